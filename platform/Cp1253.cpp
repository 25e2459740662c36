// Windows-1253 (Greek) <-> Unicode, and the UTF-8 form used at the screen,
// file-system and console boundary.
#include <array>

#include "platform/CString.h"

namespace {

constexpr char32_t kNone = 0xFFFD;

// Upper half of the code page; the lower half is ASCII.
constexpr std::array<char32_t, 128> kHighHalf = {
    // 0x80
    0x20AC, kNone, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    kNone, 0x2030, kNone, 0x2039, kNone, kNone, kNone, kNone,
    // 0x90
    kNone, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    kNone, 0x2122, kNone, 0x203A, kNone, kNone, kNone, kNone,
    // 0xA0
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, kNone, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,
    // 0xC0
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,
    // 0xD0
    0x03A0, 0x03A1, kNone, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,
    // 0xE0
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,
    // 0xF0
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, kNone,
};

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at bytes[pos]. Returns its length, or 0 when
// the bytes there are not a well-formed sequence (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t DecodeUtf8(std::string_view bytes, size_t pos, char32_t& cp)
{
    const auto b0 = static_cast<BYTE>(bytes[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - pos < len)
        return 0;
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<BYTE>(bytes[pos + i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

char32_t Cp1253ToUnicode(BYTE b)
{
    return b < 0x80 ? char32_t{b} : kHighHalf[b - 0x80];
}

BYTE UnicodeToCp1253(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<BYTE>(cp);
    // The Greek block maps in one run (0x3A2 is unassigned in both).
    if (cp >= 0x0391 && cp <= 0x03CE && cp != 0x03A2)
        return static_cast<BYTE>(cp - 0x0391 + 0xC1);
    if (cp != kNone) {
        for (size_t i = 0; i < kHighHalf.size(); ++i) {
            if (kHighHalf[i] == cp)
                return static_cast<BYTE>(0x80 + i);
        }
    }
    return '?';
}

std::string Cp1253ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        AppendUtf8(out, Cp1253ToUnicode(static_cast<BYTE>(c)));
    return out;
}

std::string Utf8ToCp1253(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(utf8, pos, cp);
        if (len == 0) {
            out += '?';
            ++pos;
        } else {
            out += static_cast<char>(UnicodeToCp1253(cp));
            pos += len;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(bytes, pos, cp);
        if (len == 0)
            return false;
        pos += len;
    }
    return true;
}
