// Rich text read from and written to RTF: what our writer writes reads back
// run for run, foreign RTF of other programs reads, and damaged or hostile
// bytes end with a status instead of a crash.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/RtfReader.h"
#include "core/RtfText.h"
#include "core/RtfWriter.h"

namespace {

CRichCharFormat Format(const char* face, int points, bool bold, COLORREF colour, bool autoColour = false)
{
    CRichCharFormat f;
    f.m_face = CString(face);
    f.m_twips = points * 20;
    f.m_bold = bold;
    f.m_colour = colour;
    f.m_autoColour = autoColour;
    return f;
}

void ExpectSameRuns(const CRichText& a, const CRichText& b)
{
    ASSERT_EQ(a.m_runs.size(), b.m_runs.size());
    for (size_t i = 0; i < a.m_runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.m_runs[i].m_text, b.m_runs[i].m_text);
        EXPECT_TRUE(a.m_runs[i].m_format == b.m_runs[i].m_format);
    }
}

TEST(RtfReadWriteTest, OurRtfReadsBackRunForRun)
{
    CRichText text;
    CRichCharFormat plain = Format("Courier New", 10, false, 0, true);
    CRichCharFormat bold = Format("Courier New", 10, true, RGB(0, 0, 255));
    CRichCharFormat marked = Format("Times New Roman", 14, false, RGB(255, 0, 0));
    marked.m_italic = true;
    marked.m_underline = true;
    marked.m_strike = true;
    text.Append(CString("int α = 1;\r\n"), plain);
    text.Append(CString("Γεωμετρία {έντονα} \\ με\tστηλοθέτη"), bold);
    text.Append(CString("\r\nτέλος"), marked);
    const std::string rtf = WriteRtf(text);
    EXPECT_TRUE(LooksLikeRtf(rtf));
    // Only ASCII goes into the file: Greek as \uN with its \'xx fallback.
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_NE(rtf.find("\\u945\\'e1"), std::string::npos);
    CRichText back;
    EXPECT_EQ(ReadRtf(rtf, back), RtfStatus::Ok);
    ExpectSameRuns(text, back);
    EXPECT_EQ(RtfToPlainText(rtf), text.PlainText());
}

TEST(RtfReadWriteTest, ForeignRtfReadsWithItsFormats)
{
    struct Case {
        const char* name;
        const char* rtf;
        const char* text;    // UTF-8
        bool boldSecondRun;  // the second run is bold
        COLORREF colour;     // of the second run
        const char* face;
        int twips;
    };
    const Case cases[] = {
        {"Greek code page, hex characters",
         "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fnil\\fcharset161 Courier New;}}\r\n"
         "{\\colortbl ;\\red0\\green0\\blue255;}\r\n{\\*\\generator Msftedit 5.41;}\\viewkind4\\uc1\\pard\\lang1032"
         "\\f0\\fs20 \\'e1\\'e2 \\cf1\\b \\'e3\\'e4\\cf0\\b0\\par\r\n}",
         "αβ γδ\r\n", true, RGB(0, 0, 255), "Courier New", 200},
        {"Western code page with Unicode and a Greek font",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif;}"
         "{\\f1\\fswiss\\fcharset161 Arial{\\*\\falt Helvetica};}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Default;}}{\\info{\\author someone}}\\pard\\plain \\f0\\fs24 caf\\'e9 "
         "{\\f1\\fs24\\b\\cf1 \\u915\\'3f\\u949\\'3f}\\par}",
         "caf? Γε\r\n", true, RGB(255, 0, 0), "Arial", 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRichText text;
        EXPECT_EQ(ReadRtf(c.rtf, text), RtfStatus::Ok);
        EXPECT_EQ(text.PlainText(), CString::FromUtf8(c.text));
        ASSERT_GE(text.m_runs.size(), 2u);
        const CRichCharFormat& second = text.m_runs[1].m_format;
        EXPECT_EQ(second.m_bold, c.boldSecondRun);
        EXPECT_FALSE(second.m_autoColour);
        EXPECT_EQ(second.m_colour, c.colour);
        EXPECT_EQ(second.m_face, CString::FromUtf8(c.face));
        EXPECT_EQ(second.m_twips, c.twips);
        EXPECT_TRUE(text.m_runs[0].m_format.m_autoColour);
    }
}

TEST(RtfReadWriteTest, DamagedOrHostileBytesEndWithAStatus)
{
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < kMaxRtfGroupDepth + 10; ++i)
        deep += "{\\b x";
    struct Case {
        const char* name;
        std::string bytes;
        RtfStatus status;
    };
    const Case cases[] = {
        {"plain text", "just some words", RtfStatus::NotRtf},
        {"empty", "", RtfStatus::NotRtf},
        {"nested too deep", deep, RtfStatus::TooDeep},
        {"group left open", "{\\rtf1 {\\b open", RtfStatus::Truncated},
        {"hex cut short", "{\\rtf1 abc\\'e", RtfStatus::Truncated},
        {"backslash at the end", "{\\rtf1 abc\\", RtfStatus::Truncated},
        {"bin longer than the file", "{\\rtf1 \\bin99999 ab}", RtfStatus::Truncated},
        {"zero byte", std::string("{\\rtf1 a\0b}", 11), RtfStatus::Binary},
        {"huge numbers", "{\\rtf1\\fs99999999999999\\cf4294967295\\u-99999999999 x\\uc99999999 y}", RtfStatus::Ok},
        {"bad hex digits", "{\\rtf1 \\'zz ok}", RtfStatus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRichText text;
        EXPECT_EQ(ReadRtf(c.bytes, text), c.status);
    }
    // The bytes before the damage are kept.
    CRichText kept;
    ReadRtf("{\\rtf1 {\\b kept", kept);
    EXPECT_EQ(kept.PlainText(), CString("kept"));
}

TEST(RtfReadWriteTest, RandomBytesNeverReadOutside)
{
    std::mt19937 random(46);
    const char alphabet[] = "{}\\'abfsu0123456789 -*;\r\n\xe1\x00";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = "{\\rtf1";
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            bytes += alphabet[random() % (sizeof alphabet - 1)];
        CRichText text;
        ReadRtf(bytes, text);
        // What was read writes and reads again to the same text.
        CRichText again;
        EXPECT_EQ(ReadRtf(WriteRtf(text), again), RtfStatus::Ok);
        EXPECT_EQ(again.PlainText(), text.PlainText());
    }
}

} // namespace
