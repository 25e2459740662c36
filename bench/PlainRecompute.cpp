/*
 * Builds and recomputes two dependency figures in two ways. In the object engine, Make links each
 * new object to its masters, MakePlan collects what depends on the dragged point, and Move updates
 * that plan in order while gathering a dirty rectangle. The sweeps do the same arithmetic over
 * arrays, with the dependency order fixed by the index. A plan must be made before the first Move
 * and again after the figure changes.
 */
#include "PlainRecompute.h"

#include <algorithm>
#include <cmath>

namespace plain {

namespace {

// The benchmark's sheet: 50 pixels a unit, the origin at (600, 450).
constexpr double kScale = 50;
constexpr double kOriginX = 600;
constexpr double kOriginY = 450;
constexpr double kFarthest = 1e6;

// Clamped to a million pixels either way before rounding, because lround has no defined result for
// values that do not fit a long.
long ToPixel(double v) { return std::lround(std::clamp(v, -kFarthest, kFarthest)); }

Vec2 Halfway(const Vec2& a, const Vec2& b) { return {a.x + 0.5 * (b.x - a.x), a.y + 0.5 * (b.y - a.y)}; }

class Segment : public TwoPointObject {
public:
    Segment(const Point* first, const Point* second) : m_first(first), m_second(second) {}
    void Update() override
    {
        a = m_first->at;
        b = m_second->at;
    }

private:
    const Point* m_first;
    const Point* m_second;
};

class Midpoint : public Point {
public:
    explicit Midpoint(const TwoPointObject* carrier) : m_carrier(carrier) {}
    void Update() override { at = Halfway(m_carrier->a, m_carrier->b); }

private:
    const TwoPointObject* m_carrier;
};

// Carries the side's direction over to the through point: with the side from (0, 0) to (2, 1) and
// the point at (0, 3), b becomes (2, 4).
class Parallel : public TwoPointObject {
public:
    Parallel(const TwoPointObject* side, const Point* through) : m_side(side), m_through(through) {}
    void Update() override
    {
        a = m_through->at;
        b = {a.x + m_side->b.x - m_side->a.x, a.y + m_side->b.y - m_side->a.y};
    }

private:
    const TwoPointObject* m_side;
    const Point* m_through;
};

// The engine owns the object, while masters hold bare pointers to it. These stay valid when the
// objects vector grows, since only the unique_ptrs move. Masters must be made first, because
// MakePlan relies on the order of making.
template <class T, class... Args>
T* Make(Engine& e, std::initializer_list<Object*> masters, Args... args)
{
    auto obj = std::make_unique<T>(args...);
    for (Object* m : masters)
        m->dependants.push_back(obj.get());
    e.objects.push_back(std::move(obj));
    return static_cast<T*>(e.objects.back().get());
}

Point* FreePoint(Engine& e, const Vec2& at)
{
    Point* p = Make<Point>(e, {});
    p->at = at;
    return p;
}

} // namespace

void Rect::Grow(const Rect& r)
{
    // An empty rectangle, such as a fresh one, is replaced and not merged; otherwise the pixel (0,
    // 0) would be drawn into every dirty area.
    if (right <= left || bottom <= top) {
        *this = r;
        return;
    }
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
}

// World y points up and pixel y down, so the larger y gives the top. The box of (-1, 0) and (1, 0)
// becomes left 550, right 650, top 450, and bottom 450 widened to 451.
Rect ScreenRect(const Vec2& a, const Vec2& b)
{
    Rect r{ToPixel(kOriginX + kScale * std::min(a.x, b.x)), ToPixel(kOriginY - kScale * std::max(a.y, b.y)),
           ToPixel(kOriginX + kScale * std::max(a.x, b.x)), ToPixel(kOriginY - kScale * std::min(a.y, b.y))};
    // A point or an upright or level line would have no width or height, and Grow would take such
    // a rectangle for an empty one.
    if (r.right == r.left)
        ++r.right;
    if (r.bottom == r.top)
        ++r.bottom;
    return r;
}

void Engine::MakePlan()
{
    // A new number for each plan makes all older marks stale without a pass to clear them. It is
    // shared by all engines and starts at 1, since objects begin with mark 0.
    static unsigned mark = 0;
    ++mark;
    std::vector<Object*> open{dragged};
    while (!open.empty()) {
        Object* obj = open.back();
        open.pop_back();
        for (Object* d : obj->dependants) {
            // An object can be reached along several paths, as a chain's points feed two segments;
            // the mark lets it be opened once.
            if (d->visitMark != mark) {
                d->visitMark = mark;
                open.push_back(d);
            }
        }
    }
    // A master is always made before its dependants: the order of making is
    // an order to visit them in.
    plan.clear();
    for (const std::unique_ptr<Object>& obj : objects)
        if (obj->visitMark == mark)
            plan.push_back(obj.get());
}

// Needs a current plan. The result covers the dependants' new boxes, without their old ones or the
// dragged point's own.
Rect Engine::Move(const Vec2& to)
{
    dragged->at = to;
    Rect dirty;
    for (Object* obj : plan) {
        obj->Update();
        dirty.Grow(obj->Bounds());
    }
    return dirty;
}

Rect Engine::FirstMove(const Vec2& to)
{
    MakePlan();
    return Move(to);
}

void MakeMidpointChain(Engine& e, int n)
{
    Point* older = FreePoint(e, {-1, 0});
    Point* newer = FreePoint(e, {1, 0});
    e.dragged = newer;
    // Each round adds a segment and its midpoint, hence 2 * n dependants. With the dragged point
    // at x = 1, updating gives midpoints at 0, 0.5, 0.25 and so on. Until the first Move they stay
    // at their default (0, 0).
    for (int i = 0; i < n; ++i) {
        auto* segment = Make<Segment>(e, {newer, older}, newer, older);
        Point* middle = Make<Midpoint>(e, {segment}, segment);
        older = newer;
        newer = middle;
    }
    e.dependants = 2 * n;
    e.MakePlan();
}

void MakeParallelFan(Engine& e, int n)
{
    // The side has no masters and does not hang on the dragged point, so it never enters the plan.
    auto* side = Make<TwoPointObject>(e, {});
    side->b = {2, 1};
    Point* through = FreePoint(e, {0, 3});
    e.dragged = through;
    for (int i = 0; i < n; ++i)
        Make<Parallel>(e, {side, through}, side, through);
    e.dependants = n;
    e.MakePlan();
}

void DependantPoints(const Engine& e, int i, Vec2& first, Vec2& second)
{
    const Object* obj = e.plan[static_cast<size_t>(i)];
    if (const auto* p = dynamic_cast<const Point*>(obj)) {
        first = second = p->at;
        return;
    }
    // i must be a valid index of the plan. What is not a Point there is a Segment or a Parallel,
    // so the cast holds.
    const auto* two = static_cast<const TwoPointObject*>(obj);
    first = two->a;
    second = two->b;
}

MidpointSweep::MidpointSweep(int n)
    : points(static_cast<size_t>(n) + 2), segmentA(static_cast<size_t>(n)), segmentB(static_cast<size_t>(n))
{
    points[0] = {-1, 0};
    points[1] = {1, 0};
}

Rect MidpointSweep::Move(const Vec2& to)
{
    points[1] = to;
    Rect dirty;
    const size_t n = segmentA.size();
    for (size_t i = 0; i < n; ++i) {
        segmentA[i] = points[i + 1];
        segmentB[i] = points[i];
        dirty.Grow(ScreenRect(segmentA[i], segmentB[i]));
        // Stored at i + 2, where the next round reads it as its newer end; the rounds therefore
        // cannot be reordered.
        points[i + 2] = Halfway(segmentA[i], segmentB[i]);
        dirty.Grow(ScreenRect(points[i + 2], points[i + 2]));
    }
    return dirty;
}

ParallelSweep::ParallelSweep(int n) : lineA(static_cast<size_t>(n)), lineB(static_cast<size_t>(n)) {}

Rect ParallelSweep::Move(const Vec2& to)
{
    through = to;
    Rect dirty;
    // The side does not move with the point, so its direction is taken once for all lines.
    const Vec2 d{sideB.x - sideA.x, sideB.y - sideA.y};
    for (size_t i = 0; i < lineA.size(); ++i) {
        lineA[i] = through;
        lineB[i] = {through.x + d.x, through.y + d.y};
        dirty.Grow(ScreenRect(lineA[i], lineB[i]));
    }
    return dirty;
}

} // namespace plain
