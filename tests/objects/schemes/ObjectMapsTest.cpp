// The pointer map under the scheme records: look-ups, entries made new or
// given new values, entry order, removal and growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "objects/ObjectMaps.h"

namespace {

void* Key(std::uintptr_t i) { return reinterpret_cast<void*>(i); }

std::vector<void*> Keys(const CMapPtrToPtr& map)
{
    std::vector<void*> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

} // namespace

TEST(ObjectMapsTest, KeepsEntryOrderThroughUpdatesAndRemovals)
{
    CMapPtrToPtr map;
    for (std::uintptr_t i = 1; i <= 5; ++i)
        map.SetAt(Key(i * 16), Key(i));
    map.SetAt(Key(32), Key(99)); // a key entered again keeps its place
    EXPECT_TRUE(map.RemoveKey(Key(48)));
    EXPECT_FALSE(map.RemoveKey(Key(48)));
    map.SetAt(Key(48), Key(7)); // back at the end
    EXPECT_EQ(Keys(map), (std::vector<void*>{Key(16), Key(32), Key(64), Key(80), Key(48)}));
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup(Key(32), value));
    EXPECT_EQ(value, Key(99));
    EXPECT_EQ(map.GetCount(), 5);
    map.SetAt(nullptr, Key(1)); // a null key is a key like any other
    EXPECT_TRUE(map.Lookup(nullptr, value));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup(Key(16), value));
    EXPECT_TRUE(Keys(map).empty());
}

TEST(ObjectMapsTest, AgreesWithAReferenceMapUnderRandomUse)
{
    // Keys from a few crowded pages and scattered ones, so probe runs
    // collide, wrap and are shifted back on removal.
    std::mt19937 random(7);
    std::vector<std::uintptr_t> scattered;
    for (int i = 0; i < 2000; ++i)
        scattered.push_back(random() % 1000000);
    CMapPtrToPtr map;
    std::unordered_map<void*, void*> reference;
    std::vector<void*> order;
    for (int step = 0; step < 200000; ++step) {
        const std::uintptr_t page = random() % 4 == 0 ? scattered[random() % scattered.size()] : random() % 8;
        void* key = Key((page << 12) | ((random() % 256) << 4));
        // The values stamp changes exactly when a key present goes away or
        // takes a value.
        const std::uint64_t stamp = map.ValuesStamp();
        if (random() % 3 == 0) {
            const bool had = reference.erase(key) > 0;
            EXPECT_EQ(map.RemoveKey(key), had);
            if (had)
                order.erase(std::find(order.begin(), order.end(), key));
            EXPECT_EQ(map.ValuesStamp() != stamp, had);
        } else if (random() % 2 == 0) {
            void* value = Key(static_cast<std::uintptr_t>(step));
            const bool present = reference.find(key) != reference.end();
            if (!present)
                order.push_back(key);
            reference[key] = value;
            map.SetAt(key, value);
            EXPECT_EQ(map.ValuesStamp() != stamp, present);
        } else {
            // Entered only when absent; a present key keeps its value.
            void* value = Key(static_cast<std::uintptr_t>(step));
            const bool absent = reference.find(key) == reference.end();
            const std::uint64_t version = map.Version();
            EXPECT_EQ(map.SetNew(key, value), absent);
            EXPECT_EQ(map.Version() != version, absent);
            EXPECT_EQ(map.ValuesStamp(), stamp);
            if (absent) {
                order.push_back(key);
                reference[key] = value;
            }
        }
        if (step % 20000 == 0) {
            ASSERT_EQ(Keys(map), order);
        }
    }
    ASSERT_EQ(map.GetCount(), static_cast<int>(reference.size()));
    for (const auto& [key, value] : reference) {
        void* found = nullptr;
        ASSERT_TRUE(map.Lookup(key, found));
        EXPECT_EQ(found, value);
    }
    EXPECT_EQ(Keys(map), order);
}

TEST(ObjectMapsTest, AHintAnswersOnlyUntilTheMapChanges)
{
    CMapPtrToPtr map;
    map.SetAt(Key(16), Key(1));
    map.SetAt(Key(32), Key(2));
    void* value = nullptr;
    // Each change of the map: the hinted key must then read what the map
    // holds, and a value found before may be kept only while the values
    // stamp is the same.
    const struct {
        const char* change;
        void (*apply)(CMapPtrToPtr&);
        bool found;
        void* expected;
        bool stampChanges;
    } cases[] = {
        {"new value", [](CMapPtrToPtr& m) { m.SetAt(Key(16), Key(5)); }, true, Key(5), true},
        {"removed", [](CMapPtrToPtr& m) { m.RemoveKey(Key(16)); }, false, nullptr, true},
        {"another key entered", [](CMapPtrToPtr& m) { m.SetAt(Key(48), Key(3)); }, true, Key(1), false},
        {"another key entered if absent", [](CMapPtrToPtr& m) { m.SetNew(Key(48), Key(3)); }, true, Key(1), false},
        {"emptied", [](CMapPtrToPtr& m) { m.RemoveAll(); }, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        map.RemoveAll();
        map.SetAt(Key(16), Key(1));
        map.SetAt(Key(32), Key(2));
        map.SetHint(Key(16), Key(1));
        ASSERT_TRUE(map.Lookup(Key(16), value));
        EXPECT_EQ(value, Key(1));
        const std::uint64_t stamp = map.ValuesStamp();
        c.apply(map);
        EXPECT_EQ(map.ValuesStamp() != stamp, c.stampChanges);
        value = nullptr;
        EXPECT_EQ(map.Lookup(Key(16), value), c.found);
        if (c.found) {
            EXPECT_EQ(value, c.expected);
        }
        EXPECT_TRUE(map.Lookup(Key(32), value) || c.expected == nullptr);
    }
    // A dropped hint leaves the map's own answer.
    map.SetAt(Key(64), Key(4));
    map.SetHint(Key(64), Key(4));
    map.DropHint();
    EXPECT_FALSE(map.Lookup(Key(80), value));
    ASSERT_TRUE(map.Lookup(Key(64), value));
    EXPECT_EQ(value, Key(4));
}

TEST(ObjectMapsTest, NoTwoMapsShareAValuesStamp)
{
    // A map made where another was destroyed must not pass for it.
    std::vector<std::uint64_t> stamps;
    for (int i = 0; i < 100; ++i) {
        CMapPtrToPtr map;
        map.SetAt(Key(16), Key(1));
        stamps.push_back(map.ValuesStamp());
        EXPECT_NE(stamps.back(), 0u);
    }
    std::sort(stamps.begin(), stamps.end());
    EXPECT_EQ(std::adjacent_find(stamps.begin(), stamps.end()), stamps.end());
}

TEST(ObjectMapsTest, ReservingRoomKeepsEveryEntryAndItsOrder)
{
    CMapPtrToPtr map;
    std::vector<void*> order;
    for (std::uintptr_t i = 1; i <= 40; ++i) {
        map.SetAt(Key(i * 4096 + 16), Key(i));
        order.push_back(Key(i * 4096 + 16));
    }
    map.RemoveKey(Key(3 * 4096 + 16));
    order.erase(order.begin() + 2);
    map.Reserve(5000);
    map.Reserve(10); // never shrinks
    EXPECT_EQ(Keys(map), order);
    for (std::uintptr_t i = 41; i <= 3000; ++i) {
        map.SetAt(Key(i * 4096 + 16), Key(i));
        order.push_back(Key(i * 4096 + 16));
    }
    EXPECT_EQ(Keys(map), order);
    void* value = nullptr;
    for (std::uintptr_t i = 1; i <= 3000; ++i) {
        const bool present = map.Lookup(Key(i * 4096 + 16), value);
        EXPECT_EQ(present, i != 3);
        if (present) {
            EXPECT_EQ(value, Key(i));
        }
    }
}
