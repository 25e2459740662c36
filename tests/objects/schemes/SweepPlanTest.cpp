// The plans of the recomputation: a sweep that replays one recomputes the
// members the level-by-level passes recompute, in their order, with the same
// rectangle; also when the figure changed since the plan was made (through
// the scheme or behind its back), when a routine changes it during the
// replay, on damaged levels and cycles, and for the motor's moving points.
// Each case runs on two copies of one figure: the first may replay plans,
// the second always runs the passes.
#include <algorithm>
#include <climits>
#include <functional>
#include <unordered_map>
#include <random>

#include "SchemesTestSupport.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/SweepPlan.h"
#include "support/UpdateRoutines.h"

using namespace schemetest;
using namespace kvltest;

namespace {

// Member i (i >= 1) built on one to three earlier members, the third (with
// far) anywhere before it; the same variant gives the same figure. Member 0 is
// the base.
std::vector<std::vector<int>> PlanFigureMasters(int count, unsigned variant, bool far = true)
{
    std::mt19937 random(variant);
    std::vector<std::vector<int>> masters(static_cast<size_t>(count));
    for (int i = 1; i < count; ++i) {
        // Mostly recent members, so that chains grow long and members wait.
        std::uniform_int_distribution<int> pick(std::max(0, i - 12), i - 1);
        std::uniform_int_distribution<int> any(0, i - 1);
        const int n = 1 + static_cast<int>(random() % 3);
        auto& own = masters[static_cast<size_t>(i)];
        for (int k = 0; k < n; ++k) {
            const int m = k == 2 && far ? any(random) : pick(random);
            if (std::find(own.begin(), own.end(), m) == own.end())
                own.push_back(m);
        }
    }
    return masters;
}

// A random figure (members 0 .. n - 1), and after it a base member with a
// dependant that nothing from member 0 reaches (Unreached), and a member
// built on member 0 alone (Leaf), last among member 0's dependants.
struct PlanFigure {
    CScheme* scheme = nullptr;
    std::vector<CMyObj*> members;

    CMyObj* Unreached() const { return members[members.size() - 2]; }
    CMyObj* Leaf() const { return members.back(); }
};

// What one sweep did: the members recomputed (by number, -1 for another
// object), the rectangle, and where every member stands after it.
struct SweepSeen {
    std::vector<int> recomputed;
    CRect dirty;
    std::vector<Ccmplx> where;
    bool operator==(const SweepSeen& o) const
    {
        return recomputed == o.recomputed && dirty == o.dirty && where == o.where;
    }
};

std::ostream& operator<<(std::ostream& out, const SweepSeen& seen)
{
    out << seen.recomputed.size() << " recomputed:";
    for (size_t i = 0; i < seen.recomputed.size() && i < 40; ++i)
        out << ' ' << seen.recomputed[i];
    return out << " rect " << seen.dirty.left << ',' << seen.dirty.top << ',' << seen.dirty.right << ','
               << seen.dirty.bottom;
}

// Counts the calls of a routine, and at the call chosen does what the case
// asks (nothing for a negative choice).
struct CallTrigger {
    int calls = 0;
    int at = -1;
    std::function<CMyObj*(CMyObj*)> action;
};
CallTrigger& TheTrigger()
{
    static CallTrigger trigger;
    return trigger;
}

// Records the member, shifts it (so rectangles change), and acts at the
// chosen call.
CMyObj* TriggeredUpdate(CMyObj* obj)
{
    CallTrigger& t = TheTrigger();
    const int call = t.calls++;
    Recomputed().push_back(obj);
    obj->Translate(Ccmplx(0.5, 0));
    obj->RecalcExtent();
    if (call == t.at && t.action)
        return t.action(obj);
    return obj;
}

std::vector<CMyObj*> s_planStepped;
void RecordPlanStep(CMyObj* point, CScheme*) { s_planStepped.push_back(point); }

class SweepPlanTest : public SchemesTest {
protected:
    void SetUp() override
    {
        SchemesTest::SetUp();
        SetSweepPlansEnabled(true);
        TheTrigger() = CallTrigger();
        m_routines.Set(kSegment, TriggeredUpdate);
        m_routines.Set(kCircle, ShiftUpdate);
        m_routines.Set(kLine, RecordUpdate);
    }
    void TearDown() override
    {
        SetSweepPlansEnabled(true);
        TheTrigger() = CallTrigger();
        SchemesTest::TearDown();
    }

    // Members of the kinds given in turn (segment, circle, line, ...).
    PlanFigure Build(const std::vector<std::vector<int>>& masters)
    {
        static const int kinds[] = {kSegment, kSegment, kCircle, kLine};
        PlanFigure f;
        for (size_t i = 0; i < masters.size(); ++i) {
            const int kind = kinds[i % 4];
            CMyObj* obj = NewObject(kind, Ccmplx(static_cast<double>(i % 17), static_cast<double>(i % 5)), 2);
            f.members.push_back(obj);
            if (i == 0) {
                f.scheme = NewSchemeFrom(obj);
                continue;
            }
            CMyObjList list;
            for (int m : masters[i])
                list.AddTail(f.members[static_cast<size_t>(m)]);
            f.scheme->AddMemberWithMasters(list, obj, kind, nullptr);
        }
        CMyObj* base = NewObject(kSegment, Ccmplx(-3, 1), 2);
        CMyObj* unreached = NewObject(kSegment, Ccmplx(-4, 1), 2);
        CMyObj* leaf = NewObject(kCircle, Ccmplx(-5, 1), 2);
        f.scheme->AddBaseMember(base);
        f.scheme->AddMember(base, unreached, kSegment, nullptr);
        // High enough to be recomputed when some member lists it.
        f.scheme->RaiseLevels(unreached, static_cast<int>(masters.size()) + 10);
        f.scheme->AddMember(f.members[0], leaf, kCircle, nullptr);
        f.members.insert(f.members.end(), {base, unreached, leaf});
        return f;
    }

    SweepSeen Sweep(PlanFigure& f, int start, bool plans, CMyObj* motor = nullptr)
    {
        SetSweepPlansEnabled(plans);
        Recomputed().clear();
        TheTrigger().calls = 0;
        SweepSeen seen;
        CMyObj* from = f.members[static_cast<size_t>(start)];
        if (motor != nullptr)
            f.scheme->UpdateDependentsForMotion(&seen.dirty, motor);
        else
            f.scheme->UpdateDependents(&seen.dirty, from);
        SetSweepPlansEnabled(true);
        std::unordered_map<const CMyObj*, int> number(f.members.size() * 2);
        for (size_t i = 0; i < f.members.size(); ++i)
            number[f.members[i]] = static_cast<int>(i);
        for (const CMyObj* obj : Recomputed()) {
            const auto found = number.find(obj);
            seen.recomputed.push_back(found != number.end() ? found->second : -1);
        }
        for (CMyObj* member : f.members)
            seen.where.push_back(member != nullptr ? member->GetPoint(0, 0) : Ccmplx());
        return seen;
    }

    // Sweeps both copies from start until the first replays a plan (the
    // third sweep), checking each sweep against the other copy's.
    void SweepUntilReplayed(PlanFigure& planned, PlanFigure& plain, int start)
    {
        const unsigned long long replays = TheSweepPlanCounts().replays;
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Sweep(planned, start, true), Sweep(plain, start, false)) << "sweep " << i;
        ASSERT_GT(TheSweepPlanCounts().replays, replays);
    }

    // A replaced member: a new object of the kind with the member's record
    // and place; the old one leaves the drawing.
    CMyObj* Replace(PlanFigure& f, CMyObj* obj)
    {
        auto* repl = NewObject(obj->m_kind, obj->GetPoint(0, 0), 2);
        f.scheme->ReplaceMember(obj, repl);
        std::replace(f.members.begin(), f.members.end(), obj, static_cast<CMyObj*>(repl));
        m_doc->DeleteObject(obj);
        return repl;
    }
};

} // namespace

TEST_F(SweepPlanTest, AReplayRecomputesWhatThePassesRecomputeInTheirOrder)
{
    struct Case {
        int members;
        unsigned variant;
        bool far;
        std::vector<int> starts;
    };
    // The last is large enough that the replay fetches ahead (its members
    // wait less long: the passes would take long to hold them).
    const Case cases[] = {
        {2, 1, true, {0}}, {60, 2, true, {0, 3, 10}}, {400, 3, true, {0, 1, 50}}, {17000, 4, false, {0, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const auto masters = PlanFigureMasters(c.members, c.variant, c.far);
        PlanFigure planned = Build(masters);
        PlanFigure plain = Build(masters);
        // Starts swept in turn keep their plans side by side.
        for (int round = 0; round < 4; ++round)
            for (int start : c.starts)
                ASSERT_EQ(Sweep(planned, start, true), Sweep(plain, start, false)) << "from " << start;
        const unsigned long long replays = TheSweepPlanCounts().replays;
        for (int start : c.starts)
            ASSERT_EQ(Sweep(planned, start, true), Sweep(plain, start, false)) << "from " << start;
        EXPECT_EQ(TheSweepPlanCounts().replays, replays + c.starts.size());
    }
}

TEST_F(SweepPlanTest, APlanMadeBeforeTheFigureChangedGivesWhatThePassesGive)
{
    // Each change is made on both copies, after a plan of the sweep from
    // member 0 was made and replayed (and, for some, after the figure was
    // prepared first). Those marked so bypass the scheme: nothing notes
    // them, and the replay must find them out itself.
    using Change = std::function<void(PlanFigure&)>;
    const struct {
        const char* what;
        Change prepare;
        Change change;
    } cases[] = {
        {"a member added", nullptr,
         [this](PlanFigure& f) {
             CMyObj* obj = NewObject(kSegment, Ccmplx(3, 3), 2);
             f.scheme->AddMember(f.members[5], obj, kSegment, nullptr);
             f.members.push_back(obj);
         }},
        {"a member removed", nullptr,
         [](PlanFigure& f) {
             for (size_t i = f.members.size() - 1; i > 0; --i) {
                 if (f.scheme->CanRemove(f.members[i])) {
                     f.scheme->RemoveMember(f.members[i]);
                     f.members[i] = nullptr;
                     return;
                 }
             }
         }},
        {"a member replaced", nullptr, [this](PlanFigure& f) { Replace(f, f.members[9]); }},
        {"a level raised", nullptr, [](PlanFigure& f) { f.scheme->RaiseLevels(f.members[6], 40); }},
        {"a level raised behind the scheme's back", nullptr,
         [](PlanFigure& f) { f.scheme->GetRecord(f.members[6])->m_level += 30; }},
        {"a level lowered behind the scheme's back", nullptr,
         [](PlanFigure& f) { f.scheme->GetRecord(f.members[30])->m_level = 1; }},
        {"a dependant listed behind the scheme's back", nullptr,
         [](PlanFigure& f) { f.scheme->GetRecord(f.members[2])->m_dependents.AddTail(f.Unreached()); }},
        {"a dependant unlisted behind the scheme's back", nullptr,
         [](PlanFigure& f) { f.scheme->GetRecord(f.members[0])->m_dependents.RemoveTail(); }},
        {"a dependant put first behind the scheme's back", nullptr,
         // The plan made again numbers the records anew: the one numbered
         // first before is the second now.
         [](PlanFigure& f) { f.scheme->GetRecord(f.members[0])->m_dependents.AddHead(f.Unreached()); }},
        {"a dependant put in another's place behind the scheme's back", nullptr,
         [](PlanFigure& f) {
             CMyObjList& dependents = f.scheme->GetRecord(f.members[0])->m_dependents;
             dependents.SetAt(dependents.GetTailPosition(), f.Unreached());
         }},
        {"an inner dependant put in another's place behind the scheme's back", nullptr,
         // Neither the first entry nor the last, of a member other than
         // the start (whose list is checked whole).
         [](PlanFigure& f) {
             for (size_t i = 1; i < f.members.size(); ++i) {
                 CMyObjList& dependents = f.scheme->GetRecord(f.members[i])->m_dependents;
                 if (dependents.GetCount() < 3)
                     continue;
                 POSITION inner = dependents.GetHeadPosition();
                 dependents.GetNext(inner);
                 dependents.SetAt(inner, f.Unreached());
                 return;
             }
             FAIL() << "no member lists three dependants";
         }},
        {"a kind changed behind the scheme's back", nullptr,
         [](PlanFigure& f) { f.scheme->GetRecord(f.members[8])->m_depKind = kCircle; }},
        {"an object's kind changed", nullptr, [](PlanFigure& f) { f.members[8]->m_kind = kLine; }},
        {"the kind of an object whose routine forwards to its kind's changed",
         [this](PlanFigure& f) {
             m_routines.Set(kPointMatch, nullptr); // put back after the test
             RegisterForwardingUpdateFunction(kPointMatch, +[](CMyObj* obj) {
                 const UpdateFunction own = LookupUpdateFunction(obj->m_kind);
                 return own != nullptr && obj->m_kind != kPointMatch ? own(obj) : obj;
             });
             CMyObj* glued = NewObject(kSegment, Ccmplx(8, 2), 2);
             f.scheme->AddMember(f.members[3], glued, kPointMatch, nullptr);
             f.members.insert(f.members.end() - 3, glued);
         },
         [](PlanFigure& f) { f.members[f.members.size() - 4]->m_kind = kCircle; }},
        {"a routine registered", nullptr, [this](PlanFigure&) { m_routines.Set(kLine, ShiftUpdate); }},
        {"the level of a member the plan never visited, behind the scheme's back",
         // The leaf's level is below the passes: it is queued and dropped
         // each time, until it has its level back.
         [](PlanFigure& f) { f.scheme->GetRecord(f.Leaf())->m_level = 0; },
         [](PlanFigure& f) { f.scheme->GetRecord(f.Leaf())->m_level = 70; }},
    };
    const auto masters = PlanFigureMasters(60, 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDocument();
        PlanFigure planned = Build(masters);
        PlanFigure plain = Build(masters);
        if (c.prepare) {
            c.prepare(planned);
            c.prepare(plain);
        }
        ASSERT_NO_FATAL_FAILURE(SweepUntilReplayed(planned, plain, 0));
        c.change(planned);
        c.change(plain);
        // The sweep after the change, the one that makes a plan again and
        // the one that replays it.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Sweep(planned, 0, true), Sweep(plain, 0, false)) << "sweep " << i;
    }
}

TEST_F(SweepPlanTest, APlanMadeBeforeAGroupChangedGivesWhatThePassesGive)
{
    // a -> b -> group {m1, m2}; x is built on m1, y on m2; then the group
    // takes a third member z on which w is built, behind the scheme's back.
    const auto build = [this](PlanFigure& f) {
        CMyObj* a = NewObject(kPoint, Ccmplx(0, 0), 2);
        CMyObj* b = NewObject(kSegment, Ccmplx(1, 0), 2);
        auto* group = new CGroupObj;
        m_doc->AddObject(group);
        CMyObj* m1 = NewObject(kPoint, Ccmplx(2, 0), 2);
        CMyObj* m2 = NewObject(kPoint, Ccmplx(3, 0), 2);
        CMyObj* z = NewObject(kPoint, Ccmplx(4, 0), 2);
        group->m_members.AddTail(m1);
        group->m_members.AddTail(m2);
        f.scheme = NewScheme(a, b, kSegment, nullptr);
        f.scheme->AddMember(b, group, kGroup, nullptr);
        group->SetMembersScheme(f.scheme);
        group->SetMembersLevel(f.scheme->GetLevel(group));
        CMyObj* x = NewObject(kSegment, Ccmplx(5, 0), 2);
        CMyObj* y = NewObject(kCircle, Ccmplx(6, 0), 2);
        CMyObj* w = NewObject(kSegment, Ccmplx(7, 0), 2);
        f.scheme->AddMember(m1, x, kSegment, nullptr);
        f.scheme->AddMember(m2, y, kCircle, nullptr);
        f.scheme->AddBaseMember(z);
        f.scheme->AddMember(z, w, kSegment, nullptr);
        f.scheme->GetRecord(z)->m_level = f.scheme->GetLevel(group);
        f.scheme->GetRecord(w)->m_level = f.scheme->GetLevel(group) + 1;
        f.members = {a, b, group, m1, m2, z, x, y, w};
    };
    m_routines.Set(kGroup, RecordUpdate);
    const std::function<void(PlanFigure&)> changes[] = {
        [](PlanFigure& f) { static_cast<CGroupObj*>(f.members[2])->m_members.AddTail(f.members[5]); },
        [](PlanFigure& f) { static_cast<CGroupObj*>(f.members[2])->m_members.RemoveTail(); },
        [](PlanFigure& f) {
            // The same number of members, another one among them.
            auto& list = static_cast<CGroupObj*>(f.members[2])->m_members;
            list.SetAt(list.GetTailPosition(), f.members[5]);
        },
        [](PlanFigure& f) { f.scheme->GetRecord(f.members[3])->m_dependents.AddTail(f.members[8]); },
    };
    int n = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(n++);
        FreshDocument();
        PlanFigure planned;
        PlanFigure plain;
        build(planned);
        build(plain);
        ASSERT_NO_FATAL_FAILURE(SweepUntilReplayed(planned, plain, 0));
        change(planned);
        change(plain);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Sweep(planned, 0, true), Sweep(plain, 0, false)) << "sweep " << i;
    }
}

TEST_F(SweepPlanTest, ARoutineThatChangesTheFigureDuringAReplayHandsOverWhereThePassesStand)
{
    // At one call of the segments' routine, anywhere in the replay: the
    // structure noted as changed (nothing else), the member replaced by a
    // new object, a dependant added to a member still to come, the level of
    // one still to come raised.
    using Action = std::function<CMyObj*(PlanFigure&, CMyObj*)>;
    const struct {
        const char* what;
        Action action;
    } cases[] = {
        {"noted",
         [](PlanFigure&, CMyObj* obj) {
             NoteSchemeStructureChange();
             return obj;
         }},
        {"replaced", [this](PlanFigure& f, CMyObj* obj) { return Replace(f, obj); }},
        {"a dependant added",
         [](PlanFigure& f, CMyObj* obj) {
             f.scheme->AddDependentTo(f.members.back(), obj);
             f.scheme->AddDependentTo(f.members[f.members.size() / 2], f.members.back());
             return obj;
         }},
        {"a later level raised",
         [](PlanFigure& f, CMyObj* obj) {
             f.scheme->RaiseLevels(f.members[f.members.size() - 4], 60);
             return obj;
         }},
    };
    // Members wait for masters of higher levels, so the passes hold waiting
    // members at every point of the sweep; in the wide figure the members of
    // one level share dependants, so the pass that hands over has queued some
    // that later visits of it queue again.
    std::vector<std::vector<int>> wide(1);
    for (int i = 1; i <= 10; ++i)
        wide.push_back({0});
    for (int i = 0; i < 10; ++i)
        wide.push_back({1 + i, 1 + (i + 3) % 10});
    for (int i = 0; i < 6; ++i)
        wide.push_back({11 + i, 11 + (i + 5) % 10, 1 + i});
    const std::vector<std::vector<int>> figures[] = {PlanFigureMasters(48, 5), wide};
    for (const auto& c : cases) {
        for (const auto& masters : figures) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(masters.size());
            // The segments' routine is called this often in a sweep from member 0.
            FreshDocument();
            int calls = 0;
            {
                PlanFigure f = Build(masters);
                Sweep(f, 0, false);
                calls = TheTrigger().calls;
            }
            ASSERT_GT(calls, 6);
            for (int at = 0; at < calls; ++at) {
                SCOPED_TRACE(at);
                FreshDocument();
                PlanFigure planned = Build(masters);
                PlanFigure plain = Build(masters);
                ASSERT_NO_FATAL_FAILURE(SweepUntilReplayed(planned, plain, 0));
                const unsigned long long handOvers = TheSweepPlanCounts().handOvers;
                TheTrigger().at = at;
                TheTrigger().action = [&](CMyObj* obj) { return c.action(planned, obj); };
                const SweepSeen replayed = Sweep(planned, 0, true);
                TheTrigger().action = [&](CMyObj* obj) { return c.action(plain, obj); };
                const SweepSeen passes = Sweep(plain, 0, false);
                TheTrigger() = CallTrigger();
                ASSERT_EQ(replayed, passes);
                EXPECT_EQ(TheSweepPlanCounts().handOvers, handOvers + 1);
                // And from now on as well.
                for (int i = 0; i < 3; ++i)
                    ASSERT_EQ(Sweep(planned, 0, true), Sweep(plain, 0, false)) << "sweep " << i;
            }
        }
    }
}

TEST_F(SweepPlanTest, DamagedLevelsAndCyclesEndInAReplayAsInThePasses)
{
    // a -> b -> c -> d, with the levels given and d listing the members
    // given among its dependants.
    const struct {
        const char* what;
        std::vector<int> levels; // a, b, c, d
        std::vector<int> cycleTo;
    } cases[] = {
        {"sound", {0, 1, 2, 3}, {}},
        {"a dependant below its master", {0, 2, 1, 3}, {}},
        {"a cycle d -> b", {0, 1, 2, 3}, {1}},
        {"a cycle on one level", {0, 2, 2, 2}, {1, 2}},
        {"negative levels", {-5, -3, -7, -1}, {2}},
        {"the largest levels", {0, INT_MAX, INT_MAX, INT_MAX}, {1}},
        {"a gap and a cycle", {0, 1, 1000000, 1000001}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDocument();
        const auto build = [&](PlanFigure& f) {
            for (int i = 0; i < 4; ++i)
                f.members.push_back(NewObject(i == 2 ? kCircle : kSegment, Ccmplx(i, 0), 2));
            f.scheme = NewScheme(f.members[0], f.members[1], kSegment, nullptr);
            f.scheme->AddMember(f.members[1], f.members[2], kCircle, nullptr);
            f.scheme->AddMember(f.members[2], f.members[3], kSegment, nullptr);
            for (int i = 0; i < 4; ++i)
                f.scheme->GetRecord(f.members[static_cast<size_t>(i)])->m_level = c.levels[static_cast<size_t>(i)];
            for (int to : c.cycleTo)
                f.scheme->GetRecord(f.members[3])->AddDependent(f.members[static_cast<size_t>(to)]);
        };
        PlanFigure planned;
        PlanFigure plain;
        build(planned);
        build(plain);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(Sweep(planned, 0, true), Sweep(plain, 0, false)) << "sweep " << i;
    }
}

TEST_F(SweepPlanTest, AReplayedMotorSweepStepsItsOwnMovingPoints)
{
    SetMovingPointStepper(RecordPlanStep);
    m_routines.Set(kMoving, RecordUpdate);
    const auto build = [this](PlanFigure& f) {
        CMyObj* carrier = NewObject(kPoint, Ccmplx(0, 0), 2);
        CMyObj* motor = NewObject(kSegment, Ccmplx(1, 0), 2);
        CMyObj* other = NewObject(kSegment, Ccmplx(2, 0), 2);
        CMyObj* own = NewObject(kMoving, Ccmplx(3, 0), 2);
        CMyObj* foreign = NewObject(kMoving, Ccmplx(4, 0), 2);
        CMyObj* after = NewObject(kSegment, Ccmplx(5, 0), 2);
        f.scheme = NewScheme(carrier, motor, kSegment, nullptr);
        f.scheme->AddMember(carrier, other, kSegment, nullptr);
        CMyObjList ownMasters;
        ownMasters.AddTail(carrier);
        ownMasters.AddTail(motor);
        f.scheme->AddMemberWithMasters(ownMasters, own, kMoving, nullptr);
        CMyObjList foreignMasters;
        foreignMasters.AddTail(motor);
        foreignMasters.AddTail(other);
        f.scheme->AddMemberWithMasters(foreignMasters, foreign, kMoving, nullptr);
        f.scheme->AddMember(own, after, kSegment, nullptr);
        f.members = {carrier, motor, other, own, foreign, after};
    };
    PlanFigure planned;
    PlanFigure plain;
    build(planned);
    build(plain);
    const unsigned long long replays = TheSweepPlanCounts().replays;
    for (int i = 0; i < 4; ++i) {
        s_planStepped.clear();
        const SweepSeen a = Sweep(planned, 1, true, planned.members[1]);
        const std::vector<CMyObj*> steppedA = s_planStepped;
        s_planStepped.clear();
        ASSERT_EQ(a, Sweep(plain, 1, false, plain.members[1]));
        ASSERT_EQ(steppedA, std::vector<CMyObj*>{planned.members[3]});
        ASSERT_EQ(s_planStepped, std::vector<CMyObj*>{plain.members[3]});
    }
    EXPECT_GT(TheSweepPlanCounts().replays, replays);
    // The plain sweep from the same object is another plan, and never steps.
    s_planStepped.clear();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Sweep(planned, 1, true), Sweep(plain, 1, false));
    EXPECT_TRUE(s_planStepped.empty());
}

TEST_F(SweepPlanTest, AForwardingRoutineResolvesToTheRoutineOfTheObjectsKind)
{
    static auto forward = [](CMyObj* obj) -> CMyObj* {
        const UpdateFunction own = obj->m_kind == kPointMatch ? nullptr : LookupUpdateFunction(obj->m_kind);
        return own != nullptr ? own(obj) : obj;
    };
    const UpdateFunction saved = LookupUpdateFunction(kPointMatch);
    RegisterForwardingUpdateFunction(kPointMatch, +forward);
    EXPECT_EQ(LookupUpdateFunction(kPointMatch), +forward);
    EXPECT_EQ(ResolveUpdateFunction(kPointMatch, kSegment), LookupUpdateFunction(kSegment));
    EXPECT_EQ(ResolveUpdateFunction(kPointMatch, kPointMatch), static_cast<UpdateFunction>(&KindNoOp));
    // A kind without a routine, and one that forwards itself: nothing to run.
    EXPECT_EQ(ResolveUpdateFunction(kPointMatch, -7), static_cast<UpdateFunction>(&KindNoOp));
    EXPECT_EQ(ResolveUpdateFunction(kSegment, kCircle), LookupUpdateFunction(kSegment));
    const unsigned long long version = UpdateRoutinesVersion();
    RegisterUpdateFunction(kPointMatch, saved); // no longer forwarding
    EXPECT_NE(UpdateRoutinesVersion(), version);
    EXPECT_EQ(ResolveUpdateFunction(kPointMatch, kSegment), saved);
}

TEST(SweepPlanMapTest, TheRecordsMapVersionChangesWithEveryEntryEnteredOrRemoved)
{
    CMapPtrToPtr map;
    int keys[3] = {};
    std::uint64_t version = map.Version();
    const auto changed = [&] {
        const bool differs = map.Version() != version;
        version = map.Version();
        return differs;
    };
    map.SetAt(&keys[0], &keys[1]);
    EXPECT_TRUE(changed());
    map.SetAt(&keys[0], &keys[2]); // a new value for a key present
    EXPECT_TRUE(changed());
    void* value = nullptr;
    map.Lookup(&keys[0], value);
    map.SetHint(&keys[0], value);
    map.DropHint();
    map.Reserve(100);
    EXPECT_FALSE(changed());
    EXPECT_FALSE(map.RemoveKey(&keys[1]));
    EXPECT_FALSE(changed());
    EXPECT_TRUE(map.RemoveKey(&keys[0]));
    EXPECT_TRUE(changed());
    map.RemoveAll();
    EXPECT_TRUE(changed());
}
