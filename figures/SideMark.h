#pragma once
// The mark of a side: one or more short parallel dashes across a side of a
// polygon, showing sides that are equal. Points 2k and 2k + 1 are the ends
// of dash k; a dash is perpendicular to its side, the dashes follow one
// another along it. Lengths are held for a sheet in inches: on a sheet in
// centimetres the spacing is shown, written and measured scaled by the
// sheet's unit factor, the stored points staying as they are.
#include "core/Cmplx.h"
#include "objects/ShapeObj.h"

class CSideMark : public CShapeObj {
    DECLARE_SERIAL(CSideMark)

public:
    // Setting "Πλρες_ΚλσηΣημδ": the angle of new marks to their side.
    static double s_markSlope;
    // Settings "Πλρες_ΜηκΣημδ" and "Πλρες_ΑπστΣημδ", kept in the settings
    // table; new marks take the class defaults below.
    static double s_markLengthSetting;
    static double s_markSpacingSetting;
    static constexpr double kDefaultLength = 0.08;
    static constexpr double kDefaultSpacing = 0.03;
    static constexpr double kDefaultAngle = 1.5707963267948966;

    CSideMark() = default;
    CSideMark(const CSideMark& src) = default;
    CSideMark& operator=(const CSideMark& src) = default;

    // The shape's record, then length, spacing and angle.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Two points when there are none, every point at p, the defaults.
    void SetAllPoints(const Ccmplx& p) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void RecalcExtent() override;
    void Draw(CDC* dc) override;
    // Nothing snaps to a mark.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    void WriteEps(CEps* eps) override;
    // Length, spacing and angle, each a number converted by its type; a
    // list holding anything else changes nothing.
    void SetParameters(CVec<CVnt>& values) override;

    // The number of whole dashes.
    int GetDashCount() const { return m_count / 2; }
    // The spacing multiplied by factor, the dashes after the first laid
    // out again along the side with it.
    void SpaceDashes(const double& factor);
    // The dashes across side about centre.
    void SetDashes(const Ccmplx side[2], const Ccmplx& centre);
    // The point at t along side, moved back so that the dashes centre on it.
    void MarkCentre(const Ccmplx side[2], const double& t, Ccmplx& out) const;
    void PlaceOnSide(const Ccmplx side[2], const double& t);
    // The mark slid along its side to the foot of p (not held to the side).
    void MoveAlongSide(const Ccmplx& p);
    // Dash k's ends as shown: the spacing scaled by the sheet's unit factor.
    void GetShownDash(int k, Ccmplx out[2]) const;

    double m_markLength = kDefaultLength;
    double m_markSpacing = kDefaultSpacing;
    double m_markAngle = kDefaultAngle;
};
