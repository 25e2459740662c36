// The tools' vertex search over a list and over a scheme's base list: free
// objects first, then the most basic member, and the members built on the
// excluded object.
#include <vector>

#include "ViewTestSupport.h"
#include "core/KindIds.h"
#include "objects/Scheme.h"
#include "objects/VertexSearch.h"

using namespace viewtest;

namespace {

// One scheme A -> B -> C with a second base member D, a second scheme
// E -> F, and a free object; all with a vertex at the same point.
class VertexSearchTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        for (CMyObj** obj : {&a, &b, &c, &d, &e, &f, &free})
            *obj = NewObject(kAt);
        far = NewObject(Ccmplx(50, 50));
        s = NewScheme(a, b, kSegment, nullptr);
        s->AddMember(b, c, kSegment, nullptr);
        s->AddBaseMember(d);
        NewScheme(e, f, kSegment, nullptr);
    }

    const Ccmplx kAt{2, 3};
    CMyObj* a = nullptr;
    CMyObj* b = nullptr;
    CMyObj* c = nullptr;
    CMyObj* d = nullptr;
    CMyObj* e = nullptr;
    CMyObj* f = nullptr;
    CMyObj* free = nullptr;
    CMyObj* far = nullptr;
    CScheme* s = nullptr;
};

} // namespace

TEST_F(VertexSearchTest, FreeObjectsWinAtOnceAndOtherwiseTheLowestLevel)
{
    ASSERT_EQ(s->GetLevel(c), 2);
    struct Case {
        const char* what;
        std::vector<CMyObj*> list;
        CMyObj* exclude;
        CMyObj* found; // null: 0
    };
    const Case cases[] = {
        {"no vertex near", {far}, nullptr, nullptr},
        {"the lower of two members", {c, b}, nullptr, b},
        {"the base member", {c, b, a}, nullptr, a},
        {"the first of equal levels", {a, d}, nullptr, a},
        {"a free object before a lower member", {c, free, a}, nullptr, free},
        {"a member built on exclude ends the search", {a, f}, e, nullptr},
        {"exclude itself is passed over", {e, a}, e, a},
        {"a descendant of exclude two levels up", {far, c, free}, a, nullptr},
        {"exclude's masters do not depend on it", {b, a}, c, a},
        {"another scheme's members are not ended", {f, a}, c, a},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.what);
        CMyObjList list;
        for (CMyObj* obj : x.list)
            list.AddTail(obj);
        VertexHit hit;
        const int found = FindPickableVertex(list, kAt, &hit, x.exclude, 7);
        EXPECT_EQ(found, x.found != nullptr ? 1 : 0);
        EXPECT_EQ(hit.object, x.found);
        if (x.found != nullptr) {
            EXPECT_EQ(hit.vertex, 0);
            EXPECT_EQ(hit.value, 7);
            EXPECT_EQ(hit.part, 0);
        }
    }
}

TEST_F(VertexSearchTest, HitNamesTheVertexThatWasFound)
{
    CMyObj* box = NewObject(Ccmplx(10, 10));
    box->m_b = Ccmplx(12, 8);
    CMyObjList list;
    list.AddTail(box);
    VertexHit hit;
    ASSERT_EQ(FindPickableVertex(list, Ccmplx(12, 8), &hit, nullptr, -3), 1);
    EXPECT_EQ(hit.object, box);
    EXPECT_EQ(hit.vertex, 2); // the bottom-right corner
    EXPECT_EQ(hit.value, -3);
}

TEST_F(VertexSearchTest, NearestBaseObjectSearchesOnlyTheBaseList)
{
    VertexHit hit;
    ASSERT_EQ(s->FindNearestBaseObject(4, kAt, &hit), 1);
    EXPECT_EQ(hit.object, a);
    EXPECT_EQ(hit.value, 4);

    a->m_a = a->m_b = Ccmplx(30, 30);
    ASSERT_EQ(s->FindNearestBaseObject(4, kAt, &hit), 1);
    EXPECT_EQ(hit.object, d); // b and c are no base members

    d->m_a = d->m_b = Ccmplx(30, 30);
    VertexHit none;
    EXPECT_EQ(s->FindNearestBaseObject(4, kAt, &none), 0);
    EXPECT_EQ(none.object, nullptr);
}
