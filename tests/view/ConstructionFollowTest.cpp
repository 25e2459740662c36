// Constructions built through their tools, chosen from the tool table and
// driven by the mouse on a drawing view with the real routines: each follows
// its masters when they are moved afterwards with the selection tool. A pick
// whose construction cannot be made says so once and leaves the drawing as
// it was.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PickStageTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Arc.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "core/NumberTexts.h"
#include "textobjects/MyList.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

// Builds constructions with simulated mouse gestures and compares them with positions worked out
// separately by plain geometry. The table-driven test adds the masters, remembers the drawing's
// contents, selects a tool, plays the building gestures, finds the new object of the wanted kind,
// then drags a master with the selection tool and checks the result. The contents must be taken
// after the masters are added and before the tool acts, since new objects are found by that
// difference. The single tests share the same fixture and cover what a table row cannot express:
// several results, free points, changed masters and failures. The current tool is global, so the
// fixture resets it around a test.
constexpr int kSelectionCommand = 3932;

// The foot of p on the line through a and b.
Ccmplx Foot(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a;
    // Projects p - a on the direction d. The factor is not limited to 0..1, so the foot may lie
    // beyond a or b, and a and b must differ. For p (4.5, 4.5) over (-6, -6) and (6, -6), t = 126
    // / 144 = 0.875 and the foot is (4.5, -6).
    const double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
    return a + t * d;
}

// Where the lines through a, b and through c, d meet.
Ccmplx Meet(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d)
{
    const Ccmplx r = b - a;
    const Ccmplx s = d - c;
    // Solves a + t r = c + u s for t by taking the cross product with s, which removes u. Parallel
    // lines make the divisor zero. For the slanted and the steep line t = -88 / -156, about 0.564,
    // and they meet near (0.769, -2.308).
    const double t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / (r.x * s.y - r.y * s.x);
    return a + t * r;
}

Ccmplx Mid(const Ccmplx& a, const Ccmplx& b) { return 0.5 * (a + b); }

// The foot of the bisector from a on the side b, c.
Ccmplx BisectorFoot(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    const double ab = (b - a).Abs();
    const double ac = (c - a).Abs();
    // The bisector divides the opposite side in the ratio of the adjacent sides. From (-6, -6)
    // with b (6, -6) and c (0, 6), ab is 12 and ac about 13.416, so the weight is about 0.472 and
    // the foot about (3.167, -0.334).
    return b + (ab / (ab + ac)) * (c - b);
}

// The centre of the circle through a, b and c.
Ccmplx Circumcentre(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    // Meets the perpendicular bisectors of ab and bc, each given by the middle of its side and a
    // second point a quarter turn away from the side's direction. Three points on one line make
    // these parallel and have no centre.
    return Meet(Mid(a, b), Mid(a, b) + Ccmplx(a.y - b.y, b.x - a.x), Mid(b, c), Mid(b, c) + Ccmplx(b.y - c.y, c.x - b.x));
}

// A circle tangent to the three side lines of a triangle: the incircle with
// signs (1, 1, 1), the excircle opposite vertex k with -1 at k.
struct Tangent {
    Ccmplx centre;
    double radius;
};

Tangent TangentCircle(const Ccmplx (&v)[3], const double (&sign)[3])
{
    // side[i] lies opposite v[i]; the weights below depend on this pairing, as a tangent circle's
    // centre is the mean of the vertices weighted by their opposite sides.
    const double side[3] = {(v[1] - v[2]).Abs(), (v[2] - v[0]).Abs(), (v[0] - v[1]).Abs()};
    const double area = std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) / 2;
    const double w = sign[0] * side[0] + sign[1] * side[1] + sign[2] * side[2];
    const Ccmplx centre = (sign[0] * side[0] / w) * v[0] + (sign[1] * side[1] / w) * v[1] + (sign[2] * side[2] / w) * v[2];
    // Radius = twice the area over the signed perimeter. For the follow triangle the area is 72
    // and the perimeter about 38.833, so the incircle has radius 144 / 38.833, about 3.708. With
    // -1 at the top vertex the divisor falls to about 14.833 and the radius grows to about 9.708.
    return {centre, 2 * area / std::fabs(w)};
}

// The masters the drawing holds before the tool is used: free figures, a
// circle as its centre and a circle point, an arc as its centre, its start
// and the direction of its end.
struct Shape {
    int kind;
    std::vector<Ccmplx> points;
};

const Ccmplx kLineA(-6, -4);
const Ccmplx kLineB(6, -1);
const Ccmplx kPointP(2, 3);
const Ccmplx kPointQ(-4, -3);
const Ccmplx kPointR(4, 1);
const Ccmplx kPointS(-8, 8);
const Ccmplx kSteepA(-2, 6);
const Ccmplx kSteepB(2, -6);
const Ccmplx kFollowTriangle[3] = {{-6, -6}, {6, -6}, {0, 6}};
// On the triangle's circumcircle, centre (0, -1.5) and radius 7.5.
const Ccmplx kOnCircumcircle(7.5, -1.5);

// Constants of one file are initialised from top to bottom, so the points must stay above the
// shapes and the shapes above the lists of masters that copy them.
const Shape kSlanted{kSegment, {kLineA, kLineB}};
const Shape kSteep{kSegment, {kSteepA, kSteepB}};
const Shape kTriangleShape{::kTriangle, {kFollowTriangle[0], kFollowTriangle[1], kFollowTriangle[2]}};
Shape PointAt(const Ccmplx& p) { return {kPoint, {p}}; }

// On the horizontal through p, the harmonic conjugate of p with respect to
// the crossings of the slanted and the steep line: a point of p's polar
// with respect to the two lines.
Ccmplx HarmonicOnHorizontal(const Ccmplx& p)
{
    const double a = Meet(p, p + Ccmplx(1, 0), kLineA, kLineB).x;
    const double b = Meet(p, p + Ccmplx(1, 0), kSteepA, kSteepB).x;
    // Solves the harmonic condition for the fourth point, with a and b the crossings on this
    // horizontal. For p (3, 5) they are 30 and -5/3, so x = 185 / (-67/3), about -8.284. If p lay
    // midway between the crossings, the divisor would be zero.
    return {(p.x * (a + b) - 2 * a * b) / (2 * p.x - (a + b)), p.y};
}

using Masters = std::vector<Shape>;
const Masters kSlantedOnly{kSlanted};
const Masters kLineAndPoint{kSlanted, PointAt(kPointP)};
const Masters kTwoPoints{PointAt(kPointQ), PointAt(kPointR)};
// With Q moved to (-5, 2), the fourth vertex is P + (R - Q) = (2, 3) + (9, -1) = (11, 2).
const Masters kThreePoints{PointAt(kPointQ), PointAt(kPointR), PointAt(kPointP)};
// The length QR is laid off from P towards S. With Q at (-5, 2) it is about 9.055 and PS about
// 11.180, which puts the result near (-6.099, 7.050). With S dragged onto P there is no direction,
// and the result is expected at P itself.
const Masters kFourPoints{PointAt(kPointQ), PointAt(kPointR), PointAt(kPointP), PointAt(kPointS)};
const Masters kTwoLines{kSlanted, kSteep};
const Masters kTriangleOnly{kTriangleShape};
const Masters kTriangleAndPoint{kTriangleShape, PointAt(kOnCircumcircle)};
// Radius 4. Moved up to the centre (0, 1), it is met at right angles by a circle about (8, 0) with
// radius sqrt(64 + 1 - 16) = 7.
const Masters kCircleOnly{{kCircle, {{0, 0}, {4, 0}}}};
// A point released at (3, 3), about 4.243 from the centre, must land on the radius 4 at (2.828,
// 2.828), and then go down by 1 with the arc.
const Masters kQuarterArc{{kArc, {{0, 0}, {4, 0}, {0, 4}}}};
const Masters kTwoLinesAndPoint{kSlanted, kSteep, PointAt(kPointP)};
// Radii 3 and 2. With the second centre moved to (5, 0), equal powers give 8x + 7 = -10x + 21, so
// the radical axis is x = 7/9.
const Masters kTwoCircles{{kCircle, {{-4, 0}, {-1, 0}}}, {kCircle, {{4, 0}, {6, 0}}}};
// Moved up by 1, the segment lies on y = 4 and cuts the circle of radius 5 at x = -3 and x = 3.
// The expected crossing is -3, the one farther from the point (5, 6).
const Masters kCircleLineAndPoint{{kCircle, {{0, 0}, {5, 0}}}, {kSegment, {{-8, 3}, {8, 3}}}, PointAt({5, 6})};
// The point dragged to (1, 2) has squared distance 5 from the centre, so its inverse is 16 / 5
// times the point: (3.2, 6.4).
const Masters kCircleAndPoint{{kCircle, {{0, 0}, {4, 0}}}, PointAt({2, 1})};
// The first segment gives the rod its length, 6; the second is the line x = 5. From (2, 1) the rod
// spans 3 across and sqrt(36 - 9) = sqrt(27) up. The upper crossing is the expected one, on the
// side where the tool clicked the line at (5, 6).
const Masters kRodMasters{PointAt({1, 1}), {kSegment, {{-8, -8}, {-2, -8}}}, {kSegment, {{5, -9}, {5, 9}}}};

// A press at from, moves half way and to the end, and a release there; the
// keys (kMouseCtrl, kMouseShift) are held all through.
struct Gesture {
    Ccmplx from;
    // Equal to from for a plain click.
    Ccmplx to;
    UINT keys = 0;
};

// What is checked of the result after the move: its points (for a group
// the two ends of each member), the line its first two points span, or its
// centre and radius.
enum class Check { Points, Line, Circle };

// One row of the table. Coordinates are in drawing units, and expected holds for the state after
// the move, not for the freshly built figure.
struct Case {
    const char* name;
    int command;
    Masters masters;
    std::vector<Gesture> build; // with the tool
    Gesture move;               // with the selection tool, afterwards
    int resultKind;             // of the new object that is checked
    // After the move: the points of the result, two points of its line, or
    // its centre.
    std::vector<Ccmplx> expected;
    Check check = Check::Points;
    // Read for Check::Circle alone; other rows leave it at zero.
    double radius = 0;
};

class ConstructionToolTest : public PickStageTest {
protected:
    void SetUp() override
    {
        PickStageTest::SetUp();
        s_currentTool = nullptr;
    }
    void TearDown() override
    {
        // The tool goes before the base fixture is torn down, the reverse of the order in SetUp.
        SetCurrentTool(nullptr);
        PickStageTest::TearDown();
    }

    void AddMasters(const Masters& masters)
    {
        for (const Shape& shape : masters) {
            if (shape.kind == kPoint) {
                AddPoint(shape.points[0]);
            } else if (shape.kind == kSegment) {
                AddSegment(shape.points[0], shape.points[1]);
            } else if (shape.kind == kCircle) {
                // The second point of a circle shape lies on the outline and serves just for the
                // radius: (-4, 0) and (-1, 0) give 3.
                AddCircle(shape.points[0], (shape.points[1] - shape.points[0]).Abs());
            } else if (shape.kind == kArc) {
                auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &shape.points[0], 0));
                // Creation takes the centre alone; start and end direction follow here, and the
                // extent is computed after them, before the arc joins the drawing.
                arc->SetByAngleDirection(shape.points[0], shape.points[1], shape.points[2]);
                arc->RecalcExtent();
                AddToDocument(arc);
            } else {
                CMyObj* figure = AddToDocument(CreateObjectOfKind(shape.kind, &shape.points[0], 0));
                // A triangle receives its vertices after it was added, so its extent has to be
                // computed again from them.
                figure->SetPoints(shape.points.data(), static_cast<int>(shape.points.size()));
                figure->RecalcExtent();
            }
        }
    }

    void Do(const Gesture& g)
    {
        // The keys are passed twice, as flags of the mouse messages and as keys held down, so both
        // ways of asking for them agree.
        if ((g.keys & kMouseCtrl) != 0)
            Hold(kVirtualKeyControl);
        if ((g.keys & kMouseShift) != 0)
            Hold(kVirtualKeyShift);
        m_pickView.OnLButtonDown(g.keys, SheetPixel(g.from));
        m_pickView.OnMouseMove(g.keys, SheetPixel(Mid(g.from, g.to)));
        m_pickView.OnMouseMove(g.keys, SheetPixel(g.to));
        m_pickView.OnLButtonUp(g.keys, SheetPixel(g.to));
        // Both are released even if neither was held, so the next gesture starts without keys.
        Release(kVirtualKeyControl);
        Release(kVirtualKeyShift);
    }

    // The newest object of kind that was not in the drawing before.
    CMyObj* NewestOfKind(const std::set<CMyObj*>& before, int kind) const
    {
        CMyObj* result = nullptr;
        for (CMyObj* obj : Objects()) {
            if (before.count(obj) == 0 && obj->m_kind == kind)
                result = obj;
        }
        return result;
    }

    std::set<CMyObj*> Contents() const
    {
        const std::vector<CMyObj*> all = Objects();
        return std::set<CMyObj*>(all.begin(), all.end());
    }

    // The points of obj, as the case gives them.
    static std::vector<Ccmplx> PointsOf(CMyObj* obj, int count)
    {
        std::vector<Ccmplx> points;
        if (obj->m_kind == kGroup) {
            auto* group = static_cast<CGroupObj*>(obj);
            // Each member supplies two points, so count must be even: the six points of the
            // medians read three members.
            for (int m = 0; m < count / 2; ++m) {
                points.push_back(group->GetMemberPoint(0, m));
                points.push_back(group->GetMemberPoint(1, m));
            }
            return points;
        }
        for (int i = 0; i < count; ++i)
            points.push_back(obj->GetPoint(i));
        return points;
    }
};

class ConstructionFollowTest : public ConstructionToolTest, public ::testing::WithParamInterface<Case> {};

std::vector<Ccmplx> Medians(const Ccmplx (&v)[3])
{
    // Vertex and foot alternate in the order of the vertices, which must be the member order of
    // the group as the points are compared by index. For the triangle moved by (1, 1) the first
    // pair is (-5, -5) and (4, 1).
    return {v[0], Mid(v[1], v[2]), v[1], Mid(v[2], v[0]), v[2], Mid(v[0], v[1])};
}

std::vector<Ccmplx> Altitudes(const Ccmplx (&v)[3])
{
    return {v[0], Foot(v[0], v[1], v[2]), v[1], Foot(v[1], v[2], v[0]), v[2], Foot(v[2], v[0], v[1])};
}

std::vector<Ccmplx> Bisectors(const Ccmplx (&v)[3])
{
    return {v[0], BisectorFoot(v[0], v[1], v[2]), v[1], BisectorFoot(v[1], v[2], v[0]), v[2],
            BisectorFoot(v[2], v[0], v[1])};
}

// The slanted line moved up by 2; the point P moved to (3, 5); the point Q
// moved to (-5, 2); the steep line moved right by 2; the triangle moved by
// (1, 1); circles moved by a press on their outline.
std::vector<Case> FollowCases()
{
    const Ccmplx up(0, 2);
    const Ccmplx movedP(3, 5);
    const Ccmplx movedQ(-5, 2);
    const Ccmplx right(2, 0);
    // Matches the drags in the rows, (4, -2) to (5, -1) on a side and onBase on the base; both
    // shift the whole triangle by (1, 1).
    const Ccmplx moved[3] = {kFollowTriangle[0] + Ccmplx(1, 1), kFollowTriangle[1] + Ccmplx(1, 1), kFollowTriangle[2] + Ccmplx(1, 1)};
    const Ccmplx onLine = Mid(kLineA, kLineB); // (0, -2.5)
    // At x = -3 the line is at y = -3.25, so this press is 0.05 above it and still meant to pick
    // it. It also keeps away from the middle, where a dropped point or the bisector would lie
    // under the mouse.
    const Ccmplx quarter(-3, -3.2);            // near a quarter of the way, off the bisector
    // (12, 3). The parallel is expected to keep the length of its master too: from (3, 5) it ends
    // at (15, 8), or with Ctrl at (-9, 2).
    const Ccmplx direction = kLineB - kLineA;
    const Ccmplx normal(-direction.y, direction.x);
    const Ccmplx circumcentre = Circumcentre(moved[0], moved[1], moved[2]);
    // The circumcentre is (1, -0.5) and this (1, -1), so the Euler line of the moved triangle is x
    // = 1.
    const Ccmplx centroid = (1.0 / 3) * (moved[0] + moved[1] + moved[2]);
    // The circles of the triangle are followed with a press on its base
    // where none of them passes.
    const Gesture onBase{{-4.5, -6}, {-3.5, -5}};
    // Halfway between circumcentre and orthocentre, the latter being the vertex sum less twice the
    // circumcentre. Here ((3, -3) - (1, -0.5)) / 2 = (1, -1.25), with half the circumradius, 3.75.
    const Ccmplx ninePoint = 0.5 * (moved[0] + moved[1] + moved[2] - circumcentre);
    const Tangent incircle = TangentCircle(moved, {1, 1, 1});
    // Its feet on the first two side lines are (4.5, -6) and (1.5, 3), and the expected Simson
    // line runs through them.
    const Ccmplx simsonPoint(4.5, 4.5); // on the circumcircle as well
    return {
        {"a point dropped with Shift onto a segment", 3933, kSlantedOnly, {{onLine, onLine, kMouseShift}},
         {quarter, quarter + up}, kPoint, {onLine + up}},
        {"a point dropped with Shift onto a circle", 3933, kCircleOnly, {{{0, 4}, {0, 4}, kMouseShift}},
         {{-4, 0}, {-4, 1}}, kPoint, {{0, 5}}},
        {"a point dropped with Shift near an arc", 3933, kQuarterArc, {{{3, 3}, {3, 3}, kMouseShift}},
         {{3.8, 1.3}, {3.8, 0.3}}, kPoint, {{2 * std::sqrt(2.0), 2 * std::sqrt(2.0) - 1}}},
        {"a point dropped with Shift onto a triangle's side", 3933, kTriangleOnly, {{{0, -6}, {0, -6}, kMouseShift}},
         {{4, -2}, {5, -1}}, kPoint, {{1, -5}}},
        {"a segment between two points", 3935, kTwoPoints, {{kPointQ, kPointR}}, {kPointQ, movedQ},
         kSegment, {movedQ, kPointR}},
        {"a line through two points", 3936, kTwoPoints, {{kPointQ, kPointR}}, {kPointQ, movedQ}, kLine,
         {movedQ, kPointR}},
        {"the intersection of two lines", 3934, kTwoLines,
         {{{-4, -3.5}, {-4, -3.5}}, {{-1.5, 4.5}, {-1.5, 4.5}}}, {{-1.5, 4.5}, {0.5, 4.5}}, kPoint,
         {Meet(kLineA, kLineB, kSteepA + right, kSteepB + right)}},
        {"a parallel through a point", 3552, kLineAndPoint, {{onLine, onLine}, {kPointP, kPointP}},
         {kPointP, movedP}, kSegment, {movedP, movedP + direction}},
        {"a parallel the other way with Ctrl", 3552, kLineAndPoint,
         {{onLine, onLine}, {kPointP, kPointP, kMouseCtrl}}, {kPointP, movedP}, kSegment, {movedP, movedP - direction}},
        {"a perpendicular from a new point", 3553, kSlantedOnly, {{onLine, onLine}, {kPointP, kPointP}},
         {onLine, onLine + up}, kSegment, {Foot(kPointP, kLineA + up, kLineB + up), kPointP}},
        {"the medians of a triangle", 3623, kTriangleOnly, {{{0, -6}, {0, -6}}}, {{4, -2}, {5, -1}}, kGroup,
         Medians(moved)},
        {"the altitudes of a triangle", 3624, kTriangleOnly, {{{0, -6}, {0, -6}}}, {{4, -2}, {5, -1}}, kGroup,
         Altitudes(moved)},
        {"the bisectors of a triangle", 3625, kTriangleOnly, {{{0, -6}, {0, -6}}}, {{4, -2}, {5, -1}}, kGroup,
         Bisectors(moved)},
        {"the perpendicular bisector of a segment", 3575, kSlantedOnly, {{onLine, onLine}}, {quarter, quarter + up}, kLine,
         {onLine + up, onLine + up + normal}, Check::Line},
        {"the Euler line of a triangle", 3627, kTriangleOnly, {{{0, -6}, {0, -6}}}, {{4, -2}, {5, -1}}, kLine,
         {circumcentre, centroid}, Check::Line},
        {"the Simson line of a point on the circumcircle", 3635, kTriangleAndPoint,
         {{{0, -6}, {0, -6}}, {kOnCircumcircle, kOnCircumcircle}}, {kOnCircumcircle, simsonPoint}, kLine,
         {Foot(simsonPoint, kFollowTriangle[0], kFollowTriangle[1]), Foot(simsonPoint, kFollowTriangle[1], kFollowTriangle[2])}, Check::Line},
        {"the polar of a point with respect to two lines", 3580, kTwoLinesAndPoint,
         {{{4, -1.5}, {4, -1.5}}, {{-1.5, 4.5}, {-1.5, 4.5}}, {kPointP, kPointP}}, {kPointP, movedP}, kLine,
         {Meet(kLineA, kLineB, kSteepA, kSteepB), HarmonicOnHorizontal(movedP)}, Check::Line},
        {"the radical axis of two circles", 3700, kTwoCircles, {{{-4, 3}, {-4, 3}}, {{4, 2}, {4, 2}}},
         {{4, -2}, {5, -2}}, kLine, {{7.0 / 9, 0}, {7.0 / 9, 1}}, Check::Line},
        {"the fourth vertex of a parallelogram", 3524, kThreePoints,
         {{kPointQ, kPointQ}, {kPointR, kPointR}, {kPointP, kPointP}}, {kPointQ, movedQ}, kPoint,
         {kPointP + (kPointR - movedQ)}},
        {"a point at a distance in a direction", 3533, kFourPoints,
         {{kPointQ, kPointQ}, {kPointR, kPointR}, {kPointP, kPointP}, {kPointS, kPointS}}, {kPointQ, movedQ}, kPoint,
         {kPointP + ((kPointR - movedQ).Abs() / (kPointS - kPointP).Abs()) * (kPointS - kPointP)}},
        {"compasses whose direction point comes onto the centre", 3533, kFourPoints,
         {{kPointQ, kPointQ}, {kPointR, kPointR}, {kPointP, kPointP}, {kPointS, kPointS}}, {kPointS, kPointP}, kPoint,
         {kPointP}},
        {"the second crossing of a line and a circle", 3585, kCircleLineAndPoint,
         {{{0, -5}, {0, -5}}, {{-6, 3}, {-6, 3}}, {{5, 6}, {5, 6}}}, {{-6, 3}, {-6, 4}}, kPoint, {{-3, 4}}},
        {"a rod from a point to a line", 3560, kRodMasters, {{{1, 1}, {1, 1}}, {{-5, -8}, {-5, -8}}, {{5, 6}, {5, 6}}},
         {{1, 1}, {2, 1}}, kSegment, {{2, 1}, {5, 1 + std::sqrt(27.0)}}},
        {"a circle about a centre through a point", 3942, kTwoPoints, {{kPointQ, kPointR}}, {kPointQ, movedQ}, kCircle,
         {movedQ}, Check::Circle, (kPointR - movedQ).Abs()},
        {"a circle with a segment's length as radius", 3691, kLineAndPoint, {{kPointP, kPointP}, {onLine, onLine}},
         {kPointP, movedP}, kCircle, {movedP}, Check::Circle, (kLineB - kLineA).Abs()},
        {"the circumcircle of a triangle", 3629, kTriangleOnly, {{{0, -6}, {0, -6}}}, onBase, kCircle,
         {circumcentre}, Check::Circle, (moved[0] - circumcentre).Abs()},
        {"the nine-point circle of a triangle", 3626, kTriangleOnly, {{{0, -6}, {0, -6}}}, onBase,
         kCircle, {ninePoint}, Check::Circle, (moved[0] - circumcentre).Abs() / 2},
        {"the incircle of a triangle", 3628, kTriangleOnly, {{{0, -6}, {0, -6}}}, onBase, kCircle,
         {incircle.centre}, Check::Circle, incircle.radius},
        {"the mirror image of a point in a line", 3525, kLineAndPoint, {{onLine, onLine}, {kPointP, kPointP}},
         {kPointP, movedP}, kPoint, {2.0 * Foot(movedP, kLineA, kLineB) - movedP}},
        {"the point symmetric to a point about a centre", 3526, kTwoPoints, {{kPointQ, kPointQ}, {kPointR, kPointR}},
         {kPointQ, movedQ}, kPoint, {2.0 * movedQ - kPointR}},
        {"the inverse of a point in a circle", 3529, kCircleAndPoint, {{{0, 0}, {0, 0}}, {{2, 1}, {2, 1}}},
         {{2, 1}, {1, 2}}, kPoint, {{3.2, 6.4}}},
        {"a circle about a new point orthogonal to a circle", 3697, kCircleOnly, {{{0, -4}, {0, -4}}, {{8, 0}, {8, 0}}},
         {{-4, 0}, {-4, 1}}, kCircle, {{8, 0}}, Check::Circle, 7},
    };
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    // Googletest accepts just letters, digits and underscores in these names and needs them
    // distinct, so two rows must still differ after the replacement. The cast keeps isalnum
    // defined for negative char values.
    std::string name;
    for (const char* p = info.param.name; *p != 0; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
    return name;
}

TEST_P(ConstructionFollowTest, TheConstructionFollowsItsMovedMasters)
{
    const Case& c = GetParam();
    AddMasters(c.masters);
    const std::set<CMyObj*> masters = Contents();
    ASSERT_EQ(SelectToolForCommand(c.command, false), 1);
    for (const Gesture& g : c.build)
        Do(g);
    // Back at stage 0 the tool has taken all its picks; a gesture that missed its master would
    // leave it waiting.
    EXPECT_EQ(s_currentTool->m_currentStage, 0);
    CMyObj* result = NewestOfKind(masters, c.resultKind);
    ASSERT_NE(result, nullptr) << "nothing of kind " << c.resultKind << " was built";
    ASSERT_NE(result->m_scheme, nullptr) << "the result is not bound to its masters";

    ASSERT_EQ(SelectToolForCommand(kSelectionCommand, false), 1);
    Do(c.move);
    switch (c.check) {
    case Check::Points: {
        // The number of expected points decides how many are read, so a row may check fewer points
        // than the result has.
        const std::vector<Ccmplx> points = PointsOf(result, static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-9) << "point " << i;
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-9) << "point " << i;
        }
        break;
    }
    case Check::Line: {
        const Ccmplx p0 = result->GetPoint(0);
        const Ccmplx p1 = result->GetPoint(1);
        // Where the two points sit on the line is left open, but they must be apart: coinciding
        // points could both lie on the expected line without fixing a direction.
        EXPECT_GT((p1 - p0).Abs(), 1e-6) << "the line's points coincide";
        for (const Ccmplx& p : {p0, p1}) {
            const Ccmplx foot = Foot(p, c.expected[0], c.expected[1]);
            EXPECT_NEAR((p - foot).Abs(), 0, 1e-9) << "(" << p.x << ", " << p.y << ") is off the line";
        }
        break;
    }
    case Check::Circle: {
        const Ccmplx centre = result->GetPoint(0);
        EXPECT_NEAR(centre.x, c.expected[0].x, 1e-9);
        EXPECT_NEAR(centre.y, c.expected[0].y, 1e-9);
        // Point 1 of a circle lies on its outline, so the radius is measured rather than read from
        // a field.
        EXPECT_NEAR((result->GetPoint(1) - centre).Abs(), c.radius, 1e-9);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ConstructionFollowTest, ::testing::ValuesIn(FollowCases()), CaseName);

// The distance of p from the line through a and b.
double DistanceFromLineThrough(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    return (p - Foot(p, a, b)).Abs();
}

// Tools 3699 and 3694: one pick of the line, then a press at A dragged to
// B makes both points and the circles through them.
TEST_F(ConstructionToolTest, TheCirclesThroughTwoNewPointsTakeTheLineAndThenThePressAndTheRelease)
{
    const Ccmplx lineA(-8, -3);
    const Ccmplx lineB(8, -3);
    const Ccmplx onLine(0, -3);
    // Checked by hand: the centre on y = -3 at equal distance from (-2, 2) and (3, 4) is (2.9,
    // -3), with radius about 7.001. For A (-3, 1) and B (3, 1) the tangent circle has centre (0,
    // 0.125) and radius 3.125.
    const struct {
        const char* what;
        int command;
        Ccmplx a;
        Ccmplx b;
        int circles; // shown
    } cases[] = {
        {"orthogonal: the circle centred on the line", 3699, {-2, 2}, {3, 4}, 1},
        {"tangent: two circles", 3694, {-2, 2}, {3, 4}, 2},
        {"tangent with AB parallel to the line: one circle, the line-like one suppressed", 3694, {-3, 1}, {3, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddSegment(lineA, lineB);
        const std::set<CMyObj*> before = Contents();
        ASSERT_EQ(SelectToolForCommand(c.command, false), 1);
        Do({onLine, onLine});
        Do({c.a, c.b});
        EXPECT_EQ(s_currentTool->m_currentStage, 0);
        int points = 0;
        std::vector<CMyObj*> circles;
        for (CMyObj* obj : Objects()) {
            if (before.count(obj) != 0)
                continue;
            // The members of a group of circles are objects of the drawing too.
            points += obj->m_kind == kPoint ? 1 : 0;
            // A suppressed circle stays in the drawing as an object, so it has to be left out of
            // the count of shown ones.
            if (obj->m_kind == kCircle && !obj->IsSuppressed())
                circles.push_back(obj);
        }
        EXPECT_EQ(points, 2) << "no point left over";
        ASSERT_EQ(static_cast<int>(circles.size()), c.circles);
        for (CMyObj* circle : circles) {
            const Ccmplx centre = circle->GetPoint(0);
            const double radius = (circle->GetPoint(1) - centre).Abs();
            // The tolerance grows with the radius, as rounding errors do for large circles.
            EXPECT_NEAR((c.a - centre).Abs(), radius, 1e-9 * radius);
            EXPECT_NEAR((c.b - centre).Abs(), radius, 1e-9 * radius);
            // Orthogonal to a line means centred on it; tangent means that the centre is one
            // radius away from it.
            if (c.command == 3699)
                EXPECT_NEAR(DistanceFromLineThrough(centre, lineA, lineB), 0, 1e-9 * radius);
            else
                EXPECT_NEAR(DistanceFromLineThrough(centre, lineA, lineB), radius, 1e-9 * radius);
        }
        // The tool's stages keep pointers to picked objects, so it is let go before those objects
        // are deleted.
        SetCurrentTool(nullptr);
        // The next case on an empty drawing: schemes first, they let go of
        // their members.
        m_doc->m_undo.Clear();
        while (!m_doc->m_schemes.IsEmpty())
            delete m_doc->m_schemes.RemoveHead();
        for (CMyObj* obj : Objects())
            if (obj->m_kind != kAxes)
                m_doc->DeleteObject(obj);
    }
}

TEST_F(ConstructionToolTest, APointPressedOntoASegmentWithoutShiftStaysFreeWhereItWasReleased)
{
    AddMasters(kSlantedOnly);
    const std::set<CMyObj*> masters = Contents();
    ASSERT_EQ(SelectToolForCommand(3933, false), 1);
    const Ccmplx onLine = Mid(kLineA, kLineB);
    Do({onLine, onLine});
    CMyObj* point = NewestOfKind(masters, kPoint);
    ASSERT_NE(point, nullptr);
    // The same click with Shift binds the point in the table above; without it there must be no
    // scheme, even though the point lies exactly on the segment.
    EXPECT_EQ(point->m_scheme, nullptr);
    EXPECT_NEAR(point->GetPoint(0).x, onLine.x, 1e-9);
    EXPECT_NEAR(point->GetPoint(0).y, onLine.y, 1e-9);
}

TEST_F(ConstructionToolTest, AVertexGluedOntoAPointFollowsIt)
{
    AddMasters(kLineAndPoint);
    // The masters are added in list order, segment then point, so the segment is next to last.
    CMyObj* segment = Objects()[Objects().size() - 2];
    ASSERT_EQ(segment->m_kind, kSegment);
    ASSERT_EQ(SelectToolForCommand(3593, false), 1);
    Do({kLineA, kLineA});
    Do({kPointP, kPointP});
    EXPECT_EQ(s_currentTool->m_currentStage, 0);
    // This tool binds an existing master instead of making a new object, so the scheme is looked
    // for on the segment itself.
    ASSERT_NE(segment->m_scheme, nullptr);
    EXPECT_NEAR((segment->GetPoint(0) - kPointP).Abs(), 0, 1e-9);

    ASSERT_EQ(SelectToolForCommand(kSelectionCommand, false), 1);
    const Ccmplx movedP(3, 5);
    Do({kPointP, movedP});
    EXPECT_NEAR((segment->GetPoint(0) - movedP).Abs(), 0, 1e-9);
    // The other end must stay where it was: the vertex follows, the segment is not shifted as a
    // whole.
    EXPECT_NEAR((segment->GetPoint(1) - kLineB).Abs(), 0, 1e-9);
}

TEST_F(ConstructionToolTest, TheInscribedToolWithShiftGivesTheIncircleAndTheThreeExcircles)
{
    AddMasters(kTriangleOnly);
    const std::set<CMyObj*> masters = Contents();
    ASSERT_EQ(SelectToolForCommand(3628, false), 1);
    Do({{0, -6}, {0, -6}, kMouseShift});
    auto* group = dynamic_cast<CGroupObj*>(NewestOfKind(masters, kGroup));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->m_scheme, nullptr);

    // Run before and after the move. The order of the members is left open: four members that
    // match four different expected circles can only be a one-to-one match.
    const auto expectFourCircles = [group](const Ccmplx (&v)[3]) {
        const Tangent expected[4] = {TangentCircle(v, {1, 1, 1}), TangentCircle(v, {-1, 1, 1}),
                                     TangentCircle(v, {1, -1, 1}), TangentCircle(v, {1, 1, -1})};
        ASSERT_EQ(group->m_members.GetCount(), 4);
        std::set<int> found;
        for (int m = 0; m < 4; ++m) {
            const Ccmplx centre = group->GetMemberPoint(0, m);
            const double radius = (group->GetMemberPoint(1, m) - centre).Abs();
            for (int k = 0; k < 4; ++k) {
                if ((centre - expected[k].centre).Abs() < 1e-9 && std::fabs(radius - expected[k].radius) < 1e-9)
                    found.insert(k);
            }
        }
        EXPECT_EQ(found.size(), 4u) << "not the incircle and the three excircles";
    };
    expectFourCircles(kFollowTriangle);

    ASSERT_EQ(SelectToolForCommand(kSelectionCommand, false), 1);
    // A press on the base where no circle passes moves the triangle by (1, 1).
    Do({{-4.5, -6}, {-3.5, -5}});
    const Ccmplx moved[3] = {kFollowTriangle[0] + Ccmplx(1, 1), kFollowTriangle[1] + Ccmplx(1, 1), kFollowTriangle[2] + Ccmplx(1, 1)};
    // The expected circles are computed afresh from the moved vertices, so a group that stayed
    // behind fails here.
    expectFourCircles(moved);
}

TEST_F(ConstructionToolTest, AConstructionThatCannotBeMadeSaysSoOnceAndChangesNothing)
{
    // The parallel's line is taken away between the two picks.
    AddMasters(kLineAndPoint);
    ASSERT_EQ(SelectToolForCommand(3552, false), 1);
    const Ccmplx onLine = Mid(kLineA, kLineB);
    Do({onLine, onLine});
    ASSERT_EQ(s_currentTool->m_currentStage, 1);
    CMyObj* line = s_currentTool->GetStage(0)->m_object;
    ASSERT_NE(line, nullptr);
    m_doc->DeleteObject(line);
    // Taken after the deletion, so the comparison below covers what the failed second pick did and
    // nothing earlier.
    const std::vector<CMyObj*> before = Objects();
    const int schemes = m_doc->m_schemes.GetCount();
    // Cleared here so that the count of one belongs to the second pick alone.
    kvltest::Messages().Clear();

    Do({kPointP, kPointP});

    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
    // Equal lists mean that no half-built segment or helper point was left behind.
    EXPECT_EQ(Objects(), before);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
    // The failure also ends the construction: the tool waits for its first pick again.
    EXPECT_EQ(s_currentTool->m_currentStage, 0);
}

TEST_F(ConstructionToolTest, TheLengthGaugeToolShowsThePointsNameAndItsPlaceAlongTheSegment)
{
    AddMasters(kLineAndPoint);
    CMyObj* point = nullptr;
    for (CMyObj* obj : Objects())
        point = obj->m_kind == kPoint ? obj : point;
    ASSERT_NE(point, nullptr);
    // Named before the gauge is built, since the caption is expected to start with this name.
    point->m_name = "P";
    const std::set<CMyObj*> masters = Contents();
    ASSERT_EQ(SelectToolForCommand(3515, false), 1);
    Do({Mid(kLineA, kLineB), Mid(kLineA, kLineB)});
    Do({kPointP, kPointP});
    auto* gauge = dynamic_cast<CMyList*>(NewestOfKind(masters, kListObject));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->Caption(), CString("P = "));
    // On a segment: the signed distance from its midpoint towards its second end.
    const auto along = [](const Ccmplx& p) {
        const Ccmplx m = Mid(kLineA, kLineB);
        const Ccmplx d = kLineB - m;
        // For P (2, 3), the offset from the middle is (2, 5.5) and d is (6, 1.5), so the value is
        // 20.25 / 6.185, about 3.274. Near (-3, 5) it turns negative, about -1.091, as that lies
        // on the side of the first end.
        return ((p.x - m.x) * d.x + (p.y - m.y) * d.y) / d.Abs();
    };
    const auto shown = [&](double v) {
        CString text;
        // Formats with the gauge's own precision, so the text check does not depend on a fixed
        // number of digits.
        FormatNumberSpaced(v, text, gauge->m_precision);
        return text;
    };
    EXPECT_NEAR(gauge->m_values[0].GetReal(), along(kPointP), 1e-9);
    EXPECT_EQ(gauge->m_valueText, shown(along(kPointP)));

    ASSERT_EQ(SelectToolForCommand(kSelectionCommand, false), 1);
    const Ccmplx moved(-3, 5);
    Do({kPointP, moved});
    // Measured from where the point really is after the drag; the next check allows it to be up to
    // 0.1 from the target.
    EXPECT_NEAR(gauge->m_values[0].GetReal(), along(point->GetPoint(0)), 1e-9);
    EXPECT_NEAR(point->GetPoint(0).Distance(moved), 0, 0.1);
    EXPECT_EQ(gauge->m_valueText, shown(along(point->GetPoint(0))));
}

} // namespace
