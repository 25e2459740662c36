// The metafiles the player is fuzzed from (make fuzz), and every metafile
// kept from fuzzing or found damaged: each is refused with a reason, or
// plays into a clipped picture, boxes far larger than it and one pixel, in
// time bounded by the pixels that can be seen. A "start-" file is one the
// recording context wrote and is a whole metafile.
//
// KVL_WRITE_STARTING_INPUTS=1 writes the starting inputs afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "fuzz/PlayMetafileBytes.h"
#include "platform/MetaFileDC.h"
#include "support/ImageMagick.h"

namespace {

const std::filesystem::path kMetafileCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/metafiles";

void WriteRecorded(const char* name, const std::function<void(CMetaFileDC&)>& draw)
{
    CMetaFileDC dc(CRect(0, 0, 5080, 2540), CSize(200, 100), CString("start"));
    draw(dc);
    const auto metafile = dc.Close();
    ASSERT_NE(metafile, nullptr);
    kvltest::WriteBytes((kMetafileCorpus / name).string(), metafile->Bytes());
}

void WriteStartingInputs()
{
    WriteRecorded("start-shapes.bin", [](CMetaFileDC& dc) {
        dc.SetWindowOrg(50, 60);
        dc.SelectObject(CPen(PS_DASH, 1, RGB(255, 0, 0)));
        dc.MoveTo(60, 70);
        dc.LineTo(150, 70);
        dc.SelectObject(CBrush(RGB(0, 0, 255)));
        dc.Ellipse(100, 100, 140, 140);
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.Rectangle(200, 100, 240, 150);
        const POINT triangle[3] = {{60, 120}, {90, 150}, {60, 150}};
        dc.Polygon(triangle, 3);
    });
    WriteRecorded("start-text.bin", [](CMetaFileDC& dc) {
        dc.SetTextColor(RGB(10, 20, 30));
        dc.TextOut(20, 30, CString("άλφα ABC"));
    });
    WriteRecorded("start-curves-path.bin", [](CMetaFileDC& dc) {
        const POINT curve[4] = {{10, 10}, {60, 90}, {120, -20}, {190, 80}};
        dc.PolyBezier(curve, 4);
        dc.BeginPath();
        dc.MoveTo(20, 20);
        dc.LineTo(180, 20);
        dc.LineTo(100, 90);
        dc.CloseFigure();
        dc.EndPath();
        dc.SelectObject(CBrush(RGB(0, 128, 0)));
        dc.StrokeAndFillPath();
    });
}

TEST(MetafileCorpusTest, EveryKeptMetafilePlaysOrIsRefused)
{
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        WriteStartingInputs();
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kMetafileCorpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::vector<BYTE> bytes = kvltest::FileBytes(entry.path().string());
        EXPECT_TRUE(PlayMetafileBytes(bytes));
        if (name.starts_with("start-")) {
            EnhMetaHeader header;
            EXPECT_EQ(ParseEnhMetaFile(bytes, header), "");
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 6);
}

} // namespace
