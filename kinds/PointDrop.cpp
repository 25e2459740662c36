// The second drag routine of the point: a point released with Shift drops
// onto the outline nearest to the mouse and stays on it, with Ctrl onto the
// nearest intersection of two objects and stays there; otherwise a held key
// puts it on a preset place (Home, F2, End, F3 to F6) or it stays where it
// was released.
#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/CmplxAdvance.h"
#include "figures/Arc.h"
#include "figures/Bezier.h"
#include "figures/Conic.h"
#include "figures/IntersectionObj.h"
#include "figures/ProgramCurve.h"
#include "figures/Point.h"
#include "kinds/PointRoutines.h"
#include "kinds/ToolPicks.h"
#include "objects/DrawingBase.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"

namespace {

constexpr int kVirtualKeyEnd = 35;
constexpr int kVirtualKeyHome = 36;
constexpr double kGoldenSection = 0.6180339887498949;
constexpr COLORREF kOnCarrierColour = RGB(0, 255, 0);

bool IsArcKind(int kind) { return kind > kCircle && kind <= kArcYHalfLine; }

bool IsSampledCurve(int kind)
{
    return kind == kGeoLocus || kind == kEnvelope || kind == kCurve || kind == kFunction || kind == kImplicit;
}

// The visible objects besides the point; the carriers among them are all
// but the sheet's axes, which would take every drop far from the figures
// (and which meet every line somewhere). The axes still count as something
// shown, so that a point made in a drawing of nothing but its axes stays the
// stage's object.
int CollectCarriers(CMyObj* point, CObList& carriers)
{
    CObList visible;
    point->m_doc->CollectVisibleObjects(&visible);
    int others = 0;
    for (CMyObj* obj : ObjectListToVector(visible)) {
        if (obj == nullptr || obj == point)
            continue;
        ++others;
        if (obj->m_kind != kAxes)
            carriers.AddTail(obj);
    }
    return others;
}

// The parameters of a point on the carrier at reference, as the update
// routine of points on outlines reads them; reference may move onto the
// outline. False when the point cannot be carried yet.
bool CarrierParams(CMyObj* carrier, int segment, int component, Ccmplx& reference, CVec<CVnt>& params)
{
    const int kind = carrier->m_kind;
    if (kind == kCircle) {
        params.Add(CVnt(OrientedAngleWithMode(carrier->GetPoint(0, 0), carrier->GetPoint(1, 0), reference, true)));
        return true;
    }
    if (IsArcKind(kind)) {
        const auto* arc = dynamic_cast<const CArcObj*>(carrier);
        if (arc == nullptr)
            return false;
        const Ccmplx from = reference;
        carrier->NearestPointOnOutline(&reference, from);
        params.Add(CVnt(arc->RelativeAngle(reference)));
        return true;
    }
    if (IsSampledCurve(kind)) {
        const Ccmplx from = reference;
        carrier->NearestPointOnOutline(&reference, from);
        return true;
    }
    if (const auto* conic = dynamic_cast<const CConic*>(carrier)) {
        const Ccmplx from = reference;
        conic->ProjectPoint(from, reference);
        return true;
    }
    if (carrier->IsKindOf(RUNTIME_CLASS(CProgMulPol))) {
        const Ccmplx from = reference;
        carrier->NearestPointOnOutline(&reference, from);
        return true;
    }
    if (auto* bezier = dynamic_cast<CBezObj*>(carrier)) {
        // The distance to the outline leaves the nearest segment and parameter.
        int nearestSegment = segment;
        int nearestComponent = component;
        carrier->DistanceToOutline(reference, &nearestSegment, &nearestComponent);
        params.Add(CVnt(bezier->iLast));
        params.Add(CVnt(bezier->tLast));
        Ccmplx at = reference;
        bezier->PointAt(bezier->iLast, bezier->tLast, &at);
        reference = at;
        return true;
    }
    const int side = segment - 1;
    Ccmplx ends[2];
    if (!carrier->GetSide(side, ends, component))
        return false;
    const Ccmplx d = ends[1] - ends[0];
    const double length2 = d.x * d.x + d.y * d.y;
    double t = 0;
    if (IsKeyHeld(FunctionKeyCode(2))) {
        t = 0.5;
    } else if (IsKeyHeld(FunctionKeyCode(3))) {
        t = kGoldenSection;
    } else if (length2 > 0) {
        Ccmplx nearest = reference;
        carrier->NearestPointOnOutline(&nearest, reference);
        t = ((nearest.x - ends[0].x) * d.x + (nearest.y - ends[0].y) * d.y) / length2;
    }
    params.Add(CVnt(t));
    params.Add(CVnt(side));
    params.Add(CVnt(component));
    return true;
}

// Shift: the point joins the carrier nearest to the unsnapped mouse, at the
// place the carrier's kind gives.
CMyObj* DropOntoNearestOutline(CMyObj* point, CObList& carriers, const Ccmplx* release)
{
    const CStagePicks* stage = GetCurrentStagePicks();
    Ccmplx reference =
        stage != nullptr ? stage->GetMouseWorld() : (release != nullptr ? *release : point->GetPoint(0, 0));
    int segment = 1;
    int component = 0;
    CMyObj* carrier = NearestObjectOutline(carriers, reference, &segment, &component);
    CVec<CVnt> params;
    if (carrier == nullptr || !CarrierParams(carrier, segment, component, reference, params))
        return point;
    CPointObj::MoveTo(point, reference);
    point->SetFillColor(kOnCarrierColour);
    if (JoinScheme(carrier, point, kPointOn, &params) == nullptr)
        return point;
    CMyObj* placed = RunUpdateFunction(kPointOn, point);
    if (placed != nullptr)
        placed->Update(false);
    return placed;
}

// Ctrl: the point becomes the intersection of the pair of carriers that
// meets nearest to the release. A release exactly on the intersection
// (distance 0) attaches like one beside it.
CMyObj* DropOntoNearestIntersection(CMyObj* point, CObList& carriers, const Ccmplx& release)
{
    const std::vector<CMyObj*> objects = ObjectListToVector(carriers);
    double best = -1;
    CMyObj* first = nullptr;
    CMyObj* second = nullptr;
    int index = -1;
    Ccmplx at = release;
    for (size_t i = 0; i < objects.size(); ++i) {
        for (size_t j = i + 1; j < objects.size(); ++j) {
            Ccmplx q;
            int k = -1;
            const double d = NearestIntersection(objects[i], objects[j], release, &q, &k);
            if (d >= 0 && (best < 0 || d < best)) {
                best = d;
                first = objects[i];
                second = objects[j];
                index = k;
                at = q;
            }
        }
    }
    if (first == nullptr) {
        CPointObj::MoveTo(point, release);
        return point;
    }
    ProjectPointOnConics(first, second, at);
    CPointObj::MoveTo(point, at);
    CObList masters;
    masters.AddTail(first);
    masters.AddTail(second);
    CVec<CVnt> params;
    params.Add(CVnt(index));
    if (JoinSchemeMany(masters, point, kIntersection, &params) != nullptr)
        point->Update(false);
    return point;
}

// The unit point (1, 0) turned about the origin by angle.
Ccmplx Turned(double angle) { return Ccmplx(std::cos(angle), std::sin(angle)); }

// The place of the first preset key held, in the order Home, F2, End, F3,
// F4, F5, F6; the release point without one.
Ccmplx PresetPlace(const Ccmplx& release)
{
    const double pi = std::acos(-1.0);
    const struct {
        int key;
        Ccmplx place;
    } presets[] = {
        {kVirtualKeyHome, Ccmplx(0, 0)},
        {FunctionKeyCode(2), Ccmplx(1, 0)},
        {kVirtualKeyEnd, Ccmplx(0, 1)},
        {FunctionKeyCode(3), Turned(2 * pi / 3)},
        {FunctionKeyCode(4), Turned(pi / 4)}, // 45 degrees, not a quarter turn
        {FunctionKeyCode(5), Turned(2 * pi / 5)},
        {FunctionKeyCode(6), Turned(2 * pi / 6)},
    };
    for (const auto& preset : presets)
        if (IsKeyHeld(preset.key))
            return preset.place;
    return release;
}

} // namespace

CMyObj* Drag2Point(CMyObj* obj, int /*pointIndex*/, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    if (obj == nullptr || obj->m_kind != kPoint)
        return obj;
    if (obj->m_doc == nullptr)
        return obj;
    CObList carriers;
    if (CollectCarriers(obj, carriers) == 0)
        return nullptr;
    const Ccmplx release = mouse != nullptr ? *mouse : obj->GetPoint(0, 0);
    if (obj->m_scheme != nullptr) {
        // Already bound (to a vertex it was pressed on): it keeps that bond
        // and goes nowhere else.
        CPointObj::MoveTo(obj, release);
        return obj;
    }
    if ((keyFlags & kShiftFlag) != 0)
        return DropOntoNearestOutline(obj, carriers, mouse);
    if ((keyFlags & kCtrlFlag) != 0)
        return DropOntoNearestIntersection(obj, carriers, release);
    CPointObj::MoveTo(obj, PresetPlace(release));
    return obj;
}
