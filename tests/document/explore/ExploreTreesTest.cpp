#include <pthread.h>

#include <vector>

#include <gtest/gtest.h>

#include "document/ExploreTrees.h"

namespace {

using Tree = CKeyTree<2, 1>;

std::vector<int> History(const Tree::Node& node)
{
    return std::vector<int>(node.history.GetData(), node.history.GetData() + node.history.GetCount());
}

// The first key element of every node, in walk order.
std::vector<int> WalkOrder(const Tree& tree)
{
    std::vector<int> order;
    tree.Walk([&order](const Tree::Node& node) { order.push_back(node.key[0]); });
    return order;
}

void Insert(Tree& tree, int k0, int k1, int value)
{
    const int key[2] = {k0, k1};
    ASSERT_TRUE(tree.Insert(key, &value));
}

TEST(KeyTree, EqualKeysMeetInOneNodeWithTheEarlierValuesOldestFirst)
{
    Tree tree;
    EXPECT_EQ(tree.GetRoot(), nullptr);
    Insert(tree, 4, -60000000, 11);
    Insert(tree, 4, -60000000, 22);
    Insert(tree, 4, -60000000, 33);
    ASSERT_NE(tree.GetRoot(), nullptr);
    EXPECT_EQ(tree.GetNodeCount(), 1);
    EXPECT_EQ(tree.GetRoot()->value[0], 33);
    EXPECT_EQ(History(*tree.GetRoot()), (std::vector<int>{11, 22}));
    EXPECT_EQ(tree.GetRoot()->less, nullptr);
    EXPECT_EQ(tree.GetRoot()->greater, nullptr);
}

TEST(KeyTree, KeysOrderAsIntegersElementByElementAndWalkInPreOrder)
{
    Tree tree;
    Insert(tree, 0, 5, 0);
    Insert(tree, -1, 9, 1); // -1 is below 0
    Insert(tree, 0, 7, 2);  // equal first element: the second decides
    Insert(tree, -2, 0, 3);
    Insert(tree, 0, -3, 4);
    const Tree::Node* root = tree.GetRoot();
    ASSERT_NE(root->less, nullptr);
    ASSERT_NE(root->greater, nullptr);
    EXPECT_EQ(root->less->value[0], 1);
    EXPECT_EQ(root->greater->value[0], 2);
    EXPECT_EQ(root->less->less->value[0], 3);
    EXPECT_EQ(root->less->greater->value[0], 4); // (0, -3) is above (-1, 9), below (0, 5)
    std::vector<int> values;
    tree.Walk([&values](const Tree::Node& node) { values.push_back(node.value[0]); });
    EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 4, 2}));
    EXPECT_EQ(tree.GetNodeCount(), 5);
}

// Runs body on a thread with a stack of the given size; a recursion per
// level of a deep tree would overflow it.
void RunOnSmallStack(size_t stackBytes, void (*body)())
{
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, stackBytes), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                      reinterpret_cast<void (*)()>(arg)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(body)),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

void BuildWalkAndFreeChains()
{
    // Sorted keys make every node the greater child of the one before (the
    // less child when descending): a chain as deep as the node count.
    constexpr int kCount = 10000;
    for (const int direction : {1, -1}) {
        Tree tree;
        for (int i = 0; i < kCount; ++i)
            Insert(tree, direction * i, 0, i);
        EXPECT_EQ(tree.GetNodeCount(), kCount);
        const std::vector<int> order = WalkOrder(tree);
        ASSERT_EQ(order.size(), static_cast<size_t>(kCount));
        EXPECT_EQ(order.front(), 0);
        EXPECT_EQ(order.back(), direction * (kCount - 1));
        // A key met again at the bottom of the chain.
        Insert(tree, direction * (kCount - 1), 0, -1);
        EXPECT_EQ(tree.GetNodeCount(), kCount);
        tree.Clear();
        EXPECT_EQ(tree.GetRoot(), nullptr);
        EXPECT_EQ(tree.GetNodeCount(), 0);
        Insert(tree, 3, 3, 3); // usable again, the counter restarted
        EXPECT_EQ(tree.GetNodeCount(), 1);
    }
}

TEST(KeyTree, AChainAsDeepAsTheNodeCountIsBuiltWalkedAndFreedOnASmallStack)
{
    RunOnSmallStack(256 * 1024, &BuildWalkAndFreeChains);
}

TEST(KeyTree, ClearingAZigZagTreeFreesEveryNode)
{
    // Alternating sides: the freeing must turn subtrees on both sides.
    Tree tree;
    int low = 0, high = 1000;
    for (int i = 0; low < high; ++i)
        Insert(tree, i % 2 == 0 ? low++ : high--, 0, i);
    for (int i = 0; i < 50; ++i)
        Insert(tree, 500 + i, 1, i); // and some in the middle
    const size_t walked = WalkOrder(tree).size();
    EXPECT_EQ(walked, static_cast<size_t>(tree.GetNodeCount()));
    tree.Clear(); // the leak checker sees any node left behind
    EXPECT_EQ(tree.GetRoot(), nullptr);
}

} // namespace
