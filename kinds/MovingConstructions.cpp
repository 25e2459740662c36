/*
 * Places points that run along a path and pens that follow other objects. BuildMoving copies a
 * point x and writes the path's state into the new record; UpdateMoving reads that state together
 * with x's own record and sets the copy. Points that turn about a centre keep an angle in param 2,
 * points on a carrier a component in param 2 and a position in param 3, so both routines must
 * agree on this layout. The pens are moved through the hooks in s_penMoves, and while a hook is
 * unset the update leaves the pen where it is.
 */
#include "kinds/MovingConstructions.h"

#include <algorithm>
#include <cmath>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "figures/Arc.h"
#include "figures/Bezier.h"
#include "figures/FrameCoords.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "platform/Hooks.h"
#include "platform/Messages.h"

namespace {

// The step factor a motor multiplies by its own step.
constexpr double kMovingStepFactor = 0.008;

KVL_HOOK_SLOT(MotorViewAttacher, s_attachMotor, "SetMotorViewAttacher", "kinds/MovingConstructions.h");
PenMoves s_penMoves;
const ListedHook kPenMovesListed(
    "SetPenMoves", "kinds/MovingConstructions.h", s_penMoves, [](const auto& h) { return h.moveToPointOf != nullptr; });

bool IsStraightOrClosedPolygonKind(int kind) { return kind >= 101 && kind <= 141; }
bool IsLineKind(int kind) { return kind >= 61 && kind <= 81; }

// The nearest point to p of component d of obj's points as a polyline,
// its closing segment included.
bool NearestOnComponent(CMyObj* obj, int d, const Ccmplx& p, Ccmplx* out)
{
    const int n = obj->GetPointCount(d);
    const Ccmplx* pts = obj->GetPoints(d);
    if (pts == nullptr || n < 1)
        return false;
    double best = INFINITY;
    for (int i = 0; i < n; ++i) {
        const Ccmplx a = pts[i];
        const Ccmplx b = pts[(i + 1) % n];
        const Ccmplx ab = b - a;
        const double len2 = Dot(ab, ab);
        // The clamp keeps the foot of the perpendicular on the segment. For a = (0, 0), b = (4, 0)
        // and p = (6, 3) the ratio is 24 / 16 = 1.5, which becomes 1 and gives b. A segment of no
        // length, as with a single point, gives a.
        const double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
        const Ccmplx q = a + t * ab;
        const double dist = (q - p).Abs();
        // The strict test keeps the first of equally near points. A distance that is not a number
        // never passes it.
        if (dist < best) {
            best = dist;
            *out = q;
        }
    }
    // Still infinite when no segment gave a finite distance; out was then never written.
    return std::isfinite(best);
}

} // namespace

void SetMotorViewAttacher(MotorViewAttacher attach) { s_attachMotor = attach; }
void SetPenMoves(const PenMoves& moves) { s_penMoves = moves; }

CMyObj* BuildMoving(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kMoving, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0))
        return nullptr;
    CMyObj* x = fabric.GetMaster(0);
    CMyObj* motor = fabric.GetMaster(1);
    // A missing x is given 0 and has to fail the test below, because x is used without a null test
    // after it.
    const int depKind = x != nullptr ? x->GetDepKind() : 0;
    if (depKind != kFixed && depKind != kPointOn && depKind != kParallelEq) {
        // A free point has no path to run along: say which points can move.
        MessageBeep(0);
        ShowMessage(CString("Κινείται μόνο σημείο πάνω σε γραμμή, κύκλο ή καμπύλη (Shift με το εργαλείο "
                            "του σημείου), ή σημείο σε σταθερή απόσταση από άλλο."),
                    MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    if (motor == nullptr || motor->m_kind != kMotor || x->m_scheme == nullptr)
        return nullptr;
    motor->Update(false);
    if (!fabric.CreateObjects({kPoint}))
        return nullptr;
    CMyObj* point = fabric.GetCreated(0);
    CPointObj::MoveTo(point, x->GetPoint(0, 0));
    // UpdateMoving does not read params 0 and 1. The state of the path starts at index 2, so
    // nothing may be inserted before it.
    fabric.AddParam(CVnt(kMovingStepFactor));
    fabric.AddParam(CVnt(-1));
    if (depKind == kPointOn) {
        CMyObj* carrier = FirstMaster(RecordOf(x));
        int component = 0;
        Ccmplx position = x->GetPoint(0, 0);
        if (auto* curve = dynamic_cast<CMultiPoly*>(carrier))
            component = curve->HitCompo(position);
        // ProjectOnSide writes the position relative to the carrier, and UpdateMoving turns it
        // back with the first two points of the component, so the copy goes along when the carrier
        // changes. A Bezier carrier keeps the plain position of x instead and is searched for the
        // point nearest to it.
        if (carrier != nullptr && dynamic_cast<CBezObj*>(carrier) == nullptr)
            ProjectOnSide(carrier, x, &position, component);
        fabric.AddParam(CVnt(component));
        fabric.AddParam(CVnt(position));
        // Bit 8 wins when both are set. With neither, the record ends at param 3.
        if ((keyFlags & 8) != 0)
            fabric.AddParam(CVnt(1));
        else if ((keyFlags & 4) != 0)
            fabric.AddParam(CVnt(2));
    } else {
        // The angle starts at 0, so the copy begins exactly on x.
        fabric.AddParam(CVnt(0.0));
    }
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    // The motor is attached only once the dependence exists, so a failed build does not attach it.
    if (s_attachMotor != nullptr)
        s_attachMotor(motor);
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateMoving(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* x = FirstMaster(record);
    const CDepData* own = RecordOf(x);
    if (own == nullptr || record->m_params.GetCount() < 3)
        return obj;
    const int depKind = own->m_depKind;
    if (depKind == kFixed || depKind == kParallelEq) {
        // A fixed-distance point turns about its own first master, the fourth vertex of a
        // parallelogram about the third recorded point. The centre starts as x itself, so if
        // neither call writes it the copy stays on x.
        Ccmplx centre = x->GetPoint(0, 0);
        if (depKind == kFixed)
            own->GetFirstMasterPoint(&centre, 0);
        else
            own->GetMasterPoint(&centre, 4);
        // The angle counts from where x is now, not from the copy's last place, so errors do not
        // add up. With x at (2, 0), the centre at the origin and an angle of pi / 2 the copy lands
        // on (0, 2).
        const Ccmplx p = x->GetPoint(0, 0).RotateAbout(centre, record->m_params[2].GetReal());
        if (IsFinitePoint(p))
            CPointObj::MoveTo(obj, p);
        return obj;
    }
    if (depKind != kPointOn || record->m_params.GetCount() < 4)
        return obj;
    CMyObj* carrier = FirstMaster(own);
    if (carrier == nullptr)
        return obj;
    const int d = record->GetParamInt(2);
    const Ccmplx stored = record->m_params[3].GetPoint();
    // The carrier may have changed since the build; a component that no longer has points leaves
    // the copy where it was.
    if (d < 0 || carrier->GetPointCount(d) < 1)
        return obj;
    if (dynamic_cast<CBezObj*>(carrier) != nullptr) {
        Ccmplx q = stored;
        carrier->NearestPointOnOutline(&q, stored);
        CPointObj::MoveTo(obj, q);
        return obj;
    }
    // The frame the stored position refers to. A component of one point gives that point for both
    // ends.
    const Ccmplx seg[2] = {carrier->GetPoint(0, d), carrier->GetPoint(carrier->GetPointCount(d) > 1 ? 1 : 0, d)};
    Ccmplx m;
    FromFrameCoordinates(seg, stored, &m);
    const int kind = carrier->m_kind;
    Ccmplx target = m;
    if (IsStraightOrClosedPolygonKind(kind) || kind == kCircle) {
        carrier->NearestPointOnOutline(&target, m);
    } else if (kind >= 252 && kind <= 268) {
        const auto* arc = dynamic_cast<const CArcObj*>(carrier);
        if (arc == nullptr || carrier->GetPointCount(0) < 4)
            return obj;
        // The angle at the centre, point 0, from point 3 to the position. With m_angle equal to 2
        // its size has to be below 1. The test is written as a negated less-than so that an angle
        // that is not a number also leaves the copy alone.
        const double fromMiddle = OrientedAngle(carrier->GetPoint(0, 0), carrier->GetPoint(3, 0), m, true);
        // Outside the arc's span the point stays.
        if (!(std::fabs(fromMiddle) < std::fabs(arc->m_angle) / 2))
            return obj;
        carrier->NearestPointOnOutline(&target, m);
    } else if (IsLineKind(kind)) {
        // Two coinciding points give no direction to project on.
        if (PointsCoincide(seg[0], seg[1]))
            return obj;
        ProjectOnLine(target, m, seg[0], seg[1]);
    } else if (!NearestOnComponent(carrier, d, m, &target)) {
        return obj;
    }
    if (IsFinitePoint(target))
        CPointObj::MoveTo(obj, target);
    return obj;
}

CMyObj* BuildPen(int kind, const Ccmplx* click, int keyFlags)
{
    CMyObj* pen = CreateObjectOfKind(kind, click, keyFlags);
    if (pen != nullptr)
        pen->RecalcExtent();
    return pen;
}

CMyObj* UpdatePen(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_params.GetCount() < 2 || s_penMoves.moveToPointOf == nullptr)
        return obj;
    // Params 0 and 1 name the master and the index of the point on it that the pen follows.
    CMyObj* master = record->GetMasterAtParam(0);
    if (master == nullptr)
        return obj;
    s_penMoves.moveToPointOf(obj, master, record->GetParamInt(1));
    obj->RecalcExtent();
    return obj;
}

CMyObj* BuildEnvelopePen(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kEnvelopePen, click != nullptr ? *click : Ccmplx(), keyFlags);
    return fabric.BuildFromOneMaster(kEnvelopePen, true, true, nullptr);
}

CMyObj* UpdateEnvelopePen(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* master = FirstMaster(record);
    if (master == nullptr || record->m_params.IsEmpty() || s_penMoves.moveToSideOf == nullptr)
        return obj;
    // Unlike the plain pen, this one takes its first master directly, so param 0 is already the
    // side.
    s_penMoves.moveToSideOf(obj, master, record->GetParamInt(0));
    obj->RecalcExtent();
    return obj;
}

void RegisterMovingConstructions() { KVL_MOVING_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
