// A message pops up as a balloon while X < |E|: with the information icon,
// at the point of the main window's client area above its top, each time
// the message is recomputed under that condition, and never otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "kinds/TextConstructions.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/Rect.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace messageballoontest {

// The message kind of the registry.
constexpr int kMessageKind = 377;

struct Shown {
    CString text;
    UINT icon;
    bool atPoint;
    CPoint at;
};
std::vector<Shown> s_shown;

void RecordBalloon(const CString& text, UINT icon, const CPoint* at)
{
    s_shown.push_back({text, icon, at != nullptr, at != nullptr ? *at : CPoint()});
}

class MessageBalloonTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        s_shown.clear();
        SetMessageBalloon(&RecordBalloon);
    }
    void TearDown() override
    {
        SetMessageBalloon(nullptr);
        ConstructionTest::TearDown();
    }
    // A number object: a constant list holding v.
    CMyObj* Number(double v)
    {
        auto* list = static_cast<CMyList*>(Value(v));
        list->m_listKind = kConstant;
        return list;
    }
    static void SetNumber(CMyObj* list, double v)
    {
        static_cast<CMyList*>(list)->m_values[0] = CVnt(v);
        CRect dirty;
        if (list->m_scheme != nullptr)
            list->m_scheme->UpdateDependents(&dirty, list);
    }
};

TEST_F(MessageBalloonTest, ShowsWithTheInformationIconAboveTheClientAreaWhileXIsBelowAbsE)
{
    CMyObj* x = Number(2.0);
    CMyObj* e = Number(-3.0);
    Picks({{x, 1}, {e, 1}});
    auto* message = dynamic_cast<CTextObj*>(Build(kMessageKind, kMessageKind));
    ASSERT_NE(message, nullptr);
    ASSERT_FALSE(s_shown.empty()) << "2 < |-3| already when built";
    s_shown.clear();

    // Recomputed with X < |E| at sizes small and large: a balloon each time.
    for (double big : {-1e-3, -7.5, -1e4}) {
        SetNumber(e, big);
        SetNumber(x, -2e4);
    }
    ASSERT_FALSE(s_shown.empty());
    for (const Shown& shown : s_shown) {
        EXPECT_EQ(shown.text, message->m_text);
        EXPECT_EQ(shown.icon & MB_ICONMASK, MB_ICONINFORMATION);
        ASSERT_TRUE(shown.atPoint) << "not at the mouse cursor";
        EXPECT_EQ(shown.at.x, 0);
        EXPECT_EQ(shown.at.y, -55);
    }

    // X ≥ |E|: silent, equality included.
    s_shown.clear();
    SetNumber(x, 1e5);
    SetNumber(e, 4.0);
    SetNumber(x, 4.0);
    SetNumber(x, 1e4);
    SetNumber(e, -1e-3);
    EXPECT_TRUE(s_shown.empty());
}

} // namespace messageballoontest
