// The construction builder through a fake tool: picks, checks, parameters,
// creation, the recorded dependency, the update routine, and failed steps
// that leave the drawing as it was.
#include "SchemesTestSupport.h"
#include "figures/Trans.h"
#include "kinds/Fabric.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "platform/StringTable.h"
#include "support/ObjectListContents.h"
#include "support/ToolStages.h"
#include "support/UpdateRoutines.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/MyTool.h"

using namespace schemetest;
using namespace kvltest;

namespace {

// Drives CFabric through a fake tool whose stages hold the picks. CollectMasters reads the stages,
// CreateObjects makes the new objects, SetResult puts them in the document, CreateDependence
// records masters and parameters, and Finish runs the kind's update routine and returns the
// result; the Build calls do several of these steps in one. The fixture also swaps kind classes
// and update routines for the length of a test. Failures are judged by the messages shown and by
// Drawing values taken before and after.
constexpr int kShift = 4;
constexpr int kCtrl = 8;

// The factory's word for a kind that names no class of this build.
CString NoClassText() { return LoadResString(934) + LoadResString(1016); }

// Replaces its member by a new object that takes the member's place.
CMyObj* ReplacingUpdate(CMyObj* obj)
{
    Recomputed().push_back(obj);
    auto* repl = new PointsObject(obj->m_kind, {Ccmplx(9, 9)});
    repl->m_doc = obj->m_doc;
    // The record passes to repl while obj is still a member, and obj is deleted last because its
    // scheme and document are read up to that point. Callers must go on with the returned object,
    // not with the one they passed in.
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
        for (int kind : {kPoint, kSegment, kCircle, kLine})
            UseClass(kind, RUNTIME_CLASS(PointsObject));
        m_routines.Set(kSegment, RecordUpdate);
        m_routines.Set(k3PointsCircle, RecordUpdate);
        // Leaves kCircle with a class but no update routine, which the failing builds below rely
        // on: the object can be made and recorded, and only the final step is refused.
        m_routines.Set(kCircle, nullptr);
        s_currentTool = &m_tool;
    }
    void TearDown() override
    {
        s_currentTool = nullptr;
        // Goes backwards so that a kind changed twice gets its first class back: after X and then
        // Y, the saved entries are the old class and X, and undoing them newest first ends with
        // the old one.
        for (auto it = m_classes.rbegin(); it != m_classes.rend(); ++it)
            RegisterKindClass(it->first, it->second);
        SchemesTest::TearDown();
    }

    // The kind's objects are of class cls (none: null) for this test.
    void UseClass(int kind, const CRuntimeClass* cls)
    {
        // The class has to be looked up before it is replaced; in the other order cls itself would
        // be saved, and TearDown would leave it registered for later tests.
        m_classes.emplace_back(kind, LookupKindClass(kind));
        RegisterKindClass(kind, cls);
    }

    // Stage i holds obj with point number (1-based) point.
    void Pick(CMyObj* obj, int point = 1) { kvltest::AddToolStage(m_tool, obj, point); }

    // The drawing as far as a construction can change it.
    struct Drawing {
        std::vector<CMyObj*> objects;
        std::vector<CMyObj*> schemes;
        std::vector<CScheme*> owners;
        std::vector<std::vector<CMyObj*>> dependents;
        std::vector<int> memberCounts;
        // Compares the lists element by element, so the order of objects, schemes and dependents
        // counts too. Objects are compared by address: a moved point is not noticed here.
        bool operator==(const Drawing&) const = default;
    };
    Drawing Take()
    {
        Drawing d;
        d.objects = ObjectsIn(m_doc->m_objects);
        d.schemes = ObjectsIn(m_doc->m_schemes);
        for (CMyObj* obj : d.objects) {
            d.owners.push_back(obj->m_scheme);
            const CDepData* r = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
            // An object without a record still adds an empty entry, which keeps this list parallel
            // to objects.
            d.dependents.push_back(r != nullptr ? ObjectsIn(r->m_dependents) : std::vector<CMyObj*>{});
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
    PointsObject* a = NewObject(kPoint, {1, 1}, 2);
    PointsObject* b = NewObject(kPoint, {5, 1}, 2);
    Pick(a, 2);
    Pick(b, 1);
    CFabric fabric(kSegment, Ccmplx(3, 3), 0);
    // Both flags are passed, yet of the two parameters after the point numbers only the first is
    // expected to be 1. The point numbers are stored from 0, so picks 2 and 1 become 1 and 0.
    CMyObj* result = fabric.BuildFromTwoMasters(kSegment, kShift | kCtrl);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(m_doc->ContainsObject(result));
    EXPECT_EQ(static_cast<PointsObject*>(result)->m_pts[0], Ccmplx(3, 3)); // made at the click
    EXPECT_EQ(Recomputed(), std::vector<CMyObj*>{result});

    CScheme* s = result->m_scheme;
    ASSERT_NE(s, nullptr);
    const CDepData* r = s->GetRecord(result);
    EXPECT_EQ(r->m_depKind, kSegment);
    EXPECT_EQ(r->m_level, 1);
    EXPECT_EQ(ObjectsIn(r->m_masters), (std::vector<CMyObj*>{a, b}));
    ASSERT_EQ(r->m_params.GetCount(), 4);
    const int expected[] = {1, 0, 1, 0}; // point numbers, Ctrl, Shift
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r->m_params[i].GetInt(), expected[i]) << i;
    // Both masters were free before; the build made a scheme for them and entered them as its base
    // in pick order.
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{a, b}));
}

TEST_F(FabricTest, CollinearPointsForACircleThroughThreePointsMakeNothing)
{
    PointsObject* a = NewObject(kPoint, {0, 0});
    PointsObject* b = NewObject(kPoint, {1, 1});
    PointsObject* c = NewObject(kPoint, {2, 2});
    Pick(a);
    Pick(b);
    Pick(c);
    const Drawing before = Take();
    CFabric fabric(k3PointsCircle, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(3, 0));
    fabric.AddMasterParams();
    // The check only answers: it shows no message and leaves the drawing alone, so what to do
    // about points on one line is up to the caller.
    EXPECT_TRUE(fabric.PointsCollinear());
    EXPECT_TRUE(Take() == before);
    EXPECT_TRUE(MessageTexts().empty());

    // Takes c off the line y = x through a and b. The same builder now answers differently, so it
    // reads the points as they are at the call and keeps no copy from CollectMasters.
    c->m_pts[0] = Ccmplx(2, 5);
    EXPECT_FALSE(fabric.PointsCollinear());
    EXPECT_TRUE(fabric.CheckMasters());
    EXPECT_TRUE(fabric.MastersPointsDistinct());
}

TEST_F(FabricTest, RepeatedMasterIsCountedOnceInTheRecord)
{
    PointsObject* a = NewObject(kTriangle, {0, 0}, 3);
    PointsObject* b = NewObject(kPoint, {7, 7});
    Pick(a, 1);
    Pick(a, 3);
    Pick(b, 1);
    CFabric fabric(kSegment, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(3, 0));
    // False because a stands twice among the masters. The build that follows does not depend on
    // this answer.
    EXPECT_FALSE(fabric.CheckMasters());
    EXPECT_FALSE(fabric.PickedPointsDiffer(0, 0));
    CMyObj* result = fabric.BuildWithMasterParams(kSegment, 0, nullptr);
    ASSERT_NE(result, nullptr);
    const CDepData* r = result->m_scheme->GetRecord(result);
    EXPECT_EQ(ObjectsIn(r->m_masters), (std::vector<CMyObj*>{a, b}));
    // One pair for each pick: the master's position in the record, then its point number from 0.
    // The picks a/1, a/3, b/1 give 0,0 then 0,2 then 1,0; b was picked third but is the second
    // distinct master, hence position 1.
    const int expected[] = {0, 0, 0, 2, 1, 0};
    ASSERT_EQ(r->m_params.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r->m_params[i].GetInt(), expected[i]) << i;
}

TEST_F(FabricTest, CircleIsPutFirstWithoutMovingThePointNumbers)
{
    PointsObject* p = NewObject(kPoint, {0, 0}, 2);
    PointsObject* c = NewObject(kCircle, {5, 5}, 2);
    Pick(p, 2);
    Pick(c, 1);
    CFabric fabric(kSegment, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(2, 0));
    EXPECT_TRUE(fabric.OrderCircleFirst());
    EXPECT_EQ(fabric.GetMaster(0), c);
    EXPECT_EQ(fabric.GetMaster(1), p);
    // Only the masters change places. The numbers stay in pick order, 1 for p and 0 for c, so
    // after this call entry i of m_pointIndex no longer belongs to master i.
    EXPECT_EQ(fabric.m_pointIndex[0], 1);
    EXPECT_EQ(fabric.m_pointIndex[1], 0);

    CFabric neither(kSegment, Ccmplx(), 0);
    neither.AddMasters(m_doc->m_objects); // two non-circles first
    // The document's objects are p and c, so overwriting the second slot leaves p twice and no
    // circle to put first; only then is the message shown.
    neither.m_masters[1] = p;
    EXPECT_FALSE(neither.OrderCircleFirst());
    EXPECT_EQ(MessageTexts(), std::vector<CString>{CString("Τουλάχιστον ένα από τα επιλεγμένα αντικείμενα πρέπει να "
                                                           "είναι κύκλος ή τόξο.\nΠαρακαλώ επαναλάβετε την επιλογή σας.")});
}

TEST_F(FabricTest, CtrlAdvancesTheToolByTheNextStages)
{
    PointsObject* a = NewObject();
    Pick(a);
    Pick(nullptr);
    Pick(nullptr);
    for (const int flags : {0, kCtrl}) {
        SCOPED_TRACE(flags);
        m_tool.m_currentStage = 0;
        CFabric fabric(kSegment, Ccmplx(), flags);
        ASSERT_TRUE(fabric.CollectMasters(1, 0));
        // The 2 is how far the tool moves on when Ctrl is held: from stage 0 to 2 over the two
        // empty stages. Without Ctrl it stays at 0. The stage is set back in each round because
        // both share the tool.
        ASSERT_NE(fabric.BuildWithMasterParams(kSegment, 2, nullptr), nullptr);
        EXPECT_EQ(m_tool.m_currentStage, flags == kCtrl ? 2 : 0);
    }
}

TEST_F(FabricTest, CreatedGroupGivesItsMembersGroupRecordsAtItsLevel)
{
    m_routines.Set(kGroup, RecordUpdate);
    std::vector<PointsObject*> chain{NewObject(), NewObject(kSegment)};
    // Puts the picked segment at level 1, so the group built on it must come out at level 2.
    NewScheme(chain[0], chain[1], kSegment, nullptr);
    Pick(chain[1]);
    CFabric fabric(kGroup, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(1, 0));
    // The first kind makes the group, and the objects made after it become its members.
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
        // Members share the level of their group, although the group is recorded as their master;
        // they are not one level further down.
        EXPECT_EQ(r->m_level, 2);
        EXPECT_EQ(ObjectsIn(r->m_masters), std::vector<CMyObj*>{group});
        EXPECT_TRUE(m_doc->ContainsObject(member));
    }
    // The link is one-sided: the members name the group as their master, but the group does not
    // list them as dependents. Code that walks the dependents will not reach them.
    EXPECT_TRUE(s->GetRecord(group)->m_dependents.IsEmpty());
}

TEST_F(FabricTest, ResultOtherThanTheCurrentObjectIsReturnedEvenWhenTheCurrentIsReplaced)
{
    m_routines.Set(kLine, ReplacingUpdate);
    PointsObject* a = NewObject();
    Pick(a);
    CFabric fabric(kLine, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(1, 0));
    ASSERT_TRUE(fabric.CreateObjects({kPoint, kLine}));
    CMyObj* first = fabric.GetCreated(0);
    // Makes object 1, the line, the current one that carries the dependency, while object 0, the
    // point, is the result handed back. The line's routine deletes it and puts another object in
    // its place, which must not disturb the returned pointer.
    fabric.SetResult(1, 0, true);
    ASSERT_TRUE(fabric.CreateDependence(nullptr));
    EXPECT_EQ(fabric.Finish(0, true, true), first);
    // The replacement holds the current object's record.
    ASSERT_EQ(Recomputed().size(), 1u);
    // The pointer to the line is dead by now, so the replacement is found through the record of
    // its master.
    CMyObj* repl = a->m_scheme->GetDependentAt(a, 0);
    ASSERT_NE(repl, nullptr);
    EXPECT_EQ(static_cast<PointsObject*>(repl)->m_pts[0], Ccmplx(9, 9));
}

TEST_F(FabricTest, EachFailedStepShowsItsMessageAndLeavesTheDrawingAsItWas)
{
    // An existing scheme A -> B and two free points C, D.
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    PointsObject* c = NewObject();
    PointsObject* d = NewObject();
    NewScheme(a, b, kSegment, nullptr);
    // Never added to the document, which is what makes the pick invalid; the test therefore has to
    // delete it itself.
    PointsObject* outside = new PointsObject(kPoint, {Ccmplx()});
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
             // The point is made before kMiddleOrtho fails, so the builder has to drop an object
             // it already holds. The factory's message comes first, then the builder's own.
             return f.CreateObjects({kPoint, kMiddleOrtho}) ? f.Finish(0, true, true) : nullptr;
         },
         {NoClassText(), CString("CFabric Error: In creating objects.")}},
        {"nothing to depend on", {},
         [](CFabric& f) {
             // No masters are collected, so the result is already in the document when
             // CreateDependence finds nothing to link it to.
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
             // Provokes the conflict by entering the new object in a's scheme as kLine before the
             // builder, whose kind is kCircle, records it. The object must then leave that scheme
             // again as well as the document, or the member count would differ from before.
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
        // Building from two masters reads two stages, so the case with c alone gets a second stage
        // that holds no object. The case that picks only b collects a single master and needs
        // none.
        if (x.picks.size() == 1 && x.picks[0] == c)
            Pick(nullptr);
        const Drawing before = Take();
        CFabric fabric(kCircle, Ccmplx(), 0);
        EXPECT_EQ(x.build(fabric), nullptr);
        EXPECT_EQ(MessageTexts(), x.messages);
        // For the free masters this means that their new scheme is gone, and for {b, c} that c is
        // free again while a and b keep theirs; owners and memberCounts would show either.
        EXPECT_TRUE(Take() == before);
        // The builder must also forget the objects it took out, so that no pointer to a deleted
        // one can be had from it.
        EXPECT_EQ(fabric.GetCreated(0), nullptr);
    }
    delete outside;
}

namespace {

std::vector<int> Ints(const CVec<CVnt>& params)
{
    std::vector<int> v;
    for (int i = 0; i < params.GetCount(); ++i)
        v.push_back(params[i].GetInt());
    return v;
}

std::vector<int> Ints(const CVec<int>& numbers)
{
    return std::vector<int>(numbers.GetData(), numbers.GetData() + numbers.GetCount());
}

CRect ScreenRectOf(CMyObj* obj)
{
    CRect r;
    obj->GetScreenRect(&r);
    return r;
}

} // namespace

TEST_F(FabricTest, MultiPickStageGivesAllItsPicksAsMasters)
{
    PointsObject* a = NewObject(kPoint, {1, 1}, 3);
    PointsObject* b = NewObject(kPoint, {4, 4}, 3);
    PointsObject* c = NewObject();
    PointsObject* outside = new PointsObject(kPoint, {Ccmplx()});
    Pick(c);
    Pick(nullptr);
    CToolStage* multi = m_tool.m_stages[1];
    // The multi-pick stage is the current one. Its list alone gives the masters: c in stage 0 must
    // not appear among them.
    m_tool.m_currentStage = 1;

    struct Case {
        int type;
        std::vector<CMyObj*> picks;
        bool valid;
    };
    const Case cases[] = {
        {6, {a, b, a}, true},
        {12, {a, b, a}, true},
        {6, {a, outside, b}, false},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.type);
        kvltest::Messages().Clear();
        multi->m_type = x.type;
        multi->m_pickList.RemoveAll();
        for (CMyObj* obj : x.picks)
            multi->m_pickList.AddTail(obj);
        multi->m_pickPoints.RemoveAll();
        multi->m_pickSeconds.RemoveAll();
        // These numbers are taken over as they stand, counting from 0, unlike the number given to
        // Pick, which counts from 1. The second list goes to m_pickAux in the same order.
        for (const int n : {1, 0, 2}) {
            multi->m_pickPoints.Add(n);
            multi->m_pickSeconds.Add(n + 5);
        }
        CFabric fabric(kSegment, Ccmplx(), 0);
        EXPECT_EQ(fabric.CollectMasters(1, 1), x.valid);
        std::vector<CMyObj*> masters;
        for (int i = 0; i < fabric.m_masters.GetCount(); ++i)
            masters.push_back(fabric.m_masters[i]);
        // A repeated pick is kept here, so masters and point numbers stay in step. The lists are
        // filled even when a pick is invalid; only the return value and the message tell the
        // caller.
        EXPECT_EQ(masters, x.picks);
        EXPECT_TRUE(fabric.m_extras.IsEmpty());
        EXPECT_EQ(Ints(fabric.m_pointIndex), (std::vector<int>{1, 0, 2}));
        EXPECT_EQ(Ints(fabric.m_pickAux), (std::vector<int>{6, 5, 7}));
        if (x.valid) {
            EXPECT_TRUE(MessageTexts().empty());
            EXPECT_EQ(fabric.GetMasterPoint(2), a->m_pts[2]);
        } else {
            EXPECT_EQ(MessageTexts(), std::vector<CString>{CString("CFabric Error: Non Valid objects.")});
        }
    }

    // Any other stage type reads the stages one by one.
    multi->m_type = 5;
    multi->m_object = b;
    CFabric fabric(kSegment, Ccmplx(), 0);
    // One master and one extra: stage 0 gives c as the master, and stage 1 gives b, which goes to
    // m_extras.
    ASSERT_TRUE(fabric.CollectMasters(1, 1));
    EXPECT_EQ(fabric.GetMaster(0), c);
    EXPECT_EQ(fabric.m_extras[0], b);
    delete outside;
}

TEST_F(FabricTest, SelectionPicksAreAppendedToTheMastersAndReplaceTheParameters)
{
    PointsObject* a = NewObject(kTriangle, {0, 0}, 3);
    PointsObject* b = NewObject(kPoint, {5, 5}, 2);
    PointsObject* earlier = NewObject(kPoint, {9, 9});
    Pick(a, 2);
    Pick(b, 1);
    Pick(a, 3);

    struct Case {
        int mode;
        std::vector<CMyObj*> masters;
        std::vector<int> params;
        std::vector<int> points;
    };
    // The summary of the picks: each master once, the case (two or three
    // lines, no circle) first among the parameters.
    const Case cases[] = {
        {2, {earlier, a, b}, {k2Lines, 0, 1, 1, 0}, {0, 1, 0}},
        {3, {earlier, a, b}, {k3Lines, 0, 1, 1, 0, 0, 2}, {0, 1, 0}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.mode);
        CFabric fabric(kSegment, Ccmplx(), 0);
        CMyObjList first;
        first.AddTail(earlier);
        fabric.AddMasters(first);
        // A parameter set beforehand: a successful collection must drop it, and the failed one
        // further down must keep it.
        fabric.AddParam(CVnt(9));
        ASSERT_TRUE(fabric.CollectFromSelection(x.mode));
        std::vector<CMyObj*> masters;
        for (int i = 0; i < fabric.m_masters.GetCount(); ++i)
            masters.push_back(fabric.m_masters[i]);
        EXPECT_EQ(masters, x.masters);
        EXPECT_EQ(Ints(fabric.m_params), x.params);
        EXPECT_EQ(Ints(fabric.m_pointIndex), x.points);
        EXPECT_EQ(fabric.GetMasterPoint(1), a->m_pts[1]);
    }

    // A stage that holds nothing: nothing changes and no message is shown.
    m_tool.m_stages[1]->m_object = nullptr;
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        CFabric fabric(kSegment, Ccmplx(), 0);
        fabric.AddParam(CVnt(9));
        EXPECT_FALSE(fabric.CollectFromSelection(mode));
        EXPECT_TRUE(fabric.m_masters.IsEmpty());
        EXPECT_TRUE(fabric.m_pointIndex.IsEmpty());
        EXPECT_EQ(Ints(fabric.m_params), std::vector<int>{9});
    }
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(FabricTest, TransformIsCreatedOrTheStepIsTakenOut)
{
    UseClass(kTranslation, RUNTIME_CLASS(CTrans));
    UseClass(kReflexion, nullptr);
    // A class that can be created but is no transform, so the step must refuse the finished
    // object. kReflexion has no class at all and fails earlier, in the factory, which adds its own
    // message.
    UseClass(kRotation, RUNTIME_CLASS(PointsObject));

    CFabric made(kTranslation, Ccmplx(2, 3), 0);
    ASSERT_TRUE(made.CreateTransform(kTranslation));
    CMyObj* trans = made.GetCreated(0);
    ASSERT_NE(trans, nullptr);
    EXPECT_TRUE(trans->IsKindOf(RUNTIME_CLASS(CTrans)));
    EXPECT_EQ(trans->m_kind, kTranslation);
    // CreateTransform only makes the object; SetResult is what puts it in the document.
    EXPECT_FALSE(m_doc->ContainsObject(trans));
    made.SetResult(0, 0, true);
    EXPECT_TRUE(m_doc->ContainsObject(trans));
    EXPECT_TRUE(MessageTexts().empty());

    for (const int kind : {kReflexion, kRotation}) {
        SCOPED_TRACE(kind);
        kvltest::Messages().Clear();
        const Drawing before = Take();
        CFabric fabric(kind, Ccmplx(), 0);
        // A point is made and placed first, so that the failed transform has something to take
        // back: the point must leave the document and the builder too.
        ASSERT_TRUE(fabric.CreateObjects({kPoint}));
        fabric.SetResult(0, 0, true);
        EXPECT_FALSE(fabric.CreateTransform(kind));
        std::vector<CString> expected{CString("CFabric Error: Failed creating transform.")};
        if (LookupKindClass(kind) == nullptr)
            expected.insert(expected.begin(), NoClassText());
        EXPECT_EQ(MessageTexts(), expected);
        EXPECT_EQ(fabric.GetCreated(0), nullptr);
        EXPECT_TRUE(Take() == before);
    }
}

TEST_F(FabricTest, GroupOfListsBecomesAColumnOfComputedEntries)
{
    UseClass(kListObject, RUNTIME_CLASS(CMyList));
    m_routines.Set(kTrilinear, RecordUpdate);
    // Two list boxes already on the drawing; the column goes below the later.
    std::vector<CMyList*> lists;
    // The later box starts higher up than the first, so the column must follow the order of the
    // objects and not the lowest box. Each box is 3 wide and 1 high.
    const Ccmplx corners[] = {Ccmplx(-5, 5), Ccmplx(1, 8)};
    for (const Ccmplx& at : corners) {
        auto* list = new CMyList;
        list->m_kind = kListObject;
        list->m_doc = m_doc.get();
        list->m_a = at;
        list->m_b = at + Ccmplx(3, -1);
        m_doc->AddObject(list);
        lists.push_back(list);
    }
    PointsObject* a = NewObject();
    Pick(a);
    const Ccmplx point(7, 7);

    // The click at (6, 6) differs from the point passed to FinishGroup, which shows that the
    // entries are anchored at the latter, (7, 7).
    CFabric fabric(kTrilinear, Ccmplx(6, 6), 0);
    ASSERT_TRUE(fabric.CollectMasters(1, 0));
    ASSERT_TRUE(fabric.CreateObjects({kGroup, kListObject, kListObject}));
    fabric.SetResult(0, 0, true);
    ASSERT_TRUE(fabric.CreateDependence(nullptr));
    CMyObj* result = fabric.FinishGroup(point);
    auto* group = dynamic_cast<CGroupObj*>(result);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(MessageTexts().empty());
    // Once by the finishing step, once more with the entries set up.
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{group, group}));
    ASSERT_EQ(group->m_members.GetCount(), 2);

    CMyObj* above = lists[1];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* entry = dynamic_cast<CMyList*>(group->GetMember(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_valueKind, kTrilinear);
        EXPECT_EQ(entry->m_listKind, kVariable);
        EXPECT_EQ(entry->m_unitWidth, 1);
        EXPECT_EQ(entry->m_anchor, point);
        ASSERT_EQ(entry->m_values.GetCount(), 1);
        EXPECT_EQ(entry->m_values[0].GetReal(), 1.0);
        // The caption names the coordinate of the member index.
        EXPECT_EQ(entry->m_text, CString(i == 0 ? " x = " : " y = "));
        EXPECT_EQ(entry->m_valueText, CString(" 1.000"));
        EXPECT_EQ(group->m_scheme->GetRecord(entry)->m_depKind, kGroupMember);

        const CRect r = ScreenRectOf(entry);
        const CRect ref = ScreenRectOf(above);
        EXPECT_EQ(r.left, ref.left);
        EXPECT_EQ(r.top, ref.bottom);
        // Each entry hangs from the one before it: the first starts at the bottom edge of the
        // later box, the second at the bottom edge of the first entry, all with the same left
        // edge.
        above = entry;
    }
}

TEST_F(FabricTest, GroupOfListsWithoutUpdateRoutineIsTakenOut)
{
    UseClass(kListObject, RUNTIME_CLASS(CMyList));
    m_routines.Set(kLength, nullptr);
    PointsObject* a = NewObject();
    Pick(a);
    const Drawing before = Take();
    CFabric fabric(kLength, Ccmplx(), 0);
    ASSERT_TRUE(fabric.CollectMasters(1, 0));
    ASSERT_TRUE(fabric.CreateObjects({kGroup, kListObject, kListObject}));
    fabric.SetResult(0, 0, true);
    // The record is made without trouble; the missing routine comes to light only in FinishGroup.
    // By then the group, its two lists and a's new scheme exist, and all of them must be gone for
    // the drawing to compare equal.
    ASSERT_TRUE(fabric.CreateDependence(nullptr));
    EXPECT_EQ(fabric.FinishGroup(Ccmplx()), nullptr);
    EXPECT_EQ(MessageTexts(), std::vector<CString>{CString("CFabric Error: DepChngr missing.")});
    EXPECT_TRUE(Take() == before);
}
