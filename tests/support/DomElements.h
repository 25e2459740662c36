#pragma once
// Elements read out of a browser's serialised document, tolerantly: the
// browser rewrites the markup it was given (lower-case names, quoted
// attributes, closed paragraphs, its own character references), so a test
// asks for elements and texts, never for the bytes of the file.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kvltest {

struct DomElement {
    // Names in lower case, values with their character references decoded.
    std::map<std::string, std::string> attributes;
    // The markup between the start tag and the first end tag of the same
    // name (empty for an element with no end tag, such as img): whole for
    // elements that do not hold one of their own kind.
    std::string content;
    // Where its start tag begins in the markup it was read from.
    size_t at = 0;

    bool Has(const std::string& name) const { return attributes.count(name) != 0; }
    // The attribute's value, empty when the element has none.
    std::string Attribute(const std::string& name) const;
};

// The elements of the tag (any case) in markup, in document order.
std::vector<DomElement> ElementsOf(const std::string& markup, const std::string& tag);

// What a reader sees of markup: tags dropped, character references decoded,
// every run of white space (the no-break space too) as one blank, trimmed.
std::string TextOf(const std::string& markup);

// The file a relative reference of the page (an img's src, an a's href)
// names from the page's folder, its percent escapes decoded; empty for an
// absolute URL, a path from the root, and a reference with a query or a
// fragment.
std::filesystem::path ReferencedFile(const std::filesystem::path& page, const std::string& reference);

} // namespace kvltest
