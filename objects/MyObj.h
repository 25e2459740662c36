#pragma once
// CMyObj: the base of every object a drawing document holds, with the
// virtual interface through which the document, the views and tools, the
// construction kinds, the language and the exporters treat any object alike.
//
// The base treats an object as its world box: corner m_a is the top-left
// (smallest x, largest y), m_b the bottom-right.
#include <cstdint>
#include <memory>
#include <ostream>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CArchive;
class CDC;
class CDepData;
class CEps;
class CGroupObj;
class CDrawingBase;
class CProgAux;
class CProgram;
class CScheme;
class CScrGenData;

class CMyObj;
using CMyObjList = CTypedPtrList<CObList, CMyObj*>;

// Number of attribute words an object has room for.
constexpr int kAttributeCount = 5;

std::uint64_t NewObjectIdentity();

class CMyObj : public CObject {
    DECLARE_SERIAL(CMyObj)

public:
    CMyObj();
    CMyObj(const CMyObj& src);
    CMyObj& operator=(const CMyObj& src);

    // --- The virtual interface, in slot order.
    ~CMyObj() override;
    void Serialize(CArchive& ar) override;
    virtual void AssertValid() const;
    virtual void Dump(std::ostream& dc) const;
    virtual void Delete();
    virtual CMyObj* Clone() const;
    virtual void SetAllPoints(const Ccmplx& p);
    virtual void AttachToDocument(CDrawingBase* doc, BOOL addToList);
    virtual CProgram* GetProgram() const;
    virtual void AttachProgAux(CProgram* program, int functionIndex, int auxKind);
    virtual void SetProgram(CProgram* program, int functionIndex, int extra);
    virtual void ApplyDefaultStyle();
    virtual void SetPoint(int i, const Ccmplx& p, int flag = 0, int component = 0);
    virtual Ccmplx& GetPoint(int i, int component = 0);
    virtual Ccmplx* GetPoints(int component = 0);
    virtual int GetPointCount(int component = 0) const;
    virtual int GetVertex(int i, Ccmplx out[3], int component = 0);
    virtual bool GetSide(int i, Ccmplx out[2], int component = 0);
    virtual void CopyPointsFrom(CMyObj* other);
    virtual void SetPoints(const Ccmplx* pts, int n);
    virtual CString& GetKindName(CString& out) const;
    virtual double GetArea();
    virtual double GetSignedArea();
    virtual double GetPerimeter();
    virtual void Scale(const Ccmplx& centre, const double& ratio);
    virtual void Rotate(const Ccmplx& centre, const double& angle);
    virtual void Reflect(const Ccmplx& a, const Ccmplx& b);
    virtual void Translate(const Ccmplx& v);
    virtual CMyObj* CreateInverse(const Ccmplx& centre, const double& power);
    virtual double DistanceToOutline(const Ccmplx& p, int* segment, int* component);
    virtual Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p);
    virtual Ccmplx* GetArrowKeyVector(Ccmplx* out, int virtualKey, int flag);
    // Appends information rows; returns how many were added.
    virtual int GetInfo(CStringArray& list);
    virtual void WriteCode(CScrGenData* writer, CString& name, CString& text);
    virtual void UpdateTangents(CMyObj* pointSource, CGroupObj* group);
    virtual void GetTangentPoint(Ccmplx pair[2]);
    virtual void GetPolar(CMyObj* pointSource, int i, CMyObj* line);
    virtual void GetPole(CMyObj* sideSource, int i, CMyObj* point);
    virtual CRect* GetScreenRect(CRect* out);
    virtual CRect* GetBoundingRect(CRect* out);
    virtual void RecalcExtent();
    virtual BOOL IsDegenerate();
    virtual void Draw(CDC* dc);
    virtual void DrawHighlight(CDC* dc, bool closed);
    virtual void DrawSelection(CDC* dc);
    virtual int HitTest(const Ccmplx& p, int tolerance);
    virtual int SnapToVertex(Ccmplx& p, int flag = 0);
    virtual void Select();
    virtual void Deselect();
    // After a drag by (dx, dy) pixels: the dragged position written back
    // into the object's dependency parameters, for the classes that keep it.
    virtual void UpdateParameters(int dx, int dy);
    // Re-imposes the class's shape from measured shape parameters (values
    // may be null when count is 0).
    virtual void ApplyConstraint(const double* values, int count);
    virtual void SetFillColor(COLORREF color);
    virtual void SetFrameColor(COLORREF color);
    virtual void GetValues(int selector, CVec<CVnt>& out);
    virtual void SetValues(CVec<CVnt>& in);
    virtual void CopyFrom(CMyObj* other, int selector);
    virtual void WriteEps(CEps* eps);
    virtual double DistanceToNearestVertex(const Ccmplx& p, int* index, int* component);
    // A new[] array the caller frees; null (and *count 0) when none.
    virtual Ccmplx* GetHandles(int* count);
    virtual void Grow(int step, int sign);
    virtual void SetParameters(CVec<CVnt>& values);
    virtual void ShowInCommandBar(int a, int b);
    virtual bool GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out);
    virtual void SetHover(bool on);

    // --- Non-virtual members.
    CMyObj* Drag(int pointIndex, const Ccmplx* to, int a, int b);
    void AddToDocument();
    void SelectOnlyAndRedraw();
    void Update(bool recalc);
    void SetHidden(bool hidden);
    void ChangeSuppression(bool suppress);
    void SetUnsuppressed(bool unsuppress);
    // The object must have a scheme.
    CDepData* GetOwnRecord() const;
    CDepData* FindOwnRecord() const;
    int GetDepKind() const;
    bool IsMovable() const;
    CMyObj* FindClipRect() const;
    bool GetClipRect(CRect* out) const;
    int BeginClip(CDC* dc) const;
    bool WriteEpsClip(CEps* eps) const;
    void BuildUpdateChain(CMyObj* from);
    void RunUpdateChain();
    void ReplaceInUpdateChain(CMyObj* old, CMyObj* repl);
    void ClearUpdateChain();
    // The objects the last drag of this one updates, in order; made when
    // first asked, since most objects are never dragged.
    CMyObjList& UpdateChain();
    void GetKindTitle(CString& out) const;
    void GetKindAndName(CString& out) const;
    bool BoxContains(const Ccmplx& p) const;
    void ScaleBoxAbout(const double& ratio);
    void GetHoverColor(COLORREF* out) const;
    void DrawFrame(CDC* dc, int inflate);
    void DrawHoverFrame(CDC* dc);
    CMyObj* DuplicateShifted(int virtualKey, int b);

    // Hidden by a hide control / suppressed (the counter, read unsigned as
    // the files keep it, mod 10 not 0: -10 is suppressed, -6 is not).
    bool IsHidden() const { return m_attr[0] != 0; }
    bool IsSuppressed() const { return static_cast<unsigned>(m_attr[1]) % 10 != 0; }

    // The scheme number read from a file, kept until the numbering fix-up
    // (ObjectNumbering.h) turns it into the scheme; 0 for none.
    WORD GetStoredSchemeNumber() const { return m_storedSchemeNumber; }
    // A number no other object of the process has had, also after this one
    // is deleted: holders that may outlive the object compare it rather
    // than the address, which a later object may reuse. Copies get their own.
    std::uint64_t GetIdentity() const { return m_identity; }
    void SetStoredSchemeNumber(WORD number) { m_storedSchemeNumber = number; }

    // --- Fields, in declaration order. The first 64 bytes hold what a
    // recomputation reads of every member it meets: its kind, its box and
    // its record (RecordMemo).
    int m_kind = 0;
    int m_selected = 0;
    Ccmplx m_a;
    Ccmplx m_b;

private:
    friend class CScheme;
    // The record a scheme's records map held for this object when it was
    // last asked (CScheme::MemberRecord), with the map's values stamp then;
    // stamp 0: none. A copy starts with none; an assignment keeps its own,
    // as the object stays where it is.
    struct RecordMemo {
        std::uint64_t stamp = 0;
        CDepData* record = nullptr;
    };
    mutable RecordMemo m_recordMemo;

public:
    CDrawingBase* m_doc = nullptr;
    CString m_name;
    CScheme* m_scheme = nullptr;
    CProgAux* m_progAux = nullptr;
    int m_attrCount = kAttributeCount;
    int m_attr[kAttributeCount] = {};
    bool m_hover = false;

protected:
    void Assign(const CMyObj& src);
    // The four box corners, clockwise from the top-left.
    Ccmplx* FillCorners();
    // A zero point, answered by reference for an index outside the points:
    // one per thread, set to zero again on each call.
    static Ccmplx& NoPoint();

private:
    void SerializeShared(CArchive& ar);

    WORD m_storedSchemeNumber = 0;
    std::uint64_t m_identity = NewObjectIdentity();
    std::unique_ptr<CMyObjList> m_updateChain; // null: empty
    // The box corners handed out by GetPoint and GetPoints: each object has
    // its own, so a caller's array changes only when this object is asked
    // again (and then holds the same corners while the box is unchanged).
    // Made when first asked: most objects are shapes, which never ask.
    std::unique_ptr<Ccmplx[]> m_corners;
};

// Ends an EPS clip group that WriteEpsClip opened.
void EndEpsClipIf(CEps* eps, bool clipped);
// Draws obj at once into a client device context of the active drawing
// view, through the drawer the shell binds at start-up; unbound, nothing is
// drawn.
void DrawObjectToViewDC(CMyObj* obj);
using ActiveViewDrawer = void (*)(CMyObj* obj);
void SetActiveViewDrawer(ActiveViewDrawer drawer);

// The device rectangle of a world box under the current sheet mapping (not
// normalised; never empty).
CRect BoxToScreenRect(const Ccmplx& a, const Ccmplx& b);
