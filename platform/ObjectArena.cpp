#include "platform/ObjectArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KVL_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVL_ARENA_ASAN 1
#endif
#endif
#ifdef KVL_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define KVL_ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KVL_ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KVL_ARENA_POISON(p, n) ((void)(p), (void)(n))
#define KVL_ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

using Byte = unsigned char;

constexpr std::size_t kRegionBytes = std::size_t{2} << 20;
// Address space for this many regions is reserved once, with no memory
// behind it until a region is opened.
constexpr std::size_t kRegionCount = 8192;
constexpr std::size_t kReservedBytes = kRegionBytes * kRegionCount;
// Larger blocks take the heap: a region never wastes more than this at its end.
constexpr std::size_t kLargestArenaBlock = std::size_t{64} << 10;
// Blocks are laid 8 bytes apart at least. A type's size is a multiple of its
// alignment, so a block of an odd number of 8-byte words holds nothing
// aligned beyond 8 and is laid on the next 8 bytes; any other block starts
// on 16 bytes, as the heap's do, unless its caller says less.
constexpr std::size_t kBlockGrain = 8;
constexpr std::size_t kBlockAlignment = 16;

std::size_t ArenaBlockBytes(std::size_t size)
{
    return size == 0 ? kBlockGrain : (size + kBlockGrain - 1) & ~(kBlockGrain - 1);
}

std::size_t ArenaBlockAlignment(std::size_t bytes)
{
    return bytes % kBlockAlignment == 0 ? kBlockAlignment : kBlockGrain;
}
// Added to a region's count while a scope lays objects in it, so that the
// count never reaches 0 then, whatever is deleted meanwhile.
constexpr std::uint32_t kOpenBias = std::uint32_t{1} << 30;
constexpr std::size_t kNoRegion = ~std::size_t{0};

#ifdef KVL_ARENA_ASAN
constexpr bool kEnabledByDefault = false;
#else
constexpr bool kEnabledByDefault = true;
#endif

// Read on every deletion, so they are plain words set once.
constinit std::atomic<Byte*> s_base{nullptr};
// Per region: the objects in it (plus kOpenBias while a scope fills it).
constinit std::atomic<std::atomic<std::uint32_t>*> s_counts{nullptr};
constinit std::atomic<bool> s_enabled{kEnabledByDefault};
constinit std::atomic<std::size_t> s_regionsInUse{0};

// The regions' bookkeeping; never destroyed, since objects may be deleted
// by static destructors at exit.
struct RegionPool {
    std::once_flag reserved;
    std::mutex mutex;                   // guards fresh and released
    std::size_t fresh = 0;              // regions [fresh, kRegionCount) were never opened
    std::vector<std::size_t> released;  // regions given back, to open again
};

RegionPool& ThePool()
{
    static RegionPool* pool = new RegionPool;
    return *pool;
}

void ReserveAddressSpace()
{
    // One region more than needed, to align the start to a region.
    void* p = mmap(nullptr, kReservedBytes + kRegionBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    if (p == MAP_FAILED)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    const std::uintptr_t tail = start + kReservedBytes + kRegionBytes - (aligned + kReservedBytes);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + kReservedBytes), tail);
    s_counts.store(new std::atomic<std::uint32_t>[kRegionCount](), std::memory_order_release);
    s_base.store(reinterpret_cast<Byte*>(aligned), std::memory_order_release);
}

Byte* RegionStart(Byte* base, std::size_t index) { return base + index * kRegionBytes; }

// The region's memory is the system's to take back when it needs it (until
// then, opening the region again costs no page fault and no clearing), and a
// pointer kept into it faults.
void ReleaseRegion(std::size_t index)
{
    Byte* start = RegionStart(s_base.load(std::memory_order_acquire), index);
    KVL_ARENA_UNPOISON(start, kRegionBytes);
    if (madvise(start, kRegionBytes, MADV_FREE) != 0)
        madvise(start, kRegionBytes, MADV_DONTNEED);
    mprotect(start, kRegionBytes, PROT_NONE);
    RegionPool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.released.push_back(index);
    s_regionsInUse.fetch_sub(1, std::memory_order_relaxed);
}

void DropCount(std::size_t index, std::uint32_t by)
{
    std::atomic<std::uint32_t>* counts = s_counts.load(std::memory_order_acquire);
    if (counts[index].fetch_sub(by, std::memory_order_acq_rel) == by)
        ReleaseRegion(index);
}

// The state of the scope open on this thread.
struct ScopeState {
    int depth = 0;
    int making = 0;      // open Making guards
    bool active = false; // the arena was on when the outermost scope opened
    bool huge = false;
    std::size_t region = kNoRegion;
    std::uint32_t made = 0; // blocks laid in region, not yet counted there
    Byte* next = nullptr;
    Byte* end = nullptr;
};

thread_local ScopeState t_scope;

// The scope stops laying objects in its region; the region keeps one count
// per object laid there.
void LeaveRegion(ScopeState& s)
{
    if (s.region == kNoRegion)
        return;
    const std::size_t index = s.region;
    const std::uint32_t made = s.made;
    s.region = kNoRegion;
    s.made = 0;
    s.next = s.end = nullptr;
    std::atomic<std::uint32_t>* counts = s_counts.load(std::memory_order_acquire);
    counts[index].fetch_add(made, std::memory_order_relaxed);
    DropCount(index, kOpenBias);
}

bool OpenRegion(ScopeState& s)
{
    RegionPool& pool = ThePool();
    std::call_once(pool.reserved, ReserveAddressSpace);
    Byte* base = s_base.load(std::memory_order_acquire);
    if (base == nullptr)
        return false;
    std::size_t index = kNoRegion;
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.released.empty()) {
            index = pool.released.back();
            pool.released.pop_back();
        } else if (pool.fresh < kRegionCount) {
            index = pool.fresh++;
        } else {
            return false;
        }
    }
    Byte* start = RegionStart(base, index);
    if (mprotect(start, kRegionBytes, PROT_READ | PROT_WRITE) != 0) {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        pool.released.push_back(index);
        return false;
    }
    if (s.huge)
        madvise(start, kRegionBytes, MADV_HUGEPAGE);
    else
        madvise(start, kRegionBytes, MADV_NOHUGEPAGE); // a region opened again may have had them
    KVL_ARENA_POISON(start, kRegionBytes);
    s_counts.load(std::memory_order_acquire)[index].store(kOpenBias, std::memory_order_relaxed);
    s_regionsInUse.fetch_add(1, std::memory_order_relaxed);
    s.region = index;
    s.made = 0;
    s.next = start;
    s.end = start + kRegionBytes;
    return true;
}

// A block of the open scope's region, aligned to alignment (a power of two
// up to 16); null when there is no open scope, the block is too large or no
// region can be had.
void* TakeArenaBlock(std::size_t size, std::size_t alignment) noexcept
{
    ScopeState& s = t_scope;
    if (s.making == 0 || !s.active || size > kLargestArenaBlock)
        return nullptr;
    size = ArenaBlockBytes(size);
    auto at = reinterpret_cast<std::uintptr_t>(s.next);
    at = (at + alignment - 1) & ~(alignment - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(s.end);
    if (s.next == nullptr || at > end || end - at < size) {
        LeaveRegion(s);
        if (!OpenRegion(s)) {
            s.active = false; // the heap, for the rest of this scope
            return nullptr;
        }
        // A scope that fills one region is large: the next ones take huge pages.
        s.huge = true;
        at = reinterpret_cast<std::uintptr_t>(s.next); // a region starts on 2 MiB
    }
    Byte* p = reinterpret_cast<Byte*>(at);
    s.next = p + size;
    ++s.made;
    KVL_ARENA_UNPOISON(p, size);
    return p;
}

void* TakeArenaBlock(std::size_t size) noexcept
{
    return TakeArenaBlock(size, ArenaBlockAlignment(ArenaBlockBytes(size)));
}

} // namespace

ObjectArenaScope::ObjectArenaScope()
{
    ScopeState& s = t_scope;
    if (s.depth++ > 0)
        return;
    s.active = s_enabled.load(std::memory_order_relaxed);
    s.huge = false;
}

ObjectArenaScope::~ObjectArenaScope()
{
    ScopeState& s = t_scope;
    if (--s.depth > 0)
        return;
    LeaveRegion(s);
    s.active = false;
}

ObjectArenaScope::Making::Making() { ++t_scope.making; }

ObjectArenaScope::Making::~Making() { --t_scope.making; }

void ObjectArenaScope::Expect(std::size_t bytes)
{
    ScopeState& s = t_scope;
    if (s.depth > 0 && bytes > kRegionBytes)
        s.huge = true;
}

namespace object_arena {

void* Allocate(std::size_t size)
{
    if (void* p = TakeArenaBlock(size))
        return p;
    return ::operator new(size);
}

void* AllocateNoThrow(std::size_t size) noexcept
{
    if (void* p = TakeArenaBlock(size))
        return p;
    return ::operator new(size, std::nothrow);
}

void* AllocateNoThrow(std::size_t size, std::size_t alignment) noexcept
{
    if (alignment > kBlockAlignment || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (void* p = TakeArenaBlock(size, std::max(alignment, kBlockGrain)))
        return p;
    return ::operator new(size, std::nothrow);
}

bool Holds(const void* p) noexcept
{
    const Byte* base = s_base.load(std::memory_order_acquire);
    if (base == nullptr || p == nullptr)
        return false;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto from = reinterpret_cast<std::uintptr_t>(base);
    return at >= from && at - from < kReservedBytes;
}

void Free(void* p, std::size_t size) noexcept
{
    if (p == nullptr)
        return;
    if (!Holds(p)) {
        ::operator delete(p);
        return;
    }
    if (size != 0)
        KVL_ARENA_POISON(p, ArenaBlockBytes(size));
    const auto offset = reinterpret_cast<std::uintptr_t>(p) -
                        reinterpret_cast<std::uintptr_t>(s_base.load(std::memory_order_acquire));
    DropCount(static_cast<std::size_t>(offset / kRegionBytes), 1);
}

std::size_t RegionsInUse() noexcept { return s_regionsInUse.load(std::memory_order_relaxed); }

bool IsEnabled() noexcept { return s_enabled.load(std::memory_order_relaxed); }

void SetEnabled(bool enabled) noexcept { s_enabled.store(enabled, std::memory_order_relaxed); }

} // namespace object_arena

namespace {

// Tables from this size up take huge pages of their own, except in sanitizer
// builds, which keep every table on the heap where the sanitizers watch it.
#ifdef KVL_ARENA_ASAN
constexpr bool kTablesOnHugePages = false;
#else
constexpr bool kTablesOnHugePages = true;
#endif
constexpr std::size_t kLargeTableBytes = std::size_t{512} << 10;

// The 2 MiB stretches of a table get huge pages. Its last part gets one more
// when it fills at least three quarters of one. A huge page faults in for
// about what a few dozen small ones cost when the system has one at hand,
// but a fresh process often gets one the system clears whole first, at
// about the cost per byte of the small ones; so a last part of up to 1.5
// MiB takes whole 4 KiB pages, and no table holds more than 0.5 MiB it does
// not use.
constexpr std::size_t kSmallPageBytes = std::size_t{4} << 10;
constexpr std::size_t kHugeTailBytes = kRegionBytes / 4 * 3;

std::size_t TableMapping(std::size_t bytes)
{
    const std::size_t tail = bytes & (kRegionBytes - 1);
    if (tail >= kHugeTailBytes)
        return bytes - tail + kRegionBytes;
    return (bytes + kSmallPageBytes - 1) & ~(kSmallPageBytes - 1);
}

bool TakesHugePages(std::size_t bytes) { return kTablesOnHugePages && bytes >= kLargeTableBytes; }

} // namespace

namespace object_arena {

void* MapTable(std::size_t bytes) noexcept
{
    const std::size_t length = TableMapping(bytes == 0 ? 1 : bytes);
    // A region more than needed, so that the table can start on a huge page.
    void* p = mmap(nullptr, length + kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + length), start + kRegionBytes - aligned);
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void UnmapTable(void* p, std::size_t bytes) noexcept
{
    if (p != nullptr)
        munmap(p, TableMapping(bytes == 0 ? 1 : bytes));
}

void* AllocateTable(std::size_t bytes)
{
    if (TakesHugePages(bytes)) {
        if (void* p = MapTable(bytes))
            return p;
        throw std::bad_alloc();
    }
    return ::operator new(bytes);
}

void FreeTable(void* p, std::size_t bytes) noexcept
{
    if (p == nullptr)
        return;
    if (TakesHugePages(bytes))
        UnmapTable(p, bytes);
    else
        ::operator delete(p);
}

} // namespace object_arena

void* CArenaAllocated::operator new(std::size_t size) { return object_arena::Allocate(size); }

void* CArenaAllocated::operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return object_arena::AllocateNoThrow(size);
}

void CArenaAllocated::operator delete(void* p, std::size_t size) noexcept { object_arena::Free(p, size); }

void CArenaAllocated::operator delete(void* p, const std::nothrow_t&) noexcept { object_arena::Free(p, 0); }
