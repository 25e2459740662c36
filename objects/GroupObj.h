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
class CTrans;
struct LinesAngle;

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
    // At least n members, new ones copied from the first and made in the
    // group's own drawing; false when one cannot be made.
    bool EnsureMemberCount(int n);
    // In a scheme: the dependants of every member, as their records list them.
    void CollectMembers(CObList& out) const;
    // Member i: point 0 := from[i], point 1 := to[i], for the first count
    // members (the arrays hold count pairs).
    void SetMembersSegments(const Ccmplx* from, const Ccmplx* to, int count);

    // --- Computations of the construction kinds: result i goes into
    // member i; no member is deleted and none past the list's end written.
    // Where surplus members are suppressed, members given a result are
    // unsuppressed first. They compute with the concrete figure and list
    // classes and only the kinds' routines call them, so they are defined
    // with the kinds (kinds/Group*.cpp).

    // Member k: from p to the k-th division point of the angle (rays).
    void SetMembersFromPoint(const Ccmplx& p, LinesAngle& angle);
    // The two hyperbolic lines or rays through the point (mirrored above
    // the x axis first) and the ideal ends of the hyperbolic line.
    void UpdateArcYNext(CMyObj* line, CMyObj* point);
    // Triangle first, point last: member i from vertex i to its cevian's foot
    // (the point itself when the cevian is parallel to the opposite side).
    void UpdateCevian(const CObList& masters);
    void UpdateCevianPoints(const CObList& masters);
    // Common tangents as segments between contact points; surplus suppressed.
    void UpdateCommon(CMyObj* circle1, CMyObj* circle2);
    void UpdateCommonMembers(CMyObj* curve1, CMyObj* curve2);
    // n arcs laid out apart when the first member is still at the centre;
    // afterwards only rescaled with the circle. Nothing for n < 2.
    void UpdateDivideCircle(CMyObj* circle, int n);
    // Circle, then points P1 .. Pk: arcs P1P2, .., Pk P1.
    void UpdateDivideCirclePoints(const CObList& masters);
    // Points dividing a side, a line or ray, a circle or an arc.
    void UpdateDivideSeg(CMyObj* carrier, int side);
    void DistributeOnArc(CMyObj* arc);
    void Update3CirclesTangent(const CObList& masters, const CVec<CVnt>& params);
    // Nothing changes when a cevian is parallel to its opposite side.
    void UpdateHarmonicAssociates(const CObList& masters);
    // Masters point M, list L, line G: the points of G where L's first value
    // equals its present one; M and L are left as they were found.
    void UpdateImplicitOnLine(const CObList& masters);
    void UpdateInscribed(CMyObj* triangle);
    void UpdateInversionInter(CMyObj* circle, CMyObj* other);
    // The first n images of the point under repeated application.
    void UpdateOrbit(CTrans* trans, int n, CMyObj* point);
    void UpdatePoint2Circles(const CObList& masters, const CVec<CVnt>& params);
    // Circles touching line at t and a second line, or a circle; surplus
    // members are left alone.
    void UpdateTangent2At(const Ccmplx line[2], const Ccmplx& t, const Ccmplx second[2]);
    void UpdateTangent2AtMembers(const Ccmplx line[2], const Ccmplx& t, CMyObj* circle);
    // Curve, then points A and B; side names the line of a polygonal curve.
    void UpdateTangent2Pts(const CObList& masters, int side);
    void UpdateTangentCentered(CMyObj* circle, CMyObj* point);
    // rows x columns segments over the quadrilateral, row by row, each the
    // transformation's vector at its start times scale.
    void UpdateVectorfield(CTrans* trans, CMyObj* quad, int rows, int columns, double scale);

    // The search of UpdateImplicitOnLine: L's value with M at the point of
    // parameter t of G, less the value M had where it was found.
    double RootCallback(const double& t);
    double EvaluateOnMasters(const double& t);

    CMyObjList m_members{10};

private:
    CGroupObj(const CGroupObj& src); // the CMyObj part only (Clone)
    // The union of the members' rectangles, each as rectOf gives it.
    CRect* UnionOfMembers(CRect* out, CRect* (CMyObj::*rectOf)(CRect*));

    // The process-wide roots buffer, holding at least what one search can
    // find, the setting's number and the member count (which the setting
    // then takes); *capacity := its size. Null when it cannot be made.
    double* ReserveRootsBuffer(int* capacity);
    // Member i of circles (centres[i], radii[i]) for i < count, surplus
    // suppressed.
    void WriteCircleResults(const Ccmplx* centres, const double* radii, int count);

    struct ImplicitSearch {
        CMyObj* point = nullptr;
        CMyObj* list = nullptr;
        Ccmplx a;
        Ccmplx b;
        double target = 0.0;
    };
    ImplicitSearch m_search;
    Ccmplx m_zeroPoint;
};

// obj as a group; null when it is none (or null).
CGroupObj* AsGroup(const CMyObj* obj);
// The kind of a group's first member; 0 for anything else or an empty group.
int GroupFirstMemberKind(const CMyObj* obj);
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
