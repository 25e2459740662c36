/*
 * Keeps a projective frame in a text box and converts points, lines and conics between drawing
 * coordinates and that frame. UpdateProjectiveBase stores P^-1 and P as parameters 4 and 5 of the
 * base's record, and the other updates read them through ShowIfBaseFrame, so a base must be
 * updated before the objects that depend on it. With x = P X for a point, reading coordinates uses
 * P^-1 and placing a point uses P. Conic matrices take the opposite matrix, and given line
 * coefficients go through the transpose of P^-1. The base is the first master, followed by the
 * measured object or the given numbers.
 */
#include "kinds/ProjectiveConstructions.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/Matrix.h"
#include "core/MatrixProjective.h"
#include "core/Tolerance.h"
#include "figures/Conic.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "kinds/CoordinateConstructions.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Hooks.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

// Null until SetProjectiveFrameComputation binds it; UpdateProjectiveBase tests for that and then
// leaves the base as it is.
KVL_HOOK_SLOT(ProjectiveFrameComputation, s_frameComputation, "SetProjectiveFrameComputation",
              "kinds/ProjectiveConstructions.h");

bool IsFinite3x3(const TMatrix<double>* m) { return m != nullptr && IsFiniteMatrix3(*m); }

// The base's P^-1 (parameter 4) and P (parameter 5); false for a base that
// is none, is suppressed (no complete frame), or stores a matrix that is
// not a finite 3 x 3 one.
bool FrameOfBase(CMyObj* base, TMatrix<double>& inverse, TMatrix<double>& frame)
{
    // A suppressed base is refused although its record still holds usable matrices: they belong to
    // the last complete frame, not to the present position of its masters.
    if (base == nullptr || base->GetDepKind() != kProjectiveBase || base->IsSuppressed())
        return false;
    const CDepData* record = RecordOf(base);
    if (record == nullptr || record->m_params.GetCount() < 6)
        return false;
    const TMatrix<double>* pInverse = record->m_params[4].GetMatrix();
    const TMatrix<double>* p = record->m_params[5].GetMatrix();
    if (!IsFinite3x3(pInverse) || !IsFinite3x3(p))
        return false;
    inverse = *pInverse;
    frame = *p;
    return true;
}

// The frame of a projective base: P^-1 and P.
struct BaseFrame {
    TMatrix<double> inverse;
    TMatrix<double> frame;
};

// The frame of record's base (its first master) into out; obj shown when
// the base has one, suppressed when not. False without a frame.
bool ShowIfBaseFrame(CMyObj* obj, const CDepData* record, BaseFrame& out)
{
    // A true result also means that record is not null, since the base was found through it. The
    // updates rely on this when they read record->m_masters to the right of this call in the same
    // condition.
    return ShowIfExists(obj, FrameOfBase(FirstMaster(record), out.inverse, out.frame));
}

// The homogeneous vector of an object: a line's point at infinity, any
// other object's point 0.
void HomogeneousOf(CMyObj* obj, double out[3])
{
    const Ccmplx p0 = obj->GetPoint(0, 0);
    // The difference of two points of a line is its direction, and the third coordinate 0 puts it
    // at infinity: a line through (1, 2) and (4, 6) gives (-3, -4, 0). The sign does not matter,
    // because homogeneous vectors that differ by a factor name the same point.
    if (obj->m_kind == kLine && obj->GetPointCount(0) >= 2) {
        const Ccmplx p1 = obj->GetPoint(1, 0);
        out[0] = p0.x - p1.x;
        out[1] = p0.y - p1.y;
        out[2] = 0;
        return;
    }
    out[0] = p0.x;
    out[1] = p0.y;
    out[2] = 1;
}

// NAN marks a master that is not a list. It spreads through the matrix products, so the AllFinite
// tests of the callers stop before the result is touched.
double ProjectiveNumber(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    return list != nullptr ? list->ValueAt(0).GetReal() : NAN;
}

// The values of the record's masters 1 to 3.
void ThreeNumbers(const CDepData& record, double out[3])
{
    // Master 0 is the base, so the numbers start at index 1.
    for (int i = 0; i < 3; ++i)
        out[i] = ProjectiveNumber(MasterAt(record, 1 + i));
}

bool AllFinite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// The entries of a group of lists := values divided by the one of largest
// magnitude; nothing when all are zero.
void SetNormalisedEntries(CMyObj* obj, const double* values, int n)
{
    CGroupObj* group = AsGroup(obj);
    // The values are tested before the first entry is written, so a failed computation leaves the
    // whole group with its previous numbers.
    if (group == nullptr || !AllFinite(values, n))
        return;
    double largest = 0;
    // The signed value is kept, not its magnitude, so the dominant entry becomes +1: 2, -4, 0
    // turns into -0.5, 1, 0. Two proportional sets, even of opposite sign, thus show the same
    // numbers, unless two entries tie in magnitude with opposite signs, where the first one
    // decides.
    for (int i = 0; i < n; ++i)
        if (std::fabs(values[i]) > std::fabs(largest))
            largest = values[i];
    if (largest == 0)
        return;
    for (int i = 0; i < n; ++i)
        if (auto* entry = dynamic_cast<CMyList*>(group->GetMember(i)))
            entry->SetValue(values[i] / largest);
}

// The masters argument counts the base as well: 4 is the base and three numbers, 7 the base and
// six. The base has to be the first pick because the updates look for it with FirstMaster.
CMyObj* BuildOnProjectiveBase(int depKind, int resultKind, int masters, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(depKind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(masters, 0) ||
        !fabric.CheckMasterKind(0, kProjectiveBase, kChooseProjectiveBaseText) || !fabric.CreateObjects({resultKind}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

// Kinds 152 to 155 count only when they have exactly three points; the four kinds from kTriangle
// on are accepted without that test.
bool IsTriangleLikeBase(const CMyObj* obj)
{
    if (obj == nullptr)
        return false;
    const int kind = obj->m_kind;
    return (kind >= kTriangle && kind <= kTriangle + 3) || (kind >= 152 && kind <= 155 && obj->GetPointCount(0) == 3);
}

} // namespace

void SetProjectiveFrameComputation(ProjectiveFrameComputation compute) { s_frameComputation = compute; }

CMyObj* BuildProjectiveBase(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kProjectiveBase, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0))
        return nullptr;
    // The number of masters can be judged only after collecting, since it depends on the first
    // pick: a triangle already supplies three points of the frame and needs one more master, while
    // otherwise four separate ones are required.
    const int count = fabric.m_masters.GetCount();
    const bool triangle = IsTriangleLikeBase(fabric.GetMaster(0));
    int lines = 0;
    for (int i = 0; i < count; ++i)
        lines += fabric.GetMaster(i) != nullptr && fabric.GetMaster(i)->m_kind == kLine ? 1 : 0;
    // A line stands for its point at infinity. Three of those lie on the line at infinity and are
    // therefore collinear, which can never give a frame, so at most two lines are accepted.
    if ((triangle ? count != 2 : count != 4) || lines > 2)
        return nullptr;
    if (!fabric.CreateObjects({kText}))
        return nullptr;
    auto* text = dynamic_cast<CTextObj*>(fabric.GetCreated(0));
    if (text == nullptr)
        return nullptr;
    CString caption = LoadResString(kProjectiveBaseTitleText);
    for (int i = 0; i < count; ++i) {
        CString title;
        fabric.GetMaster(i)->GetKindTitle(title);
        caption += "\r\n";
        caption += title;
    }
    text->SetTextDefaultStyle(caption);
    text->SetBoxSize(0.5, 0.25);
    text->SetFillColor(RGB(244, 244, 200));
    fabric.SetResult(0, 0, true);
    // The order of the AddParam calls fixes the indices that FrameOfBase and the frame computation
    // use: four 3 x 1 columns at 0 to 3, then the inverse at 4 and the frame at 5. They must be in
    // place before CreateDependence makes the record.
    const TMatrix<double> column(3, 1);
    for (int i = 0; i < 4; ++i)
        fabric.AddParam(CVnt(column));
    const TMatrix<double> identity(3, 1.0);
    fabric.AddParam(CVnt(identity));
    fabric.AddParam(CVnt(identity));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateProjectiveBase(CMyObj* obj)
{
    CDepData* record = RecordOf(obj);
    if (record == nullptr || s_frameComputation == nullptr)
        return obj;
    // The computation works on a copy, so whatever it leaves there after a failure does not reach
    // the record.
    CVec<CVnt> params = record->m_params;
    const bool complete = s_frameComputation(record->m_masters, params) && params.GetCount() >= 6 &&
                          IsFinite3x3(params[4].GetMatrix()) && IsFinite3x3(params[5].GetMatrix());
    // A degenerate frame keeps the last complete matrices.
    if (ShowIfExists(obj, complete))
        record->SetParams(params);
    return obj;
}

CMyObj* BuildProjectiveCoordinatesFrom(int kind, const Ccmplx* click, int keyFlags)
{
    if (kind == kProjectiveLineCoefficientsFrom)
        return BuildOnProjectiveBase(kProjectiveLineCoefficientsFrom, kLine, 4, click, keyFlags);
    return BuildOnProjectiveBase(kProjectiveCoordinatesFrom, kPoint, 4, click, keyFlags);
}

CMyObj* BuildProjectiveConicCoefficientsFrom(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    // kEllipse is just the kind to start with; UpdateProjectiveConicCoefficientsFrom exchanges the
    // object when its matrix yields another one.
    return BuildOnProjectiveBase(kProjectiveConicCoefficientsFrom, kEllipse, 7, click, keyFlags);
}

CMyObj* BuildProjectiveConicCoefficients(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kProjectiveConicCoefficients, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0) ||
        !fabric.CheckMasterKind(0, kProjectiveBase, kChooseProjectiveBaseText) ||
        !fabric.CreateGroupOfKind(kListObject, 6))
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.FinishGroup(Ccmplx());
}

CMyObj* UpdateProjectiveCoordinates(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    BaseFrame base;
    CMyObj* target = LastMaster(record);
    if (!ShowIfBaseFrame(obj, record, base) || target == nullptr)
        return obj;
    double v[3];
    HomogeneousOf(target, v);
    double xyz[3];
    // The result is not normalised, so the three lists show P^-1 times (x, y, 1) with its scale,
    // unlike the line and conic coefficients.
    MultiplyMatrixVec3(base.inverse, v, xyz);
    if (!AllFinite(xyz, 3))
        return obj;
    CGroupObj* group = AsGroup(obj);
    for (int i = 0; i < 3 && group != nullptr; ++i)
        if (auto* entry = dynamic_cast<CMyList*>(group->GetMember(i)))
            entry->SetValueAndUpdate(xyz[i]);
    return obj;
}

CMyObj* UpdateProjectiveCoordinatesFrom(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    BaseFrame base;
    if (!ShowIfBaseFrame(obj, record, base) || record->m_masters.GetCount() < 4)
        return obj;
    double v[3];
    ThreeNumbers(*record, v);
    double w[3];
    MultiplyMatrixVec3(base.frame, v, w);
    if (!AllFinite(w, 3))
        return obj;
    Ccmplx p;
    const double scale = std::fabs(w[0]) + std::fabs(w[1]) + std::fabs(w[2]);
    // The bound is relative to the size of w, as a common factor does not change the point. The
    // comparison includes equality so that w = (0, 0, 0) also comes here, and is put at (1, 0),
    // instead of dividing zero by zero. A vector (3, 4, 0) is put at (0.6, 0.8).
    if (std::fabs(w[2]) <= 1e-12 * scale) {
        // A point at infinity: on the unit circle in its direction.
        const Ccmplx d(w[0], w[1]);
        p = d.Abs() > 0 ? Ccmplx(d.x / d.Abs(), d.y / d.Abs()) : Ccmplx(1, 0);
    } else {
        p = Ccmplx(w[0] / w[2], w[1] / w[2]);
    }
    CPointObj::MoveTo(obj, p);
    return obj;
}

CMyObj* UpdateProjectiveLineCoefficients(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    BaseFrame base;
    CMyObj* line = LastMaster(record);
    if (!ShowIfBaseFrame(obj, record, base) || line == nullptr ||
        line->GetPointCount(0) < 2)
        return obj;
    const Ccmplx p0 = line->GetPoint(0, 0);
    const Ccmplx p1 = line->GetPoint(1, 0);
    const double a[3] = {p0.x, p0.y, 1};
    const double b[3] = {p1.x, p1.y, 1};
    double v1[3];
    double v2[3];
    MultiplyMatrixVec3(base.inverse, a, v1);
    MultiplyMatrixVec3(base.inverse, b, v2);
    double l[3];
    // The cross product is orthogonal to both vectors, so its entries are the coefficients of the
    // line through the two points. With P the identity, (0, 2) and (1, 2) give (0, 1, -2), shown
    // as 0, 0.5, -1. Coincident points give zero, and the old entries stay.
    CrossProduct3(v1, v2, l);
    // The largest in magnitude becomes +1 or -1, keeping its sign.
    double largest = 0;
    for (double c : l)
        largest = std::max(largest, std::fabs(c));
    if (largest == 0 || !std::isfinite(largest))
        return obj;
    const double normalised[3] = {l[0] / largest, l[1] / largest, l[2] / largest};
    CGroupObj* group = AsGroup(obj);
    for (int i = 0; i < 3 && group != nullptr; ++i)
        if (auto* entry = dynamic_cast<CMyList*>(group->GetMember(i)))
            entry->SetValue(normalised[i]);
    return obj;
}

CMyObj* UpdateProjectiveLineCoefficientsFrom(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    BaseFrame base;
    auto* line = dynamic_cast<CLine*>(obj);
    if (!ShowIfBaseFrame(obj, record, base) || line == nullptr ||
        record->m_masters.GetCount() < 4)
        return obj;
    double l[3];
    ThreeNumbers(*record, l);
    double world[3];
    // Incidence must survive the change of frame: l . X = l . (P^-1 x) = (P^-T l) . x, hence the
    // transpose of the inverse where a point would take P itself.
    MultiplyTransposeVec3(base.inverse, l, world);
    if (AllFinite(world, 3))
        line->SetFromEquation(world);
    return obj;
}

CMyObj* UpdateProjectiveConicCoefficients(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    BaseFrame base;
    CMyObj* conic = LastMaster(record);
    if (!ShowIfBaseFrame(obj, record, base) || conic == nullptr)
        return obj;
    TMatrix<double> q(3, 3);
    GetConicMatrix(conic, q);
    TMatrix<double> n(3, 3);
    // Substituting x = P X into the conic's equation gives its equation in the frame, so P is used
    // here although coordinates of points are read with P^-1.
    TransformConicMatrix(q, base.frame, n);
    // The order is xx, yy, zz, xy, yz, xz, the same in which UpdateProjectiveConicCoefficientsFrom
    // takes its numbers. A mixed term occurs twice in the symmetric matrix, hence the factor 2.
    const double values[6] = {n(0, 0), n(1, 1), n(2, 2), 2 * n(0, 1), 2 * n(1, 2), 2 * n(0, 2)};
    SetNormalisedEntries(obj, values, 6);
    return obj;
}

CMyObj* UpdateProjectiveConicCoefficientsFrom(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    BaseFrame base;
    auto* conic = dynamic_cast<CConic*>(obj);
    if (!ShowIfBaseFrame(obj, record, base) || conic == nullptr ||
        record->m_masters.GetCount() < 7)
        return obj;
    double k[6];
    for (int i = 0; i < 6; ++i)
        k[i] = ProjectiveNumber(MasterAt(*record, 1 + i));
    if (!AllFinite(k, 6))
        return obj;
    TMatrix<double> s(3, 3);
    s(0, 0) = k[0];
    s(1, 1) = k[1];
    s(2, 2) = k[2];
    // Each mixed coefficient is split over two mirrored entries: 6 for xy puts 3 at (0, 1) and 3
    // at (1, 0).
    s(0, 1) = s(1, 0) = k[3] / 2;
    s(1, 2) = s(2, 1) = k[4] / 2;
    s(0, 2) = s(2, 0) = k[5] / 2;
    TMatrix<double> n(3, 3);
    TransformConicMatrix(s, base.inverse, n);
    CConic* result = conic->SetFromMatrix(n);
    // SetFromMatrix can return a different object or null. A different one takes obj's place in
    // the drawing, so callers must go on with the returned pointer; on null the conic is kept.
    if (result != nullptr && result != conic) {
        CMyObj* replaced = obj;
        ReplaceObject(&replaced, result);
        return replaced;
    }
    return obj;
}

void RegisterProjectiveConstructions() { KVL_PROJECTIVE_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
