// The transformation constructions built through the construction builder
// and the updates that write a map's values from its masters: reflexion,
// translation, rotation, point symmetry, homothety, similarity, inversion,
// the triangle conjugations, the perspectivity and the affine reflexion,
// and the point-pair maps whose last target is made at the click.
#include "kinds/TransformConstructions.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/MatrixElementaryMaps.h"
#include "core/MatrixProjective.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "core/UnitFrame.h"
#include "core/CmplxElementary.h"
#include "figures/Circle.h"
#include "figures/Trans.h"
#include "kinds/Fabric.h"
#include "kinds/LineConstructions.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "kinds/RecordMasters.h"
#include "platform/StringIds.h"

namespace {

// The factor is fixed at build time from the flags of the click and stored as a parameter, so an
// update multiplies by the stored number and does not look at the keyboard.
int SignOf(int keyFlags) { return (keyFlags & kCtrlFlag) != 0 ? -1 : 1; }

CTrans* AsTrans(CMyObj* obj) { return dynamic_cast<CTrans*>(obj); }

// A master of this kind supplies a number through ValueOfObject, where another kind would be
// measured for an angle or a side ratio.
bool IsList(const CMyObj* obj) { return obj != nullptr && obj->m_kind == kListObject; }

// Value i of the map := v, its values lengthened with empty ones first.
void SetValue(CTrans* t, int i, const CVnt& v)
{
    // Writing value 1 of a map that has none adds two empty values first, so the index below
    // always exists.
    while (t->m_params.GetCount() <= i)
        t->m_params.Add(CVnt());
    t->m_params[i] = v;
}

void SetPointValue(CTrans* t, int i, const Ccmplx& p)
{
    // A point that is not finite leaves the old value in place, so a map whose masters degenerate
    // for a moment keeps its last usable state.
    if (IsFinitePoint(p))
        SetValue(t, i, CVnt(p));
}

void SetRealValue(CTrans* t, int i, double x)
{
    // Same rule as for points: NaN or infinity, as from a ratio over a side of length zero, does
    // not replace the stored number.
    if (std::isfinite(x))
        SetValue(t, i, CVnt(x));
}

void RefreshCache(CTrans* t)
{
    // Other maps pass through unchanged. Call it after the values are written, since the cache
    // would otherwise reflect the previous ones.
    if (auto* singular = dynamic_cast<CTranSingular*>(t))
        singular->UpdateCache();
}

// The matrix becomes m when all its entries are numbers.
void TakeMatrix(CTrans* t, const TMatrix<double>& m)
{
    // All nine entries are tested before the assignment, so the matrix is replaced whole or not at
    // all.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(m(i, j)))
                return;
    t->m_matrix = m;
}

// Point 0 of the masters at the given positions (from 0).
bool MasterPoints(const CDepData* record, std::initializer_list<int> positions, Ccmplx* out)
{
    // out needs room for as many points as there are positions. On false it may be partly filled,
    // so callers must drop it.
    int k = 0;
    for (int i : positions) {
        CMyObj* master = GetObjectAt(record->m_masters, i);
        if (master == nullptr || master->GetPointCount(0) < 1)
            return false;
        out[k++] = master->GetPoint(0, 0);
    }
    return true;
}

// The fabric steps shared by the maps built from picks: n masters, the
// parameters the kind records, then the map joined and computed.
enum class Params { None, PointNumbers, MasterPairs };

// The order of the parameters is a contract with the updates, which read them by fixed index: the
// picked numbers or master pairs come first, the sign last. A rotation from two picks thus records
// numbers at 0 and 1 and the sign at 2. Null comes back when the masters cannot be collected or
// the map cannot be created.
CMyObj* BuildMap(int kind, int masters, Params params, bool sign, const Ccmplx* click, int keyFlags,
                 bool uniqueMasters = false)
{
    CFabric fabric(kind, click != nullptr ? *click : Ccmplx(), keyFlags);
    // A tool whose ratio is a number ends one stage earlier: the picks that
    // exist are the masters.
    const int stages = GetCurrentToolStageCount();
    // A homothety asks for 3 masters, but with a two-stage tool it collects 2. A stage count of 0
    // leaves the number as asked.
    if (stages > 0 && stages < masters)
        masters = stages;
    if (!fabric.CollectMasters(masters, 0) || fabric.m_masters.IsEmpty())
        return nullptr;
    // The picked numbers stay those of the picks when one figure gave both.
    const CVec<int> picked = fabric.m_pointIndex;
    if (uniqueMasters)
        fabric.SortMastersUnique();
    if (!fabric.CreateTransform(kind))
        return nullptr;
    if (params == Params::PointNumbers)
        for (int i = 0; i < picked.GetCount(); ++i)
            fabric.AddParam(CVnt(picked[i]));
    else if (params == Params::MasterPairs)
        fabric.AddMasterParams();
    // Appended after the picks, so its index depends on their number: 0 for an inversion, 1 for a
    // translation, 2 for a rotation, 6 for a homothety with three masters, 8 for a similarity with
    // four.
    if (sign)
        fabric.AddParam(CVnt(SignOf(keyFlags)));
    return fabric.RecordAndFinish(0, 0, true);
}

// Sources at the odd picks, targets at the even ones, the last target at
// the click; the map from them, the new point the result.
CMyObj* BuildFromPairs(int kind, int picks, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kind, at, keyFlags);
    if (!fabric.CollectMasters(0, picks))
        return nullptr;
    // The click completes the last pair, so an odd number of picks is expected: 7 picks give 4
    // pairs and 5 give 3. The arrays hold four at most.
    const int pairs = (picks + 1) / 2;
    Ccmplx sources[4], targets[4];
    for (int k = 0; k < pairs; ++k) {
        sources[k] = fabric.m_extras[2 * k]->GetPoint(0, 0);
        // With 7 picks, the targets come from extras 1, 3 and 5. Index 7 would lie past the picks,
        // so the fourth target is the click itself.
        targets[k] = k + 1 < pairs ? fabric.m_extras[2 * k + 1]->GetPoint(0, 0) : at;
    }
    // Collinear against the size of the points, not a fixed area.
    const bool general = pairs == 4 ? NoThreeCollinearInOwnFrame(sources, 4) && NoThreeCollinearInOwnFrame(targets, 4)
                                    : !AreCollinearInOwnFrame(sources) && !AreCollinearInOwnFrame(targets);
    // Tested before anything is created, so a refused position leaves neither a new point nor a
    // map behind.
    if (!general) {
        MessageBoxString(kNotInGeneralPosition);
        return nullptr;
    }
    if (!fabric.CreateObjects({kPoint}) || !fabric.CreateTransform(kind))
        return nullptr;
    // UpdateHomography looks only at whether a parameter exists, not at its value, so nothing may
    // be recorded here without Ctrl.
    if (kind == kHomography && (keyFlags & kCtrlFlag) != 0)
        fabric.AddParam(CVnt(1));
    return fabric.RecordAndFinish(1, 0, false);
}

} // namespace

// --- Builds -------------------------------------------------------------------------

CMyObj* BuildReflexion(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kReflexion, 1, Params::PointNumbers, false, click, keyFlags);
}

CMyObj* BuildTranslation(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kTranslation, 1, Params::PointNumbers, true, click, keyFlags);
}

CMyObj* BuildRotation(int, const Ccmplx* click, int keyFlags)
{
    // The masters are the centre and then the angle's figure or a number list; UpdateRotation
    // decides which by the kind of the last one.
    return BuildMap(kRotation, 2, Params::PointNumbers, true, click, keyFlags);
}

CMyObj* BuildSymmetry(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kSymmetry, 1, Params::PointNumbers, false, click, keyFlags);
}

CMyObj* BuildHomothety(int, const Ccmplx* click, int keyFlags)
{
    // Three masters give 3 pairs and a sign, 7 parameters in all; two masters give 5.
    // UpdateHomothety tells the two forms apart by that count.
    return BuildMap(kHomothety, 3, Params::MasterPairs, true, click, keyFlags);
}

CMyObj* BuildSimilarity(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kSimilarity, 4, Params::MasterPairs, true, click, keyFlags);
}

CMyObj* BuildInversion(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kInversion, 1, Params::None, true, click, keyFlags);
}

CMyObj* BuildIsogonal(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kIsogonal, 1, Params::None, false, click, keyFlags);
}

CMyObj* BuildIsotomic(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kIsotomic, 1, Params::None, false, click, keyFlags);
}

CMyObj* BuildIsogonalGeneral(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kIsogonalGeneral, 2, Params::None, false, click, keyFlags);
}

CMyObj* BuildPerspectivity(int, const Ccmplx* click, int keyFlags)
{
    return BuildMap(kPerspectivity, 3, Params::PointNumbers, false, click, keyFlags);
}

CMyObj* BuildAffineReflexion(int, const Ccmplx* click, int keyFlags)
{
    // Two sides picked on one polygon leave a single master, which is then both the first and the
    // last, while parameters 0 and 1 still hold the two side numbers.
    return BuildMap(kAffineReflexion, 2, Params::PointNumbers, false, click, keyFlags, true);
}

// Seven picks and the point made at the click are the eight alternating sources and targets that
// UpdateHomography expects.
CMyObj* BuildHomography(int, const Ccmplx* click, int keyFlags) { return BuildFromPairs(kHomography, 7, click, keyFlags); }

CMyObj* BuildAffinity(int, const Ccmplx* click, int keyFlags) { return BuildFromPairs(kAffinity, 5, click, keyFlags); }

// --- Updates ------------------------------------------------------------------------

namespace {

// The map's centre (value 0) as readPoint reads it from the record with
// parameter 0 (the first master's point, or the point of the first pair);
// false when there is no map or no master.
bool SetCentreFromRecord(CTrans* t, const CDepData* record, Ccmplx* (CDepData::*readPoint)(Ccmplx*, int) const)
{
    if (t == nullptr || record == nullptr || record->m_masters.IsEmpty())
        return false;
    // Starting from NaN makes a failed read visible: if readPoint writes nothing, SetPointValue
    // refuses the point and the old centre stays.
    Ccmplx centre(NAN, NAN);
    (record->*readPoint)(&centre, 0);
    SetPointValue(t, 0, centre);
    // True even when the centre was refused, so the caller still refreshes the map's other values.
    return true;
}

} // namespace

CMyObj* UpdateReflexion(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx side[2];
    if (t != nullptr && record != nullptr && record->GetFirstMasterSide(0, side)) {
        SetPointValue(t, 0, side[0]);
        SetPointValue(t, 1, side[1]);
    }
    return obj;
}

CMyObj* UpdateTranslation(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx side[2];
    // The side taken as a vector, reversed by a sign of -1: from (1,2) to (4,6) it gives (3,4), or
    // (-3,-4) with Ctrl at the build.
    if (t != nullptr && record != nullptr && record->GetFirstMasterSide(0, side))
        SetPointValue(t, 0, static_cast<double>(record->GetParamInt(1)) * (side[1] - side[0]));
    return obj;
}

CMyObj* UpdateRotation(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    if (!SetCentreFromRecord(t, record, &CDepData::GetFirstMasterPoint))
        return obj;
    CMyObj* last = LastMaster(record);
    // The sign turns only a measured angle around; a number from a list is used as it stands, with
    // its own sign.
    SetRealValue(t, 1, IsList(last) ? ValueOfObject(last) : record->GetParamInt(2) * record->GetLastMasterAngle(1));
    return obj;
}

CMyObj* UpdateSymmetry(CMyObj* obj)
{
    SetCentreFromRecord(AsTrans(obj), RecordOf(obj), &CDepData::GetFirstMasterPoint);
    return obj;
}

CMyObj* UpdateHomothety(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    if (!SetCentreFromRecord(t, record, &CDepData::GetMasterPoint))
        return obj;
    // Seven parameters mean centre, two sides and sign: the ratio is that of the sides in the
    // pairs at parameters 2 and 4. With any other count the last master is the ratio itself and
    // the recorded sign is not applied.
    if (record->m_params.GetCount() == 7)
        SetRealValue(t, 1, record->GetParamInt(6) * record->GetSideRatio(2, 4));
    else
        SetRealValue(t, 1, ValueOfObject(LastMaster(record)));
    return obj;
}

CMyObj* UpdateSimilarity(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    if (!SetCentreFromRecord(t, record, &CDepData::GetMasterPoint))
        return obj;
    // Pair 0 is the centre, pair 1 the angle, and pair 2 either a number or the first of two
    // sides. Angle and ratio are each tested on their own, so one may be a number while the other
    // is measured.
    CMyObj* angle = record->GetMasterOfPair(1, 0);
    SetRealValue(t, 1, IsList(angle) ? ValueOfObject(angle) : record->GetMasterAngle(2));
    CMyObj* ratio = record->GetMasterOfPair(2, 0);
    // The sign belongs to the ratio, not to the angle. Index 8 exists only after four pairs, and
    // it is read only when the ratio comes from two sides.
    SetRealValue(t, 2, IsList(ratio) ? ValueOfObject(ratio) : record->GetParamInt(8) * record->GetSideRatio(4, 6));
    return obj;
}

CMyObj* UpdateInversion(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    auto* circle = dynamic_cast<CCircleObj*>(FirstMaster(record));
    if (t == nullptr || circle == nullptr || circle->GetPointCount(0) < 2)
        return obj;
    SetPointValue(t, 0, circle->GetPoint(0, 0));
    // The radius is measured from point 0, the centre, to point 1. It is stored signed: centre
    // (0,0), point (3,4) and a sign of -1 give -5.
    const double radius = circle->GetPoint(0, 0).Distance(circle->GetPoint(1, 0));
    SetRealValue(t, 1, record->GetParamInt(0) * radius);
    // Must follow both writes above, since the cache is computed from the map's current state.
    RefreshCache(t);
    return obj;
}

CMyObj* UpdateHomography(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    if (t == nullptr || record == nullptr)
        return obj;
    const int masters = record->m_masters.GetCount();
    TMatrix<double> m = MakeScalarMatrix3(1.0);
    // The number of masters chooses the form: eight are alternating source and target points, nine
    // are the matrix entries as numbers. Any other count keeps the old matrix.
    if (masters == 8) {
        Ccmplx sources[4], targets[4];
        if (!MasterPoints(record, {0, 2, 4, 6}, sources) || !MasterPoints(record, {1, 3, 5, 7}, targets))
            return obj;
        const int toInfinity = record->m_params.GetCount() > 0 ? 1 : 0;
        if (!HomographyFromFourPoints(m, sources, targets, toInfinity))
            return obj;
    } else if (masters == 9) {
        // Row by row: master 5 goes to row 1, column 2. An entry that is not finite makes
        // TakeMatrix refuse the whole matrix.
        for (int k = 0; k < 9; ++k)
            m(k / 3, k % 3) = ValueOfObject(GetObjectAt(record->m_masters, k));
    } else {
        return obj;
    }
    TakeMatrix(t, m);
    return obj;
}

CMyObj* UpdatePerspectivity(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    if (t == nullptr || record == nullptr)
        return obj;
    Ccmplx axis[2], centre(NAN, NAN);
    // The ratio used when the record has only a centre and an axis and no master for the number.
    double ratio = -1.0;
    // Two masters are centre and axis; three are ratio, centre and axis. The number of the
    // centre's point is therefore parameter 0 in the first form and 1 in the second, and that of
    // the axis side 1 or 2.
    if (record->m_masters.GetCount() == 2) {
        if (!record->GetLastMasterSide(1, axis))
            return obj;
        record->GetFirstMasterPoint(&centre, 0);
    } else if (record->m_masters.GetCount() == 3) {
        if (!record->GetLastMasterSide(2, axis))
            return obj;
        ratio = ValueOfObject(FirstMaster(record));
        CMyObj* second = GetObjectAt(record->m_masters, 1);
        if (second != nullptr)
            centre = second->GetPoint(record->GetParamInt(1), 0);
    } else {
        return obj;
    }
    // Also catches a centre that could not be read, since it is still NaN. Coinciding axis points
    // define no line, so the old matrix is kept.
    if (!IsFinitePoint(centre) || !std::isfinite(ratio) || PointsCoincide(axis[0], axis[1]))
        return obj;
    TMatrix<double> m = MakeScalarMatrix3(1.0);
    SetHomologyMatrix3(m, axis[0], axis[1], centre, ratio);
    // The entries grow with the square of the figure's size, so a small
    // figure would send every point to infinity: scaled so that the points
    // of the axis, which stay fixed, have weight 1. A centre on the axis
    // (weight 0) keeps the matrix as it is.
    const Ccmplx d = axis[1] - axis[0];
    // The centre-to-axis vector times the axis normal (-d.y, d.x). Axis (0,0) to (2,0) with centre
    // (0,3) gives -6; the same figure at double size gives -24, four times as much. Dividing all
    // entries by one number does not change the projective map.
    const double weight = (axis[0].x - centre.x) * -d.y + (axis[0].y - centre.y) * d.x;
    if (weight != 0 && std::isfinite(weight))
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m(i, j) /= weight;
    TakeMatrix(t, m);
    return obj;
}

CMyObj* UpdateAffinity(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx sources[3], targets[3];
    // The count is tested first, so a record of another form is left before its masters are read
    // as points.
    if (t == nullptr || record == nullptr || record->m_masters.GetCount() != 6 ||
        !MasterPoints(record, {0, 2, 4}, sources) || !MasterPoints(record, {1, 3, 5}, targets))
        return obj;
    TMatrix<double> m = MakeScalarMatrix3(1.0);
    // When no affine map is found for the two triangles, the matrix of the last update stays.
    if (AffineMapOfTriangles(m, sources, targets))
        TakeMatrix(t, m);
    return obj;
}

// An affine map is fixed by the images of three points. Two points of the mirror stay, and a point
// s of the direction line goes to its opposite across the meeting point. With the mirror along the
// x axis and the direction line through (0,0) and (1,1), s = (1,1) goes to (-1,-1). Parallel lines
// have no meeting point and leave the map as it was.
CMyObj* UpdateAffineReflexion(CMyObj* obj)
{
    CTrans* t = AsTrans(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx mirror[2], direction[2], meet;
    if (t == nullptr || record == nullptr || !record->GetFirstMasterSide(0, mirror) ||
        !record->GetLastMasterSide(1, direction) || !IntersectLines(mirror, direction, meet) || !IsFinitePoint(meet))
        return obj;
    // A direction point lying on the mirror would be its own image and make the source triangle
    // flat, so the other end is taken.
    const Ccmplx s = PointsCoincide(direction[0], meet) ? direction[1] : direction[0];
    const Ccmplx source[3] = {s, mirror[0], mirror[1]};
    const Ccmplx target[3] = {2.0 * meet - s, mirror[0], mirror[1]};
    TMatrix<double> m = MakeScalarMatrix3(1.0);
    if (AffineMapOfTriangles(m, source, target))
        TakeMatrix(t, m);
    return obj;
}

CMyObj* UpdateIsogonal(CMyObj* obj)
{
    // Writes no values and reads no record here; only the cache has to follow the masters.
    RefreshCache(AsTrans(obj));
    return obj;
}

// --- Repeating a side construction ----------------------------------------------------

CMyObj* BuildOverPolygonSides(SideCallback callback, CMyObj* object, void* context, int side, int data)
{
    if (callback == nullptr)
        return nullptr;
    // This asks for the key's state now, not for the flags of a click. Without Ctrl, or with an
    // object that is null or not polygon-like, there is one call, for the given side.
    if (!IsKeyHeld(kVirtualKeyControl) || object == nullptr || !IsPolygonLike(object))
        return callback(context, side, data);
    // An open chain has one side fewer than points, and a closed polygon has one more to close it:
    // 4 points give 3 sides or 4.
    const int n = object->GetPointCount(0) - 1 + (IsPolygonKind(object) ? 1 : 0);
    CMyObj* last = nullptr;
    // The side argument is not used here, data is the same for each call, and only the last result
    // is returned. With no sides that result is null.
    for (int i = 0; i < n; ++i)
        last = callback(context, i, data);
    return last;
}

// Which routines are bound, and to which kinds, is decided by the list macro, so a new routine
// above takes effect only once it is listed there.
void RegisterTransformConstructionRoutines() { KVL_TRANSFORM_CONSTRUCTION_ROUTINES(KVL_BIND_ROUTINE) }
