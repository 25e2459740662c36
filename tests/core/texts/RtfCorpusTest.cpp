// The RTF files the reader is fuzzed from, and every input kept from
// fuzzing: each reads without reading outside its bytes, and what it gives
// writes and reads back the same. The starting inputs are what our writer
// writes, RTF of other programs, and damaged and hostile files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/RtfRoundTrip.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRtfCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/rtf";

std::string RtfCorpusBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(RtfCorpusTest, EveryInputReadsAndWritesBackTheSame)
{
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(kRtfCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(RtfReadsBackTheSame(RtfCorpusBytes(entry.path())));
        ++inputs;
    }
    EXPECT_GE(inputs, 8);
}

TEST(RtfCorpusTest, TheStartingInputsReadAsTheirProgramsMeantThem)
{
    struct Case {
        const char* file;
        RtfStatus status;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {"ours-greek-bold-colour.rtf", RtfStatus::Ok, "int α = 1;\r\nΓεωμετρία {x}\\\ty\r\n"},
        {"wordpad-greek.rtf", RtfStatus::Ok, "γεωμετρία point\r\n"},
        {"libreoffice-unicode.rtf", RtfStatus::Ok, "Γεω plain\r\n"},
        {"table-picture-bin.rtf", RtfStatus::Ok, "a\tb\t\r\nafter\r\n"},
        {"truncated.rtf", RtfStatus::Truncated, "bold "},
        {"deep.rtf", RtfStatus::TooDeep, ""},
        {"binary-as-rtf.rtf", RtfStatus::Binary, ""},
        {"not-rtf.txt", RtfStatus::NotRtf, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CRichText text;
        EXPECT_EQ(ReadRtf(RtfCorpusBytes(kRtfCorpus / c.file), text), c.status);
        EXPECT_EQ(text.PlainText().ToUtf8(), c.text);
    }
    CRichText ours;
    ReadRtf(RtfCorpusBytes(kRtfCorpus / "ours-greek-bold-colour.rtf"), ours);
    ASSERT_GE(ours.m_runs.size(), 3u);
    EXPECT_TRUE(ours.m_runs[1].m_format.m_bold);
    EXPECT_EQ(ours.m_runs[1].m_format.m_colour, RGB(0, 0, 255));
    EXPECT_EQ(ours.m_runs[1].m_format.m_face, CString("Courier New"));
    EXPECT_TRUE(ours.m_runs[2].m_format.m_strike);
}

} // namespace
