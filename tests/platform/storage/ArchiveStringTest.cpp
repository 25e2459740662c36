// The archive's primitive and string forms, byte for byte.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "platform/Archive.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Stored(const CString& s)
{
    Bytes buf;
    CArchive ar(buf, CArchive::store);
    ar << s;
    return buf;
}

CString Loaded(Bytes buf)
{
    CArchive ar(buf, CArchive::load);
    CString s;
    ar >> s;
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return s;
}

TEST(ArchivePrimitives, LittleEndianWidths)
{
    Bytes buf;
    {
        CArchive ar(buf, CArchive::store);
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << -2 << static_cast<DWORD>(0xDEADBEEF)
           << 1.5 << 0.25f;
    }
    const Bytes want = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,
                        0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0x80, 0x3E};
    EXPECT_EQ(buf, want);

    CArchive ar(buf, CArchive::load);
    BYTE b = 0;
    WORD w = 0;
    int i = 0;
    DWORD d = 0;
    double x = 0;
    float f = 0;
    ar >> b >> w >> i >> d >> x >> f;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_THROW(ar >> b, CArchiveException);
}

TEST(ArchivePrimitives, StoringAppendsToTheBuffer)
{
    Bytes buf = {1, 2};
    {
        CArchive ar(buf, CArchive::store);
        ar << static_cast<BYTE>(3);
    }
    EXPECT_EQ(buf, (Bytes{1, 2, 3}));
}

TEST(ArchivePrimitives, WrongDirectionAndClosedArchiveAreRefused)
{
    Bytes buf = {1, 2, 3, 4};
    CArchive load(buf, CArchive::load);
    try {
        load << 5;
        FAIL() << "wrote to a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    Bytes out;
    CArchive store(out, CArchive::store);
    int v = 0;
    try {
        store >> v;
        FAIL() << "read from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    store.Close();
    EXPECT_THROW(store << 1, CArchiveException);
}

struct StringFormCase {
    int length;
    Bytes prefix;
};

TEST(ArchiveString, LengthPrefixesAtEveryBoundary)
{
    const StringFormCase cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {256, {0xFF, 0x00, 0x01}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        CString s;
        for (int i = 0; i < c.length; ++i)
            s += static_cast<char>(i % 2 == 0 ? 'a' + i % 26 : 0xE1 + i % 25); // Latin and Greek bytes
        const Bytes stored = Stored(s);
        ASSERT_EQ(stored.size(), c.prefix.size() + static_cast<size_t>(c.length)) << c.length;
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<long>(c.prefix.size())), c.prefix) << c.length;
        EXPECT_EQ(0, std::memcmp(stored.data() + c.prefix.size(), s.GetString(), s.Bytes().size())) << c.length;
        EXPECT_EQ(Loaded(stored), s) << c.length;
    }
}

TEST(ArchiveString, GreekAndUnassignedBytesAreStoredAsTheyAre)
{
    const CString s = CString("Κύκλος ") + CString::FromBytes("\xD2\xFF");
    const Bytes stored = Stored(s);
    const Bytes want = {9, 0xCA, 0xFD, 0xEA, 0xEB, 0xEF, 0xF2, ' ', 0xD2, 0xFF};
    EXPECT_EQ(stored, want);
    EXPECT_EQ(Loaded(stored), s);
}

// Non-minimal prefixes written by other writers read the same.
TEST(ArchiveString, LongPrefixForAShortString)
{
    EXPECT_EQ(Loaded({0xFF, 0x02, 0x00, 'h', 'i'}), "hi");
    EXPECT_EQ(Loaded({0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'h', 'i'}), "hi");
    EXPECT_EQ(Loaded({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'}), "hi");
}

Bytes Utf16(std::initializer_list<char16_t> units)
{
    Bytes out;
    for (char16_t u : units) {
        out.push_back(static_cast<BYTE>(u & 0xFF));
        out.push_back(static_cast<BYTE>(u >> 8));
    }
    return out;
}

TEST(ArchiveString, WideFormIsConvertedOnReading)
{
    const struct {
        const char* what;
        Bytes prefix;
        Bytes chars;
        CString want;
    } cases[] = {
        {"Latin, Greek, euro", {0xFF, 0xFE, 0xFF, 4}, Utf16({u'A', u'α', u'€', u'Ώ'}), CString("Aα€Ώ")},
        {"empty", {0xFF, 0xFE, 0xFF, 0}, {}, CString()},
        {"outside the code page", {0xFF, 0xFE, 0xFF, 2}, Utf16({u'中', u'ä'}), CString("??")},
        {"surrogate pair is one character", {0xFF, 0xFE, 0xFF, 3}, Utf16({u'x', 0xD83D, 0xDE00}), CString("x?")},
        {"lone surrogates", {0xFF, 0xFE, 0xFF, 3}, Utf16({0xDC00, u'y', 0xD800}), CString("?y?")},
        {"WORD length", {0xFF, 0xFE, 0xFF, 0xFF, 2, 0}, Utf16({u'Σ', u'ς'}), CString("Σς")},
        {"DWORD length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, Utf16({u'ω'}), CString("ω")},
    };
    for (const auto& c : cases) {
        Bytes buf = c.prefix;
        buf.insert(buf.end(), c.chars.begin(), c.chars.end());
        EXPECT_EQ(Loaded(buf), c.want) << c.what;
    }
}

TEST(ArchiveString, BadLengthsAreRefusedBeforeAllocating)
{
    const struct {
        const char* what;
        Bytes bytes;
        CArchiveException::Cause cause;
    } cases[] = {
        {"byte length past the end", {5, 'a', 'b'}, CArchiveException::badLength},
        {"WORD length past the end", {0xFF, 0x00, 0x01, 'a'}, CArchiveException::badLength},
        {"huge DWORD length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, CArchiveException::badLength},
        {"DWORD length above int", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, CArchiveException::badLength},
        {"64-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
         CArchiveException::badLength},
        {"wide length past the end", {0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b', 0, 'c'}, CArchiveException::badLength},
        {"huge wide length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}, CArchiveException::badLength},
        {"wide mark twice", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0}, CArchiveException::badLength},
        {"prefix cut short", {0xFF, 0xFF}, CArchiveException::endOfFile},
        {"empty", {}, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        Bytes buf = c.bytes;
        CArchive ar(buf, CArchive::load);
        CString s;
        try {
            ar >> s;
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what << ": " << e.what();
            if (c.cause == CArchiveException::badLength) {
                EXPECT_NE(std::string(e.what()).find("string"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(ArchiveRemaining, RequireRemainingBoundsCounts)
{
    Bytes buf(24, 0);
    CArchive ar(buf, CArchive::load);
    EXPECT_EQ(ar.GetRemaining(), 24u);
    EXPECT_NO_THROW(ar.RequireRemaining(3, 8, "points"));
    EXPECT_NO_THROW(ar.RequireRemaining(0, 8, "points"));
    try {
        ar.RequireRemaining(4, 8, "points");
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badLength);
        EXPECT_NE(std::string(e.what()).find("points"), std::string::npos) << e.what();
    }
    // Products that overflow 64 bits are still refused.
    EXPECT_THROW(ar.RequireRemaining(UINT64_MAX / 2, 16, "points"), CArchiveException);
    int v = 0;
    ar >> v;
    EXPECT_EQ(ar.GetRemaining(), 20u);
    EXPECT_THROW(ar.RequireRemaining(3, 8, "points"), CArchiveException);
}

} // namespace
