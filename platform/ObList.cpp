#include "platform/ObList.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/ObjectArena.h"

// A block of entries; the entries follow the header. The newest block of a
// list (its m_blocks) keeps the list's free entries, wherever they lie, and
// the number of entries in all its blocks.
struct CObList::Block {
    Block* next;
    Node* free;
    int count;
    int total;
    Node* Nodes() { return reinterpret_cast<Node*>(this + 1); }
};

namespace {
// Block sizes grow with the list up to this many entries.
constexpr int kLargestBlock = 1024;
constexpr int kSmallestBlock = 4;

std::uintptr_t PendingValue(std::uint32_t tag) { return (static_cast<std::uintptr_t>(tag) << 1) | 1; }
} // namespace

namespace {
// Stamps go to each thread in blocks, so that a change costs no atomic
// operation (a locked one waits for every store before it, which a reading
// full of fresh objects makes slow); each stamp is still given out once in
// the process, and 0 never.
constexpr std::uint64_t kStampBlock = 4096;
std::atomic<std::uint64_t> s_stampsTaken{0};
thread_local std::uint64_t t_nextStamp = 0;
thread_local std::uint64_t t_stampsEnd = 0;
} // namespace

size_t CObList::BlockBytes(int count) { return sizeof(Block) + sizeof(Node) * static_cast<size_t>(count); }

CObList::CObList(int /*blockSize*/) { Changed(); }

void CObList::Changed()
{
    if (t_nextStamp == t_stampsEnd) {
        t_nextStamp = s_stampsTaken.fetch_add(kStampBlock, std::memory_order_relaxed) + 1;
        t_stampsEnd = t_nextStamp + kStampBlock;
    }
    m_stamp = t_nextStamp++;
}

CObList::~CObList() { RemoveAll(); }

void CObList::ThrowEmpty(const char* what) { throw std::logic_error(what); }

CObList::Node* CObList::TakeFreeNode()
{
    if (!m_inlineUsed) {
        m_inlineUsed = true;
        return &m_inline;
    }
    if (m_blocks == nullptr || m_blocks->free == nullptr)
        AddBlock(std::clamp(m_blocks != nullptr ? m_blocks->total : 0, kSmallestBlock, kLargestBlock));
    Node* node = m_blocks->free;
    m_blocks->free = node->next;
    return node;
}

void CObList::AddBlock(int count)
{
    static_assert(sizeof(Block) % alignof(Node) == 0);
    // A long list's block is a table of its own (on huge pages when large).
    void* memory = object_arena::AllocateTable(BlockBytes(count));
    Node* free = m_blocks != nullptr ? m_blocks->free : nullptr;
    const int held = m_blocks != nullptr ? m_blocks->total : 0;
    auto* block = new (memory) Block{m_blocks, free, count, held + count};
    m_blocks = block;
    Node* nodes = block->Nodes();
    // Linked from the last, so entries are handed out in address order.
    for (int i = count - 1; i >= 0; --i) {
        Node* node = new (&nodes[i]) Node;
        node->next = block->free;
        block->free = node;
    }
}

void CObList::Reserve(int count)
{
    if (count > kSmallestBlock)
        AddBlock(count);
}

CObList::Node* CObList::NewNode(std::uintptr_t value, Node* prev, Node* next)
{
    Node* node = TakeFreeNode();
    node->value = value;
    node->prev = prev;
    node->next = next;
    if (prev != nullptr)
        prev->next = node;
    else
        m_head = node;
    if (next != nullptr)
        next->prev = node;
    else
        m_tail = node;
    ++m_count;
    Changed();
    return node;
}

void CObList::Unlink(Node* node)
{
    if (node->prev != nullptr)
        node->prev->next = node->next;
    else
        m_head = node->next;
    if (node->next != nullptr)
        node->next->prev = node->prev;
    else
        m_tail = node->prev;
    --m_count;
    Changed();
    node->value = 0;
    node->prev = nullptr;
    if (node == &m_inline) {
        node->next = nullptr;
        m_inlineUsed = false;
        return;
    }
    node->next = m_blocks->free;
    m_blocks->free = node;
}

void CObList::FreeBlocks()
{
    while (m_blocks != nullptr) {
        Block* next = m_blocks->next;
        object_arena::FreeTable(m_blocks, BlockBytes(m_blocks->count));
        m_blocks = next;
    }
    m_inlineUsed = false;
}

void CObList::SetAt(POSITION pos, CObject* obj)
{
    assert((reinterpret_cast<std::uintptr_t>(obj) & 1) == 0);
    ToNode(pos)->value = reinterpret_cast<std::uintptr_t>(obj);
    Changed();
}

POSITION CObList::AddHead(CObject* obj)
{
    return ToPosition(NewNode(reinterpret_cast<std::uintptr_t>(obj), nullptr, m_head));
}

POSITION CObList::AddTail(CObject* obj)
{
    return ToPosition(NewNode(reinterpret_cast<std::uintptr_t>(obj), m_tail, nullptr));
}

void CObList::AddHead(const CObList* other)
{
    if (other == nullptr || other->m_count == 0)
        return;
    // Copied first, so a list may be added to itself.
    std::vector<std::uintptr_t> values;
    values.reserve(static_cast<size_t>(other->m_count));
    for (const Node* n = other->m_head; n != nullptr; n = n->next)
        values.push_back(n->value);
    Node* first = m_head;
    for (const std::uintptr_t value : values)
        NewNode(value, first != nullptr ? first->prev : m_tail, first);
}

void CObList::AddTail(const CObList* other)
{
    if (other == nullptr || other->m_count == 0)
        return;
    const Node* last = other->m_tail; // fixed first, so a list may be added to itself
    for (const Node* n = other->m_head;; n = n->next) {
        NewNode(n->value, m_tail, nullptr);
        if (n == last)
            break;
    }
}

void CObList::MoveTailFrom(CObList& other)
{
    if (&other == this || other.m_count == 0)
        return;
    Node* first = other.m_head;
    Node* last = other.m_tail;
    if (other.m_inlineUsed) {
        // The entry inside the other list cannot move: a node of ours takes its place.
        Node* copy = TakeFreeNode();
        *copy = other.m_inline;
        if (copy->prev != nullptr)
            copy->prev->next = copy;
        else
            first = copy;
        if (copy->next != nullptr)
            copy->next->prev = copy;
        else
            last = copy;
    }
    if (other.m_blocks != nullptr) {
        // Its blocks join ours in front, the newest keeping both lists' free entries.
        Block* newest = other.m_blocks;
        Block* oldest = newest;
        while (oldest->next != nullptr)
            oldest = oldest->next;
        if (m_blocks != nullptr) {
            Node** end = &newest->free;
            while (*end != nullptr)
                end = &(*end)->next;
            *end = m_blocks->free;
            newest->total += m_blocks->total;
        }
        oldest->next = m_blocks;
        m_blocks = newest;
    }
    first->prev = m_tail;
    if (m_tail != nullptr)
        m_tail->next = first;
    else
        m_head = first;
    m_tail = last;
    m_count += other.m_count;
    other.m_head = other.m_tail = nullptr;
    other.m_count = 0;
    other.m_blocks = nullptr;
    other.m_inlineUsed = false;
    other.m_inline = Node{};
    Changed();
    other.Changed();
}

POSITION CObList::InsertBefore(POSITION pos, CObject* obj)
{
    if (pos == nullptr)
        return AddHead(obj);
    Node* at = ToNode(pos);
    return ToPosition(NewNode(reinterpret_cast<std::uintptr_t>(obj), at->prev, at));
}

POSITION CObList::InsertAfter(POSITION pos, CObject* obj)
{
    if (pos == nullptr)
        return AddTail(obj);
    Node* at = ToNode(pos);
    return ToPosition(NewNode(reinterpret_cast<std::uintptr_t>(obj), at, at->next));
}

POSITION CObList::AddTailPending(std::uint32_t tag) { return ToPosition(NewNode(PendingValue(tag), m_tail, nullptr)); }

bool CObList::IsPending(POSITION pos, std::uint32_t* tag) const
{
    const Node* node = ToNode(pos);
    const bool pending = (node->value & 1) != 0;
    if (pending && tag != nullptr)
        *tag = static_cast<std::uint32_t>(node->value >> 1);
    return pending;
}

CObject* CObList::RemoveHead()
{
    CObject* obj = GetHead();
    Unlink(m_head);
    return obj;
}

CObject* CObList::RemoveTail()
{
    CObject* obj = GetTail();
    Unlink(m_tail);
    return obj;
}

void CObList::RemoveAt(POSITION pos)
{
    assert(pos != nullptr);
    Unlink(ToNode(pos));
}

void CObList::RemoveAll()
{
    m_head = m_tail = nullptr;
    m_count = 0;
    FreeBlocks();
    Changed();
}

POSITION CObList::Find(const CObject* obj, POSITION startAfter) const
{
    // A pending entry's value is odd, so it never equals an object's address.
    const auto value = reinterpret_cast<std::uintptr_t>(obj);
    const Node* node = startAfter != nullptr ? ToNode(startAfter)->next : m_head;
    for (; node != nullptr; node = node->next)
        if (node->value == value && (value & 1) == 0)
            return ToPosition(const_cast<Node*>(node));
    return nullptr;
}

POSITION CObList::FindIndex(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    Node* node = m_head;
    while (index-- > 0)
        node = node->next;
    return ToPosition(node);
}
