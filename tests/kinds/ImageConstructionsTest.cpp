// The images of points under maps picked directly, images and orbits under
// transformation objects, copies, the circles of inversion and the objects
// associated with a transformation: each follows its masters, at sizes
// from 1e-3 to 1e4 and far from the origin, and an image that does not
// exist is hidden and comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Arc.h"
#include "figures/Trans.h"
#include "kinds/ImageConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

std::set<int> s_heldInImages;
bool HeldKeyInImages(int key) { return s_heldInImages.count(key) > 0; }

class ImageConstructionsTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        s_heldInImages.clear();
        SetKeyStateSource(&HeldKeyInImages);
    }
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }
    static void SetValue(CMyObj* list, double v)
    {
        auto* l = dynamic_cast<CMyList*>(list);
        ASSERT_NE(l, nullptr);
        l->m_values.RemoveAll();
        l->m_values.Add(CVnt(v));
    }
    void Recompute(CMyObj* master)
    {
        CRect dirty;
        ASSERT_NE(master->m_scheme, nullptr);
        master->m_scheme->UpdateDependents(&dirty, master);
    }
    // A number holding an integer, as a typed constant does.
    CMyObj* Integer(int n)
    {
        const Ccmplx at(5, 5);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->InitFromValue(CVnt(n));
        return AddToDocument(list);
    }
    CTrans* Transform(int kind, const CVec<CVnt>& values)
    {
        const Ccmplx at(0, 0);
        CTrans* t = CreateTransform(kind, at);
        EXPECT_NE(t, nullptr);
        t->SetParameters(values);
        t->UpdateFromParameters();
        AddToDocument(t);
        return t;
    }
};

// The figure's scale and where it stands.
struct Placement {
    double size;
    Ccmplx offset;
};

const Placement kPlacements[] = {
    {1e-3, {0, 0}}, {1e-3, {412.5, -97.25}}, {1, {0, 0}}, {1, {-3.5e3, 2.25e3}}, {1e4, {0, 0}}, {1e4, {7.5e4, 3e4}},
};

Ccmplx At(const Placement& p, const Ccmplx& unit) { return p.offset + p.size * unit; }

double Tolerance(const Placement& p) { return 1e-9 * (p.size + p.offset.Abs()); }

TEST_F(ImageConstructionsTest, PointImagesFollowTheirMastersAtEverySize)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(pl.size);
        SCOPED_TRACE(pl.offset.x);
        const double tol = Tolerance(pl);
        CMyObj* c = Point(At(pl, {1, 1}));
        CMyObj* x = Point(At(pl, {3, 2}));
        CMyObj* mirror = Figure(kSegment, {At(pl, {0, -1}), At(pl, {4, 1})});

        Picks({{mirror, 1}, {x, 1}});
        CMyObj* reflected = Build(kReflected, kPoint);
        Picks({{c, 1}, {x, 1}});
        CMyObj* symmetric = Build(kSymmetric, kPoint);
        CMyObj* angle = Value(kPi / 2);
        Picks({{c, 1}, {angle, 1}, {x, 1}});
        CMyObj* rotated = Build(kRotated, kPoint);
        CMyObj* two = Value(2);
        Picks({{c, 1}, {two, 1}, {x, 1}});
        CMyObj* homothetic = Build(kHomothetic, kPoint);
        s_heldInImages.insert(kVirtualKeyF2);
        CMyObj* opposite = Build(kHomothetic, kPoint);
        s_heldInImages.clear();
        ASSERT_NE(reflected, nullptr);
        ASSERT_NE(symmetric, nullptr);
        ASSERT_NE(rotated, nullptr);
        ASSERT_NE(homothetic, nullptr);
        ASSERT_NE(opposite, nullptr);

        // X moved: every image worked out apart.
        const Ccmplx moved = At(pl, {-2, 5});
        MovePoints(x, {moved});
        const Ccmplx centre = At(pl, {1, 1});
        const Ccmplx a = At(pl, {0, -1});
        const Ccmplx d = At(pl, {4, 1}) - a;
        const double t = ((moved - a).x * d.x + (moved - a).y * d.y) / (d.x * d.x + d.y * d.y);
        const Ccmplx foot = a + t * d;
        EXPECT_TRUE(Near(reflected->GetPoint(0), 2.0 * foot - moved, tol));
        EXPECT_TRUE(Near(symmetric->GetPoint(0), 2.0 * centre - moved, tol));
        const Ccmplx v = moved - centre;
        EXPECT_TRUE(Near(rotated->GetPoint(0), centre + Ccmplx(-v.y, v.x), tol));
        EXPECT_TRUE(Near(homothetic->GetPoint(0), centre + 2.0 * v, tol));
        EXPECT_TRUE(Near(opposite->GetPoint(0), centre - 2.0 * v, tol));

        // The centre moved, and the numbers changed.
        const Ccmplx centre2 = At(pl, {-1, 0});
        MovePoints(c, {centre2});
        SetValue(angle, kPi);
        Recompute(angle);
        SetValue(two, 0.5);
        Recompute(two);
        EXPECT_TRUE(Near(rotated->GetPoint(0), 2.0 * centre2 - moved, tol));
        EXPECT_TRUE(Near(homothetic->GetPoint(0), centre2 + 0.5 * (moved - centre2), tol));
        EXPECT_TRUE(Near(opposite->GetPoint(0), centre2 - 0.5 * (moved - centre2), tol));
    }
}

TEST_F(ImageConstructionsTest, AHomothetyByTwoSidesTakesTheirRatioAndF2ItsOpposite)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(pl.size);
        const double tol = Tolerance(pl);
        CMyObj* c = Point(At(pl, {0, 0}));
        CMyObj* x = Point(At(pl, {2, 1}));
        CMyObj* three = Figure(kSegment, {At(pl, {0, 5}), At(pl, {3, 5})});
        CMyObj* six = Figure(kSegment, {At(pl, {0, 7}), At(pl, {0, 13})});
        Picks({{c, 1}, {three, 1}, {six, 1}, {x, 1}});
        CMyObj* half = Build(kHomothetic, kPoint);
        s_heldInImages.insert(kVirtualKeyF2);
        CMyObj* minusHalf = Build(kHomothetic, kPoint);
        s_heldInImages.clear();
        ASSERT_NE(half, nullptr);
        ASSERT_NE(minusHalf, nullptr);
        EXPECT_TRUE(Near(half->GetPoint(0), At(pl, {1, 0.5}), tol));
        EXPECT_TRUE(Near(minusHalf->GetPoint(0), At(pl, {-1, -0.5}), tol));
        // A side of no length gives no ratio: the image is hidden, and
        // comes back with the side.
        MovePoints(six, {At(pl, {0, 7}), At(pl, {0, 7})});
        EXPECT_TRUE(half->IsSuppressed());
        MovePoints(six, {At(pl, {0, 7}), At(pl, {0, 10})});
        EXPECT_FALSE(half->IsSuppressed());
        EXPECT_TRUE(Near(half->GetPoint(0), At(pl, {2, 1}), tol));
    }
}

TEST_F(ImageConstructionsTest, AnInversionSendsDistanceOneToFourAndHidesTheCentresImage)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(pl.size);
        const double tol = Tolerance(pl);
        const Ccmplx o = At(pl, {0, 0});
        CMyObj* circle = Figure(kCircle, {o, At(pl, {2, 0})});
        CMyObj* x = Point(At(pl, {0.6, 0.8}));
        Picks({{circle, 1}, {x, 1}});
        CMyObj* image = Build(kInverted, kPoint);
        s_heldInImages.insert(kVirtualKeyF2);
        CMyObj* opposite = Build(kInverted, kPoint);
        s_heldInImages.clear();
        CMyObj* centre = Point(o);
        CMyObj* minusTwo = Value(-2 * pl.size);
        Picks({{centre, 1}, {minusTwo, 1}, {x, 1}});
        CMyObj* negative = Build(kInverted, kPoint);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(opposite, nullptr);
        ASSERT_NE(negative, nullptr);
        const Ccmplx onRay = At(pl, {2.4, 3.2}); // distance 4 on the ray of (0.6, 0.8)
        EXPECT_TRUE(Near(image->GetPoint(0), onRay, tol));
        EXPECT_TRUE(Near(opposite->GetPoint(0), 2.0 * o - onRay, tol));
        EXPECT_TRUE(Near(negative->GetPoint(0), 2.0 * o - onRay, tol));

        // X onto the centre: no image, never a point at infinity; away
        // again, the image comes back.
        MovePoints(x, {o});
        for (CMyObj* obj : {image, opposite, negative}) {
            EXPECT_TRUE(obj->IsSuppressed());
            EXPECT_TRUE(IsFinitePoint(obj->GetPoint(0)));
        }
        MovePoints(x, {At(pl, {0, -1})});
        EXPECT_FALSE(image->IsSuppressed());
        EXPECT_TRUE(Near(image->GetPoint(0), At(pl, {0, -4}), tol));
    }
}

TEST_F(ImageConstructionsTest, AnOrbitUnderAQuarterTurnAndItsCounts)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(pl.size);
        const double tol = Tolerance(pl);
        const Ccmplx o = At(pl, {0, 0});
        CVec<CVnt> values;
        values.Add(CVnt(o));
        values.Add(CVnt(kPi / 2));
        CTrans* turn = Transform(kRotation, values);
        CMyObj* four = Integer(4);
        CMyObj* p = Point(At(pl, {3, 1}));
        Picks({{turn, 1}, {four, 1}, {p, 1}});
        CGroupObj* orbit = AsGroup(Build(kOrbit, kOrbit));
        ASSERT_NE(orbit, nullptr);
        ASSERT_EQ(orbit->m_members.GetCount(), 4);
        const Ccmplx expected[4] = {At(pl, {-1, 3}), At(pl, {-3, -1}), At(pl, {1, -3}), At(pl, {3, 1})};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(orbit->GetMember(k)->GetPoint(0), expected[k], tol)) << k;
        MovePoints(p, {At(pl, {2, 0})});
        EXPECT_TRUE(Near(orbit->GetMember(0)->GetPoint(0), At(pl, {0, 2}), tol));
        EXPECT_TRUE(Near(orbit->GetMember(3)->GetPoint(0), At(pl, {2, 0}), tol));

        // A count of 0 shows no member; 2 shows two; a count beyond the
        // bound is refused and the orbit kept as it was.
        dynamic_cast<CMyList*>(four)->m_values[0] = CVnt(0);
        Recompute(four);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(orbit->GetMember(k)->IsSuppressed()) << k;
        dynamic_cast<CMyList*>(four)->m_values[0] = CVnt(2);
        Recompute(four);
        EXPECT_FALSE(orbit->GetMember(1)->IsSuppressed());
        EXPECT_TRUE(orbit->GetMember(2)->IsSuppressed());
        dynamic_cast<CMyList*>(four)->m_values[0] = CVnt(kMaxOrbitMembers + 1);
        Recompute(four);
        EXPECT_EQ(orbit->m_members.GetCount(), 4);
        EXPECT_FALSE(orbit->GetMember(1)->IsSuppressed());
    }
}

TEST_F(ImageConstructionsTest, AnOrbitCountBelowOneOrBeyondTheBoundBuildsNothing)
{
    CVec<CVnt> values;
    values.Add(CVnt(Ccmplx(0, 0)));
    values.Add(CVnt(1.0));
    CTrans* turn = Transform(kRotation, values);
    CMyObj* p = Point({1, 1});
    for (int n : {0, -3, kMaxOrbitMembers + 1}) {
        SCOPED_TRACE(n);
        CMyObj* count = Integer(n);
        const int before = ObjectCount();
        Picks({{turn, 1}, {count, 1}, {p, 1}});
        EXPECT_EQ(Build(kOrbit, kOrbit), nullptr);
        EXPECT_EQ(ObjectCount(), before);
    }
}

TEST_F(ImageConstructionsTest, AnOrbitOfACircleNeedsAMapThatKeepsCircles)
{
    CMyObj* circle = Figure(kCircle, {{1, 1}, {2, 1}});
    CMyObj* three = Integer(3);
    CVec<CVnt> inversion;
    inversion.Add(CVnt(Ccmplx(0, 0)));
    inversion.Add(CVnt(2.0));
    CTrans* invert = Transform(kInversion, inversion);
    Picks({{invert, 1}, {three, 1}, {circle, 1}});
    EXPECT_EQ(Build(kOrbit, kOrbit), nullptr);

    CVec<CVnt> homothety;
    homothety.Add(CVnt(Ccmplx(0, 0)));
    homothety.Add(CVnt(2.0));
    CTrans* grow = Transform(kHomothety, homothety);
    Picks({{grow, 1}, {three, 1}, {circle, 1}});
    CGroupObj* orbit = AsGroup(Build(kOrbit, kOrbit));
    ASSERT_NE(orbit, nullptr);
    ASSERT_EQ(orbit->m_members.GetCount(), 3);
    EXPECT_TRUE(Near(orbit->GetMember(2)->GetPoint(0), {8, 8}));
    EXPECT_NEAR((orbit->GetMember(2)->GetPoint(1) - orbit->GetMember(2)->GetPoint(0)).Abs(), 8, 1e-9);
}

TEST_F(ImageConstructionsTest, ACopyKeepsItsPlaceAndTakesItsSourcesShapeAndCount)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(pl.size);
        const double tol = Tolerance(pl);
        CMyObj* source = Figure(kTriangle, {At(pl, {0, 0}), At(pl, {4, 0}), At(pl, {0, 3})});
        Picks({{source, 1}});
        CMyObj* copy = Build(kCopy, kCopy);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->m_scheme, nullptr);
        const Ccmplx s0 = copy->GetPoint(0);
        const Ccmplx s1 = copy->GetPoint(1);
        // The source grows to twice its size: the copy keeps its first point
        // and the direction of its first side.
        MovePoints(source, {At(pl, {0, 0}), At(pl, {0, 8}), At(pl, {-6, 0})});
        EXPECT_TRUE(Near(copy->GetPoint(0), s0, tol));
        const Ccmplx dir = (s1 - s0) / Ccmplx((s1 - s0).Abs(), 0);
        EXPECT_TRUE(Near(copy->GetPoint(1), s0 + 8 * pl.size * dir, tol));
        EXPECT_NEAR((copy->GetPoint(2) - copy->GetPoint(1)).Abs(), 10 * pl.size, tol);
    }
}

TEST_F(ImageConstructionsTest, ACopyOfAPolygonThatLosesVerticesNeverReadsPastThem)
{
    CMyObj* source = Figure(kPoly, {{0, 0}});
    auto* shape = dynamic_cast<CShapeObj*>(source);
    ASSERT_NE(shape, nullptr);
    shape->NewPointArray(5);
    const Ccmplx five[5] = {{0, 0}, {2, 0}, {3, 2}, {1, 3}, {-1, 2}};
    for (int i = 0; i < 5; ++i)
        source->SetPoint(i, five[i]);
    source->RecalcExtent();
    Picks({{source, 1}});
    CMyObj* copy = Build(kCopy, kCopy);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetPointCount(0), 5);
    shape->m_count = 3;
    Recompute(source);
    EXPECT_EQ(copy->GetPointCount(0), 3);
    EXPECT_NEAR((copy->GetPoint(2) - copy->GetPoint(1)).Abs(), (five[2] - five[1]).Abs(), 1e-9);
    shape->m_count = 5;
    Recompute(source);
    EXPECT_EQ(copy->GetPointCount(0), 5);
    EXPECT_NEAR((copy->GetPoint(4) - copy->GetPoint(3)).Abs(), (five[4] - five[3]).Abs(), 1e-9);
}

// A mirror turns an arc round: its image runs the other way, with its angle
// negated once, through the mirror image of its middle. A new image is the
// image it stays after its source moves, at every size.
TEST_F(ImageConstructionsTest, AnArcsImageInAMirrorIsTheSameNewAndAfterItsSourceMoves)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(testing::Message() << "size " << pl.size << " at (" << pl.offset.x << ", " << pl.offset.y << ")");
        const double tol = Tolerance(pl);
        const Ccmplx a = At(pl, {0, -1}), b = At(pl, {4, 1});
        CVec<CVnt> values;
        values.Add(CVnt(a));
        values.Add(CVnt(b));
        CTrans* mirror = Transform(kReflexion, values);
        mirror->MakeCurrent();
        const Ccmplx centre = At(pl, {1, 2});
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &centre, 0));
        ASSERT_NE(arc, nullptr);
        arc->SetByMiddleDirection(centre, At(pl, {3, 2}), At(pl, {2, 3}));
        arc->RecalcExtent();
        AddToDocument(arc);
        Picks({{arc, 1}});
        auto* image = dynamic_cast<CArcObj*>(Build(kTransImage, kTransImage));
        ASSERT_NE(image, nullptr);
        const double angle = image->m_angle;
        EXPECT_NEAR(angle, -arc->m_angle, 1e-9);
        const Ccmplx d = b - a;
        const Ccmplx m = arc->GetPoint(3, 0);
        const double t = Dot(m - a, d) / Dot(d, d);
        EXPECT_TRUE(Near(image->GetPoint(3, 0), 2.0 * (a + t * d) - m, tol));
        std::vector<Ccmplx> fresh;
        for (int i = 0; i < 4; ++i)
            fresh.push_back(image->GetPoint(i, 0));

        std::vector<Ccmplx> same;
        for (int i = 0; i < arc->GetPointCount(0); ++i)
            same.push_back(arc->GetPoint(i, 0));
        MovePoints(arc, same);
        EXPECT_NEAR(image->m_angle, angle, 1e-9);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(image->GetPoint(i, 0), fresh[static_cast<size_t>(i)], tol)) << "point " << i;
    }
}

// The image the current transformation made of source: the object that
// holds the image's record, whichever object took its place.
CMyObj* ImageOf(CKorvalineDoc& doc, CMyObj* map, CMyObj* source)
{
    for (CMyObj* obj : ObjectListToVector(doc.m_objects)) {
        const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
        if (record != nullptr && record->m_depKind == kTransImage && record->m_masters.GetHead() == map &&
            record->m_masters.GetTail() == source)
            return obj;
    }
    return nullptr;
}

// The image of the circle (c, s) under the inversion in (o, r), r negative
// for the inversion followed by the half turn about o: a circle.
::testing::AssertionResult IsInvertedCircle(CMyObj* image, const Ccmplx& c, double s, const Ccmplx& o, double r,
                                            double tol)
{
    if (image == nullptr || image->m_kind != kCircle)
        return ::testing::AssertionFailure() << "the image is no circle";
    const double k = (r < 0 ? -1 : 1) * r * r / ((c - o).Abs() * (c - o).Abs() - s * s);
    const Ccmplx centre = image->GetPoint(0, 0);
    const double radius = (image->GetPoint(1, 0) - centre).Abs();
    const Ccmplx expected = o + k * (c - o);
    if ((centre - expected).Abs() > tol || std::fabs(radius - std::fabs(k) * s) > tol)
        return ::testing::AssertionFailure() << "centre (" << centre.x << ", " << centre.y << ") radius " << radius
                                             << " instead of (" << expected.x << ", " << expected.y << ") radius "
                                             << std::fabs(k) * s;
    return ::testing::AssertionSuccess();
}

// The image is a line of two distinct points, each at the signed distance
// d from o along the unit normal n.
::testing::AssertionResult IsLineAt(CMyObj* image, const Ccmplx& o, const Ccmplx& n, double d, double tol)
{
    if (image == nullptr || image->m_kind != kLine)
        return ::testing::AssertionFailure() << "the image is no line";
    const Ccmplx a = image->GetPoint(0, 0), b = image->GetPoint(1, 0);
    if ((b - a).Abs() <= tol)
        return ::testing::AssertionFailure() << "the line's points coincide";
    for (const Ccmplx& p : {a, b})
        if (std::fabs(Dot(p - o, n) - d) > tol)
            return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") lies " << Dot(p - o, n) - d
                                                 << " off the line";
    return ::testing::AssertionSuccess();
}

// The inversion made from a circle maps a circle to a circle, a circle
// through its centre to a line, a line through its centre to itself and
// another line to a circle through the centre; each image follows its
// source and the circle of inversion, at every size and away from the
// origin, and turns from circle to line and back as its source passes
// through the centre.
TEST_F(ImageConstructionsTest, TheInversionInACircleMapsCirclesAndLinesAndItsImagesFollowAtEverySize)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(testing::Message() << "size " << pl.size << " at (" << pl.offset.x << ", " << pl.offset.y << ")");
        FreshDocument();
        const double size = pl.size;
        // Against the figure, whose images reach ten times its size.
        const double tol = 10 * Tolerance(pl);
        Ccmplx o = At(pl, {1, 2});
        double r = 2 * size;
        CMyObj* mirror = Figure(kCircle, {o, o + Ccmplx(r, 0)});
        Picks({{mirror, 1}});
        auto* inversion = dynamic_cast<CTrans*>(Build(kInversion, kInversion));
        ASSERT_NE(inversion, nullptr);
        ASSERT_EQ(inversion->m_kind, kInversion);
        inversion->MakeCurrent();

        const Ccmplx c = At(pl, {5, 3});
        const double s = 1.5 * size;
        CMyObj* source = Figure(kCircle, {c, c + Ccmplx(s, 0)});
        Picks({{source, 1}});
        ASSERT_NE(Build(kTransImage, kTransImage), nullptr);
        EXPECT_TRUE(IsInvertedCircle(ImageOf(*m_doc, inversion, source), c, s, o, r, tol));

        // Through the centre (5 sizes from it, of radius 5): the line at
        // r^2 / 10 from the centre, square to the way to the circle's centre.
        const Ccmplx through = At(pl, {4, 6});
        MovePoints(source, {through, through + Ccmplx(5 * size, 0)});
        EXPECT_TRUE(IsLineAt(ImageOf(*m_doc, inversion, source), o, {0.6, 0.8}, r * r / (10 * size), tol));
        MovePoints(source, {c, c + Ccmplx(s, 0)});
        EXPECT_TRUE(IsInvertedCircle(ImageOf(*m_doc, inversion, source), c, s, o, r, tol));

        // The circle of inversion moved and grown.
        o = At(pl, {-1, 1});
        r = 3 * size;
        MovePoints(mirror, {o, o + Ccmplx(r, 0)});
        EXPECT_TRUE(IsInvertedCircle(ImageOf(*m_doc, inversion, source), c, s, o, r, tol));

        // A line through the centre is its own image; the line 2 sizes
        // above it becomes the circle through the centre of radius r^2 / 4.
        CMyObj* line = Figure(kLine, {o + size * Ccmplx(-2, -1), o + size * Ccmplx(4, 2)});
        Picks({{line, 1}});
        ASSERT_NE(Build(kTransImage, kTransImage), nullptr);
        const Ccmplx across = Ccmplx(-1, 2) / Ccmplx(std::sqrt(5.0), 0);
        EXPECT_TRUE(IsLineAt(ImageOf(*m_doc, inversion, line), o, across, 0, tol));
        MovePoints(line, {o + size * Ccmplx(-3, 2), o + size * Ccmplx(5, 2)});
        CMyObj* image = ImageOf(*m_doc, inversion, line);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->m_kind, kCircle);
        const double rho = r * r / (4 * size);
        EXPECT_TRUE(Near(image->GetPoint(0, 0), o + Ccmplx(0, rho), tol));
        EXPECT_NEAR((image->GetPoint(1, 0) - image->GetPoint(0, 0)).Abs(), rho, tol);

        // Built with Ctrl: the radius is negative, the image turned about
        // the centre.
        Picks({{mirror, 1}});
        auto* turned = dynamic_cast<CTrans*>(Build(kInversion, kInversion, Ccmplx(), kCtrlFlag));
        ASSERT_NE(turned, nullptr);
        turned->MakeCurrent();
        Picks({{source, 1}});
        ASSERT_NE(Build(kTransImage, kTransImage), nullptr);
        EXPECT_TRUE(IsInvertedCircle(ImageOf(*m_doc, turned, source), c, s, o, -r, tol));
    }
}

TEST_F(ImageConstructionsTest, TheParallelogramOfAMoebiusMapHidesWithoutAPole)
{
    // (z + 2) / z: a = 1, b = 2, c = 1, d = 0; pole 0, fixed
    // points the roots of z^2 - z - 2 = 0, that is 2 and -1.
    CVec<CVnt> values;
    for (const Ccmplx& v : {Ccmplx(1, 0), Ccmplx(2, 0), Ccmplx(1, 0), Ccmplx(0, 0)})
        values.Add(CVnt(v));
    CTrans* moebius = Transform(kMoebius, values);
    moebius->MakeCurrent();
    const int before = ObjectCount();
    CMyObj* quad = Build(kTransAss, kTransAss, Ccmplx(1, 1));
    ASSERT_NE(quad, nullptr);
    EXPECT_GT(ObjectCount(), before);
    EXPECT_TRUE(Near(quad->GetPoint(0), {0, 0}));
    const Ccmplx v1 = quad->GetPoint(1);
    const Ccmplx v3 = quad->GetPoint(3);
    EXPECT_TRUE((Near(v1, {2, 0}) && Near(v3, {-1, 0})) || (Near(v1, {-1, 0}) && Near(v3, {2, 0})));
    EXPECT_TRUE(Near(quad->GetPoint(2), v1 + v3));

    // c = 0: no finite pole; the parallelogram is hidden where it was and
    // comes back with the pole.
    moebius->m_params[2] = CVnt(Ccmplx(0, 0));
    moebius->m_params[3] = CVnt(Ccmplx(1, 0));
    moebius->UpdateFromParameters();
    Recompute(moebius);
    EXPECT_TRUE(quad->IsSuppressed());
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(quad));
    moebius->m_params[2] = CVnt(Ccmplx(1, 0));
    moebius->m_params[3] = CVnt(Ccmplx(-1, 0));
    moebius->UpdateFromParameters();
    Recompute(moebius);
    EXPECT_FALSE(quad->IsSuppressed());
    EXPECT_TRUE(Near(quad->GetPoint(0), {1, 0}));
}

// The Moebius map with pole P and fixed points F1 and F2 (c = 1: its
// other coefficients carry the figure's size and place to the first and
// second power): the parallelogram stands on P, F1 and F2 at every size,
// and its two fixed-point vertices coincide only where F1 and F2 do.
TEST_F(ImageConstructionsTest, TheParallelogramOfAMoebiusMapStandsOnItsPoleAndFixedPointsAtEverySize)
{
    for (const Placement& pl : kPlacements) {
        for (const bool same : {false, true}) {
            SCOPED_TRACE(testing::Message() << "size " << pl.size << " at (" << pl.offset.x << ", " << pl.offset.y
                                            << ")" << (same ? ", one double fixed point" : ""));
            const double tol = Tolerance(pl);
            const Ccmplx pole = At(pl, {0.5, 2});
            const Ccmplx f1 = same ? At(pl, {1, 0.5}) : At(pl, {2, 0});
            const Ccmplx f2 = same ? f1 : At(pl, {0, 0});
            // c z^2 + (d - a) z - b = c (z - F1)(z - F2), -d / c = P.
            const Ccmplx c(1, 0);
            const Ccmplx d = Ccmplx(0, 0) - c * pole;
            const Ccmplx a = d + c * (f1 + f2);
            const Ccmplx b = Ccmplx(0, 0) - c * f1 * f2;
            CVec<CVnt> values;
            for (const Ccmplx& v : {a, b, c, d})
                values.Add(CVnt(v));
            CTrans* moebius = Transform(kMoebius, values);
            moebius->MakeCurrent();
            CMyObj* quad = Build(kTransAss, kTransAss, At(pl, {5, 5}));
            ASSERT_NE(quad, nullptr);
            EXPECT_FALSE(quad->IsSuppressed());
            EXPECT_LE((quad->GetPoint(0) - pole).Abs(), tol);
            const Ccmplx v1 = quad->GetPoint(1);
            const Ccmplx v3 = quad->GetPoint(3);
            const double straight = std::max((v1 - f1).Abs(), (v3 - f2).Abs());
            const double crossed = std::max((v1 - f2).Abs(), (v3 - f1).Abs());
            EXPECT_LE(std::min(straight, crossed), tol) << "V1 (" << v1.x << ", " << v1.y << "), V3 (" << v3.x
                                                         << ", " << v3.y << ")";
            if (same) {
                EXPECT_EQ(v1, v3);
            }
            EXPECT_LE((quad->GetPoint(2) - (v1 + v3 - quad->GetPoint(0))).Abs(), tol);
        }
    }
}

TEST_F(ImageConstructionsTest, TheFixedPointsOfAHomographyAreShownAsTheyExist)
{
    CTrans* homography = CreateTransform(kHomography, Ccmplx(0, 0));
    ASSERT_NE(homography, nullptr);
    AddToDocument(homography);
    // diag(2, 3, 1): the origin is its one finite fixed point.
    homography->m_matrix(0, 0) = 2;
    homography->m_matrix(1, 1) = 3;
    homography->MakeCurrent();
    s_heldInImages.insert(kVirtualKeyControl);
    CGroupObj* group = AsGroup(Build(kTransAss, kTransAss, Ccmplx(1, 1)));
    s_heldInImages.clear();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 3);
    EXPECT_FALSE(group->GetMember(0)->IsSuppressed());
    EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(0), {0, 0}));
    EXPECT_TRUE(group->GetMember(1)->IsSuppressed());
    EXPECT_TRUE(group->GetMember(2)->IsSuppressed());
    // With the third row (1, 1, 1) the fixed points are (0, 0), (1, 0) and
    // (0, 2): all three members are shown there.
    homography->m_matrix(2, 0) = 1;
    homography->m_matrix(2, 1) = 1;
    Recompute(homography);
    std::vector<Ccmplx> found;
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(group->GetMember(k)->IsSuppressed()) << k;
        found.push_back(group->GetMember(k)->GetPoint(0));
    }
    for (const Ccmplx& expected : {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 2)}) {
        bool seen = false;
        for (const Ccmplx& p : found)
            seen = seen || (p - expected).Abs() < 1e-9;
        EXPECT_TRUE(seen) << expected.x << ", " << expected.y;
    }
    // A matrix that is not finite maps nothing: no member is shown.
    homography->m_matrix(0, 1) = NAN;
    Recompute(homography);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(group->GetMember(k)->IsSuppressed()) << k;
}

TEST_F(ImageConstructionsTest, AssociatedObjectsOfOtherMapsAreNotBuilt)
{
    CVec<CVnt> values;
    values.Add(CVnt(Ccmplx(0, 0)));
    values.Add(CVnt(1.0));
    CTrans* turn = Transform(kRotation, values);
    turn->MakeCurrent();
    const int before = ObjectCount();
    EXPECT_EQ(Build(kTransAss, kTransAss, Ccmplx(1, 1)), nullptr);
    EXPECT_EQ(ObjectCount(), before);
}

} // namespace

namespace {

// Inverts twelve points of the circle (c, r) in the circle member; their
// largest distance from the circle (c2, r2), or from the line through c2
// and d2 when r2 is 0.
double ExchangeMiss(CMyObj* member, const Ccmplx& c, double r, const Ccmplx& c2, double r2, const Ccmplx& d2)
{
    const Ccmplx o = member->GetPoint(0, 0);
    const double rho2 = (member->GetPoint(1, 0) - o).Abs() * (member->GetPoint(1, 0) - o).Abs();
    double worst = 0;
    for (int k = 0; k < 12; ++k) {
        const Ccmplx p = c + Ccmplx(r * std::cos(0.5 + k * kPi / 6), r * std::sin(0.5 + k * kPi / 6));
        const Ccmplx d = p - o;
        const double d2len = d.x * d.x + d.y * d.y;
        const Ccmplx y = o + Ccmplx(rho2 / d2len * d.x, rho2 / d2len * d.y);
        double miss = 0;
        if (r2 > 0) {
            miss = std::fabs((y - c2).Abs() - r2);
        } else {
            const Ccmplx u = (d2 - c2) / Ccmplx((d2 - c2).Abs(), 0);
            miss = std::fabs((y - c2).x * u.y - (y - c2).y * u.x);
        }
        worst = std::max(worst, miss);
    }
    return worst;
}

} // namespace

TEST_F(ImageConstructionsTest, TheCirclesOfInversionExchangeTheTwoPicksAtEverySize)
{
    for (const Placement& pl : kPlacements) {
        SCOPED_TRACE(testing::Message() << "size " << pl.size << " at (" << pl.offset.x << ", " << pl.offset.y << ")");
        FreshDocument();
        const double tol = 10 * Tolerance(pl);
        // Two crossing circles: both circles of inversion exist; the circle
        // picked second still comes first in the record.
        const Ccmplx c = At(pl, {1, 2});
        const double r = 2 * pl.size;
        const Ccmplx c2 = At(pl, {5, 2});
        const double r2 = 3 * pl.size;
        CMyObj* k = Figure(kCircle, {c, c + Ccmplx(r, 0)});
        CMyObj* x = Figure(kCircle, {c2, c2 + Ccmplx(r2, 0)});
        Picks({{x, 1}, {k, 1}});
        CGroupObj* pair = AsGroup(Build(kInversionInter, kCircle));
        ASSERT_NE(pair, nullptr);
        ASSERT_EQ(pair->m_members.GetCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_LT(ExchangeMiss(pair->GetMember(i), c, r, c2, r2, c2), tol) << i;
        // The same after the second circle moves.
        const Ccmplx moved = At(pl, {4, 3});
        MovePoints(x, {moved, moved + Ccmplx(r2, 0)});
        for (int i = 0; i < 2; ++i)
            EXPECT_LT(ExchangeMiss(pair->GetMember(i), c, r, moved, r2, moved), tol) << i;

        // Apart: the circle of inversion about the outer centre of
        // similitude comes first and exchanges them.
        const Ccmplx far = At(pl, {12, 2});
        CMyObj* apart = Figure(kCircle, {far, far + Ccmplx(r2, 0)});
        Picks({{k, 1}, {apart, 1}});
        CGroupObj* outer = AsGroup(Build(kInversionInter, kCircle));
        ASSERT_NE(outer, nullptr);
        EXPECT_LT(ExchangeMiss(outer->GetMember(0), c, r, far, r2, far), tol);

        // A circle and a line that crosses it.
        const Ccmplx a = At(pl, {-3, 3});
        const Ccmplx b = At(pl, {4, 3});
        CMyObj* line = Figure(kLine, {a, b});
        Picks({{k, 1}, {line, 1}});
        CGroupObj* withLine = AsGroup(Build(kInversionInter, kCircle));
        ASSERT_NE(withLine, nullptr);
        ASSERT_EQ(withLine->m_members.GetCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_LT(ExchangeMiss(withLine->GetMember(i), c, r, a, 0, b), tol) << i;
    }
    // Without a circle among the picks nothing is built.
    CMyObj* s = Figure(kSegment, {{0, 0}, {1, 0}});
    CMyObj* t = Figure(kSegment, {{0, 1}, {1, 2}});
    Picks({{s, 1}, {t, 1}});
    EXPECT_EQ(Build(kInversionInter, kCircle), nullptr);
}
