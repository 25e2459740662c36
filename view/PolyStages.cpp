/*
 * Draws polygons and Bézier curves vertex by vertex: a press starts a segment or extends the
 * figure at m_snapped, and the release moves the new point with m_drag2, then binds it to what the
 * mouse snapped to. m_newFigure decides whether the next press starts afresh or grows the stage
 * object, which is looked up again through GetLiveObject because it can be replaced or gone.
 * m_point, m_drag and m_drag2 carry the outcome of the press to the release, so code that changes
 * the figure's kind or adds points must keep them in step. The Bézier stage shares the release and
 * has its own press and binding.
 */
#include "view/PolyStages.h"

#include "core/KindIds.h"
#include "core/MyException.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxQuad.h"
#include "document/KorvalineDoc.h"
#include "figures/Bezier.h"
#include "figures/Poly.h"
#include "kinds/BezierRoutines.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "view/KorvalineView.h"
#include "view/Snapping.h"
#include "platform/KeyState.h"

namespace {


// The commands whose figure completes itself.
constexpr int kQuadrangleCommand = 3652;
constexpr int kCyclicQuadrangleCommand = 3653;
constexpr int kBicircularCommand = 3654;
constexpr int kHarmonicCommand = 3655;
constexpr int kTrapeziumCommand = 3656;
constexpr int kCyclicPolygonCommand = 3674;
constexpr int kConicPolygonCommand = 3675;
constexpr int kQuadraticBezierCommand = 3842;

// Three points through which one circle passes: apart and not on a line.
bool SpanCircle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    const Ccmplx u = b - a;
    const Ccmplx v = c - a;
    // cross * cross / scale is the squared sine of the angle at a, so the test does not depend on
    // the figure's size; 1e-18 stands for a sine of about 1e-9. The points (0,0), (1,0), (2,0)
    // give cross 0 and fail. A scale of 0 means that b or c coincides with a.
    const double cross = u.x * v.y - u.y * v.x;
    const double scale = (u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y);
    return scale > 0 && cross * cross > 1e-18 * scale;
}

} // namespace

void FinishStageFigure(CStagePicks* stage)
{
    // The Bézier stage derives from CToolStagePoly, so one cast finds both; a null or other stage
    // is ignored.
    if (auto* poly = dynamic_cast<CToolStagePoly*>(stage))
        poly->FinishFigure();
}

// --- The polygon's press ----------------------------------------------------

bool CToolStagePoly::StartFigure(UINT flags)
{
    m_newFigure = 0;
    m_point = 2;
    m_kind = kSegment;
    // An earlier figure may have left another kind's routines here, so both are set back before
    // the press.
    m_drag = LookupDragFunction(kPoly);
    m_drag2 = m_drag;
    // The plain press builds the first segment (kind kSegment).
    const bool changed = CToolStage::Press(flags);
    if (m_object == nullptr)
        m_newFigure = 1; // nothing to grow: the next press tries a new figure again
    return changed;
}

CMyObj* CToolStagePoly::ContinuedFigure()
{
    CMyObj* figure = GetLiveObject();
    if (figure == nullptr) {
        SetStageObject(nullptr);
        m_newFigure = 1;
    }
    return figure;
}

CMyObj* CToolStagePoly::TakePlace(CMyObj* figure, CMyObj* made)
{
    ReplaceObject(figure, made);
    SetStageObject(made);
    made->Select();
    return made;
}

bool CToolStagePoly::Press(UINT flags)
{
    m_doc->DeselectAll();
    // A figure deleted or undone since the last release leaves this press
    // to start a new one.
    CMyObj* figure = m_newFigure != 0 ? nullptr : ContinuedFigure();
    auto* polyline = dynamic_cast<CPoly*>(figure);
    if (polyline == nullptr)
        return StartFigure(flags);
    polyline->AppendPoint(m_snapped);
    // Here m_point is still the zero-based index of the vertex just appended: at a figure's second
    // press the count is 3 and m_point is 2. ChangeKindAndDrag indexes with it, so the increment
    // has to stay after this call.
    CMyObj* made = CompleteByCommand(polyline, flags);
    polyline->Update(false);
    CMyObj* current = polyline;
    if (made != nullptr) {
        current = TakePlace(polyline, made);
        m_newFigure = 1;
    }
    current->RecalcExtent();
    current->Select();
    current->Update(false);
    ++m_point;
    return false;
}

// The count n includes the vertex just pressed. The order of the tests matters: the cyclic
// quadrangle and the trapezium come before Ctrl and keep their kind at the fourth vertex even with
// Ctrl held, while the commands tested further down give way to it.
CMyObj* CToolStagePoly::CompleteByCommand(CMyObj* figure, UINT flags)
{
    const int n = figure->GetPointCount(0);
    const int command = m_tool != nullptr ? m_tool->m_command : 0;
    if (command == kCyclicQuadrangleCommand && n == 4) {
        FixCyclicQuadVertex(figure->GetPoints(0), m_snapped, 3);
        return ChangeKindAndDrag(kCirQuadrangle, figure, static_cast<int>(flags), false);
    }
    if (command == kTrapeziumCommand && n == 4) {
        MoveParallelogramPair(figure->GetPoints(0), m_snapped, 3);
        return ChangeKindAndDrag(kTrapezium, figure, static_cast<int>(flags), false);
    }
    if ((flags & kCtrlFlag) != 0 || (command == kQuadrangleCommand && n == 4)) {
        const int kind = n == 3 ? kTriangle : (command == kQuadrangleCommand || n == 4) ? kQuadrangle : kCloPoly;
        return CreateShapeLike(kind, figure);
    }
    // Both rules derive the fourth vertex from three, so the third press completes the figure. On
    // null the polyline stays open, and later presses just add vertices, since n has passed 3.
    if (command == kBicircularCommand && n == 3)
        return CompleteFourthVertex(kBicircular);
    if (command == kHarmonicCommand && n == 3)
        return CompleteFourthVertex(kCyclic);
    if (command == kCyclicPolygonCommand && n == 3)
        return ChangeKindAndDrag(kCyclicPoly, figure, static_cast<int>(flags), true);
    if (command == kConicPolygonCommand && n == 4)
        return ChangeKindAndDrag(kConicPoly, figure, static_cast<int>(flags), true);
    return nullptr;
}

CMyObj* CToolStagePoly::ChangeKindAndDrag(int kind, CMyObj* figure, int keyFlags, bool drag)
{
    CMyObj* made = CreateShapeLike(kind, figure);
    if (made == nullptr)
        return nullptr;
    // A kind whose routines are not in the program yet has no table entry:
    // its figure is made and simply not reshaped.
    DragFunction routine = LookupDragFunction(kind);
    // The routine gets the vertex's own position as its target. The bound keeps GetPoint in range,
    // and a null result leaves made as created.
    if (drag && routine != nullptr && m_point < made->GetPointCount(0)) {
        const Ccmplx at = made->GetPoint(m_point, 0);
        if (CMyObj* dragged = routine(made, m_point, &at, keyFlags, 0))
            made = dragged;
    }
    m_drag = routine;
    m_drag2 = routine;
    return made;
}

CMyObj* CToolStagePoly::CompleteFourthVertex(int kind)
{
    auto* figure = dynamic_cast<CPoly*>(GetLiveObject());
    if (figure == nullptr || figure->GetPointCount(0) < 3)
        return nullptr;
    const Ccmplx a = figure->GetPoint(0, 0);
    const Ccmplx b = figure->GetPoint(1, 0);
    const Ccmplx c = figure->GetPoint(2, 0);
    if (!SpanCircle(a, b, c))
        return nullptr;
    Ccmplx fourth;
    if (kind == kBicircular) {
        if (!BicentricFourthVertex(fourth, a, b, c))
            return nullptr;
    } else {
        HarmonicFourthVertex(fourth, a, b, c);
    }
    // Appended only once the rule has succeeded, so the returns above leave the three vertices
    // untouched.
    figure->AppendPoint(fourth);
    CMyObj* made = CreateShapeLike(kind, figure);
    if (made != nullptr) {
        m_drag = LookupDragFunction(kind);
        m_drag2 = m_drag;
    }
    return made;
}

// --- The polygon's release --------------------------------------------------

CMyObj* CToolStagePoly::ReleaseVertex(CKorvalineView* view, UINT flags, CPoint logical, CRect& rect)
{
    if (view == nullptr || m_doc == nullptr || GetLiveObject() == nullptr)
        return nullptr;
    SnapRelease(logical, flags);
    rect = ApplyShapeFunction(m_drag2, m_snapped, flags);
    view->InvalidateLogicalRect(rect, FALSE);
    CMyObj* figure = GetLiveObject();
    if (figure != nullptr && figure->IsDegenerate()) {
        m_doc->DeleteObject(figure);
        SetStageObject(nullptr);
        m_newFigure = 1;
        return nullptr;
    }
    return figure;
}

// At the third vertex a figure of the trapezium command is still kSegment, because promotion
// follows the binding. It stays unbound, as do the finished trapezium and the cyclic quadrangle
// with four vertices.
bool CToolStagePoly::MayBindEnds(CMyObj* figure) const
{
    const int command = m_tool != nullptr ? m_tool->m_command : 0;
    const int n = figure->GetPointCount(0);
    if (command == kTrapeziumCommand && n >= 3 && (figure->m_kind == kSegment || figure->m_kind == kTrapezium))
        return false;
    return !(figure->m_kind == kCirQuadrangle && n == 4);
}

// Runs at the release, so until then a figure that no command completed carries the kind of its
// previous count: three points as kSegment, four as kAngle. If the new object cannot be made, the
// old one goes on.
CMyObj* CToolStagePoly::PromoteFigure(CMyObj* figure)
{
    const int n = figure->GetPointCount(0);
    int kind = 0;
    if (figure->m_kind == kSegment && n == 3)
        kind = kAngle;
    else if (figure->m_kind == kAngle && n == 4)
        kind = kPoly;
    if (kind == 0)
        return figure;
    CMyObj* made = CreateShapeLike(kind, figure);
    return made != nullptr ? TakePlace(figure, made) : figure;
}

bool CToolStagePoly::OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical)
{
    try {
        CRect rect(0, 0, 0, 0);
        CMyObj* figure = ReleaseVertex(view, flags, logical, rect);
        if (figure == nullptr)
            return false;
        m_snaps[2].Set(figure, m_point, static_cast<int>(flags), 0);
        BindReleasedVertex(figure, flags);
        return true;
    } catch (CMyException& e) {
        e.Report();
        // An exception can leave the vertex half placed or unbound; counting the figure as
        // finished keeps the next press from growing it.
        m_newFigure = 1;
        RestartTool();
        return true;
    }
}

void CToolStagePoly::BindReleasedVertex(CMyObj* figure, UINT flags)
{
    if (MayBindEnds(figure))
        BindPolygonStart(m_snaps[0].LiveIn(m_doc->m_objects), m_snaps[1].LiveIn(m_doc->m_objects), figure, m_point);
    figure = GetLiveObject();
    if (figure != nullptr) {
        figure = PromoteFigure(figure);
        // The record set in OnLButtonUp names the object from before the promotion, so it is set
        // again for the one now in its place.
        m_snaps[2].Set(figure, m_point, static_cast<int>(flags), 0);
        figure->Update(false);
    }
    if (m_tool != nullptr)
        m_tool->NextStage();
    if ((flags & kShiftFlag) != 0)
        m_newFigure = 1;
}

// --- Bézier curves ------------------------------------------------------------

bool CToolStageBezier::IsQuadratic() const { return m_tool != nullptr && m_tool->m_command == kQuadraticBezierCommand; }

// Without a figure the press starts a segment, the next one replaces that segment by a curve made
// from its points, and later ones extend the curve. The test for m_point 2, the value StartFigure
// sets, limits the replacement to the second press.
bool CToolStageBezier::Press(UINT flags)
{
    m_doc->DeselectAll();
    CMyObj* figure = m_newFigure != 0 ? nullptr : ContinuedFigure();
    if (figure == nullptr)
        return StartFigure(flags);
    auto* curve = dynamic_cast<CBezObj*>(figure);
    if (curve == nullptr && m_point == 2 && figure->m_kind == kSegment) {
        CMyObj* made = CreateObjectOfKind(IsQuadratic() ? kBezierQuad : kBezier, &m_snapped, 0);
        if (made == nullptr) {
            // No curve to grow: this press starts a new figure instead.
            return StartFigure(flags);
        }
        made->CopyPointsFrom(figure);
        made->RecalcExtent();
        ++m_point;
        m_drag = &DragLastPoint;
        m_drag2 = &DragLastPoint;
        curve = dynamic_cast<CBezObj*>(TakePlace(figure, made));
    } else if (curve != nullptr) {
        if (IsQuadratic()) {
            curve->AppendPoints(&m_snapped, 1);
            ++m_point;
        } else {
            const int n = curve->GetPointCount(0);
            const Ccmplx before = curve->GetPoint(n - 2, 0);
            const Ccmplx last = curve->GetPoint(n - 1, 0);
            // A cubic piece adds two control points and an end. The first mirrors the previous
            // control point through the joint, which avoids a corner: (1,0) before (3,1) gives
            // (5,2). The other two begin at the press, and m_point grows by 3 to match.
            const Ccmplx next[3] = {2.0 * last - before, m_snapped, m_snapped};
            curve->AppendPoints(next, 3);
            m_point += 3;
        }
    } else {
        // Not a figure this stage grows (the segment was finished): a new one.
        return StartFigure(flags);
    }
    if (curve != nullptr) {
        curve->Select();
        curve->Update(false);
        curve->RecalcExtent();
        curve->Update(false);
    }
    return false;
}

void CToolStageBezier::CloseCurve(CMyObj* figure)
{
    auto* curve = dynamic_cast<CBezObj*>(figure);
    if (curve == nullptr)
        return;
    curve->m_closed = 1;
    const int n = curve->GetPointCount(0);
    if (!IsQuadratic() && n >= 2) {
        // The closing cubic ends at point 0 itself, so only its two control points are added. The
        // second mirrors point 1 through point 0: (0,0) and (1,2) give (-1,-2). A quadratic curve
        // gets no points, just the flag.
        const Ccmplx closing[2] = {2.0 * curve->GetPoint(n - 1, 0) - curve->GetPoint(n - 2, 0),
                                   2.0 * curve->GetPoint(0, 0) - curve->GetPoint(1, 0)};
        curve->AppendPoints(closing, 2);
    }
    curve->RecalcExtent();
    curve->Update(false);
}

void CToolStageBezier::BindReleasedVertex(CMyObj* figure, UINT flags)
{
    // The press may have snapped onto the segment that the same press
    // replaced by the curve.
    const SnapRecord press = m_snaps[0].LiveIn(m_doc->m_objects);
    const SnapRecord release = m_snaps[1].LiveIn(m_doc->m_objects);
    if (IsQuadratic())
        BindPolygonStart(press, release, figure, m_point);
    else
        BindCurveEnds(press, release, figure, m_point);
    figure = GetLiveObject();
    if (figure != nullptr)
        figure->Update(false);
    if ((flags & (kShiftFlag | kCtrlFlag)) != 0)
        m_newFigure = 1;
    // On a figure that is still the first segment CloseCurve finds no curve and returns, so Ctrl
    // there ends it as a plain segment.
    if ((flags & kCtrlFlag) != 0 && figure != nullptr)
        CloseCurve(figure);
}
