// Arcs: the record of the five classes and their copies, drawing (the
// smallest drawn angle, the device arc, the path of chords), picking,
// distances, measures, dragging of the defining points of plain, fixed and
// hyperbolic arcs, and the arc's own intersections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Line.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"
#include "PointExpect.h"

namespace {


// Angles are in radians, counter-clockwise from the positive x axis. The result carries rounding,
// PolarAbout({0, 0}, 5, kPi) is (-5, 0) only nearly, so points built with it are compared within a
// tolerance.
Ccmplx PolarAbout(const Ccmplx& c, double r, double angle) { return c + Ccmplx(r * std::cos(angle), r * std::sin(angle)); }

class ArcTest : public kvltest::FigureTest {
protected:
    // An arc of the kind of the drawing: centre c, radius r, from angle
    // `from` by `angle`.
    CArcObj* AddArc(const Ccmplx& c, double r, double from, double angle, int kind = kArc)
    {
        // The cast is unchecked, so `kind` must be one whose class derives from CArcObj, as the
        // five arc kinds do.
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kind, &c, 0));
        const Ccmplx s = PolarAbout(c, r, from);
        arc->SetByAngleDirection(c, s, s.RotateAbout(c, angle));
        // An end point shows the angle only up to whole turns, and at half a turn or more it would
        // be read as the shorter way round. For kPi + 0.1 the end looks like -(kPi - 0.1), while
        // the middle, at half the angle, is still below half a turn and leaves no doubt.
        if (std::fabs(angle) >= kPi)
            arc->SetByMiddleDirection(c, s, s.RotateAbout(c, angle / 2));
        arc->RecalcExtent();
        return AddToDocument(arc);
    }
    CMyObj* AddLine(int kind, const Ccmplx& a, const Ccmplx& b)
    {
        // Creation lays point 0 at `a`. Point 1 is set afterwards, so the extent has to be
        // computed last, when both points are in place.
        CMyObj* line = CreateObjectOfKind(kind, &a, 0);
        line->SetPoint(1, b);
        line->RecalcExtent();
        return AddToDocument(line);
    }
    // The invariants of every arc: E = S turned by the angle, M = S turned by half.
    static void ExpectConsistent(CArcObj* arc)
    {
        // Points are stored as centre 0, start 1, end 2, middle 3. The angle is signed, so a
        // clockwise arc is checked by the same turns, and a middle on the wrong side of the centre
        // fails even when the end is right.
        const Ccmplx c = arc->GetPoint(0);
        const Ccmplx s = arc->GetPoint(1);
        // Only the start is measured against the radius. Turning about the centre keeps distances,
        // so the next two checks carry the radius over to the middle and the end.
        EXPECT_NEAR(s.Distance(c), arc->m_radius, 1e-9);
        EXPECT_NEAR_POINT(arc->GetPoint(3), s.RotateAbout(c, arc->m_angle / 2));
        EXPECT_NEAR_POINT(arc->GetPoint(2), s.RotateAbout(c, arc->m_angle));
    }
};

TEST_F(ArcTest, EveryClassStoresTheCircleThenTheAngleAndCopiesWithItsKind)
{
    struct Case {
        int kind;
        const CRuntimeClass* cls;
        int points;
        int cloneKind; // 0: the kind of the copied object
    };
    // The first four points mean the same in every class. The hyperbolic line adds points 4 and 5
    // and the hyperbolic ray adds point 4, which later tests drag with MoveAlongLine.
    const Case cases[] = {
        {kArc, RUNTIME_CLASS(CArcObj), 4, 0},
        {kArcFixed, RUNTIME_CLASS(CArcFixed), 4, kArcFixed},
        {kArcYLine, RUNTIME_CLASS(CArcYLine), 6, kArcYLine},
        {kArcYHalfLine, RUNTIME_CLASS(CArcYHalfLine), 5, kArcYHalfLine},
        {kArcYSegment, RUNTIME_CLASS(CArcYSeg), 4, kArcYSegment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CArcObj* arc = AddArc({1, 2}, 3, 0.5, -1.25, c.kind);
        // AddArc goes through sines and cosines, so the angle it leaves may differ from -1.25 in
        // the last bits. The record is compared byte for byte below and needs the exact value.
        arc->m_angle = -1.25; // exactly
        ASSERT_TRUE(arc->IsKindOf(c.cls));
        EXPECT_EQ(arc->GetPointCount(0), c.points);
        const std::vector<BYTE> bytes = RecordOf(*arc);

        // Copying the arc into a plain circle keeps the circle's share only. Its record with the
        // angle appended must equal the arc's record, so the hyperbolic classes may not write
        // anything of their own either.
        CCircleObj circle(*arc);
        std::vector<BYTE> expected = RecordOf(circle);
        kvltest::AppendDouble(expected, -1.25);
        EXPECT_EQ(bytes, expected);

        // The object is made through the runtime class, with no kind or points given, so whatever
        // it holds after loading came from the record. It never enters the document, and the test
        // deletes it itself.
        CObject* made = c.cls->CreateObject();
        auto* back = dynamic_cast<CArcObj*>(made);
        ASSERT_NE(back, nullptr);
        LoadRecord(*back, bytes, kCurrentFileVersion);
        EXPECT_DOUBLE_EQ(back->m_angle, -1.25);
        // Writing the loaded object again covers every stored field at once, not just the angle.
        EXPECT_EQ(RecordOf(*back), bytes);
        delete made;

        // A number that belongs to none of the five kinds shows where the copy's kind comes from.
        // A plain arc hands on 9999, while the other four classes put their own kind in its place.
        arc->m_kind = 9999;
        CMyObj* copy = arc->Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->IsKindOf(c.cls));
        EXPECT_EQ(copy->m_kind, c.cloneKind != 0 ? c.cloneKind : 9999);
        EXPECT_DOUBLE_EQ(static_cast<CArcObj*>(copy)->m_angle, -1.25);
        delete copy;
    }
}

TEST_F(ArcTest, AnglesBelowAHundredthOrNearAFullTurnAreNotDrawn)
{
    struct Case {
        double angle;
        bool drawn;
    };
    // The lower limit counts by size, so both signs are tried, and 0.01 itself is drawn. The upper
    // limit lies between 0.0005 and 0.002 short of a full turn.
    const Case cases[] = {{0.009, false}, {0.01, true},   {-0.009, false},          {-0.01, true},
                          {kPi, true},    {2 * kPi - 0.002, true}, {2 * kPi - 0.0005, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        CArcObj* arc = AddArc({0, 0}, 9, 0, 0);
        const Ccmplx s = arc->GetPoint(1);
        // Half of each angle is given as the middle's direction. An end point 0.0005 short of a
        // full turn would look like an angle of -0.0005.
        arc->SetByMiddleDirection({0, 0}, s, s.RotateAbout({0, 0}, c.angle / 2));
        // A wrong angle would make the drawing checks below meaningless, so the test stops here in
        // that case.
        ASSERT_NEAR(arc->m_angle, c.angle, 1e-9);
        CRecordingDC dc;
        arc->Draw(&dc);
        EXPECT_EQ(dc.Count("Arc"), c.drawn ? 1 : 0);
        // Counting calls would miss marks made by some other call. Painting for real shows that an
        // arc that is not drawn leaves no ink at all.
        const QImage image = kvltest::Paint([&](CDC* paint) { arc->Draw(paint); });
        EXPECT_EQ(kvltest::InkCount(image) > 0, c.drawn);
    }
}

TEST_F(ArcTest, TheDeviceArcRunsCounterClockwiseOnTheScreenAndAFilledArcIsAPie)
{
    // A quarter from (5, 0) to (0, 5): on the screen from (150, 100) to (100, 50).
    CArcObj* arc = AddArc({0, 0}, 5, 0, kPi / 2);
    CRecordingDC dc;
    arc->Draw(&dc);
    auto arcs = dc.Find("Arc");
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(arcs[0].points.size(), 4u);
    // The sheet's origin is at pixel (100, 100) with ten pixels to a unit, so radius 5 gives a box
    // from 50 to 150. One is added on the right and at the bottom because GDI leaves those edges
    // out of the figure.
    EXPECT_EQ(arcs[0].points[0], CPoint(50, 50));
    EXPECT_EQ(arcs[0].points[1], CPoint(151, 151));
    EXPECT_EQ(arcs[0].points[2], CPoint(150, 100));
    EXPECT_EQ(arcs[0].points[3], CPoint(100, 50));
    EXPECT_EQ(dc.Count("Ellipse"), 0); // no centre cross either
    EXPECT_EQ(dc.Count("LineTo"), 0);

    // The same quarter run clockwise from (0, 5) to (5, 0).
    arc->SetByAngleDirection({0, 0}, {0, 5}, {5, 0});
    dc.Clear();
    arc->Draw(&dc);
    arcs = dc.Find("Arc");
    ASSERT_EQ(arcs.size(), 1u);
    // GDI runs an arc counter-clockwise from its first radial point to its second. A clockwise arc
    // therefore has to pass its end first. Unswapped, the call would draw the other three quarters
    // of the circle.
    EXPECT_EQ(arcs[0].points[2], CPoint(150, 100));
    EXPECT_EQ(arcs[0].points[3], CPoint(100, 50));

    arc->m_hasFill = 1;
    arc->m_brush.lbColor = RGB(255, 0, 0);
    dc.Clear();
    arc->Draw(&dc);
    EXPECT_EQ(dc.Count("Pie"), 1);
    EXPECT_EQ(dc.Count("Arc"), 0);
    // Pixel (120, 80) is the point (2, 2), inside the sector. Pixels (80, 80) and (120, 120) are
    // (-2, 2) and (2, -2), inside the circle but outside the quarter, so they must stay white.
    const QImage image = kvltest::Paint([&](CDC* paint) { arc->Draw(paint); });
    EXPECT_EQ(image.pixel(120, 80), qRgb(255, 0, 0)); // inside the quarter
    EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(120, 120), qRgb(255, 255, 255));
}

TEST_F(ArcTest, AnArcBeyondTheDeviceRangeIsAPathOfChords)
{
    struct Case {
        double angle;
        bool filled;
        int lines;
    };
    // At ten pixels a unit the circle is 34000 pixels across. An angle of 1 takes 100 chords and
    // one just over half a turn takes 200. The filled case has two lines more, which fits the two
    // radii of a sector.
    const Case cases[] = {{1.0, false, 100}, {kPi + 0.1, false, 200}, {1.0, true, 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The centre lies one radius below the origin and the arc is spread evenly about the
        // upward direction, so its middle passes through (0, 0), in view on the sheet.
        CArcObj* arc = AddArc({0, -1700}, 1700, kPi / 2 - c.angle / 2, c.angle);
        arc->m_hasFill = c.filled ? 1 : 0;
        CRecordingDC dc;
        arc->Draw(&dc);
        EXPECT_EQ(dc.Count("Arc") + dc.Count("Pie"), 0);
        EXPECT_EQ(dc.Count("LineTo"), c.lines);
        EXPECT_EQ(dc.Count("CloseFigure"), c.filled ? 1 : 0);
        // The path is finished by the same single call whether the arc is filled or not. Only the
        // closing of the figure depends on the fill.
        EXPECT_EQ(dc.Count("StrokeAndFillPath"), 1);
    }
}

TEST_F(ArcTest, PickingFindsTheDefiningPointsThenTheArcOnly)
{
    // Centre (0, 0), radius 5, from 0 to pi/2. The pixel tolerance is a few pixels
    // (a tenth of a unit each).
    CArcObj* arc = AddArc({0, 0}, 5, 0, kPi / 2);
    struct Case {
        Ccmplx p;
        int hit;
    };
    // A hit on a defining point returns its index plus one, so the middle, point 3, gives 4. The
    // curve gives 0 and a miss gives -1. The point at 5.05 is half a pixel off the curve, and the
    // one at radius 4 is ten pixels off.
    const Case cases[] = {
        {{0, 0}, 1},
        {{5, 0}, 2},
        {{0, 5}, 3},
        {PolarAbout({0, 0}, 5, kPi / 4), 4},
        {PolarAbout({0, 0}, 5.05, kPi / 3), 0},
        {PolarAbout({0, 0}, 5, kPi), -1},  // on the circle, off the arc
        {PolarAbout({0, 0}, 4, kPi / 3), -1}, // inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(arc->HitTest(c.p, s_pixelTolerance), c.hit) << c.p.x << ", " << c.p.y;
}

TEST_F(ArcTest, DistancesAndNearestPointsGoToTheArcOrToTheNearerEnd)
{
    CArcObj* arc = AddArc({0, 0}, 5, 0, kPi / 2);
    struct Case {
        Ccmplx p;
        double distance;
        int segment;
        Ccmplx nearest;
    };
    // Segment 1 is the curve, 2 the start and 3 the end. A point whose direction falls within the
    // arc is measured along its radius, 7 - 5 = 2. Elsewhere the nearer end counts: (8, -1) is 3
    // across and 1 up from (5, 0).
    const Case cases[] = {
        {PolarAbout({0, 0}, 7, kPi / 4), 2, 1, PolarAbout({0, 0}, 5, kPi / 4)},
        {{8, -1}, std::hypot(3, 1), 2, {5, 0}},
        {{-1, 9}, std::hypot(1, 4), 3, {0, 5}},
        {{-5, -5}, std::hypot(10, 5), 2, {5, 0}}, // equally far: the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        int segment = 0;
        EXPECT_NEAR(arc->DistanceToOutline(c.p, &segment, nullptr), c.distance, 1e-9);
        EXPECT_EQ(segment, c.segment);
        Ccmplx nearest;
        // The nearest point is found by a separate call and must agree with the distance and
        // segment just reported, also where both ends are equally far.
        arc->NearestPointOnOutline(&nearest, c.p);
        EXPECT_NEAR_POINT(nearest, c.nearest);
    }
}

TEST_F(ArcTest, MeasuresOfTheSectorAndLengthsSignedOnlyForHyperbolicSegments)
{
    struct Case {
        int kind;
        double angle;
        double perimeter;
    };
    // With radius 2 and angle 1.5 the sector's area is 2 * 2 * 1.5 / 2 = 3 and the length is 2 *
    // 1.5 = 3, so one number serves both. Of these kinds, only the hyperbolic segment gives its
    // length the sign of the angle.
    const Case cases[] = {{kArc, -1.5, 3}, {kArc, 1.5, 3}, {kArcFixed, -1.5, 3}, {kArcYSegment, -1.5, -3},
                          {kArcYSegment, 1.5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CArcObj* arc = AddArc({0, 0}, 2, 0, c.angle, c.kind);
        EXPECT_NEAR(arc->GetArea(), 3, 1e-12);
        EXPECT_NEAR(arc->GetSignedArea(), c.angle > 0 ? 3 : -3, 1e-12);
        EXPECT_NEAR(arc->GetPerimeter(), c.perimeter, 1e-12);
    }
}

TEST_F(ArcTest, DraggingAnEndPastTheOtherKeepsTheArcContinuousAndFoldsBeyondAFullTurn)
{
    CArcObj* arc = AddArc({0, 0}, 5, 0, kPi / 2);
    // The end goes round in steps of a quarter turn less a little.
    double expected = kPi / 2;
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        // The angles run 2.77, 3.97, 5.17 and then 6.37, which is more than 2 * kPi and folds to
        // about 0.09 at step 4. Going from 2.77 to 3.97 crosses half a turn, where the arc must
        // not flip to the short way round.
        const double to = kPi / 2 + step * 1.2;
        // The mouse is at radius 7 while the end is expected at radius 5, so only the direction of
        // the mouse counts.
        arc->MoveEndPoint(PolarAbout({0, 0}, 7, to), 2);
        expected += 1.2;
        if (expected > 2 * kPi)
            expected -= 2 * kPi;
        EXPECT_NEAR(arc->m_angle, expected, 1e-9);
        EXPECT_NEAR_POINT(arc->GetPoint(2), PolarAbout({0, 0}, 5, to));
        // Folding mirrors the middle through the centre: the arc stays whole.
        ExpectConsistent(arc);
    }

    // The start dragged the other way round enlarges the angle too.
    CArcObj* other = AddArc({0, 0}, 5, 0, kPi / 2);
    // The start goes from direction 0 to -1.0, away from the end, which widens the quarter by 1.0.
    // The mouse's own distance of 1 from the centre has no say in the angle.
    other->MoveEndPoint(PolarAbout({0, 0}, 1, -1.0), 1);
    EXPECT_NEAR(other->m_angle, kPi / 2 + 1.0, 1e-9);
    ExpectConsistent(other);
}

TEST_F(ArcTest, TheMiddleSlidesOnTheAxisAndNeverBehindTheCentre)
{
    CArcObj* arc = AddArc({1, 1}, 2, 0, kPi / 2);
    const Ccmplx axis = PolarAbout({0, 0}, 1, kPi / 4);
    // The extra (0.5, -0.5) is perpendicular to the axis and drops out when the mouse is
    // projected. That leaves 4 as the new radius, and the ends move out along their own
    // directions.
    arc->MoveMiddle(Ccmplx(1, 1) + 4.0 * axis + Ccmplx(0.5, -0.5));
    EXPECT_NEAR(arc->m_radius, 4, 1e-9);
    EXPECT_NEAR(arc->m_angle, kPi / 2, 1e-12);
    EXPECT_NEAR_POINT(arc->GetPoint(1), Ccmplx(5, 1));
    EXPECT_NEAR_POINT(arc->GetPoint(2), Ccmplx(1, 5));

    const std::vector<BYTE> before = RecordOf(*arc);
    // The projection falls 3 units behind the centre, which would mean a negative radius. The move
    // is ignored as a whole, so the record stays the same to the byte.
    arc->MoveMiddle(Ccmplx(1, 1) - 3.0 * axis);
    EXPECT_EQ(RecordOf(*arc), before);
}

TEST_F(ArcTest, TheCentreSlidesOnTheAxisWithTheEndsInPlace)
{
    CArcObj* arc = AddArc({0, 0}, 5, 0, kPi / 2);
    const Ccmplx s = arc->GetPoint(1);
    const Ccmplx e = arc->GetPoint(2);
    arc->MoveCentre({-1, -1.2}); // its foot on the axis: (-1.1, -1.1)
    EXPECT_NEAR_POINT(arc->GetPoint(0), Ccmplx(-1.1, -1.1));
    EXPECT_NEAR_POINT(arc->GetPoint(1), s);
    EXPECT_NEAR_POINT(arc->GetPoint(2), e);
    // The radius follows from the new centre to the unmoved start, hypot(6.1, 1.1) or about 6.2.
    // The centre has moved away from the chord, and the same chord seen from further off spans a
    // smaller angle.
    EXPECT_NEAR(arc->m_radius, s.Distance({-1.1, -1.1}), 1e-12);
    EXPECT_LT(arc->m_angle, kPi / 2);
    ExpectConsistent(arc);
}

TEST_F(ArcTest, AFixedArcKeepsItsAngleWhenItsPointsAreDragged)
{
    auto* arc = static_cast<CArcFixed*>(AddArc({0, 0}, 5, 0, 1.0, kArcFixed));
    // The new radius 3 is the distance from (0, 3) to the centre (0, 0). Since the angle may not
    // change, the middle and the end have to be laid anew from the dragged start.
    arc->MoveDefiningPoint(1, {0, 3}, 0);
    EXPECT_NEAR(arc->m_angle, 1.0, 1e-12);
    EXPECT_NEAR_POINT(arc->GetPoint(1), Ccmplx(0, 3));
    EXPECT_NEAR(arc->m_radius, 3, 1e-12);
    ExpectConsistent(arc);

    arc->MoveDefiningPoint(2, {-4, 0}, 0);
    EXPECT_NEAR_POINT(arc->GetPoint(2), Ccmplx(-4, 0));
    ExpectConsistent(arc);

    // Dragging the centre holds the middle and the angle. The start and the end are what must give
    // way, and the consistency check makes sure they did.
    const Ccmplx middle = arc->GetPoint(3);
    arc->MoveDefiningPoint(0, {1, 1}, 0);
    EXPECT_NEAR_POINT(arc->GetPoint(3), middle);
    EXPECT_NEAR(arc->m_angle, 1.0, 1e-12);
    ExpectConsistent(arc);

    // The constraint lays middle and end from the start again.
    arc->SetPoint(2, {7, 7});
    // The end was put at (7, 7), off the circle, which breaks the arc's invariants. With no mouse
    // and no record the constraint still restores them from the centre, the start and the angle.
    arc->ApplyConstraint(nullptr, 0);
    ExpectConsistent(arc);
}

TEST_F(ArcTest, HyperbolicObjectsDoNotTranslateAndTheirCentreMovesAlongTheAxis)
{
    for (int kind : {kArcYLine, kArcYHalfLine, kArcYSegment}) {
        SCOPED_TRACE(kind);
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kind, &s_zero, 0));
        AddToDocument(arc);
        // Each class has its own way to take a first position, and the last branch can only be the
        // segment because the loop runs over these three kinds.
        if (auto* line = dynamic_cast<CArcYLine*>(arc))
            line->SetFromTopPoint({1, 2});
        else if (auto* ray = dynamic_cast<CArcYHalfLine*>(arc))
            ray->SetFromPoint({1, 2});
        else
            static_cast<CArcYSeg*>(arc)->SetFromPoint({1, 2});
        // Half circles of the hyperbolic plane are centred on the x axis, so a point at (1, 2)
        // puts the centre at its foot (1, 0).
        EXPECT_NEAR_POINT(arc->GetPoint(0), Ccmplx(1, 0));
        const std::vector<BYTE> before = RecordOf(*arc);
        // A shift by (3, 4) would lift the centre off the axis, so Translate leaves these objects
        // exactly as they are.
        arc->Translate({3, 4});
        EXPECT_EQ(RecordOf(*arc), before);

        // The points are copied out first, because GetPoints gives access to the object's own
        // array, which the drag changes.
        std::vector<Ccmplx> points(arc->GetPoints(0), arc->GetPoints(0) + arc->GetPointCount(0));
        // Only the mouse's x is used. The centre goes from 1 to 4, so every point, the extra ones
        // included, shifts by (3, 0), and the height 7 is dropped.
        arc->MoveDefiningPoint(0, {4, 7}, 0);
        for (int i = 0; i < arc->GetPointCount(0); ++i)
            EXPECT_NEAR_POINT(arc->GetPoint(i), points[static_cast<size_t>(i)] + Ccmplx(3, 0));
    }
}

TEST_F(ArcTest, AHyperbolicLineFollowsItsTopKeepingItsPointsAtTheirAngles)
{
    auto* line = static_cast<CArcYLine*>(CreateObjectOfKind(kArcYLine, &s_zero, 0));
    AddToDocument(line);
    line->SetFromTopPoint({0, -2}); // mirrored: the top (0, 2)
    EXPECT_NEAR_POINT(line->GetPoint(1), Ccmplx(2, 0));
    EXPECT_NEAR_POINT(line->GetPoint(2), Ccmplx(-2, 0));
    EXPECT_NEAR_POINT(line->GetPoint(3), Ccmplx(0, 2));
    EXPECT_NEAR(line->m_angle, kPi, 1e-12);
    // Point 5 is put at angle 1.0 and point 4 at 2.5, seen from the centre. These two angles are
    // what the later moves must preserve.
    line->MoveAlongLine(PolarAbout({0, 0}, 2, 1.0), 5);
    line->MoveAlongLine(PolarAbout({0, 0}, 2, 2.5), 4);
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(0, 0));

    line->MoveMiddle({3, 4});
    // The top (3, 4) fixes everything: the centre is its foot (3, 0), the radius its height 4, and
    // the ends lie at 3 + 4 and 3 - 4.
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(3, 0));
    EXPECT_NEAR(line->m_radius, 4, 1e-12);
    EXPECT_NEAR_POINT(line->GetPoint(1), Ccmplx(7, 0));
    EXPECT_NEAR_POINT(line->GetPoint(2), Ccmplx(-1, 0));
    // Measured from the top instead of the start, an angle loses a quarter turn, so 2.5 becomes
    // 2.5 - kPi / 2.
    EXPECT_NEAR(OrientedAngle(line->GetPoint(0), line->GetPoint(3), line->GetPoint(4), true), 2.5 - kPi / 2, 1e-9);
    EXPECT_NEAR(OrientedAngle(line->GetPoint(0), line->GetPoint(3), line->GetPoint(5), true), 1.0 - kPi / 2, 1e-9);

    // Too close to the axis: nothing.
    const std::vector<BYTE> before = RecordOf(*line);
    line->MoveMiddle({5, 0.005});
    EXPECT_EQ(RecordOf(*line), before);

    // An end dragged: the half circle spans the ends, the points keep their angles from the start.
    line->MoveEndPoint({9, 3}, 1);
    // The dragged start drops to its foot (9, 0) while the other end stays at (-1, 0). The centre
    // is half way at 4, the radius is 5, and so the top is (4, 5).
    EXPECT_NEAR_POINT(line->GetPoint(1), Ccmplx(9, 0));
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(4, 0));
    EXPECT_NEAR_POINT(line->GetPoint(3), Ccmplx(4, 5));
    EXPECT_NEAR(OrientedAngle(line->GetPoint(0), line->GetPoint(1), line->GetPoint(4), true), 2.5, 1e-9);
}

TEST_F(ArcTest, AHyperbolicSegmentRunsOnTheHalfCircleThroughItsEnds)
{
    auto* seg = static_cast<CArcYSeg*>(CreateObjectOfKind(kArcYSegment, &s_zero, 0));
    AddToDocument(seg);
    seg->SetFromPoint({3, 4});
    // One point gives a segment of no length, with start and end together, until an end is dragged
    // away.
    EXPECT_NEAR(seg->m_angle, 0, 1e-12);
    seg->MoveEndPoint({-3, -4}, 2); // mirrored to (-3, 4): the circle of radius 5 about 0
    EXPECT_NEAR_POINT(seg->GetPoint(0), Ccmplx(0, 0));
    EXPECT_NEAR(seg->m_radius, 5, 1e-12);
    ExpectConsistent(seg);
    EXPECT_GT(seg->m_angle, 0);
    EXPECT_GT(seg->GetPerimeter(), 0);
    // Vertically above the other end there is no half circle.
    const std::vector<BYTE> before = RecordOf(*seg);
    // The centre must lie on the axis equally far from both ends. For two points with the same x
    // there is no such place, so the move is refused and the record keeps its bytes.
    seg->MoveEndPoint({3, 1}, 2);
    EXPECT_EQ(RecordOf(*seg), before);
    // Dragged to the other side the segment runs clockwise.
    seg->MoveEndPoint({5, 0.5}, 2);
    // The start stays at (3, 4) and the end is now to its right at (5, 0.5). The centre works out
    // at x = 0.0625, and the way from left to right over the half circle is clockwise, hence the
    // negative angle and length.
    EXPECT_LT(seg->m_angle, 0);
    EXPECT_LT(seg->GetPerimeter(), 0);
}

TEST_F(ArcTest, AHyperbolicRayKeepsItsPointBetweenItsEnds)
{
    auto* ray = static_cast<CArcYHalfLine*>(CreateObjectOfKind(kArcYHalfLine, &s_zero, 0));
    AddToDocument(ray);
    ray->SetFromPoint({0, 2});
    // The start (0, 2) is the top of its half circle and the ray runs a quarter turn to the left.
    // Its extra point first sits a third of the way along, kPi / 6 past the start.
    EXPECT_NEAR_POINT(ray->GetPoint(2), Ccmplx(-2, 0));
    EXPECT_NEAR_POINT(ray->GetPoint(4), PolarAbout({0, 0}, 2, kPi / 2 + kPi / 6));
    EXPECT_NEAR(ray->m_angle, kPi / 2, 1e-12);

    // The ideal end goes to the foot of the mouse.
    ray->MoveEndPoint({-4, 3}, 2);
    // Through (0, 2) and (-4, 0) the half circle has its centre at (-1.5, 0) and radius 2.5, so
    // centre and radius both change with the end.
    EXPECT_NEAR_POINT(ray->GetPoint(2), Ccmplx(-4, 0));
    ExpectConsistent(ray);
    // Both angles are measured from the ideal end, so their quotient is the extra point's place on
    // the ray, 0 at the end and 1 at the start, whichever way the ray runs.
    const double relative = OrientedAngle(ray->GetPoint(0), ray->GetPoint(2), ray->GetPoint(4), true) /
                            OrientedAngle(ray->GetPoint(0), ray->GetPoint(2), ray->GetPoint(1), true);
    EXPECT_GT(relative, 0);
    EXPECT_LT(relative, 1);

    // The finite start never goes closer than 0.01 to the axis.
    const std::vector<BYTE> before = RecordOf(*ray);
    ray->MoveEndPoint({1, 0.005}, 1);
    EXPECT_EQ(RecordOf(*ray), before);

    // Moving its further point picks the end away from it.
    ray->MoveAlongLine({1, 1}, 4);
    EXPECT_NEAR(ray->GetPoint(2).y, 0, 1e-9);
    // The half circle through the start (0, 2) and (1, 1) is centred at (-1, 0) with radius
    // sqrt(5). Its right end is at about 1.236, beyond the mouse as seen from the start.
    EXPECT_GT(ray->GetPoint(2).x, 1);
    ExpectConsistent(ray);
}

TEST_F(ArcTest, IntersectionsKeepOnlyThePointsOnTheArc)
{
    // The upper half of the circle of radius 5.
    CArcObj* arc = AddArc({0, 0}, 5, 0, kPi);
    CMyObj* line = AddLine(kLine, {-9, 3}, {9, 3});
    CMyObj* ray = AddLine(kHalfLine, {0, 3}, {9, 3});
    CMyObj* low = AddLine(kLine, {-9, -3}, {9, -3});
    CMyObj* circle = AddToDocument(CreateObjectOfKind(kCircle, &s_zero, 0));
    // Point 0 is the centre and point 1 lies on the circle, so this is radius 5 about (0, 8). It
    // crosses the arc at (3, 4) and (-3, 4), both on the upper half.
    circle->SetPoint(0, {0, 8});
    circle->SetPoint(1, {5, 8});
    circle->RecalcExtent();
    // This is the left half of the circle about (8, 0), running from its top through (3, 0) to its
    // bottom.
    CArcObj* right = AddArc({8, 0}, 5, kPi / 2, kPi);

    Ccmplx out[2];
    EXPECT_EQ(arc->IntersectLine(line, out), 2);
    EXPECT_EQ(arc->IntersectLine(low, out), 2); // the line's crossings are not filtered
    // The whole line y = 3 meets the circle at (-4, 3) and (4, 3). The ray begins at (0, 3) and
    // goes right, so only the second is left.
    EXPECT_EQ(arc->IntersectRay(ray, out), 1);
    EXPECT_NEAR_POINT(out[0], Ccmplx(4, 3));
    // Both crossings, at (-4, -3) and (4, -3), lie within the segment but on the lower half of the
    // circle. Unlike for a line, they are dropped here.
    EXPECT_EQ(arc->IntersectSegment({-9, -3}, {9, -3}, out), 0);
    EXPECT_EQ(arc->IntersectSegment({-9, 3}, {0, 3}, out), 1);
    EXPECT_NEAR_POINT(out[0], Ccmplx(-4, 3));
    EXPECT_EQ(arc->IntersectCircle(circle, out), 2);
    // The arcs' circles cross at (4, +-3): only (4, 3) lies on both.
    EXPECT_EQ(arc->IntersectArc(right, out), 1);
    EXPECT_NEAR_POINT(out[0], Ccmplx(4, 3));

    // The last point is about 5.001 from the centre and is still kept, while (0, -5), exactly on
    // the circle but outside the span, is not.
    const Ccmplx pts[3] = {{0, 5}, {0, -5}, {-5, 0.1}};
    EXPECT_EQ(arc->KeepPointsOnArc(pts, 3, out), 2);
    // The place on the arc is measured from the middle as a share of the whole angle: -0.5 at the
    // start and 0 at the middle.
    EXPECT_NEAR(arc->RelativeAngle({5, 0.0}), -0.5, 1e-9);
    EXPECT_NEAR(arc->RelativeAngle({0, 5}), 0, 1e-12);
}

TEST_F(ArcTest, BoundsTakeTheExtremePointsWithinTheArc)
{
    CArcObj* arc = AddArc({0, 0}, 5, -kPi / 4, kPi / 2);
    Ccmplx a, b;
    arc->GetArcBounds(a, b);
    // The ends are at x = 3.54, yet the bounds reach from 0, the centre's x, to 5, the circle's
    // rightmost point, which lies within the arc. At the top and bottom the ends themselves are
    // the limit.
    EXPECT_NEAR_POINT(a, Ccmplx(0, 5 * std::sin(kPi / 4)));
    EXPECT_NEAR_POINT(b, Ccmplx(5, -5 * std::sin(kPi / 4)));
}

TEST_F(ArcTest, ADraggedArcOfGivenAngleKeepsItsRadiusInItsRecord)
{
    CArcObj* arc = AddArc({0, 0}, 5, 0, 1.0);
    CMyObj* centre = AddToDocument(CreateObjectOfKind(kPoint, &s_zero, 0));
    CVec<CVnt> params;
    params.Add(CVnt(1.0));
    ASSERT_NE(JoinScheme(centre, arc, kArcAngle, &params), nullptr);
    arc->MoveMiddle({0, 0}); // behind nothing: unchanged
    arc->MoveMiddle(PolarAbout({0, 0}, 7, 0.5));
    // The record was joined with the angle alone. The update adds the radius the drag produced as
    // a second parameter.
    arc->UpdateParameters(0, 0);
    const CDepData* record = arc->m_scheme->GetRecord(arc);
    ASSERT_EQ(record->m_params.GetCount(), 2);
    EXPECT_NEAR(record->m_params[1].GetDouble(), 7, 1e-12);

    // Another construction's record is left alone.
    CArcObj* other = AddArc({0, 0}, 5, 0, 1.0);
    // The parameters are the same, but the record names another construction, so the radius must
    // not be added to it.
    ASSERT_NE(JoinScheme(centre, other, kArc, &params), nullptr);
    other->UpdateParameters(0, 0);
    EXPECT_EQ(other->m_scheme->GetRecord(other)->m_params.GetCount(), 1);
}

TEST_F(ArcTest, EpsWritesTheArcCounterClockwise)
{
    struct Case {
        double angle;
        bool filled;
        const char* arcText;
    };
    // A filled arc is a sector: its path starts at the centre.
    const Case cases[] = {{kPi / 2, false, " 0.000000 90.000000 arc"},
                          {-kPi / 2, false, " 270.000000 0.000000 arc"},
                          {kPi / 2, true, " moveto\n"}};
    for (const Case& c : cases) {
        CArcObj* arc = AddArc({0, 0}, 1, 0, c.angle);
        arc->m_hasFill = c.filled ? 1 : 0;
        CEps eps;
        arc->WriteEps(&eps);
        // Find gives -1 for a missing text, so any position from 0 on means the text was written.
        EXPECT_GE(eps.m_shapes.Find(CString(c.arcText)), 0) << eps.m_shapes.ToUtf8();
        EXPECT_EQ(eps.m_shapes.Find(CString("moveto")) >= 0, c.filled) << eps.m_shapes.ToUtf8();
    }
}

// An arc laid on a circle from one point counter-clockwise to another: one
// still at the circle's centre starts at the first point and is pushed 0.3
// out along its middle; one apart keeps its place and start.
TEST_F(ArcTest, AnArcLaidOnACircleRunsCounterClockwiseFromTheFirstPointToTheSecond)
{
    auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &s_zero, 0));
    circle->SetRadius(2);
    AddToDocument(circle);
    const Ccmplx a(2, 0), b(0, 2);
    CMyObj* pa = AddToDocument(CreateObjectOfKind(kPoint, &a, 0));
    CMyObj* pb = AddToDocument(CreateObjectOfKind(kPoint, &b, 0));
    struct Case {
        CMyObj* from;
        CMyObj* to;
        double angle;
    };
    // The same two points are tried in both orders. From (2, 0) to (0, 2) is a quarter, while the
    // way back must go round the other three quarters and not return clockwise.
    for (const Case& k : {Case{pa, pb, kPi / 2}, Case{pb, pa, 3 * kPi / 2}}) {
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &s_zero, 0));
        AddToDocument(arc);
        arc->SetFromCircleAndPoints(circle, k.from, k.to);
        EXPECT_NEAR(arc->m_angle, k.angle, 1e-12);
        EXPECT_NEAR(arc->m_radius, 2, 1e-12);
        // Out along the middle's direction from the centre.
        const double middle = k.from->GetPoint(0).Arg() + k.angle / 2;
        const Ccmplx push = 0.3 * Ccmplx(std::cos(middle), std::sin(middle));
        EXPECT_NEAR_POINT(arc->GetPoint(0), push);
        EXPECT_NEAR_POINT(arc->GetPoint(1), k.from->GetPoint(0) + push);
        EXPECT_NEAR_POINT(arc->GetPoint(2), k.to->GetPoint(0) + push);
        ExpectConsistent(arc);
    }
    // Apart from the circle: the place and the start stay, the span is the new one.
    auto* apart = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &s_zero, 0));
    AddToDocument(apart);
    apart->SetByAngleDirection({5, 5}, {7, 5}, {5, 7});
    // The span from `pb` to `pa` is three quarters of a turn. Only that angle is taken over. The
    // start stays at (7, 5), although `pb` lies straight above the circle's centre.
    apart->SetFromCircleAndPoints(circle, pb, pa);
    EXPECT_NEAR_POINT(apart->GetPoint(0), Ccmplx(5, 5));
    EXPECT_NEAR_POINT(apart->GetPoint(1), Ccmplx(7, 5));
    EXPECT_NEAR(apart->m_angle, 3 * kPi / 2, 1e-12);
}

} // namespace
