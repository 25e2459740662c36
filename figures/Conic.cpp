/*
 * Keeps a conic in several forms that have to agree: sampled points in the base shape, a frame of
 * centre, unit axis directions and semi-axes, and six coefficients mirrored in a 3x3 matrix. A
 * scaling, rotation or reflection maps the samples through the base class, then the frame, and
 * then calls UpdateEquation and Resample, which are empty here and left to derived classes. Input
 * by coefficients or matrix goes the other way: it fills the equation first and then classifies
 * it. CreateOfKind turns the data into an object of a given kind, and the report methods print all
 * of these forms.
 */
#include "figures/Conic.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/MatrixProjective.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CConic, CMultiPoly, 0)

int ConicPointsSetting = 60;
// The step by which ChangePointCount adds or removes points.
int ConicMorePointsSetting = 60;
int NewtonMaxStepsSetting = 100;
double NewtonMaxSizeSetting = 1e7;
double NewtonMinDetSetting = 1e-7;

namespace {

// A change that would end below this count is ignored, not clamped to it.
constexpr int kFewestPoints = 20;

} // namespace

CConic::CConic() : m_axisDir{s_zero, s_zero}, m_matrix(3, 1.0) {}

CConic::CConic(const CConic& src) : CMultiPoly(src), m_matrix(3, 1.0) { CopyConicData(src); }

// Null when memory runs out.
CMyObj* CConic::Clone() const { return new (std::nothrow) CConic(*this); }

void CConic::Serialize(CArchive& ar)
{
    CMultiPoly::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_centre << m_axisDir[0] << m_axisDir[1];
        ar << m_semiAxis[0] << m_semiAxis[1];
        for (double c : m_coef)
            ar << c;
        return;
    }
    ar >> m_centre >> m_axisDir[0] >> m_axisDir[1];
    ar >> m_semiAxis[0] >> m_semiAxis[1];
    for (double& c : m_coef)
        ar >> c;
    // The matrix is not in the archive; it is rebuilt from the coefficients just read. The reading
    // order above has to mirror the writing order.
    UpdateMatrix();
}

void CConic::CopyConicData(const CConic& other)
{
    if (&other == this)
        return;
    m_centre = other.m_centre;
    m_axisDir[0] = other.m_axisDir[0];
    m_axisDir[1] = other.m_axisDir[1];
    std::copy(other.m_coef, other.m_coef + 6, m_coef);
    m_semiAxis[0] = other.m_semiAxis[0];
    m_semiAxis[1] = other.m_semiAxis[1];
    // Copied along with the coefficients it mirrors, so no UpdateMatrix is needed.
    m_matrix = other.m_matrix;
}

// --- Transforms -------------------------------------------------------------------------

void CConic::Translate(const Ccmplx& v)
{
    // A translation leaves directions and semi-axes alone, and the base has already moved the
    // samples, so the equation is all that needs renewal.
    CMultiPoly::Translate(v);
    m_centre += v;
    UpdateEquation();
}

// The second argument must be the image of m_centre + m_axisDir[0]. That is a unit step from the
// centre, so the length s of its image is the ratio of the map. With direction (1,0), semi-axes 3
// and 2 and ratio -2, d is (-2,0) and s is 2: the direction turns to (-1,0) and the semi-axes
// become 6 and 4, still positive.
void CConic::MapExactData(const Ccmplx& centreImage, const Ccmplx& axisEndImage)
{
    const Ccmplx d = axisEndImage - centreImage;
    const double s = d.Abs();
    // A collapsed or non-finite image has no direction, so the frame stays; the negated test
    // catches NaN too.
    if (!(s > 0.0) || !std::isfinite(s))
        return;
    m_centre = centreImage;
    m_axisDir[0] = (1.0 / s) * d;
    // The second direction is derived by a +90 degree turn, not mapped. GetFrameMatrix relies on
    // this, as it builds both columns from the first direction.
    m_axisDir[1] = m_axisDir[0].MulI();
    m_semiAxis[0] *= s;
    m_semiAxis[1] *= s;
    UpdateEquation();
    Resample();
}

void CConic::Scale(const Ccmplx& centre, const double& ratio)
{
    CMultiPoly::Scale(centre, ratio);
    const Ccmplx c = centre + ratio * (m_centre - centre);
    MapExactData(c, c + ratio * m_axisDir[0]);
}

void CConic::Rotate(const Ccmplx& centre, const double& angle)
{
    CMultiPoly::Rotate(centre, angle);
    MapExactData(m_centre.RotateAbout(centre, angle), (m_centre + m_axisDir[0]).RotateAbout(centre, angle));
}

void CConic::Reflect(const Ccmplx& a, const Ccmplx& b)
{
    CMultiPoly::Reflect(a, b);
    // Coincident points define no mirror line.
    if (PointsCoincide(a, b))
        return;
    Ccmplx c, e;
    ReflectInLine(c, m_centre, a, b);
    ReflectInLine(e, m_centre + m_axisDir[0], a, b);
    // The mirror turns the frame over; the conic is symmetric in its axis,
    // so the second direction may be taken turned by +90 degrees again.
    MapExactData(c, e);
}

void CConic::CopyFrom(CMyObj* other, int selector)
{
    CMultiPoly::CopyFrom(other, selector);
    // An object that is not a conic contributes just what the base class copies.
    auto* conic = dynamic_cast<CConic*>(other);
    if (conic == nullptr || conic == this)
        return;
    CopyConicData(*conic);
    Resample();
}

// --- Base slots ---------------------------------------------------------------------

void CConic::SamplePoints(Ccmplx* /*out*/, int /*n*/) {}
// With this empty body, a plain CConic keeps the samples as the base transforms left them. The
// slots with a result report failure through 0 or false.
void CConic::Resample() {}
int CConic::SetAxisPoint(int /*axis*/, const Ccmplx& /*q*/) { return 0; }
void CConic::SetPointCount(int /*n*/) {}
void CConic::SetAxisEnds(const Ccmplx& /*e1*/, const Ccmplx& /*e2*/) {}
void CConic::UpdateEquation() {}
void CConic::GetFoci(Ccmplx* /*out*/) {}
bool CConic::RadialPoint(Ccmplx* /*out*/, const Ccmplx& /*q*/) { return false; }
void CConic::SetConjugateDiameters(CMyObj* /*point*/, CGroupObj* /*group*/) {}
void CConic::GetCanonicalMatrix(TMatrix<double>& /*m*/) {}
void CConic::SetByFociAndPoint(const Ccmplx& /*f1*/, const Ccmplx& /*f2*/, const Ccmplx& /*q*/) {}
void CConic::SetThroughPointKeepFoci(const Ccmplx& /*q*/) {}
bool CConic::SetDirectrix(CGroupObj* /*group*/) { return false; }
bool CConic::CentreOfCurvature(Ccmplx* /*out*/, const Ccmplx& /*q*/) { return false; }
void CConic::SetByFociAndAxisLength(const Ccmplx* /*f*/, const double& /*length*/) {}

// The axes are orthonormal, so two dot products invert FromLocal without a division. With centre
// (1,1) and directions (0,1) and (-1,0), the point (1,3) has v = (0,2) and local coordinates
// (2,0); FromLocal leads back to (1,3).
void CConic::ToLocal(Ccmplx* out, const Ccmplx& q) const
{
    const Ccmplx v = q - m_centre;
    *out = Ccmplx(v.x * m_axisDir[0].x + v.y * m_axisDir[0].y, v.x * m_axisDir[1].x + v.y * m_axisDir[1].y);
}

void CConic::FromLocal(Ccmplx* out, const Ccmplx& q) const
{
    *out = m_centre + q.x * m_axisDir[0] + q.y * m_axisDir[1];
}

// --- Coefficients and matrix ------------------------------------------------------------

void CConic::SetCoefficients(const double k[6])
{
    std::copy(k, k + 6, m_coef);
    UpdateMatrix();
}

void CConic::UpdateMatrix()
{
    if (m_matrix.GetRows() != 3 || m_matrix.GetCols() != 3)
        m_matrix = TMatrix<double>(3, 3);
    ConicToMatrix(m_coef, m_matrix);
}

double LargestEntry3(const TMatrix<double>& m)
{
    double largest = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            largest = std::max(largest, std::fabs(m(i, j)));
    return largest;
}

bool CConic::SetMatrixNormalised(const TMatrix<double>& m)
{
    TMatrix<double> n = m;
    const double largest = LargestEntry3(n);
    // Tested before the normalisation, because a zero matrix has no entry to scale by. Scaling by
    // a nonzero factor does not change the conic.
    if (!(largest > 0.0) || !std::isfinite(largest))
        return false;
    n.NormalizeByMaxAbs();
    // The order is xx, yy, xy, x, y, constant. An off-diagonal entry occurs twice in the symmetric
    // form and is doubled: n(0,2) = -0.5 becomes an x coefficient of -1. The lower triangle is not
    // read, so m has to be symmetric.
    const double k[6] = {n(0, 0), n(1, 1), 2 * n(0, 1), 2 * n(0, 2), 2 * n(1, 2), n(2, 2)};
    SetCoefficients(k);
    return true;
}

CConic* CConic::SetFromCoefficients(const double k[6])
{
    SetCoefficients(k);
    return ApplyClassification();
}

CConic* CConic::SetFromMatrix(const TMatrix<double>& m)
{
    // A rejected matrix returns this conic unchanged and unclassified, so callers cannot tell the
    // failure by a null result.
    if (!SetMatrixNormalised(m))
        return this;
    return ApplyClassification();
}

int CConic::ShapeKind() const
{
    // Degenerate conics share one m_kind; the finer kind is kept in the derived object.
    if (m_kind == kConicDegenerate) {
        const auto* dege = dynamic_cast<const CConicDege*>(this);
        return dege != nullptr ? dege->m_degeKind : 0;
    }
    return m_kind;
}

// The new object starts as a copy of this conic's data and belongs to the caller. Null means an
// unsupported kind or no memory.
CConic* CConic::CreateOfKind(int kind)
{
    CConic* made = nullptr;
    if (kind == kEllipse)
        made = new (std::nothrow) CConicElli(*this);
    else if (kind == kHyperbola)
        made = new (std::nothrow) CConicHype(*this);
    else if (kind == kParabola)
        made = new (std::nothrow) CConicPara(*this);
    if (made == nullptr)
        return nullptr;
    made->m_kind = kind;
    // The copied samples go before SetPointCount asks for new ones, since they trace the conic in
    // its former kind.
    made->RemoveAllCompos();
    made->SetPointCount(ConicPointsSetting);
    return made;
}

void CConic::GetFrameMatrix(TMatrix<double>& m) const
{
    const Ccmplx& d = m_axisDir[0];
    // By rows, this is the map from local (x, y, 1) to the plane: the columns are the first axis
    // direction, its +90 degree turn and the centre, in agreement with FromLocal.
    const double v[9] = {d.x, -d.y, m_centre.x, d.y, d.x, m_centre.y, 0, 0, 1};
    m = TMatrix<double>(3, 3, v);
}

// --- Texts --------------------------------------------------------------------------------

void CConic::GetKindText(CString& out) const
{
    // The ellipse and the hyperbola have a text of their own for equal semi-axes.
    struct KindText {
        int kind;
        CString text;
        CString equalAxesText;
    };
    static const KindText kTexts[] = {
        {kEllipse, CString("Έλλειψη\r\n"), CString("Κύκλος")},
        {kHyperbola, CString("Υπερβολή\r\n"), CString("Ορθογώνια Υπερβολή\r\n")},
        {kParabola, CString("Παραβολή\r\n"), CString()},
        {kConicLinePair, CString("Εκφυλισμένη Κωνική\r\n"), CString()},
        {kConicParallelLines, CString("Δύο παράλληλες ευθείες (κωνική)\r\n"), CString()},
        {kConicDoubleLine, CString("Μία διπλή ευθεία (κωνική)\r\n"), CString()},
        {kConicSingleLine, CString("Μονή ευθεία (+ ευθεία στο άπειρο(κωνική))\r\n"), CString()},
    };
    const int kind = ShapeKind();
    for (const KindText& row : kTexts)
        if (row.kind == kind) {
            // The comparison is exact, so semi-axes 2 and 2.0000001 still get the ordinary text.
            // An empty second text marks a kind without a special name.
            const bool equalAxes = !row.equalAxesText.IsEmpty() && m_semiAxis[0] == m_semiAxis[1];
            out = equalAxes ? row.equalAxesText : row.text;
            return;
        }
    out = CString("");
}

namespace {

void AppendMatrix(CString& out, const TMatrix<double>& m, int precision)
{
    for (int i = 0; i < m.GetRows(); ++i) {
        if (i > 0)
            out += CString("<br>");
        for (int j = 0; j < m.GetCols(); ++j)
            out.AppendFormat("   %.*f", precision, m(i, j));
    }
}

} // namespace

void CConic::FormatMatrixReport(CString& out, int precision)
{
    // Has to come first: it assigns out, while the steps after it append.
    GetKindText(out);
    AppendMatrix(out, m_matrix, precision);
    out += CString("<br><br>");
    out += CString("Πίνακας-μετασχηματισμού\r\n");
    TMatrix<double> frame;
    GetFrameMatrix(frame);
    AppendMatrix(out, frame, precision);
    out += CString("<br><br>");
    out += CString("Κανονική μορφή\r\n");
    // Sized beforehand, because the base GetCanonicalMatrix leaves its argument untouched.
    TMatrix<double> canonical(3, 3);
    GetCanonicalMatrix(canonical);
    AppendMatrix(out, canonical, precision);
}

void CConic::FormatMatrixText(CMyObj* text)
{
    if (text == nullptr)
        return;
    CString report;
    FormatMatrixReport(report, 4);
    // A text object takes a string through its values: selector kText.
    CVec<CVnt> values;
    values.Add(CVnt());
    values.Add(CVnt(kText));
    values.Add(CVnt(report));
    text->SetValues(values);
    text->RecalcExtent();
}

int CConic::GetInfo(CStringArray& list)
{
    const int rows = CMultiPoly::GetInfo(list);
    list.Add(ListHeadingText(CString("CONIC-SPECIFICS")));
    static const char* const kLabels[6] = {"cxx ", "cyy ", "cxy ", "cx ", "cy ", "c0 "};
    for (int i = 0; i < 6; ++i)
        list.Add(ListRowDoubleText(CString::FromBytes(kLabels[i]), ':', m_coef[i]));
    list.Add(ListRowDoubleText(CString("Axis-1 "), ':', m_semiAxis[0]));
    list.Add(ListRowDoubleText(CString("Axis-2 "), ':', m_semiAxis[1]));
    const Ccmplx* points[3] = {&m_axisDir[0], &m_axisDir[1], &m_centre};
    static const char* const kPointLabels[3] = {"Axis-Dir-1", "Axis-Dir-2", "Center"};
    for (int i = 0; i < 3; ++i) {
        list.Add(ListRowDoubleText(CString::FromBytes(kPointLabels[i]) + CString(" x"), ':', points[i]->x));
        list.Add(ListRowDoubleText(CString::FromBytes(kPointLabels[i]) + CString(" y"), ':', points[i]->y));
    }
    // The heading, 6 coefficients, 2 semi-axes and 3 points with 2 coordinates each make 15 rows.
    return rows + 15;
}

void CConic::ChangePointCount(int keyFlags)
{
    if (GetCompoCount() < 1)
        return;
    const int step = (keyFlags & 8) != 0 ? -ConicMorePointsSetting : ConicMorePointsSetting;
    // The count is read before the components are removed. With steps of 60, a conic of 60 points
    // grows to 120, while flag 8 would bring it to 0, which is refused.
    const int n = GetCompo(0)->m_count + step;
    if (n < kFewestPoints)
        return;
    Update(false);
    RemoveAllCompos();
    SetPointCount(n);
    Update(false);
}
