#include <gtest/gtest.h>

#include "core/Interval.h"

namespace {

// A bound as a test expects it: a name, or a number when the name is empty.
struct Bound {
    const char* name;
    double value;
};

void ExpectBound(const CVar<CVnt>& bound, const Bound& expected, const char* context)
{
    EXPECT_EQ(bound.m_name.ToUtf8(), expected.name) << context;
    if (*expected.name == '\0') {
        EXPECT_EQ(bound.m_value.GetType(), vntDouble) << context;
        EXPECT_DOUBLE_EQ(bound.m_value.GetReal(), expected.value) << context;
    }
}

TEST(IntervalParse, ReadsBracketsAndBounds)
{
    struct Case {
        const char* text;
        short lowerClosed;
        short upperClosed;
        Bound lower;
        Bound upper;
    } const cases[] = {
        {"[0, 1]", 1, 1, {"", 0.0}, {"", 1.0}},
        {"(a, 2*a]", 0, 1, {"a", 0.0}, {"2*a", 0.0}},
        {" \t[ -1.5 ,+2)\r\n", 1, 0, {"", -1.5}, {"", 2.0}},
        {"(b ,  c + 1 )", 0, 0, {"b", 0.0}, {"c + 1", 0.0}},
        {"[0, 2*pi)", 1, 0, {"", 0.0}, {"2*pi", 0.0}},
        // The bound is cut at the first comma; the rest is the upper bound.
        {"[f(1, 2)]", 1, 1, {"f(1", 0.0}, {"2)", 0.0}},
    };
    for (const auto& c : cases) {
        CInterv interval;
        ASSERT_TRUE(interval.Parse(c.text)) << c.text;
        EXPECT_EQ(interval.lowerClosed, c.lowerClosed) << c.text;
        EXPECT_EQ(interval.upperClosed, c.upperClosed) << c.text;
        ExpectBound(interval.lower, c.lower, c.text);
        ExpectBound(interval.upper, c.upper, c.text);
    }
}

TEST(IntervalParse, RefusesMissingBracketsAndEmptyBounds)
{
    const char* const texts[] = {
        "", "   ", "[", "[]", "()", "[0, 1", "0, 1]", "{0, 1}", "[0 1]", "[, 1]", "[0, ]",
        // A bound of blanks alone is empty, not the number 0.
        "[ , 1]", "(0,\t)",
    };
    for (const char* text : texts) {
        CInterv interval;
        EXPECT_FALSE(interval.Parse(text)) << '"' << text << '"';
    }
}

TEST(IntervalList, AppendsUntilTheFirstIntervalThatFails)
{
    struct Case {
        const char* text;
        bool ok;
        int appended;
    } const cases[] = {
        {"[0, 1], (2, 3)", true, 2},
        {"[0, 1]", true, 1},
        {"[0,1],(a,b],[c, 2*c)", true, 3},
        {"[0, 1], (2, 3", false, 1},      // the first stays appended
        {"(x, 1], 2, 3], (4, 5)", false, 1}, // the second interval has no bracket
        {"[0, 1] (2, 3)", false, 0},      // two commas
        {"", false, 0},
        {"[0, 1]x, (2, 3)", false, 0},
        {"0, 1", false, 0},
    };
    for (const auto& c : cases) {
        CVec<CInterv> list;
        list.Add(CInterv()); // the list is appended to, not replaced
        EXPECT_EQ(ParseIntervalList(list, c.text), c.ok) << c.text;
        EXPECT_EQ(list.GetCount(), 1 + c.appended) << c.text;
    }
}

TEST(IntervalList, KeepsTheTypedOrder)
{
    CVec<CInterv> list;
    ASSERT_TRUE(ParseIntervalList(list, "(a, b], [3, 4), (5, c)"));
    ASSERT_EQ(list.GetCount(), 3);
    ExpectBound(list[0].lower, {"a", 0}, "0");
    ExpectBound(list[0].upper, {"b", 0}, "0");
    ExpectBound(list[1].lower, {"", 3}, "1");
    ExpectBound(list[1].upper, {"", 4}, "1");
    ExpectBound(list[2].upper, {"c", 0}, "2");
    EXPECT_EQ(list[0].lowerClosed, 0);
    EXPECT_EQ(list[0].upperClosed, 1);
    EXPECT_EQ(list[1].lowerClosed, 1);
    EXPECT_EQ(list[1].upperClosed, 0);
    EXPECT_EQ(list[2].lowerClosed, 0);
    EXPECT_EQ(list[2].upperClosed, 0);
}

TEST(IntervalCopy, CopiesBoundsAndFlags)
{
    CInterv source;
    ASSERT_TRUE(source.Parse("(a, 7]"));
    const CInterv copy(source);
    CInterv assigned;
    assigned = source;
    assigned = *&assigned; // to itself: nothing changes
    for (const CInterv* c : {&copy, static_cast<const CInterv*>(&assigned)}) {
        ExpectBound(c->lower, {"a", 0}, "copy");
        ExpectBound(c->upper, {"", 7}, "copy");
        EXPECT_EQ(c->lowerClosed, 0);
        EXPECT_EQ(c->upperClosed, 1);
    }
    const CInterv empty;
    EXPECT_TRUE(empty.lower.m_name.IsEmpty());
    EXPECT_EQ(empty.lower.m_value.GetType(), vntEmpty);
    EXPECT_EQ(empty.upper.m_value.GetType(), vntEmpty);
}

TEST(ResolvedBoundText, SuffixGivesAnOpenBound)
{
    struct Case {
        const char* token;
        bool upper;
        const char* name;
        short closed;
    } const cases[] = {
        {"-3", true, "-3]", 1},
        {"5-0.000001", true, "5)", 0},
        {"a+0.000001", false, "(a", 0},
        {"0.000000", false, "[0.000000", 1},
        {"a-0.000001", false, "[a-0.000001", 1}, // the upper bound's suffix
        {"b+0.000001", true, "b+0.000001]", 1},  // the lower bound's suffix
        {"c-0.00001", true, "c-0.00001]", 1},    // not the offset
        {"-0.000001", true, ")", 0},
        {"", false, "[", 1},
    };
    for (const auto& c : cases) {
        CInterv interval;
        if (c.upper) {
            interval.SetUpperFromText(c.token);
            EXPECT_EQ(interval.upper.m_name.ToUtf8(), c.name) << c.token;
            EXPECT_EQ(interval.upperClosed, c.closed) << c.token;
        } else {
            interval.SetLowerFromText(c.token);
            EXPECT_EQ(interval.lower.m_name.ToUtf8(), c.name) << c.token;
            EXPECT_EQ(interval.lowerClosed, c.closed) << c.token;
        }
    }
}

TEST(ResolvedIntervals, TokensAlternateLowerAndUpper)
{
    CVec<CInterv> list;
    ParseResolvedIntervals(list, "0.000000,1.000000-0.000001,a+0.000001,2*a,7");
    ASSERT_EQ(list.GetCount(), 2); // the unpaired last token adds nothing
    EXPECT_EQ(list[0].lower.m_name.ToUtf8(), "[0.000000");
    EXPECT_EQ(list[0].upper.m_name.ToUtf8(), "1.000000)");
    EXPECT_EQ(list[1].lower.m_name.ToUtf8(), "(a");
    EXPECT_EQ(list[1].upper.m_name.ToUtf8(), "2*a]");
    EXPECT_EQ(list[0].lowerClosed, 1);
    EXPECT_EQ(list[0].upperClosed, 0);
    EXPECT_EQ(list[1].lowerClosed, 0);
    EXPECT_EQ(list[1].upperClosed, 1);

    CVec<CInterv> none;
    ParseResolvedIntervals(none, "");
    EXPECT_EQ(none.GetCount(), 0);
}

} // namespace
