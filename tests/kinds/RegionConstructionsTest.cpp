// Regions under program graphs, their strip partitions and side marks,
// built through their construction routines from picks as the tools make
// them: their polygons and areas against sums worked out apart, at several
// sizes and away from the origin, the keys that choose the strip rule, the
// values refused, and the records saved and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "ConstructionTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "figures/ProgramCurve.h"
#include "figures/Region.h"
#include "figures/SideMark.h"
#include "kinds/RegionRoutines.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/DepData.h"
#include "core/Palette.h"
#include "objects/Eps.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

std::set<int> s_regionKeys;
bool RegionKeyHeld(int key) { return s_regionKeys.count(key) != 0; }

class RegionConstructionsTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        s_regionKeys.clear();
        SetKeyStateSource(&RegionKeyHeld);
    }
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }

    // The graph that a program plots: function f of the text over the
    // plot's arguments (steps, then the intervals).
    CProgMulPol* Plot(const std::string& f, const std::string& arguments)
    {
        const std::string text = "double f( double x ) { return " + f + "; } void s( ) { plot( f, " + arguments +
                                 " ); return; }";
        CProgram* program = FindOrCreateProgram(CString("region"), CString(text.c_str()), CString());
        EXPECT_NE(program, nullptr);
        if (program == nullptr)
            return nullptr;
        RetainProgram(program);
        const bool compiled = program->m_compiled || program->Compile();
        EXPECT_TRUE(compiled) << LastErrorText.ToUtf8();
        int index = -1;
        CProgMulPol* curve = nullptr;
        if (compiled && program->FindFunctionByName(CString("s"), index)) {
            CVnt result;
            program->GetExecutor()->EvaluateCall(program->GetFunctionNode(index), nullptr, 0, result);
            for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
                if (auto* c = dynamic_cast<CProgMulPol*>(obj))
                    curve = c;
        }
        ReleaseProgram(program);
        return curve;
    }

    CRegion* Region(CMyObj* lower, CProgMulPol* graph, CMyObj* upper, int keyFlags = 0)
    {
        Picks({{lower, 1}, {graph, 1}, {upper, 1}});
        return dynamic_cast<CRegion*>(Build(kIntegralRegion, kRegion, Ccmplx(), keyFlags));
    }
    CPartition* Partition(CMyObj* lower, CProgMulPol* graph, CMyObj* upper, CMyObj* n, int keyFlags = 0)
    {
        Picks({{lower, 1}, {graph, 1}, {upper, 1}, {n, 1}});
        return dynamic_cast<CPartition*>(Build(kPartitionRegion, kPartition, Ccmplx(), keyFlags));
    }
    // A number object whose first value is v.
    CMyObj* Number(double v)
    {
        CMyObj* list = Value(v);
        SetValue(list, v);
        return list;
    }
    static void SetValue(CMyObj* list, double v)
    {
        auto* l = dynamic_cast<CMyList*>(list);
        ASSERT_NE(l, nullptr);
        l->m_values[0] = CVnt(v);
    }
    void Recompute(CMyObj* master)
    {
        CRect dirty;
        if (master->m_scheme != nullptr)
            master->m_scheme->UpdateDependents(&dirty, master);
    }
};

TEST_F(RegionConstructionsTest, StripRulesGiveTheirSumsAtEverySize)
{
    // f(x) = x; the keys choose the rule, a later key winning.
    CProgMulPol* graph = Plot("x", "40, -9.0, 9.0");
    ASSERT_NE(graph, nullptr);
    const struct {
        std::set<int> keys;
        int flags;
        int rule;
    } rules[] = {
        {{}, 0, kMaximum},
        {{}, kCtrlFlag, kMinimum},
        {{}, kShiftFlag, kDifference},
        {{kVirtualKeyF2}, kShiftFlag, kLeft},
        {{kVirtualKeyF2 + 1}, 0, kRight},
        {{kVirtualKeyF2 + 2}, kCtrlFlag, kMiddle},
        {{kVirtualKeyF2 + 4, kVirtualKeyF2 + 2}, kShiftFlag, kMiddle}, // F6 is none of them
        {{kVirtualKeyF2 + 3, kVirtualKeyF2 + 2}, kShiftFlag, kRandom},
    };
    for (const auto& r : rules) {
        s_regionKeys = r.keys;
        EXPECT_EQ(PartitionRuleForKeys(r.flags), r.rule);
    }
    s_regionKeys.clear();

    // The graph is sampled inside the sheet's window: the sizes stay in it.
    const double sizes[][2] = {{0.0, 1.0}, {3.7, 1e-3}, {-6.0, 8.0}};
    for (const auto& [a, width] : sizes) {
        SCOPED_TRACE(a);
        const double b = a + width;
        CMyObj* lower = Point(Ccmplx(a, -1));
        CMyObj* upper = Point(Ccmplx(b, -1));
        CMyObj* n = Number(4);
        const double w = width / 4;
        const double left = w * (4 * a + w * 6);
        const double right = left + width * w;
        const double middle = (b * b - a * a) / 2;
        const double tolerance = 1e-9 * (std::fabs(middle) + width * width);
        const struct {
            int flags;
            std::set<int> keys;
            double area;
        } cases[] = {
            {0, {kVirtualKeyF2}, left},   {0, {kVirtualKeyF2 + 1}, right},      {0, {kVirtualKeyF2 + 2}, middle},
            {kShiftFlag, {}, width * w}, {0, {}, right},                       {kCtrlFlag, {}, left},
        };
        for (const auto& c : cases) {
            s_regionKeys = c.keys;
            CPartition* p = Partition(lower, graph, upper, n, c.flags);
            ASSERT_NE(p, nullptr);
            EXPECT_NEAR(p->GetArea(), c.area, tolerance) << p->m_regionKind;
        }
        s_regionKeys.clear();
        // The bounds in reverse order: the same polygon, the negated area.
        CPartition* forward = Partition(lower, graph, upper, n, 0);
        CPartition* backward = Partition(upper, graph, lower, n, 0);
        ASSERT_EQ(forward->m_count, backward->m_count);
        for (int i = 0; i < forward->m_count; ++i)
            EXPECT_TRUE(Near(forward->m_pts[i], backward->m_pts[i], 1e-9 * (std::fabs(a) + width)));
        EXPECT_NEAR(backward->GetArea(), -forward->GetArea(), tolerance);
        // The step line over the axis: (b, 0), (a, 0), then two per strip.
        ASSERT_EQ(forward->m_count, 2 + 2 * 4);
        EXPECT_TRUE(Near(forward->m_pts[0], Ccmplx(b, 0), 1e-9 * std::fabs(b)));
        EXPECT_TRUE(Near(forward->m_pts[1], Ccmplx(a, 0), 1e-9 * std::fabs(b)));
        EXPECT_NEAR(forward->m_pts[9].x, b, 1e-9 * std::fabs(b) + 1e-10);

        // Dragging the upper bound and changing N rebuild the strips.
        MovePoints(upper, {Ccmplx(a + 1.5 * width, -1)});
        SetValue(n, 8);
        Recompute(n);
        const double w8 = 1.5 * width / 8;
        EXPECT_EQ(forward->m_count, 2 + 2 * 8);
        EXPECT_NEAR(forward->GetArea(), w8 * (8 * a + w8 * 36), 1e-9 * (std::fabs(a) * width + width * width));
        MovePoints(upper, {Ccmplx(b, -1)});
        SetValue(n, 4);
        Recompute(n);
    }
}

TEST_F(RegionConstructionsTest, ARegionIsItsIntegralAndKeepsItsPolygonInReverse)
{
    const double sizes[][2] = {{0.0, 1.0}, {3.7, 1e-3}, {-6.0, 4.0}};
    for (const auto& [a, width] : sizes) {
        SCOPED_TRACE(a);
        const double b = a + width;
        // Samples strictly inside the bounds: the graph's own vertices are used.
        CProgMulPol* graph = Plot("x", "400, " + std::to_string(a - width) + ", " + std::to_string(b + width));
        ASSERT_NE(graph, nullptr);
        CMyObj* lower = Point(Ccmplx(a, -3));
        CMyObj* upper = Point(Ccmplx(b, -3));
        CRegion* region = Region(lower, graph, upper);
        ASSERT_NE(region, nullptr);
        ASSERT_GE(region->m_count, 4);
        EXPECT_EQ(region->m_regionKind, kIntegral);
        const double integral = (b * b - a * a) / 2;
        const double tolerance = 1e-9 * (std::fabs(integral) + width * width);
        EXPECT_NEAR(region->GetArea(), integral, tolerance);
        // Vertices 0 to 3 are the upper bound point, its foot, the lower's
        // foot and the lower bound point; then the graph between them.
        EXPECT_TRUE(Near(region->m_pts[0], Ccmplx(b, b), 1e-9 * std::fabs(b)));
        EXPECT_TRUE(Near(region->m_pts[1], Ccmplx(b, 0), 1e-9 * std::fabs(b)));
        EXPECT_TRUE(Near(region->m_pts[2], Ccmplx(a, 0), 1e-9 * std::fabs(b) + 1e-12));
        EXPECT_TRUE(Near(region->m_pts[3], Ccmplx(a, a), 1e-9 * std::fabs(b) + 1e-12));
        for (int i = 4; i < region->m_count; ++i) {
            EXPECT_GE(region->m_pts[i].x, a - 1e-9 * width);
            EXPECT_LE(region->m_pts[i].x, b + 1e-9 * width);
        }
        CRegion* reverse = Region(upper, graph, lower);
        ASSERT_EQ(reverse->m_count, region->m_count);
        EXPECT_EQ(reverse->m_sign, -1);
        EXPECT_NEAR(reverse->GetArea(), -integral, tolerance);

        // Dragging a bound rebuilds the region.
        MovePoints(upper, {Ccmplx(a + width / 2, -3)});
        const double half = ((a + width / 2) * (a + width / 2) - a * a) / 2;
        EXPECT_NEAR(region->GetArea(), half, tolerance);
    }
}

// With Ctrl the region lies between the graph and the y axis, filled in
// the aqua of its palette entry rather than the plain region's colour.
TEST_F(RegionConstructionsTest, WithCtrlTheRegionLiesAgainstTheYAxisInAqua)
{
    // The graph is sampled over the sheet only, so the sizes stay on it.
    for (double size : {1e-3, 1e-2, 1.0}) {
        SCOPED_TRACE(size);
        const double a = 3 * size;
        const double b = 5 * size;
        CProgMulPol* graph = Plot("x", "400, " + std::to_string(a - size) + ", " + std::to_string(b + size));
        ASSERT_NE(graph, nullptr);
        CMyObj* lower = Point(Ccmplx(a, -2 * size));
        CMyObj* upper = Point(Ccmplx(b, -2 * size));
        s_regionKeys = {kVirtualKeyControl};
        CRegion* region = Region(lower, graph, upper, kCtrlFlag);
        s_regionKeys.clear();
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->m_regionKind, kIntegralInverse);
        EXPECT_EQ(Record(region)->m_params[0].GetInt(), kIntegralInverse);
        EXPECT_EQ(region->m_brush.lbColor, GetPaletteColor(11));
        EXPECT_EQ(GetPaletteColor(11), RGB(0, 255, 255));
        // Between y = x and the y axis, from y = a to y = b: (b^2 - a^2) / 2.
        EXPECT_NEAR(std::fabs(region->GetArea()), (b * b - a * a) / 2, 1e-9 * b * b);
        for (int i = 0; i < region->m_count; ++i)
            EXPECT_GE(region->m_pts[i].x, -1e-12 * b);
    }
}

// The caption of an area or perimeter list names the region's function and
// the vertices of its bounds in the order of the integral.
TEST_F(RegionConstructionsTest, AreaCaptionsNameTheFunctionAndTheBoundsInTheOrderOfTheIntegral)
{
    CProgMulPol* graph = Plot("x", "40, -9.0, 9.0");
    ASSERT_NE(graph, nullptr);
    CMyObj* lower = Point(Ccmplx(-2, -1));
    CMyObj* upper = Point(Ccmplx(3, -1));
    CMyObj* n = Number(4);
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {1, 0}, {0, 1}});
    const auto caption = [](int valueKind, CMyObj* shape) {
        CMyList list;
        list.m_valueKind = valueKind;
        list.ComposeCaption(nullptr, 0, shape, 0);
        return std::string(list.m_text.ToUtf8());
    };
    CRegion* forward = Region(lower, graph, upper);
    CRegion* backward = Region(upper, graph, lower);
    CPartition* strips = Partition(lower, graph, upper, n);
    CPartition* reversed = Partition(upper, graph, lower, n);
    ASSERT_TRUE(forward != nullptr && backward != nullptr && strips != nullptr && reversed != nullptr);
    ASSERT_EQ(backward->m_sign, -1);
    ASSERT_EQ(reversed->m_sign, -1);
    // Unlabelled vertices are named by their numbers.
    const struct {
        int valueKind;
        CMyObj* shape;
        const char* text;
    } cases[] = {
        {kArea, forward, "Ολοκλήρωμα(f , [2, 1]) = "},
        {kArea, backward, "Ολοκλήρωμα(f , [1, 2]) = "},
        {kPerimeter, forward, "Περίμετρος(f , [2, 1]) = "},
        {kArea, strips, "Διαμέριση(f, [1, 0]) = "},
        {kArea, reversed, "Διαμέριση(f, [0, 1]) = "},
        {kPerimeter, reversed, "Περίμετρος(f, [0, 1]) = "},
        {kArea, triangle, "Εμβαδόν(012) = "},
        {kPerimeter, triangle, "Περίμετρος(012) = "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(caption(c.valueKind, c.shape), c.text) << c.valueKind << " of " << c.shape->m_kind;
}

TEST_F(RegionConstructionsTest, BoundsBetweenTwoSamplesGiveTheTrapezoid)
{
    CProgMulPol* graph = Plot("x * x", "10, 0.0, 10.0"); // samples at whole numbers
    ASSERT_NE(graph, nullptr);
    CRegion* region = Region(Point(Ccmplx(2.25, -1)), graph, Point(Ccmplx(2.75, -1)));
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(region->m_count, 4);
    const double y0 = 2.25 * 2.25, y1 = 2.75 * 2.75;
    EXPECT_NEAR(region->GetArea(), (y0 + y1) / 2 * 0.5, 1e-9);
}

TEST_F(RegionConstructionsTest, PiecesAcrossAGapDropToTheAxis)
{
    // Two definition pieces, [-2, -1] and [1, 2]; f(x) = 1.
    CProgMulPol* graph = Plot("1.0", "4, -2.0, -1.0, 1.0, 2.0");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCompoCount(), 2);
    CRegion* region = Region(Point(Ccmplx(-1.5, -3)), graph, Point(Ccmplx(1.5, -3)));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->m_firstPiece, 0);
    EXPECT_EQ(region->m_lastPiece, 1);
    EXPECT_NEAR(region->GetArea(), 1.0, 1e-9); // the gap contributes nothing
    bool onAxisInGap = false;
    for (int i = 4; i < region->m_count; ++i)
        onAxisInGap = onAxisInGap || (std::fabs(region->m_pts[i].y) < 1e-12 && std::fabs(region->m_pts[i].x + 1) < 1e-9);
    EXPECT_TRUE(onAxisInGap);

    // A partition whose strips meet the gap: each part over a piece only.
    CPartition* p = Partition(Point(Ccmplx(-2, -3)), graph, Point(Ccmplx(2, -3)), Number(2), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->GetArea(), 2.0, 1e-6);
}

// A region across pieces takes room for all its samples at once; the room
// it keeps, which its record stores, is still what growing block by block
// gave (the rooms below are those of the block-by-block growth).
TEST_F(RegionConstructionsTest, ARegionAcrossPiecesKeepsTheRoomOfBlockGrowth)
{
    const struct {
        int samples;
        int room;
    } cases[] = {{5, 40}, {37, 100}, {2000, 4020}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        CProgMulPol* graph = Plot("x * x", std::to_string(c.samples) + ", -2.0, -1.0, 1.0, 2.0");
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(graph->GetCompoCount(), 2);
        CRegion* region = Region(Point(Ccmplx(-1.9, -3)), graph, Point(Ccmplx(1.9, -3)));
        ASSERT_NE(region, nullptr);
        EXPECT_GT(region->m_count, c.samples);
        EXPECT_EQ(region->m_capacity, c.room);
    }
}

TEST_F(RegionConstructionsTest, BadRulesCountsAndIndexesKeepWhatWasThere)
{
    CProgMulPol* graph = Plot("x", "40, 0.0, 1.0");
    ASSERT_NE(graph, nullptr);
    CMyObj* n = Number(4);
    CPartition* p = Partition(Point(Ccmplx(0, -1)), graph, Point(Ccmplx(1, -1)), n, 0);
    ASSERT_NE(p, nullptr);
    const double area = p->GetArea();
    const int count = p->m_count;
    // A rule outside the seven is refused.
    CVec<CVnt> values;
    values.Add(CVnt::MakeKind(kPoint));
    p->SetParameters(values);
    EXPECT_EQ(p->m_regionKind, kMaximum);
    // N of 0, of -3 and beyond the bound leave the strips as they were.
    for (double bad : {0.0, -3.0, 1e12, std::nan("")}) {
        SetValue(n, bad);
        Recompute(n);
        EXPECT_EQ(p->m_count, count);
        EXPECT_DOUBLE_EQ(p->GetArea(), area);
    }
    // Indexes of a record that do not fit the graph are held to it.
    CRegion* region = Region(Point(Ccmplx(0.2, -1)), graph, Point(Ccmplx(0.7, -1)));
    ASSERT_NE(region, nullptr);
    region->m_firstPiece = 7;
    region->m_lastPiece = 9;
    region->m_firstIndex = -4;
    region->m_lastIndex = 100000;
    (void)region->GetArea();
    UpdateIntegralRegion(region);
    EXPECT_NEAR(region->GetArea(), (0.49 - 0.04) / 2, 1e-9);
}

TEST_F(RegionConstructionsTest, ASideMarkSitsAcrossItsSideAndFollowsIt)
{
    const double sizes[] = {1e-3, 1.0, 1e4};
    for (double size : sizes) {
        SCOPED_TRACE(size);
        const Ccmplx shift(-400 * size, 250 * size);
        CMyObj* triangle = Figure(kTriangle, {shift, shift + size * Ccmplx(2, 0), shift + size * Ccmplx(1, 3)});
        Picks({{triangle, 1}});
        auto* mark = dynamic_cast<CSideMark*>(Build(kSideMarkDep, kSideMark, shift + size * Ccmplx(0.5, 0)));
        ASSERT_NE(mark, nullptr);
        ASSERT_EQ(mark->m_count, 2);
        EXPECT_NEAR(Record(mark)->m_params[1].GetReal(), 0.25, 1e-12);
        const Ccmplx at = shift + size * Ccmplx(0.5, 0);
        EXPECT_TRUE(Near(mark->m_pts[0], at + Ccmplx(0, 0.08), 1e-9 * size + 1e-9));
        EXPECT_TRUE(Near(mark->m_pts[1], at - Ccmplx(0, 0.08), 1e-9 * size + 1e-9));
        // The triangle moved: the mark stays at a quarter of its side.
        const Ccmplx moved = shift + size * Ccmplx(10, 10);
        MovePoints(triangle, {moved, moved + size * Ccmplx(0, 4), moved + size * Ccmplx(-3, 1)});
        const Ccmplx centre = moved + size * Ccmplx(0, 1);
        EXPECT_TRUE(Near(0.5 * (mark->m_pts[0] + mark->m_pts[1]), centre, 1e-9 * size + 1e-9));
        EXPECT_NEAR((mark->m_pts[0] - mark->m_pts[1]).Abs(), 0.16, 1e-9);
        // Slid beyond the end of the side: t is not held to it.
        mark->MoveAlongSide(moved + size * Ccmplx(5, 6));
        EXPECT_NEAR(Record(mark)->m_params[1].GetReal(), 1.5, 1e-9);
    }
}

TEST_F(RegionConstructionsTest, DashesAreSpacedAlongTheSideAndShownScaled)
{
    CMyObj* segment = Figure(kSegment, {Ccmplx(0, 0), Ccmplx(2, 0)});
    s_regionKeys = {kVirtualKeyF2 + 1}; // F3: three dashes
    Picks({{segment, 1}});
    auto* mark = dynamic_cast<CSideMark*>(Build(kSideMarkDep, kSideMark, Ccmplx(1, 0.01)));
    s_regionKeys.clear();
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->GetDashCount(), 3);
    const double xs[] = {0.955, 0.985, 1.015};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(mark->m_pts[2 * k].x, xs[k], 1e-12);
        EXPECT_NEAR(mark->m_pts[2 * k + 1].x, xs[k], 1e-12);
        EXPECT_NEAR(mark->m_pts[2 * k].y, 0.08, 1e-12);
    }
    MovePoints(segment, {Ccmplx(0, 0), Ccmplx(4, 0)});
    EXPECT_EQ(mark->GetDashCount(), 3);
    // On a sheet in centimetres the shown spacing is 2.54 times the stored
    // one and the stored points stay.
    const double unit = CEps::s_unitFactor;
    CEps::s_unitFactor = 2.54;
    Ccmplx dash[2];
    mark->GetShownDash(2, dash);
    EXPECT_NEAR(dash[0].x - mark->m_pts[0].x, 2 * 0.03 * 2.54, 1e-12);
    mark->RecalcExtent();
    EXPECT_NEAR(mark->m_b.x - mark->m_a.x, 2 * 0.03 * 2.54, 1e-12);
    CEps::s_unitFactor = unit;
    EXPECT_NEAR(mark->m_pts[4].x - mark->m_pts[0].x, 2 * 0.03, 1e-12);
    // SpaceDashes scales the spacing and lays the dashes out again.
    mark->SpaceDashes(2.0);
    EXPECT_NEAR(mark->m_pts[4].x - mark->m_pts[0].x, 4 * 0.03, 1e-12);
    mark->SpaceDashes(0.5);
    EXPECT_NEAR(mark->m_markSpacing, 0.03, 1e-15);
}

TEST_F(RegionConstructionsTest, SideMarkParametersAreNumbersByTheirType)
{
    CSideMark mark;
    mark.SetAllPoints(Ccmplx(1, 1));
    EXPECT_DOUBLE_EQ(mark.m_markAngle, CSideMark::s_markSlope);
    CString text;
    CString name("s");
    mark.WriteCode(nullptr, name, text);
    EXPECT_EQ(text.Find("ObjectParameters"), -1);
    CVec<CVnt> values;
    values.Add(CVnt(1)); // an int, not a real's bits
    values.Add(CVnt::MakeRational(1, 4));
    values.Add(CVnt(0.5));
    mark.SetParameters(values);
    EXPECT_DOUBLE_EQ(mark.m_markLength, 1.0);
    EXPECT_DOUBLE_EQ(mark.m_markSpacing, 0.25);
    EXPECT_DOUBLE_EQ(mark.m_markAngle, 0.5);
    text.Empty();
    mark.WriteCode(nullptr, name, text);
    EXPECT_NE(text.Find("ObjectParameters( 1.000  , 0.250 , 0.500  );"), -1) << text.GetString();
    // Anything but numbers changes nothing.
    CVec<CVnt> bad;
    bad.Add(CVnt(2.0));
    bad.Add(CVnt(CString("wide")));
    mark.SetParameters(bad);
    EXPECT_DOUBLE_EQ(mark.m_markLength, 1.0);
    EXPECT_DOUBLE_EQ(mark.m_markSpacing, 0.25);
    // An odd point count draws and measures its whole dashes only.
    mark.NewPointArray(5);
    EXPECT_EQ(mark.GetDashCount(), 2);
    mark.RecalcExtent();
    CEps eps;
    mark.WriteEps(&eps);
}

} // namespace
