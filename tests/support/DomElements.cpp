/*
 * Picks elements, attributes and plain text out of serialised markup by scanning the string,
 * without building a tree. ElementsOf tries each '<' for the wanted name, has the attributes read
 * up to the tag's end, and cuts out the content that follows. TextOf drops the tags and evens out
 * the blanks, and both turn character references into UTF-8 through the same decoder.
 * ReferencedFile works on its own, turning a page's relative reference into a path on disk.
 */
#include "support/DomElements.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace kvltest {

namespace {

// The cast matters for bytes of 0x80 and above: std::tolower is undefined for a negative char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = Lower(c);
    return text;
}

// Whether markup holds the name (any case) at, ended by a blank, '/' or '>'.
bool NameAt(const std::string& markup, size_t at, const std::string& name)
{
    // At least one character has to follow the name, which also keeps the read of the character
    // after it in range.
    if (at + name.size() >= markup.size())
        return false;
    // Only the markup is lowered, so name must come in lower case already.
    for (size_t i = 0; i < name.size(); ++i)
        if (Lower(markup[at + i]) != name[i])
            return false;
    // Without this check a search for "a" would also find "<abbr>".
    const char after = markup[at + name.size()];
    return IsBlank(after) || after == '/' || after == '>';
}

// Writes one to four bytes by the size of the code. The no-break space 0xA0 takes two, C2 A0, the
// pair TextOf looks for.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The references a serialised document holds: the browser writes every
// other character as itself.
std::string Decoded(const std::string& text)
{
    static const std::map<std::string, std::uint32_t> kNamed = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string::npos;
        // A reference has at most nine characters between '&' and ';'. With a longer gap, or no
        // semicolon, the '&' is ordinary text.
        if (semicolon == std::string::npos || semicolon - i > 10) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, semicolon - i - 1);
        std::uint32_t code = 0;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            code = static_cast<std::uint32_t>(std::strtoul(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10));
        } else if (const auto known = kNamed.find(name); known != kNamed.end()) {
            code = known->second;
        }
        // Zero marks an unknown name or an unreadable number. Only the '&' is copied here and the
        // rest follows as plain text, so "&foo;" stays whole.
        if (code == 0) {
            out += text[i];
            continue;
        }
        AppendUtf8(out, code);
        // Continues after the semicolon, so decoded output is not decoded again: "&amp;lt;"
        // becomes "&lt;", not "<".
        i = semicolon;
    }
    return out;
}

// Reads the attributes of the start tag from at (just past its name) to its
// '>'; the position past the '>'.
size_t ReadAttributes(const std::string& markup, size_t at, DomElement& element)
{
    while (at < markup.size()) {
        while (at < markup.size() && (IsBlank(markup[at]) || markup[at] == '/'))
            ++at;
        if (at >= markup.size() || markup[at] == '>')
            return at + 1;
        const size_t nameStart = at;
        while (at < markup.size() && !IsBlank(markup[at]) && markup[at] != '=' && markup[at] != '>' &&
               markup[at] != '/')
            ++at;
        const std::string name = Lowered(markup.substr(nameStart, at - nameStart));
        while (at < markup.size() && IsBlank(markup[at]))
            ++at;
        std::string value;
        if (at < markup.size() && markup[at] == '=') {
            ++at;
            while (at < markup.size() && IsBlank(markup[at]))
                ++at;
            if (at < markup.size() && (markup[at] == '"' || markup[at] == '\'')) {
                const char quote = markup[at];
                const size_t end = markup.find(quote, at + 1);
                // A quote that is never closed takes the rest of the markup; at then lies past the
                // end and the loop stops.
                const size_t stop = end == std::string::npos ? markup.size() : end;
                value = markup.substr(at + 1, stop - at - 1);
                at = stop + 1;
            } else {
                const size_t valueStart = at;
                // A '/' does not end an unquoted value, so href=a/b is read whole.
                while (at < markup.size() && !IsBlank(markup[at]) && markup[at] != '>')
                    ++at;
                value = markup.substr(valueStart, at - valueStart);
            }
        }
        // emplace keeps the first of two attributes with the same name. One without '=' is stored
        // with an empty value.
        element.attributes.emplace(name, Decoded(value));
    }
    return markup.size();
}

// These elements have no end tag; looking for one would give them the following markup as content.
// The tag must be in lower case.
bool IsVoidElement(const std::string& tag)
{
    for (const char* name : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
                             "track", "wbr"})
        if (tag == name)
            return true;
    return false;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hexadecimal digits after it is kept as it is; "%41" gives 4 * 16 + 1 =
        // 65, an 'A'.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// The keys are stored in lower case, so name must be too. An empty result can mean a missing
// attribute or an empty one; attributes itself tells which.
std::string DomElement::Attribute(const std::string& name) const
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

std::vector<DomElement> ElementsOf(const std::string& markup, const std::string& tag)
{
    const std::string name = Lowered(tag);
    const std::string endTag = "</" + name;
    // Lowering keeps every byte position, so an offset found here also holds in markup.
    const std::string lowered = Lowered(markup);
    std::vector<DomElement> elements;
    // Resumes just after the last '<', not after the element, so nested elements are returned too,
    // in document order.
    for (size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1)) {
        if (!NameAt(markup, at + 1, name))
            continue;
        DomElement element;
        element.at = at;
        const size_t contentStart = ReadAttributes(markup, at + 1 + name.size(), element);
        if (!IsVoidElement(name) && contentStart < markup.size()) {
            // Without an end tag the content runs to the end of the markup.
            const size_t end = lowered.find(endTag, contentStart);
            element.content = markup.substr(contentStart, (end == std::string::npos ? markup.size() : end) - contentStart);
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

std::string TextOf(const std::string& markup)
{
    // A '>' inside a quoted attribute value does not end its tag.
    std::string text;
    bool inTag = false;
    // Holds the quote character that opened the value, so an apostrophe between double quotes does
    // not close it.
    char quote = 0;
    for (const char c : markup) {
        if (!inTag) {
            if (c == '<')
                inTag = true;
            else
                text += c;
        } else if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            inTag = false;
        }
    }
    // Decoded only after the tags are gone; the other way round, "&lt;b&gt;" would be dropped as a
    // tag instead of kept as "<b>".
    const std::string decoded = Decoded(text);
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < decoded.size(); ++i) {
        const bool noBreak = decoded.compare(i, 2, "\xC2\xA0") == 0;
        if (noBreak || IsBlank(decoded[i])) {
            blank = true;
            // The no-break space is two bytes, so its second one is skipped here.
            i += noBreak ? 1 : 0;
            continue;
        }
        // A run of blanks is written as one space, and only once a further character follows, so
        // none remain at either end: " a \n b " becomes "a b".
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += decoded[i];
    }
    return out;
}

std::filesystem::path ReferencedFile(const std::filesystem::path& page, const std::string& reference)
{
    if (reference.empty() || reference[0] == '/' || reference.find_first_of("?#") != std::string::npos)
        return {};
    const size_t colon = reference.find(':');
    // A colon before the first slash, or with no slash at all, marks a scheme such as "mailto:",
    // not a file; "dir/a:b" passes.
    if (colon != std::string::npos && reference.find('/') > colon)
        return {};
    // Decoded after the checks, so "%3F" can stand for a '?' in a file name. For site/docs/a.html,
    // "../img/x%20y.png" gives "site/img/x y.png"; the disk is not consulted.
    return (page.parent_path() / PercentDecoded(reference)).lexically_normal();
}

} // namespace kvltest
