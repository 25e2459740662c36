// The regular polygon: rebuilt from one vertex about its centre, the centre
// carried through the transforms and the record, the vertex count changed
// by the arrow keys only when nothing but variable lists depend on it, and
// the arrow-key copies that tile the plane.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/Tolerance.h"
#include "figures/RegularPoly.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/FigureTest.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "core/Cmplx.h"
#include "PointExpect.h"

namespace {


class RegularPolyTest : public kvltest::FigureTest {
protected:
    // A regular polygon of n vertices about centre with vertex 0 at first, in the drawing.
    CRegPoly* Regular(int n, const Ccmplx& centre, const Ccmplx& first)
    {
        s_regularPolygonSides = n;
        auto* poly = dynamic_cast<CRegPoly*>(CreateObjectOfKind(kRegPolygon, &centre, 0));
        EXPECT_NE(poly, nullptr);
        if (poly == nullptr)
            return nullptr;
        poly->PlaceVertex(first, 0);
        poly->RecalcExtent();
        return AddToDocument(poly);
    }
    // Every vertex k is the centre plus (vertex 0 - centre) turned by k steps
    // of 2π/n, counter-clockwise (clockwise when reversed).
    static ::testing::AssertionResult IsRegular(CRegPoly* p, bool reversed = false)
    {
        const int n = p->m_count;
        const Ccmplx v0 = p->m_pts[0] - p->m_centre;
        for (int k = 0; k < n; ++k) {
            const double t = (reversed ? -2 : 2) * kPi * k / n;
            const Ccmplx expected = p->m_centre + Ccmplx(std::cos(t), std::sin(t)) * v0;
            if (p->m_pts[k].Distance(expected) > 1e-9)
                return ::testing::AssertionFailure()
                       << "vertex " << k << " (" << p->m_pts[k].x << ", " << p->m_pts[k].y << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // A list of the kind depending on poly.
    CMyObj* ListDependant(CRegPoly* poly, int listKind)
    {
        const Ccmplx at(5, 5);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->m_listKind = listKind;
        AddToDocument(list);
        EXPECT_NE(JoinScheme(poly, list, kAngleGauge, nullptr), nullptr);
        return list;
    }
};

TEST_F(RegularPolyTest, ANewPolygonTakesTheSettingsCountAndAtLeastThree)
{
    const struct {
        int setting;
        int vertices;
    } cases[] = {{6, 6}, {3, 3}, {9, 9}, {2, 3}, {0, 3}, {-4, 3}};
    for (const auto& c : cases) {
        s_regularPolygonSides = c.setting;
        const Ccmplx at(1, 2);
        std::unique_ptr<CMyObj> made(CreateObjectOfKind(kRegPolygon, &at, 0));
        auto* poly = dynamic_cast<CRegPoly*>(made.get());
        ASSERT_NE(poly, nullptr) << c.setting;
        EXPECT_EQ(poly->m_count, c.vertices) << c.setting;
        EXPECT_EQ(poly->m_centre, at);
        for (int k = 0; k < poly->m_count; ++k)
            EXPECT_EQ(poly->m_pts[k], at);
    }
}

TEST_F(RegularPolyTest, PlacingAVertexRebuildsTheOthersAboutTheCentre)
{
    CRegPoly* hexagon = Regular(6, {1, 1}, {3, 1});
    EXPECT_TRUE(IsRegular(hexagon));
    // Placing vertex 4 rebuilds counter-clockwise from it.
    hexagon->PlaceVertex({1, 4}, 4);
    EXPECT_NEAR_POINT(hexagon->m_pts[4], Ccmplx(1, 4));
    EXPECT_NEAR_POINT(hexagon->m_pts[5], Ccmplx(1, 1) + Ccmplx(std::cos(kPi / 3), std::sin(kPi / 3)) * Ccmplx(0, 3));
    EXPECT_TRUE(IsRegular(hexagon));
    // On the centre every vertex collapses onto it.
    hexagon->PlaceVertex({1, 1}, 0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(hexagon->m_pts[k], Ccmplx(1, 1));
    // The centre of the side from vertex 0 to vertex 1.
    CRegPoly* square = Regular(4, {0, 0}, {1, 0});
    square->m_centre = Ccmplx(7, 7);
    square->UpdateCentre();
    EXPECT_NEAR_POINT(square->m_centre, Ccmplx(0, 0));
}

TEST_F(RegularPolyTest, TheCentreGoesWithEveryTransform)
{
    const struct {
        const char* what;
        void (*apply)(CRegPoly*);
        Ccmplx centre;
        bool reversed;
    } cases[] = {
        {"scale", [](CRegPoly* p) { p->Scale({1, 0}, 2.0); }, {3, 2}, false},
        {"rotate", [](CRegPoly* p) { p->Rotate({0, 0}, kPi / 2); }, {-1, 2}, false},
        {"translate", [](CRegPoly* p) { p->Translate({-2, 5}); }, {0, 6}, false},
        {"reflect", [](CRegPoly* p) { p->Reflect({0, 0}, {1, 0}); }, {2, -1}, true},
    };
    for (const auto& c : cases) {
        CRegPoly* pentagon = Regular(5, {2, 1}, {4, 1});
        c.apply(pentagon);
        EXPECT_NEAR_POINT(pentagon->m_centre, c.centre);
        EXPECT_TRUE(IsRegular(pentagon, c.reversed)) << c.what;
        EXPECT_EQ(pentagon->GetSignedArea() < 0, c.reversed) << c.what;
    }
}

TEST_F(RegularPolyTest, TheRecordAndTheCopyKeepTheCentreExactly)
{
    CRegPoly* heptagon = Regular(7, {0.1, -1.0 / 3}, {2.7, 0.2});
    heptagon->m_centre = Ccmplx(0.1, -1.0 / 3); // the exact value, not a rebuilt one
    const std::vector<BYTE> bytes = RecordOf(*heptagon);
    CRegPoly loaded;
    LoadRecord(loaded, bytes, 0);
    EXPECT_EQ(loaded.m_centre, heptagon->m_centre);
    EXPECT_EQ(loaded.m_count, 7);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(loaded.m_pts[k], heptagon->m_pts[k]);
    // The centre is the record's last 16 bytes: x, then y.
    ASSERT_GE(bytes.size(), 16u);
    double x = 0;
    std::memcpy(&x, &bytes[bytes.size() - 16], 8);
    EXPECT_EQ(x, 0.1);

    std::unique_ptr<CMyObj> copy(heptagon->Clone());
    auto* regular = dynamic_cast<CRegPoly*>(copy.get());
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(regular->m_centre, heptagon->m_centre);
    EXPECT_EQ(regular->m_count, 7);
}

TEST_F(RegularPolyTest, AFreePolygonGainsAndLosesVerticesWithRightAndLeft)
{
    CRegPoly* hexagon = Regular(6, {0, 0}, {2, 0});
    EXPECT_TRUE(CRegPoly::OnArrowKey(hexagon, 39));
    EXPECT_EQ(hexagon->m_count, 7);
    EXPECT_EQ(hexagon->m_centre, Ccmplx(0, 0));
    EXPECT_NEAR_POINT(hexagon->m_pts[0], Ccmplx(2, 0));
    EXPECT_TRUE(IsRegular(hexagon));
    EXPECT_TRUE(CRegPoly::OnArrowKey(hexagon, 37));
    EXPECT_EQ(hexagon->m_count, 6);
    EXPECT_TRUE(IsRegular(hexagon));
    // The box follows the new shape.
    EXPECT_NEAR(hexagon->m_b.x, 2, 1e-9);
    EXPECT_NEAR(hexagon->m_a.x, -2, 1e-9);

    // Never below three vertices, whichever key.
    CRegPoly* triangle = Regular(3, {0, 0}, {1, 0});
    for (int key : {37, 40}) {
        EXPECT_FALSE(CRegPoly::OnArrowKey(triangle, key));
        EXPECT_EQ(triangle->m_count, 3);
    }
    EXPECT_FALSE(triangle->ChangeVertexCount(-5, true));
    EXPECT_EQ(triangle->m_count, 3);
    // Other keys and other objects are not the polygon's business.
    EXPECT_FALSE(CRegPoly::OnArrowKey(triangle, 65));
    EXPECT_FALSE(CRegPoly::OnArrowKey(nullptr, 39));
    EXPECT_FALSE(CRegPoly::OnArrowKey(NewShape(kCloPoly), 39));
    EXPECT_EQ(triangle->m_count, 3);
}

TEST_F(RegularPolyTest, GrowingPastTheRoomKeepsTheShape)
{
    CRegPoly* triangle = Regular(3, {0, 0}, {1, 1});
    for (int k = 0; k < 30; ++k)
        ASSERT_TRUE(triangle->ChangeVertexCount(1, true));
    EXPECT_EQ(triangle->m_count, 33);
    EXPECT_GE(triangle->m_capacity, 33);
    EXPECT_TRUE(IsRegular(triangle));
    EXPECT_NEAR_POINT(triangle->m_pts[0], Ccmplx(1, 1));
}

TEST_F(RegularPolyTest, InASchemeOnlyUpAndDownAndOnlyUnderVariableLists)
{
    const struct {
        const char* what;
        int dependantList; // list kind of the dependant, -1: a point depends on it
        int key;
        int vertices;
    } cases[] = {
        {"right under a variable list", kVariable, 39, 6},
        {"left under a variable list", kVariable, 37, 6},
        {"up under a variable list", kVariable, 38, 7},
        {"down under a variable list", kVariable, 40, 5},
        {"up under another list", kConstant, 38, 6},
        {"down under a point", -1, 40, 6},
    };
    for (const auto& c : cases) {
        CRegPoly* hexagon = Regular(6, {0, 0}, {1, 0});
        if (c.dependantList >= 0) {
            ListDependant(hexagon, c.dependantList);
        } else {
            const Ccmplx at(3, 3);
            CMyObj* point = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
            ASSERT_NE(JoinScheme(hexagon, point, kMiddle, nullptr), nullptr);
        }
        ASSERT_NE(hexagon->m_scheme, nullptr);
        EXPECT_EQ(CRegPoly::OnArrowKey(hexagon, c.key), c.vertices != 6) << c.what;
        EXPECT_EQ(hexagon->m_count, c.vertices) << c.what;
    }
    // A polygon that is itself constructed has a record with masters: Up
    // still works when nothing depends on it.
    CRegPoly* bound = Regular(6, {0, 0}, {1, 0});
    const Ccmplx at(1, 0);
    CMyObj* master = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
    ASSERT_NE(JoinScheme(master, bound, kRegPolygon, nullptr), nullptr);
    EXPECT_FALSE(CRegPoly::OnArrowKey(bound, 39));
    EXPECT_TRUE(CRegPoly::OnArrowKey(bound, 38));
    EXPECT_EQ(bound->m_count, 7);
}

TEST_F(RegularPolyTest, TheCommandBarShowsThePolygonsCountAndTheSettingStays)
{
    static std::vector<std::pair<CString, int>> shown;
    shown.clear();
    SetRegPolySettingShower([](const CString& key) { shown.emplace_back(key, s_regularPolygonSides); });
    CRegPoly* pentagon = Regular(5, {0, 0}, {1, 0});
    s_regularPolygonSides = 4;
    CRegPoly::OnArrowKey(pentagon, 39);
    SetRegPolySettingShower(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, CString("ΠλήθοςΠλ_ΚανΠολυγ"));
    EXPECT_EQ(shown[0].second, 6);
    EXPECT_EQ(s_regularPolygonSides, 4);
}

TEST_F(RegularPolyTest, ArrowKeyCopiesTileThePlane)
{
    const double apothem = 1.0;
    CRegPoly* square = Regular(4, {0, 0}, {1, -1});
    const struct {
        int key;
        Ccmplx shift;
    } squareCases[] = {{39, {2 * apothem, 0}}, {37, {-2, 0}}, {38, {0, 2}}, {40, {0, -2}}, {65, {0, 0}}};
    for (const auto& c : squareCases) {
        Ccmplx v;
        EXPECT_NEAR_POINT(*square->GetArrowKeyVector(&v, c.key, 0), c.shift);
    }
    CRegPoly* triangle = Regular(3, {0, 0}, {1, 0});
    Ccmplx v;
    EXPECT_NEAR_POINT(*triangle->GetArrowKeyVector(&v, 39, 0), triangle->m_pts[1] - triangle->m_pts[0]);
    EXPECT_NEAR_POINT(*triangle->GetArrowKeyVector(&v, 40, 0), triangle->m_pts[1] - triangle->m_pts[2]);
    // With Ctrl the box's width.
    EXPECT_NEAR_POINT(*square->GetArrowKeyVector(&v, 39, 8), Ccmplx(2, 0));
    // A copy moved by the vector shares the side: two vertices coincide.
    std::unique_ptr<CMyObj> copy(square->Clone());
    copy->Translate(*square->GetArrowKeyVector(&v, 39, 0));
    int shared = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            shared += PointsCoincide(square->m_pts[i], copy->GetPoint(j, 0)) ? 1 : 0;
    EXPECT_EQ(shared, 2);
}

} // namespace
