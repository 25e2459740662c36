#pragma once
// The mark of an angle: concentric arcs about the vertex inside the angle's
// opening, or a small square when the angle is right. P0 is the vertex and
// pair k is P_2k+1 on the first side and P_2k+2 on the second, both at the
// radius of arc k. The lengths are at inch scale: on screen and in EPS the
// mark is enlarged about the vertex by the sheet's unit factor.
#include "objects/ShapeObj.h"

class CDepData;

class CArcMark : public CShapeObj {
    DECLARE_SERIAL(CArcMark)

public:
    // The settings of new marks: "Τοξα_ΑποστΠρωτ" (first radius),
    // "Τοξα_ΑποστΣημαδ" (spacing), "Τοξα_ΠλΤοξων" (arcs) and "Τοξα_ΠλΓραμ"
    // (the further pairs).
    static double s_hStart;
    static double s_hStep;
    static int s_arcCount;
    static int s_lineCount;
    // A mark never has more pairs than this, whatever the settings ask.
    static constexpr int kMostPairs = 1000;

    // The four members from the settings; no points.
    CArcMark();
    CArcMark(const CArcMark& src) = default;
    CArcMark& operator=(const CArcMark& src) = default;

    // The shape's record, then spacing, first radius, arcs and the further
    // pairs.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Unselected, the members from the settings, 2 (arcs + further pairs)
    // + 1 points at p.
    void SetAllPoints(const Ccmplx& p) override;
    // The point list, the style that differs from the default, then the
    // parameters unless they are the defaults.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // The square about the vertex that holds the enlarged outermost arc.
    void RecalcExtent() override;
    void Draw(CDC* dc) override;
    // Nothing snaps to a mark.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    void WriteEps(CEps* eps) override;
    // Spacing, first radius, arcs, further pairs (missing values read as
    // 0); the points stay as they are until the next layout.
    void SetParameters(CVec<CVnt>& values) override;
    // No arc-length parameter on a mark.
    bool GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out) override;

    // P0, P0 + g (P1 - P0), P0 + g (P2 - P0), g the sheet's unit factor.
    void GetDisplayPoints(Ccmplx out[3]) const;
    // Lays the pairs out in the angle between side p[0] of the first master
    // and side p[1] of the last, the one chosen by the signs p[3] and p[4];
    // nothing for parallel sides.
    void SetFromTwoSides(CDepData& record);
    // "ObjectParameters" with the four members unless they are the defaults.
    void WriteParameters(CString& text) const;
    // The square of a right angle: V, Q1, the corner Q1 + Q2 - V and Q2.
    void DrawRightAngle(CDC* dc);

    // The pairs the points hold (a point short of a pair is left out).
    int GetPairCount() const { return m_count > 0 ? (m_count - 1) / 2 : 0; }
    // Whether the first pair makes a right angle at the vertex.
    bool IsRightAngle() const;

    double m_spacing = 0.0;
    double m_firstRadius = 0.0;
    int m_arcCount = 0;
    int m_tickCount = 0;

private:
    // The signed angle at P0 from P1 to P2; 0 without a pair.
    double OpeningAngle() const;
};
