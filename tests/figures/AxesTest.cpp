// The sheet's axes: the 64-byte sheet record, the record of the object with
// its damaged forms refused, the box and tick counts, and what is drawn for
// each axes kind and grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/Tolerance.h"
#include "figures/Axes.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"

namespace {

// The sheet of the figure tests: 200 x 200 pixels, origin at the centre,
// 10 pixels per unit, 2 ticks per unit.
AxesRange TestSheet(int axesKind)
{
    AxesRange r;
    r.zoom = 1.5;
    r.ox = 100;
    r.oy = 100;
    r.sclx = 10;
    r.scly = 10;
    r.width = 200;
    r.height = 200;
    r.xL = 2.0;
    r.yL = 2.0;
    r.bInch = 0;
    r.axesKind = axesKind;
    r.axesColor = RGB(192, 192, 192);
    return r;
}

template <class T>
T FieldAt(const std::vector<BYTE>& bytes, size_t offset)
{
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

class AxesTest : public kvltest::FigureTest {
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        s_sheetWidth = 200;
        s_sheetHeight = 200;
        m_doc->m_iShowUseGrid = 0;
    }
    // Axes of the drawing, so that they see its grid.
    CAxes* SheetAxes(int axesKind)
    {
        return AddToDocument(new CAxes(TestSheet(axesKind)));
    }
};

TEST_F(AxesTest, TheSheetRecordIsSixtyFourBytesInItsFieldOrder)
{
    AxesRange r = TestSheet(1);
    r.ox = -7;
    r.oy = 12345;
    r.sclx = 47;
    r.scly = 50;
    r.xL = 0.5;
    r.yL = 4.0;
    r.bInch = 1;
    r.axesColor = RGB(1, 2, 3);
    r.reserved = 99;
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { r.Store(ar); });
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(FieldAt<double>(bytes, 0), 1.5);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 8), -7);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 12), 12345);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 16), 47);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 20), 50);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 24), 200);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 28), 200);
    EXPECT_EQ(FieldAt<double>(bytes, 32), 0.5);
    EXPECT_EQ(FieldAt<double>(bytes, 40), 4.0);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 48), 1);
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 52), 1);
    EXPECT_EQ(FieldAt<DWORD>(bytes, 56), RGB(1, 2, 3));
    EXPECT_EQ(FieldAt<std::int32_t>(bytes, 60), 99);

    std::vector<BYTE> copy = bytes;
    CArchive in(copy, CArchive::load);
    AxesRange back;
    back.Load(in);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST_F(AxesTest, TheObjectRecordKeepsSheetTickLengthAndFont)
{
    CAxes axes(TestSheet(2));
    axes.m_tickLength = 0.125;
    axes.m_fontSize = 17;
    axes.m_fontFace = CString("Αριάλ");
    const std::vector<BYTE> bytes = RecordOf(axes);

    CAxes back;
    LoadRecord(back, bytes, 3);
    EXPECT_EQ(std::memcmp(&back.m_range, &axes.m_range, sizeof axes.m_range), 0);
    EXPECT_EQ(back.m_tickLength, 0.125);
    EXPECT_EQ(back.m_fontSize, 17);
    EXPECT_EQ(back.m_fontFace, CString("Αριάλ"));
    EXPECT_EQ(RecordOf(back), bytes);
}

TEST_F(AxesTest, AZoomOutsideItsRangeReadsAsTheDefault)
{
    for (const double zoom : {0.5, 1.0, 25.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(zoom);
        AxesRange r = TestSheet(2);
        r.zoom = zoom;
        CAxes axes(r);
        CAxes back;
        LoadRecord(back, RecordOf(axes), 3);
        EXPECT_EQ(back.m_range.zoom, 1.2);
    }
}

TEST_F(AxesTest, ADamagedRecordIsRefusedAndLeavesTheAxesAsTheyWere)
{
    struct Case {
        const char* what;
        void (*damage)(CAxes&);
    };
    const Case cases[] = {
        {"no scale", [](CAxes& a) { a.m_range.sclx = 0; }},
        {"huge scale", [](CAxes& a) { a.m_range.scly = 2000000; }},
        {"sheet too wide", [](CAxes& a) { a.m_range.width = kMaxSheetSide + 1; }},
        {"empty sheet", [](CAxes& a) { a.m_range.height = 0; }},
        {"far origin", [](CAxes& a) { a.m_range.ox = 1 << 25; }},
        {"no ticks", [](CAxes& a) { a.m_range.xL = 0.0; }},
        {"NaN ticks", [](CAxes& a) { a.m_range.yL = std::numeric_limits<double>::quiet_NaN(); }},
        {"NaN tick length", [](CAxes& a) { a.m_tickLength = std::numeric_limits<double>::quiet_NaN(); }},
        {"no font size", [](CAxes& a) { a.m_fontSize = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAxes damaged(TestSheet(2));
        c.damage(damaged);
        CAxes target(TestSheet(1));
        EXPECT_THROW(LoadRecord(target, RecordOf(damaged), 3), CArchiveException);
        EXPECT_EQ(target.m_range.axesKind, 1);
        EXPECT_EQ(target.m_range.sclx, 10);
        EXPECT_EQ(target.m_fontSize, CAxes::s_axesFontSize);
    }
    // Cut anywhere inside its sheet part, the record is refused too.
    CAxes whole(TestSheet(2));
    std::vector<BYTE> bytes = RecordOf(whole);
    bytes.resize(bytes.size() - 20);
    CAxes target;
    EXPECT_THROW(LoadRecord(target, bytes, 3), CArchiveException);
}

TEST_F(AxesTest, TheBoxIsTheWholeSheetAndTheTicksCountBothWays)
{
    AxesRange r = TestSheet(2);
    r.ox = 50;
    r.oy = 150;
    CAxes axes(r);
    EXPECT_EQ(axes.m_a, Ccmplx(-5, 15));
    EXPECT_EQ(axes.m_b, Ccmplx(15, -5));
    // Left, right, above and below the origin, at 2 ticks per unit.
    EXPECT_EQ(axes.m_tickCounts[0], 10);
    EXPECT_EQ(axes.m_tickCounts[1], 30);
    EXPECT_EQ(axes.m_tickCounts[2], 30);
    EXPECT_EQ(axes.m_tickCounts[3], 10);
    EXPECT_EQ(axes.m_pen.lopnColor, r.axesColor);

    // The copy is the same sheet with its own extent.
    CAxes copy;
    copy.CopyFrom(axes);
    EXPECT_EQ(copy.m_b, axes.m_b);
    EXPECT_EQ(copy.m_tickCounts[1], 30);
}

TEST_F(AxesTest, EachAxesKindDrawsItsOwnParts)
{
    struct Case {
        int axesKind;
        int lines;  // strokes: each axis is two, each tick one
        int labels;
    };
    // 41 ticks a side (-20 .. 20 half units), labels at the whole units but 0.
    const Case cases[] = {{0, 0, 0}, {1, 4, 0}, {2, 4 + 41 + 41, 20 + 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axesKind);
        CAxes* axes = SheetAxes(c.axesKind);
        CRecordingDC dc(200, 200);
        axes->Draw(&dc);
        EXPECT_EQ(dc.Count("LineTo"), c.lines);
        EXPECT_EQ(dc.Count("TextOut"), c.labels);
    }
}

TEST_F(AxesTest, TheLabelsAreTheWholeUnitsOnBothSides)
{
    CAxes* axes = SheetAxes(2);
    CRecordingDC dc(200, 200);
    axes->Draw(&dc);
    std::vector<std::string> labels;
    for (const auto& r : dc.Find("TextOut"))
        labels.push_back(r.text.ToUtf8());
    ASSERT_EQ(labels.size(), 40u);
    // Along x from the left: -10 .. -1, 1 .. 10.
    EXPECT_EQ(labels.front(), "-10");
    EXPECT_EQ(labels[9], "-1");
    EXPECT_EQ(labels[10], "1");
    EXPECT_EQ(labels[19], "10");
    for (const std::string& l : labels)
        EXPECT_NE(l, "0");
}

TEST_F(AxesTest, TheAxesArePaintedInTheirColourThroughTheOrigin)
{
    CAxes* axes = SheetAxes(1);
    const QImage image = kvltest::Paint([&](CDC* dc) { axes->Draw(dc); });
    EXPECT_EQ(image.pixel(100, 20), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(20, 100), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(180, 100), qRgb(192, 192, 192));
    EXPECT_FALSE(kvltest::IsInked(image, 120, 120));
    // The two axes only: one line of pixels each.
    EXPECT_LE(kvltest::InkCount(image), 2 * 200);

    const QImage none = kvltest::Paint([&](CDC* dc) { SheetAxes(0)->Draw(dc); });
    EXPECT_EQ(kvltest::InkCount(none), 0);
}

TEST_F(AxesTest, TheGridIsPaintedAsLinesOrPointsAtWholeCells)
{
    s_gridCellX = 20;
    s_gridCellY = 20;
    CAxes* axes = SheetAxes(0);

    m_doc->m_iShowUseGrid = 2200; // lines
    const QImage lines = kvltest::Paint([&](CDC* dc) { axes->Draw(dc); });
    EXPECT_TRUE(kvltest::IsInked(lines, 120, 37));
    EXPECT_TRUE(kvltest::IsInked(lines, 37, 140));
    EXPECT_FALSE(kvltest::IsInked(lines, 130, 37));

    m_doc->m_iShowUseGrid = 2100; // points: small crosses at the nodes
    const QImage points = kvltest::Paint([&](CDC* dc) { axes->Draw(dc); });
    EXPECT_TRUE(kvltest::IsInked(points, 120, 140));
    EXPECT_TRUE(kvltest::IsInked(points, 121, 140));
    EXPECT_FALSE(kvltest::IsInked(points, 120, 130));
    EXPECT_FALSE(kvltest::IsInked(points, 130, 130));

    // A cell size not yet derived draws no grid rather than dividing by it.
    s_gridCellX = 0;
    EXPECT_EQ(kvltest::InkCount(kvltest::Paint([&](CDC* dc) { axes->Draw(dc); })), 0);
}

// Exact cells: 10 pixels a unit and 3 cells a unit put the lines at 3.33
// pixels rounded, and every third on a unit tick; the numbers, grey like the
// grid, are written on white over a shown grid and on nothing without one.
TEST_F(AxesTest, TheGridHasExactCellsAndTheNumbersStandOnWhiteOverIt)
{
    s_gridCellX = 10.0 / 3;
    s_gridCellY = 10.0 / 3;
    CAxes* axes = SheetAxes(2);
    m_doc->m_iShowUseGrid = 2200;
    const QImage lines = kvltest::Paint([&](CDC* dc) { axes->Draw(dc); });
    // Left of the y axis, where no number is written.
    for (int k : {-1, -2, -3, -6, -7, -9})
        EXPECT_TRUE(kvltest::IsInked(lines, 100 + static_cast<int>(std::lround(k * 10.0 / 3)), 38)) << k;
    EXPECT_FALSE(kvltest::IsInked(lines, 95, 38));
    for (int kind : {2200, 2100, 0}) {
        SCOPED_TRACE(kind);
        m_doc->m_iShowUseGrid = kind;
        CRecordingDC dc(200, 200);
        axes->Draw(&dc);
        const auto texts = dc.Find("TextOut");
        ASSERT_FALSE(texts.empty());
        for (const auto& r : texts)
            EXPECT_EQ(r.bkMode, kind != 0 ? OPAQUE : TRANSPARENT);
    }
}

} // namespace
