// Motors in a drawing with a real view: timer ids, ticks through OnTimer and
// through Qt's timer, the clicks on the button and the interval boxes, the
// carriers' rules, resetting, cutting while a motor runs, and the record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cmath>

#include "TestSupport.h"
#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/DocumentFiles.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"
#include "textobjects/Motor.h"

namespace {

using texttest::TextViewTest;

// The tests build a chain of carrier, anchor, motor and driven point, advance the motor and
// compare the point's place with distances worked out by hand. Drive sets up that chain and hands
// its links back in one struct of plain pointers, which frees nothing. Ticks come in three ways:
// straight to the motor through Tick, through the view's OnTimer, or from Qt's event loop. A motor
// has to be started before it is ticked, because Tick passes on the timer id that the motor holds
// at that moment.
struct MotorScene {
    CMyObj* carrier = nullptr;
    CMyObj* anchor = nullptr;
    CMotionObj* motor = nullptr;
    CMyObj* moving = nullptr;
};

class MotorTest : public TextViewTest {
protected:
    // The cast picks the motors out of a list that holds other objects as well. Only the motors in
    // the present m_doc are reached, so the tests that change documents inside a loop stop their
    // motor at the end of each pass.
    void TearDown() override
    {
        // No motor of a test runs on into the next.
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (auto* motor = dynamic_cast<CMotionObj*>(obj))
                motor->StopTimer();
        // The base part comes last, since the loop above still reads the document's objects.
        TextViewTest::TearDown();
    }
    CMyObj* AddCircle(const Ccmplx& centre, double radius)
    {
        // The centre is the circle's only point. The radius is set before the circle goes into the
        // document, so it is complete when it is added.
        auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &centre, 0));
        circle->SetRadius(radius);
        return AddToDocument(circle);
    }
    // A moving point of a new motor (or of motor) on an anchor point of the
    // carrier at at.
    MotorScene Drive(CMyObj* carrier, const Ccmplx& at, double speed, int mode = -1,
                     CMotionObj* motor = nullptr, int anchorKind = kPointOn)
    {
        // The steps depend on each other: the anchor is tied to the carrier first, then the moving
        // point is tied to the anchor and the motor. The EXPECT checks record a failed join but do
        // not stop the helper.
        MotorScene s;
        s.carrier = carrier;
        s.anchor = AddPoint(at);
        CVec<CVnt> anchorParams;
        anchorParams.Add(CVnt(0));
        EXPECT_NE(JoinScheme(carrier, s.anchor, anchorKind, &anchorParams), nullptr);
        // Passing a motor in lets two points share it, so that one tick moves both.
        s.motor = motor != nullptr ? motor : CreateMotor();
        EXPECT_NE(s.motor, nullptr);
        s.moving = AddPoint(at);
        CMyObjList masters;
        masters.AddTail(s.anchor);
        masters.AddTail(s.motor);
        // The values are positional, with the speed first. Speed is a distance per millisecond:
        // 0.01 with an interval of 10 gives 0.1 a tick.
        CVec<CVnt> params;
        params.Add(CVnt(speed));
        params.Add(CVnt(-1));
        params.Add(CVnt(0));
        params.Add(CVnt(Ccmplx()));
        // The mode is the fifth value and is left off when negative, so a call with the default -1
        // hands over four values only. Mode 0 is a real mode and is passed on.
        if (mode >= 0)
            params.Add(CVnt(mode));
        EXPECT_NE(JoinSchemeMany(masters, s.moving, kMoving, &params), nullptr);
        // The record's place on the carrier from where the point stands, as
        // the moving-point construction records it (the recomputation places
        // the point from it).
        ResetMovingPoints(s.motor->m_doc, s.motor);
        return s;
    }
    // The object must already hang on a scheme, as the moving point does after Drive; m_scheme is
    // followed without a check.
    static CDepData* RecordOf(CMyObj* obj) { return obj->m_scheme->GetRecord(obj); }
    // No time has to pass between ticks, because the distance of a step comes from the motor's
    // interval and not from a clock. The id is read anew for each tick, so a motor that stops on
    // the way is not called with its old one.
    static void Tick(CMotionObj* motor, int n)
    {
        for (int i = 0; i < n; ++i)
            motor->OnTimer(motor->m_timerId);
    }
    // The pixel at the fractions of the motor's box, moved by dx.
    static CPoint MotorPixel(CMotionObj* motor, double fx, double fy, int dx)
    {
        CRect r;
        motor->GetScreenRect(&r);
        // Puts the corners in order, so that width and height are not negative and the fractions
        // run from left to right and from top to bottom.
        r.NormalizeRect();
        // A fraction of 0 or 1 lies on the border of the box, and dx moves the pixel inside:
        // positive from the left edge, negative from the right one.
        return CPoint(r.left + static_cast<int>(fx * r.Width()) + dx, r.top + static_cast<int>(fy * r.Height()));
    }
};

TEST_F(MotorTest, TheFirstMotorGetsTimerTwoAndStopsGreenAfterItsDuration)
{
    CMyObj* line = AddSegment(Ccmplx(-5, 1), Ccmplx(5, 1));
    MotorScene s = Drive(line, Ccmplx(-2, 1), 0.01);
    // With 10 ms a tick and a duration of 100 ms, ten ticks use up the duration exactly, and each
    // moves the point by 0.01 * 10 = 0.1.
    s.motor->m_interval = 10;
    s.motor->m_duration = 100;
    // Timer 2 is expected for the first motor, so no other motor may be running when this one
    // starts.
    ASSERT_EQ(GetRunningMotorCount(), 0);
    s.motor->StartTimer();
    EXPECT_EQ(s.motor->m_timerId, 2u);
    EXPECT_TRUE(s.motor->IsRunning());
    EXPECT_TRUE(m_view.HasMotorTimer(2));
    for (int i = 1; i <= 10; ++i) {
        m_view.OnTimer(2);
        EXPECT_NEAR(s.moving->GetPoint(0).x, -2 + 0.1 * i, 1e-9);
    }
    // Reaching the duration is not yet the end. The tenth tick brings the elapsed time to 100 and
    // the motor still runs; the eleventh stops it, clears the elapsed time and leaves the point at
    // -2 + 10 * 0.1 = -1.
    EXPECT_TRUE(s.motor->IsRunning());
    m_view.OnTimer(2);
    EXPECT_FALSE(s.motor->IsRunning());
    EXPECT_EQ(s.motor->m_elapsed, 0u);
    EXPECT_FALSE(m_view.HasMotorTimer(2));
    EXPECT_NEAR(s.moving->GetPoint(0).x, -1, 1e-9);
    // The stopped motor's button is green.
    m_view.PaintPending();
    const QImage& picture = m_view.GetClientImage();
    const CPoint button = MotorPixel(s.motor, 0.0, 0.5, 3);
    EXPECT_EQ(picture.pixelColor(button.x, button.y), QColor(0, 255, 0));
}

TEST_F(MotorTest, ProgramTextGivesIntervalAndDurationAndSettingThemStopsAndDetaches)
{
    CMyObj* line = AddSegment(Ccmplx(-5, 1), Ccmplx(5, 1));
    MotorScene s = Drive(line, Ccmplx(-2, 1), 0.01);
    // The label is the kind's Greek name and the automatic name.
    const CString automatic = s.motor->m_name.Mid(s.motor->m_name.Find(' ') + 1);
    EXPECT_EQ(s.motor->m_name, CString("Κινητήρας ") + automatic);
    s.motor->m_interval = 14;
    s.motor->m_duration = 900;
    CString name("M"), text;
    s.motor->WriteCode(nullptr, name, text);
    EXPECT_NE(text.Find("ObjectParameters"), -1) << text.GetString();
    EXPECT_NE(text.Find("14"), -1) << text.GetString();
    EXPECT_NE(text.Find("900"), -1) << text.GetString();

    s.motor->StartTimer();
    ASSERT_TRUE(s.motor->IsRunning());
    // The id is kept because the view is asked about this very timer after the motor has stopped.
    const UINT id = s.motor->m_timerId;
    const CString before = s.motor->m_name;
    // One value: nothing.
    CVec<CVnt> one;
    // Interval and duration are set as a pair. A list with one value is ignored as a whole: it
    // neither changes the interval nor stops the motor.
    one.Add(CVnt(30));
    s.motor->SetParameters(one);
    EXPECT_TRUE(s.motor->IsRunning());
    CVec<CVnt> values;
    values.Add(CVnt(30));
    values.Add(CVnt(600));
    s.motor->SetParameters(values);
    EXPECT_FALSE(s.motor->IsRunning());
    // Stopping alone is not enough here: the motor also lets go of its view, and its elapsed time
    // starts from zero. The click further down has to give it a view again before a timer can run.
    EXPECT_EQ(s.motor->m_view, nullptr);
    EXPECT_FALSE(m_view.HasMotorTimer(id));
    EXPECT_EQ(s.motor->m_interval, 30u);
    EXPECT_EQ(s.motor->m_duration, 600u);
    EXPECT_EQ(s.motor->m_elapsed, 0u);
    EXPECT_EQ(s.motor->m_name, before + "_motor");
    EXPECT_EQ(GetRunningMotorCount(), 0);
    // A click on its button brings it to the view again and starts it.
    m_view.PaintPending();
    Click(MotorPixel(s.motor, 0.0, 0.5, 3));
    EXPECT_TRUE(s.motor->IsRunning());
    EXPECT_TRUE(m_view.HasMotorTimer(s.motor->m_timerId));
}

// The id of a stopped motor is not given out again while another motor runs. Here a stops, c
// starts while b is running, and c gets an id that differs from both. If ids followed the number
// of running motors, c could end up with b's id, and stopping c would then take b's timer away.
TEST_F(MotorTest, RunningMotorsNeverShareATimerId)
{
    CMyObj* line = AddSegment(Ccmplx(-5, 0), Ccmplx(5, 0));
    MotorScene a = Drive(line, Ccmplx(-4, 0), 0.01);
    MotorScene b = Drive(line, Ccmplx(-3, 0), 0.01);
    MotorScene c = Drive(line, Ccmplx(-2, 0), 0.01);
    a.motor->StartTimer();
    b.motor->StartTimer();
    const UINT idA = a.motor->m_timerId, idB = b.motor->m_timerId;
    a.motor->StopTimer();
    c.motor->StartTimer();
    const UINT idC = c.motor->m_timerId;
    EXPECT_EQ(idA, 2u);
    EXPECT_NE(idA, idB);
    EXPECT_NE(idB, idC);
    EXPECT_NE(idA, idC);
    c.motor->StopTimer();
    EXPECT_TRUE(b.motor->IsRunning());
    EXPECT_TRUE(m_view.HasMotorTimer(idB));
    const double before = b.moving->GetPoint(0).x;
    // A tick with b's id still moves b after c has stopped, so the view finds the motor by its id.
    m_view.OnTimer(idB);
    EXPECT_GT(b.moving->GetPoint(0).x, before);
    // Ids of stopped motors reach nobody.
    const double other = a.moving->GetPoint(0).x;
    m_view.OnTimer(idA);
    EXPECT_EQ(a.moving->GetPoint(0).x, other);
}

// This is the one test that leaves the ticking to real time. The others call OnTimer themselves
// and so do not depend on the speed of the machine.
TEST_F(MotorTest, QtsTimerTicksARunningMotor)
{
    CMyObj* circle = AddCircle(Ccmplx(1, 1), 3);
    MotorScene s = Drive(circle, Ccmplx(4, 1), 0.001);
    s.motor->m_interval = 5;
    s.motor->StartTimer();
    ASSERT_TRUE(s.motor->IsRunning());
    QElapsedTimer clock;
    clock.start();
    // The wait runs the event loop, without which no Qt timer fires. It ends as soon as the point
    // has moved; the limit of 2000 ms keeps a dead timer from hanging the test.
    while (s.moving->GetPoint(0).Distance(Ccmplx(4, 1)) < 1e-6 && clock.elapsed() < 2000)
        QTest::qWait(10);
    EXPECT_GT(s.moving->GetPoint(0).Distance(Ccmplx(4, 1)), 1e-6);
    // However many ticks came through, the point must be 3 from the centre, so the check does not
    // depend on their number.
    EXPECT_NEAR(s.moving->GetPoint(0).Distance(Ccmplx(1, 1)), 3.0, 1e-9);
}

TEST_F(MotorTest, ClicksStartAndStopAndTheBoxesStepTheInterval)
{
    CMyObj* line = AddSegment(Ccmplx(-5, -3), Ccmplx(5, -3));
    MotorScene s = Drive(line, Ccmplx(0, -3), 0.01);
    m_view.PaintPending();
    // The same pixel starts the motor and stops it, so the button is a toggle.
    Click(MotorPixel(s.motor, 0.0, 0.5, 2));
    EXPECT_TRUE(s.motor->IsRunning());
    Click(MotorPixel(s.motor, 0.0, 0.5, 2));
    EXPECT_FALSE(s.motor->IsRunning());

    s.motor->m_interval = 5;
    // The boxes are at the right edge, the lower one making the interval shorter and the upper one
    // longer, by 2 ms a click. From 5 the first click gives 3; the second leaves 3, as the
    // interval is not taken down to 1.
    const CPoint lower = MotorPixel(s.motor, 1.0, 0.85, -3);
    Click(lower);
    EXPECT_EQ(s.motor->m_interval, 3u);
    Click(lower);
    EXPECT_EQ(s.motor->m_interval, 3u);
    Click(MotorPixel(s.motor, 1.0, 0.15, -3));
    EXPECT_EQ(s.motor->m_interval, 5u);
}

TEST_F(MotorTest, TheCarriersRulesKeepThePointOnItsPathAtEverySize)
{
    // Lengths and speed grow with the size, so the angles stay the same, and a fixed tolerance
    // hidden in the motion rules would show at one of the ends.
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        FreshDocument();
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->AddView(&m_view);
        const Ccmplx centre(7 * size, -3 * size);
        CMyObj* circle = AddCircle(centre, 2 * size);
        MotorScene s = Drive(circle, centre + Ccmplx(2 * size, 0), 0.001 * size);
        s.motor->StartTimer();
        Tick(s.motor, 50);
        const Ccmplx p = s.moving->GetPoint(0);
        // Distances are compared with a tolerance that grows with the size. The angle below is
        // not: it is arc length over radius, 50 * 0.01 / 2 = 0.25, and the size cancels out.
        EXPECT_NEAR(p.Distance(centre), 2 * size, 1e-9 * size);
        // 50 steps of 0.01 size along the circle of radius 2 size.
        EXPECT_NEAR(std::atan2(p.y - centre.y, p.x - centre.x), 0.25, 1e-9);
        // Resetting puts it back on its anchor.
        ASSERT_TRUE(ResetMovingPoints(m_doc.get(), s.motor));
        EXPECT_NEAR(s.moving->GetPoint(0).Distance(s.anchor->GetPoint(0)), 0.0, 1e-12 * size);
        s.motor->StopTimer();
        m_doc->RemoveView(&m_view);
    }
    // The last pass took the view off its document, so it is attached again before the fixture is
    // taken down.
    m_doc->AddView(&m_view);
}

TEST_F(MotorTest, ASegmentBouncesInModeTwoAndALineRestartsInModeOne)
{
    CMyObj* segment = AddSegment(Ccmplx(-1, 2), Ccmplx(1, 2));
    MotorScene bounce = Drive(segment, Ccmplx(0.5, 2), 0.02, kMovingBounce);
    bounce.motor->StartTimer();
    // 0.2 a tick: 0.7, 0.9; then 1.1 lies beyond the end, 0.1 past it, and
    // the point goes back by that much and turns.
    Tick(bounce.motor, 2);
    // The speed in the record carries the direction in its sign, so a turn shows as a change from
    // positive to negative.
    EXPECT_NEAR(bounce.moving->GetPoint(0).x, 0.9, 1e-9);
    EXPECT_GT(RecordOf(bounce.moving)->m_params[kMovingSpeed].GetReal(), 0);
    Tick(bounce.motor, 1);
    // The 0.1 of overshoot is taken from where the point stood, 0.9 - 0.1 = 0.8, and not from the
    // end at 1, which would give 0.9. The next tick is a full step back, to 0.6.
    EXPECT_NEAR(bounce.moving->GetPoint(0).x, 0.8, 1e-9);
    EXPECT_LT(RecordOf(bounce.moving)->m_params[kMovingSpeed].GetReal(), 0);
    Tick(bounce.motor, 1);
    EXPECT_NEAR(bounce.moving->GetPoint(0).x, 0.6, 1e-9);
    bounce.motor->StopTimer();

    // Mode 1: once outside the view the point starts again at its anchor;
    // mode 0: it re-enters from the far side.
    const double right = s_worldCorner2.x;
    CMyObj* line = AddSegment(Ccmplx(0, -1), Ccmplx(1, -1));
    // With the kind changed to a line, the two points no longer bound the path, and the edge of
    // the view decides when a point starts again.
    line->m_kind = kLine;
    MotorScene restart = Drive(line, Ccmplx(right - 0.05, -1), 0.01, kMovingRestart);
    // Both points hang on the same motor and start at the same place, so the two modes are
    // compared on the same ticks. Each starts 0.05 inside the edge: the first tick of 0.1 takes it
    // 0.05 outside, and the second brings it back in by its own rule.
    MotorScene wrap = Drive(line, Ccmplx(right - 0.05, -1), 0.01, 0, restart.motor);
    restart.motor->StartTimer();
    Tick(restart.motor, 1);
    EXPECT_GT(restart.moving->GetPoint(0).x, right);
    Tick(restart.motor, 1);
    EXPECT_NEAR(restart.moving->GetPoint(0).x, right - 0.05, 1e-9);
    EXPECT_LT(wrap.moving->GetPoint(0).x, s_worldCorner1.x + 0.2);
}

TEST_F(MotorTest, APointOnAnArcRunsRoundItEitherWayAndStartsAgainAtTheOtherEnd)
{
    for (double size : {1e-3, 1.0, 1e4})
        for (double turn : {1.0, -1.0})
            for (double sense : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << "size " << size << " turn " << turn << " sense " << sense);
                FreshDocument();
                ASSERT_TRUE(m_doc->OnNewDocument());
                m_doc->AddView(&m_view);
                const Ccmplx centre(-4 * size, 6 * size);
                const double radius = 3 * size;
                auto* arc = dynamic_cast<CArcObj*>(CreateObjectOfKind(kArc, &centre, 0));
                ASSERT_NE(arc, nullptr);
                arc->SetByAngleDirection(centre, centre + Ccmplx(radius, 0), centre + Ccmplx(0, turn * radius));
                AddToDocument(arc);
                // A quarter turn in 40 ticks of 10 ms.
                const double speed = sense * radius * (kPi / 2) / 400.0;
                // The start is 0.7 radians into a quarter turn of about 1.57, close to the middle,
                // so both ends are still ahead whichever way the point runs. The rotation is about
                // the origin, and the centre is added afterwards.
                MotorScene s = Drive(arc, centre + Ccmplx(radius, 0).RotateAbout(Ccmplx(), turn * 0.7), speed);
                s.motor->StartTimer();
                // Both start beyond any value the arc allows, so the first tick replaces them.
                double least = 1.0, most = -1.0;
                // At 40 ticks for the whole arc, 120 ticks are about three runs, enough to pass an
                // end and come in again at the other.
                for (int i = 0; i < 120; ++i) {
                    Tick(s.motor, 1);
                    // The limits read this as a fraction of the arc counted from its middle, with
                    // the ends at -0.5 and 0.5.
                    const double at = arc->RelativeAngle(s.moving->GetPoint(0));
                    EXPECT_LE(std::fabs(at), 0.51 + 1e-9) << "tick " << i;
                    least = std::min(least, at);
                    most = std::max(most, at);
                }
                // The whole arc is run over, not one end only.
                EXPECT_LT(least, -0.45);
                EXPECT_GT(most, 0.45);
                s.motor->StopTimer();
                m_doc->RemoveView(&m_view);
            }
    m_doc->AddView(&m_view);
}

TEST_F(MotorTest, APointBouncingOnAnArcNeverLeavesIt)
{
    // Arcs turning either way, small and large, away from the origin: the
    // point runs to one end, turns, runs to the other and turns again.
    for (double size : {1e-3, 1.0, 1e4})
        for (double turn : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " turn " << turn);
            FreshDocument();
            ASSERT_TRUE(m_doc->OnNewDocument());
            m_doc->AddView(&m_view);
            const Ccmplx centre(5 * size, 3 * size);
            const double radius = 2 * size;
            auto* arc = dynamic_cast<CArcObj*>(CreateObjectOfKind(kArc, &centre, 0));
            ASSERT_NE(arc, nullptr);
            arc->SetByAngleDirection(centre, centre + Ccmplx(radius, 0), centre + Ccmplx(0, turn * radius));
            AddToDocument(arc);
            // The angle is signed: an arc that turns the other way has -pi/2. The motion has to
            // work with both signs.
            ASSERT_NEAR(arc->m_angle, turn * kPi / 2, 1e-9);
            // A quarter turn in 40 ticks of 10 ms.
            const double speed = radius * (kPi / 2) / 400.0;
            MotorScene s = Drive(arc, centre + Ccmplx(radius, 0).RotateAbout(Ccmplx(), turn * 0.3), speed,
                                 kMovingBounce);
            s.motor->StartTimer();
            // From 0.3 radians the first end is about 32 ticks away, and each further run takes
            // about 40, so 200 ticks leave room for more than the three turns asked for. Three
            // turns mean that both ends were met and the first one again.
            int turns = 0;
            double lastSpeed = speed;
            for (int i = 0; i < 200; ++i) {
                Tick(s.motor, 1);
                const Ccmplx p = s.moving->GetPoint(0);
                EXPECT_NEAR(p.Distance(centre), radius, 1e-9 * size) << "tick " << i;
                EXPECT_LE(std::fabs(arc->RelativeAngle(p)), 0.5 + 1e-9) << "tick " << i;
                const double now = RecordOf(s.moving)->m_params[kMovingSpeed].GetReal();
                // The product of two speeds is negative only when their signs differ, so a change
                // in size alone does not count as a turn.
                if (now * lastSpeed < 0)
                    ++turns;
                lastSpeed = now;
            }
            EXPECT_GE(turns, 3);
            s.motor->StopTimer();
            m_doc->RemoveView(&m_view);
        }
    m_doc->AddView(&m_view);
}

TEST_F(MotorTest, TheParabolaRuleStepsOverEveryEdgeWithoutDividingByZero)
{
    std::vector<Ccmplx> pts;
    for (int i = -4; i <= 4; ++i)
        pts.emplace_back(i, 0.25 * i * i);
    CMyObj* parabola = CreateObjectOfKind(kPoly, &pts[0], 0);
    // The nine points have x from -4 to 4 and y = x * x / 4. The object is made as a polyline and
    // then given the parabola's kind, which is what selects the rule under test.
    parabola->SetPoints(pts.data(), static_cast<int>(pts.size()));
    parabola->m_kind = kParabola;
    AddToDocument(parabola);
    MotorScene s = Drive(parabola, pts[0], 0.05);
    s.motor->StartTimer();
    // Every edge index, the last ones included, is met on the way.
    for (int i = 0; i < 400; ++i) {
        // One tick stands for 0.05 * 10 = 0.5, so 400 ticks amount to 200 against a polyline of
        // about 11.8.
        Tick(s.motor, 1);
        const int edge = RecordOf(s.moving)->m_params[kMovingEdge].GetInt();
        ASSERT_GE(edge, 0);
        ASSERT_LT(edge, static_cast<int>(pts.size()));
    }
}

TEST_F(MotorTest, AMotorTurnsAPointAboutItsFixedCentre)
{
    CMyObj* centre = AddPoint(Ccmplx(2, 2));
    // The carrier is itself a point here, and the anchor is held to it by kFixed instead of lying
    // on a curve. The distance between them, 2, becomes the radius of the turn.
    MotorScene s = Drive(centre, Ccmplx(4, 2), 0.002, -1, nullptr, kFixed);
    s.motor->StartTimer();
    Tick(s.motor, 10); // 0.2 along a radius of 2: 0.1 radians
    EXPECT_NEAR(s.moving->GetPoint(0).Distance(Ccmplx(2, 2)), 2.0, 1e-9);
    EXPECT_NEAR(RecordOf(s.moving)->m_params[kMovingComponentOrAngle].GetReal(), 0.1, 1e-9);
}

TEST_F(MotorTest, NothingIsCutWhileAMotorRunsAndEnterResets)
{
    CMyObj* line = AddSegment(Ccmplx(-5, 0), Ccmplx(5, 0));
    MotorScene s = Drive(line, Ccmplx(0, 0), 0.01);
    CMyObj* free = AddPoint(Ccmplx(3, 3));
    s.motor->StartTimer();
    Tick(s.motor, 3);
    ASSERT_TRUE(AnyMotorRunning(m_doc.get()));
    free->Select();
    m_doc->OnEditCut();
    EXPECT_TRUE(m_doc->ContainsObject(free));
    // The Delete key follows Cut's rules: not even the driven point goes.
    m_doc->OnEditDelete();
    EXPECT_TRUE(m_doc->ContainsObject(free));
    m_doc->DeselectAll();
    s.moving->Select();
    m_doc->OnEditDelete();
    EXPECT_TRUE(m_doc->ContainsObject(s.moving));
    // A refused deletion must leave no undo step behind.
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    s.motor->StopTimer();
    EXPECT_FALSE(AnyMotorRunning(m_doc.get()));

    // The driven point is still selected from the check above. Clearing that leaves the motor as
    // the only selection when Return is pressed.
    m_doc->DeselectAll();
    s.motor->Select();
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    // Three ticks had taken the point to 0.3. Return puts it back on its anchor at 0 and does not
    // start the motor.
    EXPECT_NEAR(s.moving->GetPoint(0).x, 0.0, 1e-12);
    EXPECT_FALSE(s.motor->IsRunning());
}

TEST_F(MotorTest, TheRecordByVersionAndAStartOnAStoppedCopy)
{
    CMotionObj* motor = CreateMotor();
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->m_name.Find("Κινητήρας"), 0) << motor->m_name.GetString();
    motor->m_interval = 12;
    motor->m_duration = 3456;
    motor->m_labelStyle.m_size = 17;
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { motor->Serialize(ar); }, m_doc.get());
    std::vector<BYTE> input = bytes;
    CArchive ar(input, CArchive::load);
    ar.m_pDocument = m_doc.get();
    CMotionObj copy;
    copy.Serialize(ar);
    EXPECT_EQ(copy.m_interval, 12u);
    EXPECT_EQ(copy.m_duration, 3456u);
    EXPECT_EQ(copy.m_labelStyle.m_size, 17u);
    // The motor's running state and its view are not restored by loading: a copy comes up idle and
    // without a view.
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_EQ(copy.m_view, nullptr);

    // Version 8 has no label style: the default one.
    std::vector<BYTE> old = kvltest::Store([&](CArchive& a) { motor->CMyObj::Serialize(a); }, m_doc.get());
    // The older record is put together by hand: the base part alone, then the interval and the
    // duration as two numbers in that order.
    kvltest::AppendDword(old, 30);
    kvltest::AppendDword(old, 900);
    CMotionObj oldCopy;
    {
        // The version holds until the end of this block, so the whole load has to happen inside
        // it.
        ReadVersionScope version(*m_doc, 8);
        CArchive oldAr(old, CArchive::load);
        oldAr.m_pDocument = m_doc.get();
        oldCopy.Serialize(oldAr);
    }
    EXPECT_EQ(oldCopy.m_interval, 30u);
    EXPECT_EQ(oldCopy.m_labelStyle.m_size, GetDefaultLabelStyle()->m_size);

    // A motor that drives nothing starts no timer, and says how a point is
    // attached to it.
    kvltest::Messages().Clear();
    // This motor was created without Drive, so no point depends on it. The list of messages was
    // emptied first, so the one counted below comes from this call.
    motor->StartTimer();
    EXPECT_FALSE(motor->IsRunning());
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_NE(kvltest::Messages().messages[0].text.Find(CString("Κινούμενο Σημείο")), -1);
}

} // namespace
