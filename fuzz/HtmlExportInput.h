#pragma once
// Bytes as the text of a drawing's text and as the lines of the
// bibliography file of the web-page export: what reaches the page must hold
// no tag outside the text objects' markup (and the links the export makes
// to other drawings' pages), no stray '<', '>' or quote, and no '&' that
// starts no character reference.
#include <string>
#include <string_view>

#include "core/TaggedText.h"
#include "document/HtmlExport.h"

namespace htmlfuzz {

inline bool IsHexUpper(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

inline bool IsAllowedTag(const std::string& tag)
{
    static const char* const plain[] = {"b",  "/b",   "i",   "/i",   "u",      "/u",      "em", "/em",
                                        "strong", "/strong", "p", "/p", "br", "sub", "/sub", "sup", "/sup",
                                        "/font", "/a"};
    for (const char* name : plain)
        if (tag == name)
            return true;
    if (tag.size() == 20 && tag.compare(0, 13, "font color='#") == 0 && tag[19] == '\'') {
        for (size_t i = 13; i < 19; ++i)
            if (!IsHexUpper(tag[i]))
                return false;
        return true;
    }
    // A link to another drawing's page: <a href = "name.html" >.
    const std::string open = "a href = \"";
    const std::string close = ".html\" ";
    if (tag.size() > open.size() + close.size() && tag.compare(0, open.size(), open) == 0 &&
        tag.compare(tag.size() - close.size(), close.size(), close) == 0) {
        const std::string target = tag.substr(open.size(), tag.size() - open.size() - close.size());
        return target.find('"') == std::string::npos && target.find('\'') == std::string::npos;
    }
    return false;
}

// The page text holds only allowed tags, and every '&' begins a reference.
inline bool IsSafePageText(const CString& text)
{
    const std::string& s = text.Bytes();
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') {
            const size_t end = s.find('>', i + 1);
            if (end == std::string::npos)
                return false;
            const std::string tag = s.substr(i + 1, end - i - 1);
            if (tag.find('<') != std::string::npos || !IsAllowedTag(tag))
                return false;
            i = end;
        } else if (c == '>' || c == '"' || c == '\'') {
            return false;
        } else if (c == '&') {
            const size_t semicolon = s.find(';', i + 1);
            if (semicolon == std::string::npos || semicolon == i + 1)
                return false;
            for (size_t k = i + 1; k < semicolon; ++k) {
                const char e = s[k];
                if (!((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z') || (e >= '0' && e <= '9') || e == '#'))
                    return false;
            }
            i = semicolon;
        }
    }
    return true;
}

// False when something unsafe reached the page.
inline bool HtmlExportTakeBytes(std::string_view bytes)
{
    const CString input = CString::FromBytes(bytes);
    CHtml_Doc::s_seeAlso.Empty();
    CString page = input;
    CHtml_Element::TextToHtml(page);
    if (!IsSafePageText(page) || !IsSafePageText(CHtml_Doc::s_seeAlso))
        return false;
    // Every line as a bibliography entry, looked up in the keys the text
    // cites and in its own first word.
    CString keys;
    ExtractBracketNames(input, keys);
    CString references;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const CString line = CString::FromBytes(bytes.substr(start, end - start));
        CHtml_Doc::MatchReference(line, keys + line + "<br>\n", references);
        start = end + 1;
    }
    return IsSafePageText(references);
}

} // namespace htmlfuzz
