// The drawing's texts as page text: the sanitiser that lets only the text
// objects' markup through, and the conversions of the export.
#include "core/FilePaths.h"
#include "core/TaggedText.h"
#include "core/TextFileNames.h"
#include "document/HtmlExport.h"
#include "document/PictureTiles.h"
#include "textobjects/TextObj.h"

namespace {

const char* const kHtmlMarkupTags[] = {"b", "i", "u", "em", "strong", "p", "br", "sub", "sup"};
const char* const kHtmlMarkupEntities[] = {"nbsp", "lt", "gt", "amp", "quot"};

char HtmlMarkupLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool HtmlMarkupIsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The inner text of a tag, trailing blanks dropped and Latin letters
// lowered; a blank after the '<' makes it no tag ("a < b > c" compares).
std::string HtmlMarkupTagText(const CString& text, int from, int to)
{
    std::string inner;
    for (int i = from; i < to; ++i)
        inner += HtmlMarkupLower(text[i]);
    const size_t last = inner.find_last_not_of(" \t");
    if (inner.empty() || inner[0] == ' ' || inner[0] == '\t' || last == std::string::npos)
        return {};
    return inner.substr(0, last + 1);
}

// A colour tag "font color=#RRGGBB" with the colour in single, double or no
// quotes: its colour digits in upper case, else empty.
std::string HtmlMarkupColour(const std::string& tag)
{
    const std::string head = "font color=";
    if (tag.compare(0, head.size(), head) != 0)
        return {};
    std::string rest = tag.substr(head.size());
    if (rest.size() == 9 && (rest[0] == '\'' || rest[0] == '"') && rest[8] == rest[0])
        rest = rest.substr(1, 7);
    if (rest.size() != 7 || rest[0] != '#')
        return {};
    std::string digits;
    for (size_t i = 1; i < 7; ++i) {
        if (!HtmlMarkupIsHexDigit(rest[i]))
            return {};
        digits += static_cast<char>(rest[i] >= 'a' && rest[i] <= 'f' ? rest[i] - 'a' + 'A' : rest[i]);
    }
    return digits;
}

// The allowed tag as written back, or empty.
CString HtmlMarkupAllowedTag(const std::string& tag)
{
    const bool closing = !tag.empty() && tag[0] == '/';
    std::string name = closing ? tag.substr(1) : tag;
    if (!closing && (name == "br/" || name == "br /"))
        name = "br";
    for (const char* allowed : kHtmlMarkupTags)
        if (name == allowed && !(closing && name == "br"))
            return CString("<") + (closing ? "/" : "") + allowed + ">";
    if (closing && name == "font")
        return CString("</font>");
    const std::string colour = closing ? std::string() : HtmlMarkupColour(name);
    if (!colour.empty())
        return CString("<font color='#") + colour.c_str() + "'>";
    return CString();
}

bool HtmlMarkupIsKnownEntity(const std::string& name)
{
    for (const char* known : kHtmlMarkupEntities)
        if (name == known)
            return true;
    if (s_greekLetterNames[0].IsEmpty())
        InitGreekLetterNames();
    for (const CString& greek : s_greekLetterNames)
        if (name == greek.GetString())
            return true;
    if (name.size() >= 2 && name.size() <= 7 && name[0] == '#') {
        for (size_t i = 1; i < name.size(); ++i)
            if (name[i] < '0' || name[i] > '9')
                return false;
        return true;
    }
    return false;
}

// A name that can stand in a link as it is: no markup, no quotes, no part
// of a character reference.
bool HtmlMarkupIsPlainLinkName(const CString& name)
{
    return !name.IsEmpty() && name.FindOneOf(CString("<>&\"';")) < 0;
}

} // namespace

CString SanitizeMarkup(const CString& text)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '<') {
            const int close = text.Find('>', i + 1);
            const int nextOpen = text.Find('<', i + 1);
            if (close > i && (nextOpen < 0 || nextOpen > close)) {
                const CString tag = HtmlMarkupAllowedTag(HtmlMarkupTagText(text, i + 1, close));
                if (!tag.IsEmpty()) {
                    out += tag;
                    i = close;
                    continue;
                }
            }
            out += "&lt;";
        } else if (c == '&') {
            const int semicolon = text.Find(';', i + 1);
            if (semicolon > i + 1 && semicolon - i <= 10) {
                // All its bytes: a zero byte inside must not shorten it to a known name.
                const std::string name = text.Mid(i + 1, semicolon - i - 1).Bytes();
                if (HtmlMarkupIsKnownEntity(name)) {
                    out += text.Mid(i, semicolon - i + 1);
                    i = semicolon;
                    continue;
                }
            }
            out += "&amp;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&#39;";
        } else {
            out += c;
        }
    }
    return out;
}

void CHtml_Element::TextToHtml(CString& text)
{
    text = SanitizeMarkup(text);
    SpacesToNbsp(text);
    // Names of other drawings become links to their pages, listed once in
    // the see-also section.
    int pos = 0;
    CString name;
    int end = 0;
    while (pos < text.GetLength() && FindDrawingFileNameInText(text, name, pos, end)) {
        const int after = end + 1;
        if (GetFileTypeCode(name) == 3 && HtmlMarkupIsPlainLinkName(name)) {
            const CString stem = EscapeHtmlAttribute(DropExtension(name));
            CString link;
            link.Format("<a href = \"%s.html\" > %s.html</a> ", stem.GetString(), stem.GetString());
            // Only the name found becomes a link: replacing every copy of it
            // would also rewrite the same letters inside links made before.
            const int start = end + 1 - name.GetLength();
            text = text.Left(start) + link + text.Mid(after);
            const CString entry = link + "<br>\n";
            if (CHtml_Doc::s_seeAlso.Find(entry) < 0)
                CHtml_Doc::s_seeAlso += entry;
            pos = start + link.GetLength();
        } else {
            pos = after;
        }
    }
    LineBreaksToHtml(text);
    LineBreaksToBr(text);
    GreekNamesToEntities(text);
}

void CHtml_Element::LineBreaksToHtml(CString& text)
{
    static const struct {
        const char* from;
        const char* to;
    } rules[] = {
        {".\r\n", ".<br>"}, {".\n", ".<br>"}, {". \r\n", ".<br>"}, {". \n", ".<br>"},
        {":\r\n", ":<br>"}, {":\n", ":<br>"}, {": \r\n", ":<br>"}, {": \n", ":<br>"},
        {",\r\n", ",<br>"}, {",\n", ",<br>"}, {", \r\n", ",<br>"}, {", \n", ",<br>"},
        {">\r\n", "><br>"}, {">\n", "><br>"}, {"> \r\n", "><br>"}, {"> \n", "><br>"},
    };
    for (const auto& rule : rules)
        text.Replace(CString(rule.from), CString(rule.to));
}
