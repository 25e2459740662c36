// Points, measures, transforms, hit tests, values and copies of the shape base.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "ShapesTestSupport.h"
#include "core/ListRows.h"
#include "core/Vnt.h"
#include "platform/Messages.h"
#include "core/Cmplx.h"

using namespace shapetest;
using namespace kvltest;

namespace {

// Exercises the geometry of the shape base on small figures: points, measures, transforms, hit
// tests, value lists, copying and change of kind. The point array and the box m_a, m_b are
// separate state. When derived from the points, m_a holds the smallest x and largest y, and m_b
// the largest x and smallest y; the tests pin down which operations refresh the box and which
// leave it behind. The last test installs a shape factory and then an object replacer, and needs
// each to be absent up to that point.
class ShapeGeometryTest : public ShapesTest {};


std::unique_ptr<CShapeObj> Square()
{
    return MakeShape<CShapeObj>(kQuadrangle, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
}

} // namespace

TEST_F(ShapeGeometryTest, BoundingRectIsInflatedByHalfThePenWidth)
{
    struct Case {
        int width;
        // The margin is half the width in whole pixels plus one, but at least 5: width 9 gives 4 +
        // 1 = 5, width 10 gives 6 and width 20 gives 11. Zero and negative widths get the minimum.
        int inflate;
    } cases[] = {{0, 5}, {1, 5}, {8, 5}, {9, 5}, {10, 6}, {20, 11}, {-7, 5}};
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {2, -1}}); // device (100,100)-(120,110)
    for (const Case& c : cases) {
        shape->m_pen.lopnWidth.x = c.width;
        CRect r;
        shape->GetBoundingRect(&r);
        EXPECT_EQ(r, CRect(100 - c.inflate, 100 - c.inflate, 120 + c.inflate, 110 + c.inflate)) << c.width;
    }
}

TEST_F(ShapeGeometryTest, ScaleRotateTranslateLeaveTheBoxReflectMovesIt)
{
    auto one = MakeShape<CShapeObj>(kPoint, {});
    one->GrowPoints(1);
    one->m_a = {7, 7};
    one->m_b = {8, 6};
    one->SetPoint(0, {1, 1});
    one->RecalcExtent();
    EXPECT_EQ(one->m_a, Ccmplx(7, 7)); // one point: the box stays

    // The second point goes from (2,2) to (3,2), (5,4), (-3,4) and last (3,4), while the box keeps
    // the corners (0,2) and (2,0) until Reflect.
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {2, 2}});
    shape->Translate({1, 0});
    EXPECT_EQ(shape->GetPoint(0), Ccmplx(1, 0));
    EXPECT_EQ(shape->m_a, Ccmplx(0, 2));
    shape->Scale({1, 0}, 2);
    EXPECT_EQ(shape->GetPoint(1), Ccmplx(5, 4));
    EXPECT_EQ(shape->m_b, Ccmplx(2, 0));
    shape->Rotate({1, 0}, kPi / 2);
    EXPECT_NEAR(shape->GetPoint(1).x, -3, 1e-12);
    EXPECT_NEAR(shape->GetPoint(1).y, 4, 1e-12);
    EXPECT_EQ(shape->m_b, Ccmplx(2, 0));
    // Reflect derives the box from the points, now (-1,0) and (3,4). Mirroring the old box instead
    // would give x from -2 to 0.
    shape->Reflect({0, 0}, {0, 1}); // in the y axis: points and box
    EXPECT_NEAR(shape->GetPoint(1).x, 3, 1e-12);
    EXPECT_NEAR(shape->m_a.x, -1, 1e-12);
    EXPECT_NEAR(shape->m_b.x, 3, 1e-12);
}

TEST_F(ShapeGeometryTest, PointAccessNeverLeavesTheArray)
{
    auto shape = MakeShape<CShapeObj>(kPoly, {{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(shape->GetPoint(3), Ccmplx());
    EXPECT_EQ(shape->GetPoint(-1), Ccmplx());
    // A bad index yields a reference to a zero point. What is written through it must not show in
    // later reads, so it has to be zero again at the next call.
    shape->GetPoint(-1) = {5, 5}; // a caller writing to the zero point
    EXPECT_EQ(shape->GetPoint(9), Ccmplx());
    shape->SetPoint(3, {9, 9});
    shape->SetPoint(-1, {9, 9});
    EXPECT_EQ(shape->GetPoint(2), Ccmplx(3, 3));

    const Ccmplx four[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    // A list longer than the array is refused whole, not cut to fit. The shorter one below
    // overwrites the leading points and leaves the count alone.
    shape->SetPoints(four, 4); // more than the shape holds
    EXPECT_EQ(shape->GetPoint(0), Ccmplx(1, 1));
    const Ccmplx two[2] = {{7, 7}, {8, 8}};
    shape->SetPoints(two, 2);
    EXPECT_EQ(shape->GetPoint(1), Ccmplx(8, 8));
    EXPECT_EQ(shape->GetPoint(2), Ccmplx(3, 3));
    EXPECT_EQ(shape->GetPointCount(), 3);
}

TEST_F(ShapeGeometryTest, VertexAndSideQueries)
{
    Ccmplx out[3];
    auto two = MakeShape<CShapeObj>(kSegment, {{0, 0}, {1, 0}});
    // A vertex query gives the vertex, the next one and the previous one, so it needs at least
    // three points. For index 0 the previous one wraps round to the last.
    EXPECT_FALSE(two->GetVertex(0, out));
    auto one = MakeShape<CShapeObj>(kPoint, {{2, 3}});
    ASSERT_TRUE(one->GetSide(0, out));
    EXPECT_EQ(out[0], Ccmplx(2, 3));
    EXPECT_EQ(out[1], Ccmplx(2, 3));
    EXPECT_FALSE(one->GetSide(1, out));

    auto square = Square();
    ASSERT_TRUE(square->GetVertex(0, out));
    EXPECT_EQ(out[1], Ccmplx(4, 0));
    EXPECT_EQ(out[2], Ccmplx(0, 4));
    EXPECT_FALSE(square->GetVertex(4, out));
    ASSERT_TRUE(square->GetSide(3, out)); // the closing side
    EXPECT_EQ(out[1], Ccmplx(0, 0));
    EXPECT_DOUBLE_EQ(square->GetSideLength(3), 4);
    EXPECT_NEAR(std::fabs(square->GetAngleAt(0)), kPi / 2, 1e-12);
}

TEST_F(ShapeGeometryTest, MeasuresTreatThePointsAsAnOpenPolylineForThePerimeter)
{
    auto square = Square();
    EXPECT_DOUBLE_EQ(square->GetPerimeter(), 12); // no closing side
    // Points running counterclockwise give a positive area and clockwise ones a negative area;
    // GetArea drops the sign.
    EXPECT_DOUBLE_EQ(square->GetSignedArea(), 16);
    auto clockwise = MakeShape<CShapeObj>(kQuadrangle, {{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    EXPECT_DOUBLE_EQ(clockwise->GetSignedArea(), -16);
    EXPECT_DOUBLE_EQ(clockwise->GetArea(), 16);
    CShapeObj empty;
    EXPECT_EQ(empty.GetArea(), 0);
    EXPECT_EQ(empty.GetPerimeter(), 0);
}

TEST_F(ShapeGeometryTest, OutlineDistanceNumbersSidesFromOneWithTheClosingSideLast)
{
    auto square = Square();
    int side = 0;
    EXPECT_DOUBLE_EQ(square->DistanceToOutline({2, -1}, &side, nullptr), 1);
    EXPECT_EQ(side, 1);
    // Left of the square the nearest side is the closing one, from (0,4) back to (0,0), numbered
    // 4. Vertices count from zero instead, so the query further down gives 2 for (4,4).
    EXPECT_DOUBLE_EQ(square->DistanceToOutline({-1, 2}, &side, nullptr), 1);
    EXPECT_EQ(side, 4);
    Ccmplx near;
    square->NearestPointOnOutline(&near, {-1, 2});
    EXPECT_EQ(near, Ccmplx(0, 2));
    int index = -1;
    EXPECT_DOUBLE_EQ(square->DistanceToNearestVertex({3.5, 4}, &index, nullptr), 0.5);
    EXPECT_EQ(index, 2);
}

TEST_F(ShapeGeometryTest, HitTestAndSnapUseScreenTolerances)
{
    auto square = Square(); // device corners (100,100) (140,100) (140,60) (100,60)
    struct Case {
        Ccmplx p;
        int hit;
    } cases[] = {{{0, 0}, 1}, {{4.1, 4}, 3}, {{2, 0}, 0}, {{0, 2}, 0}, {{2, 2}, -1}, {{10, 10}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(square->HitTest(c.p, 0), c.hit) << c.p.x << "," << c.p.y;

    // The point is three pixels from (4,0) in each direction. Snapping moves the argument and
    // returns the index counted from zero, unlike HitTest; a miss leaves the argument alone.
    Ccmplx p(3.7, 0.3);
    EXPECT_EQ(square->SnapToVertex(p), 1);
    EXPECT_EQ(p, Ccmplx(4, 0));
    Ccmplx far(2, 2);
    EXPECT_EQ(square->SnapToVertex(far), -1);
    EXPECT_EQ(far, Ccmplx(2, 2));
    CShapeObj empty;
    EXPECT_EQ(empty.HitTest({0, 0}, 5), -1);
}

TEST_F(ShapeGeometryTest, TangentPointIsTheOtherEndOfTheNearestSide)
{
    auto square = Square();
    struct Case {
        Ccmplx at;
        Ccmplx second;
    } cases[] = {
        {{0, 0}, {4, 0}}, // the first vertex: the next one
        {{4, 0}, {0, 0}}, // other vertices: the start of the side ending there
        {{4, 4}, {4, 0}},
        {{2, 0}, {0, 0}}, // inside a side: its start
        {{0, 2}, {0, 4}}, // inside the closing side: the last vertex
    };
    for (const Case& c : cases) {
        // The first entry is the input and the second the result. No expected value is (99,99), so
        // an entry left unwritten would show.
        Ccmplx pair[2] = {c.at, {99, 99}};
        square->GetTangentPoint(pair);
        EXPECT_EQ(pair[1], c.second) << c.at.x << "," << c.at.y;
    }
}

TEST_F(ShapeGeometryTest, ValuesGiveAndTakePointsBoxAndName)
{
    auto shape = MakeShape<CShapeObj>(kTriangle, {{0, 0}, {1, 0}, {0, 1}});
    CVec<CVnt> values;
    shape->GetValues(kPoint, values);
    ASSERT_EQ(values.GetCount(), 3);
    EXPECT_EQ(values[2].GetPoint(), Ccmplx(0, 1));
    // Each call replaces the contents of the list: two values here, not five, and none for a
    // selector that gives no values.
    shape->GetValues(kRect, values);
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_EQ(values[0].GetPoint(), shape->m_a);
    shape->GetValues(kBezier, values);
    EXPECT_EQ(values.GetCount(), 0);

    auto setList = [](int selector, std::vector<CVnt> data) {
        CVec<CVnt> in;
        // The data begin at the third entry, after an empty one and the selector, so three points
        // make five entries.
        in.Add(CVnt());
        in.Add(CVnt(selector));
        for (const CVnt& v : data)
            in.Add(v);
        return in;
    };
    CVec<CVnt> exact = setList(kPoint, {CVnt(Ccmplx(5, 5)), CVnt(Ccmplx(6, 6)), CVnt(Ccmplx(7, 7))});
    shape->SetValues(exact); // n + 2 entries: every point set
    EXPECT_EQ(shape->GetPoint(2), Ccmplx(7, 7));
    CVec<CVnt> tooMany =
        setList(kPoint, {CVnt(Ccmplx(1, 1)), CVnt(Ccmplx(1, 1)), CVnt(Ccmplx(1, 1)), CVnt(Ccmplx(1, 1))});
    shape->SetValues(tooMany); // n + 3 entries: none
    EXPECT_EQ(shape->GetPoint(0), Ccmplx(5, 5));

    CVec<CVnt> rect = setList(kRect, {CVnt(Ccmplx(-1, 9)), CVnt(Ccmplx(9, -1))});
    shape->SetValues(rect);
    EXPECT_EQ(shape->m_a, Ccmplx(-1, 9));
    EXPECT_EQ(shape->GetPoint(0), Ccmplx(5, 5)); // the points stay
    CVec<CVnt> name = setList(kName, {CVnt(CString("ABC"))});
    shape->SetValues(name);
    EXPECT_EQ(shape->m_name, CString("ABC"));
    CVec<CVnt> empty;
    shape->SetValues(empty);
    EXPECT_EQ(shape->m_name, CString("ABC"));
}

TEST_F(ShapeGeometryTest, CopyFromBySelector)
{
    auto source = MakeShape<CShapeObj>(kTriangle, {{0, 0}, {1, 0}, {0, 1}});
    source->m_pen.lopnWidth.x = 9;
    source->m_hasFill = 1;
    auto target = [] { return MakeShape<CShapeObj>(kTriangle, {{5, 5}, {6, 5}, {5, 6}}); };

    auto drawing = target();
    drawing->CopyFrom(source.get(), kDrawing);
    EXPECT_EQ(drawing->m_pen.lopnWidth.x, 9);
    EXPECT_EQ(drawing->GetPoint(0), Ccmplx(5, 5));
    EXPECT_EQ(drawing->m_a, Ccmplx(5, 6));

    auto all = target();
    all->CopyFrom(source.get(), kAll);
    EXPECT_EQ(all->GetPoint(0), Ccmplx(0, 0));
    EXPECT_EQ(all->m_a, source->m_a);
    EXPECT_EQ(all->m_hasFill, 1);

    auto geometric = target();
    geometric->CopyFrom(source.get(), kGeometric);
    EXPECT_EQ(geometric->GetPoint(1), Ccmplx(1, 0));
    EXPECT_EQ(geometric->m_pen.lopnWidth.x, 0);

    // The target holds two points and the source three. The box has already changed when the
    // points are refused, so a failed copy leaves the old points with the new box and shows one
    // message.
    auto small = MakeShape<CShapeObj>(kSegment, {{5, 5}, {6, 6}});
    small->CopyFrom(source.get(), kPoint);
    EXPECT_EQ(small->m_a, source->m_a); // the box is copied first
    EXPECT_EQ(small->GetPoint(0), Ccmplx(5, 5));
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(),
              "Ανεπάρκεια εύρεσης μνήμης για τις κορυφές του σχήματος");
}

TEST_F(ShapeGeometryTest, GrowScalesAboutTheCentroid)
{
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {10, 0}});
    // The centroid is (5,0) and a second argument of 0 enlarges by 1.02: 5 + 5 * 1.02 = 10.1. With
    // -1 the factor is 0.98, so the steps do not cancel and the end lands at 9.998. Unlike Scale,
    // Grow updates the box.
    shape->Grow(0, 0);
    EXPECT_NEAR(shape->GetPoint(1).x, 10.1, 1e-12);
    EXPECT_NEAR(shape->m_b.x, 10.1, 1e-12);
    shape->Grow(0, -1);
    EXPECT_NEAR(shape->GetPoint(1).x, 5 + 5.1 * 0.98, 1e-12);
    CShapeObj empty;
    empty.Grow(0, 1);
    EXPECT_EQ(empty.m_count, 0);
}

TEST_F(ShapeGeometryTest, HandlesAreSideMidpoints)
{
    auto square = Square();
    int n = 0;
    // The caller owns the returned array, hence the array form of unique_ptr, which frees it with
    // delete[].
    std::unique_ptr<Ccmplx[]> handles(square->GetHandles(&n));
    ASSERT_EQ(n, 4);
    EXPECT_EQ(handles[0], Ccmplx(2, 0));
    EXPECT_EQ(handles[3], Ccmplx(0, 2));

    auto one = MakeShape<CShapeObj>(kPoint, {{3, 4}});
    std::unique_ptr<Ccmplx[]> single(one->GetHandles(&n));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(single[0], Ccmplx(3, 4));

    CShapeObj empty;
    // The count starts at 7 to show that an empty shape sets it to 0 and does not merely leave it
    // alone.
    n = 7;
    EXPECT_EQ(empty.GetHandles(&n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST_F(ShapeGeometryTest, PointArrayGrowsAppendsAndIsReplaced)
{
    auto shape = MakeShape<CShapeObj>(kPoly, {{1, 1}, {2, 2}});
    shape->GrowPoints(2);
    ASSERT_EQ(shape->m_count, 4);
    EXPECT_EQ(shape->GetPoint(1), Ccmplx(2, 2));
    EXPECT_EQ(shape->GetPoint(3), Ccmplx());
    shape->GrowPoints(0);
    shape->GrowPoints(-3);
    EXPECT_EQ(shape->m_count, 4);

    // The source is the shape's own array, so its points must be copied before the old storage is
    // released.
    shape->AppendPoints(shape->m_pts, 2); // from its own array
    ASSERT_EQ(shape->m_count, 6);
    EXPECT_EQ(shape->GetPoint(5), Ccmplx(2, 2));

    // Unlike GrowPoints, this drops the old points and starts from zero points. A negative count
    // is ignored, while zero leaves a null array.
    shape->NewPointArray(3);
    EXPECT_EQ(shape->m_count, 3);
    EXPECT_EQ(shape->GetPoint(0), Ccmplx());
    shape->NewPointArray(-1);
    EXPECT_EQ(shape->m_count, 3);
    shape->NewPointArray(0);
    EXPECT_EQ(shape->m_count, 0);
    EXPECT_EQ(shape->m_pts, nullptr);

    // The shape has no array at this point, so the first call has nothing to fill and is repeated
    // once two points exist.
    shape->SetAllPoints({1, 2});
    shape->GrowPoints(2);
    shape->SetAllPoints({1, 2});
    EXPECT_EQ(shape->GetPoint(1), Ccmplx(1, 2));
}

TEST_F(ShapeGeometryTest, DegenerateWhenTheFirstTwoPointsCoincide)
{
    EXPECT_TRUE(MakeShape<CShapeObj>(kSegment, {{1, 1}, {1, 1}})->IsDegenerate());
    EXPECT_FALSE(MakeShape<CShapeObj>(kSegment, {{1, 1}, {2, 1}})->IsDegenerate());
    // A single point has no second one to coincide with, so it is not degenerate.
    EXPECT_FALSE(MakeShape<CShapeObj>(kPoint, {{1, 1}})->IsDegenerate());
}

TEST_F(ShapeGeometryTest, InformationRowsAddStyleAndPointRows)
{
    struct Case {
        int kind;
        std::vector<Ccmplx> pts;
        // The second term depends on the kind: 6 for a point or segment, 10 for a triangle or
        // circle. The last is two rows per stored point, so a segment without points ends after 2
        // + 6 + 2.
        int ownRows;
    } cases[] = {
        {kTriangle, {{0, 0}, {1, 0}, {0, 1}}, 2 + 10 + 2 + 6},
        {kPoint, {{0, 0}, {1, 0}}, 2 + 6 + 2 + 4},
        {kCircle, {{0, 0}, {1, 0}}, 2 + 10 + 2 + 4},
        {kSegment, {}, 2 + 6 + 2},
    };
    for (const Case& c : cases) {
        auto shape = MakeShape<CShapeObj>(c.kind, c.pts);
        CStringArray base;
        // The qualified call bypasses the override and gives the number of base rows, which the
        // full list must contain as well.
        const int k = shape->CMyObj::GetInfo(base);
        CStringArray rows;
        EXPECT_EQ(shape->GetInfo(rows), k + c.ownRows) << c.kind;
        EXPECT_EQ(rows.GetSize(), k + c.ownRows);
    }

    auto shape = MakeShape<CShapeObj>(kSegment, {{1.5, -2}});
    shape->m_pen.lopnWidth.x = 3;
    shape->m_pen.lopnColor = RGB(1, 2, 3);
    CStringArray rows;
    const int k = shape->CMyObj::GetInfo(rows);
    shape->GetInfo(rows);
    // GetInfo appends, and the array already holds k base rows from the direct call. The second
    // call adds them again, so the shape's own rows start at k + k, and its point rows follow 2 +
    // 6 + 2 = 10 rows later.
    EXPECT_EQ(rows[k + k], CString("thickness  =  3"));
    EXPECT_EQ(rows[k + k + 6], CString("Blue  =  3"));
    EXPECT_EQ(rows[k + k + 9], CString("NumPnts  :  1"));
    EXPECT_EQ(rows[k + k + 10], ListRowDoubleText("pnt-0 x", '=', 1.5));
}

namespace {

CMyObj* MakePolylineOfKind(int kind, const Ccmplx* at, int /*keyFlags*/)
{
    auto* made = new CPoly;
    made->m_kind = kind;
    // One point is enough to start with: the conversion brings the array to the size of the
    // source, seen in the test as a count of 2. The name set here shows later that the source's
    // name is not copied.
    made->NewPointArray(1);
    made->SetAllPoints(*at);
    made->m_name = "new";
    return made;
}

std::vector<std::pair<CMyObj*, CMyObj*>> s_replacements;
// The pair is only noted and nothing is freed, so the old object stays with its owner.
void RecordReplacement(CMyObj* old, CMyObj* replacement) { s_replacements.emplace_back(old, replacement); }

} // namespace

TEST_F(ShapeGeometryTest, ChangingTheKindMakesALikeShape)
{
    auto shape = MakeLine(kSegment, {1, 2}, {3, 4});
    shape->m_name = "s";
    shape->m_pen.lopnWidth.x = 7;
    // For the same kind the object itself comes back, not a copy, so this result must not be freed
    // separately.
    EXPECT_EQ(ShapeOfKindLike(shape.get(), kSegment), shape.get());
    EXPECT_EQ(ShapeOfKindLike(shape.get(), kLine), nullptr); // no factory

    SetShapeFactory(MakePolylineOfKind);
    // The new shape belongs to the caller. Its points and pen come from the source, its kind and
    // name from the factory.
    std::unique_ptr<CMyObj> made(ShapeOfKindLike(shape.get(), kLine));
    auto* like = dynamic_cast<CPoly*>(made.get());
    ASSERT_NE(like, nullptr);
    EXPECT_EQ(like->m_kind, kLine);
    ASSERT_EQ(like->m_count, 2);
    EXPECT_EQ(like->GetPoint(1), Ccmplx(3, 4));
    EXPECT_EQ(like->m_pen.lopnWidth.x, 7);
    EXPECT_EQ(like->m_name, CString("new"));

    CMyObj* obj = shape.get();
    // The factory is installed but no replacer is, so the pointer must keep its object.
    ChangeObjectKind(&obj, kLine); // nothing can take its place
    EXPECT_EQ(obj, shape.get());

    s_replacements.clear();
    SetObjectReplacer(RecordReplacement);
    ChangeObjectKind(&obj, kSegment); // already of the kind
    EXPECT_TRUE(s_replacements.empty());
    ChangeObjectKind(&obj, kHalfLine);
    ASSERT_EQ(s_replacements.size(), 1u);
    EXPECT_EQ(s_replacements[0].first, shape.get());
    EXPECT_EQ(s_replacements[0].second, obj);
    EXPECT_EQ(obj->m_kind, kHalfLine);
    // The pointer now refers to the new object, which nothing else owns. The old one still belongs
    // to shape, so each is freed once.
    delete obj;
}
