// Growth rules of the arrays, their stored forms and the array functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "TestSupport.h"
#include "core/Vec.h"
#include "platform/Archive.h"
#include "platform/CString.h"

namespace {

// One row: what is done to a new array with the default step of 20, and the capacity and count
// expected afterwards.
struct GrowthCase {
    const char* name;
    int firstAppend;  // elements appended to a new array (0: none)
    int elementAt;    // slot touched afterwards (-1: none)
    int capacity, count;
};

// With a step of 20, appending n elements to a new array gives (n / 20 + 1) * 20 slots: 19 gives
// 20, but 20 gives 40. ElementAt follows the same formula with its index, so slot 19 fits in 20
// and slot 20 needs 40. ElementAt leaves the count alone, which is why the fifth row ends with
// capacity 40 and count 0.
TEST(VecGrowth, CapacityIsWholeStepsAboveWhatIsNeeded)
{
    const GrowthCase cases[] = {
        {"append 1", 1, -1, 20, 1},
        {"append 19", 19, -1, 20, 19},
        {"append 20", 20, -1, 40, 20},
        {"append 45", 45, -1, 60, 45},
        {"ElementAt 25 on a new array", 0, 25, 40, 0},
        {"ElementAt 20 at capacity 20", 1, 20, 40, 1},
        {"ElementAt 19 within capacity", 1, 19, 20, 1},
        {"ElementAt 0 on a new array", 0, 0, 20, 0},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One element more than is appended keeps the vector non-empty, so data() is a real
        // pointer even when firstAppend is 0. A null source has a meaning of its own for Append.
        std::vector<int> source(static_cast<size_t>(c.firstAppend) + 1, 7);
        CVec<int> v;
        EXPECT_EQ(v.GetCapacity(), 0);
        EXPECT_EQ(v.GetStep(), 20);
        EXPECT_EQ(v.GetData(), nullptr);
        v.Append(source.data(), c.firstAppend);
        // In the rows that use it, the touched slot lies at or beyond firstAppend, so the appended
        // sevens checked below stay as they were.
        if (c.elementAt >= 0)
            v.ElementAt(c.elementAt) = 3;
        EXPECT_EQ(v.GetCapacity(), c.capacity);
        EXPECT_EQ(v.GetCount(), c.count);
        for (int i = 0; i < c.firstAppend; ++i)
            ASSERT_EQ(v[i], 7);
    }
}

// Add fills the last slot before it grows: twenty Adds stay at capacity 20, where a single Append
// of twenty elements to a new array reserves 40. The twenty-first Add moves the elements to a new
// block.
TEST(VecGrowth, AddGrowsOnlyAtFullCapacity)
{
    CVec<int> v;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(v.Add(i), i);
    EXPECT_EQ(v.GetCapacity(), 20);
    const int* block = v.GetData();
    EXPECT_EQ(v.Add(20), 20);
    EXPECT_EQ(v.GetCapacity(), 40);
    EXPECT_NE(v.GetData(), block);
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(v[i], i);
}

// The step is the least growth: an array filled one element at a time (a
// list a program appends to, a list loaded from a drawing) is copied to a new
// block a logarithmic number of times, not once per step.
TEST(VecGrowth, FillingOneAtATimeCopiesTheBlockRarely)
{
    for (const int step : {1, 10, 20}) {
        SCOPED_TRACE(step);
        // A null source with count 0 makes an empty array that differs from a default one in its
        // step alone.
        CVec<int> v(nullptr, 0, step);
        const int* block = nullptr;
        int moves = 0;
        for (int i = 0; i < 100000; ++i) {
            ASSERT_EQ(v.Add(i), i);
            // The first allocation counts as a move too, since block starts as null.
            if (v.GetData() != block) {
                block = v.GetData();
                ++moves;
            }
        }
        // Doubling from a step of 1 goes 1, 2, 4 and so on up to 131072, which is 18 blocks.
        // Growth by one step at a time would need 100000 of them.
        EXPECT_LE(moves, 20);
        // The upper bound on waste: growth may at most about double the room that is needed.
        EXPECT_LT(v.GetCapacity(), 2 * 100000 + step);
        // A sample at intervals of 997 is enough to notice elements lost in a move.
        for (int i = 0; i < 100000; i += 997)
            ASSERT_EQ(v[i], i);
    }
}

// A null source makes Append reserve room without changing the count, so 5 on a new array gives
// capacity 20 and count 0. Counts of zero or less add nothing and still return true.
TEST(VecGrowth, OwnStepAndNullSourceReservesOnly)
{
    const int source[5] = {1, 2, 3, 4, 5};
    // The growth formula holds for another step: (5 / 7 + 1) * 7 is 7.
    CVec<int> v(source, 5, 7);
    EXPECT_EQ(v.GetStep(), 7);
    EXPECT_EQ(v.GetCapacity(), 7);
    EXPECT_EQ(v.GetCount(), 5);

    CVec<int> r;
    EXPECT_TRUE(r.Append(nullptr, 5));
    EXPECT_EQ(r.GetCapacity(), 20);
    EXPECT_EQ(r.GetCount(), 0);
    EXPECT_TRUE(r.Append(source, 0));
    EXPECT_TRUE(r.Append(source, -3));
    EXPECT_EQ(r.GetCount(), 0);
}

// RemoveAll sets the count to zero but leaves the array with a block. A new array gets one step of
// 20, and one that grew to 40 for thirty elements keeps its 40.
TEST(VecGrowth, RemoveAllReservesOneWithoutBlockAndKeepsTheBlock)
{
    CVec<double> v;
    v.RemoveAll();
    EXPECT_EQ(v.GetCapacity(), 20);
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_NE(v.GetData(), nullptr);

    const double many[30] = {};
    v.Append(many, 30);
    v.RemoveAll();
    EXPECT_EQ(v.GetCapacity(), 40);
    EXPECT_EQ(v.GetCount(), 0);
}

TEST(VecCopy, AssignmentTakesStepAndElements)
{
    const int source[3] = {4, 5, 6};
    CVec<int> a(source, 3, 5);
    // Assigning through a reference to the same array: an assignment that released its block
    // before copying would lose the elements here.
    CVec<int>& self = a;
    a = self;
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a.GetCapacity(), 5);
    EXPECT_EQ(a[2], 6);

    CVec<int> b;
    // Reserving 50 gives b a capacity of 60 at step 20. The assignment replaces both, so b shrinks
    // to the source's 5 and takes over its step.
    b.Append(nullptr, 50);
    b = a;
    EXPECT_EQ(b.GetStep(), 5);
    EXPECT_EQ(b.GetCapacity(), 5);
    EXPECT_EQ(b.GetCount(), 3);
    EXPECT_EQ(b[0], 4);

    const CVec<int> c(a);
    EXPECT_EQ(c.GetStep(), 5);
    EXPECT_EQ(c.GetCount(), 3);
    // The copy has a block of its own, so later changes to one array can't reach the other.
    EXPECT_NE(c.GetData(), a.GetData());

    const CVec<int> empty;
    // Assigning an empty array brings the capacity down to 0, unlike RemoveAll, which keeps the
    // block.
    b = empty;
    EXPECT_EQ(b.GetCount(), 0);
    EXPECT_EQ(b.GetCapacity(), 0);
}

// Elements that own memory must be copied by their own copy operations when the block moves, not
// byte by byte. The 45 strings cross the growths at 20 and 40.
TEST(VecCopy, ClassElementsSurviveGrowthAndNesting)
{
    CVec<CString> names;
    for (int i = 0; i < 45; ++i) {
        CString s;
        s.Format("όνομα %d", i);
        names.Add(s);
    }
    EXPECT_EQ(names[44], CString("όνομα 44"));
    EXPECT_EQ(names[0], CString("όνομα 0"));

    CVec<CVec<int>> nested;
    CVec<int> inner;
    AppendInts(inner, 3, 1, 2, 3);
    // 21 inner arrays force the outer one to grow once while it holds arrays.
    for (int i = 0; i < 21; ++i)
        nested.Add(inner);
    CVec<CVec<int>> copy(nested);
    // Changing the copy must leave nested[0] at three elements. The copy then counts 21 * 3 + 1 =
    // 64.
    copy[0].Add(4);
    EXPECT_EQ(nested[0].GetCount(), 3);
    EXPECT_EQ(CountAllElements(copy), 64);
    EXPECT_EQ(CountAllElements(CVec<CVec<int>>()), 0);
}

// Adding or appending an array's own elements while it grows must copy them
// before the old block goes.
TEST(VecCopy, OwnElementsAddedAcrossGrowth)
{
    CVec<CString> v;
    for (int i = 0; i < 20; ++i)
        v.Add(CString("στοιχείο"));
    ASSERT_EQ(v.GetCapacity(), 20);
    // The array is full, so this Add replaces the block in which v[0] itself lies.
    EXPECT_EQ(v.Add(v[0]), 20);
    EXPECT_EQ(v[20], CString("στοιχείο"));

    CVec<int> w;
    AppendInts(w, 3, 1, 2, 3);
    w.Append(nullptr, 17); // capacity 20, count 3
    // The count goes 3, 6, 12, 24. The third pass outgrows 20 slots while its source is the block
    // being replaced.
    for (int i = 0; i < 3; ++i)
        w.Append(w.GetData(), w.GetCount());
    EXPECT_EQ(w.GetCount(), 24);
    EXPECT_EQ(w.GetCapacity(), 40);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(w[i], i % 3 + 1);
}

// The value 5 stands twice, at 0 and 2. IndexOf gives the first place and ReplaceFirst changes
// that one alone. AddUnique returns the index of an equal element if there is one, here 1 for 7,
// and otherwise appends and returns the new index, here 4 for 8.
TEST(VecSearch, IndexOfAddUniqueReplaceFirst)
{
    CVec<int> v;
    AppendInts(v, 4, 5, 7, 5, 9);
    EXPECT_EQ(v.IndexOf(5), 0);
    EXPECT_EQ(v.IndexOf(8), -1);
    EXPECT_EQ(v.AddUnique(7), 1);
    EXPECT_EQ(v.AddUnique(8), 4);
    EXPECT_EQ(v.GetCount(), 5);
    EXPECT_TRUE(v.ReplaceFirst(5, 6));
    EXPECT_EQ(v[0], 6);
    EXPECT_EQ(v[2], 5);
    EXPECT_FALSE(v.ReplaceFirst(42, 1));
    EXPECT_FALSE(CVec<int>().ReplaceFirst(0, 1));
    EXPECT_EQ(CVec<int>().IndexOf(0), -1);
}

// Slots whose construction fails as an allocation would.
struct FragileSlot {
    // Shared by all slots, so it is switched on after the array has been filled; otherwise the
    // filling itself would fail.
    static inline bool s_fail = false;
    // Just the default constructor throws. Copying a slot still works, so what fails is making the
    // slots of a new block.
    FragileSlot()
    {
        if (s_fail)
            throw std::bad_alloc();
    }
    int value = 0;
};

class VecOutOfMemory : public kvltest::MessagesTest {
protected:
    // Resets the shared flag even when a fatal assertion ends a test early, so that the next test
    // starts with working slots.
    void TearDown() override { FragileSlot::s_fail = false; }
};

TEST_F(VecOutOfMemory, FailedGrowthKeepsTheOldStateAndSaysSo)
{
    CVec<FragileSlot> v;
    FragileSlot one;
    one.value = 5;
    for (int i = 0; i < 20; ++i)
        v.Add(one);
    const FragileSlot* block = v.GetData();
    FragileSlot::s_fail = true;

    // Three ways of telling about the same failure: Add returns -1, Append returns false, and
    // ElementAt, which has to return a reference, throws. Each one also leaves a message, hence
    // the three counted below.
    EXPECT_EQ(v.Add(one), -1);
    EXPECT_FALSE(v.Append(&one, 1));
    EXPECT_THROW(v.ElementAt(20), std::bad_alloc);
    EXPECT_EQ(v.GetCount(), 20);
    EXPECT_EQ(v.GetCapacity(), 20);
    // The same block and count show that the old elements are given up only once the new block
    // exists.
    EXPECT_EQ(v.GetData(), block);
    EXPECT_EQ(v[19].value, 5);
    ASSERT_EQ(kvltest::Messages().messages.size(), 3u);
    const CString expected("Ελλειπής Μνήμη: Αδύνατη η δημιουργία νέου ...Διάνυσμα αντικειμένων "
                           "\"CVec\" (δημιουργία ή προσάρτιση στοιχείων)");
    for (const auto& m : kvltest::Messages().messages) {
        EXPECT_EQ(m.style, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(m.text, expected);
    }

    // The array stays usable after the failures: the next Add grows it to 40 as usual.
    FragileSlot::s_fail = false;
    EXPECT_EQ(v.Add(one), 20);
    EXPECT_EQ(v.GetCapacity(), 40);
}

TEST_F(VecOutOfMemory, CapacityBeyondIntIsRefusedWithoutAllocating)
{
    CVec<int> v;
    // The next whole step above this index is 2147483660, which is more than an int can hold
    // (2147483647).
    EXPECT_THROW(v.ElementAt(2147483640), std::bad_alloc);
    EXPECT_EQ(v.GetCapacity(), 0);
    EXPECT_EQ(v.GetData(), nullptr);
    v.Add(1);
    // With one element present, the count needed would be 2147483648, one beyond the largest int.
    // The capacity stays at the 20 that Add made.
    EXPECT_FALSE(v.Append(nullptr, 2147483647));
    EXPECT_EQ(v.GetCapacity(), 20);
    EXPECT_EQ(kvltest::Messages().messages.size(), 2u);
}

// Builds the stored form by hand, four bytes per value with the lowest first: 258 becomes 2, 1, 0,
// 0. Going through an unsigned type makes the shifts well defined for negatives, and -1 gives four
// bytes of 255.
std::vector<BYTE> IntBytes(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<BYTE>(u >> (8 * i)));
    }
    return out;
}

TEST(VecArchive, IntLoadAppendsCountedValues)
{
    // The leading 3 is the count. Load puts the three values behind the 1 already in the array and
    // leaves the 99, four bytes, unread.
    std::vector<BYTE> bytes = IntBytes({3, 10, -20, 30, 99});
    CArchive in(bytes, CArchive::load);
    CVec<int> v;
    v.Add(1);
    v.Load(in);
    ASSERT_EQ(v.GetCount(), 4);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 10);
    EXPECT_EQ(v[2], -20);
    EXPECT_EQ(v[3], 30);
    EXPECT_EQ(in.GetRemaining(), 4u);
}

TEST(VecArchive, StoreWritesCountThenValues)
{
    CVec<int> v;
    AppendInts(v, 2, 258, -1);
    std::vector<BYTE> bytes;
    {
        CArchive out(bytes, CArchive::store);
        v.Store(out);
        // Closed before the comparison, so that what the archive still holds has reached the
        // vector.
        out.Close();
    }
    EXPECT_EQ(bytes, IntBytes({2, 258, -1}));
}

TEST(VecArchive, CorruptIntCountIsAnArchiveError)
{
    // One count is absurdly large, the other just one more than the two values that follow. Both
    // must be refused before room is reserved, which the capacity of 0 shows.
    for (int count : {2147483647, 3}) {
        SCOPED_TRACE(count);
        std::vector<BYTE> bytes = IntBytes({count, 1, 2});
        CArchive in(bytes, CArchive::load);
        CVec<int> v;
        EXPECT_THROW(v.Load(in), CArchiveException);
        EXPECT_EQ(v.GetCapacity(), 0);
    }
    // A negative count loads nothing and is not treated as an error.
    std::vector<BYTE> negative = IntBytes({-4, 1});
    CArchive in(negative, CArchive::load);
    CVec<int> v;
    v.Load(in);
    EXPECT_EQ(v.GetCount(), 0);
}

// Objects whose destruction is counted, reached through the base.
struct Counted {
    // Virtual because the children are deleted through pointers to this base.
    virtual ~Counted() = default;
};
struct CountedChild : Counted {
    // The counter is borrowed and must outlive the object, whose destructor writes to it.
    explicit CountedChild(int* deaths) : m_deaths(deaths) {}
    ~CountedChild() override { ++*m_deaths; }
    int* m_deaths;
};

TEST(PtrVec, KeepsWholePointers)
{
    // Ownership stays with this vector and the stack. The pointer array holds plain addresses and
    // must not delete them when it goes.
    std::vector<std::unique_ptr<Counted>> owned;
    CPtrVec<Counted> v;
    for (int i = 0; i < 25; ++i) {
        owned.push_back(std::make_unique<Counted>());
        v.Add(owned.back().get());
    }
    // A stack address lies far above 4 GiB on 64-bit Linux.
    Counted onStack;
    v.Add(&onStack);
    // Makes sure the address needs more than 32 bits, so that a pointer cut to an int would be
    // noticed.
    ASSERT_GT(reinterpret_cast<std::uintptr_t>(&onStack), std::uintptr_t{0xFFFFFFFFu});
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(v.GetAt(i), owned[static_cast<size_t>(i)].get());
    EXPECT_EQ(v.GetAt(25), &onStack);
    // An index below zero, at the count or into an empty array gives null instead of reading
    // outside the block.
    EXPECT_EQ(v.GetAt(-1), nullptr);
    EXPECT_EQ(v.GetAt(v.GetCount()), nullptr);
    EXPECT_EQ(CPtrVec<Counted>().GetAt(0), nullptr);
}

// Appending an empty array returns null and changes nothing. Otherwise the last pointer added
// comes back, and duplicates are kept: a, then a and b, make three.
TEST(PtrVec, AppendReturnsTheLastPointer)
{
    Counted a, b;
    CPtrVec<Counted> first, second;
    first.Add(&a);
    EXPECT_EQ(first.Append(second), nullptr);
    EXPECT_EQ(first.GetCount(), 1);
    second.Add(&a);
    second.Add(&b);
    EXPECT_EQ(first.Append(second), &b);
    EXPECT_EQ(first.GetCount(), 3);
}

// The null entry between the two objects is passed over. DeleteAll also gives up the block and the
// count, so a second call finds nothing left to delete twice.
TEST(PtrVec, DeleteAllDeletesThroughTheVirtualDestructor)
{
    int deaths = 0;
    CPtrVec<Counted> v;
    v.Add(new CountedChild(&deaths));
    v.Add(nullptr);
    v.Add(new CountedChild(&deaths));
    v.DeleteAll();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_EQ(v.GetCapacity(), 0);
    EXPECT_EQ(v.GetData(), nullptr);
    v.DeleteAll();
    EXPECT_EQ(deaths, 2);
}

// The result is the interval i with v[i] <= x < v[i + 1], held between 0 and the count minus 2.
// With four values, 3 and 9 both give 2, so that i + 1 remains a valid index; -7 gives 0, and so
// does an empty array.
TEST(VecFunctions, IndexInSortedDoubles)
{
    CVec<double> four;
    for (double d : {0.0, 1.0, 2.0, 3.0})
        four.Add(d);
    struct Case {
        double x;
        int index;
    };
    const Case cases[] = {
        {1.5, 1}, {-7, 0}, {3, 2}, {9, 2}, {0, 0}, {1, 1}, {2, 2}, {2.999, 2}, {0.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexInSortedDoubles(four, c.x), c.index) << c.x;

    CVec<double> two;
    two.Add(0);
    two.Add(1);
    EXPECT_EQ(IndexInSortedDoubles(two, 0.5), 0);
    EXPECT_EQ(IndexInSortedDoubles(two, 5), 0);
    EXPECT_EQ(IndexInSortedDoubles(CVec<double>(), 5), 0);
}

TEST(VecFunctions, IndexOfNearestPointByMaxNorm)
{
    CVec<Ccmplx> points;
    points.Add({0, 0});
    EXPECT_EQ(IndexOfNearestPoint(points, {100, 100}), 0);
    points.Add({3, 0});     // max-norm 2 from (1, 2)
    points.Add({1.5, 3.5}); // max-norm 1.5 from (1, 2): nearest
    points.Add({2.5, 2});   // ties with the previous one: the first wins
    EXPECT_EQ(IndexOfNearestPoint(points, {1, 2}), 2);
    EXPECT_EQ(IndexOfNearestPoint(CVec<Ccmplx>(), {1, 2}), 0);
}

// The first number after the array says how many ints follow; zero or less adds nothing, whatever
// is passed behind it.
TEST(VecFunctions, AppendIntsSameElementsEqualPairs)
{
    CVec<int> v;
    AppendInts(v, 0, 5);
    AppendInts(v, -1, 5);
    EXPECT_EQ(v.GetCount(), 0);
    AppendInts(v, 3, 7, 8, 9);
    ASSERT_EQ(v.GetCount(), 3);
    EXPECT_EQ(v[2], 9);

    const int a[] = {1, 1}, b[] = {1, 2}, c[] = {2, 3};
    // The test runs one way: the elements of the first list must occur in the second. {1, 1} lies
    // within {1, 2}, but the 2 of {1, 2} is not found in {1, 1}. With no elements to look for it
    // holds.
    EXPECT_TRUE(SameElements(a, b, 2));
    EXPECT_FALSE(SameElements(b, a, 2));
    EXPECT_FALSE(SameElements(a, c, 2));
    EXPECT_TRUE(SameElements(a, c, 0));

    EXPECT_TRUE(EqualIntPairs({1, 2}, {1, 2}));
    EXPECT_FALSE(EqualIntPairs({1, 2}, {2, 1}));
    CVec<intPair> pairs;
    // Slots handed out by ElementAt start as zero pairs. Slots 3 and 5 both fit in the first
    // twenty, so the second call doesn't move the block.
    pairs.ElementAt(3).first = 1;
    EXPECT_EQ(pairs.ElementAt(5).first, 0);
    EXPECT_EQ(pairs.ElementAt(5).second, 0);
}

} // namespace
