// Kind tests, dependency queries and the labels of objects, vertices and sides.
#include <memory>

#include "ObjectsTestSupport.h"
#include "figures/Curves.h"
#include "figures/Poly.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

using namespace objtest;

namespace {

using KindTest = bool (*)(const CMyObj*);

// Tests how objects are sorted by kind and class, how their dependants are queried, and how labels
// become names. A table of boundary values drives the range tests on bare objects with nothing but
// a kind set. The other tests mostly build a small drawing with Figure: shapes are added, entered
// as base members of a scheme, and then given dependants or text labels that the queries find
// through that scheme. Vertex labels are numbered from 1 when made, while the queries count
// vertices from 0.
struct KindCase {
    const char* test;
    KindTest fn;
    int kind;
    bool expected;
};

// Where a range is tested, the rows sit on its edges: IsLineKind holds for 61 and 81 and fails for
// 60 and 82. Moving a limit by one therefore breaks a row.
const KindCase kKindCases[] = {
    {"IsPointLikeKind", IsPointLikeKind, kPoint, false},
    {"IsPointLikeKind", IsPointLikeKind, 32, true},
    {"IsPointLikeKind", IsPointLikeKind, 349, true},
    {"IsPointLikeKind", IsPointLikeKind, 350, false},
    {"IsLineKind", IsLineKind, 60, false},
    {"IsLineKind", IsLineKind, 61, true},
    {"IsLineKind", IsLineKind, 81, true},
    {"IsLineKind", IsLineKind, 82, false},
    {"IsPolylineKind", IsPolylineKind, 151, true},
    {"IsPolylineKind", IsPolylineKind, 155, true},
    {"IsPolylineKind", IsPolylineKind, 156, false},
    {"IsCircleOrArcKind", IsCircleOrArcKind, 251, true},
    {"IsCircleOrArcKind", IsCircleOrArcKind, 268, true},
    {"IsCircleOrArcKind", IsCircleOrArcKind, 269, false},
    {"IsArcKind", IsArcKind, 260, false},
    {"IsArcKind", IsArcKind, 261, true},
    {"IsConicKind", IsConicKind, 291, false},
    {"IsConicKind", IsConicKind, 292, true},
    {"IsConicKind", IsConicKind, 294, true},
    {"IsConicKind", IsConicKind, 295, false},
    {"IsPolygonKind", IsPolygonKind, 100, false},
    {"IsPolygonKind", IsPolygonKind, 101, true},
    {"IsPolygonKind", IsPolygonKind, 141, true},
    {"IsPolygonKind", IsPolygonKind, 142, false},
    {"IsPolygonLike", IsPolygonLike, kAngle, true},
    {"IsPolygonLike", IsPolygonLike, kFixAngle, true},
    {"IsPolygonLike", IsPolygonLike, kPoly, true},
    {"IsPolygonLike", IsPolygonLike, kMultiPolygon, true},
    {"IsPolygonLike", IsPolygonLike, 152, false},
    {"IsBasicShapeKind", IsBasicShapeKind, 31, true},
    {"IsBasicShapeKind", IsBasicShapeKind, 131, true},
    {"IsBasicShapeKind", IsBasicShapeKind, 152, true},
    {"IsBasicShapeKind", IsBasicShapeKind, 32, false},
    {"IsBasicShapeKind", IsBasicShapeKind, 252, false},
    {"IsListLikeObject", IsListLikeObject, kMotor, true},
    {"IsListLikeObject", IsListLikeObject, kFormula, true},
    {"IsListLikeObject", IsListLikeObject, 2002, true},
    {"IsListLikeObject", IsListLikeObject, 2201, true},
    {"IsListLikeObject", IsListLikeObject, 2202, false},
    {"IsListLikeObject", IsListLikeObject, kListObject, false}, // by class, not kind
    {"IsUserKindObject", IsUserKindObject, 2001, false},
    {"IsUserKindObject", IsUserKindObject, 2201, true},
};

// A small drawing with at most one scheme. The order of calls matters: add makes a shape, base
// enters it in the scheme, and after that it can serve as master for dependent or label.
struct Figure {
    std::unique_ptr<CKorvalineDoc> doc = std::make_unique<CKorvalineDoc>();
    // Null until the first call of base; dependent and label use it unchecked, so base must come
    // before them.
    CScheme* scheme = nullptr;
    TestShape* add(int kind, std::vector<Ccmplx> pts, const char* name)
    {
        // The raw pointer goes to the drawing through AddObject, so tests use the returned shape
        // but do not delete it.
        auto* s = new TestShape(kind, std::move(pts));
        s->m_name = name;
        s->m_doc = doc.get();
        doc->AddObject(s);
        return s;
    }
    void base(CMyObj* obj)
    {
        // The first base member creates the scheme and the drawing's list receives it. Later
        // members join the same scheme.
        if (scheme == nullptr) {
            scheme = new CScheme(obj);
            doc->m_schemes.AddTail(scheme);
        } else {
            scheme->AddBaseMember(obj);
        }
    }
    // A member of kind depKind built from master.
    CMyObj* dependent(CMyObj* master, int depKind, int kind = kPoint)
    {
        // Two kinds are involved: the object's own, a point unless told otherwise, and depKind,
        // the relation to the master. Most queries tested here look at the relation.
        auto* obj = add(kind, {{0, 0}}, "d");
        scheme->AddMember(master, obj, depKind, nullptr);
        return obj;
    }
    // A text label of master: at vertex number (1-based) or, mode 1, of the whole object.
    CTextObj* label(CMyObj* master, const CString& text, int number, int mode = 0)
    {
        auto* t = new CTextObj;
        t->m_kind = kText;
        t->m_text = text;
        doc->AddObject(t);
        // The order is fixed: label kind, mode, vertex number, then three zero values. A label of
        // the whole object has mode 1, and the tests then pass 0 as its number.
        CVec<CVnt> params;
        params.Add(CVnt::MakeKind(kTextLabel));
        params.Add(CVnt(mode));
        params.Add(CVnt(number));
        params.Add(CVnt(0.0));
        params.Add(CVnt(0.0));
        params.Add(CVnt(0));
        scheme->AddMember(master, t, kText, &params);
        return t;
    }
};

} // namespace

class KindTestsTest : public ObjectsTest {};

TEST_F(KindTestsTest, KindRangesAreInclusive)
{
    for (const KindCase& c : kKindCases) {
        CMyObj obj;
        // A plain CMyObj has no telling class, so the answer can come from the kind alone. This is
        // why a bare object of kind kListObject is not list-like.
        obj.m_kind = c.kind;
        EXPECT_EQ(c.fn(&obj), c.expected) << c.test << " of kind " << c.kind;
    }
}

TEST_F(KindTestsTest, ClassTestsIncludeDerivedClasses)
{
    CPolyClos polygon;
    // 999 lies outside the polygon range of 101 to 141, so IsPolygonKind can say yes only because
    // of the class.
    polygon.m_kind = 999;
    CProgMulPol curve;
    CMyList list;
    CHideCtrl control;
    CPoly polyline;
    EXPECT_TRUE(IsPolygonKind(&polygon));
    EXPECT_FALSE(IsPolygonKind(&polyline));
    EXPECT_TRUE(IsMultiPoly(&curve));
    EXPECT_FALSE(IsMultiPoly(&polygon));
    EXPECT_TRUE(IsListLikeObject(&list));
    EXPECT_TRUE(IsListLikeObject(&control));
    // 2006 is inside the special range and 2007 just past it.
    EXPECT_TRUE(IsSpecialUserKind(2006));
    EXPECT_FALSE(IsSpecialUserKind(2007));
    EXPECT_TRUE(IsUserKind(2002));
}

TEST_F(KindTestsTest, TriangleLikeCountsPointsOfPolylines)
{
    // For polyline kinds such as 152 and 155 the number of points decides: three pass and four do
    // not. Kind 104 counts as a triangle even with the four points given here.
    TestShape three(152, {{0, 0}, {1, 0}, {0, 1}});
    TestShape four(155, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    TestShape triangle(104, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_TRUE(IsTriangleLike(&three));
    EXPECT_FALSE(IsTriangleLike(&four));
    EXPECT_TRUE(IsTriangleLike(&triangle));
}

TEST_F(KindTestsTest, DependantQueriesByKind)
{
    Figure f;
    CMyObj* a = f.add(kPoint, {{0, 0}}, "A");
    CMyObj* lonely = f.add(kPoint, {{1, 0}}, "L");
    f.base(a);
    f.base(lonely);
    // Belongs to no scheme. The queries must treat it like an object without dependants, not fail
    // on it.
    CMyObj outside;

    // With no dependants the claim about all of them holds trivially, so true here does not mean
    // that a copy exists. HasDependents tells the two cases apart.
    EXPECT_TRUE(AllDependentsOfKind(lonely, kCopy));
    EXPECT_TRUE(AllDependentsOfKind(&outside, kCopy));
    EXPECT_FALSE(HasDependents(lonely));
    EXPECT_FALSE(HasDependents(&outside));
    EXPECT_EQ(CountDependentsOfKind(&outside, kCopy), 0);

    f.dependent(a, kCopy);
    EXPECT_TRUE(AllDependentsOfKind(a, kCopy));
    EXPECT_TRUE(HasOnlyDependentOfKind(a, kCopy));
    // A hide dependence beside the copy breaks the strict test but is overlooked by
    // HasOnlyDependentOfKind.
    f.dependent(a, kHideDependence);
    EXPECT_FALSE(AllDependentsOfKind(a, kCopy));
    EXPECT_TRUE(HasOnlyDependentOfKind(a, kCopy)); // {k, 43}
    EXPECT_TRUE(HasDependents(a));
    EXPECT_EQ(CountDependentsOfKind(a, kCopy), 1);
    EXPECT_EQ(CountDependentsOfKind(a, kHideDependence), 1);

    CMyObj* b = f.add(kPoint, {{2, 0}}, "B");
    f.base(b);
    // The same pair as before in reverse order, since the result must not depend on which was
    // added first.
    f.dependent(b, kHideDependence);
    f.dependent(b, kCopy);
    EXPECT_TRUE(HasOnlyDependentOfKind(b, kCopy)); // {43, k}

    CMyObj* c = f.add(kPoint, {{3, 0}}, "C");
    f.base(c);
    f.dependent(c, kCopy);
    f.dependent(c, kCopy);
    // Only a hide dependence may accompany the one copy; a second copy makes the answer false.
    EXPECT_FALSE(HasOnlyDependentOfKind(c, kCopy)); // {k, k}
    EXPECT_EQ(CountDependentsOfKind(c, kCopy), 2);
}

TEST_F(KindTestsTest, CarrierAndConstructedKinds)
{
    Figure f;
    CMyObj* circle = f.add(kCircle, {{0, 0}, {1, 0}}, "c");
    f.base(circle);
    CMyObj* on = f.dependent(circle, kPointOn);
    // The moving point hangs on another point, not on the circle, so finding its carrier takes two
    // steps: from moving to on, and from on to circle.
    CMyObj* moving = f.dependent(on, kMoving);
    CMyObj* other = f.dependent(circle, kCopy);
    EXPECT_EQ(GetPointOnCarrier(on), circle);
    EXPECT_EQ(GetPointOnCarrier(moving), circle);
    // A copy of the circle has it as master but does not lie on it as a point, so there is no
    // carrier. The circle itself, a base member, has none either.
    EXPECT_EQ(GetPointOnCarrier(other), nullptr);
    EXPECT_EQ(GetPointOnCarrier(circle), nullptr);

    CMyObj* x = f.dependent(circle, kNumToX);
    // Built on the copy instead of on the circle, so that its master is itself a dependant.
    CMyObj* y = f.dependent(other, kNumToY);
    CMyObj* seg = f.dependent(circle, kNumToSegment);
    EXPECT_TRUE(IsFreeOfKind652or653(x));
    EXPECT_FALSE(IsFreeOfKind652or653(y)); // its master is not a base member
    EXPECT_TRUE(IsConstructedKind530(seg));
    EXPECT_FALSE(IsConstructedKind530(x));
    EXPECT_FALSE(IsConstructedKind530(circle));

    EXPECT_TRUE(IsGroupConstructionMember(f.dependent(circle, kJoinPolygons), f.scheme));
    EXPECT_TRUE(IsGroupConstructionMember(f.dependent(circle, kCopy), f.scheme));
    EXPECT_FALSE(IsGroupConstructionMember(f.dependent(circle, kPointOn), f.scheme));
    // The last argument makes the dependant a group, which can then be master to group members.
    CMyObj* split = f.dependent(circle, kSplitPolygon, kGroup);
    // For a group member the question passes to the group: it counts because its group came from a
    // split.
    EXPECT_TRUE(IsGroupConstructionMember(f.dependent(split, kGroupMember), f.scheme));
    CMyObj* otherGroup = f.dependent(circle, kCopy, kGroup);
    // A direct copy counts, as shown above, but a member of a copied group does not.
    EXPECT_FALSE(IsGroupConstructionMember(f.dependent(otherGroup, kGroupMember), f.scheme));
    // Without a scheme the answer is false, even for an object that is in one.
    EXPECT_FALSE(IsGroupConstructionMember(split, nullptr));
}

TEST_F(KindTestsTest, LabelsOfVerticesSidesAndObjects)
{
    Figure f;
    TestShape* tri = f.add(kTriangle, {{0, 0}, {4, 0}, {0, 3}}, "p");
    f.base(tri);
    CTextObj* la = f.label(tri, "A", 1);
    f.label(tri, "B", 2);
    f.label(tri, "C", 3);
    EXPECT_TRUE(IsTextLabelMember(la));
    EXPECT_FALSE(IsTextLabelMember(tri));

    CString out;
    // Index 0 finds the label made with number 1.
    EXPECT_EQ(GetPointLabelAt(tri, 0, out), la);
    EXPECT_EQ(out, "A");
    GetSideLabel(tri, 0, out);
    EXPECT_EQ(out, "AB");
    // Side 2 runs from the third vertex back to the first, so the index wraps round and gives CA.
    GetSideLabel(tri, 2, out);
    EXPECT_EQ(out, "CA");
    FormatVertexName(tri, 1, out);
    EXPECT_EQ(out, "B");

    TestShape* quad = f.add(kQuadrangle, {{10, 10}, {14, 10}, {14, 13}, {10, 13}}, "q");
    f.base(quad);
    // Without labels the vertex is named by its object and the index as passed, counted from 0.
    // FormatVertexName gives the bare index.
    GetVertexLabel(quad, 3, out);
    EXPECT_EQ(out, "q(3)");
    FormatVertexName(quad, 3, out);
    EXPECT_EQ(out, "3");
    // A failed search returns null and must leave the caller's text alone.
    out = "kept";
    EXPECT_EQ(GetPointLabelAt(quad, 3, out), nullptr);
    EXPECT_EQ(out, "kept");

    // A label of the whole object names it; otherwise its name does.
    GetObjectLabel(tri, out);
    // The labels on its three vertices do not name the triangle; its own name stands until a
    // whole-object label is added.
    EXPECT_EQ(out, "p");
    f.label(tri, "τρίγωνο", 0, 1);
    GetObjectLabel(tri, out);
    EXPECT_EQ(out, "τρίγωνο");
    FormatKindAndLabel(tri, out);
    // The first word is the name of the kind in capitals with its accent kept, and the second is
    // the label.
    EXPECT_EQ(out, "ΤΡΊΓΩΝΟ τρίγωνο");
}

TEST_F(KindTestsTest, PointLabelIsTheLabelAtItsPlace)
{
    Figure f;
    // The shape has two points, yet as a kPoint it is labelled and asked about as one.
    TestShape* point = f.add(kPoint, {{2, 2}, {2.5, 2}}, "A0");
    f.base(point);
    CString out;
    GetObjectLabel(point, out);
    EXPECT_EQ(out, "A0");
    f.label(point, "P", 1);
    GetObjectLabel(point, out);
    // Unlike the triangle, a point takes the label of its vertex as its own and prefers it to its
    // name.
    EXPECT_EQ(out, "P");
    // For a point any vertex asked is its only point.
    EXPECT_NE(GetPointLabelAt(point, 5, out), nullptr);
    FormatObjectDescription(point, out);
    EXPECT_EQ(out, "P");
}

TEST_F(KindTestsTest, DescriptionUsesAtMostThreeVertexLabels)
{
    Figure f;
    TestShape* penta = f.add(kPoly, {{0, 0}, {2, 0}, {3, 2}, {1, 3}, {-1, 2}}, "pent");
    f.base(penta);
    CString out;
    FormatObjectDescription(penta, out);
    // With no labels at all the description is the name.
    EXPECT_EQ(out, "pent");
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        f.label(penta, names[i], i + 1);
    FormatObjectDescription(penta, out);
    // Five labels exist, but the description stops after the third.
    EXPECT_EQ(out, "ABC");

    TestShape* segment = f.add(kSegment, {{5, 5}, {6, 5}}, "s");
    f.base(segment);
    f.label(segment, "M", 1);
    FormatObjectDescription(segment, out);
    // One labelled end of two is not enough, so the name is used and not the lone M.
    EXPECT_EQ(out, "s"); // only the first end is labelled
    f.label(segment, "N", 2);
    FormatObjectDescription(segment, out);
    EXPECT_EQ(out, "MN");

    CMyObj plain; // not a shape
    plain.m_name = "plain";
    FormatObjectDescription(&plain, out);
    EXPECT_EQ(out, "plain");
}

TEST_F(KindTestsTest, UnlabelledPointsAndNamesFromLabels)
{
    Figure f;
    TestShape* tri = f.add(kTriangle, {{0, 0}, {4, 0}, {0, 3}}, "t");
    f.base(tri);
    // With no labels to join, the old name must survive instead of becoming empty.
    NameFromVertexLabels(tri);
    EXPECT_EQ(tri->m_name, "t");

    CVec<int> free;
    CollectUnlabelledPoints(tri, free);
    ASSERT_EQ(free.GetCount(), 3);
    f.label(tri, "K", 2);
    // Emptied by the test before each new query, so the counts hold whether or not the function
    // clears the list itself.
    free.RemoveAll();
    CollectUnlabelledPoints(tri, free);
    ASSERT_EQ(free.GetCount(), 2);
    // Label number 2 sits on index 1, which leaves indices 0 and 2.
    EXPECT_EQ(free[0], 0);
    EXPECT_EQ(free[1], 2);
    NameFromVertexLabels(tri);
    // Labels on just some of the vertices are enough for a name, unlike the description of a
    // segment.
    EXPECT_EQ(tri->m_name, "K");
    f.label(tri, "L", 1);
    f.label(tri, "M", 3);
    NameFromVertexLabels(tri);
    // The letters follow the order of the vertices, not the order in which the labels K, L, M were
    // added.
    EXPECT_EQ(tri->m_name, "LKM");

    // In no drawing and no scheme, so nothing can label it and all three points are reported.
    TestShape loose(kTriangle, {{0, 0}, {1, 0}, {0, 1}});
    free.RemoveAll();
    CollectUnlabelledPoints(&loose, free);
    EXPECT_EQ(free.GetCount(), 3);
    TestShape arrow(kArrow, {{0, 0}, {1, 0}});
    free.RemoveAll();
    CollectUnlabelledPoints(&arrow, free);
    // An arrow reports no points although none of its two is labelled.
    EXPECT_EQ(free.GetCount(), 0);
    loose.m_attr[0] = 1; // hidden
    CollectUnlabelledPoints(&loose, free);
    EXPECT_EQ(free.GetCount(), 0);
}

TEST_F(KindTestsTest, ListObjectTextIsItsCaptionOrUntitled)
{
    CMyList list;
    list.m_kind = kListObject;
    CString out = "kept";
    CMyObj plain;
    // A plain object is not a list, so the text passed in stays as it was.
    GetListObjectText(&plain, out);
    EXPECT_EQ(out, "kept");
    GetListObjectText(&list, out);
    // An empty caption gives the Greek word for "untitled" instead of an empty text.
    EXPECT_EQ(out, "άτιτλο");
    list.m_text = "μήκος";
    GetListObjectText(&list, out);
    EXPECT_EQ(out, "μήκος");
}
