// CString's operations, with the framework's clamping of out-of-range arguments.
#include <gtest/gtest.h>

#include <climits>

#include "platform/CString.h"

namespace {

TEST(CStringExtract, LeftMidRightClampTheirArguments)
{
    const CString s("abcdef");
    const struct {
        const char* op;
        CString got;
        const char* want;
    } cases[] = {
        {"Left(3)", s.Left(3), "abc"},
        {"Left(0)", s.Left(0), ""},
        {"Left(-1)", s.Left(-1), ""},
        {"Left(99)", s.Left(99), "abcdef"},
        {"Right(2)", s.Right(2), "ef"},
        {"Right(-5)", s.Right(-5), ""},
        {"Right(99)", s.Right(99), "abcdef"},
        {"Mid(2)", s.Mid(2), "cdef"},
        {"Mid(6)", s.Mid(6), ""},
        {"Mid(7)", s.Mid(7), ""},
        {"Mid(-3)", s.Mid(-3), "abcdef"},
        {"Mid(1,2)", s.Mid(1, 2), "bc"},
        {"Mid(4,10)", s.Mid(4, 10), "ef"},
        {"Mid(10,2)", s.Mid(10, 2), ""},
        {"Mid(-2,3)", s.Mid(-2, 3), "abc"},
        {"Mid(2,-1)", s.Mid(2, -1), ""},
        {"Mid(1,INT_MAX)", s.Mid(1, INT_MAX), "bcdef"},
        {"Mid(INT_MAX,INT_MAX)", s.Mid(INT_MAX, INT_MAX), ""},
        {"SpanIncluding", s.SpanIncluding("bac"), "abc"},
        {"SpanIncluding none", s.SpanIncluding("xyz"), ""},
        {"SpanIncluding empty set", s.SpanIncluding(""), ""},
        {"SpanExcluding", s.SpanExcluding("dx"), "abc"},
        {"SpanExcluding none found", s.SpanExcluding("xyz"), "abcdef"},
        {"Greek Mid", CString("αβγδ").Mid(1, 2), "βγ"},
        {"Greek SpanIncluding", CString("αβγδ").SpanIncluding("βα"), "αβ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, CString::FromUtf8(c.want)) << c.op;
}

TEST(CStringSearch, FindReverseFindFindOneOf)
{
    const CString s("ab.cd.ef");
    EXPECT_EQ(s.Find('.'), 2);
    EXPECT_EQ(s.Find('.', 3), 5);
    EXPECT_EQ(s.Find('.', 6), -1);
    EXPECT_EQ(s.Find('.', 100), -1);
    EXPECT_EQ(s.Find('.', -4), 2);
    EXPECT_EQ(s.Find("cd"), 3);
    EXPECT_EQ(s.Find("cd", 4), -1);
    EXPECT_EQ(s.Find("", 3), 3);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Find(CString("ef"), 8), -1);
    EXPECT_EQ(s.Find("f", 9), -1);
    EXPECT_EQ(s.ReverseFind('.'), 5);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(s.FindOneOf("fd"), 4);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(s.FindOneOf(""), -1);
    EXPECT_EQ(CString("Σημείο Α").Find("Α"), 7);
    EXPECT_EQ(CString("Σημείο Α").FindOneOf("ίε"), 3);
    EXPECT_EQ(CString().Find('a'), -1);
    EXPECT_EQ(CString().ReverseFind('a'), -1);
}

TEST(CStringEdit, InsertDeleteClampAndReturnTheNewLength)
{
    const struct {
        const char* op;
        int (*apply)(CString&);
        int length;
        const char* want;
    } cases[] = {
        {"Insert(1,'x')", [](CString& s) { return s.Insert(1, 'x'); }, 5, "axbcd"},
        {"Insert(-3,'x')", [](CString& s) { return s.Insert(-3, 'x'); }, 5, "xabcd"},
        {"Insert(99,'x')", [](CString& s) { return s.Insert(99, 'x'); }, 5, "abcdx"},
        {"Insert(2,\"ΑΒ\")", [](CString& s) { return s.Insert(2, CString("ΑΒ")); }, 6, "abΑΒcd"},
        {"Insert(0,\"\")", [](CString& s) { return s.Insert(0, CString()); }, 4, "abcd"},
        {"Delete(1)", [](CString& s) { return s.Delete(1); }, 3, "acd"},
        {"Delete(1,2)", [](CString& s) { return s.Delete(1, 2); }, 2, "ad"},
        {"Delete(2,99)", [](CString& s) { return s.Delete(2, 99); }, 2, "ab"},
        {"Delete(-1,2)", [](CString& s) { return s.Delete(-1, 2); }, 2, "cd"},
        {"Delete(4,1)", [](CString& s) { return s.Delete(4, 1); }, 4, "abcd"},
        {"Delete(9,1)", [](CString& s) { return s.Delete(9, 1); }, 4, "abcd"},
        {"Delete(1,0)", [](CString& s) { return s.Delete(1, 0); }, 4, "abcd"},
        {"Delete(1,-2)", [](CString& s) { return s.Delete(1, -2); }, 4, "abcd"},
        {"Delete(0,INT_MAX)", [](CString& s) { return s.Delete(0, INT_MAX); }, 0, ""},
    };
    for (const auto& c : cases) {
        CString s("abcd");
        EXPECT_EQ(c.apply(s), c.length) << c.op;
        EXPECT_EQ(s, CString::FromUtf8(c.want)) << c.op;
    }
}

TEST(CStringEdit, ReplaceAndRemoveCountWhatTheyChanged)
{
    const struct {
        const char* text;
        const char* oldText;
        const char* newText;
        int count;
        const char* want;
    } cases[] = {
        {"a-b-c", "-", "+", 2, "a+b+c"},
        {"a-b-c", "-", "", 2, "abc"},
        {"a-b-c", "", "x", 0, "a-b-c"},
        {"aaa", "aa", "b", 1, "ba"},
        {"aaaa", "aa", "aab", 2, "aabaab"},
        {"abc", "abc", "", 1, ""},
        {"abc", "x", "y", 0, "abc"},
        {"", "a", "b", 0, ""},
        {"γωνία ΑΒΓ", "ΑΒΓ", "ΔΕ", 1, "γωνία ΔΕ"},
    };
    for (const auto& c : cases) {
        CString s = CString::FromUtf8(c.text);
        EXPECT_EQ(s.Replace(CString::FromUtf8(c.oldText), CString::FromUtf8(c.newText)), c.count)
            << c.text << " / " << c.oldText;
        EXPECT_EQ(s, CString::FromUtf8(c.want)) << c.text << " / " << c.oldText;
    }

    CString s("banana");
    EXPECT_EQ(s.Replace('a', 'o'), 3);
    EXPECT_EQ(s, "bonono");
    EXPECT_EQ(s.Replace('o', 'o'), 0);
    EXPECT_EQ(s.Remove('o'), 3);
    EXPECT_EQ(s, "bnn");
    EXPECT_EQ(s.Remove('x'), 0);
}

TEST(CStringEdit, TrimVariants)
{
    const struct {
        const char* text;
        CString (*apply)(CString);
        const char* want;
    } cases[] = {
        {" \t a b \r\n", [](CString s) { return s.Trim(); }, "a b"},
        {" \t a b \r\n", [](CString s) { return s.TrimLeft(); }, "a b \r\n"},
        {" \t a b \r\n", [](CString s) { return s.TrimRight(); }, " \t a b"},
        {"   ", [](CString s) { return s.Trim(); }, ""},
        {"", [](CString s) { return s.Trim(); }, ""},
        {"xxaxx", [](CString s) { return s.Trim('x'); }, "a"},
        {"xxaxx", [](CString s) { return s.TrimLeft('x'); }, "axx"},
        {"xxaxx", [](CString s) { return s.TrimRight('x'); }, "xxa"},
        {"xyaxy", [](CString s) { return s.Trim("yx"); }, "a"},
        {"xyaxy", [](CString s) { return s.TrimLeft("yx"); }, "axy"},
        {"xyaxy", [](CString s) { return s.TrimRight("yx"); }, "xya"},
        {"xyaxy", [](CString s) { return s.Trim(""); }, "xyaxy"},
        {"«Α»", [](CString s) { return s.Trim("«»"); }, "Α"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.apply(CString::FromUtf8(c.text)), CString::FromUtf8(c.want)) << c.text << " -> " << c.want;
}

TEST(CStringCompare, ByteWiseAndFoldingOnlyAsciiLetters)
{
    const struct {
        const char* a;
        const char* b;
        int compare;
        int compareNoCase;
    } cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},
        {"ab", "abc", -1, -1},
        {"abc", "ab", 1, 1},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"a_", "A[", 1, 1},    // '_' (0x5F) vs '[' (0x5B) after folding
        {"[", "a", -1, -1},    // folding is to lower case: '[' < 'a'
        {"αβγ", "ΑΒΓ", 1, 1},  // Greek case is not folded
        {"Ω", "z", 1, 1},      // bytes compare unsigned
        {"Σ", "σ", -1, -1},
    };
    for (const auto& c : cases) {
        const CString a = CString::FromUtf8(c.a);
        const CString b = CString::FromUtf8(c.b);
        EXPECT_EQ(a.Compare(b), c.compare) << c.a << " vs " << c.b;
        EXPECT_EQ(a.CompareNoCase(b), c.compareNoCase) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("z") < CString("α"));
}

TEST(CStringCase, LatinAndGreekLetters)
{
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"Hello, World 42", "HELLO, WORLD 42", "hello, world 42"},
        {"αβγδεζηθικλμνξοπρστυφχψω", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", "αβγδεζηθικλμνξοπρστυφχψω"},
        {"κύκλος", "ΚΎΚΛΟΣ", "κύκλος"},          // final sigma upper-cases to Σ
        {"ΚΥΚΛΟΣ", "ΚΥΚΛΟΣ", "κυκλοσ"},          // ...but Σ lower-cases to σ
        {"άέήίόύώ", "ΆΈΉΊΌΎΏ", "άέήίόύώ"},
        {"ΆΈΉΊΌΎΏ", "ΆΈΉΊΌΎΏ", "άέήίόύώ"},
        {"ϊϋ ΪΫ", "ΪΫ ΪΫ", "ϊϋ ϊϋ"},
        {"ΐΰ", "ΐΰ", "ΐΰ"},                       // no single-byte capital
        {"µ ΄ ΅ € «»", "µ ΄ ΅ € «»", "µ ΄ ΅ € «»"},
    };
    for (const auto& c : cases) {
        CString upper = CString::FromUtf8(c.text);
        CString lower = CString::FromUtf8(c.text);
        EXPECT_EQ(upper.MakeUpper(), CString::FromUtf8(c.upper)) << c.text;
        EXPECT_EQ(lower.MakeLower(), CString::FromUtf8(c.lower)) << c.text;
    }
    // Unassigned bytes are no letters.
    CString raw = CString::FromBytes("\xD2\xFF\xAA");
    EXPECT_EQ(raw.MakeLower().Bytes(), "\xD2\xFF\xAA");
    EXPECT_EQ(raw.MakeUpper().Bytes(), "\xD2\xFF\xAA");
}

TEST(CStringCase, MakeReverseReversesBytes)
{
    CString s("αβγ");
    EXPECT_EQ(s.MakeReverse(), CString("γβα"));
    CString empty;
    EXPECT_EQ(empty.MakeReverse(), "");
}

TEST(CStringFormat, PrintfSemantics)
{
    CString s;
    s.Format("%d-%05.2f-%s-%c-%x", 42, 3.14159, "abc", 'z', 255);
    EXPECT_EQ(s, "42-03.14-abc-z-ff");

    s.Format("Γωνία %s = %d°", CString("ΑΒΓ").GetString(), 60);
    EXPECT_EQ(s, CString("Γωνία ΑΒΓ = 60°"));

    // A format that is already Windows-1253 (another CString) is used as it is.
    const CString format("Σημείο %d");
    s.Format(format, 7);
    EXPECT_EQ(s, CString("Σημείο 7"));

    s.Format("%3000d", 1);
    EXPECT_EQ(s.GetLength(), 3000);
    EXPECT_EQ(s.Right(2), " 1");

    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());

    s = "x=";
    s.AppendFormat("%d, y=%d", 1, 2);
    EXPECT_EQ(s, "x=1, y=2");
}

TEST(CStringBuffer, GetBufferAndReleaseBuffer)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    std::snprintf(p, 11, "%s", "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");

    p = s.GetBuffer(2); // shorter than the string: content kept
    EXPECT_EQ(std::string(p), "hello");
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "hel");

    s.GetBuffer(0);
    s.ReleaseBuffer(99); // clamped to what is there
    EXPECT_EQ(s, "hel");

    CString empty;
    empty.GetBuffer(0)[0] = '\0';
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CStringOperators, ConcatenationAndAssignment)
{
    CString s("α");
    s += "β";
    s += CString("γ");
    s += 'x';
    EXPECT_EQ(s, CString("αβγx"));
    EXPECT_EQ(CString("a") + "β", CString("aβ"));
    EXPECT_EQ("β" + CString("a"), CString("βa"));
    EXPECT_EQ(CString("a") + 'b', "ab");
    EXPECT_EQ('b' + CString("a"), "ba");
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString('-', -1), "");
    s = 'q';
    EXPECT_EQ(s, "q");
    EXPECT_NE(s, "Q");
    EXPECT_EQ(CString("ab", 1), "a");
    EXPECT_EQ(CString("ab", -1), "");
    s.SetAt(0, 'r');
    EXPECT_EQ(s[0], 'r');
}

TEST(CStringArrayTest, GrowInsertRemoveAppend)
{
    CStringArray a;
    a.SetAtGrow(2, "c");
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_TRUE(a[0].IsEmpty());
    a.SetAt(0, "a");
    a.InsertAt(1, "b", 2);
    ASSERT_EQ(a.GetSize(), 5); // a b b "" c
    EXPECT_EQ(a[1], "b");
    EXPECT_EQ(a[2], "b");
    EXPECT_EQ(a[4], "c");
    a.InsertAt(7, "z"); // beyond the end: grows first
    ASSERT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a[7], "z");
    a.RemoveAt(5, 99);
    ASSERT_EQ(a.GetSize(), 5);
    a.RemoveAt(1, 2);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[1], "");
    a.RemoveAt(10); // out of range: nothing
    a.RemoveAt(-1);
    EXPECT_EQ(a.GetSize(), 3);
    a.Append(a);
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[3], "a");
    EXPECT_EQ(a[5], "c");
    EXPECT_EQ(a.GetUpperBound(), 5);
}

} // namespace
