// The arena of a reading: which objects it takes, and that each region goes
// back to the system with the last object in it, whatever the order of the
// deletions and whenever the reading ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Archive.h"
#include "platform/ObjectArena.h"

namespace {

template <size_t Bytes>
class CArenaProbe : public CObject {
public:
    CArenaProbe() { std::fill(std::begin(m_bytes), std::end(m_bytes), static_cast<unsigned char>(Bytes)); }
    unsigned char m_bytes[Bytes];
};
using SmallProbe = CArenaProbe<200>;
// Too large for the arena.
using HugeProbe = CArenaProbe<100 * 1024>;

class CThrowingProbe : public CObject {
public:
    CThrowingProbe() { throw std::runtime_error("no"); }
    char m_byte = 0;
};

// The arena on (sanitizer builds have it off), and every region given back
// at the end of each test.
class ObjectArena : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_wasEnabled = object_arena::IsEnabled();
        object_arena::SetEnabled(true);
        ASSERT_EQ(object_arena::RegionsInUse(), 0u);
    }
    void TearDown() override
    {
        EXPECT_EQ(object_arena::RegionsInUse(), 0u);
        object_arena::SetEnabled(m_wasEnabled);
    }
    template <class T>
    static T* MakeInArena()
    {
        const ObjectArenaScope::Making making;
        return new T;
    }

private:
    bool m_wasEnabled = false;
};

TEST_F(ObjectArena, OnlyObjectsMadeForAnOpenReadingTakeIt)
{
    std::unique_ptr<SmallProbe> outside(MakeInArena<SmallProbe>());
    EXPECT_FALSE(object_arena::Holds(outside.get()));
    const ObjectArenaScope scope;
    std::unique_ptr<SmallProbe> plain(new SmallProbe);
    std::unique_ptr<SmallProbe> made(MakeInArena<SmallProbe>());
    std::unique_ptr<HugeProbe> large(MakeInArena<HugeProbe>());
    std::unique_ptr<SmallProbe> noThrow;
    {
        const ObjectArenaScope::Making making;
        noThrow.reset(new (std::nothrow) SmallProbe);
    }
    EXPECT_FALSE(object_arena::Holds(plain.get()));
    EXPECT_TRUE(object_arena::Holds(made.get()));
    EXPECT_TRUE(object_arena::Holds(noThrow.get()));
    EXPECT_FALSE(object_arena::Holds(large.get()));
    EXPECT_EQ(made->m_bytes[199], 200);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.get()) % 16, 0u);
    EXPECT_EQ(object_arena::RegionsInUse(), 1u);
}

TEST_F(ObjectArena, WhenOffEveryObjectTakesTheHeap)
{
    object_arena::SetEnabled(false);
    const ObjectArenaScope scope;
    std::unique_ptr<SmallProbe> made(MakeInArena<SmallProbe>());
    EXPECT_FALSE(object_arena::Holds(made.get()));
    EXPECT_EQ(object_arena::RegionsInUse(), 0u);
}

TEST_F(ObjectArena, ARegionGoesWithTheLastOfItsObjectsInAnyOrder)
{
    // Over three regions' worth, deleted from the middle out, then the rest.
    std::vector<SmallProbe*> objects;
    {
        const ObjectArenaScope scope;
        const ObjectArenaScope inner; // inner scopes add nothing
        ObjectArenaScope::Expect(std::size_t{8} << 20);
        for (int i = 0; i < 3 * (2 << 20) / 208 + 100; ++i)
            objects.push_back(MakeInArena<SmallProbe>());
    }
    ASSERT_TRUE(std::all_of(objects.begin(), objects.end(), [](auto* p) { return object_arena::Holds(p); }));
    const size_t regions = object_arena::RegionsInUse();
    EXPECT_EQ(regions, 4u);
    std::rotate(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(objects.size() / 2), objects.end());
    size_t previous = regions;
    for (size_t i = 0; i < objects.size(); ++i) {
        delete objects[i];
        const size_t now = object_arena::RegionsInUse();
        EXPECT_LE(now, previous);
        previous = now;
        if (i + 1 < objects.size()) {
            EXPECT_GE(now, 1u);
        }
    }
    EXPECT_EQ(object_arena::RegionsInUse(), 0u);
}

TEST_F(ObjectArena, ObjectsDeletedWhileTheReadingGoesOnKeepItsRegion)
{
    {
        const ObjectArenaScope scope;
        delete MakeInArena<SmallProbe>();
        EXPECT_EQ(object_arena::RegionsInUse(), 1u);
        std::unique_ptr<SmallProbe> next(MakeInArena<SmallProbe>());
        EXPECT_TRUE(object_arena::Holds(next.get()));
        EXPECT_EQ(next->m_bytes[0], 200);
    }
    // The reading ended with nothing left in its region.
    EXPECT_EQ(object_arena::RegionsInUse(), 0u);
    // A region given back is taken again by the next reading.
    const ObjectArenaScope scope;
    std::unique_ptr<SmallProbe> again(MakeInArena<SmallProbe>());
    EXPECT_TRUE(object_arena::Holds(again.get()));
}

TEST_F(ObjectArena, AConstructorThatThrowsGivesItsPlaceBack)
{
    {
        const ObjectArenaScope scope;
        EXPECT_THROW(MakeInArena<CThrowingProbe>(), std::runtime_error);
        const ObjectArenaScope::Making making;
        EXPECT_THROW((void)new (std::nothrow) CThrowingProbe, std::runtime_error);
    }
    EXPECT_EQ(object_arena::RegionsInUse(), 0u);
}

// Blocks lie 8 bytes apart at least: one of an odd number of 8-byte words
// (a type's size is a multiple of its alignment) on the next 8 bytes, any
// other on 16 unless its caller asks for 8; none overlaps another, and one
// that no longer fits a region's end starts the next region.
TEST_F(ObjectArena, BlocksTakeTheAlignmentTheirSizeAllows)
{
    struct Block {
        std::size_t size;
        std::size_t alignment; // 0: the size decides
        std::size_t expected;
    };
    const Block kinds[] = {{8, 0, 8}, {24, 0, 8}, {16, 0, 16}, {40, 0, 8}, {32, 0, 16}, {1, 0, 8},
                           {0, 0, 8}, {48, 8, 8},  {32, 16, 16}, {200, 0, 8}, {208, 0, 16}};
    const ObjectArenaScope scope;
    const ObjectArenaScope::Making making;
    struct Laid {
        unsigned char* at;
        std::size_t size;
    };
    std::vector<Laid> laid;
    // More than a region's worth, so that blocks meet a region's end.
    std::size_t total = 0;
    for (int round = 0; total < (std::size_t{5} << 20); ++round) {
        for (const Block& b : kinds) {
            SCOPED_TRACE(b.size);
            void* p = b.alignment == 0 ? object_arena::AllocateNoThrow(b.size)
                                       : object_arena::AllocateNoThrow(b.size, b.alignment);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(object_arena::Holds(p));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % b.expected, 0u);
            auto* bytes = static_cast<unsigned char*>(p);
            std::fill(bytes, bytes + b.size, static_cast<unsigned char>(round));
            laid.push_back({bytes, b.size});
            total += b.size;
        }
    }
    EXPECT_GE(object_arena::RegionsInUse(), 3u);
    std::vector<Laid> byAddress = laid;
    std::sort(byAddress.begin(), byAddress.end(), [](const Laid& a, const Laid& b) { return a.at < b.at; });
    for (size_t i = 1; i < byAddress.size(); ++i)
        ASSERT_LE(byAddress[i - 1].at + byAddress[i - 1].size, byAddress[i].at) << i;
    EXPECT_EQ(object_arena::AllocateNoThrow(16, 32), nullptr);
    EXPECT_EQ(object_arena::AllocateNoThrow(16, 12), nullptr);
    for (const Laid& l : laid)
        object_arena::Free(l.at, l.size);
}

// Tables of their own: on whole huge pages from half a megabyte up (on the
// heap in sanitizer builds), and through a container's allocator.
TEST_F(ObjectArena, TablesTakeWholeHugePagesOfTheirOwn)
{
    // Last parts below, at and above three quarters of a huge page, and none.
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::size_t quarter = kMiB / 2;
    for (const std::size_t bytes : {2 * kMiB + 5, 2 * kMiB + quarter, 2 * kMiB + quarter + 5, 3 * kMiB / 2,
                                    7 * kMiB / 2 - 5, 7 * kMiB / 2, 7 * kMiB / 2 + 5, 4 * kMiB, quarter}) {
        SCOPED_TRACE(bytes);
        auto* table = static_cast<unsigned char*>(object_arena::MapTable(bytes));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table) % (2 * kMiB), 0u);
        EXPECT_EQ(table[0], 0);
        EXPECT_EQ(table[bytes - 1], 0);
        table[0] = table[bytes - 1] = 7;
        EXPECT_EQ(table[0] + table[bytes - 1], 14);
        object_arena::UnmapTable(table, bytes);
    }
    for (const std::size_t bytes : {std::size_t{24}, std::size_t{1} << 20, std::size_t{5} << 20}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(object_arena::AllocateTable(bytes));
        ASSERT_NE(block, nullptr);
        block[0] = block[bytes - 1] = 1;
        object_arena::FreeTable(block, bytes);
    }
    std::vector<std::uint64_t, CTableAllocator<std::uint64_t>> numbers;
    for (std::uint64_t i = 0; i < 300000; ++i)
        numbers.push_back(i);
    std::uint64_t sum = 0;
    for (const std::uint64_t n : numbers)
        sum += n;
    EXPECT_EQ(sum, 300000ull * 299999ull / 2);
}

} // namespace
