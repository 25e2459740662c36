// Members leaving schemes: removal, replacement by another object, and the
// sub-construction operations that split a part off, subtract it or copy it.
//
// A member that leaves is also dropped from every record that still names
// it, so no record of a scheme names an object that is no longer a member
// (and perhaps no longer exists), whatever lists the callers hand in.
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "core/MyException.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// "Σχήμα (περιλλαμβάνει μια συλλογή εξαρτημένων σχημάτων)"

// Where the copies and split-off parts are moved, in world units.
const Ccmplx kMoveAside(0.1, -0.1);

// Only a group of kind 4 counts as a group here.
CGroupObj* AsKindGroup(const CMyObj* obj) { return obj != nullptr && obj->m_kind == kGroup ? AsGroup(obj) : nullptr; }

// The objects of list in order, each once, that are members of scheme.
std::vector<CMyObj*> MembersAmong(const CScheme& scheme, CObList& list)
{
    // The result is a snapshot, so callers can release entries or change the list while they loop
    // over it. Since each object comes once, a caller can fetch its record without meeting one
    // that an earlier duplicate has already moved or freed.
    std::vector<CMyObj*> v;
    ObjSet seen;
    for (CMyObj* obj : ObjectListToVector(list))
        if (scheme.GetRecord(obj) != nullptr && seen.insert(obj).second)
            v.push_back(obj);
    return v;
}

bool HasDependents(const CScheme& scheme, const CMyObj* obj)
{
    // An object without a record counts as having no dependants, the same answer as for a member
    // nothing is built on.
    const CDepData* record = scheme.GetRecord(obj);
    return record != nullptr && !record->m_dependents.IsEmpty();
}

bool AnyGroupMemberHasDependents(const CScheme& scheme, CGroupObj* group)
{
    for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
        if (HasDependents(scheme, group->m_members.GetNext(pos)))
            return true;
    return false;
}

// obj leaves the map (record freed) and the base list and has no scheme;
// its masters' lists are not touched.
void ReleaseEntry(CScheme& scheme, CMyObj* obj)
{
    // The record is fetched first because it can no longer be looked up once its key is gone. An
    // object with no record is left exactly as it is, base list and m_scheme included.
    CDepData* record = scheme.GetRecord(obj);
    if (record == nullptr)
        return;
    scheme.m_records.RemoveKey(obj);
    delete record;
    RemoveObject(scheme.m_base, obj);
    // The back pointer is cleared only if it still names this scheme, so an object already handed
    // to another scheme keeps its new owner.
    if (obj->m_scheme == &scheme)
        obj->m_scheme = nullptr;
}

// Deletes obj through its document (falling back on doc), or on its own.
void DeleteFromDocument(CMyObj* obj, CDrawingBase* doc)
{
    // The owner is tested for being live before it is called. If neither the object's own document
    // nor the fallback is usable, the object deletes itself.
    CDrawingBase* owner = obj->m_doc != nullptr ? obj->m_doc : doc;
    if (CDrawingBase::IsLiveDocument(owner))
        owner->DeleteObject(obj);
    else
        obj->Delete();
}

void DropNonMembersFrom(const CScheme& scheme, CMyObjList& list)
{
    NoteSchemeStructureChange();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the entry under test is remembered in at. Removing it
        // afterwards leaves pos on a node that is still in the list.
        const POSITION at = pos;
        if (scheme.GetRecord(list.GetNext(pos)) == nullptr)
            list.RemoveAt(at);
    }
}

// Masters, dependants and group members that are not members of scheme
// leave its records and groups.
void DropNonMembers(const CScheme& scheme)
{
    // Only the lists inside records and groups shrink here. The map itself gains and loses no key,
    // so looping over it stays valid.
    for (const auto& [member, value] : scheme.m_records) {
        auto* record = static_cast<CDepData*>(value);
        DropNonMembersFrom(scheme, record->m_masters);
        DropNonMembersFrom(scheme, record->m_dependents);
        if (CGroupObj* group = AsKindGroup(static_cast<CMyObj*>(member)))
            DropNonMembersFrom(scheme, group->m_members);
    }
}

void RemoveSchemeFromDocument(CScheme* scheme)
{
    if (CDrawingBase::IsLiveDocument(scheme->m_doc))
        scheme->m_doc->RemoveScheme(scheme);
}

// A scheme left without members is deleted; one left without anything
// built is dissolved; otherwise its unused base members leave it.
void DissolveOrPrune(CScheme* scheme)
{
    // Both this branch and DeleteIfTrivial can delete the scheme, so a caller must not touch it
    // after the call. Pruning runs only when DeleteIfTrivial returned false and the scheme still
    // exists.
    if (scheme->m_records.IsEmpty()) {
        RemoveSchemeFromDocument(scheme);
        delete scheme;
        return;
    }
    if (!scheme->DeleteIfTrivial())
        scheme->PruneBaseMembers();
}

} // namespace

// --- Removing ---------------------------------------------------------------------

bool CScheme::CanRemove(const CMyObj* obj) const
{
    // A group member is refused because it leaves together with its group. The group in turn is
    // refused while anything is built on one of its members, even if the group itself has no
    // dependants.
    const CDepData* record = GetRecord(obj);
    if (record == nullptr || !record->m_dependents.IsEmpty() || record->m_depKind == kGroupMember)
        return false;
    CGroupObj* group = AsKindGroup(obj);
    return group == nullptr || !AnyGroupMemberHasDependents(*this, group);
}

// Removes obj from the scheme and deletes it, along with its members if it is a group. If
// CanRemove refuses, nothing is removed and the caller gets no signal, so callers that need to
// know must ask first.
void CScheme::RemoveMember(CMyObj* obj)
{
    NoteSchemeStructureChange();
    if (!CanRemove(obj))
        return;
    // The control's set is shown again while the control still has its record and masters, which
    // the steps below take away.
    if (obj->m_kind == kHideCtrl && IsOfHigherClass(obj, HigherClass::HideControl))
        SetHideControlSetHidden(obj, false);
    // ReleaseEntry leaves the masters' lists alone, so obj has to be taken out of them here, while
    // its record still exists.
    DetachFromMasters(obj);
    if (CGroupObj* group = AsKindGroup(obj)) {
        // The members are copied out and the group's list is emptied before any of them is
        // deleted, so the group never holds a pointer to a deleted member. Members without a
        // record in this scheme are skipped and not deleted.
        const std::vector<CMyObj*> members = ObjectListToVector(group->m_members);
        group->m_members.RemoveAll();
        for (CMyObj* member : members) {
            if (member == nullptr || GetRecord(member) == nullptr)
                continue;
            ReleaseEntry(*this, member);
            DeleteFromDocument(member, m_doc);
        }
    }
    ReleaseEntry(*this, obj);
    DeleteFromDocument(obj, m_doc);
}

// --- Replacing --------------------------------------------------------------------

void CScheme::ReplaceMember(CMyObj* old, CMyObj* repl) { MoveMemberEntry(old, repl, true); }

// Hands old's record itself to repl, so level, dependence kind, masters and dependants carry over
// unchanged. What remains is to rename old to repl wherever else it is mentioned: update chains,
// the group's member list, the other records and, on request, the base list.
void CScheme::MoveMemberEntry(CMyObj* old, CMyObj* repl, bool takeBasePlace)
{
    NoteSchemeStructureChange();
    CDepData* record = GetRecord(old);
    if (record == nullptr || repl == nullptr || repl == old)
        return;
    // The list is taken before the map changes, so it still contains old and not the newly entered
    // repl. That is why the last loop skips old.
    const std::vector<CMyObj*> members = MembersInOrder();
    for (CMyObj* member : members)
        if (member != nullptr)
            member->ReplaceInUpdateChain(old, repl);
    m_records.RemoveKey(old);
    Enter(repl, record);
    if (old->m_scheme == this)
        old->m_scheme = nullptr;
    // A group keeps its own member list apart from the records, so it must be told separately. The
    // group is the first master of a member's record.
    if (record->m_depKind == kGroupMember && !record->m_masters.IsEmpty()) {
        CMyObj* master = record->m_masters.GetHead();
        if (master != nullptr && master->IsKindOf(RUNTIME_CLASS(CGroupObj)))
            static_cast<CGroupObj*>(master)->ReplaceMember(old, repl);
    }
    for (CMyObj* member : members) {
        if (member == old || member == nullptr)
            continue;
        if (CDepData* own = GetRecord(member))
            own->ReplaceObject(old, repl);
    }
    // ReplaceMember asks for this step, while ReplaceInAll passes false and leaves m_base as it
    // stands.
    if (takeBasePlace)
        ReplaceObjectInList(m_base, old, repl);
}

// Pairs the two lists by position. Lists of different length, say 2 and 3, are refused before
// anything changes. Each pair works on the records as the earlier pairs left them, and a pair
// whose replacement is null or the same object is skipped.
bool CScheme::ReplaceInAll(CObList& olds, CObList& repls)
{
    if (olds.GetCount() != repls.GetCount())
        return false;
    const std::vector<CMyObj*> from = ObjectListToVector(olds);
    const std::vector<CMyObj*> to = ObjectListToVector(repls);
    for (size_t i = 0; i < from.size(); ++i)
        MoveMemberEntry(from[i], to[i], false);
    return true;
}

// Puts repl in old's place in the scheme, in style and in visibility, then deletes old and updates
// the caller's pointer. Everything needed from old has to be read before the deletion near the
// end.
void ReplaceObject(CMyObj** pobj, CMyObj* repl)
{
    if (pobj == nullptr || *pobj == nullptr || repl == nullptr || *pobj == repl)
        return;
    CMyObj* old = *pobj;
    if (CScheme* scheme = old->m_scheme) {
        scheme->ReplaceMember(old, repl);
        repl->m_scheme = scheme;
    }
    CopyStyle(repl, old);
    if (repl->m_doc == nullptr)
        repl->m_doc = old->m_doc;
    // A document that is no longer live is treated as none, and the hidden and suppressed states
    // are then set directly on the object.
    CDrawingBase* doc = CDrawingBase::IsLiveDocument(repl->m_doc) ? repl->m_doc : nullptr;
    if (old->IsHidden()) {
        if (doc != nullptr)
            doc->HideObject(repl);
        else
            repl->SetHidden(true);
    }
    if (old->IsSuppressed()) {
        if (doc != nullptr)
            doc->SuppressObject(repl);
        else if (!repl->IsSuppressed())
            repl->ChangeSuppression(true);
    }
    // No fallback document is given, so old goes through its own document or deletes itself.
    DeleteFromDocument(old, nullptr);
    *pobj = repl;
    repl->AddToDocument();
}

// Here old is a local copy, so the caller's own pointer is not updated and must not be used after
// a replacement.
void ReplaceObject(CMyObj* old, CMyObj* repl) { ReplaceObject(&old, repl); }

// Changes only the members' back pointers; the records and the base list stay where they are.
void CScheme::SetSchemeOfAll(CScheme* s)
{
    for (CMyObj* member : MembersInOrder())
        if (member != nullptr)
            member->m_scheme = s;
}

// --- Dissolving ---------------------------------------------------------------------

void CScheme::PruneBaseMembers()
{
    // Loops over a copy because releasing an entry also takes it out of m_base. Released bases are
    // not deleted: they live on as objects without a scheme.
    for (CMyObj* base : ObjectListToVector(m_base)) {
        if (base == nullptr || HasDependents(*this, base))
            continue;
        if (CGroupObj* group = AsKindGroup(base)) {
            RemoveBaseGroupIfUnused(group);
            continue;
        }
        if (GetRecord(base) == nullptr) {
            RemoveObject(m_base, base); // a stale entry
            continue;
        }
        ReleaseEntry(*this, base);
        base->ClearUpdateChain();
    }
}

// Releases the members of an unused group as free objects and deletes only the group itself.
// Dependants of the group as a whole are not checked here; PruneBaseMembers rules them out before
// calling.
void CScheme::RemoveBaseGroupIfUnused(CGroupObj* group)
{
    NoteSchemeStructureChange();
    if (group == nullptr || AnyGroupMemberHasDependents(*this, group))
        return;
    for (CMyObj* member : ObjectListToVector(group->m_members)) {
        if (member == nullptr)
            continue;
        ReleaseEntry(*this, member);
        if (member->m_scheme == this) // a member that had no record
            member->m_scheme = nullptr;
    }
    // The list is emptied before the group is deleted, because its former members go on existing
    // without it.
    group->m_members.RemoveAll();
    ReleaseEntry(*this, group);
    DeleteFromDocument(group, m_doc);
}

// Level 0 holds what is not built on anything. Three points at level 0 make a trivial scheme,
// while one object at level 1 keeps it alive, and an empty scheme is trivial too. After true the
// scheme is deleted, so the caller must not use it again.
bool CScheme::DeleteIfTrivial()
{
    for (const auto& [member, record] : m_records)
        if (static_cast<const CDepData*>(record)->m_level > 0)
            return false;
    RemoveSchemeFromDocument(this);
    delete this;
    return true;
}

// --- Checking a sub-construction ---------------------------------------------------------

namespace {

// Null entries are ignored, and an empty group passes.
bool AllMembersIn(CGroupObj* group, const ObjSet& objects)
{
    for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;) {
        CMyObj* member = group->m_members.GetNext(pos);
        if (member != nullptr && objects.count(member) == 0)
            return false;
    }
    return true;
}

} // namespace

// Appends the group to the list if all its members are there and throws otherwise. With three
// members of which two are listed, the list stays unchanged and the exception leaves the function.
void CScheme::CheckGroupMembersIn(CGroupObj* group, CObList& objects)
{
    if (group == nullptr)
        return;
    if (!AllMembersIn(group, ObjectListToSet(objects)))
        throw CMyException(kPartialGroupText);
    AddUniqueObject(objects, group);
}

void CScheme::CheckGroupsComplete(CObList& objects)
{
    // Several listed members usually share a group, so seen keeps one entry per group while the
    // vector keeps the order in which the groups were first met.
    std::vector<CGroupObj*> groups;
    std::unordered_set<const CGroupObj*> seen;
    for (CMyObj* obj : ObjectListToVector(objects)) {
        const CDepData* record = GetRecord(obj);
        if (record == nullptr || record->m_depKind != kGroupMember || record->m_masters.IsEmpty())
            continue;
        CMyObj* master = record->m_masters.GetHead();
        if (master != nullptr && master->IsKindOf(RUNTIME_CLASS(CGroupObj)) &&
            seen.insert(static_cast<CGroupObj*>(master)).second)
            groups.push_back(static_cast<CGroupObj*>(master));
    }
    // Every group is checked before any is appended, so a refusal leaves
    // the list as it was.
    const ObjSet present = ObjectListToSet(objects);
    for (CGroupObj* group : groups)
        if (!AllMembersIn(group, present))
            throw CMyException(kPartialGroupText);
    // The list only grows in this loop, so the repeated check inside the call passes and the call
    // serves to append the group.
    for (CGroupObj* group : groups)
        CheckGroupMembersIn(group, objects);
}

// Tells which members cannot be turned into free objects: the listed kinds, transforms, lists, and
// members with a user dependence that have masters. A user dependence without masters does not
// block detaching.
bool IsUndetachableMember(const CMyObj* obj)
{
    if (obj == nullptr)
        return false;
    switch (obj->m_kind) {
    case kGeoLocus:
    case kEnvelope:
    case kPen:
    case kEnvelopePen:
        return true;
    default:
        break;
    }
    if (IsOfHigherClass(obj, HigherClass::Transform) || IsOfHigherClass(obj, HigherClass::List))
        return true;
    const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    return record != nullptr && record->m_depKind == kUserDependence && !record->m_masters.IsEmpty();
}

bool CScheme::CanDetach(CObList& picked, CObList& members, CObList& others) const
{
    // A picked member is to lose its masters, so it has to be detachable. A member that is not
    // picked keeps them, so none may lie in others. If B is built on C, C is in others and B is
    // not picked, the answer is false.
    const ObjSet pickedSet = ObjectListToSet(picked);
    for (CMyObj* obj : ObjectListToVector(members)) {
        if (pickedSet.count(obj) != 0) {
            if (IsUndetachableMember(obj))
                return false;
        } else if (HasMasterIn(obj, others)) {
            return false;
        }
    }
    return true;
}

// --- Subtracting, splitting, copying -------------------------------------------------------

bool CScheme::SubtractMembers(CObList& keep, CObList& members, CObList& /*others*/, bool detachKept,
                              bool deleteObjects)
{
    // Takes the listed members out of the scheme. Those also in keep stay, unless detachKept is
    // set, in which case they are detached from their masters and leave as well.
    ClearUpdateChains();
    const ObjSet kept = ObjectListToSet(keep);
    std::vector<CMyObj*> gone;
    for (CMyObj* obj : MembersAmong(*this, members)) {
        if (kept.count(obj) != 0) {
            if (!detachKept)
                continue;
            DetachFromMasters(obj);
        }
        ReleaseEntry(*this, obj);
        gone.push_back(obj);
    }
    // Must come before the pruning, which keeps every base whose dependants list is not empty. A
    // leftover entry for a departed object would hold its base in the scheme.
    DropNonMembers(*this);
    CDrawingBase* doc = m_doc;
    DissolveOrPrune(this); // this may be gone from here on
    if (deleteObjects)
        for (CMyObj* obj : gone)
            DeleteFromDocument(obj, doc);
    return true;
}

// Moves the listed members, with their records, into a new scheme in which bases have no masters.
// This scheme may be deleted before the call returns, so the caller should go on with the returned
// scheme only. If the allocation fails, no member has moved.
CScheme* CScheme::SplitOff(CObList& bases, CObList& members)
{
    NoteSchemeStructureChange();
    auto* split = new (std::nothrow) CScheme;
    if (split == nullptr) {
        ErrorOutOfMemory(kSchemeOutOfMemoryText);
        return nullptr;
    }
    split->m_doc = m_doc;
    if (CDrawingBase::IsLiveDocument(m_doc))
        m_doc->AddScheme(split);
    ClearUpdateChains();
    const ObjSet baseSet = ObjectListToSet(bases);
    for (CMyObj* obj : MembersAmong(*this, members)) {
        // The record is never null here, since MembersAmong returns only members and each of them
        // once.
        CDepData* record = GetRecord(obj);
        if (baseSet.count(obj) != 0) {
            // A base is taken off its masters' lists first, while its record still names them, and
            // then loses its masters and its dependence kind.
            DetachFromMasters(obj);
            record->m_masters.RemoveAll();
            record->m_depKind = kNoKind;
            split->m_base.AddTail(obj);
        }
        // The key is removed directly and not through ReleaseEntry, which would free the record
        // that the new scheme takes over.
        m_records.RemoveKey(obj);
        RemoveObject(m_base, obj);
        split->Enter(obj, record);
        obj->ClearUpdateChain();
        obj->Translate(kMoveAside);
        record->m_level = 0;
    }
    // The cut can leave references across it on both sides, so both schemes are cleaned before
    // levels are raised and unused bases are pruned.
    DropNonMembers(*this);
    DropNonMembers(*split);
    for (CMyObj* base : ObjectListToVector(split->m_base))
        split->RaiseLevels(base, 0);
    DissolveOrPrune(this);
    return split;
}

// Clones the whole scheme, then cuts the clone down to the copies of the wanted members. The
// result is nullptr when cloning fails, when nothing is left, or when nothing in the copy lies
// above level 0. In that last case the copied objects have already been added to the document.
CScheme* CScheme::CopySubscheme(CObList& bases, CObList& members, CObList& exclude)
{
    NoteSchemeStructureChange();
    auto* copy = static_cast<CScheme*>(Clone());
    ClearUpdateChains();
    if (copy == nullptr) {
        ResetCopyMap(); // the copies it names are gone
        return nullptr;
    }
    if (CDrawingBase::IsLiveDocument(m_doc))
        m_doc->AddScheme(copy);
    CMyObjList copiedBases;
    CMyObjList copiedMembers;
    CMyObjList copiedExcluded;
    // The caller's lists name the originals, so each is translated into the matching copies before
    // the clone is trimmed.
    MapObjectList(copiedBases, bases);
    MapObjectList(copiedMembers, members);
    MapObjectList(copiedExcluded, exclude);

    // The excluded copies, and any copy that is not among the members (it
    // would stay in the scheme outside every document), are deleted.
    const std::vector<CMyObj*> kept = MembersAmong(*copy, copiedMembers);
    const ObjSet keptSet(kept.begin(), kept.end());
    std::vector<CMyObj*> discarded = MembersAmong(*copy, copiedExcluded);
    const ObjSet excludedSet(discarded.begin(), discarded.end());
    for (CMyObj* obj : copy->MembersInOrder())
        if (keptSet.count(obj) == 0 && excludedSet.count(obj) == 0)
            discarded.push_back(obj);
    std::vector<CMyObj*> gone;
    for (CMyObj* obj : discarded) {
        // Members win over exclusions: a copy that is in both lists is kept.
        if (keptSet.count(obj) != 0)
            continue;
        ReleaseEntry(*copy, obj);
        gone.push_back(obj);
    }
    DropNonMembers(*copy); // before the deletion, so no list is read after it
    for (CMyObj* obj : gone)
        DeleteFromDocument(obj, m_doc);

    // The base list is rebuilt from the requested bases that survived, because the clone's own
    // list reflects the full scheme.
    copy->m_base.RemoveAll();
    for (CMyObj* base : ObjectListToVector(copiedBases))
        if (base != nullptr && copy->GetRecord(base) != nullptr)
            AddUniqueObject(copy->m_base, base);
    for (CMyObj* obj : kept) {
        copy->GetRecord(obj)->m_level = 0;
        obj->m_selected = 0; // the copy is not in the selection list
        obj->AddToDocument();
        obj->Translate(kMoveAside);
    }
    // Levels were set to 0 above and are raised again from each base, after that base has been cut
    // from its masters.
    for (CMyObj* base : ObjectListToVector(copy->m_base)) {
        CDepData* record = copy->GetRecord(base);
        copy->DetachFromMasters(base);
        record->m_masters.RemoveAll();
        record->m_depKind = kNoKind;
        copy->RaiseLevels(base, 0);
    }
    if (copy->m_records.IsEmpty()) {
        RemoveSchemeFromDocument(copy);
        delete copy;
        return nullptr;
    }
    if (copy->DeleteIfTrivial())
        return nullptr;
    copy->PruneBaseMembers();
    return copy;
}
