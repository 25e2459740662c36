// The 15-bit generator: reproducible sequences in range.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"

namespace {

std::vector<int> Draw(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(KvlRand());
    return v;
}

TEST(RandomTest, StartValueOneGivesTheKnownSequence)
{
    KvlSrand(1);
    EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(RandomTest, SameStartSameSequence)
{
    KvlSrand(12345);
    const auto first = Draw(100);
    KvlSrand(12345);
    EXPECT_EQ(Draw(100), first);
    KvlSrand(12346);
    EXPECT_NE(Draw(100), first);
}

TEST(RandomTest, ValuesAreFifteenBitsAndSpread)
{
    KvlSrand(0xFFFFFFFFu);
    std::set<int> seen;
    int high = 0;
    for (int v : Draw(20000)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, KVL_RAND_MAX);
        seen.insert(v);
        high += v > KVL_RAND_MAX / 2;
    }
    EXPECT_GT(seen.size(), 10000u);
    EXPECT_NEAR(high, 10000, 500);
}

} // namespace
