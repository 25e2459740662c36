// Degenerate picks (coincident points, concentric circles, parallel lines,
// a point at a circle's centre) for the tangent, conic and projection
// constructions: each builds or refuses, and whatever is in the drawing
// afterwards holds only finite numbers.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "objects/KindRoutines.h"

namespace {

// One degenerate pick. The masters are a function, not ready-made objects, because the whole table
// is filled before the loop starts, while the figures of a case have to be created after
// FreshDocument, in the drawing that case uses.
struct Case {
    const char* name;
    int routine;
    int objectKind;
    // Makes the masters and returns the picks.
    std::function<std::vector<std::pair<CMyObj*, int>>()> masters;
    // Goes to the routine beside the picks and can complete them: the five equal points are four
    // picks at (1, 1) and a click at (1, 1).
    Ccmplx click;
};

class DegenerateConstructionsTest : public kindtest::ConstructionTest {};

// A case passes whether its routine returns an object or null. The check covers the masters as
// well as the result, so a routine that spoils a figure it was given fails too.
TEST_F(DegenerateConstructionsTest, DegeneratePicksNeverLeaveANonFiniteNumber)
{
    // The second point lies r to the right of the centre: circle({1, 1}, 2) is centred at (1, 1)
    // and passes through (3, 1).
    auto circle = [this](const Ccmplx& c, double r) { return Figure(kCircle, {c, c + Ccmplx(r, 0)}); };
    auto line = [this](const Ccmplx& a, const Ccmplx& b) { return Figure(kLine, {a, b}); };
    auto point = [this](const Ccmplx& p) { return Point(p); };
    auto one = [](CMyObj* obj) { return std::make_pair(obj, 1); };
    const Case cases[] = {
        {"three equal circles", k3CirclesTangent, k3CirclesTangent,
         [&] {
             // With one circle given three times, whatever touches one touches all, so the
             // solutions are infinitely many.
             return std::vector{one(circle({0, 0}, 1)), one(circle({0, 0}, 1)), one(circle({0, 0}, 1))};
         },
         {}},
        {"three parallel lines", k3CirclesTangent, k3CirclesTangent,
         [&] {
             // A circle touching y = 0 and y = 1 has its centre at height 0.5 and radius 0.5, but
             // y = 2 is 1.5 away from that centre, so no circle touches all three.
             return std::vector{one(line({0, 0}, {1, 0})), one(line({0, 1}, {1, 1})), one(line({0, 2}, {1, 2}))};
         },
         {}},
        {"concentric circles and their centre", kPoint2Circles, kPoint,
         [&] { return std::vector{one(circle({0, 0}, 1)), one(circle({0, 0}, 2))}; },
         {0, 0}},
        {"the chosen circle of three equal lines", k3CirclesTangentSel, kCircle,
         [&] {
             // All three are the x axis, so they bound no triangle and any circle touching the
             // axis touches each of them.
             return std::vector{one(line({0, 0}, {1, 0})), one(line({0, 0}, {1, 0})), one(line({0, 0}, {1, 0}))};
         },
         {}},
        {"a touching point off its line", kTangent2At, kCircle,
         [&] {
             // The point (0, 3) is 3 away from the first line, y = 0, and lies on the last one, y
             // = 3, which is parallel to the first.
             return std::vector{one(line({0, 0}, {1, 0})), one(point({0, 3})), one(line({0, 3}, {1, 3}))};
         },
         {}},
        {"two equal points and a line", kTangent2Pts, kCircle,
         [&] { return std::vector{one(line({0, 0}, {1, 0}))}; }, {0, 0}},
        {"tangents from the centre", kTangentFrom, kSegment,
         [&] { return std::vector{one(circle({0, 0}, 2))}; }, {0, 0}},
        {"a tangent at the centre", kTangentAt, kSegment,
         [&] { return std::vector{one(circle({0, 0}, 2)), one(point({0, 0}))}; }, {}},
        {"circles centred at the centre", kTangentCentered, kCircle,
         [&] { return std::vector{one(circle({1, 1}, 2))}; }, {1, 1}},
        {"five equal points", kConic5Pts, kEllipse,
         [&] {
             return std::vector{one(point({1, 1})), one(point({1, 1})), one(point({1, 1})), one(point({1, 1}))};
         },
         {1, 1}},
        {"five tangents through the origin", kConic5Tans, kEllipse,
         [&] {
             std::vector<std::pair<CMyObj*, int>> out;
             // The directions run (1, 1), (2, 1) up to (5, 1), so the lines are distinct yet share
             // the origin; a proper conic has at most two tangents through one point.
             for (int i = 0; i < 5; ++i)
                 out.push_back(one(line({0, 0}, {1.0 + i, 1})));
             return out;
         },
         {}},
        {"a focus on the directrix", kConicDFPt, kEllipse,
         [&] { return std::vector{one(line({0, 0}, {0, 1})), one(point({0, 3}))}; },
         {0, 5}},
        {"the point on the directrix", kConicDFPt, kEllipse,
         [&] { return std::vector{one(line({0, 0}, {0, 1})), one(point({2, 0}))}; },
         {0, 5}},
        {"equal foci through them", kEllipseFPt, kEllipse,
         [&] { return std::vector{one(point({1, 1})), one(point({1, 1}))}; }, {1, 1}},
        {"axes from a point side", kEllipseAB, kEllipse,
         [&] { return std::vector{one(point({1, 1}))}; }, {1, 1}},
        {"a parabola with its focus at its vertex", kParabolaAx, kParabola,
         [&] { return std::vector{one(point({1, 1}))}; }, {1, 1}},
        {"a parabola with its focus on the directrix", kParabolaDF, kParabola,
         [&] { return std::vector{one(line({0, 0}, {0, 1}))}; }, {0, 4}},
        {"parabolas through four equal points", kParabola4, kParabola,
         [&] {
             return std::vector{one(point({1, 1})), one(point({1, 1})), one(point({1, 1}))};
         },
         {1, 1}},
        {"a rectangular hyperbola of no size", kHyperbolaR, kHyperbola,
         [&] { return std::vector{one(point({1, 1}))}; }, {1, 1}},
        {"a projection onto a point side", kProjection, kPoint,
         [&] { return std::vector{one(point({1, 1})), one(line({2, 2}, {2, 2}))}; },
         {}},
        {"the orthopole of a flat triangle", kOrthopole, kPoint,
         [&] {
             // The vertices lie on the x axis, so the area is 0 and the altitudes are parallel;
             // the picked line is that same axis.
             return std::vector{one(Figure(kTriangle, {{0, 0}, {1, 0}, {2, 0}})), one(line({0, 0}, {1, 0}))};
         },
         {}},
        {"a spiral centre of point sides", kSimilarityCenter, kPoint,
         [&] {
             // Both segments have length 0, which leaves their ratio as 0/0 and the angle between
             // them undefined.
             return std::vector{one(Figure(kSegment, {{1, 1}, {1, 1}})), one(Figure(kSegment, {{1, 1}, {1, 1}}))};
         },
         {}},
        {"common tangents of concentric circles", kCommon, kSegment,
         [&] { return std::vector{one(circle({0, 0}, 1)), one(circle({0, 0}, 2))}; },
         {}},
        {"common tangents of equal circles", kCommon, kSegment,
         [&] { return std::vector{one(circle({0, 0}, 1)), one(circle({0, 0}, 1))}; },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the masters are made, so that they land in the new drawing and the
        // scan below judges this case alone.
        FreshDocument();
        Picks(c.masters());
        // The result is ignored on purpose, as null is a valid refusal; an object that is returned
        // ends up in the drawing and is scanned with the rest.
        BuildAsTool(c.routine, c.objectKind, c.click);
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            CMyObj* obj = m_doc->m_objects.GetNext(pos);
            EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(obj)) << obj->m_kind;
        }
    }
}

} // namespace
