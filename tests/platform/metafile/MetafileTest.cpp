// Enhanced metafiles: what the recording context writes, how the player
// draws it back, and the damaged files that must give an error, never a
// metafile or a crash.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/EnhMetaFile.h"
#include "platform/MetaFileDC.h"
#include "platform/QtDC.h"
#include "platform/RecordingDC.h"

namespace {

// A metafile of a red line, a filled ellipse, a rectangle with no pen, a
// polygon and a text, drawn in a 200 x 100 pixel picture of 5080 x 2540
// (0.01 mm), its window origin at (50, 60).
std::unique_ptr<CEnhMetaFile> SampleMetafile()
{
    CMetaFileDC dc(CRect(0, 0, 5080, 2540), CSize(200, 100), CString("sample"));
    dc.SetWindowOrg(50, 60);
    const CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(red);
    dc.MoveTo(60, 70);
    dc.LineTo(150, 70);
    dc.SelectObject(CBrush(RGB(0, 0, 255)));
    dc.Ellipse(100, 100, 140, 140);
    dc.SelectObject(CPen::Stock(NULL_PEN));
    dc.SelectObject(CBrush(RGB(0, 128, 0)));
    dc.Rectangle(200, 100, 240, 150);
    dc.SelectObject(red);
    const POINT triangle[3] = {{60, 120}, {90, 150}, {60, 150}};
    dc.Polygon(triangle, 3);
    dc.SetTextColor(RGB(10, 20, 30));
    dc.TextOut(160, 80, CString("άλφα"));
    return dc.Close();
}

EnhMetaHeader HeaderOf(const std::vector<BYTE>& bytes)
{
    EnhMetaHeader header;
    EXPECT_EQ(ParseEnhMetaFile(bytes, header), "");
    return header;
}

TEST(MetafileTest, TheRecordingIsACompleteMetafileWithItsFrameAndDescription)
{
    const auto metafile = SampleMetafile();
    ASSERT_NE(metafile, nullptr);
    const EnhMetaHeader& header = metafile->Header();
    EXPECT_EQ(header.frame, CRect(0, 0, 5080, 2540));
    EXPECT_EQ(header.description, CString("sample"));
    EXPECT_EQ(header.bytes, metafile->Bytes().size());
    EXPECT_GE(header.records, 10u);
    // The bounds are device pixels of the picture: the window origin is subtracted.
    EXPECT_LE(header.bounds.left, 10);
    EXPECT_GE(header.bounds.right, 185);
    EXPECT_EQ(HeaderOf(metafile->Bytes()).records, header.records);
    std::string error;
    const auto again = CEnhMetaFile::FromBytes(metafile->Bytes(), error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->Bytes(), metafile->Bytes());
}

// Played into a target twice the picture's size somewhere else, every point
// lands at twice its place in the picture from the target's corner.
TEST(MetafileTest, PlayingStretchesTheFrameOntoTheTarget)
{
    const auto metafile = SampleMetafile();
    ASSERT_NE(metafile, nullptr);
    for (const CPoint& corner : {CPoint(0, 0), CPoint(1000, -300)}) {
        CRecordingDC dc(3000, 3000);
        ASSERT_TRUE(PlayEnhMetaFile(&dc, *metafile, CRect(corner.x, corner.y, corner.x + 400, corner.y + 200)));
        const auto ellipses = dc.Find("Ellipse");
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_NEAR(ellipses[0].points[0].x, corner.x + 2 * 50, 2);
        EXPECT_NEAR(ellipses[0].points[0].y, corner.y + 2 * 40, 2);
        EXPECT_NEAR(ellipses[0].points[1].x, corner.x + 2 * 90, 2);
        EXPECT_EQ(ellipses[0].brush.GetColor(), RGB(0, 0, 255));
        const auto polygons = dc.Find("PolyPolygon");
        ASSERT_GE(polygons.size(), 2u);
        EXPECT_TRUE(polygons[0].pen.IsNullPen()); // the rectangle
        EXPECT_EQ(polygons[0].brush.GetColor(), RGB(0, 128, 0));
        const auto texts = dc.Find("TextOut");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, CString("άλφα"));
        EXPECT_EQ(texts[0].textColor, RGB(10, 20, 30));
        EXPECT_NEAR(texts[0].points[0].x, corner.x + 2 * 110, 2);
        const auto lines = dc.Find("Polyline");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].pen.GetColor(), RGB(255, 0, 0));
        EXPECT_NEAR(lines[0].points[0].y, corner.y + 2 * 10, 2);
    }
}

TEST(MetafileTest, PlayingPaintsWhereTheShapesAre)
{
    const auto metafile = SampleMetafile();
    ASSERT_NE(metafile, nullptr);
    CMemoryDC dc(400, 200);
    PlayEnhMetaFile(&dc, *metafile, CRect(0, 0, 400, 200));
    const QImage& image = dc.GetImage();
    const QColor inEllipse = image.pixelColor(140, 100);
    EXPECT_GT(inEllipse.blue(), 200);
    EXPECT_LT(inEllipse.red(), 60);
    const QColor inRectangle = image.pixelColor(340, 150);
    EXPECT_GT(inRectangle.green(), 100);
    EXPECT_LT(inRectangle.red(), 60);
    EXPECT_EQ(image.pixelColor(390, 10), QColor(Qt::white));
    EXPECT_FALSE(PlayEnhMetaFile(&dc, *metafile, CRect(10, 10, 10, 50)));
}

// Little-endian edits of a sample.
void PutU32(std::vector<BYTE>& b, size_t at, DWORD v)
{
    if (at + 4 <= b.size())
        std::memcpy(b.data() + at, &v, 4);
}

// Where the record after the header starts.
size_t FirstRecordAfterHeader(const std::vector<BYTE>& b)
{
    DWORD size = 0;
    std::memcpy(&size, b.data() + 4, 4);
    return size;
}

TEST(MetafileTest, DamagedOrLyingMetafilesGiveAnErrorAndNoMetafile)
{
    const std::vector<BYTE> good = SampleMetafile()->Bytes();
    struct Case {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"cut inside the header", [](auto& b) { b.resize(60); }},
        {"cut inside a record", [](auto& b) { b.resize(b.size() - 6); }},
        {"no signature", [](auto& b) { PutU32(b, 40, 0x12345678); }},
        {"not a header first", [](auto& b) { PutU32(b, 0, 27); }},
        {"header size beyond the file", [](auto& b) { PutU32(b, 4, 0x7FFFFFF0); }},
        {"header size not a multiple of four", [](auto& b) { PutU32(b, 4, 110); }},
        {"a lying length", [](auto& b) { PutU32(b, 48, static_cast<DWORD>(b.size() + 4)); }},
        {"a lying record count", [](auto& b) { PutU32(b, 52, 3); }},
        {"a record of size zero", [](auto& b) { PutU32(b, FirstRecordAfterHeader(b) + 4, 0); }},
        {"a record past the end", [](auto& b) { PutU32(b, FirstRecordAfterHeader(b) + 4, 0x7FFFFFF0); }},
        {"a description outside the header", [](auto& b) { PutU32(b, 64, 0x10000); }},
        {"no end record", [](auto& b) { PutU32(b, b.size() - 20, 27); }},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(CEnhMetaFile::FromBytes(bytes, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Records whose counts lie about what they hold are skipped by the player;
// a handle outside the table selects nothing.
TEST(MetafileTest, ThePlayerSkipsRecordsWhoseCountsLie)
{
    std::vector<BYTE> bytes = SampleMetafile()->Bytes();
    size_t at = FirstRecordAfterHeader(bytes);
    int lied = 0;
    while (at + 8 <= bytes.size()) {
        DWORD type = 0, size = 0;
        std::memcpy(&type, bytes.data() + at, 4);
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (type == 8 || type == 7) { // poly-polygons and poly-polylines: the counts
            PutU32(bytes, at + 24, 0x40000000);
            PutU32(bytes, at + 28, 0x7FFFFFFF);
            ++lied;
        }
        if (type == 37) // select a handle far outside the table
            PutU32(bytes, at + 8, 0x7FFF);
        if (type == 84) // the text's character count
            PutU32(bytes, at + 44, 0x7FFFFFFF);
        at += size;
    }
    ASSERT_GT(lied, 0);
    std::string error;
    const auto metafile = CEnhMetaFile::FromBytes(bytes, error);
    ASSERT_NE(metafile, nullptr) << error;
    CRecordingDC dc;
    EXPECT_TRUE(PlayEnhMetaFile(&dc, *metafile, CRect(0, 0, 200, 100)));
    EXPECT_EQ(dc.Count("PolyPolygon"), 0);
    EXPECT_EQ(dc.Count("TextOut"), 0);
    EXPECT_EQ(dc.Count("Ellipse"), 1);
}

} // namespace
