// Circles and arcs drawn at every size from 1e-3 to 1e4, near the origin and
// away from it: the decisions a circle makes about a point or a line (on the
// circle, at the centre, through the centre) and the ones an arc makes when
// it is dragged or laid on a circle are taken relative to the radius, so a
// small figure behaves as a unit one and a large one does not lose its
// degenerate cases.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/MyException.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "core/CmplxElementary.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/FigureTest.h"
#include "support/ScaleTestSupport.h"

namespace circlearcscale {

using scaletest::Random;

class CircleArcScaleTest : public kvltest::FigureTest {
protected:
    CCircleObj* AddCircle(const Ccmplx& c, double r, const Ccmplx& direction = {1, 0})
    {
        auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &c, 0));
        circle->SetPoint(1, c + r * direction);
        circle->RecalcExtent();
        return AddToDocument(circle);
    }
    CMyObj* AddPoint(const Ccmplx& at) { return AddToDocument(CreateObjectOfKind(kPoint, &at, 0)); }
    CMyObj* AddLine(const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* line = CreateObjectOfKind(kLine, &a, 0);
        line->SetPoint(1, b);
        line->RecalcExtent();
        return AddToDocument(line);
    }
    // Centre c, radius r, from the direction `from` by `angle` (below a
    // half turn).
    CArcObj* AddArc(const Ccmplx& c, double r, double from, double angle)
    {
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &c, 0));
        const Ccmplx s = c + r * Ccmplx(std::cos(from), std::sin(from));
        arc->SetByAngleDirection(c, s, s.RotateAbout(c, angle));
        arc->RecalcExtent();
        return AddToDocument(arc);
    }
};

// Each size, near the origin and far from it, the figures drawn from the
// generator's sequence of that number.
template <typename Body>
void ForEverySizeAndPlace(unsigned sequence, Body body)
{
    Random random(sequence);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 2; ++k) {
            const Ccmplx place = random.Place(size, k);
            SCOPED_TRACE(scaletest::Where(size, place, k));
            body(size, place, random);
        }
}

TEST_F(CircleArcScaleTest, APointATwoThousandthOfTheRadiusOffTheCircleIsOffItAtEverySize)
{
    ForEverySizeAndPlace(11, [&](double r, const Ccmplx& c, Random& random) {
        CCircleObj* circle = AddCircle(c, r, random.Direction());
        // A free point is bound where it lies, at its angle from the circle point.
        CMyObj* free = AddPoint(c + 3 * r * random.Direction());
        CMyObj* list[] = {free};
        ASSERT_TRUE(circle->PutPointsOn(list, 1));
        ASSERT_NE(free->m_scheme, nullptr);
        EXPECT_NEAR(free->GetPoint(0, 0).Distance(c), r, 1e-12 * (r + c.Distance(Ccmplx())));
        // Bound already and on the circle: accepted as it is.
        EXPECT_NO_THROW(circle->PutPointsOn(list, 1));
        // Bound and a two-thousandth of the radius off: refused.
        CCircleObj* wider = AddCircle(c, r * 1.0005);
        EXPECT_THROW(wider->PutPointsOn(list, 1), CMyException);
    });
}

TEST_F(CircleArcScaleTest, TheInverseIsALineOnlyForACircleThroughTheCentreAtEverySize)
{
    ForEverySizeAndPlace(12, [&](double r, const Ccmplx& c, Random& random) {
        const Ccmplx u = random.Direction();
        CCircleObj* circle = AddCircle(c, r, random.Direction());
        const double power = 0.05 * r;
        std::unique_ptr<CMyObj> line(circle->CreateInverse(c + r * u, power));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_kind, kLine);
        // A centre a two-thousandth of the radius off the circle: the image is
        // the circle through the images of the two points of the diameter
        // on the centre's line.
        const Ccmplx o = c + 1.0005 * r * u;
        std::unique_ptr<CMyObj> image(circle->CreateInverse(o, power));
        auto* inverse = dynamic_cast<CCircleObj*>(image.get());
        ASSERT_NE(inverse, nullptr);
        const double near = 0.0005 * r, far = 2.0005 * r;
        const double expected = power * power * (1 / near - 1 / far) / 2;
        EXPECT_NEAR(inverse->m_radius, expected, 1e-6 * expected);
    });
}

TEST_F(CircleArcScaleTest, PolarPoleAndNearestPointOfPointsAndLinesCloseToTheCentreAtEverySize)
{
    ForEverySizeAndPlace(13, [&](double r, const Ccmplx& c, Random& random) {
        const Ccmplx u = random.Direction();
        CCircleObj* circle = AddCircle(c, r, random.Direction());
        // A point at a two-thousandth of the radius from the centre has its
        // polar two thousand radii out, and the line there has it as pole.
        const double d = 0.0005 * r;
        // The direction from the centre is held to the rounding of the
        // coordinates over d.
        const double rel = 1e-9 + 1e-15 * (r + c.Distance(Ccmplx())) / d;
        CMyObj* q = AddPoint(c + d * u);
        CMyObj* polar = AddLine(c, c + r * u.MulI());
        circle->GetPolar(q, 0, polar);
        const Ccmplx foot = c + (r * r / d) * u;
        EXPECT_LT(scaletest::DistanceToLine(foot, polar->GetPoint(0, 0), polar->GetPoint(1, 0)), rel * r * r / d);
        CMyObj* chord = AddLine(c + d * u, c + d * u + r * u.MulI());
        CMyObj* pole = AddPoint(c);
        circle->GetPole(chord, 0, pole);
        EXPECT_LT(pole->GetPoint(0, 0).Distance(foot), rel * r * r / d);
        // The nearest point of the circle to a point that close to the centre.
        Ccmplx nearest;
        circle->NearestPointOnOutline(&nearest, c + d * u);
        EXPECT_LT(nearest.Distance(c + r * u), rel * r);
    });
}

TEST_F(CircleArcScaleTest, AnArcsMiddleDraggedInwardsShrinksItAtEverySize)
{
    ForEverySizeAndPlace(14, [&](double r, const Ccmplx& c, Random& random) {
        const double angle = random.Uniform(0.5, 3);
        CArcObj* arc = AddArc(c, r, random.Angle(), angle);
        const Ccmplx m = arc->GetPoint(3, 0);
        // Onto half the radius, a little off the axis.
        arc->MoveMiddle(c + 0.5 * (m - c) + 0.1 * (m - c).MulI());
        EXPECT_NEAR(arc->m_radius, 0.5 * r, 1e-9 * r);
        EXPECT_NEAR(arc->GetPoint(1, 0).Distance(c), 0.5 * r, 1e-9 * r);
        EXPECT_NEAR(arc->GetPoint(2, 0).Distance(c), 0.5 * r, 1e-9 * r);
        EXPECT_NEAR(arc->m_angle, angle, 1e-9);
        // Behind the centre: nothing changes.
        arc->MoveMiddle(c - (m - c));
        EXPECT_NEAR(arc->m_radius, 0.5 * r, 1e-9 * r);
    });
}

TEST_F(CircleArcScaleTest, AnArcLaidOnACircleTakesItsRadiusAtEverySize)
{
    ForEverySizeAndPlace(15, [&](double r, const Ccmplx& c, Random& random) {
        CCircleObj* circle = AddCircle(c, r);
        const double from = random.Angle();
        CMyObj* a = AddPoint(c + r * Ccmplx(std::cos(from), std::sin(from)));
        CMyObj* b = AddPoint(c + r * Ccmplx(std::cos(from + 1), std::sin(from + 1)));
        // An arc already apart from the circle, a two-thousandth of the
        // radius wider than it.
        const Ccmplx apart = c + 3 * r * random.Direction();
        CArcObj* arc = AddArc(apart, 1.0005 * r, from, 0.5);
        arc->SetFromCircleAndPoints(circle, a, b);
        EXPECT_NEAR(arc->m_radius, r, 1e-9 * r);
        EXPECT_NEAR(arc->m_angle, 1, 1e-9);
    });
}

// The half-plane model looks the same at every size about a point of its
// boundary: a hyperbolic line or ray of any size is dragged as a unit one.
TEST_F(CircleArcScaleTest, HyperbolicLinesAndRaysAreDraggedAtEverySize)
{
    Random random(16);
    for (double size : scaletest::kSizes)
        for (double x : {0.0, scaletest::FarthestPlace(size)}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", at x " + std::to_string(x));
            const Ccmplx top(x + random.Uniform(-size, size), size);
            auto* line = static_cast<CArcYLine*>(AddToDocument(CreateObjectOfKind(kArcYLine, &top, 0)));
            line->SetFromTopPoint(top);
            // The top dragged down to a third of the height, and along.
            const Ccmplx lower = top + Ccmplx(0.5 * size, -2 * size / 3);
            line->MoveMiddle(lower);
            EXPECT_NEAR(line->m_radius, size / 3, 1e-9 * size);
            EXPECT_LT(line->GetPoint(3, 0).Distance(lower), 1e-9 * size + 1e-15 * x);
            EXPECT_NEAR(line->GetPoint(0, 0).x, lower.x, 1e-9 * size + 1e-15 * x);

            auto* ray = static_cast<CArcYHalfLine*>(AddToDocument(CreateObjectOfKind(kArcYHalfLine, &top, 0)));
            ray->SetFromPoint(top);
            // The finite start dragged to a third of its height.
            const Ccmplx start = top + Ccmplx(0.2 * size, -2 * size / 3);
            ray->MoveEndPoint(start, 1);
            EXPECT_LT(ray->GetPoint(1, 0).Distance(start), 1e-9 * size + 1e-15 * x);
            EXPECT_NEAR(ray->GetPoint(0, 0).y, 0, 1e-9 * size);
            EXPECT_NEAR(ray->GetPoint(2, 0).y, 0, 1e-9 * size);
        }
}

// Tangents from a point a two-thousandth of the radius inside the circle,
// on it (where a point bound to it lies) and as far outside.
TEST_F(CircleArcScaleTest, TangentsFromPointsNearTheCircleAtEverySize)
{
    ForEverySizeAndPlace(17, [&](double r, const Ccmplx& c, Random& random) {
        CCircleObj* circle = AddCircle(c, r, random.Direction());
        const Ccmplx u = random.Direction();
        CMyObj* q = AddPoint(c + 0.9995 * r * u);
        CMyObj* t1 = AddToDocument(CreateObjectOfKind(kSegment, &c, 0));
        CMyObj* t2 = AddToDocument(CreateObjectOfKind(kSegment, &c, 0));
        CGroupObj* group = NewGroup({t1, t2});
        circle->UpdateTangents(q, group);
        EXPECT_TRUE(t1->IsSuppressed());
        EXPECT_TRUE(t2->IsSuppressed());

        // On the circle: the tangent there, a line of the circle's size.
        const Ccmplx on = c + r * u;
        CPointObj::MoveTo(q, on);
        circle->UpdateTangents(q, group);
        for (CMyObj* t : {t1, t2}) {
            EXPECT_FALSE(t->IsSuppressed());
            const Ccmplx d = t->GetPoint(1, 0) - t->GetPoint(0, 0);
            EXPECT_GT(VectorLength(d), 0.5 * r);
            EXPECT_LT(std::fabs(Dot(d, u)), 1e-6 * VectorLength(d));
        }

        // Outside: two contact points on the circle, seen at right angles.
        const Ccmplx out = c + 1.0005 * r * u;
        CPointObj::MoveTo(q, out);
        circle->UpdateTangents(q, group);
        EXPECT_GT(t1->GetPoint(1, 0).Distance(t2->GetPoint(1, 0)), 0.01 * r);
        for (CMyObj* t : {t1, t2}) {
            EXPECT_FALSE(t->IsSuppressed());
            const Ccmplx touch = t->GetPoint(1, 0);
            EXPECT_NEAR(touch.Distance(c), r, 1e-9 * r + 1e-15 * c.Distance(Ccmplx()));
        }
    });
}

// The circles of a triangle, the second crossings and the circle-preserving
// map, for a random triangle of each size and place.
TEST_F(CircleArcScaleTest, TheCircleComputationsAtEverySize)
{
    ForEverySizeAndPlace(18, [&](double r, const Ccmplx& c, Random& random) {
        const double reach = 1e-9 * r + 1e-13 * c.Distance(Ccmplx());
        const double from = random.Angle();
        Ccmplx tri[3];
        for (int k = 0; k < 3; ++k) {
            const double a = from + k * 2.1 + random.Uniform(-0.3, 0.3);
            tri[k] = c + r * Ccmplx(std::cos(a), std::sin(a));
        }
        CCircleObj* circle = AddCircle(c + Ccmplx(5 * r, 0), r);
        ASSERT_TRUE(circle->SetThroughThreePoints(tri));
        EXPECT_LT(circle->GetPoint(0, 0).Distance(c), reach);
        EXPECT_NEAR(circle->m_radius, r, reach);

        CMyObj* triangle = AddToDocument(CreateObjectOfKind(kTriangle, &tri[0], 0));
        triangle->SetPoints(tri, 3);
        CCircleObj* nine = AddCircle(c, 2 * r);
        nine->SetNinePointCircle(*triangle);
        EXPECT_NEAR(nine->m_radius, r / 2, reach);
        CCircleObj* in = AddCircle(c, 2 * r);
        in->SetTangentToThreeSides(tri, 3, 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(scaletest::DistanceToLine(in->GetPoint(0, 0), tri[k], tri[(k + 1) % 3]), in->m_radius, reach);

        // The second crossing of a line through a chord, and of another
        // circle through its ends.
        Ccmplx other;
        const Ccmplx chord[2] = {tri[0], tri[0] + 3.0 * (tri[1] - tri[0])};
        circle->GetOtherIntersection(chord, tri[0], other, false);
        EXPECT_LT(other.Distance(tri[1]), 1e3 * reach);
        // The circle about a point of the perpendicular bisector of
        // tri[0] tri[1] passes through both.
        const Ccmplx mid = 0.5 * (tri[0] + tri[1]);
        const Ccmplx second[2] = {mid + 2.0 * (mid - c), tri[0]};
        circle->GetOtherIntersection(second, tri[0], other, true);
        EXPECT_LT(other.Distance(tri[1]), 1e3 * reach);

        // The map that keeps the circle and carries the triangle onto another.
        Ccmplx dst[3];
        for (int k = 0; k < 3; ++k) {
            const double a = random.Angle();
            dst[k] = c + r * Ccmplx(std::cos(a), std::sin(a));
        }
        TMatrix<double> m(3, 3);
        circle->GetHomography(m, tri, dst);
        for (int k = 0; k < 3; ++k) {
            Ccmplx image;
            ApplyHomography(m, tri[k], 0, image);
            EXPECT_LT(image.Distance(dst[k]), 1e4 * reach);
        }
    });
}

// Lines, segments and circles meet an arc only within it, at every size:
// a segment that stops a two-thousandth of the radius short of the arc
// does not meet it.
TEST_F(CircleArcScaleTest, AnArcMeetsOnlyWhatReachesItAtEverySize)
{
    ForEverySizeAndPlace(19, [&](double r, const Ccmplx& c, Random& random) {
        const double from = random.Angle();
        CArcObj* arc = AddArc(c, r, from, 2.0);
        const Ccmplx m = arc->GetPoint(3, 0);
        const Ccmplx u = (1 / r) * (m - c);
        Ccmplx out[2];
        // Through the centre and the middle: one crossing on the arc.
        ASSERT_EQ(arc->IntersectSegment(c, c + 2 * r * u, out), 1);
        EXPECT_LT(out[0].Distance(m), 1e-9 * r + 1e-15 * c.Distance(Ccmplx()));
        EXPECT_EQ(arc->IntersectSegment(c, c + 0.9995 * r * u, out), 0);
        CMyObj* ray = AddLine(c - r * u, c);
        EXPECT_EQ(arc->IntersectRay(ray, out), 1);
        // A circle about the middle crosses the arc twice; one about the
        // point opposite the middle crosses only the circle outside the arc.
        CCircleObj* aroundMiddle = AddCircle(m, 0.5 * r);
        EXPECT_EQ(arc->IntersectCircle(aroundMiddle, out), 2);
        CCircleObj* opposite = AddCircle(c - r * u, 0.5 * r);
        EXPECT_EQ(arc->IntersectCircle(opposite, out), 0);
    });
}

} // namespace circlearcscale
