#pragma once
// The zoom clip: a screen rectangle that shows, magnified, the part of the
// drawing around a centre Z. The map sends a world point P to
// Z + r (P - Z) + T, T being the rectangle's box centre minus Z; its inverse
// sends the box onto the source rectangle. The clip paints itself white and
// draws again, through the map and inside its own rectangle, every visible
// shape that meets the source rectangle. The document keeps its zoom clips
// in a list that a clip joins when it is placed, copied or loaded and
// leaves when it is destroyed.
#include "core/Cmplx.h"
#include "figures/Quad.h"

class CProgMulPol;

class CZoomClip : public CScrRect {
    DECLARE_SERIAL(CZoomClip)

public:
    CZoomClip() = default;
    CZoomClip(const CZoomClip& src);
    ~CZoomClip() override;

    // The rectangle's placement, a white opaque fill, and the document's list.
    void SetAllPoints(const Ccmplx& p) override;
    // Ratio, centre and display mode; the copy joins its document's list.
    CMyObj* Clone() const override;
    // After the screen rectangle: ratio, centre (x, y), display mode.
    void Serialize(CArchive& ar) override;
    // The frame, then (with a usable ratio) the magnified objects.
    void Draw(CDC* dc) override;

    // ratio's absolute value, unless it is too near 0 to map (the ratio then
    // stays); the centre always. Then redrawn.
    void SetZoom(const double& ratio, const Ccmplx& centre);
    // C, T and the source rectangle (top-left, top-right, bottom-right,
    // bottom-left); false, outputs untouched, while the ratio is unusable.
    bool UpdateMapping(Ccmplx* translation, Ccmplx corners[4]);
    Ccmplx Map(const Ccmplx& p) const { return m_centre + m_ratio * (p - m_centre) + m_translation; }
    // The device rectangle of the source region, widened to 2 pixels around
    // Z's screen point when it is not wider and taller than 2 pixels.
    CRect SourceDeviceRect() const;
    // Whether obj is drawn inside the zoom: a visible shape meeting the
    // source rectangle, other than the clip, its centre point and screen
    // rectangles.
    bool DrawsInZoom(CMyObj* obj, const CRect& source);
    // True when the clip has exactly one zoom-rectangle dependant; a clip
    // that has none gets one at the zero point, through the builder.
    bool EnsureZoomRect();

    double m_ratio = 0.0;
    Ccmplx m_centre;
    int m_compoIndex = 0;
    int m_compoCount = 0;
    DWORD m_displayMode = 1;
    Ccmplx m_translation;
    Ccmplx m_boxCentre;
    Ccmplx m_source[4];
    CMyObj* m_drawnObject = nullptr; // not owned; only while drawing
    CString m_label;

private:
    void JoinZoomClipList();
    void DrawDecorations(CDC* dc);
    void DrawMapped(CDC* dc, CMyObj* obj);
    void DrawMappedShape(CDC* dc, CMyObj* obj);
    void DrawMappedCurve(CDC* dc, CMyObj* obj);
    // A function graph sampled again over the source's abscissas; false
    // when its program cannot run now.
    bool DrawMappedGraph(CDC* dc, CProgMulPol* graph);
    void DrawMappedPolyline(CDC* dc, const Ccmplx* pts, int n, bool closed, bool fill);
};

// The zoom clip whose first master is point, when it is one: that point is
// its centre and is not drawn inside it.
bool IsZoomCentreOf(const CMyObj* clip, const CMyObj* point);

// The zoom constructions make a clip's source rectangle (a screen rectangle
// joined to the clip) where the point says; start-up binds them. Null
// unbinds; the rectangle or null.
using ZoomRectBuilder = CMyObj* (*)(CMyObj* clip, const Ccmplx& where);
void SetZoomRectBuilder(ZoomRectBuilder builder);
