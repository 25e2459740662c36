// The two- and three-stage pick summaries: the masters, lines before circles,
// each once; the case as a kind value and the pairs of the picks; and picks
// that cannot be used.
#include <vector>

#include "ViewTestSupport.h"
#include "core/KindIds.h"
#include "kinds/PickCollectors.h"

using namespace viewtest;

namespace {

using Summary = int (*)(CObList&, CVec<CVnt>&, CVec<int>*);

std::vector<CObject*> Items(const CObList& list)
{
    std::vector<CObject*> v;
    // GetNext returns the item at pos and moves pos on, so the loop needs no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        v.push_back(list.GetNext(pos));
    return v;
}

std::vector<int> Ints(const CVec<CVnt>& params)
{
    std::vector<int> v;
    for (int i = 0; i < params.GetCount(); ++i)
        v.push_back(params[i].GetInt());
    return v;
}

class PickCollectorsTest : public ViewTest {};

} // namespace

TEST_F(PickCollectorsTest, SummariesPutTheLinesBeforeTheCirclesAndNameTheCase)
{
    CMyObj* circle = NewObject(Ccmplx(1, 1));
    circle->m_kind = kCircle;
    CMyObj* other = NewObject(Ccmplx(4, 1));
    other->m_kind = kCircle;
    CMyObj* segment = NewObject(Ccmplx(2, 2));
    segment->m_kind = kSegment;
    CMyObj* line = NewObject(Ccmplx(3, 3));
    line->m_kind = kLine;
    // Already in the list before each summary, to show that masters are added behind it and that
    // the indices in params do not count it.
    CObject* earlier = NewObject(Ccmplx(5, 5));

    struct PickAt {
        CMyObj* obj;
        int point;
    };
    struct Case {
        const char* what;
        Summary summary;
        std::vector<PickAt> picks;
        // The expected return value counts the picks on lines, not the distinct lines: a line
        // picked twice and a segment give 3.
        int n;
        std::vector<CObject*> masters; // after the one that was there
        // Each pair is a master's index and a point number, in the order of the sorted picks. A
        // line's number is one less than the picked point, a circle's is 0 whatever was picked.
        // Circle at 1 then segment at 2 gives segment as master 0 with 1, circle as master 1 with
        // 0: 0, 1, 1, 0.
        std::vector<int> params;       // the case, then a pair a pick
        // One entry for each distinct master, taken from its first pick: the line picked at 2 and
        // again at 3 keeps 1, while its second pick shows as 0, 2 in params.
        std::vector<int> numbers;      // a master's point number
    };
    const Case cases[] = {
        {"a circle, then a segment", SummarizeTwoPicks, {{circle, 1}, {segment, 2}}, 1,
         {segment, circle}, {kLineCircle, 0, 1, 1, 0}, {1, 0}},
        {"two lines", SummarizeTwoPicks, {{line, 3}, {segment, 1}}, 2,
         {line, segment}, {k2Lines, 0, 2, 1, 0}, {2, 0}},
        {"two circles", SummarizeTwoPicks, {{other, 2}, {circle, 1}}, 0,
         {other, circle}, {k2Circles, 0, 0, 1, 0}, {0, 0}},
        {"one circle twice", SummarizeTwoPicks, {{circle, 1}, {circle, 2}}, 0,
         {circle}, {k2Circles, 0, 0, 0, 0}, {0}},
        {"a circle, a line, a circle", SummarizeThreePicks, {{circle, 1}, {line, 2}, {other, 1}}, 1,
         {line, circle, other}, {kLine2Circles, 0, 1, 1, 0, 2, 0}, {1, 0, 0}},
        {"a line twice and a segment", SummarizeThreePicks, {{line, 2}, {segment, 1}, {line, 3}}, 3,
         {line, segment}, {k3Lines, 0, 1, 1, 0, 0, 2}, {1, 0}},
        {"two lines and a circle", SummarizeThreePicks, {{circle, 1}, {segment, 1}, {line, 1}}, 2,
         {segment, line, circle}, {k2LinesCircle, 0, 0, 1, 0, 2, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stages left from the previous case would otherwise be summed up with this one's picks.
        m_tool.m_stages.DeleteAll();
        for (const PickAt& pick : c.picks)
            Pick(pick.obj, pick.point);
        CObList masters;
        masters.AddTail(earlier);
        CVec<CVnt> params;
        // A stale value that must be gone afterwards, since params is replaced while masters is
        // appended to.
        params.Add(CVnt(7));
        CVec<int> numbers;
        EXPECT_EQ(c.summary(masters, params, &numbers), c.n);
        std::vector<CObject*> expected{earlier};
        expected.insert(expected.end(), c.masters.begin(), c.masters.end());
        EXPECT_EQ(Items(masters), expected); // appended
        EXPECT_EQ(Ints(params), c.params);    // replaced
        ASSERT_FALSE(params.IsEmpty());
        // Ints drops the type of each value, so the types are checked here: the case is symbolic,
        // the indices and point numbers are plain integers.
        EXPECT_EQ(params[0].GetType(), vntSymbolic);
        for (int i = 1; i < params.GetCount(); ++i)
            EXPECT_EQ(params[i].GetType(), vntInt) << i;
        EXPECT_EQ(std::vector<int>(numbers.GetData(), numbers.GetData() + numbers.GetCount()), c.numbers);
    }
}

TEST_F(PickCollectorsTest, UnusablePicksAnswerBelowZeroAndChangeNothing)
{
    CMyObj* a = NewObject();
    CMyObj* b = NewObject();
    // Made with false to stay out of the document, so the test deletes it itself at the end.
    CMyObj* outside = NewObject(Ccmplx(), false);

    struct Case {
        const char* what;
        std::vector<CMyObj*> picks; // null: a stage without an object
        // True where the first two picks are enough for SummarizeTwoPicks; that summary is then
        // skipped and only the three-pick one must refuse.
        bool twoStagesUsable;
    };
    const Case cases[] = {
        {"a stage without an object", {a, nullptr, b}, false},
        {"an object not in the document", {a, outside, b}, false},
        {"the third stage without an object", {a, b, nullptr}, true},
        {"only two stages", {a, b}, true},
        {"one stage", {a}, false},
        {"no stage", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_tool.m_stages.DeleteAll();
        for (CMyObj* obj : c.picks)
            Pick(obj);
        for (const Summary collect : {SummarizeTwoPicks, SummarizeThreePicks}) {
            if (collect == SummarizeTwoPicks && c.twoStagesUsable)
                continue;
            CObList objects;
            CVec<CVnt> params;
            // The 7 must survive: a refused summary may not clear params before it has checked the
            // picks.
            params.Add(CVnt(7));
            CVec<int> numbers;
            EXPECT_LT(collect(objects, params, &numbers), 0);
            EXPECT_TRUE(objects.IsEmpty());
            EXPECT_EQ(Ints(params), std::vector<int>{7});
            EXPECT_TRUE(numbers.IsEmpty());
        }
    }

    // With no current tool there are no stages to read, and the answer must again be below zero.
    // This direct call can leave out the numbers, which calls through a Summary pointer cannot.
    s_currentTool = nullptr;
    CObList objects;
    CVec<CVnt> params;
    EXPECT_LT(SummarizeTwoPicks(objects, params), 0);
    delete outside;
}
