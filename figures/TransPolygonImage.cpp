// Images of points and polygons under the maps that may be singular.
#include <cmath>

#include "core/KindIds.h"
#include "core/Cmplx.h"
#include "figures/Quad.h"
#include "figures/Trans.h"
#include "figures/Triangle.h"
#include "objects/ShapeObj.h"

// Refuses points and polygons that have no finite image: a point is tested with IsSingular when
// the map has that test, then mapped, and dropped if the result is not finite. A polygon's
// vertices are all tested before its image is changed.
bool FiniteImageOf(CTrans* t, const Ccmplx& p, Ccmplx& out)
{
    auto* singular = dynamic_cast<CTranSingular*>(t);
    if (singular != nullptr && singular->IsSingular(p))
        return false;
    // Apply may return without writing, so the NaN start makes that case fail the check below.
    Ccmplx image(NAN, NAN);
    t->Apply(p, &image, 1);
    if (!IsFinitePoint(image))
        return false;
    out = image;
    return true;
}

int PolygonImageKind(CMyObj* source, CMyObj* image)
{
    if (IsTriangleShape(source))
        return kTriangle;
    if (IsQuadrilateralShape(source))
        return kQuadrangle;
    if (image->m_kind == kRegPolygon)
        return kCloPoly;
    return 0;
}

bool CTranSingular::MapPolygonVertices(CMyObj* source, CMyObj** image, int target)
{
    for (int i = 0; i < source->GetPointCount(0); ++i)
        if (IsSingular(source->GetPoint(i, 0))) {
            NoExactImage();
            // True means handled, which stops MapObject from sampling a curve instead.
            return true;
        }
    if (target != 0 && (*image)->m_kind != target)
        ChangeObjectKind(image, target);
    MapPoints(source, image);
    return true;
}
