// Drawing, hover highlight and selection marks of shapes: the calls on a
// recording context, and the picture on an image where it matters.
#include <memory>

#include "ShapesTestSupport.h"
#include "platform/QtDC.h"
#include "platform/RecordingDC.h"
#include "shell/KorvalineApp.h"

using namespace shapetest;
using namespace kvltest;

namespace {

// Checks shape drawing from two sides: a recording context keeps the calls with the pen, brush and
// raster mode in force, and a memory image shows the resulting pixels. StyledSquare builds a
// square with a chosen style, and PixelAfterDrawing paints a shape and reads back one pixel. World
// points map to the device at ten pixels per unit, with (0,0) at (100,100) and y pointing up; the
// expected coordinates rest on that.
class ShapeDrawTest : public ShapesTest {};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The square (0,0)-(4,4): device (100,100)-(140,60).
std::unique_ptr<CShapeObj> StyledSquare(int width, bool fill, COLORREF fillColor, bool transparent)
{
    auto shape = MakeShape<CShapeObj>(kQuadrangle, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    ShapeStyle style;
    style.m_hasFrame = 1;
    style.m_pen = {PS_SOLID, {width, width}, kBlue};
    style.m_hasFill = fill ? 1 : 0;
    style.m_brush = {BS_SOLID, fillColor, 0};
    style.m_transparent = transparent ? 1 : 0;
    shape->SetStyle(style);
    return shape;
}

COLORREF PixelAfterDrawing(CShapeObj& shape, int x, int y, COLORREF background = kWhite)
{
    // Each call paints on a fresh image, so earlier drawings cannot show through. The square
    // covers x 100 to 140 and y 60 to 100, which leaves room to probe outside it.
    CMemoryDC dc(200, 200, background);
    shape.Draw(&dc);
    return dc.GetPixel(x, y);
}

} // namespace

TEST_F(ShapeDrawTest, DrawStrokesAndFillsTheClosedPolygonWithTheStoredStyle)
{
    auto shape = StyledSquare(3, true, kRed, false);
    CRecordingDC dc;
    // The mode is set before Clear, so the records hold only what Draw does while the mode itself
    // stays in force.
    dc.SetROP2(R2_XORPEN);
    dc.Clear();
    const CPen before = dc.GetCurrentPen();
    shape->Draw(&dc);
    const auto filled = dc.Find("StrokeAndFillPath");
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].pen.GetWidth(), 3);
    EXPECT_EQ(filled[0].pen.GetColor(), kBlue);
    EXPECT_EQ(filled[0].brush.GetColor(), kRed);
    EXPECT_FALSE(filled[0].brush.IsNullBrush());
    EXPECT_EQ(filled[0].rop2, R2_XORPEN); // an opaque shape leaves the mode alone while drawing
    ASSERT_EQ(dc.Count("SetROP2"), 1);
    EXPECT_EQ(dc.Find("SetROP2")[0].value, R2_COPYPEN); // and then sets R2_COPYPEN
    EXPECT_EQ(dc.GetCurrentPen(), before); // the pen is given back
    EXPECT_EQ(dc.Count("StrokePath"), 0);
}

TEST_F(ShapeDrawTest, TransparentFramelessShapesUseTheMaskAndTheNullObjects)
{
    auto shape = StyledSquare(3, false, kRed, true);
    // StyledSquare turns the frame on in every case, so it is cleared here. The red must not show
    // either, since the fill flag is off.
    shape->m_hasFrame = 0;
    CRecordingDC dc;
    shape->Draw(&dc);
    const auto filled = dc.Find("StrokeAndFillPath");
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_TRUE(filled[0].pen.IsNullPen());
    EXPECT_TRUE(filled[0].brush.IsNullBrush());
    EXPECT_EQ(filled[0].rop2, R2_MASKPEN);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN); // the mode before drawing
}

TEST_F(ShapeDrawTest, APenThatCannotBeMadeDrawsNothing)
{
    auto shape = StyledSquare(1, true, kRed, true);
    shape->m_pen.lopnStyle = 77;
    CRecordingDC dc;
    shape->Draw(&dc);
    EXPECT_EQ(dc.Count("StrokeAndFillPath"), 0);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

TEST_F(ShapeDrawTest, HoverLaysAWiderBandInTheHoverColourUnderTheShape)
{
    auto shape = StyledSquare(2, false, kRed, false);
    // Only the x part of the width counts: with x 2 and y 5 the band is 2 plus the hover width.
    shape->m_pen.lopnWidth.y = 5;
    shape->SetHover(true);
    CRecordingDC dc;
    shape->Draw(&dc);
    const std::vector<std::string> ops = dc.Ops();
    const auto stroke = dc.Find("StrokePath");
    ASSERT_EQ(stroke.size(), 1u);
    EXPECT_EQ(stroke[0].pen.GetWidth(), 2 + CKorvalineApp::s_hoverWidth);
    LOGPEN log{};
    stroke[0].pen.GetLogPen(&log);
    EXPECT_EQ(stroke[0].pen.GetColor(), CKorvalineApp::s_hoverColor);
    EXPECT_EQ(stroke[0].rop2, R2_MASKPEN);
    const auto filled = dc.Find("StrokeAndFillPath");
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].rop2, R2_COPYPEN);
    EXPECT_EQ(filled[0].pen.GetWidth(), 2);
    // the band comes first
    EXPECT_LT(std::find(ops.begin(), ops.end(), "StrokePath"), std::find(ops.begin(), ops.end(), "StrokeAndFillPath"));

    // The hover flag is still set, so the missing band is due to the printing context alone.
    CRecordingDC printer;
    printer.SetPrinting(true);
    shape->Draw(&printer);
    EXPECT_EQ(printer.Count("StrokePath"), 0);
}

TEST_F(ShapeDrawTest, DrawHighlightStrokesClosedOrOpen)
{
    auto shape = MakeShape<CShapeObj>(kPoly, {{0, 0}, {4, 0}, {4, 4}});
    shape->m_pen.lopnWidth = {1, 1};
    CRecordingDC dc;
    shape->DrawHighlight(&dc, true);
    EXPECT_TRUE(dc.records.empty()); // no hover
    shape->SetHover(true);
    for (bool closed : {true, false}) {
        // Clearing on each pass keeps the counts to one call; only CloseFigure may differ between
        // the passes.
        dc.Clear();
        shape->DrawHighlight(&dc, closed);
        const auto stroke = dc.Find("StrokePath");
        ASSERT_EQ(stroke.size(), 1u);
        EXPECT_EQ(stroke[0].pen.GetWidth(), 1 + CKorvalineApp::s_hoverWidth);
        EXPECT_EQ(stroke[0].rop2, R2_MASKPEN);
        EXPECT_EQ(dc.Count("CloseFigure"), closed ? 1 : 0);
        EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    }
}

TEST_F(ShapeDrawTest, SelectionInvertsASevenPixelSquareAtEachPoint)
{
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {2, -1}});
    CRecordingDC dc;
    shape->DrawSelection(&dc);
    const auto blts = dc.Find("PatBlt");
    ASSERT_EQ(blts.size(), 2u);
    // Each record holds the corner and then the size. The first point is at (100,100), so three
    // pixels on either side give corner 97 and size 3 + 1 + 3 = 7; the second, at (120,110), gives
    // (117,107).
    EXPECT_EQ(blts[0].points, (std::vector<CPoint>{{97, 97}, {7, 7}}));
    EXPECT_EQ(blts[1].points, (std::vector<CPoint>{{117, 107}, {7, 7}}));
    EXPECT_EQ(blts[1].value, static_cast<long long>(DSTINVERT));
}

TEST_F(ShapeDrawTest, SegmentsOnOnePixelDrawNothing)
{
    CRecordingDC dc;
    // At ten pixels per unit the ends differ by 0.2 and 0.1 pixels, so both land on (100,100).
    const Ccmplx same[2] = {{0, 0}, {0.02, 0.01}};
    DrawSegmentScreen(&dc, same);
    EXPECT_TRUE(dc.records.empty());
    const Ccmplx apart[2] = {{0, 0}, {1, 0}};
    DrawSegmentScreen(&dc, apart);
    EXPECT_EQ(dc.Find("LineTo").at(0).points[0], CPoint(110, 100));
    EXPECT_EQ(dc.Count("StrokePath"), 1);

    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {1, 0}});
    dc.Clear();
    const CPen before = dc.GetCurrentPen();
    // Hover is not set on this shape, yet the band is stroked: unlike DrawHighlight, this method
    // leaves that decision to its caller.
    shape->DrawHighlightSegment(&dc, apart);
    EXPECT_EQ(dc.Find("StrokePath").at(0).pen.GetWidth(), CKorvalineApp::s_hoverWidth);
    EXPECT_EQ(dc.GetCurrentPen(), before);
}

TEST_F(ShapeDrawTest, PicturesShowFillPenWidthAndTransparency)
{
    auto filled = StyledSquare(1, true, kRed, false);
    EXPECT_EQ(PixelAfterDrawing(*filled, 120, 80), kRed);
    EXPECT_EQ(PixelAfterDrawing(*filled, 120, 100), kBlue); // the bottom side
    EXPECT_EQ(PixelAfterDrawing(*filled, 150, 80), kWhite);

    auto thin = StyledSquare(1, false, kRed, false);
    auto thick = StyledSquare(9, false, kRed, false);
    EXPECT_EQ(PixelAfterDrawing(*thin, 120, 80), kWhite); // no fill flag: the interior stays
    // The probe lies three pixels above the bottom side at y 100. A pen nine wide reaches four
    // pixels to each side and covers it; a pen one wide does not.
    EXPECT_EQ(PixelAfterDrawing(*thin, 120, 97), kWhite);
    EXPECT_EQ(PixelAfterDrawing(*thick, 120, 97), kBlue);

    auto opaque = StyledSquare(1, true, kYellow, false);
    auto transparent = StyledSquare(1, true, kYellow, true);
    EXPECT_EQ(PixelAfterDrawing(*opaque, 120, 80, kCyan), kYellow);
    // R2_MASKPEN ands the colours bit by bit: (255,255,0) and (0,255,255) leave (0,255,0).
    EXPECT_EQ(PixelAfterDrawing(*transparent, 120, 80, kCyan), kGreen); // yellow masked with cyan
}

TEST_F(ShapeDrawTest, HoverBandShowsBesideThePen)
{
    auto shape = StyledSquare(1, false, kRed, false);
    shape->m_pen.lopnColor = RGB(0, 0, 0);
    EXPECT_EQ(PixelAfterDrawing(*shape, 120, 102), kWhite);
    shape->SetHover(true);
    // Two pixels below the side is past the pen but within the band. Masking with white leaves the
    // hover colour unchanged, so the pixel can be compared with it directly.
    EXPECT_EQ(PixelAfterDrawing(*shape, 120, 102), CKorvalineApp::s_hoverColor);
    EXPECT_EQ(PixelAfterDrawing(*shape, 120, 100), RGB(0, 0, 0));
}
