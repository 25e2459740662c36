/*
 * Implements a group as an ordered list of pointers to other objects. Point calls go to one member
 * picked by index, while translation, rectangles and extent run over the whole list. The creation
 * routines make the objects first, wrap them in a group and take them out again if the group
 * cannot be made. A member's tie to a scheme has two parts that must agree: its scheme pointer and
 * a record in the scheme's map, keyed by the member. Code that replaces such a record deletes the
 * old one itself.
 */
#include "objects/GroupObj.h"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CGroupObj, CMyObj, 0)

namespace {

// Null entries are dropped, so a position in this vector can differ from the index that GetMember
// and IndexOfMember use.
std::vector<CMyObj*> Members(const CMyObjList& list)
{
    std::vector<CMyObj*> v;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = list.GetNext(pos))
            v.push_back(obj);
    return v;
}

// Takes objects this routine made out of their document again.
void TakeOut(const std::vector<CMyObj*>& made)
{
    for (CMyObj* obj : made) {
        // An object that is in its document is removed through that document; one that is not is
        // deleted directly.
        if (obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj))
            obj->m_doc->DeleteObject(obj);
        else
            obj->Delete();
    }
}

} // namespace

CGroupObj::CGroupObj() { m_kind = kGroup; }

CGroupObj::CGroupObj(const CGroupObj& src) : CMyObj(src) {}

CGroupObj::~CGroupObj() { m_members.RemoveAll(); }

void CGroupObj::Serialize(CArchive& ar)
{
    // The base record precedes the member numbers in both directions, so reading has to keep the
    // order of writing.
    CMyObj::Serialize(ar);
    if (ar.IsStoring())
        WriteObjectNumbers(m_members, ar);
    else
        ReadObjectNumbers(m_members, ar);
}

CMyObj* CGroupObj::Clone() const { return new (std::nothrow) CGroupObj(*this); }

// --- Point operations of member [component] ----------------------------------

void CGroupObj::SetPoint(int i, const Ccmplx& p, int flag, int component)
{
    // The component is used up in choosing the member, which is then addressed as its own
    // component 0. A missing member makes the call do nothing.
    if (CMyObj* member = GetMember(component))
        member->SetPoint(i, p, flag, 0);
}

Ccmplx* CGroupObj::GetPoints(int component)
{
    CMyObj* member = GetMember(component);
    return member != nullptr ? member->GetPoints(0) : nullptr;
}

int CGroupObj::GetPointCount(int component) const
{
    const CMyObj* member = GetMember(component);
    return member != nullptr ? member->GetPointCount(0) : 0;
}

int CGroupObj::GetVertex(int i, Ccmplx out[3], int component)
{
    CMyObj* member = GetMember(component);
    return member != nullptr ? member->GetVertex(i, out, 0) : 0;
}

bool CGroupObj::GetSide(int i, Ccmplx out[2], int component)
{
    CMyObj* member = GetMember(component);
    return member != nullptr && member->GetSide(i, out, 0);
}

Ccmplx& CGroupObj::GetMemberPoint(int i, int member)
{
    if (CMyObj* obj = GetMember(member))
        return obj->GetPoint(i, 0);
    // Callers get a writable reference, so an earlier one may have changed this point; it is set
    // back to zero before it is handed out again.
    m_zeroPoint = Ccmplx();
    return m_zeroPoint;
}

// --- Shape operations ---------------------------------------------------------

void CGroupObj::Translate(const Ccmplx& v)
{
    if (m_scheme != nullptr)
        return;
    for (CMyObj* member : Members(m_members))
        member->Translate(v);
}

CRect* CGroupObj::UnionOfMembers(CRect* out, CRect* (CMyObj::*rectOf)(CRect*))
{
    // Starting from an empty rectangle means that a group without members yields an empty one.
    out->SetRectEmpty();
    for (CMyObj* member : Members(m_members)) {
        CRect r;
        (member->*rectOf)(&r);
        out->UnionRect(*out, r);
    }
    return out;
}

CRect* CGroupObj::GetScreenRect(CRect* out) { return UnionOfMembers(out, &CMyObj::GetScreenRect); }

CRect* CGroupObj::GetBoundingRect(CRect* out) { return UnionOfMembers(out, &CMyObj::GetBoundingRect); }

void CGroupObj::RecalcExtent()
{
    const std::vector<CMyObj*> members = Members(m_members);
    // Without members the group keeps the extent it had.
    if (members.empty())
        return;
    for (CMyObj* member : members)
        member->RecalcExtent();
    // m_a collects the smallest x and largest y, m_b the largest x and smallest y. Members with
    // m_a (0, 5), m_b (2, 1) and m_a (1, 7), m_b (4, 3) give m_a (0, 7) and m_b (4, 1). The
    // members are recalculated first because their corners are read here.
    m_a = members.front()->m_a;
    m_b = members.front()->m_b;
    for (size_t i = 1; i < members.size(); ++i) {
        m_a.x = std::min(m_a.x, members[i]->m_a.x);
        m_a.y = std::max(m_a.y, members[i]->m_a.y);
        m_b.x = std::max(m_b.x, members[i]->m_b.x);
        m_b.y = std::min(m_b.y, members[i]->m_b.y);
    }
}

void CGroupObj::WriteCode(CScrGenData* /*writer*/, CString& /*name*/, CString& /*text*/) {}
void CGroupObj::Draw(CDC* /*dc*/) {}
void CGroupObj::DrawHighlight(CDC* /*dc*/, bool /*closed*/) {}
void CGroupObj::DrawSelection(CDC* /*dc*/) {}
int CGroupObj::HitTest(const Ccmplx& /*p*/, int /*tolerance*/) { return -1; }
int CGroupObj::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }
void CGroupObj::Grow(int /*step*/, int /*sign*/) {}

// --- Member management ----------------------------------------------------------

CMyObj* CGroupObj::GetMember(int i) const
{
    if (i < 0 || i >= m_members.GetCount())
        return nullptr;
    POSITION pos = m_members.FindIndex(i);
    return pos != nullptr ? m_members.GetAt(pos) : nullptr;
}

// Null entries are counted, so the result fits GetMember. Searching for null finds the first null
// entry.
int CGroupObj::IndexOfMember(const CMyObj* obj) const
{
    int i = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr; ++i)
        if (m_members.GetNext(pos) == obj)
            return i;
    return -1;
}

void CGroupObj::ReplaceMember(CMyObj* old, CMyObj* repl)
{
    // The new object takes over the old one's position, so member indices hold. Only the list
    // changes: scheme pointers and records of both objects are left to the caller.
    if (POSITION pos = m_members.Find(old))
        m_members.SetAt(pos, repl);
}

void CGroupObj::MapMembers(const CGroupObj& src) { MapObjectList(m_members, const_cast<CMyObjList&>(src.m_members)); }

void CGroupObj::SetMembersScheme(CScheme* s)
{
    for (CMyObj* member : Members(m_members))
        member->m_scheme = s;
    // With null only the members' pointers are cleared; records already in a scheme's map are not
    // touched.
    if (s != nullptr)
        RegisterMembers(s);
}

void CGroupObj::RegisterMembers(CScheme* s)
{
    if (s == nullptr)
        return;
    for (CMyObj* member : Members(m_members)) {
        CDepData* record = NewGroupMemberData(this);
        // The new record is made before the old one is looked up, so a failure here leaves the
        // member's existing record in place.
        if (record == nullptr)
            continue;
        // SetAt only overwrites the stored pointer, so a previous record has to be deleted here or
        // it would leak.
        void* old = nullptr;
        if (s->m_records.Lookup(member, old))
            delete static_cast<CDepData*>(old);
        s->m_records.SetAt(member, record);
    }
}

void CGroupObj::SetMembersLevel(int level)
{
    if (m_scheme == nullptr)
        return;
    for (CMyObj* member : Members(m_members))
        if (CDepData* record = m_scheme->GetRecord(member))
            record->m_level = level;
}

CDepData* CGroupObj::MakeMemberRecord(CMyObj* member, bool append)
{
    if (m_scheme == nullptr || member == nullptr)
        return nullptr;
    CDepData* record = NewGroupMemberData(this);
    if (record == nullptr)
        return nullptr;
    record->m_level = m_scheme->GetLevel(this);
    void* old = nullptr;
    // From this delete until SetAt the map still holds the dead pointer, so nothing may look the
    // member up in between.
    if (m_scheme->m_records.Lookup(member, old))
        delete static_cast<CDepData*>(old);
    m_scheme->m_records.SetAt(member, record);
    member->m_scheme = m_scheme;
    // AddTail does not check for duplicates: pass append as false for a member already in the
    // list, or it would be listed twice.
    if (append)
        m_members.AddTail(member);
    return record;
}

bool CGroupObj::EnsureMemberCount(int n)
{
    // The count includes null entries, and a list longer than n is not shortened.
    if (m_members.GetCount() >= n)
        return true;
    // The first member supplies the kind and the contents of the new ones, so an empty list or a
    // null first entry cannot be extended.
    CMyObj* first = GetMember(0);
    if (first == nullptr)
        return false;
    // New members join the group's scheme, so they belong to the group's own
    // drawing, not to whichever drawing happens to be active.
    CDrawingBase* doc = m_doc != nullptr ? m_doc : first->m_doc;
    const Ccmplx zero;
    // Fixed before the loop: 3 members and n = 5 make two objects. The loop therefore also ends
    // outside a scheme, where the list does not grow.
    const int missing = n - m_members.GetCount();
    for (int k = 0; k < missing; ++k) {
        CMyObj* obj = CreateObjectInDrawing(first->m_kind, &zero, doc);
        if (obj == nullptr)
            return false;
        doc->AddObject(obj);
        // Outside a scheme the object stays in the document without joining.
        if (m_scheme != nullptr)
            MakeMemberRecord(obj, true);
        obj->CopyFrom(first, kAll);
    }
    return true;
}

void CGroupObj::CollectMembers(CObList& out) const
{
    if (m_scheme == nullptr)
        return;
    // The results are appended to whatever out already holds, and an object listed in the records
    // of two members appears twice.
    for (CMyObj* member : Members(m_members)) {
        const CDepData* record = m_scheme->GetRecord(member);
        if (record == nullptr)
            continue;
        for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;)
            out.AddTail(record->m_dependents.GetNext(pos));
    }
}

void CGroupObj::SetMembersSegments(const Ccmplx* from, const Ccmplx* to, int count)
{
    int i = 0;
    // The index also advances over a null entry, so each member keeps its own pair: in a list A,
    // null, C, member C gets from[2] and to[2].
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr && i < count; ++i) {
        CMyObj* member = m_members.GetNext(pos);
        if (member == nullptr)
            continue;
        member->SetPoint(0, from[i], 0, 0);
        member->SetPoint(1, to[i], 0, 0);
        member->RecalcExtent();
    }
}

// --- Creating groups -----------------------------------------------------------

CGroupObj* NewGroupFromList(CObList& members)
{
    // Only the list is filled here, null entries included. The document is set by the callers, and
    // joining a scheme is a separate step.
    auto* group = new (std::nothrow) CGroupObj;
    if (group == nullptr)
        return nullptr;
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;)
        group->m_members.AddTail(static_cast<CMyObj*>(members.GetNext(pos)));
    return group;
}

CGroupObj* CreateGroupOfKind(int kind, const Ccmplx& at, int /*keyFlags*/, int count, int redraw)
{
    CMyObjList made;
    if (!CreateObjectsOfKind(kind, &at, count, made, redraw != 0))
        return nullptr;
    CGroupObj* group = NewGroupFromList(made);
    if (group == nullptr) {
        TakeOut(Members(made));
        return nullptr;
    }
    // The group takes the document of its first object, which EnsureMemberCount later uses for new
    // members. An empty list leaves the group's document as constructed.
    if (!made.IsEmpty())
        group->m_doc = made.GetHead()->m_doc;
    return group;
}

CGroupObj* CreateGroupOfKinds(const Ccmplx& at, int keyFlags, const CVec<int>& kinds)
{
    std::vector<CMyObj*> made;
    CMyObjList list;
    for (int i = 0; i < kinds.GetCount(); ++i) {
        CMyObj* obj = CreateObjectOfKind(kinds[i], &at, keyFlags);
        if (obj == nullptr) {
            // The list made holds just the objects of earlier rounds, so these are what has to be
            // undone.
            TakeOut(made);
            return nullptr;
        }
        made.push_back(obj);
        list.AddTail(obj);
        obj->AddToDocument();
    }
    CGroupObj* group = NewGroupFromList(list);
    if (group == nullptr) {
        TakeOut(made);
        return nullptr;
    }
    if (!made.empty())
        group->m_doc = made.front()->m_doc;
    return group;
}

void DeleteOrphanGroups(CObList& objects, CObList& schemes)
{
    // Schemes are compared by address alone, so a group's scheme pointer is not followed here.
    std::unordered_set<const CObject*> known;
    for (POSITION pos = schemes.GetHeadPosition(); pos != nullptr;)
        known.insert(schemes.GetNext(pos));
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the entry is removed, so the walk continues from a position
        // that is still valid.
        const POSITION at = pos;
        auto* obj = static_cast<CMyObj*>(objects.GetNext(pos));
        if (obj == nullptr || obj->m_kind != kGroup)
            continue;
        if (obj->m_scheme != nullptr && known.count(obj->m_scheme) != 0)
            continue;
        // The entry leaves the list before the group is deleted, so the list does not keep a
        // pointer to a dead object.
        objects.RemoveAt(at);
        obj->Delete();
    }
}

CGroupObj* AsGroup(const CMyObj* obj)
{
    return obj != nullptr && obj->IsKindOf(RUNTIME_CLASS(CGroupObj)) ? static_cast<CGroupObj*>(const_cast<CMyObj*>(obj))
                                                                     : nullptr;
}

int GroupFirstMemberKind(const CMyObj* obj)
{
    const CGroupObj* group = AsGroup(obj);
    // A null first entry also gives 0, even when later entries hold objects.
    if (group == nullptr || group->m_members.IsEmpty() || group->m_members.GetHead() == nullptr)
        return 0;
    return group->m_members.GetHead()->m_kind;
}
