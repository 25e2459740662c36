// The pointer map under the scheme records: look-ups, entry order, removal
// and growth.
#include <gtest/gtest.h>

#include <algorithm>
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
        if (random() % 3 == 0) {
            const bool had = reference.erase(key) > 0;
            EXPECT_EQ(map.RemoveKey(key), had);
            if (had)
                order.erase(std::find(order.begin(), order.end(), key));
        } else {
            void* value = Key(static_cast<std::uintptr_t>(step));
            if (reference.find(key) == reference.end())
                order.push_back(key);
            reference[key] = value;
            map.SetAt(key, value);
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
