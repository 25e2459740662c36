#include <gtest/gtest.h>

#include "core/TextScan.h"
#include "TextsTestSupport.h"

namespace {

struct WordStep {
    const char* word;
    int pos;
    bool found;
};

struct NextWordCase {
    const char* text;
    int start;
    std::vector<WordStep> steps;
};

TEST(NextAlnumWord, WalksTheWordsOfATextThenReportsTheEnd)
{
    const NextWordCase cases[] = {
        {"  ab, cd", 0, {{"ab", 5, true}, {"cd", 8, true}, {"", 8, false}}},
        {"", 0, {{"", 0, false}}},
        {",;", 0, {{"", 2, false}}},
        {"x", 0, {{"x", 1, true}, {"", 1, false}}},
        {"a_b", 0, {{"a", 2, true}, {"b", 3, true}}},
        {"k1 k2", 2, {{"k2", 5, true}}},
        // Greek letters are no word characters.
        {"Σα1β", 0, {{"1", 4, true}, {"", 4, false}}},
        {"ab", -3, {{"ab", 2, true}}},
    };
    for (const auto& c : cases) {
        const CString text = CString::FromUtf8(c.text);
        int pos = c.start;
        for (const auto& step : c.steps) {
            CString word("junk");
            EXPECT_EQ(NextAlnumWord(text, pos, word), step.found) << c.text;
            EXPECT_EQ(word, CString(step.word)) << c.text;
            EXPECT_EQ(pos, step.pos) << c.text;
        }
    }
}

TEST(NextIdentifier, CountsTheUnderscoreAsAWordCharacter)
{
    const CString text("  my_var2 = x");
    int pos = 0;
    CString word;
    ASSERT_TRUE(NextIdentifier(text, pos, word));
    EXPECT_EQ(word, CString("my_var2"));
    EXPECT_EQ(pos, 10);
    ASSERT_TRUE(NextIdentifier(text, pos, word));
    EXPECT_EQ(word, CString("x"));
    EXPECT_FALSE(NextIdentifier(text, pos, word));
}

struct PrevWordCase {
    const char* text;
    int start;
    bool found;
    const char* word;
    int pos;
};

TEST(PrevAlnumWord, ReadsTheLastWordBackwards)
{
    const PrevWordCase cases[] = {
        {"Pnt 12", 5, true, "12", 2},
        {"Pnt 12 ", 6, true, "12", 2},
        {"(3, -4)", 6, true, "4", 3},
        {"(3, -4)", 3, true, "3", 0},
        {"A12", 2, true, "12", 0},   // a one-letter prefix ends the word
        {"12", 1, true, "2", 0},     // index 0 is never part of the word
        {"9", 0, false, "", -1},     // a word at index 0 alone is none
        {"", 0, false, "", -1},
        {"ab  ", 3, true, "b", 0},
        {", ,", 2, false, "", -1},
        {"x 7", 99, true, "7", 0}, // a start beyond the text begins at its end
        {"x 7", -1, false, "", -1},
    };
    for (const auto& c : cases) {
        int pos = c.start;
        CString word;
        EXPECT_EQ(PrevAlnumWord(CString(c.text), pos, word), c.found) << c.text;
        EXPECT_EQ(word, CString(c.word)) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
    }
}

TEST(PrevAlnumWord, GivesTheWordStartForTheDelimiter)
{
    int pos = 6;
    int start = -1;
    CString word;
    ASSERT_TRUE(PrevAlnumWord(CString("(3, -4)"), pos, word, start));
    EXPECT_EQ(start, 5);
    pos = 2;
    ASSERT_TRUE(PrevAlnumWord(CString("A12"), pos, word, start));
    EXPECT_EQ(start, 1);
}

TEST(WordAtPosition, JoinsTheCharactersAroundThePosition)
{
    struct Case {
        const char* text;
        int pos;
        const char* word;
        int start;
    } const cases[] = {
        {"one two three", 5, "two", 4},
        {"one two three", 4, "two", 4},
        {"one two three", 7, "two", 4}, // just after the word
        {"one two three", 0, "one", 0},
        {"one two three", 13, "three", 8},
        {"a  b", 2, "", 2},
        {"", 0, "", 0},
        {"abc", 50, "abc", 0},
    };
    for (const auto& c : cases) {
        CString word("junk");
        EXPECT_EQ(WordAtPosition(CString(c.text), c.pos, word), c.start) << c.text << " " << c.pos;
        EXPECT_EQ(word, CString(c.word)) << c.text << " " << c.pos;
    }
}

TEST(NextBackslashWord, ReadsTheWordAfterABackslashSkippingTagBackslashes)
{
    struct Case {
        const char* text;
        int start;
        bool found;
        const char* word;
        int pos;
    } const cases[] = {
        {"x \\alpha y", 0, true, "alpha", 9},
        {"<\\b> \\beta", 0, true, "beta", 10},
        {"no slash", 0, false, "", 0},
        {"a\\b \\c", 3, true, "c", 6},
        {"ends\\", 0, false, "", 0},
    };
    for (const auto& c : cases) {
        int pos = c.start;
        CString word;
        EXPECT_EQ(NextBackslashWord(CString(c.text), word, pos), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(word, CString(c.word)) << c.text;
            EXPECT_EQ(pos, c.pos) << c.text;
        } else {
            EXPECT_EQ(pos, c.start) << c.text;
        }
    }
}

TEST(CharacterTests, WordAndIdentifierCharactersAreAsciiOnly)
{
    EXPECT_TRUE(IsIdentifierChar('_'));
    EXPECT_TRUE(IsIdentifierChar('Z'));
    EXPECT_TRUE(IsIdentifierChar('0'));
    EXPECT_FALSE(IsIdentifierChar('-'));
    EXPECT_FALSE(IsAlnumChar('_'));
    const CString greek("αΩ");
    EXPECT_FALSE(IsIdentifierChar(greek[0]));
    EXPECT_FALSE(IsAlnumChar(greek[1]));
}

TEST(IsNumericText, AcceptsOnlyDigitsSignsPointsCommasColonsBlanksAndLineFeeds)
{
    struct Case {
        const char* text;
        bool numeric;
    } const cases[] = {
        {"", true},
        {"12, -3.5 :\n+7", true},
        {"1 2 3", true},
        {"12a", false},
        {"1\t2", false},
        {"1e5", false},
        {"α", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumericText(CString(c.text)), c.numeric) << c.text;
}

TEST(StartsWithWord, ComparesTheFirstWordExactly)
{
    EXPECT_TRUE(StartsWithWord(CString("  formula: x+1"), CString("formula")));
    EXPECT_FALSE(StartsWithWord(CString("Formula x"), CString("formula")));
    EXPECT_FALSE(StartsWithWord(CString("formulas"), CString("formula")));
    EXPECT_TRUE(StartsWithWord(CString(""), CString("")));
}

} // namespace
