// Joining objects to schemes, merging schemes, raising levels, rebinding
// members and handing function dependants over.
//
// A join is checked before anything changes: a kind conflict (message
// 1094), an object that belongs to a scheme none of its masters is in, and a
// master that is the object itself or depends on it are refused with nothing
// done, so a refused join never leaves a merge or a new base member behind.
#include <algorithm>
#include <climits>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// "Σχήμα (περιλλαμβάνει μια συλλογή εξαρτημένων σχημάτων)"

// obj already holds a record of another kind in its scheme: message 1094.
bool ConflictsWithOwnKind(CMyObj* obj, int depKind)
{
    CScheme* scheme = obj->m_scheme;
    const CDepData* record = scheme != nullptr ? scheme->GetRecord(obj) : nullptr;
    // A record of kind 0 is compared like any other, so an obj recorded with kind 0 and joined
    // with a non-zero kind is a conflict too. Without a record there is nothing to conflict with,
    // and no message appears.
    if (record == nullptr || record->m_depKind == depKind)
        return false;
    scheme->ReportKindConflict(obj, record->m_depKind, depKind);
    return true;
}

// master is obj or is built on obj: the join would close a cycle.
bool WouldCloseCycle(const CMyObj* master, const CMyObj* obj)
{
    if (master == obj)
        return true;
    // Dependencies are looked up within one scheme, so masters in another scheme or in none pass
    // here. The order of arguments matters: the question is whether master is built on obj, not
    // the reverse.
    return obj->m_scheme != nullptr && master->m_scheme == obj->m_scheme && obj->m_scheme->DependsOn(obj, master);
}

} // namespace

// --- Raising levels -------------------------------------------------------------

void CScheme::RaiseLevels(CMyObj* obj, int level)
{
    NoteSchemeStructureChange();
    // The level a member must reach is the given level plus the longest path
    // to it from obj (a dependant one above, a group member level with its
    // group). The part of the scheme below obj is walked once and settled in
    // topological order, so shared paths cost nothing extra and a cycle ends
    // the walk: the members on it, and what is built on them, stay as they are.
    if (GetRecord(obj) == nullptr)
        return;
    // One member reached by the walk. An edge's step is 1 for a dependant and 0 for a group
    // member. The target is wider than m_level so that adding steps cannot overflow, and it starts
    // at the minimum so that the first edge settled sets it.
    struct Node {
        CDepData* record = nullptr;
        int waiting = 0;       // edges from unsettled members
        long long target = LLONG_MIN;
        std::vector<std::pair<CMyObj*, int>> edges; // child, step
    };
    std::unordered_map<CMyObj*, Node> nodes;
    std::vector<CMyObj*> stack{obj};
    nodes[obj].record = GetRecord(obj);
    while (!stack.empty()) {
        CMyObj* current = stack.back();
        stack.pop_back();
        // This reference stays good while addEdge inserts further nodes, because a rehash of an
        // unordered_map moves no elements.
        Node& node = nodes[current];
        auto addEdge = [&](CMyObj* child, int step) {
            CDepData* record = GetRecord(child);
            // Edges back to obj are dropped, so the starting node waits for nothing and can be
            // settled first even when a cycle runs through it.
            if (record == nullptr || child == obj)
                return;
            node.edges.emplace_back(child, step);
            auto [it, fresh] = nodes.try_emplace(child);
            if (fresh) {
                it->second.record = record;
                stack.push_back(child);
            }
            // Each edge is counted, also when the child was met before. A child listed twice is
            // thus counted twice here and taken off twice below, which keeps the two in step.
            ++it->second.waiting;
        };
        if (CGroupObj* group = AsGroup(current); group != nullptr && current->m_kind == kGroup) {
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
                addEdge(group->m_members.GetNext(pos), 0);
        }
        for (POSITION pos = node.record->m_dependents.GetHeadPosition(); pos != nullptr;)
            addEdge(node.record->m_dependents.GetNext(pos), 1);
    }
    nodes[obj].target = level;
    std::vector<CMyObj*> ready{obj};
    while (!ready.empty()) {
        CMyObj* current = ready.back();
        ready.pop_back();
        Node& node = nodes[current];
        const int reached = static_cast<int>(std::min<long long>(node.target, INT_MAX));
        // Levels only rise, but the targets passed on start from the given level, not from
        // m_level. With level 3 for an obj already at 5, obj stays at 5 and a direct dependant is
        // asked for just 4. Callers that want the dependants above obj's present level pass the
        // larger of the two.
        node.record->m_level = std::max(node.record->m_level, reached);
        for (const auto& [child, step] : node.edges) {
            Node& next = nodes[child];
            next.target = std::max(next.target, node.target + step);
            // A child is settled once its last incoming edge is in, so its target is final. Say
            // obj gets 2, A depends on obj, and B on both obj and A: A gets 3, B first sees 3 from
            // obj, then 4 from A, and is settled at 4.
            if (--next.waiting == 0)
                ready.push_back(child);
        }
    }
}

// --- Adding masters to members ---------------------------------------------------

void CScheme::ReportKindConflict(CMyObj* obj, int oldKind, int newKind)
{
    CString objKind;
    obj->GetKindName(objKind);
    CString oldName;
    CString newName;
    GetKindNameNoK(oldKind, oldName);
    GetKindNameNoK(newKind, newName);
    MessageBoxFormat3(kKindConflictText, objKind, oldName, newName);
}

// Links a further master to a member that already has its record here, extending its masters and
// parameters instead of replacing them as RebindMember does. An obj without a record counts as
// success with nothing done; false means a kind conflict, a master without a record, or a cycle.
bool CScheme::AddMasterToMember(CMyObj* master, CMyObj* obj, int depKind, CVec<CVnt>* params)
{
    CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return true;
    if (record->m_depKind != depKind) {
        ReportKindConflict(obj, record->m_depKind, depKind);
        return false;
    }
    // The master needs its own record in this scheme before the call, which is why JoinScheme
    // first adds it as a base member or merges the two schemes.
    CDepData* masterRecord = GetRecord(master);
    if (masterRecord == nullptr || WouldCloseCycle(master, obj))
        return false;
    record->AddMaster(master);
    masterRecord->AddDependent(obj);
    // The first parameter is overwritten with the new master's index, so this has to follow
    // AddMaster, and the caller's array changes with it.
    if (depKind == kPointMatch && params != nullptr && params->GetCount() > 0)
        (*params)[0] = CVnt(IndexOfObject(record->m_masters, master));
    if (params != nullptr)
        record->m_params.AppendAll(*params);
    // A member at 2 given a master at 4 moves to 5; given a master at 1 it stays at 2. Starting
    // from the larger value also pushes its dependants above it.
    RaiseLevels(obj, std::max(record->m_level, masterRecord->m_level + 1));
    return true;
}

// The many-master form of AddMasterToMember, with the same meaning of true and false. The
// parameters are appended as given, with no index written into them.
bool CScheme::AddMastersToMember(CObList& masters, CMyObj* obj, int depKind, CVec<CVnt>* params)
{
    CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return true;
    if (record->m_depKind != depKind) {
        ReportKindConflict(obj, record->m_depKind, depKind);
        return false;
    }
    const std::vector<CMyObj*> list = ObjectListToVector(masters);
    // The whole list is checked before the first link is made, so a bad master late in the list
    // leaves no half-made links. The loop below relies on this when it uses each master's record
    // unchecked.
    for (CMyObj* master : list)
        if (GetRecord(master) == nullptr || WouldCloseCycle(master, obj))
            return false;
    for (CMyObj* master : list) {
        record->AddMaster(master);
        GetRecord(master)->AddDependent(obj);
    }
    if (params != nullptr)
        record->m_params.AppendAll(*params);
    // Widened before the 1 is added, so a master at INT_MAX does not overflow. Masters at 1, 4 and
    // 2 ask for level 5.
    const long long above = static_cast<long long>(MaxLevel(masters)) + 1;
    RaiseLevels(obj, std::max(record->m_level, static_cast<int>(std::min<long long>(above, INT_MAX))));
    return true;
}

// --- Joins ---------------------------------------------------------------------------

CScheme* JoinScheme(CMyObj* master, CMyObj* obj, int depKind, CVec<CVnt>* params)
{
    if (master == nullptr || obj == nullptr || WouldCloseCycle(master, obj))
        return nullptr;
    CScheme* s = master->m_scheme;
    CScheme* t = obj->m_scheme;
    // Checked while t still exists and before any member is added or merged, since the later kind
    // check in AddMasterToMember would come after those changes.
    if (t != nullptr && ConflictsWithOwnKind(obj, depKind))
        return nullptr;
    if (s == nullptr && t == nullptr)
        return NewScheme(master, obj, depKind, params);
    if (s == nullptr) {
        if (t->AddBaseMember(master) == nullptr)
            return nullptr;
        return t->AddMasterToMember(master, obj, depKind, params) ? t : nullptr;
    }
    if (t == nullptr) {
        s->AddMember(master, obj, depKind, params);
        // AddMember's outcome is read from obj itself: the join worked if obj now names s as its
        // scheme.
        return obj->m_scheme == s ? s : nullptr;
    }
    if (s != t) {
        CPtrVec<CSchemeConnection> none;
        // The master's scheme survives and t is deleted here, so t must not be used after this
        // call.
        s->MergeScheme(t, none);
    }
    return s->AddMasterToMember(master, obj, depKind, params) ? s : nullptr;
}

// Sorts masters by scheme and, on the way, merges the schemes it meets into the first one. Returns
// 1 when no master is without a scheme, 3 when none has one, and 2 for a mixture. Null masters are
// skipped.
int ClassifyMastersSchemes(CObList& masters, CObList& free)
{
    CScheme* s = nullptr;
    bool anyInScheme = false;
    const std::vector<CMyObj*> list = ObjectListToVector(masters);
    for (CMyObj* master : list) {
        if (master == nullptr)
            continue;
        CScheme* own = master->m_scheme;
        if (own == nullptr) {
            free.AddTail(master);
            continue;
        }
        anyInScheme = true;
        if (s == nullptr) {
            s = own;
        } else if (own != s) {
            CPtrVec<CSchemeConnection> none;
            s->MergeScheme(own, none);
        }
    }
    if (free.IsEmpty())
        return 1;
    if (!anyInScheme)
        return 3;
    // In case 2 the surviving scheme itself heads the list of free masters. The caller has to take
    // it off before treating the rest as drawing objects.
    free.AddHead(s);
    return 2;
}

// Builds a scheme from the first master and obj through NewScheme, then links the other masters
// one by one, entering those without a record as base members. Returns null for an empty list or
// when NewScheme gives none.
CScheme* NewSchemeFromMasters(CObList& masters, CMyObj* obj, int depKind, CVec<CVnt>* params)
{
    NoteSchemeStructureChange();
    if (masters.IsEmpty())
        return nullptr;
    const std::vector<CMyObj*> list = ObjectListToVector(masters);
    CScheme* scheme = NewScheme(list.front(), obj, depKind, params);
    if (scheme == nullptr)
        return nullptr;
    CDepData* record = scheme->GetRecord(obj);
    for (size_t i = 1; i < list.size(); ++i) {
        CMyObj* master = list[i];
        if (master == nullptr || master == obj)
            continue;
        CDepData* own = scheme->GetRecord(master);
        if (own == nullptr)
            own = scheme->AddBaseMember(master);
        if (own == nullptr)
            break; // no record: the rest would have none to use
        own->AddDependent(obj);
        record->m_masters.AddTail(master);
    }
    return scheme;
}

// Joins obj to several masters at once: refusals first, then the masters are brought into one
// scheme, then obj is added or gains them as further masters. Returns the common scheme, or null.
CScheme* JoinSchemeMany(CObList& masters, CMyObj* obj, int depKind, CVec<CVnt>* params)
{
    if (masters.IsEmpty() || obj == nullptr)
        return nullptr;
    const std::vector<CMyObj*> list = ObjectListToVector(masters);
    CScheme* t = obj->m_scheme;
    bool tAmongMasters = false;
    bool anyInScheme = false;
    for (CMyObj* master : list) {
        if (master == nullptr || WouldCloseCycle(master, obj))
            return nullptr;
        anyInScheme = anyInScheme || master->m_scheme != nullptr;
        tAmongMasters = tAmongMasters || (t != nullptr && master->m_scheme == t);
    }
    if (t != nullptr && anyInScheme && !tAmongMasters)
        return nullptr; // obj belongs to a scheme none of its masters is in
    if (t != nullptr && ConflictsWithOwnKind(obj, depKind))
        return nullptr;

    CMyObjList free;
    // This may merge t into another scheme and delete it. Below, t is used only in case 3, where
    // no master had a scheme and so no merge took place; the other paths read obj->m_scheme
    // afresh.
    const int how = ClassifyMastersSchemes(masters, free);
    if (how == 2) {
        auto* s = static_cast<CScheme*>(free.RemoveHead());
        for (POSITION pos = free.GetHeadPosition(); pos != nullptr;) {
            CMyObj* master = free.GetNext(pos);
            // The scheme is tested again because a master listed twice is also twice in free, and
            // the first round may already have entered it.
            if (master->m_scheme == nullptr && s->AddBaseMember(master) == nullptr)
                return nullptr;
        }
    } else if (how == 3) {
        if (t == nullptr)
            return NewSchemeFromMasters(masters, obj, depKind, params);
        for (CMyObj* master : list)
            if (master->m_scheme == nullptr && t->AddBaseMember(master) == nullptr)
                return nullptr;
    }
    // By now the masters share one scheme, so the first one's stands for the rest.
    CScheme* r = list.front()->m_scheme;
    if (r == nullptr)
        return nullptr;
    if (obj->m_scheme == nullptr) {
        r->AddMemberWithMasters(masters, obj, depKind, params);
        return obj->m_scheme == r ? r : nullptr;
    }
    if (obj->m_scheme == r)
        return r->AddMastersToMember(masters, obj, depKind, params) ? r : nullptr;
    return nullptr;
}

// --- Merging --------------------------------------------------------------------

CSchemeConnection* NewSchemeConnection(CMyObj* obj, CObList& masters, int depKind, const CVec<CVnt>* params)
{
    // The connection holds its own lists of masters and parameters, so the caller may change its
    // lists afterwards. MergeScheme applies connections without freeing them.
    auto* connection = new (std::nothrow) CSchemeConnection;
    if (connection == nullptr) {
        ErrorOutOfMemory(kSchemeOutOfMemoryText);
        return nullptr;
    }
    connection->m_object = obj;
    for (CMyObj* master : ObjectListToVector(masters))
        connection->m_masters.AddTail(master);
    connection->m_depKind = depKind;
    if (params != nullptr)
        connection->m_params = *params;
    return connection;
}

// Moves the members, records and base list of other into this scheme and deletes other, so
// pointers to it are dead afterwards. The connections are applied last, when members from both
// sides can be found here.
void CScheme::MergeScheme(CScheme* other, CPtrVec<CSchemeConnection>& connections)
{
    if (other == nullptr || other == this)
        return;
    for (const auto& [member, record] : other->m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        Enter(obj, static_cast<CDepData*>(record));
    }
    for (POSITION pos = other->m_base.GetHeadPosition(); pos != nullptr;)
        m_base.AddTail(other->m_base.GetNext(pos));
    // The records now belong to this scheme. The map is emptied before the delete below, which
    // would otherwise free them along with other.
    other->m_records.RemoveAll();
    other->m_base.RemoveAll();
    if (m_doc != nullptr)
        m_doc->RemoveScheme(other);
    if (other->m_doc != nullptr && other->m_doc != m_doc && CDrawingBase::IsLiveDocument(other->m_doc))
        other->m_doc->RemoveScheme(other);
    delete other;
    for (int i = 0; i < connections.GetCount(); ++i)
        ApplyConnection(connections[i]);
}

// Makes an existing member dependent as the connection describes: its kind and parameters are
// replaced, while the new masters are added behind those it has. A member without a record here is
// passed over.
void CScheme::ApplyConnection(CSchemeConnection* connection)
{
    NoteSchemeStructureChange();
    if (connection == nullptr)
        return;
    CMyObj* obj = connection->m_object;
    CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return;
    RemoveObject(m_base, obj);
    record->m_depKind = connection->m_depKind;
    for (POSITION pos = connection->m_masters.GetHeadPosition(); pos != nullptr;)
        record->m_masters.AddTail(connection->m_masters.GetNext(pos));
    record->m_params = connection->m_params;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;) {
        CMyObj* master = record->m_masters.GetNext(pos);
        if (master != obj)
            AddDependentTo(master, obj);
    }
    RaiseLevels(obj, MaxLevel(record->m_masters) + 1);
}

// --- Rebinding and handing over ------------------------------------------------------

void CScheme::DetachFromMasters(CMyObj* obj)
{
    NoteSchemeStructureChange();
    CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;) {
        if (CDepData* own = GetRecord(record->m_masters.GetNext(pos))) {
            // Repeated because obj may stand in the list more than once. Only the masters' side is
            // cleared; obj's own list of masters is left to the caller.
            while (POSITION at = own->m_dependents.Find(obj))
                own->m_dependents.RemoveAt(at);
        }
    }
}

// Gives obj a single new master in place of the ones it had, with a new kind and new parameters.
// Unlike the joins it accepts a change of kind; a missing record or a cycle makes it return with
// nothing changed.
void CScheme::RebindMember(CMyObj* master, CMyObj* obj, int depKind, CVec<CVnt>* params)
{
    NoteSchemeStructureChange();
    CDepData* record = GetRecord(obj);
    CDepData* masterRecord = GetRecord(master);
    if (record == nullptr || masterRecord == nullptr || WouldCloseCycle(master, obj))
        return;
    if (depKind != 0 && record->m_depKind == 0)
        RemoveObject(m_base, obj);
    // Has to run before the list of masters is emptied, since it walks that list, and before
    // AddDependent, or it would take out the new link when master was already one of the old ones.
    DetachFromMasters(obj);
    record->m_masters.RemoveAll();
    record->m_masters.AddTail(master);
    masterRecord->AddDependent(obj);
    record->m_depKind = depKind;
    record->m_params.RemoveAll();
    if (params != nullptr)
        record->m_params = *params;
    // The level is never lowered: a member at 6 rebound to a master at 1 stays at 6.
    RaiseLevels(obj, masterRecord->m_level + 1);
}

// Hands the dependants of kind kFunctionPara from one member to another and leaves those of other
// kinds where they are. Both need records here. If to is built on from, or on a member of the
// group from, nothing moves, as the new links could close a cycle.
void CScheme::TransferFunctionDependents(CMyObj* to, CMyObj* from)
{
    NoteSchemeStructureChange();
    CDepData* toRecord = GetRecord(to);
    CDepData* fromRecord = GetRecord(from);
    if (toRecord == nullptr || fromRecord == nullptr || to == from)
        return;
    if (CGroupObj* group = AsGroup(from); group != nullptr && DescendsFromAny(group->m_members, to))
        return;
    if (DependsOn(from, to))
        return;
    std::vector<CMyObj*> moved;
    for (POSITION pos = fromRecord->m_dependents.GetHeadPosition(); pos != nullptr;) {
        CMyObj* dependent = fromRecord->m_dependents.GetNext(pos);
        CDepData* own = GetRecord(dependent);
        if (own == nullptr || own->m_depKind != kFunctionPara)
            continue;
        toRecord->AddDependent(dependent);
        // Replaced in place, so the order of the dependant's masters, and any index into it, stays
        // as it was.
        if (POSITION at = own->m_masters.Find(from))
            own->m_masters.SetAt(at, to);
        moved.push_back(dependent);
    }
    // Taken out only after the walk, so the list does not change under the position being
    // followed.
    for (CMyObj* dependent : moved)
        RemoveObject(fromRecord->m_dependents, dependent);
    // Once nothing links from to the scheme any more, its record is freed and it leaves the
    // scheme; the object itself lives on.
    if (fromRecord->m_masters.IsEmpty() && fromRecord->m_dependents.IsEmpty()) {
        m_records.RemoveKey(from);
        delete fromRecord;
        RemoveObject(m_base, from);
        from->m_scheme = nullptr;
    }
    // The level of to stays the same, but its new dependants must lie above it: with to at 4, one
    // that came over at 3 rises to 5.
    RaiseLevels(to, toRecord->m_level);
    ClearUpdateChains();
}

// Brings from's scheme into this one first, because the transfer needs both records in the same
// scheme. That other scheme is deleted by the merge.
void CScheme::MergeAndTransfer(CMyObj* to, CMyObj* from)
{
    if (from == nullptr)
        return;
    if (from->m_scheme != nullptr && from->m_scheme != this) {
        CPtrVec<CSchemeConnection> none;
        MergeScheme(from->m_scheme, none);
    }
    TransferFunctionDependents(to, from);
}

void CScheme::WithdrawMember(CMyObj* obj)
{
    CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return;
    // Needs obj's record to find the masters, so it comes before the record is removed and freed.
    DetachFromMasters(obj);
    m_records.RemoveKey(obj);
    delete record;
    RemoveObject(m_base, obj);
    if (obj->m_scheme == this)
        obj->m_scheme = nullptr;
    obj->ClearUpdateChain();
}
