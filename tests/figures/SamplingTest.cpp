// Sampling figures into components: images under maps with singular
// points, parameter curves, traced loci and their pruning, and the
// recognition of a traced component.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/KindIds.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/MultiPoly.h"
#include "figures/Trans.h"
#include "objects/ObjectFactory.h"
#include "platform/Messages.h"
#include "support/FigureTest.h"
#include "support/ScaleTestSupport.h"
#include "core/Cmplx.h"
#include "PointExpect.h"

namespace {


// A map with a hole: points with x inside (holeFrom, holeTo) have no image;
// the others are moved by shift.
class HoleMap : public CTranSingular {
public:
    // Both comparisons are strict, so a point exactly on a border of the hole still has an image.
    // With equal borders, as in the defaults, no x can lie between them and the map has no
    // singular point at all.
    bool IsSingular(const Ccmplx& p) const override { return p.x > holeFrom && p.x < holeTo; }
    // The flag plays no part. The shift is the same everywhere, so a test can subtract it from an
    // image point to get back the source position.
    void Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/) override { *out = in + shift; }
    double holeFrom = 1e9, holeTo = 1e9;
    // The two parts differ, so an image with its coordinates exchanged would not match the
    // expected points.
    Ccmplx shift{0.5, 0.25};
};

class SamplingTest : public kvltest::FigureTest {
protected:
    // Builds the curve through the object factory, fills in one component per inner list and hands
    // it to the document. Called without pieces it gives a curve with no components, which the
    // tests use as the target of a mapping or sampling.
    CMultiPoly* NewCurve(const std::vector<std::vector<Ccmplx>>& pieces = {})
    {
        const Ccmplx origin;
        auto* curve = static_cast<CMultiPoly*>(CreateObjectOfKind(kMultiPolygon, &origin, 0));
        for (const auto& piece : pieces)
            curve->AddCompoFromPoints(piece.data(), static_cast<int>(piece.size()), 0);
        return AddToDocument(curve);
    }
    // Creates an object of the kind at the first point and then sets the points in index order, so
    // pts must hold at least one. What each index means (centre, circle point, end of an arc)
    // depends on the kind.
    CMyObj* NewWithPoints(int kind, const std::vector<Ccmplx>& pts)
    {
        CMyObj* obj = CreateObjectOfKind(kind, &pts[0], 0);
        EXPECT_NE(obj, nullptr) << kind;
        auto* shape = dynamic_cast<CShapeObj*>(obj);
        // The point array is only enlarged: a shape that already has room for the points keeps its
        // array. An object that is no CShapeObj skips this step and just receives its points.
        if (shape != nullptr && shape->GetPointCount(0) < static_cast<int>(pts.size()))
            shape->NewPointArray(static_cast<int>(pts.size()));
        // The null check in the loop condition lets a failed creation end as a reported
        // expectation and a null result instead of a crash.
        for (size_t i = 0; i < pts.size() && obj != nullptr; ++i)
            obj->SetPoint(static_cast<int>(i), pts[i]);
        return obj != nullptr ? AddToDocument(obj) : nullptr;
    }
    // Googletest builds a new fixture for each test, so a hole set in one test is gone in the
    // next, which starts with the map defined everywhere.
    HoleMap map;
};

TEST_F(SamplingTest, SegmentWithAContinuousImageGivesOneComponentFromImageToImage)
{
    // The ends (-2, 1) and (3, 1) move by (0.5, 0.25) to (-1.5, 1.25) and (3.5, 1.25), the first
    // and last image points checked below.
    CMyObj* seg = NewWithPoints(kSegment, {{-2, 1}, {3, 1}});
    CMultiPoly* image = NewCurve();
    image->MapThrough(&map, seg);
    ASSERT_EQ(image->GetCompoCount(), 1);
    const Compo* c = image->GetCompo(0);
    // s_nrCompoPts counts the steps, so with both ends included there is one point more than
    // steps. The assertion also protects the indexing of the last point below.
    ASSERT_EQ(c->m_count, CMultiPoly::s_nrCompoPts + 1);
    EXPECT_FALSE(c->IsClosed());
    EXPECT_NEAR_POINT(c->m_points[0], Ccmplx(-1.5, 1.25));
    EXPECT_NEAR_POINT(c->m_points[c->m_count - 1], Ccmplx(3.5, 1.25));
}

TEST_F(SamplingTest, SingularPositionsCutTheImageAndAreNeverMapped)
{
    CMyObj* seg = NewWithPoints(kSegment, {{-5, 0}, {5, 0}});
    // With 100 steps over a length of 10 the samples lie 0.1 apart. The borders fall halfway
    // between two samples, at -0.6 and -0.5 and at 0.5 and 0.6, so rounding cannot move a sample
    // across a border.
    map.holeFrom = -0.55;
    map.holeTo = 0.55;
    CMultiPoly* image = NewCurve();
    image->MapThrough(&map, seg);
    ASSERT_EQ(image->GetCompoCount(), 2);
    for (int c = 0; c < 2; ++c) {
        const Compo* compo = image->GetCompo(c);
        for (int i = 0; i < compo->m_count; ++i) {
            // Taking the shift off again gives the position that was mapped, which can then be
            // compared with the hole itself.
            const double x = compo->m_points[i].x - map.shift.x;
            EXPECT_FALSE(x > map.holeFrom && x < map.holeTo) << c << " " << i;
        }
    }
    // Of the 101 positions from -5 to 5 the 11 from -0.5 to 0.5 are singular, which leaves 101 -
    // 11 = 90 points, 45 on each side. The count shows that no usable sample next to the hole is
    // lost.
    EXPECT_EQ(image->GetCompo(0)->m_count + image->GetCompo(1)->m_count, 90);
}

TEST_F(SamplingTest, PolylinesWithoutTwoUsableNeighboursGiveNothing)
{
    // Only the middle point has an image.
    map.holeFrom = -10;
    map.holeTo = 10;
    CMultiPoly* lone = NewCurve({{{-20, 0}, {20, 0}, {-30, 0}}});
    lone->GetCompo(0)->m_points[1] = Ccmplx(15, 0);
    CMultiPoly* image = NewCurve();
    image->MapThrough(&map, lone);
    EXPECT_EQ(image->GetCompoCount(), 0);

    // Every image beyond the doubled view.
    map.holeFrom = map.holeTo = 1e9;
    // The hole is empty here, so all three points do have images, near (50.5, 50.25). It is their
    // place far outside the view that leaves nothing to keep.
    CMultiPoly* far = NewCurve({{{50, 50}, {50.1, 50}, {50.2, 50}}});
    image->MapThrough(&map, far);
    EXPECT_EQ(image->GetCompoCount(), 0);

    // Every position singular, and an empty curve.
    map.holeFrom = -1e9;
    // The hole now reaches from -1e9 to 1e9 and swallows x = 0, 1 and 2. The curve without
    // components that follows must pass through the same call without adding anything.
    CMultiPoly* all = NewCurve({{{0, 0}, {1, 0}, {2, 0}}});
    image->MapThrough(&map, all);
    image->MapThrough(&map, NewCurve());
    EXPECT_EQ(image->GetCompoCount(), 0);
}

TEST_F(SamplingTest, TwoPointComponentKeepsItsImage)
{
    // A curve that already consists of points is mapped point by point, not sampled anew: two
    // points in give two points out. Two is the shortest component that still draws a line, so it
    // must not be dropped.
    CMultiPoly* pair = NewCurve({{{0, 0}, {0.5, 0}}});
    CMultiPoly* image = NewCurve();
    image->MapThrough(&map, pair);
    ASSERT_EQ(image->GetCompoCount(), 1);
    EXPECT_EQ(image->GetCompo(0)->m_count, 2);
}

TEST_F(SamplingTest, CirclesOfEveryKindAreSampledAsCircles)
{
    for (int kind : {kCircle, kCircleRad}) {
        // The object is built as kCircle for both rounds and just its kind is changed afterwards,
        // so the sampling has to accept either kind for the same two points.
        CMyObj* circle = NewWithPoints(kCircle, {{1, 1}, {3, 1}});
        circle->m_kind = kind; // a circle by radius holds centre and circle point too
        CMultiPoly* image = NewCurve();
        image->MapThrough(&map, circle);
        ASSERT_EQ(image->GetCompoCount(), 1) << kind;
        const Compo* c = image->GetCompo(0);
        ASSERT_EQ(c->m_count, CMultiPoly::s_nrCompoPts + 1);
        const Ccmplx centre = Ccmplx(1, 1) + map.shift;
        // The circle point (3, 1) is 2 away from the centre (1, 1), and a shift keeps distances,
        // so each image point must be 2 away from the moved centre (1.5, 1.25).
        for (int i = 0; i < c->m_count; ++i)
            EXPECT_NEAR((c->m_points[i] - centre).Abs(), 2.0, 1e-9) << kind << " " << i;
        // The last sample repeats the first, so the drawn curve closes without a gap.
        EXPECT_NEAR_POINT(c->m_points[0], c->m_points[c->m_count - 1]);
        // With 100 steps per turn, index 25 is a quarter turn on. From the circle point to the
        // right of the centre that leads to the top, (1.5, 3.25), so this also fixes the direction
        // as counter-clockwise.
        EXPECT_NEAR_POINT(c->m_points[25], centre + Ccmplx(0, 2));
    }
}

TEST_F(SamplingTest, ArcsOfEveryKindAreSampledAlongTheArc)
{
    for (int kind : {kArc, kArcFixed}) {
        // The points are the centre, the start, the end and a point that the arc runs through, all
        // but the centre at radius 2. The last one picks the quarter turn through 45 degrees and
        // not the remaining three quarters.
        CMyObj* arc = NewWithPoints(kArc, {{0, 0}, {2, 0}, {0, 2}, {std::sqrt(2.0), std::sqrt(2.0)}});
        arc->m_kind = kind;
        CMultiPoly* image = NewCurve();
        image->MapThrough(&map, arc);
        ASSERT_EQ(image->GetCompoCount(), 1) << kind;
        const Compo* c = image->GetCompo(0);
        ASSERT_EQ(c->m_count, CMultiPoly::s_nrCompoPts + 1);
        EXPECT_NEAR_POINT(c->m_points[c->m_count - 1], Ccmplx(0, 2) + map.shift);
        // Index 50 is half of the 100 steps, so it must fall on the 45 degree point. This would
        // fail if the samples ran round the other way or were spaced unevenly about the middle.
        EXPECT_NEAR_POINT(c->m_points[50], Ccmplx(std::sqrt(2.0), std::sqrt(2.0)) + map.shift);
    }
}

TEST_F(SamplingTest, LinesAndRaysAreSampledInsideTheView)
{
    // A line has no ends, so the sampled range comes from the view, which spans x from -10 to 10
    // in this fixture. The points that define the line, at x = 0 and 1, do not limit it.
    CMyObj* line = NewWithPoints(kLine, {{0, 0}, {1, 0}});
    CMultiPoly* image = NewCurve();
    image->MapThrough(&map, line);
    ASSERT_EQ(image->GetCompoCount(), 1);
    const Compo* c = image->GetCompo(0);
    EXPECT_EQ(c->m_count, CMultiPoly::s_nrCompoPts + 1);
    EXPECT_NEAR(c->m_points[0].x, -10 + map.shift.x, 1e-9);
    EXPECT_NEAR(c->m_points[c->m_count - 1].x, 10 + map.shift.x, 1e-9);

    // A horizontal line at y = 50 does not meet the view, so there is no stretch to sample. The
    // result goes into a curve of its own, which keeps the component of the first line out of the
    // count.
    CMyObj* missing = NewWithPoints(kLine, {{0, 50}, {1, 50}});
    CMultiPoly* none = NewCurve();
    none->MapThrough(&map, missing);
    EXPECT_EQ(none->GetCompoCount(), 0);
}

// --- Parameter curves

struct Curve {
    // The sampler takes a plain function pointer, which cannot carry the captures of a lambda, so
    // the current function is kept in this static. It outlives a test, and each test has to set it
    // before sampling.
    static std::function<Ccmplx(double)> f;
    // The owner is ignored, which is why the tests can pass a null pointer for it.
    static Ccmplx At(CMyObj* /*owner*/, double t) { return f(t); }
};
std::function<Ccmplx(double)> Curve::f;

TEST_F(SamplingTest, ParameterCurveWithoutJumpsGoesFromStartToEnd)
{
    Curve::f = [](double t) { return Ccmplx(t, t * t / 10); };
    CMultiPoly* curve = NewCurve();
    const double t0 = -5, t1 = 5;
    // Forty steps over a range of 10 advance t by 0.25. Both ends belong to the curve: t = -5 and
    // t = 5 each give y = 25 / 10 = 2.5.
    curve->SampleParametric(nullptr, &Curve::At, &t0, &t1, 40);
    ASSERT_EQ(curve->GetCompoCount(), 1);
    const Compo* c = curve->GetCompo(0);
    EXPECT_NEAR_POINT(c->m_points[0], Ccmplx(-5, 2.5));
    EXPECT_NEAR_POINT(c->m_points[c->m_count - 1], Ccmplx(5, 2.5));
}

TEST_F(SamplingTest, ParameterCurveWithAJumpGivesTwoComponentsWithoutTheSampleBeforeTheJump)
{
    // Steps of 0.1 from -3; the value jumps between t = -0.05 and 0.05.
    Curve::f = [](double t) { return Ccmplx(t, t < 0 ? 0.0 : 4.0); };
    CMultiPoly* curve = NewCurve();
    // The limit lies between the two distances that occur: ordinary neighbours are 0.1 apart,
    // while the jump is about 4. A limit below 0.1 would cut everywhere, one above the jump would
    // join both branches.
    curve->m_interGap = 1.0;
    const double t0 = -3, t1 = 3;
    curve->SampleParametric(nullptr, &Curve::At, &t0, &t1, 60);
    ASSERT_EQ(curve->GetCompoCount(), 2);
    const Compo* first = curve->GetCompo(0);
    const Compo* second = curve->GetCompo(1);
    for (int i = 0; i < first->m_count; ++i)
        EXPECT_LT(first->m_points[i].x, -0.1 + 1e-6) << i; // the last sample before the jump is left out
    // The steps are 6 / 60 = 0.1, so the last sample on the lower branch is near t = -0.1. With
    // that one left out the component ends one step earlier, at -0.2.
    EXPECT_NEAR(first->m_points[first->m_count - 1].x, -0.2, 1e-6);
    EXPECT_GT(second->m_points[0].x, 0);
    EXPECT_NEAR_POINT(second->m_points[second->m_count - 1], Ccmplx(3, 4));
}

TEST_F(SamplingTest, DegenerateParameterRangesGiveNoComponentAndEnd)
{
    Curve::f = [](double t) { return Ccmplx(t, 0); };
    CMultiPoly* curve = NewCurve();
    // The calls below use these for a range of length zero, a range running backwards and one with
    // an undefined end. Comparisons with NaN are false, so a loop waiting for t to pass such an
    // end might not stop; returning at all is part of the test.
    const double a = 1, b = -1, nan = std::nan("");
    curve->SampleParametric(nullptr, &Curve::At, &a, &a, 10);
    curve->SampleParametric(nullptr, &Curve::At, &a, &b, 10);
    curve->SampleParametric(nullptr, &Curve::At, &a, &nan, 10);
    // Here the range itself is good, from -1 to 1, and just the number of steps is zero, so a step
    // width cannot be formed by division.
    curve->SampleParametric(nullptr, &Curve::At, &b, &a, 0);
    // The range and step count are good in the last call, but each value has an undefined x, so
    // there is no point that could start a component.
    Curve::f = [](double) { return Ccmplx(std::nan(""), 0); };
    curve->SampleParametric(nullptr, &Curve::At, &b, &a, 10);
    EXPECT_EQ(curve->GetCompoCount(), 0);
}

TEST_F(SamplingTest, FailingEvaluationKeepsTheCompletedComponents)
{
    // The function fails in the middle of the upper branch: the jump at 0 has already completed
    // the lower component, and the upper one is still being collected when t passes 2.
    Curve::f = [](double t) {
        if (t > 2)
            throw 1;
        return Ccmplx(t, t < 0 ? 0.0 : 4.0);
    };
    CMultiPoly* curve = NewCurve();
    curve->m_interGap = 1.0;
    const double t0 = -3, t1 = 3;
    // The exception must reach the caller; the sampler may tidy up but not swallow it. The thrown
    // int is no std::exception, so a handler for that type alone would miss it.
    EXPECT_ANY_THROW(curve->SampleParametric(nullptr, &Curve::At, &t0, &t1, 60));
    // The count is the lower branch alone. The points collected between 0 and 2 do not appear as a
    // component.
    EXPECT_EQ(curve->GetCompoCount(), 1);
}

// --- Loci

TEST_F(SamplingTest, LocusJumpReplacesALonePointAndLaterStartsTheNextComponent)
{
    CMultiPoly* locus = NewCurve();
    locus->m_geoGap = 1.0;
    // Two empty components are laid out in advance. They are filled in order before a new one is
    // made, and the pointer taken next lets the test recognise the second.
    locus->AddEmptyCompos(2);
    Compo* reused = locus->GetCompo(1);
    // Returns the component where the tracing starts, which is the first one. AppendLocusPoint
    // takes the address of this pointer because a jump moves it on to another component.
    Compo* current = locus->ClearCompoPoints();
    locus->AppendLocusPoint({0, 0}, &current);
    locus->AppendLocusPoint({5, 0}, &current); // a jump on one point replaces it
    ASSERT_EQ(current->m_count, 1);
    EXPECT_NEAR_POINT(current->m_points[0], Ccmplx(5, 0));
    // The distance from (5, 0) is 0.5, below the limit of 1, so the point is appended. The
    // component now holds two points and a later jump can no longer replace its content.
    locus->AppendLocusPoint({5.5, 0}, &current);
    locus->AppendLocusPoint({9, 0}, &current); // now a jump starts the next one
    EXPECT_EQ(current, reused);
    EXPECT_EQ(locus->GetCompo(0)->m_count, 2);
    EXPECT_EQ(current->m_count, 1);
    // The distance from (9, 0) is 11, again a jump on a lone point, so it replaces that point in
    // the second component. The next point, 0.5 further on, is appended, and the jump of 9.5 to
    // (30, 0) then finds no prepared component left.
    locus->AppendLocusPoint({20, 0}, &current);
    locus->AppendLocusPoint({20.5, 0}, &current);
    locus->AppendLocusPoint({30, 0}, &current); // past the last: a new component
    EXPECT_EQ(locus->GetCompoCount(), 3);
}

TEST_F(SamplingTest, NextCompoOfAForeignComponentFailsWithItsMessage)
{
    CMultiPoly* locus = NewCurve({{{0, 0}, {1, 0}}});
    // This component is not in the list of the curve, so it has no successor there. The call must
    // give null and exactly one message, and leave the search without running past the end.
    Compo foreign;
    EXPECT_EQ(locus->NextCompo(&foreign), nullptr);
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(), CString("Could not create new compo"));
}

TEST_F(SamplingTest, PruningKeepsTheLastComponentAndClosesAMeetingOne)
{
    std::vector<Ccmplx> three = {{0, 0}, {1, 0}, {2, 0}};
    CMultiPoly* alone = NewCurve({three});
    // PruneLocus returns the number of components left. Three points are little, but as the sole
    // component they stay, since otherwise the whole locus would vanish.
    EXPECT_EQ(alone->PruneLocus(), 1);
    EXPECT_EQ(alone->GetCompo(0)->m_count, 3);

    std::vector<Ccmplx> ring;
    // Neighbours on this unit circle are 2 * sin(pi / 40), about 0.157, apart, and so are the last
    // and first points. That is below the limit of 0.5 set further down, so the two ends count as
    // meeting.
    for (int i = 0; i < 40; ++i)
        ring.emplace_back(std::cos(i * 2 * kPi / 40), std::sin(i * 2 * kPi / 40));
    CMultiPoly* two = NewCurve({three, ring});
    two->m_geoGap = 0.5;
    // The same three points that stayed when alone are dropped beside the longer ring. As the
    // short piece comes first, the ring moves to index 0.
    EXPECT_EQ(two->PruneLocus(), 1);
    // Closing sets the state of the component and adds no copy of the first point, so the count
    // stays at 40.
    EXPECT_EQ(two->GetCompo(0)->m_count, 40);
    EXPECT_TRUE(two->GetCompo(0)->IsClosed());
}

// --- Recognition

TEST_F(SamplingTest, RecognitionNeedsEnoughPointsAllOnTheObject)
{
    std::vector<Ccmplx> onCircle;
    for (int i = 0; i < 6; ++i)
        onCircle.emplace_back(2 * std::cos(i), 2 * std::sin(i));
    // It starts as true so that the refusal below has to write false; an untouched flag would be
    // noticed.
    bool replaced = true;

    // Four points on a circle are too few.
    CMultiPoly* four = NewCurve({{onCircle.begin(), onCircle.begin() + 4}});
    // A refusal hands back the curve itself, so a caller can go on with the returned pointer in
    // both cases.
    EXPECT_EQ(four->RecogniseCircle(&replaced), four);
    EXPECT_FALSE(replaced);

    // A point off the circle after point 3 refuses it.
    std::vector<Ccmplx> bent = onCircle;
    // The sixth point goes to the centre, at distance 0 instead of 2. The points before it still
    // lie on the circle, so a check that stopped early would accept the trace.
    bent[5] = Ccmplx(0, 0);
    CMultiPoly* off = NewCurve({bent});
    EXPECT_EQ(off->RecogniseCircle(&replaced), off);
    EXPECT_FALSE(replaced);

    CMultiPoly* round = NewCurve({onCircle});
    CMyObj* circle = round->RecogniseCircle(&replaced);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(circle->m_kind, kCircle);
    EXPECT_NEAR_POINT(circle->GetPoint(0, 0), Ccmplx(0, 0));
    // The circle point of the new object is taken from the trace, from the point with index 3,
    // while the centre (0, 0) is computed.
    EXPECT_NEAR_POINT(circle->GetPoint(1, 0), onCircle[3]);
    EXPECT_TRUE(m_doc->ContainsObject(circle));

    // The last point is 0.5 above the line y = x, which refuses the trace. With (3, 3) in its
    // place the same four points are enough for a line.
    std::vector<Ccmplx> straight = {{0, 0}, {1, 1}, {2, 2}, {3, 3.5}};
    CMultiPoly* kinked = NewCurve({straight});
    EXPECT_EQ(kinked->RecogniseLine(&replaced), kinked);
    straight[3] = Ccmplx(3, 3);
    CMultiPoly* lined = NewCurve({straight});
    CMyObj* line = lined->RecogniseLine(&replaced);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(line->m_kind, kLine);
    // The second point of the new line is the trace point with index 2, not its neighbour or the
    // end.
    EXPECT_NEAR_POINT(line->GetPoint(1, 0), Ccmplx(2, 2));
}

TEST_F(SamplingTest, ConicRecognitionNeedsSevenPointsOnOneConic)
{
    std::vector<Ccmplx> ellipse;
    for (int i = 0; i < 8; ++i)
        ellipse.emplace_back(3 * std::cos(0.7 * i), std::sin(0.7 * i));
    bool replaced = false;
    // All six points lie on the ellipse, so it is their number that refuses them. Five points
    // already determine a conic, and six leave just one to confirm it.
    CMultiPoly* six = NewCurve({{ellipse.begin(), ellipse.begin() + 6}});
    EXPECT_EQ(six->RecogniseConic(&replaced), six);
    EXPECT_FALSE(replaced);
    std::vector<Ccmplx> spoiled = ellipse;
    // The centre gives 0 in x * x / 9 + y * y, where points of the ellipse give 1. It is the last
    // point, so the check has to run to the end of the trace.
    spoiled[7] = Ccmplx(0, 0);
    CMultiPoly* bad = NewCurve({spoiled});
    EXPECT_EQ(bad->RecogniseConic(&replaced), bad);
    CMultiPoly* good = NewCurve({ellipse});
    CMyObj* conic = good->RecogniseConic(&replaced);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(conic->m_kind, kEllipse);
    EXPECT_TRUE(m_doc->ContainsObject(conic));
}

// Whether a trace is taken for a circle, a conic or a line is a matter of
// its shape, not of its size or place: the trace drawn at any size, near the
// origin or far from it, is recognised, and the same trace with its last
// point moved off the figure by a ten-thousandth of its size is not.
TEST_F(SamplingTest, RecognitionIsTheSameAtEverySize)
{
    using Recognise = CMyObj* (CMultiPoly::*)(bool*);
    // The member function pointer lets one loop run all three recognitions, each with the kind it
    // must produce.
    struct Case {
        const char* name;
        Recognise recognise;
        int kind;
        std::vector<Ccmplx> trace; // in units of the figure, about the origin
    };
    std::vector<Ccmplx> circle, ellipse, line;
    // The closed traces are 1 wide and the line runs from -0.5 to 0.13 * 7 - 0.5 = 0.41, so each
    // figure measures about one unit and the factor size below is its real size.
    for (int i = 0; i < 8; ++i) {
        circle.emplace_back(0.5 * std::cos(0.7 * i), 0.5 * std::sin(0.7 * i));
        ellipse.emplace_back(0.5 * std::cos(0.7 * i), 0.17 * std::sin(0.7 * i));
        line.emplace_back(0.13 * i - 0.5, 0.0);
    }
    const Case cases[] = {{"circle", &CMultiPoly::RecogniseCircle, kCircle, circle},
                          {"conic", &CMultiPoly::RecogniseConic, kEllipse, ellipse},
                          {"line", &CMultiPoly::RecogniseLine, kLine, line}};
    scaletest::Random r(3121u);
    for (const Case& c : cases) {
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place);
                const Ccmplx turn = r.Direction();
                SCOPED_TRACE(testing::Message() << c.name << " of size " << size << " at (" << at.x << ", "
                                                << at.y << ")");
                std::vector<Ccmplx> trace, spoiled;
                // Each trace point is scaled and turned about the origin first and moved to its
                // place last; the other order would scale and turn the place as well.
                for (const Ccmplx& q : c.trace)
                    trace.push_back(at + size * turn * q);
                spoiled = trace;
                // Off the figure across it: outwards for the closed curves,
                // sideways for the line.
                const Ccmplx off = c.kind == kLine ? Ccmplx(0, 1) : c.trace.back();
                // The offset grows with the size and turns with the figure. For the circle the
                // last point is 0.5 from the centre, so it moves out by 4e-4 * 0.5 = 2e-4 of the
                // size, or 0.2 at size 1000. A fixed offset would be huge for small figures and
                // lost in large ones.
                spoiled.back() = spoiled.back() + (4e-4 * size) * turn * off;
                bool replaced = false;
                CMultiPoly* bad = NewCurve({spoiled});
                EXPECT_EQ((bad->*c.recognise)(&replaced), bad);
                EXPECT_FALSE(replaced);
                CMultiPoly* good = NewCurve({trace});
                CMyObj* made = (good->*c.recognise)(&replaced);
                ASSERT_TRUE(replaced);
                EXPECT_EQ(made->m_kind, c.kind);
            }
        }
    }
}

TEST_F(SamplingTest, OneComponentOfFourPointsBecomesAPolygon)
{
    bool replaced = false;
    // The first component alone would make a polygon; the second one is what refuses the
    // conversion and gives the curve back.
    CMultiPoly* two = NewCurve({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{5, 5}, {6, 6}}});
    EXPECT_EQ(two->ConvertToPolygon(&replaced), two);
    CMultiPoly* one = NewCurve({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    // The component is marked as closed before the conversion, and the result is a closed polygon.
    // Its closing edge needs no repeated corner, so four points remain four.
    one->GetCompo(0)->m_closed = 1;
    CMyObj* poly = one->ConvertToPolygon(&replaced);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(poly->m_kind, kCloPoly);
    EXPECT_EQ(poly->GetPointCount(0), 4);
}

} // namespace
