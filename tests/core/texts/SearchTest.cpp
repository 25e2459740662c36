#include <gtest/gtest.h>

#include "core/TextSearch.h"
#include "TextsTestSupport.h"

namespace {

TEST(Counting, CountsCharactersInTheWholeTextAndInARange)
{
    const CString text("a,b,,c,");
    EXPECT_EQ(CountChar(text, ','), 4);
    EXPECT_EQ(CountChar(CString(""), ','), 0);
    EXPECT_EQ(CountCharInRange(text, ',', 2, 5), 2);
    EXPECT_EQ(CountCharInRange(text, ',', 5, 2), 0);
    EXPECT_EQ(CountCharInRange(text, ',', -4, 100), 4); // clipped to the text
}

TEST(Counting, CountsSubstringsWithARestartStep)
{
    EXPECT_EQ(CountSubstringStep(CString("aaaa"), CString("aa"), 1), 3);
    EXPECT_EQ(CountSubstringStep(CString("aaaa"), CString("aa"), 2), 2);
    EXPECT_EQ(CountSubstringStep(CString("aaaa"), CString("aa"), 0), 3); // treated as 1
    EXPECT_EQ(CountSubstringStep(CString("abc"), CString(""), 1), 0);
    EXPECT_EQ(CountSubstringStep(CString(""), CString("a"), 1), 0);
}

TEST(Counting, CountsWordsWithoutRegardToLatinCase)
{
    struct Case {
        const char* text;
        const char* word;
        int count;
    } const cases[] = {
        {"Circle circle CIRCLE", "circle", 3},
        {"aaaa", "aaa", 2},        // overlapping matches count
        {"ab ab ab", "ab", 0},     // a word of fewer than 3 characters
        {"abc", "abc", 0},         // the text must be longer than the word
        {"xabc", "ABC", 1},
        {"ΚΥΚΛΟΣ κύκλος", "κύκλος", 1}, // only A-Z are folded
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountWordNoCase(CString::FromUtf8(c.text), CString::FromUtf8(c.word)), c.count) << c.text;
    EXPECT_EQ(CountMatchesNoCase("xAbAb", 5, CString("ab")), 2);
    EXPECT_EQ(CountMatchesNoCase("xAbAb", 3, CString("ab")), 1); // only the first len characters
    EXPECT_EQ(CountMatchesNoCase("ab", 2, CString("abc")), 0);
}

TEST(Finding, FindsTheNthCharacterAndSubstring)
{
    const CString text("a\nb\nc\n");
    EXPECT_EQ(FindNthChar(text, '\n', 0), 0);
    EXPECT_EQ(FindNthChar(CString("abc"), '\n', 0), 0); // even without the character
    EXPECT_EQ(FindNthChar(text, '\n', 1), 1);
    EXPECT_EQ(FindNthChar(text, '\n', 3), 5);
    EXPECT_EQ(FindNthChar(text, '\n', 4), -1);
    EXPECT_EQ(FindNthChar(text, '\n', -1), -1);

    EXPECT_EQ(FindNthSubstring(CString("aaa"), CString("aa"), 0), 0);
    EXPECT_EQ(FindNthSubstring(CString("aaa"), CString("aa"), 1), 0);
    EXPECT_EQ(FindNthSubstring(CString("aaa"), CString("aa"), 2), 1);
    EXPECT_EQ(FindNthSubstring(CString("aaa"), CString("aa"), 3), -1);
    EXPECT_EQ(FindNthSubstring(CString("aaa"), CString(""), 1), -1);
}

TEST(Finding, ReadsTheValueAfterATagWord)
{
    struct Case {
        const char* text;
        const char* tag;
        int n;
        int result;
        const char* value; // "old" when unchanged
    } const cases[] = {
        {"width=12; height=7;", "height", 1, 18, "7"},
        {"width=12; height=7;", "width", 1, 8, "12"},
        {"widths=1;", "width", 1, -1, "old"},  // the word must be the tag itself
        {"width=1", "width", 1, -1, "old"},    // no end character
        {"a=1; a=22;", "a", 2, 9, "22"},
        {"height", "width", 1, -1, "old"},
        {"a;", "a", 1, -1, "old"}, // the end character only delimits the word
    };
    for (const auto& c : cases) {
        CString value("old");
        EXPECT_EQ(FindTaggedValue(CString(c.text), value, CString(c.tag), ';', c.n), c.result) << c.text;
        EXPECT_EQ(value, CString(c.value)) << c.text;
    }
}

TEST(Replacing, ReplacesEveryOccurrenceWithoutRescanningTheInsertion)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        int count;
        const char* result;
    } const cases[] = {
        {"a-b-c", "-", "--", 2, "a--b--c"},
        {"aaa", "a", "aa", 3, "aaaaaa"},
        {"abab", "ab", "", 2, ""},
        {"xyz", "q", "r", 0, "xyz"},
        {"xyz", "", "r", 0, "xyz"},
        {"γωνία γωνία", "γωνία", "angle", 2, "angle angle"},
    };
    for (const auto& c : cases) {
        CString text = CString::FromUtf8(c.text);
        EXPECT_EQ(ReplaceAllText(text, CString::FromUtf8(c.from), CString(c.to)), c.count) << c.text;
        EXPECT_EQ(text, CString(c.result)) << c.text;
    }
}

TEST(Replacing, ReplacesARangeOfCharacters)
{
    CString text("abcdef");
    ReplaceRange(text, CString("XY"), 1, 3);
    EXPECT_EQ(text, CString("aXYef"));
    ReplaceRange(text, CString(""), 0, 2);
    EXPECT_EQ(text, CString("Yef"));
    ReplaceRange(text, CString("!"), 3, 5); // at the end
    EXPECT_EQ(text, CString("Yef!"));
}

TEST(Replacing, ReplacesTheLinesBetweenTwoLineFeeds)
{
    struct Case {
        const char* text;
        int n;
        int m;
        const char* result;
    } const cases[] = {
        {"title\nold1\nold2\nfooter", 1, 3, "title\nnew\nfooter"},
        {"title\nold1\nold2\nfooter", 0, 2, "new\nold2\nfooter"},
        {"title\nold\n", 1, 5, "title\nold\n"}, // the m-th line feed is missing
        {"title", 1, 1, "title"},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        ReplaceBetweenNthChars(text, '\n', c.n, '\n', c.m, CString("new\n"));
        EXPECT_EQ(text, CString(c.result)) << c.text;
    }
}

TEST(Replacing, StepsACharacterCodeModulo256)
{
    CString text = CString::FromBytes(std::string("a\xFF\x00z", 4));
    StepCharCode(text, 0, 5);
    StepCharCode(text, 1, 1);
    StepCharCode(text, 2, -1);
    StepCharCode(text, 4, 1);  // outside: nothing
    StepCharCode(text, -1, 1); // outside: nothing
    EXPECT_EQ(kvltest::Bytes(text), std::string("b\x00\xFFz", 4));
}

TEST(Replacing, FillsNumberedPlaceholders)
{
    CStringArray values;
    values.Add(CString("x"));
    values.Add(CString("y"));
    CString text("#1 + #2 = #1");
    EXPECT_EQ(FillNumberedPlaceholders(text, values), 1);
    EXPECT_EQ(text, CString("x + y = x"));

    // A pass that replaces nothing ends the filling.
    CString gap("#1 #3");
    values.Add(CString("z"));
    EXPECT_EQ(FillNumberedPlaceholders(gap, values), 0);
    EXPECT_EQ(gap, CString("x #3"));

    CString untouched("#1");
    EXPECT_EQ(FillNumberedPlaceholders(untouched, CStringArray()), 1);
    EXPECT_EQ(untouched, CString("#1"));
}

} // namespace
