#pragma once
// The arrowhead: a fixed angle whose vertex P1 is the tip and whose other
// points P0 and P2 are the wing ends, at the wing length L from the tip and
// at the half-angle theta (the fixed opening) on either side of the shaft.
// The fill flag closes it into a filled triangle; otherwise it is an open
// chevron. The stored wings are in inches: on screen and in EPS the head is
// enlarged about the tip by the sheet's unit factor, so it keeps its size on
// paper. Arrows sit on segments, rays, lines and arcs and follow them.
#include "figures/Angle.h"

class CDepData;

class CArrow : public CAngleFixed {
    DECLARE_SERIAL(CArrow)

public:
    // The settings of new arrows: "ΒελουςΓωνία" (theta), "ΒέλουςΜήκος" (L)
    // and "ΒέλοςΚλειστό" (closed head).
    static double s_arrowAngle;
    static double s_arrowScale;
    static int s_arrowClosed;

    // theta and L from the settings.
    CArrow();
    CArrow(const CArrow& src) = default;
    CArrow& operator=(const CArrow& src) = default;

    // The fixed angle's record (theta), then L.
    void Serialize(CArchive& ar) override;
    // A copy of kind kArrow.
    CMyObj* Clone() const override;
    // The object rows, the point count, pen and colour rows, then
    // "ANGLE-SCALE" with theta and L.
    int GetInfo(CStringArray& list) override;
    // The style statements that differ from the default, then the head.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // Placed on its carrier by its own record; a free arrow keeps its points.
    void ApplyConstraint(const double* values, int count) override;
    // The shape's style, the fill in the pen's colour, the fill flag from
    // "ΒέλοςΚλειστό".
    void ApplyDefaultStyle() override;
    // Never the nearest outline.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    // Nothing snaps to an arrow.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    // The box becomes that of the enlarged head; its pixel rectangle.
    CRect* GetScreenRect(CRect* out) override;
    // The screen rectangle with room for the pen: 5 pixels, or half the pen
    // width and one more when that is larger.
    CRect* GetBoundingRect(CRect* out) override;
    void Draw(CDC* dc) override;
    void WriteEps(CEps* eps) override;

    // P1 := tip and the wings at L from it, theta either side of dir (the
    // unit vector from the tip back along the shaft).
    void SetHead(const Ccmplx& tip, const Ccmplx& dir);
    // New fill flag, theta and L; the head keeps its tip and its axis.
    void SetHeadStyle(int closed, const double& theta, const double& length);
    // The head of arrows the program executor makes: closed, 0.2, 0.17.
    void SetDefaultHead();
    // P1 + g (P0 - P1), P1, P1 + g (P2 - P1), g the sheet's unit factor.
    void GetDisplayPoints(Ccmplx out[3]) const;
    // "ObjectParameters" with the head unless it is the default one.
    void WriteParameters(CString& text) const;

    // Following the carrier, by the kind of the record's first master:
    // rays and lines, arcs, anything else by a side.
    void PlaceOnCarrier(CDepData& record);
    // On the line through line[0] and line[1] by p[0] (1: at the point p[1],
    // pointing outwards; 2 and 3: at the parameter p[1], pointing towards
    // line[1] or line[0]).
    void PlaceOnLine(const Ccmplx line[2], const CVec<CVnt>& params);
    // On the arc (centre, start, end, middle) of signed angle phi, at the
    // parameter p[0] (a real from -0.5 at the start to 0.5 at the end, or
    // the arc's point 1 or 2), pointing along the arc from start to end.
    void PlaceOnArc(const Ccmplx arc[4], const double& phi, const CVec<CVnt>& params);
    // On the side: a real t > 0 at S0 + t (S1 - S0) pointing towards S0, a
    // real t <= 0 at S0 + |t| (S1 - S0) pointing towards S1, an int k at the
    // end k pointing outwards.
    void PlaceOnSegment(const Ccmplx side[2], const CVnt& v);

    double m_wingLength = 0.0;

private:
    // The unit vector from the tip back along the shaft as the points and
    // the present theta and L show it.
    Ccmplx HeadAxis() const;
};

// The arrow settings applied to every arrow of the active drawing that is
// selected or whose carrier is selected.
void ApplyArrowSettingsToSelection();
