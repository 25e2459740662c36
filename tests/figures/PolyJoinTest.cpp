// Drawn segments joined into polylines, and polylines split and opened:
// the changes of class that go with them (segment, angle, polyline,
// triangle, quadrilateral, closed polygon).
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "core/KindIds.h"
#include "figures/Angle.h"
#include "figures/Line.h"
#include "figures/Poly.h"
#include "figures/Triangle.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "support/FigureTest.h"

namespace {

// AddShape builds the figures, Draw imitates a segment drawn by the user with its snaps, and Kinds
// shows which objects the document holds afterwards.
class PolyJoinTest : public kvltest::FigureTest {
protected:
    // The object is created at the first vertex and then takes the whole list, so pts must not be
    // empty. An object that is not a CPoly would keep what the factory gave it.
    CMyObj* AddShape(int kind, const std::vector<Ccmplx>& pts)
    {
        const Ccmplx at = pts[0];
        CMyObj* obj = CreateObjectOfKind(kind, &at, 0);
        if (auto* poly = dynamic_cast<CPoly*>(obj))
            poly->TakePoints(pts.data(), static_cast<int>(pts.size()));
        obj->RecalcExtent();
        return AddToDocument(obj);
    }
    // A segment drawn from a to b, its ends snapped as given.
    CMyObj* Draw(const Ccmplx& a, const Ccmplx& b, CMyObj* startOn, int startVertex, CMyObj* endOn, int endVertex,
                 SegmentSnaps& snaps)
    {
        // The segment joins the document as the last object. Index 0 of the snaps is the start and
        // index 1 the end; a free end has a null object and vertex -1. Both ends are written, so
        // one SegmentSnaps can serve several segments in turn.
        CMyObj* segment = AddShape(kSegment, {a, b});
        snaps.segment = segment;
        snaps.object[0] = startOn;
        snaps.vertex[0] = startVertex;
        snaps.object[1] = endOn;
        snaps.vertex[1] = endVertex;
        return segment;
    }
    // The kinds come in the order of the document's list, so the expected vectors check the order
    // as well as the number of objects.
    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            kinds.push_back(obj->m_kind);
        return kinds;
    }
};

std::vector<Ccmplx> JoinedPointsOf(CMyObj* obj)
{
    std::vector<Ccmplx> v;
    for (int i = 0; i < obj->GetPointCount(0); ++i)
        v.push_back(obj->GetPoint(i, 0));
    return v;
}

// A, B, C and D are the corners of a 4 by 3 rectangle in order, and E lies to its left, so the
// tests can extend or close a path without repeating a vertex.
const Ccmplx A(0, 0), B(4, 0), C(4, 3), D(0, 3), E(-2, 1);

TEST_F(PolyJoinTest, SegmentsABThenBCGiveAnAngleThenCAATriangle)
{
    CMyObj* ab = AddShape(kSegment, {A, B});
    SegmentSnaps snaps;
    // The new segment starts on vertex 1 of ab, which is B, so the joined path must contain B
    // once.
    CMyObj* bc = Draw(B, C, ab, 1, nullptr, -1, snaps);
    // A join can replace objects by one of another class. From here on the returned pointer
    // counts, and ab and bc must not be used again.
    CMyObj* angle = JoinDrawnSegment(bc, snaps);
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->m_kind, kAngle);
    EXPECT_NE(dynamic_cast<CAngle*>(angle), nullptr);
    EXPECT_EQ(JoinedPointsOf(angle), (std::vector<Ccmplx>{A, B, C}));
    EXPECT_EQ(Kinds(), std::vector<int>{kAngle}); // both segments are gone
    EXPECT_EQ(angle->m_selected, 1);

    // Both ends lie on the same object, at its last and its first vertex. This closes the path
    // without adding a vertex, and three vertices make a triangle.
    CMyObj* ca = Draw(C, A, angle, 2, angle, 0, snaps);
    CMyObj* triangle = JoinDrawnSegment(ca, snaps);
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->m_kind, kTriangle);
    EXPECT_NE(dynamic_cast<CTria*>(triangle), nullptr);
    EXPECT_EQ(JoinedPointsOf(triangle), (std::vector<Ccmplx>{A, B, C}));
    EXPECT_EQ(Kinds(), std::vector<int>{kTriangle});
}

TEST_F(PolyJoinTest, AnAngleExtendedBecomesAPolylineThenClosedAQuadrilateral)
{
    CMyObj* angle = AddShape(kAngle, {A, B, C});
    SegmentSnaps snaps;
    // The start is on the last vertex, so D is appended. Four open vertices are no longer an
    // angle, and the class changes to a polyline.
    CMyObj* cd = Draw(C, D, angle, 2, nullptr, -1, snaps);
    CMyObj* poly = JoinDrawnSegment(cd, snaps);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->m_kind, kPoly);
    EXPECT_EQ(JoinedPointsOf(poly), (std::vector<Ccmplx>{A, B, C, D}));
    auto* open = dynamic_cast<CPoly*>(poly);
    ASSERT_NE(open, nullptr);
    EXPECT_LE(open->m_count, open->m_capacity);

    // From the first vertex: the new vertex goes in front.
    CMyObj* ea = Draw(E, A, nullptr, -1, poly, 0, snaps);
    CMyObj* longer = JoinDrawnSegment(ea, snaps);
    // A polyline that grows by a vertex keeps its class, so the same object is returned and
    // pointers to it stay good.
    ASSERT_EQ(longer, poly);
    EXPECT_EQ(JoinedPointsOf(poly), (std::vector<Ccmplx>{E, A, B, C, D}));

    CMyObj* square = AddShape(kPoly, {A, B, C, D});
    // Closing four vertices gives the special class for quadrilaterals, as three give a triangle;
    // other counts become a general closed polygon, as the five below do.
    CMyObj* da = Draw(D, A, square, 3, square, 0, snaps);
    CMyObj* quad = JoinDrawnSegment(da, snaps);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->m_kind, kQuadrangle);
    EXPECT_EQ(JoinedPointsOf(quad), (std::vector<Ccmplx>{A, B, C, D}));

    CMyObj* five = AddShape(kPoly, {E, A, B, C, D});
    // The end has no snap record at all, so closing has to come from comparing its coordinates
    // with vertex 0. The result keeps 5 vertices, not 6 with E twice.
    CMyObj* de = Draw(D, E, five, 4, nullptr, -1, snaps);
    CMyObj* closed = JoinDrawnSegment(de, snaps); // the far end coincides with the first vertex
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->m_kind, kCloPoly);
    EXPECT_NE(dynamic_cast<CPolyClos*>(closed), nullptr);
    EXPECT_EQ(closed->GetPointCount(0), 5);
}

TEST_F(PolyJoinTest, ASegmentBetweenTheEndsOfTwoPolylinesMergesThem)
{
    const std::vector<Ccmplx> a = {{0, 0}, {1, 0}, {2, 0}};
    const std::vector<Ccmplx> b = {{5, 0}, {6, 0}, {7, 0}};
    struct Case {
        int aVertex;
        int bVertex;
        std::vector<Ccmplx> joined;
    };
    // The drawn segment must join neighbours in the result. The first path is therefore reversed
    // when it was hit at vertex 0, and the second when it was hit at its last vertex. Case {0, 2}
    // reverses both: 2, 1, 0 and then 7, 6, 5.
    const Case cases[] = {
        {2, 0, {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {6, 0}, {7, 0}}},
        {2, 2, {{0, 0}, {1, 0}, {2, 0}, {7, 0}, {6, 0}, {5, 0}}},
        {0, 2, {{2, 0}, {1, 0}, {0, 0}, {7, 0}, {6, 0}, {5, 0}}},
        {0, 0, {{2, 0}, {1, 0}, {0, 0}, {5, 0}, {6, 0}, {7, 0}}},
    };
    for (const Case& c : cases) {
        // Each case needs an empty document, because the list must hold just the merged polyline
        // at the end.
        FreshDocument();
        // The first path is an angle on purpose, so that the merge also has to change its class.
        CMyObj* first = AddShape(kAngle, a);
        CMyObj* second = AddShape(kPoly, b);
        SegmentSnaps snaps;
        CMyObj* s = Draw(a[static_cast<size_t>(c.aVertex)], b[static_cast<size_t>(c.bVertex)], first, c.aVertex,
                         second, c.bVertex, snaps);
        CMyObj* joined = JoinDrawnSegment(s, snaps);
        ASSERT_NE(joined, nullptr);
        // An angle's class would keep giving an angle's rows and parameter.
        EXPECT_EQ(typeid(*joined), typeid(CPoly));
        EXPECT_EQ(joined->m_kind, kPoly);
        EXPECT_EQ(JoinedPointsOf(joined), c.joined);
        EXPECT_EQ(Kinds(), std::vector<int>{kPoly});
        EXPECT_EQ(joined->m_selected, 1);
        CStringArray rows;
        joined->GetInfo(rows);
        for (int i = 0; i < rows.GetSize(); ++i)
            EXPECT_EQ(rows[i].Find(CString("BIG-ANGLE")), -1);
    }
    // A polyline that takes the other one in stays the same object.
    {
        FreshDocument();
        CMyObj* first = AddShape(kPoly, a);
        CMyObj* second = AddShape(kPoly, b);
        SegmentSnaps snaps;
        CMyObj* s = Draw(a[2], b[0], first, 2, second, 0, snaps);
        // Here the first path is already a polyline, so no replacement is needed and the caller's
        // pointer stays the result.
        EXPECT_EQ(JoinDrawnSegment(s, snaps), first);
        EXPECT_EQ(JoinedPointsOf(first), cases[0].joined);
        EXPECT_EQ(Kinds(), std::vector<int>{kPoly});
    }
    // A middle vertex matches no case: the segment stays as drawn.
    FreshDocument();
    CMyObj* first = AddShape(kPoly, a);
    CMyObj* second = AddShape(kPoly, b);
    SegmentSnaps snaps;
    // Vertex 1 is neither end of the first polyline, and joining there would make a branch, which
    // a single list of vertices cannot hold.
    CMyObj* s = Draw({1, 0}, {5, 0}, first, 1, second, 0, snaps);
    EXPECT_EQ(JoinDrawnSegment(s, snaps), nullptr);
    // A refused join takes nothing out of the document: both polylines and the segment are there
    // in the order they were added.
    EXPECT_EQ(Kinds(), (std::vector<int>{kPoly, kPoly, kSegment}));
}

TEST_F(PolyJoinTest, OnlyFreeSegmentsAnglesAndPolylinesJoin)
{
    CMyObj* closed = AddShape(kCloPoly, {A, B, C});
    SegmentSnaps snaps;
    CMyObj* s = Draw(C, D, closed, 2, nullptr, -1, snaps);
    // A closed polygon has no free end, so even a snap exactly on a vertex gives no candidate.
    EXPECT_EQ(JoinCandidate(snaps, 0), nullptr);
    EXPECT_EQ(JoinDrawnSegment(s, snaps), nullptr);
    // A segment drawn on top of a segment closes nothing.
    CMyObj* ab = AddShape(kSegment, {A, B});
    // Both ends lie on ab, as in closing an angle to a triangle, but two vertices enclose nothing.
    // The join is refused and ab keeps its points.
    CMyObj* ba = Draw(B, A, ab, 1, ab, 0, snaps);
    EXPECT_EQ(JoinDrawnSegment(ba, snaps), nullptr);
    EXPECT_EQ(JoinedPointsOf(ab), (std::vector<Ccmplx>{A, B}));
}

TEST_F(PolyJoinTest, SplittingAtAVertexGivesTwoPiecesThatShareIt)
{
    const std::vector<Ccmplx> five = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 1}};
    auto* poly = static_cast<CPoly*>(AddShape(kPoly, five));
    // The number counts vertices from 1 and is also the size of the first piece. With 5 vertices,
    // 2 gives pieces of 2 and 4, which is 6 in all because five[1] is in both.
    CMyObj* first = SplitPolyline(poly, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_kind, kSegment);
    EXPECT_NE(dynamic_cast<CSeg*>(first), nullptr);
    EXPECT_EQ(JoinedPointsOf(first), (std::vector<Ccmplx>{five[0], five[1]}));
    const std::vector<CMyObj*> objects = ObjectListToVector(m_doc->m_objects);
    ASSERT_EQ(objects.size(), 2u);
    // The other piece is found by elimination, so the test does not depend on the order of the two
    // in the list.
    CMyObj* rest = objects[0] == first ? objects[1] : objects[0];
    EXPECT_EQ(rest->m_kind, kPoly);
    EXPECT_EQ(JoinedPointsOf(rest), (std::vector<Ccmplx>{five[1], five[2], five[3], five[4]}));

    FreshDocument();
    poly = static_cast<CPoly*>(AddShape(kPoly, five));
    // Splitting in the middle gives 3 and 3 vertices, and a piece of three becomes an angle.
    first = SplitPolyline(poly, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Kinds(), (std::vector<int>{kAngle, kAngle}));

    FreshDocument();
    poly = static_cast<CPoly*>(AddShape(kPoly, five));
    // Earlier beeps are dropped first, so the two counted below come from the two refused calls.
    kvltest::Messages().Clear();
    // Vertices 1 and 5 are the ends; a cut there would leave a piece of a single vertex. Each
    // refusal beeps and leaves the polyline whole.
    EXPECT_EQ(SplitPolyline(poly, 1), nullptr);
    EXPECT_EQ(SplitPolyline(poly, 5), nullptr);
    EXPECT_EQ(kvltest::Messages().beeps.size(), 2u);
    EXPECT_EQ(JoinedPointsOf(poly), five);
}

// The first piece owns exactly its vertices: the room that the long
// polyline had is given back, and its information row and its record
// tell the new size.
TEST_F(PolyJoinTest, TheFirstPieceOfASplitHoldsAnExactArray)
{
    struct Case {
        double size;
        Ccmplx offset;
    };
    // Sizes from a thousandth to ten thousand, away from the origin too, show that the split does
    // not depend on the scale of the figure.
    for (const Case& c : {Case{1e-3, {250.0, -40.0}}, Case{1.0, {0, 0}}, Case{1e4, {-3e4, 7e4}}}) {
        std::vector<Ccmplx> six;
        for (int i = 0; i < 6; ++i)
            six.push_back(c.offset + Ccmplx(i * c.size, (i % 2) * 0.5 * c.size));
        FreshDocument();
        auto* poly = static_cast<CPoly*>(AddShape(kPoly, six));
        // If the source had no more than 4 places, the check for an exact array below would prove
        // nothing.
        ASSERT_GT(poly->m_capacity, 4);
        // A null result of the split passes through dynamic_cast as null and is caught by the next
        // line.
        auto* first = dynamic_cast<CPoly*>(SplitPolyline(poly, 4));
        ASSERT_NE(first, nullptr) << c.size;
        ASSERT_EQ(first, poly) << c.size; // four vertices stay a polyline
        EXPECT_EQ(first->m_count, 4) << c.size;
        EXPECT_EQ(first->m_capacity, 4) << c.size;
        EXPECT_EQ(JoinedPointsOf(first), (std::vector<Ccmplx>(six.begin(), six.begin() + 4))) << c.size;
        CStringArray rows;
        first->GetInfo(rows);
        bool found = false;
        // The row is built from the capacity, so an array that was not cut down would show a
        // larger number here.
        for (int i = 0; i < rows.GetSize(); ++i)
            found = found || rows[i].ToUtf8().find("NAllocPnts  :  4") != std::string::npos;
        EXPECT_TRUE(found) << c.size;
    }
}

TEST_F(PolyJoinTest, OpeningAClosedPolygonAtAVertex)
{
    auto* closed = static_cast<CPolyClos*>(AddShape(kCloPoly, {A, B, C, D}));
    // Vertex 2 counted from 1 is B. The path starts there, runs once round and ends on B again, so
    // 4 corners give 5 vertices and the closing side is kept.
    CPoly* open = OpenPolygonAt(closed, 2);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->m_kind, kPoly);
    EXPECT_EQ(JoinedPointsOf(open), (std::vector<Ccmplx>{B, C, D, A, B}));
    // The open polyline takes the place of the closed one; the two are not in the document
    // together.
    EXPECT_EQ(Kinds(), std::vector<int>{kPoly});
    auto* other = static_cast<CPolyClos*>(AddShape(kCloPoly, {A, B, C}));
    // A triangle has no fourth vertex, and the number is refused rather than wrapped round to the
    // first.
    EXPECT_EQ(OpenPolygonAt(other, 4), nullptr);
}

} // namespace
