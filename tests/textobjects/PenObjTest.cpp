// Tracing pens: what a trace records as its master moves, with the keys held.
#include <gtest/gtest.h>

#include <set>

#include "core/KindIds.h"
#include "figures/MultiPoly.h"
#include "objects/ObjectFactory.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "support/ArchiveBytes.h"
#include "support/DrawingTest.h"
#include "textobjects/PenObj.h"

namespace {

// The tests move a master point by hand, let the pen follow it and read the pieces of the trace it
// leaves. Held keys are simulated: SetUp installs PenTestKeyHeld as the key source, and that
// function looks in this set. The pen reads the keys when it is moved, so a key pressed or
// released here takes effect at the next MoveMaster. That is why tests end with the set emptied
// and one more move, which closes the trace and gives back the shared grow step.
std::set<int> s_penHeldKeys;

bool PenTestKeyHeld(int key) { return s_penHeldKeys.count(key) != 0; }

class PenObjTest : public kvltest::DrawingTest {
protected:
    // The key source, the step and the gap are shared by all pens and outlast a test, so their old
    // values are kept here and put back by TearDown.
    void SetUp() override
    {
        DrawingTest::SetUp();
        s_penHeldKeys.clear();
        m_savedKeySource = GetKeyStateSource();
        SetKeyStateSource(&PenTestKeyHeld);
        m_savedStep = CPenObj::s_penStep;
        m_savedGap = CPenObj::s_penGap;
        m_master = NewShape(kPoint, Ccmplx(0, 0));
    }
    void TearDown() override
    {
        SetKeyStateSource(m_savedKeySource);
        CPenObj::s_penStep = m_savedStep;
        CPenObj::s_penGap = m_savedGap;
        DrawingTest::TearDown();
    }

    // The type is checked against what the factory made for the kind. On a mismatch the test is
    // marked as failed and null is returned, so a caller that goes on must check the pointer.
    template <class T = CPenObj>
    T* NewPen(int kind = kPen)
    {
        const Ccmplx at;
        auto* pen = dynamic_cast<T*>(CreateObjectOfKind(kind, &at));
        EXPECT_NE(pen, nullptr);
        if (pen != nullptr)
            pen->AddToDocument();
        return pen;
    }
    // The master's point moves to p and the pen follows it.
    void MoveMaster(CPenObj* pen, const Ccmplx& p)
    {
        m_master->SetPoint(0, p);
        pen->MoveToPointOf(m_master, 0);
    }
    // Gives null while the pen is idle, so a test asserts on it before reading pieces when the
    // trace might not have started.
    CMultiPoly* Trace(CPenObj* pen) { return dynamic_cast<CMultiPoly*>(pen->m_trace); }

    CShapeObj* m_master = nullptr;
    KeyStateSource m_savedKeySource = nullptr;
    double m_savedStep = 0;
    double m_savedGap = 0;
};

// A move of exactly the step is not recorded, a little more is; near the
// origin and far from it.
TEST_F(PenObjTest, RecordsMovesLongerThanTheStepOnly)
{
    // Far from the origin, 1000.3 + 0.05 - 1000.3 is not exactly 0.05 in floating point. The pen's
    // comparison has to absorb that rounding, or a move of just the step would be recorded there.
    for (const Ccmplx& at : {Ccmplx(0, 0), Ccmplx(1000.3, -250.7), Ccmplx(-0.001, 0.002)}) {
        CPenObj* pen = NewPen();
        s_penHeldKeys = {kVirtualKeyF7};
        MoveMaster(pen, at);
        ASSERT_NE(Trace(pen), nullptr);
        Compo* piece = Trace(pen)->GetCompo(0);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->m_count, 1);
        MoveMaster(pen, at + Ccmplx(0.05, 0));
        EXPECT_EQ(piece->m_count, 1) << at.x;
        // The distance counts from the last recorded point, not from the last position. From the
        // start this move is about 0.055 long and is recorded; from the skipped point at 0.05 it
        // would be only about 0.02.
        MoveMaster(pen, at + Ccmplx(0.051, -0.02));
        EXPECT_EQ(piece->m_count, 2) << at.x;
        MoveMaster(pen, at + Ccmplx(0.051, -0.02 - 0.05));
        EXPECT_EQ(piece->m_count, 2) << at.x;
        s_penHeldKeys.clear();
        MoveMaster(pen, at);
        EXPECT_FALSE(pen->IsTracing());
    }
}

TEST_F(PenObjTest, AJumpBeyondTheGapStartsANewPieceThereAndLeavesTheOldOpen)
{
    CPenObj* pen = NewPen();
    s_penHeldKeys = {kVirtualKeyF7};
    MoveMaster(pen, {10, 10});
    MoveMaster(pen, {10.5, 10});
    Compo* first = Trace(pen)->GetCompo(0);
    // The piece is marked closed by hand, so that the check after the jump can see the pen
    // clearing the mark.
    first->m_closed = 1;
    MoveMaster(pen, {10.5, 13.0}); // exactly the gap: continues
    EXPECT_EQ(Trace(pen)->GetCompoCount(), 1);
    MoveMaster(pen, {13.6, 13.0}); // 3.1 in x
    ASSERT_EQ(Trace(pen)->GetCompoCount(), 2);
    EXPECT_FALSE(first->IsClosed());
    Compo* second = Trace(pen)->GetCompo(1);
    // The new piece begins with the point where the jump landed, so no line is drawn across the
    // gap.
    ASSERT_EQ(second->m_count, 1);
    EXPECT_DOUBLE_EQ(second->m_points[0].x, 13.6);
    EXPECT_DOUBLE_EQ(pen->m_pieceStart.y, 13.0);
}

// The settings hold for every pen at once, whatever its record says.
TEST_F(PenObjTest, TracesWithTheCurrentSettingsNotTheStoredOnes)
{
    CPenObj* pen = NewPen();
    EXPECT_DOUBLE_EQ(pen->m_minStep, 0.05);
    // If the stored step of 5 were used, the move of 0.1 below would be dropped and the count
    // would stay at 1.
    pen->m_minStep = 5.0;
    s_penHeldKeys = {kVirtualKeyF7};
    MoveMaster(pen, {0, 0});
    MoveMaster(pen, {0.1, 0});
    EXPECT_EQ(Trace(pen)->GetCompo(0)->m_count, 2);
    CPenObj::s_penStep = 0.5; // during the trace
    // The last recorded point is at 0.1, so this move is 0.4 long and falls short of the new step
    // of 0.5.
    MoveMaster(pen, {0.5, 0});
    EXPECT_EQ(Trace(pen)->GetCompo(0)->m_count, 2);
    CPenObj::s_penGap = 0.1;
    // From 0.1 to 2.0 is 1.9, below the usual gap of 3 but above the 0.1 just set, so a second
    // piece begins in the middle of the trace.
    MoveMaster(pen, {2.0, 0});
    EXPECT_EQ(Trace(pen)->GetCompoCount(), 2);
}

TEST_F(PenObjTest, ReleasingTheKeyEndsTheTraceAndTheNextHoldStartsANewOne)
{
    CPenObj* pen = NewPen();
    const int before = m_doc->m_objects.GetCount();
    s_penHeldKeys = {kVirtualKeyF7};
    MoveMaster(pen, {1, 1});
    MoveMaster(pen, {2, 1});
    CMyObj* first = pen->m_trace;
    s_penHeldKeys.clear();
    MoveMaster(pen, {3, 1});
    EXPECT_EQ(pen->m_trace, nullptr);
    EXPECT_TRUE(m_doc->ContainsObject(first)); // the trace stays as an ordinary object
    // An idle pen still follows its master; it just records nothing.
    EXPECT_DOUBLE_EQ(pen->GetPoint(0).x, 3.0);
    s_penHeldKeys = {kVirtualKeyF7};
    MoveMaster(pen, {4, 1});
    ASSERT_NE(pen->m_trace, nullptr);
    EXPECT_NE(pen->m_trace, first);
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 2);
    EXPECT_EQ(Compo::s_growStep, CPenObj::s_penGrowPoints);
    s_penHeldKeys.clear();
    MoveMaster(pen, {4, 2});
}

TEST_F(PenObjTest, TheGrowStepComesBackWhenTheTraceEnds)
{
    // 37 is a value the pen would not set by itself, so finding it again at the end shows that the
    // earlier step was restored and not some default.
    const int before = Compo::SetGrowStep(37);
    CPenObj* pen = NewPen();
    s_penHeldKeys = {kVirtualKeyF7};
    MoveMaster(pen, {0, 0});
    EXPECT_EQ(Compo::s_growStep, CPenObj::s_penGrowPoints);
    // The trace is deleted by the user during the trace: it is forgotten.
    m_doc->DeleteObject(pen->m_trace);
    // The key is still held, yet this move only drops the deleted trace and does not begin
    // another.
    MoveMaster(pen, {1, 0});
    EXPECT_FALSE(pen->IsTracing());
    EXPECT_EQ(Compo::s_growStep, 37);
    Compo::SetGrowStep(before);
}

// With F10 held at the start, a straight motion ends as a line of the trace's name.
TEST_F(PenObjTest, ARecognisedStraightTraceBecomesALine)
{
    for (const double size : {1e-2, 1.0, 1e3}) {
        // Step and gap grow with the drawing. Each move is about 0.32 times the size, above the
        // step of 0.05 and below the gap of 3, so all six are recorded in one piece.
        CPenObj::s_penStep = 0.05 * size;
        CPenObj::s_penGap = 3.0 * size;
        CPenObj* pen = NewPen();
        const Ccmplx from(-20, 35);
        const Ccmplx step(0.3 * size, 0.1 * size);
        s_penHeldKeys = {kVirtualKeyF7, kVirtualKeyF10};
        MoveMaster(pen, from);
        s_penHeldKeys = {kVirtualKeyF7};
        for (int k = 1; k <= 6; ++k)
            MoveMaster(pen, from + static_cast<double>(k) * step);
        // The name is copied now because the trace is removed when the line takes its place. The
        // pointer kept next to it serves afterwards only to ask whether the document still holds
        // the object.
        const CString name = pen->m_trace->m_name;
        CMyObj* trace = pen->m_trace;
        s_penHeldKeys.clear();
        // This move goes back to the start, but the key is up by then, so it ends the trace
        // without adding a point that would spoil the straight line.
        MoveMaster(pen, from);
        EXPECT_FALSE(m_doc->ContainsObject(trace)) << size;
        CMyObj* line = m_doc->m_objects.GetTail();
        EXPECT_EQ(line->m_kind, kLine) << size;
        EXPECT_EQ(line->m_name, name);
    }
}

TEST_F(PenObjTest, RecordsTheStepAndGapAndClonesIdle)
{
    CPenObj* pen = NewPen();
    pen->m_minStep = 0.25;
    pen->m_jumpLimit = 7.5;
    s_penHeldKeys = {kVirtualKeyF7};
    MoveMaster(pen, {1, 2});
    // The pen is cloned in the middle of a trace. The clone takes the settings but not the trace
    // or its piece, or two pens would write into the same one.
    std::unique_ptr<CMyObj> clone(pen->Clone());
    auto* copy = dynamic_cast<CPenObj*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsTracing());
    EXPECT_EQ(copy->m_piece, nullptr);
    EXPECT_DOUBLE_EQ(copy->m_jumpLimit, 7.5);

    std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { pen->Serialize(ar); }, m_doc.get());
    CPenObj loaded;
    {
        CArchive in(bytes, CArchive::load);
        loaded.Serialize(in);
    }
    EXPECT_DOUBLE_EQ(loaded.m_minStep, 0.25);
    EXPECT_DOUBLE_EQ(loaded.m_jumpLimit, 7.5);
    EXPECT_DOUBLE_EQ(loaded.GetPoint(0).y, 2.0);
    EXPECT_FALSE(loaded.IsTracing());
    // The point asked about is exactly where the pen stands, and still the pen offers no vertex to
    // snap to.
    Ccmplx near(1, 2);
    EXPECT_EQ(pen->SnapToVertex(near), -1);
    s_penHeldKeys.clear();
    MoveMaster(pen, {1, 2});
}

// The envelope of a line turning about (5, 5): the first meeting point after
// the start is skipped, and a trace never starts before the lines meet.
TEST_F(PenObjTest, TheEnvelopePenSkipsItsFirstMeetingAndStartsAtARealOne)
{
    auto* pen = NewPen<CEnvelopePen>(kEnvelopePen);
    ASSERT_NE(pen, nullptr);
    CShapeObj* line = NewShape(kSegment, Ccmplx(0, 0));
    // The shape comes with one point, and a segment needs a second before place can set it.
    line->GrowPoints(1);
    auto place = [&](const Ccmplx& a, const Ccmplx& b) {
        line->SetPoint(0, a);
        line->SetPoint(1, b);
        pen->MoveToPointOf(line, 0);
    };
    s_penHeldKeys = {kVirtualKeyF8};
    place({0, 5}, {10, 5}); // nothing before: no meeting point
    EXPECT_FALSE(pen->IsTracing());
    place({0, 6}, {10, 6}); // parallel: still none
    EXPECT_FALSE(pen->IsTracing());
    // The lines are y = x and, from the move before, y = 6.
    place({0, 0}, {10, 10}); // meets the last at (6, 6)
    ASSERT_TRUE(pen->IsTracing());
    Compo* piece = dynamic_cast<CMultiPoly*>(pen->m_trace)->GetCompo(0);
    EXPECT_NEAR(piece->m_points[0].x, 6.0, 1e-12);
    // This line, x + y = 10, meets y = x at (5, 5), but that point is not recorded. The line is
    // still remembered: the next one, x = 5, is met with it, again at (5, 5).
    place({10, 0}, {0, 10}); // skipped
    EXPECT_EQ(piece->m_count, 1);
    place({5, 0}, {5, 10}); // meets the last at (5, 5)
    ASSERT_EQ(piece->m_count, 2);
    EXPECT_NEAR(piece->m_points[1].y, 5.0, 1e-12);
    EXPECT_NEAR(pen->GetPoint(0).x, 5.0, 1e-12);
    s_penHeldKeys.clear();
    place({0, 2}, {4, 2});
    EXPECT_FALSE(pen->IsTracing());
    // With the key up the pen is not at the meeting with the last line, which would be x = 5, but
    // at x = 2, halfway along the segment from 0 to 4.
    EXPECT_NEAR(pen->GetPoint(0).x, 2.0, 1e-12);
}

} // namespace
