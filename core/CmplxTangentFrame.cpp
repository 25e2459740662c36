#include "core/CmplxTangentFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Tolerance.h"
#include "core/UnitFrame.h"
#include "core/CmplxElementary.h"
#include "core/CmplxInversion.h"
#include "core/CmplxTangentPolish.h"

namespace {

// A circle this many times larger than the rest of the figure is, near the
// figure, a line.
constexpr double kFarCircleRatio = 1e4;
// A figure is never taken smaller than this share of the distance between
// the two points a line is given by: where all its points and feet meet at
// one place (a point at the crossing of its lines), its lines still set the
// scale.
constexpr double kLineLengthShare = 1e-3;
// Figures drawn larger or smaller than these powers of two keep the
// line-like radius at its ratio to the figure there.
constexpr double kSmallestLineScale = 1.0 / 16;
constexpr double kLargestLineScale = 16;
// Radii from here on (in the frame) may stand for lines.
constexpr double kLineLikeFrom = 1e4;

// How many frames this thread has open: the solvers nest, one reduced
// problem inside another.
thread_local int t_openFrames = 0;

// Lengths by the library's square root: the check needs no more.


double DistanceFromLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a;
    const Ccmplx v = p - a;
    return std::fabs(d.x * v.y - d.y * v.x) / VectorLength(d);
}

struct Extent {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    double longest = 0;

    void Add(const Ccmplx& p)
    {
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    void AddLength(const double& r) { longest = std::fabs(r) > longest ? std::fabs(r) : longest; }
    bool HasPoints() const { return minX <= maxX; }
    double Size() const
    {
        const double extent = maxX - minX > maxY - minY ? maxX - minX : maxY - minY;
        return HasPoints() && extent > longest ? extent : longest;
    }
    Ccmplx Centre() const { return HasPoints() ? Ccmplx((minX + maxX) / 2, (minY + maxY) / 2) : Ccmplx(); }
};

// A given point, else the centre of the smallest circle, else the first
// point of a line.
Ccmplx ReferencePoint(const TangentElement given[], int n)
{
    int circle = -1;
    for (int i = 0; i < n; ++i) {
        if (given[i].kind == TangentElement::kPoint)
            return given[i].p[0];
        if (given[i].kind == TangentElement::kCircle && (circle < 0 || given[i].r < given[circle].r))
            circle = i;
    }
    return circle >= 0 ? given[circle].p[0] : given[0].p[0];
}

void AddElement(Extent& e, const TangentElement& g, const Ccmplx& q, bool far)
{
    switch (g.kind) {
    case TangentElement::kPoint:
        e.Add(g.p[0]);
        break;
    case TangentElement::kLine:
        // Where the line passes, not how far apart its points were taken.
        if (g.p[0] == g.p[1]) {
            e.Add(g.p[0]);
        } else {
            Ccmplx foot;
            ProjectOnLine(foot, q, g.p[0], g.p[1]);
            e.Add(foot);
        }
        break;
    case TangentElement::kCircle:
        if (far && !(g.p[0] == q)) {
            e.Add(g.p[0] + (g.r / VectorLength(q - g.p[0])) * (q - g.p[0]));
        } else {
            e.Add(g.p[0]);
            e.AddLength(g.r);
        }
        break;
    }
}

// The extent that sets the frame (lines by their feet), and the extent of
// all that is drawn (lines by their points), which sets how long a
// line-like solution must be to look straight across the figure.
struct FigureExtents {
    Extent shape;
    Extent drawn;
};

FigureExtents FigureExtent(const TangentElement given[], int n)
{
    const Ccmplx q = ReferencePoint(given, n);
    bool far[TangentFrame::kMaxElements] = {};
    // From the largest circle down: far when it dwarfs the rest.
    int order[TangentFrame::kMaxElements] = {0, 1, 2};
    for (int a = 1; a < n; ++a) {
        for (int b = a; b > 0 && given[order[b]].r > given[order[b - 1]].r; --b)
            std::swap(order[b], order[b - 1]);
    }
    for (int k = 0; k < n; ++k) {
        const int i = order[k];
        if (given[i].kind != TangentElement::kCircle)
            continue;
        Extent rest;
        for (int j = 0; j < n; ++j) {
            if (j != i)
                AddElement(rest, given[j], q, far[j]);
        }
        far[i] = std::fabs(given[i].r) > kFarCircleRatio * rest.Size();
    }
    FigureExtents e;
    for (int j = 0; j < n; ++j) {
        AddElement(e.shape, given[j], q, far[j]);
        AddElement(e.drawn, given[j], q, far[j]);
        if (given[j].kind == TangentElement::kLine) {
            e.shape.AddLength(kLineLengthShare * VectorLength(given[j].p[1] - given[j].p[0]));
            e.drawn.Add(given[j].p[0]);
            e.drawn.Add(given[j].p[1]);
        }
    }
    return e;
}

TangentElement Scaled(const TangentElement& g, const double& factor)
{
    return {g.kind, {factor * g.p[0], factor * g.p[1]}, factor * g.r};
}

bool IsFinite(const Ccmplx& p) { return std::isfinite(p.x) && std::isfinite(p.y); }


} // namespace

TangentFrame::TangentFrame(const TangentElement given[], int n)
    : m_count(std::min(n, kMaxElements))
{
    const FigureExtents extents = FigureExtent(given, m_count);
    const double size = extents.shape.Size();
    m_scale = PowerOfTwoBelow(size);
    m_inverse = 1 / m_scale;
    if (t_openFrames++ > 0) {
        m_lineRadius = kStraightestLineRadius;
    } else {
        const double drawn = std::max(PowerOfTwoBelow(extents.drawn.Size()), m_scale);
        const double outside = kLineCircleRadius * drawn / std::clamp(drawn, kSmallestLineScale, kLargestLineScale);
        m_lineRadius = std::min(In(outside), kStraightestLineRadius);
    }
    for (int i = 0; i < m_count; ++i)
        m_given[i] = Scaled(given[i], m_inverse);
    const Ccmplx centre = extents.shape.Centre();
    m_reference = IsFinite(centre) ? In(centre) : Ccmplx();
    m_size = std::isfinite(size) ? In(size) : 0;
    const double drawn = extents.drawn.Size();
    m_drawnSize = std::max(std::isfinite(drawn) ? In(drawn) : 0, std::max(m_size, 1.0));
}

TangentFrame::~TangentFrame() { --t_openFrames; }

bool IsLineLikeSolution(std::initializer_list<TangentElement> given, const double& radius)
{
    const TangentFrame frame(given.begin(), static_cast<int>(given.size()));
    return !(frame.In(radius) < kLineLikeFrom);
}

namespace {

// What counts as touching in the frame: well above the rounding of the
// reductions and the tolerance they decide their cases with, far below what
// shows in the drawing.
double TouchBound(const double& rho) { return 1e-5 + 100 * s_eps + 1e-8 * std::fabs(rho); }

} // namespace

bool TangentFrame::TouchesElement(int i, const Ccmplx& c, const double& rho) const
{
    const TangentElement& g = m_given[i];
    const double bound = TouchBound(rho);
    switch (g.kind) {
    case TangentElement::kPoint:
        return std::fabs(VectorLength(c - g.p[0]) - rho) <= bound;
    case TangentElement::kLine: {
        const double d = g.p[0] == g.p[1] ? VectorLength(c - g.p[0]) : DistanceFromLine(c, g.p[0], g.p[1]);
        return std::fabs(d - rho) <= bound;
    }
    case TangentElement::kCircle: {
        const double d = VectorLength(c - g.p[0]);
        return std::fmin(std::fabs(d - (rho + g.r)), std::fabs(d - std::fabs(rho - g.r))) <= bound;
    }
    }
    return false;
}

// A line-like circle stands for its tangent where it passes the figure; it
// departs from that line by about (distance along it)² / (2 rho) within the
// figure, and its direction there is known to about the figure's size / rho.
bool TangentFrame::TouchesElementAsLine(int i, const Ccmplx& c, const double& rho) const
{
    const double along = VectorLength(c - m_reference);
    if (!(along > 0))
        return false;
    const Ccmplx n = (1 / along) * (c - m_reference);
    const Ccmplx foot = c - rho * n;
    const double reach = 2 * std::fmax(m_size, 1.0);
    const double bound = TouchBound(0) + 2 * reach * reach / rho;
    const TangentElement& g = m_given[i];
    switch (g.kind) {
    case TangentElement::kPoint:
        return std::fabs(Dot(n, g.p[0] - foot)) <= bound;
    case TangentElement::kCircle:
        return std::fabs(std::fabs(Dot(n, g.p[0] - foot)) - g.r) <= bound;
    case TangentElement::kLine: {
        // Parallel lines touch at infinity.
        const Ccmplx d = g.p[1] - g.p[0];
        const double length = VectorLength(d);
        return length > 0 && std::fabs(Dot(n, d)) / length <= 100 * s_eps + 2 * reach / rho;
    }
    }
    return false;
}

bool TangentFrame::Touches(const Ccmplx& c, const double& rho) const
{
    // A circle shrunk to a point, for the figure as drawn, touches whatever
    // passes there: no solution.
    if (!IsFinite(c) || !std::isfinite(rho) || rho < s_eps * m_drawnSize)
        return false;
    for (int i = 0; i < m_count; ++i) {
        if (!TouchesElement(i, c, rho) && !(rho >= kLineLikeFrom && TouchesElementAsLine(i, c, rho)))
            return false;
    }
    return true;
}

int TangentFrame::Keep(Ccmplx centres[], double radii[], int n) const
{
    const int kept = KeepTouching(centres, radii, n);
    for (int i = 0; i < kept; ++i) {
        if (m_count == kMaxElements && radii[i] < kLineLikeFrom)
            PolishTangentCircle(m_given, centres[i], radii[i]);
        centres[i] = Out(centres[i]);
        radii[i] = Out(radii[i]);
    }
    return kept;
}

int TangentFrame::KeepTouching(Ccmplx centres[], double radii[], int n) const
{
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!Touches(centres[i], radii[i]))
            continue;
        centres[kept] = centres[i];
        radii[kept] = radii[i];
        ++kept;
    }
    return kept;
}

namespace {

// Solutions of two reductions this close (in the frame, for a circle of
// radius 1) are one: far above what the reductions lose, far below the gap
// between two solutions of a figure not all but degenerate.
constexpr double kSameSolution = 1e-4;

} // namespace

int TangentFrame::AppendMissing(Ccmplx centres[], double radii[], int n, int capacity, const Ccmplx more[],
                                const double moreRadii[], int m) const
{
    for (int j = 0; j < m && n < capacity; ++j) {
        if (!Touches(more[j], moreRadii[j]))
            continue;
        bool known = false;
        for (int i = 0; i < n && !known; ++i) {
            known = VectorLength(centres[i] - more[j]) + std::fabs(radii[i] - moreRadii[j])
                <= kSameSolution * (1 + std::fabs(moreRadii[j]));
        }
        if (known)
            continue;
        centres[n] = more[j];
        radii[n] = moreRadii[j];
        ++n;
    }
    return n;
}

int TangentFrame::KeepRecords(Ccmplx pairs[], int n) const
{
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const Ccmplx centre = pairs[2 * i];
        const Ccmplx on = pairs[2 * i + 1];
        if (!IsFinite(on) || !Touches(centre, VectorLength(centre - on)))
            continue;
        pairs[2 * kept] = Out(centre);
        pairs[2 * kept + 1] = Out(on);
        ++kept;
    }
    return kept;
}

int TangentFrame::KeepTangentLines(Ccmplx pairs[], int n) const
{
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const Ccmplx a = pairs[2 * i];
        const Ccmplx b = pairs[2 * i + 1];
        bool touches = IsFinite(a) && IsFinite(b) && !(a == b);
        for (int j = 0; j < m_count && touches; ++j) {
            const TangentElement& g = m_given[j];
            touches = std::fabs(DistanceFromLine(g.p[0], a, b) - g.r) <= TouchBound(g.r);
        }
        if (!touches)
            continue;
        pairs[2 * kept] = Out(a);
        pairs[2 * kept + 1] = Out(b);
        ++kept;
    }
    return kept;
}
