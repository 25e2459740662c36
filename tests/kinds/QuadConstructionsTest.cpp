// The quadrilateral routines: the parallelogram tool's second stage and its
// Ctrl variant, the screen rectangle and the zoom clip, the drag rules of
// each class and the updates that keep their shapes when bound vertices move.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/CmplxCircleThrough.h"
#include "figures/FrameCoords.h"
#include "kinds/QuadConstructions.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "support/FigureTest.h"

namespace {

using kindtest::Near;

// The 60 degree rhombus of side 2 has its upper vertices at height s3: D = (1, s3) lies sqrt(1 +
// 3) = 2 from A.
const double s3 = std::sqrt(3.0);
// Both coordinates of a point on the unit circle at 45 degrees, since h * h + h * h = 1.
const double h = std::sqrt(0.5);

// Key code that counts as held, 0 for none. A drag test must set it before each drag, because a
// value left over from the case before would switch the rule.
int s_heldKeyInQuadConstructions = 0;
bool HeldKeyInQuadConstructions(int virtualKey) { return virtualKey == s_heldKeyInQuadConstructions; }

using Quad = std::vector<Ccmplx>;

// The fourth vertex of a parallelogram is A + C - B, here (0 + 5 - 4, 0 + 2 - 0) = (1, 2).
const Quad kParallelogramABCD = {{0, 0}, {4, 0}, {5, 2}, {1, 2}};
const Quad kRectangle = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
const Quad kRhombusABCD = {{0, 0}, {2, 0}, {3, s3}, {1, s3}};
// Runs the other way round from kRectangle: B shares A's x and D shares A's y. The order matters,
// because the screen rectangle rules keep whichever of the two orders a figure already has.
const Quad kScreen = {{0, 0}, {0, 2}, {3, 2}, {3, 0}};
// AB and DC are parallel and the axis is x = 2, so the same points serve as a plain and as an
// isosceles trapezium.
const Quad kTrapeziumABCD = {{0, 0}, {4, 0}, {3, 2}, {1, 2}};
// All four sides are equal and the vertices lie on the unit circle, so the products and the sums
// of opposite sides agree before a drag starts.
const Quad kSquareOnCircle = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// Length of the side from vertex i to the next one. The index wraps, so side 3 runs from D back to
// A, and sides i and i + 2 are opposite.
double Side(CMyObj* q, int i) { return q->GetPoint(i % 4).Distance(q->GetPoint((i + 1) % 4)); }

// Takes the circle through the first three vertices and measures how far the fourth is from it.
// The tolerance is a length, so callers with scaled figures must scale it too.
bool Concyclic(CMyObj* q, double tolerance = 1e-7)
{
    Ccmplx centre;
    double radius = 0;
    // Three vertices without a circle count as a failure, so a collapsed figure cannot pass.
    if (!Circumcircle(q->GetPoint(0), q->GetPoint(1), q->GetPoint(2), centre, radius))
        return false;
    return std::fabs(centre.Distance(q->GetPoint(3)) - radius) < tolerance;
}

// Place of vertex k relative to the side AB, as the two numbers ProjectionParameter yields. They
// are packed into one complex number so that a single Near call compares both.
Ccmplx ShapeOf(CMyObj* obj, int k)
{
    const Ccmplx base[2] = {obj->GetPoint(0), obj->GetPoint(1)};
    double t = 0;
    double d = 0;
    ProjectionParameter(base, obj->GetPoint(k), &t, &d);
    return Ccmplx(t, d);
}

// Fixture that replaces the keyboard by one variable. Shift and Ctrl reach the drag rules as
// flags, while F2 is asked for through the key source, so without the replacement the result could
// depend on the real keyboard.
class QuadConstructionsTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        // The variable outlives a test, so a key set by the previous one has to be released here.
        s_heldKeyInQuadConstructions = 0;
        SetKeyStateSource(&HeldKeyInQuadConstructions);
    }
    void TearDown() override
    {
        // The key source is shared by the whole program, so it is taken out again before the base
        // class cleans up.
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }

    // Applies the drag routine registered for the object's own kind. A kind without one is
    // recorded as a failure and the object comes back unchanged, so a loop over cases can go on.
    CMyObj* Drag(CMyObj* obj, int i, const Ccmplx& p, int flags = 0)
    {
        const DragFunction drag = LookupDragFunction(obj->m_kind);
        EXPECT_NE(drag, nullptr);
        return drag != nullptr ? drag(obj, i, &p, flags, 0) : obj;
    }

    // Makes the free point a master of one vertex of obj, so that moving the point updates the
    // figure. A failed join ends this helper but not the calling test, which goes on with an
    // unbound vertex.
    static void Bind(CMyObj* point, CMyObj* obj, int vertex)
    {
        CVec<CVnt> params;
        params.Add(CVnt(0));
        params.Add(CVnt(0));
        // The third parameter is the one that selects the vertex; the first two stay 0 for these
        // figures.
        params.Add(CVnt(vertex));
        ASSERT_NE(JoinScheme(point, obj, kPointMatch, &params), nullptr);
    }
};

TEST_F(QuadConstructionsTest, EveryKindTheTablesNameFindsItsRoutine)
{
    // Routine names this test answers for. Other names met in the tables are passed over, so a new
    // quadrilateral routine has to be added here to be checked.
    const char* const names[] = {"BuildTriangle", "BuildFixTriangle", "BuildComplete", "BuildTriangle3",
                                 "BuildParallelogram", "BuildScreenRect", "UpdateFixAngle", "UpdateTrapezium",
                                 "UpdateCirQuadrangle", "UpdateComplete", "UpdateTriangle3", "DragTriangle",
                                 "DragOrTriangle", "DragIsTriangle", "DragFixTriangle", "DragQuadrangle",
                                 "DragCirQuadrangle", "DragBicircular", "DragCyclic", "DragTrapezium",
                                 "DragIsoTrapezium", "DragParallelogram", "DragRect", "DragRhombus",
                                 "DragScreenRect"};
    // Counts the matches, so that the test cannot pass just because none of the names turned up in
    // the tables.
    int served = 0;
    for (int kind = 1; kind < 4000; ++kind) {
        for (RoutineTable table : {RoutineTable::Build, RoutineTable::Update, RoutineTable::Drag}) {
            const char* name = RoutineName(table, kind);
            if (name == nullptr)
                continue;
            for (const char* ours : names) {
                if (std::string(name) != ours)
                    continue;
                ++served;
                // Each table has its own lookup, so the name must be resolved through the one that
                // belongs to the table it came from.
                const bool found = table == RoutineTable::Build    ? LookupBuildFunction(kind) != nullptr
                                   : table == RoutineTable::Update ? LookupUpdateFunction(kind) != nullptr
                                                                   : LookupDragFunction(kind) != nullptr;
                EXPECT_TRUE(found) << name << " for kind " << kind;
            }
        }
    }
    EXPECT_GT(served, 0);
}

// --- Builds ----------------------------------------------------------------------------

TEST_F(QuadConstructionsTest, SecondStageMakesAParallelogramOrWithCtrlARectangle)
{
    struct Case {
        int flags;
        int kind;
        Quad expected;
    };
    // The click at (5, 2) becomes C itself for the parallelogram. For the rectangle it is brought
    // onto the perpendicular to AB at B, which gives (4, 2).
    const Case cases[] = {
        {0, kParallelogram, {{0, 0}, {4, 0}, {5, 2}, {1, 2}}},
        {kCtrlFlag, kRect, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CMyObj* side = Figure(kSegment, {{0, 0}, {4, 0}});
        // The second stage has no object picked yet, hence the empty pick after the side.
        Picks({{side, 1}, {nullptr, 0}});
        CMyObj* quad = Build(kParallelogram, kParallelogram, Ccmplx(5, 2), c.flags);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->m_kind, c.kind);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(quad->GetPoint(k), c.expected[k])) << "vertex " << k;
        // The drawn side is used up by the build: the quadrilateral takes its place in the
        // document.
        EXPECT_FALSE(m_doc->ContainsObject(side));
        AddToDocument(quad);
        // The stage goes on dragging with the parallelogram's routine; a
        // rectangle stays one.
        const Ccmplx mouse(6, 3);
        // The routine is looked up for kParallelogram even when the figure is a rectangle, so it
        // has to go by the object's kind. With the mouse at (6, 3) the parallelogram gets D = C +
        // A - B = (2, 3), while the rectangle keeps x = 4 for C.
        LookupDragFunction(kParallelogram)(quad, 2, &mouse, 0, 0);
        if (c.kind == kRect) {
            EXPECT_TRUE(Near(quad->GetPoint(2), Ccmplx(4, 3)));
            EXPECT_TRUE(Near(quad->GetPoint(3), Ccmplx(0, 3)));
        } else {
            EXPECT_TRUE(Near(quad->GetPoint(2), mouse));
            EXPECT_TRUE(Near(quad->GetPoint(3), Ccmplx(2, 3)));
        }
    }
}

// The side can vanish between the two stages. The build must then return null and leave the
// document as it was, even though the pick still refers to the side.
TEST_F(QuadConstructionsTest, SecondStageBuildsNothingWithoutTheDrawnSide)
{
    CMyObj* side = Figure(kSegment, {{0, 0}, {4, 0}});
    Picks({{side, 1}, {nullptr, 0}});
    m_doc->DeleteObject(side);
    // Counted after the deletion, so that an object left behind by the refused build would show.
    const int before = ObjectCount();
    const Ccmplx click(5, 2);
    EXPECT_EQ(LookupBuildFunction(kParallelogram)(kParallelogram, &click, kCtrlFlag), nullptr);
    EXPECT_EQ(ObjectCount(), before);
}

TEST_F(QuadConstructionsTest, AScreenRectangleAndAZoomClipGrowFromTheirFirstCorner)
{
    for (int kind : {kScreenRect, kZoomClip}) {
        SCOPED_TRACE(kind);
        // The build puts all four corners on the click, so the figure has no extent until corner 2
        // is dragged.
        CMyObj* rect = Build(kind, kind, Ccmplx(1, 1));
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->m_kind, kind);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(rect->GetPoint(k), Ccmplx(1, 1)));
        AddToDocument(rect);
        const Ccmplx mouse(4, 3);
        LookupDragFunction(kind)(rect, 2, &mouse, 0, 0);
        // From coincident corners, B takes C's x.
        const Quad expected = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(rect->GetPoint(k), expected[k])) << "vertex " << k;
    }
}

TEST_F(QuadConstructionsTest, ABoundScreenRectangleKeepsTheOrderItWasDrawnIn)
{
    // Drawn from one point, the rectangle gets B = (4, 1), with A's y. That is the opposite order
    // to kScreen, so an update that assumed one fixed order would swap B and D.
    CMyObj* rect = Build(kScreenRect, kScreenRect, Ccmplx(1, 1));
    ASSERT_NE(rect, nullptr);
    AddToDocument(rect);
    const Ccmplx corner(4, 3);
    LookupDragFunction(kScreenRect)(rect, 2, &corner, 0, 0);
    CMyObj* a = Point({1, 1});
    CMyObj* c = Point({4, 3});
    Bind(a, rect, 0);
    Bind(c, rect, 2);
    // A stays at (1, 1) and C goes to (6, 5), so B takes x from C and y from A, and D the reverse.
    MovePoints(c, {{6, 5}});
    EXPECT_TRUE(Near(rect->GetPoint(1), Ccmplx(6, 1)));
    EXPECT_TRUE(Near(rect->GetPoint(3), Ccmplx(1, 5)));
    // Dragged by its third corner afterwards, it keeps that order too.
    const Ccmplx mouse(7, 2);
    rect->Drag(2, &mouse, 0, 0);
    EXPECT_TRUE(Near(rect->GetPoint(1), Ccmplx(7, 1)));
    EXPECT_TRUE(Near(rect->GetPoint(3), Ccmplx(1, 2)));
}

// --- Drag rules ---------------------------------------------------------------------------

struct DragCase {
    // Shown in the trace of a failing case, so it should tell the cases apart.
    const char* name;
    int kind;
    Quad start;
    // May exceed 3: the routines take it modulo 4, so 6 means C.
    int vertex;
    Ccmplx mouse;
    int flags;
    // Number of the function key held during the drag, 0 for none. It reaches the rule through the
    // key source and not through flags.
    int functionKey;
    // Equal to start when the rule is meant to refuse the drag; the scaled test recognises such a
    // case by this equality.
    Quad expected;
};

// Results worked by hand. The rhombus with C at (4, 2) needs b = |BC| for B = (b, 0): b * b = (4 -
// b) * (4 - b) + 4 gives 2.5. The Shift drag of the screen rectangle projects (6, 3) onto the
// diagonal (3, 2): the factor is 24 / 13 and C becomes (72 / 13, 48 / 13). The trapezium's D
// slides along the leg through (0, 0) and (1, 2) to height 3, hence (1.5, 3). The turned cases use
// a mouse a quarter turn from the start, so the lengths stay and the expected vertices are exact.
const DragCase kDragCases[] = {
    {"parallelogram: the next vertex follows", kParallelogram, kParallelogramABCD, 2, {6, 3}, 0, 0,
     {{0, 0}, {4, 0}, {6, 3}, {2, 3}}},
    {"parallelogram, Shift: the opposite vertex stays", kParallelogram, kParallelogramABCD, 2, {6, 3}, kShiftFlag, 0,
     {{0, 0}, {4.5, 0}, {6, 3}, {1.5, 3}}},
    {"parallelogram, F2: turned about the opposite vertex", kParallelogram, kParallelogramABCD, 2, {-2, 5}, 0, 2,
     {{0, 0}, {0, 4}, {-2, 5}, {-2, 1}}},
    {"rectangle: the far side stays", kRect, kRectangle, 2, {5, 3}, 0, 0, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
    {"rectangle, Shift: the opposite vertex stays", kRect, kRectangle, 2, {5, 3}, kShiftFlag, 0,
     {{0, 0}, {5, 0}, {5, 3}, {0, 3}}},
    {"rectangle, F2: turned", kRect, kRectangle, 2, {-2, 4}, 0, 2, {{0, 0}, {0, 4}, {-2, 4}, {-2, 0}}},
    {"rhombus: sides stay equal", kRhombus, kRhombusABCD, 2, {4, 2}, 0, 0, {{0, 0}, {2.5, 0}, {4, 2}, {1.5, 2}}},
    {"rhombus, Shift: along its diagonal", kRhombus, kRhombusABCD, 2, {6, 2 * s3}, kShiftFlag, 0,
     {{0, 0}, {4, 0}, {6, 2 * s3}, {2, 2 * s3}}},
    {"rhombus, Ctrl: turned", kRhombus, kRhombusABCD, 2, {-s3, 3}, kCtrlFlag, 0, {{0, 0}, {0, 2}, {-s3, 3}, {-s3, 1}}},
    {"screen rectangle: sides stay on the axes", kScreenRect, kScreen, 2, {5, 4}, 0, 0,
     {{0, 0}, {0, 4}, {5, 4}, {5, 0}}},
    {"screen rectangle by its first corner", kScreenRect, kScreen, 0, {-1, -1}, 0, 0,
     {{-1, -1}, {-1, 2}, {3, 2}, {3, -1}}},
    {"screen rectangle near another corner: nothing", kScreenRect, kScreen, 2, {0.0005, 2}, 0, 0, kScreen},
    {"screen rectangle, Shift: on the diagonal", kScreenRect, kScreen, 2, {6, 3}, kShiftFlag, 0,
     {{0, 0}, {0, 48.0 / 13}, {72.0 / 13, 48.0 / 13}, {72.0 / 13, 0}}},
    {"isosceles trapezium: the partner mirrors", kIsoTrapezium, kTrapeziumABCD, 2, {3.5, 3}, 0, 0,
     {{0, 0}, {4, 0}, {3.5, 3}, {0.5, 3}}},
    {"isosceles trapezium by A: the old axis", kIsoTrapezium, kTrapeziumABCD, 0, {-1, 0}, 0, 0,
     {{-1, 0}, {5, 0}, {3, 2}, {1, 2}}},
    {"trapezium: the partner slides on its leg", kTrapezium, kTrapeziumABCD, 2, {3, 3}, 0, 0,
     {{0, 0}, {4, 0}, {3, 3}, {1.5, 3}}},
    {"trapezium by A", kTrapezium, kTrapeziumABCD, 0, {0, 1}, 0, 0, {{0, 1}, {3.5, 1}, {3, 2}, {1, 2}}},
    {"cyclic: onto the circle of the others", kCirQuadrangle, kSquareOnCircle, 3, {3, -3}, 0, 0,
     {{1, 0}, {0, 1}, {-1, 0}, {h, -h}}},
    {"cyclic, Ctrl: turned, then on the circle", kCirQuadrangle, kSquareOnCircle, 0, {-1, 2}, kCtrlFlag, 0,
     {{-1, 2}, {-2, 1}, {-1, 0}, {0, 1}}},
    {"index taken mod 4", kRect, kRectangle, 6, {5, 3}, 0, 0, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
    // Unit sides: at a thousandth the sides' cross product is below eps.
    {"unit parallelogram, Shift", kParallelogram, {{0, 0}, {1, 0}, {1.25, 0.5}, {0.25, 0.5}}, 2, {1.5, 0.75},
     kShiftFlag, 0, {{0, 0}, {1.125, 0}, {1.5, 0.75}, {0.375, 0.75}}},
    {"unit rectangle, Shift", kRect, {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}}, 2, {1.5, 0.75}, kShiftFlag, 0,
     {{0, 0}, {1.5, 0}, {1.5, 0.75}, {0, 0.75}}},
    {"unit rhombus, Shift", kRhombus, {{0, 0}, {1, 0}, {1.5, s3 / 2}, {0.5, s3 / 2}}, 2, {3, s3}, kShiftFlag, 0,
     {{0, 0}, {2, 0}, {3, s3}, {1, s3}}},
    {"unit trapezium", kTrapezium, {{0, 0}, {1, 0}, {0.75, 0.5}, {0.25, 0.5}}, 2, {0.75, 0.75}, 0, 0,
     {{0, 0}, {1, 0}, {0.75, 0.75}, {0.375, 0.75}}},
};

TEST_F(QuadConstructionsTest, DragRulesKeepEachClassShape)
{
    for (const DragCase& c : kDragCases) {
        SCOPED_TRACE(c.name);
        // Set for each case, with 0 releasing the key of the case before.
        s_heldKeyInQuadConstructions = c.functionKey != 0 ? FunctionKeyCode(c.functionKey) : 0;
        CMyObj* quad = Figure(c.kind, c.start);
        Drag(quad, c.vertex, c.mouse, c.flags);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(quad->GetPoint(k), c.expected[k], 1e-7)) << "vertex " << k;
    }
}

// The same rules on the same figures scaled from a thousandth to ten
// thousand units and moved away from the origin: every guard of the rules
// weighs the figure by its own size, so each case gives the scaled result.
// The one case that asks for a refusal is taken apart below: its bound is
// 0.001 from the unit size on.
TEST_F(QuadConstructionsTest, DragRulesGiveTheSameShapeAtEverySizeAndPlace)
{
    for (double size : {1e-3, 1e-2, 1.0, 1e2, 1e4}) {
        // The offset has a fixed and a scaled part. At size 1e-3 the figure lies about a million
        // times its own size from the origin, where doubles near 1234 are some 2e-13 apart, still
        // well inside the tolerance of 1e-10.
        const Ccmplx offset = Ccmplx(1234.5, -678.25) + size * Ccmplx(37.5, -21.25);
        // The start, the mouse and the expected vertices all go through this one map, so the
        // tabled results need no second set of numbers.
        auto place = [&](const Ccmplx& p) { return offset + size * p; };
        for (const DragCase& c : kDragCases) {
            // A refused drag depends on a bound that does not scale throughout, so it has no
            // scaled counterpart here.
            if (c.expected == c.start)
                continue;
            SCOPED_TRACE(std::string(c.name) + " at size " + std::to_string(size));
            s_heldKeyInQuadConstructions = c.functionKey != 0 ? FunctionKeyCode(c.functionKey) : 0;
            Quad start;
            for (const Ccmplx& p : c.start)
                start.push_back(place(p));
            CMyObj* quad = Figure(c.kind, start);
            Drag(quad, c.vertex, place(c.mouse), c.flags);
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(Near(quad->GetPoint(k), place(c.expected[k]), 1e-7 * size)) << "vertex " << k;
        }
    }
}

TEST_F(QuadConstructionsTest, AScreenCornerNearAnotherStaysAtEverySize)
{
    for (double size : {1e-3, 1e-2, 1.0, 1e2, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx offset = Ccmplx(1234.5, -678.25) + size * Ccmplx(37.5, -21.25);
        Quad start;
        for (const Ccmplx& p : kScreen)
            start.push_back(offset + size * p);
        // Half the bound away from corner 1: refused. Twice the bound, it
        // moves. The bound is a thousandth of the longer side at the opposite
        // corner, at most 0.001.
        const double bound = 0.001 * std::fmin(3 * size, 1.0);
        for (double away : {0.5 * bound, 2 * bound}) {
            // A fresh rectangle for each distance, since an accepted drag changes the corners that
            // the next one is measured against.
            CMyObj* rect = Figure(kScreenRect, start);
            const Ccmplx mouse = start[1] + Ccmplx(away, 0);
            Drag(rect, 2, mouse);
            // Both outcomes in one check: C must still be at its start when the mouse is inside
            // the bound, and must have left it when outside.
            EXPECT_EQ(Near(rect->GetPoint(2), start[2], 1e-9 * size), away < bound) << away;
        }
    }
}

// Both kinds stay on a circle. In addition kCyclic keeps AB * CD = BC * DA, and kBicircular keeps
// AB + CD = BC + DA. The other vertices are not compared with fixed positions, only through these
// properties.
TEST_F(QuadConstructionsTest, HarmonicAndBicentricRulesKeepTheirProperty)
{
    struct Case {
        int kind;
        int vertex;
        Ccmplx mouse;
    };
    const Case cases[] = {
        {kCyclic, 0, {0.9, 0.3}}, {kCyclic, 1, {-0.2, 1.4}}, {kBicircular, 0, {1.1, 0.2}}, {kBicircular, 2, {-1, -0.3}},
    };
    // At every size and away from the origin: the rules and their guards
    // weigh the figure by its own size.
    for (double size : {1e-3, 1.0, 1e4}) {
        const Ccmplx offset = Ccmplx(1234.5, -678.25) + size * Ccmplx(37.5, -21.25);
        auto place = [&](const Ccmplx& p) { return offset + size * p; };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.kind * 10 + c.vertex) + " at size " + std::to_string(size));
            Quad start;
            for (const Ccmplx& p : kSquareOnCircle)
                start.push_back(place(p));
            CMyObj* quad = Figure(c.kind, start);
            Drag(quad, c.vertex, place(c.mouse));
            // The dragged vertex has to reach the mouse itself; the other vertices make up for it.
            EXPECT_TRUE(Near(quad->GetPoint(c.vertex), place(c.mouse), 1e-9 * size));
            EXPECT_TRUE(Concyclic(quad, 1e-7 * size));
            // A product of two lengths grows with the square of the size, a sum with the size
            // itself, and the tolerances follow suit.
            if (c.kind == kCyclic)
                EXPECT_NEAR(Side(quad, 0) * Side(quad, 2), Side(quad, 1) * Side(quad, 3), 1e-7 * size * size);
            else
                EXPECT_NEAR(Side(quad, 0) + Side(quad, 2), Side(quad, 1) + Side(quad, 3), 1e-7 * size);
        }
    }
}

// --- Updates of bound vertices ----------------------------------------------------------

TEST_F(QuadConstructionsTest, QuadrilateralsKeepTheirShapeOverAMovedBase)
{
    const struct {
        int kind;
        Quad start;
    } cases[] = {{kRect, kRectangle}, {kRhombus, kRhombusABCD}, {kTrapezium, kTrapeziumABCD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CMyObj* quad = Figure(c.kind, c.start);
        CMyObj* a = Point(c.start[0]);
        CMyObj* b = Point(c.start[1]);
        Bind(a, quad, 0);
        Bind(b, quad, 1);
        // Taken before the moves, as the reference for the updated figure.
        const Ccmplx shape2 = ShapeOf(quad, 2);
        const Ccmplx shape3 = ShapeOf(quad, 3);
        // Moving the two masters one after the other runs two updates, the first over the base (0,
        // 0) to (1, 3). The final base has another length and direction than the start, so C and D
        // must have been carried along both times.
        MovePoints(b, {{1, 3}});
        MovePoints(a, {{-1, 1}});
        EXPECT_TRUE(Near(quad->GetPoint(0), Ccmplx(-1, 1)));
        EXPECT_TRUE(Near(quad->GetPoint(1), Ccmplx(1, 3)));
        EXPECT_TRUE(Near(ShapeOf(quad, 2), shape2));
        EXPECT_TRUE(Near(ShapeOf(quad, 3), shape3));
    }
}

// Binds a single vertex and moves its master. The rule of the class has the last word on D, even
// where D is the bound vertex and its master ends up elsewhere.
TEST_F(QuadConstructionsTest, APropertyOfThreeVerticesOverridesABindingOfTheFourth)
{
    struct Case {
        const char* name;
        int kind;
        Quad start;
        int bound;
        Ccmplx moveTo;
        // Position of D after the update. For the isosceles trapezium the axis is x = 2, so C at
        // (3.5, 4) gives D = (0.5, 4). For the screen rectangle D takes C's x and A's y.
        Ccmplx expectedD;
    };
    const Case cases[] = {
        // D = C + A - B whatever D was bound to.
        {"parallelogram", kParallelogram, kParallelogramABCD, 3, {7, 7}, {1, 2}},
        // C bound: D follows as C + A - B.
        {"parallelogram by C", kParallelogram, kParallelogramABCD, 2, {6, 3}, {2, 3}},
        // D onto the circle of A, B, C in its own direction.
        {"cyclic", kCirQuadrangle, kSquareOnCircle, 3, {0, -5}, {0, -1}},
        // C bound: D its mirror image in the bisector of AB.
        {"isosceles trapezium", kIsoTrapezium, kTrapeziumABCD, 2, {3.5, 4}, {0.5, 4}},
        // C bound: B and D keep the sides on the axes.
        {"screen rectangle", kScreenRect, kScreen, 2, {5, 4}, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyObj* quad = Figure(c.kind, c.start);
        CMyObj* p = Point(c.start[c.bound]);
        Bind(p, quad, c.bound);
        MovePoints(p, {c.moveTo});
        EXPECT_TRUE(Near(quad->GetPoint(3), c.expectedD));
        // A was not bound, so an update that reaches D by shifting the whole figure would fail
        // here.
        EXPECT_TRUE(Near(quad->GetPoint(0), c.start[0]));
    }
}

// Without a shape to keep, a bound vertex goes exactly where its point goes and the others stay.
// An unbound vertex can still be dragged freely.
TEST_F(QuadConstructionsTest, APlainQuadrilateralFollowsItsPoints)
{
    CMyObj* quad = Figure(kQuadrangle, kTrapeziumABCD);
    CMyObj* p = Point({1, 2});
    Bind(p, quad, 3);
    MovePoints(p, {{-3, 5}});
    EXPECT_TRUE(Near(quad->GetPoint(3), Ccmplx(-3, 5)));
    EXPECT_TRUE(Near(quad->GetPoint(2), Ccmplx(3, 2)));
    const Ccmplx mouse(9, 9);
    quad->Drag(1, &mouse, 0, 0);
    EXPECT_TRUE(Near(quad->GetPoint(1), mouse));
}

// --- Degenerate input ---------------------------------------------------------------------

TEST_F(QuadConstructionsTest, DegenerateQuadrilateralsStayFiniteUnderEveryRule)
{
    // In order: all vertices in one point, three in one point, A = B with C = D, B = C with A = D,
    // all on one line, and C = D alone. They give zero sides, zero diagonals and vertices without
    // a circle.
    const std::vector<Quad> shapes = {
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {0, 0}, {0, 0}, {2, 1}}, {{0, 0}, {0, 0}, {3, 1}, {3, 1}},
        {{0, 0}, {3, 0}, {3, 0}, {0, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {2, 0}, {2, 2}, {2, 2}}};
    // Several of these fall on vertices of the shapes or on the line through them, so the drag
    // itself can also produce zero lengths.
    const Ccmplx mice[] = {{1, 1}, {0, 0}, {3, 0}, {1.5, 0}, {3, 1}, {-2, 7}};
    const int kinds[] = {kQuadrangle, kCirQuadrangle, kBicircular, kCyclic, kTrapezium,
                         kIsoTrapezium, kParallelogram, kRect, kRhombus, kScreenRect};
    for (int kind : kinds) {
        for (const Quad& shape : shapes) {
            for (int vertex = 0; vertex < 4; ++vertex) {
                for (const Ccmplx& mouse : mice) {
                    // One way of dragging for each value: 0 no key, 1 Shift, 2 Ctrl, 3 F2.
                    for (int keys = 0; keys < 4; ++keys) {
                        const int flags = keys == 1 ? kShiftFlag : keys == 2 ? kCtrlFlag : 0;
                        s_heldKeyInQuadConstructions = keys == 3 ? FunctionKeyCode(2) : 0;
                        // Built anew for each combination, so that every drag starts from the
                        // degenerate shape and not from the result of an earlier drag.
                        CMyObj* quad = Figure(kind, shape);
                        Drag(quad, vertex, mouse, flags);
                        ASSERT_TRUE(kvltest::HoldsOnlyFiniteNumbers(quad))
                            << kind << " vertex " << vertex << " keys " << keys;
                        // A kind may have no update routine. Where there is one it must return the
                        // object it was given, even for a collapsed figure.
                        if (const UpdateFunction update = LookupUpdateFunction(kind)) {
                            ASSERT_EQ(update(quad), quad);
                        }
                        ASSERT_TRUE(kvltest::HoldsOnlyFiniteNumbers(quad)) << kind;
                        // The loops make 10 * 6 * 4 * 6 * 4 = 5760 figures, so each is removed
                        // before the next is made.
                        m_doc->DeleteObject(quad);
                    }
                }
            }
        }
    }
}

TEST_F(QuadConstructionsTest, BoundVerticesMovedOntoEachOtherLeaveFiniteFigures)
{
    const int kinds[] = {kCirQuadrangle, kBicircular, kCyclic, kTrapezium, kIsoTrapezium,
                         kParallelogram, kRect, kRhombus, kScreenRect};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        // The same 4 by 2 rectangle for each kind, although its sides are not equal as a rhombus
        // needs. The updates therefore also have to cope with a start outside their class.
        CMyObj* quad = Figure(kind, kRectangle);
        CMyObj* a = Point(kRectangle[0]);
        CMyObj* c = Point(kRectangle[2]);
        Bind(a, quad, 0);
        Bind(c, quad, 2);
        // C lands on A, so the diagonal AC has length zero while both vertices are held by their
        // masters.
        MovePoints(c, {kRectangle[0]});
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(quad));
        // Pulls the collapsed figure apart again. A NaN or an infinity kept from the collapse
        // would show up now; the shape itself is not checked.
        MovePoints(a, {{9, 9}});
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(quad));
    }
}

} // namespace
