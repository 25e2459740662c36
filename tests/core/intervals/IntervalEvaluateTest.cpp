#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeProgram.h"
#include "TestSupport.h"
#include "core/Interval.h"

using intervaltest::FakeProgram;

namespace {

const char* const kParameterMessage = "Σφάλμα: Ασύμβατη παράμετρος στο διάστημα.";

CVec<CInterv> Intervals(const char* text)
{
    CVec<CInterv> list;
    EXPECT_TRUE(ParseIntervalList(list, text)) << text;
    return list;
}

std::vector<std::string> MessageTexts()
{
    std::vector<std::string> texts;
    for (const auto& m : kvltest::Messages().messages)
        texts.push_back(m.text.ToUtf8());
    return texts;
}

class IntervalEvaluation : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        FakeProgram::runs = 0;
        FakeProgram::lastText.clear();
        SetIntervalProgramRunner(&FakeProgram::Run);
    }
    void TearDown() override { SetIntervalProgramRunner(nullptr); }
};

TEST(BoundDeclarations, OneLinePerBound)
{
    const CVec<CInterv> list = Intervals("[0, 1), (a, 2*a], [-2.5, b)");
    CString out = "double a = 1;\n";
    BoundDeclarationsText(list, out);
    EXPECT_EQ(out.ToUtf8(),
              "double a = 1;\n"
              "double intend0 =  0.000000 ;\n"
              "double intend1 =  1.000000 ;\n"
              "double intend2 = a;\n"
              "double intend3 = 2*a;\n"
              "double intend4 =  -2.500000 ;\n"
              "double intend5 = b;\n");
}

TEST_F(IntervalEvaluation, OpenBoundsMoveInward)
{
    CVec<CInterv> list = Intervals("[0, 1), (1, 2]");
    CString out;
    ASSERT_TRUE(EvaluateIntervals(list, "", out, true));
    EXPECT_EQ(out.ToUtf8(), "0.000000,1.000000-0.000001,1.000000+0.000001,2.000000");
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(FakeProgram::runs, 1);
    // The bounds' names take their resolved texts.
    EXPECT_EQ(list[0].lower.m_name.ToUtf8(), "0.000000");
    EXPECT_EQ(list[0].upper.m_name.ToUtf8(), "1.000000-0.000001");
    EXPECT_EQ(list[1].lower.m_name.ToUtf8(), "1.000000+0.000001");
}

TEST_F(IntervalEvaluation, ResolvedValuesOfOpenAndClosedEnds)
{
    CVec<CInterv> list = Intervals("[0, 1), (1, 2]");
    CString program = "double x = 9;\n";
    BoundDeclarationsText(list, program);
    CNamedVarVec<CVnt> vars;
    ASSERT_TRUE(FakeProgram::Run(program, vars));
    CString out = "plot(f, 20, ";
    CVec<double> values;
    ASSERT_TRUE(ResolveIntervalBounds(list, vars, out, values));
    EXPECT_EQ(out.ToUtf8(), "plot(f, 20, 0.000000,1.000000-0.000001,1.000000+0.000001,2.000000");
    ASSERT_EQ(values.GetCount(), 4); // the prefix's variable x is not a bound
    const double expected[] = {0.0, 1.0 - 1e-6, 1.0 + 1e-6, 2.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(values[i], expected[i]) << i;
    EXPECT_TRUE(CheckIntervalOrder(values));
}

TEST_F(IntervalEvaluation, NamedBoundsUseThePrefixVariables)
{
    CVec<CInterv> list = Intervals("[0, a), (a, 2*b]");
    const CString prefix = "double a = 2;\ndouble b = 5;\n";
    CString out;
    ASSERT_TRUE(EvaluateIntervals(list, prefix, out, true));
    EXPECT_EQ(FakeProgram::lastText,
              "double a = 2;\ndouble b = 5;\n"
              "double intend0 =  0.000000 ;\n"
              "double intend1 = a;\n"
              "double intend2 = a;\n"
              "double intend3 = 2*b;\n");
    EXPECT_EQ(out.ToUtf8(), "0.000000,a-0.000001,a+0.000001,2*b");

    // The resolved text reads back into the typed brackets.
    CVec<CInterv> back;
    ParseResolvedIntervals(back, out);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back[0].lower.m_name.ToUtf8(), "[0.000000");
    EXPECT_EQ(back[0].upper.m_name.ToUtf8(), "a)");
    EXPECT_EQ(back[1].lower.m_name.ToUtf8(), "(a");
    EXPECT_EQ(back[1].upper.m_name.ToUtf8(), "2*b]");
}

TEST_F(IntervalEvaluation, BoundsOutOfOrder)
{
    struct Case {
        const char* text;
        const char* order; // the text 853 shows
    } const cases[] = {
        {"[0, 1], [1, 2]", "Σφάλμα: Ασύμβατα άκρα between interval-nrs: <-1-> and <-2->"},
        {"[2, 1]", "Σφάλμα: Ασύμβατα άκρα for interval-nr: <-1->"},
        {"[0, 1], [3, 3]", "Σφάλμα: Ασύμβατα άκρα for interval-nr: <-2->"},
        {"[0, 1], [3, 4), (4, 5], [4.5, 6]",
         "Σφάλμα: Ασύμβατα άκρα between interval-nrs: <-3-> and <-4->"},
    };
    for (const auto& c : cases) {
        kvltest::Messages().Clear();
        CVec<CInterv> list = Intervals(c.text);
        CString out;
        EXPECT_FALSE(EvaluateIntervals(list, "", out, true)) << c.text;
        EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.order, kParameterMessage})) << c.text;

        // Without the check the same bounds evaluate.
        kvltest::Messages().Clear();
        CVec<CInterv> unchecked = Intervals(c.text);
        CString text;
        EXPECT_TRUE(EvaluateIntervals(unchecked, "", text, false)) << c.text;
        EXPECT_TRUE(MessageTexts().empty()) << c.text;
    }
}

TEST_F(IntervalEvaluation, FailedRunShowsTheParameterMessage)
{
    CVec<CInterv> list = Intervals("[0, zz]"); // a name the program does not know
    CString out = "kept";
    EXPECT_FALSE(EvaluateIntervals(list, "", out, true));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kParameterMessage});
    EXPECT_EQ(out.ToUtf8(), "kept");
}

TEST_F(IntervalEvaluation, RunWithoutTheDeclaredBoundsFails)
{
    // A program that reports success but holds fewer variables than bounds.
    SetIntervalProgramRunner([](const CString&, CNamedVarVec<CVnt>& out) {
        out.Add(CVar<CVnt>("a", CVnt(1.0)));
        return true;
    });
    CVec<CInterv> list = Intervals("[0, 1]");
    CString out;
    EXPECT_FALSE(EvaluateIntervals(list, "", out, false));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kParameterMessage});
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(IntervalEvaluation, TheLanguageRunsByDefault)
{
    // Without a runner of their own the bounds run in the program language:
    // the order check sees their values (7/2 is 3.5, 2*a is 3).
    SetIntervalProgramRunner(nullptr);
    struct Case {
        const char* text;
        bool ordered;
    } const cases[] = {
        {"[0, a), [2*a, 7/2]", true},
        {"[0, 2*a], [a, 4]", false},
        {"[0, 7/2], [3.6, 4]", true},
        {"[0, 7/2], [3, 4]", false},
    };
    for (const Case& c : cases) {
        kvltest::Messages().Clear();
        CVec<CInterv> list = Intervals(c.text);
        CString out;
        EXPECT_EQ(EvaluateIntervals(list, "double a = 1.5;\n", out, true), c.ordered) << c.text;
        EXPECT_EQ(MessageTexts().empty(), c.ordered) << c.text;
    }
    EXPECT_EQ(FakeProgram::runs, 0);

    // A bound the program does not know fails with the parameter message.
    kvltest::Messages().Clear();
    CVec<CInterv> unknown = Intervals("[0, zz]");
    CString out;
    EXPECT_FALSE(EvaluateIntervals(unknown, "", out, true));
    ASSERT_FALSE(MessageTexts().empty());
    EXPECT_EQ(MessageTexts().back(), kParameterMessage);
}

TEST_F(IntervalEvaluation, BoundsThatAreNotOneExpressionAreNeverRun)
{
    // Bounds of stored drawings reach the evaluation without the typed-list
    // parsing, so they are set here directly.
    const char* const bounds[] = {
        "1; x = 2", "1, double x = 2", "x = 2", "1 : x = 2", "1 // c", "1 /* c */", "{1}",
        "#include <a>", "\"abc", "(1", "1)", "a == b", " ",
    };
    for (const char* bound : bounds) {
        kvltest::Messages().Clear();
        CVec<CInterv> list = Intervals("[0, 1]");
        list[0].upper.m_name = bound;
        CString out;
        EXPECT_FALSE(EvaluateIntervals(list, "double x = 0;\n", out, false)) << bound;
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{kParameterMessage}) << bound;
    }
    EXPECT_EQ(FakeProgram::runs, 0);

    // A typed bound with a statement separator parses as a name, and is
    // refused at the evaluation.
    kvltest::Messages().Clear();
    CVec<CInterv> typed = Intervals("[1; x = 2, 3]");
    CString out;
    EXPECT_FALSE(EvaluateIntervals(typed, "", out, false));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kParameterMessage});
    EXPECT_EQ(FakeProgram::runs, 0);
}

TEST(OneExpression, AcceptsExpressionsAndRefusesStatements)
{
    struct Case {
        const char* text;
        bool ok;
    } const cases[] = {
        {"a", true},
        {"2*a", true},
        {"-a^2 + b/c % 3", true},
        {"max(a, b)", true},      // commas and colons inside parentheses
        {"f((1: 2), 3)", true},
        {"\"a;b = c, d{#\"", true}, // inside a string literal
        {"sqrt(\"(\")", true},
        {"a\n+ b", true},
        {"a / b", true},
        {"", false},
        {" \t", false},
        {"1; x = 2", false},
        {"1;", false},
        {"x = 2", false},
        {"a <= b", false},
        {"1, x", false},
        {"1 : x", false},
        {"(a))", false},
        {")(", false},
        {"((a)", false},
        {"1 // note", false},
        {"1 /* note */", false},
        {"{ a }", false},
        {"# x", false},
        {"\"open", false},
        {"\"a\" ; b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOneExpressionText(c.text), c.ok) << '"' << c.text << '"';
    // The language takes a NUL byte for the end of the text.
    EXPECT_FALSE(IsOneExpressionText(CString("1\0; x = 2", 9)));
}

TEST(IntervalOrder, ValuesMustIncreaseStrictly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> values;
        const char* message; // null when the values pass
    } const cases[] = {
        {{}, nullptr},
        {{5.0}, nullptr},
        {{0, 1, 2, 3}, nullptr},
        {{-3, -2, -1e-6, 1e-6}, nullptr},
        {{0, 0}, "Σφάλμα: Ασύμβατα άκρα for interval-nr: <-1->"},
        {{0, 1, 1, 2}, "Σφάλμα: Ασύμβατα άκρα between interval-nrs: <-1-> and <-2->"},
        {{0, 1, 2, 2}, "Σφάλμα: Ασύμβατα άκρα for interval-nr: <-2->"},
        {{0, 1, 2, 3, 2.5, 4}, "Σφάλμα: Ασύμβατα άκρα between interval-nrs: <-2-> and <-3->"},
        {{0, nan}, "Σφάλμα: Ασύμβατα άκρα for interval-nr: <-1->"},
    };
    for (const auto& c : cases) {
        kvltest::Messages().Clear();
        const CVec<double> values(c.values.data(), static_cast<int>(c.values.size()));
        EXPECT_EQ(CheckIntervalOrder(values), c.message == nullptr) << c.values.size();
        const std::vector<std::string> expected =
            c.message != nullptr ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(MessageTexts(), expected);
    }
}

} // namespace
