// Grafting a recorded scheme (a macro, a scheme socket, a user tool) onto
// objects the user chose, and the small scheme operations used around
// copying, code generation and the clipboard.
//
// A graft is checked before anything changes: sources and targets must pair
// off one to one, each source a member of the recorded scheme and each
// target a member of the target scheme, none twice. A graft that does not
// fit leaves both schemes as they were.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "objects/AutoNames.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

namespace {



// Every object of list is a member of scheme (or, with members false, of
// none of it and not null), and none is listed twice.
bool ListFits(CObList& list, const CScheme& scheme, bool members)
{
    ObjSet seen;
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (obj == nullptr || !seen.insert(obj).second)
            return false;
        if ((scheme.GetRecord(obj) != nullptr) != members)
            return false;
    }
    return true;
}

bool GraftFits(const CScheme& target, const CScheme* source, CObList& targets, CObList& sources)
{
    return source != nullptr && source != &target && targets.GetCount() == sources.GetCount() &&
           ListFits(targets, target, true) && ListFits(sources, *source, true);
}

// The document's hidden-hide-control and suppressed lists take obj in when
// its state asks for it.
void BringListsInLine(CDrawingBase* doc, CMyObj* obj)
{
    if (!CDrawingBase::IsLiveDocument(doc))
        return;
    if (obj->m_kind == kHideCtrl && obj->IsHidden())
        AddUniqueObject(doc->m_hiddenHideCtrls, obj);
    if (obj->IsSuppressed())
        AddUniqueObject(doc->m_suppressed, obj);
}

using Entries = std::vector<std::pair<CMyObj*, CDepData*>>;

// The source's entries, which leave its map: the caller takes the records.
Entries TakeEntries(CScheme& source)
{
    Entries entries;
    for (const auto& [member, record] : source.m_records)
        entries.emplace_back(static_cast<CMyObj*>(member), static_cast<CDepData*>(record));
    source.m_records.RemoveAll();
    return entries;
}

// A matched object keeps its own record, which gains the dependants of the
// record it was given in the source; that record is freed. False when obj
// has no record here to keep.
bool MergeIntoOwnRecord(const CScheme& scheme, CMyObj* obj, CDepData* record)
{
    NoteSchemeStructureChange();
    CDepData* own = scheme.GetRecord(obj);
    if (own == nullptr || own == record)
        return false;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;)
        own->AddDependent(record->m_dependents.GetNext(pos));
    delete record;
    return true;
}

} // namespace

// --- Grafting -------------------------------------------------------------------------

bool CScheme::LevelFromMatches(CObList& sources, CScheme* target, CObList& targets)
{
    NoteSchemeStructureChange();
    if (target == nullptr || sources.GetCount() != targets.GetCount())
        return false;
    const std::vector<CMyObj*> from = ObjectListToVector(sources);
    const std::vector<CMyObj*> to = ObjectListToVector(targets);
    for (size_t i = 0; i < from.size(); ++i) {
        CDepData* record = GetRecord(from[i]);
        if (record == nullptr)
            continue;
        const int b = target->GetLevel(to[i]);
        record->m_level = std::max(record->m_level, b);
        if (from[i]->m_kind == kGroup && from[i]->IsKindOf(RUNTIME_CLASS(CGroupObj))) {
            for (CMyObj* member : ObjectListToVector(static_cast<CGroupObj*>(from[i])->m_members))
                RaiseLevels(member, b);
        }
        for (CMyObj* dependent : ObjectListToVector(record->m_dependents))
            RaiseLevels(dependent, b + 1);
    }
    return true;
}

bool CScheme::Absorb(CObList& targets, CScheme* source, CObList& sources, CObList& oldExtras, CObList& newExtras)
{
    if (!GraftFits(*this, source, targets, sources) || oldExtras.GetCount() != newExtras.GetCount() ||
        !ListFits(oldExtras, *source, true) || !ListFits(newExtras, *this, false))
        return false;
    source->LevelFromMatches(sources, this, targets);
    source->ReplaceInAll(sources, targets);
    source->ReplaceInAll(oldExtras, newExtras);
    source->SetSchemeOfAll(this);
    CopyRecordsFrom(source, targets, newExtras);
    source->DeleteWithLists(sources, oldExtras);
    ClearUpdateChains();
    return true;
}

bool CScheme::AttachScheme(CObList& targets, CScheme* source, CObList& sources)
{
    if (!GraftFits(*this, source, targets, sources))
        return false;
    source->LevelFromMatches(sources, this, targets);
    source->ReplaceInAll(sources, targets);
    source->SetSchemeOfAll(this);
    TakeMembersOf(source, targets);
    source->DeleteWithObjects(sources);
    ClearUpdateChains();
    return true;
}

void CScheme::CopyRecordsFrom(CScheme* source, CObList& matched, CObList& extras)
{
    if (source == nullptr || source == this)
        return;
    const ObjSet matchedSet = ObjectListToSet(matched);
    const ObjSet extraSet = ObjectListToSet(extras);
    const bool ownDoc = CDrawingBase::IsLiveDocument(m_doc);
    for (const auto& [obj, record] : TakeEntries(*source)) {
        if (matchedSet.count(obj) != 0) {
            if (!MergeIntoOwnRecord(*this, obj, record))
                Enter(obj, record); // a target of no record here keeps the one it was given
            continue;
        }
        Enter(obj, record);
        if (extraSet.count(obj) != 0) {
            AddUniqueObject(m_base, obj);
            continue;
        }
        if (ownDoc)
            obj->m_doc = m_doc;
        obj->AddToDocument();
        obj->m_selected = 0;
        BringListsInLine(obj->m_doc, obj);
    }
}

void CScheme::TakeMembersOf(CScheme* source, CObList& matched)
{
    if (source == nullptr || source == this)
        return;
    const ObjSet matchedSet = ObjectListToSet(matched);
    const ObjSet sourceBase = ObjectListToSet(source->m_base);
    for (const auto& [obj, record] : TakeEntries(*source)) {
        if (matchedSet.count(obj) != 0) {
            if (!MergeIntoOwnRecord(*this, obj, record))
                Enter(obj, record);
            continue;
        }
        Enter(obj, record);
        BringListsInLine(obj->m_doc != nullptr ? obj->m_doc : m_doc, obj);
        if (sourceBase.count(obj) != 0)
            AddUniqueObject(m_base, obj);
    }
}

void CScheme::DeleteWithLists(CObList& a, CObList& b)
{
    // Objects still entered here leave first, so the scheme's own deletion
    // never reaches an object that is gone.
    std::vector<CMyObj*> objects = ObjectListToVector(a);
    const std::vector<CMyObj*> more = ObjectListToVector(b);
    objects.insert(objects.end(), more.begin(), more.end());
    ObjSet deleted;
    CDrawingBase* doc = m_doc;
    for (CMyObj* obj : objects) {
        if (obj == nullptr || !deleted.insert(obj).second)
            continue;
        if (CDepData* record = GetRecord(obj)) {
            m_records.RemoveKey(obj);
            delete record;
        }
        if (obj->m_scheme == this)
            obj->m_scheme = nullptr;
        RemoveObject(m_base, obj);
        if (CDrawingBase::IsLiveDocument(obj->m_doc))
            obj->m_doc->DeleteObject(obj); // a no-op on lists it is not in
        else
            obj->Delete();
    }
    m_base.RemoveAll();
    if (CDrawingBase::IsLiveDocument(doc))
        doc->RemoveScheme(this);
    delete this; // frees what records are left and lets their members go
}

void CScheme::DeleteWithObjects(CObList& objects)
{
    CMyObjList none;
    DeleteWithLists(objects, none);
}

// --- Lists and names ------------------------------------------------------------------------

void CScheme::CopyBaseListInto(CObList& list)
{
    POSITION to = list.GetHeadPosition();
    for (POSITION from = m_base.GetHeadPosition(); from != nullptr && to != nullptr;) {
        list.SetAt(to, m_base.GetNext(from));
        list.GetNext(to);
    }
}

void CScheme::RenameMembers()
{
    CNameDispatcher names;
    for (CMyObj* member : MembersInOrder())
        if (member != nullptr)
            names.Rename(member);
}

void CScheme::MakeMemberNamesUnique()
{
    std::vector<CString> taken{m_name};
    for (CMyObj* member : MembersInOrder()) {
        if (member == nullptr)
            continue;
        if (std::find(taken.begin(), taken.end(), member->m_name) != taken.end())
            AppendRandomId(3, 0, member->m_name);
        taken.push_back(member->m_name);
    }
}

void CScheme::RemoveMembersFrom(CObList& list)
{
    const std::vector<CMyObj*> members = MembersInOrder();
    const ObjSet memberSet(members.begin(), members.end());
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (memberSet.count(AsObj(list.GetNext(pos))) != 0)
            list.RemoveAt(at);
    }
    for (CMyObj* member : members)
        if (member != nullptr)
            member->ClearUpdateChain();
}

void CollectCompleteSchemes(CObList& objects, CObList& out)
{
    // Counted in the order the schemes are first met; an object listed
    // twice counts once.
    std::vector<std::pair<CScheme*, int>> counts;
    std::unordered_map<const CScheme*, size_t> index;
    ObjSet seen;
    for (CMyObj* obj : ObjectListToVector(objects)) {
        if (obj == nullptr || obj->m_scheme == nullptr || !seen.insert(obj).second)
            continue;
        const auto [it, fresh] = index.try_emplace(obj->m_scheme, counts.size());
        if (fresh)
            counts.emplace_back(obj->m_scheme, 0);
        ++counts[it->second].second;
    }
    for (const auto& [scheme, count] : counts)
        if (count == scheme->GetMemberCount())
            out.AddTail(scheme);
}
