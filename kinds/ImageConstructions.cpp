/*
 * Builds figures that depend on maps and recomputes them when their masters change. A Build
 * routine takes its masters from the tool's picks or from the current transformation, creates the
 * result and joins it to them by a dependence record. The matching Update routine gets that record
 * back with RecordOf and works the geometry out again, so the order in which masters and
 * parameters are recorded is a layout both sides must share. The point images and the orbit, copy
 * and inversion updates work on the object they are given, while the image under a transformation
 * may come back as another object. Updates that lack a usable record return their object
 * untouched.
 */
#include "kinds/ImageConstructions.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/KindIds.h"
#include "core/MatrixLinearAlgebra.h"
#include "core/MatrixProjective.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxElementary.h"
#include "core/CmplxRect.h"
#include "figures/Arc.h"
#include "figures/FrameCoords.h"
#include "figures/Point.h"
#include "figures/RegularPoly.h"
#include "figures/Trans.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/AutoNames.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"

namespace {

bool IsListMaster(const CMyObj* obj) { return obj != nullptr && obj->m_kind == kListObject; }

// The first value of a list master as a number; NaN without one.
double ImageListValue(const CMyObj* obj)
{
    // The cast also fails for a null or foreign object, so those give NaN too, and the finiteness
    // tests in the updates then treat the image as missing.
    const auto* list = dynamic_cast<const CMyList*>(obj);
    return list != nullptr && !list->m_values.IsEmpty() ? list->m_values[0].GetReal() : NAN;
}

// The record holds a value after the n master-and-point pairs: the F2
// marker of the homothety and the inversion.
bool HasMarkerAfterPairs(const CDepData& record, int pairs) { return record.m_params.GetCount() > 2 * pairs; }

// A pair takes two slots of the record, so pair 2 is asked for at slot 4. The point starts as NaN,
// so one that is left unset fails the later finiteness test instead of passing for the origin.
Ccmplx PairPoint(const CDepData& record, int pair)
{
    Ccmplx p(NAN, NAN);
    record.GetMasterPoint(&p, 2 * pair);
    return p;
}

// Common build of the five point images. The marker's value is not looked at later:
// HasMarkerAfterPairs only counts the slots, so a 1 after three pairs makes 7 values where 6 would
// mean no marker. F2 is therefore read once, at the build, and the choice stays with the record.
CMyObj* BuildPointImage(int depKind, int objectKind, const Ccmplx* click, int keyFlags, int masters, int skip,
                        bool markerWithF2)
{
    CFabric fabric(depKind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(masters, 0))
        return nullptr;
    if (markerWithF2 && IsKeyHeld(kVirtualKeyF2)) {
        const CVnt marker(1);
        return fabric.BuildWithMasterParams(objectKind, skip, &marker);
    }
    return fabric.BuildWithMasterParams(objectKind, skip, nullptr);
}

// Takes out an object made for a construction whose join failed.
void DiscardUnjoined(CMyObj* obj)
{
    if (obj == nullptr)
        return;
    if (CGroupObj* group = AsGroup(obj)) {
        // The walk runs over a vector made from the member list, so deleting a member cannot
        // disturb the iteration.
        for (CMyObj* member : ObjectListToVector(group->m_members)) {
            if (member == nullptr)
                continue;
            // The document is checked to be live before it is asked about the member, as the
            // stored pointer alone does not prove that it still exists.
            if (member->m_doc != nullptr && CDrawingBase::IsLiveDocument(member->m_doc) &&
                member->m_doc->ContainsObject(member))
                member->m_doc->DeleteObject(member);
        }
        // The list is emptied before the group goes, so the group holds no pointers to members
        // already deleted.
        group->m_members.RemoveAll();
    }
    // An object its document holds must be removed through that document; one that never got
    // there, or whose document is gone, deletes itself.
    if (obj->m_doc != nullptr && CDrawingBase::IsLiveDocument(obj->m_doc) && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        obj->Delete();
}

// The orbit's count read from its number; false when it holds none or one
// beyond the bound.
bool OrbitCount(const CMyObj* number, int* n) { return ListCountWithin(number, INT_MIN, kMaxOrbitMembers, n); }

} // namespace

// --- Point images -------------------------------------------------------------------

CMyObj* BuildReflected(int kind, const Ccmplx* click, int keyFlags)
{
    // The mirror's side is picked first and the point second; UpdateReflected reads them as pairs
    // 0 and 1.
    return BuildPointImage(kReflected, kind, click, keyFlags, 2, 1, false);
}

CMyObj* BuildSymmetric(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildPointImage(kSymmetric, kind, click, keyFlags, 2, 1, false);
}

CMyObj* BuildRotated(int kind, const Ccmplx* click, int keyFlags)
{
    // The picks are the centre, the angle or a number for it, and the point, which UpdateRotated
    // reads as pairs 0, 1 and 2.
    return BuildPointImage(kRotated, kind, click, keyFlags, 3, 1, false);
}

CMyObj* BuildHomothetic(int kind, const Ccmplx* click, int keyFlags)
{
    // A number as the ratio ends the picks a stage earlier.
    const int masters = GetCurrentToolStageCount() >= 4 ? 4 : 3;
    return BuildPointImage(kHomothetic, kind, click, keyFlags, masters, 2, true);
}

CMyObj* BuildInverted(int kind, const Ccmplx* click, int keyFlags)
{
    // A circle as the first pick ends the picks a stage earlier.
    const int masters = GetCurrentToolStageCount() >= 3 ? 3 : 2;
    return BuildPointImage(kInverted, kind, click, keyFlags, masters, 2, true);
}

CMyObj* UpdateReflected(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    Ccmplx side[2];
    if (!record->GetMasterSide(0, side))
        return obj;
    // NaN stands for "no image": a mirror whose two points coincide has no direction, so the
    // reflection is skipped and the point is placed as not existing.
    Ccmplx image(NAN, NAN);
    if (!PointsCoincide(side[0], side[1]))
        ReflectInLine(image, PairPoint(*record, 1), side[0], side[1]);
    return PlacePointIfExists(obj, IsFinitePoint(image), image);
}

CMyObj* UpdateSymmetric(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    Ccmplx image;
    // Pair 0 is the centre and pair 1 the point reflected in it.
    ReflectInPoint(image, PairPoint(*record, 0), PairPoint(*record, 1));
    return PlacePointIfExists(obj, IsFinitePoint(image), image);
}

CMyObj* UpdateRotated(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    CMyObj* second = record->GetMasterOfPair(1, 0);
    // GetMasterAngle takes a slot, not a pair: slot 2 is where pair 1 begins. A number without a
    // value gives NaN, which is tested before the image is placed.
    const double angle = IsListMaster(second) ? ImageListValue(second) : record->GetMasterAngle(2);
    const Ccmplx image = PairPoint(*record, 2).RotateAbout(PairPoint(*record, 0), angle);
    return PlacePointIfExists(obj, std::isfinite(angle) && IsFinitePoint(image), image);
}

CMyObj* UpdateHomothetic(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    const Ccmplx centre = PairPoint(*record, 0);
    CMyObj* second = record->GetMasterOfPair(1, 0);
    const bool number = IsListMaster(second);
    // The ratio is either one number in pair 1 or the ratio of two sides in pairs 1 and 2, at
    // slots 2 and 4. The point mapped is the last pair, so it is pair 2 with a number and pair 3
    // with sides, and a marker would sit at slot 6 or 8.
    const double ratio = number ? ImageListValue(second) : record->GetSideRatio(2, 4);
    const int pairs = number ? 3 : 4;
    Ccmplx image;
    Homothety(image, PairPoint(*record, pairs - 1), centre, ratio);
    // The marker turns the image through the centre, which amounts to negating the ratio: with the
    // centre at 0, the point at 3 and ratio 2, the image 6 becomes -6.
    if (HasMarkerAfterPairs(*record, pairs))
        ReflectInPoint(image, centre, image);
    return PlacePointIfExists(obj, std::isfinite(ratio) && IsFinitePoint(image), image);
}

CMyObj* UpdateInverted(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* first = FirstMaster(record);
    if (first == nullptr)
        return obj;
    Ccmplx centre;
    Ccmplx x;
    double radius = NAN;
    // Two pairs fill 4 slots, or 5 with the marker, and three pairs fill 6 or 7, so a count below
    // 6 identifies the shorter layout.
    int pairs = 3;
    // Two pairs (and the marker): the circle and X; three: the centre, the
    // radius and X.
    if (record->m_params.GetCount() < 6) {
        centre = first->GetPoint(0, 0);
        radius = record->GetMasterRadiusOrSide(0);
        x = PairPoint(*record, 1);
        pairs = 2;
    } else {
        centre = PairPoint(*record, 0);
        CMyObj* second = record->GetMasterOfPair(1, 0);
        radius = IsListMaster(second) ? ImageListValue(second) : record->GetMasterRadiusOrSide(2);
        x = PairPoint(*record, 2);
    }
    // The centre of the inversion has no image.
    Ccmplx image(NAN, NAN);
    if (std::isfinite(radius) && !(x == centre))
        Invert(image, x, centre, radius);
    // With the marker the image lies on the other side of the centre: for centre 0, radius 2 and x
    // at 1 the inverse 4 becomes -4. An image left at NaN stays NaN and is placed as not existing.
    if (HasMarkerAfterPairs(*record, pairs))
        ReflectInPoint(image, centre, image);
    return PlacePointIfExists(obj, IsFinitePoint(image), image);
}

// --- Images under the current transformation ------------------------------------

CMyObj* BuildTransImage(int kind, const Ccmplx* /*click*/, int keyFlags)
{
    CTrans* trans = GetCurrentTransform();
    const CStagePicks* stage = GetCurrentToolStagePicks(0);
    // The transformation must belong to the document of the pick, since a map that is current
    // elsewhere cannot be a master here.
    if (trans == nullptr || stage == nullptr || !stage->IsInDocument(trans)) {
        MessageBeep(0);
        // A beep alone goes unheard: the tool says which map to activate.
        TellWhichTransformToActivate();
        return nullptr;
    }
    CMyObj* source = stage->m_object;
    if (source == nullptr || !stage->IsInDocument(source))
        return nullptr;
    CMyObj* image = source->Clone();
    if (image == nullptr)
        return nullptr;
    CNameDispatcher names(image);
    int count = 1;
    PickCountByFunctionKey(&IsKeyHeld, count, 1);
    if ((keyFlags & kCtrlFlag) != 0)
        count = -count;
    CVec<CVnt> params;
    // The signed count is the record's first parameter, where UpdateTransImage looks for the
    // direction of the map.
    params.Add(CVnt(count));
    image->AddToDocument();
    CMyObjList masters;
    // UpdateTransImage takes the first master as the map and the last as the source, so this order
    // must stay.
    masters.AddTail(trans);
    masters.AddTail(source);
    if (JoinSchemeMany(masters, image, kTransImage, &params) == nullptr) {
        DiscardUnjoined(image);
        return nullptr;
    }
    const UpdateFunction update = LookupUpdateFunction(kind);
    // The update may hand back a different object, so the pointer it returns replaces the old one
    // before any further use.
    if (update != nullptr)
        image = update(image);
    if (image == nullptr)
        return nullptr;
    // A mirror's image of an arc already runs the other way: the mapping
    // fits its angle from the mapped start through the mapped middle, at
    // the build as at every update, so it is not reversed again here.
    image->Update(false);
    return image;
}

CMyObj* UpdateTransImage(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* trans = dynamic_cast<CTrans*>(FirstMaster(record));
    CMyObj* source = LastMaster(record);
    // With a single master, first and last are the same object, and there is then no source to
    // map.
    if (trans == nullptr || source == nullptr || source == trans)
        return obj;
    // Only the sign of the recorded count matters here: 3 maps with 1 and -2 with -1. A record
    // without parameters maps forwards.
    const int flag = record->m_params.IsEmpty() ? 1 : record->GetParamInt(0);
    CMyObj* image = obj;
    // Map receives the address of the pointer and can put another object in the image's place, so
    // callers must go on with the returned one.
    if (trans->Map(source, &image, flag < 0 ? -1 : 1) && image != nullptr)
        image->RecalcExtent();
    return image != nullptr ? image : obj;
}

// --- Orbits -----------------------------------------------------------------------

CMyObj* BuildOrbit(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kOrbit, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(3, 0))
        return nullptr;
    auto* trans = dynamic_cast<CTrans*>(fabric.GetMaster(0));
    CMyObj* number = fabric.GetMaster(1);
    CMyObj* source = fabric.GetMaster(2);
    int n = 0;
    // A new orbit needs at least one member, whereas UpdateOrbit accepts a smaller count and just
    // shows none.
    if (trans == nullptr || source == nullptr || !OrbitCount(number, &n) || n < 1)
        return nullptr;
    // The members are made with the source's kind, and only a similarity is sure to turn circles
    // into circles, so other maps are refused for a circle.
    if (source->m_kind == kCircle && !IsSimilarityTransform(trans))
        return nullptr;
    if (!fabric.CreateGroupOfKind(source->m_kind, n))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateOrbit(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    if (record == nullptr || group == nullptr)
        return obj;
    auto* trans = dynamic_cast<CTrans*>(MasterAt(*record, 0));
    CMyObj* number = MasterAt(*record, 1);
    CMyObj* source = MasterAt(*record, 2);
    int n = 0;
    if (trans == nullptr || source == nullptr || !OrbitCount(number, &n))
        return obj; // a count beyond the bound keeps the orbit as it is
    // The members are kept while none is shown, so the orbit can reappear when its number rises to
    // 1 or more.
    if (n < 1) {
        ShowSolutions(group, 0);
        return obj;
    }
    group->UpdateOrbit(trans, n, source);
    ShowSolutions(group, n);
    return obj;
}

// --- Copies -----------------------------------------------------------------------

CMyObj* BuildCopy(int /*kind*/, const Ccmplx* /*click*/, int /*keyFlags*/)
{
    const CStagePicks* stage = GetCurrentStagePicks();
    if (stage == nullptr || stage->m_object == nullptr || !stage->IsInDocument(stage->m_object))
        return nullptr;
    return BuildCopyOf(stage->m_object);
}

CMyObj* BuildCopyOf(CMyObj* source)
{
    if (source == nullptr)
        return nullptr;
    CMyObj* copy = source->Clone();
    if (copy == nullptr)
        return nullptr;
    CNameDispatcher names(copy);
    copy->AddToDocument();
    // The shift is given in pixels and converted, so the copy appears equally far from its source
    // on the screen at any zoom. It comes before the binding because UpdateCopy takes the copy's
    // place from the points it already has.
    Ccmplx offset;
    PixelsToWorldVector(10, 6, &offset);
    copy->Translate(offset);
    const CScheme* joined = JoinScheme(source, copy, kCopy, nullptr);
    return KeepBoundResult(joined, copy, &UpdateCopy, &DiscardUnjoined) ? copy : nullptr;
}

// Gives the copy the source's current points, then lays them back on the place the copy held. The
// copy can thus stand elsewhere while its shape follows the source.
CMyObj* UpdateCopy(CMyObj* obj)
{
    CMyObj* source = FirstMaster(RecordOf(obj));
    if (source == nullptr || source == obj)
        return obj;
    int count = obj->GetPointCount(0);
    const int available = source->GetPointCount(0);
    const Ccmplx* from = source->GetPoints(0);
    if (from == nullptr || available < 1 || count < 1)
        return obj;
    // The anchors must be read before SetPoints overwrites the copy's points, or its own place
    // would be lost. A figure with one point uses that point for both.
    const Ccmplx anchor[2] = {obj->GetPoint(0, 0), obj->GetPoint(count > 1 ? 1 : 0, 0)};
    // A source whose vertex count changed gives its count to the copy.
    if (auto* shape = dynamic_cast<CShapeObj*>(obj); shape != nullptr && available != count) {
        // Fewer points only lower the count, while more need room first: a copy of 3 points with a
        // source of 5 grows by 2. The count is then read again.
        if (available < count)
            shape->m_count = available;
        else
            shape->GrowPoints(available - count);
        count = obj->GetPointCount(0);
    }
    // The smaller count bounds the copying, since a figure that is no CShapeObj keeps its old
    // count even if the source's differs.
    obj->SetPoints(from, std::min(count, available));
    if (obj->m_kind == kRegPolygon)
        if (auto* regular = dynamic_cast<CRegPoly*>(obj))
            regular->UpdateCentre();
    // The angle is a field of its own and does not come over with the points.
    if (auto* arc = dynamic_cast<CArcObj*>(obj))
        if (const auto* sourceArc = dynamic_cast<const CArcObj*>(source))
            arc->m_angle = sourceArc->m_angle;
    // Two anchors fix place and direction; a single point has no direction, so a shift back to the
    // old position is enough.
    if (obj->GetPointCount(0) > 1)
        PlaceOnSegment(obj, anchor);
    else
        obj->Translate(anchor[0] - obj->GetPoint(0, 0));
    obj->RecalcExtent();
    return obj;
}

// --- Circles of inversion ---------------------------------------------------------

CMyObj* BuildInversionInter(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kInversionInter, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.OrderCircleFirst())
        return nullptr;
    // Both members are made at once because two figures can be exchanged by two inversions, as
    // with two intersecting circles. The update works within this group.
    if (!fabric.CreateObjects({kGroup, kind, kind}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateInversionInter(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    if (record == nullptr || group == nullptr)
        return obj;
    group->UpdateInversionInter(FirstMaster(record), LastMaster(record));
    return obj;
}

// --- Objects associated with the current transformation -------------------------

CMyObj* BuildTransAss(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CTrans* trans = GetCurrentTransform();
    if (trans == nullptr)
        return nullptr;
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    int associated = 0;
    CMyObj* obj = nullptr;
    // The Ctrl case has to be tested before the plain homography, which would otherwise catch it.
    if (trans->m_kind == kHomography && CtrlHeld()) {
        associated = kHomography;
        obj = CreateGroupOfKind(kPoint, at, keyFlags, 3, 0);
    } else if (trans->m_kind == kHomography) {
        associated = kLine;
        obj = CreateObjectOfKind(kLine, &at, keyFlags);
    } else if (trans->m_kind == kMoebius) {
        associated = kMoebius;
        obj = CreateObjectOfKind(kParallelogram, &at, keyFlags);
    }
    if (obj == nullptr)
        return nullptr;
    obj->AddToDocument();
    CVec<CVnt> params;
    // The record keeps what was built, so UpdateTransAss goes by this value and not by the keys
    // held at the time of an update.
    params.Add(CVnt::MakeKind(associated));
    if (JoinScheme(trans, obj, kTransAss, &params) == nullptr) {
        DiscardUnjoined(obj);
        return nullptr;
    }
    if (CGroupObj* group = AsGroup(obj)) {
        // The join gives the group its scheme, and only then can the scheme and the level be
        // passed on to the members.
        group->SetMembersScheme(group->m_scheme);
        group->SetMembersLevel(group->m_scheme->GetLevel(group));
    }
    UpdateTransAss(obj);
    obj->Update(false);
    return obj;
}

CMyObj* UpdateTransAss(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* trans = dynamic_cast<CTrans*>(FirstMaster(record));
    if (trans == nullptr || record->m_params.IsEmpty())
        return obj;
    switch (record->GetParamInt(0)) {
    case kLine:
        PlaceVanishingLine(trans, obj);
        break;
    case kHomography:
        PlaceHomographyFixedPoints(trans, AsGroup(obj));
        break;
    case kMoebius:
        PlaceMoebiusParallelogram(trans, obj);
        break;
    default:
        break;
    }
    return obj;
}

void PlaceVanishingLine(CTrans* t, CMyObj* line)
{
    if (t == nullptr || line == nullptr || !IsFiniteMatrix3(t->m_matrix) || line->GetPointCount(0) < 2)
        return;
    // A point (x, y) goes to infinity where the third row gives m20·x + m21·y + m22 = 0. A third
    // row of (1, 0, -2), for example, makes x = 2 the vanishing line.
    const double abc[3] = {t->m_matrix(2, 0), t->m_matrix(2, 1), t->m_matrix(2, 2)};
    // An affine map sends no line of the plane to infinity.
    if (IsBelowEps(std::fabs(abc[0])) && IsBelowEps(std::fabs(abc[1])))
        return;
    Ccmplx two[2];
    if (LineFromEquation(abc, two) < 2 && PointsCoincide(two[0], two[1]))
        return;
    Ccmplx ends[2] = {two[0], two[1]};
    // The ends are put on the world rectangle so that the line spans it; if clipping gives no two
    // distinct finite ends, the points found from the equation serve instead.
    ClipLineToRect(two[0], two[1], s_worldCorner1, s_worldCorner2, ends);
    if (!IsFinitePoint(ends[0]) || !IsFinitePoint(ends[1]) || PointsCoincide(ends[0], ends[1])) {
        ends[0] = two[0];
        ends[1] = two[1];
    }
    line->SetPoints(ends, 2);
    line->RecalcExtent();
}

void PlaceHomographyFixedPoints(CTrans* t, CGroupObj* group)
{
    if (t == nullptr || group == nullptr)
        return;
    Ccmplx points[3];
    // The clamp keeps the count within the array of three, and a matrix with non-finite entries
    // counts as having no fixed points.
    const int n = IsFiniteMatrix3(t->m_matrix) ? std::clamp(FixedPointsOfProjectiveMap(t->m_matrix, points), 0, 3) : 0;
    int i = 0;
    for (CMyObj* member : ObjectListToVector(group->m_members)) {
        // Members take the points in order and the rest are hidden: with one fixed point the first
        // member shows and the other two do not. Testing the index first also keeps points[i]
        // within the array.
        if (i < n && IsFinitePoint(points[i])) {
            member->SetUnsuppressed(true);
            CPointObj::MoveTo(member, points[i]);
        } else {
            member->SetUnsuppressed(false);
        }
        ++i;
    }
}

void PlaceMoebiusParallelogram(CTrans* t, CMyObj* parallelogram)
{
    auto* moebius = dynamic_cast<CTransMoeb*>(t);
    if (moebius == nullptr || parallelogram == nullptr || parallelogram->GetPointCount(0) < 4)
        return;
    Ccmplx abcd[4];
    bool exists = moebius->GetCoefficients(abcd);
    // Without a finite pole (c = 0) the parallelogram has no first vertex.
    exists = exists && !PointsCoincide(abcd[2], Ccmplx());
    Ccmplx v[4];
    if (exists) {
        // For z -> (az + b) / (cz + d) the pole is -d/c, and the fixed points solve cz² + (d - a)z
        // - b = 0. With a = 1, b = 2, c = 1, d = 0 the pole is 0 and the fixed points are 2 and
        // -1.
        v[0] = Ccmplx() - abcd[3] / abcd[2];
        const Ccmplx coef[3] = {abcd[2], abcd[3] - abcd[0], Ccmplx() - abcd[1]};
        Ccmplx roots[2];
        const int found = SolveComplexQuadratic(coef, roots);
        exists = found > 0 && IsFinitePoint(v[0]);
        if (exists) {
            v[1] = roots[0];
            // A double root is a single fixed point, which then serves as both opposite vertices.
            v[3] = found == 1 ? roots[0] : roots[1];
            // This closes the parallelogram opposite the pole. As the roots add up to (a - d)/c,
            // the vertex is a/c, the image of infinity; in the example above 2 - 1 - 0 = 1.
            v[2] = v[1] + v[3] - v[0];
            exists = IsFinitePoint(v[1]) && IsFinitePoint(v[2]) && IsFinitePoint(v[3]);
        }
    }
    // A parallelogram that does not exist keeps its last points, since v may be unset or not
    // finite here.
    if (!ShowIfExists(parallelogram, exists))
        return;
    parallelogram->SetPoints(v, 4);
    parallelogram->RecalcExtent();
}

void RegisterImageConstructions() { KVL_IMAGE_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
