// Arrowheads: the head from its tip and axis, its style changed in place,
// new arrows from the settings, the head enlarged by the sheet's unit factor
// on screen (hit tests keeping to the stored points), drawing as a filled
// triangle or a chevron, program text, and the placing on rays, lines, arcs
// and sides.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxInversion.h"
#include "figures/Arc.h"
#include "figures/Arrow.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"
#include "PointExpect.h"

namespace {

// A COLORREF holds its bytes as 0x00BBGGRR, so 0xFF0000 is blue and not red.
constexpr COLORREF kArrowBlack = 0x000000;
constexpr COLORREF kBlue = 0xFF0000;

// The arrow settings and the unit factor as a test found them.
struct ArrowSettingsGuard {
    // The member initialisers read the settings when the guard is made, and the destructor writes
    // them back. These are static values shared by the whole program, so a change left behind
    // would reach the tests that run later.
    double angle = CArrow::s_arrowAngle;
    double scale = CArrow::s_arrowScale;
    int closed = CArrow::s_arrowClosed;
    double unit = s_unitFactor;
    ~ArrowSettingsGuard()
    {
        CArrow::s_arrowAngle = angle;
        CArrow::s_arrowScale = scale;
        CArrow::s_arrowClosed = closed;
        s_unitFactor = unit;
    }
};

class ArrowTest : public kvltest::FigureTest {
protected:
    CArrow* AddArrow(const Ccmplx& at = Ccmplx())
    {
        auto* arrow = dynamic_cast<CArrow*>(CreateObjectOfKind(kArrow, &at, 0));
        EXPECT_NE(arrow, nullptr);
        return AddToDocument(arrow);
    }
    // A black outline, the fill (when filled) blue.
    static void Style(CArrow* arrow, bool filled)
    {
        arrow->m_hasFrame = 1;
        // A pen's width is a POINT of which Windows uses only x, here 1.
        arrow->m_pen = {PS_SOLID, {1, 0}, kArrowBlack};
        arrow->m_hasFill = filled ? 1 : 0;
        arrow->m_brush = {BS_SOLID, kBlue, 0};
    }
    CMyObj* AddShape(int kind, const std::vector<Ccmplx>& pts)
    {
        CMyObj* shape = CreateObjectOfKind(kind, &pts[0], 0);
        EXPECT_NE(shape, nullptr);
        // The points are written straight into the shape's own array, so `pts` must not be empty
        // or hold more points than the kind has. The extent is computed after the last one.
        for (size_t i = 0; i < pts.size(); ++i)
            shape->GetPoints(0)[i] = pts[i];
        shape->RecalcExtent();
        return AddToDocument(shape);
    }

    // Google Test makes a new fixture for every test, so the settings are saved before the body
    // runs and restored after it, also when an ASSERT leaves the body early.
    ArrowSettingsGuard m_settings;
};

// The unit vector the head points along: from the wings' midpoint to the tip.
Ccmplx Pointing(const CArrow& arrow)
{
    // Point 1 is the tip, points 0 and 2 the wing ends. The midpoint lies behind the tip only for
    // half-angles below a right angle. At a right angle it falls on the tip, so the helper is not
    // meant for wider heads.
    const Ccmplx mid = 0.5 * (arrow.m_pts[0] + arrow.m_pts[2]);
    return mid.UnitDirection(arrow.m_pts[1]);
}

bool InkNearPixel(const QImage& image, int x, int y)
{
    // The pixel's eight neighbours count as well, since rounding to whole pixels can put a thin
    // line one pixel beside the computed place.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (kvltest::IsInked(image, x + dx, y + dy))
                return true;
    return false;
}

TEST_F(ArrowTest, HeadLiesThetaEitherSideOfTheShaftAtTheWingLength)
{
    CArrow* arrow = AddArrow();
    arrow->m_fixedAngle = 0.3;
    arrow->m_wingLength = 2;
    const Ccmplx dir(0, 1);
    // The direction runs from the tip back along the shaft, not the way the arrow points. With (0,
    // 1) the wings lie above the tip and the head points down.
    arrow->SetHead({1, 1}, dir);
    EXPECT_EQ(arrow->m_pts[1], Ccmplx(1, 1));
    // Wing 0 is the direction turned by +0.3 and wing 2 by -0.3, each at length 2. The tip is
    // stored as given, so it is compared exactly.
    EXPECT_NEAR_POINT(arrow->m_pts[0], Ccmplx(1 - 2 * std::sin(0.3), 1 + 2 * std::cos(0.3)));
    EXPECT_NEAR_POINT(arrow->m_pts[2], Ccmplx(1 + 2 * std::sin(0.3), 1 + 2 * std::cos(0.3)));
    EXPECT_NEAR_POINT(Pointing(*arrow), Ccmplx(0, -1));
}

TEST_F(ArrowTest, NewStyleKeepsTheTipAndTheAxisForEveryHalfAngle)
{
    struct Case {
        double before;
        double after;
    };
    // Up to a right half-angle the wings' midpoint shows the axis; at and
    // beyond it the head must not lose or reverse its axis.
    const Case cases[] = {{0.2, 0.5}, {kPi / 2, 0.3}, {2.0, 0.3}, {0.3, 2.0}, {-0.4, 0.4}};
    // With half-angle kPi / 2 the wings' midpoint is the tip itself, and with 2.0 it lies in front
    // of it, as the cosine is negative. A negative half-angle swaps the two wings. The axis has to
    // survive all of these.
    for (const Case& c : cases) {
        CArrow* arrow = AddArrow();
        arrow->m_fixedAngle = c.before;
        arrow->m_wingLength = 1;
        // A slanting axis makes sure the result does not depend on the head lying along x or y.
        const Ccmplx dir = Ccmplx(-1, 0).RotateAbout({0, 0}, 0.7);
        arrow->SetHead({2, -1}, dir);
        arrow->SetHeadStyle(0, c.after, 0.5);
        EXPECT_EQ(arrow->m_hasFill, 0);
        EXPECT_EQ(arrow->m_fixedAngle, c.after);
        EXPECT_EQ(arrow->m_wingLength, 0.5);
        // The expected head is a copy with the new style, laid afresh along the original
        // direction. It shows where the wings belong if the axis was neither lost nor reversed.
        CArrow expected(*arrow);
        expected.SetHead({2, -1}, dir);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR_POINT(arrow->m_pts[i], expected.m_pts[i]);
        // Applying the same style again changes nothing.
        arrow->SetHeadStyle(0, c.after, 0.5);
        // A second application has to read the axis back from the restyled points, so any drift or
        // reversal in that reading would show here.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR_POINT(arrow->m_pts[i], expected.m_pts[i]);
    }
}

TEST_F(ArrowTest, NewArrowsTakeTheHeadFromTheSettings)
{
    CArrow::s_arrowAngle = 0.35;
    CArrow::s_arrowScale = 0.4;
    for (int closed : {0, 1}) {
        CArrow::s_arrowClosed = closed;
        CArrow* arrow = AddArrow({1, 2});
        EXPECT_EQ(arrow->m_fixedAngle, 0.35);
        EXPECT_EQ(arrow->m_wingLength, 0.4);
        EXPECT_EQ(arrow->m_hasFill, closed);
        // The fill colour of a new arrow is the outline's, so a closed head appears in one colour.
        EXPECT_EQ(arrow->m_brush.lbColor, arrow->m_pen.lopnColor);
        EXPECT_EQ(arrow->m_kind, kArrow);
        ASSERT_EQ(arrow->m_count, 3);
        // An arrow reports no computed angle, even though it holds a half-angle of its own.
        EXPECT_EQ(arrow->GetAngle(), kAngleNotComputed);
    }
    // The executor's default head, made on points that show no axis yet.
    CArrow* made = AddArrow({1, 2});
    made->SetDefaultHead();
    EXPECT_EQ(made->m_hasFill, 1);
    EXPECT_EQ(made->m_fixedAngle, 0.2);
    EXPECT_EQ(made->m_wingLength, 0.17);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(made));
    // Wing 0 must be a full wing length from the tip, so some axis was chosen instead of the head
    // collapsing onto (1, 2).
    EXPECT_NEAR(made->m_pts[0].Distance({1, 2}), 0.17, 1e-12);
}

TEST_F(ArrowTest, ParameterStatementUnlessTheHeadIsTheDefault)
{
    struct Case {
        int closed;
        double theta, length;
        const char* statement;
    };
    // The default is a closed head with half-angle 0.2 and length 0.17, and it writes nothing.
    // Each further case changes just one of the three values, which is enough to bring out the
    // whole statement with three decimals.
    const Case cases[] = {
        {1, 0.2, 0.17, ""},
        {0, 0.2, 0.17, "  ObjectParameters( 0 , 0.200 , 0.170  );\r\n"},
        {1, 0.25, 0.17, "  ObjectParameters( 1 , 0.250 , 0.170  );\r\n"},
        {1, 0.2, 0.5, "  ObjectParameters( 1 , 0.200 , 0.500  );\r\n"},
    };
    for (const Case& c : cases) {
        CArrow* arrow = AddArrow();
        arrow->m_hasFill = c.closed;
        arrow->m_fixedAngle = c.theta;
        arrow->m_wingLength = c.length;
        CString text;
        arrow->WriteParameters(text);
        EXPECT_EQ(text, CString(c.statement));
        CString name("b"), code;
        arrow->WriteCode(nullptr, name, code);
        // The program text does not list the arrow's points, and the parameter statement, if there
        // is one, comes last. For the default head the final comparison is between two empty
        // texts.
        EXPECT_EQ(code.Find("SetPointList"), -1);
        EXPECT_EQ(code.Right(text.GetLength()), text);
    }
}

TEST_F(ArrowTest, OnACentimetreSheetTheHeadIsShownLargerButHitAtItsStoredPoints)
{
    s_unitFactor = 2.54;
    CArrow* arrow = AddArrow();
    Style(arrow, false);
    arrow->m_fixedAngle = 0.3;
    arrow->m_wingLength = 1;
    // The stored wings have length 1 and end at about x = -2.04. Shown at 2.54 times the length
    // they end at about -0.57, far enough apart to tell the two heads from each other.
    arrow->SetHead({-3, 0}, {1, 0});
    arrow->RecalcExtent();

    Ccmplx shown[3];
    arrow->GetDisplayPoints(shown);
    // The head is enlarged about its tip, so the tip is the one point that is shown exactly where
    // it is stored.
    EXPECT_EQ(shown[1], Ccmplx(-3, 0));
    EXPECT_NEAR(shown[0].Distance(shown[1]), 2.54, 1e-12);
    EXPECT_NEAR(shown[2].Distance(shown[1]), 2.54, 1e-12);

    CRect screen;
    arrow->GetScreenRect(&screen);
    // The screen rectangle must take in the enlarged wing. Measured by the stored points it would
    // end short of what is painted.
    const CPoint far = WorldToDevicePoint(shown[0]);
    EXPECT_GE(screen.right, far.x);
    EXPECT_LE(screen.top, far.y);
    EXPECT_NEAR(arrow->m_b.x, shown[0].x, 1e-12);
    CRect bounds;
    arrow->GetBoundingRect(&bounds);
    // The bounding rectangle reaches five pixels further right than the screen rectangle.
    EXPECT_EQ(bounds.right, screen.right + 5);

    // With no tolerance at all the stored wing end is still hit, while the end of the enlarged
    // wing on the screen is not.
    EXPECT_GE(arrow->HitTest(arrow->m_pts[0], 0), 0);
    EXPECT_EQ(arrow->HitTest(shown[0], 0), -1);

    const QImage image = kvltest::Paint([&](CDC* dc) { arrow->Draw(dc); });
    EXPECT_TRUE(InkNearPixel(image, far.x, far.y));
    // Half way along the enlarged wing, beyond the stored one.
    const CPoint beyond = WorldToDevicePoint(0.5 * (arrow->m_pts[0] + shown[0]));
    // The place is (1 + 2.54) / 2 = 1.77 from the tip. The stored wing ends at 1, so ink here can
    // only come from the enlarged one.
    EXPECT_TRUE(InkNearPixel(image, beyond.x, beyond.y));
}

TEST_F(ArrowTest, ClosedHeadIsAFilledTriangleOpenHeadAChevron)
{
    struct Case {
        bool filled;
        bool frame;
        bool insideInked;
        bool wingInked;
    };
    // The centroid of the three points tells a filled head from an open one, and the middle of a
    // wing shows whether its edge is there. Without a frame the edge of the fill still inks the
    // wing.
    const Case cases[] = {
        {true, true, true, true},
        {false, true, false, true},
        {true, false, true, true}, // no frame: the fill alone
    };
    for (const Case& c : cases) {
        CArrow* arrow = AddArrow();
        Style(arrow, c.filled);
        arrow->m_hasFrame = c.frame ? 1 : 0;
        arrow->m_fixedAngle = 0.4;
        arrow->m_wingLength = 4;
        arrow->SetHead({0, 0}, {1, 0});
        const QImage image = kvltest::Paint([&](CDC* dc) { arrow->Draw(dc); });
        // The sum is divided by three through a product with the complex number 1/3 + 0i.
        const Ccmplx inside = (arrow->m_pts[0] + arrow->m_pts[1] + arrow->m_pts[2]) * Ccmplx(1.0 / 3, 0);
        const CPoint in = WorldToDevicePoint(inside);
        EXPECT_EQ(kvltest::IsInked(image, in.x, in.y), c.insideInked) << c.filled << c.frame;
        const CPoint wing = WorldToDevicePoint(0.5 * (arrow->m_pts[0] + arrow->m_pts[1]));
        EXPECT_EQ(InkNearPixel(image, wing.x, wing.y), c.wingInked) << c.filled << c.frame;
    }
}

TEST_F(ArrowTest, EpsWritesTheEnlargedHeadClosedOnlyWhenFilled)
{
    for (int filled : {0, 1}) {
        CArrow* arrow = AddArrow();
        Style(arrow, filled != 0);
        arrow->SetHead({0, 0}, {1, 0});
        CEps eps;
        arrow->WriteEps(&eps);
        const CString& out = eps.m_shapes;
        EXPECT_GE(out.Find(" 1  setlinejoin"), 0);
        CString count;
        // The point list closes with the number of points, 3, and a flag that must equal the
        // arrow's fill, so an open head is written with 0.
        count.Format("]\n 3  %d \n closedpolygon", filled);
        EXPECT_GE(out.Find(count), 0) << out.GetString();
    }
}

TEST_F(ArrowTest, NeverTheNearestOutlineAndNothingSnapsToIt)
{
    CArrow* arrow = AddArrow();
    arrow->SetHead({0, 0}, {1, 0});
    int segment = 0;
    // The distance is asked for at a wing end itself, where it would otherwise be zero. The huge
    // value keeps an arrow from winning a search for the nearest outline.
    EXPECT_EQ(arrow->DistanceToOutline(arrow->m_pts[0], &segment, nullptr), 1e10);
    Ccmplx p = arrow->m_pts[1];
    // Even a point exactly at the tip is not caught, and it is handed back unchanged.
    EXPECT_EQ(arrow->SnapToVertex(p), -1);
    EXPECT_EQ(p, arrow->m_pts[1]);
}

TEST_F(ArrowTest, InformationRowsShowTheHead)
{
    CArrow* arrow = AddArrow();
    arrow->m_fixedAngle = 0.25;
    arrow->m_wingLength = 0.5;
    CStringArray rows;
    const int added = arrow->GetInfo(rows);
    EXPECT_EQ(added, rows.GetSize());
    ASSERT_GE(rows.GetSize(), 3);
    // The head's rows come last: heading, angle, then scale. They are counted from the end, so
    // rows added before them do not disturb the check.
    EXPECT_EQ(rows[rows.GetSize() - 3], ListHeadingText("ANGLE-SCALE"));
    EXPECT_EQ(rows[rows.GetSize() - 2], CString("Angle : ") + FormatAngleWithDms(0.25, 3));
    EXPECT_EQ(rows[rows.GetSize() - 1], ListRowDoubleText("ArrowScale ", ':', 0.5));
    // The row with the number of points is looked for anywhere in the list, as its place does not
    // matter here.
    bool pointCount = false;
    for (int i = 0; i < rows.GetSize(); ++i)
        pointCount = pointCount || rows[i] == ListRowIntText("NumPnts ", ':', 3);
    EXPECT_TRUE(pointCount);
}

// --- On the carriers ----------------------------------------------------------------------

TEST_F(ArrowTest, OnARayOrALineAtAPointOrAtAParameter)
{
    struct Case {
        int kind;
        CVnt mode;
        CVnt where;
        Ccmplx tip;
        Ccmplx pointing;
    };
    // The carrier from (0, 0) to (4, 0).
    const Case cases[] = {
        {kHalfLine, CVnt(1), CVnt(0), {0, 0}, {-1, 0}}, // away from the second point
        {kHalfLine, CVnt(1), CVnt(1), {4, 0}, {1, 0}},
        {kLine, CVnt(2), CVnt(0.25), {1, 0}, {1, 0}},   // towards the second point
        {kLine, CVnt(3), CVnt(0.25), {1, 0}, {-1, 0}},  // towards the first
        {kLine, CVnt(3), CVnt(-0.5), {-2, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        CMyObj* carrier = AddShape(c.kind, {{0, 0}, {4, 0}});
        // The arrow begins far from the carrier, so a placing that did nothing would show.
        CArrow* arrow = AddArrow({9, 9});
        CVec<CVnt> params;
        params.Add(c.mode);
        params.Add(c.where);
        // The scheme ties carrier and arrow together through a record holding the parameters.
        // ApplyConstraint gets no arguments of use and has to find the carrier and the values
        // there.
        CScheme scheme(carrier, arrow, kArrowSeg, &params);
        arrow->ApplyConstraint(nullptr, 0);
        EXPECT_NEAR_POINT(arrow->m_pts[1], c.tip);
        EXPECT_NEAR_POINT(Pointing(*arrow), c.pointing);
    }
}

TEST_F(ArrowTest, OnALineOtherModesAndPointsLeaveTheArrow)
{
    CArrow* arrow = AddArrow();
    arrow->SetHead({7, 7}, {1, 0});
    const CArrow before(*arrow);
    const Ccmplx line[2] = {{0, 0}, {4, 0}};
    // Modes 0 and 4 are not known, and in mode 1 only 0 and 1 name a point of the line. Nothing is
    // placed in these cases, so the points are compared exactly.
    for (const auto& [mode, where] : {std::pair{0, 0}, std::pair{4, 0}, std::pair{1, 2}, std::pair{1, -1}}) {
        CVec<CVnt> params;
        params.Add(CVnt(mode));
        params.Add(CVnt(where));
        arrow->PlaceOnLine(line, params);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(arrow->m_pts[i], before.m_pts[i]) << mode << " " << where;
    }
}

TEST_F(ArrowTest, OnAnArcThePointingFollowsTheArcFromStartToEnd)
{
    // Centre (0, 0), radius 2, from (2, 0) a quarter turn to (0, 2).
    const Ccmplx ccw[4] = {{0, 0}, {2, 0}, {0, 2}, Ccmplx(2, 0).RotateAbout({0, 0}, kPi / 4)};
    // The clockwise arc is the same quarter with start and end exchanged. The order is centre,
    // start, end, middle, and the middle is common to both.
    const Ccmplx cw[4] = {{0, 0}, {0, 2}, {2, 0}, ccw[3]};
    struct Case {
        const Ccmplx* arc;
        double phi;
        std::vector<CVnt> params;
        Ccmplx tip;
        Ccmplx pointing;
    };
    // The type of the first value matters. A real number is a place measured from the middle, -0.5
    // at the start and 0.5 at the end. A whole number is the index of one of the arc's points, 1
    // for the start and 2 for the end.
    const Case cases[] = {
        {ccw, kPi / 2, {CVnt(0.5)}, {0, 2}, {-1, 0}},           // at the end, along the arc
        {ccw, kPi / 2, {CVnt(-0.5)}, {2, 0}, {0, 1}},           // at the start, along the arc
        {ccw, kPi / 2, {CVnt(0.5), CVnt(0)}, {0, 2}, {1, 0}},   // a second value reverses it
        {ccw, kPi / 2, {CVnt(2)}, {0, 2}, {-1, 0}},             // the end point
        {ccw, kPi / 2, {CVnt(1)}, {2, 0}, {0, -1}},             // the start: backwards, out of the arc
        {cw, -kPi / 2, {CVnt(0.5)}, {2, 0}, {0, -1}},           // clockwise, at its end
    };
    for (const Case& c : cases) {
        CArrow* arrow = AddArrow();
        CVec<CVnt> params;
        for (const CVnt& v : c.params)
            params.Add(v);
        arrow->PlaceOnArc(c.arc, c.phi, params);
        EXPECT_NEAR_POINT(arrow->m_pts[1], c.tip);
        EXPECT_NEAR_POINT(Pointing(*arrow), c.pointing);
    }
}

TEST_F(ArrowTest, OnAnArcOfTheDrawingThroughItsRecord)
{
    auto* arc = dynamic_cast<CArcObj*>(CreateObjectOfKind(kArc, nullptr, 0));
    ASSERT_NE(arc, nullptr);
    AddToDocument(arc);
    // The arc is filled in by hand, so points, radius and angle have to agree with each other: a
    // quarter turn of radius 2 with its middle at 45 degrees.
    arc->m_pts[kArcCentre] = {0, 0};
    arc->m_pts[kArcStart] = {2, 0};
    arc->m_pts[kArcEnd] = {0, 2};
    arc->m_pts[kArcMiddle] = Ccmplx(2, 0).RotateAbout({0, 0}, kPi / 4);
    arc->m_radius = 2;
    arc->m_angle = kPi / 2;
    CArrow* arrow = AddArrow();
    CVec<CVnt> params;
    // The value is written 0.0 to be a real number and so means the middle of the arc. A whole 0
    // would be read as a point's index.
    params.Add(CVnt(0.0));
    CScheme scheme(arc, arrow, kArrowArc, &params);
    arrow->ApplyConstraint(nullptr, 0);
    EXPECT_NEAR_POINT(arrow->m_pts[1], arc->m_pts[kArcMiddle]);
    // Going counter-clockwise at 45 degrees the arc heads up and to the left. The factor sqrt(0.5)
    // brings (-1, 1) to length one.
    EXPECT_NEAR_POINT(Pointing(*arrow), Ccmplx(-1, 1) * Ccmplx(std::sqrt(0.5), 0));
}

TEST_F(ArrowTest, OnASideAtAParameterOrAtAnEnd)
{
    struct Case {
        CVnt where;
        Ccmplx tip;
        Ccmplx pointing;
    };
    // The side from (0, 0) to (4, 0).
    const Case cases[] = {
        {CVnt(0.25), {1, 0}, {-1, 0}},  // towards the start
        {CVnt(-0.25), {1, 0}, {1, 0}},  // towards the end
        {CVnt(0.0), {0, 0}, {1, 0}},
        {CVnt(0), {0, 0}, {-1, 0}},     // outwards at the start
        {CVnt(1), {4, 0}, {1, 0}},      // outwards at the end
    };
    for (const Case& c : cases) {
        CArrow* arrow = AddArrow();
        const Ccmplx side[2] = {{0, 0}, {4, 0}};
        arrow->PlaceOnSegment(side, c.where);
        EXPECT_NEAR_POINT(arrow->m_pts[1], c.tip);
        EXPECT_NEAR_POINT(Pointing(*arrow), c.pointing);
    }

    // A segment of the drawing, with the side only given: the missing
    // position reads as end 0.
    CMyObj* segment = AddShape(kSegment, {{1, 1}, {1, 5}});
    CArrow* arrow = AddArrow();
    CVec<CVnt> params;
    params.Add(CVnt(0));
    CScheme scheme(segment, arrow, kArrowSeg, &params);
    arrow->ApplyConstraint(nullptr, 0);
    // End 0 is (1, 1) and the other end lies above it at (1, 5), so outwards is straight down.
    EXPECT_NEAR_POINT(arrow->m_pts[1], Ccmplx(1, 1));
    EXPECT_NEAR_POINT(Pointing(*arrow), Ccmplx(0, -1));
    // The missing position is also added to the record, which now holds both values.
    EXPECT_EQ(scheme.GetRecord(arrow)->m_params.GetCount(), 2);
}

TEST_F(ArrowTest, DegenerateCarriersNeverGiveNonFinitePoints)
{
    // All four points coincide, so there is no length or radius to divide by and no direction to
    // take from the carrier.
    const Ccmplx point[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    for (int mode = 0; mode <= 4; ++mode) {
        CArrow* arrow = AddArrow({1, 1});
        CVec<CVnt> params;
        params.Add(CVnt(mode));
        // Together with the modes, which include the unknown 0 and 4, this alternates between the
        // two point indices 1 and 0.
        params.Add(CVnt(mode % 2 == 0 ? 1 : 0));
        arrow->PlaceOnLine(point, params);
        arrow->PlaceOnArc(point, 0.0, params);
        arrow->PlaceOnSegment(point, params[1]);
        arrow->PlaceOnSegment(point, CVnt(0.5));
        // A wing length of zero puts all three points together. The next call must still build a
        // proper head from points that no longer show an axis.
        arrow->SetHeadStyle(1, kPi / 2, 0);
        arrow->SetHeadStyle(0, 0.2, 0.17);
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(arrow)) << mode;
    }
    // Without a carrier, or on an arc index that names no point.
    CArrow* free = AddArrow({2, 2});
    free->ApplyConstraint(nullptr, 0);
    CVec<CVnt> far;
    // Index 9 is beyond the arc's four points, so the arrow has to stay where it was made.
    far.Add(CVnt(9));
    free->PlaceOnArc(point, 1.0, far);
    EXPECT_EQ(free->m_pts[1], Ccmplx(2, 2));
}

TEST_F(ArrowTest, SettingsGoToTheSelectedArrowsAndToThoseOnASelectedCarrier)
{
    CMyObj* carrier = AddShape(kSegment, {{0, 0}, {4, 0}});
    CArrow* selected = AddArrow();
    CArrow* onSelected = AddArrow();
    CArrow* other = AddArrow();
    for (CArrow* arrow : {selected, onSelected, other}) {
        arrow->m_hasFill = 1;
        arrow->m_fixedAngle = 0.2;
        arrow->m_wingLength = 0.17;
        arrow->SetHead({1, 1}, {0, 1});
    }
    CVec<CVnt> params;
    params.Add(CVnt(0));
    params.Add(CVnt(0.5));
    // The record is the only link between `onSelected` and the carrier. The arrow itself is not
    // selected.
    CScheme scheme(carrier, onSelected, kArrowSeg, &params);
    // The three arrows cover the cases: selected itself, lying on a selected carrier, and neither.
    // Only the last must keep its head.
    selected->m_selected = 1;
    carrier->m_selected = 1;

    CArrow::s_arrowClosed = 0;
    CArrow::s_arrowAngle = 0.5;
    CArrow::s_arrowScale = 2;
    ApplyArrowSettingsToSelection();
    for (CArrow* arrow : {selected, onSelected}) {
        EXPECT_EQ(arrow->m_hasFill, 0);
        EXPECT_EQ(arrow->m_fixedAngle, 0.5);
        EXPECT_EQ(arrow->m_wingLength, 2);
        // A new style turns and stretches the wings only, so the tip and the direction set above
        // are still there.
        EXPECT_EQ(arrow->m_pts[1], Ccmplx(1, 1));
        EXPECT_NEAR_POINT(Pointing(*arrow), Ccmplx(0, -1));
        EXPECT_NEAR(arrow->m_b.y, 1, 1e-12); // the extent follows the new head
    }
    EXPECT_EQ(other->m_hasFill, 1);
    EXPECT_EQ(other->m_wingLength, 0.17);
}

} // namespace
