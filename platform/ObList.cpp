#include "platform/ObList.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <stdexcept>
#include <vector>

// A block of entries; the entries follow the header.
struct CObList::Block {
    Block* next;
    int count;
    Node* Nodes() { return reinterpret_cast<Node*>(this + 1); }
};

namespace {
// Block sizes grow with the list up to this many entries.
constexpr int kLargestBlock = 1024;
constexpr int kSmallestBlock = 4;
} // namespace

CObList::CObList(int /*blockSize*/) {}

CObList::~CObList() { RemoveAll(); }

CObList::Node* CObList::ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }

POSITION CObList::ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }

CObList::Node* CObList::TakeFreeNode()
{
    if (!m_inlineUsed) {
        m_inlineUsed = true;
        return &m_inline;
    }
    if (m_free == nullptr) {
        const int count = std::clamp(m_blockNodes, kSmallestBlock, kLargestBlock);
        static_assert(sizeof(Block) % alignof(Node) == 0);
        void* memory = ::operator new(sizeof(Block) + sizeof(Node) * static_cast<size_t>(count));
        auto* block = new (memory) Block{m_blocks, count};
        m_blocks = block;
        m_blockNodes += count;
        Node* nodes = block->Nodes();
        // Linked from the last, so entries are handed out in address order.
        for (int i = count - 1; i >= 0; --i) {
            Node* node = new (&nodes[i]) Node;
            node->next = m_free;
            m_free = node;
        }
    }
    Node* node = m_free;
    m_free = node->next;
    return node;
}

CObList::Node* CObList::NewNode(CObject* obj, Node* prev, Node* next)
{
    Node* node = TakeFreeNode();
    node->obj = obj;
    node->prev = prev;
    node->next = next;
    node->pending = false;
    node->tag = 0;
    if (prev != nullptr)
        prev->next = node;
    else
        m_head = node;
    if (next != nullptr)
        next->prev = node;
    else
        m_tail = node;
    ++m_count;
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
    node->obj = nullptr;
    node->prev = nullptr;
    if (node == &m_inline) {
        m_inlineUsed = false;
        return;
    }
    node->next = m_free;
    m_free = node;
}

void CObList::FreeBlocks()
{
    while (m_blocks != nullptr) {
        Block* next = m_blocks->next;
        ::operator delete(m_blocks);
        m_blocks = next;
    }
    m_blockNodes = 0;
    m_free = nullptr;
    m_inlineUsed = false;
}

CObject* CObList::GetHead() const
{
    if (m_head == nullptr)
        throw std::logic_error("CObList::GetHead of an empty list");
    return m_head->pending ? nullptr : m_head->obj;
}

CObject* CObList::GetTail() const
{
    if (m_tail == nullptr)
        throw std::logic_error("CObList::GetTail of an empty list");
    return m_tail->pending ? nullptr : m_tail->obj;
}

POSITION CObList::GetHeadPosition() const { return ToPosition(m_head); }

POSITION CObList::GetTailPosition() const { return ToPosition(m_tail); }

CObject* CObList::GetNext(POSITION& pos) const
{
    Node* node = ToNode(pos);
    pos = ToPosition(node->next);
    return node->pending ? nullptr : node->obj;
}

CObject* CObList::GetPrev(POSITION& pos) const
{
    Node* node = ToNode(pos);
    pos = ToPosition(node->prev);
    return node->pending ? nullptr : node->obj;
}

CObject* CObList::GetAt(POSITION pos) const
{
    const Node* node = ToNode(pos);
    return node->pending ? nullptr : node->obj;
}

void CObList::SetAt(POSITION pos, CObject* obj)
{
    Node* node = ToNode(pos);
    node->obj = obj;
    node->pending = false;
    node->tag = 0;
}

POSITION CObList::AddHead(CObject* obj) { return ToPosition(NewNode(obj, nullptr, m_head)); }

POSITION CObList::AddTail(CObject* obj) { return ToPosition(NewNode(obj, m_tail, nullptr)); }

void CObList::AddHead(const CObList* other)
{
    if (other == nullptr || other->m_count == 0)
        return;
    // Copied first, so a list may be added to itself.
    std::vector<Node> entries;
    for (const Node* n = other->m_head; n != nullptr; n = n->next)
        entries.push_back(*n);
    Node* first = m_head;
    for (const Node& n : entries) {
        Node* copy = NewNode(n.obj, first != nullptr ? first->prev : m_tail, first);
        copy->pending = n.pending;
        copy->tag = n.tag;
    }
}

void CObList::AddTail(const CObList* other)
{
    if (other == nullptr || other->m_count == 0)
        return;
    const Node* last = other->m_tail; // fixed first, so a list may be added to itself
    for (const Node* n = other->m_head;; n = n->next) {
        Node* copy = NewNode(n->obj, m_tail, nullptr);
        copy->pending = n->pending;
        copy->tag = n->tag;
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
        Block* block = other.m_blocks;
        while (block->next != nullptr)
            block = block->next;
        block->next = m_blocks;
        m_blocks = other.m_blocks;
        m_blockNodes += other.m_blockNodes;
    }
    if (other.m_free != nullptr) {
        Node* node = other.m_free;
        while (node->next != nullptr)
            node = node->next;
        node->next = m_free;
        m_free = other.m_free;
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
    other.m_free = nullptr;
    other.m_blocks = nullptr;
    other.m_blockNodes = 0;
    other.m_inlineUsed = false;
    other.m_inline = Node{};
}

POSITION CObList::InsertBefore(POSITION pos, CObject* obj)
{
    if (pos == nullptr)
        return AddHead(obj);
    Node* at = ToNode(pos);
    return ToPosition(NewNode(obj, at->prev, at));
}

POSITION CObList::InsertAfter(POSITION pos, CObject* obj)
{
    if (pos == nullptr)
        return AddTail(obj);
    Node* at = ToNode(pos);
    return ToPosition(NewNode(obj, at, at->next));
}

POSITION CObList::AddTailPending(std::uint32_t tag)
{
    Node* node = NewNode(nullptr, m_tail, nullptr);
    node->pending = true;
    node->tag = tag;
    return ToPosition(node);
}

bool CObList::IsPending(POSITION pos, std::uint32_t* tag) const
{
    const Node* node = ToNode(pos);
    if (node->pending && tag != nullptr)
        *tag = node->tag;
    return node->pending;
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
}

POSITION CObList::Find(const CObject* obj, POSITION startAfter) const
{
    const Node* node = startAfter != nullptr ? ToNode(startAfter)->next : m_head;
    for (; node != nullptr; node = node->next)
        if (!node->pending && node->obj == obj)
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
