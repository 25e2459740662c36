#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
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

// The tree a plain descent from the root makes, as the shape the walk must
// follow: for each node in walk order its key and the keys of its children.
struct DescentNode {
    int key;
    int less = -1;
    int greater = -1;
};

std::vector<int> DescentWalk(const std::vector<int>& keys)
{
    std::vector<DescentNode> nodes;
    for (const int k : keys) {
        if (nodes.empty()) {
            nodes.push_back({k});
            continue;
        }
        int at = 0;
        while (true) {
            if (nodes[static_cast<size_t>(at)].key == k)
                break;
            int& next = k < nodes[static_cast<size_t>(at)].key ? nodes[static_cast<size_t>(at)].less
                                                              : nodes[static_cast<size_t>(at)].greater;
            if (next < 0) {
                next = static_cast<int>(nodes.size());
                nodes.push_back({k});
                break;
            }
            at = next;
        }
    }
    std::vector<int> order;
    std::vector<int> pending{0};
    while (!nodes.empty() && !pending.empty()) {
        const DescentNode n = nodes[static_cast<size_t>(pending.back())];
        pending.pop_back();
        order.push_back(n.key);
        if (n.greater >= 0)
            pending.push_back(n.greater);
        if (n.less >= 0)
            pending.push_back(n.less);
    }
    return order;
}

TEST(KeyTree, TheTreeHasTheShapeThatADescentFromTheRootMakes)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> keys;
        const int count = 1 + round % 40;
        for (int i = 0; i < count; ++i)
            keys.push_back(static_cast<int>(random() % 30) - 15);
        Tree tree;
        for (size_t i = 0; i < keys.size(); ++i)
            Insert(tree, keys[i], 0, static_cast<int>(i));
        EXPECT_EQ(WalkOrder(tree), DescentWalk(keys)) << "round " << round;
    }
}

TEST(KeyTree, AShapedTreeFilesACandidateWithTheNodeOfAKeyThatMeetsIt)
{
    CKeyTree<2, 1, kLengthKeyShape> tree;
    auto insert = [&tree](int fraction, int value) {
        const int key[2] = {0, fraction};
        ASSERT_TRUE(tree.Insert(key, &value));
    };
    insert(10, 0);
    insert(11, 1); // a cell away: it joins the first
    insert(12, 2); // two cells from the node's key: a node of its own
    insert(11, 3); // between both: the earlier-made node takes it
    EXPECT_EQ(tree.GetNodeCount(), 2);
    const auto* root = tree.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->key[1], 10);
    EXPECT_EQ(root->value[0], 3);
    EXPECT_EQ(std::vector<int>(root->history.GetData(), root->history.GetData() + root->history.GetCount()),
              (std::vector<int>{0, 1}));
    ASSERT_NE(root->greater, nullptr);
    EXPECT_EQ(root->greater->key[1], 12);
    const int near[2] = {0, 13};
    EXPECT_EQ(tree.Find(near), root->greater);
    const int away[2] = {0, 14};
    EXPECT_EQ(tree.Find(away), nullptr);
}

// Cells about 0 and about the whole number 1 (200000000 cells), in both
// coordinates of a point key: a candidate finds a node exactly when one lies
// within a cell in each, its own key's first, else the earliest made.
TEST(KeyTree, AShapedTreeFindsEveryNodeThatMeetsAKeyAndNoOther)
{
    std::vector<std::int64_t> cells;
    for (std::int64_t c = -4; c <= 4; ++c) {
        cells.push_back(c);
        cells.push_back(kKeyCellsPerUnit + c);
    }
    auto keyOf = [](std::int64_t x, std::int64_t y, int key[4]) {
        ASSERT_TRUE(kvl_explore_keys::PutCell(x, key));
        ASSERT_TRUE(kvl_explore_keys::PutCell(y, key + 2));
    };
    std::mt19937 random(11);
    CKeyTree<4, 1, kPointKeyShape> tree;
    std::vector<std::pair<std::int64_t, std::int64_t>> made;
    for (int i = 0; i < 60; ++i) {
        const std::int64_t x = cells[random() % cells.size()];
        const std::int64_t y = cells[random() % cells.size()];
        int key[4];
        keyOf(x, y, key);
        const bool meets = tree.Find(key) != nullptr;
        ASSERT_TRUE(tree.Insert(key, &i));
        if (!meets)
            made.emplace_back(x, y);
    }
    ASSERT_EQ(static_cast<size_t>(tree.GetNodeCount()), made.size());
    for (const std::int64_t x : cells) {
        for (const std::int64_t y : cells) {
            int key[4];
            keyOf(x, y, key);
            const CKeyTree<4, 1, kPointKeyShape>::Node* found = tree.Find(key);
            int expected = -1; // the node that should answer, by the order made
            for (size_t m = 0; m < made.size(); ++m) {
                const bool meets = std::llabs(made[m].first - x) <= 1 && std::llabs(made[m].second - y) <= 1;
                if (made[m] == std::pair{x, y}) {
                    expected = static_cast<int>(m);
                    break;
                }
                if (meets && expected < 0)
                    expected = static_cast<int>(m);
            }
            SCOPED_TRACE(::testing::Message() << x << ", " << y);
            if (expected < 0) {
                EXPECT_EQ(found, nullptr);
                continue;
            }
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->made, static_cast<std::uint64_t>(expected));
        }
    }
}

} // namespace
