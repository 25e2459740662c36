// Windows-1253 <-> Unicode and the UTF-8 boundary.
#include <QString>
#include <gtest/gtest.h>

#include <set>

#include "platform/CString.h"

namespace {

std::string ByteString(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

const std::set<int> kUnassigned = {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90,
                                   0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};

TEST(CodePage, EveryAssignedByteRoundTripsAndUnassignedOnesDecodeToReplacement)
{
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = Cp1253ToUnicode(static_cast<BYTE>(b));
        if (kUnassigned.count(b) != 0) {
            EXPECT_EQ(cp, U'\uFFFD') << "byte " << b;
            continue;
        }
        EXPECT_NE(cp, U'\uFFFD') << "byte " << b;
        EXPECT_TRUE(seen.insert(cp).second) << "two bytes decode to U+" << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(UnicodeToCp1253(cp), b) << "byte " << b;
    }
}

TEST(CodePage, KnownLettersAndSigns)
{
    const struct {
        int byte;
        char32_t cp;
    } cases[] = {
        {0x80, U'€'}, {0xA2, U'Ά'}, {0xB4, U'΄'}, {0xB5, U'µ'}, {0xC0, U'ΐ'}, {0xC1, U'Α'},
        {0xD1, U'Ρ'}, {0xD3, U'Σ'}, {0xD9, U'Ω'}, {0xDA, U'Ϊ'}, {0xE0, U'ΰ'}, {0xE1, U'α'},
        {0xF2, U'ς'}, {0xF3, U'σ'}, {0xFE, U'ώ'}, {0xAF, U'―'}, {0x96, U'–'}, {0xA0, U'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1253ToUnicode(static_cast<BYTE>(c.byte)), c.cp) << "byte " << c.byte;
        EXPECT_EQ(UnicodeToCp1253(c.cp), c.byte);
    }
}

TEST(CodePage, CodePointsWithoutAByteBecomeQuestionMarks)
{
    for (char32_t cp : {U'\uFFFD', U'\u03A2', U'中', U'\u0100', U'\U0001F600', U'ä'})
        EXPECT_EQ(UnicodeToCp1253(cp), '?') << std::hex << static_cast<unsigned>(cp);
}

TEST(CodePage, Utf8Validity)
{
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"Γωνία", true},
        {ByteString({0xF0, 0x9F, 0x98, 0x80}), true},  // 4 bytes
        {ByteString({0xC0, 0x80}), false},              // overlong NUL
        {ByteString({0xE0, 0x80, 0xAF}), false},        // overlong
        {ByteString({0xED, 0xA0, 0x80}), false},        // surrogate
        {ByteString({0xF4, 0x90, 0x80, 0x80}), false},  // above U+10FFFF
        {ByteString({0xE2, 0x82}), false},              // truncated
        {ByteString({0x80}), false},                    // lone continuation
        {ByteString({0xC1, 0xE2, 0xE3}), false},        // Windows-1253 "Αβγ"
        {ByteString({0xCE, 0xB1}), true},               // "α" in UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << "case " << &c - cases;
}

TEST(CodePage, Utf8ToCp1253ReplacesBrokenSequencesByteForByte)
{
    EXPECT_EQ(Utf8ToCp1253(ByteString({'a', 0xE2, 0x82, 'b'})), "a??b");
    EXPECT_EQ(Utf8ToCp1253(ByteString({0xED, 0xA0, 0x80})), "???");
    EXPECT_EQ(Utf8ToCp1253("x中y"), "x?y");
}

TEST(CStringEncoding, Utf8LiteralsBecomeWindows1253)
{
    const CString s("Αβγ ΐΰ ς € Ώ");
    EXPECT_EQ(s.Bytes(), ByteString({0xC1, 0xE2, 0xE3, ' ', 0xC0, 0xE0, ' ', 0xF2, ' ', 0x80, ' ', 0xBF}));
    EXPECT_EQ(s.ToUtf8(), "Αβγ ΐΰ ς € Ώ");
    EXPECT_EQ(CString::FromUtf8(std::string("Γωνία")).Bytes(), CString("Γωνία").Bytes());
}

TEST(CStringEncoding, BytesThatAreNotUtf8AreTakenAsTheyAre)
{
    const std::string cp = ByteString({0xC1, 0xE2, 0xE3});
    EXPECT_EQ(CString(cp.c_str()).Bytes(), cp);
    EXPECT_EQ(CString::FromBytes(cp), CString("Αβγ"));
    // A CString passed where a C string is wanted keeps its bytes.
    const CString greek("Σχήμα");
    EXPECT_EQ(CString(greek.GetString()), greek);
    CString assigned;
    assigned = greek.GetString();
    EXPECT_EQ(assigned, greek);
}

TEST(CStringEncoding, UnassignedBytesSurviveAsBytesButNotThroughUnicode)
{
    const CString raw = CString::FromBytes(ByteString({'a', 0xD2, 0x81, 0xFF, 'b'}));
    EXPECT_EQ(raw.GetLength(), 5);
    EXPECT_EQ(raw.ToUtf8(), "a\uFFFD\uFFFD\uFFFDb");
    EXPECT_EQ(CString::FromUtf8(raw.ToUtf8()), "a???b");
    EXPECT_EQ(CString::FromQString(raw.ToQString()), "a???b");
}

TEST(CStringEncoding, QStringRoundTrip)
{
    const CString s("Ευθεία AB — «τομή» 2½");
    EXPECT_EQ(s.ToQString(), QString::fromUtf8("Ευθεία AB — «τομή» 2½"));
    EXPECT_EQ(CString::FromQString(s.ToQString()), s);
    EXPECT_EQ(CString::FromQString(QString::fromUtf8("日本")), "??");
    EXPECT_EQ(CString::FromQString(QString()), "");
}

TEST(CStringEncoding, EmbeddedNulBytesAreKept)
{
    const char data[] = {'a', '\0', 'b'};
    const CString s(data, 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.ToUtf8(), std::string(data, 3));
    EXPECT_EQ(s.Find('b'), 2);
}

TEST(CStringEncoding, NullPointerGivesEmptyString)
{
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    CString s("x");
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}

} // namespace
