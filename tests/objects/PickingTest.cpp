// Hit tests over object lists, nearest outlines and vertices, and picking
// with the candidate menu of the view.
#include <algorithm>
#include <memory>

#include "ObjectsTestSupport.h"
#include "figures/Curves.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/Scheme.h"
#include "support/RecordingView.h"

using namespace objtest;
using namespace kvltest;

namespace {

CMyObj* Box(int kind, Ccmplx a, Ccmplx b)
{
    auto* obj = new CMyObj;
    obj->m_kind = kind;
    obj->m_a = a;
    obj->m_b = b;
    return obj;
}

// A curve whose outline answers with a fixed component.
class TestCurve : public CMultiPoly {
public:
    double DistanceToOutline(const Ccmplx&, int* segment, int* component) override
    {
        *segment = 4;
        *component = 2;
        return 1.0;
    }
};

// An object whose outline is at a fixed distance.
class FixedOutline : public CMyObj {
public:
    explicit FixedOutline(double d, int segment = 0) : m_d(d), m_segment(segment) {}
    double DistanceToOutline(const Ccmplx&, int* segment, int* component) override
    {
        *segment = m_segment;
        *component = 0;
        return m_d;
    }
    double m_d;
    int m_segment;
};

struct Owned {
    CMyObjList list;
    ~Owned() { DeleteAllObjects(list); }
    CMyObj* add(CMyObj* obj)
    {
        list.AddTail(obj);
        return obj;
    }
};

} // namespace

class PickingTest : public ObjectsTest {};

TEST_F(PickingTest, TopmostOrFirstOfOverlappingObjects)
{
    Owned o;
    CMyObj* under = o.add(Box(kText, {0, 2}, {2, 0}));
    CMyObj* over = o.add(Box(kText, {1, 3}, {3, 1}));
    int part = 7;
    EXPECT_EQ(HitTestObjects(o.list, &part, {1.5, 1.5}, 3), over);
    EXPECT_EQ(part, 0);
    EXPECT_EQ(HitTestObjectsFromHead(o.list, &part, {1.5, 1.5}, 3), under);
    EXPECT_EQ(part, 0);
    EXPECT_EQ(HitTestObjects(o.list, &part, {2.9, 1.1}, 3), over); // on the grip
    EXPECT_EQ(part, 1);
    EXPECT_EQ(HitTestObjects(o.list, &part, {9, 9}, 3), nullptr);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(HitTestObjectsFromHead(o.list, &part, {9, 9}, 3), nullptr);
    EXPECT_EQ(part, -1);
}

// Points before curves: where a curve drawn after a triangle passes through
// the triangle's vertex, the vertex wins; a point object drawn under both
// wins over them; the curve only where it is alone. At several sizes (the
// sheet's scale follows, so the tolerance is a few pixels of the figure)
// and away from the origin.
TEST_F(PickingTest, PointsAndVerticesComeBeforeCurvesDrawnAbove)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const int scale = std::max(1, static_cast<int>(40 / size));
        SetSheetMapping(s_originX, s_originY, scale, scale);
        s_unitsPerPixelX = s_unitsPerPixelY = 1.0 / s_scaleX;
        const Ccmplx o(3 * size, -7 * size);
        const Ccmplx a = o + Ccmplx(-size, 0);
        const Ccmplx b = o + Ccmplx(size, 0);
        const Ccmplx c = o + Ccmplx(0, size);
        const int tol = 3;
        Owned list;
        CMyObj* tri = list.add(new TestShape(kTriangle, {a, b, c}));
        // A curve through a, b and c with no vertex there.
        CMyObj* curve = list.add(new TestShape(kCircle, {o + Ccmplx(-size, -size), o + Ccmplx(size, -size),
                                                         o + Ccmplx(size, size), o + Ccmplx(-size, size)}));
        int part = -1;
        EXPECT_EQ(HitTestObjects(list.list, &part, a, tol), tri);
        EXPECT_EQ(part, 1);
        EXPECT_EQ(HitTestObjects(list.list, &part, o + Ccmplx(0, -size), tol), curve);
        EXPECT_EQ(part, 0);
        CMyObj* point = list.add(new TestShape(kPoint, {c}));
        list.list.AddHead(list.list.RemoveTail()); // drawn first, under both
        EXPECT_EQ(HitTestObjects(list.list, &part, c, tol), point);
        // The same order among the candidates of a pick.
        CMyObjList accepted;
        CVec<int> values;
        PickFilterJob job;
        job.candidates = &list.list;
        job.point = c;
        job.accepted = &accepted;
        job.values = &values;
        ASSERT_EQ(FilterPickCandidates(job), 3);
        EXPECT_EQ(GetObjectAt(accepted, 0), point);
        EXPECT_EQ(GetObjectAt(accepted, 1), tri);
        EXPECT_EQ(GetObjectAt(accepted, 2), curve);
        EXPECT_EQ(values[1], -3);
    }
    UseTestSheetMapping();
}

TEST_F(PickingTest, HitWithPartReportsVerticesNegativeAndSegmentsOfTheOutline)
{
    Owned o;
    o.add(new TestShape(kTriangle, {{0, 0}, {4, 0}, {0, 4}}));
    int segment = 99;
    ASSERT_NE(HitTestWithPart(o.list, &segment, {4, 0}, 3), nullptr);
    EXPECT_EQ(segment, -2);
    ASSERT_NE(HitTestWithPart(o.list, &segment, {2, 2}, 3), nullptr);
    EXPECT_EQ(segment, 2); // the side from (4, 0) to (0, 4)
    EXPECT_EQ(HitTestWithPart(o.list, &segment, {9, 9}, 3), nullptr);
    EXPECT_EQ(segment, 0);
}

TEST_F(PickingTest, FromTailTakesMovablePointsCoordinateObjectsAndSideMarks)
{
    CKorvalineDoc doc;
    auto* carrier = new TestShape(kCircle, {{0, 0}, {5, 0}});
    doc.AddObject(carrier);
    auto* scheme = new CScheme(carrier);
    doc.m_schemes.AddTail(scheme);
    auto member = [&](int kind, int depKind, Ccmplx at, CMyObj* master) {
        auto* obj = new TestShape(kind, {at});
        doc.AddObject(obj);
        scheme->AddMember(master, obj, depKind, nullptr);
        return obj;
    };
    TestShape* on = member(kPoint, kPointOn, {1, 1}, carrier);
    TestShape* copy = member(kPoint, kCopy, {2, 2}, carrier);
    TestShape* x = member(kListObject, kNumToX, {3, 3}, carrier);
    TestShape* xOfCopy = member(kListObject, kNumToX, {4, 4}, copy);
    auto* mark = new TestShape(kSideMark, {{6, 6}, {7, 6}});
    doc.AddObject(mark);
    TestShape free(kPoint, {{1, 1}});
    doc.m_objects.AddHead(&free); // hit first from the head, never taken

    int part = 0;
    EXPECT_EQ(HitTestListFromTail(doc.m_objects, &part, {1, 1}), on);
    EXPECT_EQ(part, 1);
    EXPECT_EQ(HitTestListFromTail(doc.m_objects, &part, {2, 2}), nullptr); // a copy is not taken
    EXPECT_EQ(part, -1);
    EXPECT_EQ(HitTestListFromTail(doc.m_objects, &part, {3, 3}), x);
    EXPECT_EQ(HitTestListFromTail(doc.m_objects, &part, {4, 4}), nullptr);
    (void)xOfCopy;
    EXPECT_EQ(HitTestListFromTail(doc.m_objects, &part, {6, 6}), mark);
    EXPECT_EQ(part, 0);
    doc.m_objects.RemoveHead();
}

TEST_F(PickingTest, NearestOutlineIsTheFirstOfTheSmallest)
{
    Owned o;
    o.add(new FixedOutline(1e10));
    int segment = -5;
    int component = -5;
    EXPECT_EQ(NearestObjectOutline(o.list, {0, 0}, &segment, &component), nullptr);
    EXPECT_EQ(segment, -5);
    CMyObj* near1 = o.add(new FixedOutline(2.0, 7));
    o.add(new FixedOutline(2.0, 8));
    o.add(new FixedOutline(3.0, 9));
    EXPECT_EQ(NearestObjectOutline(o.list, {0, 0}, &segment, &component), near1);
    EXPECT_EQ(segment, 7);
}

TEST_F(PickingTest, VertexInfoAndComponents)
{
    TestShape point(kPoint, {{1, 1}});
    TestShape tri(kTriangle, {{0, 0}, {4, 0}, {0, 4}});
    int segment = 0;
    int vertex = 0;
    NearestVertexInfo(&point, {9, 9}, &segment, &vertex);
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(vertex, 1);
    NearestVertexInfo(&tri, {3.5, 0.2}, &segment, &vertex);
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(vertex, 2);

    TestCurve curve;
    EXPECT_EQ(MultiPolyComponentAt(&curve, {0, 0}), 2);
    EXPECT_EQ(MultiPolyComponentAt(&tri, {0, 0}), 0);
}

TEST_F(PickingTest, NearestVertexSkipsOwnAxesAndVerticesOnThePoint)
{
    Owned first;
    Owned second;
    TestShape* own = static_cast<TestShape*>(first.add(new TestShape(kPoint, {{0.1, 0}})));
    first.add(new TestShape(kAxes, {{0.2, 0}}));
    TestShape* onPoint = static_cast<TestShape*>(first.add(new TestShape(kTriangle, {{0, 0}, {3, 0}, {0, 3}})));
    first.add(new TestShape(kPoint, {{0, 2}}));
    TestShape* farther = static_cast<TestShape*>(second.add(new TestShape(kPoint, {{1, 0}})));

    PickRecord rec;
    InitPickRecord(rec, {0, 0}, own);
    EXPECT_EQ(rec.distance, 1e10);
    NearestVertexAmong(first.list, rec);
    // The triangle, whose nearest vertex lies on the point, is passed over;
    // the point (0, 2) is the nearest.
    ASSERT_NE(rec.nearest, nullptr);
    EXPECT_NE(rec.nearest, onPoint);
    EXPECT_DOUBLE_EQ(rec.distance, 2.0);
    // A second list continues from the distance found.
    NearestVertexAmong(second.list, rec);
    EXPECT_EQ(rec.nearest, farther);
    EXPECT_DOUBLE_EQ(rec.distance, 1.0);
    Ccmplx at(9, 9);
    PickRecordPoint(rec, &at);
    EXPECT_EQ(at, Ccmplx(1, 0));
    InitPickRecord(rec, {0, 0}, nullptr);
    PickRecordPoint(rec, &at);
    EXPECT_EQ(at, Ccmplx(1, 0)); // nothing found: unchanged
}

TEST_F(PickingTest, FilterReportsSegmentsOrNegativeVertices)
{
    Owned o;
    CMyObj* tri = o.add(new TestShape(kTriangle, {{0, 0}, {4, 0}, {0, 4}}));
    CMyObj* point = o.add(new TestShape(kPoint, {{4, 0}}));
    o.add(new TestShape(kCircle, {{20, 20}})); // not hit
    // Points come first: the point, then the triangle.
    struct Case {
        int mode;
        Ccmplx at;
        std::vector<int> values;
        CMyObj* first;
    } cases[] = {
        {1, {4, 0}, {1, 1}, point},   // a point reports 1; side 1 of the triangle
        {0, {4, 0}, {-1, -2}, point}, // the point; vertex 2 of the triangle
        {0, {2, 0}, {-1}, tri},       // the triangle's body: nearest vertex 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CMyObjList accepted;
        CVec<int> values;
        PickFilterJob job;
        job.candidates = &o.list;
        job.mode = c.mode;
        job.point = c.at;
        job.accepted = &accepted;
        job.values = &values;
        EXPECT_EQ(FilterPickCandidates(job), static_cast<int>(c.values.size()));
        ASSERT_EQ(values.GetCount(), static_cast<int>(c.values.size()));
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(values[static_cast<int>(i)], c.values[i]) << i;
        EXPECT_EQ(accepted.GetHead(), c.first);
    }
    CVec<int> kinds;
    kinds.Add(kPoint);
    CMyObjList accepted;
    CVec<int> values;
    PickFilterJob job;
    job.candidates = &o.list;
    job.kinds = &kinds;
    job.point = {4, 0};
    job.accepted = &accepted;
    job.values = &values;
    EXPECT_EQ(FilterPickCandidates(job), 1);
    EXPECT_EQ(accepted.GetHead(), point);
}

TEST_F(PickingTest, PickObjectAtUsesTheMenuOnlyForSeveralCandidates)
{
    CKorvalineDoc doc;
    RecordingView view;
    view.screenOffset = CPoint(1000, 2000);
    doc.AddView(&view);
    auto* tri = new TestShape(kTriangle, {{0, 0}, {4, 0}, {0, 4}});
    auto* point = new TestShape(kPoint, {{4, 0}});
    auto* hidden = new TestShape(kPoint, {{0, 4}});
    hidden->m_attr[0] = 1;
    for (CMyObj* obj : {static_cast<CMyObj*>(tri), static_cast<CMyObj*>(point), static_cast<CMyObj*>(hidden)}) {
        obj->m_doc = &doc;
        doc.AddObject(obj);
    }

    int out = 0;
    int chosen = 5;
    EXPECT_EQ(PickObjectAt(&doc, &view, nullptr, 0, CPoint(10, 20), {9, 9}, &out, &chosen, false), nullptr);
    EXPECT_EQ(chosen, 0);

    // One candidate: the triangle's body, no menu.
    EXPECT_EQ(PickObjectAt(&doc, &view, nullptr, 0, CPoint(10, 20), {2, 0}, &out, &chosen, false), tri);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(chosen, 0);
    // The hidden point is no candidate: only the triangle at its vertex.
    EXPECT_EQ(PickObjectAt(&doc, &view, nullptr, 0, CPoint(10, 20), {0, 4}, &out, &chosen, false), tri);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(view.menus, 0);

    // Two candidates: the menu at the screen point decides; it lists the
    // point first.
    point->Select();
    view.choice = 0;
    EXPECT_EQ(PickObjectAt(&doc, &view, nullptr, 0, CPoint(10, 20), {4, 0}, &out, &chosen, true), point);
    EXPECT_EQ(view.menus, 1);
    EXPECT_EQ(view.menuAt, CPoint(1010, 2020));
    EXPECT_EQ(view.menuCount, 2);
    EXPECT_EQ(view.menuParts, 2);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(doc.m_selection.IsEmpty()); // deselected first
    EXPECT_EQ(point->m_selected, 0);

    // The menu closed without a choice.
    view.choice = -1;
    out = 42;
    EXPECT_EQ(PickObjectAt(&doc, &view, nullptr, 0, CPoint(0, 0), {4, 0}, &out, &chosen, false), nullptr);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(chosen, 1);

    // Accepted kinds narrow the candidates to one.
    CVec<int> kinds;
    kinds.Add(kTriangle);
    EXPECT_EQ(PickObjectAt(&doc, &view, &kinds, 1, CPoint(0, 0), {4, 0}, &out, &chosen, false), tri);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(view.menus, 2);
    doc.RemoveView(&view);
}
