#include "core/TaggedText.h"

#include "core/ColorNames.h"
#include "core/TextScan.h"
#include "core/TextSearch.h"
#include "platform/Messages.h"
#include "core/AsciiChars.h"
#include "platform/StringIds.h"

CString s_greekLetterNames[kGreekLetterNameCount];

namespace {

const char kHighlightOpen[] = "<b><font color='#EE0000'>";
const char kHighlightClose[] = "</font></b>";
constexpr int kHighlightOpenLength = 25;
constexpr int kHighlightCloseLength = 11;

const char* const kGreekLetterNames[] = {
    "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta",
    "iota", "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi",
    "rho", "sigma", "tau", "upsilon", "phi", "chi", "psi", "omega",
};

bool IsHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// sub (lower case) at or after from, letter case of the text ignored.
int FindNoCase(const CString& text, const char* sub, int from)
{
    const std::string& s = text.Bytes();
    const std::string_view needle(sub);
    if (from < 0)
        from = 0;
    if (needle.empty() || s.size() < needle.size())
        return -1;
    for (size_t i = static_cast<size_t>(from); i + needle.size() <= s.size(); ++i) {
        size_t j = 0;
        while (j < needle.size() && FoldAscii(s[i + j]) == needle[j])
            ++j;
        if (j == needle.size())
            return static_cast<int>(i);
    }
    return -1;
}

bool HasTextAt(const CString& text, int pos, const char* sub)
{
    const int n = static_cast<int>(std::string_view(sub).size());
    return pos >= 0 && pos + n <= text.GetLength() && text.Mid(pos, n) == CString(sub);
}

// The '#' of a colour tag starting at a and ending at the '>' g, when six
// hexadecimal digits follow it inside the tag; -1 otherwise.
int ColourDigitsAt(const CString& text, int a, int g)
{
    const int hash = text.Find('#', a);
    if (hash < 0 || hash + 6 >= g)
        return -1;
    for (int i = hash + 1; i <= hash + 6; ++i)
        if (!IsHexDigit(text[i]))
            return -1;
    return hash;
}

} // namespace

void InitGreekLetterNames()
{
    const int n = kGreekLetterNameCount / 2;
    for (int i = 0; i < n; ++i) {
        CString name(kGreekLetterNames[i]);
        s_greekLetterNames[i] = name;
        name.SetAt(0, static_cast<char>(name[0] - 'a' + 'A'));
        s_greekLetterNames[n + i] = name;
    }
}

void WrapInTag(const CString& text, const CString& tag, CString& out)
{
    out = "<" + tag + ">" + text + "</" + tag + ">";
}

void FormatImgTag(CString& out, int width, int height, bool plain)
{
    const CString format = LoadResString(plain ? kImgTagPlainText : kImgTagInCellText);
    const char q = '"';
    out.Format(format, q, "%s", q, q, "%s", q, q, width, q, q, height, q);
}

void HighlightText(CString& text, int start, int length, bool on)
{
    if (start < 0 || length < 0)
        return;
    if (on) {
        if (start + length > text.GetLength())
            return;
        text.Insert(start + length, CString(kHighlightClose));
        text.Insert(start, CString(kHighlightOpen));
        return;
    }
    if (!HasTextAt(text, start, kHighlightOpen) ||
        !HasTextAt(text, start + kHighlightOpenLength + length, kHighlightClose))
        return;
    text.Delete(start, kHighlightOpenLength);
    text.Delete(start + length, kHighlightCloseLength);
}

int ExtractTagAt(const CString& text, CString& name, int from)
{
    const int open = text.Find('<', from < 0 ? 0 : from);
    if (open < 0)
        return -1;
    const int close = text.Find('>', open + 1);
    if (close < 0)
        return -1;
    name = text.Mid(open + 1, close - open - 1);
    name.Trim(' ');
    return close + 1;
}

bool ExtractBetweenTags(const CString& text, CString& tag, CString& inner, int& pos)
{
    CString first;
    CString second;
    const int afterFirst = ExtractTagAt(text, first, pos);
    if (afterFirst < 0)
        return false;
    const int afterSecond = ExtractTagAt(text, second, afterFirst);
    if (afterSecond < 0)
        return false;
    // The second tag's own '<', also when its name was padded with blanks.
    const int secondOpen = text.Find('<', afterFirst);
    tag = first;
    inner = text.Mid(afterFirst, secondOpen - afterFirst);
    pos = afterSecond;
    return true;
}

int ReplaceTaggedPlaceholders(CString& text, const CString& name, const CString& value)
{
    const CString open = "<" + name + ">";
    const CString close = "</" + name + ">";
    int count = 0;
    int pos = 0;
    for (;;) {
        const int b = text.Find(open, pos);
        if (b < 0)
            break;
        // An empty placeholder's closing tag follows its opening tag at once.
        const int e = text.Find(close, b + open.GetLength());
        if (e < 0)
            break;
        ReplaceRange(text, value, b, e + close.GetLength() - b);
        ++count;
        pos = b + value.GetLength();
    }
    return count;
}

int FindFontColorTag(const CString& text, int from, int& closePos)
{
    if (from < 0)
        from = 0;
    const int a = FindNoCase(text, "<font ", from);
    if (a < 0)
        return -1;
    // The closing tag is looked for after the opening one, whatever its length.
    const int g = text.Find('>', a + 1);
    if (g < 0)
        return -1;
    closePos = FindNoCase(text, "</font>", g + 1);
    if (closePos < 0)
        return -1;
    const int color = FindNoCase(text, "color", a + 1);
    if (color < 0 || color >= g)
        return -1;
    if (CountCharInRange(text, '=', a, g) != 1 || CountCharInRange(text, '#', a, g) != 1)
        return -1;
    if (ColourDigitsAt(text, a, g) < 0)
        return -1;
    return a;
}

int FindBraceColourGroup(const CString& text, int from, int& length, int& closePos)
{
    const int a = text.Find('{', from < 0 ? 0 : from);
    if (a < 0)
        return -1;
    int i = -1;
    for (int j = a; j < text.GetLength(); ++j)
        if (text[j] == ':' || text[j] == '}') {
            i = j;
            break;
        }
    if (i < 0)
        return -1;
    length = i - a + 1;
    closePos = text.Find('}', i + 1);
    return i + 1 < closePos ? a : -1;
}

int ExtractBracketNames(const CString& text, CString& out)
{
    int count = 0;
    int pos = 0;
    for (;;) {
        const int open = text.Find('[', pos);
        if (open < 0)
            break;
        const int close = text.Find(']', open + 1);
        if (close < 0)
            break;
        const CString inner = text.Mid(open + 1, close - open - 1);
        if (!inner.IsEmpty() && IsAsciiLetter(inner[0])) {
            out += inner;
            out += "<br>";
            out += '\n';
            ++count;
        }
        pos = close + 1;
    }
    return count;
}

void ConvertScriptsToMarkup(CString& text)
{
    if (StartsWithWord(text, "formula"))
        return;
    for (const char ch : {'^', '_'}) {
        int c = 0;
        for (;;) {
            const int p = text.Find(ch, c);
            if (p < 0)
                break;
            c = ScriptCharToTag(text, p, ch == '_');
        }
    }
    BracesToColourTags(text);
    RemoveCrLfAroundBr(text);
}

int ScriptCharToTag(CString& text, int pos, bool sub)
{
    const CString tag = sub ? "sub" : "sup";
    if (pos + 1 >= text.GetLength())
        return text.GetLength(); // nothing follows the script character
    if (text[pos + 1] == '{') {
        const int r = text.Find('}', pos + 1);
        if (r < 0)
            return text.GetLength() - 1;
        ReplaceRange(text, "</" + tag + ">", r, 1);
        ReplaceRange(text, "<" + tag + ">", pos, 2);
        return r;
    }
    if (sub) {
        for (const char* ext : {".kvl", ".txt", ".htm", ".bmp", ".ico"}) {
            const int r = text.Find(ext, pos);
            if (r < 0)
                continue;
            // A file name holds no white space between its '_' and its extension.
            bool white = false;
            for (int i = pos; i < r && !white; ++i)
                white = IsAsciiWhiteSpace(text[i]);
            if (!white)
                return r;
            break;
        }
    }
    CString markup;
    markup.Format("<%s>%c</%s>", tag.GetString(), text[pos + 1], tag.GetString());
    ReplaceRange(text, markup, pos, 2);
    return pos + 2;
}

int BracesToColourTags(CString& text)
{
    int off = 0;
    int count = 0;
    while (off < text.GetLength()) {
        int len = 0;
        int close = 0;
        const int a = FindBraceColourGroup(text, off, len, close);
        if (a < 0)
            break;
        // The search goes on from where this group's own text starts, so that
        // a group right after it is found whether it was converted or not.
        if (text[a + len - 1] == '}') { // {...} without a colour name
            off = a + len;
            continue;
        }
        const CString name = text.Mid(a + 1, len - 2);
        CString hex;
        if (NameToHexColor(name, hex)) {
            WriteColourTag(text, hex, a, len, close);
            ++count;
            off = a + kColourTagLength;
        } else {
            off = a + len;
        }
    }
    return count;
}

void WriteColourTag(CString& text, const CString& hex, int start, int length, int closePos)
{
    CString digits = hex;
    digits.MakeUpper();
    CString tag;
    tag.Format("<font color='#%s'>", digits.GetString());
    ReplaceRange(text, "</font>", closePos, 1);
    ReplaceRange(text, tag, start, length);
}

void RemoveCrLfAroundBr(CString& text)
{
    ReplaceAllText(text, "<br>\r\n", "<br>");
    ReplaceAllText(text, "\r\n<br>", "<br>");
}

void MarkupToEditText(CString& text)
{
    TagsToScriptChars(text, "sup", '^');
    TagsToScriptChars(text, "sub", '_');
    ColourTagsToBraces(text);
    AddLineBreakAfterBr(text);
}

void TagsToScriptChars(CString& text, const CString& tag, char ch)
{
    const CString open = "<" + tag + ">";
    const CString close = "</" + tag + ">";
    for (;;) {
        const int b = text.Find(open);
        if (b < 0)
            break;
        const int e = text.Find(close, b + 1);
        if (e < 0)
            break;
        const int contentLength = e - b - open.GetLength();
        if (contentLength > 1) {
            ReplaceRange(text, "}", e, close.GetLength());
            ReplaceRange(text, CString(ch) + '{', b, open.GetLength());
        } else {
            text.Delete(e, close.GetLength());
            ReplaceRange(text, CString(ch), b, open.GetLength());
        }
    }
}

int ColourTagsToBraces(CString& text)
{
    int count = 0;
    int from = 0;
    while (from < text.GetLength()) {
        int close = 0;
        const int a = FindFontColorTag(text, from, close);
        if (a < 0)
            break;
        const int g = text.Find('>', a + 1);
        const int hash = ColourDigitsAt(text, a, g);
        COLORREF color = 0;
        ParseHexColor(text.Mid(hash + 1, 6), &color);
        CString name;
        ColorToName(color, name);
        BraceColourGroup(text, name, a, close, g - a + 1);
        ++count;
        from += name.GetLength() + 1;
    }
    return count;
}

void BraceColourGroup(CString& text, const CString& name, int start, int closePos, int openLength)
{
    ReplaceRange(text, "}", closePos, kColourCloseTagLength);
    ReplaceRange(text, "{" + name + ":", start, openLength);
}

void AddLineBreakAfterBr(CString& text) { ReplaceAllText(text, "<br>", "<br>\r\n"); }

void NormalizeLineBreaks(CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            text.Insert(i, '\r');
            ++i;
        }
}

void LineBreaksToBr(CString& text)
{
    int p = text.Find("\r\n");
    while (p >= 0) {
        bool soft = false;
        if (p >= 7) {
            const CString before = text.Mid(p - 7, 7);
            soft = before.Find(':') < 0 && before.Find("&nbsp;") < 0 && before.Find("<br>") < 0;
        }
        const CString with = soft ? " " : "<br>";
        ReplaceRange(text, with, p, 2);
        p = text.Find("\r\n", p + with.GetLength());
    }
}

void SpacesToNbsp(CString& text)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        if (text[i] != ' ') {
            out += text[i++];
            continue;
        }
        int run = 0;
        while (i + run < n && text[i + run] == ' ')
            ++run;
        if (run == 1)
            out += ' ';
        else
            for (int k = 0; k < run; ++k)
                out += "&nbsp;";
        i += run;
    }
    text = out;
}

void EscapeAngleBrackets(CString& text, char ch)
{
    const CString entity = ch == '<' ? "&lt;" : "&gt;";
    int pos = 0;
    while (pos < text.GetLength()) {
        const int c = text.Find('<', pos);
        const int r = text.Find('>', c >= 0 ? c : 0);
        const int candidate = ch == '<' ? c : r;
        if (candidate < 0)
            break;
        if (c >= 0 && r >= 0) {
            CString inner = text.Mid(c + 1, r - c - 1);
            inner.Trim();
            bool escape = inner.Find(ch) >= 0;
            if (!escape) {
                bool punctuation = false;
                for (const char* p = "., \n\t\r-+="; *p != '\0' && !punctuation; ++p)
                    punctuation = inner.Find(*p) >= 0;
                escape = punctuation && inner.Find("font") < 0;
            }
            if (!escape)
                break; // a real tag ends the escaping
        }
        ReplaceRange(text, entity, candidate, 1);
        pos = candidate + 2;
    }
}

void GreekNamesToEntities(CString& text)
{
    if (s_greekLetterNames[0].IsEmpty())
        InitGreekLetterNames();
    for (const CString& name : s_greekLetterNames) {
        const int len = name.GetLength();
        int b = text.Find(name, 0);
        while (b >= 0) {
            const bool startsWord = b == 0 || !IsAsciiLetter(text[b - 1]);
            const bool endsWord = b + len >= text.GetLength() || !IsAsciiLetter(text[b + len]);
            const bool isReference = b > 0 && text[b - 1] == '&' && b + len < text.GetLength() && text[b + len] == ';';
            if (startsWord && endsWord && !isReference) {
                text.Insert(b + len, ';');
                text.Insert(b, '&');
                b = text.Find(name, b + len + 2);
            } else {
                b = text.Find(name, b + 1);
            }
        }
    }
}
