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
#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Hooks.h"

namespace {

MovingPointStepper s_movingPointStepper = nullptr;
[[maybe_unused]] const bool kMovingPointHookListed = ListHook(
    "SetMovingPointStepper", "objects/Scheme.h", [] { return s_movingPointStepper != nullptr; });

// Numbers the passes of every sweep; a record queued in pass n holds n.
std::uint64_t s_passCounter = 0;

using ObjVec = std::vector<CMyObj*>;

// A queued member with its record, found when it was queued.
struct Entry {
    CMyObj* obj;
    CDepData* record;
};
using EntryVec = std::vector<Entry>;

// How far ahead of the visit a pass starts fetching members.
constexpr size_t kLookAhead = 16;
// Above this many members a scheme's records and objects no longer stay in
// the caches between two moves.
constexpr int kLookAheadMembers = 16384;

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

// The routine of the kind met last; a figure's members mostly share kinds.
class UpdateCache {
public:
    UpdateFunction Get(int kind)
    {
        if (!m_valid || kind != m_kind) {
            m_kind = kind;
            m_fn = LookupUpdateFunction(kind);
            m_valid = true;
        }
        return m_fn;
    }

private:
    bool m_valid = false;
    int m_kind = 0;
    UpdateFunction m_fn = nullptr;
};

class Sweeper {
public:
    Sweeper(CScheme& scheme, CRect* dirty, CMyObj* motor)
        : m_scheme(scheme), m_dirty(dirty), m_motor(motor),
          m_lookAheadDependents(scheme.GetMemberCount() > kLookAheadMembers)
    {
    }

    // Starts a next list: members entered from now on are queued once.
    void BeginList()
    {
        m_pass = ++s_passCounter;
        m_minNext = LLONG_MAX;
    }

    void QueueEntry(const Entry& entry, EntryVec& next)
    {
        if (entry.record->m_queuedInPass == m_pass)
            return; // queued already
        entry.record->m_queuedInPass = m_pass;
        next.push_back(entry);
        // Met again only in a later pass: start fetching what its visit reads.
        __builtin_prefetch(entry.obj);
        // In a scheme too large for the caches, also the map slot and object
        // of its first dependant, which that visit looks up: in a chain this
        // overlaps the look-ups of two successive members. In a small one it
        // would only cost time.
        if (m_lookAheadDependents) {
            const CMyObjList& dependents = entry.record->m_dependents;
            if (POSITION first = dependents.GetHeadPosition()) {
                CMyObj* dependent = dependents.GetAt(first);
                m_scheme.m_records.Prefetch(dependent);
                __builtin_prefetch(dependent);
            }
        }
        if (entry.record->m_level < m_minNext)
            m_minNext = entry.record->m_level;
    }

    void Queue(CMyObj* obj, EntryVec& next)
    {
        // Not a member of this scheme (or no object at all): skipped.
        if (CDepData* record = m_scheme.GetRecord(obj))
            QueueEntry({obj, record}, next);
    }

    void QueueDependents(const CDepData* record, EntryVec& next)
    {
        const CMyObjList& dependents = record->m_dependents;
        if (dependents.GetCount() <= 2) {
            for (POSITION pos = dependents.GetHeadPosition(); pos != nullptr;)
                Queue(dependents.GetNext(pos), next);
            return;
        }
        // Many: their map slots are fetched ahead of the look-ups.
        m_scratch.clear();
        for (POSITION pos = dependents.GetHeadPosition(); pos != nullptr;)
            m_scratch.push_back(dependents.GetNext(pos));
        QueueAll(m_scratch, next);
    }

    // Looks the records up first (fetching map slots ahead), then queues
    // them (fetching the records ahead), so the memory waits overlap.
    void QueueAll(const ObjVec& objects, EntryVec& next)
    {
        const size_t count = objects.size();
        m_found.clear();
        for (size_t i = 0; i < count && i < kLookAhead; ++i)
            m_scheme.m_records.Prefetch(objects[i]);
        for (size_t i = 0; i < count; ++i) {
            if (i + kLookAhead < count)
                m_scheme.m_records.Prefetch(objects[i + kLookAhead]);
            if (CDepData* record = m_scheme.GetRecord(objects[i])) {
                __builtin_prefetch(record, 1);
                m_found.push_back({objects[i], record});
            }
        }
        for (const Entry& entry : m_found)
            QueueEntry(entry, next);
    }

    // One pass over pending (emptied) into next, which may hold members.
    bool Pass(long long level, EntryVec& pending, EntryVec& next)
    {
        BeginList();
        m_matched = false;
        if (!next.empty()) {
            // Swapped, not moved: both keep their storage from pass to pass.
            m_held.swap(next);
            next.clear();
            for (const Entry& entry : m_held)
                QueueEntry(entry, next);
            m_held.clear();
        }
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
            Visit(level, pending[i], next);
        }
        pending.clear();
        return !next.empty();
    }

    bool Matched() const { return m_matched; }
    long long LowestQueuedLevel() const { return m_minNext; }

    // dirty := its union with what the passes recomputed.
    void WriteDirty()
    {
        if (m_any)
            m_dirty->UnionRect(*m_dirty, CRect(m_left, m_top, m_right, m_bottom));
    }

private:
    // The union is kept in locals and written out once (WriteDirty): the
    // rectangle fields are read back at once after each write otherwise.
    void Unite(CMyObj* obj)
    {
        CRect r;
        obj->GetBoundingRect(&r);
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        if (!m_any) {
            m_left = r.left;
            m_top = r.top;
            m_right = r.right;
            m_bottom = r.bottom;
            m_any = true;
            return;
        }
        m_left = std::min<LONG>(m_left, r.left);
        m_top = std::min<LONG>(m_top, r.top);
        m_right = std::max<LONG>(m_right, r.right);
        m_bottom = std::max<LONG>(m_bottom, r.bottom);
    }

    void Visit(long long level, Entry entry, EntryVec& next)
    {
        CDepData* record = entry.record;
        if (record->m_level != level) {
            if (record->m_level > level)
                QueueEntry(entry, next);
            return; // below the pass: it could never be met again
        }
        m_matched = true;
        CMyObj* obj = entry.obj;
        if (const UpdateFunction update = m_updates.Get(record->m_depKind)) {
            Unite(obj);
            CMyObj* result = nullptr;
            {
                // The routine looks the record up again: it is answered
                // without a probe (any change of the map drops the hint).
                const RecordHint hint(m_scheme.m_records, obj, record);
                result = update(obj);
            }
            if (result != nullptr && result != obj) {
                // The replacement holds the member's record now; one that
                // is not in the scheme ends the visit.
                obj = result;
                record = m_scheme.GetRecord(obj);
            }
            Unite(obj);
            if (record == nullptr)
                return;
        }
        if (m_motor != nullptr && s_movingPointStepper != nullptr && record->m_depKind == kMoving &&
            !record->m_masters.IsEmpty() && record->m_masters.GetTail() == m_motor) {
            s_movingPointStepper(obj, &m_scheme);
        }
        if (CGroupObj* group = AsGroup(obj)) {
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
                if (const CDepData* own = m_scheme.GetRecord(group->m_members.GetNext(pos)))
                    QueueDependents(own, next);
        }
        QueueDependents(record, next);
    }

    CScheme& m_scheme;
    CRect* m_dirty;
    CMyObj* m_motor;
    bool m_lookAheadDependents;
    UpdateCache m_updates;
    ObjVec m_scratch;
    EntryVec m_found;
    EntryVec m_held;
    std::uint64_t m_pass = 0;
    bool m_matched = false;
    long long m_minNext = LLONG_MAX;
    bool m_any = false;
    LONG m_left = 0;
    LONG m_top = 0;
    LONG m_right = 0;
    LONG m_bottom = 0;
};

// The sweep from a start list at the given level; see the file comment.
CRect* RunSweep(CScheme& scheme, CRect* dirty, const CMyObjList& start, long long level, CMyObj* motor)
{
    dirty->SetRectEmpty();
    Sweeper sweeper(scheme, dirty, motor);
    EntryVec lists[2];
    EntryVec* pending = &lists[0];
    EntryVec* next = &lists[1];
    ObjVec first;
    first.reserve(static_cast<size_t>(start.GetCount()));
    for (POSITION pos = start.GetHeadPosition(); pos != nullptr;)
        first.push_back(start.GetNext(pos));
    pending->reserve(first.size());
    sweeper.BeginList();
    sweeper.QueueAll(first, *pending);
    bool more = sweeper.Pass(level, *pending, *next);
    bool secondOfPairNext = false; // the first pass stands alone
    while (more) {
        long long passLevel = secondOfPairNext ? level : level + 1;
        bool second = secondOfPairNext;
        if (!sweeper.Matched() && sweeper.LowestQueuedLevel() > passLevel) {
            passLevel = sweeper.LowestQueuedLevel();
            second = false;
        }
        level = passLevel;
        std::swap(pending, next);
        more = sweeper.Pass(level, *pending, *next);
        secondOfPairNext = !second;
    }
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

CRect* CScheme::Sweep(CRect* dirty, const CMyObjList& start, long long level, CMyObj* motor)
{
    return RunSweep(*this, dirty, start, level, motor);
}

CRect* CScheme::UpdateDependents(CRect* dirty, CMyObj* obj)
{
    const CDepData* record = GetRecord(obj);
    if (record == nullptr) {
        dirty->SetRectEmpty();
        return dirty;
    }
    return Sweep(dirty, record->m_dependents, static_cast<long long>(record->m_level) + 1, nullptr);
}

CRect* CScheme::UpdateDependentsForMotion(CRect* dirty, CMyObj* motor)
{
    const CDepData* record = GetRecord(motor);
    if (record == nullptr) {
        dirty->SetRectEmpty();
        return dirty;
    }
    return Sweep(dirty, record->m_dependents, static_cast<long long>(record->m_level) + 1, motor);
}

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
    return Sweep(dirty, start, 1, nullptr);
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
