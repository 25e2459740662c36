// The vertex snap of a press or a release, on sheets from a thousandth of a
// unit to ten thousand units a figure and far from the origin: the
// tolerance is ten pixels in x and in y, an object outside any scheme wins
// wherever it stands, among scheme members the lowest level, the first on
// a tie; the snapped point ends on the vertex that won.
#include <gtest/gtest.h>

#include <vector>

#include "ViewTestSupport.h"
#include "core/KindIds.h"
#include "objects/Scheme.h"
#include "view/KorvalineView.h"
#include "view/Snapping.h"

using namespace viewtest;

namespace {

struct SnapPlace {
    int pixelsPerUnit;
    Ccmplx centre;
};

class VertexSnapTest : public ViewTest, public ::testing::WithParamInterface<SnapPlace> {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        const SnapPlace& place = GetParam();
        UseSheet(400, 300, place.pixelsPerUnit, 800, 600, true);
        // The pixel tolerance in world units, and a point near the centre
        // that is no whole number of pixels.
        m_tol = 10.0 / place.pixelsPerUnit;
        m_at = place.centre + Ccmplx(0.37 * m_tol, -0.21 * m_tol);
    }
    // A point of the drawing `dx, dy` tolerances from the centre.
    CMyObj* PointAt(double dx, double dy) { return NewObject(GetParam().centre + Ccmplx(dx * m_tol, dy * m_tol)); }

    double m_tol = 1;
    Ccmplx m_at;
};

TEST_P(VertexSnapTest, FreeObjectsWinInDrawingOrderAndMembersByTheirLevel)
{
    CMyObj* first = PointAt(0, 0);
    CMyObj* second = PointAt(0.5, 0.3);
    CMyObj* base = PointAt(0.2, 0.1);
    CMyObj* built = PointAt(0.1, -0.1);
    CMyObj* top = PointAt(0.3, 0.2);
    CScheme* scheme = NewScheme(base, built, kSegment, nullptr);
    scheme->AddMember(built, top, kSegment, nullptr);
    ASSERT_EQ(scheme->GetLevel(top), 2);
    CMyObj* away = PointAt(1.6, 0);
    CMyObj* aboveOnly = PointAt(0, 1.6);
    struct Case {
        const char* what;
        std::vector<CMyObj*> list;
        CMyObj* found; // null: nothing snapped
    };
    const Case cases[] = {
        {"the first of two free points", {first, second}, first},
        {"the second when listed first", {second, first}, second},
        {"a free point after a base member", {base, top, second}, second},
        {"the level-0 member after a level-2 one", {top, built, base}, base},
        {"the first member of the lowest level", {built, top}, built},
        {"too far in x, or in y alone", {away, aboveOnly}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObList list;
        for (CMyObj* obj : c.list)
            list.AddTail(obj);
        Ccmplx p = m_at;
        SnapRecord out;
        const bool snapped = SnapToObjects(list, &p, &out, nullptr, kMouseShift);
        EXPECT_EQ(snapped, c.found != nullptr);
        EXPECT_EQ(out.object, c.found);
        if (c.found == nullptr) {
            EXPECT_EQ(out.vertex, -1);
            EXPECT_EQ(p, m_at);
            continue;
        }
        EXPECT_EQ(out.vertex, 0);
        EXPECT_EQ(out.flags, static_cast<int>(kMouseShift));
        EXPECT_EQ(p, c.found->GetPoint(0));
    }
}

TEST_P(VertexSnapTest, TheStageObjectAndWhatIsBuiltOnItAreNeverSnappedTo)
{
    CMyObj* master = PointAt(0.4, 0.4);
    CMyObj* moved = PointAt(0, 0);
    CMyObj* dependant = PointAt(0.1, 0);
    CMyObj* freeFar = PointAt(0.6, -0.5);
    NewScheme(master, moved, kPointMatch, nullptr)->AddMember(moved, dependant, kSegment, nullptr);
    CObList list;
    for (CMyObj* obj : {moved, dependant, freeFar})
        list.AddTail(obj);
    Ccmplx p = m_at;
    SnapRecord out;
    // The release of an object in a construction: itself and its dependant
    // are passed over, the free point is taken.
    ASSERT_TRUE(SnapToObjectsExcluding(list, &p, &out, moved, 0));
    EXPECT_EQ(out.object, freeFar);
    EXPECT_EQ(p, freeFar->GetPoint(0));
    // A free object excluded is passed over; the one after it is found.
    CObList frees;
    CMyObj* freeNear = PointAt(0, 0);
    frees.AddTail(freeNear);
    frees.AddTail(freeFar);
    p = m_at;
    ASSERT_TRUE(SnapToObjectsExcluding(frees, &p, &out, freeNear, 0));
    EXPECT_EQ(out.object, freeFar);
}

INSTANTIATE_TEST_SUITE_P(Places, VertexSnapTest,
                         ::testing::Values(SnapPlace{10000, Ccmplx(0.02, -0.03)}, SnapPlace{10, Ccmplx(0, 0)},
                                           SnapPlace{10, Ccmplx(40, 25)}, SnapPlace{1, Ccmplx(3e4, -2e4)}));

} // namespace
