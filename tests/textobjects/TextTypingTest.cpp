// Typing into a text: the shortcuts of the typing notation, the style keys,
// breaking the text into lines and what ending an edit does to a text.
#include <gtest/gtest.h>

#include "TextViewFixture.h"
#include "core/Palette.h"
#include "core/KindIds.h"
#include "platform/KeyState.h"
#include "platform/QtDC.h"
#include "textobjects/TextObj.h"

namespace {

using texttest::TextViewTest;

class TextTypingTest : public TextViewTest {};

// What is typed rewrites the end of the text when the characters before it call for it: a 1 after
// "A_" makes a subscript, while a space after "x_" is simply appended. A digit typed after a
// closed subscript takes the place of its content, so 2 gives way to 3 and the two do not become
// 23. A text that begins with "formula " keeps its underscore as typed.
TEST_F(TextTypingTest, TheShortcutsWorkOnTheEndOfTheText)
{
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
    } const cases[] = {
        {"A", "_", "A_"},
        {"A_", "1", "A<sub>1</sub>"},
        {"x", "^", "x^"},
        {"x^", "2", "x<sup>2</sup>"},
        {"x_", " ", "x_ "},
        {"T<sub", ">", "T<sub>x</sub>"},
        {"T<sup", ">", "T<sup>y</sup>"},
        {"T<b", ">", "T<b>"},
        {"T<sub>x</sub>", "2", "T<sub>2</sub>"},
        {"T<sub>2</sub>", "3", "T<sub>3</sub>"},
        // Nothing stands before the last '<': nothing is replaced.
        {"<b>", "q", "<b>q"},
        {"a>", "b", "a>b"},
        {"formula x_", "1", "formula x_1"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + std::string(" + ") + c.typed);
        CTextObj* text = AddText(CString(c.before), {-5, 5}, {-5, 5});
        text->AppendTypedText(&m_view, CString(c.typed));
        EXPECT_EQ(text->m_text, CString(c.after));
    }
}

// The box starts as a single point, so its size comes from the typing alone. Five letters must be
// more than three times as wide as one; asking for less than five times leaves room for a part of
// the width that does not grow with the letters.
TEST_F(TextTypingTest, AOneLineTextGrowsItsBoxAsItIsTyped)
{
    CTextObj* text = AddText(CString(""), {-5, 5}, {-5, 5});
    text->AppendTypedText(&m_view, CString("W"));
    CRect one;
    text->GetScreenRect(&one);
    text->AppendTypedText(&m_view, CString("WWWW"));
    CRect five;
    text->GetScreenRect(&five);
    EXPECT_EQ(five.TopLeft(), one.TopLeft());
    EXPECT_GT(five.Width(), 3 * one.Width());
    // A text with line breaks keeps its box.
    text->m_text = "a\r\nb";
    text->AppendTypedText(&m_view, CString("WWWWWWWWWWWWWWWWWW"));
    CRect kept;
    text->GetScreenRect(&kept);
    EXPECT_EQ(kept, five);
}

// The key that HeldStyleKey reports as held. A plain function has no state of its own, so the test
// sets the key here before it installs the function.
int s_heldStyleKey = 0;
bool HeldStyleKey(int key) { return key == s_heldStyleKey; }

// Up and Down move the size by one and stop at 6: the presses below take it through 7, 8, 7, 6 and
// again 6.
TEST_F(TextTypingTest, TheArrowsStepTheSizeAndThePaletteColour)
{
    CTextObj* text = AddText(CString("t"), {-5, 5}, {-1, 4});
    text->m_style.m_size = 7;
    text->OnArrowKey(38);
    EXPECT_EQ(text->m_style.m_size, 8u);
    text->OnArrowKey(40);
    text->OnArrowKey(40);
    EXPECT_EQ(text->m_style.m_size, 6u);
    text->OnArrowKey(40);
    EXPECT_EQ(text->m_style.m_size, 6u);

    // With F7 the default style and the preference follow.
    const UINT defaultSize = GetDefaultTextStyle().m_size;
    // The default style and this preference outlive the text, so both are saved here and put back
    // below for the tests that run later.
    const int preference = TextData::s_iniSize;
    s_heldStyleKey = 118;
    // The replaced key source is in force for one arrow press, which takes the size from 6 to 7,
    // and is restored before the results are checked.
    const KeyStateSource saved = GetKeyStateSource();
    SetKeyStateSource(&HeldStyleKey);
    text->OnArrowKey(38);
    SetKeyStateSource(saved);
    EXPECT_EQ(GetDefaultTextStyle().m_size, 7u);
    EXPECT_EQ(TextData::s_iniSize, 7);
    GetDefaultTextStyle().m_size = defaultSize;
    TextData::s_iniSize = preference;

    // Right and Left walk the palette round; a colour outside it stays.
    const int count = GetPaletteColorCount();
    // Starting on the last colour makes a single step right cross the end of the palette, and the
    // step left then crosses back.
    text->m_style.m_textColor = GetPaletteColor(count - 1);
    text->OnArrowKey(39);
    EXPECT_EQ(text->m_style.m_textColor, GetPaletteColor(0));
    text->OnArrowKey(37);
    EXPECT_EQ(text->m_style.m_textColor, GetPaletteColor(count - 1));
    text->m_style.m_textColor = RGB(1, 2, 3);
    text->OnArrowKey(39);
    EXPECT_EQ(text->m_style.m_textColor, RGB(1, 2, 3));

    text->ToggleBold();
    EXPECT_EQ(text->m_style.m_bold, 1);
    text->ToggleBold();
    EXPECT_EQ(text->m_style.m_bold, 0);
}

TEST_F(TextTypingTest, LineBreaksAreMadeForTheBoxAndTakenOutAgain)
{
    CTextObj* text = AddText(CString("one two three four five six seven eight"), {-8, 5}, {-1, 2});
    CMemoryDC dc(1, 1);
    text->SetLineBreaks(kLineBreak, &dc);
    EXPECT_GE(text->m_text.Find(CString("\r\n")), 0);
    // Taking out the breaks must give the original text with its spaces, so a break is added
    // beside a space and does not replace it.
    CString joined = text->m_text;
    joined.Replace(CString("\r\n"), CString(""));
    EXPECT_EQ(joined, CString("one two three four five six seven eight"));
    text->SetLineBreaks(kLineBreakRemove, &dc);
    EXPECT_EQ(text->m_text.Find(CString("\r\n")), -1);
    // A box narrower than "WWWW" breaks nothing.
    text->m_b = Ccmplx(-7.95, 2);
    // The box is now 0.05 units wide, about one pixel at 20 pixels a unit.
    const CString before = text->m_text;
    text->WrapToBox(&dc);
    EXPECT_EQ(text->m_text, before);
}

// The second corner starts to the left of and above the first, so the box is inverted both ways.
// The final ">" is added to m_text directly, past AppendTypedText, which leaves the shortcut to
// FinishTextEdit. The string handed over is the text's own m_text, so source and target are the
// same object.
TEST_F(TextTypingTest, EndingTheEditOfAShortTextAppliesTheShortcutsAndMendsTheBox)
{
    CTextObj* text = AddText(CString("T<sub"), {-5, 5}, {-6, 6});
    text->m_text += ">";
    CMemoryDC dc(1, 1);
    text->FinishTextEdit(&m_view, &dc, &text->m_text);
    EXPECT_EQ(text->m_text, CString("T<sub>x</sub>"));
    EXPECT_GT(text->m_b.x, text->m_a.x);
    EXPECT_LT(text->m_b.y, text->m_a.y);
    EXPECT_FALSE(text->MayBecomeFormula());
    text->m_text = "formula f(x) = x^2";
    EXPECT_TRUE(text->MayBecomeFormula());
}

} // namespace
