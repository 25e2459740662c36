// Program curves made by programs of the language: the plot statement,
// sampling over definition intervals, the intervals themselves, derivatives,
// extrema, strip heights, nearest points, rows and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/KindIds.h"
#include "figures/ProgramCurve.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/ObjectFactory.h"
#include "platform/Messages.h"
#include "platform/Random.h"
#include "support/FigureTest.h"
#include "support/ProgramCurvePlot.h"

namespace {

// The expected values below follow from this function: slope 2x, second derivative 2, and a mean
// value point at the middle of the interval. For example, from 0 to 2 the chord has slope 2, so
// the point is at x = 1.
constexpr const char* kSquare = "double sq( double x ) { return x * x; } ";

// Each test compiles a small program into m_doc, lets its function s plot, and then checks the
// curve that comes back. The tests never delete that curve, and it must not be used once TearDown
// has reset the document.
class ProgramCurveTest : public kvltest::FigureTest {
protected:
    // The base teardown runs last and finds m_doc already null.
    void TearDown() override
    {
        m_doc.reset(); // the curves let their programs go
        kvltest::FigureTest::TearDown();
    }
    // Compiles text as a registered program and runs its function s; the
    // program curve it plotted last.
    CProgMulPol* Plot(const std::string& text) { return PlotProgramCurve(m_doc.get(), "test", text); }
    // The arguments are program text pasted in after the function name: the step count first, then
    // a pair of ends for each interval. "40, -2.0, 2.0" becomes plot( sq, 40, -2.0, 2.0 ).
    CProgMulPol* PlotSquare(const char* arguments)
    {
        return Plot(std::string(kSquare) + "void s( ) { plot( sq, " + arguments + " ); return; }");
    }
};

// Each argument is copied first, so an expression with side effects runs once, and the do-while
// makes the macro a single statement. The tolerance holds for x and y separately, not for the
// distance between the points.
#define EXPECT_NEAR_POINT(a, b, tol)                                                                          \
    do {                                                                                                      \
        const Ccmplx a_ = (a), b_ = (b);                                                                      \
        EXPECT_NEAR(a_.x, b_.x, tol);                                                                         \
        EXPECT_NEAR(a_.y, b_.y, tol);                                                                         \
    } while (0)

TEST_F(ProgramCurveTest, PlotMakesAFunctionGraphSampledOverItsInterval)
{
    CProgMulPol* curve = PlotSquare("40, -2.0, 2.0");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_kind, kFunction);
    EXPECT_STREQ(curve->GetRuntimeClass()->m_className, "CFunction");
    // The step count and the two ends are counted; the plotted function is not.
    ASSERT_EQ(curve->m_arguments.GetCount(), 3);
    EXPECT_EQ(curve->m_arguments[0].GetInt(), 40);
    EXPECT_EQ(curve->m_functionIndex, 1);
    EXPECT_EQ(curve->m_plotIndex, 0);
    ASSERT_EQ(curve->GetCompoCount(), 1);
    const Compo* c = curve->GetCompo(0);
    EXPECT_NEAR_POINT(c->m_points[0], Ccmplx(-2, 4), 1e-9);
    EXPECT_NEAR_POINT(c->m_points[c->m_count - 1], Ccmplx(2, 4), 1e-9);
    // Forty steps over a width of 4 are 0.1 apart, so point 20 lies at -2 + 20 * 0.1 = 0.
    EXPECT_NEAR_POINT(c->m_points[20], Ccmplx(0, 0), 1e-6);
}

TEST_F(ProgramCurveTest, TwoIntervalsGiveTwoPiecesAndAnEmptyIntervalNone)
{
    CProgMulPol* curve = PlotSquare("20, -2.0, -1.0, 0.5, 0.5, 1.0, 2.0");
    ASSERT_NE(curve, nullptr);
    // The interval count includes the one of zero width, the piece count does not. Piece and
    // interval indices therefore differ: piece 1 comes from interval 2, which starts at x = 1.
    EXPECT_EQ(curve->GetIntervalCount(), 3);
    ASSERT_EQ(curve->GetCompoCount(), 2);
    EXPECT_NEAR(curve->GetCompo(1)->m_points[0].x, 1.0, 1e-9);
}

TEST_F(ProgramCurveTest, DefinitionIntervalsOfAnAbscissa)
{
    CProgMulPol* curve = PlotSquare("20, -2.0, -1.0, 0.0, 1.0, 3.0, 4.0");
    ASSERT_NE(curve, nullptr);
    // An abscissa in an interval, ends included, gives that interval's index. Left of them all
    // gives -1, right of them all -2 and NaN -3. The gap after interval i gives -1000000 - i, so
    // 2, between intervals 1 and 2, gives -1000001.
    const struct {
        double x;
        int k;
    } cases[] = {{-2, 0}, {-1, 0}, {0, 1}, {1, 1}, {3.5, 2}, {4, 2},   {-3, -1},
                 {5, -2}, {-0.5, -1000000}, {2, -1000001}, {std::nan(""), -3}};
    for (const auto& c : cases)
        EXPECT_EQ(curve->FindInterval(c.x), c.k) << c.x;
    // Both ends are passed in and changed in place. Against interval 1, from 0 to 1, the lower end
    // 0.5 already fits and stays, while 7 is cut to 1.
    double lo = 0.5, hi = 7;
    EXPECT_TRUE(curve->ClipToInterval(1, lo, hi));
    EXPECT_DOUBLE_EQ(lo, 0.5);
    EXPECT_DOUBLE_EQ(hi, 1.0);
    // The intervals are numbered 0 to 2, so 3 is just past the last and is refused.
    EXPECT_FALSE(curve->ClipToInterval(3, lo, hi));
}

TEST_F(ProgramCurveTest, TooFewStepsAreRaisedToTheMinimumAndToldOncePerValue)
{
    CProgMulPol* curve = PlotSquare("3, 0.0, 1.0");
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_NE(kvltest::Messages().LastText().ToUtf8().find("επαναπροσδιορίσθηκε σε:  5 ."), std::string::npos);
    // Raising the count affects the sampling only; the argument keeps the 3 it was given. Five
    // steps then make six points.
    EXPECT_EQ(curve->m_arguments[0].GetInt(), 3);
    ASSERT_EQ(curve->GetCompoCount(), 1);
    EXPECT_EQ(curve->GetCompo(0)->m_count, 6);
    curve->Resample();
    curve->Resample();
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
    // A different value that is also too small counts as new, so it is told again, unlike the
    // repeated sampling with 3.
    curve->SetArgumentValue(0, 2);
    curve->m_arguments[0] = CVnt(2);
    curve->Resample();
    EXPECT_EQ(kvltest::Messages().messages.size(), 2u);
}

TEST_F(ProgramCurveTest, EveryTooSmallStepCountIsTold)
{
    // Zero steps too: no step count has been told before the first sampling.
    // (The sampler keeps to the view, so the interval lies in it.)
    for (const char* steps : {"0", "-2", "4"}) {
        SCOPED_TRACE(steps);
        // Messages pile up over the rounds, so they are cleared for the count of one to concern
        // this plot alone.
        kvltest::Messages().Clear();
        CProgMulPol* curve = PlotSquare((std::string(steps) + ", 1.5, 1.5005").c_str());
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
        ASSERT_EQ(curve->GetCompoCount(), 1);
        EXPECT_EQ(curve->GetCompo(0)->m_count, 6);
    }
}

TEST_F(ProgramCurveTest, EqualEndsGiveNoPieceAndNoHang)
{
    CProgMulPol* curve = PlotSquare("50, 1.0, 1.0");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetCompoCount(), 0);
    // With no arguments there is neither a step count nor an interval, and sampling must still end
    // with no pieces.
    curve->m_arguments.RemoveAll();
    curve->Resample();
    EXPECT_EQ(curve->GetCompoCount(), 0);
}

TEST_F(ProgramCurveTest, AFailingRunKeepsTheCompletedPiecesAndIsReportedOnce)
{
    // The division by z = 0 fails only for x > 1.5. The first plot stops at -0.6, where g is
    // constantly 0, so it succeeds and gives a curve to widen afterwards.
    const std::string text = "int z = 0; double g( double x ) { if ( x > 1.5 ) { return 1 / z; } "
                             "if ( x < 0.0 ) { return 0.0; } return 4.0; } "
                             "void s( ) { plot( g, 40, -2.0, -0.6 ); return; }";
    CProgMulPol* curve = Plot(text);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->m_arguments.GetCount(), 3);
    curve->m_arguments[2] = CVnt(2.0);
    // With the right end now at 2.0, g jumps from 0 to 4 at x = 0. That jump exceeds this gap and
    // closes the first piece, so it is complete when the run fails past 1.5; the piece then being
    // built is not kept.
    curve->m_interGap = 1.0;
    kvltest::Messages().Clear();
    curve->Resample();
    EXPECT_EQ(curve->GetCompoCount(), 1);
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
    curve->Resample();
    EXPECT_EQ(curve->GetCompoCount(), 1);
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
}

TEST_F(ProgramCurveTest, DerivativesInsideTheIntervalsOnly)
{
    CProgMulPol* curve = PlotSquare("20, -2.0, 2.0");
    ASSERT_NE(curve, nullptr);
    double d = 99, d2 = 99;
    curve->DerivativeAt(Ccmplx(1, 0), d);
    curve->SecondDerivativeAt(Ccmplx(1, 0), d2);
    EXPECT_NEAR(d, 2, 1e-5);
    EXPECT_NEAR(d2, 2, 1e-3);
    // Outside the intervals neither call writes its result, so a caller must set a value
    // beforehand to recognise this. Sharing one variable checks both calls.
    double untouched = 99;
    curve->DerivativeAt(Ccmplx(3, 0), untouched);
    curve->SecondDerivativeAt(Ccmplx(3, 0), untouched);
    EXPECT_EQ(untouched, 99);
}

TEST_F(ProgramCurveTest, ExtremaAndTheMeanValuePoint)
{
    CProgMulPol* curve = PlotSquare("20, -2.0, 2.0");
    ASSERT_NE(curve, nullptr);
    Ccmplx p;
    curve->MinimumPoint(-1, 2, p);
    EXPECT_NEAR_POINT(p, Ccmplx(0, 0), 1e-4);
    curve->MaximumPoint(-1, 2, p); // at an end
    EXPECT_NEAR_POINT(p, Ccmplx(2, 4), 1e-9);
    curve->MeanValuePoint(0, 2, p);
    EXPECT_NEAR_POINT(p, Ccmplx(1, 1), 1e-4);

    // A chord distance largest at an end gives that end's point.
    CProgMulPol* line = Plot("double id( double x ) { return 2.0 * x; } void s( ) { plot( id, 20, 0.0, 1.0 ); "
                             "return; }");
    ASSERT_NE(line, nullptr);
    // On a straight graph the distance from the chord is zero but for rounding, so the point found
    // may be the left end or an inner one. The old p, about (1, 1), is off this line, so leaving
    // it unchanged would fail the check.
    line->MeanValuePoint(0, 1, p);
    EXPECT_NEAR(p.y, 2 * p.x, 1e-9);
    EXPECT_TRUE(p.x == 0 || (p.x > 0 && p.x < 1));
}

TEST_F(ProgramCurveTest, ExtremumAndMeanValuePointsMoveOnlyInsideOneInterval)
{
    CProgMulPol* curve = PlotSquare("20, -2.0, -0.5, 0.0, 2.0");
    ASSERT_NE(curve, nullptr);
    // The first abscissa lies in interval 0, the other two in interval 1.
    const Ccmplx at[3] = {{-1.5, 0}, {1, 0}, {1.5, 0}};
    CMyObj* a = CreateObjectOfKind(kPoint, &at[0], 0);
    CMyObj* b = CreateObjectOfKind(kPoint, &at[1], 0);
    CMyObj* c = CreateObjectOfKind(kPoint, &at[2], 0);
    CMyObj* target = CreateObjectOfKind(kPoint, &at[0], 0);
    for (CMyObj* o : {a, b, c, target})
        AddToDocument(o);
    curve->MoveToExtremumPoint(a, b, target, kMaximum); // two intervals: stays
    EXPECT_NEAR_POINT(target->GetPoint(0, 0), at[0], 1e-12);
    // The two bounds come in falling order, 1.5 before 1, and the larger value is still found at
    // 1.5.
    curve->MoveToExtremumPoint(c, b, target, kMaximum);
    EXPECT_NEAR_POINT(target->GetPoint(0, 0), Ccmplx(1.5, 2.25), 1e-9);
    curve->MoveToMeanValuePoint(c, b, target);
    EXPECT_NEAR(target->GetPoint(0, 0).x, 1.25, 1e-4);
}

TEST_F(ProgramCurveTest, StripHeights)
{
    CProgMulPol* curve = PlotSquare("20, -2.0, 2.0");
    ASSERT_NE(curve, nullptr);
    double v = 0;
    // On the strip from 1 to 2 the square is 1 at the left, 4 at the right and 1.5 * 1.5 = 2.25 in
    // the middle.
    curve->ValueAtLeft(1, 2, v);
    EXPECT_DOUBLE_EQ(v, 1);
    curve->ValueAtRight(1, 2, v);
    EXPECT_DOUBLE_EQ(v, 4);
    curve->ValueAtMidpoint(1, 2, v);
    EXPECT_DOUBLE_EQ(v, 2.25);
    // The fixed seed makes the draws repeatable. The square rises on this strip, so each height
    // must lie between its end values 1 and 4.
    KvlSrand(7);
    for (int i = 0; i < 200; ++i) {
        curve->ValueAtRandom(1, 2, v);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 4);
    }
    curve->MaxOnInterval(-1, 1.5, v);
    EXPECT_NEAR(v, 2.25, 1e-9);
    // The lowest value lies inside, at x = 0. The tolerance admits any abscissa within about 0.22
    // of it.
    curve->MinOnInterval(-1, 1.5, v);
    EXPECT_NEAR(v, 0, 0.05);
    // Ends given the wrong way round: the better of the two ends.
    curve->MinOnInterval(1.5, 1, v);
    EXPECT_DOUBLE_EQ(v, 1);
    curve->MaxOnInterval(1, -1.5, v);
    EXPECT_DOUBLE_EQ(v, 2.25);
    Ccmplx pts[3];
    curve->SampleBetween(0, 2, pts, 3);
    EXPECT_NEAR_POINT(pts[2], Ccmplx(2, 4), 1e-9);
}

TEST_F(ProgramCurveTest, NearestPointOfAGraphIsRefinedAndTransformsAreIgnored)
{
    // Eight steps put the vertices 0.5 apart, coarse enough to tell graph from polyline: at x =
    // 0.3 the chord is at 0.15, the graph at 0.09.
    CProgMulPol* curve = PlotSquare("8, -2.0, 2.0");
    ASSERT_NE(curve, nullptr);
    Ccmplx near;
    curve->NearestPointOnOutline(&near, Ccmplx(0.3, 0));
    EXPECT_NEAR(near.y, near.x * near.x, 1e-9); // on the graph, not on the polyline
    // The search also leaves the abscissa it found in the curve.
    EXPECT_NEAR(curve->m_nearestParam, near.x, 1e-12);
    // Only the abscissa of pair[0] matters on entry. On return pair[0] is on the graph, and the
    // rise to pair[1] is the slope there, 2 at x = 1.
    Ccmplx pair[2] = {{1, 0}, {0, 0}};
    curve->GetTangentPoint(pair);
    EXPECT_NEAR_POINT(pair[0], Ccmplx(1, 1), 1e-9);
    EXPECT_NEAR(pair[1].y - pair[0].y, 2, 1e-5);

    // This is a copy, so it cannot follow the curve, and the zero tolerance below demands exactly
    // the same coordinates after all four transforms.
    const Ccmplx before = curve->GetCompo(0)->m_points[3];
    curve->Translate(Ccmplx(5, 5));
    curve->Rotate(Ccmplx(0, 0), 1.0);
    curve->Scale(Ccmplx(0, 0), 3.0);
    curve->Reflect(Ccmplx(0, 0), Ccmplx(1, 1));
    EXPECT_NEAR_POINT(curve->GetCompo(0)->m_points[3], before, 0);
}

TEST_F(ProgramCurveTest, InformationRowsHaveTheGlobalsAndThePlotData)
{
    CProgMulPol* curve = Plot(std::string("double a = 1.5; ") + kSquare +
                              "void s( ) { plot( sq, 20, -2.0, a ); return; }");
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(curve->GetCompo(0)->m_points[curve->GetCompo(0)->m_count - 1].x, 1.5, 1e-9);
    ASSERT_EQ(curve->m_globals.GetCount(), 1);
    CStringArray rows;
    const int n = curve->GetInfo(rows);
    EXPECT_EQ(n, rows.GetSize());
    std::string all;
    for (int i = 0; i < rows.GetSize(); ++i)
        all += rows[i].ToUtf8() + "\n";
    EXPECT_NE(all.find("GLOBALS"), std::string::npos) << all;
    EXPECT_NE(all.find("glb  a"), std::string::npos) << all;
    EXPECT_NE(all.find("PLOTDATA"), std::string::npos) << all;
    EXPECT_NE(all.find("InterPnts"), std::string::npos) << all;
    EXPECT_NE(all.find("interv-0 b"), std::string::npos) << all;

    // A global changed through the curve reaches the program and the plot.
    curve->SetGlobalValue(0, CVnt(0.5));
    // The right end was given as the global a, so recomputing must evaluate it again, moving the
    // last point from 1.5 to 0.5.
    curve->Recompute();
    EXPECT_NEAR(curve->GetCompo(0)->m_points[curve->GetCompo(0)->m_count - 1].x, 0.5, 1e-9);
}

TEST_F(ProgramCurveTest, RecordKeepsTheBindingAndTheValues)
{
    CProgMulPol* curve = PlotSquare("30, -1.0, 1.0");
    ASSERT_NE(curve, nullptr);
    const std::vector<BYTE> bytes = RecordOf(*curve);
    {
        std::unique_ptr<CFunction> loaded(new CFunction);
        // The loaded curve is not added to the document but is given a pointer to it, and it comes
        // back bound to the same program as the original.
        loaded->m_doc = m_doc.get();
        LoadRecord(*loaded, bytes, 14);
        EXPECT_EQ(loaded->GetProgram(), curve->GetProgram());
        EXPECT_EQ(loaded->m_functionIndex, 1);
        ASSERT_EQ(loaded->m_arguments.GetCount(), 3);
        EXPECT_EQ(loaded->m_arguments[0].GetInt(), 30);
        EXPECT_EQ(loaded->m_function, curve->m_function);
        loaded->Resample();
        EXPECT_EQ(loaded->GetCompoCount(), 1);
    }
    // The clone belongs to the caller, hence the unique_ptr, but it shares the original's program.
    std::unique_ptr<CMyObj> copy(curve->Clone());
    EXPECT_EQ(copy->GetProgram(), curve->GetProgram());
    EXPECT_STREQ(copy->GetRuntimeClass()->m_className, "CFunction");
}

TEST_F(ProgramCurveTest, RecordOfABrokenProgramLoadsUnbound)
{
    CProgMulPol* curve = PlotSquare("30, -1.0, 1.0");
    ASSERT_NE(curve, nullptr);
    std::unique_ptr<CFunction> broken(new CFunction);
    broken->m_doc = m_doc.get();
    broken->m_arguments = curve->m_arguments;
    // Same record, but a text that does not compile.
    std::vector<BYTE> bytes = RecordOf(*curve);
    std::string s(bytes.begin(), bytes.end());
    // In the text and the joined text; the name too, for a program of its own.
    for (const char* from : {"x * x", "test"}) {
        int replaced = 0;
        // One character is overwritten in place, so the record keeps its length and layout. "x *
        // x" becomes "x *(x", whose bracket is never closed, and "test" becomes "tesu".
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1), ++replaced)
            s[at + 3] = from[0] == 'x' ? '(' : 'u';
        EXPECT_GE(replaced, 1) << from;
    }
    LoadRecord(*broken, std::vector<BYTE>(s.begin(), s.end()), 14);
    // A failed compilation leaves no program and the index -1, and sampling in that state gives no
    // pieces.
    EXPECT_EQ(broken->GetProgram(), nullptr);
    EXPECT_EQ(broken->m_functionIndex, -1);
    broken->Resample();
    EXPECT_EQ(broken->GetCompoCount(), 0);
}

TEST_F(ProgramCurveTest, AnEndlessFunctionEndsWithinTheStepBudgetAndIsToldOnce)
{
    // While spin is 0 the function returns at once, so the first plot succeeds. With spin at 1 the
    // loop never ends: k goes back to 0 after passing 1000, so it neither overflows nor falls to
    // -1.
    CProgMulPol* curve = Plot("int spin = 0; double sp( double x ) { int k; k = 0; if ( spin > 0 ) { "
                              "while ( k > -1 ) { k = k + 1; if ( k > 1000 ) { k = 0; } } } return x; } "
                              "void s( ) { plot( sp, 20, -1.0, 1.0 ); return; }");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetCompoCount(), 1);
    curve->SetGlobalValue(0, CVnt(1));
    kvltest::Messages().Clear();
    // The run is cut off before any piece is complete, so the old piece goes too, and the single
    // message covers the whole sampling.
    curve->Resample();
    EXPECT_EQ(curve->GetCompoCount(), 0);
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
}

TEST_F(ProgramCurveTest, ProgramTextNamesNoFileTheWriterDoesNotKeep)
{
    CProgMulPol* curve = PlotSquare("20, -1.0, 1.0");
    ASSERT_NE(curve, nullptr);
    CString name("f1"), text;
    // The program exists only as a string compiled under the name "test", so the written code must
    // not point to a text file for it.
    curve->WriteCode(nullptr, name, text);
    EXPECT_EQ(text.ToUtf8().find("SetDefineProgram"), std::string::npos) << text.ToUtf8();
    EXPECT_EQ(text.ToUtf8().find(".txt"), std::string::npos) << text.ToUtf8();
}

} // namespace
