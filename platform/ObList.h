#pragma once
// Lists of object pointers with positions: CObList, a doubly linked list of
// CObject pointers that never owns them, and CTypedPtrList, the same list
// seen through a pointer type.
//
// A position is an opaque handle of one entry; it stays valid until that
// entry is removed. Walking: pos = GetHeadPosition(); while (pos) obj =
// GetNext(pos);
//
// Entries live in blocks owned by the list: the first entry in the list
// object itself, later ones in blocks that grow with the list, so a short
// list needs no heap memory and a long one keeps its entries close together
// (the recomputation walks long dependants lists and many one-entry ones).
// Blocks are returned when the list is emptied (RemoveAll) or destroyed.
//
// An entry may be pending: it holds a tag (such as a stored object number)
// in place of its pointer until SetAt gives it one. A pending entry reads as
// null, so a list that was never resolved cannot hand out a number as a
// pointer.
#include <cstdint>

#include "platform/Object.h"
#include "platform/Types.h"

struct KvlPosition; // opaque
using POSITION = KvlPosition*;

class CObList {
public:
    // The block size of the framework's lists is accepted; blocks grow with
    // the list instead.
    explicit CObList(int blockSize = 10);
    ~CObList();
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // The list must not be empty. Inline, as the walks below: the
    // recomputation reads lists in its innermost loops.
    CObject* GetHead() const
    {
        if (m_head == nullptr)
            ThrowEmpty("CObList::GetHead of an empty list");
        return ObjectOf(m_head);
    }
    CObject* GetTail() const
    {
        if (m_tail == nullptr)
            ThrowEmpty("CObList::GetTail of an empty list");
        return ObjectOf(m_tail);
    }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }
    // The entry at pos; pos moves to the next (previous) entry, null after
    // the last (first).
    CObject* GetNext(POSITION& pos) const
    {
        const Node* node = ToNode(pos);
        pos = ToPosition(node->next);
        return ObjectOf(node);
    }
    CObject* GetPrev(POSITION& pos) const
    {
        const Node* node = ToNode(pos);
        pos = ToPosition(node->prev);
        return ObjectOf(node);
    }
    CObject* GetAt(POSITION pos) const { return ObjectOf(ToNode(pos)); }
    // Also ends a pending entry.
    void SetAt(POSITION pos, CObject* obj);

    POSITION AddHead(CObject* obj);
    POSITION AddTail(CObject* obj);
    // Every entry of other, in order (pending entries stay pending).
    void AddHead(const CObList* other);
    void AddTail(const CObList* other);
    // Room for count more entries in one block, for a list whose length is
    // known before its entries.
    void Reserve(int count);
    // Every entry of other moves to the tail of this list in order, with the
    // blocks that hold them, so nothing is copied; other is left empty.
    void MoveTailFrom(CObList& other);
    // pos null: at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, CObject* obj);
    POSITION InsertAfter(POSITION pos, CObject* obj);

    // Appends a pending entry holding tag.
    POSITION AddTailPending(std::uint32_t tag);
    // True (and *tag) when the entry at pos is pending.
    bool IsPending(POSITION pos, std::uint32_t* tag = nullptr) const;

    // The list must not be empty.
    CObject* RemoveHead();
    CObject* RemoveTail();
    void RemoveAt(POSITION pos);
    void RemoveAll();

    // The first entry equal to obj after startAfter (from the head when
    // null); null when none. Pending entries are never found.
    POSITION Find(const CObject* obj, POSITION startAfter = nullptr) const;
    // The position of entry index (from 0); null outside the list.
    POSITION FindIndex(int index) const;

    // Changes with every entry added, removed or set, and is never the same
    // for two lists: a reader that kept it knows, finding it the same, that
    // the list holds the very entries it held then.
    std::uint64_t GetChangeStamp() const { return m_stamp; }

private:
    // One entry: its object's address, or for a pending entry (tag << 1) | 1
    // (an object's address is never odd). 24 bytes, so that the lists kept
    // in every object and record stay small.
    struct Node {
        std::uintptr_t value = 0;
        Node* prev = nullptr;
        Node* next = nullptr; // also links the free entries
    };
    struct Block;
    static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    [[noreturn]] static void ThrowEmpty(const char* what);
    static CObject* ObjectOf(const Node* node)
    {
        return (node->value & 1) != 0 ? nullptr : reinterpret_cast<CObject*>(node->value);
    }
    Node* NewNode(std::uintptr_t value, Node* prev, Node* next);
    Node* TakeFreeNode();
    void AddBlock(int count);
    static size_t BlockBytes(int count);
    void Unlink(Node* node);
    void FreeBlocks();
    void Changed();

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
    bool m_inlineUsed = false;
    Block* m_blocks = nullptr; // newest first; the newest keeps the free entries
    Node m_inline;
    std::uint64_t m_stamp = 0;
};

// BASE is CObList; TYPE a pointer to a class derived from CObject. The list
// holds only TYPE pointers (and nulls), so the casts back are safe.
template <class BASE, class TYPE>
class CTypedPtrList : public BASE {
public:
    explicit CTypedPtrList(int blockSize = 10) : BASE(blockSize) {}

    TYPE GetHead() const { return static_cast<TYPE>(BASE::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE::GetTail()); }
    TYPE GetNext(POSITION& pos) const { return static_cast<TYPE>(BASE::GetNext(pos)); }
    TYPE GetPrev(POSITION& pos) const { return static_cast<TYPE>(BASE::GetPrev(pos)); }
    TYPE GetAt(POSITION pos) const { return static_cast<TYPE>(BASE::GetAt(pos)); }
    void SetAt(POSITION pos, TYPE obj) { BASE::SetAt(pos, obj); }
    POSITION AddHead(TYPE obj) { return BASE::AddHead(obj); }
    POSITION AddTail(TYPE obj) { return BASE::AddTail(obj); }
    void AddHead(const CTypedPtrList* other) { BASE::AddHead(other); }
    void AddTail(const CTypedPtrList* other) { BASE::AddTail(other); }
    POSITION InsertBefore(POSITION pos, TYPE obj) { return BASE::InsertBefore(pos, obj); }
    POSITION InsertAfter(POSITION pos, TYPE obj) { return BASE::InsertAfter(pos, obj); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE::RemoveTail()); }
};
