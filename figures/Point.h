#pragma once
// The point: a circle whose centre is the point and whose circle is its
// mark. The radius field holds the mark size in inches, so a mark keeps its
// size on the screen and on paper; m_markPixels is that size in pixels at
// the active resolution, and point 1 is kept that far, in world units, to
// the right of point 0.
#include "figures/Circle.h"

class CPointObj : public CCircleObj {
    DECLARE_SERIAL(CPointObj)

public:
    CPointObj() = default;
    CPointObj(const CPointObj& src) = default;
    CPointObj& operator=(const CPointObj& src) = default;

    // The circle part, then the mark kind's name; loading recomputes the
    // pixel size (an unknown name gives mark kind -1, which draws nothing).
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The circle's start, then the point style, the default mark kind and size.
    void SetAllPoints(const Ccmplx& p) override;
    // The position only: the mark keeps its size.
    void Scale(const Ccmplx& centre, const double& ratio) override;
    // A point has no outline: 1e10, *segment := 1.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    // For a free point its "SetPnt" statement, then the style statements.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    CRect* GetScreenRect(CRect* out) override;
    // The box fitted to the mark at the current scale first, as for the
    // screen rectangle: a box left from loading or from another zoom would
    // decide a repaint by where the mark was.
    CRect* GetBoundingRect(CRect* out) override;
    // Point 1's x and the box follow the mark size at the current scale.
    void RecalcExtent() override;
    BOOL IsDegenerate() override;
    void Draw(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    // 0 within the mark and one pixel more (square distance), else -1.
    int HitTest(const Ccmplx& p, int tolerance) override;
    // 0 and p := the point when p is within the pixel identity tolerance.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    void UpdateParameters(int dx, int dy) override;
    void ApplyConstraint(const double* values, int count) override;
    // A full circle of the mark's radius, whatever the mark kind but kNoDraw.
    void WriteEps(CEps* eps) override;
    double DistanceToNearestVertex(const Ccmplx& p, int* index, int* component) override;

    // Translates the point so that point 0 lands on target, then the box.
    void MoveTo(const Ccmplx& target) { MoveTo(this, target); }
    // The same for any object: it is translated by target - its point 0.
    static void MoveTo(CMyObj* obj, const Ccmplx& target);
    // Dragging a point bound to a carrier (kPointOn): the carrier parameters
    // from the mouse where the carrier accepts them, then the point is put
    // back on the carrier by its update routine. PointCarrier.cpp.
    void MoveOnCarrier(const Ccmplx& mouse, int keyFlags);
    // Dragging a point at a fixed offset (kFixed): the offset from its base
    // point (two parameters) or its coordinates in the frame of its base
    // side (three) become the mouse's, with Ctrl the point at the present
    // distance in the mouse's direction. PointFixed.cpp.
    void MoveFixed(const Ccmplx& mouse, int keyFlags);
    // With F6 held: the arrow keys step the fill colour through the palette
    // (left, right) or the pixel size (up, down; only above 1 pixel).
    void AdjustMarkByKey(int virtualKey);
    // The look of the points the coincidence study makes.
    void SetStudyStyle();
    // The pixel size from the size in inches at the active resolution.
    void UpdatePixelSize();
    // The point at arc length (the value of the last master) along the
    // carrier (first master, component parameter 1) from the start object
    // (second master); unchanged when there is none.
    void PlaceAtArcLength(const class CDepData& record);

    int m_markKind = 0;
    int m_markPixels = 0;

    static int s_defaultMarkKind;
    static double s_defaultMarkSize; // inches
    static int s_defaultPenWidth;
    static bool s_applyStyleToSelection;
};

class CDrawingBase;

// Every point of the document takes its pixel size from its inch size at
// the active resolution (the view calls it when printing starts and ends).
void UpdatePointPixelSizes(CDrawingBase* doc);
// The defaults given to the selected points of doc, the style too when asked.
void ApplyPointDefaultsToSelection(CDrawingBase* doc, bool withStyle);
// With flag: the whole style record into shape; a pen wider than 1 is
// then solid, a pen that is not solid 1 pixel wide.
void ApplyStyleRecord(CShapeObj* shape, const ShapeStyle& style, bool flag);
// The point style becomes style when withStyle; its pen width is the
// default pen width in any case.
void SetPointStyleDefaults(bool withStyle, const ShapeStyle& style);
void SetDefaultMarkSize(const double& size);
