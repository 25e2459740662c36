#pragma once
// Pages read back by a real HTML reader: libxml2's xmllint in its HTML
// mode, asked XPath questions about the document it parsed.
#include <string>

#include "support/ImageMagick.h"

namespace htmltest {

inline bool HtmlReaderAvailable()
{
    std::string out;
    return kvltest::RunCommand("xmllint --version", out);
}

// The XPath expression's value (a count, a string) on the parsed page.
inline std::string HtmlQuery(const std::string& page, const std::string& xpath)
{
    std::string out;
    kvltest::RunCommand("xmllint --html --xpath " + kvltest::ShellQuote(xpath) + " " + kvltest::ShellQuote(page), out);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

inline int HtmlCount(const std::string& page, const std::string& xpath)
{
    const std::string out = HtmlQuery(page, "count(" + xpath + ")");
    return out.empty() ? -1 : std::stoi(out);
}

} // namespace htmltest
