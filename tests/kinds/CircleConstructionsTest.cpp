// The circle constructions built through their routines with the picks a
// tool would hold: each follows its masters when they move, the key
// variants and degenerate picks, results beyond a group's solutions, builds
// that fail half way, and a drawing of them all that saves, loads and
// recomputes to the same places.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/CmplxElementary.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "kinds/CircleConstructions.h"
#include "kinds/Fabric.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "support/FigureTest.h"
#include "support/ObjectListContents.h"
#include "support/ToolStages.h"
#include "support/UpdateRoutines.h"
#include "TestSupport.h"
#include "view/MyTool.h"

namespace {

// Tolerance for directly computed lengths; point comparisons and most checks through centres and
// radii allow 1e-7 instead, as they pass through more arithmetic.
constexpr double kTol = 1e-9;

// Key code that the substituted key source reports as held, with 0 standing for no key in these
// tests. It is file-level because SetKeyStateSource receives a plain function, which can carry no
// state of its own.
int s_heldKey = 0;
bool HeldKey(int key) { return key == s_heldKey; }

// Copies both arguments first, so a call with side effects runs once, and wraps the two checks in
// do-while so the macro can be the single statement of a loop without braces. Points written in a
// call need the form Ccmplx(1, 5): the preprocessor would split a bare {1, 5} at its comma.
#define EXPECT_NEAR_POINT(a, b)                                                                               \
    do {                                                                                                      \
        const Ccmplx a_ = (a), b_ = (b);                                                                      \
        EXPECT_NEAR(a_.x, b_.x, 1e-7);                                                                        \
        EXPECT_NEAR(a_.y, b_.y, 1e-7);                                                                        \
    } while (0)

Ccmplx Centre(CMyObj* circle) { return circle->GetPoint(0, 0); }
double Radius(CMyObj* circle) { return RadiusOfCircleOrArc(circle); }
double LineDistance(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    return DistanceToLine(p, a, b);
}
// Two circles cross at right angles.
void ExpectOrthogonal(CMyObj* a, CMyObj* b)
{
    // By Pythagoras the radii to a crossing point are perpendicular when the squared distance of
    // the centres equals the sum of the squared radii. For a circle of radius 2 at (0, 0) and one
    // about (5, 1), 26 = 4 + 22, so the second radius must be the root of 22.
    const double d = Centre(a).Distance(Centre(b));
    EXPECT_NEAR(d * d, Radius(a) * Radius(a) + Radius(b) * Radius(b), 1e-7);
}
void ExpectThrough(CMyObj* circle, const Ccmplx& p) { EXPECT_NEAR(Centre(circle).Distance(p), Radius(circle), 1e-7); }

// Fixture that stands in for an active construction tool. The build routines take their picks from
// the global current tool, so a test first calls Pick in the order the routine expects and then
// Build, which runs the routine and replaces the tool. Move then changes a master and recomputes
// what depends on it.
class CircleConstructionsTest : public kvltest::FigureTest {
protected:
    void SetUp() override
    {
        kvltest::FigureTest::SetUp();
        NewTool();
        s_heldKey = 0;
        // Routed to HeldKey so that the real keyboard cannot influence which variant a routine
        // builds; a test chooses one by setting s_heldKey around the call.
        SetKeyStateSource(&HeldKey);
    }
    void TearDown() override
    {
        // The globals are cleared before the tool is destroyed, so neither the key source nor the
        // current tool pointer outlasts the test, and the base fixture is torn down last, the
        // reverse of SetUp.
        SetKeyStateSource(nullptr);
        s_currentTool = nullptr;
        m_tool.reset();
        kvltest::FigureTest::TearDown();
    }
    void NewTool()
    {
        // The assignment destroys the previous tool together with its stages, so s_currentTool
        // must be pointed at the new one straight afterwards or it would dangle.
        m_tool = std::make_unique<CMyTool>();
        s_currentTool = m_tool.get();
    }

    CMyObj* Point(const Ccmplx& p) { return AddToDocument(CreateObjectOfKind(kPoint, &p, 0)); }
    // Creates a free figure from its defining points. The list must not be empty, because the
    // first point is passed to the factory by address; the others are then set by index from 1,
    // and the extent is recomputed once all of them are in place.
    CMyObj* Shape(int kind, const std::vector<Ccmplx>& pts)
    {
        CMyObj* obj = CreateObjectOfKind(kind, &pts[0], 0);
        for (size_t i = 1; i < pts.size(); ++i)
            obj->SetPoint(static_cast<int>(i), pts[i]);
        obj->RecalcExtent();
        return AddToDocument(obj);
    }
    // Point 0 is the centre and point 1 the circle point, placed to the right of the centre, so
    // the distance between them gives the radius. A radius of 0 is accepted and used as the start
    // of an interactive drag.
    CMyObj* Circle(const Ccmplx& c, double r) { return Shape(kCircle, {c, c + Ccmplx(r, 0)}); }
    // The next stage of the tool picks obj at point (from 1).
    void Pick(CMyObj* obj, int point = 1) { kvltest::AddToolStage(*m_tool, obj, point); }
    // The routine called as the tool's stage would call it; the picks are
    // spent afterwards. A result the routine leaves out of the drawing is
    // added, as a click stage does.
    CMyObj* Build(BuildFunction build, int kind, const Ccmplx& click = Ccmplx(), int flags = 0)
    {
        CMyObj* made = build(kind, &click, flags);
        // Some routines add their result themselves and others leave that to the caller, so
        // membership is tested first to avoid listing an object twice.
        if (made != nullptr && !m_doc->ContainsObject(made))
            m_doc->AddObject(made);
        // Runs after a failed build too, so refused picks cannot leak into the next construction;
        // a test that wants to try again has to pick its masters again.
        NewTool();
        return made;
    }
    // Point i of obj moved, and its dependants recomputed.
    void Move(CMyObj* obj, int i, const Ccmplx& to)
    {
        // A point object goes through its own move routine and ignores the index i; other figures
        // have just the one defining point replaced.
        if (obj->m_kind == kPoint)
            CPointObj::MoveTo(obj, to);
        else
            obj->SetPoint(i, to);
        // The extent is brought up to date before the dependants are recomputed, so they do not
        // work from a figure with a stale one.
        obj->RecalcExtent();
        Recompute(obj);
    }
    void Recompute(CMyObj* obj)
    {
        CRect dirty;
        // A figure that no construction has used has no scheme and so nothing to update. The dirty
        // rectangle is required by the call but dropped here, since nothing is drawn.
        if (obj->m_scheme != nullptr)
            obj->m_scheme->UpdateDependents(&dirty, obj);
    }

    std::unique_ptr<CMyTool> m_tool;
};

// --- Following the masters -------------------------------------------------------------

class CircleFollowTest : public CircleConstructionsTest {
public:
    using CircleConstructionsTest::Build;
    using CircleConstructionsTest::Circle;
    using CircleConstructionsTest::Move;
    using CircleConstructionsTest::Pick;
    using CircleConstructionsTest::Point;
    using CircleConstructionsTest::Shape;
};

// One row of the table: build the construction, move one master, check. The check runs both before
// and after the move, so it has to derive its expectation from the masters' present positions, and
// may use a fixed number only for something the move leaves alone.
struct FollowCase {
    const char* name;
    // Builds from new masters (masters[0 ..]) and gives the result.
    std::function<CMyObj*(class CircleFollowTest&, std::vector<CMyObj*>&)> build;
    // Index into the list as build leaves it, which can include points the construction itself
    // created and build appended after the picks.
    int moved;  // master moved
    int point;  // its point moved
    Ccmplx to;
    // What the result is for its masters where they stand.
    std::function<void(CMyObj*, const std::vector<CMyObj*>&)> check;
};

// A scalene triangle with its first side, of length 6, along the x axis and its third vertex above
// it. The unequal sides keep a mix-up of sides or vertices from passing by symmetry.
std::vector<Ccmplx> Triangle() { return {{0, 0}, {6, 0}, {1, 4}}; }

// Runs the table in one document, so earlier constructions stay present while later ones are
// built. The lambdas call the fixture's helpers through a CircleFollowTest reference, which is why
// that class republishes them as public.
TEST_F(CircleFollowTest, EachConstructionFollowsItsMasters)
{
    using T = CircleFollowTest;
    using M = std::vector<CMyObj*>;
    const FollowCase cases[] = {
        {"centre and radius",
         [](T& t, M& m) {
             // The segment has length 3-4-5, so the radius starts at 5; moving its second end to
             // (5, 7) shortens it to 2 and the circle must shrink with it while its centre stays.
             m = {t.Point({1, 1}), t.Shape(kSegment, {{5, 5}, {8, 9}})};
             t.Pick(m[0]);
             t.Pick(m[1]);
             return t.Build(BuildCircleRad, kCircle);
         },
         1, 1, {5, 7},
         [](CMyObj* c, const M& m) {
             EXPECT_NEAR_POINT(Centre(c), m[0]->GetPoint(0));
             EXPECT_NEAR(Radius(c), m[1]->GetPoint(0).Distance(m[1]->GetPoint(1)), kTol);
         }},
        {"centre and radius, centre moved",
         [](T& t, M& m) {
             m = {t.Point({1, 1}), t.Shape(kSegment, {{5, 5}, {8, 9}})};
             t.Pick(m[0]);
             t.Pick(m[1]);
             return t.Build(BuildCircleRad, kCircle);
         },
         0, 0, {-2, 3},
         [](CMyObj* c, const M& m) {
             EXPECT_NEAR_POINT(Centre(c), m[0]->GetPoint(0));
             // Only the centre is moved in this case, so the radius taken from the segment can be
             // checked as a constant.
             EXPECT_NEAR(Radius(c), 5, kTol);
         }},
        {"three points",
         [](T& t, M& m) {
             // A right angle at (0, 0) puts the first circle about (2, 1.5) with radius 2.5.
             // Moving the second point to (5, 5) changes both centre and radius, while all three
             // points must remain on it.
             m = {t.Point({0, 0}), t.Point({4, 0}), t.Point({0, 3})};
             for (CMyObj* p : m)
                 t.Pick(p);
             return t.Build(Build3PointsCircleSel, kCircle, {}, kShiftFlag);
         },
         1, 0, {5, 5},
         [](CMyObj* c, const M& m) {
             for (CMyObj* p : m)
                 ExpectThrough(c, p->GetPoint(0));
             // The circle's own point is the third pick, and stays tied to it when another pick
             // moves.
             EXPECT_NEAR_POINT(c->GetPoint(1), m[2]->GetPoint(0));
         }},
        {"compasses",
         [](T& t, M& m) {
             // The first two picks give a length, the third the start and the fourth the
             // direction: 5 from (1, 1) toward (1, 9) lands on (1, 6). Moving the second pick to
             // (0, 2) cuts the length to 2 and the result to (1, 3).
             m = {t.Point({0, 0}), t.Point({3, 4}), t.Point({1, 1}), t.Point({1, 9})};
             for (CMyObj* p : m)
                 t.Pick(p);
             return t.Build(BuildCompasses, kPoint);
         },
         1, 0, {0, 2},
         [](CMyObj* r, const M& m) {
             const Ccmplx from = m[2]->GetPoint(0);
             const double d = m[0]->GetPoint(0).Distance(m[1]->GetPoint(0));
             EXPECT_NEAR_POINT(r->GetPoint(0), from.StepToward(from, m[3]->GetPoint(0), d));
         }},
        {"compasses, direction moved",
         [](T& t, M& m) {
             m = {t.Point({0, 0}), t.Point({3, 4}), t.Point({1, 1}), t.Point({1, 9})};
             for (CMyObj* p : m)
                 t.Pick(p);
             return t.Build(BuildCompasses, kPoint);
         },
         3, 0, {9, 1},
         [](CMyObj* r, const M& m) {
             const Ccmplx from = m[2]->GetPoint(0);
             const Ccmplx to = m[3]->GetPoint(0);
             // The length stays 5 while the direction turns, so the result goes from (1, 6) to (6,
             // 1). The formula is written out here rather than taken from StepToward, as an
             // independent check of the same rule.
             EXPECT_NEAR_POINT(r->GetPoint(0), from + (5 / from.Distance(to)) * (to - from));
         }},
        {"shape compasses",
         [](T& t, M& m) {
             m = {t.Shape(kTriangle, Triangle()), t.Point({2, 2}), t.Point({2, 5})};
             // The picked point number, counted from 1, chooses the side of the source that is
             // laid on the new base, so 1 means side 0.
             t.Pick(m[0], 1);
             t.Pick(m[1]);
             t.Pick(m[2]);
             return t.Build(BuildShapeCompasses, kTriangle);
         },
         2, 0, {-4, 2},
         [](CMyObj* copy, const M& m) {
             // Side 0 of the source lies on the new base, the shape scaled with it.
             const Ccmplx m1 = m[1]->GetPoint(0), m2 = m[2]->GetPoint(0);
             EXPECT_NEAR_POINT(copy->GetPoint(0), m1);
             EXPECT_NEAR_POINT(copy->GetPoint(1), m2);
             // Source side 0 has length 6. The base from (2, 2) to (2, 5) gives a scale of 0.5,
             // and after the last pick moves to (-4, 2) the base is 6 long and the scale 1.
             const double k = m1.Distance(m2) / 6;
             EXPECT_NEAR(copy->GetPoint(2).Distance(m1), k * std::hypot(1, 4), kTol);
         }},
        {"circumscribed circle",
         [](T& t, M& m) {
             m = {t.Shape(kTriangle, Triangle())};
             t.Pick(m[0]);
             return t.Build(BuildEnclosing, kEnclosing);
         },
         0, 2, {2, -5},
         [](CMyObj* c, const M& m) {
             for (int i = 0; i < 3; ++i)
                 ExpectThrough(c, m[0]->GetPoint(i));
         }},
        {"nine-point circle",
         [](T& t, M& m) {
             m = {t.Shape(kTriangle, Triangle())};
             t.Pick(m[0]);
             return t.Build(BuildEnclosing, kEuler);
         },
         0, 1, {7, 3},
         [](CMyObj* c, const M& m) {
             // The nine-point circle passes through the midpoints of the three sides, and three
             // such points are enough to determine it.
             for (int i = 0; i < 3; ++i)
                 ExpectThrough(c, 0.5 * (m[0]->GetPoint(i) + m[0]->GetPoint((i + 1) % 3)));
         }},
        {"incircle",
         [](T& t, M& m) {
             m = {t.Shape(kTriangle, Triangle())};
             t.Pick(m[0]);
             return t.Build(BuildInscribed, kCircle);
         },
         0, 0, {-1, -2},
         [](CMyObj* c, const M& m) {
             const Ccmplx* p = m[0]->GetPoints(0);
             // Equal distance to the three side lines holds for the incircle and also for the
             // excircles, so this loop establishes tangency but not which of the four circles was
             // built.
             for (int i = 0; i < 3; ++i)
                 EXPECT_NEAR(LineDistance(Centre(c), p[i], p[(i + 1) % 3]), Radius(c), 1e-7);
             // The circle point is the contact point on side p1p2.
             EXPECT_NEAR(LineDistance(c->GetPoint(1), p[1], p[2]), 0, 1e-7);
         }},
        {"circle orthogonal to a circle about a point",
         [](T& t, M& m) {
             m = {t.Circle({0, 0}, 2)};
             t.Pick(m[0]);
             CMyObj* circle = nullptr;
             // The routine returns the centre point it makes at the click, not the circle, so the
             // circle is looked up among the point's dependants. With the point at (5, 0) its
             // squared radius is 25 - 4 = 21.
             CMyObj* point = t.Build(BuildOrthogonalCentered, kPoint, {5, 0});
             if (point != nullptr) {
                 circle = kvltest::Dependents(point).empty() ? nullptr : kvltest::Dependents(point).front();
                 // Appending the created point makes it masters[1], the one the case moves later.
                 // A null circle is passed on from here and caught by the loop's assertion.
                 m.push_back(point);
                 t.Move(point, 0, {5, 1});
             }
             return circle;
         },
         1, 0, {-4, 3},
         [](CMyObj* c, const M& m) {
             EXPECT_NEAR_POINT(Centre(c), m[1]->GetPoint(0));
             ExpectOrthogonal(c, m[0]);
         }},
        {"circle through a point orthogonal to two circles",
         [](T& t, M& m) {
             m = {t.Circle({0, 0}, 2), t.Circle({7, 0}, 1)};
             t.Pick(m[0]);
             t.Pick(m[1]);
             // Here too the result is the point at the click and the circle hangs on it; the point
             // becomes masters[2] after the two picked circles.
             CMyObj* point = t.Build(BuildOrthogonal2AndPt, kPoint, {3, 3});
             m.push_back(point);
             return point != nullptr ? kvltest::Dependents(point).front() : nullptr;
         },
         2, 0, {2, -4},
         [](CMyObj* c, const M& m) {
             ExpectThrough(c, m[2]->GetPoint(0));
             ExpectOrthogonal(c, m[0]);
             ExpectOrthogonal(c, m[1]);
         }},
        {"circle through a point on a line orthogonal to a circle",
         [](T& t, M& m) {
             m = {t.Circle({0, 3}, 1), t.Shape(kLine, {{-5, 0}, {5, 0}})};
             t.Pick(m[0]); // the circle first: the line is put first
             t.Pick(m[1]);
             CMyObj* point = t.Build(BuildOrthogonal2AndPt, kPoint, {2, 1});
             m.push_back(point);
             return point != nullptr ? kvltest::Dependents(point).front() : nullptr;
         },
         0, 0, {1, 4},
         [](CMyObj* c, const M& m) {
             ExpectThrough(c, m[2]->GetPoint(0));
             // A circle orthogonal to a line has its centre on that line, and this line is y = 0.
             EXPECT_NEAR(Centre(c).y, 0, 1e-7);
             ExpectOrthogonal(c, m[0]);
         }},
        {"circle about two lines' meeting through a point",
         [](T& t, M& m) {
             // A circle orthogonal to both lines must be centred where they meet, here (1, 0), and
             // through (4, 4) it has radius 5. Tilting the second line through (3, -5) and (1, 5)
             // shifts the meeting point to (2, 0).
             m = {t.Shape(kLine, {{-5, 0}, {5, 0}}), t.Shape(kLine, {{1, -5}, {1, 5}})};
             t.Pick(m[0]);
             t.Pick(m[1]);
             CMyObj* point = t.Build(BuildOrthogonal2AndPt, kPoint, {4, 4});
             m.push_back(point);
             return point != nullptr ? kvltest::Dependents(point).front() : nullptr;
         },
         1, 0, {3, -5},
         [](CMyObj* c, const M& m) {
             Ccmplx x;
             const Ccmplx a[2] = {m[0]->GetPoint(0), m[0]->GetPoint(1)};
             const Ccmplx b[2] = {m[1]->GetPoint(0), m[1]->GetPoint(1)};
             // Parallel lines would leave x without a meaningful value, so the checks below depend
             // on this. The assertion leaves only this lambda, not the whole test.
             ASSERT_TRUE(IntersectLines(a, b, x));
             EXPECT_NEAR_POINT(Centre(c), x);
             ExpectThrough(c, m[2]->GetPoint(0));
         }},
        {"circle through two points orthogonal to a circle",
         [](T& t, M& m) {
             m = {t.Circle({0, 0}, 2)};
             t.Pick(m[0]);
             CMyObj* b = t.Build(BuildOrthogonal2Pts, kPoint, {3, 1});
             // Returning null lets the loop's assertion report the failed build before anything is
             // read from it.
             if (b == nullptr)
                 return b;
             CMyObj* circle = kvltest::Dependents(b).front();
             // The routine returns the second of its two points, so the first is fetched from the
             // circle's dependence record, where it stands at index 1 of the masters. Both are
             // appended, giving the check m[1] and m[2].
             CMyObj* a = GetObjectAt(circle->m_scheme->GetRecord(circle)->m_masters, 1);
             m.push_back(a);
             m.push_back(b);
             t.Move(b, 0, {1, 4});
             return circle;
         },
         1, 0, {-3, -2},
         [](CMyObj* c, const M& m) {
             ExpectThrough(c, m[1]->GetPoint(0));
             ExpectThrough(c, m[2]->GetPoint(0));
             ExpectOrthogonal(c, m[0]);
             // This construction puts the circle point directly to the right of the centre, not on
             // one of the two given points.
             EXPECT_NEAR_POINT(c->GetPoint(1), Centre(c) + Ccmplx(Radius(c), 0));
         }},
        {"circle through two points centred on a line",
         [](T& t, M& m) {
             m = {t.Shape(kLine, {{-5, 1}, {5, 1}})};
             t.Pick(m[0]);
             CMyObj* b = t.Build(BuildOrthogonal2Pts, kPoint, {3, 4});
             if (b == nullptr)
                 return b;
             CMyObj* circle = kvltest::Dependents(b).front();
             m.push_back(GetObjectAt(circle->m_scheme->GetRecord(circle)->m_masters, 1));
             m.push_back(b);
             t.Move(b, 0, {-2, 3});
             return circle;
         },
         0, 1, {5, 3},
         [](CMyObj* c, const M& m) {
             ExpectThrough(c, m[1]->GetPoint(0));
             ExpectThrough(c, m[2]->GetPoint(0));
             // Orthogonality to a line again means a centre on it, now tested by distance because
             // moving the line's second point to (5, 3) tilts it.
             EXPECT_NEAR(LineDistance(Centre(c), m[0]->GetPoint(0), m[0]->GetPoint(1)), 0, 1e-7);
         }},
        {"radical axis",
         [](T& t, M& m) {
             m = {t.Circle({0, 0}, 2), t.Circle({6, 1}, 3)};
             t.Pick(m[0]);
             t.Pick(m[1]);
             return t.Build(BuildRadicalAxis, kLine);
         },
         1, 0, {-5, 6},
         [](CMyObj* line, const M& m) {
             for (int i = 0; i < 2; ++i) {
                 const Ccmplx p = line->GetPoint(i);
                 // The power of a point is its squared distance from the centre less the squared
                 // radius. The radical axis holds the points with equal power for both circles,
                 // and checking two points of the line fixes the whole line.
                 const double p1 = std::pow(p.Distance(Centre(m[0])), 2) - std::pow(Radius(m[0]), 2);
                 const double p2 = std::pow(p.Distance(Centre(m[1])), 2) - std::pow(Radius(m[1]), 2);
                 EXPECT_NEAR(p1, p2, 1e-7);
             }
         }},
        {"Apollonian circle of two lengths' ratio",
         [](T& t, M& m) {
             // The first two segments give the ratio and the third the base. Lengths 2 and 1 on
             // the base (-3, 0) to (3, 0) give the circle from (1, 0) to (9, 0), since 4/2 = 12/6
             // = 2. Stretching the first segment to 3 gives the circle from (1.5, 0) to (6, 0).
             m = {t.Shape(kSegment, {{0, 5}, {2, 5}}), t.Shape(kSegment, {{0, 6}, {1, 6}}),
                  t.Shape(kSegment, {{-3, 0}, {3, 0}})};
             for (CMyObj* s : m)
                 t.Pick(s);
             return t.Build(BuildApollonian, kCircle);
         },
         0, 1, {3, 5},
         [](CMyObj* c, const M& m) {
             // The second segment has length 1 and does not move, so the first one's length is
             // itself the ratio.
             const double k = m[0]->GetPoint(0).Distance(m[0]->GetPoint(1));
             const Ccmplx a = m[2]->GetPoint(0), b = m[2]->GetPoint(1);
             for (const Ccmplx& x : {Centre(c) + Ccmplx(Radius(c), 0), Centre(c) - Ccmplx(0, Radius(c))})
                 EXPECT_NEAR(x.Distance(a) / x.Distance(b), k, 1e-7);
         }},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CMyObj*> masters;
        CMyObj* result = c.build(*this, masters);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(m_doc->ContainsObject(result));
        c.check(result, masters);
        Move(masters[static_cast<size_t>(c.moved)], c.point, c.to);
        c.check(result, masters);
        // Without this a construction that gave up after the move could go unnoticed where its old
        // place still happened to satisfy the check.
        EXPECT_FALSE(result->IsSuppressed());
    }
}

// --- Key variants and edge cases --------------------------------------------------------

// A point put on a circle keeps its angle from the circle point whatever
// construction made the circle.
TEST_F(CircleConstructionsTest, APointPutOnAConstructedCircleFollowsIt)
{
    // Covers a free circle and two constructed kinds, so the rule is tested both when the circle
    // is edited directly and when its master triangle is.
    for (int kind : {kCircle, kEnclosing, kEuler}) {
        SCOPED_TRACE(kind);
        CMyObj* triangle = Shape(kTriangle, Triangle());
        CMyObj* made = nullptr;
        if (kind == kCircle) {
            made = Circle({2, 2}, 3);
        } else {
            Pick(triangle);
            made = Build(BuildEnclosing, kind);
        }
        auto* circle = dynamic_cast<CCircleObj*>(made);
        ASSERT_NE(circle, nullptr);
        const Ccmplx c = circle->GetPoint(0);
        // The point starts off the circle, straight above the centre; PutPointsOn is expected to
        // bring it onto the circle at that angle, a quarter turn from a circle point on the right.
        CMyObj* on = Point(c + Ccmplx(0, 10));
        CMyObj* list[] = {on};
        circle->PutPointsOn(list, 1);
        // The figure moved by (3, 1): the point moves with the circle.
        if (kind == kCircle) {
            // The centre is set without a recomputation and Move then sets the circle point and
            // recomputes, so the dependent point sees just the finished circle. With radius 3
            // about (5, 3) it must end at (5, 6).
            circle->SetPoint(0, Ccmplx(5, 3));
            Move(circle, 1, Ccmplx(8, 3));
        } else {
            // The vertices move one at a time, so the circle passes through two distorted states
            // on the way. The dependent point still has to come back to the same angle once the
            // whole triangle has been shifted.
            for (int i = 0; i < 3; ++i)
                Move(triangle, i, Triangle()[static_cast<size_t>(i)] + Ccmplx(3, 1));
        }
        const Ccmplx moved = circle->GetPoint(0);
        EXPECT_LT(moved.Distance(c + Ccmplx(3, 1)), 1e-9);
        EXPECT_LT(on->GetPoint(0).Distance(moved + Ccmplx(0, circle->m_radius)), 1e-9);
    }
}

TEST_F(CircleConstructionsTest, CtrlDragOfTheCirclePointKeepsTheOppositePoint)
{
    CMyObj* circle = Circle({0, 0}, 2);
    const Ccmplx mouse(1, 5);
    // With Ctrl the point opposite the dragged one, (-2, 0), is held. The new centre is the
    // midpoint of it and the mouse: ((-2 + 1) / 2, (0 + 5) / 2) = (-0.5, 2.5).
    DragCircle(circle, 1, &mouse, kCtrlFlag, 0);
    ExpectThrough(circle, {-2, 0});
    EXPECT_NEAR_POINT(Centre(circle), Ccmplx(-0.5, 2.5));
    EXPECT_NEAR_POINT(circle->GetPoint(1), mouse);
    // Without Ctrl the centre stays.
    const Ccmplx again(0, 3);
    DragCircle(circle, 1, &again, 0, 0);
    EXPECT_NEAR_POINT(Centre(circle), Ccmplx(-0.5, 2.5));
    const Ccmplx centre(4, 4);
    // Ctrl matters for the circle point; dragging point 0 with it still puts the centre at the
    // mouse.
    DragCircle(circle, 0, &centre, kCtrlFlag, 0);
    EXPECT_NEAR_POINT(Centre(circle), centre);
}

TEST_F(CircleConstructionsTest, ThreeCollinearPicksBuildNothing)
{
    // The count allows for the three points about to be added as picks, so any further object
    // would show up as a difference.
    const size_t before = kvltest::ObjectsIn(m_doc->m_objects).size() + 3;
    for (const Ccmplx& p : {Ccmplx(0, 0), Ccmplx(1, 1), Ccmplx(3, 3)})
        Pick(Point(p));
    EXPECT_EQ(Build(Build3PointsCircleSel, kCircle, {}, kShiftFlag), nullptr);
    EXPECT_EQ(kvltest::ObjectsIn(m_doc->m_objects).size(), before);
    // The refused build must not leave an empty dependence record behind either.
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
}

TEST_F(CircleConstructionsTest, TheInteractiveThreePointCircleGoesThroughPressReleaseAndClick)
{
    // First stage: a plain circle dragged on the diameter from the press (0, 0).
    CMyObj* first = Circle({0, 0}, 0);
    first->SetPoint(1, {0, 0});
    kvltest::AddToolStage(*m_tool, first, 2);
    kvltest::AddToolStage(*m_tool, nullptr, 2);
    const Ccmplx release(4, 0);
    // During the first stage the press and the mouse are the ends of a diameter, so releasing at
    // (4, 0) gives centre (2, 0) and radius 2.
    Drag3PointsCircle(first, 1, &release, 0, 0);
    EXPECT_NEAR_POINT(Centre(first), Ccmplx(2, 0));
    EXPECT_NEAR(Radius(first), 2, kTol);

    // Second stage: the press replaces the circle by one through the three points.
    m_tool->m_currentStage = 1;
    const Ccmplx click(2, 4);
    // Called directly and not through Build, which would replace the tool; the drag and the last
    // check below still need its stages. The result is therefore added to the drawing by hand.
    CMyObj* circle = Build3PointsCircle(kCircle, &click, 0);
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(m_doc->ContainsObject(first));
    m_doc->AddObject(circle);
    for (const Ccmplx& p : {Ccmplx(0, 0), release, click})
        ExpectThrough(circle, p);
    const Ccmplx mouse(1, -3);
    // The drag replaces the third point only: the two ends of the first stage's diameter have to
    // stay on the circle even though that stage's circle has left the drawing.
    Drag3PointsCircle(circle, 1, &mouse, 0, 0);
    for (const Ccmplx& p : {Ccmplx(0, 0), release, mouse})
        ExpectThrough(circle, p);
    EXPECT_EQ(circle->m_scheme, nullptr); // a free circle

    // Without the first stage's circle nothing is built.
    m_tool->GetStage(0)->m_object = nullptr;
    EXPECT_EQ(Build3PointsCircle(kCircle, &click, 0), nullptr);
}

TEST_F(CircleConstructionsTest, CompassesWithCoincidentDirectionPointsPutThePointOnTheThirdPick)
{
    std::vector<CMyObj*> p = {Point({0, 0}), Point({3, 4}), Point({1, 1}), Point({1, 1})};
    for (CMyObj* q : p)
        Pick(q);
    // Coincident picks are refused at once.
    EXPECT_EQ(Build(BuildCompasses, kPoint), nullptr);
    // Nothing depends on the point yet, so it is moved without a recomputation. The picks have to
    // be made again because the refused build used up the tool.
    CPointObj::MoveTo(p[3], {1, 9});
    for (CMyObj* q : p)
        Pick(q);
    CMyObj* result = Build(BuildCompasses, kPoint);
    ASSERT_NE(result, nullptr);
    // The first two picks are 5 apart, and 5 up from (1, 1) is (1, 6).
    EXPECT_NEAR_POINT(result->GetPoint(0), Ccmplx(1, 6));
    // Later the direction point is dragged onto the third pick.
    Move(p[3], 0, {1, 1});
    EXPECT_NEAR_POINT(result->GetPoint(0), Ccmplx(1, 1));
    // The third pick is moved alone first, leaving the direction points distinct for a moment, and
    // then they coincide at a new place. This shows the result follows the third pick and is not
    // merely left where it was.
    Move(p[2], 0, {2, 2});
    Move(p[3], 0, {2, 2});
    EXPECT_NEAR_POINT(result->GetPoint(0), Ccmplx(2, 2));
}

TEST_F(CircleConstructionsTest, ShapeCompassesCopiesByTheHeldFunctionKey)
{
    struct Case {
        int key;
        bool sameSize;
        bool mirrored;
    };
    // F2 congruent, F3 scaled and mirrored, F4 mirrored, none scaled.
    const Case cases[] = {{FunctionKeyCode(2), true, false}, {FunctionKeyCode(3), false, true},
                          {FunctionKeyCode(4), true, true}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CMyObj* source = Shape(kTriangle, Triangle());
        CMyObj* m1 = Point({2, 2});
        CMyObj* m2 = Point({2, 5}); // the base has length 3, the side 6
        Pick(source, 1);
        Pick(m1);
        Pick(m2);
        // The key is held only while the routine runs, and cleared before the assertions so that a
        // failure cannot carry it into the next case.
        s_heldKey = c.key;
        CMyObj* copy = Build(BuildShapeCompasses, kTriangle);
        s_heldKey = 0;
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_kind, kTriangle);
        EXPECT_NEAR_POINT(copy->GetPoint(0), Ccmplx(2, 2));
        // A congruent copy keeps the source side's length 6 and so runs past the second pick to
        // (2, 8); a scaled one is halved to fit the base of 3 and ends on the pick at (2, 5).
        const double k = c.sameSize ? 1 : 0.5;
        EXPECT_NEAR_POINT(copy->GetPoint(1), Ccmplx(2, 2 + 6 * k));
        // The source's third vertex lies left of its base (0,0)-(6,0); the
        // base turned up, left is -x; mirrored in the base it is +x.
        const Ccmplx third = copy->GetPoint(2);
        // The third vertex is 1 along and 4 beside the source's base. Scaled by 0.5 it goes to (0,
        // 2.5), or (4, 2.5) when mirrored; at full size to (-2, 3), or (6, 3) when mirrored.
        EXPECT_NEAR(third.x, 2 + (c.mirrored ? 4 : -4) * k, 1e-7);
        EXPECT_NEAR(third.y, 2 + 1 * k, 1e-7);
    }
}

TEST_F(CircleConstructionsTest, InscribedWithShiftOnATriangleGivesTheIncircleAndTheThreeExcircles)
{
    CMyObj* triangle = Shape(kTriangle, Triangle());
    Pick(triangle);
    CMyObj* made = Build(BuildInscribed, kCircle, {}, kShiftFlag);
    CGroupObj* group = AsGroup(made);
    ASSERT_NE(group, nullptr);
    const std::vector<CMyObj*> circles = kvltest::ObjectsIn(group->m_members);
    ASSERT_EQ(circles.size(), 4u);
    // Kept as a lambda so the same conditions are tested before and after the triangle changes. It
    // reads the vertices afresh while the list of circles stays the same, so the existing group
    // members must have been updated.
    const auto check = [&] {
        const Ccmplx* p = triangle->GetPoints(0);
        int inside = 0;
        std::set<std::pair<long long, long long>> centres;
        for (CMyObj* c : circles) {
            EXPECT_FALSE(c->IsSuppressed());
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(LineDistance(Centre(c), p[i], p[(i + 1) % 3]), Radius(c), 1e-7);
            // In the group the circle point lies to the right of the centre, unlike the single
            // incircle, whose point is the contact on side p1p2.
            EXPECT_NEAR_POINT(c->GetPoint(1), Centre(c) + Ccmplx(Radius(c), 0));
            const Ccmplx side[2] = {p[1], p[2]};
            inside += AreOnSameSide(side, Centre(c), p[0]) ? 1 : 0;
            // Centres are rounded to millionths so they can be compared in a set; tangency alone
            // would also accept the same circle four times, and the set's size rules that out.
            centres.insert({std::llround(Centre(c).x * 1e6), std::llround(Centre(c).y * 1e6)});
        }
        EXPECT_EQ(centres.size(), 4u);
        EXPECT_EQ(inside, 3); // all but the excircle beyond side p1p2
    };
    check();
    Move(triangle, 2, {3, 6});
    check();

    // Without Shift, or on a figure that is no triangle, one circle.
    for (int kind : {kTriangle, kPoly}) {
        Pick(Shape(kind, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
        // The triangle is built without Shift and the polygon with it, so both ways of getting a
        // single circle instead of a group are covered.
        CMyObj* one = Build(BuildInscribed, kCircle, {}, kind == kPoly ? kShiftFlag : 0);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(AsGroup(one), nullptr);
    }
}

TEST_F(CircleConstructionsTest, ApollonianCircleOnATriangleSidePassesThroughTheOppositeVertex)
{
    // Side s joins vertices s and s + 1, so the opposite vertex is (s + 2) % 3: vertex 2 for side
    // 0, vertex 0 for side 1 and vertex 1 for side 2.
    for (int side = 0; side < 3; ++side) {
        SCOPED_TRACE(side);
        CMyObj* triangle = Shape(kTriangle, Triangle());
        Pick(triangle, side + 1);
        // As the tool's own stage records it: the triangle and its side.
        CFabric fabric(kApollonian, Ccmplx(), 0);
        // The order of the fabric calls matters: masters are collected from the current tool, the
        // circle is created, parameters and result are entered, and then the dependence is made
        // before Finish hands out the object. The tool is replaced only after that, as its picks
        // are the source of the masters.
        ASSERT_TRUE(fabric.CollectMasters(1, 0));
        ASSERT_TRUE(fabric.CreateObjects({kCircle}));
        fabric.AddMasterParams();
        fabric.SetResult(0, 0, true);
        ASSERT_TRUE(fabric.CreateDependence(nullptr));
        CMyObj* circle = fabric.Finish(0, true, true);
        NewTool();
        ASSERT_NE(circle, nullptr);
        ExpectThrough(circle, triangle->GetPoint((side + 2) % 3));
        // Moving the opposite vertex changes the ratio of its distances to the ends of the side,
        // so the circle has to be recomputed to pass through it again.
        Move(triangle, (side + 2) % 3, {2, 7});
        ExpectThrough(circle, triangle->GetPoint((side + 2) % 3));
    }
}

// --- Division of a circle into arcs ---------------------------------------------------------

class DivideCircleTest : public CircleConstructionsTest {
protected:
    // The circle cut into n arcs, as the drawing's divide command records it.
    CGroupObj* Divide(CMyObj* circle, int n)
    {
        CFabric fabric(kDivideCircle, Centre(circle), 0);
        // The master is entered directly instead of being collected from the tool, so its entry in
        // the point index list has to be added alongside to keep the two lists in step.
        fabric.m_masters.Add(circle);
        fabric.m_pointIndex.Add(0);
        EXPECT_TRUE(fabric.CreateGroupOfKind(kArc, n));
        // The number of arcs goes into the record as a parameter, next to a group created with
        // that same number of members.
        fabric.AddParam(CVnt(n));
        fabric.SetResult(0, 0, true);
        EXPECT_TRUE(fabric.CreateDependence(nullptr));
        return AsGroup(fabric.Finish(0, true, true));
    }
    void Translate(CMyObj* obj, const Ccmplx& v)
    {
        // Shifts the whole figure, centre and circle point together, so the radius is kept; Move
        // would replace one defining point and could change it.
        obj->Translate(v);
        obj->RecalcExtent();
        Recompute(obj);
    }
};

TEST_F(DivideCircleTest, SixArcsArePushedHalfAUnitOutFromTheCentre)
{
    CMyObj* circle = Circle({1, 2}, 3);
    CGroupObj* group = Divide(circle, 6);
    ASSERT_NE(group, nullptr);
    const std::vector<CMyObj*> arcs = kvltest::ObjectsIn(group->m_members);
    ASSERT_EQ(arcs.size(), 6u);
    for (CMyObj* arc : arcs) {
        // A full turn over six arcs is a third of pi each.
        EXPECT_NEAR(static_cast<CArcObj*>(arc)->m_angle, 3.14159265358979323846 / 3, 1e-9);
        // The gap between the pieces comes from shifting each arc's centre, so the centre is 0.5
        // away while the radius stays that of the circle.
        EXPECT_NEAR(Centre(arc).Distance({1, 2}), 0.5, 1e-9);
        EXPECT_NEAR(Radius(arc), 3, 1e-9);
    }
}

TEST_F(DivideCircleTest, TheArcsFollowTheCircleWhenItMovesAndWhenItGrows)
{
    CMyObj* circle = Circle({1, 2}, 3);
    CGroupObj* group = Divide(circle, 4);
    ASSERT_NE(group, nullptr);
    const std::vector<CMyObj*> arcs = kvltest::ObjectsIn(group->m_members);
    // One piece dragged away keeps its offset from the circle.
    arcs[0]->Translate({2, 0});
    // Recorded after the first arc was dragged, so its offset includes the extra 2 to the right
    // while the others have only the usual push from the centre.
    std::vector<Ccmplx> offsets;
    for (CMyObj* arc : arcs)
        offsets.push_back(Centre(arc) - Centre(circle));

    Translate(circle, {5, -3});
    for (size_t k = 0; k < arcs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR_POINT(Centre(arcs[k]), Centre(circle) + offsets[k]);
        EXPECT_NEAR(Radius(arcs[k]), 3, 1e-9);
    }
    // A new radius: each arc takes it about its own centre.
    Move(circle, 1, Centre(circle) + Ccmplx(0, 4));
    // The circle's centre did not move, and the offsets are compared unscaled: going from radius 3
    // to 4 must not widen the gaps between the pieces.
    for (size_t k = 0; k < arcs.size(); ++k) {
        EXPECT_NEAR_POINT(Centre(arcs[k]), Centre(circle) + offsets[k]);
        EXPECT_NEAR(Radius(arcs[k]), 4, 1e-9);
    }
    // Recomputed again without a change, nothing moves.
    const Ccmplx before = arcs[1]->GetPoint(1);
    // Catches an update that adds the offset to the arc's present place instead of deriving the
    // place from the circle's change; such arcs would drift with each recomputation.
    Recompute(circle);
    EXPECT_NEAR_POINT(arcs[1]->GetPoint(1), before);
}

// --- Results beyond the solutions, failed builds ------------------------------------------------

TEST_F(CircleConstructionsTest, InAndExcirclesOfADegenerateTriangleAreSuppressedAndComeBack)
{
    CMyObj* triangle = Shape(kTriangle, Triangle());
    Pick(triangle);
    CGroupObj* group = AsGroup(Build(BuildInscribed, kCircle, {}, kShiftFlag));
    ASSERT_NE(group, nullptr);
    const std::vector<CMyObj*> circles = kvltest::ObjectsIn(group->m_members);
    std::vector<Ccmplx> places;
    for (CMyObj* c : circles)
        places.push_back(Centre(c));

    // With no area the triangle has no proper in- or excircles, so the members are suppressed
    // instead of removed, and hold their last places meanwhile.
    Move(triangle, 2, {3, 0}); // on the line of the other two
    for (size_t i = 0; i < circles.size(); ++i) {
        EXPECT_TRUE(circles[i]->IsSuppressed());
        EXPECT_NEAR_POINT(Centre(circles[i]), places[i]);
    }
    Move(triangle, 2, {1, 4});
    for (size_t i = 0; i < circles.size(); ++i) {
        EXPECT_FALSE(circles[i]->IsSuppressed());
        // Compared index by index, so the four circles must come back in their old order and not
        // exchange roles.
        EXPECT_NEAR_POINT(Centre(circles[i]), places[i]);
    }
}

TEST_F(CircleConstructionsTest, ABuildThatFailsLeavesNothingItCreated)
{
    struct Case {
        int kind;       // whose recomputation is missing
        BuildFunction build;
        int objectKind;
        int flags;
        int picks;      // 0: a triangle; 1: a circle; 2: two circles; 3: three points; 4: four points
    };
    const Case cases[] = {
        {kCircleRad, BuildCircleRad, kCircle, 0, 2},
        {k3PointsCircle, Build3PointsCircleSel, kCircle, kShiftFlag, 3},
        {kCompasses, BuildCompasses, kPoint, 0, 4},
        {kEnclosing, BuildEnclosing, kEnclosing, 0, 0},
        {kEuler, BuildEnclosing, kEuler, 0, 0},
        {kInscribed, BuildInscribed, kCircle, kShiftFlag, 0},
        {kOrthogonalCentered, BuildOrthogonalCentered, kPoint, 0, 1},
        {kOrthogonal2AndPt, BuildOrthogonal2AndPt, kPoint, 0, 2},
        {kOrthogonal2Pts, BuildOrthogonal2Pts, kPoint, 0, 1},
        {kRadicalAxis, BuildRadicalAxis, kLine, 0, 2},
        {kApollonian, BuildApollonian, kCircle, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh document for each case means the check for an empty scheme list cannot be upset
        // by an earlier one.
        FreshDocument();
        std::vector<CMyObj*> picks;
        switch (c.picks) {
        case 0:
            picks = {Shape(kTriangle, Triangle())};
            break;
        case 1:
            picks = {Circle({0, 0}, 2)};
            break;
        case 2:
            picks = {Circle({0, 0}, 2), Circle({6, 0}, 1)};
            break;
        default:
            // The points lie on a parabola, (0, 0), (1, 1), (2, 4), (3, 9), so no three are
            // collinear and no two coincide. The build then fails for the missing routine and not
            // because its picks are degenerate.
            for (int i = 0; i < c.picks; ++i)
                picks.push_back(Point({static_cast<double>(i), static_cast<double>(i * i)}));
        }
        for (CMyObj* p : picks)
            Pick(p);
        // Taken after the picks are made and compared by pointer and order below, so the drawing
        // must hold exactly the masters again, without the points some routines create at the
        // click.
        const std::vector<CMyObj*> objects = kvltest::ObjectsIn(m_doc->m_objects);
        kvltest::RoutineScope routines;
        // Without a recomputation routine for this kind the dependence cannot be completed, which
        // makes the build fail after it has begun creating things.
        routines.Set(c.kind, nullptr);
        // Cleared here so that the single message expected below can only come from this build.
        kvltest::Messages().Clear();
        EXPECT_EQ(Build(c.build, c.objectKind, {1, 7}, c.flags), nullptr);
        EXPECT_EQ(kvltest::ObjectsIn(m_doc->m_objects), objects);
        EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
        // The masters must also be released: a scheme pointer left on one would make it look like
        // part of a construction that does not exist.
        for (CMyObj* p : picks)
            EXPECT_EQ(p->m_scheme, nullptr);
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        EXPECT_EQ(kvltest::Messages().messages[0].text, CString("CFabric Error: DepChngr missing."));
    }
}

// --- Saving and loading ----------------------------------------------------------------

TEST_F(DivideCircleTest, ADrawingOfEveryKindAndArcSavesLoadsAndRecomputesToTheSamePlaces)
{
    // A drawing as the program makes one, with its axes first.
    ASSERT_TRUE(m_doc->OnNewDocument());
    // The constructions.
    CMyObj* a = Point({1, 1});
    CMyObj* seg = Shape(kSegment, {{5, 5}, {8, 9}});
    Pick(a);
    Pick(seg);
    ASSERT_NE(Build(BuildCircleRad, kCircle), nullptr);
    // The first three points define a circle and all four serve the compasses, so one later move
    // of pts[1] reaches several records at once.
    std::vector<CMyObj*> pts = {Point({0, 0}), Point({4, 0}), Point({0, 3}), Point({2, 7})};
    for (int i = 0; i < 3; ++i)
        Pick(pts[static_cast<size_t>(i)]);
    ASSERT_NE(Build(Build3PointsCircleSel, kCircle, {}, kShiftFlag), nullptr);
    for (CMyObj* p : pts)
        Pick(p);
    ASSERT_NE(Build(BuildCompasses, kPoint), nullptr);
    CMyObj* triangle = Shape(kTriangle, Triangle());
    // Uses side 1 as the base, and F3 below makes the copy scaled and mirrored, so a record that
    // lost the chosen side or the variant would recompute to a different place.
    Pick(triangle, 2);
    Pick(pts[0]);
    Pick(pts[3]);
    s_heldKey = FunctionKeyCode(3);
    ASSERT_NE(Build(BuildShapeCompasses, kTriangle), nullptr);
    s_heldKey = 0;
    for (int kind : {kEnclosing, kEuler}) {
        Pick(triangle);
        ASSERT_NE(Build(BuildEnclosing, kind), nullptr);
    }
    // Without Shift this adds a single incircle, with it the group of four, so both forms of the
    // record are stored.
    for (int flags : {0, kShiftFlag}) {
        Pick(triangle);
        ASSERT_NE(Build(BuildInscribed, kCircle, {}, flags), nullptr);
    }
    CMyObj* c1 = Circle({-6, 0}, 2);
    CMyObj* c2 = Circle({7, 0}, 1);
    Pick(c1);
    ASSERT_NE(Build(BuildOrthogonalCentered, kPoint, {-1, 2}), nullptr);
    Pick(c1);
    Pick(c2);
    ASSERT_NE(Build(BuildOrthogonal2AndPt, kPoint, {3, 3}), nullptr);
    Pick(c2);
    CMyObj* b = Build(BuildOrthogonal2Pts, kPoint, {4, 4});
    ASSERT_NE(b, nullptr);
    // The created point is moved before saving so that the stored state differs from what the
    // click alone gave.
    Move(b, 0, {5, -3});
    Pick(c1);
    Pick(c2);
    ASSERT_NE(Build(BuildRadicalAxis, kLine), nullptr);
    Pick(seg);
    Pick(Shape(kSegment, {{0, 6}, {1, 6}}));
    Pick(Shape(kSegment, {{-3, 0}, {3, 0}}));
    ASSERT_NE(Build(BuildApollonian, kCircle), nullptr);
    CGroupObj* divided = Divide(Circle({0, -5}, 2), 5);
    ASSERT_NE(divided, nullptr);
    // The arc classes, free.
    for (int kind : {kArc, kArcFixed, kArcYLine, kArcYHalfLine, kArcYSegment}) {
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kind, &s_zero, 0));
        arc->SetByMiddleDirection({1, 1}, {3, 1}, {2, 3});
        arc->RecalcExtent();
        AddToDocument(arc);
    }
    // And a master moved, so the records have something to follow.
    Move(pts[1], 0, {5, 1});

    // What is compared for an object: its defining points and, for an arc, its angle, which is
    // held apart from the points. Other figures keep the angle at 0.
    struct Place {
        std::vector<Ccmplx> points;
        double angle;
    };
    // Captures this and not the document, so the same lambda reads the new document after loading.
    // Places are listed in drawing order, which the comparison by index relies on.
    const auto places = [this] {
        std::vector<Place> out;
        for (CMyObj* obj : kvltest::ObjectsIn(m_doc->m_objects)) {
            Place p{{obj->GetPoints(0), obj->GetPoints(0) + obj->GetPointCount(0)}, 0};
            if (auto* arc = dynamic_cast<CArcObj*>(obj))
                p.angle = arc->m_angle;
            out.push_back(p);
        }
        return out;
    };
    const std::vector<Place> saved = places();
    const size_t schemes = kvltest::ObjectsIn(m_doc->m_schemes).size();
    std::vector<BYTE> bytes;
    {
        CArchive store(bytes, CArchive::store);
        store.m_pDocument = m_doc.get();
        m_doc->Serialize(store);
        // Closed before the bytes are read back, so nothing is left waiting in the archive's
        // buffer.
        store.Close();
    }
    NewTool();
    FreshDocument();
    {
        CArchive load(bytes, CArchive::load);
        load.m_pDocument = m_doc.get();
        // Empties the new document first, so that the objects read next are the only ones and the
        // indexes match those saved.
        m_doc->DeleteContents();
        m_doc->Serialize(load);
    }
    ASSERT_EQ(kvltest::ObjectsIn(m_doc->m_schemes).size(), schemes);
    // Every constructed figure is put astray, then recomputed from its record.
    std::set<CMyObj*> pieces;
    // The arcs of a divided circle are set aside, because a piece that is dragged keeps its offset
    // from the circle: shifting one would be preserved by the recomputation, not undone.
    for (CMyObj* obj : kvltest::ObjectsIn(m_doc->m_objects))
        if (CGroupObj* group = AsGroup(obj); group != nullptr && obj->GetDepKind() == kDivideCircle)
            for (CMyObj* member : kvltest::ObjectsIn(group->m_members))
                pieces.insert(member);
    int astray = 0;
    // Skips free figures, which have no record to bring them back, and groups, whose members are
    // shifted one by one; shifting a group as well could move its members twice.
    for (CMyObj* obj : kvltest::ObjectsIn(m_doc->m_objects))
        if (obj->m_scheme != nullptr && obj->m_kind != kGroup && pieces.count(obj) == 0 && kvltest::Level(obj) > 0) {
            obj->Translate({7, -5});
            ++astray;
        }
    // The sum is one each for the centre-and-radius circle, three-point circle, compasses, shape
    // copy, enclosing, nine-point, single incircle, three orthogonal circles, radical axis and
    // Apollonian circle, which is 12, plus the group's 4. A new construction added above changes
    // this number.
    EXPECT_EQ(astray, 16); // every constructed figure, the in- and excircles one by one
    for (CMyObj* scheme : kvltest::ObjectsIn(m_doc->m_schemes)) {
        CRect dirty;
        static_cast<CScheme*>(scheme)->UpdateAll(&dirty);
    }
    const std::vector<Place> loaded = places();
    // Checked before the loop, which uses the saved list's indexes on the loaded one.
    ASSERT_EQ(loaded.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(loaded[i].points.size(), saved[i].points.size());
        for (size_t k = 0; k < saved[i].points.size(); ++k)
            EXPECT_NEAR_POINT(loaded[i].points[k], saved[i].points[k]);
        EXPECT_NEAR(loaded[i].angle, saved[i].angle, 1e-9);
    }
}

} // namespace
