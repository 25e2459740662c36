/*
 * Builds conics from picked objects and recomputes them from their masters. A build routine
 * gathers the picks, creates the curve (often with a point at the click) and ties them together in
 * a dependence record; the matching update routine reads the masters back from that record and
 * reshapes the curve. Since the index of a master carries its role, the order of picking in a
 * build and the order of reading in its update must agree. An update returns the object that now
 * carries the conic, which can differ from the one passed in. Where an update finds missing
 * masters or a degenerate position, it returns early and leaves the last shape standing.
 */
#include "kinds/ConicConstructions.h"

#include <cmath>
#include <vector>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "kinds/RecordMasters.h"
#include "kinds/UpdateSubject.h"

namespace {


// The family cases whose member is a circle.
bool IsCircleFamilyCase(int familyCase)
{
    // BuildConicFamily creates a circle for these cases and an ellipse otherwise, so the list has
    // to agree with the cases ConicFamilyCase can return.
    return familyCase == 3011 || familyCase == 3012 || familyCase == 3015 || familyCase == 3019 ||
           familyCase == 3026;
}


// A null master gives the default point instead of failing, so a caller has to make sure
// beforehand that the record holds enough masters.
Ccmplx PointOf(const CDepData& record, int i)
{
    CMyObj* master = MasterAt(record, i);
    return master != nullptr ? master->GetPoint(0, 0) : Ccmplx();
}

// The tail is where the updates find the point created at the click, whatever the number of picks
// before it.
Ccmplx LastPoint(const CDepData& record)
{
    return record.m_masters.IsEmpty() ? Ccmplx() : record.m_masters.GetTail()->GetPoint(0, 0);
}

// The object that now carries the conic: made, put in obj's place when
// the class changed.
CMyObj* TakePlace(CMyObj* obj, CConic* made)
{
    // The setter made nothing, or reshaped the object in place; neither calls for a replacement.
    if (made == nullptr || made == obj)
        return obj;
    // From here on the conic lives in made, so callers must go on with the returned pointer and no
    // longer use obj.
    CMyObj* old = obj;
    ReplaceObject(&old, made);
    return made;
}

// The conic construction steps of most kinds: collect, create, the result
// index current, the picked point number of master 0 when asked.
CMyObj* BuildSteps(int depKind, const Ccmplx* click, int keyFlags, int nMasters, int nExtras,
                   std::initializer_list<int> kinds, int current, int result, bool addResult, bool pointParam)
{
    // The order matters: masters are collected first, so a failed pick creates no objects, and the
    // result and parameters are set before the dependence is created.
    CFabric fabric(depKind, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(nMasters, nExtras) || !fabric.CreateObjects(kinds))
        return nullptr;
    // Both numbers index the kinds list. With {kPoint, kEllipse}, current 1 is the ellipse and
    // result 0 the point; BuildConicLevel lists its curve first and so passes 0 and 1.
    fabric.SetResult(current, result, addResult);
    if (pointParam)
        fabric.AddPointIndexParam(0);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

// Undoes a half-built family. The curve goes before the point because it may already depend on it.
// The null return lets a caller discard and fail in one statement.
CMyObj* DiscardFamily(CMyObj* point, CMyObj* curve)
{
    for (CMyObj* obj : {curve, point}) {
        if (obj == nullptr)
            continue;
        // Whoever holds the object decides how it goes: a scheme, a live document that contains
        // it, or neither, in which case it deletes itself. The scheme is kept in a local because
        // it is still needed after the member has been removed. IsLiveDocument must be asked
        // before m_doc is dereferenced.
        if (CScheme* scheme = obj->m_scheme) {
            scheme->RemoveMember(obj);
            scheme->DeleteIfTrivial();
        } else if (CDrawingBase::IsLiveDocument(obj->m_doc) && obj->m_doc->ContainsObject(obj)) {
            obj->m_doc->DeleteObject(obj);
        } else {
            obj->Delete();
        }
    }
    return nullptr;
}

} // namespace

// --- Through five points, touching five lines, from coefficients ------------------------

CMyObj* BuildConic5Pts(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    // Four picked points and the point created at the click make the five masters. The ellipse is
    // only a starting class; the update replaces it when the points call for another.
    return BuildSteps(kConic5Pts, click, keyFlags, 0, 4, {kPoint, kEllipse}, 1, 0, false, false);
}

CMyObj* UpdateConic5Pts(CMyObj* obj)
{
    auto [record, conic] = SubjectOf<CConic>(obj, 5);
    if (conic == nullptr)
        return obj;
    Ccmplx pts[5];
    for (int i = 0; i < 5; ++i)
        pts[i] = PointOf(*record, i);
    return TakePlace(obj, conic->SetThroughFivePoints(pts));
}

CMyObj* BuildConic5Tans(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildRecordingMasters(kConic5Tans, kEllipse, 5, 0, click, keyFlags);
}

// Works by duality: a conic touches five lines exactly when their dual points lie on its dual
// conic. Side i is read at index 2 * i, that is 0, 2, 4, 6 and 8. All five duals are ready before
// the conic is touched, so an unusable line leaves it whole.
CMyObj* UpdateConic5Tans(CMyObj* obj)
{
    auto [record, conic] = SubjectOf<CConic>(obj, 0, 10);
    if (conic == nullptr)
        return obj;
    Ccmplx duals[5];
    for (int i = 0; i < 5; ++i) {
        Ccmplx side[2];
        // A tangent through the origin has no dual point: nothing changes.
        if (!record->GetMasterSide(2 * i, side) || PointsCoincide(side[0], side[1]) ||
            IsZero(DistanceToLine(Ccmplx(), side[0], side[1])))
            return obj;
        LineDualPoint(duals[i], side);
    }
    CConic* made = conic->SetTangentToFiveLines(duals);
    return made != nullptr ? TakePlace(obj, made) : obj;
}

CMyObj* BuildConicFromCoefficients(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    // There is no click point here, so the conic is itself the result and is added as such.
    return BuildSteps(kConicFromCoefficients, click, keyFlags, 6, 0, {kEllipse}, 0, 0, true, false);
}

CMyObj* UpdateConicFromCoefficients(CMyObj* obj)
{
    auto [record, conic] = SubjectOf<CConic>(obj, 6);
    if (conic == nullptr)
        return obj;
    // The coefficients are taken in the order of the masters, so the order of picking decides
    // which value goes where.
    double k[6];
    for (int i = 0; i < 6; ++i)
        k[i] = GetValueObjectReal(MasterAt(*record, i));
    return TakePlace(obj, conic->SetFromCoefficients(k));
}

// --- Directrix, focus and a point -------------------------------------------------------

CMyObj* BuildConicDFPt(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildSteps(kConicDFPt, click, keyFlags, 1, 1, {kPoint, kEllipse}, 1, 0, false, true);
}

// Finds the eccentricity from the point on the curve, takes the class that fits it, then sets the
// axes from the focus and its foot on the directrix.
CMyObj* UpdateConicDFPt(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 3 || dynamic_cast<CConic*>(obj) == nullptr)
        return obj;
    Ccmplx directrix[2];
    if (!record->GetFirstMasterSide(0, directrix) || PointsCoincide(directrix[0], directrix[1]))
        return obj;
    const Ccmplx f = PointOf(*record, 1);
    const Ccmplx x = LastPoint(*record);
    Ccmplx h, k;
    ProjectOnLine(h, f, directrix[0], directrix[1]);
    ProjectOnLine(k, x, directrix[0], directrix[1]);
    // A point on the directrix, or a focus on it, gives no conic.
    if (PointsCoincide(x, k) || PointsCoincide(f, h))
        return obj;
    // The ratio of the distances to focus and directrix. With the x-axis as directrix and the
    // focus at (0, 2), the point (3, 2) gives 3 / 2, a hyperbola; (0, 1) gives 1 / 1, a parabola;
    // (0, 3) gives 1 / 3, an ellipse. The check above keeps the divisor from being zero.
    const double e = x.Distance(f) / x.Distance(k);
    // The parabola is tested first and with tolerance, since a computed ratio seldom equals 1
    // exactly.
    const int wanted = IsZero(e - 1) ? kParabola : (e > 1 ? kHyperbola : kEllipse);
    CMyObj* result = obj;
    // The object is replaced only when the class changes, so dragging within one class keeps it.
    if (obj->m_kind != wanted) {
        const Ccmplx origin;
        auto* made = CreateObjectOfClass<CConic>(wanted, &origin);
        if (made == nullptr)
            return obj;
        result = TakePlace(obj, made);
    }
    // Taken from result, not obj, which may just have been replaced. The static cast holds because
    // obj passed the dynamic cast above and a replacement is created as a CConic.
    auto* conic = static_cast<CConic*>(result);
    const Ccmplx fh[2] = {f, h};
    Ccmplx axes[3];
    // Fills in the centre first and then the two axis ends.
    ConicAxesFromRatio(fh, e, axes);
    *conic->GetCenter() = axes[0];
    conic->SetAxisEnds(axes[1], axes[2]);
    conic->Resample();
    return result;
}

// --- Axes, foci and lengths ---------------------------------------------------------------

CMyObj* BuildEllipseAB(int kind, const Ccmplx* click, int keyFlags)
{
    // The group is the current object, at index 1. Its members follow in the order the update
    // relies on: the curve first, then the two foci.
    return BuildSteps(kEllipseAB, click, keyFlags, 1, 0, {kPoint, kGroup, kind, kPoint, kPoint}, 1, 0, false, true);
}

// The side gives only the centre and the direction of the axes; the last point gives both
// semi-axes through its projections. With A (0, 0), B (4, 0) and the point (5, 1), the centre is
// (2, 0) and the axis ends are (5, 0) and (2, 1), so the semi-axes are 3 and 1.
CMyObj* UpdateEllipseAB(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    auto* conic = group != nullptr ? dynamic_cast<CConic*>(group->GetMember(0)) : nullptr;
    Ccmplx ab[2];
    if (record == nullptr || conic == nullptr || !record->GetFirstMasterSide(0, ab) || PointsCoincide(ab[0], ab[1]))
        return obj;
    const Ccmplx y = LastPoint(*record);
    const Ccmplx c = 0.5 * (ab[0] + ab[1]);
    Ccmplx v, u;
    ProjectOnLine(v, y, ab[0], ab[1]);
    ProjectOnLine(u, y, c, c + (ab[1] - ab[0]).MulI());
    *conic->GetCenter() = c;
    conic->SetAxisEnds(v, u);
    conic->Resample();
    // The foci follow from the axes, so they are read only after the new axes are set.
    Ccmplx foci[2];
    conic->GetFoci(foci);
    for (int i = 0; i < 2; ++i)
        if (CMyObj* focus = group->GetMember(i + 1))
            CPointObj::MoveTo(focus, foci[i]);
    return obj;
}

CMyObj* BuildEllipseABL(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildSteps(kEllipseABL, click, keyFlags, 1, 1, {kPoint, kind}, 1, 0, false, true);
}

CMyObj* UpdateEllipseABL(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* conic = dynamic_cast<CConic*>(obj);
    Ccmplx length[2];
    if (record == nullptr || conic == nullptr || record->m_masters.GetCount() < 3 ||
        !record->GetFirstMasterSide(0, length))
        return obj;
    // Master 0 lends only its length: a segment from (1, 1) to (4, 5) gives 5 wherever it lies. At
    // least three masters are required so that master 1 and the last one are different foci.
    const Ccmplx foci[2] = {PointOf(*record, 1), LastPoint(*record)};
    conic->SetByFociAndAxisLength(foci, length[0].Distance(length[1]));
    return obj;
}

CMyObj* BuildEllipseFPt(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildSteps(kEllipseFPt, click, keyFlags, 0, 2, {kPoint, kind}, 1, 0, false, false);
}

CMyObj* UpdateEllipseFPt(CMyObj* obj)
{
    auto [record, conic] = SubjectOf<CConic>(obj, 3);
    if (conic == nullptr)
        return obj;
    // The first two masters are the foci and the last is the point on the curve. The object is
    // reshaped in place and keeps the kind it was built with.
    conic->SetByFociAndPoint(PointOf(*record, 0), PointOf(*record, 1), LastPoint(*record));
    return obj;
}

// --- Parabolas ----------------------------------------------------------------------------

CMyObj* BuildParabolaAx(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildSteps(kParabolaAx, click, keyFlags, 0, 1, {kPoint, kParabola}, 1, 0, false, true);
}

CMyObj* UpdateParabolaAx(CMyObj* obj)
{
    auto [record, conic] = SubjectOf<CConic>(obj, 2);
    if (conic == nullptr)
        return obj;
    const Ccmplx vertex = PointOf(*record, 0);
    const Ccmplx focus = LastPoint(*record);
    // Without a distance between vertex and focus the axis has no direction, so the old shape
    // stays.
    if (PointsCoincide(vertex, focus))
        return obj;
    *conic->GetCenter() = vertex;
    // For a parabola the centre slot holds the vertex, and axis point 0 the focus.
    conic->SetAxisPoint(0, focus);
    return obj;
}

CMyObj* BuildParabolaDF(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildSteps(kParabolaDF, click, keyFlags, 1, 0, {kPoint, kParabola}, 1, 0, false, true);
}

// The vertex lies midway between the focus and its foot on the directrix: for the x-axis and a
// focus at (3, 4) the foot is (3, 0) and the vertex (3, 2). A focus on the directrix leaves the
// curve unchanged.
CMyObj* UpdateParabolaDF(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* conic = dynamic_cast<CConic*>(obj);
    Ccmplx directrix[2];
    if (record == nullptr || conic == nullptr || !record->GetFirstMasterSide(0, directrix) ||
        PointsCoincide(directrix[0], directrix[1]))
        return obj;
    const Ccmplx focus = LastPoint(*record);
    Ccmplx h;
    ProjectOnLine(h, focus, directrix[0], directrix[1]);
    if (PointsCoincide(h, focus))
        return obj;
    *conic->GetCenter() = 0.5 * (h + focus);
    conic->SetAxisPoint(0, focus);
    return obj;
}

CMyObj* BuildParabola4(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    // In general up to two parabolas pass through four points, so the group is created with two
    // members from the start.
    return BuildSteps(kParabola4, click, keyFlags, 0, 3, {kPoint, kGroup, kParabola, kParabola}, 1, 0, false,
                      false);
}

CMyObj* UpdateParabola4(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    if (record == nullptr || group == nullptr || record->m_masters.GetCount() < 4)
        return obj;
    Ccmplx pts[4];
    for (int i = 0; i < 4; ++i)
        pts[i] = PointOf(*record, i);
    SetParabolasThroughFourPoints(group, pts);
    return obj;
}

// --- Hyperbolas ---------------------------------------------------------------------------

CMyObj* BuildHyperbolaR(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kHyperbolaR, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(0, 1) || !fabric.CreateObjects({kPoint, kHyperbola}))
        return nullptr;
    fabric.SetResult(1, 0, false);
    // The state of Ctrl is stored with the record, so later updates repeat the choice made at the
    // click.
    fabric.AddParam(CVnt((keyFlags & kCtrlFlag) != 0 ? 1 : 0));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateHyperbolaR(CMyObj* obj)
{
    auto [record, conic] = SubjectOf<CConic>(obj, 2);
    if (conic == nullptr)
        return obj;
    const Ccmplx a = PointOf(*record, 0);
    Ccmplx d = LastPoint(*record) - a;
    if (PointsCoincide(d, Ccmplx()))
        return obj;
    // Built with Ctrl, B is a focus: the semi-axes are |AB| / sqrt 2.
    if (!record->m_params.IsEmpty() && record->GetParamInt(0) > 0)
        d = (1 / std::sqrt(2.0)) * d;
    *conic->GetCenter() = a;
    // Equal, perpendicular semi-axes make the hyperbola rectangular. With A at the origin and B at
    // (2, 0) the ends are (2, 0) and (0, 2). With Ctrl both semi-axes shrink to about 1.41, and
    // the focal distance sqrt(2 + 2) = 2 puts a focus on B.
    conic->SetAxisEnds(a + d, a + d.MulI());
    conic->Resample();
    return obj;
}

CMyObj* BuildHyperbolaConj(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOnOneMaster(kHyperbolaConj, kHyperbola, false, click, keyFlags);
}

CMyObj* UpdateHyperbolaConj(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* hyperbola = dynamic_cast<CConicHype*>(obj);
    const auto* master = record != nullptr ? dynamic_cast<const CConic*>(MasterAt(*record, 0)) : nullptr;
    // The kind is checked as well because a master conic can change its class during an update;
    // while it is no hyperbola, the conjugate keeps its last shape.
    if (hyperbola != nullptr && master != nullptr && master->m_kind == kHyperbola)
        hyperbola->SetConjugateOf(*master);
    return obj;
}

// --- Dual conic, family member, level curve ------------------------------------------------

CMyObj* BuildConicDual(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOnOneMaster(kConicDual, kEllipse, false, click, keyFlags);
}

CMyObj* UpdateConicDual(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* master = record != nullptr ? dynamic_cast<CConic*>(MasterAt(*record, 0)) : nullptr;
    auto* target = dynamic_cast<CConic*>(obj);
    if (master == nullptr || target == nullptr)
        return obj;
    // WriteDual gets the address of the pointer and may set it to another object, so target is
    // returned and not obj.
    master->WriteDual(&target);
    return target;
}

CMyObj* BuildConicFamily(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    const int stages = GetCurrentToolStageCount();
    if (click == nullptr || stages < 2)
        return nullptr;
    CMyObjList picks;
    for (int i = 0; i < 4; ++i) {
        // Two picks are required. A third is read only from four stages up and a fourth from five,
        // so the point stage of a four-stage tool is not mistaken for a pick.
        if ((i == 2 && stages < 4) || (i == 3 && stages < 5))
            break;
        const CStagePicks* stage = GetCurrentToolStagePicks(i);
        CMyObj* obj = stage != nullptr ? stage->m_object : nullptr;
        if (obj == nullptr || !stage->IsInDocument(obj))
            return nullptr;
        picks.AddTail(obj);
    }
    // The case is settled before anything is created, so picks that fit no case leave nothing to
    // undo. It must also see the picks alone, before the point joins the list.
    const int familyCase = ConicFamilyCase(picks, keyFlags);
    if (familyCase == 0)
        return nullptr;
    // The point is the tool's result: the tool's stage adds it to the
    // drawing, so it is not added here (twice listed, it was deleted twice).
    CMyObj* point = CreateObjectOfKind(kPoint, click, 0);
    if (point == nullptr)
        return nullptr;
    CMyObj* curve = CreateObjectOfKind(IsCircleFamilyCase(familyCase) ? kCircle : kEllipse, click, 0);
    if (curve == nullptr)
        return DiscardFamily(point, nullptr);
    // The tool's stage adds only the point, so the curve has to be added here.
    curve->AddToDocument();
    CVec<CVnt> params;
    params.Add(CVnt::MakeKind(familyCase));
    // The point goes last in the list, after the objects that define the family.
    picks.AddTail(point);
    if (JoinSchemeMany(picks, curve, kConicFamily, &params) == nullptr)
        return DiscardFamily(point, curve);
    // The first update gives the curve its shape. Its return value is drawn because the update may
    // hand back a different object.
    DrawObjectToViewDC(UpdateConicFamily(curve));
    // The tool stays at its point stage: each further click places another
    // member of the same family, until Ctrl lets it restart.
    if ((keyFlags & kCtrlFlag) == 0)
        if (CToolPicks* tool = GetCurrentToolPicks())
            tool->PreviousStage();
    return point;
}

CMyObj* UpdateConicFamily(CMyObj* obj)
{
    CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_params.IsEmpty())
        return obj;
    // The case number chosen at the build is read back from the parameters, so updates depend
    // neither on the tool nor on the keys.
    return SetConicFamilyMember(record->m_masters, record->m_params[0].GetInt(), obj);
}

CMyObj* BuildConicLevel(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    // The pick is looked at before the fabric collects it, because the new curve is created with
    // the kind of its master.
    const CStagePicks* first = GetCurrentToolStagePicks(0);
    const CMyObj* master = first != nullptr ? first->m_object : nullptr;
    if (dynamic_cast<const CConic*>(master) == nullptr)
        return nullptr;
    return BuildSteps(kConicLevel, click, keyFlags, 1, 0, {master->m_kind, kPoint}, 0, 1, false, false);
}

CMyObj* UpdateConicLevel(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* master = record != nullptr ? dynamic_cast<CConic*>(MasterAt(*record, 0)) : nullptr;
    auto* target = dynamic_cast<CConic*>(obj);
    // With fewer than two masters the tail would be the conic itself and not the point that sets
    // the level.
    if (master == nullptr || target == nullptr || record->m_masters.GetCount() < 2)
        return obj;
    master->WriteLevelCurve(&target, record->m_masters.GetTail());
    return target;
}

void RegisterConicConstructions() { KVL_CONIC_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
