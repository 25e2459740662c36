#pragma once
// The grouping trees of the relation explorer: binary search trees over keys
// of K ints, compared element by element as integers. Keys that meet (see
// KeyShape in document/ExploreKeys.h; the exact shape: equal keys) come
// together in one node, which keeps the values (V ints) of the latest
// candidate and, in its history, those of the earlier ones, oldest first.
// A candidate goes to the node of its own key, else to the earliest made of
// the nodes whose keys meet it.
//
// The tree's shape is the one that inserting the keys in turn makes, and
// the walk and every result read from it follow that shape. A candidate
// finds its node through a hashed index of coarse cells, never by walking down
// the tree: keys inserted in sorted order, which make the tree a chain as
// deep as the node count, cost no more than any others. The less and
// greater links are made when the tree is next looked at (its root or its
// walk): over the keys in order, a node made earlier stands above the nodes
// made after it, which is where the descents of those insertions put them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/Vec.h"
#include "document/ExploreKeys.h"
#include "platform/Messages.h"
#include "platform/NonCopyable.h"
#include "platform/StringIds.h"

template <int K, int V>
struct CKeyNode {
    int key[K];
    int value[V];
    CVec<int> history; // V ints per earlier candidate, in insertion order
    CKeyNode* less = nullptr;
    CKeyNode* greater = nullptr;
    std::uint64_t made = 0;              // the order in which the nodes were made
    CKeyNode* nextInCoarseCell = nullptr; // the index's chain
};

template <int K, int V, KeyShape Shape = kExactKeyShape>
class CKeyTree : private CNonCopyable {
public:
    using Node = CKeyNode<K, V>;

    CKeyTree() = default;
    ~CKeyTree() { Clear(); }

    // Null while nothing is inserted.
    const Node* GetRoot() const
    {
        Link();
        return m_root;
    }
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
        Node* node = nullptr;
        try {
            node = NextFreeNode();
            // The room of the linking is taken now, so that looking at the
            // tree never needs memory.
            const size_t count = m_nodes.size() + 1;
            MakeRoom(m_nodes, count);
            MakeRoom(m_sorted, count);
            MakeRoom(m_stack, count);
            std::copy(key, key + K, node->key);
            std::copy(value, value + V, node->value);
            node->made = m_nodes.size();
            Node*& chain = m_index.Add(CoarseKeyOf(key, nullptr));
            node->nextInCoarseCell = chain;
            chain = node;
        } catch (const std::bad_alloc&) {
            // The node stays free for the next insertion.
            ErrorOutOfMemory(kNewNodeText);
            return false;
        }
        m_nodes.push_back(node); // within the room made above
        if (m_nodes.size() == 1)
            m_nodeCount = 0;
        ++m_nodeCount;
        m_linked = false;
        return true;
    }

    // The node of key itself, else the earliest made of the nodes whose keys
    // meet key; null when none.
    const Node* Find(const int key[K]) const { return FindMeeting(key); }

    // Hands every node to visit, in pre-order: a node, then its less
    // subtree, then its greater one.
    template <class Visit>
    void Walk(Visit visit) const
    {
        Link();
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
        m_chunks.clear();
        m_nodes.clear();
        m_index.Clear();
        m_root = nullptr;
        m_linked = true;
        m_nodeCount = 0;
    }

private:
    // A key with each value's cell halved, rounding down, and every other
    // int as it is. The keys that meet a key lie in the coarse cells of its
    // cells' neighbours: two for each value.
    using CoarseKey = std::array<std::int64_t, K>;
    using SortedKey = std::pair<std::array<int, K>, Node*>;

    static std::uint64_t HashOf(const CoarseKey& key)
    {
        std::uint64_t h = 0;
        for (const std::int64_t k : key) {
            h += static_cast<std::uint64_t>(k) + 0x9e3779b97f4a7c15ull;
            h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
            h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
            h ^= h >> 31;
        }
        return h;
    }

    // The chains of the nodes by coarse key, in an open table of a power of
    // two slots, at most half of them used; a slot is found by its hash and
    // then the slots after it in turn.
    class CoarseIndex {
    public:
        // The chain of the key; null when it has none.
        Node* Find(const CoarseKey& key) const
        {
            if (m_slots.empty())
                return nullptr;
            const std::uint64_t hash = HashOf(key);
            for (size_t at = hash & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
                const Slot& slot = m_slots[at];
                if (slot.chain == nullptr)
                    return nullptr;
                if (slot.hash == hash && CoarseKeyOf(slot.chain->key, nullptr) == key)
                    return slot.chain;
            }
        }
        // The chain of the key, empty when it is new. May throw std::bad_alloc,
        // and then the index is as it was.
        Node*& Add(const CoarseKey& key)
        {
            if (2 * (m_used + 1) > m_slots.size())
                Grow();
            const std::uint64_t hash = HashOf(key);
            for (size_t at = hash & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
                Slot& slot = m_slots[at];
                if (slot.chain == nullptr) {
                    slot.hash = hash;
                    ++m_used;
                    return slot.chain;
                }
                if (slot.hash == hash && CoarseKeyOf(slot.chain->key, nullptr) == key)
                    return slot.chain;
            }
        }
        void Clear()
        {
            m_slots.clear();
            m_used = 0;
        }

    private:
        struct Slot {
            std::uint64_t hash = 0;
            Node* chain = nullptr;
        };

        void Grow()
        {
            std::vector<Slot> grown(m_slots.empty() ? 64 : 2 * m_slots.size());
            for (const Slot& slot : m_slots) {
                if (slot.chain == nullptr)
                    continue;
                size_t at = slot.hash & (grown.size() - 1);
                while (grown[at].chain != nullptr)
                    at = (at + 1) & (grown.size() - 1);
                grown[at] = slot;
            }
            m_slots.swap(grown);
        }

        std::vector<Slot> m_slots;
        size_t m_used = 0;
    };

    // Nodes are made a block at a time.
    static constexpr size_t kNodesPerChunk = 1024;

    // The node the next new key takes; throws std::bad_alloc when a new
    // block cannot be had.
    Node* NextFreeNode()
    {
        const size_t made = m_nodes.size();
        if (made / kNodesPerChunk == m_chunks.size()) {
            MakeRoom(m_chunks, m_chunks.size() + 1);
            m_chunks.push_back(std::make_unique<Node[]>(kNodesPerChunk));
        }
        return &m_chunks[made / kNodesPerChunk][made % kNodesPerChunk];
    }

    template <class Item>
    static void MakeRoom(std::vector<Item>& items, size_t count)
    {
        if (items.capacity() < count)
            items.reserve(std::max(count, 2 * items.capacity()));
    }

    static std::int64_t FloorHalf(std::int64_t cell) { return cell >= 0 ? cell / 2 : -((1 - cell) / 2); }

    // The coarse key of key, each value's cell first moved by its step
    // (steps null: the key's own).
    static CoarseKey CoarseKeyOf(const int* key, const int* steps)
    {
        CoarseKey out{};
        int value = 0;
        for (int i = 0; i < K; ++i) {
            const size_t at = static_cast<size_t>(i);
            if (EndsKeyPair(Shape, i)) {
                out[at] = 0;
            } else if (StartsKeyPair(Shape, i, K)) {
                const int step = steps != nullptr ? steps[value++] : 0;
                out[at] = FloorHalf(kvl_explore_keys::CellOf(key + i) + step);
            } else if (IsKeyCell(Shape, i)) {
                const int step = steps != nullptr ? steps[value++] : 0;
                out[at] = FloorHalf(std::int64_t{key[i]} + step);
            } else {
                out[at] = key[i];
            }
        }
        return out;
    }

    static constexpr int ValueCount()
    {
        int count = 0;
        for (int i = 0; i < K; ++i)
            count += !EndsKeyPair(Shape, i) && (StartsKeyPair(Shape, i, K) || IsKeyCell(Shape, i)) ? 1 : 0;
        return count;
    }

    Node* FindMeeting(const int key[K]) const
    {
        constexpr int values = ValueCount();
        Node* earliest = nullptr;
        // Each value's neighbours one cell down and one up, in all 2^values
        // ways: every coarse cell where a meeting key can lie.
        for (unsigned way = 0; way < (1u << values); ++way) {
            int steps[values > 0 ? values : 1];
            for (int v = 0; v < values; ++v)
                steps[v] = (way >> v & 1u) != 0 ? 1 : -1;
            for (Node* node = m_index.Find(CoarseKeyOf(key, values > 0 ? steps : nullptr)); node != nullptr;
                 node = node->nextInCoarseCell) {
                if (std::equal(node->key, node->key + K, key))
                    return node;
                if (KeysMeet<K>(node->key, key, Shape) && (earliest == nullptr || node->made < earliest->made))
                    earliest = node;
            }
        }
        return earliest;
    }

    // The nodes in key order with the earlier-made above the later-made: the
    // tree the insertions would have built by descending from the root.
    void Link() const
    {
        if (m_linked)
            return;
        m_sorted.clear();
        for (Node* node : m_nodes) {
            SortedKey& entry = m_sorted.emplace_back();
            std::copy(node->key, node->key + K, entry.first.begin());
            entry.second = node;
        }
        std::sort(m_sorted.begin(), m_sorted.end(),
                  [](const SortedKey& a, const SortedKey& b) { return a.first < b.first; });
        m_stack.clear();
        for (const SortedKey& entry : m_sorted) {
            Node* node = entry.second;
            Node* below = nullptr;
            while (!m_stack.empty() && m_stack.back()->made > node->made) {
                below = m_stack.back();
                m_stack.pop_back();
            }
            node->less = below;
            node->greater = nullptr;
            if (!m_stack.empty())
                m_stack.back()->greater = node;
            m_stack.push_back(node);
        }
        m_root = m_stack.empty() ? nullptr : m_stack.front();
        m_linked = true;
    }

    int m_nodeCount = 0;
    std::vector<std::unique_ptr<Node[]>> m_chunks; // the nodes, owned
    std::vector<Node*> m_nodes;                    // in the order they were made
    CoarseIndex m_index;
    mutable Node* m_root = nullptr;
    mutable bool m_linked = true;
    mutable std::vector<SortedKey> m_sorted;
    mutable std::vector<Node*> m_stack;
};

// The five trees of the explorer.
using CIntersectionTree = CKeyTree<4, 4, kPointKeyShape>; // point key; the points a, b and c, d of two lines
using CAngleTree = CKeyTree<1, 2, kAngleKeyShape>;        // angle key; the pair numbers of two lines
using CLengthTree = CKeyTree<2, 1, kLengthKeyShape>;      // length key; a pair number
using CCircleTree = CKeyTree<6, 1, kCircleKeyShape>;      // circle key; a triple number
using CLineTree = CKeyTree<5, 2, kLineKeyShape>;          // line key; two intersection numbers
