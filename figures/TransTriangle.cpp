// The conjugations of a triangle: isogonal, isotomic and the isoconjugation
// that fixes a chosen point. Lines become conics through the vertices,
// conics through the vertices become lines; a point of a side line has no
// image.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/ConicFrame.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/Tolerance.h"
#include "core/UnitFrame.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTriangle.h"
#include "figures/Conic.h"
#include "figures/MultiPoly.h"
#include "figures/Quad.h"
#include "figures/Replacement.h"
#include "figures/Trans.h"
#include "figures/Triangle.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"

// Conjugates points in a triangle read from the first master of the transformation's own record.
// The isogonal and the general map build m_matrix in UpdateCache, and ConjugateByMatrix takes
// reciprocals of the coordinates this matrix gives, so UpdateCache has to run before Apply. The
// isotomic map works from the vertices and reads them again in Apply. MapSpecial picks the image
// of whole lines, conics and polygons, sampling points where it needs them. The tests run in the
// triangle's unit frame, so that tolerances do not depend on its size.
IMPLEMENT_SERIAL(CTransTria, CTranSingular, 0)
IMPLEMENT_SERIAL(CTransIsogonal, CTransTria, 0)
IMPLEMENT_SERIAL(CTransIsotomic, CTransTria, 0)
IMPLEMENT_SERIAL(CTransIsogonalGeneral, CTransTria, 0)

namespace {


// Null for an object outside a scheme; callers test the result before using it.
const CDepData* OwnRecord(const CMyObj* obj)
{
    return obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
}

bool IsProperConic(int kind) { return kind == kEllipse || kind == kHyperbola || kind == kParabola; }

// The conjugation matrix taken into the triangle's unit frame and scaled to
// a largest entry of 1 (a conjugation does not see the matrix's scale):
// there the bounds on its determinant and on the coordinates it gives are
// relative to the triangle.
bool ConjugationMatrixInFrame(const TMatrix<double>& m, const UnitFrame& frame, TMatrix<double>& out)
{
    if (!IsFiniteMatrix3(m))
        return false;
    // The frame change multiplies from the left, so it moves the points the matrix gives and
    // leaves the coordinates it takes alone. A factor s on the matrix comes out of the conjugation
    // as s squared in all three results and cancels in the final division.
    TMatrix<double> local = WorldToUnitFrame3(frame) * m;
    const double largest = LargestEntry3(local);
    // Written as a negated comparison so that a NaN is refused together with zero.
    if (!(largest > 0) || !std::isfinite(largest))
        return false;
    out = (1.0 / largest) * local;
    return true;
}

void MakeLine(CMyObj** image, const Ccmplx& p0, const Ccmplx& p1)
{
    // ChangeObjectKind receives the address of the pointer, so the shape is looked up through
    // *image only after the call.
    if ((*image)->m_kind != kLine)
        ChangeObjectKind(image, kLine);
    auto* shape = dynamic_cast<CShapeObj*>(*image);
    if (shape != nullptr && shape->GetPointCount(0) != 2)
        shape->NewPointArray(2);
    (*image)->SetPoint(0, p0);
    (*image)->SetPoint(1, p1);
}

} // namespace

CTransTria::CTransTria() { m_flag1 = 0; }
CTransIsogonal::CTransIsogonal() { m_matrix = TMatrix<double>(3, 3); }
CTransIsogonalGeneral::CTransIsogonalGeneral() { m_matrix = TMatrix<double>(3, 3); }

CMyObj* CTransTria::Clone() const { return NoteCopy(new (std::nothrow) CTransTria(*this)); }
CMyObj* CTransIsogonal::Clone() const { return NoteCopy(new (std::nothrow) CTransIsogonal(*this)); }
CMyObj* CTransIsotomic::Clone() const { return NoteCopy(new (std::nothrow) CTransIsotomic(*this)); }
CMyObj* CTransIsogonalGeneral::Clone() const { return NoteCopy(new (std::nothrow) CTransIsogonalGeneral(*this)); }

bool CTransTria::ReadTriangle()
{
    const CDepData* record = OwnRecord(this);
    CMyObj* first = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
    // A failed read leaves m_triangle with the vertices it had before.
    if (first == nullptr || first->GetPointCount(0) < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        m_triangle[i] = first->GetPoint(i, 0);
    return true;
}

bool CTransTria::HasImage() const
{
    for (const Ccmplx& v : m_triangle)
        if (!IsFinitePoint(v))
            return false;
    return !AreCollinearInOwnFrame(m_triangle);
}

// The vertex and side-line tests of the triangle's unit frame.
bool CTransTria::IsSingular(const Ccmplx& p) const
{
    const UnitFrame frame = UnitFrameOfPoints(m_triangle, 3);
    const Ccmplx q = frame.In(p);
    // Slots 0 to 2 take the vertices and slot 3 the point, the layout handed to
    // IsOnTriangleSideLine. That call comes after the loop because all three vertices must be in
    // place.
    Ccmplx record[4] = {{}, {}, {}, q};
    for (int i = 0; i < 3; ++i) {
        record[i] = frame.In(m_triangle[i]);
        if (IsBelowEps(std::fabs(q.x - record[i].x)) && IsBelowEps(std::fabs(q.y - record[i].y)))
            return true;
    }
    return IsOnTriangleSideLine(record);
}

// With M the matrix in the frame, computes v = M^-1 p, replaces v by its reciprocals and maps back
// through M. Coordinates (1, 2, 4) become (1, 0.5, 0.25), and a point with three equal coordinates
// maps to itself. When the result is false, *out is untouched.
bool CTransTria::ConjugateByMatrix(const Ccmplx& world, Ccmplx* out) const
{
    const UnitFrame frame = UnitFrameOfPoints(m_triangle, 3);
    TMatrix<double> m(3, 3), inverse(3, 3);
    if (!ConjugationMatrixInFrame(m_matrix, frame, m) || !InvertMatrix3Into(m, inverse))
        return false;
    const Ccmplx in = frame.In(world);
    const double p[3] = {in.x, in.y, 1.0};
    double v[3];
    MultiplyMatrixVec3(inverse, p, v);
    for (double& c : v) {
        // A zero coordinate puts the point on a side line, where the reciprocal does not exist.
        if (IsZero(c))
            return false;
        c = 1.0 / c;
    }
    double w[3];
    MultiplyMatrixVec3(m, v, w);
    const double largest = std::max({std::fabs(w[0]), std::fabs(w[1]), std::fabs(w[2])});
    // The last coordinate is judged against the largest one, since the triple has no scale of its
    // own. If it vanishes, the image lies at infinity; otherwise (2, 4, 2) gives the point (1, 2).
    if (!(largest > 0) || IsZero(w[2] / largest))
        return false;
    const Ccmplx image = frame.Out(Ccmplx(w[0] / w[2], w[1] / w[2]));
    if (!IsFinitePoint(image))
        return false;
    *out = image;
    return true;
}

// Conjugates the line's coefficients instead of its points. Since l . (M x) = (M^T l) . x,
// coefficients pass through the transpose on the way in and through its inverse on the way out,
// with reciprocals between. An early return leaves the image as it was.
void CTransTria::MapLineAsLine(CMyObj* line, CMyObj** image)
{
    if (line == nullptr || line->GetPointCount(0) < 2 || !IsFiniteMatrix3(m_matrix))
        return;
    const UnitFrame frame = UnitFrameOfPoints(m_triangle, 3);
    TMatrix<double> m(3, 3);
    if (!ConjugationMatrixInFrame(m_matrix, frame, m))
        return;
    double world[3], v[3];
    LineEquation(line->GetPoint(0, 0), line->GetPoint(1, 0), world);
    LineIntoFrame(frame, world, v);
    TMatrix<double> transposed(3, 3);
    TransposeMatrix3(m, transposed);
    double s[3];
    MultiplyMatrixVec3(transposed, v, s);
    for (double& c : s) {
        // Each s value is the line's equation taken at one column of m, so zero means that the
        // line passes through that column's point.
        if (IsZero(c))
            return;
        c = 1.0 / c;
    }
    TMatrix<double> inverse(3, 3);
    if (!InvertMatrix3Into(transposed, inverse))
        return;
    double mapped[3], inWorld[3];
    MultiplyMatrixVec3(inverse, s, mapped);
    LineOutOfFrame(frame, mapped, inWorld);
    Ccmplx pts[2];
    if (!LinePointsNear(inWorld, frame.origin, frame.scale, pts))
        return;
    MakeLine(image, pts[0], pts[1]);
}

bool CTransTria::MapSpecial(CMyObj* source, CMyObj** image)
{
    const int kind = source->m_kind;
    if (kind == kLine) {
        const CDepData* imageRecord = OwnRecord(*image);
        // A negative first parameter in the image's record, on an image that is already a line,
        // selects the line-to-line map instead of the conic.
        if ((*image)->m_kind == kLine && imageRecord != nullptr && imageRecord->m_params.GetCount() > 0 &&
            imageRecord->m_params[0].GetReal() < 0) {
            MapLineAsLine(source, image);
            return true;
        }
        // Five images of points of the line; a point on a side line has
        // none, so further points are tried.
        const Ccmplx a = source->GetPoint(0, 0), b = source->GetPoint(1, 0);
        // Multiples of b - a counted from a. A line other than a side line meets the side lines in
        // at most three points, and its image conic has at most two points at infinity. In exact
        // arithmetic, with a and b distinct, ten tries therefore leave at least the five needed.
        const double steps[] = {0, 1, 2, 3, 4, -1, 5, -2, 6, 0.5};
        Ccmplx pts[5];
        int n = 0;
        for (double k : steps)
            if (n < 5 && FiniteImageOf(this, a + k * (b - a), pts[n]))
                ++n;
        if (n < 5) {
            // Returning true marks the line as dealt with even though it has no image.
            NoExactImage();
            return true;
        }
        if (dynamic_cast<CConic*>(*image) == nullptr)
            ChangeObjectKind(image, kEllipse);
        // The cast is repeated because the change of kind works through the pointer's address.
        auto* conic = dynamic_cast<CConic*>(*image);
        if (conic == nullptr) {
            NoExactImage();
            return true;
        }
        TakeReplacement(image, conic->SetThroughFivePoints(pts));
        return true;
    }
    if (!IsProperConic(kind)) {
        const int target = PolygonImageKind(source, *image);
        return target != 0 && MapPolygonVertices(source, image, target);
    }
    auto* conic = dynamic_cast<CConic*>(source);
    // Only a conic through all three vertices becomes a line here; others are reported as not
    // handled.
    if (conic == nullptr || !conic->ContainsPoints(m_triangle, 3))
        return false;
    int count = 0;
    const Ccmplx* samples = conic->GetCompoPoints(0, &count, nullptr);
    Ccmplx p0, p1;
    // Sample 7 is read, hence at least eight samples. Two distinct images fix the line.
    if (samples == nullptr || count < 8 || !FiniteImageOf(this, samples[1], p0) || !FiniteImageOf(this, samples[7], p1) ||
        PointsCoincide(p0, p1)) {
        NoExactImage();
        return true;
    }
    MakeLine(image, p0, p1);
    return true;
}

// --- The three conjugations -------------------------------------------------------------

void CTransIsogonal::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/) { ConjugateByMatrix(in, out); }

void CTransIsogonal::UpdateCache()
{
    // Without a proper triangle the earlier matrix stays in place.
    if (!ReadTriangle() || !HasImage())
        return;
    TMatrix<double> m(3, 3);
    TrilinearFrameMatrix(m, m_triangle);
    m_matrix = m;
}

void CTransIsotomic::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    // The result is not tested: after a failed read, HasImage judges the vertices already held.
    ReadTriangle();
    if (!HasImage() || IsSingular(in))
        return;
    Ccmplx image;
    IsotomicConjugate(image, m_triangle, in);
    if (IsFinitePoint(image))
        *out = image;
}

void CTransIsotomic::UpdateCache() { ReadTriangle(); }

void CTransIsogonalGeneral::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/) { ConjugateByMatrix(in, out); }

// Builds a matrix whose column j is vertex j times q[j]. Its columns add up to P, so P has
// coordinates (1, 1, 1), which reciprocals do not change, and P is fixed. For the centroid, q is
// (1/3, 1/3, 1/3).
void CTransIsogonalGeneral::UpdateCache()
{
    if (!ReadTriangle() || !HasImage())
        return;
    const CDepData* record = OwnRecord(this);
    // The chosen point is the last master, while the triangle is the first. With a single master
    // both are the same object, and its first vertex is then refused by IsSingular.
    CMyObj* last = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetTail() : nullptr;
    if (last == nullptr || last->GetPointCount(0) < 1)
        return;
    const Ccmplx p = last->GetPoint(0, 0);
    // On a side line one q would be zero, giving a zero column and a matrix without an inverse.
    if (IsSingular(p))
        return;
    // q = T^-1 (P, 1): barycentric coordinates, the same in the triangle's
    // unit frame, where T is inverted with its determinant bound relative.
    const UnitFrame unit = UnitFrameOfPoints(m_triangle, 3);
    Ccmplx local[3];
    for (int i = 0; i < 3; ++i)
        local[i] = unit.In(m_triangle[i]);
    TMatrix<double> frame(3, 3), inverse(3, 3);
    SetPointColumns3(frame, local);
    if (!InvertMatrix3Into(frame, inverse))
        return;
    const Ccmplx inFrame = unit.In(p);
    const double column[3] = {inFrame.x, inFrame.y, 1.0};
    double q[3];
    MultiplyMatrixVec3(inverse, column, q);
    // The frame is refilled with the world vertices, because m_matrix is kept in world
    // coordinates; q is valid in both.
    SetPointColumns3(frame, m_triangle);
    TMatrix<double> m(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m(i, j) = frame(i, j) * q[j];
    if (IsFiniteMatrix3(m))
        m_matrix = m;
}
