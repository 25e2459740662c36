// The level-by-level recomputation of dependants, the motor variant, update
// chains, the refresh of transformations and the sort by level.
//
// A pass recomputes the pending members of exactly its level and queues
// their dependants; members of a higher level wait for a later pass. The
// passes run at levels L, L+1, L+1, L+2, L+2, ... from one above the moved
// object. So that the sweep ends on any input (levels or cycles from a
// damaged file), a pending member whose level is already below the pass is
// dropped, never to be met again, and a pass that recomputed nothing jumps
// straight to the lowest level still pending instead of climbing one level
// at a time. With sound levels neither changes which members are recomputed
// or in what order.
//
// The next list of a pass keeps each member once: its record carries the
// pass that queued it, so queueing costs one record look-up and no search.
// This holds for the dependants a group's members contribute too, so a
// member reached through two members of a group is recomputed once.
//
// A sweep from a start also records a plan of its visits (SweepPlan.h); the
// sweeps after it from that start (the moves of a drag) replay the plan while
// the structure is what it was, visiting the same members in the same order
// with the same routines, and hand over to the passes, in the state they
// would be in, where it is not.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/KindIds.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/SweepPlan.h"
#include "platform/Hooks.h"

namespace {

KVL_HOOK_SLOT(MovingPointStepper, s_movingPointStepper, "SetMovingPointStepper", "objects/Scheme.h");

// Numbers the passes of every sweep; a record queued in pass n holds n.
std::uint64_t s_passCounter = 0;

using ObjVec = std::vector<CMyObj*>;

// Names no node of a plan: the entry was not looked up in one yet.
constexpr size_t kNoPlanNode = SIZE_MAX;

// A queued member with its record, found when it was queued, and its node in
// the plan being made (while one is).
struct Entry {
    CMyObj* obj;
    CDepData* record;
    size_t node = kNoPlanNode;
};
using EntryVec = std::vector<Entry>;

// The lists a sweep works in. They stay with the thread for the next sweep:
// fresh pages for the lists of a large figure would cost more than the
// sweep itself. A sweep run while another is under way (by one of its
// routines) takes lists of its own.
struct SweepLists {
    EntryVec lists[2]; // the pending and the next list
    EntryVec found;
    EntryVec held;
    ObjVec scratch;
    ObjVec first;
};

class SweepListsLease {
public:
    SweepListsLease()
    {
        auto& pool = Pool();
        if (pool.empty()) {
            m_lists = std::make_unique<SweepLists>();
        } else {
            m_lists = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~SweepListsLease()
    {
        for (EntryVec* v : {&m_lists->lists[0], &m_lists->lists[1], &m_lists->found, &m_lists->held})
            v->clear();
        m_lists->scratch.clear();
        m_lists->first.clear();
        Pool().push_back(std::move(m_lists));
    }
    SweepListsLease(const SweepListsLease&) = delete;
    SweepListsLease& operator=(const SweepListsLease&) = delete;

    SweepLists& Get() { return *m_lists; }

private:
    static std::vector<std::unique_ptr<SweepLists>>& Pool()
    {
        thread_local std::vector<std::unique_ptr<SweepLists>> pool;
        return pool;
    }
    std::unique_ptr<SweepLists> m_lists;
};

// How far ahead of the visit a pass starts fetching members.
constexpr size_t kLookAhead = 16;
// Above this many members a scheme's records and objects no longer stay in
// the caches between two moves. Below it fetching ahead only costs time,
// from the next dependants and from a plan alike.
constexpr int kLookAheadMembers = 16384;
// How many visits ahead a replay fetches what the plan says they read.
constexpr size_t kPlanFetchAhead = 16;

void FromVec(const ObjVec& v, CObList& list)
{
    list.RemoveAll();
    for (CMyObj* obj : v)
        list.AddTail(obj);
}

// The member's record handed to the map as a hint while its routine runs,
// and dropped after it however the routine ends.
class RecordHint {
public:
    RecordHint(CMapPtrToPtr& records, const CMyObj* obj, CDepData* record) : m_records(records)
    {
        m_records.SetHint(obj, record);
    }
    ~RecordHint() { m_records.DropHint(); }
    RecordHint(const RecordHint&) = delete;
    RecordHint& operator=(const RecordHint&) = delete;

private:
    CMapPtrToPtr& m_records;
};

// The routines of the two kinds met last; a figure's members mostly share
// kinds, and a construction's members often alternate between two (a
// segment and the point on it). A routine registered meanwhile (by a
// routine the sweep ran) empties it.
class UpdateCache {
public:
    UpdateFunction Get(int kind)
    {
        if (UpdateRoutinesVersion() != m_version) {
            m_version = UpdateRoutinesVersion();
            m_slots[0].valid = m_slots[1].valid = false;
        }
        for (const Slot& slot : m_slots)
            if (slot.valid && slot.kind == kind)
                return slot.fn;
        Slot& slot = m_slots[m_next];
        m_next ^= 1;
        slot = {true, kind, LookupUpdateFunction(kind)};
        return slot.fn;
    }

private:
    struct Slot {
        bool valid = false;
        int kind = 0;
        UpdateFunction fn = nullptr;
    };
    Slot m_slots[2];
    unsigned m_next = 0;
    unsigned long long m_version = UpdateRoutinesVersion();
};

// The union of the rectangles a sweep recomputed, written out once: the
// rectangle's fields would be read back at once after each write. Kept as
// (left, top, -right, -bottom), so that one minimum of four lanes takes a
// rectangle in; it starts inside out (right < left), so that it holds a
// rectangle once it has taken one. A rectangle taken is not empty, so its
// right and bottom are above INT_MIN, and their negations fit.
class RectUnion {
public:
    [[gnu::always_inline]] void Take(const CRect& r)
    {
#if defined(__SSE2__)
        // The sides are read one by one: the routine that wrote them wrote
        // them so, and one load of all four would wait until those writes
        // reached the cache instead of taking them on the way.
        const __m128i v = _mm_setr_epi32(r.left, r.top, -r.right, -r.bottom);
        const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_sides));
        const __m128i lower = _mm_cmpgt_epi32(held, v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_sides),
                         _mm_or_si128(_mm_and_si128(lower, v), _mm_andnot_si128(lower, held)));
#else
        m_sides[0] = std::min<LONG>(m_sides[0], r.left);
        m_sides[1] = std::min<LONG>(m_sides[1], r.top);
        m_sides[2] = std::min<LONG>(m_sides[2], -r.right);
        m_sides[3] = std::min<LONG>(m_sides[3], -r.bottom);
#endif
    }

    // dirty := its union with what was taken.
    void WriteTo(CRect* dirty) const
    {
        const CRect held(m_sides[0], m_sides[1], -m_sides[2], -m_sides[3]);
        if (held.right > held.left)
            dirty->UnionRect(*dirty, held);
    }

private:
    static_assert(sizeof(CRect) == 4 * sizeof(LONG));
    alignas(16) LONG m_sides[4] = {std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max(),
                       std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
};

// Where a replay hands over to the passes: before visit's checks, after its
// routine, or after the motor stepped its point.
enum class HandOverAt { Visit, Routine, Step };

class Sweeper {
public:
    Sweeper(CScheme& scheme, CRect* dirty, CMyObj* motor)
        : m_scheme(scheme), m_dirty(dirty), m_motor(motor),
          m_lookAheadDependents(scheme.GetMemberCount() > kLookAheadMembers)
    {
    }

    // The lists this sweep works in.
    SweepLists& Lists() { return m_lists.Get(); }

    // The sweep records what it queues and visits into builder.
    void Record(SweepPlanBuilder* builder) { m_builder = builder; }

    // Starts a next list: members entered from now on are queued once.
    void BeginList()
    {
        m_pass = ++s_passCounter;
        m_minNext = LLONG_MAX;
    }

    // found: the entry comes from the start list or a visit's dependants,
    // not from a pending list, which a plan records. Inlined: every member
    // queued passes here, one held over again in each pass, and a call
    // would save and restore most registers for the rare growth of a list.
    [[gnu::always_inline]] void QueueEntry(Entry entry, EntryVec& next, bool found = false)
    {
        if (m_builder != nullptr) {
            if (entry.node == kNoPlanNode)
                entry.node = m_builder->NodeOf(entry.obj, entry.record);
            if (!m_builder->QueueOnce(entry.node, m_pass, found))
                return; // queued already
        } else {
            if (entry.record->m_queuedInPass == m_pass)
                return; // queued already
            entry.record->m_queuedInPass = m_pass;
        }
        next.push_back(entry);
        // Met again only in a later pass: start fetching what its visit reads.
        __builtin_prefetch(entry.obj);
        // In a scheme too large for the caches, also its first dependant,
        // whose record that visit asks it for: in a chain this overlaps the
        // look-ups of two successive members. In a small one it would only
        // cost time.
        if (m_lookAheadDependents) {
            const CMyObjList& dependents = entry.record->m_dependents;
            if (POSITION first = dependents.GetHeadPosition())
                __builtin_prefetch(dependents.GetAt(first));
        }
        if (entry.record->m_level < m_minNext)
            m_minNext = entry.record->m_level;
    }

    void Queue(CMyObj* obj, EntryVec& next)
    {
        // Not a member of this scheme (or no object at all): skipped.
        if (CDepData* record = m_scheme.MemberRecord(obj))
            QueueEntry({obj, record}, next, true);
    }

    void QueueDependents(const CDepData* record, EntryVec& next)
    {
        const CMyObjList& dependents = record->m_dependents;
        if (dependents.GetCount() <= 2) {
            for (POSITION pos = dependents.GetHeadPosition(); pos != nullptr;)
                Queue(dependents.GetNext(pos), next);
            return;
        }
        // Many: the objects, which remember their records, are fetched
        // ahead of the look-ups.
        ObjVec& scratch = m_lists.Get().scratch;
        scratch.clear();
        for (POSITION pos = dependents.GetHeadPosition(); pos != nullptr;)
            scratch.push_back(dependents.GetNext(pos));
        QueueAll(scratch, next);
    }

    // Looks the records up first (fetching the objects, which remember
    // them, ahead), then queues them (fetching the records ahead), so the
    // memory waits overlap.
    void QueueAll(const ObjVec& objects, EntryVec& next)
    {
        const size_t count = objects.size();
        EntryVec& found = m_lists.Get().found;
        found.clear();
        for (size_t i = 0; i < count && i < kLookAhead; ++i)
            __builtin_prefetch(objects[i]);
        for (size_t i = 0; i < count; ++i) {
            if (i + kLookAhead < count)
                __builtin_prefetch(objects[i + kLookAhead]);
            if (CDepData* record = m_scheme.MemberRecord(objects[i])) {
                __builtin_prefetch(record, 1);
                found.push_back({objects[i], record});
            }
        }
        for (const Entry& entry : found)
            QueueEntry(entry, next, true);
    }

    // One pass over pending (emptied) into next, which may hold members.
    bool Pass(long long level, EntryVec& pending, EntryVec& next)
    {
        BeginList();
        m_matched = false;
        if (!next.empty()) {
            // Swapped, not moved: both keep their storage from pass to pass.
            EntryVec& held = m_lists.Get().held;
            held.swap(next);
            next.clear();
            for (const Entry& entry : held)
                QueueEntry(entry, next);
            held.clear();
        }
        return VisitAll(level, pending, next);
    }

    // Replays plan, made on the structure the scheme has now (IsCurrent), or
    // hands over to the passes where it finds that it no longer stands.
    void Replay(const SweepPlan& plan)
    {
        const std::uint64_t epoch = SchemeStructureEpoch();
        const std::uint64_t version = m_scheme.m_records.Version();
        auto changed = [&] { return SchemeStructureEpoch() != epoch || m_scheme.m_records.Version() != version; };
        const size_t count = plan.visits.size();
        const bool fetch = !plan.fetch.empty();
        for (size_t i = 0; fetch && i < count && i < kPlanFetchAhead; ++i)
            FetchForecastStep(plan.visits[i].obj, plan.visits[i].record, plan.fetch[i]);
        const SweepPlanGroup* group = plan.groups.data();
        for (size_t i = 0; i < count; ++i) {
            if (fetch && i + kPlanFetchAhead < count) {
                const SweepPlanVisit& ahead = plan.visits[i + kPlanFetchAhead];
                FetchForecastStep(ahead.obj, ahead.record, plan.fetch[i + kPlanFetchAhead]);
            }
            const SweepPlanVisit& visit = plan.visits[i];
            CMyObj* obj = visit.obj;
            CDepData* record = visit.record;
            const bool isGroup = (visit.flags & kPlanVisitGroup) != 0;
            if (!VisitAsPlanned(visit) || (isGroup && !GroupAsPlanned(plan, *group++, obj)))
                return HandOver(plan, i, HandOverAt::Visit, nullptr);
            if (visit.update != nullptr) {
                Unite(obj);
                CMyObj* result = nullptr;
                {
                    const RecordHint hint(m_scheme.m_records, obj, record);
                    result = visit.update(obj);
                }
                if ((result != nullptr && result != obj) || changed())
                    return HandOver(plan, i, HandOverAt::Routine, result);
                Unite(obj);
            }
            if ((visit.flags & kPlanVisitMoving) != 0 && StepMovingPoint(obj, record) && changed())
                return HandOver(plan, i, HandOverAt::Step, nullptr);
        }
        ++TheSweepPlanCounts().replays;
    }

    bool Matched() const { return m_matched; }
    long long LowestQueuedLevel() const { return m_minNext; }

    // dirty := its union with what the passes recomputed.
    void WriteDirty()
    {
        m_union.WriteTo(m_dirty);
    }

private:
    // Visits pending (emptied) into next; whether next holds anything.
    bool VisitAll(long long level, EntryVec& pending, EntryVec& next)
    {
        const size_t count = pending.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kLookAhead < count) {
                const Entry& ahead = pending[i + kLookAhead];
                __builtin_prefetch(ahead.obj);
                __builtin_prefetch(ahead.record);
                // The update routine looks the member's record up again.
                m_scheme.m_records.Prefetch(ahead.obj);
            }
            if (i + kLookAhead / 2 < count) {
                // Fetched by now: the record names what the routine reads next.
                const CDepData* near = pending[i + kLookAhead / 2].record;
                __builtin_prefetch(near->m_params.GetData());
                __builtin_prefetch(near->m_masters.GetHeadPosition());
            }
            if (!WaitsOrDrops(level, pending[i], next))
                Visit(level, pending[i], next);
        }
        pending.clear();
        return !next.empty();
    }

    // The member's rectangle joins the union unless it is empty. Inlined: a
    // visit unites twice.
    [[gnu::always_inline]] void Unite(CMyObj* obj)
    {
        CRect r;
        obj->GetBoundingRect(&r);
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        m_union.Take(r);
    }

    // A member not of the pass's level waits for a later pass, or is
    // dropped below it (it could never be met again); whether it was not.
    // Inlined: most of a pass's pending members only wait.
    [[gnu::always_inline]] bool WaitsOrDrops(long long level, const Entry& entry, EntryVec& next)
    {
        const CDepData* record = entry.record;
        if (record->m_level == level)
            return false;
        if (record->m_level > level)
            QueueEntry(entry, next);
        return true;
    }

    void Visit(long long level, Entry entry, EntryVec& next)
    {
        if (WaitsOrDrops(level, entry, next))
            return;
        CDepData* record = entry.record;
        m_matched = true;
        CMyObj* obj = entry.obj;
        const UpdateFunction update = m_updates.Get(record->m_depKind);
        if (m_builder != nullptr) {
            // Asked once: the visit's queueing asks again (QueueOut).
            m_classified = obj;
            m_classifiedGroup = GroupOf(obj);
            m_builder->BeginVisit(entry.node, update, m_classifiedGroup != nullptr);
        }
        if (update == nullptr) {
            if (m_builder != nullptr)
                m_builder->RoutineRan(obj, record);
            AfterUpdate(obj, record, next);
            return;
        }
        Unite(obj);
        CMyObj* result = nullptr;
        {
            // The routine looks the record up again: it is answered
            // without a probe (any change of the map drops the hint).
            const RecordHint hint(m_scheme.m_records, obj, record);
            result = update(obj);
        }
        AfterRoutine(entry, result, next);
    }

    // The rest of a visit once its routine gave result.
    void AfterRoutine(const Entry& entry, CMyObj* result, EntryVec& next)
    {
        CMyObj* obj = entry.obj;
        CDepData* record = entry.record;
        if (result != nullptr && result != obj) {
            // The replacement holds the member's record now; one that is not
            // in the scheme ends the visit. The member replaced may be gone.
            if (m_builder != nullptr)
                m_builder->Abandon();
            // The replacement may stand where the member stood: the member's
            // answer to whether it is a group is not the replacement's.
            m_classified = nullptr;
            obj = result;
            record = m_scheme.GetRecord(obj);
        } else if (m_builder != nullptr) {
            m_builder->RoutineRan(obj, record);
        }
        Unite(obj);
        if (record == nullptr)
            return;
        AfterUpdate(obj, record, next);
    }

    void AfterUpdate(CMyObj* obj, CDepData* record, EntryVec& next)
    {
        StepMovingPoint(obj, record);
        QueueOut(obj, record, next);
    }

    // The motor's step of its own moving points; whether it stepped.
    bool StepMovingPoint(CMyObj* obj, const CDepData* record)
    {
        if (m_motor == nullptr || s_movingPointStepper == nullptr || record->m_depKind != kMoving ||
            record->m_masters.IsEmpty() || record->m_masters.GetTail() != m_motor)
            return false;
        s_movingPointStepper(obj, &m_scheme);
        return true;
    }

    // obj as a group, or null. Whether an object is a group is a matter of
    // its class: the answers for the two classes met last are kept, which
    // spares the walk up the class's bases.
    CGroupObj* GroupOf(CMyObj* obj)
    {
        if (obj == nullptr)
            return nullptr;
        const CRuntimeClass* cls = obj->GetRuntimeClass();
        for (const KnownClass& known : m_knownClasses)
            if (known.cls == cls)
                return known.isGroup ? static_cast<CGroupObj*>(obj) : nullptr;
        KnownClass& known = m_knownClasses[m_nextKnownClass];
        m_nextKnownClass ^= 1;
        known = {cls, AsGroup(obj) != nullptr};
        return known.isGroup ? static_cast<CGroupObj*>(obj) : nullptr;
    }

    // Queues what is built on the visited member: on a group's members, then
    // on the member itself.
    void QueueOut(CMyObj* obj, const CDepData* record, EntryVec& next)
    {
        CGroupObj* const group = obj == m_classified ? m_classifiedGroup : GroupOf(obj);
        m_classified = nullptr;
        if (group != nullptr) {
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;) {
                CMyObj* member = group->m_members.GetNext(pos);
                CDepData* own = m_scheme.MemberRecord(member);
                if (m_builder != nullptr)
                    m_builder->GroupMember(member, own);
                if (own != nullptr)
                    QueueDependents(own, next);
            }
        }
        QueueDependents(record, next);
        if (m_builder != nullptr)
            m_builder->EndVisit();
    }

    // The visited member and its record are as the plan found them.
    static bool VisitAsPlanned(const SweepPlanVisit& visit)
    {
        const CDepData* record = visit.record;
        return record->m_level == visit.level && record->m_depKind == visit.depKind &&
               visit.obj->m_kind == visit.objKind &&
               ListedAsPlanned(record->m_dependents, visit.listedCount, visit.listedStamp);
    }

    // The group's members are the ones the plan recorded, with their
    // records and the same dependants each.
    static bool GroupAsPlanned(const SweepPlan& plan, const SweepPlanGroup& planned, CMyObj* obj)
    {
        const auto* group = static_cast<const CGroupObj*>(obj);
        std::uint32_t at = planned.begin;
        for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr; ++at) {
            CMyObj* member = group->m_members.GetNext(pos);
            if (at == planned.end)
                return false;
            const SweepPlanGroupMember& expected = plan.groupMembers[at];
            if (member != expected.member)
                return false;
            const CDepData* own = expected.record;
            if (own != nullptr && !ListedAsPlanned(own->m_dependents, expected.listedCount, expected.listedStamp))
                return false;
        }
        return at == planned.end;
    }

    // The entry is still its member's: one whose record went away, or that
    // no longer holds it, would be a member deleted or withdrawn.
    bool IsLive(const Entry& entry) const { return m_scheme.GetRecord(entry.obj) == entry.record; }

    // Goes on as the passes from where the replay of visit stopped (at).
    void HandOver(const SweepPlan& plan, size_t visit, HandOverAt at, CMyObj* result);

    CScheme& m_scheme;
    CRect* m_dirty;
    CMyObj* m_motor;
    bool m_lookAheadDependents;
    SweepPlanBuilder* m_builder = nullptr;
    // The member whose visit found out whether it is a group, and the answer.
    const CMyObj* m_classified = nullptr;
    CGroupObj* m_classifiedGroup = nullptr;
    UpdateCache m_updates;
    struct KnownClass {
        const CRuntimeClass* cls = nullptr;
        bool isGroup = false;
    };
    KnownClass m_knownClasses[2];
    unsigned m_nextKnownClass = 0;
    SweepListsLease m_lists;
    std::uint64_t m_pass = 0;
    bool m_matched = false;
    long long m_minNext = LLONG_MAX;
    RectUnion m_union;
};

// The passes after one at level (the second of its level or not) whose
// pending list is done, while more are pending; see the file comment.
void RunPasses(Sweeper& sweeper, long long level, bool second, EntryVec* pending, EntryVec* next, bool more)
{
    bool secondOfPairNext = !second;
    while (more) {
        long long passLevel = secondOfPairNext ? level : level + 1;
        bool isSecond = secondOfPairNext;
        if (!sweeper.Matched() && sweeper.LowestQueuedLevel() > passLevel) {
            passLevel = sweeper.LowestQueuedLevel();
            isSecond = false;
        }
        level = passLevel;
        std::swap(pending, next);
        more = sweeper.Pass(level, *pending, *next);
        secondOfPairNext = !isSecond;
    }
}

void Sweeper::HandOver(const SweepPlan& plan, size_t visit, HandOverAt at, CMyObj* result)
{
    ++TheSweepPlanCounts().handOvers;
    SweepResumeState state;
    ResumeStateOf(plan, visit, state);
    auto entryOf = [&plan](std::uint32_t node) { return Entry{plan.nodes[node].obj, plan.nodes[node].record}; };
    // A replay queues nothing before it hands over: the lists are empty.
    EntryVec* pending = &Lists().lists[0];
    EntryVec* next = &Lists().lists[1];
    // The pass's next list as the passes hold it, marked as theirs.
    BeginList();
    m_matched = state.matched;
    for (std::uint32_t node : state.next) {
        const Entry entry = entryOf(node);
        if (IsLive(entry)) {
            entry.record->m_queuedInPass = m_pass;
            next->push_back(entry);
        }
    }
    m_minNext = state.lowestQueued;
    for (size_t i = state.position + 1; i < state.pending.size(); ++i) {
        const Entry entry = entryOf(state.pending[i]);
        if (IsLive(entry))
            pending->push_back(entry);
    }
    const Entry here = entryOf(state.pending[state.position]);
    const bool replaced = result != nullptr && result != here.obj;
    if (at == HandOverAt::Visit) {
        if (IsLive(here))
            Visit(state.level, here, *next);
    } else {
        m_matched = true;
        if (at == HandOverAt::Routine && (replaced || IsLive(here)))
            AfterRoutine(here, result, *next);
        else if (at == HandOverAt::Routine)
            Unite(here.obj); // it left the scheme: nothing more of it is read
        else if (IsLive(here))
            QueueOut(here.obj, here.record, *next);
    }
    const bool more = VisitAll(state.level, *pending, *next);
    RunPasses(*this, state.level, state.second, pending, next, more);
}

// The plan was made on the structure the scheme has now.
bool IsCurrent(const SweepPlan& plan, const CScheme& scheme, const CMyObjList& start)
{
    if (!plan.ready || plan.recordsVersion != scheme.m_records.Version() || plan.epoch != SchemeStructureEpoch() ||
        plan.routinesVersion != UpdateRoutinesVersion() ||
        !StartAsPlanned(plan, start))
        return false;
    for (std::uint32_t node : plan.unvisited)
        if (plan.nodes[node].record->m_level != plan.nodes[node].level)
            return false;
    return true;
}

// The sweep from a start list at the given level; see the file comment.
CRect* RunSweep(CScheme& scheme, CRect* dirty, const CMyObjList& start, long long level, CMyObj* motor,
                bool withPlan)
{
    dirty->SetRectEmpty();
    Sweeper sweeper(scheme, dirty, motor);
    SweepPlan* plan = withPlan ? &SweepPlanFor(&scheme, &start, level, motor) : nullptr;
    if (plan != nullptr && plan->ready) {
        if (IsCurrent(*plan, scheme, start)) {
            const unsigned long long handOvers = TheSweepPlanCounts().handOvers;
            sweeper.Replay(*plan);
            // A plan that no longer stands is made again by a later sweep.
            if (TheSweepPlanCounts().handOvers != handOvers)
                plan->Drop();
            sweeper.WriteDirty();
            return dirty;
        }
    }
    // A sweep that no plan stands for makes one: a drag's first move, and
    // the first after the figure changed.
    std::optional<SweepPlanBuilder> builder;
    if (plan != nullptr && plan->MayRecord()) {
        builder.emplace(*plan, start, scheme.m_records.Version(), scheme.GetMemberCount() > kLookAheadMembers);
        sweeper.Record(&*builder);
    }
    EntryVec* pending = &sweeper.Lists().lists[0];
    EntryVec* next = &sweeper.Lists().lists[1];
    ObjVec& first = sweeper.Lists().first;
    first.reserve(static_cast<size_t>(start.GetCount()));
    for (POSITION pos = start.GetHeadPosition(); pos != nullptr;)
        first.push_back(start.GetNext(pos));
    pending->reserve(first.size());
    sweeper.BeginList();
    sweeper.QueueAll(first, *pending);
    const bool more = sweeper.Pass(level, *pending, *next);
    RunPasses(sweeper, level, true, pending, next, more); // the first pass stands alone
    if (builder && !builder->Finish(scheme.m_records.Version()))
        plan->Drop();
    sweeper.WriteDirty();
    return dirty;
}

} // namespace

void SetMovingPointStepper(MovingPointStepper fn) { s_movingPointStepper = fn; }

// --- The sweep ------------------------------------------------------------------

bool CScheme::UpdateLevel(int level, CObList& pending, CObList& next, CRect* dirty)
{
    return UpdateLevelForMotion(level, pending, next, dirty, nullptr);
}

bool CScheme::UpdateLevelForMotion(int level, CObList& pending, CObList& next, CRect* dirty, CMyObj* motor)
{
    Sweeper sweeper(*this, dirty, motor);
    auto entries = [this](CObList& list) {
        EntryVec v;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            auto* obj = static_cast<CMyObj*>(list.GetNext(pos));
            if (CDepData* record = GetRecord(obj))
                v.push_back({obj, record});
        }
        return v;
    };
    EntryVec p = entries(pending);
    EntryVec n = entries(next);
    pending.RemoveAll();
    const bool more = sweeper.Pass(level, p, n);
    sweeper.WriteDirty();
    next.RemoveAll();
    for (const Entry& entry : n)
        next.AddTail(entry.obj);
    return more;
}

CRect* CScheme::Sweep(CRect* dirty, const CMyObjList& start, long long level, CMyObj* motor, bool withPlan)
{
    return RunSweep(*this, dirty, start, level, motor, withPlan && SweepPlansEnabled());
}

CRect* CScheme::SweepDependents(CRect* dirty, CMyObj* obj, CMyObj* motor)
{
    const CDepData* record = GetRecord(obj);
    if (record == nullptr) {
        dirty->SetRectEmpty();
        return dirty;
    }
    return Sweep(dirty, record->m_dependents, static_cast<long long>(record->m_level) + 1, motor, true);
}

CRect* CScheme::UpdateDependents(CRect* dirty, CMyObj* obj) { return SweepDependents(dirty, obj, nullptr); }

CRect* CScheme::UpdateDependentsForMotion(CRect* dirty, CMyObj* motor) { return SweepDependents(dirty, motor, motor); }

CRect* CScheme::UpdateAll(CRect* dirty)
{
    CMyObjList start;
    std::unordered_set<const CMyObj*> seen;
    auto addDependents = [&](const CDepData* record) {
        for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
            CMyObj* dependent = record->m_dependents.GetNext(pos);
            if (seen.insert(dependent).second)
                start.AddTail(dependent);
        }
    };
    for (POSITION pos = m_base.GetHeadPosition(); pos != nullptr;) {
        CMyObj* base = m_base.GetNext(pos);
        const CDepData* record = GetRecord(base);
        if (record == nullptr)
            continue;
        addDependents(record);
        if (CGroupObj* group = AsGroup(base)) {
            for (POSITION m = group->m_members.GetHeadPosition(); m != nullptr;)
                if (const CDepData* own = GetRecord(group->m_members.GetNext(m)))
                    addDependents(own);
        }
    }
    // The start list is made anew each time: no plan is kept of it.
    return Sweep(dirty, start, 1, nullptr, false);
}

// --- Update chains -------------------------------------------------------------

void CScheme::CollectMastersUpTo(CMyObj* to, int level, CObList& out) const
{
    if (GetRecord(to) == nullptr)
        return;
    std::unordered_set<const CMyObj*> in;
    for (POSITION pos = out.GetHeadPosition(); pos != nullptr;)
        in.insert(static_cast<CMyObj*>(out.GetNext(pos)));
    ObjVec stack{to};
    while (!stack.empty()) {
        CMyObj* obj = stack.back();
        stack.pop_back();
        if (!in.insert(obj).second)
            continue;
        out.AddTail(obj);
        const CDepData* record = GetRecord(obj);
        if (record == nullptr || record->m_level <= level)
            continue;
        ObjVec masters;
        for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;) {
            CMyObj* master = record->m_masters.GetNext(pos);
            const CDepData* own = GetRecord(master);
            if (own != nullptr && own->m_level >= level)
                masters.push_back(master);
        }
        stack.insert(stack.end(), masters.rbegin(), masters.rend());
    }
}

void CScheme::CollectDependentsWithin(CMyObj* from, int level, CObList& within, CObList& chain) const
{
    std::unordered_set<const CMyObj*> allowed;
    for (POSITION pos = within.GetHeadPosition(); pos != nullptr;)
        allowed.insert(static_cast<CMyObj*>(within.GetNext(pos)));
    std::unordered_set<const CMyObj*> inChain;
    for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;)
        inChain.insert(static_cast<CMyObj*>(chain.GetNext(pos)));
    std::unordered_set<const CMyObj*> visited;
    ObjVec stack{from};
    while (!stack.empty()) {
        CMyObj* obj = stack.back();
        stack.pop_back();
        const CDepData* record = GetRecord(obj);
        if (record == nullptr || !visited.insert(obj).second)
            continue;
        CMyObj* added = obj;
        if (record->m_depKind == kGroupMember && !record->m_masters.IsEmpty() && record->m_masters.GetHead() != nullptr)
            added = record->m_masters.GetHead();
        if (inChain.insert(added).second)
            chain.AddTail(added);
        ObjVec children;
        if (CGroupObj* group = AsGroup(obj)) {
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;) {
                CMyObj* member = group->m_members.GetNext(pos);
                if (allowed.count(member) != 0)
                    children.push_back(member);
            }
        }
        if (record->m_level < level) {
            for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
                CMyObj* dependent = record->m_dependents.GetNext(pos);
                const CDepData* own = GetRecord(dependent);
                if (own != nullptr && own->m_level <= level && allowed.count(dependent) != 0)
                    children.push_back(dependent);
            }
        }
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

int CScheme::BuildUpdateChain(CMyObj* from, CMyObj* to, CObList& chain)
{
    const CDepData* fromRecord = GetRecord(from);
    const CDepData* toRecord = GetRecord(to);
    if (fromRecord == nullptr || toRecord == nullptr)
        return 0;
    CMyObjList within;
    CollectMastersUpTo(to, fromRecord->m_level, within);
    CollectDependentsWithin(from, toRecord->m_level, within, chain);
    SortByLevel(chain);
    if (!chain.IsEmpty())
        chain.RemoveHead();
    return chain.GetCount();
}

void CScheme::RunUpdateChain(CObList& chain)
{
    for (POSITION pos = chain.GetHeadPosition(); pos != nullptr; chain.GetNext(pos)) {
        auto* obj = static_cast<CMyObj*>(chain.GetAt(pos));
        const CDepData* record = GetRecord(obj);
        if (record == nullptr)
            continue;
        const UpdateFunction update = LookupUpdateFunction(record->m_depKind);
        if (update == nullptr)
            continue;
        CMyObj* result = update(obj);
        if (result != nullptr && result != obj)
            chain.SetAt(pos, result);
    }
}

void CScheme::ClearUpdateChains()
{
    for (const auto& [member, record] : m_records)
        if (member != nullptr)
            static_cast<CMyObj*>(member)->ClearUpdateChain();
}

void CScheme::UpdateTransforms()
{
    ObjVec members;
    for (const auto& [member, record] : m_records)
        members.push_back(static_cast<CMyObj*>(member));
    for (CMyObj* member : members) {
        if (!IsOfHigherClass(member, HigherClass::Transform))
            continue;
        const CDepData* record = GetRecord(member);
        if (record == nullptr)
            continue;
        if (const UpdateFunction update = LookupUpdateFunction(record->m_depKind))
            update(member);
    }
}

void CScheme::SortByLevel(CObList& list) const
{
    ObjVec v = ObjectListToVector(list);
    std::stable_sort(v.begin(), v.end(),
                     [this](const CMyObj* a, const CMyObj* b) { return GetLevel(a) < GetLevel(b); });
    FromVec(v, list);
}
