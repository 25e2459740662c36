#pragma once
// The grouping trees of the relation explorer: binary search trees over keys
// of K ints, compared element by element as integers. Keys that meet (see
// KeyShape in document/ExploreKeys.h; the exact shape: equal keys) come
// together in one node, which keeps the values (V ints) of the latest
// candidate and, in its history, those of the earlier ones, oldest first.
// A candidate goes to the node of its own key, else to the first node of a
// key that meets it.
//
// The tree's shape is the one that inserting the keys in turn makes, and
// the walk and every result read from it follow that shape. The nodes are
// found through a balanced index of their keys, so a search never walks
// down the tree: keys inserted in sorted order, which make the tree a chain
// as deep as the node count, cost no more than any others. A new node hangs
// below whichever of its two neighbours in key order was made later: that
// one is the deeper, and the descent from the root would end at it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <new>
#include <vector>

#include "core/Vec.h"
#include "document/ExploreKeys.h"
#include "platform/Messages.h"

template <int K, int V>
struct CKeyNode {
    int key[K];
    int value[V];
    CVec<int> history; // V ints per earlier candidate, in insertion order
    CKeyNode* less = nullptr;
    CKeyNode* greater = nullptr;
    std::uint64_t made = 0; // the order in which the nodes were made
};

template <int K, int V, KeyShape Shape = kExactKeyShape>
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
        if (Node* node = FindMeeting(key)) {
            if (!node->history.Append(node->value, V))
                return false;
            std::copy(value, value + V, node->value);
            return true;
        }
        Node* node = new (std::nothrow) Node;
        if (node == nullptr) {
            ErrorOutOfMemory(kNodeText);
            return false;
        }
        std::copy(key, key + K, node->key);
        std::copy(value, value + V, node->value);
        typename Index::iterator at;
        try {
            at = m_index.emplace(KeyOf(key), node).first;
        } catch (const std::bad_alloc&) {
            delete node;
            ErrorOutOfMemory(kNodeText);
            return false;
        }
        if (m_root == nullptr) {
            m_nodeCount = 0;
            m_root = node;
        } else {
            Node* before = at != m_index.begin() ? std::prev(at)->second : nullptr;
            Node* after = std::next(at) != m_index.end() ? std::next(at)->second : nullptr;
            if (before != nullptr && (after == nullptr || before->made > after->made))
                before->greater = node;
            else
                after->less = node;
        }
        node->made = m_made++;
        ++m_nodeCount;
        return true;
    }

    // The node of a key that meets key (its own first); null when none.
    const Node* Find(const int key[K]) const { return FindMeeting(key); }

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
        for (auto& entry : m_index)
            delete entry.second;
        m_index.clear();
        m_root = nullptr;
        m_nodeCount = 0;
    }

private:
    static constexpr UINT kNodeText = 137;
    using KeyArray = std::array<int, K>;
    using Index = std::map<KeyArray, Node*>;

    static KeyArray KeyOf(const int* key)
    {
        KeyArray out;
        std::copy(key, key + K, out.begin());
        return out;
    }

    Node* FindMeeting(const int key[K]) const
    {
        Node* found = nullptr;
        VisitMeetingKeys<K>(key, Shape, [&](const int* candidate) {
            const auto at = m_index.find(KeyOf(candidate));
            found = at != m_index.end() ? at->second : nullptr;
            return found != nullptr;
        });
        return found;
    }

    Node* m_root = nullptr;
    int m_nodeCount = 0;
    std::uint64_t m_made = 0;
    Index m_index; // every node by its key; owns them
};

// The five trees of the explorer.
using CIntersectionTree = CKeyTree<4, 4, kPointKeyShape>; // point key; the points a, b and c, d of two lines
using CAngleTree = CKeyTree<1, 2, kAngleKeyShape>;        // angle key; the pair numbers of two lines
using CLengthTree = CKeyTree<2, 1, kLengthKeyShape>;      // length key; a pair number
using CCircleTree = CKeyTree<6, 1, kCircleKeyShape>;      // circle key; a triple number
using CLineTree = CKeyTree<5, 2, kLineKeyShape>;          // line key; two intersection numbers
