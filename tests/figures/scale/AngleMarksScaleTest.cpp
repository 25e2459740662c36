// Angles, arrowheads and arc marks on figures of every size from 1e-3 to
// 1e4, near the origin and away from it: an angle's side turned round its
// vertex adds a full turn to the measure, an arrow sits on its side at the
// parameter and points along it, and a mark is laid out at the meeting
// point of its two sides, its pairs on the chosen rays at their radii.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Angle.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "support/ScaleTestSupport.h"

using scaletest::Random;

// Named, so that its helpers do not meet those of the other files of a unity build.
namespace anglemarksscale {

// How far a computed point may miss, in sizes of the figure.
constexpr double kMiss = 1e-9;

std::string Where(double size, const Ccmplx& place)
{
    return "size " + std::to_string(size) + " at (" + std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
}

struct MarkSettingsGuard {
    double start = CArcMark::s_hStart;
    double step = CArcMark::s_hStep;
    int arcs = CArcMark::s_arcCount;
    int lines = CArcMark::s_lineCount;
    ~MarkSettingsGuard()
    {
        CArcMark::s_hStart = start;
        CArcMark::s_hStep = step;
        CArcMark::s_arcCount = arcs;
        CArcMark::s_lineCount = lines;
    }
};

class AngleMarksScaleTest : public kvltest::FigureTest {
protected:
    template <class T>
    T* Add(int kind, const Ccmplx& at)
    {
        auto* obj = dynamic_cast<T*>(CreateObjectOfKind(kind, &at, 0));
        EXPECT_NE(obj, nullptr);
        return AddToDocument(obj);
    }
    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* segment = Add<CMyObj>(kSegment, a);
        segment->GetPoints(0)[1] = b;
        return segment;
    }
    MarkSettingsGuard m_settings;
};

TEST_F(AngleMarksScaleTest, ASideTurnedRoundTheVertexAddsAFullTurn)
{
    Random random(105);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 4; ++k) {
            const Ccmplx place = random.Place(size, k);
            const Ccmplx d = random.Direction();
            auto* angle = Add<CAngle>(kAngle, place);
            const Ccmplx pts[3] = {place + size * d, place, place + size * d.RotateAbout(Ccmplx(), 1.0)};
            angle->SetPoints(pts, 3);
            angle->RecalcExtent();
            const double start = angle->GetAngle();
            EXPECT_NEAR(start, 1.0, 1e-9) << Where(size, place);
            for (int step = 1; step <= 64; ++step) {
                const Ccmplx c = pts[2].RotateAbout(place, step * (2 * kPi / 64));
                angle->AdjustForMovedPoint(c, 2);
                angle->m_pts[2] = c;
            }
            EXPECT_NEAR(angle->GetAngle() - start, 2 * kPi, 1e-9) << Where(size, place);
        }
}

TEST_F(AngleMarksScaleTest, AnArrowSitsOnItsSideAtTheParameterAndPointsAlongIt)
{
    Random random(1105);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 4; ++k) {
            const Ccmplx place = random.Place(size, k);
            const Ccmplx d = random.Direction();
            const Ccmplx side[2] = {place, place + size * d};
            for (double t : {0.3, -0.3}) {
                auto* arrow = Add<CArrow>(kArrow, place);
                arrow->PlaceOnSegment(side, CVnt(t));
                const Ccmplx tip = place + (std::fabs(t) * size) * d;
                EXPECT_LT(arrow->m_pts[1].Distance(tip), kMiss * size) << Where(size, place);
                // Pointing towards S0 for t > 0, towards S1 for t <= 0: the
                // wings' midpoint lies behind the tip.
                const Ccmplx back = 0.5 * (arrow->m_pts[0] + arrow->m_pts[2]) - arrow->m_pts[1];
                const Ccmplx expected = (t > 0 ? 1.0 : -1.0) * d;
                EXPECT_NEAR(Cross(back, expected), 0, 1e-9 * back.Abs()) << Where(size, place);
                EXPECT_GT(Dot(back, expected), 0) << Where(size, place);
            }
        }
}

TEST_F(AngleMarksScaleTest, AMarkLiesAtTheMeetingPointOnTheChosenRays)
{
    Random random(2105);
    for (double size : scaletest::kSizes)
        for (int k = 0; k < 4; ++k) {
            const Ccmplx place = random.Place(size, k);
            const Ccmplx u = random.Direction();
            const Ccmplx w = u.RotateAbout(Ccmplx(), random.Uniform(0.3, 1.3));
            // The two sides start away from their meeting point.
            CObList masters;
            masters.AddTail(AddSegment(place + size * u, place + 2 * size * u));
            masters.AddTail(AddSegment(place - size * w, place + 3 * size * w));
            CArcMark::s_hStart = 0.3 * size;
            CArcMark::s_hStep = 0.1 * size;
            CArcMark::s_arcCount = 3;
            CArcMark::s_lineCount = 0;
            for (int s1 : {1, -1})
                for (int s2 : {1, -1}) {
                    auto* mark = Add<CArcMark>(kArcMark, place);
                    CVec<CVnt> params;
                    for (int v : {0, 0, 0, s1, s2})
                        params.Add(CVnt(v));
                    std::unique_ptr<CDepData> record(NewDepDataWithMasters(masters, kArcMarkDep, &params));
                    ASSERT_NE(record, nullptr);
                    mark->SetFromTwoSides(*record);
                    const std::string where = Where(size, place) + " signs " + std::to_string(s1) + std::to_string(s2);
                    EXPECT_LT(mark->m_pts[0].Distance(place), kMiss * size) << where;
                    for (int pair = 0; pair < 3; ++pair) {
                        const double r = (0.3 + 0.1 * pair) * size;
                        EXPECT_LT(mark->m_pts[2 * pair + 1].Distance(place + (s1 * r) * u), 1e-8 * size) << where;
                        EXPECT_LT(mark->m_pts[2 * pair + 2].Distance(place + (s2 * r) * w), 1e-8 * size) << where;
                    }
                }
        }
}

} // namespace anglemarksscale
