#include <string>

#include <gtest/gtest.h>

#include "core/TaggedText.h"

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

std::string Apply(void (*f)(CString&), const char* in)
{
    CString text(in);
    f(text);
    return text.ToUtf8();
}

TEST(ScriptsToMarkup, ConvertsScriptsColoursAndBreaks)
{
    const TextCase cases[] = {
        {"x^2", "x<sup>2</sup>"},
        {"a^{n+1}", "a<sup>n+1</sup>"},
        {"x_1", "x<sub>1</sub>"},
        {"x^2 + y_{10}", "x<sup>2</sup> + y<sub>10</sub>"},
        {"formula x^2", "formula x^2"},
        // A '_' before an extension without white space belongs to a file name.
        {"my_file.txt", "my_file.txt"},
        {"a_b c.txt", "a<sub>b</sub> c.txt"},
        {"x_1\r\nfile.txt", "x<sub>1</sub>\r\nfile.txt"},
        {"{red:warm}", "<font color='#FF0000'>warm</font>"},
        {"{RED:warm} {Blue:cool}", "<font color='#FF0000'>warm</font> <font color='#0000FF'>cool</font>"},
        {"{123456:x}", "<font color='#123456'>x</font>"},
        {"{ab12cd:x}", "<font color='#AB12CD'>x</font>"},
        {"{nocolour:x}", "{nocolour:x}"},
        {"{x} {red:warm}", "{x} <font color='#FF0000'>warm</font>"},
        {"{red:}", "{red:}"},
        {"{red:warm", "{red:warm"},
        {"a^{b", "a^{b"},
        {"x^", "x^"},
        {"x_", "x_"},
        {"a<br>\r\nb", "a<br>b"},
        {"a\r\n<br>b", "a<br>b"},
        {"{red:x^2}", "<font color='#FF0000'>x<sup>2</sup></font>"},
        // A group that is not converted does not hide the groups after it.
        {"{zz:a} {red:b}", "{zz:a} <font color='#FF0000'>b</font>"},
        {"{nocolour:x}{blue:y}", "{nocolour:x}<font color='#0000FF'>y</font>"},
        {"{x}{red:y}", "{x}<font color='#FF0000'>y</font>"},
        {"a long plain prefix of many words {zz:a} {red:b}",
         "a long plain prefix of many words {zz:a} <font color='#FF0000'>b</font>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apply(ConvertScriptsToMarkup, c.in), c.out) << c.in;
}

TEST(MarkupToEdit, ConvertsTagsBackInEitherLetterCase)
{
    const TextCase cases[] = {
        {"x<sup>2</sup>", "x^2"},
        {"x<sup>10</sup>", "x^{10}"},
        {"x<sub>1</sub>", "x_1"},
        {"x<sup></sup>", "x^"},
        {"x<sup>2", "x<sup>2"},
        {"<font color='#FF0000'>warm</font>", "{red:warm}"},
        {"<FONT COLOR='#ff0000'>warm</FONT>", "{red:warm}"},
        {"<font color='#123456'>x</font>", "{123456:x}"},
        {"<font color=\"#0000FF\">a</font> and <font color='#FF0000'>b</font>", "{blue:a} and {red:b}"},
        // Shorter tags give up no characters of their text.
        {"<font color=#00FF00>go</font>", "{lime:go}"},
        {"<font size='3'>x</font>", "<font size='3'>x</font>"},
        {"<font color='#FF00'>x</font>", "<font color='#FF00'>x</font>"},
        {"a<br>b", "a<br>\r\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apply(MarkupToEditText, c.in), c.out) << c.in;
}

TEST(MarkupToEdit, RoundTripsWhatTheUserTyped)
{
    for (const char* typed : {"x^2 + y_{10}", "{red:warm} and {123456:cool}", "a^{n+1} b_c", "{lime:x_1}"}) {
        CString text(typed);
        ConvertScriptsToMarkup(text);
        MarkupToEditText(text);
        EXPECT_EQ(text.ToUtf8(), typed);
    }
}

TEST(Highlight, OnThenOffRestoresTheText)
{
    const CString original("one two three");
    CString text = original;
    HighlightText(text, 4, 3, true);
    EXPECT_EQ(text.ToUtf8(), "one <b><font color='#EE0000'>two</font></b> three");
    HighlightText(text, 4, 3, false);
    EXPECT_EQ(text, original);
    // Off where there is no highlight, and ranges outside the text, change nothing.
    HighlightText(text, 4, 3, false);
    HighlightText(text, 10, 10, true);
    HighlightText(text, -1, 2, true);
    EXPECT_EQ(text, original);
}

TEST(TagReading, ExtractsTagsAndTheTextBetween)
{
    CString name;
    EXPECT_EQ(ExtractTagAt(CString("ab< b >c"), name, 0), 7);
    EXPECT_EQ(name.ToUtf8(), "b");
    EXPECT_EQ(ExtractTagAt(CString("ab<c"), name, 0), -1);
    EXPECT_EQ(ExtractTagAt(CString("abc>"), name, 0), -1);

    CString tag;
    CString inner;
    int pos = 0;
    const CString text("<b>bold</b> <i>it</i>");
    ASSERT_TRUE(ExtractBetweenTags(text, tag, inner, pos));
    EXPECT_EQ(tag.ToUtf8(), "b");
    EXPECT_EQ(inner.ToUtf8(), "bold");
    EXPECT_EQ(pos, 11);
    ASSERT_TRUE(ExtractBetweenTags(text, tag, inner, pos));
    EXPECT_EQ(inner.ToUtf8(), "it");
    EXPECT_FALSE(ExtractBetweenTags(text, tag, inner, pos));
}

TEST(Placeholders, ReplacesEveryClosedPlaceholder)
{
    CString text("A<name>x</name>B<name>y</name>C<name>open");
    EXPECT_EQ(ReplaceTaggedPlaceholders(text, "name", "<name>Z</name>"), 2);
    EXPECT_EQ(text.ToUtf8(), "A<name>Z</name>B<name>Z</name>C<name>open");

    // An empty placeholder ends at its own closing tag, not at the next one's.
    CString empty("<v></v> and <v>y</v>");
    EXPECT_EQ(ReplaceTaggedPlaceholders(empty, "v", "Z"), 2);
    EXPECT_EQ(empty.ToUtf8(), "Z and Z");
}

TEST(BracketNames, CollectsNamesThatStartWithALetter)
{
    CString out;
    EXPECT_EQ(ExtractBracketNames(CString("see [Euclid] and [1] and [Hilbert] [open"), out), 2);
    EXPECT_EQ(out.ToUtf8(), "Euclid<br>\nHilbert<br>\n");
}

TEST(ControlText, AppendsOnlyANonEmptyText)
{
    struct FakeControl {
        CString text;
        void GetWindowText(CString& out) const { out = text; }
    };
    FakeControl title{CString("Τίτλος")};
    FakeControl empty{};
    CString out("x");
    AppendControlTextInTag(title, "h1", out);
    AppendControlTextInTag(empty, "h2", out);
    EXPECT_EQ(out.ToUtf8(), "x<h1>Τίτλος</h1>\n");
}

TEST(ImgTag, FormatsPlainAndInTableCell)
{
    CString out;
    FormatImgTag(out, 40, 30, true);
    EXPECT_EQ(out.ToUtf8(), "<img src=\"%s\" alt=\"[%s]\" width=\"40\" height=\"30\">\n");
    FormatImgTag(out, 40, 30, false);
    EXPECT_EQ(out.ToUtf8(), "<td><img src=\"%s\" alt=\"[%s]\" width=\"40\" height=\"30\"></td>\n");
}

TEST(WebExport, PreparesLineBreaksBlanksAndBrackets)
{
    const TextCase spaces[] = {
        {"a   b", "a&nbsp;&nbsp;&nbsp;b"},
        {"a b", "a b"},
        {"end   ", "end&nbsp;&nbsp;&nbsp;"},
        {"  x y", "&nbsp;&nbsp;x y"},
    };
    for (const auto& c : spaces)
        EXPECT_EQ(Apply(SpacesToNbsp, c.in), c.out) << c.in;

    const TextCase breaks[] = {
        {"Given points:\r\nA and B", "Given points:<br>A and B"},
        {"some ordinary words\r\nmore", "some ordinary words more"},
        {"short\r\nline", "short<br>line"},
        {"a line<br>\r\nnext", "a line<br><br>next"},
        {"one&nbsp;\r\ntwo", "one&nbsp;<br>two"},
        {"first line here\r\nsecond line here\r\nthird", "first line here second line here third"},
    };
    for (const auto& c : breaks)
        EXPECT_EQ(Apply(LineBreaksToBr, c.in), c.out) << c.in;

    EXPECT_EQ(Apply(NormalizeLineBreaks, "\na\nb\r\nc"), "\r\na\r\nb\r\nc");

    struct EscapeCase {
        const char* in;
        char ch;
        const char* out;
    } const escapes[] = {
        {"a < b", '<', "a &lt; b"},
        {"x > 3", '>', "x &gt; 3"},
        {"a<b, c>d", '<', "a&lt;b, c>d"},
        {"<b>x</b> 1 < 2", '<', "<b>x</b> 1 < 2"},
        {"1 < 2 <b>x</b>", '<', "1 &lt; 2 <b>x</b>"},
        {"<font color='#FF0000'>x</font>", '<', "<font color='#FF0000'>x</font>"},
    };
    for (const auto& c : escapes) {
        CString text(c.in);
        EscapeAngleBrackets(text, c.ch);
        EXPECT_EQ(text.ToUtf8(), c.out) << c.in;
    }
}

TEST(WebExport, GreekNamesBecomeEntitiesOnlyAsWholeWords)
{
    InitGreekLetterNames();
    EXPECT_EQ(s_greekLetterNames[0].ToUtf8(), "alpha");
    EXPECT_EQ(s_greekLetterNames[23].ToUtf8(), "omega");
    EXPECT_EQ(s_greekLetterNames[24].ToUtf8(), "Alpha");
    EXPECT_EQ(s_greekLetterNames[47].ToUtf8(), "Omega");

    const TextCase cases[] = {
        {"alpha + beta", "&alpha; + &beta;"},
        {"alphabet betas", "alphabet betas"},
        {"beta zeta eta", "&beta; &zeta; &eta;"},
        {"Omega=pi", "&Omega;=&pi;"},
        {"alpha", "&alpha;"},
        {"pi pi", "&pi; &pi;"},
        // A name already written as a reference stays one.
        {"&alpha; and alpha", "&alpha; and &alpha;"},
        {"&pi alpha;", "&&pi; &alpha;;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apply(GreekNamesToEntities, c.in), c.out) << c.in;
}

} // namespace
