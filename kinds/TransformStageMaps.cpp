// The transformations built from the tool's stages without the
// construction builder: the homographies of a conic onto itself or onto
// another, and the Moebius maps from three pairs of points or fixing two
// points of a figure. Each adds its map to the drawing before joining it; a
// join that fails takes the map out again.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "core/Moebius.h"
#include "core/Tolerance.h"
#include "core/CmplxCrossRatio.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/Trans.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "kinds/TransformConstructions.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// The objects of stages 0 .. n - 1; false when one is not in the drawing.
bool StageObjects(int n, std::vector<CMyObj*>& out)
{
    // After a false return, out may hold the earlier stages, so callers read it only after true.
    out.clear();
    for (int i = 0; i < n; ++i) {
        const CStagePicks* stage = GetCurrentToolStagePicks(i);
        if (stage == nullptr || !stage->IsInDocument(stage->m_object))
            return false;
        out.push_back(stage->m_object);
    }
    return true;
}

// A new map of the kind at the click, in the drawing; null when none.
CTrans* NewMapInDrawing(int kind, const Ccmplx* click)
{
    CTrans* t = CreateTransform(kind, click != nullptr ? *click : Ccmplx());
    if (t != nullptr)
        t->AddToDocument();
    return t;
}

void TakeOutMap(CMyObj* obj)
{
    // A drawing that is still live and lists the object removes it itself; an object that is not
    // listed, or whose drawing is gone, has to be deleted directly.
    if (obj->m_doc != nullptr && CDrawingBase::IsLiveDocument(obj->m_doc) && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        obj->Delete();
}

// Joins t to the masters; takes t out again when that fails.
bool Join(const std::vector<CMyObj*>& masters, CTrans* t, int depKind, CVec<CVnt>* params)
{
    CScheme* scheme = nullptr;
    // The params reach the record only on the single-master path; the builders that join several
    // masters pass null for them.
    if (masters.size() == 1) {
        scheme = JoinScheme(masters[0], t, depKind, params);
    } else {
        CMyObjList list;
        for (CMyObj* m : masters)
            list.AddTail(m);
        scheme = JoinSchemeMany(list, t, depKind, nullptr);
    }
    // After a failure t is gone, so the builders return without touching it again.
    if (scheme == nullptr)
        TakeOutMap(t);
    return scheme != nullptr;
}

// Binds the points to the carrier (a circle or a conic); a point that
// depends on others and lies off the carrier throws.
void PutOn(CMyObj* carrier, CMyObj** points, int n)
{
    // A CCircleObj of another kind falls through to the conic test; a carrier that is neither
    // leaves the points where they are.
    if (auto* circle = dynamic_cast<CCircleObj*>(carrier); circle != nullptr && carrier->m_kind == kCircle)
        circle->PutPointsOn(points, n);
    else if (auto* conic = dynamic_cast<CConic*>(carrier))
        conic->PutPointsOn(points, n);
}

// Reads the first point of n consecutive masters, starting at position first. A missing master or
// one without points gives false, with out possibly filled in part.
bool PointsOf(const CDepData* record, int first, int n, Ccmplx* out)
{
    for (int k = 0; k < n; ++k) {
        CMyObj* master = GetObjectAt(record->m_masters, first + k);
        if (master == nullptr || master->GetPointCount(0) < 1)
            return false;
        out[k] = master->GetPoint(0, 0);
    }
    return true;
}

bool AllFinite(const TMatrix<double>& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(m(i, j)))
                return false;
    return true;
}

// Two of the three within eps of the largest distance between them.
bool AnyTwoCoincide(const Ccmplx p[3])
{
    // The test is relative, so the size of the figure does not matter. Distances 1, 1, 0 give size
    // 1 and minimum 0, which is not above s_eps, hence true. Three equal points give 0 > 0, which
    // is false, so they count as coincident too.
    const double d[3] = {p[0].Distance(p[1]), p[1].Distance(p[2]), p[0].Distance(p[2])};
    const double size = std::max({d[0], d[1], d[2]});
    return !(std::min({d[0], d[1], d[2]}) > s_eps * size);
}

// The coefficients become k when they make a Moebius map.
void TakeCoefficients(CMyObj* obj, const Ccmplx k[4])
{
    auto* t = dynamic_cast<CTrans*>(obj);
    if (t == nullptr)
        return;
    // Both checks come before the first write, so a refused set leaves the previous four
    // coefficients whole.
    for (int i = 0; i < 4; ++i)
        if (!IsFinitePoint(k[i]))
            return;
    if (IsDegenerateMoebius(k))
        return;
    while (t->m_params.GetCount() < 4)
        t->m_params.Add(CVnt());
    for (int i = 0; i < 4; ++i)
        t->m_params[i] = CVnt(k[i]);
    // The refresh has to follow the loop, when all four new coefficients are stored.
    if (auto* singular = dynamic_cast<CTranSingular*>(t))
        singular->UpdateCache();
}

} // namespace

CMyObj* BuildConicHomography(int, const Ccmplx* click, int)
{
    std::vector<CMyObj*> objects;
    if (!StageObjects(7, objects))
        return nullptr;
    // Stage 0 is the carrier and stages 1 to 6 are the points. Binding them before the map is
    // created means that a throw here leaves no map behind in the drawing.
    PutOn(objects[0], &objects[1], 6);
    CTrans* t = NewMapInDrawing(kHomography, click);
    if (t == nullptr || !Join(objects, t, kConicHomography, nullptr))
        return nullptr;
    return UpdateConicHomography(t);
}

CMyObj* BuildConicHomography2(int, const Ccmplx* click, int)
{
    std::vector<CMyObj*> stages;
    if (!StageObjects(8, stages))
        return nullptr;
    // Stages: K1, K2, A1, B1, A2, B2, A3, B3.
    CMyObj* onFirst[3] = {stages[2], stages[4], stages[6]};
    CMyObj* onSecond[3] = {stages[3], stages[5], stages[7]};
    PutOn(stages[0], onFirst, 3);
    PutOn(stages[1], onSecond, 3);
    CTrans* t = NewMapInDrawing(kHomography, click);
    // The picks alternate between the conics, but UpdateConicHomography2 reads masters 2 to 4 as
    // the points on the first and 5 to 7 as those on the second. The second pair, stages 4 and 5,
    // therefore becomes masters 3 and 6.
    const std::vector<CMyObj*> masters = {stages[0],   stages[1],   onFirst[0],  onFirst[1],
                                          onFirst[2],  onSecond[0], onSecond[1], onSecond[2]};
    if (t == nullptr || !Join(masters, t, kConicHomography2, nullptr))
        return nullptr;
    return UpdateConicHomography2(t);
}

CMyObj* BuildMoebius(int, const Ccmplx* click, int)
{
    std::vector<CMyObj*> stages;
    if (!StageObjects(6, stages))
        return nullptr;
    CTrans* t = NewMapInDrawing(kMoebius, click);
    // Picked as source, image, source, image; stored as three sources, then three images, because
    // UpdateMoebius reads masters 0 to 2 as z and 3 to 5 as w.
    const std::vector<CMyObj*> masters = {stages[0], stages[2], stages[4], stages[1], stages[3], stages[5]};
    if (t != nullptr && Join(masters, t, kMoebius, nullptr)) {
        UpdateMoebius(t);
        t->Update(false);
    }
    return nullptr;
}

CMyObj* BuildMoebiusFix(int, const Ccmplx* click, int)
{
    const CStagePicks* stage = GetCurrentToolStagePicks(0);
    CMyObj* figure = stage != nullptr ? stage->m_object : nullptr;
    if (figure == nullptr || !stage->IsInDocument(figure))
        return nullptr;
    if (figure->m_kind == kRegPolygon && figure->GetPointCount(0) != 3) {
        MessageBoxString(kNeedsTriangle);
        return nullptr;
    }
    // The picked number counts from 1 and the stored index from 0, so pick 1 stores 0. A number of
    // 0 would store -1, which UpdateMoebiusFix refuses.
    const int b = stage->m_pointNumber - 1;
    CTrans* t = NewMapInDrawing(kMoebius, click);
    CVec<CVnt> params;
    params.Add(CVnt(b));
    if (t == nullptr || !Join({figure}, t, kMoebiusFix, &params))
        return nullptr;
    return UpdateMoebiusFix(t);
}

CMyObj* UpdateConicHomography(CMyObj* obj)
{
    auto* t = dynamic_cast<CTrans*>(obj);
    const CDepData* record = RecordOf(obj);
    if (t == nullptr || record == nullptr || record->m_masters.GetCount() != 7)
        return obj;
    CMyObj* carrier = record->m_masters.GetHead();
    Ccmplx p[3], q[3];
    // Sources and images alternate after the carrier: k = 1 reads masters 3 and 4.
    for (int k = 0; k < 3; ++k)
        if (!PointsOf(record, 1 + 2 * k, 1, &p[k]) || !PointsOf(record, 2 + 2 * k, 1, &q[k]))
            return obj;
    // Starts from the map's own matrix when that is 3 by 3, otherwise from a new one. It is stored
    // back only if the computation succeeded and all nine entries are finite.
    TMatrix<double> m = t->m_matrix.HasBlock() && t->m_matrix.GetRows() == 3 && t->m_matrix.GetCols() == 3
                            ? t->m_matrix
                            : TMatrix<double>(3, 3);
    bool made = false;
    if (auto* circle = dynamic_cast<CCircleObj*>(carrier); circle != nullptr && carrier->m_kind == kCircle) {
        // The circle's call reports no success or failure here, so AllFinite is the only check on
        // its result.
        circle->GetHomography(m, p, q);
        made = true;
    } else if (auto* conic = dynamic_cast<CConic*>(carrier)) {
        made = conic->GetHomography(m, p, q);
    }
    if (made && AllFinite(m))
        t->m_matrix = m;
    return obj;
}

CMyObj* UpdateConicHomography2(CMyObj* obj)
{
    auto* t = dynamic_cast<CTrans*>(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx a[3], b[3];
    if (t == nullptr || record == nullptr || record->m_masters.GetCount() != 8 || !PointsOf(record, 2, 3, a) ||
        !PointsOf(record, 5, 3, b))
        return obj;
    TMatrix<double> m(3, 3);
    if (HomographyBetweenConics(GetObjectAt(record->m_masters, 0), GetObjectAt(record->m_masters, 1), m, a, b) &&
        AllFinite(m))
        t->m_matrix = m;
    return obj;
}

CMyObj* UpdateMoebius(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    const int masters = record->m_masters.GetCount();
    Ccmplx k[4];
    // Four masters are the coefficients themselves, each point read as a complex number. The
    // default points of DefineMoebius give a = 0, b = 1, c = 1 + i, d = i, so ad - bc = -(1 + i)
    // is not zero.
    if (masters == 4) {
        if (!PointsOf(record, 0, 4, k))
            return obj;
    } else if (masters == 6) {
        Ccmplx z[3], w[3];
        // Three pairs fix a map only if the sources are distinct and the images are distinct, so
        // this is tested before anything is computed.
        if (!PointsOf(record, 0, 3, z) || !PointsOf(record, 3, 3, w) || AnyTwoCoincide(z) || AnyTwoCoincide(w))
            return obj;
        const Ccmplx start[4] = {Ccmplx(1, 0), Ccmplx(), Ccmplx(), Ccmplx(1, 0)};
        Moeb<Ccmplx> map(start);
        map.SetFromThreePairs(z, w);
        k[0] = map.m_a;
        k[1] = map.m_b;
        k[2] = map.m_c;
        k[3] = map.m_d;
    } else {
        return obj;
    }
    TakeCoefficients(obj, k);
    return obj;
}

CMyObj* UpdateMoebiusFix(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* figure = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
    if (figure == nullptr || figure->GetPointCount(0) < 3)
        return obj;
    const int b = record->GetParamInt(0);
    if (b < 0 || b >= figure->GetPointCount(0))
        return obj;
    // The other two vertices follow b cyclically: b = 2 reads vertices 2, 0, 1.
    const Ccmplx z[3] = {figure->GetPoint(b, 0), figure->GetPoint((b + 1) % 3, 0), figure->GetPoint((b + 2) % 3, 0)};
    if (AnyTwoCoincide(z))
        return obj;
    Ccmplx k[4];
    MoebiusFixingTwoPoints(z, k);
    TakeCoefficients(obj, k);
    return obj;
}
