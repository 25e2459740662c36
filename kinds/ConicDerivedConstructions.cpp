/*
 * Builds and refreshes the objects that depend on a conic or circle. A build routine gathers the
 * picked masters in a CFabric, creates the result and records the dependence; an update routine
 * later reads the masters back from that record and moves the existing result in place. The order
 * of the masters is the contract between the two: the curve comes first, points or a second curve
 * follow. An update whose masters or result do not fit returns the object unchanged.
 */
#include "kinds/ConicDerivedConstructions.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "textobjects/TextObj.h"

namespace {

// Kinds the builders make.
constexpr int kDerivedLineKind = kLine;

// Shared by the foci, axes, directrix and asymptote builders, which differ in the dependence kind
// and the kind of the two members. The group is created first and is the result, so the updates
// receive it as their object and reach the members through it. The result is named before
// CreateDependence, and Finish comes last.
CMyObj* BuildConicDerivedGroup(int depKind, const Ccmplx* click, int keyFlags, int memberKind)
{
    CFabric fabric(depKind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(1, 0) || !fabric.CreateObjects({kGroup, memberKind, memberKind}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, false);
}

// Copies the member list into a vector. A null group gives an empty one, so a caller's test for
// two members also catches an object that is no group.
std::vector<CMyObj*> MembersOf(CGroupObj* group)
{
    return group != nullptr ? ObjectListToVector(group->m_members) : std::vector<CMyObj*>();
}

// Null when the first master is of another class; the updates test for that before they touch the
// result.
CConic* ConicMaster(const CDepData* record) { return dynamic_cast<CConic*>(FirstMaster(record)); }

} // namespace

// --- Foci, axes, directrices, asymptotes, diameters ----------------------------------------

CMyObj* BuildConicFoci(int, const Ccmplx* click, int keyFlags)
{
    return BuildConicDerivedGroup(kConicFoci, click, keyFlags, kPoint);
}
CMyObj* BuildConicAxes(int, const Ccmplx* click, int keyFlags)
{
    return BuildConicDerivedGroup(kConicAxes, click, keyFlags, kDerivedLineKind);
}
CMyObj* BuildConicDirectrix(int, const Ccmplx* click, int keyFlags)
{
    return BuildConicDerivedGroup(kConicDirectrix, click, keyFlags, kDerivedLineKind);
}
CMyObj* BuildAsymptotic(int, const Ccmplx* click, int keyFlags)
{
    return BuildConicDerivedGroup(kAsymptotic, click, keyFlags, kDerivedLineKind);
}

CMyObj* UpdateConicFoci(CMyObj* obj)
{
    CConic* conic = ConicMaster(RecordOf(obj));
    const std::vector<CMyObj*> members = MembersOf(AsGroup(obj));
    if (conic == nullptr || members.size() < 2)
        return obj;
    Ccmplx foci[2];
    conic->GetFoci(foci);
    // A parabola has one finite focus, so its second point stays where it was. A degenerate shape
    // moves neither point.
    const int shape = conic->m_kind;
    if (shape == kEllipse || shape == kHyperbola) {
        CPointObj::MoveTo(members.front(), foci[0]);
        CPointObj::MoveTo(members.back(), foci[1]);
    } else if (shape == kParabola) {
        CPointObj::MoveTo(members.front(), foci[0]);
    }
    return obj;
}

CMyObj* UpdateConicAxes(CMyObj* obj)
{
    CConic* conic = ConicMaster(RecordOf(obj));
    CGroupObj* group = AsGroup(obj);
    const std::vector<CMyObj*> members = MembersOf(group);
    if (conic == nullptr || members.size() < 2)
        return obj;
    // The proper conics and the pair of crossing lines, whose axes are the
    // bisectors of its lines; the other degenerate shapes have none.
    const int shape = conic->ShapeKind();
    if (shape != kEllipse && shape != kHyperbola && shape != kParabola && shape != kConicLinePair)
        return obj;
    const Ccmplx c = *conic->GetCenter();
    const Ccmplx* d = conic->GetAxisDirections();
    // Each axis runs through the centre along d[k]: with c = (2, 1) and d[k] = (0, 3) the member
    // gets the points (2, 1) and (2, 4). A zero direction would put both points on one spot, so
    // that member keeps its old position.
    for (int k = 0; k < 2; ++k) {
        CMyObj* member = k == 0 ? members.front() : members.back();
        if (member->GetPointCount(0) < 2 || d[k].Abs() == 0)
            continue;
        member->SetPoint(0, c);
        member->SetPoint(1, c + d[k]);
        member->RecalcExtent();
    }
    // SetPoint moved the members directly, so the extents are recomputed here, the members before
    // the group that holds them.
    group->RecalcExtent();
    return obj;
}

CMyObj* UpdateConicDirectrix(CMyObj* obj)
{
    if (CConic* conic = ConicMaster(RecordOf(obj)); conic != nullptr && AsGroup(obj) != nullptr)
        conic->SetDirectrix(AsGroup(obj));
    return obj;
}

CMyObj* UpdateAsymptotic(CMyObj* obj)
{
    // Asymptotes are placed for a CConicHype alone. With another kind of conic as master the cast
    // fails and the lines keep their last position.
    if (auto* hyperbola = dynamic_cast<CConicHype*>(FirstMaster(RecordOf(obj))); hyperbola != nullptr && AsGroup(obj))
        hyperbola->PlaceAsymptotes(AsGroup(obj));
    return obj;
}

CMyObj* BuildConicConjDiam(int, const Ccmplx* click, int keyFlags)
{
    return BuildFromMasters(kConicConjDiam, {kPoint, kGroup, kSegment, kSegment}, 1, 0, false, 1, click, keyFlags);
}

CMyObj* UpdateConicConjDiam(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CConic* conic = ConicMaster(record);
    CMyObj* point = record != nullptr ? LastMaster(*record) : nullptr;
    // With a single master in the record LastMaster returns the conic itself; the comparison keeps
    // the conic from being passed as its own point.
    if (conic != nullptr && point != nullptr && point != conic && AsGroup(obj) != nullptr)
        conic->SetConjugateDiameters(point, AsGroup(obj));
    return obj;
}

// --- Polar and pole ------------------------------------------------------------------------

namespace {

// The index of the second pick is stored as parameter 0. UpdatePolar and UpdatePolarity pass it on
// together with master 1, so the curve has to be master 0.
CMyObj* BuildFromCurveAndPick(int depKind, int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(depKind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kind}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    fabric.AddPointIndexParam(1);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(1, true, true);
}

} // namespace

CMyObj* BuildPolar(int, const Ccmplx* click, int keyFlags) { return BuildFromCurveAndPick(kPolar, kLine, click, keyFlags); }

CMyObj* BuildPolarity(int, const Ccmplx* click, int keyFlags)
{
    return BuildFromCurveAndPick(kPolarity, kPoint, click, keyFlags);
}

CMyObj* UpdatePolar(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 2)
        return obj;
    FirstMaster(record)->GetPolar(MasterAt(*record, 1), record->GetParamInt(0), obj);
    return obj;
}

CMyObj* UpdatePolarity(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (obj == nullptr || record == nullptr || record->m_masters.GetCount() < 2)
        return obj;
    // The pole is looked for from two places: a pole at infinity leaves both
    // where they were, a finite one brings both to it.
    const Ccmplx origin;
    // One probe alone could not tell an unmoved point from a pole lying where it began. For a pole
    // at (0, 0) the first probe stays put, but the second goes from (1, 1) to (0, 0), so the test
    // below still finds the pole.
    const Ccmplx away(1, 1);
    CMyObj* probes[2] = {CreateObjectOfKind(kPoint, &origin, 0), CreateObjectOfKind(kPoint, &away, 0)};
    bool exists = probes[0] != nullptr && probes[1] != nullptr;
    Ccmplx pole;
    if (exists) {
        for (CMyObj* probe : probes)
            FirstMaster(record)->GetPole(MasterAt(*record, 1), record->GetParamInt(0), probe);
        pole = probes[0]->GetPoint(0, 0);
        // Exact comparison is enough, because a probe that was not moved still holds the
        // coordinates it was created with.
        exists = !(pole == origin && probes[1]->GetPoint(0, 0) == away);
    }
    // The probes are temporary and belong to this routine. Either may be null if its creation
    // failed, and pole is a copy, so both can go before the result is placed.
    for (CMyObj* probe : probes)
        if (probe != nullptr)
            probe->Delete();
    return PlacePointIfExists(obj, exists, pole);
}

// --- Osculating circle, pivot, singular members ----------------------------------------------

CMyObj* BuildOscillating(int, const Ccmplx* click, int keyFlags)
{
    return BuildFromMasters(kOscillating, {kCircle, kPoint}, 0, 1, false, 1, click, keyFlags);
}

CMyObj* UpdateOscillating(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CConic* conic = ConicMaster(record);
    CMyObj* point = record != nullptr ? LastMaster(*record) : nullptr;
    if (conic != nullptr && point != nullptr && point != conic)
        conic->SetOsculatingCircle(point, obj);
    return obj;
}

// The four masters are the curve and then three points, the order in which UpdateConicPivot reads
// them.
CMyObj* BuildConicPivot(int, const Ccmplx* click, int keyFlags)
{
    return BuildOneFromMasters(kConicPivot, kPoint, 4, click, keyFlags);
}

CMyObj* UpdateConicPivot(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (obj == nullptr || record == nullptr || record->m_masters.GetCount() < 4)
        return obj;
    CMyObj* curve = FirstMaster(record);
    Ccmplx pts[3];
    for (int i = 0; i < 3; ++i) {
        CMyObj* master = MasterAt(*record, i + 1);
        if (master == nullptr || master->GetPointCount(0) < 1)
            return obj;
        pts[i] = master->GetPoint(0, 0);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN marks the pivot as not found. It remains when the curve is neither a conic nor of kind
    // kCircle, and the finite test then reports the point as not existing. The circle's call gives
    // no result that is used here, so a finite pivot is its only sign of success.
    Ccmplx pivot(nan, nan);
    bool found = false;
    if (auto* conic = dynamic_cast<CConic*>(curve))
        found = conic->GetPivotPoint(pts, pivot);
    else if (auto* circle = dynamic_cast<CCircleObj*>(curve); circle != nullptr && curve->m_kind == kCircle)
        circle->GetPivotPoint(pts, pivot);
    found = found || IsFinitePoint(pivot);
    return PlacePointIfExists(obj, found && IsFinitePoint(pivot), pivot);
}

CMyObj* BuildSingularConic(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kSingularConic, click != nullptr ? *click : Ccmplx(), keyFlags);
    // Six lines are three pairs: the determinant of a pencil of conics is a cubic in the pencil's
    // parameter, so at most three members split into lines, unless all of them are singular.
    if (!fabric.CollectMasters(2, 0) || !fabric.CheckMasters() || !fabric.CreateGroupOfKind(kLine, 6))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateSingularConic(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 2 || AsGroup(obj) == nullptr)
        return obj;
    PlaceSingularConics(FirstMaster(record), MasterAt(*record, 1), AsGroup(obj));
    return obj;
}

// --- The matrix text -------------------------------------------------------------------------

CMyObj* BuildConicMatrix(int, const Ccmplx* click, int keyFlags)
{
    // The dependence is of kind kText, and kConicMatrix is recorded as its first parameter, ahead
    // of the point index and the side parameters.
    CFabric fabric(kText, click != nullptr ? *click : Ccmplx(), keyFlags);
    // The class test comes before CreateObjects, so a master that is no CConic leaves no text
    // behind.
    if (!fabric.CollectMasters(1, 0) || dynamic_cast<CConic*>(fabric.GetMaster(0)) == nullptr ||
        !fabric.CreateObjects({kText}))
        return nullptr;
    if (auto* text = dynamic_cast<CTextObj*>(fabric.GetCreated(0)))
        text->SetBoxSize(1.0, 1.0);
    fabric.AddParam(CVnt::MakeKind(kConicMatrix));
    fabric.AddPointIndexParam(0);
    fabric.AddSideParams(0, 0);
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, false);
}

void RegisterConicDerivedConstructions() { KVL_CONIC_DERIVED_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
