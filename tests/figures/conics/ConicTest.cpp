// Conics by class: classification of the equation, the exact data against
// the sampled points, foci and directrices, tangents and line meetings, the
// Newton projection, the transforms, records, and the conics made through
// their equation or matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/Tolerance.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "core/MyException.h"
#include "objects/DepData.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"

namespace {

// Each argument is copied once, so a call passed as an argument runs a single time although both
// coordinates are read. The do-while form makes the macro one statement, and the tolerance is
// given by the caller because the tests work at very different sizes.
#define EXPECT_NEAR_POINT(a, b, tol)                                                                          \
    do {                                                                                                      \
        const Ccmplx a_ = (a), b_ = (b);                                                                      \
        EXPECT_NEAR(a_.x, b_.x, tol);                                                                         \
        EXPECT_NEAR(a_.y, b_.y, tol);                                                                         \
    } while (0)

// The equation's value relative to its largest coefficient.
double Residual(const CConic& c, const Ccmplx& p)
{
    // Dividing by the largest coefficient makes the bound independent of how the equation is
    // scaled. For x^2 + 4y^2 = 4 the point (2, 0.1) gives 0.04 / 4 = 0.01, and the same with all
    // coefficients a million times larger. An all-zero equation gives NaN, which fails any
    // EXPECT_LT.
    const double* k = c.GetCoefficients();
    double largest = 0;
    for (int i = 0; i < 6; ++i)
        largest = std::fmax(largest, std::fabs(k[i]));
    return std::fabs(EvaluateConic(k, p)) / largest;
}

// Most tests start from an equation through FromEquation and then compare the conic's exact data
// (centre, axis directions, semi-axes) with its coefficients and with the sampled points of its
// components.
class ConicTest : public kvltest::FigureTest {
protected:
    CMyObj* AddOfKind(int kind, const Ccmplx& at = Ccmplx())
    {
        return AddToDocument(CreateObjectOfKind(kind, &at, 0));
    }
    // A conic of the class the equation gives, in the drawing.
    CConic* FromEquation(const std::vector<double>& k)
    {
        // SetFromCoefficients reads six values from a bare pointer, so k must hold six. It returns
        // the same object when the class still fits, otherwise a new one that is not yet in the
        // document.
        auto* start = static_cast<CConic*>(AddOfKind(kConic));
        CConic* made = start->SetFromCoefficients(k.data());
        if (made != start) {
            CMyObj* old = start;
            // The new conic takes the place of the start object in the drawing, so start must not
            // be used after this. ReplaceObject wants the address of a CMyObj pointer, hence the
            // extra variable.
            ReplaceObject(&old, made);
        }
        return made;
    }
    void ExpectSamplesOnConic(CConic* c)
    {
        // Without these two checks a conic with no samples would pass, since the loops would
        // compare nothing. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_GT(c->GetCompoCount(), 0);
        for (int i = 0; i < c->GetCompoCount(); ++i) {
            const Compo* compo = c->GetCompo(i);
            ASSERT_GT(compo->m_count, 0);
            for (int j = 0; j < compo->m_count; ++j)
                EXPECT_LT(Residual(*c, compo->m_points[j]), 1e-8) << "component " << i << " point " << j;
        }
    }
};

struct ClassCase {
    const char* what;
    // Coefficients in the order x^2, y^2, xy, x, y, constant. The circle about (1, -2) with radius
    // 3 is thus 1, 1, 0, -2, 4, -4.
    std::vector<double> k;
    int kind;
};

TEST_F(ConicTest, EveryClassSamplesPointsOfItsOwnEquation)
{
    // The rows include equations with an xy term and some that lack one or both squares. 5x^2 +
    // 5y^2 - 6xy = 8, for instance, is an ellipse with semi-axes 2 and 1 along the diagonals, and
    // the tilted parabola is (x - y)^2 = y.
    const ClassCase cases[] = {
        {"circle (1, -2) r 3", {1, 1, 0, -2, 4, 1 + 4 - 9}, kEllipse},
        {"rotated ellipse", {5, 5, -6, 0, 0, -8}, kEllipse},
        {"ellipse at (2, 1)", {1, 4, 0, -4, -8, 4}, kEllipse},
        {"hyperbola x^2 - y^2 = 1", {1, -1, 0, 0, 0, -1}, kHyperbola},
        {"hyperbola opening up", {-1, 4, 0, 0, 0, -4}, kHyperbola},
        {"rotated hyperbola xy = 1", {0, 0, 1, 0, 0, -1}, kHyperbola},
        {"parabola y^2 = 4x", {0, 1, 0, -4, 0, 0}, kParabola},
        {"parabola y = x^2", {1, 0, 0, 0, -1, 0}, kParabola},
        {"tilted parabola", {1, 1, -2, 0, -1, 0}, kParabola},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.what);
        CConic* conic = FromEquation(c.k);
        EXPECT_EQ(conic->m_kind, c.kind);
        ExpectSamplesOnConic(conic);
        // The rebuilt equation from the frame describes the same curve.
        conic->UpdateEquation();
        ExpectSamplesOnConic(conic);
    }
}

TEST_F(ConicTest, ACircleEquationKeepsTheWorldFrameAndBothRadii)
{
    const double cx = 1, cy = -2, r = 3;
    CConic* c = FromEquation({1, 1, 0, -2 * cx, -2 * cy, cx * cx + cy * cy - r * r});
    ASSERT_EQ(c->m_kind, kEllipse);
    // Any pair of perpendicular directions are axes of a circle, so the equation does not
    // determine them. The test fixes the choice to the world axes, compared exactly.
    EXPECT_EQ(c->m_axisDir[0], Ccmplx(1, 0));
    EXPECT_EQ(c->m_axisDir[1], Ccmplx(0, 1));
    EXPECT_NEAR_POINT(c->m_centre, Ccmplx(cx, cy), 1e-12);
    EXPECT_DOUBLE_EQ(c->m_semiAxis[0], r);
    EXPECT_DOUBLE_EQ(c->m_semiAxis[1], r);
    CString text;
    c->GetKindText(text);
    EXPECT_EQ(text, CString("Κύκλος"));
}

// Only the ellipse and the hyperbola have a name of their own for equal
// semi-axes; a parabola (whose second semi-axis stays 0) never takes one.
TEST_F(ConicTest, EachKindNamesItselfAndEqualAxesRenameOnlyTheCentralConics)
{
    struct Case {
        int kind;
        int degeKind;
        double a, b;
        CString expected;
    };
    const Case cases[] = {
        {kEllipse, 0, 2, 1, CString("Έλλειψη\r\n")},
        {kEllipse, 0, 1.5, 1.5, CString("Κύκλος")},
        {kHyperbola, 0, 2, 1, CString("Υπερβολή\r\n")},
        {kHyperbola, 0, 1.5, 1.5, CString("Ορθογώνια Υπερβολή\r\n")},
        {kParabola, 0, 0, 0, CString("Παραβολή\r\n")},
        {kParabola, 0, 1, 1, CString("Παραβολή\r\n")},
        {kConicDegenerate, kConicLinePair, 0, 0, CString("Εκφυλισμένη Κωνική\r\n")},
        {kConicDegenerate, kConicParallelLines, 0, 0, CString("Δύο παράλληλες ευθείες (κωνική)\r\n")},
        {kConicDegenerate, kConicDoubleLine, 0, 0, CString("Μία διπλή ευθεία (κωνική)\r\n")},
        {kConicDegenerate, kConicSingleLine, 0, 0, CString("Μονή ευθεία (+ ευθεία στο άπειρο(κωνική))\r\n")},
        {kConicDegenerate, kConicVanishing, 0, 0, CString("")},
        {kConicDegenerate, 0, 1, 1, CString("")},
        {0, 0, 1, 1, CString("")},
    };
    // One class serves: the sub-kind is read only for the degenerate kind.
    for (const Case& c : cases) {
        // The fields are set by hand and no equation is classified, so the text has to come from
        // the kind, the sub-kind and the two semi-axes alone.
        CConicDege conic;
        conic.m_kind = c.kind;
        conic.m_degeKind = c.degeKind;
        conic.m_semiAxis[0] = c.a;
        conic.m_semiAxis[1] = c.b;
        // The text starts non-empty so that the rows expecting an empty string fail if GetKindText
        // leaves its argument untouched.
        CString text("x");
        conic.GetKindText(text);
        EXPECT_EQ(text, c.expected) << "kind " << c.kind << " sub-kind " << c.degeKind;
    }
}

TEST_F(ConicTest, ClassificationEdgeCases)
{
    CConic probe;
    // x^2 + y^2 + 1 = 0 has no real point, and Classify answers 0 for it, unlike the zero equation
    // at the end, which has a kind of its own.
    const double imaginary[6] = {1, 1, 0, 0, 0, 1};
    probe.SetCoefficients(imaginary);
    EXPECT_EQ(probe.Classify(), 0);

    // For y^2 = 4x the frame is stored differently from an ellipse: m_centre holds the vertex (0,
    // 0), and the first semi-axis holds 1, the distance from vertex to focus.
    const double parabola[6] = {0, 1, 0, -4, 0, 0};
    probe.SetCoefficients(parabola);
    EXPECT_EQ(probe.Classify(), kParabola);
    EXPECT_NEAR_POINT(probe.m_centre, Ccmplx(0, 0), 1e-12);
    EXPECT_DOUBLE_EQ(probe.m_semiAxis[0], 1);

    const double cross[6] = {1, -1, 0, 0, 0, 0};
    probe.SetCoefficients(cross);
    EXPECT_EQ(probe.Classify(), kConicLinePair);
    EXPECT_DOUBLE_EQ(probe.m_semiAxis[0], 1);
    EXPECT_DOUBLE_EQ(probe.m_semiAxis[1], 1);

    const double zero[6] = {0, 0, 0, 0, 0, 0};
    probe.SetCoefficients(zero);
    EXPECT_EQ(probe.Classify(), kConicVanishing);
}

TEST_F(ConicTest, TheClassDoesNotDependOnTheScaleOfTheEquation)
{
    // Multiplying an equation by a number leaves its curve alone. At 1e-9 all coefficients are
    // tiny, so a comparison with a fixed threshold would take them for zeros and choose another
    // class.
    for (double s : {1e-9, 1e-4, 1.0, 1e6}) {
        SCOPED_TRACE(s);
        CConic probe;
        const double ellipse[6] = {s * 1, s * 4, 0, 0, 0, -s * 4};
        probe.SetCoefficients(ellipse);
        EXPECT_EQ(probe.Classify(), kEllipse);
        EXPECT_NEAR(probe.m_semiAxis[0], 2, 1e-9);
        EXPECT_NEAR(probe.m_semiAxis[1], 1, 1e-9);
        const double parabola[6] = {0, s, 0, -4 * s, 0, 0};
        probe.SetCoefficients(parabola);
        EXPECT_EQ(probe.Classify(), kParabola);
    }
}

TEST_F(ConicTest, AChangeOfShapeHandsBackAnObjectOfTheNewClass)
{
    CConic* c = FromEquation({1, 4, 0, 0, 0, -4});
    ASSERT_EQ(c->m_kind, kEllipse);
    const double hyperbola[6] = {1, -4, 0, 0, 0, -4};
    // The returned hyperbola is a separate object outside the document, so the test deletes it.
    // The ellipse c survives the call and is used again below.
    CConic* h = c->SetFromCoefficients(hyperbola);
    ASSERT_NE(h, c);
    EXPECT_EQ(h->m_kind, kHyperbola);
    EXPECT_NE(dynamic_cast<CConicHype*>(h), nullptr);
    ExpectSamplesOnConic(h);
    delete h;
    // The same class keeps the object.
    const double other[6] = {1, 9, 0, 0, 0, -9};
    EXPECT_EQ(c->SetFromCoefficients(other), c);
    EXPECT_NEAR(c->m_semiAxis[1], 1, 1e-12);
}

TEST_F(ConicTest, LinePairsBecomeDegenerateConicsDrawnAsLines)
{
    struct Case {
        const char* what;
        std::vector<double> k;
        int subKind;
    } cases[] = {
        {"crossing lines y = +-x", {1, -1, 0, 0, 0, 0}, kConicLinePair},
        {"parallel lines x = 1, x = 3", {1, 0, 0, -4, 0, 3}, kConicParallelLines},
        {"double line x + y = 1", {1, 1, 2, -2, -2, 1}, kConicDoubleLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* start = static_cast<CConic*>(AddOfKind(kEllipse));
        // The start object is an ellipse, so a line pair needs an object of another class. The
        // start object stays in the drawing, while the returned one belongs to the test and is
        // deleted at the end of each round.
        CConic* made = start->SetFromCoefficients(c.k.data());
        auto* dege = dynamic_cast<CConicDege*>(made);
        ASSERT_NE(dege, nullptr);
        EXPECT_EQ(dege->m_degeKind, c.subKind);
        ASSERT_EQ(dege->m_count, 4);
        // Every written point lies on the line pair, so it is never a unit circle.
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(Residual(*dege, dege->m_pts[i]), 1e-9) << i;
        // Two distinct points are needed to fix a line. Points that all sat on the crossing would
        // pass the residual check above and still draw nothing.
        EXPECT_FALSE(PointsCoincide(dege->m_pts[0], dege->m_pts[1]));
        delete made;
    }
}

TEST_F(ConicTest, HyperbolaPointCountsAreOddPerBranch)
{
    CConic* h = FromEquation({1, -1, 0, 0, 0, -1});
    // The old components are removed first, so the counts below come from SetPointCount. An even
    // request of 60 becomes 61 on each branch.
    h->RemoveAllCompos();
    h->SetPointCount(60);
    ASSERT_EQ(h->GetCompoCount(), 2);
    EXPECT_EQ(h->GetCompo(0)->m_count, 61);
    EXPECT_EQ(h->GetCompo(1)->m_count, 61);
    ExpectSamplesOnConic(h);

    auto* byFoci = static_cast<CConic*>(AddOfKind(kHyperbola));
    byFoci->SetByFociAndPoint({-3, 0}, {3, 0}, {2, 0});
    int total = 0;
    for (int i = 0; i < byFoci->GetCompoCount(); ++i)
        total += byFoci->GetCompo(i)->m_count;
    // Both branches get one point more than the setting, hence twice the setting plus 2. The foci
    // are 6 apart and the distances from (2, 0) to them are 5 and 1, so 2a = 4.
    EXPECT_EQ(total, 2 * ConicPointsSetting + 2);
    ExpectSamplesOnConic(byFoci);
}

// Coinciding foci make an ellipse a circle, by a point on it or by its
// axis length; a hyperbola has no such limit and is left as it was.
TEST_F(ConicTest, CoincidingFociMakeAnEllipseACircle)
{
    struct Place {
        Ccmplx focus;
        double radius;
    };
    const Place places[] = {{{3e-3, -2e-3}, 1e-3}, {{7, 5}, 2}, {{-4e4, 3e4}, 1e4}};
    for (const Place& at : places) {
        SCOPED_TRACE(at.radius);
        // (0.6, 0.8) has length 1, so q is exactly one radius from the focus and the circle's
        // radius is known beforehand.
        const Ccmplx f = at.focus, q = f + at.radius * Ccmplx(0.6, 0.8);
        // The tolerance grows with the distance from the origin as well as with the radius,
        // because the rounding error of a coordinate follows its magnitude.
        const double tol = 1e-9 * (at.radius + f.Abs());
        auto* byPoint = static_cast<CConic*>(AddOfKind(kEllipse, f));
        byPoint->SetByFociAndPoint(f, f, q);
        auto* byLength = static_cast<CConic*>(AddOfKind(kEllipse, f));
        const Ccmplx foci[2] = {f, f};
        byLength->SetByFociAndAxisLength(foci, 2 * at.radius);
        for (CConic* e : {byPoint, byLength}) {
            EXPECT_NEAR_POINT(e->m_centre, f, tol);
            EXPECT_NEAR(e->m_semiAxis[0], at.radius, tol);
            EXPECT_NEAR(e->m_semiAxis[1], at.radius, tol);
            const Compo* compo = e->GetCompo(0);
            ASSERT_NE(compo, nullptr);
            for (int j = 0; j < compo->m_count; j += 5)
                EXPECT_NEAR(compo->m_points[j].Distance(f), at.radius, tol) << j;
            ExpectSamplesOnConic(e);
        }
        auto* h = static_cast<CConic*>(AddOfKind(kHyperbola, f));
        // The hyperbola first gets a proper shape: the distances to the foci differ by one radius,
        // so a is half of it and b about 0.866 of it. The exact comparison below then shows that
        // the call with coinciding foci wrote nothing.
        h->SetByFociAndPoint(f - Ccmplx(at.radius, 0), f + Ccmplx(at.radius, 0), f + Ccmplx(at.radius / 2, 0));
        const double a = h->m_semiAxis[0], b = h->m_semiAxis[1];
        h->SetByFociAndPoint(f, f, q);
        EXPECT_EQ(h->m_semiAxis[0], a);
        EXPECT_EQ(h->m_semiAxis[1], b);
    }
}

// The axis must exceed (ellipse) or fall short of (hyperbola) the focal
// distance by a part of the figure, at every size; an equal length changes
// nothing.
TEST_F(ConicTest, TheAxisLengthAgainstTheFocalDistanceIsJudgedAtTheFigureSize)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx c = size * Ccmplx(-4, 7), f[2] = {c - size * Ccmplx(1, 0), c + size * Ccmplx(1, 0)};
        const double fd = 2 * size;
        struct Case {
            int kind;
            double length;
            bool changes;
        };
        // The lengths miss the focal distance by 5 parts in 10000. At size 1e-3 that is a gap of
        // 1e-6, which a fixed tolerance could swallow, though the conic is a real one with b about
        // 0.0316 of the size.
        const Case cases[] = {
            {kEllipse, fd * (1 + 5e-4), true},
            {kEllipse, fd, false},
            {kEllipse, fd * (1 - 5e-4), false},
            {kHyperbola, fd * (1 - 5e-4), true},
            {kHyperbola, fd, false},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.length / fd);
            auto* conic = static_cast<CConic*>(AddOfKind(k.kind, c));
            conic->m_centre = c;
            // Semi-axes that none of the lengths would produce are planted, so an unchanged conic
            // can be told from one that was recalculated.
            conic->m_semiAxis[0] = 0.25 * size;
            conic->m_semiAxis[1] = 0.125 * size;
            conic->SetByFociAndAxisLength(f, k.length);
            if (!k.changes) {
                EXPECT_EQ(conic->m_semiAxis[0], 0.25 * size);
                continue;
            }
            const double tol = 1e-9 * size;
            EXPECT_NEAR(conic->m_semiAxis[0], k.length / 2, tol);
            EXPECT_NEAR(conic->m_semiAxis[1], std::sqrt(std::fabs(k.length * k.length - fd * fd)) / 2, tol);
            EXPECT_NEAR_POINT(conic->m_centre, c, tol);
        }
    }
}

// A point that flattens the conic to a segment, a ray pair, the bisector of
// the foci or a single point makes no conic: the old one stays whole, its
// equation still that of its samples.
TEST_F(ConicTest, FociAndAPointThatFlattenTheConicChangeNothing)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx c = size * Ccmplx(3, -2), f1 = c - size * Ccmplx(1, 0), f2 = c + size * Ccmplx(1, 0);
        struct Case {
            const char* what;
            int kind;
            Ccmplx f1, f2, q;
        };
        // At unit size the foci are 2 apart. Between them the distances add up to 2, so b would be
        // 0; on the axis outside they differ by 2, again b = 0; on the bisector they differ by 0,
        // so a would be 0.
        const Case cases[] = {
            {"ellipse, point between the foci", kEllipse, f1, f2, c + size * Ccmplx(0.3, 0)},
            {"ellipse, point on both foci", kEllipse, f1, f1, f1},
            {"hyperbola, point on the axis outside", kHyperbola, f1, f2, c + size * Ccmplx(2.5, 0)},
            {"hyperbola, point on the bisector", kHyperbola, f1, f2, c + size * Ccmplx(0, 1.5)},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            auto* conic = static_cast<CConic*>(AddOfKind(k.kind, c));
            const Ccmplx far = c + size * Ccmplx(0, 0.5);
            // A valid shape comes first. For the ellipse the point half a unit above the centre
            // gives b = 0.5; for the hyperbola the point half a unit along the axis gives a = 0.5.
            conic->SetByFociAndPoint(f1, f2, k.kind == kEllipse ? far : c + size * Ccmplx(0.5, 0));
            const double a = conic->m_semiAxis[0], b = conic->m_semiAxis[1];
            ASSERT_GT(b, 0);
            conic->SetByFociAndPoint(k.f1, k.f2, k.q);
            // The second call uses the conic's own foci instead of given ones. The same points
            // flatten it too, so both ways of passing a conic through a point have to refuse them.
            conic->SetThroughPointKeepFoci(k.q);
            EXPECT_EQ(conic->m_semiAxis[0], a);
            EXPECT_EQ(conic->m_semiAxis[1], b);
            ExpectSamplesOnConic(conic);
        }
    }
}

// An axis point on the other axis would give a semi-axis of length 0: the
// ellipse and the hyperbola both stay as they were.
TEST_F(ConicTest, AnAxisPointOnTheOtherAxisChangesNothing)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx c = size * Ccmplx(-6, 4), d(0.8, -0.6);
        for (const int kind : {kEllipse, kHyperbola}) {
            SCOPED_TRACE(kind);
            auto* conic = static_cast<CConic*>(AddOfKind(kind, c));
            conic->m_centre = c;
            // d has length 1 and MulI turns it by a quarter turn, so the two ends lie on
            // perpendicular axes at distances of 2 and 1 sizes. Resample follows because the
            // samples have to match the new axes before they are checked at the end.
            conic->SetAxisEnds(c + 2 * size * d, c + size * d.MulI());
            conic->Resample();
            const double a = conic->m_semiAxis[0], b = conic->m_semiAxis[1];
            for (int axis = 0; axis < 2; ++axis) {
                // The point lies along the other axis, so its component along the axis being set
                // is 0. Taken as a semi-axis that would flatten the conic; SetAxisPoint must
                // return 0 and keep both lengths.
                const Ccmplx onOther = c + 3 * size * conic->m_axisDir[1 - axis];
                EXPECT_EQ(conic->SetAxisPoint(axis, onOther), 0);
                EXPECT_EQ(conic->m_semiAxis[0], a);
                EXPECT_EQ(conic->m_semiAxis[1], b);
            }
            ExpectSamplesOnConic(conic);
        }
    }
}

TEST_F(ConicTest, TheMorePointsCommandNeverGoesBelowTwenty)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    ASSERT_EQ(e->GetCompo(0)->m_count, 60);
    e->ChangePointCount(0);
    EXPECT_EQ(e->GetCompo(0)->m_count, 120);
    e->ChangePointCount(8);
    e->ChangePointCount(8);
    EXPECT_EQ(e->GetCompo(0)->m_count, 60);
    e->ChangePointCount(8);
    EXPECT_EQ(e->GetCompo(0)->m_count, 60);
}

// The focus-directrix ratio of every sampled point equals the eccentricity.
TEST_F(ConicTest, FociAndDirectricesGiveTheEccentricity)
{
    const ClassCase cases[] = {
        {"ellipse a 2 b 1", {1, 4, 0, 0, 0, -4}, kEllipse},
        {"rotated ellipse", {5, 5, -6, 0, 0, -8}, kEllipse},
        {"hyperbola", {1, -4, 0, -2, 0, -3}, kHyperbola},
        {"parabola", {1, 0, 0, -2, -4, 0}, kParabola},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.what);
        CConic* conic = FromEquation(c.k);
        ASSERT_EQ(conic->m_kind, c.kind);
        CMyObj* l1 = AddOfKind(kLine);
        CMyObj* l2 = AddOfKind(kLine);
        CGroupObj* group = NewGroup({l1, l2});
        ASSERT_TRUE(conic->SetDirectrix(group));
        Ccmplx foci[2];
        conic->GetFoci(foci);
        const double a = conic->m_semiAxis[0], b = conic->m_semiAxis[1];
        // For the ellipse this needs a to be the longer semi-axis, or the root would be of a
        // negative number. With a = 2 and b = 1 the eccentricity is about 0.866 and the
        // directrices lie about 2.309 from the centre.
        const double e = c.kind == kEllipse ? std::sqrt(a * a - b * b) / a
                         : c.kind == kHyperbola ? std::sqrt(a * a + b * b) / a : 1.0;
        const Ccmplx d0 = l1->GetPoint(0), d1 = l1->GetPoint(1);
        const Ccmplx dir = d1 - d0;
        const Compo* compo = conic->GetCompo(0);
        for (int j = 0; j < compo->m_count; j += 7) {
            const Ccmplx p = compo->m_points[j];
            const Ccmplx w = p - d0;
            // The cross product divided by the length of dir is the distance to the line,
            // whichever two points of it the segment l1 holds.
            const double toLine = std::fabs(w.x * dir.y - w.y * dir.x) / dir.Abs();
            // The ratio is constant just for a focus and the directrix on its own side. This also
            // checks that GetFoci and SetDirectrix use the same order. At (2, 0) of the first
            // ellipse it is 0.268 / 0.309, again 0.866.
            EXPECT_NEAR(p.Distance(foci[0]) / toLine, e, 1e-6) << j;
        }
    }
}

// Whether an ellipse is a circle is judged against its size: a small
// ellipse whose axes differ by a part in two thousand still has its foci
// and directrices apart from the centre.
TEST_F(ConicTest, TheFociOfANearlyRoundEllipseAreFoundAtEverySize)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx centre = size * Ccmplx(5, -3);
        // At unit size the foci are about 0.0316 from the centre and the directrices about 31.6. A
        // test for a circle with too wide a margin would lose both, and one with a fixed margin
        // would lose them at the small size.
        const double a = size, b = 0.9995 * size, e = std::sqrt(a * a - b * b);
        auto* elli = static_cast<CConic*>(AddOfKind(kEllipse, centre));
        elli->m_centre = centre;
        const Ccmplx d(0.6, 0.8);
        elli->SetAxisEnds(centre + a * d, centre + b * d.MulI());
        elli->Resample();
        Ccmplx foci[2];
        elli->GetFoci(foci);
        const double tol = 1e-6 * e;
        EXPECT_NEAR_POINT(foci[0], centre + e * d, tol);
        EXPECT_NEAR_POINT(foci[1], centre - e * d, tol);
        CMyObj* l1 = AddOfKind(kLine, centre);
        CMyObj* l2 = AddOfKind(kLine, centre);
        ASSERT_TRUE(elli->SetDirectrix(NewGroup({l1, l2})));
        const Ccmplx foot = l1->GetPoint(0) - centre;
        // The scalar product with d is the distance of the directrix from the centre along the
        // long axis, and is the same for any point of that line. Its sign also shows that the
        // first line lies on the side of the first focus.
        EXPECT_NEAR(foot.x * d.x + foot.y * d.y, a * a / e, 1e-6 * a * a / e);
    }
}

TEST_F(ConicTest, ACircleLikeEllipseHasNoDirectricesAndTheCentreNoRadialPoint)
{
    CConic* c = FromEquation({1, 1, 0, 0, 0, -4});
    CMyObj* l1 = AddOfKind(kLine, {1, 1});
    CMyObj* l2 = AddOfKind(kLine, {1, 1});
    CGroupObj* group = NewGroup({l1, l2});
    const Ccmplx before = l1->GetPoint(0);
    // A circle has eccentricity 0, which would put the directrices at infinity. The call returns
    // false and must leave the lines where they were.
    EXPECT_FALSE(c->SetDirectrix(group));
    EXPECT_EQ(l1->GetPoint(0), before);
    Ccmplx out(7, 7);
    // From the centre there is no direction in which to look for a point of the conic, so out
    // keeps its value. From (5, 0) the ray from the centre meets the circle at (2, 0).
    EXPECT_FALSE(c->RadialPoint(&out, c->m_centre));
    EXPECT_EQ(out, Ccmplx(7, 7));
    EXPECT_TRUE(c->RadialPoint(&out, {5, 0}));
    EXPECT_NEAR_POINT(out, Ccmplx(2, 0), 1e-12);
}

TEST_F(ConicTest, TangentsFromOutsideInsideAndOnTheConic)
{
    CConic* c = FromEquation({1, 4, 0, 0, 0, -4});
    CMyObj* p = AddOfKind(kPoint, {4, 1});
    CMyObj* t1 = AddOfKind(kSegment, {9, 9});
    CMyObj* t2 = AddOfKind(kSegment, {9, 9});
    CGroupObj* group = NewGroup({t1, t2});

    // The polar of (4, 1) is x + y = 1, which cuts the ellipse at (0, 1) and (1.6, -0.6). Each
    // member runs from P to one of these points.
    c->UpdateTangents(p, group);
    const Ccmplx a = t1->GetPoint(1), b = t2->GetPoint(1);
    for (CMyObj* t : {t1, t2}) {
        EXPECT_EQ(t->GetPoint(0), Ccmplx(4, 1));
        EXPECT_LT(Residual(*c, t->GetPoint(1)), 1e-9);
        // The tangent line meets the conic once.
        const Ccmplx line[2] = {t->GetPoint(0), t->GetPoint(1)};
        Ccmplx meet[2];
        EXPECT_EQ(ConicLineIntersections(*c->GetMatrix(), line, meet), 1);
    }
    const Ccmplx q = p->GetPoint(0);
    // The cross product fixes the order of the two tangents: T1 is (0, 1) and T2 is (1.6, -0.6),
    // which gives 6.4. Swapping them would turn the sign, and figures built on one member would
    // jump to the other tangent.
    EXPECT_GT((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x), 0) << "P left of T1 -> T2";

    const Ccmplx t1Before[2] = {t1->GetPoint(0), t1->GetPoint(1)};
    // No real tangent passes through an inner point, so both members must stay as they were. Their
    // old ends are compared exactly.
    CPointObj::MoveTo(p, {0.5, 0});
    c->UpdateTangents(p, group);
    EXPECT_EQ(t1->GetPoint(0), t1Before[0]);
    EXPECT_EQ(t1->GetPoint(1), t1Before[1]);

    // From a point of the conic the first member is the tangent there, the
    // line y = 1, not a segment of no length.
    const Ccmplx t2Before = t2->GetPoint(1);
    CPointObj::MoveTo(p, {0, 1});
    c->UpdateTangents(p, group);
    EXPECT_EQ(t1->GetPoint(0), Ccmplx(0, 1));
    EXPECT_NEAR(t1->GetPoint(1).y, 1, 1e-9);
    EXPECT_GT(std::fabs(t1->GetPoint(1).x), 1);
    EXPECT_EQ(t2->GetPoint(1), t2Before);
}

TEST_F(ConicTest, LinesMeetTheConicTwiceOnceOrNotAtAll)
{
    CConic* h = FromEquation({1, -1, 0, 0, 0, -1});
    const TMatrix<double>& m = *h->GetMatrix();
    Ccmplx out[2];
    const Ccmplx across[2] = {{-5, 0}, {5, 0}};
    ASSERT_EQ(ConicLineIntersections(m, across, out), 2);
    EXPECT_LT(Residual(*h, out[0]), 1e-12);
    EXPECT_LT(Residual(*h, out[1]), 1e-12);
    const Ccmplx tangent[2] = {{1, -3}, {1, 3}};
    ASSERT_EQ(ConicLineIntersections(m, tangent, out), 1);
    EXPECT_NEAR_POINT(out[0], Ccmplx(1, 0), 1e-12);
    const Ccmplx miss[2] = {{0, -3}, {0, 3}};
    EXPECT_EQ(ConicLineIntersections(m, miss, out), 0);
    // Parallel to an asymptote: one point, or none for the asymptote itself.
    const Ccmplx parallel[2] = {{2, 0}, {3, 1}};
    ASSERT_EQ(ConicLineIntersections(m, parallel, out), 1);
    EXPECT_TRUE(std::isfinite(out[0].x) && std::isfinite(out[0].y));
    EXPECT_LT(Residual(*h, out[0]), 1e-12);
    const Ccmplx asymptote[2] = {{0, 0}, {1, 1}};
    EXPECT_EQ(ConicLineIntersections(m, asymptote, out), 0);

    CConic* para = FromEquation({0, 1, 0, -4, 0, 0});
    // The first point, (1, 2), is on the parabola y^2 = 4x. The line y = 2 runs parallel to the
    // axis and meets the curve nowhere else, so there is no second point to write.
    const Ccmplx axisParallel[2] = {{1, 2}, {2, 2}};
    Ccmplx second(5, 5);
    EXPECT_FALSE(ConicSecondIntersection(*para->GetMatrix(), axisParallel, second));
    EXPECT_EQ(second, Ccmplx(5, 5));
}

TEST_F(ConicTest, TheNewtonProjectionLandsOnTheConicAndFailsAtTheCentre)
{
    const ClassCase cases[] = {
        {"ellipse", {1, 4, 0, 0, 0, -4}, kEllipse},
        {"hyperbola", {1, -1, 0, 0, 0, -1}, kHyperbola},
        {"parabola", {0, 1, 0, -4, 0, 0}, kParabola},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.what);
        CConic* conic = FromEquation(c.k);
        Ccmplx out;
        // ProjectPoint returns 0 for success and another value for failure. The start (3, 2) lies
        // off all three curves.
        ASSERT_EQ(conic->ProjectPoint({3, 2}, out), 0);
        EXPECT_LT(Residual(*conic, out), 1e-9);
    }
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    Ccmplx out;
    // The gradient of the equation is zero at the centre, so a Newton step has no direction. The
    // output is then the start point.
    EXPECT_NE(e->ProjectPoint({0, 0}, out), 0);
    EXPECT_EQ(out, Ccmplx(0, 0));
}

// A projection whose step leaves the reach of the settings (1e7 in the
// conic's own units) fails and keeps the start; the refinement of points on two objects takes only the conics.
TEST_F(ConicTest, AFarProjectionFailsAndOnlyConicsRefinePoints)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    Ccmplx out;
    const Ccmplx far(1e9, 1);
    EXPECT_EQ(e->ProjectPoint(far, out), 1);
    EXPECT_EQ(out, far);

    CVec<Ccmplx> pts;
    pts.Add(Ccmplx(3, 2));
    pts.Add(Ccmplx(0, 0)); // the centre: no projection, kept
    e->ProjectPoints(pts);
    EXPECT_LT(Residual(*e, pts[0]), 1e-9);
    EXPECT_EQ(pts[1], Ccmplx(0, 0));

    CMyObj* line = AddOfKind(kLine, {0, 0});
    Ccmplx q(3, 2);
    // A line is no conic and the second object may be null, so the point stays. With the ellipse
    // as second object, the same point is moved onto it.
    ProjectPointOnConics(line, nullptr, q);
    EXPECT_EQ(q, Ccmplx(3, 2));
    ProjectPointOnConics(line, e, q);
    EXPECT_LT(Residual(*e, q), 1e-9);
}

// Free points are projected onto the conic and bound to it with no
// parameters; a bound point off the conic is refused with text 1030, the
// points before it staying bound.
TEST_F(ConicTest, PointsPutOnAConicAreProjectedAndBoundOrRefused)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    CMyObj* a = AddOfKind(kPoint, {3, 2});
    CMyObj* b = AddOfKind(kPoint, {0, 3});
    CMyObj* list[] = {a, b};
    EXPECT_TRUE(e->PutPointsOn(list, 2));
    for (CMyObj* p : {a, b}) {
        EXPECT_LT(Residual(*e, p->GetPoint(0)), 1e-9);
        const CDepData* record = p->GetOwnRecord();
        ASSERT_NE(record, nullptr);
        // The dependency record is what ties a point to its conic: it has the kind kPointOn and no
        // parameters, so no position along the curve is stored in it.
        EXPECT_EQ(record->m_depKind, kPointOn);
        EXPECT_EQ(record->m_params.GetCount(), 0);
    }
    // On the conic already: accepted again.
    EXPECT_NO_THROW(e->PutPointsOn(list, 2));

    CConic* wider = FromEquation({1, 4, 0, 0, 0, -9});
    CMyObj* c = AddOfKind(kPoint, {5, 5});
    // The order matters: c is free and comes first, so it is projected onto the wider ellipse and
    // bound. Then a is met, which is bound to x^2 + 4y^2 = 4 and so cannot satisfy the value 9 of
    // the new one.
    CMyObj* mixed[] = {c, a};
    try {
        wider->PutPointsOn(mixed, 2);
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& ex) {
        EXPECT_EQ(ex.GetCode(), 1030);
    }
    // The exception does not undo the work already done. A caller that catches it has to expect
    // some points of the list to be bound.
    EXPECT_NE(c->m_scheme, nullptr);
    EXPECT_LT(Residual(*wider, c->GetPoint(0)), 1e-9);
}

TEST_F(ConicTest, APoleAtInfinityLeavesThePointWhereItIs)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    CMyObj* pole = AddOfKind(kPoint, {7, 7});
    // This shape does not come from the factory, so its array of two points has to be allocated
    // before the points are written.
    CShapeObj* diameter = NewShape(kSegment, {-1, 0});
    diameter->NewPointArray(2);
    diameter->m_pts[0] = {-1, 0};
    diameter->m_pts[1] = {1, 0};
    e->GetPole(diameter, 0, pole);
    EXPECT_EQ(pole->GetPoint(0), Ccmplx(7, 7));

    // The polar of (u, v) in this ellipse is ux + 4vy = 4. The line x = 4 therefore has the pole
    // (1, 0), while a line through the centre, as above, has none at a finite place.
    diameter->m_pts[0] = {4, -1};
    diameter->m_pts[1] = {4, 1};
    e->GetPole(diameter, 0, pole);
    EXPECT_NEAR_POINT(pole->GetPoint(0), Ccmplx(1, 0), 1e-12);
}

TEST_F(ConicTest, TransformsCarryTheExactDataSoResamplingKeepsTheShape)
{
    const double kPi = 3.14159265358979323846;
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    e->Rotate({1, 0}, kPi / 2);
    // Resample rebuilds the points from the centre, axes and lengths. If a transform moved just
    // the samples, this call would bring the old ellipse back. The turn about (1, 0) takes the
    // centre to (1, -1) and the axis end (2, 0) to (1, 1).
    e->Resample();
    EXPECT_NEAR_POINT(e->m_centre, Ccmplx(1, -1), 1e-12);
    EXPECT_LT(Residual(*e, {1, 1}), 1e-9);
    ExpectSamplesOnConic(e);
    // Scaling about the ellipse's own centre leaves the centre alone and doubles the long
    // semi-axis, so its upper end goes from (1, 1) to (1, 3). The reflection in the x axis then
    // takes the centre to (1, 1).
    e->Scale({1, -1}, 2);
    e->Resample();
    EXPECT_NEAR(e->m_semiAxis[0], 4, 1e-12);
    EXPECT_LT(Residual(*e, {1, 3}), 1e-9);
    e->Reflect({0, 0}, {1, 0});
    e->Resample();
    EXPECT_NEAR_POINT(e->m_centre, Ccmplx(1, 1), 1e-12);
    ExpectSamplesOnConic(e);

    CConic* p = FromEquation({0, 1, 0, -4, 0, 0});
    p->Translate({2, 3});
    p->Resample();
    // (1, 2) lies on y^2 = 4x, and the shift by (2, 3) takes it to (3, 5).
    EXPECT_LT(Residual(*p, {3, 5}), 1e-9);
    ExpectSamplesOnConic(p);
}

TEST_F(ConicTest, CopyFromAnotherCurveCopiesOnlyTheCurvePart)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    auto* curve = static_cast<CMultiPoly*>(AddOfKind(kMultiPolygon));
    const Ccmplx pts[3] = {{0, 0}, {1, 1}, {2, 0}};
    curve->AddCompoFromPoints(pts, 3, 0);
    const double before[6] = {e->m_coef[0], e->m_coef[1], e->m_coef[2], e->m_coef[3], e->m_coef[4], e->m_coef[5]};
    // The source has points but no equation, so the conic's coefficients and semi-axes have to
    // survive. The samples are not checked until a real conic has been copied below.
    e->CopyFrom(curve, kAll);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e->m_coef[i], before[i]);
    EXPECT_DOUBLE_EQ(e->m_semiAxis[0], 2);

    CConic* other = FromEquation({1, 9, 0, 0, 0, -9});
    e->CopyFrom(other, kAll);
    EXPECT_DOUBLE_EQ(e->m_semiAxis[0], 3);
    ExpectSamplesOnConic(e);
}

TEST_F(ConicTest, ANewConicHasDefinedData)
{
    CConic fresh;
    EXPECT_EQ(fresh.m_semiAxis[0], 0);
    EXPECT_EQ(fresh.m_semiAxis[1], 0);
    EXPECT_EQ(fresh.m_coef[0], 1);
    EXPECT_EQ(fresh.m_coef[5], 1);
    EXPECT_EQ((*fresh.GetMatrix())(2, 2), 1);
}

TEST_F(ConicTest, TheRecordRebuildsTheMatrixWithoutReclassifying)
{
    CConic* e = FromEquation({5, 5, -6, 0, 0, -8});
    const std::vector<BYTE> bytes = RecordOf(*e);
    CConicElli back;
    LoadRecord(back, bytes, 11);
    EXPECT_EQ(back.m_centre, e->m_centre);
    EXPECT_EQ(back.m_axisDir[0], e->m_axisDir[0]);
    EXPECT_EQ(back.m_semiAxis[1], e->m_semiAxis[1]);
    // The comparison is exact, without a tolerance, so loading has to build the matrix from the
    // stored values by the same steps as before saving. The rotated ellipse makes the mixed
    // entries non-zero.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ((*back.GetMatrix())(i, j), (*e->GetMatrix())(i, j));
}

TEST_F(ConicTest, FivePointsOfACircleAndTheDualOfTheDual)
{
    const Ccmplx pts[5] = {{3, 0}, {0, 3}, {-3, 0}, {0, -3}, {2.4, 1.8}};
    auto* start = static_cast<CConic*>(AddOfKind(kConic));
    CConic* c = start->SetThroughFivePoints(pts);
    EXPECT_EQ(c->m_kind, kEllipse);
    EXPECT_NEAR(c->m_semiAxis[0], 3, 1e-9);
    EXPECT_NEAR(c->m_semiAxis[1], 3, 1e-9);
    EXPECT_TRUE(c->ContainsPoints(pts, 5));
    // The result may be the start object itself, which is in the document, or a new one that is
    // not. Deleting without this test could destroy an object the drawing still holds.
    if (c != start)
        delete c;

    // This is (x - 1)^2 + 4y^2 = 4. The origin lies inside but is not the centre, so no tangent
    // passes through it and the dual is again an ellipse, one whose position has to be carried
    // back correctly.
    CConic* e = FromEquation({1, 4, 0, -2, 0, -3});
    CConic* dual = static_cast<CConic*>(AddOfKind(kEllipse));
    // WriteDual takes the address of the pointer because the target may have to become an object
    // of another class. The variable, not an earlier copy of it, is used afterwards.
    ASSERT_TRUE(e->WriteDual(&dual));
    CConic* back = static_cast<CConic*>(AddOfKind(kEllipse));
    ASSERT_TRUE(dual->WriteDual(&back));
    EXPECT_NEAR_POINT(back->m_centre, e->m_centre, 1e-9);
    EXPECT_NEAR(back->m_semiAxis[0], e->m_semiAxis[0], 1e-9);
}

TEST_F(ConicTest, SingularInputsFailWithNothingChanged)
{
    // A tangent through the origin has no dual point.
    const Ccmplx lines[5][2] = {{{-1, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{2, 0}, {2, 1}}, {{0, 3}, {1, 2}}, {{-4, 0}, {-4, 1}}};
    Ccmplx duals[5];
    for (int i = 0; i < 5; ++i)
        LineDualPoint(duals[i], lines[i]);
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    const Ccmplx centre = e->m_centre;
    // The first of the five lines is the x axis, which passes through the origin. The result is
    // null, and the conic must not have been half rewritten.
    EXPECT_EQ(e->SetTangentToFiveLines(duals), nullptr);
    EXPECT_EQ(e->m_centre, centre);

    // A line pair has a singular matrix: no dual.
    CConic probe;
    const double pair[6] = {1, -1, 0, 0, 0, 0};
    probe.SetCoefficients(pair);
    CConic* target = e;
    EXPECT_FALSE(probe.WriteDual(&target));
    EXPECT_EQ(target, e);
    EXPECT_DOUBLE_EQ(e->m_semiAxis[0], 2);

    // A singular map has no image.
    TMatrix<double> flat(3, 3);
    flat(0, 0) = 1;
    CMyObj* image = AddOfKind(kEllipse);
    EXPECT_FALSE(TransformConic(flat, e, &image));

    // Coincident points give the zero equation: the object keeps its class.
    const Ccmplx same[5] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    CConic* kept = e->SetThroughFivePoints(same);
    EXPECT_EQ(kept->m_kind, kEllipse);
    if (kept != e)
        delete kept;
}

TEST_F(ConicTest, AProjectiveImageOfACircleIsAConicThroughTheImagePoints)
{
    CMyObj* circle = AddOfKind(kCircle, {0, 0});
    // Point 0 is the circle's centre and point 1 a point of its rim, so the radius is 2. The map
    // sends (x, y) to (2x + 1, y), which gives semi-axes 4 and 2 and the centre (1, 0).
    circle->SetPoint(0, {0, 0});
    circle->SetPoint(1, {2, 0});
    circle->RecalcExtent();
    TMatrix<double> h(3, 1.0);
    h(0, 0) = 2;   // x stretched
    h(0, 2) = 1;   // then moved right
    CMyObj* target = AddOfKind(kEllipse);
    ASSERT_TRUE(TransformConic(h, circle, &target));
    auto* image = dynamic_cast<CConic*>(target);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_kind, kEllipse);
    EXPECT_NEAR(image->m_semiAxis[0], 4, 1e-9);
    EXPECT_NEAR(image->m_semiAxis[1], 2, 1e-9);
    EXPECT_NEAR_POINT(image->m_centre, Ccmplx(1, 0), 1e-9);
}

TEST_F(ConicTest, ParabolasThroughFourPointsPassThroughThem)
{
    // On y = x^2, with no two chords of the pairs parallel.
    Ccmplx pts[4] = {{0, 0}, {1, 1}, {3, 9}, {-1, 1}};
    CMyObj* p1 = AddOfKind(kParabola);
    CMyObj* p2 = AddOfKind(kParabola);
    CGroupObj* group = NewGroup({p1, p2});
    SetParabolasThroughFourPoints(group, pts);
    for (CMyObj* p : {p1, p2}) {
        auto* conic = static_cast<CConic*>(p);
        // Classify works from the coefficients again, so the kind given at creation cannot hide a
        // wrong equation. One of the two parabolas through these points is y = x^2 itself.
        EXPECT_EQ(conic->Classify(), kParabola);
        EXPECT_TRUE(conic->ContainsPoints(pts, 4));
    }
}

TEST_F(ConicTest, TheLevelCurveThroughAPointOfTheConicIsTheConic)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    CMyObj* on = AddOfKind(kPoint, {2, 0});
    CConic* level = static_cast<CConic*>(AddOfKind(kEllipse));
    e->WriteLevelCurve(&level, on);
    EXPECT_NEAR(level->m_semiAxis[0], 2, 1e-12);
    CMyObj* outside = AddOfKind(kPoint, {4, 0});
    // A level curve keeps the left side of the equation and changes its constant. At (4, 0) the
    // value of x^2 + 4y^2 is 16, so the long semi-axis is 4. The same variable is passed again,
    // since the call may exchange the object.
    e->WriteLevelCurve(&level, outside);
    EXPECT_NEAR(level->m_semiAxis[0], 4, 1e-12);
}

} // namespace

namespace {

class ConicFamilyTest : public ConicTest {
protected:
    // The factory gets one point, so both ends are written afterwards, followed by the extent that
    // depends on them. The kind can be changed to get a segment with the same ends.
    CMyObj* AddLine(const Ccmplx& a, const Ccmplx& b, int kind = kLine)
    {
        CMyObj* line = AddOfKind(kind, a);
        line->SetPoint(0, a);
        line->SetPoint(1, b);
        line->RecalcExtent();
        return line;
    }
    static void Fill(CObList& list, const std::vector<CMyObj*>& objs)
    {
        for (CMyObj* o : objs)
            list.AddTail(o);
    }
};

TEST_F(ConicFamilyTest, TheCaseFollowsTheSortedKindsAndShift)
{
    CMyObj* p = AddOfKind(kPoint, {0, 0});
    CMyObj* q = AddOfKind(kPoint, {1, 0});
    CMyObj* line = AddLine({0, 2}, {1, 2});
    CMyObj* seg = AddLine({0, 2}, {1, 2}, kSegment);
    CConic* conic = FromEquation({1, 4, 0, 0, 0, -4});
    struct Case {
        const char* what;
        std::vector<CMyObj*> picks;
        int keys;
        int expected;
    } cases[] = {
        {"two points", {p, q}, 0, 3011},
        {"line before point, sorted", {line, p}, 0, 3013},
        {"point and line with Shift", {p, line}, 4, 3012},
        {"point and conic", {conic, p}, 0, 3016},
        {"line and conic with Shift", {line, conic}, 4, 3027},
        {"a segment is no line", {p, seg}, 0, 0},
        {"three points", {p, q, p}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObList masters;
        Fill(masters, c.picks);
        EXPECT_EQ(ConicFamilyCase(masters, c.keys), c.expected);
    }
}

TEST_F(ConicFamilyTest, APointAndALineGiveTheConicWithThatFocusAndDirectrixThroughP)
{
    CMyObj* focus = AddOfKind(kPoint, {0, 0});
    CMyObj* directrix = AddLine({-5, -2}, {5, -2});
    CObList masters;
    Fill(masters, {focus, directrix});
    // The case is found from the two picks alone. The point the member has to pass through is
    // added later as the third object, because three points or objects of other counts are no
    // family choice by themselves.
    const int fc = ConicFamilyCase(masters, 0);
    ASSERT_EQ(fc, 3013);
    struct Through {
        Ccmplx p;
        int kind;
    } cases[] = {{{0, -1}, kParabola}, {{0, -0.5}, kEllipse}, {{0, -1.5}, kHyperbola}};
    // The focus is the origin and the directrix y = -2, so P alone decides the eccentricity: 1 / 1
    // for (0, -1), a parabola; 0.5 / 1.5 for (0, -0.5), an ellipse; 1.5 / 0.5 for (0, -1.5), a
    // hyperbola.
    for (const Through& c : cases) {
        SCOPED_TRACE(c.kind);
        CMyObj* through = AddOfKind(kPoint, c.p);
        CObList withPoint;
        Fill(withPoint, {focus, directrix, through});
        auto* start = static_cast<CConic*>(AddOfKind(kConic));
        auto* member = dynamic_cast<CConic*>(SetConicFamilyMember(withPoint, fc, start));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->m_kind, c.kind);
        EXPECT_LT(Residual(*member, c.p), 1e-9);
        // Every point of the member is e times as far from the focus as from the line.
        const double e = c.p.Abs() / std::fabs(c.p.y + 2);
        const Compo* compo = member->GetCompo(0);
        ASSERT_NE(compo, nullptr);
        for (int j = 0; j < compo->m_count; j += 9) {
            const Ccmplx x = compo->m_points[j];
            EXPECT_NEAR(x.Abs() / std::fabs(x.y + 2), e, 1e-6) << j;
        }
        if (member != start)
            delete member;
    }
}

} // namespace

namespace {

TEST_F(ConicTest, CommonTangentsOfAnEllipseAndACircleTouchBoth)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    CMyObj* circle = AddOfKind(kCircle, {0, 0});
    circle->SetPoint(0, {5, 0});
    circle->SetPoint(1, {6, 0});
    circle->RecalcExtent();
    // One row for each tangent, with two points of the line; the first is the point of contact on
    // the ellipse. The circle about (5, 0) of radius 1 lies wholly outside the ellipse, so all
    // four tangents exist.
    Ccmplx out[4][2];
    const int n = e->CommonTangents(circle, out);
    EXPECT_EQ(n, 4);
    TMatrix<double> m2(3, 3);
    GetConicMatrix(circle, m2);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Residual(*e, out[i][0]), 1e-6);
        Ccmplx meet[2];
        EXPECT_EQ(ConicLineIntersections(*e->GetMatrix(), out[i], meet), 1);
        // Tangent to the circle: the distance from its centre is the radius,
        // as closely as the sampled curves meet.
        const Ccmplx d = out[i][1] - out[i][0], w = Ccmplx(5, 0) - out[i][0];
        EXPECT_NEAR(std::fabs(w.x * d.y - w.y * d.x) / d.Abs(), 1, 5e-3);
    }

    // A singular other conic gives none.
    auto* pair = static_cast<CConic*>(AddOfKind(kEllipse));
    const double cross[6] = {1, -1, 0, 0, 0, 0};
    pair->SetCoefficients(cross);
    // The kind is set to an ellipse so that the singular matrix, and not the kind, is what has to
    // stop the calculation.
    pair->m_kind = kEllipse;
    EXPECT_EQ(e->CommonTangents(pair, out), 0);
}

} // namespace

namespace {

TEST_F(ConicTest, SingularMembersSplitIntoTheirLinesWhicheverSquareIsMissing)
{
    struct Case {
        const char* what;
        std::vector<double> k;
    } cases[] = {
        {"(x - y)(x + y - 2)", {1, -1, 0, -2, 2, 0}},
        {"y (x - 1), no square", {0, 0, 1, 0, -1, 0}},
        {"y (y - x + 1), no x^2", {0, 1, -1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One member starts as a point, so the split has to exchange it for a line. It does so
        // both in the pair array and in the group, and the pointers a and b may no longer be valid
        // afterwards.
        CMyObj* a = AddOfKind(kPoint, {9, 9});
        CMyObj* b = AddOfKind(kLine, {9, 9});
        CGroupObj* group = NewGroup({a, b});
        TMatrix<double> m(3, 3);
        ConicToMatrix(c.k.data(), m);
        CMyObj* pair[2] = {a, b};
        SplitSingularConic(pair, m, group);
        for (CMyObj* line : pair) {
            ASSERT_EQ(line->m_kind, kLine);
            // Each written point has to satisfy the product of the two lines. Equations without
            // x^2, or without any square, need a different way of finding the factors, because a
            // division by the missing coefficient would fail.
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(EvaluateConic(c.k.data(), line->GetPoint(i)), 0, 1e-9);
            EXPECT_FALSE(PointsCoincide(line->GetPoint(0), line->GetPoint(1)));
        }
        EXPECT_EQ(group->GetMember(0), pair[0]);
    }
}

TEST_F(ConicTest, ASingularMemberWithOneRealPointPlacesIt)
{
    // (x - 1)^2 + (y - 2)^2 = 0.
    const double k[6] = {1, 1, 0, -2, -4, 5};
    TMatrix<double> m(3, 3);
    ConicToMatrix(k, m);
    CMyObj* a = AddOfKind(kLine, {9, 9});
    CMyObj* b = AddOfKind(kPoint, {9, 9});
    CGroupObj* group = NewGroup({a, b});
    // Here it is the line that has to be exchanged for a point. The two lines of this conic are
    // not real and share just (1, 2), so both members are placed there.
    CMyObj* pair[2] = {a, b};
    SplitSingularConic(pair, m, group);
    for (CMyObj* p : pair) {
        EXPECT_EQ(p->m_kind, kPoint);
        EXPECT_NEAR_POINT(p->GetPoint(0), Ccmplx(1, 2), 1e-12);
    }
}

} // namespace

namespace {

TEST_F(ConicTest, OsculatingCircleAndConjugateDiametersOfAnEllipse)
{
    CConic* e = FromEquation({1, 4, 0, 0, 0, -4});
    CMyObj* vertex = AddOfKind(kPoint, {2.2, 0});
    CMyObj* circle = AddOfKind(kCircle, {0, 0});
    // The given point is a little outside the ellipse and is first brought to the vertex (2, 0).
    // The radius of curvature there is b^2 / a = 0.5, so the centre lies at 1.5.
    e->SetOsculatingCircle(vertex, circle);
    EXPECT_NEAR_POINT(circle->GetPoint(0), Ccmplx(1.5, 0), 1e-9); // a - b^2/a
    EXPECT_NEAR_POINT(circle->GetPoint(1), Ccmplx(2, 0), 1e-9);

    CMyObj* p = AddOfKind(kPoint, {1, 1});
    CMyObj* s1 = AddOfKind(kSegment, {0, 0});
    CMyObj* s2 = AddOfKind(kSegment, {0, 0});
    CGroupObj* group = NewGroup({s1, s2});
    e->SetConjugateDiameters(p, group);
    for (CMyObj* s : {s1, s2})
        for (int i = 0; i < 2; ++i)
            EXPECT_LT(Residual(*e, s->GetPoint(i)), 1e-9);
    // Each diameter is parallel to the tangents at the ends of the other.
    const Ccmplx d1 = s1->GetPoint(0), d2 = s2->GetPoint(1) - s2->GetPoint(0);
    // The first entry is a point of the conic and GetTangentPoint fills in a second point of the
    // tangent there. In this ellipse the tangent at an end in direction (1, 1) runs along (4, -1),
    // which is then the direction of the conjugate diameter; a cross product of 0 confirms the two
    // are parallel.
    Ccmplx tangent[2] = {d1, d1};
    e->GetTangentPoint(tangent);
    const Ccmplx t = tangent[1] - tangent[0];
    EXPECT_NEAR(t.x * d2.y - t.y * d2.x, 0, 1e-9);
}

} // namespace
