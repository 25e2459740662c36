// The polygon base: room in blocks of 20, the record, selection marks,
// information rows, copies, measures, and the polygons inscribed in a
// circle or a conic.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/CmplxPolylineMeasure.h"
#include "figures/Circle.h"
#include "figures/MultiPoly.h"
#include "figures/Poly.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"

namespace {


class PolyTest : public kvltest::FigureTest {
protected:
    // Creates an object of the kind, gives it the vertices and adds it to the document. An empty
    // list is allowed, since the position then falls back to a default point. The result is null
    // when the factory's class for the kind is not a T.
    template <class T>
    T* Add(int kind, const std::vector<Ccmplx>& pts)
    {
        const Ccmplx at = pts.empty() ? Ccmplx() : pts[0];
        auto* obj = dynamic_cast<T*>(CreateObjectOfKind(kind, &at, 0));
        if (obj == nullptr)
            return nullptr;
        // The vertices are taken before the extent is computed, because the extent depends on
        // them.
        obj->TakePoints(pts.data(), static_cast<int>(pts.size()));
        obj->RecalcExtent();
        return AddToDocument(obj);
    }
};

std::vector<Ccmplx> PointsOf(CMyObj* obj)
{
    std::vector<Ccmplx> v;
    for (int i = 0; i < obj->GetPointCount(0); ++i)
        v.push_back(obj->GetPoint(i, 0));
    return v;
}

// A zigzag (0, 0), (1, 1), (2, 0) and so on: neighbours differ in both coordinates, so a shifted
// or missing vertex shows in a comparison.
std::vector<Ccmplx> Range(int n)
{
    std::vector<Ccmplx> v;
    for (int i = 0; i < n; ++i)
        v.emplace_back(i, i % 2);
    return v;
}

TEST_F(PolyTest, RoomGrowsInBlocksOfTwenty)
{
    struct Case {
        const char* what;
        int count;
        int reserve;
        int result;
        int capacity;
        bool moved;
    };
    // When the array has to grow, the new size is the next multiple of 20 strictly above the need.
    // A need of 19 gives 20, a need of 20 gives 40, and 45 + 10 = 55 gives 60.
    const Case cases[] = {
        {"nothing to reserve", 5, 0, 0, 5, false},
        {"a negative reservation", 5, -3, 0, 5, false},
        {"19 vertices and one more need 20", 19, 1, 1, 40, true},
        {"18 vertices and one more need 19", 18, 1, 1, 20, true},
        {"45 vertices and ten more", 45, 10, 1, 60, true},
    };
    for (const Case& c : cases) {
        CPoly poly;
        // SetAllPointsN makes an array of exactly this count, so each case starts with no spare
        // room.
        poly.SetAllPointsN({1, 2}, c.count);
        // The old address is kept for comparison and not read through, since Reserve may have
        // released that array.
        const Ccmplx* before = poly.m_pts;
        // The result is 1 when the room is there afterwards and 0 when nothing was asked for, zero
        // and negative numbers alike.
        EXPECT_EQ(poly.Reserve(c.reserve), c.result) << c.what;
        EXPECT_EQ(poly.m_capacity, c.capacity) << c.what;
        EXPECT_EQ(poly.m_count, c.count) << c.what;
        EXPECT_EQ(poly.m_pts != before, c.moved) << c.what;
        // The last vertex shows that the old contents were carried over to the new array.
        EXPECT_EQ(poly.GetPoint(c.count - 1), Ccmplx(1, 2)) << c.what;
    }
    // Reserving up to the room there is takes no new array.
    CPoly poly;
    poly.SetAllPointsN({0, 0}, 18);
    poly.Reserve(1);
    const Ccmplx* block = poly.m_pts;
    // 18 + 2 = 20 fits the 20 places exactly. The step to the next block applies when the array
    // has to grow, not when it is just full.
    EXPECT_EQ(poly.Reserve(2), 1);
    EXPECT_EQ(poly.m_pts, block);
}

TEST_F(PolyTest, AFailedVertexCountKeepsTheCountWithinTheRoom)
{
    CPoly poly;
    poly.SetAllPointsN({0, 0}, 3);
    // Growing from 3 to 5 reserves two more places, and the need of 5 rounds up to a room of 20.
    EXPECT_EQ(poly.SetPointCount(5), 1);
    EXPECT_EQ(poly.m_count, 5);
    EXPECT_EQ(poly.m_capacity, 20);
    // A smaller count returns the difference, 2 - 5 = -3, while growing returned 1. A caller can
    // therefore not use the sign alone as a sign of failure.
    EXPECT_EQ(poly.SetPointCount(2), -3);
    EXPECT_EQ(poly.m_count, 2);

    kvltest::Messages().Clear();
    // No array of this size can be had. The count must stay at 2, because a count above the
    // capacity would let later loops run past the array.
    EXPECT_EQ(poly.SetPointCount(INT_MAX), 0);
    EXPECT_EQ(poly.m_count, 2);
    EXPECT_LE(poly.m_count, poly.m_capacity);
    // One failure gives one message, not one from each level of the call.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_TRUE(kvltest::Messages().LastText().Find(CString("Διάνυσμα μιγαδικών σημείων")) >= 0);
}

TEST_F(PolyTest, AppendingKeepsTheRoomInvariant)
{
    CPoly poly;
    poly.SetAllPointsN({1, 1}, 2);
    poly.AppendPoint({2, 2});
    EXPECT_EQ(poly.m_count, 3);
    // A single appended vertex makes an array of just the new size, without the rounding to 20
    // that Reserve does.
    EXPECT_EQ(poly.m_capacity, 3);
    // The source may be the polyline's own vertices.
    EXPECT_EQ(poly.AppendPoints(poly.m_pts, 3), 1);
    EXPECT_EQ(PointsOf(&poly), (std::vector<Ccmplx>{{1, 1}, {1, 1}, {2, 2}, {1, 1}, {1, 1}, {2, 2}}));
    // A null source is not an error here: two default points are appended, and the count goes from
    // 6 to 8.
    EXPECT_EQ(poly.AppendPoints(nullptr, 2), 1);
    EXPECT_EQ(poly.GetPoint(7), Ccmplx());
    EXPECT_EQ(poly.m_count, 8);
    EXPECT_GE(poly.m_capacity, 8);
}

TEST_F(PolyTest, AttachedPointsReplaceTheVerticesInAnExactArray)
{
    CPoly poly;
    poly.SetAllPointsN({1, 1}, 3);
    // 3 + 30 = 33 gives a room of 40, which the exact arrays below have to replace.
    poly.Reserve(30);
    ASSERT_EQ(poly.m_capacity, 40);
    // The first two points are 0.001 apart at coordinates in the thousands, so merging near
    // vertices or losing precision would show.
    const std::vector<Ccmplx> five = {{3e3, -2e3}, {3e3 + 1e-3, -2e3}, {4e3, 5e3}, {-1e4, 0.5}, {7, 7}};
    ASSERT_TRUE(poly.AttachPoints(five.data(), 5));
    EXPECT_EQ(PointsOf(&poly), five);
    EXPECT_EQ(poly.m_capacity, 5);
    // Its own first vertices, the room given back.
    ASSERT_TRUE(poly.AttachPoints(poly.m_pts, 2));
    EXPECT_EQ(PointsOf(&poly), (std::vector<Ccmplx>{five[0], five[1]}));
    EXPECT_EQ(poly.m_capacity, 2);
    // Nothing to attach: the polyline stays.
    EXPECT_FALSE(poly.AttachPoints(nullptr, 4));
    EXPECT_FALSE(poly.AttachPoints(five.data(), 0));
    EXPECT_EQ(poly.m_count, 2);
    EXPECT_EQ(poly.m_capacity, 2);
}

TEST_F(PolyTest, ACopyHasAtLeastTheSourcesRoom)
{
    CPoly poly;
    poly.SetAllPointsN({1, 1}, 3);
    poly.Reserve(10);
    ASSERT_EQ(poly.m_capacity, 20);
    CPoly copy(poly);
    EXPECT_EQ(copy.m_count, 3);
    // What is compared is the spare room, 20 - 3 = 17 places, so a copy can grow as far as its
    // source before it needs a new array.
    EXPECT_GE(copy.m_capacity - copy.m_count, poly.m_capacity - poly.m_count);
    // Each polyline has its own array; a shared one would let a change to the copy move the
    // source's vertices.
    EXPECT_NE(copy.m_pts, poly.m_pts);
}

TEST_F(PolyTest, RecordEndsWithTheCapacityAndLoadingRoundsTheRoomUp)
{
    auto* poly = Add<CPoly>(kPoly, Range(3));
    // 3 + 5 = 8 rounds up to 20, and this capacity, not the count, is the last number of the
    // record.
    poly->Reserve(5);
    const std::vector<BYTE> bytes = RecordOf(*poly);
    // The base object built from the polyline writes the part of the record that both share, so
    // the test need not spell out the earlier fields.
    CShapeObj shape(*poly);
    std::vector<BYTE> expected = RecordOf(shape);
    kvltest::AppendInt(expected, 20);
    EXPECT_EQ(bytes, expected);

    CPoly back;
    LoadRecord(back, bytes, kCurrentFileVersion);
    EXPECT_EQ(back.m_count, 3);
    // The stored capacity is a lower bound for the loaded one, and the test does not fix the exact
    // rounding.
    EXPECT_GE(back.m_capacity, 20);
    EXPECT_EQ(PointsOf(&back), Range(3));

    // A stored capacity below the count gives a capacity of the count.
    std::vector<BYTE> small = expected;
    // The last four bytes are the capacity, so the record is cut there and ends in another number;
    // the three vertices stay intact.
    small.resize(small.size() - 4);
    kvltest::AppendInt(small, 1);
    CPoly tight;
    LoadRecord(tight, small, kCurrentFileVersion);
    // The three vertices have to fit whatever the file says, so the count wins over the stored 1.
    EXPECT_EQ(tight.m_capacity, 3);
    // A huge one costs no more than a bounded room.
    std::vector<BYTE> huge = expected;
    huge.resize(huge.size() - 4);
    // A damaged file must not cause a huge allocation. The spare room is limited to 65536 places,
    // with 20 more for the rounding to a block.
    kvltest::AppendInt(huge, INT_MAX);
    CPoly bounded;
    LoadRecord(bounded, huge, kCurrentFileVersion);
    EXPECT_EQ(bounded.m_count, 3);
    EXPECT_LE(bounded.m_capacity, 3 + (1 << 16) + 20);
}

TEST_F(PolyTest, LongPolylinesMarkEveryTenthVertex)
{
    struct Case {
        int vertices;
        std::vector<CPoint> marks; // top-left corners
    };
    // Below 10 vertices each one is marked, and the empty list stands for this. From 10 on,
    // vertices 0, 10 and 20 get a mark: they lie at pixels 100, 200 and 300, and the corner of a
    // mark is 3 pixels less.
    const Case cases[] = {
        {9, {}},
        {10, {CPoint(97, 97)}},
        {25, {CPoint(97, 97), CPoint(197, 97), CPoint(297, 97)}},
    };
    for (const Case& c : cases) {
        CPoly poly;
        // This call sets the count and the array together, so the loop may then write straight
        // into m_pts.
        poly.SetAllPointsN({0, 0}, c.vertices);
        for (int i = 0; i < c.vertices; ++i)
            poly.m_pts[i] = Ccmplx(i, 0);
        CRecordingDC dc;
        poly.DrawSelection(&dc);
        const auto marks = dc.Find("PatBlt");
        if (c.marks.empty()) {
            // For a short polyline the number of marks is checked and not their places.
            EXPECT_EQ(static_cast<int>(marks.size()), c.vertices);
            continue;
        }
        ASSERT_EQ(marks.size(), c.marks.size()) << c.vertices;
        for (size_t k = 0; k < marks.size(); ++k)
            EXPECT_EQ(marks[k].points[0], c.marks[k]) << c.vertices;
    }
}

TEST_F(PolyTest, InformationRowsOfOpenAndClosedPolylines)
{
    auto* segment = Add<CPoly>(kPoly, {{0, 0}, {3, 4}});
    CStringArray rows;
    segment->GetInfo(rows);
    std::vector<std::string> texts;
    for (int i = 0; i < rows.GetSize(); ++i)
        texts.push_back(rows[i].ToUtf8());
    // Looks for a part of a row rather than a whole one, so the test does not depend on the order
    // of the rows or the text around the part.
    const auto has = [&](const std::string& part) {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("ADINFO"));
    EXPECT_TRUE(has("NAllocPnts  :  2"));
    EXPECT_TRUE(has("Open/Clos  :  Open"));
    EXPECT_TRUE(has("side-0 :  5.000000"));
    // Two vertices form no corner, so the heading for angles is left out altogether.
    EXPECT_FALSE(has("ANGLES"));
    EXPECT_TRUE(has("PERIMETER"));

    // A right triangle with sides 4, 3 and 5 and area 4 * 3 / 2 = 6. Being closed, it has as many
    // sides and angles as vertices.
    auto* triangle = Add<CPolyClos>(kCloPoly, {{0, 0}, {4, 0}, {0, 3}});
    CStringArray closed;
    const int n = triangle->GetInfo(closed);
    // The returned number must equal the rows added, since a caller may use either.
    EXPECT_EQ(n, closed.GetSize());
    int sides = 0;
    int angles = 0;
    for (int i = 0; i < closed.GetSize(); ++i) {
        const std::string t = closed[i].ToUtf8();
        // rfind with position 0 matches at the start of the row and nowhere else, so a heading
        // that mentions sides is not counted.
        sides += t.rfind("side-", 0) == 0 ? 1 : 0;
        angles += t.rfind("angle-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(sides, 3);
    EXPECT_EQ(angles, 3);
    EXPECT_EQ(closed[closed.GetSize() - 1], "Area  :  6.000000");
    EXPECT_TRUE(closed[closed.GetSize() - 3].Find(CString("PERIM-AREA")) >= 0);
    // The right angle at vertex 0, in radians and degrees.
    bool rightAngle = false;
    for (int i = 0; i < closed.GetSize(); ++i)
        rightAngle = rightAngle || closed[i].Find(CString("angle-0 :1.571")) == 0;
    EXPECT_TRUE(rightAngle);
}

TEST_F(PolyTest, CopyingPointsOverwritesTheFirstVerticesAndGrowsWhenShort)
{
    auto* three = Add<CPoly>(kPoly, {{1, 1}, {2, 2}, {3, 3}});
    auto* five = Add<CPoly>(kPoly, {{9, 9}, {8, 8}, {7, 7}, {6, 6}, {5, 5}});
    // The target has more vertices than the source: the first three are overwritten and the last
    // two stay, so copying does not shorten a polyline.
    five->CopyFrom(three, kGeometric);
    EXPECT_EQ(PointsOf(five), (std::vector<Ccmplx>{{1, 1}, {2, 2}, {3, 3}, {6, 6}, {5, 5}}));
    auto* other = Add<CPoly>(kPoly, {{0, 0}, {0, 1}, {0, 2}});
    // Here the target is the shorter one, and it grows from 3 to 5 vertices to take them all.
    other->CopyFrom(five, kAll);
    EXPECT_EQ(PointsOf(other), PointsOf(five));
    // kDrawing copies the style only.
    three->m_pen.lopnColor = RGB(1, 2, 3);
    other->CopyFrom(three, kDrawing);
    EXPECT_EQ(other->m_pen.lopnColor, RGB(1, 2, 3));
    // The source has 3 vertices and the target keeps its 5, so no geometry came along with the
    // style.
    EXPECT_EQ(other->m_count, 5);
}

TEST_F(PolyTest, MeasuresOfOpenAndClosedPolylines)
{
    auto* open = Add<CPoly>(kPoly, {{0, 0}, {3, 0}, {3, 4}});
    auto* closed = Add<CPolyClos>(kCloPoly, {{0, 0}, {3, 0}, {3, 4}});
    // The open path is 3 + 4 = 7; closing it adds the side from (3, 4) back to (0, 0), which is 5
    // long.
    EXPECT_DOUBLE_EQ(open->GetPerimeter(), 7);
    EXPECT_DOUBLE_EQ(closed->GetPerimeter(), 12);
    EXPECT_DOUBLE_EQ(closed->GetArea(), 6);
    int segment = 0;
    // The nearest place on the open path is its end (3, 4), 3 away. The closing side 4x = 3y is
    // nearer, at 12 / 5 = 2.4, and it is segment 3 when counted from 1.
    EXPECT_DOUBLE_EQ(open->DistanceToOutline({0, 4}, &segment, nullptr), 3);
    EXPECT_DOUBLE_EQ(closed->DistanceToOutline({0, 4}, &segment, nullptr), 2.4);
    EXPECT_EQ(segment, 3);
    // A hit on the middle vertex gives 2 for the open path. The point (1.5, 2) lies on the closing
    // side, which the open path lacks, so the two classes answer -1 and 0.
    EXPECT_EQ(open->HitTest({3, 0}, 0), 2);
    EXPECT_EQ(open->HitTest({1.5, 2}, 0), -1);
    EXPECT_EQ(closed->HitTest({1.5, 2}, 0), 0);
    double length = 0;
    // The end of the arc comes first and its start second: from (1, 0) to (3, 2) is 2 along the
    // first side and 2 up the second.
    EXPECT_TRUE(open->GetArcLength({3, 2}, {1, 0}, nullptr, &length));
    EXPECT_DOUBLE_EQ(length, 4);
    CPoly empty;
    // With no vertices the result is the large distance 1e10 and no hit, and no element of the
    // empty array is read.
    EXPECT_EQ(empty.DistanceToOutline({0, 0}, &segment, nullptr), 1e10);
    EXPECT_EQ(empty.HitTest({0, 0}, 0), -1);
}

TEST_F(PolyTest, AClosedPolylineWithoutAPreviousValueMeasuresAfresh)
{
    // The square of side 4: from (1, 0) to (4, 2) is 3 + 2 along it.
    auto* square = Add<CPolyClos>(kCloPoly, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const double none = kNoStartParameter;
    // The two start values differ, so the comparison below cannot pass if a call fails to write
    // its result.
    double withoutValue = -1;
    double withMarker = -2;
    EXPECT_TRUE(square->GetArcLength({4, 2}, {1, 0}, nullptr, &withoutValue));
    // The marker kNoStartParameter must mean the same as a null pointer. Taken as a real earlier
    // length, it would change which way round the square is measured.
    EXPECT_TRUE(square->GetArcLength({4, 2}, {1, 0}, &none, &withMarker));
    EXPECT_DOUBLE_EQ(withoutValue, withMarker);
    EXPECT_DOUBLE_EQ(withoutValue, 5);
}

TEST_F(PolyTest, DraggingVertexZeroOfCyclicAndConicHexagons)
{
    // A regular hexagon of radius 2 has its corners on one circle, so it is a valid start for the
    // cyclic and for the conic polygon.
    const std::vector<Ccmplx> hexagon = [] {
        std::vector<Ccmplx> v;
        for (int k = 0; k < 6; ++k)
            v.emplace_back(2 * std::cos(k * kPi / 3), 2 * std::sin(k * kPi / 3));
        return v;
    }();
    auto* cyclic = Add<CCyclicPoly>(kCyclicPoly, hexagon);
    ASSERT_NE(cyclic, nullptr);
    // Three points fix a circle: the dragged vertex 0 with its neighbours 4 and 5, which stay.
    // Vertices 1 to 3 have to move onto the new circle.
    cyclic->SetVertex(0, {2.5, 0.5});
    const std::vector<Ccmplx> c = PointsOf(cyclic);
    EXPECT_EQ(c[0], Ccmplx(2.5, 0.5));
    EXPECT_EQ(c[4], hexagon[4]);
    EXPECT_EQ(c[5], hexagon[5]);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NE(c[static_cast<size_t>(k)], hexagon[static_cast<size_t>(k)]) << k;
    // All six on the circle through vertices 4, 5 and 0.
    CCircleObj through;
    // The circle gets its array of two points before it is fitted; point 0 is then its centre.
    through.NewPointArray(2);
    const Ccmplx fix[3] = {c[4], c[5], c[0]};
    ASSERT_TRUE(through.SetThroughThreePoints(fix));
    for (const Ccmplx& p : c)
        EXPECT_NEAR(p.Distance(through.GetPoint(0)), through.m_radius, 1e-9);

    auto* conic = Add<CConicPoly>(kConicPoly, hexagon);
    ASSERT_NE(conic, nullptr);
    // A conic needs more fixed vertices than a circle: 3, 4 and 5 stay with the dragged vertex 0,
    // and 1 and 2 are recomputed.
    conic->SetVertex(0, {2.5, 0.5});
    const std::vector<Ccmplx> q = PointsOf(conic);
    EXPECT_EQ(q[0], Ccmplx(2.5, 0.5));
    for (int k = 3; k <= 5; ++k)
        EXPECT_EQ(q[static_cast<size_t>(k)], hexagon[static_cast<size_t>(k)]) << k;
    EXPECT_NE(q[1], hexagon[1]);
    EXPECT_NE(q[2], hexagon[2]);

    // Fixing vertices that make no map leave the polygon as it was.
    cyclic->SetVertex(0, c[4]);
    EXPECT_EQ(PointsOf(cyclic), c);
    // Vertices 0 to 3 lie on one line, so dragging vertex 3 gives no usable map, and no division
    // by zero may leave its trace in the points.
    auto* flat = Add<CConicPoly>(kConicPoly, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}});
    const std::vector<Ccmplx> before = PointsOf(flat);
    flat->SetVertex(3, {3, 0});
    EXPECT_EQ(PointsOf(flat), before);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(flat));
}

TEST_F(PolyTest, ANewCyclicPolygonTakesTheSideCountOfTheSetting)
{
    const Ccmplx at(1, 1);
    // These objects are not added to a document, so the test owns them and unique_ptr deletes
    // them.
    std::unique_ptr<CMyObj> six(CreateObjectOfKind(kCyclicPoly, &at, 0));
    EXPECT_EQ(six->GetPointCount(0), 6);
    // The guard stands before the assignment, so it holds the old setting and puts it back even if
    // a check fails.
    const kvltest::ProgramGlobalsGuard guard;
    s_regularPolygonSides = 3;
    std::unique_ptr<CMyObj> four(CreateObjectOfKind(kConicPoly, &at, 0));
    // The setting of 3 is raised to 4, so a new polygon of this kind has at least four vertices
    // here.
    EXPECT_EQ(four->GetPointCount(0), 4);
}

TEST_F(PolyTest, ThePieceOfACarrierBetweenTwoPoints)
{
    auto* square = Add<CPolyClos>(kCloPoly, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // Polylines with two equal vertices stand in for points: SetPolygonArc reads point 0 of each.
    CMyObj* a = Add<CPoly>(kPoly, {{2, 0}, {2, 0}});
    CMyObj* b = Add<CPoly>(kPoly, {{4, 2}, {4, 2}});
    auto* piece = Add<CPoly>(kPoly, {{0, 0}, {0, 0}});
    CDepData record;
    // The order of the masters matters: first the carrier, then the two ends. The parameter
    // selects which of the two ways round is taken.
    record.m_masters.AddTail(square);
    record.m_masters.AddTail(a);
    record.m_masters.AddTail(b);
    record.m_params.Add(CVnt(0));
    piece->SetPolygonArc(record);
    // With 0 the piece runs from a to b over the corner (4, 0). Both ends are added as vertices,
    // so two places grow to three.
    EXPECT_EQ(PointsOf(piece), (std::vector<Ccmplx>{{2, 0}, {4, 0}, {4, 2}}));
    record.m_params[0] = CVnt(1);
    piece->SetPolygonArc(record);
    // With 1 it is the rest of the square, from b over three corners back to a. The two pieces
    // together cover the square once.
    EXPECT_EQ(PointsOf(piece), (std::vector<Ccmplx>{{4, 2}, {4, 4}, {0, 4}, {0, 0}, {2, 0}}));
    EXPECT_LE(piece->m_count, piece->m_capacity);

    // A point off the carrier leaves the piece.
    b->SetPoint(0, {9, 9});
    piece->SetPolygonArc(record);
    // The point (9, 9) is not on the square, and the five vertices of the last good piece stay.
    EXPECT_EQ(piece->m_count, 5);

    // On a curve the two points must lie on one component.
    auto* curve = AddToDocument(new CMultiPoly);
    const Ccmplx first[2] = {{-5, 1}, {5, 1}};
    const Ccmplx second[2] = {{-5, -1}, {5, -1}};
    curve->AddCompoFromPoints(first, 2, 0);
    curve->AddCompoFromPoints(second, 2, 0);
    // The carrier is the head of the list, so it is exchanged there and the two ends keep their
    // places.
    record.m_masters.RemoveHead();
    record.m_masters.AddHead(curve);
    a->SetPoint(0, {-1, 1});
    b->SetPoint(0, {2, 1});
    piece->SetPolygonArc(record);
    EXPECT_EQ(PointsOf(piece), (std::vector<Ccmplx>{{-1, 1}, {2, 1}}));
    // The end now lies on the other component, at y = -1. No path along the curve leads there, so
    // the piece before stays instead of jumping across.
    b->SetPoint(0, {2, -1});
    piece->SetPolygonArc(record);
    EXPECT_EQ(PointsOf(piece), (std::vector<Ccmplx>{{-1, 1}, {2, 1}}));
}

TEST_F(PolyTest, ThePolylineThroughAGroupAndTheOffsetOfADraggedMember)
{
    CMyObj* p = Add<CPoly>(kPoly, {{1, 0}, {1, 0}});
    CMyObj* q = Add<CPoly>(kPoly, {{2, 5}, {2, 5}});
    CMyObj* r = Add<CPoly>(kPoly, {{3, 1}, {3, 1}});
    CGroupObj* group = NewGroup({p, q, r});
    auto* through = Add<CPoly>(kPoly, {{0, 0}, {0, 0}});
    // One vertex is taken from each member, its first point, in the order of the group. The target
    // grows from 2 to 3 vertices.
    through->SetFromGroupPoints(group);
    EXPECT_EQ(PointsOf(through), (std::vector<Ccmplx>{{1, 0}, {2, 5}, {3, 1}}));

    // A polyline shorter than the group reserves room for all the members
    // beyond its vertices: 10 vertices and 15 members need 25, block 40.
    std::vector<CMyObj*> members;
    std::vector<Ccmplx> expected;
    for (int i = 0; i < 15; ++i) {
        const Ccmplx at(4e3 + 250.0 * i, -7e3 + 1e-3 * i);
        members.push_back(Add<CPoly>(kPoly, {at, at}));
        expected.push_back(at);
    }
    auto* shorter = Add<CPoly>(kPoly, Range(10));
    // The room of 20 would hold the 15 points, so the 40 checked below shows that the reservation
    // is added to the 10 vertices already there.
    ASSERT_EQ(shorter->m_capacity, 20);
    shorter->SetFromGroupPoints(NewGroup(members));
    EXPECT_EQ(PointsOf(shorter), expected);
    EXPECT_EQ(shorter->m_capacity, 40);

    // A member polyline of a group records its drag in parameter 6 + k.
    CMyObj* base = Add<CPoly>(kPoly, {{0, 0}, {1, 1}});
    auto* member = Add<CPoly>(kPoly, {{0, 0}, {1, 1}});
    CGroupObj* polygons = NewGroup({member});
    // The kind is set by hand before the schemes are made, so that the object counts as a group in
    // them.
    polygons->m_kind = kGroup;
    CScheme* scheme = JoinScheme(base, polygons, kJoinPolygons, nullptr);
    ASSERT_NE(scheme, nullptr);
    // The member is tied to the group after the group is tied to base, since its drag has to find
    // the record that the first scheme holds for the group.
    ASSERT_NE(JoinScheme(polygons, member, kGroupMember, nullptr), nullptr);
    // The arguments are pixels with y downwards: (10, -20) is (1, 2) in units and (10, 0) is (1,
    // 0). The offsets add up to (2, 2).
    member->UpdateParameters(10, -20);
    member->UpdateParameters(10, 0);
    const CDepData* record = scheme->GetRecord(polygons);
    // The only member has k = 0 and uses index 6, so the array must have at least 7 entries before
    // it is read.
    ASSERT_GE(record->m_params.GetCount(), 7);
    EXPECT_EQ(record->m_params[6].GetPoint(), Ccmplx(2, 2));
}

} // namespace
