// The markup of texts: how it is cut into tokens, how the runs are drawn
// (fonts, colours, lines, placement) on a recording context, and how texts
// are measured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/ActiveResolution.h"
#include "objects/MarkupText.h"
#include "objects/TextStyle.h"
#include "platform/RecordingDC.h"

namespace {

using Tokens = std::vector<std::pair<int, int>>;

// Every token of text, as (code, length); the text is handed over without a
// terminator, so a read beyond it is a sanitizer error.
Tokens TokensOf(const std::string& text)
{
    std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    std::copy(text.begin(), text.end(), bytes.get());
    Tokens out;
    // The loop below moves only pos. The tokenizer must take the length of a token off remaining
    // itself, or the count and the position drift apart and kMarkupEnd is not reached at the end
    // of the text.
    int remaining = static_cast<int>(text.size());
    const char* pos = bytes.get();
    for (;;) {
        int length = 0;
        const int code = GetMarkupToken(pos, &remaining, &length);
        if (code == kMarkupEnd)
            break;
        out.emplace_back(code, length);
        pos += length;
        // A token that makes progress covers at least one character, so a text of n characters
        // gives at most n tokens. One more means a length of 0 came back, and without this break
        // the loop could run forever. The list is then too long to match the expected one.
        if (out.size() > text.size())
            break; // no progress
    }
    return out;
}

// Tag names match by their beginning and in either case: "<pre>" counts as a paragraph and "<img>"
// as italic. A closing tag is the code of its opening one plus kMarkupClosing. An unknown opening
// tag stays plain text up to the next tag, while an unknown closing one gives kMarkupClosing alone
// and swallows the text behind it.
TEST(MarkupTextTest, TokensFollowThePrefixRulesOfTheTagTable)
{
    // Lengths include the brackets, so "</bold>" is 7, and the lengths of a case add up to its
    // text. In "<b class=x>y" the first token stops after "<b" and the other 10 characters follow
    // as a second plain one. A "\r\n" pair is one break of length 2, a lone "\r" or "\n" one of
    // length 1.
    struct Case {
        const char* text;
        Tokens tokens;
    } const cases[] = {
        {"<bold>x</bold>", {{kMarkupBold, 6}, {kMarkupPlain, 1}, {kMarkupBold + kMarkupClosing, 7}}},
        {"<br>a<b>", {{kMarkupBreak, 4}, {kMarkupPlain, 1}, {kMarkupBold, 3}}},
        {"<SUB>2</Sup>", {{kMarkupSubscript, 5}, {kMarkupPlain, 1}, {kMarkupSuperscript + kMarkupClosing, 6}}},
        {"<pre><img>", {{kMarkupParagraph, 5}, {kMarkupItalic, 5}}},
        // An attribute before the '>' makes a plain tag unknown.
        {"<b class=x>y", {{kMarkupPlain, 2}, {kMarkupPlain, 10}}},
        {"<span>x<b>", {{kMarkupPlain, 7}, {kMarkupBold, 3}}},
        {"</zz>gone<b>", {{kMarkupClosing, 9}, {kMarkupBold, 3}}},
        {"<font  color=#FF0000>a", {{kMarkupColour, 21}, {kMarkupPlain, 1}}},
        {"<font color=#FF0000", {{kMarkupColour, 19}}},
        {"<font<b>", {{kMarkupColour, 5}, {kMarkupBold, 3}}},
        {"a\r\nb\rc\nd", {{0, 1}, {kMarkupBreak, 2}, {0, 1}, {kMarkupBreak, 1}, {0, 1}, {kMarkupBreak, 1}, {0, 1}}},
        {"<", {{kMarkupPlain, 1}}},
        {"</", {{kMarkupClosing, 2}}},
        {"<>x<", {{kMarkupPlain, 3}, {kMarkupPlain, 1}}},
        {"&amp; <", {{kMarkupPlain, 6}, {kMarkupPlain, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TokensOf(c.text), c.tokens);
    }
    // With nothing remaining the text must not be looked at, although it holds an "x". The 7 in
    // length shows that the call writes 0 there and does not leave the old value.
    int none = 0;
    int length = 7;
    EXPECT_EQ(GetMarkupToken("x", &none, &length), kMarkupEnd);
    EXPECT_EQ(length, 0);
}

TEST(MarkupTextTest, ColoursAreSixHexDigitsAfterAQuoteAndAHash)
{
    // The length bounds the reading even where more digits follow: "#FFFFFF" cut to 3 characters
    // yields only the red pair. Missing digits count as 0, and so do characters that are not hex
    // digits, so "#zz10zz" keeps its green of 0x10.
    struct Case {
        const char* text;
        int length;
        COLORREF colour;
    } const cases[] = {
        {"#FF0000>", 8, RGB(255, 0, 0)},   {"'#00ff00'>", 10, RGB(0, 255, 0)}, {"\"#0000Fa\">", 10, RGB(0, 0, 250)},
        {"FF8000", 6, RGB(255, 128, 0)},   {"#12", 3, RGB(0x12, 0, 0)},        {"#zz10zz", 7, RGB(0, 0x10, 0)},
        {"#FFFFFF", 3, RGB(255, 0, 0)},    {"", 0, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseMarkupColor(c.text, c.length), c.colour);
    }
}

// The runs a drawing made: their texts, boxes, fonts and colours.
class MarkupDrawTest : public ::testing::Test {
protected:
    // The drawing starts from the font and colour selected here. Blue differs from the colours the
    // tags set, so a run that falls back to the context's own colour can be told from a coloured
    // one.
    void SetUp() override
    {
        LOGFONT lf{};
        lf.lfHeight = -20;
        lf.lfWeight = FW_NORMAL;
        SetFaceName(lf, CString("Arial"));
        m_base.CreateFontIndirect(&lf);
        m_dc.SelectObject(m_base);
        m_dc.SetTextColor(RGB(0, 0, 255));
    }
    // Earlier records are cleared first, so Runs() shows the latest drawing alone. The result is
    // the distance from the top of the box to the top of the last line: 0 for one line, 20 for
    // two.
    int Draw(const char* text, UINT format = 0, CRect rect = CRect(100, 50, 400, 300))
    {
        m_dc.Clear();
        return DrawMarkupText(&m_dc, text, -1, &rect, format);
    }
    std::vector<CRecordingDC::Record> Runs() const { return m_dc.Find("DrawText"); }
    // Every character of the recording context is half the cell wide.
    static int Width(int characters, int cell = 20) { return characters * cell / 2; }

    CRecordingDC m_dc;
    CFont m_base;
};

TEST_F(MarkupDrawTest, TagsMakeRunsWithTheirFontsAndUnknownOnesShowOrHide)
{
    Draw("<bold>x</bold>");
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].text, CString("x"));
    EXPECT_EQ(Runs()[0].font.LogFont().lfWeight, FW_BOLD);

    Draw("<span>x");
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].text, CString("<span>x"));
    EXPECT_EQ(Runs()[0].font.LogFont().lfWeight, FW_NORMAL);

    // The unknown closing tag hides "gone", and the bold tag after it has no text, so there is
    // nothing to draw.
    Draw("</zz>gone<b>");
    EXPECT_TRUE(Runs().empty());

    // The first closing tag clears the bit: no nesting.
    Draw("<b>a<b>b</b>c</b>d<i>e");
    // The runs are a, b, c, d and e. The first closing tag already makes c normal although two
    // bold tags were open, and the second finds nothing left to clear.
    ASSERT_EQ(Runs().size(), 5u);
    const int weights[] = {FW_BOLD, FW_BOLD, FW_NORMAL, FW_NORMAL, FW_NORMAL};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Runs()[static_cast<size_t>(i)].font.LogFont().lfWeight, weights[i]) << i;
    EXPECT_EQ(Runs()[4].font.LogFont().lfItalic, 1);
    // Markup text is left-aligned whatever the format asks.
    EXPECT_EQ(Runs()[4].value & (DT_CENTER | DT_RIGHT), 0);
    // DT_NOPREFIX makes DrawText show an ampersand as it stands and not as an underline for the
    // next character.
    EXPECT_NE(Runs()[4].value & DT_NOPREFIX, 0);
}

TEST_F(MarkupDrawTest, FontTagsPushAndPopTheTextColour)
{
    Draw("<font color='#FF0000'>r</font>b");
    ASSERT_EQ(Runs().size(), 2u);
    EXPECT_EQ(Runs()[0].textColor, RGB(255, 0, 0));
    EXPECT_EQ(Runs()[1].textColor, RGB(0, 0, 255));

    // Two blanks after "font": no colour, but the closing tag still pops.
    Draw("<font color=#00FF00>g<font  color=#FF0000>a</font>b");
    ASSERT_EQ(Runs().size(), 3u);
    EXPECT_EQ(Runs()[0].textColor, RGB(0, 255, 0));
    EXPECT_EQ(Runs()[1].textColor, RGB(0, 255, 0));
    EXPECT_EQ(Runs()[2].textColor, RGB(0, 0, 255));
    // The context has its colour back after the drawing.
    EXPECT_EQ(m_dc.GetTextColor(), RGB(0, 0, 255));

    // More pushes than the stack holds, and more pops: no fault.
    std::string deep;
    // A letter follows each of the 20 pushes and 25 pops, so the 45 runs show that no text is lost
    // when the stack overflows or runs empty.
    for (int i = 0; i < 20; ++i)
        deep += "<font color=#010101>x";
    for (int i = 0; i < 25; ++i)
        deep += "</font>y";
    Draw(deep.c_str());
    EXPECT_EQ(Runs().size(), 45u);
}

// The small font is 20 * 3 / 5 = 12 high, so its characters are 6 wide. The x ends at 110, the
// subscript at 116, and there the superscript begins.
TEST_F(MarkupDrawTest, ScriptsSitLowOrHighInAFontThreeFifthsAsHigh)
{
    Draw("x<sub>2</sub><sup>3</sup>");
    const std::vector<CRecordingDC::Record> runs = Runs();
    ASSERT_EQ(runs.size(), 3u);
    const auto& sub = runs[1];
    EXPECT_EQ(sub.font.LogFont().lfHeight, -12);
    // DrawText honours DT_BOTTOM only together with DT_SINGLELINE, so a subscript needs both flags
    // to sit at the foot of the line box.
    EXPECT_EQ(sub.value & (DT_BOTTOM | DT_SINGLELINE), DT_BOTTOM | DT_SINGLELINE);
    // The run starts where x ends; the line box is the base font's.
    EXPECT_EQ(sub.points[0], CPoint(100 + Width(1), 50));
    EXPECT_EQ(sub.points[1].y, 70);
    const auto& sup = runs[2];
    EXPECT_EQ(sup.font.LogFont().lfHeight, -12);
    EXPECT_EQ(sup.value & DT_BOTTOM, 0);
    EXPECT_EQ(sup.points[0].x, 100 + Width(1) + Width(1, 12));
}

TEST_F(MarkupDrawTest, BreaksAndParagraphsStartLines)
{
    // A break moves down one line of 20, a paragraph one and a half, 30. A paragraph tag at the
    // very start adds no space, so the first top stays 50. Under DT_SINGLELINE breaks and
    // paragraphs move nothing, and the result is 0.
    struct Case {
        const char* text;
        UINT format;
        std::vector<int> tops;
        int last;
    } const cases[] = {
        {"a\r\nb", 0, {50, 70}, 20},
        {"a<br>b\nc", 0, {50, 70, 90}, 40},
        {"<p>a<p>b", 0, {50, 80}, 30},
        {"a<br>b<p>c\r\nd", DT_SINGLELINE, {50, 50, 50, 50}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Draw(c.text, c.format), c.last);
        std::vector<int> tops;
        for (const auto& run : Runs())
            tops.push_back(run.points[0].y);
        EXPECT_EQ(tops, c.tops);
    }
    // On a new line the runs start at the left again.
    Draw("ab<br>c");
    EXPECT_EQ(Runs()[1].points[0].x, 100);
    // A box starting above the top edge (a negative top) lays its lines
    // downwards too, each in an upright line box, and measures downwards.
    Draw("a<br>b", 0, CRect(100, -30, 400, 300));
    ASSERT_EQ(Runs().size(), 2u);
    EXPECT_EQ(Runs()[0].points[0].y, -30);
    EXPECT_EQ(Runs()[1].points[0].y, -10);
    EXPECT_EQ(Runs()[1].points[1].y, 10);
    CRect measured(100, -30, 400, 300);
    // Two lines of 20 from a top of -30 end at 10, the same bottom as that of the second line box
    // drawn above.
    DrawMarkupText(&m_dc, "a<br>b", -1, &measured, DT_CALCRECT);
    EXPECT_EQ(measured.bottom, 10);
}

TEST_F(MarkupDrawTest, MeasuringDrawsNothingAndGivesTheExtent)
{
    // Measuring keeps the left and top edges and replaces the other two. The second line, "de" and
    // "fgh", is the wider: 5 characters or 50 pixels, over two lines of 20.
    CRect rect(10, 20, 30, 40);
    m_dc.Clear();
    EXPECT_EQ(DrawMarkupText(&m_dc, "abc<br>de<b>fgh</b>", -1, &rect, DT_CALCRECT), 20);
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(rect, CRect(10, 20, 10 + Width(5), 20 + 40));
    EXPECT_EQ(DrawMarkupText(nullptr, "x", -1, &rect, 0), 0);
    EXPECT_EQ(DrawMarkupText(&m_dc, nullptr, -1, &rect, 0), 0);
}

TEST_F(MarkupDrawTest, OnlyTheGivenCharactersAreRead)
{
    const std::string text = "ab<b>cd";
    // The buffer holds exactly the three characters "ab<", so reading on to complete the tag would
    // leave it. The cut-off bracket is drawn as text.
    std::unique_ptr<char[]> bytes(new char[3]);
    std::copy(text.begin(), text.begin() + 3, bytes.get());
    CRect rect(0, 0, 100, 100);
    m_dc.Clear();
    DrawMarkupText(&m_dc, bytes.get(), 3, &rect, 0);
    ASSERT_EQ(Runs().size(), 2u);
    EXPECT_EQ(Runs()[0].text, CString("ab"));
    EXPECT_EQ(Runs()[1].text, CString("<"));
}

TEST_F(MarkupDrawTest, AnUnderlineBridgesTheGapBeforeItsRun)
{
    // The blank belongs to the run before the underline and has none. After b, which starts at
    // 120, an underlined blank is therefore drawn once more at 110, the place of the original one.
    Draw("a <u>b</u>");
    ASSERT_EQ(Runs().size(), 3u);
    EXPECT_EQ(Runs()[1].text, CString("b"));
    EXPECT_EQ(Runs()[2].text, CString(" "));
    EXPECT_EQ(Runs()[2].points[0].x, 100 + Width(2) - Width(1));
    EXPECT_EQ(Runs()[2].font.LogFont().lfUnderline, 1);
}

TEST_F(MarkupDrawTest, AStyledTextIsClippedToItsBoxAndLeavesTheContextAsItWas)
{
    CTextStyle style;
    style.m_size = 12;
    m_dc.Clear();
    DrawStyledMarkup(&m_dc, style, CString("<b>x</b>y"), CRect(5, 6, 70, 80), 0);
    ASSERT_EQ(m_dc.Find("IntersectClipRect").size(), 1u);
    EXPECT_EQ(m_dc.Find("IntersectClipRect")[0].points[0], CPoint(5, 6));
    EXPECT_EQ(Runs().size(), 2u);
    EXPECT_EQ(m_dc.GetCurrentFont(), m_base);
    CRect clip;
    m_dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, 1000, 1000));
}

TEST_F(MarkupDrawTest, TheTagExtentIsTakenOncePerClosingTagFoundTenApart)
{
    // One cache serves all the cases, so the tag width, 11 characters or 110 pixels, carries over
    // from one to the next. A closing tag less than ten characters after the last counted one is
    // not subtracted: "<b>a</b><i>b</i>" has its two 8 apart and gives 160 - 110 = 50.
    TagTextExtentCache cache;
    const int tag = Width(11);
    struct Case {
        const char* text;
        int tags;
    } const cases[] = {
        {"x<sub>2</sub>", 1},
        {"<b>a</b><i>b</i>", 1},
        {"<b>a</b>0123456789<i>b</i>", 2},
        {"plain", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CSize size;
        cache.Measure(&m_dc, 20, CString(c.text), &size);
        EXPECT_EQ(size.cx, Width(static_cast<int>(std::string(c.text).size())) - c.tags * tag);
        EXPECT_EQ(size.cy, 20);
    }
    // Another font key measures the tags again.
    LOGFONT lf = m_base.LogFont();
    lf.lfHeight = -40;
    CFont big;
    big.CreateFontIndirect(&lf);
    m_dc.SelectObject(big);
    CSize size;
    // The key is still 20 although the font is now 40 high, so the remembered 110 is subtracted
    // from 8 * 20 = 160. Only a changed key brings the new tag width of 220, which would push the
    // result below 0.
    cache.Measure(&m_dc, 20, CString("<b>a</b>"), &size);
    EXPECT_EQ(size.cx, Width(8, 40) - Width(11));
    // Re-measured, the tag is wider than this text: the estimate stops at 0.
    cache.Measure(&m_dc, 40, CString("<b>a</b>"), &size);
    EXPECT_EQ(size.cx, 0);
    cache.Measure(&m_dc, 40, CString("<b>abcdef</b>"), &size);
    EXPECT_EQ(size.cx, Width(13, 40) - Width(11, 40));
}

TEST_F(MarkupDrawTest, LinesMeasureAsTheWidestAndTheSumOfTheirHeights)
{
    CTextStyle style;
    style.m_size = 15; // 20 pixels at 96 dots an inch
    // The size of 15 is in points: 15 * 96 / 72 = 20 pixels. A line end after the last line adds
    // no further line, and an empty text has no height at all.
    const CSize two = MeasureTextLines(&m_dc, CString("abc\r\nabcdef"), style);
    EXPECT_EQ(two, CSize(Width(6), 40));
    EXPECT_EQ(MeasureTextLines(&m_dc, CString("abc\r\nabcdef\r\n"), style), two);
    EXPECT_EQ(MeasureTextLines(&m_dc, CString(), style), CSize(0, 0));
    EXPECT_EQ(MeasureText(&m_dc, CString("x<sub>2</sub>"), style, true).cx, Width(13) - Width(11));
    EXPECT_EQ(MeasureText(&m_dc, CString("x<sub>2</sub>"), style, false).cx, Width(13));
}

// The source lambda below captures nothing and reads the scale from here, so the loop can change
// it between two measurements.
int s_markupFontScale = 96;

TEST_F(MarkupDrawTest, TagsAreMeasuredAgainWhenThePrintingZoomChangesTheFont)
{
    // Two print jobs from sheets of other zooms on one printer: the same
    // size and device resolution, fonts of other heights.
    SetTextFontScaleSource([](TextFontScale* out) {
        out->outputMode = true;
        out->scaledSymbolSize = s_markupFontScale;
    });
    CTextStyle style;
    style.m_size = 15;
    // The way back to 96 matters as well. A tag width kept from scale 96 would give 260 - 110 =
    // 150 at 192 where 40 is right, and one kept from 192 would be too wide for the last round.
    for (int scale : {96, 192, 96}) {
        SCOPED_TRACE(scale);
        s_markupFontScale = scale;
        const int height = 20 * scale / 96;
        EXPECT_EQ(MeasureMarkupText(&m_dc, CString("x<sub>2</sub>"), style).cx, Width(13, height) - Width(11, height));
    }
    SetTextFontScaleSource(nullptr);
}

TEST(MarkupTextTest, APlainTextIsWhatTheMarkupShows)
{
    // A break turns into a blank, known tags vanish, text behind an unknown closing tag is
    // dropped, and an unknown opening tag stays readable, just as in the drawing.
    EXPECT_EQ(MarkupPlainText(CString("a<b>b</b><br>c</zz>hidden<span>s")), CString("ab c<span>s"));
}

TEST(MarkupTextTest, PaddingsAreRoundedToTheResolution)
{
    // At 100 dots 0.156 gives 15.6 and is rounded up to 16. Without a source the 14 fits 96 dots
    // an inch: 0.15 * 96 = 14.4.
    SetActiveResolutionSource([](int* x, int* y) { *x = *y = 100; });
    EXPECT_EQ(ScaleToResolution(0.15), 15);
    EXPECT_EQ(ScaleToResolution(0.156), 16);
    SetActiveResolutionSource(nullptr);
    EXPECT_EQ(ScaleToResolution(0.15), 14);
}

} // namespace
