// The samplers of multi-component curves: images of figures under maps with
// singular points, parameter curves, traced loci, and the recognition of a
// traced component as a simpler object.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/Conic.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxRect.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "figures/Trans.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectFactory.h"
#include "platform/Messages.h"
#include "core/Cmplx.h"

namespace {



bool HalfInsideView(const Ccmplx& p)
{
    const double half[2] = {p.x / 2, p.y / 2};
    return IsInsideWorldRectXY(half);
}

// The positions of a figure, visited forwards and one back at a time; each
// generated position is made from the previous one, never kept in an array.
class PositionWalk {
public:
    virtual ~PositionWalk() = default;
    int Count() const { return m_count; }
    const Ccmplx& At(int k)
    {
        while (m_index < k) {
            Forward();
            ++m_index;
        }
        while (m_index > k) {
            Back();
            --m_index;
        }
        return m_position;
    }

protected:
    virtual void Forward() = 0;
    virtual void Back() = 0;

    int m_count = 0;
    int m_index = 0;
    Ccmplx m_position;
};

class ArrayWalk : public PositionWalk {
public:
    ArrayWalk(const Ccmplx* points, int n) : m_points(points)
    {
        m_count = points != nullptr ? std::max(n, 0) : 0;
        if (m_count > 0)
            m_position = points[0];
    }

protected:
    void Forward() override { m_position = m_points[m_index + 1]; }
    void Back() override { m_position = m_points[m_index - 1]; }

private:
    const Ccmplx* m_points;
};

// n + 1 positions from a to b.
class LinearWalk : public PositionWalk {
public:
    LinearWalk(const Ccmplx& a, const Ccmplx& b, int n) : m_step((1.0 / n) * (b - a))
    {
        m_count = n + 1;
        m_position = a;
    }

protected:
    void Forward() override { m_position = m_position + m_step; }
    void Back() override { m_position = m_position - m_step; }

private:
    Ccmplx m_step;
};

// n + 1 positions: start turned about centre by k angle / n.
class RotatingWalk : public PositionWalk {
public:
    RotatingWalk(const Ccmplx& centre, const Ccmplx& start, const double& angle, int n)
        : m_centre(centre), m_turn(std::cos(angle / n), std::sin(angle / n))
    {
        m_count = n + 1;
        m_position = start;
    }

protected:
    void Forward() override { m_position = m_centre + (m_position - m_centre) * m_turn; }
    void Back() override { m_position = m_centre + (m_position - m_centre) * Ccmplx(m_turn.x, -m_turn.y); }

private:
    Ccmplx m_centre;
    Ccmplx m_turn;
};

Ccmplx MapOne(CTranSingular* t, const Ccmplx& p)
{
    Ccmplx out = p;
    t->Apply(p, &out, 1);
    return out;
}

// The image runs of one sequence of positions, appended to the curve.
void MapPositions(CMultiPoly& curve, CTranSingular* t, PositionWalk& walk)
{
    const int n = walk.Count();
    int k = 0;
    bool haveEarlier = false;
    Ccmplx earlier;
    while (k < n) {
        // Look for a start: two consecutive mapped positions that continue.
        int start = -1;
        while (k < n) {
            if (t->IsSingular(walk.At(k))) {
                haveEarlier = false; // a run never starts on a singular position
                ++k;
                continue;
            }
            if (k == n - 1 && !haveEarlier)
                return; // a single position never makes a run
            const Ccmplx q = MapOne(t, walk.At(k));
            if (haveEarlier && curve.ContinuesImage(q, earlier)) {
                start = k - 1;
                break;
            }
            earlier = q;
            haveEarlier = true;
            ++k;
        }
        if (start < 0)
            return;
        // Collect the run.
        Compo::ResetScratch();
        k = start;
        Ccmplx previous = MapOne(t, walk.At(k));
        Ccmplx image = previous;
        bool broken = false;
        for (;;) {
            if (!curve.ContinuesImage(image, previous)) {
                broken = true;
                break;
            }
            Compo::AppendToScratch(image);
            previous = image;
            if (++k >= n || t->IsSingular(walk.At(k)))
                break;
            image = MapOne(t, walk.At(k));
        }
        curve.AdoptCompo(Compo::TakeScratch(0));
        haveEarlier = false;
        if (broken) {
            // The position where the run broke gives the next search its
            // first earlier image.
            earlier = image;
            haveEarlier = true;
            k = std::max(k, start) + 1;
        }
    }
}

bool IsCircleKindClass(CMyObj* obj)
{
    return dynamic_cast<CCircleObj*>(obj) != nullptr && dynamic_cast<CPointObj*>(obj) == nullptr;
}

// The replacement of a recognised curve: named as the curve, in its place
// in its document; the curve is deleted.
CMyObj* PutInPlaceOf(CMultiPoly* curve, CMyObj* made, bool* replaced)
{
    made->m_name = curve->m_name;
    made->RecalcExtent();
    CDrawingBase* doc = curve->m_doc;
    if (doc != nullptr) {
        made->m_doc = doc;
        doc->AddObject(made);
        doc->DeleteObject(curve);
    }
    made->Update(false);
    *replaced = true;
    return made;
}

CMyObj* MakeAt(int kind, const Ccmplx& at) { return CreateObjectOfKind(kind, &at, 0); }

// The curve's first component when it holds at least least points; null
// otherwise.
const Compo* FirstCompoOfAtLeast(const CMultiPoly& curve, int least)
{
    const Compo* c = curve.GetCompo(0);
    return c != nullptr && c->m_count >= least ? c : nullptr;
}

// A trace seen from its first point in units of its extent (max-norm): a
// point lies on a recognised figure when its distance is below the identity
// bound in these units, so that a trace is taken for a figure by its shape
// alone, at every size. The equation of a conic through points in this
// frame also keeps coefficients of a size that does not follow the fourth
// power of the trace's size, nor lose the figure to the rounding of its
// distance from the origin.
struct TraceFrame {
    explicit TraceFrame(const Compo& c) : origin(c.m_points[0])
    {
        for (int i = 1; i < c.m_count; ++i)
            span = std::max(span, MaxNorm(c.m_points[i], origin));
    }
    Ccmplx ToLocal(const Ccmplx& q) const { return (1 / span) * (q - origin); }
    bool IsNegligible(double length) const { return IsBelowEps(length / span); }
    Ccmplx origin;
    double span = 0;
};

// The distance of q from the conic k to first order, |k(q)| / |grad k(q)|:
// the measure of the equation's value as a length, whatever the scale of
// the coefficients. A point where the gradient vanishes is on the conic only
// when the value is zero.
double DistanceToConicNear(const double k[6], const Ccmplx& q)
{
    const double value = EvaluateConic(k, q);
    const Ccmplx gradient(2 * k[0] * q.x + k[2] * q.y + k[3], 2 * k[1] * q.y + k[2] * q.x + k[4]);
    const double g = gradient.Abs();
    if (g == 0)
        return value == 0 ? 0.0 : HUGE_VAL;
    return std::fabs(value) / g;
}

// A recognised circle or line: made at its point 0, point 1 := second, in
// the curve's place; the curve itself when none could be made.
CMyObj* PutTwoPointShapeInPlaceOf(CMultiPoly* curve, CMyObj* made, const Ccmplx& second, bool* replaced)
{
    if (made == nullptr)
        return curve;
    made->SetPoint(1, second);
    return PutInPlaceOf(curve, made, replaced);
}

} // namespace

bool CMultiPoly::ContinuesImage(const Ccmplx& next, const Ccmplx& prev) const
{
    return MaxNorm(next, prev) < m_interGap && HalfInsideView(prev);
}

void CMultiPoly::MapThrough(CTranSingular* t, CMyObj* source)
{
    if (t == nullptr || source == nullptr)
        return;
    const int n = std::max(s_nrCompoPts, 1);
    if (auto* curve = dynamic_cast<CMultiPoly*>(source)) {
        for (int c = 0; c < curve->GetCompoCount(); ++c) {
            const Compo* compo = curve->GetCompo(c);
            ArrayWalk walk(compo->m_points, compo->m_count);
            MapPositions(*this, t, walk);
        }
        return;
    }
    const int pointCount = source->GetPointCount(0);
    if (dynamic_cast<CArcObj*>(source) != nullptr && pointCount >= 3) {
        const Ccmplx c = source->GetPoint(0, 0), s = source->GetPoint(1, 0), e = source->GetPoint(2, 0);
        RotatingWalk walk(c, s, OrientedAngle(c, s, e, true), n);
        MapPositions(*this, t, walk);
        return;
    }
    if (IsCircleKindClass(source) && pointCount >= 2) {
        RotatingWalk walk(source->GetPoint(0, 0), source->GetPoint(1, 0), kTwoPi, n);
        MapPositions(*this, t, walk);
        return;
    }
    const int kind = source->m_kind;
    if ((kind == kSegment || kind == kHalfLine || kind == kLine) && pointCount >= 2) {
        const Ccmplx a = source->GetPoint(0, 0), b = source->GetPoint(1, 0);
        Ccmplx ends[2] = {a, b};
        if (kind != kSegment) {
            ends[0] = ends[1] = a; // a line that misses the view keeps them equal
            if (kind == kHalfLine)
                ClipRayToRect(a, b, s_worldCorner1, s_worldCorner2, ends);
            else
                ClipLineToRect(a, b, s_worldCorner1, s_worldCorner2, ends);
            if (ends[0].x == ends[1].x && ends[0].y == ends[1].y)
                return;
        }
        LinearWalk walk(ends[0], ends[1], n);
        MapPositions(*this, t, walk);
        return;
    }
    ArrayWalk walk(source->GetPoints(0), pointCount);
    MapPositions(*this, t, walk);
}

void CMultiPoly::SampleParametric(CMyObj* owner, ParameterEvaluator evaluate, const double* t0, const double* t1,
                                  int n)
{
    if (evaluate == nullptr || t0 == nullptr || t1 == nullptr || n < 1)
        return;
    const double end = *t1;
    const double dt = (end - *t0) / n;
    if (!(dt > 0) || !std::isfinite(dt))
        return; // an empty or reversed interval has no curve
    const auto at = [&](double u) { return evaluate(owner, u); };
    double start = *t0;
    double t = *t0;
    while (t <= end) {
        // Find a start.
        double u = start - dt + 1e-10;
        bool found = false;
        while (true) {
            u += dt;
            if (u > end)
                break;
            const Ccmplx a = at(u), b = at(u + dt);
            if (MaxNorm(a, b) < m_interGap && HalfInsideView(b)) {
                found = true;
                break;
            }
        }
        if (!found)
            return;
        // Collect the run.
        Compo::ResetScratch();
        t = u;
        Ccmplx p = at(t), q = at(t + dt);
        while (MaxNorm(p, q) < m_interGap && HalfInsideView(q)) {
            Compo::AppendToScratch(p);
            t += dt;
            p = q;
            if (t > end)
                break;
            q = at(t + dt);
        }
        if (std::fabs(t - end) <= dt + 1e-11) {
            const Ccmplx last = at(end);
            if (HalfInsideView(last))
                Compo::AppendToScratch(last);
        }
        AdoptCompo(Compo::TakeScratch(0));
        // The next search starts one step on, so every pass advances.
        start = std::max(t, u + dt);
        t = start;
    }
}

void CMultiPoly::AppendLocusPoint(const Ccmplx& p, Compo** current)
{
    if (current == nullptr || *current == nullptr)
        return;
    Compo* c = *current;
    if (c->m_count > 0 && MaxNorm(p, c->m_points[c->m_count - 1]) >= m_geoGap) {
        if (c->m_count == 1) {
            c->m_points[0] = p;
            return;
        }
        c->m_closed = 0;
        Compo* next = NextCompo(c);
        if (next == nullptr)
            return;
        next->Add(p);
        *current = next;
        return;
    }
    c->Add(p);
    ExtendTopLeft(p, m_a);
    ExtendBottomRight(p, m_b);
}

Compo* CMultiPoly::NextCompo(Compo* c)
{
    POSITION pos = c != nullptr ? m_compoList.Find(c) : nullptr;
    if (pos != nullptr) {
        m_compoList.GetNext(pos);
        if (pos != nullptr)
            return static_cast<Compo*>(m_compoList.GetAt(pos));
        auto* made = new (std::nothrow) Compo();
        if (made != nullptr) {
            made->Reserve(std::max(s_nrCompoPts, 1));
            made->m_count = 0;
            m_compoList.AddTail(made);
            return made;
        }
    }
    ShowMessage("Could not create new compo", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}

int CMultiPoly::PruneLocus()
{
    POSITION pos = m_compoList.GetHeadPosition();
    while (pos != nullptr && m_compoList.GetCount() > 1) {
        const POSITION at = pos;
        auto* c = static_cast<Compo*>(m_compoList.GetNext(pos));
        if (c->m_count < s_minLocusPoints) {
            m_compoList.RemoveAt(at);
            delete c;
        }
    }
    if (m_compoList.GetCount() == 1) {
        Compo* c = GetCompo(0);
        c->m_closed = c->m_count == 0 || MaxNorm(c->m_points[0], c->m_points[c->m_count - 1]) < m_geoGap ? 1 : 0;
    }
    return m_compoList.GetCount();
}

CMyObj* CMultiPoly::RecogniseCircle(bool* replaced)
{
    *replaced = false;
    const Compo* c = FirstCompoOfAtLeast(*this, 5);
    if (c == nullptr)
        return this;
    const Ccmplx* p = c->m_points;
    const TraceFrame frame(*c);
    if (frame.span == 0)
        return this;
    Ccmplx centre;
    double r = 0;
    if (!Circumcircle(p[0], p[1], p[2], centre, r))
        return this;
    for (int i = 3; i < c->m_count; ++i)
        if (!frame.IsNegligible(DistanceToCircle(p[i], centre, r)))
            return this;
    return PutTwoPointShapeInPlaceOf(this, MakeAt(kCircle, centre), p[3], replaced);
}

CMyObj* CMultiPoly::RecogniseConic(bool* replaced)
{
    *replaced = false;
    const Compo* c = FirstCompoOfAtLeast(*this, 7);
    if (c == nullptr)
        return this;
    const Ccmplx* p = c->m_points;
    const TraceFrame frame(*c);
    if (frame.span == 0)
        return this;
    Ccmplx local[5];
    for (int i = 0; i < 5; ++i)
        local[i] = frame.ToLocal(p[i]);
    double k[6];
    ConicThroughFivePoints(local, k);
    bool any = false;
    for (double v : k) {
        if (!std::isfinite(v))
            return this;
        any = any || v != 0;
    }
    if (!any)
        return this; // four collinear points give no conic
    for (int i = 5; i < c->m_count; ++i)
        if (!IsBelowEps(DistanceToConicNear(k, frame.ToLocal(p[i]))))
            return this;
    auto* conic = dynamic_cast<CConic*>(MakeAt(kEllipse, p[5]));
    if (conic == nullptr)
        return this;
    CConic* result = conic->SetThroughFivePoints(p);
    if (result != conic) {
        CopyStyle(result, conic);
        delete conic;
    }
    return PutInPlaceOf(this, result, replaced);
}

CMyObj* CMultiPoly::RecogniseLine(bool* replaced)
{
    *replaced = false;
    const Compo* c = FirstCompoOfAtLeast(*this, 4);
    if (c == nullptr)
        return this;
    const Ccmplx* p = c->m_points;
    const TraceFrame frame(*c);
    if (frame.span == 0 || frame.IsNegligible((p[1] - p[0]).Abs()))
        return this;
    for (int i = 2; i < c->m_count; ++i)
        if (!frame.IsNegligible(DistanceToLine(p[i], p[1], p[0])))
            return this;
    return PutTwoPointShapeInPlaceOf(this, MakeAt(kLine, p[0]), p[2], replaced);
}

CMyObj* CMultiPoly::ConvertToPolygon(bool* replaced)
{
    *replaced = false;
    const Compo* c = GetCompo(0);
    if (GetCompoCount() != 1 || c->m_count < 4)
        return this;
    CMyObj* poly = MakeAt(c->IsClosed() ? kCloPoly : kPoly, c->m_points[0]);
    if (poly == nullptr)
        return this;
    if (auto* polyline = dynamic_cast<CPoly*>(poly))
        polyline->SetPointCount(c->m_count);
    if (poly->GetPointCount(0) != c->m_count) {
        poly->Delete();
        return this; // no room for the points
    }
    poly->SetPoints(c->m_points, c->m_count);
    return PutInPlaceOf(this, poly, replaced);
}
