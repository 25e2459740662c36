// An object bound to a screen rectangle: it is placed at the rectangle and
// keeps its place by it when the rectangle moves; an object that already
// belongs to a figure is refused with its message and left as it was.
#include <gtest/gtest.h>

#include <vector>

#include "ConstructionTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/TextObj.h"

namespace {

struct FramePlace {
    double unit;
    Ccmplx centre;
};
const FramePlace kFramePlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

class FrameBindingTest : public kindtest::ConstructionTest, public ::testing::WithParamInterface<FramePlace> {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        kvltest::Messages().Clear();
    }
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    double Tol() const { return 1e-9 * (GetParam().unit + GetParam().centre.Abs()); }
    std::vector<Ccmplx> Corners(const Ccmplx& a, const Ccmplx& c) const
    {
        return {W(a), W({c.x, a.y}), W(c), W({a.x, c.y})};
    }
    CTextObj* Text(const Ccmplx& a, const Ccmplx& b)
    {
        const Ccmplx at = W(a);
        auto* text = dynamic_cast<CTextObj*>(CreateObjectOfKind(kText, &at, 0));
        EXPECT_NE(text, nullptr);
        text->m_a = W(a);
        text->m_b = W(b);
        text->RecalcExtent();
        AddToDocument(text);
        return text;
    }
};

TEST_P(FrameBindingTest, ABoundTextKeepsItsPlaceByItsRectangle)
{
    CMyObj* rect = Figure(kScreenRect, Corners({-7, -3}, {-3, -6}));
    rect->RecalcExtent();
    CTextObj* text = Text({2, 6}, {6, 3});
    const Ccmplx size = text->m_b - text->m_a;
    Picks({{rect, 1}, {text, 1}});
    ASSERT_EQ(Build(kAttachToFrame, kAttachToFrame), text);
    EXPECT_EQ(text->GetDepKind(), kAttachToFrame);
    // At the rectangle, the same size.
    const Ccmplx offset = text->m_a - rect->m_a;
    EXPECT_LT(offset.Abs(), (rect->m_b - rect->m_a).Abs() + size.Abs());
    EXPECT_TRUE(kindtest::Near(text->m_b - text->m_a, size, Tol()));

    for (const auto& [a, c] : {std::pair{Ccmplx(1, 1), Ccmplx(5, -2)}, {Ccmplx(-9, 8), Ccmplx(-6, 6)}}) {
        MovePoints(rect, Corners(a, c));
        EXPECT_TRUE(kindtest::Near(text->m_a - rect->m_a, offset, Tol()));
        EXPECT_TRUE(kindtest::Near(text->m_b - text->m_a, size, Tol()));
    }
}

TEST_P(FrameBindingTest, AnObjectOfAFigureIsRefusedWithItsMessage)
{
    CMyObj* rect = Figure(kScreenRect, Corners({-7, -3}, {-3, -6}));
    CTextObj* text = Text({2, 6}, {6, 3});
    Picks({{rect, 1}, {text, 1}});
    ASSERT_NE(Build(kAttachToFrame, kAttachToFrame), nullptr);
    const CDepData* record = Record(text);
    ASSERT_NE(record, nullptr);
    // Bound once, it belongs to a figure: a second binding, to another
    // rectangle, is refused and the first stays.
    CMyObj* other = Figure(kScreenRect, Corners({4, -3}, {8, -6}));
    const int count = ObjectCount();
    Picks({{other, 1}, {text, 1}});
    EXPECT_EQ(Build(kAttachToFrame, kAttachToFrame), nullptr);
    EXPECT_EQ(ObjectCount(), count);
    EXPECT_EQ(Record(text), record);
    EXPECT_EQ(record->m_masters.GetHead(), rect);
    ASSERT_FALSE(kvltest::Messages().messages.empty());
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(kAttachInSchemeText));
    EXPECT_FALSE(kvltest::Messages().LastText().IsEmpty()) << "the refusal says why";
}

INSTANTIATE_TEST_SUITE_P(Places, FrameBindingTest, ::testing::ValuesIn(kFramePlaces));

} // namespace
