#pragma once
// Memory for the objects of a drawing being read. While an ObjectArenaScope
// is open on a thread, the objects of the file and their records (those made
// under an ObjectArenaScope::Making) are laid one after another in regions of
// 2 MiB, on huge pages where the system gives them, instead of taking a heap
// block each: reading a large drawing then costs a handful of page faults
// instead of one per page, and no search of the heap per object. A region
// goes back to the system when the last object in it is deleted, so a closed
// drawing frees its regions whole (the system takes the memory when it needs
// it; until then the next reading reuses it without faults); an object
// deleted alone leaves its place unused until then.
//
// Every other object, objects too large for a region, and every object when
// the arena is off use the heap as before. The arena is off by default in
// sanitizer builds, so that the sanitizers watch each object of the tests on
// the heap; a test of the arena turns it on.
#include <cstddef>
#include <new>

// The allocation functions of a class whose objects a reader makes: CObject
// and the dependency records derive from it.
class CArenaAllocated {
public:
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    static void operator delete(void*, void*) noexcept {}

protected:
    CArenaAllocated() = default;
};

// Opens the arena for a reading on this thread until the outermost scope
// closes; inner scopes add nothing.
class ObjectArenaScope {
public:
    ObjectArenaScope();
    ~ObjectArenaScope();
    ObjectArenaScope(const ObjectArenaScope&) = delete;
    ObjectArenaScope& operator=(const ObjectArenaScope&) = delete;

    // While it lives, the objects made on this thread are the reading's and
    // go to the open scope's regions (to the heap without an open scope).
    // Only the objects the drawing owns are made so: an object kept
    // elsewhere would hold its region.
    class Making {
    public:
        Making();
        ~Making();
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;
    };

    // The open scope is about to make about this many bytes of objects: with
    // more than a region's worth, its regions take huge pages from the first.
    static void Expect(std::size_t bytes);
};

namespace object_arena {
// Blocks for the allocation functions: from the open scope's region when
// there is one and size fits, else from the heap (Allocate throws
// std::bad_alloc when the heap has none; AllocateNoThrow answers null).
void* Allocate(std::size_t size);
void* AllocateNoThrow(std::size_t size) noexcept;
// The same for a block of elements aligned to no more than alignment (a
// power of two up to 16, else null): a block of 8-byte elements need not
// start on 16 bytes.
void* AllocateNoThrow(std::size_t size, std::size_t alignment) noexcept;
// p from Allocate or AllocateNoThrow, size what was asked for (0 when
// unknown); null is ignored.
void Free(void* p, std::size_t size) noexcept;
// Whether p lies in a region of the arena.
bool Holds(const void* p) noexcept;
// The regions that hold objects or an open scope.
std::size_t RegionsInUse() noexcept;
bool IsEnabled() noexcept;
// Only while no scope is open.
void SetEnabled(bool enabled) noexcept;
} // namespace object_arena

namespace object_arena {
// Blocks for the large tables of a reading or a writing (indices, lists):
// from half a megabyte up, huge pages straight from the system, so a table
// costs a page fault per 2 MiB instead of one per 4 KiB; smaller ones from
// the heap. FreeTable takes the size that was asked for.
void* AllocateTable(std::size_t bytes);
void FreeTable(void* p, std::size_t bytes) noexcept;
// The huge-page tables themselves: from the system, starting on a 2 MiB
// boundary, huge pages over whole 2 MiB stretches and small ones over the
// rest; null when the system gives none. UnmapTable takes the size asked for.
void* MapTable(std::size_t bytes) noexcept;
void UnmapTable(void* p, std::size_t bytes) noexcept;
} // namespace object_arena

// The allocator of a standard container that holds such a table.
template <class T>
struct CTableAllocator {
    using value_type = T;
    CTableAllocator() = default;
    template <class U>
    CTableAllocator(const CTableAllocator<U>&) noexcept {} // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t n) { return static_cast<T*>(object_arena::AllocateTable(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { object_arena::FreeTable(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const CTableAllocator<U>&) const noexcept { return true; }
};
