#include "platform/StringTable.h"

#include <charconv>
#include <string>

namespace {

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n' || next == 'r' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool ParseId(std::string_view digits, UINT& id)
{
    if (digits.empty())
        return false;
    const auto* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, id);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::map<UINT, CString> ParseStringTable(std::string_view utf8)
{
    std::map<UINT, CString> table;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t eol = utf8.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = utf8.size();
        std::string_view line = utf8.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const size_t tab = line.find('\t');
        UINT id = 0;
        if (tab == std::string_view::npos || !ParseId(line.substr(0, tab), id))
            continue;
        table.emplace(id, CString::FromUtf8(Unescape(line.substr(tab + 1))));
    }
    return table;
}

CString FormatWithStrings(const CString& format, const std::vector<const char*>& args)
{
    const std::string& f = format.Bytes();
    std::string out;
    size_t next = 0;
    size_t i = 0;
    while (i < f.size()) {
        if (f[i] != '%') {
            out += f[i++];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[-][width][.precision]s
        size_t j = i + 1;
        bool left = false;
        if (j < f.size() && f[j] == '-') {
            left = true;
            ++j;
        }
        size_t width = 0;
        while (j < f.size() && f[j] >= '0' && f[j] <= '9' && width < 10000)
            width = width * 10 + static_cast<size_t>(f[j++] - '0');
        size_t precision = std::string::npos;
        if (j < f.size() && f[j] == '.') {
            ++j;
            precision = 0;
            while (j < f.size() && f[j] >= '0' && f[j] <= '9' && precision < 10000)
                precision = precision * 10 + static_cast<size_t>(f[j++] - '0');
        }
        if (j >= f.size() || f[j] != 's') {
            out += f[i++]; // not a string conversion: copied as it stands
            continue;
        }
        const char* arg = next < args.size() && args[next] != nullptr ? args[next] : "";
        ++next;
        std::string value(arg);
        if (value.size() > precision)
            value.resize(precision);
        const std::string pad(value.size() < width ? width - value.size() : 0, ' ');
        out += left ? value + pad : pad + value;
        i = j + 1;
    }
    return CString::FromBytes(out);
}
