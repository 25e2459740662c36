// CString keeps the bytes it is handed through a pointer and converts only
// string literals from UTF-8.
#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/CString.h"

namespace {

// Every operation that takes text through a const char*, applied to the
// pointer `bytes` whose text is `text`; true when the bytes came through.
struct PointerOperation {
    const char* name;
    bool (*keepsBytes)(const CString& text, const char* bytes);
};

const PointerOperation kPointerOperations[] = {
    {"GetString", [](const CString& text, const char*) { return text == text.GetString(); }},
    {"constructor", [](const CString& text, const char* bytes) { return CString(bytes).Bytes() == text.Bytes(); }},
    {"operator=",
     [](const CString& text, const char* bytes) {
         CString s("old");
         s = bytes;
         return s.Bytes() == text.Bytes();
     }},
    {"operator+=",
     [](const CString& text, const char* bytes) {
         CString s("<");
         s += bytes;
         return s.Bytes() == "<" + text.Bytes();
     }},
    {"operator+",
     [](const CString& text, const char* bytes) {
         return (CString("<") + bytes).Bytes() == "<" + text.Bytes() &&
                (bytes + CString(">")).Bytes() == text.Bytes() + ">";
     }},
    {"operator==",
     [](const CString& text, const char* bytes) { return text == bytes && bytes == text && !(text != bytes); }},
    {"Find",
     [](const CString& text, const char* bytes) {
         // A NUL byte first: it cannot be part of the pointer's text.
         const CString behindNul = CString::FromBytes(std::string(1, '\0') + text.Bytes());
         return behindNul.Find(bytes) == 1 && text.Find(bytes) == 0;
     }},
    {"Compare",
     [](const CString& text, const char* bytes) { return text.Compare(bytes) == 0 && text.CompareNoCase(bytes) == 0; }},
    {"Format %s",
     [](const CString& text, const char* bytes) {
         CString s("old");
         s.Format("%s", bytes);
         return s.Bytes() == text.Bytes();
     }},
    {"AppendFormat %s",
     [](const CString& text, const char* bytes) {
         CString s("<");
         s.AppendFormat("%s>", bytes);
         return s.Bytes() == "<" + text.Bytes() + ">";
     }},
};

// Every byte but NUL (which ends a C string), alone and in pairs.
std::vector<std::string> ByteStrings()
{
    std::vector<std::string> out;
    for (int a = 1; a < 256; ++a) {
        out.emplace_back(1, static_cast<char>(a));
        for (int b = 1; b < 256; ++b)
            out.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    return out;
}

std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
        out += ' ';
    }
    return out;
}

TEST(CStringBytes, EveryByteAndPairSurvivesEveryPointerOperation)
{
    const std::vector<std::string> inputs = ByteStrings();
    for (const PointerOperation& op : kPointerOperations) {
        std::vector<std::string> lost;
        for (const std::string& bytes : inputs) {
            const CString text = CString::FromBytes(bytes);
            const std::string separate = bytes; // a pointer that is not into text
            if (!op.keepsBytes(text, separate.c_str()))
                lost.push_back(Hex(bytes));
        }
        EXPECT_TRUE(lost.empty()) << op.name << ": " << lost.size() << " strings changed, the first "
                                  << (lost.empty() ? "" : lost.front());
    }
}

// Windows-1253 texts whose bytes also happen to be valid UTF-8.
struct LookalikeCase {
    const char* bytes;
    const char* utf8; // what the bytes mean in Windows-1253
};

const LookalikeCase kLookalikes[] = {
    {"\xC3\x92", "Γ’"},
    {"\xCC\xB8", "ΜΈ"},
    {"\xC4\xB0", "Δ°"},
    {"\xCA\xFD\xEA\xEB\xEF\xF2", "Κύκλος"}, // not UTF-8: plain Windows-1253
};

TEST(CStringBytes, TextThatLooksLikeUtf8KeepsItsBytes)
{
    for (const LookalikeCase& c : kLookalikes) {
        SCOPED_TRACE(c.utf8);
        const CString text = CString::FromBytes(c.bytes);
        EXPECT_EQ(CString(c.bytes).Bytes(), c.bytes);
        EXPECT_EQ(CString(text.GetString()), text);
        EXPECT_TRUE(text == text.GetString());
        EXPECT_EQ(text.ToUtf8(), c.utf8);
        EXPECT_EQ(text.ToQString(), QString::fromUtf8(c.utf8));
        EXPECT_EQ(CString::FromUtf8(c.utf8), text);

        CString formatted;
        formatted.Format("[%s]", text.GetString());
        EXPECT_EQ(formatted.Bytes(), std::string("[") + c.bytes + "]");
        // A CString format is bytes too.
        formatted.Format(text + "%d", 7);
        EXPECT_EQ(formatted.Bytes(), std::string(c.bytes) + "7");
        formatted.AppendFormat(text);
        EXPECT_EQ(formatted.Bytes(), std::string(c.bytes) + "7" + c.bytes);
    }
}

TEST(CStringBytes, APointerToUtf8IsNotConverted)
{
    const char* const utf8 = "Κύκλος";
    EXPECT_EQ(CString(utf8).Bytes(), std::string(utf8));
    EXPECT_NE(CString(utf8), CString("Κύκλος"));
    EXPECT_EQ(CString::FromUtf8(utf8), CString("Κύκλος"));
}

// Runs every literal operation on lit; bytes is its expected Windows-1253 form.
template <size_t N>
void ExpectLiteralBecomes(const char (&lit)[N], const std::string& bytes)
{
    SCOPED_TRACE(lit);
    const CString want = CString::FromBytes(bytes);
    EXPECT_EQ(CString(lit).Bytes(), bytes);
    CString assigned("old");
    assigned = lit;
    EXPECT_EQ(assigned.Bytes(), bytes);
    CString appended("<");
    appended += lit;
    EXPECT_EQ(appended.Bytes(), "<" + bytes);
    EXPECT_EQ((CString("<") + lit).Bytes(), "<" + bytes);
    EXPECT_EQ((lit + CString(">")).Bytes(), bytes + ">");
    EXPECT_TRUE(want == lit);
    EXPECT_TRUE(lit == want);
    EXPECT_FALSE(want != lit);
    EXPECT_EQ((CString("<") + want).Find(lit), 1);
    EXPECT_EQ(want.Compare(lit), 0);
    EXPECT_EQ(want.CompareNoCase(lit), 0);
    EXPECT_EQ(want.FindOneOf(lit), 0);
    EXPECT_EQ(want.SpanIncluding(lit), want);
    CString trimmed = want + "x" + want;
    EXPECT_EQ(trimmed.Trim(lit), CString("x"));
}

TEST(CStringLiterals, GreekLiteralsBecomeWindows1253InEveryOperation)
{
    ExpectLiteralBecomes("Κύκλος", "\xCA\xFD\xEA\xEB\xEF\xF2");
    ExpectLiteralBecomes("Γωνία", "\xC3\xF9\xED\xDF\xE1");
    ExpectLiteralBecomes("ΐΰ ς € Ώ", "\xC0\xE0 \xF2 \x80 \xBF");
    ExpectLiteralBecomes("Γ’", "\xC3\x92");
    ExpectLiteralBecomes("ΜΈ", "\xCC\xB8");
    ExpectLiteralBecomes("Δ°", "\xC4\xB0");
    ExpectLiteralBecomes("plain", "plain");
}

// Declared without its size, as a header declares a shared constant.
extern const char kUnsizedName[];

TEST(CStringLiterals, ConstantArraysAreLiteralsToo)
{
    static constexpr char kName[] = "Κύκλος";
    EXPECT_EQ(CString(kName).Bytes(), "\xCA\xFD\xEA\xEB\xEF\xF2");
    EXPECT_EQ(CString(kUnsizedName).Bytes(), "\xCA\xFD\xEA\xEB\xEF\xF2");
    // A sized array stops at its first NUL.
    static constexpr char kPadded[16] = "Γωνία";
    EXPECT_EQ(CString(kPadded).Bytes(), "\xC3\xF9\xED\xDF\xE1");
    // Characters without a Windows-1253 byte become '?'.
    EXPECT_EQ(CString("x中ä").Bytes(), "x??");
}

TEST(CStringLiterals, LiteralFormatsAreConverted)
{
    CString s;
    s.Format("Κύκλος %d", 3);
    EXPECT_EQ(s.Bytes(), "\xCA\xFD\xEA\xEB\xEF\xF2 3");
    s.AppendFormat(" Γωνία %s", "x");
    EXPECT_EQ(s.Bytes(), "\xCA\xFD\xEA\xEB\xEF\xF2 3 \xC3\xF9\xED\xDF\xE1 x");
    const bool round = true;
    s.Format(round ? "Κύκλος %d" : "Γωνία %d", 1);
    EXPECT_EQ(s.Bytes(), "\xCA\xFD\xEA\xEB\xEF\xF2 1");
}

TEST(CStringLiterals, FormatMayReadTheStringItFills)
{
    CString s = CString::FromBytes("\xC3\x92");
    s.Format("%s!", s.GetString());
    EXPECT_EQ(s.Bytes(), "\xC3\x92!");
    s = "%d-";
    s.Format(s, 4);
    EXPECT_EQ(s, "4-");
    s.AppendFormat(s);
    EXPECT_EQ(s, "4-4-");
}

TEST(CStringLiterals, CharBuffersStateWhatTheyHold)
{
    char buffer[16] = {};
    std::snprintf(buffer, sizeof buffer, "%s", "\xC3\x92");
    EXPECT_EQ(CString::FromBytes(buffer).Bytes(), "\xC3\x92");
    EXPECT_EQ(CString::FromUtf8(buffer).Bytes(), "?"); // U+00D2 has no Windows-1253 byte
    // Through a pointer a buffer is bytes.
    const char* p = buffer;
    EXPECT_EQ(CString(p).Bytes(), "\xC3\x92");
}

TEST(CStringLiterals, NullGivesEmptyText)
{
    const CString fromNull = nullptr;
    EXPECT_TRUE(fromNull.IsEmpty());
    const char* none = nullptr;
    EXPECT_TRUE(CString(none).IsEmpty());
    CString s("x");
    s += none;
    EXPECT_EQ(s, "x");
    EXPECT_TRUE(CString() == none);
}

const char kUnsizedName[] = "Κύκλος";

} // namespace
