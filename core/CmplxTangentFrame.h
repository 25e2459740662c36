#pragma once
// The unit frame of the tangent-circle solvers and the check of their
// solutions.
//
// The elementary routines compare raw lengths and products with fixed bounds
// (eps, and the 1e-4 side product), and the reductions invert with radius 1.
// Each solver therefore works on a copy of its figure scaled by a power of
// two to a size between 1 and 2: there the bounds and the inversion radius
// are relative to the figure, so a figure and any enlargement of it give the
// same solutions. Scaling by a power of two is exact, so a figure that is
// already of that size is solved exactly as given.
//
// Before the solutions leave the frame, each one is checked against the
// given elements and dropped unless it touches every one of them.
#include <initializer_list>

#include "core/Cmplx.h"
#include "platform/NonCopyable.h"

// A given element of a tangency problem: a point p[0], the line p[0] p[1],
// or the circle with centre p[0] and radius r.
struct TangentElement {
    enum Kind { kPoint, kLine, kCircle };
    Kind kind = kPoint;
    Ccmplx p[2];
    double r = 0;
};

inline TangentElement TangentPoint(const Ccmplx& p) { return {TangentElement::kPoint, {p, p}, 0}; }
inline TangentElement TangentLine(const Ccmplx line[2]) { return {TangentElement::kLine, {line[0], line[1]}, 0}; }
inline TangentElement TangentLine(const Ccmplx& a, const Ccmplx& b) { return {TangentElement::kLine, {a, b}, 0}; }
inline TangentElement TangentCircle(const Ccmplx& c, const double& r) { return {TangentElement::kCircle, {c, c}, r}; }

// The radius, in a frame, of the straightest line-like circle that rounding
// allows: the radius of a line-like solution of a reduced problem. Such a
// circle departs in direction from its line by about the figure's size over
// its radius, and loses to rounding about the radius times the machine
// epsilon; both are near 1e-8 here. A larger circle is a line to rounding.
inline constexpr double kStraightestLineRadius = 1e8;

class TangentFrame : private CNonCopyable {
public:
    static constexpr int kMaxElements = 3;

    // The frame of the figure of the n (at most 3) given elements. The size
    // of a figure is the extent of its points, of the feet of a point of it on
    // its lines and of its circles, and at least a thousandth of the length
    // between the points of a line; a circle far larger than the rest (such as
    // a line-like circle) counts by its point nearest the rest.
    TangentFrame(const TangentElement given[], int n);
    ~TangentFrame();

    // The given elements in the frame.
    const TangentElement& operator[](int i) const { return m_given[i]; }
    Ccmplx In(const Ccmplx& p) const { return m_inverse * p; }
    double In(const double& length) const { return m_inverse * length; }
    Ccmplx Out(const Ccmplx& p) const { return m_scale * p; }
    double Out(const double& length) const { return m_scale * length; }
    // The radius of a line-like solution in the frame. The frame a solver is
    // called in gives kLineCircleRadius to its caller for figures drawn (lines
    // by their points) of a size from 1/16 to 32; beyond that it keeps its
    // ratio to the figure there, so the stand-in stays as straight across the
    // figure, though never more than rounding allows. A frame opened while
    // another is open belongs to a reduced problem, whose solutions go back
    // through the solver that opened it: there the radius is fixed in the
    // frame itself, at the straightest stand-in that rounding allows.
    double LineRadius() const { return m_lineRadius; }

    // Whether the circle (c, rho) of the frame touches every given element.
    bool Touches(const Ccmplx& c, const double& rho) const;
    // The solutions in slots 0 to n - 1, in the frame, that touch every
    // given element, in their order and mapped out of the frame. Returns how
    // many were kept.
    int Keep(Ccmplx centres[], double radii[], int n) const;
    // The solutions in slots 0 to n - 1, in the frame, that touch every
    // given element, moved in their order to the first slots and left in the
    // frame. Returns how many.
    int KeepTouching(Ccmplx centres[], double radii[], int n) const;
    // Appends after the n solutions of the frame, all of which touch, those
    // of the m more that touch and are none of them, up to capacity, for a
    // second reduction of the same problem. Returns the new count.
    int AppendMissing(Ccmplx centres[], double radii[], int n, int capacity, const Ccmplx more[],
                      const double moreRadii[], int m) const;
    // The same for records (centre, point on the circle), mapped out.
    int KeepRecords(Ccmplx pairs[], int n) const;
    // The same for common tangent lines (point pairs) of the two given
    // circles, mapped out.
    int KeepTangentLines(Ccmplx pairs[], int n) const;

private:
    bool TouchesElement(int i, const Ccmplx& c, const double& rho) const;
    bool TouchesElementAsLine(int i, const Ccmplx& c, const double& rho) const;

    TangentElement m_given[kMaxElements];
    int m_count = 0;
    double m_scale = 1;
    double m_inverse = 1;
    double m_lineRadius = 0;
    // Where a line-like solution is read as a line: its point nearest here.
    Ccmplx m_reference;
    double m_size = 0;
    // The size of the figure as drawn, its lines by their points; at least 1.
    double m_drawnSize = 1;
};

// Whether a solution of the radius for the figure of the given elements is
// a line-like one, a stand-in for a line, rather than a circle: its radius
// in the figure's frame is one that may stand for a line.
bool IsLineLikeSolution(std::initializer_list<TangentElement> given, const double& radius);

// Solves a problem in the unit frame of its given elements: solve(frame)
// writes the solutions of the frame to the outputs and returns their count;
// those that touch every element come back, in order, mapped out.
template <class Solve>
int SolveInUnitFrame(std::initializer_list<TangentElement> given, Ccmplx outCentres[], double outRadii[], Solve solve)
{
    const TangentFrame frame(given.begin(), static_cast<int>(given.size()));
    return frame.Keep(outCentres, outRadii, solve(frame));
}
