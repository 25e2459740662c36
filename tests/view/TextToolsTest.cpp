// The text tools of the "Κείμενα" menu on a real view at several sizes and
// places: the text tool makes a box, also on a sheet of small units, and on
// an existing text edits it and makes nothing; a vertex label follows its
// point when the point is dragged, wherever the view shows the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "ScaledToolTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextObj.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kTextsMenu = 5935;
constexpr int kPointsMenu = 5922;
constexpr int kSelectionTool = 3932;
constexpr int kTextTool = 3946;
constexpr int kLabelTool = 3503;

class TextToolsTest : public ScaledToolTest, public ::testing::WithParamInterface<SheetPlace> {
protected:
    void SetUp() override
    {
        ScaledToolTest::SetUp();
        UseSheetPlace(GetParam());
    }
    void TearDown() override
    {
        EndAnyTextEdit();
        ScaledToolTest::TearDown();
    }
    std::vector<CMyObj*> OfKind(int kind) const
    {
        std::vector<CMyObj*> out;
        for (CMyObj* obj : Objects())
            if (obj->m_kind == kind)
                out.push_back(obj);
        return out;
    }
    // The test units of a world point.
    Ccmplx Units(const Ccmplx& w) const { return (1.0 / m_place.unit) * (w - m_place.centre); }
    CMyObj* NewPoint(const Ccmplx& at)
    {
        const size_t before = OfKind(kPoint).size();
        ChooseFromMenu(kPointsMenu, 3933);
        ClickUnits(at);
        const std::vector<CMyObj*> points = OfKind(kPoint);
        EXPECT_EQ(points.size(), before + 1);
        return points.size() > before ? points.back() : nullptr;
    }
    CTextObj* NewTextBox(const Ccmplx& from, const Ccmplx& to)
    {
        const size_t before = OfKind(kText).size();
        ChooseFromMenu(kTextsMenu, kTextTool);
        DragUnits(from, to);
        EndAnyTextEdit();
        const std::vector<CMyObj*> texts = OfKind(kText);
        EXPECT_EQ(texts.size(), before + 1);
        return texts.size() > before ? static_cast<CTextObj*>(texts.back()) : nullptr;
    }
};

TEST_P(TextToolsTest, TheTextToolMakesABoxAndOnAnExistingTextEditsItAndMakesNothing)
{
    CTextObj* text = NewTextBox({-4, 4}, {2, 1});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_text, LoadResString(11));
    const size_t count = Objects().size();

    ChooseFromMenu(kTextsMenu, kTextTool);
    ClickUnits(Units(0.5 * (text->m_a + text->m_b)));
    EXPECT_EQ(Objects().size(), count);
    EXPECT_EQ(GetEditedTextObject(), text);
    EndAnyTextEdit();

    // Away from every text a second box is made.
    ASSERT_NE(NewTextBox({3, -3}, {7, -6}), nullptr);
    EXPECT_EQ(Objects().size(), count + 1);
}

TEST_P(TextToolsTest, AVertexLabelFollowsItsPointWhenThePointIsDragged)
{
    CMyObj* point = NewPoint({1, 1});
    ASSERT_NE(point, nullptr);
    const size_t texts = OfKind(kText).size();
    ChooseFromMenu(kTextsMenu, kLabelTool);
    ClickUnits({1, 1});
    const std::vector<CMyObj*> labels = OfKind(kText);
    ASSERT_EQ(labels.size(), texts + 1);
    auto* label = static_cast<CTextObj*>(labels.back());
    const CDepData* record = label->m_scheme != nullptr ? label->m_scheme->GetRecord(label) : nullptr;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kText);
    const Ccmplx offset = label->m_a - point->GetPoint(0, 0);

    ASSERT_EQ(SelectToolForCommand(kSelectionTool, false), 1);
    DragUnits({1, 1}, {-5, 4});
    EXPECT_NEAR((point->GetPoint(0, 0) - Snapped({-5, 4})).Abs(), 0, L(1e-9));
    EXPECT_NEAR((label->m_a - point->GetPoint(0, 0) - offset).Abs(), 0, L(1e-6));
    DragUnits({-5, 4}, {6, -7});
    EXPECT_NEAR((label->m_a - point->GetPoint(0, 0) - offset).Abs(), 0, L(1e-6));
}

INSTANTIATE_TEST_SUITE_P(Places, TextToolsTest, ::testing::ValuesIn(kSheetPlaces));

} // namespace
