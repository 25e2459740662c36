// The rhombus and the isosceles trapezium of the "Τετράπλευρα" menu, drawn
// as the parallelogram is (the first side, then the shape dragging its third
// vertex) on a real view at several sizes and places, then reshaped with the
// selection tool: each keeps its shape.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "ScaledToolTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kQuadsMenu = 5928;

class QuadShapeToolsTest : public ScaledToolTest, public ::testing::WithParamInterface<SheetPlace> {
protected:
    void SetUp() override
    {
        ScaledToolTest::SetUp();
        UseSheetPlace(GetParam());
    }
    CMyObj* Draw(int command, int kind)
    {
        ChooseFromMenu(kQuadsMenu, command);
        DragUnits({-4, -3}, {3, -3});
        DragUnits({2, 2}, {1, 4});
        CMyObj* found = nullptr;
        for (CMyObj* obj : Objects())
            if (obj->m_kind == kind)
                found = obj;
        EXPECT_NE(found, nullptr) << command;
        return found;
    }
    std::vector<Ccmplx> Vertices(CMyObj* quad) const
    {
        std::vector<Ccmplx> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(quad->GetPoint(i, 0));
        return v;
    }
    void DragVertex(CMyObj* quad, int i, const Ccmplx& to)
    {
        ASSERT_EQ(SelectToolForCommand(3932, false), 1);
        const Ccmplx from = (1 / m_place.unit) * (quad->GetPoint(i, 0) - m_place.centre);
        DragUnits(from, to);
    }
};

void ExpectRhombus(const std::vector<Ccmplx>& v, double size)
{
    const double side = v[0].Distance(v[1]);
    EXPECT_GT(side, 0.5 * size);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(v[i].Distance(v[(i + 1) % 4]), side, 1e-9 * size) << i;
}

// Symmetric about the perpendicular bisector of AB: D is C mirrored in it.
void ExpectIsoscelesTrapezium(const std::vector<Ccmplx>& v, double size)
{
    const Ccmplx m = 0.5 * (v[0] + v[1]);
    const Ccmplx ab = v[1] - v[0];
    EXPECT_GT(ab.Abs(), 0.5 * size);
    // C and D equally far from the axis on either side, at the same height.
    EXPECT_NEAR(Dot(v[2] - m, ab), -Dot(v[3] - m, ab), 1e-9 * size * size);
    EXPECT_NEAR(Cross(ab, v[2] - m), Cross(ab, v[3] - m), 1e-9 * size * size);
    EXPECT_GT(std::fabs(Cross(ab, v[2] - m)), 0.1 * size * size);
}

TEST_P(QuadShapeToolsTest, TheRhombusKeepsFourEqualSidesWhenAVertexIsDragged)
{
    CMyObj* rhombus = Draw(3658, kRhombus);
    ASSERT_NE(rhombus, nullptr);
    EXPECT_EQ(Objects().size(), 1u); // the first side went into the shape
    ExpectRhombus(Vertices(rhombus), L(7));
    DragVertex(rhombus, 2, {4, 6});
    ExpectRhombus(Vertices(rhombus), L(7));
    DragVertex(rhombus, 0, {-6, -1});
    ExpectRhombus(Vertices(rhombus), L(5));
}

TEST_P(QuadShapeToolsTest, TheIsoscelesTrapeziumIsSymmetricAboutTheBisectorOfItsFirstSide)
{
    CMyObj* trapezium = Draw(3659, kIsoTrapezium);
    ASSERT_NE(trapezium, nullptr);
    const std::vector<Ccmplx> v = Vertices(trapezium);
    ExpectIsoscelesTrapezium(v, L(7));
    EXPECT_LT(v[2].Distance(Snapped({1, 4})), L(1e-6));
    DragVertex(trapezium, 2, {5, 5});
    ExpectIsoscelesTrapezium(Vertices(trapezium), L(7));
    SaveAndReload();
    for (CMyObj* obj : Objects())
        if (obj->m_kind == kIsoTrapezium)
            ExpectIsoscelesTrapezium(Vertices(obj), L(7));
}

INSTANTIATE_TEST_SUITE_P(Places, QuadShapeToolsTest, ::testing::ValuesIn(kSheetPlaces));

} // namespace
