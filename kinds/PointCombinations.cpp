/*
 * Builds and updates points and segments derived from several picked objects: vector sums, complex
 * products, linear combinations, extremes, a number laid off on a carrier and the fourth point of
 * a cross ratio. BuildVectorSumOf works from the pick list of the current stage, the other
 * builders through a CFabric. Each builder stores masters and parameters in a record, and the
 * update routine of the kind reads them back by position to place the result. The parameter layout
 * is therefore a contract between the two and must change on both sides together.
 */
#include "kinds/PointCombinations.h"

#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "core/CmplxCrossRatio.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "figures/ProgramCurve.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "kinds/UpdateSubject.h"
#include "kinds/UserToolRoutines.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// The multi-pick stages.
constexpr int kMultiPickStage = 6;
constexpr int kVersatileStage = 12;

// These kinds give a segment instead of a point, and their parameters start with a minimum or
// maximum kind value.
bool IsMinMaxSegmentKind(int kind) { return kind == kMinMaxDistance || kind == kMinMaxSegment; }

// The points of the master-and-point pairs of obj's record; none without a
// record.
std::vector<Ccmplx> PairPoints(const CMyObj* obj)
{
    std::vector<Ccmplx> points;
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return points;
    // Pairs are read from parameter 0, so this does not fit the records of the min/max segments,
    // whose leading kind value would shift every pair by one.
    for (int i = 0; i + 1 < record->m_params.GetCount(); i += 2) {
        Ccmplx p;
        record->GetMasterPoint(&p, i);
        points.push_back(p);
    }
    return points;
}

void TakeOutCombination(CMyObj* obj)
{
    // A drawing that holds the object must remove it itself; a plain delete would leave the
    // drawing with a dangling pointer.
    if (obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        delete obj;
}

// The routine table passes its own first argument, which is ignored; the kind is fixed by the
// template, so one function serves each registered kind.
template <int Kind>
CMyObj* BuildCombinationOfKind(int, const Ccmplx* click, int keyFlags)
{
    return BuildVectorSumOf(Kind, click, keyFlags);
}

// The segment obj placed by place from its record; obj unchanged when it is
// no segment or has no record.
CMyObj* PlaceMinMaxSegment(CMyObj* obj, void (CSeg::*place)(const CDepData&))
{
    return UpdateRecorded<CSeg>(obj, [place](CSeg& segment, const CDepData& record) {
        (segment.*place)(record);
        segment.RecalcExtent();
    });
}

} // namespace

CMyObj* BuildVectorSumOf(int kind, const Ccmplx* click, int keyFlags)
{
    CStagePicks* stage = GetCurrentStagePicks();
    if (stage == nullptr || click == nullptr || (stage->m_type != kMultiPickStage && stage->m_type != kVersatileStage))
        return nullptr;
    CObList picked;
    for (POSITION pos = stage->m_pickList.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = stage->m_pickList.GetNext(pos);
        // One pick that is no longer in the drawing voids the whole build, before anything is
        // created.
        if (!stage->IsInDocument(obj))
            return nullptr;
        picked.AddTail(obj);
    }
    if (kind == kLinearCombination && !IsObjectListPairs(picked)) {
        MessageBoxString(kInvalidObjectListText);
        return nullptr;
    }
    // A min/max segment needs two objects. The others need three, for a linear combination the
    // origin, a number and a point.
    if (picked.GetCount() < (kind == kMinMaxSegment ? 2 : 3))
        return nullptr;
    CVec<CVnt> params;
    // Must come before AddListParams, since the kind value leads the record. Shift asks for the
    // maximum.
    if (IsMinMaxSegmentKind(kind))
        params.Add(CVnt::MakeKind((keyFlags & kShiftFlag) != 0 ? kMaximum : kMinimum));
    CMyObj* result = CreateObjectOfKind(IsMinMaxSegmentKind(kind) ? kSegment : kPoint, click, keyFlags);
    if (result == nullptr)
        return nullptr;
    result->AddToDocument();
    CObList masters;
    CVec<int> numbers = stage->m_pickPoints;
    AddListParams(picked, numbers, masters, params);
    // The result is already in the drawing here, so a failed join has to take it out again.
    if (JoinSchemeMany(masters, result, kind, &params) == nullptr) {
        TakeOutCombination(result);
        return nullptr;
    }
    return RunUpdateFunction(kind, result);
}

CMyObj* UpdateVectorSum(CMyObj* obj)
{
    const std::vector<Ccmplx> p = PairPoints(obj);
    if (p.empty())
        return obj;
    // The first point is the origin of the vectors: (1,1), (3,1), (1,4) give (1,1) + (2,0) + (0,3)
    // = (3,4).
    Ccmplx sum = p[0];
    for (size_t i = 1; i < p.size(); ++i)
        sum = sum + (p[i] - p[0]);
    CPointObj::MoveTo(obj, sum);
    return obj;
}

CMyObj* UpdateComplexProduct(CMyObj* obj)
{
    const std::vector<Ccmplx> p = PairPoints(obj);
    if (p.empty())
        return obj;
    // The offsets from the first point are multiplied as complex numbers, starting from 1. With
    // (1,0), (1,2), (4,1) the offsets are 2i and 3+i, their product is -2+6i, and the point lands
    // at (-1,6).
    Ccmplx product(1, 0);
    for (size_t i = 1; i < p.size(); ++i) {
        const Ccmplx d = p[i] - p[0];
        product = Ccmplx(product.x * d.x - product.y * d.y, product.x * d.y + product.y * d.x);
    }
    CPointObj::MoveTo(obj, p[0] + product);
    return obj;
}

CMyObj* UpdateLinearCombination(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_params.GetCount() < 2)
        return obj;
    Ccmplx origin;
    record->GetMasterPoint(&origin, 0);
    Ccmplx sum;
    // After the origin's pair each term takes four parameters, the number's pair and then the
    // point's; an incomplete last term is ignored. Origin (1,1) with 2 and (3,1), then -1 and
    // (1,2), gives (1,1) + (4,0) - (0,1) = (5,0).
    for (int i = 2; i + 3 < record->m_params.GetCount(); i += 4) {
        const double c = GetValueObjectReal(record->GetMasterAtParam(i));
        Ccmplx p;
        record->GetMasterPoint(&p, i + 2);
        sum = sum + c * (p - origin);
    }
    CPointObj::MoveTo(obj, origin + sum);
    return obj;
}

CMyObj* UpdateMinMaxDistance(CMyObj* obj) { return PlaceMinMaxSegment(obj, &CSeg::SetMinMaxDistance); }

CMyObj* UpdateMinMaxSegment(CMyObj* obj) { return PlaceMinMaxSegment(obj, &CSeg::SetMinMaxSide); }

CMyObj* BuildMinMaxPoint(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kMinMaxPoint, click, keyFlags);
    // The second master has to be the program curve, as UpdateMinMaxPoint takes the masters in
    // this order.
    if (!fabric.CollectMastersIfClicked(3, 0) || dynamic_cast<CProgMulPol*>(fabric.GetMaster(1)) == nullptr ||
        !fabric.CreateObjects({kPoint}))
        return nullptr;
    // The default is the maximum and Ctrl asks for the minimum, unlike the segments above, where
    // Shift changes a default of minimum.
    fabric.AddParam(CVnt::MakeKind((keyFlags & kCtrlFlag) != 0 ? kMinimum : kMaximum));
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateMinMaxPoint(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 3)
        return obj;
    POSITION pos = record->m_masters.GetHeadPosition();
    CMyObj* p1 = record->m_masters.GetNext(pos);
    auto* curve = dynamic_cast<CProgMulPol*>(record->m_masters.GetNext(pos));
    CMyObj* p2 = record->m_masters.GetNext(pos);
    if (curve == nullptr)
        return obj;
    try {
        curve->MoveToExtremumPoint(p1, p2, obj, record->GetParamInt(0));
    } catch (...) {
        // A failing program leaves the point where it was.
    }
    return obj;
}

CMyObj* BuildNumberOnLine(int, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    // A negative mode lays the number off as a distance, a positive one as a fraction of the side.
    const int mode = (keyFlags & kShiftFlag) != 0 ? -1 : 1;
    CFabric fabric(kNumberOnLine, *click, keyFlags);
    if (!fabric.CollectMasters(2, 0))
        return nullptr;
    CMyObj* carrier = fabric.GetMaster(0);
    // With Ctrl a polygon gets one point per index, each with its own record. A failure part way
    // keeps the points already made and returns the last of them.
    if ((keyFlags & kCtrlFlag) != 0 && dynamic_cast<CPoly*>(carrier) != nullptr) {
        CMyObj* last = nullptr;
        const int count = carrier->GetPointCount(0);
        for (int i = 0; i < count; ++i) {
            if (!fabric.CreateObjects({kPoint}))
                return last;
            fabric.AddParam(CVnt(i));
            fabric.AddParam(CVnt(mode));
            fabric.SetResult(0, 0, true);
            if (!fabric.CreateDependence(nullptr))
                return last;
            CMyObj* made = fabric.Finish(0, true, true);
            if (made == nullptr)
                return last;
            last = made;
            // The masters are collected once, before the loop, so the next round relies on them
            // outlasting the reset.
            fabric.Reset();
        }
        return last;
    }
    if (!fabric.CreateObjects({kPoint}))
        return nullptr;
    // A line or half line has a single side, so its index is 0 whatever point was picked.
    const bool straight = carrier->m_kind == kHalfLine || carrier->m_kind == kLine;
    fabric.AddParam(CVnt(straight || fabric.m_pointIndex.IsEmpty() ? 0 : fabric.m_pointIndex[0]));
    fabric.AddParam(CVnt(mode));
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateNumberOnLine(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* carrier = FirstMaster(record);
    if (carrier == nullptr || record->m_masters.GetCount() < 2)
        return obj;
    const double v = GetValueObjectReal(LastMaster(*record));
    // Only a record of exactly two parameters can ask for a distance; any other count is read as a
    // fraction.
    const bool distance = record->m_params.GetCount() == 2 && record->GetParamInt(1) < 0;
    if (carrier->m_kind == kCircle) {
        const Ccmplx c = carrier->GetPoint(0, 0);
        const Ccmplx q = carrier->GetPoint(1, 0);
        // On a circle the number is an angle in radians in both modes, and only the start differs:
        // the circle's own point, or with Shift the point straight right of the centre. For centre
        // (0,0), point (0,2) and a quarter turn the results are (-2,0) and (0,2).
        const Ccmplx from = distance ? c + Ccmplx(c.Distance(q), 0) : q;
        const double cs = std::cos(v), sn = std::sin(v);
        const Ccmplx d = from - c;
        CPointObj::MoveTo(obj, c + Ccmplx(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
        return obj;
    }
    Ccmplx side[2];
    if (!record->GetFirstMasterSide(0, side))
        return obj;
    // On a side from (0,0) to (4,0) the number 0.5 gives (0.5,0) as a distance and (2,0) as a
    // fraction. Values below 0 or beyond the end are not clamped.
    if (distance)
        CPointObj::MoveTo(obj, side[0] + v * side[0].UnitDirection(side[1]));
    else
        CPointObj::MoveTo(obj, side[0] + v * (side[1] - side[0]));
    return obj;
}

CMyObj* BuildCrossRatio(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kCrossRatio, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(4, 0) || !fabric.MastersPointsDistinct())
        return nullptr;
    CMyObj* point = fabric.BuildWithMasterParams(kind, 0, nullptr);
    if (point != nullptr && point->m_scheme != nullptr)
        point->m_scheme->ChangeSuppression(true);
    return point;
}

CMyObj* UpdateCrossRatio(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_params.GetCount() < 8)
        return obj;
    // The first four entries are the given points, two parameters each; CrossRatio puts the result
    // in the fifth. When it fails, the point stays where it was.
    Ccmplx z[5];
    for (int k = 0; k < 4; ++k)
        record->GetMasterPoint(&z[k], 2 * k);
    if (CrossRatio(z))
        CPointObj::MoveTo(obj, z[4]);
    return obj;
}

void RegisterPointCombinations()
{
    // The first list binds routines that stand on their own, the second one instance of
    // BuildCombinationOfKind per kind.
    KVL_POINT_COMBINATIONS(KVL_BIND_ROUTINE)
#define KVL_BIND_COMBINATION_BUILD(table, routine, kind) Register##table##Function(kind, &BuildCombinationOfKind<kind>);
    KVL_POINT_COMBINATION_BUILDS(KVL_BIND_COMBINATION_BUILD)
#undef KVL_BIND_COMBINATION_BUILD
}
