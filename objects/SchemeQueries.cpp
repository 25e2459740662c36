// Read-only questions about a scheme: neighbours, descent, collections,
// levels, labels and vertex hits. Walks keep a visited set, so they end on
// damaged (cyclic) records and visit shared parts once.
#include <map>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

namespace {



bool ListHolds(CObList& list, const CMyObj* obj) { return list.Find(obj) != nullptr; }

// A label binding's parameters: kTextLabel, the mode (0 vertex, 1 whole
// object), the 1-based vertex or side number.
bool IsLabelRecord(const CDepData* record, int mode)
{
    // The count is tested before the parameters are read, so after a true answer callers can read
    // m_params[2] without a check of their own.
    return record != nullptr && record->m_depKind == kText && record->m_params.GetCount() >= 3 &&
           record->m_params[0].GetInt() == kTextLabel && record->m_params[1].GetInt() == mode;
}

// Appends to out (once) obj and everything reached from it through group
// membership and dependants, in depth-first order.
void CollectReached(const CScheme& scheme, CMyObj* obj, CObList& out, ObjSet& inOut, ObjSet& expanded)
{
    // An explicit stack replaces recursion, so long chains of dependants do not use up the call
    // stack.
    std::vector<CMyObj*> stack{obj};
    while (!stack.empty()) {
        CMyObj* current = stack.back();
        stack.pop_back();
        if (current == nullptr)
            continue;
        // Two sets are needed. inOut keeps duplicates out of the list, while expanded stops a
        // second walk through the same object. An object that was in the list beforehand is
        // therefore not added again, yet its dependants are still followed.
        if (inOut.insert(current).second)
            out.AddTail(current);
        if (!expanded.insert(current).second)
            continue;
        std::vector<CMyObj*> children;
        if (CGroupObj* group = AsGroup(current)) {
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
                children.push_back(group->m_members.GetNext(pos));
        }
        if (const CDepData* record = scheme.GetRecord(current)) {
            for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;)
                children.push_back(record->m_dependents.GetNext(pos));
        }
        // Children go on in reverse so that the first one is popped first. For children A and B, B
        // is pushed before A, and everything new below A is listed before B.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

// The object must not be null.
bool IsShownMember(const CMyObj* obj) { return !obj->IsHidden() && !obj->IsSuppressed(); }

} // namespace

// --- Neighbours --------------------------------------------------------------------

CMyObj* CScheme::GetMasterAt(const CMyObj* obj, int i) const
{
    CDepData* record = GetRecord(obj);
    return record != nullptr ? GetObjectAt(record->m_masters, i) : nullptr;
}

CMyObj* CScheme::GetDependentAt(const CMyObj* obj, int i) const
{
    CDepData* record = GetRecord(obj);
    return record != nullptr ? GetObjectAt(record->m_dependents, i) : nullptr;
}

bool CScheme::IsBaseMember(const CMyObj* obj) const
{
    // Decided by the dependence kind alone; the level is not looked at.
    const CDepData* record = GetRecord(obj);
    return record != nullptr && record->m_depKind == 0;
}

bool CScheme::HasNoDependents(const CMyObj* obj) const
{
    // An object that is not a member also gives true, unlike in IsBaseMember, so true does not
    // prove membership.
    const CDepData* record = GetRecord(obj);
    return record == nullptr || record->m_dependents.IsEmpty();
}

bool CScheme::IsDependentOf(const CMyObj* master, const CMyObj* obj) const
{
    const CDepData* record = GetRecord(master);
    return record != nullptr && record->m_dependents.Find(obj) != nullptr;
}

bool CScheme::HasMasterIn(const CMyObj* obj, CObList& list) const
{
    // Looks at direct masters only, not at the masters of masters.
    const CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return false;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;)
        if (ListHolds(list, record->m_masters.GetNext(pos)))
            return true;
    return false;
}

// Looks for one object that depends directly on both obj and master and has the given dependence
// kind. For D with masters M and O, asking about M and O succeeds if D's kind matches.
bool CScheme::HasDependentOfKindWithMaster(const CMyObj* master, const CMyObj* obj, int depKind) const
{
    const CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return false;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
        const CDepData* own = GetRecord(record->m_dependents.GetNext(pos));
        if (own != nullptr && own->m_depKind == depKind && own->m_masters.Find(master) != nullptr)
            return true;
    }
    return false;
}

// Controls are tolerated as well as text labels. True is also the answer when there are no
// dependants or when obj is not a member.
bool CScheme::HasOnlyLabelDependents(const CMyObj* obj) const
{
    const CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return true;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
        const CMyObj* dependent = record->m_dependents.GetNext(pos);
        if (dependent == nullptr)
            continue;
        if (!IsTextLabelMember(dependent) && !IsOfHigherClass(dependent, HigherClass::Control))
            return false;
    }
    return true;
}

// --- Descent -------------------------------------------------------------------------

bool CScheme::DependsOn(const CMyObj* obj, const CMyObj* other) const
{
    // The walk goes downwards from obj, so the answer is true when other is reached from obj, not
    // the reverse. If B is built on A, DependsOn(A, B) is true. An object reaches itself, even
    // without a record.
    if (obj == nullptr)
        return false;
    if (obj == other)
        return true;
    CMyObjList reached;
    ObjSet inReached;
    ObjSet expanded;
    CollectReached(*this, const_cast<CMyObj*>(obj), reached, inReached, expanded);
    return inReached.count(other) != 0;
}

// The list items are the starting points and obj is the one looked for, so a list that contains
// obj itself gives true.
bool CScheme::DescendsFromAny(CObList& list, const CMyObj* obj) const
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (DependsOn(AsObj(list.GetNext(pos)), obj))
            return true;
    return false;
}

bool CScheme::IsDescendant(const CMyObj* obj, const CMyObj* other) const
{
    // Comparing levels first saves the walk. With obj at level 2 and other at level 1 the answer
    // is false at once. Equal levels still pass, so a member counts as its own descendant.
    const CDepData* own = GetRecord(other);
    return own != nullptr && own->m_level >= GetLevel(obj) && DependsOn(obj, other);
}

// The same test as IsDescendant, run in the scheme of first. If second has no record in that
// scheme the answer is false.
bool DescendsFrom(const CMyObj* first, const CMyObj* second)
{
    if (first == nullptr || first->m_scheme == nullptr)
        return false;
    const CScheme* scheme = first->m_scheme;
    const CDepData* own = scheme->GetRecord(second);
    return own != nullptr && own->m_level >= scheme->GetLevel(first) && scheme->DependsOn(first, second);
}

bool ListItemDescendsFrom(CObList& list, int i, int j)
{
    CMyObj* first = GetObjectAtClamped(list, i);
    CMyObj* second = GetObjectAtClamped(list, j);
    return first != nullptr && second != nullptr && DescendsFrom(first, second);
}

// --- Collections ------------------------------------------------------------------

void CScheme::AppendMembers(CObList& out) const
{
    for (const auto& [member, record] : m_records)
        out.AddTail(AsObj(static_cast<CMyObj*>(member)));
}

void CScheme::AppendMembersNotIn(CObList& exclude, CObList& out) const
{
    // The exclusions become a set once, so each member costs one lookup and not a pass through the
    // list.
    const ObjSet excluded = ObjectListToSet(exclude);
    for (const auto& [member, record] : m_records)
        if (excluded.count(static_cast<CMyObj*>(member)) == 0)
            out.AddTail(static_cast<CMyObj*>(member));
}

void CScheme::CollectDependents(CMyObj* obj, CObList& out) const
{
    // What out already holds is not appended a second time, though the walk still passes through
    // it.
    ObjSet inOut = ObjectListToSet(out);
    ObjSet expanded;
    CollectReached(*this, obj, out, inOut, expanded);
}

void CScheme::CollectWithDependents(CObList& in, CObList& out) const
{
    ObjSet inOut = ObjectListToSet(out);
    ObjSet expanded;
    // The input is copied before anything is appended, so growth of out cannot affect the reading
    // even if both are the same list. The two sets are shared by all starting objects, so a part
    // reached from several of them appears once.
    std::vector<CMyObj*> objects;
    for (POSITION pos = in.GetHeadPosition(); pos != nullptr;)
        objects.push_back(AsObj(in.GetNext(pos)));
    for (CMyObj* obj : objects)
        CollectReached(*this, obj, out, inOut, expanded);
}

// Collects the members nothing is built on. Group members are left out, since their group stands
// for them, and a group is left out in turn as soon as one of its members has dependants.
void CScheme::CollectLeaves(CObList& out) const
{
    for (const auto& [member, value] : m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        const auto* record = static_cast<const CDepData*>(value);
        if (!record->m_dependents.IsEmpty() || record->m_depKind == kGroupMember)
            continue;
        if (CGroupObj* group = AsGroup(obj); group != nullptr && obj->m_kind == kGroup) {
            bool used = false;
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr && !used;)
                used = !HasNoDependents(group->m_members.GetNext(pos));
            if (used)
                continue;
        }
        out.AddTail(obj);
    }
}

void CScheme::CollectNonGroupMembers(CObList& out) const
{
    for (const auto& [member, value] : m_records)
        if (static_cast<const CDepData*>(value)->m_depKind != kGroupMember)
            out.AddTail(static_cast<CMyObj*>(member));
    // The whole list is sorted, including entries the caller had put there before.
    SortByLevel(out);
}

int CScheme::CollectMembersOfKind(int kind, CPtrVec<CMyObj>& out, const CMyObj* except) const
{
    for (const auto& [member, value] : m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        if (obj != except && obj->m_kind == kind)
            out.Add(obj);
    }
    // This is the size of out, so entries present before the call are counted too.
    return out.GetCount();
}

void CScheme::CollectMembersOfKindWithFreeDependents(const CMyObj* like, CObList& out) const
{
    if (like == nullptr)
        return;
    for (const auto& [member, value] : m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        // The object like is itself a candidate and is listed if it is a member that qualifies.
        if (obj->m_kind == like->m_kind && HasOnlyLabelDependents(obj))
            out.AddTail(obj);
    }
}

// Lists members level by level and adds the size of each level to counts. With three points at
// level 0 and two segments at level 1, counts gets 3 and 2, maxCount becomes 3, and the first
// three entries of out are the points.
void CScheme::GroupByConnection(CObList& out, CVec<int>& counts, int* maxCount) const
{
    std::map<int, std::vector<CMyObj*>> byLevel;
    for (const auto& [member, value] : m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        const auto* record = static_cast<const CDepData*>(value);
        // The level's entry is created even if nothing is put in it, so a level that holds only
        // group members gives a count of 0 and does not end the loop below early.
        std::vector<CMyObj*>& at = byLevel[record->m_level];
        if (record->m_depKind != kGroupMember)
            at.push_back(obj);
        // Group members are listed at the level of their group, not at their own. They were
        // skipped above, so they do not appear twice on account of their own records.
        if (CGroupObj* group = AsGroup(obj)) {
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
                if (CMyObj* m = group->m_members.GetNext(pos))
                    at.push_back(m);
        }
    }
    *maxCount = 0;
    // Stops at the first level that has no entry, so the levels have to run on from 0 without a
    // gap to be listed in full.
    for (int level = 0;; ++level) {
        const auto found = byLevel.find(level);
        if (found == byLevel.end())
            break;
        const int size = static_cast<int>(found->second.size());
        counts.Add(size);
        if (size > *maxCount)
            *maxCount = size;
        for (CMyObj* obj : found->second)
            out.AddTail(obj);
    }
}

// A single program curve gives false. A transform passes only if its kind is a special user kind
// and its record has a dependence kind. A scheme with neither gives true.
bool CScheme::AllTransformsBound() const
{
    for (const auto& [member, value] : m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        const auto* record = static_cast<const CDepData*>(value);
        if (IsOfHigherClass(obj, HigherClass::ProgramCurve))
            return false;
        if (IsOfHigherClass(obj, HigherClass::Transform) && (!IsSpecialUserKind(obj->m_kind) || record->m_depKind == 0))
            return false;
    }
    return true;
}

// --- Labels and picking ---------------------------------------------------------------

CMyObj* CScheme::FindLabelAt(const Ccmplx& p) const
{
    // Labels are matched by the position of the vertex they name, not by object, and the first
    // match in map order is returned. Only the first master is consulted.
    for (const auto& [member, value] : m_records) {
        const auto* record = static_cast<const CDepData*>(value);
        if (!IsLabelRecord(record, 0) || record->m_masters.IsEmpty())
            continue;
        CMyObj* master = record->m_masters.GetHead();
        if (master == nullptr)
            continue;
        // The stored number counts from 1 and GetPoint from 0, so a stored 3 asks for point 2.
        const Ccmplx vertex = master->GetPoint(record->m_params[2].GetInt() - 1, 0);
        if (PointsCoincide(vertex, p))
            return static_cast<CMyObj*>(member);
    }
    return nullptr;
}

bool CScheme::GetLabel(const CMyObj* obj, CString& out) const
{
    const CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return false;
    // A point takes any vertex label at its position, including one bound to a coinciding vertex
    // of another object. Other kinds use only whole-object labels among their own dependants. When
    // the answer is false, out is unchanged.
    if (obj->m_kind == kPoint) {
        const Ccmplx at = const_cast<CMyObj*>(obj)->GetPoint(0, 0);
        const CString* text = GetTextOfTextObject(FindLabelAt(at));
        if (text == nullptr)
            return false;
        out = *text;
        return true;
    }
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
        const CMyObj* dependent = record->m_dependents.GetNext(pos);
        if (!IsLabelRecord(GetRecord(dependent), 1))
            continue;
        if (const CString* text = GetTextOfTextObject(dependent)) {
            out = *text;
            return true;
        }
    }
    return false;
}

// Takes the first shown member of the given level that has a vertex at p, in map order, with no
// search for a closer one. It returns 1 for a hit, or 0 with out untouched.
int CScheme::FindVertexHit(const Ccmplx& p, VertexHit* out, int level) const
{
    for (const auto& [member, value] : m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        if (static_cast<const CDepData*>(value)->m_level != level || !IsShownMember(obj))
            continue;
        // SnapToVertex works on a copy, so every member is tested against the same p. A negative
        // result means that no vertex was hit.
        Ccmplx at = p;
        const int vertex = obj->SnapToVertex(at, 0);
        if (vertex < 0)
            continue;
        out->object = obj;
        out->vertex = vertex;
        out->part = 0;
        return 1;
    }
    return 0;
}
