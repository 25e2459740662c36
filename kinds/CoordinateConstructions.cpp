/*
 * Turns points into list values and list values into points. The builders only collect masters and
 * create a point or a group of two or three lists; positions and numbers are computed by the
 * update routines, which read the masters in pick order from the dependence record. When a master
 * is unusable or a result is not finite, the old position or values stay, so a figure passing
 * through a degenerate position keeps its last good state.
 */
#include "kinds/CoordinateConstructions.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxTriangle.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"

namespace {

// A number master's value: its list's first value, given one first when
// the list has none.
double CoordinateNumber(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    if (list == nullptr)
        return 0;
    return list->ValueAt(0).GetReal();
}

// A nonzero m_dms marks the number as an angle, which is what switches UpdateCoordinates from
// Cartesian to polar reading.
bool ShowsAngle(const CMyObj* obj)
{
    const auto* list = dynamic_cast<const CMyList*>(obj);
    return list != nullptr && list->m_dms != 0;
}

// A triangle of any triangle kind, or a polygon with three vertices.
bool TriangleVertices(CMyObj* obj, Ccmplx out[3])
{
    if (obj == nullptr)
        return false;
    const int kind = obj->m_kind;
    const bool triangle = kind >= kTriangle && kind <= kTriangle + 3;
    const bool polygon = kind >= 152 && kind <= 155 && obj->GetPointCount(0) == 3;
    if ((!triangle && !polygon) || obj->GetPointCount(0) < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        out[i] = obj->GetPoint(i, 0);
    return true;
}

// Member i of the group as a list, null when there is none.
CMyList* CoordinateEntry(CGroupObj* group, int i)
{
    return group != nullptr ? dynamic_cast<CMyList*>(group->GetMember(i)) : nullptr;
}

// Values that are not finite are skipped one by one, so such an entry keeps its last number while
// the others are renewed. With no group nothing is written.
void SetEntries(CMyObj* obj, const double* values, int count)
{
    CGroupObj* group = AsGroup(obj);
    for (int i = 0; i < count; ++i)
        if (CMyList* entry = CoordinateEntry(group, i); entry != nullptr && std::isfinite(values[i]))
            entry->SetValueAndUpdate(values[i]);
}

// Has to agree with the number of values the kind's update routine passes to SetEntries.
int EntryCount(int kind)
{
    return kind == kPointCoordinates || kind == kPolarCoordinates ? 2 : 3;
}

} // namespace

CMyObj* BuildCoordinates(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOneFromMasters(kCoordinates, kPoint, 2, click, keyFlags);
}

CMyObj* UpdateCoordinates(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* first = FirstMaster(record);
    CMyObj* last = LastMaster(record);
    if (first == nullptr || last == nullptr)
        return obj;
    const double x = CoordinateNumber(first);
    const double y = CoordinateNumber(last);
    // The sine and cosine take the angle in radians. The numbers 2 and π/2 give (0, 2) when the
    // second shows an angle, and about (2, 1.57) when it does not.
    const Ccmplx p = ShowsAngle(last) ? Ccmplx(x * std::cos(y), x * std::sin(y)) : Ccmplx(x, y);
    if (IsFinitePoint(p))
        CPointObj::MoveTo(obj, p);
    return obj;
}

CMyObj* BuildPointCoordinates(int kind, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kind, at, keyFlags);
    const bool projective = kind == kProjectiveCoordinates || kind == kProjectiveLineCoefficients;
    // Trilinear coordinates take the triangle, the unit point and the point, in that order; the
    // projective kinds take the base first and then the object measured against it.
    const int masters = kind == kTrilinear ? 3 : projective ? 2 : 1;
    if (!fabric.CollectMasters(masters, 0))
        return nullptr;
    if (projective && !fabric.CheckMasterKind(0, kProjectiveBase, kChooseProjectiveBaseText))
        return nullptr;
    return BuildPointCoordinatesGroup(fabric, kind, &at, keyFlags);
}

CMyObj* BuildPointCoordinatesGroup(CFabric& fabric, int kind, const Ccmplx* /*click*/, int /*keyFlags*/)
{
    const bool made = EntryCount(kind) == 2 ? fabric.CreateObjects({kGroup, kListObject, kListObject})
                                            : fabric.CreateObjects({kGroup, kListObject, kListObject, kListObject});
    if (!made)
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    CMyObj* first = fabric.GetMaster(0);
    return fabric.FinishGroup(first != nullptr ? first->GetPoint(0, 0) : Ccmplx());
}

CMyObj* BuildPointCoordinatesOf(CMyObj* point)
{
    if (point == nullptr)
        return nullptr;
    const Ccmplx at = point->GetPoint(0, 0);
    CFabric fabric(kPointCoordinates, at, 0);
    // Does by hand what CollectMasters does from tool picks. The three lists run in parallel, so
    // each gets one entry for the point.
    fabric.m_masters.Add(point);
    fabric.m_pointIndex.Add(0);
    fabric.m_pickAux.Add(0);
    return BuildPointCoordinatesGroup(fabric, kPointCoordinates, &at, 0);
}

CMyObj* UpdatePointCoordinates(CMyObj* obj)
{
    CMyObj* point = FirstMaster(RecordOf(obj));
    if (point == nullptr)
        return obj;
    const Ccmplx p = point->GetPoint(0, 0);
    const double values[2] = {p.x, p.y};
    SetEntries(obj, values, 2);
    return obj;
}

CMyObj* UpdatePolarCoordinates(CMyObj* obj)
{
    CMyObj* point = FirstMaster(RecordOf(obj));
    if (point == nullptr)
        return obj;
    const Ccmplx p = point->GetPoint(0, 0);
    // atan2 returns -π to π; a full turn is added to negative angles so that the list shows 0 to
    // 2π. The point (0, -1) gives -π/2 and is stored as 3π/2.
    double angle = std::atan2(p.y, p.x);
    if (angle < 0)
        angle += 2 * kPi;
    const double values[2] = {p.Abs(), angle};
    SetEntries(obj, values, 2);
    return obj;
}

CMyObj* UpdateTrilinear(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    Ccmplx triangle[3];
    CMyObj* unit = MasterAt(*record, 1);
    CMyObj* point = MasterAt(*record, 2);
    if (!TriangleVertices(MasterAt(*record, 0), triangle) || unit == nullptr || point == nullptr)
        return obj;
    double unitDistances[3];
    // The unit point's distances are the scale of the three coordinates, so one near zero would
    // make its ratio grow without bound.
    SignedSideDistances(triangle, unit->GetPoint(0, 0), unitDistances);
    // While the unit point lies on a side line the values stay.
    for (double d : unitDistances)
        if (IsBelowEps(std::fabs(d)))
            return obj;
    double ratios[3];
    if (!SideDistanceRatios(triangle, unit->GetPoint(0, 0), point->GetPoint(0, 0), ratios))
        return obj;
    SetEntries(obj, ratios, 3);
    return obj;
}

CMyObj* BuildFromTrilinear(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOneFromMasters(kFromTrilinear, kPoint, 5, click, keyFlags);
}

CMyObj* UpdateFromTrilinear(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 5)
        return obj;
    Ccmplx t[3];
    CMyObj* unit = MasterAt(*record, 1);
    if (!TriangleVertices(MasterAt(*record, 0), t) || unit == nullptr)
        return obj;
    double d[3];
    SignedSideDistances(t, unit->GetPoint(0, 0), d);
    // sides[i] lies opposite vertex i, which makes side times distance a barycentric weight of
    // that vertex.
    const double sides[3] = {(t[1] - t[2]).Abs(), (t[2] - t[0]).Abs(), (t[0] - t[1]).Abs()};
    double w[3];
    // Equal numbers give back the unit point. For the triangle (0, 0), (4, 0), (0, 3) and the unit
    // point (1, 1), the distances have size 1 and the sides are 5, 3 and 4. The numbers 1, 1, 1
    // then give the weights 5, 3, 4 with sum 12, and the point (4·3/12, 3·4/12) = (1, 1). A common
    // sign of the distances cancels.
    for (int i = 0; i < 3; ++i)
        w[i] = sides[i] * CoordinateNumber(MasterAt(*record, 2 + i)) * d[i];
    const double u = t[0].x * w[0] + t[1].x * w[1] + t[2].x * w[2];
    const double v = t[0].y * w[0] + t[1].y * w[1] + t[2].y * w[2];
    const double s = w[0] + w[1] + w[2];
    // Weights that cancel give no point; the point stays.
    if (!(std::fabs(s) > 1e-12 * (std::fabs(w[0]) + std::fabs(w[1]) + std::fabs(w[2]))) || !std::isfinite(s))
        return obj;
    const Ccmplx p(u / s, v / s);
    if (IsFinitePoint(p))
        CPointObj::MoveTo(obj, p);
    return obj;
}

void RegisterCoordinateConstructions() { KVL_COORDINATE_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
