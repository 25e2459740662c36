#pragma once
// A group: a drawing object that stands for an ordered set of other objects,
// its members (not owned). Constructions with a varying number of results
// make one group; the group holds the construction's record in its scheme
// and each member a kGroupMember record with the group as its only master.
// Member i is result i. A group draws nothing and is never hit.
//
// The members are stored as object numbers and turned back into objects by
// the numbering fix-up after a whole drawing has been read; a list that was
// never resolved, or a member deleted elsewhere, may leave null entries,
// which every operation here passes over.
#include "core/Vec.h"
#include "objects/MyObj.h"

class CScheme;

class CGroupObj : public CMyObj {
    DECLARE_SERIAL(CGroupObj)

public:
    CGroupObj();
    // Empties the member list; the members stay.
    ~CGroupObj() override;
    CGroupObj& operator=(const CGroupObj&) = delete;

    // The object record, then the member numbers (ObjectNumbering.h).
    void Serialize(CArchive& ar) override;
    // The CMyObj part with an empty member list (the scheme copy maps it).
    CMyObj* Clone() const override;
    // The point operations address member [component].
    void SetPoint(int i, const Ccmplx& p, int flag = 0, int component = 0) override;
    Ccmplx* GetPoints(int component = 0) override;
    int GetPointCount(int component = 0) const override;
    int GetVertex(int i, Ccmplx out[3], int component = 0) override;
    bool GetSide(int i, Ccmplx out[2], int component = 0) override;
    // Nothing in a scheme (the construction moves the members); otherwise
    // every member moves.
    void Translate(const Ccmplx& v) override;
    CRect* GetScreenRect(CRect* out) override;
    CRect* GetBoundingRect(CRect* out) override;
    void RecalcExtent() override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void Draw(CDC* dc) override;
    void DrawHighlight(CDC* dc, bool closed) override;
    void DrawSelection(CDC* dc) override;
    int HitTest(const Ccmplx& p, int tolerance) override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    void Grow(int step, int sign) override;
    // Point i of member; the zero point when the member is missing.
    virtual Ccmplx& GetMemberPoint(int i, int member);

    // --- Member management.
    CMyObj* GetMember(int i) const;
    int IndexOfMember(const CMyObj* obj) const;
    void ReplaceMember(CMyObj* old, CMyObj* repl);
    // Appends the copy of each of src's members (null when it has none).
    void MapMembers(const CGroupObj& src);
    // Every member's scheme := s; then RegisterMembers (s) when s is set.
    void SetMembersScheme(CScheme* s);
    // A new kGroupMember record for every member in s.
    void RegisterMembers(CScheme* s);
    // The level of every member's record in the group's scheme.
    void SetMembersLevel(int level);
    // A kGroupMember record for member at the group's level in its scheme;
    // with append the member joins the list. Null without scheme or record.
    CDepData* MakeMemberRecord(CMyObj* member, bool append);
    // At least n members, new ones copied from the first; false when one
    // cannot be made.
    bool EnsureMemberCount(int n);
    // In a scheme: the dependants of every member, as their records list them.
    void CollectMembers(CObList& out) const;
    // Member i: point 0 := from[i], point 1 := to[i]; one pair per member.
    void SetMembersSegments(const Ccmplx* from, const Ccmplx* to);

    CMyObjList m_members{10};

private:
    CGroupObj(const CGroupObj& src); // the CMyObj part only (Clone)
    Ccmplx m_zeroPoint;
};

// A group whose member list copies members; null when it cannot be made.
CGroupObj* NewGroupFromList(CObList& members);
// count new objects of kind at the point in the active document, then a
// group of them; null (the objects taken out again) when one cannot be made.
CGroupObj* CreateGroupOfKind(int kind, const Ccmplx& at, int keyFlags, int count, int redraw);
// One new object per listed kind, each added to its document, then a group
// of them; null (the objects made taken out again) when one cannot be made.
CGroupObj* CreateGroupOfKinds(const Ccmplx& at, int keyFlags, const CVec<int>& kinds);
// Groups of objects whose scheme is none or not in schemes leave objects
// and are deleted; their members stay.
void DeleteOrphanGroups(CObList& objects, CObList& schemes);
