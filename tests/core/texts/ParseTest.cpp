#include <climits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextParse.h"
#include "TextsTestSupport.h"

namespace {

TEST(ParseParenInt, ReadsTheNumberInTheFirstBrackets)
{
    struct Case {
        const char* text;
        int value;
    } const cases[] = {
        {"Σημείο (12)", 12}, {"f( -7 ) (3)", -7}, {"(5", 0}, {"no brackets", 0},
        {")(9)", 9},         {"(x)", 0},         {"()", 0},  {"(99999999999)", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseParenInt(CString::FromUtf8(c.text)), c.value) << c.text;
}

TEST(SplitTrailingInt, SeparatesTheLastNumberFromItsDelimiter)
{
    struct Case {
        const char* text;
        bool ok;
        const char* rest;
        int value;
    } const cases[] = {
        {"Pnt 9", true, "Pnt", 9},
        {"A12", true, "", 12},
        {"list(3)", true, "list", 3},
        {"x, y", true, "x,", 0}, // the last word is read with atoi
        {"7", false, "r", -1},
        {"", false, "r", -1},
    };
    for (const auto& c : cases) {
        CString rest("r");
        int value = -1;
        EXPECT_EQ(SplitTrailingInt(CString(c.text), rest, value), c.ok) << c.text;
        EXPECT_EQ(rest, CString(c.rest)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(IncrementTrailingNumber, StepsTheNumberAtTheEndOfALabel)
{
    struct Case {
        const char* text;
        int delta;
        bool ok;
        const char* result;
    } const cases[] = {
        {"Pnt 9", 1, true, "Pnt 10"},
        {"A1", 1, true, "A2"},
        {"Σημείο_12", -2, true, "Σημείο_10"},
        {"P 0", -1, true, "P -1"},
        {"9", 1, false, "9"},
        {"", 1, false, ""},
    };
    for (const auto& c : cases) {
        CString text = CString::FromUtf8(c.text);
        EXPECT_EQ(IncrementTrailingNumber(text, c.delta), c.ok) << c.text;
        EXPECT_EQ(kvltest::Bytes(text), kvltest::Bytes(CString::FromUtf8(c.result))) << c.text;
    }
}

TEST(ParseTrailingInts, ReadsNumbersBackwardsAndNegatesAfterAMinus)
{
    int out[3] = {0, 0, 0};
    ASSERT_TRUE(ParseTrailingInts(CString("(3, -4)"), out, 2));
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], -4);

    int three[3] = {0, 0, 0};
    ASSERT_TRUE(ParseTrailingInts(CString("row: 1 -20 300"), three, 3));
    EXPECT_EQ(three[0], 1);
    EXPECT_EQ(three[1], -20);
    EXPECT_EQ(three[2], 300);

    // Too few numbers: false, the ones read so far are kept.
    int few[3] = {7, 7, 7};
    EXPECT_FALSE(ParseTrailingInts(CString("(5, 6)"), few, 3));
    EXPECT_EQ(few[0], 7);
    EXPECT_EQ(few[1], 5);
    EXPECT_EQ(few[2], 6);
}

// ParseInts writes into a heap buffer of exactly the capacity, so a write
// beyond it is caught by the address sanitizer.
TEST(ParseInts, NeverWritesPastTheCapacity)
{
    struct Case {
        const char* text;
        int capacity;
        bool ok;
        std::vector<int> values;
    } const cases[] = {
        {" 12  3 \n", 2, true, {12, 3}},   // exactly the capacity
        {" 12  3  4 5\n", 2, false, {12, 3}}, // more words than fit
        {"1", 3, true, {1}},
        {"", 2, true, {}},
        {"", 0, true, {}},
        {"1 2", 0, false, {}},
        {"x9 -4", 2, true, {0, 4}}, // words are runs of letters and digits
    };
    for (const auto& c : cases) {
        auto buffer = std::make_unique<int[]>(static_cast<size_t>(c.capacity > 0 ? c.capacity : 1));
        for (int i = 0; i < c.capacity; ++i)
            buffer[static_cast<size_t>(i)] = -99;
        EXPECT_EQ(ParseInts(CString(c.text), buffer.get(), c.capacity), c.ok) << c.text;
        for (int i = 0; i < c.capacity; ++i) {
            const int expected = i < static_cast<int>(c.values.size()) ? c.values[static_cast<size_t>(i)] : -99;
            EXPECT_EQ(buffer[static_cast<size_t>(i)], expected) << c.text << " at " << i;
        }
    }
}

TEST(ParseIntList, AppendsEveryWordAsAnInteger)
{
    CVec<int> out;
    out.Add(5);
    EXPECT_TRUE(ParseIntList(CString("12 7,3;x 44"), out));
    const std::vector<int> expected = {5, 12, 7, 3, 0, 44};
    ASSERT_EQ(out.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < out.GetSize(); ++i)
        EXPECT_EQ(out[i], expected[static_cast<size_t>(i)]);
    CVec<int> none;
    EXPECT_TRUE(ParseIntList(CString(""), none));
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(ParseDoubleList, KeepsOnlyThePiecesWithAPoint)
{
    struct Case {
        const char* text;
        std::vector<double> values;
    } const cases[] = {
        {"1.5, 2, -3.25,4.", {1.5, -3.25, 4.0}},
        {",0.5,", {0.5}},
        {" .5 , 1e3", {0.5}},
        {"a.b, 7.0x", {7.0}}, // a piece that does not read as a number is skipped
        {"", {}},
        {",,,", {}},
    };
    for (const auto& c : cases) {
        CVec<double> out;
        EXPECT_EQ(ParseDoubleList(CString(c.text), out), static_cast<int>(c.values.size())) << c.text;
        ASSERT_EQ(out.GetSize(), static_cast<int>(c.values.size())) << c.text;
        for (int i = 0; i < out.GetSize(); ++i)
            EXPECT_DOUBLE_EQ(out[i], c.values[static_cast<size_t>(i)]) << c.text;
    }
}

TEST(ParseNameNumber, SplitsACaptionFromItsNumber)
{
    struct Case {
        const char* text;
        bool ok;
        const char* name;  // "old" when unchanged
        const char* value; // "old" when unchanged
    } const cases[] = {
        {"Μήκος =  12.5", true, "Μήκος =", "12.5"},
        {"x=-3, 4", true, "x=", "-3, 4"},
        {"  42", true, "old", "42"},
        {"x = y", false, "x =", "old"},
        {"abc", false, "old", "old"},
        {"x=", false, "old", "old"}, // the whole text is then the number part
        {"", true, "old", ""},
    };
    for (const auto& c : cases) {
        CString name("old");
        CString value("old");
        EXPECT_EQ(ParseNameNumber(CString::FromUtf8(c.text), name, value), c.ok) << c.text;
        EXPECT_EQ(kvltest::Bytes(name), kvltest::Bytes(CString::FromUtf8(c.name))) << c.text;
        EXPECT_EQ(value, CString(c.value)) << c.text;
    }
}

TEST(SetBoundFromText, NumbersGiveAValueOtherTextsAName)
{
    CVar<CVnt> bound(CString("old"), CVnt(5));
    EXPECT_TRUE(SetBoundFromText(bound, CString(" -2.5 \n")));
    EXPECT_TRUE(bound.m_name.IsEmpty());
    EXPECT_EQ(bound.m_value.GetType(), vntDouble);
    EXPECT_DOUBLE_EQ(bound.m_value.GetDouble(), -2.5);

    EXPECT_TRUE(SetBoundFromText(bound, CString("\t2*pi ")));
    EXPECT_EQ(bound.m_name, CString("2*pi"));
    EXPECT_DOUBLE_EQ(bound.m_value.GetDouble(), -2.5); // the value is kept

    EXPECT_TRUE(SetBoundFromText(bound, CString("α")));
    EXPECT_EQ(kvltest::Bytes(bound.m_name), "\xE1");

    // Blanks and tabs only: not numeric (a tab) and nothing left.
    EXPECT_FALSE(SetBoundFromText(bound, CString(" \t ")));
    EXPECT_EQ(kvltest::Bytes(bound.m_name), "\xE1");
}

TEST(ContainsAllItems, LooksForEveryTrimmedItem)
{
    const CString text("kCircle kPoint kLine");
    EXPECT_TRUE(ContainsAllItems(text, CString(" kPoint , kLine ")));
    EXPECT_FALSE(ContainsAllItems(text, CString("kPoint, kArc")));
    EXPECT_TRUE(ContainsAllItems(text, CString("")));
    EXPECT_TRUE(ContainsAllItems(text, CString("kLine,")));
    EXPECT_FALSE(ContainsAllItems(CString(""), CString("a")));
}

} // namespace
