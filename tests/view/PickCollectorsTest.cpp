// The two- and three-stage pick collectors: objects in stage order, the
// parameter vector of master pairs, and picks that cannot be used.
#include <vector>

#include "ViewTestSupport.h"
#include "kinds/PickCollectors.h"

using namespace viewtest;

namespace {

using Collector = int (*)(CObList&, CVec<CVnt>&, CVec<int>*);

std::vector<CObject*> Items(const CObList& list)
{
    std::vector<CObject*> v;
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

TEST_F(PickCollectorsTest, PicksGiveTheObjectsInStageOrderAndTheirMasterPairs)
{
    CMyObj* a = NewObject(Ccmplx(1, 1));
    CMyObj* b = NewObject(Ccmplx(2, 2));
    CObject* earlier = NewObject(Ccmplx(3, 3));
    Pick(a, 2);
    Pick(b, 1);
    Pick(a, 3);

    struct Case {
        const char* what;
        Collector collect;
        std::vector<CObject*> objects;
        std::vector<int> params;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"two stages", CollectTwoStagePicks, {earlier, a, b}, {0, 0, 1, 1, 0}, {1, 0}},
        {"three stages, a repeated", CollectThreeStagePicks, {earlier, a, b, a}, {0, 0, 1, 1, 0, 0, 2}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObList objects;
        objects.AddTail(earlier);
        CVec<CVnt> params;
        params.Add(CVnt(7));
        CVec<int> numbers;
        EXPECT_EQ(c.collect(objects, params, &numbers), static_cast<int>(c.numbers.size()));
        EXPECT_EQ(Items(objects), c.objects); // appended
        EXPECT_EQ(Ints(params), c.params);    // replaced
        EXPECT_EQ(std::vector<int>(numbers.GetData(), numbers.GetData() + numbers.GetCount()), c.numbers);
        for (int i = 0; i < params.GetCount(); ++i)
            EXPECT_EQ(params[i].GetType(), vntInt) << i;
    }
}

TEST_F(PickCollectorsTest, UnusablePicksAnswerBelowZeroAndChangeNothing)
{
    CMyObj* a = NewObject();
    CMyObj* b = NewObject();
    CMyObj* outside = NewObject(Ccmplx(), false);

    struct Case {
        const char* what;
        std::vector<CMyObj*> picks; // null: a stage without an object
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
        for (const Collector collect : {CollectTwoStagePicks, CollectThreeStagePicks}) {
            if (collect == CollectTwoStagePicks && c.twoStagesUsable)
                continue;
            CObList objects;
            CVec<CVnt> params;
            params.Add(CVnt(7));
            CVec<int> numbers;
            EXPECT_LT(collect(objects, params, &numbers), 0);
            EXPECT_TRUE(objects.IsEmpty());
            EXPECT_EQ(Ints(params), std::vector<int>{7});
            EXPECT_TRUE(numbers.IsEmpty());
        }
    }

    s_currentTool = nullptr;
    CObList objects;
    CVec<CVnt> params;
    EXPECT_LT(CollectTwoStagePicks(objects, params), 0);
    delete outside;
}
