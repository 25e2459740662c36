/*
 * Shows a text turned by m_angle around the centre of its unturned box, and registers the classes
 * of the text family. Corners and angle are the source; RecalcExtent derives the centre and the
 * upright extent from them and has to run after either changes, because Draw relies on the stored
 * centre and GetScreenRect on the stored extent. Draw turns the device context and lets the base
 * class draw the unturned box, while WriteEps sets plain letters in a rotated group.
 */
#include "textobjects/TextRotated.h"

#include <algorithm>
#include <cmath>

#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "objects/Eps.h"
#include "objects/MarkupText.h"
#include "objects/ObjectFactory.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "textobjects/Formula.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/Motor.h"
#include "textobjects/PenObj.h"

IMPLEMENT_SERIAL(CTextRotated, CTextObj, 0)

CTextRotated::CTextRotated(const CTextRotated& src)
    : CTextObj(src), m_centre(src.m_centre), m_extentTopLeft(src.m_extentTopLeft),
      m_extentBottomRight(src.m_extentBottomRight), m_angle(src.m_angle)
{
}

// Takes over text, style and corners, but computes no centre or extent; RecalcExtent, or
// AlignToLine which ends with it, has to follow.
CTextRotated::CTextRotated(const CTextObj& text) : CTextObj(text) { m_kind = kTextRotated; }

void CTextRotated::Serialize(CArchive& ar)
{
    CTextObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_centre << m_extentTopLeft << m_extentBottomRight << m_angle;
        return;
    }
    ar >> m_centre >> m_extentTopLeft >> m_extentBottomRight >> m_angle;
}

CMyObj* CTextRotated::Clone() const { return new (std::nothrow) CTextRotated(*this); }

CRect* CTextRotated::GetScreenRect(CRect* out)
{
    const CPoint topLeft = WorldToDevicePoint(m_extentTopLeft);
    const CPoint bottomRight = WorldToDevicePoint(m_extentBottomRight);
    *out = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    out->InflateRect(2);
    return out;
}

void CTextRotated::RecalcExtent()
{
    // B is stored in reduced scale. With a factor of 2, A = (0, 0) and B = (4, -2) give the shown
    // corner (8, -4) and the centre (4, -2).
    const Ccmplx corner = m_a + s_unitFactor * (m_b - m_a);
    m_centre = m_a + 0.5 * s_unitFactor * (m_b - m_a);
    Ccmplx turned[4] = {m_a, Ccmplx(corner.x, m_a.y), corner, Ccmplx(m_a.x, corner.y)};
    RotatePoints(turned, 4, m_centre, m_angle);
    m_extentTopLeft = turned[0];
    m_extentBottomRight = turned[0];
    for (int i = 1; i < 4; ++i) {
        // World y grows upwards, so the top takes the largest y and the bottom the smallest.
        m_extentTopLeft.x = std::min(m_extentTopLeft.x, turned[i].x);
        m_extentTopLeft.y = std::max(m_extentTopLeft.y, turned[i].y);
        m_extentBottomRight.x = std::max(m_extentBottomRight.x, turned[i].x);
        m_extentBottomRight.y = std::min(m_extentBottomRight.y, turned[i].y);
    }
}

void CTextRotated::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    DrawHighlight(dc, false);
    const CRect box = TextBoxToDeviceRect(m_a, m_b);
    const CPoint centre = WorldToDevicePoint(m_centre);
    // The highlight above is drawn before the turn and stays upright. The returned mode must go
    // back through ResetWorldTransform, or later drawing would be turned too.
    const int mode = SetRotationTransform(dc, Ccmplx(centre.x, centre.y), m_angle);
    DrawTextInBox(dc, box);
    ResetWorldTransform(dc, mode);
}

void CTextRotated::WriteEps(CEps* eps)
{
    if (eps == nullptr)
        return;
    eps->SelectTextFont(m_style);
    // Converts radians to degrees with the opposite sign: an m_angle of pi / 2 becomes -90.
    eps->BeginRotation(m_centre.x, m_centre.y, -m_angle * 180 / kPi);
    // The writer sets one run of letters: the markup is left out of it.
    eps->WriteTextAt(MarkupPlainText(m_text), -s_unitFactor * (m_b.x - m_a.x) / 2, 0);
    eps->EndGroup(FALSE);
}

void CTextRotated::AlignToLine(const Ccmplx pts[2], int side, int flip)
{
    const Ccmplx direction = pts[1] - pts[0];
    // The sign is reversed against the usual mathematical angle: a line rising at 45 degrees gives
    // -pi / 4. A negative flip adds half a turn.
    m_angle = -std::atan2(direction.y, direction.x);
    if (flip < 0)
        m_angle += kPi;
    const double halfHeight = std::fabs(m_a.y - m_b.y) / 2;
    // Points that coincide have no direction; the fixed normal (0, 1) avoids dividing by zero.
    const Ccmplx normal = direction.Abs() > 0 ? (1.0 / direction.Abs()) * direction.MulI() : Ccmplx(0, 1);
    const double sign = side < 1 ? -1.0 : 1.0;
    // The centre goes half the shown height away from the line's midpoint, so the box's edge
    // touches the line. A height of 2 with factor 1 moves it by 1, against the normal when side is
    // below 1.
    const Ccmplx target = 0.5 * (pts[0] + pts[1]) + (sign * s_unitFactor * halfHeight) * normal;
    const Ccmplx shift = target - (m_a + 0.5 * s_unitFactor * (m_b - m_a));
    m_a += shift;
    m_b += shift;
    RecalcExtent();
}

// Has to run before texts are requested by kind, as NewTextAt does.
void RegisterTextClasses()
{
    RegisterKindClass(kText, RUNTIME_CLASS(CTextObj));
    RegisterKindClass(kTextRotated, RUNTIME_CLASS(CTextRotated));
    RegisterKindClass(kFormula, RUNTIME_CLASS(CFormula));
    RegisterKindClass(kHideCtrl, RUNTIME_CLASS(CHideCtrl));
    RegisterKindClass(kMotor, RUNTIME_CLASS(CMotionObj));
    RegisterKindClass(kPen, RUNTIME_CLASS(CPenObj));
    RegisterKindClass(kEnvelopePen, RUNTIME_CLASS(CEnvelopePen));
}
