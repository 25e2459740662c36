#include <vector>

#include <gtest/gtest.h>

#include "core/TextSplit.h"
#include "TextsTestSupport.h"

namespace {

TEST(SplitAtChar, GivesTheTextAfterAndSetsTheTextBefore)
{
    struct Case {
        const char* text;
        bool withChar;
        const char* after;
        const char* before; // "junk" when left unchanged
    } const cases[] = {
        {"name=12", false, "12", "name"},
        {"name=12", true, "12", "name="},
        {"=12", false, "12", ""},
        {"name=", true, "", "name="},
        {"a=b=c", false, "b=c", "a"},
        {"no sign", false, "", "junk"},
        {"", true, "", "junk"},
        {"Γωνία=30", false, "30", "Γωνία"},
    };
    for (const auto& c : cases) {
        CString before("junk");
        EXPECT_EQ(SplitAtChar('=', CString::FromUtf8(c.text), before, c.withChar), CString(c.after)) << c.text;
        EXPECT_EQ(before, CString::FromUtf8(c.before)) << c.text;
    }
}

TEST(SplitAtChar, BeforeMayBeTheTextItself)
{
    CString text("base.ext");
    EXPECT_EQ(SplitAtChar('.', text, text, false), CString("ext"));
    EXPECT_EQ(text, CString("base"));
}

TEST(SplitAfterLastChar, TakesTheTailAfterTheLastCharacter)
{
    EXPECT_EQ(SplitAfterLastChar('\\', CString("a\\b\\c.kvl"), false), CString("c.kvl"));
    EXPECT_EQ(SplitAfterLastChar('\\', CString("a\\b\\c.kvl"), true), CString("\\c.kvl"));
    EXPECT_EQ(SplitAfterLastChar('\\', CString("c.kvl"), true), CString(""));
    EXPECT_EQ(SplitAfterLastChar('.', CString("end."), false), CString(""));
    EXPECT_EQ(SplitAfterLastChar('.', CString("end."), true), CString("."));
}

TEST(SplitAtFirstChar, SplitsOnceAndRefusesAnEmptyText)
{
    struct Case {
        const char* text;
        bool ok;
        const char* before;
        const char* after;
    } const cases[] = {
        {"a,b,c", true, "a", "b,c"},
        {",a", true, "", "a"},
        {"a,", true, "a", ""},
        {"abc", true, "abc", ""},
        {",", true, "", ""},
        {"", false, "x", "y"},
    };
    for (const auto& c : cases) {
        CString before("x");
        CString after("y");
        EXPECT_EQ(SplitAtFirstChar(CString(c.text), before, after, ','), c.ok) << c.text;
        EXPECT_EQ(before, CString(c.before)) << c.text;
        EXPECT_EQ(after, CString(c.after)) << c.text;
    }
}

TEST(SplitAtSubstring, SplitsAtASeparatorText)
{
    CString before;
    CString after;
    ASSERT_TRUE(SplitAtSubstring(CString("a::b::c"), before, after, CString("::")));
    EXPECT_EQ(before, CString("a"));
    EXPECT_EQ(after, CString("b::c"));
    ASSERT_TRUE(SplitAtSubstring(CString("abc"), before, after, CString("::")));
    EXPECT_EQ(before, CString("abc"));
    EXPECT_EQ(after, CString(""));
    // An empty separator is never found, so a caller's split loop ends.
    ASSERT_TRUE(SplitAtSubstring(CString("abc"), before, after, CString("")));
    EXPECT_EQ(before, CString("abc"));
    EXPECT_EQ(after, CString(""));
    before = "x";
    EXPECT_FALSE(SplitAtSubstring(CString(""), before, after, CString("::")));
    EXPECT_EQ(before, CString("x"));
}

TEST(SplitAtSecondComma, CutsOneIntervalOffAList)
{
    struct Case {
        const char* text;
        bool ok;
        const char* first;
        const char* rest;
    } const cases[] = {
        {"a, b, c", true, "a, b", " c"},
        {"[0, 1], (2, 3)", true, "[0, 1]", " (2, 3)"},
        {"a, b", true, "a, b", ""},
        {"a, b,", true, "a, b", ""},
        {",,", true, ",", ""},
        {"abc", false, "f", "r"},
        {"", false, "f", "r"},
    };
    for (const auto& c : cases) {
        CString first("f");
        CString rest("r");
        EXPECT_EQ(SplitAtSecondComma(CString(c.text), first, rest), c.ok) << c.text;
        EXPECT_EQ(first, CString(c.first)) << c.text;
        EXPECT_EQ(rest, CString(c.rest)) << c.text;
    }
}

TEST(SplitBySubstring, AppendsThePiecesBetweenSeparators)
{
    struct Case {
        const char* text;
        const char* sep;
        std::vector<const char*> pieces;
    } const cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}},
        {"a||b", "|", {"a", "", "b"}},
        {"|a", "|", {"", "a"}},
        {"a|", "|", {"a"}}, // an empty rest ends the split
        {"a|b|", "|", {"a", "b"}},
        {"", "|", {}},
        {"abc", "|", {"abc"}},
        {"abc", "", {"abc"}},
        {"ένα -- δύο", " -- ", {"ένα", "δύο"}},
    };
    for (const auto& c : cases) {
        CStringArray out;
        out.Add(CString("kept"));
        EXPECT_EQ(SplitBySubstring(CString::FromUtf8(c.text), CString(c.sep), out),
                  static_cast<int>(c.pieces.size()) + 1)
            << c.text;
        ASSERT_EQ(out.GetSize(), static_cast<int>(c.pieces.size()) + 1) << c.text;
        EXPECT_EQ(out[0], CString("kept"));
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(out[static_cast<int>(i) + 1], CString::FromUtf8(c.pieces[i])) << c.text << " piece " << i;
    }
}

} // namespace
