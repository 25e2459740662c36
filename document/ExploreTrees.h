#pragma once
// The grouping trees of the relation explorer: unbalanced binary search
// trees over keys of K ints, compared element by element as integers. Equal
// keys meet in one node, which keeps the values (V ints) of the latest
// candidate and, in its history, those of the earlier ones, oldest first.
//
// The trees are never rebalanced, so their depth follows the insertion
// order and may reach the node count (keys inserted in sorted order make a
// chain). Insertion, the walk and the deletion therefore loop instead of
// recursing.
#include <algorithm>
#include <new>
#include <vector>

#include "core/Vec.h"
#include "platform/Messages.h"

template <int K, int V>
struct CKeyNode {
    int key[K];
    int value[V];
    CVec<int> history; // V ints per earlier candidate, in insertion order
    CKeyNode* less = nullptr;
    CKeyNode* greater = nullptr;
};

template <int K, int V>
class CKeyTree {
public:
    using Node = CKeyNode<K, V>;

    CKeyTree() = default;
    ~CKeyTree() { Clear(); }
    CKeyTree(const CKeyTree&) = delete;
    CKeyTree& operator=(const CKeyTree&) = delete;

    // Null while nothing is inserted.
    const Node* GetRoot() const { return m_root; }
    // The distinct keys inserted since the root was made.
    int GetNodeCount() const { return m_nodeCount; }

    // Files value under key. False when a new node or the history cannot
    // grow (after the out-of-memory message): the insertion is dropped and
    // the tree keeps what it had.
    bool Insert(const int key[K], const int value[V])
    {
        Node** link = &m_root;
        while (*link != nullptr) {
            Node* node = *link;
            const int differ = FirstDifference(node->key, key);
            if (differ == K) {
                if (!node->history.Append(node->value, V))
                    return false;
                std::copy(value, value + V, node->value);
                return true;
            }
            link = node->key[differ] < key[differ] ? &node->greater : &node->less;
        }
        Node* node = new (std::nothrow) Node;
        if (node == nullptr) {
            ErrorOutOfMemory(kNodeText);
            return false;
        }
        std::copy(key, key + K, node->key);
        std::copy(value, value + V, node->value);
        if (m_root == nullptr)
            m_nodeCount = 0;
        *link = node;
        ++m_nodeCount;
        return true;
    }

    // Hands every node to visit, in pre-order: a node, then its less
    // subtree, then its greater one.
    template <class Visit>
    void Walk(Visit visit) const
    {
        std::vector<const Node*> pending;
        if (m_root != nullptr)
            pending.push_back(m_root);
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            visit(*node);
            if (node->greater != nullptr)
                pending.push_back(node->greater);
            if (node->less != nullptr)
                pending.push_back(node->less);
        }
    }

    // Deletes every node with its history; the tree is empty again.
    void Clear()
    {
        // Turning each less child up over its parent leaves a chain of
        // greater links that is freed node by node, without extra memory.
        Node* node = m_root;
        while (node != nullptr) {
            if (node->less != nullptr) {
                Node* up = node->less;
                node->less = up->greater;
                up->greater = node;
                node = up;
            } else {
                Node* next = node->greater;
                delete node;
                node = next;
            }
        }
        m_root = nullptr;
        m_nodeCount = 0;
    }

private:
    static constexpr UINT kNodeText = 137;

    static int FirstDifference(const int* a, const int* b)
    {
        int i = 0;
        while (i < K && a[i] == b[i])
            ++i;
        return i;
    }

    Node* m_root = nullptr;
    int m_nodeCount = 0;
};

// The five trees of the explorer.
using CIntersectionTree = CKeyTree<4, 4>; // point key; the points a, b and c, d of two lines
using CAngleTree = CKeyTree<1, 2>;        // angle key; the pair numbers of two lines
using CLengthTree = CKeyTree<2, 1>;       // length key; a pair number
using CCircleTree = CKeyTree<6, 1>;       // circle key; a triple number
using CLineTree = CKeyTree<5, 2>;         // line key; two intersection numbers
