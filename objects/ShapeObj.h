#pragma once
// The shape base: every geometric figure of a drawing (polylines, polygons,
// lines, circles, arcs, points, curves) is a CShapeObj. It adds a drawing
// style and an array of defining points to CMyObj and gives the virtual
// operations their meaning for shapes. The base treats the points as a
// closed polygon for drawing, hit tests and handles, and as an open
// polyline for the perimeter.
#include <cstddef>

#include "objects/MyObj.h"
#include "platform/GdiObjects.h"

// The drawing style of a shape, 40 bytes, copied as a whole. The same
// record is embedded in every shape and in each default style.
struct ShapeStyle {
    int m_hasFrame = 0;       // outline drawn with the pen; 0: the stock null pen
    LOGPEN m_pen = {0, {0, 0}, 0}; // width x is the thickness in pixels
    int m_hasFill = 0;        // interior filled with the brush; 0: the stock null brush
    LOGBRUSH m_brush = {0, 0, 0};
    int m_transparent = 0;    // drawn with R2_MASKPEN instead of R2_COPYPEN
};
static_assert(sizeof(ShapeStyle) == 40, "the style record is stored and copied as 40 bytes");

// The widest pen a shape takes: the widest the data dialog's steps reach, so
// that a width a user gave comes back the same from a saved file. A width read
// from a file or given to a shape by a program or a setting is held to 0
// (the thinnest pen) up to it, so that the pen drawn (which would take a
// negative width's size) and the bounding rectangle (which reads the width
// as it is) agree, and a damaged record cannot paint its shape over the
// whole sheet.
constexpr LONG kWidestShapePen = 255;
LONG HeldPenWidth(LONG width);

class CShapeObj : public CMyObj, public ShapeStyle {
    DECLARE_SERIAL(CShapeObj)

public:
    // No points; every style member zero until ApplyDefaultStyle or loading.
    CShapeObj();
    CShapeObj(const CShapeObj& src);
    CShapeObj& operator=(const CShapeObj& src);
    ~CShapeObj() override;

    // --- The CMyObj slots a shape gives a body.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    void SetAllPoints(const Ccmplx& p) override;
    void ApplyDefaultStyle() override;
    void SetPoint(int i, const Ccmplx& p, int flag = 0, int component = 0) override;
    Ccmplx& GetPoint(int i, int component = 0) override;
    Ccmplx* GetPoints(int component = 0) override;
    int GetPointCount(int component = 0) const override;
    int GetVertex(int i, Ccmplx out[3], int component = 0) override;
    bool GetSide(int i, Ccmplx out[2], int component = 0) override;
    // Overwrites the first n points when 1 <= n <= count; never resizes.
    void SetPoints(const Ccmplx* pts, int n) override;
    double GetArea() override;
    double GetSignedArea() override;
    double GetPerimeter() override;
    void Scale(const Ccmplx& centre, const double& ratio) override;
    void Rotate(const Ccmplx& centre, const double& angle) override;
    void Reflect(const Ccmplx& a, const Ccmplx& b) override;
    void Translate(const Ccmplx& v) override;
    // *segment: the 1-based nearest side k, from p[k-1] to p[k mod n].
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    int GetInfo(CStringArray& list) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void GetTangentPoint(Ccmplx pair[2]) override;
    CRect* GetBoundingRect(CRect* out) override;
    void RecalcExtent() override;
    BOOL IsDegenerate() override;
    void Draw(CDC* dc) override;
    void DrawHighlight(CDC* dc, bool closed) override;
    void DrawSelection(CDC* dc) override;
    int HitTest(const Ccmplx& p, int tolerance) override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    void SetFillColor(COLORREF color) override;
    void SetFrameColor(COLORREF color) override;
    void GetValues(int selector, CVec<CVnt>& out) override;
    void SetValues(CVec<CVnt>& in) override;
    void CopyFrom(CMyObj* other, int selector) override;
    double DistanceToNearestVertex(const Ccmplx& p, int* index, int* component) override;
    Ccmplx* GetHandles(int* count) override;
    void Grow(int step, int sign) override;

    // The pen rows and the colour rows of the information; their number.
    int AddPenInfo(CStringArray& list);
    int AddColorInfo(CStringArray& list);

    // --- Slots the shape base adds.
    virtual double GetSideLength(int i);
    virtual double GetAngleAt(int i);

    // --- Style.
    void GetStyle(ShapeStyle* out) const;
    void SetStyle(const ShapeStyle& style);
    // A transparent shape sets R2_MASKPEN and returns the previous mode; an
    // opaque one returns R2_COPYPEN and leaves dc alone.
    int SelectDrawMode(CDC* dc) const;
    // With the hover flag set on a screen context: pen := the highlight pen,
    // selected under R2_MASKPEN; *oldPen and *oldRop receive what was there.
    // False, nothing changed, otherwise.
    bool BeginHighlight(CDC* dc, CPen* pen, CPen* oldPen, int* oldRop) const;
    void EndHighlight(CDC* dc, CPen* pen, const CPen& oldPen, int oldRop) const;
    void DrawHighlightSegment(CDC* dc, const Ccmplx seg[2]) const;

    // Copies item 0..7 of s into this shape (see the item table).
    void ApplyStyleItem(const ShapeStyle& s, int item);
    // Both take w held (HeldPenWidth).
    void SetThickness(int w);
    void SetThicknessAndRedraw(int w);
    void SetFrameColorIndex(int i);
    void WriteStyleCode(const CString& name, const ShapeStyle& ref, CString& text) const;
    void WriteFillColorCode(const CString& name, const ShapeStyle& ref, CString& text) const;

    // --- The point array. On allocation failure the out-of-memory message
    // (934 + 828) is shown and the old points are kept.
    void GrowPoints(int n);
    void AppendPoints(const Ccmplx* pts, int n);
    // n zero points in place of the old ones; 0 leaves no array; n < 0 does nothing.
    void NewPointArray(int n);
    void CopyStyleAndPoints(const CShapeObj& src);

    Ccmplx* m_pts = nullptr; // owned; null when nothing is allocated
    int m_count = 0;
    // Points allocated in m_pts, never below m_count. The shape's own array
    // operations allocate exactly what they hold; the polylines keep room to
    // spare for cheap appends.
    int m_capacity = 0;

protected:
    // Every point array of a shape comes from NewPoints: n zero points, null
    // when there is no memory. While a drawing is read they lie in its
    // regions beside its objects (ObjectArena.h): a reading then takes no
    // heap block and no fresh page per shape.
    static Ccmplx* NewPoints(std::size_t n) noexcept;
    // pts from NewPoints with its capacity; null is ignored.
    static void FreePoints(Ccmplx* pts, int capacity) noexcept;
    // The shape owns pts (from NewPoints, capacity points of which count are
    // used) in place of its old array.
    void AdoptPoints(Ccmplx* pts, int count, int capacity);

private:
    // Replaces the array by n points, the first keep of them copied from
    // the old ones and the rest zero; false (message shown) on failure.
    bool ResizePoints(int n, int keep);

};

void CopyStyleRecord(ShapeStyle& dst, const ShapeStyle& src);
// dst's style := src's when both are shapes.
void CopyStyle(CMyObj* dst, CMyObj* src);
// The segment as a path in the current pen; nothing when both ends fall on
// one pixel.
void DrawSegmentScreen(CDC* dc, const Ccmplx pts[2]);

// The object factory (ObjectFactory.h) and the replacement of a scheme
// member (Scheme.h), as start-up installs them: until they are installed, no
// object can be made (ShapeOfKindLike answers null).
using ShapeFactory = CMyObj* (*)(int kind, const Ccmplx* at, int keyFlags);
using ObjectReplacer = void (*)(CMyObj* old, CMyObj* replacement);
void SetShapeFactory(ShapeFactory factory);
void SetObjectReplacer(ObjectReplacer replacer);

// The generated program's statement that sets a shape's point list, as the
// language's program writer gives it; start-up binds it. Unbound, the
// statement is left out.
using ShapePointsWriter = void (*)(CScrGenData* writer, const CString& name, CShapeObj* shape, CString& text);
void SetShapePointsWriter(ShapePointsWriter writer);
void WriteShapePointsCode(CScrGenData* writer, const CString& name, CShapeObj* shape, CString& text);

// The shape's own pen and brush selected into dc while this lives (the null
// pen or brush for no frame or no fill); at its end the previous ones and the
// raster mode restoreMode come back. When the pen or the brush cannot be made
// nothing is selected (Selected() is false) and only the raster mode comes
// back.
class CShapeStyleScope {
public:
    CShapeStyleScope(const CShapeObj& shape, CDC* dc, int restoreMode);
    ~CShapeStyleScope();
    CShapeStyleScope(const CShapeStyleScope&) = delete;
    CShapeStyleScope& operator=(const CShapeStyleScope&) = delete;

    bool Selected() const { return m_selected; }

private:
    CDC* m_dc;
    int m_restoreMode;
    bool m_selected = false;
    CPen m_pen;
    CBrush m_brush;
    CPen m_oldPen;
    CBrush m_oldBrush;
};

// shape itself when it has the kind; else a new object of the kind holding
// shape's points and style (not its name); null when none can be made.
CMyObj* ShapeOfKindLike(CShapeObj* shape, int kind);
// Puts a shape of the kind in *pobj's place; *pobj then points to it.
void ChangeObjectKind(CMyObj** pobj, int kind);
