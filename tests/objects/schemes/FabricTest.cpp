// The construction builder through a fake tool: picks, checks, parameters,
// creation, the recorded dependency, the update routine, and failed steps
// that leave the drawing as it was.
#include "SchemesTestSupport.h"
#include "kinds/ObjectFactory.h"
#include "objects/Fabric.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "view/MyTool.h"

using namespace schemetest;

namespace {

constexpr int kShift = 4;
constexpr int kCtrl = 8;

// Replaces its member by a new object that takes the member's place.
CMyObj* ReplacingUpdate(CMyObj* obj)
{
    Recomputed().push_back(obj);
    auto* repl = new SPoint(obj->m_kind, {Ccmplx(9, 9)});
    repl->m_doc = obj->m_doc;
    obj->m_scheme->ReplaceMember(obj, repl);
    obj->m_doc->AddObject(repl);
    obj->m_doc->DeleteObject(obj);
    return repl;
}

class FabricTest : public SchemesTest {
protected:
    void SetUp() override
    {
        SchemesTest::SetUp();
        for (int kind : {kPoint, kSegment, kCircle, kLine}) {
            m_classes.emplace_back(kind, LookupKindClass(kind));
            RegisterKindClass(kind, RUNTIME_CLASS(SPoint));
        }
        m_routines.Set(kSegment, RecordUpdate);
        m_routines.Set(k3PointsCircle, RecordUpdate);
        m_routines.Set(kCircle, nullptr);
        s_currentTool = &m_tool;
    }
    void TearDown() override
    {
        s_currentTool = nullptr;
        for (const auto& [kind, cls] : m_classes)
            RegisterKindClass(kind, cls);
        SchemesTest::TearDown();
    }

    // Stage i holds obj with point number (1-based) point.
    void Pick(CMyObj* obj, int point = 1)
    {
        auto* stage = new CToolStage;
        stage->m_object = obj;
        stage->m_pointNumber = point;
        m_tool.m_stages.Add(stage);
    }

    std::vector<CMyObj*> Vec(const CObList& list)
    {
        std::vector<CMyObj*> v;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            v.push_back(static_cast<CMyObj*>(list.GetNext(pos)));
        return v;
    }

    // The drawing as far as a construction can change it.
    struct Drawing {
        std::vector<CMyObj*> objects;
        std::vector<CMyObj*> schemes;
        std::vector<CScheme*> owners;
        std::vector<std::vector<CMyObj*>> dependents;
        std::vector<int> memberCounts;
        bool operator==(const Drawing&) const = default;
    };
    Drawing Take()
    {
        Drawing d;
        d.objects = Vec(m_doc->m_objects);
        d.schemes = Vec(m_doc->m_schemes);
        for (CMyObj* obj : d.objects) {
            d.owners.push_back(obj->m_scheme);
            const CDepData* r = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
            d.dependents.push_back(r != nullptr ? Vec(r->m_dependents) : std::vector<CMyObj*>{});
        }
        for (CMyObj* s : d.schemes)
            d.memberCounts.push_back(static_cast<CScheme*>(s)->GetMemberCount());
        return d;
    }

    CMyTool m_tool;
    std::vector<std::pair<int, const CRuntimeClass*>> m_classes;
};

} // namespace

TEST_F(FabricTest, TwoMastersGiveARecordedAndUpdatedResult)
{
    SPoint* a = NewObject(kPoint, {1, 1}, 2);
    SPoint* b = NewObject(kPoint, {5, 1}, 2);
    Pick(a, 2);
    Pick(b, 1);
    CFabric fabric(kSegment, Ccmplx(3, 3), 0);
    CMyObj* result = fabric.BuildFromTwoMasters(kSegment, kShift | kCtrl);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(m_doc->ContainsObject(result));
    EXPECT_EQ(static_cast<SPoint*>(result)->m_pts[0], Ccmplx(3, 3)); // made at the click
    EXPECT_EQ(Recomputed(), std::vector<CMyObj*>{result});

    CScheme* s = result->m_scheme;
    ASSERT_NE(s, nullptr);
    const CDepData* r = s->GetRecord(result);
    EXPECT_EQ(r->m_depKind, kSegment);
    EXPECT_EQ(r->m_level, 1);
    EXPECT_EQ(Vec(r->m_masters), (std::vector<CMyObj*>{a, b}));
    ASSERT_EQ(r->m_params.GetCount(), 4);
    const int expected[] = {1, 0, 1, 0}; // point numbers, Ctrl, Shift
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r->m_params[i].GetInt(), expected[i]) << i;
    EXPECT_EQ(Vec(s->m_base), (std::vector<CMyObj*>{a, b}));
}

TEST_F(FabricTest, CollinearPointsForACircleThroughThreePointsMakeNothing)
{
    SPoint* a = NewObject(kPoint, {0, 0});
    SPoint* b = NewObject(kPoint, {1, 1});
    SPoint* c = NewObject(kPoint, {2, 2});
    Pick(a);
    Pick(b);
    Pick(c);
    const Drawing before = Take();
    CFabric fabric(k3PointsCircle, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(3, 0));
    fabric.AddMasterParams();
    EXPECT_TRUE(fabric.PointsCollinear());
    EXPECT_TRUE(Take() == before);
    EXPECT_TRUE(MessageTexts().empty());

    c->m_pts[0] = Ccmplx(2, 5);
    EXPECT_FALSE(fabric.PointsCollinear());
    EXPECT_TRUE(fabric.CheckMasters());
    EXPECT_TRUE(fabric.MastersPointsDistinct());
}

TEST_F(FabricTest, RepeatedMasterIsCountedOnceInTheRecord)
{
    SPoint* a = NewObject(kTriangle, {0, 0}, 3);
    SPoint* b = NewObject(kPoint, {7, 7});
    Pick(a, 1);
    Pick(a, 3);
    Pick(b, 1);
    CFabric fabric(kSegment, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(3, 0));
    EXPECT_FALSE(fabric.CheckMasters());
    EXPECT_FALSE(fabric.PickedPointsDiffer(0, 0));
    CMyObj* result = fabric.BuildWithMasterParams(kSegment, 0, nullptr);
    ASSERT_NE(result, nullptr);
    const CDepData* r = result->m_scheme->GetRecord(result);
    EXPECT_EQ(Vec(r->m_masters), (std::vector<CMyObj*>{a, b}));
    const int expected[] = {0, 0, 0, 2, 1, 0};
    ASSERT_EQ(r->m_params.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r->m_params[i].GetInt(), expected[i]) << i;
}

TEST_F(FabricTest, CircleIsPutFirstWithoutMovingThePointNumbers)
{
    SPoint* p = NewObject(kPoint, {0, 0}, 2);
    SPoint* c = NewObject(kCircle, {5, 5}, 2);
    Pick(p, 2);
    Pick(c, 1);
    CFabric fabric(kSegment, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(2, 0));
    EXPECT_TRUE(fabric.OrderCircleFirst());
    EXPECT_EQ(fabric.GetMaster(0), c);
    EXPECT_EQ(fabric.GetMaster(1), p);
    EXPECT_EQ(fabric.m_pointIndex[0], 1);
    EXPECT_EQ(fabric.m_pointIndex[1], 0);

    CFabric neither(kSegment, Ccmplx(), 0);
    neither.AddMasters(m_doc->m_objects); // two non-circles first
    neither.m_masters[1] = p;
    EXPECT_FALSE(neither.OrderCircleFirst());
    EXPECT_EQ(MessageTexts(), std::vector<CString>{CString("Τουλάχιστον ένα από τα επιλεγμένα αντικείμενα πρέπει να "
                                                           "είναι κύκλος ή τόξο.\nΠαρακαλώ επαναλάβετε την επιλογή σας.")});
}

TEST_F(FabricTest, CtrlAdvancesTheToolByTheNextStages)
{
    SPoint* a = NewObject();
    Pick(a);
    Pick(nullptr);
    Pick(nullptr);
    for (const int flags : {0, kCtrl}) {
        SCOPED_TRACE(flags);
        m_tool.m_currentStage = 0;
        CFabric fabric(kSegment, Ccmplx(), flags);
        ASSERT_TRUE(fabric.CollectMasters(1, 0));
        ASSERT_NE(fabric.BuildWithMasterParams(kSegment, 2, nullptr), nullptr);
        EXPECT_EQ(m_tool.m_currentStage, flags == kCtrl ? 2 : 0);
    }
}

TEST_F(FabricTest, CreatedGroupGivesItsMembersGroupRecordsAtItsLevel)
{
    m_routines.Set(kGroup, RecordUpdate);
    std::vector<SPoint*> chain{NewObject(), NewObject(kSegment)};
    NewScheme(chain[0], chain[1], kSegment, nullptr);
    Pick(chain[1]);
    CFabric fabric(kGroup, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(1, 0));
    ASSERT_TRUE(fabric.CreateObjects({kGroup, kPoint, kPoint}));
    fabric.SetResult(0, 0, true);
    ASSERT_TRUE(fabric.CreateDependence(nullptr));
    CMyObj* result = fabric.Finish(0, true, true);
    auto* group = dynamic_cast<CGroupObj*>(result);
    ASSERT_NE(group, nullptr);
    CScheme* s = group->m_scheme;
    EXPECT_EQ(s->GetLevel(group), 2);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;) {
        CMyObj* member = group->m_members.GetNext(pos);
        const CDepData* r = s->GetRecord(member);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_depKind, kGroupMember);
        EXPECT_EQ(r->m_level, 2);
        EXPECT_EQ(Vec(r->m_masters), std::vector<CMyObj*>{group});
        EXPECT_TRUE(m_doc->ContainsObject(member));
    }
    EXPECT_TRUE(s->GetRecord(group)->m_dependents.IsEmpty());
}

TEST_F(FabricTest, ResultOtherThanTheCurrentObjectIsReturnedEvenWhenTheCurrentIsReplaced)
{
    m_routines.Set(kLine, ReplacingUpdate);
    SPoint* a = NewObject();
    Pick(a);
    CFabric fabric(kLine, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(1, 0));
    ASSERT_TRUE(fabric.CreateObjects({kPoint, kLine}));
    CMyObj* first = fabric.GetCreated(0);
    fabric.SetResult(1, 0, true);
    ASSERT_TRUE(fabric.CreateDependence(nullptr));
    EXPECT_EQ(fabric.Finish(0, true, true), first);
    // The replacement holds the current object's record.
    ASSERT_EQ(Recomputed().size(), 1u);
    CMyObj* repl = a->m_scheme->GetDependentAt(a, 0);
    ASSERT_NE(repl, nullptr);
    EXPECT_EQ(static_cast<SPoint*>(repl)->m_pts[0], Ccmplx(9, 9));
}

TEST_F(FabricTest, EachFailedStepShowsItsMessageAndLeavesTheDrawingAsItWas)
{
    // An existing scheme A -> B and two free points C, D.
    SPoint* a = NewObject();
    SPoint* b = NewObject(kSegment);
    SPoint* c = NewObject();
    SPoint* d = NewObject();
    NewScheme(a, b, kSegment, nullptr);
    SPoint* outside = new SPoint(kPoint, {Ccmplx()});
    const CString conflict("Αντικείμενο είδους ...  Point  \nέχει ήδη dep-data είδους... Line .\n"
                           "Προσπάθεια ορισμού νέων dep-data είδους ... Circle.");

    struct Case {
        const char* what;
        std::vector<CMyObj*> picks;
        std::function<CMyObj*(CFabric&)> build;
        std::vector<CString> messages;
    };
    const std::vector<Case> cases = {
        {"a pick outside the document", {c, outside},
         [](CFabric& f) { return f.BuildFromTwoMasters(kSegment, 0); },
         {CString("CFabric Error: Non Valid objects.")}},
        {"a stage without an object", {c},
         [](CFabric& f) { return f.BuildFromTwoMasters(kSegment, 0); },
         {CString("CFabric Error: Non Valid objects.")}},
        {"a kind without a class", {c, d},
         [](CFabric& f) {
             f.CollectMasters(2, 0);
             return f.CreateObjects({kPoint, kTriangle}) ? f.Finish(0, true, true) : nullptr;
         },
         {CString("CFabric Error: In creating objects.")}},
        {"nothing to depend on", {},
         [](CFabric& f) {
             f.CreateObjects({kPoint});
             f.SetResult(0, 0, true);
             return f.CreateDependence(nullptr) ? f.Finish(0, true, true) : nullptr;
         },
         {CString("CFabric Error: In creating dependence.")}},
        {"a kind conflict", {b},
         [a](CFabric& f) {
             f.CollectMasters(1, 0);
             f.CreateObjects({kPoint});
             f.SetResult(0, 0, true);
             a->m_scheme->AddMember(a, f.GetCreated(0), kLine, nullptr);
             return f.CreateDependence(nullptr) ? f.Finish(0, true, true) : nullptr;
         },
         {conflict, CString("CFabric Error: In creating dependence.")}},
        {"no update routine, free masters", {c, d},
         [](CFabric& f) { return f.BuildFromTwoMasters(kCircle, 0); },
         {CString("CFabric Error: DepChngr missing.")}},
        {"no update routine, masters of a scheme and a free one", {b, c},
         [](CFabric& f) { return f.BuildFromTwoMasters(kCircle, 0); },
         {CString("CFabric Error: DepChngr missing.")}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.what);
        kvltest::Messages().Clear();
        m_tool.m_stages.DeleteAll();
        for (CMyObj* obj : x.picks)
            Pick(obj);
        if (x.picks.size() == 1 && x.picks[0] == c)
            Pick(nullptr);
        const Drawing before = Take();
        CFabric fabric(kCircle, Ccmplx(), 0);
        EXPECT_EQ(x.build(fabric), nullptr);
        EXPECT_EQ(MessageTexts(), x.messages);
        EXPECT_TRUE(Take() == before);
        EXPECT_EQ(fabric.GetCreated(0), nullptr);
    }
    delete outside;
}
