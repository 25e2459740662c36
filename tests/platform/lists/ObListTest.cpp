// The object list: order, positions that stay valid while other entries come
// and go, lists added to themselves, pending entries, and entries reused
// from the list's own blocks.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <thread>
#include <vector>

#include "platform/ObList.h"

namespace {

struct Item : CObject {};

std::vector<CObject*> Contents(const CObList& list)
{
    std::vector<CObject*> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

std::vector<CObject*> ContentsBackwards(const CObList& list)
{
    std::vector<CObject*> out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out.insert(out.begin(), list.GetPrev(pos));
    return out;
}

class ObListTest : public ::testing::Test {
protected:
    Item items[8];
};

TEST_F(ObListTest, InsertionsKeepOrderBothWays)
{
    CObList list;
    POSITION b = list.AddTail(&items[1]);
    list.AddHead(&items[0]);
    list.AddTail(&items[3]);
    list.InsertAfter(b, &items[2]);
    list.InsertBefore(list.GetHeadPosition(), &items[7]);
    const std::vector<CObject*> expected{&items[7], &items[0], &items[1], &items[2], &items[3]};
    EXPECT_EQ(Contents(list), expected);
    EXPECT_EQ(ContentsBackwards(list), expected);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), &items[2]);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.Find(&items[3]), list.GetTailPosition());
    EXPECT_EQ(list.Find(&items[7], list.GetHeadPosition()), nullptr);
}

// A model deque follows the same random operations; positions taken early
// must still name their entries after many removals and insertions, which
// reuse the freed entries (the first one lives in the list itself).
TEST_F(ObListTest, PositionsSurviveChurnAgainstAModel)
{
    CObList list;
    std::deque<CObject*> model;
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    for (int step = 0; step < 5000; ++step) {
        CObject* obj = &items[next() % 8];
        switch (next() % 5) {
        case 0:
            list.AddHead(obj);
            model.push_front(obj);
            break;
        case 1:
        case 2:
            list.AddTail(obj);
            model.push_back(obj);
            break;
        case 3:
            if (!model.empty()) {
                EXPECT_EQ(list.RemoveHead(), model.front());
                model.pop_front();
            }
            break;
        default:
            if (!model.empty()) {
                const int index = static_cast<int>(next() % model.size());
                list.RemoveAt(list.FindIndex(index));
                model.erase(model.begin() + index);
            }
            break;
        }
        ASSERT_EQ(list.GetCount(), static_cast<int>(model.size()));
    }
    EXPECT_EQ(Contents(list), std::vector<CObject*>(model.begin(), model.end()));
    EXPECT_EQ(ContentsBackwards(list), std::vector<CObject*>(model.begin(), model.end()));
}

TEST_F(ObListTest, PositionStaysValidWhileTheListGrows)
{
    CObList list;
    POSITION first = list.AddTail(&items[0]);
    POSITION second = list.AddTail(&items[1]);
    for (int i = 0; i < 10000; ++i)
        list.AddTail(&items[2]);
    EXPECT_EQ(list.GetAt(first), &items[0]);
    EXPECT_EQ(list.GetAt(second), &items[1]);
    list.RemoveAt(first);
    POSITION again = list.AddHead(&items[3]);
    EXPECT_EQ(list.GetAt(again), &items[3]);
    EXPECT_EQ(list.GetAt(second), &items[1]);
    EXPECT_EQ(list.GetCount(), 10002);
}

TEST_F(ObListTest, EmptiedListIsUsableAgain)
{
    CObList list;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 100; ++i)
            list.AddTail(&items[i % 8]);
        EXPECT_EQ(list.GetCount(), 100);
        list.RemoveAll();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(list.GetHeadPosition(), nullptr);
    }
    list.AddTail(&items[5]);
    EXPECT_EQ(list.GetHead(), &items[5]);
    EXPECT_EQ(list.GetTail(), &items[5]);
    EXPECT_EQ(list.RemoveTail(), &items[5]);
    EXPECT_THROW(list.GetHead(), std::logic_error);
}

TEST_F(ObListTest, ListAddedToItself)
{
    for (bool atHead : {false, true}) {
        CObList list;
        list.AddTail(&items[0]);
        list.AddTail(&items[1]);
        if (atHead)
            list.AddHead(&list);
        else
            list.AddTail(&list);
        const std::vector<CObject*> expected{&items[0], &items[1], &items[0], &items[1]};
        EXPECT_EQ(Contents(list), expected) << (atHead ? "head" : "tail");
    }
}

TEST_F(ObListTest, PendingEntriesReadAsNullUntilSet)
{
    CObList list;
    POSITION pending = list.AddTailPending(42);
    list.AddTail(&items[0]);
    std::uint32_t tag = 0;
    EXPECT_TRUE(list.IsPending(pending, &tag));
    EXPECT_EQ(tag, 42u);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.Find(nullptr), nullptr); // a pending entry is never found

    CObList copy;
    copy.AddTail(&list);
    EXPECT_TRUE(copy.IsPending(copy.GetHeadPosition()));

    list.SetAt(pending, &items[1]);
    EXPECT_FALSE(list.IsPending(pending));
    EXPECT_EQ(list.GetHead(), &items[1]);

    // A freed entry handed out again starts as an ordinary one.
    list.RemoveAll();
    list.AddTailPending(7);
    list.RemoveHead();
    POSITION reused = list.AddTail(&items[2]);
    EXPECT_FALSE(list.IsPending(reused));
    EXPECT_EQ(list.GetAt(reused), &items[2]);
}

// Moving hands over the entries with their blocks: order and pending tags
// are kept, positions into the moved blocks stay valid, and both lists go
// on taking entries (and reusing the freed ones) afterwards.
TEST_F(ObListTest, EntriesMovedToAnotherListKeepOrderAndPositions)
{
    const struct {
        int into;  // entries already in the receiving list
        int moved; // entries in the list moved
    } cases[] = {{0, 0}, {0, 1}, {3, 0}, {0, 50}, {1, 1}, {40, 2000}, {2000, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.into << " into, " << c.moved << " moved");
        CObList into;
        CObList from;
        std::vector<CObject*> expected;
        for (int i = 0; i < c.into + 2; ++i)
            into.AddTail(&items[i % 8]);
        into.RemoveHead(); // freed entries in both lists
        into.RemoveHead();
        for (int i = 0; i < c.into; ++i)
            expected.push_back(&items[(i + 2) % 8]);
        std::vector<POSITION> positions;
        for (int i = 0; i < c.moved + 1; ++i)
            positions.push_back(i == c.moved / 2 ? from.AddTailPending(77) : from.AddTail(&items[(i + 5) % 8]));
        from.RemoveAt(positions.back());
        positions.pop_back();
        for (int i = 0; i < c.moved; ++i)
            expected.push_back(i == c.moved / 2 ? nullptr : &items[(i + 5) % 8]);
        into.MoveTailFrom(from);
        EXPECT_TRUE(from.IsEmpty());
        EXPECT_EQ(from.GetHeadPosition(), nullptr);
        EXPECT_EQ(into.GetCount(), static_cast<int>(expected.size()));
        EXPECT_EQ(Contents(into), expected);
        EXPECT_EQ(ContentsBackwards(into), expected);
        // The first entry moved lived in the other list itself; the rest kept their place.
        for (size_t i = 1; i < positions.size(); ++i)
            EXPECT_EQ(into.GetAt(positions[i]), expected[static_cast<size_t>(c.into) + i]);
        if (c.moved > 0) {
            std::uint32_t tag = 0;
            EXPECT_TRUE(into.IsPending(into.FindIndex(c.into + c.moved / 2), &tag));
            EXPECT_EQ(tag, 77u);
        }
        into.MoveTailFrom(into); // nothing
        EXPECT_EQ(into.GetCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < 100; ++i) {
            into.AddTail(&items[6]);
            from.AddTail(&items[7]);
            expected.push_back(&items[6]);
        }
        EXPECT_EQ(Contents(into), expected);
        EXPECT_EQ(Contents(from), std::vector<CObject*>(100, &items[7]));
    }
}

// A holder compares a list's stamp with the one it saw: every list made and
// every change, on any thread, has a stamp no other has had, and none is 0.
TEST_F(ObListTest, EveryChangeOnAnyThreadTakesAStampOfItsOwn)
{
    constexpr int kThreads = 4;
    constexpr int kChanges = 5000; // more than a thread's block of stamps
    std::vector<std::vector<std::uint64_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Item item;
            for (int i = 0; i < kChanges; ++i) {
                CObList list;
                seen[t].push_back(list.GetChangeStamp());
                list.AddTail(&item);
                seen[t].push_back(list.GetChangeStamp());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::uint64_t> all;
    for (const auto& stamps : seen)
        all.insert(stamps.begin(), stamps.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads) * kChanges * 2);
    EXPECT_EQ(all.count(0), 0u);
}

TEST_F(ObListTest, TypedListCastsBack)
{
    CTypedPtrList<CObList, Item*> list;
    list.AddTail(&items[4]);
    list.AddHead(&items[3]);
    POSITION pos = list.GetHeadPosition();
    Item* head = list.GetNext(pos);
    EXPECT_EQ(head, &items[3]);
    EXPECT_EQ(list.GetNext(pos), &items[4]);
    EXPECT_EQ(list.RemoveTail(), &items[4]);
}

} // namespace
