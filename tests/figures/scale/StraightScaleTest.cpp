// The lines the constructions compute, at every size from 1e-3 to 1e4, near
// the origin and away from it: the line of an equation, the polar of a point
// with respect to two lines and the Euler line of a triangle are the
// figure's own lines, measured relative to the figure, and an equilateral
// triangle still keeps its previous Euler line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CmplxElementary.h"
#include "core/KindIds.h"
#include "figures/Line.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "support/ScaleTestSupport.h"

using scaletest::Random;

// Named, so that its helpers do not meet those of the other files of a unity build.
namespace straightscale {

// How far a computed line may miss, in sizes of the figure.
constexpr double kMiss = 1e-7;

class StraightScaleTest : public kvltest::FigureTest {
protected:
    CLine* NewLine(const Ccmplx& a, const Ccmplx& b)
    {
        auto* line = static_cast<CLine*>(CreateObjectOfKind(kLine, &a, 0));
        line->SetPoint(1, b);
        return AddToDocument(line);
    }
    CMyObj* NewTriangle(const Ccmplx pts[3])
    {
        CMyObj* triangle = AddToDocument(CreateObjectOfKind(kTriangle, &pts[0], 0));
        triangle->SetPoints(pts, 3);
        return triangle;
    }
};

std::string Where(double size, const Ccmplx& place)
{
    return "size " + std::to_string(size) + " at (" + std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
}

// The line's two points are apart (it is no point) and the line through
// them passes through a and b: a line may keep its second point far away.
void ExpectTheLine(CLine* line, const Ccmplx& a, const Ccmplx& b, double size, const std::string& where)
{
    const Ccmplx p0 = line->GetPoint(0);
    const Ccmplx p1 = line->GetPoint(1);
    ASSERT_FALSE(line->IsDegenerate()) << where;
    EXPECT_LT(scaletest::DistanceToLine(a, p0, p1), kMiss * size) << where;
    EXPECT_LT(scaletest::DistanceToLine(b, p0, p1), kMiss * size) << where;
}

TEST_F(StraightScaleTest, TheLineOfAnEquationIsTheFiguresLine)
{
    Random random(104);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 8; ++k) {
            const Ccmplx place = random.Place(size, k);
            const Ccmplx a = place + size * random.InSquare(1);
            const Ccmplx b = a + size * random.Direction();
            // The equation of the two points, as the constructions write it.
            const double abc[3] = {a.y - b.y, b.x - a.x, -((a.y - b.y) * a.x + (b.x - a.x) * a.y)};
            CLine* line = NewLine(place, place + Ccmplx(size, 0));
            line->SetFromEquation(abc);
            ExpectTheLine(line, a, b, size, Where(size, place));
        }
    // Lines that pass the origin at a third of their figure's size: c is
    // then smaller than the identity bound for the small figures.
    for (double size : scaletest::kSizes) {
        const Ccmplx a(0.3 * size, -size);
        const Ccmplx b(0.3 * size, size);
        const double abc[3] = {a.y - b.y, b.x - a.x, -((a.y - b.y) * a.x + (b.x - a.x) * a.y)};
        CLine* line = NewLine(a, b + Ccmplx(size, 0));
        line->SetFromEquation(abc);
        ExpectTheLine(line, a, b, size, Where(size, Ccmplx()));
    }
}

TEST_F(StraightScaleTest, ThePolarOfAPointWithRespectToTwoLinesIsTheHarmonicLine)
{
    Random random(1104);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 8; ++k) {
            const Ccmplx place = random.Place(size, k, 1e3);
            // Two lines through v; the polar of p passes through v and is
            // the harmonic conjugate of vp: with u1, u2 the unit directions
            // of the lines and p - v = s u1 + t u2, it runs along s u1 - t u2.
            const Ccmplx v = place;
            const Ccmplx u1 = random.Direction();
            const Ccmplx u2 = u1.RotateAbout(Ccmplx(), random.Uniform(0.4, 2.7));
            const double s = size * random.Uniform(0.3, 1);
            const double t = size * random.Uniform(0.3, 1);
            const Ccmplx p = v + s * u1 + t * u2;
            const Ccmplx pts[5] = {v - size * u1, v + 0.5 * size * u1, v + 0.7 * size * u2, v - size * u2, p};
            CLine* line = NewLine(place, place + Ccmplx(size, 0));
            line->SetPolarOfLinePair(pts);
            ExpectTheLine(line, v, v + s * u1 - t * u2, size, Where(size, place));
        }
}

TEST_F(StraightScaleTest, TheEulerLineAtEverySizeAndTheEquilateralTriangleKeepsTheLine)
{
    Random random(2104);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 8; ++k) {
            const Ccmplx place = random.Place(size, k);
            const std::string where = Where(size, place);
            const Ccmplx d = random.Direction();
            const Ccmplx e = d.MulI();
            // An equilateral triangle, then its third vertex moved by a
            // thousandth of its size along the side: no longer equilateral.
            const Ccmplx equilateral[3] = {place, place + size * d,
                                           place + size * (0.5 * d + (std::sqrt(3.0) / 2) * e)};
            Ccmplx near[3] = {equilateral[0], equilateral[1], equilateral[2] + 1e-3 * size * d};
            const Ccmplx g = (1.0 / 3) * (near[0] + near[1] + near[2]);
            // The orthocentre: where two heights meet.
            Ccmplx foot2;
            Ccmplx foot0;
            ProjectOnLine(foot2, near[2], near[0], near[1]);
            ProjectOnLine(foot0, near[0], near[1], near[2]);
            Ccmplx h;
            const Ccmplx heights[2][2] = {{near[2], foot2}, {near[0], foot0}};
            ASSERT_TRUE(IntersectLines(heights[0], heights[1], h)) << where;

            CLine* line = NewLine(place, place + Ccmplx(size, size));
            line->SetEulerLine(NewTriangle(near));
            ExpectTheLine(line, g, h, size, where);

            const Ccmplx before[2] = {line->GetPoint(0), line->GetPoint(1)};
            line->SetEulerLine(NewTriangle(equilateral));
            EXPECT_EQ(line->GetPoint(0), before[0]) << where;
            EXPECT_EQ(line->GetPoint(1), before[1]) << where;
        }
}

TEST_F(StraightScaleTest, TheRadicalAxisAndThePerpendicularBisector)
{
    Random random(3104);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 8; ++k) {
            const Ccmplx place = random.Place(size, k);
            const std::string where = Where(size, place);
            const Ccmplx c1 = place;
            const Ccmplx c2 = place + (size * random.Uniform(0.5, 2)) * random.Direction();
            const double r1 = size * random.Uniform(0.3, 1.5);
            const double r2 = size * random.Uniform(0.3, 1.5);
            CMyObj* a = AddToDocument(CreateObjectOfKind(kCircle, &c1, 0));
            a->SetPoint(1, c1 + Ccmplx(r1, 0));
            CMyObj* b = AddToDocument(CreateObjectOfKind(kCircle, &c2, 0));
            b->SetPoint(1, c2 + Ccmplx(0, r2));
            CLine* line = NewLine(place, place + Ccmplx(size, 0));
            line->SetRadicalAxis(a, b);
            ASSERT_FALSE(line->IsDegenerate()) << where;
            // Every point of the radical axis has one power to both circles.
            for (int i = 0; i < 2; ++i) {
                const Ccmplx q = line->GetPoint(i);
                const double power1 = Dot(q - c1, q - c1) - r1 * r1;
                const double power2 = Dot(q - c2, q - c2) - r2 * r2;
                const double reach = q.Distance(c1) + q.Distance(c2) + size;
                EXPECT_LT(std::fabs(power1 - power2), 1e-12 * reach * reach) << where;
            }

            // The perpendicular bisector of the centres' segment.
            CMyObj* segment = AddToDocument(CreateObjectOfKind(kSegment, &c1, 0));
            segment->SetPoint(1, c2);
            line->SetPerpendicularBisector(segment, 0);
            ASSERT_FALSE(line->IsDegenerate()) << where;
            for (int i = 0; i < 2; ++i) {
                const Ccmplx q = line->GetPoint(i);
                EXPECT_LT(std::fabs(q.Distance(c1) - q.Distance(c2)), kMiss * size) << where;
            }
        }
}

} // namespace straightscale
