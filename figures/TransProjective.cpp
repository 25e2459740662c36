// The projective maps of a 3 x 3 matrix (homographies, perspectivities,
// affinities, affine reflexions): lines stay lines, circles and conics
// become conics, polygons keep their vertex count.
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/CmplxElementary.h"
#include "figures/Conic.h"
#include "figures/Poly.h"
#include "figures/Quad.h"
#include "figures/Trans.h"
#include "figures/Triangle.h"
#include "objects/ShapeObj.h"

// Maps points by a 3 x 3 matrix, the identity until parameters replace it, and gives common
// figures exact images. MapSpecial sorts the source by kind: lines go by two points, circles and
// conics through the matrix, polygons by their vertices. For other sources it returns false, and
// CTranSingular::MapObject then samples a curve.
IMPLEMENT_SERIAL(CTransHomogr, CTranSingular, 0)
IMPLEMENT_SERIAL(CTransPerspectivity, CTransHomogr, 0)
IMPLEMENT_SERIAL(CTransAffinity, CTransHomogr, 0)
IMPLEMENT_SERIAL(CTransAffineReflexion, CTransAffinity, 0)

CTransHomogr::CTransHomogr() { m_matrix = MakeScalarMatrix3(1.0); }

CMyObj* CTransHomogr::Clone() const { return NoteCopy(new (std::nothrow) CTransHomogr(*this)); }
CMyObj* CTransPerspectivity::Clone() const { return NoteCopy(new (std::nothrow) CTransPerspectivity(*this)); }
CMyObj* CTransAffinity::Clone() const { return NoteCopy(new (std::nothrow) CTransAffinity(*this)); }
CMyObj* CTransAffineReflexion::Clone() const { return NoteCopy(new (std::nothrow) CTransAffineReflexion(*this)); }

void CTransHomogr::Apply(const Ccmplx& in, Ccmplx* out, int flag)
{
    if (!IsFiniteMatrix3(m_matrix))
        return;
    Ccmplx image;
    ApplyHomography(m_matrix, in, flag, image);
    // Without a finite result *out keeps the caller's value, which is how FiniteImageOf notices
    // that there is no image.
    if (std::isfinite(image.x) && std::isfinite(image.y))
        *out = image;
}

bool CTransHomogr::HasImage() const { return IsFiniteMatrix3(m_matrix); }

bool CTransHomogr::IsSingular(const Ccmplx& p) const
{
    if (!IsFiniteMatrix3(m_matrix))
        return true;
    // The bottom row is the denominator of the map, so its zeros form a line of singular points:
    // the row (1, 0, -2) makes every point with x = 2 singular.
    const double row[3] = {m_matrix(2, 0), m_matrix(2, 1), m_matrix(2, 2)};
    return IsOnLineEquation(row, p);
}

void CTransHomogr::SetMatrixParameters(const CVec<CVnt>& values)
{
    if (values.GetCount() < 2)
        return;
    // A leading string marks label style values, so the matrix stays as it was.
    if (values[0].GetType() == vntString) {
        m_labelStyle.SetFromValues(values);
        return;
    }
    TMatrix<double> m(3, 3);
    // Values fill the matrix row by row, so k = 5 lands in row 1, column 2. Missing ones become 0:
    // a list of eight leaves m(2, 2) at 0.
    for (int k = 0; k < 9; ++k)
        m(k / 3, k % 3) = k < values.GetCount() ? values[k].GetReal() : 0.0;
    m_matrix = m;
}

bool CTransHomogr::MapSpecial(CMyObj* source, CMyObj** image)
{
    const int kind = source->m_kind;
    if (kind == kSegment || kind == kHalfLine || kind == kLine) {
        if (source->GetPointCount(0) < 2 || IsSingular(source->GetPoint(0, 0)) || IsSingular(source->GetPoint(1, 0)))
            NoExactImage();
        else
            MapPoints(source, image);
        return true;
    }
    if (kind == kCircle || kind == kEllipse || kind == kHyperbola || kind == kParabola) {
        if (!IsFiniteMatrix3(m_matrix) || !TransformConic(m_matrix, source, image))
            NoExactImage();
        return true;
    }
    const int target = PolygonImageKind(source, *image);
    // Target 0 lets the image keep its kind, which is accepted only for a CPoly.
    if (target == 0 && !source->IsKindOf(RUNTIME_CLASS(CPoly)))
        return false;
    return MapPolygonVertices(source, image, target);
}
