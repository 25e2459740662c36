// Transformations built from the tool's picks and from the wizard: the
// values each update writes, the maps of point pairs and their refusals,
// the triangle conjugations and the side-by-side repetition of a build.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "ConstructionTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/CmplxCrossRatio.h"
#include "figures/Conic.h"
#include "figures/Trans.h"
#include "kinds/TransformConstructions.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "core/Cmplx.h"

namespace {

using kindtest::Near;


// The held keys are kept outside the fixture because the key source is a plain function, which has
// no access to a fixture's members.
std::set<int> s_heldInTransformKinds;
bool HeldKeyInTransformKinds(int key) { return s_heldInTransformKinds.count(key) > 0; }

class TransformKindsTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        // The set outlives each test, so keys left in it by an earlier one are dropped before it
        // becomes the key source.
        s_heldInTransformKinds.clear();
        SetKeyStateSource(&HeldKeyInTransformKinds);
    }
    void TearDown() override
    {
        // Takes the test's function out again, so that later tests don't read keys from this set.
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }
    // Moves one point as an edit would: the new position and extent are in place before the
    // dependents are updated, because those read them. An object that no scheme holds has no
    // dependents to update.
    void Move(CMyObj* obj, int i, const Ccmplx& p)
    {
        obj->SetPoint(i, p);
        obj->RecalcExtent();
        CRect dirty;
        if (obj->m_scheme != nullptr)
            obj->m_scheme->UpdateDependents(&dirty, obj);
    }
    // The image of p under t, from an image point at start.
    Ccmplx Image(CTrans* t, const Ccmplx& p, const Ccmplx& start = Ccmplx(7, 7))
    {
        // Each call adds two points to the document, so counts of objects are to be compared
        // without a call to Image in between.
        CMyObj* source = Point(p);
        CMyObj* image = Point(start);
        // A point without an image stays at start. Tests recognise that case by getting (7, 7)
        // back, so start must not be a possible right answer.
        t->Map(source, &image, 1);
        return image->GetPoint(0, 0);
    }
    // Serves maps whose masters are all picked, and gives null when the build makes nothing or
    // something other than a map. Maps whose last point comes from the click call Build directly.
    CTrans* BuildMap(int kind, const std::vector<std::pair<CMyObj*, int>>& picks, int flags = 0)
    {
        Picks(picks);
        return dynamic_cast<CTrans*>(Build(kind, kind, Ccmplx(9, 9), flags));
    }
    static double Real(const CTrans* t, int i) { return t->m_params[i].GetReal(); }
    // A figure of the kind holding exactly the points.
    CMyObj* Polygon(int kind, const std::vector<Ccmplx>& pts)
    {
        CMyObj* obj = Figure(kind, {pts[0]});
        // The figure is made from one point only, so the array is enlarged before the loop writes
        // to the higher indices. The list of points must not be empty.
        if (auto* shape = dynamic_cast<CShapeObj*>(obj))
            shape->NewPointArray(static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i)
            obj->SetPoint(static_cast<int>(i), pts[i]);
        obj->RecalcExtent();
        return obj;
    }
};

// Weights each corner by the length of the opposite side. For (0, 0), (4, 0), (0, 3) the weights
// are 5, 3, 4, and the sum (12, 12) over 12 gives (1, 1). The corners must not all coincide, or
// the total length is zero.
Ccmplx Incentre(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    const double la = b.Distance(c), lb = c.Distance(a), lc = a.Distance(b);
    return (1.0 / (la + lb + lc)) * (la * a + lb * b + lc * c);
}

TEST_F(TransformKindsTest, TheTriangleConjugationsFixTheirCentresAndHaveNoImageOnTheSideLines)
{
    const Ccmplx a(0, 0), b(4, 0), c(1, 3);
    CMyObj* triangle = Figure(kTriangle, {a, b, c});
    const Ccmplx chosen(1.5, 1);
    CMyObj* p = Point(chosen);
    // Each conjugation has its own fixed point inside the triangle: the incentre for the isogonal
    // one, the centroid for the isotomic one and the picked point for the general one.
    const struct {
        int kind;
        bool withPoint;
        Ccmplx fixed;
    } cases[] = {
        {kIsogonal, false, Incentre(a, b, c)},
        {kIsotomic, false, (1.0 / 3) * (a + b + c)},
        {kIsogonalGeneral, true, chosen},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        // Only the general kind takes a second pick, the point it has to fix.
        CTrans* t = k.withPoint ? BuildMap(k.kind, {{triangle, 1}, {p, 1}}) : BuildMap(k.kind, {{triangle, 1}});
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_kind, k.kind);
        EXPECT_TRUE(Near(Image(t, k.fixed), k.fixed, 1e-7));
        // An involution: the image of the image is the point again.
        const Ccmplx q(2, 1);
        EXPECT_TRUE(Near(Image(t, Image(t, q)), q, 1e-7));
        // The vertex B, a point on side AB and a point on side AC. On the last, y = 3x holds, as
        // 1.5 = 3 * 0.5. The image must stay where it started.
        for (const Ccmplx& none : {b, Ccmplx(2, 0), Ccmplx(0.5, 1.5)})
            EXPECT_EQ(Image(t, none), Ccmplx(7, 7));
    }
}

TEST_F(TransformKindsTest, AConjugationTurnsLinesIntoConicsThroughTheVerticesAndBack)
{
    const Ccmplx v[3] = {{0, 0}, {4, 0}, {1, 3}};
    CMyObj* triangle = Figure(kTriangle, {v[0], v[1], v[2]});
    CTrans* t = BuildMap(kIsogonal, {{triangle, 1}});
    ASSERT_NE(t, nullptr);

    // The line y = 1 + 0.2x passes through none of the vertices.
    CMyObj* line = Figure(kLine, {{0, 1}, {1, 1.2}});
    CMyObj* image = AddToDocument(line->Clone());
    // Map gets the address of the pointer because the result may be of another class: the clone of
    // a line goes in and a conic comes out. The pointer has to be read again after the call.
    ASSERT_TRUE(t->Map(line, &image, 1));
    auto* conic = dynamic_cast<CConic*>(image);
    ASSERT_NE(conic, nullptr);
    EXPECT_TRUE(conic->ContainsPoints(v, 3));

    // That conic goes back to a line through the conjugates of its points.
    CMyObj* back = AddToDocument(image->Clone());
    ASSERT_TRUE(t->Map(image, &back, 1));
    EXPECT_EQ(back->m_kind, kLine);
    // The point (2, 1.4) is on the line, as 1 + 0.2 * 2 = 1.4, so its conjugate is on the conic.
    // Conjugating once more must lead to a point of the line that came back.
    const Ccmplx on = Image(t, Ccmplx(2, 1.4));
    const Ccmplx p0 = back->GetPoint(0, 0), p1 = back->GetPoint(1, 0);
    const Ccmplx reached = Image(t, on);
    // The cross product is zero when the point is on the line through p0 and p1. It isn't divided
    // by their distance, so the bound grows with that distance.
    EXPECT_NEAR((p1 - p0).x * (reached - p0).y - (p1 - p0).y * (reached - p0).x, 0.0, 1e-6);

    // A conic that misses the vertices is sampled, never left as a copy.
    auto* far = dynamic_cast<CConic*>(CreateObjectOfKind(kEllipse, &v[0], 0));
    ASSERT_NE(far, nullptr);
    // Read as x^2 + 0.25y^2 - 20x - 5y + 124 = 0, this is (x - 10)^2 + (y - 10)^2 / 4 = 1: an
    // ellipse about (10, 10) with half axes 1 and 2, well away from the triangle.
    const double k[6] = {1, 0.25, 0, -20, -5, 124};
    CConic* ellipse = far->SetFromCoefficients(k);
    // The call returns a pointer of its own. The test insists on the same object, because far is
    // what goes into the document and is mapped below.
    ASSERT_EQ(ellipse, far);
    AddToDocument(far);
    CMyObj* sampled = AddToDocument(far->Clone());
    ASSERT_TRUE(t->Map(far, &sampled, 1));
    EXPECT_EQ(sampled->m_kind, kMultiPolygon);
}

TEST_F(TransformKindsTest, PointPairMapsSendTheSourcesToTheTargetsOrRefuseCollinearPoints)
{
    const std::vector<Ccmplx> sources = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The first three pairs are a doubling, which would take (1, 1) to (2, 2). The fourth target
    // is (3, 3), so no affine map fits and the homography must really be projective.
    const std::vector<Ccmplx> targets = {{0, 0}, {2, 0}, {0, 2}, {3, 3}};
    std::vector<std::pair<CMyObj*, int>> picks;
    for (int k = 0; k < 4; ++k) {
        picks.push_back({Point(sources[k]), 1});
        // Sources and targets alternate, and the last target isn't picked: the click of the build
        // supplies it. That makes seven picks for eight points.
        if (k < 3)
            picks.push_back({Point(targets[k]), 1});
    }
    Picks(picks);
    CMyObj* last = Build(kHomography, kPoint, targets[3]);
    ASSERT_NE(last, nullptr);
    // Build returns the clicked point, while the map is the newest object in the document. It has
    // to be fetched before last is added, because last would then be the tail.
    CTrans* h = dynamic_cast<CTrans*>(m_doc->m_objects.GetTail());
    AddToDocument(last);
    EXPECT_EQ(last->GetPoint(0, 0), targets[3]);
    ASSERT_NE(h, nullptr);
    // Four sources and four targets; the clicked point counts as a master too.
    EXPECT_EQ(Record(h)->m_masters.GetCount(), 8);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Near(Image(h, sources[k]), targets[k], 1e-9)) << k;

    // The affinity takes three pairs.
    std::vector<std::pair<CMyObj*, int>> three(picks.begin(), picks.begin() + 5);
    // The first five picks are two full pairs and the third source; the click at (0, 2) completes
    // the third pair.
    Picks(three);
    CMyObj* third = Build(kAffinity, kPoint, targets[2]);
    ASSERT_NE(third, nullptr);
    CTrans* affinity = dynamic_cast<CTrans*>(m_doc->m_objects.GetTail());
    AddToDocument(third);
    ASSERT_NE(affinity, nullptr);
    // Three pairs fix the doubling, so (1, 1) goes to (2, 2) here, in contrast to the homography
    // above.
    EXPECT_TRUE(Near(Image(affinity, {1, 1}), {2, 2}));

    // Three collinear sources (or targets): message 865 and nothing made.
    const struct {
        int kind;
        std::vector<Ccmplx> pts;
        Ccmplx click;
    } refused[] = {
        {kHomography, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {0, 2}, {0, 1}}, {3, 3}},
        {kHomography, {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 2}, {1, 1}}, {3, 3}},
        {kAffinity, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}}, {2, 0}},
    };
    for (const auto& r : refused) {
        std::vector<std::pair<CMyObj*, int>> bad;
        for (const Ccmplx& q : r.pts)
            bad.push_back({Point(q), 1});
        Picks(bad);
        // Counted once the picked points exist, so equality afterwards means that neither a map
        // nor the clicked point was left behind.
        const int before = ObjectCount();
        // Cleared for each case, so the text read below can't be that of the case before.
        kvltest::Messages().Clear();
        EXPECT_EQ(Build(r.kind, kPoint, r.click), nullptr);
        EXPECT_EQ(ObjectCount(), before);
        EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(865));
    }
}

TEST_F(TransformKindsTest, AHomographyBuiltWithCtrlSendsTheFourthSourceToInfinity)
{
    const std::vector<Ccmplx> pts = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 1}};
    std::vector<std::pair<CMyObj*, int>> picks;
    for (const Ccmplx& q : pts)
        picks.push_back({Point(q), 1});
    Picks(picks);
    // The first three pairs send each point to itself. With the Ctrl flag the fourth source (1, 1)
    // gets no finite image, and the click at (1, 2) is not its target.
    CMyObj* last = Build(kHomography, kPoint, {1, 2}, kCtrlFlag);
    ASSERT_NE(last, nullptr);
    // As with the other homographies, the map is taken from the tail before the returned point is
    // added.
    auto* h = dynamic_cast<CTranSingular*>(m_doc->m_objects.GetTail());
    AddToDocument(last);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->IsSingular(Ccmplx(1, 1)));
    EXPECT_TRUE(Near(Image(h, {1, 0}), {1, 0}));
}

TEST_F(TransformKindsTest, AConicHomographyCarriesTheCircleOntoItselfAndFollowsThePoints)
{
    CMyObj* circle = Figure(kCircle, {{0, 0}, {1, 0}});
    // Both triples lie on the circle, each target a quarter turn on from its source. Three such
    // pairs settle a homography that keeps the circle, so the image of a fourth point can be
    // foretold.
    const Ccmplx from[3] = {{1, 0}, {0, 1}, {-1, 0}};
    const Ccmplx to[3] = {{0, 1}, {-1, 0}, {0, -1}};
    std::vector<std::pair<CMyObj*, int>> picks = {{circle, 1}};
    for (int k = 0; k < 3; ++k) {
        picks.push_back({Point(from[k]), 1});
        picks.push_back({Point(to[k]), 1});
    }
    Picks(picks);
    // The first kind says how the map depends on its masters and the second what object is made.
    // The result is an ordinary homography whose record remembers the conic construction.
    auto* t = dynamic_cast<CTrans*>(Build(kConicHomography, kHomography));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_kind, kHomography);
    EXPECT_EQ(Record(t)->m_depKind, kConicHomography);
    // The circle and the six points.
    EXPECT_EQ(Record(t)->m_masters.GetCount(), 7);
    // The quarter turn: it sends (0, -1) to (1, 0) as well.
    EXPECT_TRUE(Near(Image(t, {0, -1}), {1, 0}, 1e-9));
}

TEST_F(TransformKindsTest, UpdatesLeaveTheMapAsItWasForRecordsTheyDoNotHandle)
{
    std::vector<CMyObj*> points;
    CMyObjList masters;
    for (int k = 0; k < 5; ++k) {
        // The points (k, k * k) lie on a parabola, so they are distinct and no three are in line.
        // What the updates turn down is therefore the number of masters, five, and not their
        // position.
        points.push_back(Point(Ccmplx(k, k * k)));
        masters.AddTail(points.back());
    }
    CTrans* h = AddToDocument(CreateTransform(kHomography, Ccmplx()));
    ASSERT_NE(JoinSchemeMany(masters, h, kHomography, nullptr), nullptr);
    // A mark in the matrix: an update that reset it to the identity, or wrote anything else, would
    // show in the comparison.
    h->m_matrix(0, 2) = 5;
    const TMatrix<double> before = h->m_matrix;
    UpdateHomography(h);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(h->m_matrix.GetData()[k], before.GetData()[k]);

    CTrans* m = AddToDocument(CreateTransform(kMoebius, Ccmplx()));
    ASSERT_NE(JoinSchemeMany(masters, m, kMoebius, nullptr), nullptr);
    UpdateMoebius(m);
    // A new Moebius map has empty parameters until an update succeeds, so an empty one here shows
    // that nothing was written.
    EXPECT_EQ(m->m_params[0].GetType(), vntEmpty);
}

TEST_F(TransformKindsTest, MoebiusMapsFromThreePairsKeepTheirCoefficientsWhenPairsCoincide)
{
    // z -> 1/z from 1 -> 1, i -> -i, 2 -> 1/2.
    CMyObj* p1 = Point({1, 0});
    CMyObj* q1 = Point({1, 0});
    CMyObj* p2 = Point({0, 1});
    CMyObj* q2 = Point({0, -1});
    CMyObj* p3 = Point({2, 0});
    CMyObj* q3 = Point({0.5, 0});
    Picks({{p1, 1}, {q1, 1}, {p2, 1}, {q2, 1}, {p3, 1}, {q3, 1}});
    const int before = ObjectCount();
    // All six points are picked, so there is no clicked point to return. The build gives null
    // although it succeeds; the count of objects and the tail of the document tell that the map
    // was made.
    EXPECT_EQ(Build(kMoebius, kMoebius), nullptr);
    ASSERT_EQ(ObjectCount(), before + 1);
    auto* t = dynamic_cast<CTrans*>(m_doc->m_objects.GetTail());
    ASSERT_NE(t, nullptr);
    // A point outside the three pairs: 1/4 = 0.25 shows that the map as a whole is z -> 1/z.
    EXPECT_TRUE(Near(Image(t, {4, 0}), {0.25, 0}, 1e-9));

    const CVec<CVnt> kept = t->m_params;
    // The second target lands on the first at (1, 0), while their sources stay apart. No Moebius
    // map does that, so the update must leave all four coefficients as they were.
    Move(q2, 0, {1, 0}); // two targets coincide: no map
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t->m_params[i].GetPoint(), kept[i].GetPoint());
    EXPECT_TRUE(Near(Image(t, {4, 0}), {0.25, 0}, 1e-9));
}

TEST_F(TransformKindsTest, AMoebiusMapFixingTwoVerticesOfATriangle)
{
    const Ccmplx a(0, 0), b(2, 0), c(0, 2);
    CMyObj* triangle = Figure(kTriangle, {a, b, c});
    // The number in a pick counts vertices from 1, so 2 is B. The map fixes the picked vertex and
    // the next one, C, and sends the remaining vertex A to infinity.
    Picks({{triangle, 2}}); // picked at B
    auto* t = dynamic_cast<CTransMoeb*>(Build(kMoebiusFix, kMoebius));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_kind, kMoebius);
    EXPECT_EQ(Record(t)->m_depKind, kMoebiusFix);
    EXPECT_TRUE(Near(Image(t, b), b));
    EXPECT_TRUE(Near(Image(t, c), c));
    EXPECT_TRUE(t->IsSingular(a));

    std::vector<Ccmplx> corners;
    // Five corners on the unit circle, 72 degrees apart.
    for (int k = 0; k < 5; ++k)
        corners.push_back({std::cos(2 * kPi * k / 5), std::sin(2 * kPi * k / 5)});
    // A closed polygon of the regular polygons' kind stands for one.
    CMyObj* pentagon = Polygon(kCloPoly, corners);
    // The kind is changed by hand only after the points are set. The build then meets a regular
    // polygon with five corners and must refuse it.
    pentagon->m_kind = kRegPolygon;
    ASSERT_EQ(pentagon->GetPointCount(0), 5);
    Picks({{pentagon, 1}});
    const int before = ObjectCount();
    kvltest::Messages().Clear();
    EXPECT_EQ(Build(kMoebiusFix, kMoebius), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(1108));
}

TEST_F(TransformKindsTest, SignsReachOnlyTheValuesTakenFromFigures)
{
    CMyObj* centre = Point({0, 0});
    CMyObj* half = Value(0.5);
    CMyObj* one = Value(1.0);
    CMyObj* two = Figure(kSegment, {{0, 0}, {2, 0}});
    CMyObj* four = Figure(kSegment, {{0, 0}, {0, 4}});
    CMyObj* right = Figure(kTriangle, {{1, 0}, {0, 0}, {0, 1}});
    CMyObj* circle = Figure(kCircle, {{1, 1}, {1, 3}});
    // Two sides of lengths 2 and 4 give the ratio 0.5, the triangle's second vertex is a right
    // angle, and the circle has radius 2. Ctrl turns the sign of such measured values but not of a
    // number object. In a similarity it turns the ratio, value 2, and leaves the angle, value 1.
    const struct {
        const char* name;
        int kind;
        std::vector<std::pair<CMyObj*, int>> picks;
        int value;
        double size; // of the value without Ctrl
        int ctrlSign; // what Ctrl multiplies it by
    } cases[] = {
        {"homothety, two sides", kHomothety, {{centre, 1}, {two, 1}, {four, 1}}, 1, 0.5, -1},
        {"homothety, a number", kHomothety, {{centre, 1}, {half, 1}}, 1, 0.5, 1},
        {"rotation, a number", kRotation, {{centre, 1}, {one, 1}}, 1, 1.0, 1},
        {"rotation, a vertex", kRotation, {{centre, 1}, {right, 2}}, 1, kPi / 2, -1},
        {"similarity, vertex and sides", kSimilarity, {{centre, 1}, {right, 2}, {two, 1}, {four, 1}}, 2, 0.5, -1},
        {"similarity angle, vertex", kSimilarity, {{centre, 1}, {right, 2}, {two, 1}, {four, 1}}, 1, kPi / 2, 1},
        {"inversion", kInversion, {{circle, 1}}, 1, 2.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTrans* plain = BuildMap(c.kind, c.picks);
        CTrans* ctrl = BuildMap(c.kind, c.picks, kCtrlFlag);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(ctrl, nullptr);
        // Only the size is fixed here, since the sign of a measured angle depends on the sense of
        // the figure. The next check compares the Ctrl map with the plain one, sign included.
        EXPECT_NEAR(std::fabs(Real(plain, c.value)), c.size, 1e-9);
        EXPECT_NEAR(Real(ctrl, c.value), c.ctrlSign * Real(plain, c.value), 1e-9);
    }
}

TEST_F(TransformKindsTest, ReflexionTranslationAndSymmetryFollowTheirMasters)
{
    CMyObj* side = Figure(kSegment, {{0, 0}, {1, 0}});
    CTrans* mirror = BuildMap(kReflexion, {{side, 1}});
    CTrans* shift = BuildMap(kTranslation, {{side, 1}});
    // The same segment with the Ctrl flag shifts the opposite way, by (-1, 0).
    CTrans* back = BuildMap(kTranslation, {{side, 1}}, kCtrlFlag);
    CMyObj* centre = Point({1, 1});
    CTrans* half = BuildMap(kSymmetry, {{centre, 1}});
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(Near(Image(mirror, {2, 3}), {2, -3}));
    EXPECT_TRUE(Near(Image(shift, {2, 3}), {3, 3}));
    EXPECT_TRUE(Near(Image(back, {2, 3}), {1, 3}));
    EXPECT_TRUE(Near(Image(half, {2, 3}), {0, -1}));
    // The segment now runs from (0, 0) to (0, 1): the mirror becomes the line x = 0 and the shift
    // becomes (0, 1). The expected images follow from these new positions.
    Move(side, 1, {0, 1});
    Move(centre, 0, {0, 0});
    EXPECT_TRUE(Near(Image(mirror, {2, 3}), {-2, 3}));
    EXPECT_TRUE(Near(Image(shift, {2, 3}), {2, 4}));
    EXPECT_TRUE(Near(Image(half, {2, 3}), {-2, -3}));
}

TEST_F(TransformKindsTest, PerspectivitiesAndAffineReflexions)
{
    CMyObj* centre = Point({0, 0});
    CMyObj* axis = Figure(kLine, {{1, -1}, {1, 1}});
    CTrans* harmonic = BuildMap(kPerspectivity, {{centre, 1}, {axis, 1}});
    ASSERT_NE(harmonic, nullptr);
    const Ccmplx p(3, 1);
    EXPECT_TRUE(Near(Image(harmonic, Image(harmonic, p)), p, 1e-9));
    // The identity would pass the check above as well, so the point must also be seen to move.
    EXPECT_FALSE(Near(Image(harmonic, p), p, 1e-3));

    // With ratio 2: P = (3, 0) on the line through O and F = (1, 0).
    CMyObj* two = Value(2.0);
    CTrans* doubled = BuildMap(kPerspectivity, {{two, 1}, {centre, 1}, {axis, 1}});
    ASSERT_NE(doubled, nullptr);
    // The four points in line are the centre, the foot on the axis, the source and its image.
    // CrossRatio puts its result in the fifth place, which must be the ratio 2 picked for the map.
    Ccmplx z[5] = {{0, 0}, {1, 0}, {3, 0}, Image(doubled, {3, 0}), {}};
    ASSERT_TRUE(CrossRatio(z));
    EXPECT_TRUE(Near(z[4], {2, 0}, 1e-9));

    CMyObj* mirror = Figure(kSegment, {{0, 0}, {1, 0}});
    CMyObj* direction = Figure(kSegment, {{0, 1}, {0, 2}});
    CTrans* skew = BuildMap(kAffineReflexion, {{mirror, 1}, {direction, 1}});
    ASSERT_NE(skew, nullptr);
    // The mirror is the x axis and the direction is vertical, so this is an ordinary reflection
    // and (3, 1) goes to (3, -1).
    EXPECT_TRUE(Near(Image(skew, {3, 1}), {3, -1}));
    const TMatrix<double> kept = skew->m_matrix;
    // The direction now runs from (0, 1) to (1, 1). Along it no point ever reaches the other side
    // of the mirror, so there is no such reflection and the matrix must stay as it was.
    Move(direction, 1, {1, 1}); // parallel to the mirror
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(skew->m_matrix.GetData()[k], kept.GetData()[k]);

    // Both sides of one figure make one master.
    CMyObj* corner = Figure(kTriangle, {{0, 0}, {4, 0}, {0, 4}});
    // Side 1 lies on the x axis and side 3 on the y axis, which serve as mirror and direction. The
    // triangle is picked twice but may enter the record only once.
    CTrans* own = BuildMap(kAffineReflexion, {{corner, 1}, {corner, 3}});
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Record(own)->m_masters.GetCount(), 1);
    EXPECT_TRUE(Near(Image(own, {0, 4}), {0, -4}));
}

TEST_F(TransformKindsTest, TheWizardBuildersMakeTheirMapsWithFreeMasters)
{
    // A quarter turn about the origin; its sense is that of the angle
    // object's vertex angle.
    CTrans* rotation = dynamic_cast<CTrans*>(DefineRotation());
    ASSERT_NE(rotation, nullptr);
    EXPECT_TRUE(Near(rotation->m_params[0].GetPoint(), {0, 0}));
    EXPECT_NEAR(std::fabs(Real(rotation, 1)), kPi / 2, 1e-12);
    // (1, 0) goes to (cos t, sin t). The angle t may be plus or minus a quarter turn, so the
    // expected point is worked out from the stored value.
    EXPECT_TRUE(Near(Image(rotation, {1, 0}), {0, std::sin(Real(rotation, 1))}));

    CTrans* homography = dynamic_cast<CTrans*>(DefineHomography());
    ASSERT_NE(homography, nullptr);
    // One number object for each entry of the 3 by 3 matrix, which starts as the identity.
    EXPECT_EQ(Record(homography)->m_masters.GetCount(), 9);
    EXPECT_TRUE(Near(Image(homography, {2, 3}), {2, 3}));
    auto* corner = dynamic_cast<CMyList*>(GetObjectAt(Record(homography)->m_masters, 2));
    ASSERT_NE(corner, nullptr);
    // Master 2 is the last entry of the first row, the shift along x. The value is written
    // directly into the object, so the dependents have to be updated by hand before (2, 3) goes to
    // (3, 3).
    corner->m_values[0] = CVnt(1.0);
    CRect dirty;
    corner->m_scheme->UpdateDependents(&dirty, corner);
    EXPECT_TRUE(Near(Image(homography, {2, 3}), {3, 3}));

    // The images show the default numbers: the homothety halves, the similarity makes a quarter
    // turn and multiplies by 1.5, and the inversion takes 2 to 1/2, as the unit circle does. For
    // the Moebius map, (0.2, -0.4) is 1 / (1 + 2i).
    const struct {
        const char* name;
        CMyObj* (*define)();
        Ccmplx from, to;
    } cases[] = {
        {"reflexion", &DefineReflexion, {2, 3}, {2, -3}},
        {"translation", &DefineTranslation, {2, 3}, {3, 3}},
        {"symmetry", &DefineSymmetry, {2, 3}, {-2, -3}},
        {"homothety", &DefineHomothety, {2, 4}, {1, 2}},
        {"similarity", &DefineSimilarity, {2, 0}, {0, 3}},
        {"inversion", &DefineInversion, {2, 0}, {0.5, 0}},
        {"moebius", &DefineMoebius, {1, 0}, {0.2, -0.4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = dynamic_cast<CTrans*>(c.define());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(Near(Image(t, c.from), c.to, 1e-9));
    }
}

// The number boxes of a defined map stand in a column below the map's box.
TEST_F(TransformKindsTest, DefinedMapsStackTheirNumbersBelowTheMap)
{
    const auto topLeft = [](CMyObj* obj) {
        CRect r;
        obj->GetScreenRect(&r);
        return r.TopLeft();
    };
    const auto bottomLeft = [](CMyObj* obj) {
        CRect r;
        obj->GetScreenRect(&r);
        return CPoint(r.left, r.bottom);
    };
    const struct {
        const char* name;
        CMyObj* (*define)();
        int numbers;
    } cases[] = {{"homothety", &DefineHomothety, 1}, {"similarity", &DefineSimilarity, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMyObj* t = c.define();
        ASSERT_NE(t, nullptr);
        // Each box is compared with the one before it, starting from the map itself, so the checks
        // together cover the whole column.
        CMyObj* above = t;
        for (int i = 1; i <= c.numbers; ++i) {
            // The numbers start at index 1 of the masters, behind the master at index 0.
            CMyObj* number = GetObjectAt(Record(t)->m_masters, i);
            ASSERT_NE(dynamic_cast<CMyList*>(number), nullptr);
            EXPECT_EQ(topLeft(number), bottomLeft(above)) << i;
            above = number;
        }
    }
}

TEST_F(TransformKindsTest, ARepeatedBuildRunsOverEverySideOnlyWithCtrlHeld)
{
    // A lambda without captures can use a static local, and the callback gets no captures to carry
    // the list in. The list therefore lives on between cases and is cleared in the loop.
    static std::vector<int> sides;
    const SideCallback note = [](void*, int side, int) -> CMyObj* {
        sides.push_back(side);
        // Returning null must not stop the repetition: the closed figure still has to be visited
        // on all four sides.
        return nullptr;
    };
    CMyObj* quad = Figure(kQuadrangle, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    CMyObj* open = Polygon(kPoly, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // With Ctrl a closed figure of four points has the sides 0 to 3, and an open one only 0 to 2,
    // as no side joins its ends. Without Ctrl, or for an object without sides, the callback runs
    // once with the side 5 that was passed in.
    const struct {
        CMyObj* object;
        bool ctrl;
        std::vector<int> expected;
    } cases[] = {
        {quad, true, {0, 1, 2, 3}},
        {open, true, {0, 1, 2}},
        {quad, false, {5}},
        {Point({0, 0}), true, {5}},
    };
    for (const auto& c : cases) {
        sides.clear();
        // The key set carries over between cases too. It is emptied and filled before the call,
        // because the build asks for the key state while it runs.
        s_heldInTransformKinds.clear();
        if (c.ctrl)
            s_heldInTransformKinds.insert(kVirtualKeyControl);
        BuildOverPolygonSides(note, c.object, nullptr, 5, 0);
        EXPECT_EQ(sides, c.expected);
    }
}

} // namespace
