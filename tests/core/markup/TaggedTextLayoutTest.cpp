#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaggedTextLayout.h"
#include "platform/RecordingDC.h"

namespace {

// The recording device gives every character the same width.
class LayoutTest : public ::testing::Test {
protected:
    CRecordingDC dc;
    int w = dc.GetTextExtent(CString("W")).cx;

    std::vector<std::string> Wrap(const char* text, int widthInChars)
    {
        CStringArray lines;
        const int added = WrapTextToWidth(dc, CRect(0, 0, widthInChars * w, 100), CString(text), lines);
        EXPECT_EQ(added, lines.GetSize());
        std::vector<std::string> out;
        for (int i = 0; i < lines.GetSize(); ++i)
            out.push_back(lines[i].ToUtf8());
        return out;
    }
};

TEST_F(LayoutTest, PlainLineBreaksAtWidthLessMargin)
{
    ASSERT_GT(w, 0);
    const CString line("abcd"); // 4 characters, no tag and no line break
    EXPECT_TRUE(FitsWidth(dc, 4 * w + s_wrapMargin + 1, line));
    EXPECT_FALSE(FitsWidth(dc, 4 * w + s_wrapMargin, line));
}

TEST_F(LayoutTest, TagsAreMeasuredAsIfLeftOut)
{
    struct Case {
        const char* tagged;
        const char* plain;
    } const cases[] = {
        {"<b>x</b> more\r\n", "x more\r\n"},
        {"a <i>b</i> <sup>2</sup> c\r\n", "a b 2 c\r\n"},
        {"<font color='#FF0000'>red</font> text\r\n", "red text\r\n"},
        {"<STRONG>big</STRONG> one\r\n", "big one\r\n"},
    };
    for (const auto& c : cases)
        for (int width = 1; width < 40 * w; ++width)
            ASSERT_EQ(FitsWidth(dc, width, CString(c.tagged)), FitsWidth(dc, width, CString(c.plain)))
                << c.tagged << " at width " << width;

    SIZE size{77, 5};
    TagsExtent(dc, CString("<b>"), 2, size);
    EXPECT_EQ(size.cx, 77); // fewer than 3 characters: untouched
    TagsExtent(dc, CString("<b>x</b>"), 8, size);
    EXPECT_EQ(size.cx, 7 * w);
    EXPECT_EQ(MarkupTagLengthAt(CString("a<font color='#FF0000'>"), 1), 22);
    EXPECT_EQ(MarkupTagLengthAt(CString("a<q>"), 1), 0);
}

TEST_F(LayoutTest, WrapsWhereTheLinesAreFull)
{
    // With the recording device's 6-pixel characters, a box of 11 characters
    // (66 pixels) is full at 10 visible characters (60 >= 66 - 8).
    ASSERT_EQ(w, 6);
    struct Case {
        const char* text;
        int widthInChars;
        std::vector<std::string> lines;
    } const cases[] = {
        {"short", 11, {"short"}},
        // Cut after the last blank of the full line.
        {"hello world foo", 11, {"hello \r\n", "world foo"}},
        // A word longer than the box is cut at the width.
        {"abcdefghijklmnop", 11, {"abcdefghij\r\n", "klmnop"}},
        // A full line followed by "\r\n" takes it and gets no second one.
        {"abcdefghij\r\nxyz", 11, {"abcdefghij\r\n", "xyz"}},
        {"one\r\ntwo\r\nthree", 30, {"one\r\n", "two\r\n", "three"}},
        // A line break at the very start or at index 1 still ends a line.
        {"\r\nabc", 11, {"\r\n", "abc"}},
        {"a\r\nbc\r\nd", 11, {"a\r\n", "bc\r\n", "d"}},
        // The last line, through its line break, stands unbroken.
        {"abcdefghijklmnop\r\n", 11, {"abcdefghijklmnop\r\n"}},
        // Tags do not take room.
        {"<b>abc</b> defgh ijk lm", 11, {"<b>abc</b> defgh \r\n", "ijk lm"}},
        // A last line that is just full gains no line break at the end of the text.
        {"abcdefghij", 11, {"abcdefghij"}},
        {"hello worl", 11, {"hello worl"}},
        {"one two\r\nabcdefghij", 11, {"one two\r\n", "abcdefghij"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrap(c.text, c.widthInChars), c.lines) << c.text;
}

TEST_F(LayoutTest, RefusesABoxNarrowerThanFourWs)
{
    CStringArray lines;
    EXPECT_EQ(WrapTextToWidth(dc, CRect(0, 0, 4 * w - 1, 100), CString("some text"), lines), 0);
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(WrapTextToWidth(dc, CRect(0, 0, 4 * w, 100), CString(""), lines), 0);
}

TEST(LineBreakSearch, GivesBackToTheLastBlankOrTakesTheLineBreak)
{
    struct Case {
        const char* text;
        int length; // of the full line taken from 0
        bool found;
        int back;
    } const cases[] = {
        {"hello worlds", 10, true, 4},
        {"hello world", 10, false, 0}, // one character left: no search
        {"abcdefghijk", 10, false, 0},
        {"abc\r\ndef", 4, true, -1},
        {"abc\r", 4, false, 0},
        {"abc\r\ndef", 3, true, -2},
        {"abc def", 4, false, 0},
        {"abc  def", 3, false, 0},
        {" abcdefgh", 5, false, 0},
    };
    for (const auto& c : cases) {
        const CString text(c.text);
        int pos = 0;
        int back = 99;
        EXPECT_EQ(FindLineBreak(text, text.Left(c.length), pos, back), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(back, c.back) << c.text;
        }
    }
}

TEST(ScriptRuns, SplitsAtTagsWithSubAndSupLevels)
{
    struct Run {
        std::string text;
        int level;
        bool operator==(const Run&) const = default;
    };
    struct Case {
        const char* text;
        std::vector<Run> runs;
    } const cases[] = {
        {"x<sup>2</sup>", {{"x", 0}, {"2", 1}}},
        {"H<sub>2</sub>O", {{"H", 0}, {"2", -1}, {"O", 0}}},
        {"<sub></sub>", {}},
        {"</sub>x", {{"x", 0}}},
        {"a<b>b</b>c", {{"a", 0}, {"b", 0}, {"c", 0}}},
        {"a < b", {{"a < b", 0}}},
        // A '>' outside a tag is text.
        {"<b>c > d</b>", {{"c > d", 0}}},
        {"> x", {{"> x", 0}}},
    };
    for (const auto& c : cases) {
        CStringArray runs;
        CVec<int> levels;
        SplitScriptRuns(CString(c.text), runs, levels);
        ASSERT_EQ(runs.GetSize(), levels.GetCount()) << c.text;
        std::vector<Run> got;
        for (int i = 0; i < runs.GetSize(); ++i)
            got.push_back({runs[i].ToUtf8(), levels[i]});
        EXPECT_EQ(got, c.runs) << c.text;
    }
}

} // namespace
