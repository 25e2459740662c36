// Schemes: construction, the primitive operations on members and records,
// copying, and the member-wide virtual operations.
#include "objects/Scheme.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "core/KindIds.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "objects/SweepPlan.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CScheme, CMyObj, 0)

namespace {

// "Σχήμα (περιλλαμβάνει μια συλλογή εξαρτημένων σχημάτων)"

CDepData* AsRecord(void* p) { return static_cast<CDepData*>(p); }
CMyObj* AsMember(void* p) { return static_cast<CMyObj*>(p); }

// The members in map order, taken before a walk that may call out.
std::vector<CMyObj*> MemberSnapshot(const CMapPtrToPtr& records)
{
    std::vector<CMyObj*> members;
    members.reserve(static_cast<size_t>(records.GetCount()));
    for (const auto& [member, record] : records)
        members.push_back(AsMember(member));
    return members;
}

// These adapters give a virtual method the MemberFn signature: arg carries its one argument, and
// the 0 is a filler that ForEachMember drops.
int CallTranslate(CMyObj* member, void* arg)
{
    member->Translate(*static_cast<const Ccmplx*>(arg));
    return 0;
}
int CallRecalcExtent(CMyObj* member, void*)
{
    member->RecalcExtent();
    return 0;
}
int CallDrawSelection(CMyObj* member, void* arg)
{
    member->DrawSelection(static_cast<CDC*>(arg));
    return 0;
}
int CallSelect(CMyObj* member, void*)
{
    member->Select();
    return 0;
}
int CallDeselect(CMyObj* member, void*)
{
    member->Deselect();
    return 0;
}
CRect* CallGetScreenRect(CMyObj* member, CRect* out) { return member->GetScreenRect(out); }
CRect* CallGetBoundingRect(CMyObj* member, CRect* out) { return member->GetBoundingRect(out); }

// a, b := the box that holds both boxes (a top-left, b bottom-right).
void WidenBox(Ccmplx& a, Ccmplx& b, const Ccmplx& otherA, const Ccmplx& otherB)
{
    // The y axis points up, so the top-left corner takes the larger y. The box (0,5)-(4,1) widened
    // by (2,7)-(6,3) becomes (0,7)-(6,1).
    a.x = std::min(a.x, otherA.x);
    a.y = std::max(a.y, otherA.y);
    b.x = std::max(b.x, otherB.x);
    b.y = std::min(b.y, otherB.y);
}

} // namespace

// --- Construction ---------------------------------------------------------------

CScheme::CScheme() { m_kind = kScheme; }

CScheme::CScheme(CMyObj* first)
{
    m_kind = kScheme;
    if (first != nullptr) {
        m_doc = first->m_doc;
        AddBaseMember(first);
    }
}

// A constructor cannot return a failure, so an early return leaves second without a record, which
// is what NewScheme looks for. The record is made before first learns of its dependant; otherwise
// a failure would leave first naming an object that is no member.
CScheme::CScheme(CMyObj* first, CMyObj* second, int depKind, const CVec<CVnt>* params) : CScheme(first)
{
    CDepData* firstRecord = GetRecord(first);
    if (firstRecord == nullptr || second == nullptr)
        return;
    CDepData* record = NewDepDataWithMaster(first, depKind, params);
    if (record == nullptr)
        return;
    firstRecord->AddDependent(second);
    record->m_level = 1;
    Enter(second, record);
}

CScheme::CScheme(const CScheme& src) : CMyObj(src) { CopyMembers(src); }

CScheme::~CScheme()
{
    // The scheme owns its records but not its members, which live on. A member's m_scheme is
    // cleared only while it still names this scheme, since the member may have been entered in
    // another one by now.
    for (const auto& [member, record] : m_records) {
        CMyObj* obj = AsMember(member);
        if (obj != nullptr) {
            if (obj->m_scheme == this)
                obj->m_scheme = nullptr;
            obj->ClearUpdateChain();
        }
        delete AsRecord(record);
    }
    m_records.RemoveAll();
    m_base.RemoveAll();
    // Plans kept for this scheme must not outlast it, because a later scheme can be allocated at
    // the same address.
    ForgetSweepPlans(this);
}

CScheme* NewSchemeFrom(CMyObj* first)
{
    if (first == nullptr)
        return nullptr;
    auto* scheme = new (std::nothrow) CScheme(first);
    if (scheme == nullptr) {
        ErrorOutOfMemory(kSchemeOutOfMemoryText);
        return nullptr;
    }
    // The missing record is the only sign that the constructor failed. The document receives the
    // scheme only after this test, so it never holds an empty one from here.
    if (scheme->GetRecord(first) == nullptr) {
        delete scheme;
        return nullptr;
    }
    if (first->m_doc != nullptr)
        first->m_doc->AddScheme(scheme);
    return scheme;
}

CScheme* NewScheme(CMyObj* first, CMyObj* second, int depKind, const CVec<CVnt>* params)
{
    // Equal objects are refused because entering second would free the record just made for first
    // and leave the object listed as its own master.
    if (first == nullptr || second == nullptr || first == second)
        return nullptr;
    auto* scheme = new (std::nothrow) CScheme(first, second, depKind, params);
    if (scheme == nullptr) {
        ErrorOutOfMemory(kSchemeOutOfMemoryText);
        return nullptr;
    }
    if (scheme->GetRecord(second) == nullptr) { // a record could not be made
        // Deleting the scheme also resets the m_scheme that the constructor had set in first, and
        // frees first's record.
        delete scheme;
        return nullptr;
    }
    if (first->m_doc != nullptr)
        first->m_doc->AddScheme(scheme);
    return scheme;
}

// --- Records and members ------------------------------------------------------------

void CScheme::Enter(CMyObj* obj, CDepData* record)
{
    void* old = nullptr;
    if (m_records.Lookup(obj, old) && old != record)
        delete AsRecord(old);
    m_records.SetAt(obj, record);
    obj->m_scheme = this;
}

CDepData* CScheme::AddBaseMember(CMyObj* obj)
{
    if (obj == nullptr)
        return nullptr;
    CDepData* record = NewBaseMemberData();
    if (record == nullptr)
        return nullptr;
    // The look-up keeps an object that is added again from standing twice in the base list. Its
    // record is still replaced by a fresh one, so its former masters and dependants are lost.
    if (m_base.Find(obj) == nullptr)
        m_base.AddTail(obj);
    Enter(obj, record);
    return record;
}

bool CScheme::AddMember(CMyObj* master, CMyObj* obj, int depKind, const CVec<CVnt>* params)
{
    CDepData* masterRecord = GetRecord(master);
    if (masterRecord == nullptr || obj == nullptr)
        return false;
    CDepData* record = NewDepDataWithMaster(master, depKind, params);
    if (record == nullptr)
        return false;
    // obj has to differ from master: Enter frees obj's old record, and masterRecord is used once
    // more after it. Only obj's level is set; objects already built on obj are not raised.
    record->m_level = masterRecord->m_level + 1;
    Enter(obj, record);
    return masterRecord->AddDependent(obj);
}

void CScheme::AddMemberWithMasters(CObList& masters, CMyObj* obj, int depKind, const CVec<CVnt>* params)
{
    if (obj == nullptr)
        return;
    CDepData* record = NewDepDataWithMasters(masters, depKind, params);
    if (record == nullptr)
        return;
    // Masters at levels 0, 2 and 1 put obj at level 3. A master that is no member counts for
    // nothing here, and AddDependentToAll passes over it too. A failure above is silent, so a
    // caller that needs to know has to ask GetRecord.
    record->m_level = MaxLevel(masters) + 1;
    Enter(obj, record);
    AddDependentToAll(masters, obj);
}

void CScheme::AddDependentTo(CMyObj* master, CMyObj* obj)
{
    if (CDepData* record = GetRecord(master))
        record->AddDependent(obj);
}

void CScheme::AddDependentToAll(CObList& masters, CMyObj* obj)
{
    for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;)
        AddDependentTo(AsMember(masters.GetNext(pos)), obj);
}

CDepData* CScheme::GetRecord(const CMyObj* obj) const
{
    void* record = nullptr;
    return obj != nullptr && m_records.Lookup(obj, record) ? AsRecord(record) : nullptr;
}

int CScheme::GetLevel(const CMyObj* obj) const
{
    const CDepData* record = GetRecord(obj);
    return record != nullptr ? record->m_level : 0;
}

int CScheme::MaxLevel(CObList& objects) const
{
    int level = 0;
    bool any = false;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        const CDepData* record = GetRecord(AsMember(objects.GetNext(pos)));
        // any lets the first member found set the level whatever its value; after that only a
        // higher one replaces it. Objects without a record are skipped.
        if (record != nullptr && (!any || record->m_level > level)) {
            level = record->m_level;
            any = true;
        }
    }
    return level;
}

CMyObjList* CScheme::GetDependentsList(const CMyObj* obj) const
{
    // The caller gets the record's own list and may change it through the pointer, so the change
    // is noted in advance, even though the method is const. The pointer is good only as long as
    // the record.
    NoteSchemeStructureChange();
    CDepData* record = GetRecord(obj);
    return record != nullptr ? &record->m_dependents : nullptr;
}

// --- Copying ----------------------------------------------------------------

void CScheme::CopyMembers(const CScheme& src)
{
    ResetCopyMap();
    bool complete = true;
    for (const auto& [member, record] : src.m_records) {
        CMyObj* obj = AsMember(member);
        CMyObj* copy = obj != nullptr ? obj->Clone() : nullptr;
        CDepData* recordCopy = copy != nullptr ? AsRecord(record)->Clone() : nullptr;
        // A null here stands for a null member, a failed clone or a failed record clone. In the
        // last case the copy is in no scheme yet and has to be deleted on the spot.
        if (recordCopy == nullptr) {
            delete copy;
            complete = false;
            break;
        }
        Enter(copy, recordCopy);
        RegisterCopy(obj, copy);
    }
    if (!complete) {
        // Nothing half-copied: the copy ends up without members.
        for (CMyObj* copy : MemberSnapshot(m_records)) {
            // The record is looked up by the copy's address, so it goes first. The map still holds
            // the freed pointers until RemoveAll, and the loop walks a snapshot, not the map.
            delete GetRecord(copy);
            delete copy;
        }
        m_records.RemoveAll();
        // The pairs registered so far name the copies just freed; whoever
        // maps references next must not be handed them.
        ResetCopyMap();
        return;
    }
    for (const auto& [member, record] : src.m_records) {
        CMyObj* obj = AsMember(member);
        CMyObj* copy = GetCopyOf(obj);
        GetRecord(copy)->MapLists(*AsRecord(record));
        // A group also keeps a member list of its own, which would go on naming the originals. The
        // class is tested besides the kind because the static casts check nothing.
        if (obj->m_kind == kGroup && obj->IsKindOf(RUNTIME_CLASS(CGroupObj)) &&
            copy->IsKindOf(RUNTIME_CLASS(CGroupObj)))
            static_cast<CGroupObj*>(copy)->MapMembers(*static_cast<CGroupObj*>(obj));
    }
    m_base.RemoveAll();
    MapObjectList(m_base, const_cast<CMyObjList&>(src.m_base));
}

CMyObj* CScheme::Clone() const
{
    auto* copy = new (std::nothrow) CScheme(*this);
    // A failed CopyMembers leaves the copy empty, so a source of 5 members is compared with 0 and
    // the copy is discarded. An empty source matches and gives a valid empty copy.
    if (copy != nullptr && copy->GetMemberCount() != GetMemberCount()) {
        delete copy;
        return nullptr;
    }
    return copy;
}

CScheme* CScheme::CloneWithLists(CObList& all, CObList& selected) const
{
    auto* copy = static_cast<CScheme*>(Clone());
    if (copy == nullptr)
        return nullptr;
    // Both lists receive the copies, in the map order of the new scheme, and are appended to, not
    // cleared. The scheme and its members are the caller's to place in a document.
    for (const auto& [member, record] : copy->m_records) {
        CMyObj* obj = AsMember(member);
        all.AddTail(obj);
        if (obj->m_selected != 0)
            selected.AddTail(obj);
    }
    return copy;
}

// --- Member-wide operations --------------------------------------------------------

void CScheme::ForEachMember(MemberFn fn, void* arg)
{
    for (CMyObj* member : MemberSnapshot(m_records))
        if (member != nullptr)
            fn(member, arg);
}

int CScheme::ForEachMemberResult(MemberFn fn)
{
    int result = 0;
    for (CMyObj* member : MemberSnapshot(m_records))
        if (member != nullptr)
            result = fn(member, nullptr);
    return result;
}

CRect* CScheme::UnionOverMembers(CRect* out, RectFn fn)
{
    // A union ignores an empty rectangle, so neither this start nor a member without extent pulls
    // the origin into the result.
    out->SetRectEmpty();
    for (CMyObj* member : MemberSnapshot(m_records)) {
        if (member == nullptr)
            continue;
        CRect r;
        fn(member, &r);
        out->UnionRect(*out, r);
    }
    return out;
}

void CScheme::Translate(const Ccmplx& v)
{
    // The local copy gives the callback a pointer it can take as void*, and keeps the shift
    // constant even if v refers to a point inside a member that moves during the walk.
    Ccmplx shift = v;
    ForEachMember(CallTranslate, &shift);
    // Has to follow the walk, so that the transformation members are recomputed from objects
    // already in their new place.
    UpdateTransforms();
}

CRect* CScheme::GetScreenRect(CRect* out) { return UnionOverMembers(out, CallGetScreenRect); }

CRect* CScheme::GetBoundingRect(CRect* out) { return UnionOverMembers(out, CallGetBoundingRect); }

void CScheme::RecalcExtent()
{
    // Members refresh their own boxes first, since the loop below only reads them.
    ForEachMember(CallRecalcExtent, nullptr);
    bool first = true;
    for (CMyObj* member : MemberSnapshot(m_records)) {
        if (member == nullptr)
            continue;
        // The first member's box is the starting value; widening the scheme's previous box instead
        // could never shrink it. A scheme without members keeps the box it had.
        if (first) {
            m_a = member->m_a;
            m_b = member->m_b;
            first = false;
        } else {
            WidenBox(m_a, m_b, member->m_a, member->m_b);
        }
    }
}

void CScheme::DrawSelection(CDC* dc) { ForEachMember(CallDrawSelection, dc); }

// A scheme offers no vertex of its own: p stays as it is and -1 reports no hit.
int CScheme::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

void CScheme::Select() { ForEachMember(CallSelect, nullptr); }

void CScheme::Deselect() { ForEachMember(CallDeselect, nullptr); }

std::vector<CMyObj*> CScheme::MembersInOrder() const
{
    std::vector<CMyObj*> members;
    members.reserve(static_cast<size_t>(m_records.GetCount()));
    // Keys are copied as they stand, a null one included, so a caller has to test each entry as
    // the walks above do.
    for (const auto& entry : m_records)
        members.push_back(static_cast<CMyObj*>(entry.first));
    return members;
}
