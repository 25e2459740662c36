// Mapping figures through transformations: the one entry CTrans::Map, the
// generic images of the maps of the whole plane (points mapped, circles and
// polygons keep their class, conics by their matrix, curves component by
// component) and of the maps with singular points (an exact image where the
// class knows one, else a sampled curve).
#include <cmath>

#include "core/KindIds.h"
#include "core/MatrixElementaryMaps.h"
#include "core/CmplxAdvance.h"
#include "figures/Arc.h"
#include "figures/Conic.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "objects/ShapeObj.h"
#include "core/Cmplx.h"

namespace {


// Loci, envelopes and curves, and every other multi-component curve that is
// no conic (images of curves, implicit and program curves): mapped piece by
// piece, since their defining points are the points of their first piece
// only.
bool IsCurveSource(const CMyObj* source)
{
    const int kind = source->m_kind;
    if (kind == kGeoLocus || kind == kEnvelope || kind == kCurve)
        return true;
    return dynamic_cast<const CMultiPoly*>(source) != nullptr && dynamic_cast<const CConic*>(source) == nullptr;
}

bool IsConicKind(int kind) { return kind == kEllipse || kind == kHyperbola || kind == kParabola; }

Ccmplx Image(CTrans* t, const Ccmplx& p)
{
    Ccmplx out = p;
    t->Apply(p, &out, 1);
    return out;
}

// The image components of a curve: as many as the source's, each point
// mapped.
bool MapCurveComponents(CTrans* t, CMyObj* source, CMyObj** image)
{
    auto* from = dynamic_cast<CMultiPoly*>(source);
    if (from == nullptr)
        return t->MapPoints(source, image);
    if (auto* to = dynamic_cast<CMultiPoly*>(*image))
        to->MatchComposFrom(*from);
    if ((*image)->m_kind != kMultiPolygon) {
        ChangeObjectKind(image, kMultiPolygon);
        if (auto* to = dynamic_cast<CMultiPoly*>(*image))
            to->MatchComposFrom(*from);
    }
    return t->MapComponents(source, image);
}

// An arc's angle after its points were mapped: from the image start to the
// image end, the way that passes the image of the middle point (a mirror
// turns the arc round).
void RefitArcAngle(CMyObj* arc)
{
    auto* a = dynamic_cast<CArcObj*>(arc);
    if (a == nullptr || a->GetPointCount(0) < 4)
        return;
    const Ccmplx c = a->GetPoint(0, 0), s = a->GetPoint(1, 0), e = a->GetPoint(2, 0), m = a->GetPoint(3, 0);
    const double toEnd = OrientedAngle(c, s, e, false);
    const double toMiddle = OrientedAngle(c, s, m, false);
    a->m_angle = toMiddle <= toEnd ? toEnd : toEnd - kTwoPi;
}

} // namespace

bool CTrans::Map(CMyObj* source, CMyObj** image, int flag)
{
    if (source == nullptr || image == nullptr || *image == nullptr || !HasImage())
        return false;
    const bool mapped = source->m_kind == kPoint ? MapPointObject(source, image, flag) : MapObject(source, image);
    if (mapped && *image != nullptr)
        (*image)->RecalcExtent();
    return mapped;
}

bool CTrans::MapObject(CMyObj* source, CMyObj** image)
{
    if (source == nullptr || image == nullptr || *image == nullptr)
        return false;
    const int kind = source->m_kind;
    if (IsCurveSource(source))
        return MapCurveComponents(this, source, image);
    if (kind == kArc || kind == kArcFixed) {
        MapPoints(source, image);
        RefitArcAngle(*image);
        return true;
    }
    if (IsConicKind(kind)) {
        if (!MapConicByMatrix(source, image))
            return false;
        if (auto* from = dynamic_cast<CMultiPoly*>(source))
            if (auto* to = dynamic_cast<CMultiPoly*>(*image))
                to->MatchComposFrom(*from);
        return MapComponents(source, image);
    }
    // A degenerate conic's lines are not among its defining points: they are
    // taken through the map and the equation is rebuilt from them.
    if (auto* lines = dynamic_cast<CConicDege*>(source)) {
        auto* to = dynamic_cast<CConicDege*>(*image);
        if (to == nullptr || !IsInvertible())
            return false;
        to->MapLinesFrom(*lines, [this](const Ccmplx& p) { return Image(this, p); });
        return true;
    }
    return MapPoints(source, image);
}

bool CTrans::MapConicByMatrix(CMyObj* source, CMyObj** image)
{
    auto* from = dynamic_cast<CConic*>(source);
    auto* to = image != nullptr ? dynamic_cast<CConic*>(*image) : nullptr;
    if (from == nullptr || to == nullptr || !IsSimilarityTransform(this) || !IsInvertible())
        return false;
    if (!m_matrix.HasBlock() || m_matrix.GetRows() != 3 || m_matrix.GetCols() != 3)
        m_matrix = MakeScalarMatrix3(1.0);
    UpdateFromParameters();
    const TMatrix<double>& m = m_matrix;
    const TMatrix<double> mapped = m.Transpose() * (*from->GetMatrix()) * m;
    if (!to->SetMatrixNormalised(mapped))
        return false;
    to->Classify();
    return true;
}

bool CTranSingular::MapPointObject(CMyObj* source, CMyObj** image, int flag)
{
    if (source == nullptr || IsSingular(source->GetPoint(0, 0)))
        return false;
    return CTrans::MapPointObject(source, image, flag);
}

bool CTranSingular::MapObject(CMyObj* source, CMyObj** image)
{
    if (source == nullptr || image == nullptr || *image == nullptr)
        return false;
    m_noExactImage = false;
    if (MapSpecial(source, image))
        return !m_noExactImage;
    ReplaceByEmptyMultiPolygon(image);
    auto* curve = dynamic_cast<CMultiPoly*>(*image);
    if (curve == nullptr)
        return false;
    curve->RemoveAllCompos();
    curve->MapThrough(this, source);
    FinishMap(source, image);
    return true;
}

void MapCirclePoints(CTrans* t, CMyObj* circle, Ccmplx out[], int n)
{
    if (t == nullptr || circle == nullptr || out == nullptr || n < 1 || circle->GetPointCount(0) < 2)
        return;
    const Ccmplx c = circle->GetPoint(0, 0);
    const Ccmplx turn(std::cos(kTwoPi / n), std::sin(kTwoPi / n));
    Ccmplx p = circle->GetPoint(1, 0);
    for (int i = 0; i < n; ++i) {
        out[i] = Image(t, p);
        p = c + (p - c) * turn;
    }
}

void MapLinePoints(CTrans* t, CMyObj* line, Ccmplx out[], int n)
{
    if (t == nullptr || line == nullptr || out == nullptr || n < 1 || line->GetPointCount(0) < 2)
        return;
    const Ccmplx a = line->GetPoint(0, 0), b = line->GetPoint(1, 0);
    for (int k = 0; k < n; ++k)
        out[k] = Image(t, a + static_cast<double>(k) * (b - a));
}
