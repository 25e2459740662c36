// Circles: the record and its version rule, hit tests, measures and copies
// by arrow keys, drawing as an ellipse, a clipped disc or a polygon,
// tangents, polars and poles, and the circle computations.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/MyException.h"
#include "core/Settings.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCircles.h"
#include "figures/Circle.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"
#include "PointExpect.h"

namespace {


// Drives a circle figure through its record, hit codes, measures, drawing and constructions, with
// inputs small enough to check by hand. A circle is two points, the centre at index 0 and a point
// of the circumference at index 1, and m_radius has to agree with them, so tests that change one
// often read back the other. Drawing is checked twice over: a recording device counts the calls,
// and a painted image shows the resulting pixels. Several tests end with an input that has no
// solution and expect the earlier result to be still in place. In the view the origin is pixel
// (100, 100).
class CircleTest : public kvltest::FigureTest {
protected:
    // A circle of the drawing through c + (r, 0).
    CCircleObj* AddCircle(const Ccmplx& c, double r)
    {
        // The factory receives the centre alone, and SetRadius then places the circle point. Since
        // SetRadius ignores a radius of 0, a call with r = 0 leaves the figure as the factory made
        // it, which the inverse test uses.
        auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &c, 0));
        circle->SetRadius(r);
        return AddToDocument(circle);
    }
    CMyObj* AddOfKind(int kind, const Ccmplx& at)
    {
        // The factory is given one point for every kind. Tests that need a real segment or line
        // set the other points afterwards.
        return AddToDocument(CreateObjectOfKind(kind, &at, 0));
    }
};

// The expected bytes are built from a copy of the base part alone, followed by the radius as a
// double and one byte for the flag. A field added to the circle or written in another order breaks
// the comparison.
TEST_F(CircleTest, RecordIsTheShapeThenRadiusAndCentreFlag)
{
    CCircleObj* circle = AddCircle({1, 2}, 5);
    circle->m_showCentre = false;
    const std::vector<BYTE> bytes = RecordOf(*circle);

    CShapeObj shape(*circle);
    std::vector<BYTE> expected = RecordOf(shape);
    kvltest::AppendDouble(expected, 5.0);
    expected.push_back(0);
    EXPECT_EQ(bytes, expected);

    CCircleObj back;
    LoadRecord(back, bytes, kCurrentFileVersion);
    EXPECT_EQ(RecordOf(back), bytes);
    EXPECT_FALSE(back.m_showCentre);
    EXPECT_DOUBLE_EQ(back.m_radius, 5.0);
}

// The old record is made by cutting the last byte from a current one, which works because the flag
// is written last.
TEST_F(CircleTest, CirclesOfVersionThreeHaveNoFlagAndShowTheirCentre)
{
    CCircleObj* circle = AddCircle({1, 2}, 5);
    circle->m_showCentre = false;
    std::vector<BYTE> bytes = RecordOf(*circle);
    bytes.pop_back(); // a version-3 record ends after the radius

    CCircleObj back;
    // The flag starts as false, so the true found below must have been set by the load and not
    // left over from the constructor.
    back.m_showCentre = false;
    // The version is taken from the document's format string, which the archive reaches through
    // m_pDocument. Both must be set before Serialize runs.
    m_doc->m_strFormat = "3";
    CArchive in(bytes, CArchive::load);
    in.m_pDocument = m_doc.get();
    back.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_TRUE(back.m_showCentre);

    // From version 4 the byte must be there.
    CCircleObj four;
    // The same shortened bytes read as version 4 run out at the flag, and the archive throws
    // instead of falling back to a default.
    EXPECT_THROW(LoadRecord(four, bytes, 4), CArchiveException);
}

// The codes are 1 for the centre, 2 for the circle point, 0 for the rest of the circumference and
// -1 for a miss. The tolerance comes to 0.6 units here. The point (2.9, 0.4) lies 0.07 from the
// circumference and 0.41 from the circle point (3, 0), and answers 2, so the circle point goes
// before the circumference.
TEST_F(CircleTest, HitTestTellsCentreCirclePointCircumferenceAndElsewhere)
{
    CCircleObj* circle = AddCircle({0, 0}, 3);
    struct Case {
        Ccmplx p;
        int hit;
    };
    // 10 pixels a unit; the pixel tolerance is 6 pixels.
    const Case cases[] = {
        {{0, 0}, 1},   {{0.2, 0.1}, 1}, {{3, 0}, 2},  {{0, 3}, 0},    {{0, -3.3}, 0},
        {{1.5, 0}, -1}, {{0, 4}, -1},   {{-2, 0}, -1}, {{2.9, 0.4}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(circle->HitTest(c.p, 0), c.hit) << c.p.x << ", " << c.p.y;
}

TEST_F(CircleTest, MeasuresAndTheNearestPoint)
{
    CCircleObj* circle = AddCircle({1, 1}, 2);
    // With a radius of 2 the area and the perimeter are the same number, pi * 4 and 2 * pi * 2.
    EXPECT_DOUBLE_EQ(circle->GetArea(), 4 * kPi);
    EXPECT_DOUBLE_EQ(circle->GetSignedArea(), 4 * kPi);
    EXPECT_DOUBLE_EQ(circle->GetPerimeter(), 4 * kPi);
    int segment = 0;
    // The point (1, 5) is 4 from the centre, less the radius 2. The component pointer may be null.
    EXPECT_DOUBLE_EQ(circle->DistanceToOutline({1, 5}, &segment, nullptr), 2);
    EXPECT_EQ(segment, 1);
    Ccmplx near;
    EXPECT_NEAR_POINT(*circle->NearestPointOnOutline(&near, {1, 9}), Ccmplx(1, 3));
    // From the centre no direction leads to a nearest point, so the centre itself comes back
    // instead of a division by zero.
    EXPECT_EQ(*circle->NearestPointOnOutline(&near, {1, 1}), Ccmplx(1, 1));
    // The box runs from m_a, with the smallest x and the largest y, to m_b, with the largest x and
    // the smallest y.
    EXPECT_EQ(circle->m_a, Ccmplx(-1, 3));
    EXPECT_EQ(circle->m_b, Ccmplx(3, -1));
}

TEST_F(CircleTest, SetRadiusIgnoresRadiiThatAreNotPositive)
{
    CCircleObj* circle = AddCircle({1, 1}, 2);
    // NaN is in the list because it fails every ordered comparison: a guard that rejects r <= 0
    // would let it through.
    for (double r : {0.0, -1.0, std::nan("")}) {
        circle->SetRadius(r);
        EXPECT_EQ(circle->GetPoint(1), Ccmplx(3, 1));
        EXPECT_DOUBLE_EQ(circle->m_radius, 2);
    }
    // A valid radius moves the circle point along its old direction from the centre, here from (3,
    // 1) to (1.5, 1), and leaves the centre alone.
    circle->SetRadius(0.5);
    EXPECT_EQ(circle->GetPoint(1), Ccmplx(1.5, 1));
    EXPECT_DOUBLE_EQ(circle->m_radius, 0.5);
}

TEST_F(CircleTest, ArrowKeysShiftACopyByTheDiameterTurned)
{
    CCircleObj* circle = AddCircle({0, 0}, 1);
    circle->SetPoint(1, {0, 1}); // the circle point straight above the centre
    circle->RecalcExtent();
    struct Case {
        int key;
        Ccmplx shift;
    };
    // The keys are the virtual key codes 39 right, 37 left, 38 up and 40 down. Right is one
    // diameter along the direction from the centre to the circle point, here (0, 1) * 2, and up is
    // that vector turned a quarter to the left, (-2, 0). Key 65 is no arrow and gives a zero
    // shift.
    const Case cases[] = {{39, {0, 2}}, {37, {0, -2}}, {38, {-2, 0}}, {40, {2, 0}}, {65, {0, 0}}};
    for (const Case& c : cases) {
        Ccmplx v;
        EXPECT_NEAR_POINT(*circle->GetArrowKeyVector(&v, c.key, 0), c.shift);
    }
    // With Ctrl the box's width or height.
    Ccmplx v;
    // The direction of the circle point plays no part here: the box is 2 wide, so right is (2, 0)
    // although the circle point lies above the centre.
    EXPECT_NEAR_POINT(*circle->GetArrowKeyVector(&v, 39, 8), Ccmplx(2, 0));
}

TEST_F(CircleTest, ArcLengthContinuesAPreviousValueAcrossTurns)
{
    CCircleObj* circle = AddCircle({0, 0}, 2);
    const double r = 2;
    double out = 0;
    // The first point is measured from the second, positive when counterclockwise. Without a
    // previous value the angle lies from -pi up to but not including pi, as the opposite points
    // below show.
    EXPECT_TRUE(circle->GetArcLength({0, 2}, {2, 0}, nullptr, &out));
    EXPECT_NEAR(out, r * kPi / 2, 1e-12);
    // A previous value of 1e10 counts as no value, so the result is the plain -pi / 2 * r and not
    // a length near 1e10.
    const double none = 1e10;
    EXPECT_TRUE(circle->GetArcLength({0, -2}, {2, 0}, &none, &out));
    EXPECT_NEAR(out, -r * kPi / 2, 1e-12);
    // Opposite points give -pi.
    EXPECT_TRUE(circle->GetArcLength({-2, 0}, {2, 0}, nullptr, &out));
    EXPECT_NEAR(out, -r * kPi, 1e-12);
    // From 3 pi r, a quarter turn beyond the reference point.
    const double previous = 3 * kPi * r;
    // The point lies at the angle -pi / 2, give or take whole turns. Near the previous 3 pi the
    // candidates are 1.5 pi and 3.5 pi, and the closer one, 3.5 pi, is returned. This lets a
    // length keep growing while a point runs round the circle several times.
    EXPECT_TRUE(circle->GetArcLength({0, -2}, {2, 0}, &previous, &out));
    EXPECT_NEAR(out, 3.5 * kPi * r, 1e-9);
}

TEST_F(CircleTest, ACircleOfSixteenThousandPixelsIsAnEllipseOneMoreTheClippedPath)
{
    // The centre is the picture's centre, (100, 100).
    struct Case {
        double pixels;
        bool ellipse;
    };
    // The numbers are radii in pixels, divided by 10 to get units. The limit itself still draws as
    // an ellipse.
    const Case cases[] = {{30, true}, {16000, true}, {16001, false}};
    for (const Case& c : cases) {
        CCircleObj* circle = AddCircle({0, 0}, c.pixels / 10);
        EXPECT_EQ(CircleFitsGdiRange(circle->GetPoint(0), circle->m_radius), c.ellipse) << c.pixels;
        CRecordingDC dc;
        circle->Draw(&dc);
        EXPECT_EQ(dc.Count("Ellipse"), c.ellipse ? 1 : 0) << c.pixels;
        EXPECT_EQ(dc.Count("StrokeAndFillPath"), c.ellipse ? 0 : 1) << c.pixels;
    }
    // Off the centre the device range shrinks the limit.
    EXPECT_FALSE(CircleFitsGdiRange({1700, 0}, 1600));
    EXPECT_TRUE(CircleFitsGdiRange({1660, 0}, 1600));
    // This radius is 3e9 pixels, more than a 32-bit int can hold, so the test has to be made in
    // doubles before any conversion.
    EXPECT_FALSE(CircleFitsGdiRange({0, 0}, 3e8));
}

TEST_F(CircleTest, EllipseCoversTheBoxAndTheCentreCrossIsBlack)
{
    CCircleObj* circle = AddCircle({0, 0}, 3);
    circle->m_hasFill = 1;
    circle->m_brush.lbColor = RGB(255, 0, 0);
    circle->m_transparent = 0;
    CRecordingDC dc;
    circle->Draw(&dc);
    const auto ellipses = dc.Find("Ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    // The box (70, 70) to (130, 130), right and bottom one pixel further.
    EXPECT_EQ(ellipses[0].points[0], CPoint(70, 70));
    EXPECT_EQ(ellipses[0].points[1], CPoint(131, 131));

    const QImage image = kvltest::Paint([&](CDC* dc) { circle->Draw(dc); });
    EXPECT_EQ(image.pixel(110, 110), qRgb(255, 0, 0)); // filled
    EXPECT_EQ(image.pixel(96, 100), qRgb(0, 0, 0));   // the cross
    EXPECT_EQ(image.pixel(100, 104), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));

    circle->m_showCentre = false;
    const QImage plain = kvltest::Paint([&](CDC* dc) { circle->Draw(dc); });
    // The pixel that was black with the cross now shows the fill, so the flag alone decides
    // whether the cross is drawn.
    EXPECT_EQ(plain.pixel(96, 100), qRgb(255, 0, 0));
}

TEST_F(CircleTest, AVeryLargeCircleCrossingTheViewIsTheClippedDisc)
{
    // Its edge is the vertical x = 5 across the view, the disc to the left.
    const double r = 16001.0 / 10;
    // The radius is 16001 pixels, one over the ellipse limit, and the centre is placed so that the
    // right edge falls on pixel column 150. At row 20, 8 units up, the edge has bent by only 64 /
    // (2 * 1600.1) = 0.02 units, so it is a straight line to the pixel checks on both sides.
    CCircleObj* circle = AddCircle({5 - r, 0}, r);
    circle->m_hasFill = 1;
    circle->m_brush.lbColor = RGB(0, 0, 255);
    circle->m_transparent = 0;
    circle->m_showCentre = true;
    const QImage image = kvltest::Paint([&](CDC* dc) { circle->Draw(dc); });
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(140, 20), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(160, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(180, 180), qRgb(255, 255, 255));

    CRecordingDC dc;
    circle->Draw(&dc);
    EXPECT_EQ(dc.Count("Ellipse"), 0);
    EXPECT_EQ(dc.Count("StrokeAndFillPath"), 1);
}

TEST_F(CircleTest, AVeryLargeCircleAroundTheViewIsAPolygonWithItsCentreCross)
{
    // A radius of 20000 pixels is beyond the ellipse limit, and the whole circumference lies
    // outside the view.
    const double r = 2000;
    CCircleObj* circle = AddCircle({0, 0}, r);
    circle->m_showCentre = true;
    CRecordingDC dc;
    circle->Draw(&dc);
    EXPECT_EQ(dc.Count("Ellipse"), 0);
    EXPECT_EQ(dc.Count("CloseFigure"), 1);
    // A 240-gon from the circle point: the first point and 239 more, then
    // the two strokes of the cross.
    EXPECT_EQ(dc.Count("LineTo"), s_largeCirclePoints - 1 + 2);
    const auto moves = dc.Find("MoveTo");
    ASSERT_EQ(moves.size(), 3u);
    // The arms of the cross start 4 pixels left of and 4 pixels above the centre at (100, 100).
    // The first move is the start of the polygon.
    EXPECT_EQ(moves[1].points[0], CPoint(96, 100));
    EXPECT_EQ(moves[2].points[0], CPoint(100, 96));
}

TEST_F(CircleTest, TangentsFromAPointOutsideOnAndInside)
{
    CCircleObj* circle = AddCircle({0, 0}, 3);
    CMyObj* q = AddOfKind(kPoint, {5, 0});
    CMyObj* t1 = AddOfKind(kSegment, {0, 0});
    CMyObj* t2 = AddOfKind(kSegment, {0, 0});
    CGroupObj* group = NewGroup({t1, t2});

    // The group's two segments are reused as the tangents, each from q to its point of contact.
    // For q = (5, 0) the contacts are at x = 9 / 5 = 1.8 and y = 2.4 or -2.4, both 3 from the
    // centre.
    circle->UpdateTangents(q, group);
    for (CMyObj* t : {t1, t2}) {
        EXPECT_EQ(t->GetPoint(0), Ccmplx(5, 0));
        EXPECT_NEAR(t->GetPoint(1).Abs(), 3, 1e-9);
        EXPECT_FALSE(t->IsSuppressed());
    }
    EXPECT_NE(t1->GetPoint(1), t2->GetPoint(1));

    CPointObj::MoveTo(q, {1, 0});
    circle->UpdateTangents(q, group);
    EXPECT_TRUE(t1->IsSuppressed());
    EXPECT_TRUE(t2->IsSuppressed());
    // A second update with q still inside must not enter the segments in the document's list of
    // suppressed objects again, or the count would be 4.
    circle->UpdateTangents(q, group);
    EXPECT_EQ(m_doc->m_suppressed.GetCount(), 2); // suppressed once each

    // On the circle both members show the tangent at the point.
    CPointObj::MoveTo(q, {3, 0});
    circle->UpdateTangents(q, group);
    for (CMyObj* t : {t1, t2}) {
        EXPECT_FALSE(t->IsSuppressed());
        EXPECT_EQ(t->GetPoint(0), Ccmplx(3, 0));
        // With no distance between q and its contact, the end is set one radius along the tangent:
        // (3, 0) plus the radius vector turned clockwise, (0, -3). The update also lifts the
        // suppression from before.
        EXPECT_NEAR_POINT(t->GetPoint(1), Ccmplx(3, -3));
    }
    EXPECT_TRUE(m_doc->m_suppressed.IsEmpty());
}

TEST_F(CircleTest, PolarAndPoleAreInverseOperations)
{
    CCircleObj* circle = AddCircle({0, 0}, 2);
    CMyObj* q = AddOfKind(kPoint, {4, 0});
    CMyObj* line = AddOfKind(kLine, {0, 0});
    // The polar crosses the axis at r * r / d = 4 / 4 = 1. GetPole takes the line's distance 1
    // from the centre back to 4 / 1 = 4.
    circle->GetPolar(q, 0, line);
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(1, 0));
    EXPECT_NEAR_POINT(line->GetPoint(1), Ccmplx(1, 4));

    CMyObj* pole = AddOfKind(kPoint, {7, 7});
    circle->GetPole(line, 0, pole);
    EXPECT_NEAR_POINT(pole->GetPoint(0), Ccmplx(4, 0));

    // A point at the centre and a line through it change nothing.
    CPointObj::MoveTo(q, {0, 0});
    circle->GetPolar(q, 0, line);
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(1, 0));
    // The line now passes through the centre, so its pole would be infinitely far away. The pole
    // keeps the place computed above.
    line->SetPoint(0, {-1, -1});
    line->SetPoint(1, {1, 1});
    circle->GetPole(line, 0, pole);
    EXPECT_NEAR_POINT(pole->GetPoint(0), Ccmplx(4, 0));
}

TEST_F(CircleTest, InverseIsALineThroughTheCentreOrACircle)
{
    CCircleObj* circle = AddCircle({2, 0}, 2);
    // The caller owns the new figure. It is not added to the drawing, so a unique_ptr releases it.
    std::unique_ptr<CMyObj> line(circle->CreateInverse({0, 0}, 2));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_kind, kLine);
    // The image of the circle through the centre is the line x = 1.
    EXPECT_NEAR(line->GetPoint(0).x, 1, 1e-9);
    EXPECT_NEAR(line->GetPoint(1).x, 1, 1e-9);

    CCircleObj* far = AddCircle({5, 0}, 1);
    std::unique_ptr<CMyObj> image(far->CreateInverse({0, 0}, 2));
    auto* inverse = dynamic_cast<CCircleObj*>(image.get());
    ASSERT_NE(inverse, nullptr);
    // Through 4/4 = 1 and 4/6.
    EXPECT_NEAR(inverse->GetPoint(0).x, (1 + 4.0 / 6) / 2, 1e-9);
    EXPECT_NEAR(inverse->m_radius, (1 - 4.0 / 6) / 2, 1e-9);

    // Both points of this circle lie at the centre of inversion, so there is no image and the
    // result is null.
    CCircleObj* point = AddCircle({0, 0}, 0);
    EXPECT_EQ(point->CreateInverse({0, 0}, 2), nullptr);
}

TEST_F(CircleTest, PointsPutOnTheCircleFollowItOrRefuseWhenConstructed)
{
    CCircleObj* circle = AddCircle({0, 0}, 2);
    CMyObj* free = AddOfKind(kPoint, {0, 5});
    CMyObj* list[] = {free};
    // Binding moves the point to the nearest place on the circle, from (0, 5) to (0, 2), and gives
    // it a record whose one parameter is its angle, pi / 2.
    EXPECT_TRUE(circle->PutPointsOn(list, 1));
    EXPECT_NEAR_POINT(free->GetPoint(0), Ccmplx(0, 2));
    ASSERT_NE(free->m_scheme, nullptr);
    const CDepData* record = free->GetOwnRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kPointOn);
    ASSERT_EQ(record->m_params.GetCount(), 1);
    EXPECT_NEAR(record->m_params[0].GetDouble(), kPi / 2, 1e-12);

    // Already bound and on the circle: left as it is.
    EXPECT_NO_THROW(circle->PutPointsOn(list, 1));
    // Bound and off the circle: refused with text 1030.
    CCircleObj* other = AddCircle({0, 0}, 1);
    // The point is at (0, 2), one unit off this smaller circle, and its binding to the first
    // circle must not be replaced silently.
    try {
        other->PutPointsOn(list, 1);
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetCode(), 1030);
    }
}

TEST_F(CircleTest, InformationRowsProgramTextAndEps)
{
    CCircleObj* circle = AddCircle({0, 0}, 2);
    circle->m_showCentre = false;
    CStringArray rows;
    const int n = circle->GetInfo(rows);
    ASSERT_GE(rows.GetSize(), 4);
    EXPECT_EQ(n, rows.GetSize() - 1); // the heading is not counted
    // The rows are counted from the end, so rows that come before the circle's own do not disturb
    // the check.
    EXPECT_EQ(rows[rows.GetSize() - 3], "Radius  :  2.000000");
    EXPECT_TRUE(rows[rows.GetSize() - 4].Find(CString("PERIM-AREA")) >= 0);

    CString name = "c";
    CString text;
    circle->WriteCode(nullptr, name, text);
    EXPECT_TRUE(text.GetLength() > 0);
    EXPECT_EQ(text.Right(26), "  ObjectParameters( 0 );\r\n");

    CEps eps;
    // These members are static and outlive eps, so they are set here to keep the output
    // independent of what ran before.
    CEps::s_origin = Ccmplx();
    CEps::s_unitFactor = 1;
    CEps::s_lastColor = circle->m_pen.lopnColor;
    circle->WriteEps(&eps);
    // The radius 2 becomes 144 because a unit is 72 PostScript points at a unit factor of 1.
    EXPECT_TRUE(eps.m_shapes.Find(CString("newpath 0.0000000000 0.0000000000 144.0000000000 0.000000 360.000000 arc \n")) >= 0)
        << eps.m_shapes.ToUtf8();
    EXPECT_EQ(eps.m_shapes.Right(9), " stroke \n");
}

TEST_F(CircleTest, SetParametersReadsTheCentreFlag)
{
    CCircleObj* circle = AddCircle({0, 0}, 2);
    CVec<CVnt> none;
    // An empty list reads as false and is filled up to one value, so the caller's vector changes.
    circle->SetParameters(none);
    EXPECT_FALSE(circle->m_showCentre);
    EXPECT_EQ(none.GetCount(), 1);
    CVec<CVnt> one;
    one.Add(CVnt(7));
    circle->SetParameters(one);
    EXPECT_TRUE(circle->m_showCentre);
}

TEST_F(CircleTest, CircleComputations)
{
    CCircleObj* circle = AddCircle({9, 9}, 1);
    const Ccmplx collinear[3] = {{0, 0}, {1, 1}, {2, 2}};
    // Points on one line have no circle through them. The call reports false and the circle stays
    // where it was.
    EXPECT_FALSE(circle->SetThroughThreePoints(collinear));
    EXPECT_EQ(circle->GetPoint(0), Ccmplx(9, 9));
    const Ccmplx right[3] = {{0, 0}, {4, 0}, {0, 3}};
    EXPECT_TRUE(circle->SetThroughThreePoints(right));
    // The angle at (0, 0) is a right angle, so the centre is the middle of the hypotenuse and the
    // radius half of its length 5.
    EXPECT_NEAR_POINT(circle->GetPoint(0), Ccmplx(2, 1.5));
    EXPECT_NEAR(circle->m_radius, 2.5, 1e-12);

    CMyObj* triangle = AddOfKind(kTriangle, {0, 0});
    triangle->SetPoints(right, 3);
    circle->SetNinePointCircle(*triangle);
    // The nine-point circle has half the radius of the circumcircle, 2.5 / 2.
    EXPECT_NEAR(circle->m_radius, 1.25, 1e-12);
    circle->SetTangentToThreeSides(right, 3, 0);
    EXPECT_NEAR(circle->m_radius, 1, 1e-12); // the incircle of 3, 4, 5
    EXPECT_NEAR_POINT(circle->GetPoint(0), Ccmplx(1, 1));

    // The pencil of x^2 + y^2 = 1 and x^2 + y^2 = 4 through (0, 3).
    const double a[6] = {1, 1, 0, 0, 0, -1};
    const double b[6] = {1, 1, 0, 0, 0, -4};
    circle->SetFromConicPencil(a, b, {0, 3});
    EXPECT_NEAR_POINT(circle->GetPoint(0), Ccmplx(0, 0));
    EXPECT_NEAR(circle->m_radius, 3, 1e-12);

    // The second crossing with a line and with a circle.
    Ccmplx other;
    const Ccmplx line[2] = {{-5, 0}, {5, 0}};
    // The last argument tells how the two points are read: false for a line through them, true for
    // a circle given by centre and circle point.
    circle->GetOtherIntersection(line, {3, 0}, other, false);
    EXPECT_NEAR_POINT(other, Ccmplx(-3, 0));
    const Ccmplx second[2] = {{6, 0}, {6, 3}}; // centre (6, 0), radius 3
    circle->GetOtherIntersection(second, {3, 0}, other, true);
    EXPECT_NEAR_POINT(other, Ccmplx(3, 0)); // they touch: no second crossing
}

// The circle of the pencil of two concentric circles through a point, in a
// figure half a unit across at size 1, scaled and moved.
TEST_F(CircleTest, PencilCircleAtEverySize)
{
    CCircleObj* circle = AddCircle({0, 0}, 1);
    for (double size : {1e-3, 1.0, 1e4}) {
        // The place (5, -2) at size 1e-3 is the hard case: the squared radii, about 1e-7, sit
        // beside a squared distance of 29 from the origin, and the subtraction costs digits.
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(5, -2), Ccmplx(30 * size, -20 * size)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << place.x << ", " << place.y);
            double a[6], b[6];
            const Ccmplx inner[2] = {place, place + Ccmplx(0.2 * size, 0)};
            const Ccmplx outer[2] = {place, place + Ccmplx(0.4 * size, 0)};
            CircleToConic(inner, a);
            CircleToConic(outer, b);
            // The centre is first moved well away, so a call that gives up and changes nothing
            // cannot pass.
            circle->SetPoint(0, place + size * Ccmplx(9, 9));
            circle->SetFromConicPencil(a, b, place + Ccmplx(0, 0.5 * size));
            // The tolerances grow with the size, so they are relative ones and equally strict for
            // the small and the large figure.
            EXPECT_NEAR(circle->GetPoint(0).Distance(place), 0, 1e-9 * size);
            EXPECT_NEAR(circle->m_radius, 0.5 * size, 1e-6 * size);
        }
    }
}

TEST_F(CircleTest, PivotAndTheCirclePreservingMap)
{
    CCircleObj* circle = AddCircle({0, 0}, 1);
    const Ccmplx equilateral[3] = {{1, 0}, {std::cos(2 * kPi / 3), std::sin(2 * kPi / 3)},
                                   {std::cos(4 * kPi / 3), std::sin(4 * kPi / 3)}};
    Ccmplx pivot(7, 7);
    circle->GetPivotPoint(equilateral, pivot);
    EXPECT_NEAR_POINT(pivot, Ccmplx(0, 0));

    // Three pairs of points on the circle fix a projective map that keeps the circle. The point
    // (0, -1) below is none of the three and shows that the rest of the circle is kept too.
    const Ccmplx dst[3] = {{0, 1}, {-1, 0}, {std::cos(1.0), std::sin(1.0)}};
    TMatrix<double> m(3, 3);
    circle->GetHomography(m, equilateral, dst);
    for (int k = 0; k < 3; ++k) {
        Ccmplx image;
        ApplyHomography(m, equilateral[k], 0, image);
        EXPECT_NEAR_POINT(image, dst[k]);
    }
    Ccmplx on;
    ApplyHomography(m, {0, -1}, 0, on);
    EXPECT_NEAR(on.Abs(), 1, 1e-9); // the circle goes onto itself

    // Coincident points have no pivot: the output stays.
    const Ccmplx twice[3] = {{1, 0}, {1, 0}, {0, 1}};
    Ccmplx kept(5, 5);
    circle->GetPivotPoint(twice, kept);
    EXPECT_EQ(kept, Ccmplx(5, 5));
}

TEST_F(CircleTest, AStoredTangentSolutionBeyondTheSolutionsLeavesTheCircle)
{
    // Three lines of a triangle: the incircle and three excircles.
    CMyObj* l1 = AddOfKind(kLine, {0, 0});
    l1->SetPoint(1, {4, 0});
    CMyObj* l2 = AddOfKind(kLine, {0, 0});
    l2->SetPoint(1, {0, 3});
    CMyObj* l3 = AddOfKind(kLine, {4, 0});
    l3->SetPoint(1, {0, 3});
    CObList masters;
    masters.AddTail(l1);
    masters.AddTail(l2);
    masters.AddTail(l3);
    CVec<CVnt> params;
    // After the kind come two numbers for each line, the first being its index among the masters,
    // and the last entry, params[7], is the stored solution number.
    for (int v : {k3Lines, 0, 0, 1, 0, 2, 0, 5})
        params.Add(CVnt(v));
    Ccmplx centres[8];
    double radii[8];
    // For the sides 3, 4 and 5 the radii are 1, 2, 3 and 6. The stored number 5 is past these four
    // solutions, so applying it must leave the circle alone and not read unset array entries.
    EXPECT_EQ(SolveCirclesTangentToThree(masters, params, centres, radii), 4);

    CCircleObj* circle = AddCircle({9, 9}, 1);
    circle->ApplyStoredTangentSolution(masters, params);
    EXPECT_EQ(circle->GetPoint(0), Ccmplx(9, 9));
    EXPECT_DOUBLE_EQ(circle->m_radius, 1);

    params[7] = CVnt(0);
    circle->ApplyStoredTangentSolution(masters, params);
    EXPECT_NEAR(circle->m_radius, radii[0], 1e-9);

    // The one nearest to a click: the incircle for a click on it.
    EXPECT_GE(circle->ChooseTangentSolutionNear({1, 0}, masters, params), 0);
    EXPECT_NEAR(circle->m_radius, 1, 1e-9);
    CVec<CVnt> none;
    none.Add(CVnt(12345));
    EXPECT_EQ(circle->ChooseTangentSolutionNear({1, 0}, masters, none), -1);
}

} // namespace
