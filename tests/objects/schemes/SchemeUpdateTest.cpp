// The level-by-level recomputation, the motor step, update chains and the
// refresh of transformations, on sound and on damaged records.
#include <algorithm>
#include <climits>
#include <map>
#include <random>

#include "SchemesTestSupport.h"
#include "figures/Trans.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/SweepPlan.h"
#include "support/ObjectListContents.h"
#include "support/UpdateRoutines.h"

using namespace schemetest;
using namespace kvltest;

namespace {

// Runs the sweeps that recompute a figure after a change and checks which members were recomputed,
// in what order, and which rectangle comes back. Update routines are registered by kind and append
// to the shared Recomputed() log, so a test that sweeps repeatedly has to clear the log or allow
// for what is in it. Most figures are built with the joining calls and then, where damage is
// wanted, altered directly in their records. Later tests cover update chains, sorting, translation
// and dragging, and the last compares a figure with a history of sweeps against a fresh one.
class SchemeUpdateTest : public SchemesTest {
protected:
    // Tests that need a routine for another kind, such as kLine, kGroup or kMoving, set it
    // themselves.
    void SetUp() override
    {
        SchemesTest::SetUp();
        m_routines.Set(kSegment, RecordUpdate);
        m_routines.Set(kCircle, ShiftUpdate);
    }

    // The start value is empty, and UnionRect ignores an empty operand, so the result is not
    // stretched to the origin.
    CRect Union(std::initializer_list<CRect> rects)
    {
        CRect out(0, 0, 0, 0);
        for (const CRect& r : rects)
            out.UnionRect(out, r);
        return out;
    }
};

// Replaces its member by a new object of another class that takes the
// member's record and place.
CMyObj* ReplaceUpdate(CMyObj* obj)
{
    // Logs the old object, which is deleted below; a test may count this entry but must not follow
    // the pointer afterwards.
    Recomputed().push_back(obj);
    // The fixed place near (40,40) is away from where the tests put their members, so a sweep that
    // missed the new rectangle would return too small a union.
    auto* repl = new PointsObject(obj->m_kind, {Ccmplx(40, 40), Ccmplx(41, 41)});
    repl->m_doc = obj->m_doc;
    CScheme* scheme = obj->m_scheme;
    // Has to come before the deletion: the record and the links from masters and dependants pass
    // to repl while obj is still a member.
    scheme->ReplaceMember(obj, repl);
    obj->m_doc->AddObject(repl);
    obj->m_doc->DeleteObject(obj);
    // The caller learns of the replacement only through this result, and goes on with it instead
    // of obj.
    return repl;
}

// A random figure over members made one after another: member i (i >= 1)
// is built on one to three earlier ones. The same seed gives the same figure.
struct RandomFigure {
    CScheme* scheme = nullptr;
    std::vector<CMyObj*> members;
    std::vector<std::vector<int>> masters; // by member number
};

// Entry i lists the masters of member i by number. Entry 0 stays empty, which makes member 0 the
// one base of the figure. How uniform_int_distribution maps the generator's output is left to the
// library, so another standard library may give another figure for the same seed.
std::vector<std::vector<int>> RandomMasters(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::vector<int>> masters(static_cast<size_t>(count));
    for (int i = 1; i < count; ++i) {
        // Drawing only from 0 to i - 1 keeps the figure free of cycles and lets members be created
        // in number order.
        std::uniform_int_distribution<int> pick(0, i - 1);
        const int n = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < n; ++k) {
            const int m = pick(random);
            auto& own = masters[static_cast<size_t>(i)];
            // A number drawn twice is kept once, so a member can have fewer than n masters; member
            // 1 can draw only 0 and has exactly one.
            if (std::find(own.begin(), own.end(), m) == own.end())
                own.push_back(m);
        }
    }
    return masters;
}

// The members recomputed, by member number.
std::vector<int> NumbersOf(const std::vector<CMyObj*>& recomputed, const std::vector<CMyObj*>& members)
{
    // Turning pointers into numbers lets the sweeps of two separately built figures be compared.
    // An object outside members becomes -1. Entries of removed members are null and share one key,
    // which no recomputed object matches.
    std::map<const CMyObj*, int> number;
    for (size_t i = 0; i < members.size(); ++i)
        number[members[i]] = static_cast<int>(i);
    std::vector<int> out;
    for (const CMyObj* obj : recomputed)
        out.push_back(number.count(obj) != 0 ? number[obj] : -1);
    return out;
}

// Shared by the whole file, so a test clears it before it counts steps.
std::vector<CMyObj*> s_stepped;
void RecordStep(CMyObj* point, CScheme*) { s_stepped.push_back(point); }

} // namespace

TEST_F(SchemeUpdateTest, ChainRecomputesEachDependantOnceAndUnitesOldAndNewRectangles)
{
    PointsObject* a = NewObject(kPoint, {0, 0});
    PointsObject* b = NewObject(kCircle, {1, 1});
    PointsObject* c = NewObject(kCircle, {5, 5});
    CScheme* s = NewScheme(a, b, kCircle, nullptr);
    s->AddMember(b, c, kCircle, nullptr);
    // Has to be taken before the sweep, since the kCircle routine moves its objects and the old
    // places are lost afterwards.
    const CRect before = Union({RectOf(b), RectOf(c)});

    // The values set here must not survive: the sweep replaces the rectangle and does not add to
    // it.
    CRect dirty(9, 9, 99, 99);
    EXPECT_EQ(s->UpdateDependents(&dirty, a), &dirty);
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{b, c}));
    EXPECT_EQ(dirty, Union({before, RectOf(b), RectOf(c)}));
    EXPECT_NE(dirty, before); // the new places count
}

TEST_F(SchemeUpdateTest, TheRectangleUnitesOldAndNewRectanglesAnywhereOnTheSheetAndAtTheEndsOfTheIntRange)
{
    // Two dependants placed so that their rectangles lie near the origin,
    // away from it at small and large sizes, beyond the int range on either
    // side (held to its ends), or one at each end. Each case sweeps with
    // plans (the first sweep makes one, the next replay it) and without.
    const struct {
        const char* what;
        Ccmplx first;
        Ccmplx second;
    } cases[] = {
        {"near the origin", {0.001, -0.002}, {0.003, 0.001}},
        {"away from the origin", {1234.5, -876.25}, {-4321.75, 9876.5}},
        {"beyond the left and the top", {-1e12, 1e12}, {-3e12, 2e12}},
        {"beyond the right and the bottom", {1e12, -1e12}, {3e12, -2e12}},
        {"one at each end", {-1e12, 1e12}, {1e12, -1e12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool plans : {true, false}) {
            SCOPED_TRACE(plans ? "with plans" : "without");
            // New objects for each pass, so that the sweeps with and without plans start from the
            // same places.
            PointsObject* a = NewObject(kPoint, {0, 0});
            PointsObject* b = NewObject(kCircle, c.first, 2);
            PointsObject* d = NewObject(kCircle, c.second, 2);
            CScheme* s = NewScheme(a, b, kCircle, nullptr);
            s->AddMember(a, d, kCircle, nullptr);
            SetSweepPlansEnabled(plans);
            for (int sweep = 0; sweep < 3; ++sweep) {
                // Taken anew for each sweep, because the sweep before has moved both circles.
                const CRect before = Union({RectOf(b), RectOf(d)});
                CRect dirty;
                s->UpdateDependents(&dirty, a);
                EXPECT_EQ(dirty, Union({before, RectOf(b), RectOf(d)})) << "sweep " << sweep;
            }
            // The switch is not tied to one scheme, so it is turned on again before the next
            // figure and the next test.
            SetSweepPlansEnabled(true);
        }
    }
}

TEST_F(SchemeUpdateTest, MemberWaitsUntilAllItsMastersAreRecomputed)
{
    // D depends on A (level 0) and B (level 1); A lists D before B.
    PointsObject* a = NewObject();
    PointsObject* d = NewObject(kSegment);
    PointsObject* b = NewObject(kSegment);
    PointsObject* e = NewObject(kSegment);
    CScheme* s = NewSchemeFrom(a);
    CMyObjList masters;
    masters.AddTail(a);
    s->AddMember(a, b, kSegment, nullptr);
    s->AddMember(b, e, kSegment, nullptr);
    masters.AddTail(b);
    // Empties only a's list of dependants so that it can be refilled in the wrong order; b still
    // has a as its master.
    s->GetRecord(a)->m_dependents.RemoveAll();
    s->AddMemberWithMasters(masters, d, kSegment, nullptr); // a: [d]
    s->GetRecord(a)->AddDependent(b);                        // a: [d, b]
    ASSERT_EQ(s->GetLevel(d), 2);

    CRect dirty;
    s->UpdateDependents(&dirty, a);
    // Level 1 holds b alone. On level 2, d was queued from a before b queued e, so d comes first;
    // b also lists d, which does not queue it a second time.
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{b, d, e}));
}

TEST_F(SchemeUpdateTest, NothingToRecomputeGivesTheEmptyRectangle)
{
    PointsObject* a = NewObject();
    CScheme* s = NewSchemeFrom(a);
    CRect dirty(1, 1, 5, 5);
    EXPECT_EQ(*s->UpdateDependents(&dirty, a), CRect(0, 0, 0, 0));
    EXPECT_EQ(*s->UpdateAll(&dirty), CRect(0, 0, 0, 0));
    PointsObject* stranger = NewObject();
    // An object without a record in the scheme is accepted as a start and yields nothing.
    EXPECT_EQ(*s->UpdateDependents(&dirty, stranger), CRect(0, 0, 0, 0));
    EXPECT_TRUE(Recomputed().empty());
}

TEST_F(SchemeUpdateTest, GapsInTheLevelsAreCrossed)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    PointsObject* c = NewObject(kSegment);
    PointsObject* d = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddMember(a, c, kSegment, nullptr);
    s->AddMember(c, d, kSegment, nullptr);
    // Joining gave the levels 0, 1, 1 and 2. With 3 and 1000000 written in, the sweep has to go on
    // to the next level in use and may not stop at the first empty one.
    s->GetRecord(c)->m_level = 3;
    s->GetRecord(d)->m_level = 1000000;
    CRect dirty;
    s->UpdateDependents(&dirty, a);
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{b, c, d}));
}

TEST_F(SchemeUpdateTest, KindWithoutRoutineIsSkippedButItsDependantsAreNot)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kLine);
    PointsObject* c = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, -1, nullptr); // a kind read as unknown
    s->AddMember(b, c, kSegment, nullptr);
    CRect dirty;
    s->UpdateDependents(&dirty, a);
    EXPECT_EQ(Recomputed(), std::vector<CMyObj*>{c});
    // Only c counts: b was not recomputed, so its rectangle is left out, and c's old and new
    // rectangles are the same because its routine does not move it.
    EXPECT_EQ(dirty, RectOf(c));
}

TEST_F(SchemeUpdateTest, ReplacementIsUnitedAndItsDependantsQueued)
{
    m_routines.Set(kLine, ReplaceUpdate);
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kLine, {1, 1});
    PointsObject* c = NewObject(kSegment, {2, 2});
    CScheme* s = NewScheme(a, b, kLine, nullptr);
    s->AddMember(b, c, kSegment, nullptr);
    // Kept now because b no longer exists after the sweep.
    const CRect old = RectOf(b);

    CRect dirty;
    s->UpdateDependents(&dirty, a);
    ASSERT_EQ(Recomputed().size(), 2u);
    EXPECT_EQ(Recomputed()[1], c);
    // The replacement is found through c's record, which also shows that c's master link was
    // redirected.
    CMyObj* repl = s->GetMasterAt(c, 0);
    ASSERT_NE(repl, nullptr);
    EXPECT_EQ(repl->m_scheme, s);
    EXPECT_EQ(s->GetDependentAt(a, 0), repl);
    // Three parts: where b was, where its replacement is, and c, which was reached although the
    // object that led to it was exchanged during the sweep.
    EXPECT_EQ(dirty, Union({old, RectOf(repl), RectOf(c)}));
}

TEST_F(SchemeUpdateTest, GroupQueuesItsMembersDependantsOnce)
{
    // a -> b -> group (level 2) with members m1, m2; x depends on both.
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    auto* group = new CGroupObj;
    m_doc->AddObject(group);
    PointsObject* m1 = NewObject();
    PointsObject* m2 = NewObject();
    group->m_members.AddTail(m1);
    group->m_members.AddTail(m2);
    PointsObject* x = NewObject(kSegment);
    m_routines.Set(kGroup, RecordUpdate);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddMember(b, group, kGroup, nullptr);
    group->SetMembersScheme(s);
    // Done before x joins, because x's level comes from its masters: the members have level 2, so
    // x gets 3.
    group->SetMembersLevel(s->GetLevel(group));
    CMyObjList masters;
    masters.AddTail(m1);
    masters.AddTail(m2);
    s->AddMemberWithMasters(masters, x, kSegment, nullptr);
    ASSERT_EQ(s->GetLevel(m1), 2);
    ASSERT_EQ(s->GetLevel(x), 3);

    CRect dirty;
    s->UpdateDependents(&dirty, a);
    // The members are not recomputed on their own, but their dependants are followed when the
    // group's turn comes. Both m1 and m2 lead to x, which still appears once.
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{b, group, x}));
}

TEST_F(SchemeUpdateTest, MotorStepsOnlyItsOwnMovingPoints)
{
    SetMovingPointStepper(RecordStep);
    s_stepped.clear();
    m_routines.Set(kMoving, RecordUpdate);
    PointsObject* carrier = NewObject();
    PointsObject* motor = NewObject(kSegment);
    PointsObject* other = NewObject(kSegment);
    PointsObject* own = NewObject(kMoving);
    PointsObject* foreign = NewObject(kMoving);
    CScheme* s = NewScheme(carrier, motor, kSegment, nullptr);
    s->AddMember(carrier, other, kSegment, nullptr);
    // The motor stands second among own's masters but first among those of foreign, so being built
    // on the motor is not enough for a step.
    CMyObjList ownMasters;
    ownMasters.AddTail(carrier);
    ownMasters.AddTail(motor);
    s->AddMemberWithMasters(ownMasters, own, kMoving, nullptr);
    CMyObjList foreignMasters;
    foreignMasters.AddTail(motor);
    foreignMasters.AddTail(other);
    s->AddMemberWithMasters(foreignMasters, foreign, kMoving, nullptr);

    CRect dirty;
    s->UpdateDependentsForMotion(&dirty, motor);
    // Both points depend on the motor and are recomputed; stepping is an extra that only own gets.
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{own, foreign}));
    EXPECT_EQ(s_stepped, std::vector<CMyObj*>{own});

    // The plain sweep never steps.
    s_stepped.clear();
    // Starting from the carrier reaches own as well, so the empty list is not due to own being
    // left out.
    s->UpdateDependents(&dirty, carrier);
    EXPECT_TRUE(s_stepped.empty());
}

TEST_F(SchemeUpdateTest, UpdateAllStartsFromEveryBaseMember)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    PointsObject* c = NewObject();
    PointsObject* d = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddBaseMember(c);
    s->AddMember(c, d, kSegment, nullptr);
    // Changes only a's list; d's record still names c as its one master. The sweep follows the
    // lists of dependants, reaches d twice and recomputes it once.
    s->GetRecord(a)->AddDependent(d); // d listed by both bases
    CRect dirty;
    s->UpdateAll(&dirty);
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{b, d}));
}

TEST_F(SchemeUpdateTest, DamagedLevelsAndCyclesEnd)
{
    struct Case {
        const char* what;
        std::vector<int> levels; // a, b, c
        bool cycle;              // c lists b among its dependants
        std::vector<int> recomputed; // indexes into (b, c)
    };
    // For example, levels 0, 1, 0 give only b, as the last member now lies below its master. Equal
    // levels need care: 0, 1, 1 without a cycle leaves the last member out, while 0, 2, 2 with the
    // cycle expects both, each once. Negative levels follow the same comparison, since -3 is above
    // -5 and -7 is below -3.
    const Case cases[] = {
        {"a dependant below its master", {0, 1, 0}, false, {0}},
        {"a dependant level with its master", {0, 1, 1}, false, {0}},
        {"a cycle b -> c -> b", {0, 1, 2}, true, {0, 1}},
        {"a cycle on one level", {0, 2, 2}, true, {0, 1}},
        {"negative levels", {-5, -3, -7}, false, {0}},
        {"the largest level", {0, INT_MAX, INT_MAX}, true, {0, 1}},
        {"the largest level below the master", {INT_MAX, 1, 1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log runs on across cases, and each case is judged by its own sweep alone.
        Recomputed().clear();
        PointsObject* a = NewObject();
        PointsObject* b = NewObject(kSegment);
        // Plays the part the case table calls c, a name the loop variable already takes.
        PointsObject* x = NewObject(kSegment);
        CScheme* s = NewScheme(a, b, kSegment, nullptr);
        s->AddMember(b, x, kSegment, nullptr);
        // Written after joining, which sets sound levels of 0, 1 and 2 by itself.
        s->GetRecord(a)->m_level = c.levels[0];
        s->GetRecord(b)->m_level = c.levels[1];
        s->GetRecord(x)->m_level = c.levels[2];
        if (c.cycle)
            s->GetRecord(x)->AddDependent(b);
        CRect dirty;
        s->UpdateDependents(&dirty, a);
        std::vector<CMyObj*> expected;
        for (int i : c.recomputed)
            expected.push_back(i == 0 ? static_cast<CMyObj*>(b) : x);
        EXPECT_EQ(Recomputed(), expected);
        // What it recomputes is not checked; the point is that the call returns.
        s->UpdateAll(&dirty); // ends as well
        // Joining raises levels without looping on the cycle.
        s->RaiseLevels(b, 5);
        // At least and not exactly 5, because some cases start b at a higher level, up to INT_MAX.
        EXPECT_GE(s->GetLevel(b), 5);
    }
}

TEST_F(SchemeUpdateTest, DependantsOutsideTheSchemeAreSkipped)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    PointsObject* stranger = NewObject(kSegment);
    PointsObject* elsewhere = NewObject();
    PointsObject* foreign = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    NewScheme(elsewhere, foreign, kSegment, nullptr);
    // Three entries the sweep must pass over: an object in no scheme, a member of another scheme,
    // and null.
    s->GetRecord(a)->AddDependent(stranger);
    s->GetRecord(a)->AddDependent(foreign);
    s->GetRecord(a)->AddDependent(nullptr);
    CRect dirty;
    s->UpdateDependents(&dirty, a);
    EXPECT_EQ(Recomputed(), std::vector<CMyObj*>{b});
}

TEST_F(SchemeUpdateTest, UpdateChainRunsFromAboveTheStartToTheTargetInLevelOrder)
{
    // a -> b -> c, a -> x (not on the way to c).
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    PointsObject* c = NewObject(kSegment);
    PointsObject* x = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddMember(b, c, kSegment, nullptr);
    s->AddMember(a, x, kSegment, nullptr);

    c->BuildUpdateChain(a);
    // The start is left out and the target included; x depends on a too but does not lead to c.
    EXPECT_EQ(ObjectsIn(c->UpdateChain()), (std::vector<CMyObj*>{b, c}));
    // Built once, reused until cleared.
    s->GetRecord(a)->m_dependents.RemoveAll();
    // With a's dependants gone a new search would find no way to c, so a count of 2 shows that the
    // stored chain was kept.
    c->BuildUpdateChain(a);
    EXPECT_EQ(c->UpdateChain().GetCount(), 2);
    c->RunUpdateChain();
    EXPECT_EQ(Recomputed(), (std::vector<CMyObj*>{b, c}));
    s->ClearUpdateChains();
    EXPECT_TRUE(c->UpdateChain().IsEmpty());

    CMyObjList chain;
    // With start and target the same object there is nothing to recompute, and the length is 0.
    EXPECT_EQ(s->BuildUpdateChain(a, a, chain), 0);
}

TEST_F(SchemeUpdateTest, UpdateChainTakesTheReplacementInPlace)
{
    m_routines.Set(kLine, ReplaceUpdate);
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kLine);
    PointsObject* c = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kLine, nullptr);
    s->AddMember(b, c, kSegment, nullptr);
    CMyObjList chain;
    ASSERT_EQ(s->BuildUpdateChain(a, c, chain), 2);
    s->RunUpdateChain(chain);
    const std::vector<CMyObj*> after = ObjectsIn(chain);
    ASSERT_EQ(after.size(), 2u);
    // b was deleted during the run, so its successor is read from c's record; the chain must hold
    // that object and no pointer to b.
    EXPECT_EQ(after[0], s->GetMasterAt(c, 0));
    EXPECT_EQ(after[1], c);
}

TEST_F(SchemeUpdateTest, SortByLevelIsStable)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    PointsObject* c = NewObject(kSegment);
    PointsObject* d = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddMember(a, c, kSegment, nullptr);
    s->AddMember(b, d, kSegment, nullptr);
    CMyObjList list;
    for (CMyObj* obj : {static_cast<CMyObj*>(d), static_cast<CMyObj*>(c), static_cast<CMyObj*>(a),
                        static_cast<CMyObj*>(b)})
        list.AddTail(obj);
    s->SortByLevel(list);
    // c and b share level 1 and keep the order of the list, c first, although b joined the scheme
    // earlier.
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{a, c, b, d}));
}

TEST_F(SchemeUpdateTest, TranslatingASchemeMovesMembersAndRefreshesTransformations)
{
    struct Map : CTrans {};
    m_routines.Set(kLine, RecordUpdate);
    PointsObject* a = NewObject(kPoint, {1, 1});
    PointsObject* b = NewObject(kSegment, {2, 2});
    auto* map = new Map;
    m_doc->AddObject(map);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    // The routine is chosen by the kind in the record, here kLine, and not by the object's class.
    s->AddMember(a, map, kLine, nullptr);
    s->Translate(Ccmplx(1, 2));
    EXPECT_EQ(a->m_pts[0], Ccmplx(2, 3));
    EXPECT_EQ(b->m_pts[0], Ccmplx(3, 4));
    // b is moved by the translation itself, from (2,2) to (3,4), so its routine does not run
    // although kSegment has one; only the transformation is recomputed.
    EXPECT_EQ(Recomputed(), std::vector<CMyObj*>{map});
}

TEST_F(SchemeUpdateTest, DraggingAMemberRecomputesItsDependants)
{
    // The object base's drag ends with the sweep.
    static auto moveTo = [](CMyObj* obj, int, const Ccmplx* to, int, int) -> CMyObj* {
        obj->SetPoint(0, *to, 0, 0);
        obj->RecalcExtent();
        return obj;
    };
    // The registration outlasts the test, so the previous function is kept and put back.
    const DragFunction previous = LookupDragFunction(kPoint);
    // The plus sign turns the lambda, which captures nothing, into the plain function pointer that
    // the registry takes.
    RegisterDragFunction(kPoint, +moveTo);
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    NewScheme(a, b, kSegment, nullptr);
    const Ccmplx to(3, 3);
    EXPECT_EQ(a->Drag(0, &to, 0, 0), a);
    RegisterDragFunction(kPoint, previous);
    EXPECT_EQ(Recomputed(), std::vector<CMyObj*>{b});
}

// A sweep fetches ahead what the last sweep from its start visited; what it
// recomputes and in what order must not depend on that, also when the
// figure has changed since (members gone, members added).
TEST_F(SchemeUpdateTest, SweepOrderDoesNotDependOnEarlierSweeps)
{
    // Large enough that the sweep fetches ahead: a figure that stays in the
    // caches is swept without a forecast.
    constexpr int kCount = 17000;
    constexpr int kAdded = 12;
    // Drawn once for the first members and the added ones together, so that both figures below are
    // built to the same plan.
    const std::vector<std::vector<int>> masters = RandomMasters(kCount + kAdded, 7);
    // Members without dependants among the first kCount, removed later.
    std::vector<bool> hasDependants(kCount + kAdded, false);
    for (int i = 0; i < kCount; ++i)
        for (int m : masters[static_cast<size_t>(i)])
            hasDependants[static_cast<size_t>(m)] = true;
    std::vector<int> removed;
    // Tries 16999, 16992 and so on downwards, and takes up to six members on which none of the
    // first kCount is built, so that removing them leaves no gap in the figure.
    for (int i = kCount - 1; i > 0 && removed.size() < 6; i -= 7)
        if (!hasDependants[static_cast<size_t>(i)])
            removed.push_back(i);
    ASSERT_GE(removed.size(), 3u);
    const auto isRemoved = [&](int i) { return std::find(removed.begin(), removed.end(), i) != removed.end(); };
    const auto build = [&](RandomFigure& f, int from, int to, bool skipRemoved) {
        for (int i = from; i < to; ++i) {
            if (skipRemoved && isRemoved(i)) {
                // The null holds the place, so that a member's index stays its number in both
                // figures.
                f.members.push_back(nullptr);
                continue;
            }
            CMyObj* obj = NewObject(kSegment, Ccmplx(i % 9, i % 5), 2);
            f.members.push_back(obj);
            if (i == 0) {
                f.scheme = NewSchemeFrom(obj);
                continue;
            }
            CMyObjList list;
            // None of these is null: removed members have no dependants among the first kCount,
            // and the assertion below covers the added ones.
            for (int m : masters[static_cast<size_t>(i)])
                list.AddTail(f.members[static_cast<size_t>(m)]);
            f.scheme->AddMemberWithMasters(list, obj, kSegment, nullptr);
        }
    };
    // New members are built only on members that stay.
    for (int i = kCount; i < kCount + kAdded; ++i)
        for (int m : masters[static_cast<size_t>(i)])
            ASSERT_FALSE(isRemoved(m)) << "seed gives a new member on a removed one";
    const auto sweepFrom = [&](RandomFigure& f, int start) {
        Recomputed().clear();
        CRect dirty;
        f.scheme->UpdateDependents(&dirty, f.members[static_cast<size_t>(start)]);
        return NumbersOf(Recomputed(), f.members);
    };
    const int starts[] = {0, 1, 5};

    RandomFigure swept;
    build(swept, 0, kCount, false);
    for (int start : starts) {
        // The first sweep has no earlier one from this start to go by, the second has; both must
        // give the same order.
        const std::vector<int> first = sweepFrom(swept, start);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(sweepFrom(swept, start), first) << "from member " << start;
    }
    for (int i : removed) {
        swept.scheme->RemoveMember(swept.members[static_cast<size_t>(i)]);
        // Set to null as in the fresh figure, so that the members added next get the same numbers
        // in both.
        swept.members[static_cast<size_t>(i)] = nullptr;
    }
    build(swept, kCount, kCount + kAdded, false);

    RandomFigure fresh;
    build(fresh, 0, kCount, true);
    build(fresh, kCount, kCount + kAdded, true);
    // Guards the comparison: if the figures differed in size, different orders would say nothing
    // about the forecast.
    ASSERT_EQ(swept.scheme->GetMemberCount(), fresh.scheme->GetMemberCount());
    for (int start : starts) {
        const std::vector<int> expected = sweepFrom(fresh, start);
        // The last sweep from this start saw the removed members and not the added ones, so
        // whatever it left behind is out of date here; the repeated sweep then follows one of the
        // changed figure.
        EXPECT_EQ(sweepFrom(swept, start), expected) << "from member " << start;
        EXPECT_EQ(sweepFrom(swept, start), expected) << "from member " << start << ", again";
    }
}
