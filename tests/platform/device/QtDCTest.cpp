// Drawing with QPainter into a QImage: the pictures the device context rules
// promise, checked pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cmath>
#include <functional>

#include "platform/DrawnPicture.h"
#include "platform/QtDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// The three channels must add up to less than 300, an average below 100: a grey of 99 passes with
// 297 and one of 100 does not. This lets antialiased black lines count without being fully black.
bool IsDark(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100;
}

// GoogleTest makes a new fixture for each test, so each starts on a white 100 by 100 picture.
// Tests that draw several cases have to fill it again themselves, since Draw adds to what is
// there.
class QtDCTest : public ::testing::Test {
protected:
    QImage image{100, 100, QImage::Format_RGB32};

    void SetUp() override { image.fill(Qt::white); }

    // The channels are taken apart and packed again because the two formats order them
    // differently: a COLORREF has red in its low byte, a QRgb has blue there. The coordinates must
    // lie inside the picture.
    COLORREF At(int x, int y) const
    {
        const QRgb c = image.pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // QRect's bottom and right are the last row and column inside it, hence the <=. QRect(10, 10,
    // 10, 10) visits 10 to 19 both ways, 100 pixels, and an empty rectangle visits none and gives
    // 0.
    int Count(const QRect& area, const std::function<bool(COLORREF)>& pred) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    // A result of 0 proves that the whole area has the colour, which is how the tests check solid
    // fills.
    int CountNot(const QRect& area, COLORREF c) const
    {
        return Count(area, [c](COLORREF p) { return p != c; });
    }
    // Each call makes its own context and ends it before returning. Pens, brushes, modes and clips
    // therefore do not carry over to the next call, while the pixels do, and the picture is read
    // after the context is gone.
    void Draw(const std::function<void(CDC&)>& paint)
    {
        CQtDC dc(&image);
        paint(dc);
    }
};

// Both rows belong to the line: width 5 about row 50 covers 48 to 52, two rows on either side of
// the middle.
struct PenCase {
    int width;
    int firstRow; // rows covered by a horizontal line at y = 50
    int lastRow;
};

TEST_F(QtDCTest, PenColourAndWidth)
{
    // Width 0 is expected to give the same single row as width 1.
    const PenCase cases[] = {{0, 50, 50}, {1, 50, 50}, {3, 49, 51}, {5, 48, 52}};
    for (const auto& c : cases) {
        image.fill(Qt::white);
        Draw([&](CDC& dc) {
            dc.SelectObject(CPen(PS_SOLID, c.width, kRed));
            dc.MoveTo(10, 50);
            dc.LineTo(90, 50);
        });
        for (int y = c.firstRow; y <= c.lastRow; ++y)
            EXPECT_EQ(At(50, y), kRed) << "width " << c.width << " row " << y;
        // The row read is two away from the pen's edge, so the one directly beside the line is
        // left unchecked: for width 3 these are rows 47 and 53.
        EXPECT_EQ(At(50, c.firstRow - 2), kWhite) << "width " << c.width;
        EXPECT_EQ(At(50, c.lastRow + 2), kWhite) << "width " << c.width;
    }
}

// The second LineTo has no MoveTo before it. Column 80 is black at row 40 only if the first line
// left the position at (80, 10).
TEST_F(QtDCTest, LineToMovesTheCurrentPosition)
{
    Draw([](CDC& dc) {
        dc.MoveTo(10, 10);
        dc.LineTo(80, 10);
        dc.LineTo(80, 80);
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(80, 80));
    });
    EXPECT_EQ(At(40, 10), kBlack);
    EXPECT_EQ(At(80, 40), kBlack);
    EXPECT_EQ(At(40, 40), kWhite);
}

// The right and bottom coordinates are exclusive: the box from 10 to 50 and 10 to 40 has its
// outline on columns 10 and 49 and rows 10 and 39. The pen is one pixel wide, so the fill already
// begins at (11, 11).
TEST_F(QtDCTest, RectangleIsFilledAndOutlinedWithoutRightAndBottomEdges)
{
    Draw([](CDC& dc) {
        dc.SelectObject(CPen(PS_SOLID, 1, kGreen));
        dc.SelectObject(CBrush(kYellow));
        dc.Rectangle(10, 10, 50, 40);
    });
    EXPECT_EQ(At(10, 25), kGreen);
    EXPECT_EQ(At(49, 25), kGreen);
    EXPECT_EQ(At(50, 25), kWhite);
    EXPECT_EQ(At(30, 10), kGreen);
    EXPECT_EQ(At(30, 39), kGreen);
    EXPECT_EQ(At(30, 40), kWhite);
    EXPECT_EQ(At(30, 25), kYellow);
    EXPECT_EQ(At(11, 11), kYellow);
}

TEST_F(QtDCTest, NullBrushLeavesTheInsideAndNullPenTheOutline)
{
    Draw([](CDC& dc) {
        dc.SelectObject(CPen(PS_SOLID, 1, kBlue));
        dc.SelectObject(CBrush::Stock(NULL_BRUSH));
        dc.Rectangle(10, 10, 50, 40);
        // The null pen replaces the blue one in the same context, and the second box starts at
        // column 60, clear of the first, so each combination can be read by itself.
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.SelectObject(CBrush(kRed));
        dc.Rectangle(60, 10, 90, 40);
    });
    EXPECT_EQ(At(10, 25), kBlue);
    EXPECT_EQ(At(30, 25), kWhite);
    // Without a pen the fill covers the box short of its last column and row.
    EXPECT_EQ(At(60, 25), kRed);
    EXPECT_EQ(At(88, 25), kRed);
    EXPECT_EQ(At(89, 25), kWhite);
    EXPECT_EQ(At(75, 38), kRed);
    EXPECT_EQ(At(75, 39), kWhite);
}

TEST_F(QtDCTest, EllipseFillsItsBoxSymmetrically)
{
    Draw([](CDC& dc) {
        dc.SelectObject(CBrush(kBlue));
        dc.Ellipse(10, 10, 91, 91); // a circle of radius 40 about (50, 50)
    });
    // The box is exclusive at 91, so its pixels run from 10 to 90 about (50, 50). The corner
    // samples lie 38 pixels off both ways, about 53.7 from the centre and well outside the radius
    // of 40.
    EXPECT_EQ(At(50, 50), kBlue);
    EXPECT_EQ(At(12, 12), kWhite);
    EXPECT_EQ(At(88, 88), kWhite);
    // The outline's extreme pixels, antialiased: dark, not necessarily black.
    for (const auto& [x, y] : {std::pair{10, 50}, {90, 50}, {50, 10}, {50, 90}})
        EXPECT_TRUE(IsDark(At(x, y))) << x << "," << y;
    EXPECT_EQ(At(9, 50), kWhite);
    EXPECT_EQ(At(91, 50), kWhite);
    EXPECT_EQ(At(50, 92), kWhite);
}

TEST_F(QtDCTest, DashedAndDottedLinesHaveGaps)
{
    for (int style : {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT}) {
        image.fill(Qt::white);
        Draw([&](CDC& dc) {
            // In transparent mode the gaps show the picture itself; in opaque mode they would take
            // the background colour, which the next test covers.
            dc.SetBkMode(TRANSPARENT);
            dc.SelectObject(CPen(style, 1, kBlack));
            dc.MoveTo(0, 50);
            dc.LineTo(99, 50);
        });
        int gaps = 0;
        int dark = 0;
        // A gap is counted where a white pixel follows one that is not white, so it counts once
        // however wide it is. The loop starts at 1 because it looks at the pixel to the left.
        for (int x = 1; x < 99; ++x) {
            dark += At(x, 50) == kBlack;
            gaps += At(x, 50) == kWhite && At(x - 1, 50) != kWhite;
        }
        EXPECT_GE(gaps, 3) << "style " << style;
        EXPECT_GE(dark, 20) << "style " << style;
    }
}

// One pen draws both lines and the mode alone changes between them, so the yellow in row 30 and
// the white in row 60 come from the mode. Each count looks at the 80 pixels from column 5 to 84.
TEST_F(QtDCTest, OpaqueModeFillsDashGapsWithTheBackground)
{
    Draw([](CDC& dc) {
        dc.SetBkColor(kYellow);
        dc.SelectObject(CPen(PS_DOT, 1, kBlack));
        dc.MoveTo(0, 30);
        dc.LineTo(99, 30);
        dc.SetBkMode(TRANSPARENT);
        dc.MoveTo(0, 60);
        dc.LineTo(99, 60);
    });
    EXPECT_EQ(Count(QRect(5, 30, 80, 1), [](COLORREF c) { return c == kWhite; }), 0);
    EXPECT_GT(Count(QRect(5, 30, 80, 1), [](COLORREF c) { return c == kYellow; }), 20);
    EXPECT_GT(Count(QRect(5, 60, 80, 1), [](COLORREF c) { return c == kWhite; }), 20);
    EXPECT_EQ(Count(QRect(5, 60, 80, 1), [](COLORREF c) { return c == kYellow; }), 0);
}

TEST_F(QtDCTest, HatchBrushesRunTheirWay)
{
    Draw([](CDC& dc) {
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.SelectObject(CBrush(HS_HORIZONTAL, kRed));
        dc.Rectangle(0, 0, 50, 50);
        dc.SelectObject(CBrush(HS_VERTICAL, kBlue));
        dc.Rectangle(50, 50, 100, 100);
    });
    // Horizontal: each row is one colour, and some rows are hatch.
    int redRows = 0;
    // The first pixel of a row stands for the row, and the other pixels must match it, so a
    // vertical or slanted hatch fails here. Of the 40 rows 4 to 10 must be red; a line every eight
    // rows would give 5.
    for (int y = 5; y < 45; ++y) {
        const COLORREF first = At(5, y);
        EXPECT_EQ(CountNot(QRect(5, y, 40, 1), first), 0) << "row " << y;
        redRows += first == kRed;
    }
    EXPECT_GE(redRows, 4);
    EXPECT_LE(redRows, 10);
    int blueColumns = 0;
    // The same check turned by a quarter: each column from 55 to 94 must have one colour over its
    // 40 rows.
    for (int x = 55; x < 95; ++x) {
        const COLORREF first = At(x, 55);
        EXPECT_EQ(CountNot(QRect(x, 55, 1, 40), first), 0) << "column " << x;
        blueColumns += first == kBlue;
    }
    EXPECT_GE(blueColumns, 4);

    // Forward diagonal hatches fall from left to right: \\\\ .
    image.fill(Qt::white);
    Draw([](CDC& dc) {
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.SelectObject(CBrush(HS_FDIAGONAL, kBlack));
        dc.Rectangle(0, 0, 50, 50);
    });
    // Each black pixel must have another one step right and down, which holds for lines falling to
    // the right and not for rising ones. The loops stop at 39, so the neighbour, at most 40, is
    // still inside the filled box. The count keeps the test from passing when nothing was hatched.
    int onLine = 0;
    for (int y = 5; y < 40; ++y)
        for (int x = 5; x < 40; ++x)
            if (At(x, y) == kBlack) {
                ++onLine;
                EXPECT_EQ(At(x + 1, y + 1), kBlack) << x << "," << y;
            }
    EXPECT_GT(onLine, 50);
}

TEST_F(QtDCTest, ClipRectangleIsRespectedAndRestored)
{
    Draw([](CDC& dc) {
        const int saved = dc.SaveDC();
        EXPECT_EQ(dc.IntersectClipRect(0, 0, 50, 100), SIMPLEREGION);
        // Each call narrows the clip that is already set: 0 to 50 across from the first and 20 to
        // 100 down from the second leave the box (0, 20, 50, 100). The fill of the whole picture
        // then blackens that part alone.
        dc.IntersectClipRect(0, 20, 100, 100);
        CRect box;
        EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
        EXPECT_EQ(box, CRect(0, 20, 50, 100));
        dc.FillSolidRect(0, 0, 100, 100, kBlack);
        // SaveDC's value names the state to return to. The clip goes with it, or the red square
        // from column 60 would not appear.
        dc.RestoreDC(saved);
        dc.FillSolidRect(60, 0, 10, 10, kRed);
    });
    EXPECT_EQ(At(49, 50), kBlack);
    EXPECT_EQ(At(50, 50), kWhite);
    EXPECT_EQ(At(10, 19), kWhite);
    EXPECT_EQ(At(10, 20), kBlack);
    EXPECT_EQ(At(65, 5), kRed); // outside the old clip: drawn after the restore
}

// The clip is given in device pixels, while the clip box and the drawing calls use logical ones.
// With the origin at (100, 100) the device rectangle from 10 to 20 therefore reads back as 110 to
// 120, and the fill from 100 on lands in it.
TEST_F(QtDCTest, SelectClipRectTakesDevicePixels)
{
    Draw([](CDC& dc) {
        dc.SetWindowOrg(100, 100); // logical (100, 100) is device (0, 0)
        const CRect device(10, 10, 20, 20);
        dc.SelectClipRect(&device);
        CRect box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(110, 110, 120, 120));
        dc.FillSolidRect(100, 100, 100, 100, kBlack);
        EXPECT_EQ(dc.SelectClipRect(nullptr), SIMPLEREGION);
        // Logical (190, 190) is device (90, 90), outside the former clip, so the red pixel shows
        // that passing null removed it.
        dc.SetPixel(190, 190, kRed);
    });
    EXPECT_EQ(CountNot(QRect(10, 10, 10, 10), kBlack), 0);
    EXPECT_EQ(At(9, 15), kWhite);
    EXPECT_EQ(At(20, 15), kWhite);
    EXPECT_EQ(At(90, 90), kRed);
}

// A clip far larger than any picture, straight or turned, is cut to what a
// device can show: the picture inside it is drawn, the clip box stays in the
// int range, and a turned clip's edge still clips.
TEST_F(QtDCTest, ClipsFarLargerThanThePictureKeepThePictureInside)
{
    // From INT_MIN to INT_MAX is a width of 4294967295, which an int cannot hold, so these cases
    // reach code that subtracts the edges of a clip.
    const struct {
        const char* what;
        bool turned;
        CRect clip;
    } cases[] = {
        {"straight, to the ends of the range", false, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
        {"turned, to the ends of the range", true, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
        {"turned, a million pixels tall", true, CRect(-1000000, -1000000, 1000000, 1000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        image.fill(Qt::white);
        Draw([&](CDC& dc) {
            if (c.turned) {
                // The advanced mode has to come first, because the compatible mode refuses a world
                // transform.
                dc.SetGraphicsMode(GM_ADVANCED);
                const double turn = 0.3;
                const XFORM xform = {static_cast<float>(std::cos(turn)), static_cast<float>(std::sin(turn)),
                                     static_cast<float>(-std::sin(turn)), static_cast<float>(std::cos(turn)), 0, 0};
                dc.SetWorldTransform(xform);
            }
            const int saved = dc.SaveDC();
            EXPECT_NE(dc.IntersectClipRect(c.clip), NULLREGION);
            CRect box;
            EXPECT_NE(dc.GetClipBox(&box), NULLREGION);
            EXPECT_FALSE(box.IsRectEmpty());
            dc.RestoreDC(saved);
            // The transform goes back to identity before the mode changes; the return to
            // compatible mode is refused while the drawing is turned. RestoreDC does not undo the
            // turn here, since the state was saved after it was set.
            dc.ModifyWorldTransform(nullptr, MWT_IDENTITY);
            dc.SetGraphicsMode(GM_COMPATIBLE);
            // The same clip in device pixels, then a fill of the picture.
            const int again = dc.SaveDC();
            if (c.turned) {
                dc.SetGraphicsMode(GM_ADVANCED);
                // This maps (x, y) to (0.707 (x - y) + 50, 0.707 (x + y)), so the edge x = 0
                // becomes the line where column and row add up to 50. The clip keeps the side with
                // the larger sums: (50, 60) and (90, 10) are inside with 110 and 100, while (10,
                // 10) is outside with 20.
                const XFORM eighth = {0.70710678f, 0.70710678f, -0.70710678f, 0.70710678f, 50, 0};
                dc.SetWorldTransform(eighth);
                // The clip's left edge, turned, runs through the picture's middle.
                dc.IntersectClipRect(0, c.clip.top, c.clip.right, c.clip.bottom);
            } else {
                dc.IntersectClipRect(c.clip);
            }
            // The clip stays where it was set when the transform is taken away, so the fill can be
            // given in plain device pixels.
            dc.ModifyWorldTransform(nullptr, MWT_IDENTITY);
            dc.SetGraphicsMode(GM_COMPATIBLE);
            dc.FillSolidRect(0, 0, 100, 100, kBlack);
            dc.RestoreDC(again);
        });
        EXPECT_EQ(At(50, 60), kBlack);
        EXPECT_EQ(At(90, 10), kBlack);
        if (c.turned)
            EXPECT_EQ(At(10, 10), kWhite); // beyond the turned edge
        else
            EXPECT_EQ(CountNot(QRect(0, 0, 100, 100), kBlack), 0);
    }
}

// A kept picture at the low end of the coordinate range: where the window
// shows it, it lands on its pixels; where it lies far off the picture it
// draws nothing.
TEST_F(QtDCTest, KeptPicturesAtTheEndsOfTheRangeLandWhereTheWindowShowsThem)
{
    // With the origin at INT_MIN the picture's left edge falls on device column 0 and its 20 by 20
    // pixels are visible. With the origin at 0 it lies about two thousand million pixels to the
    // left, and nothing may be painted.
    const struct {
        const char* what;
        CPoint origin;
        int inked; // pixels of the picture painted red
    } cases[] = {{"shown", CPoint(INT_MIN, 0), 20 * 20}, {"far off", CPoint(0, 0), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        image.fill(Qt::white);
        CDrawnPicture picture;
        const CRect far(INT_MIN, 10, INT_MIN + 20, 30);
        // Both passes use the same picture object, each through a new context, and paint on the
        // same image. A second pass that landed elsewhere would raise the count above 400.
        for (int drawing = 0; drawing < 2; ++drawing) {
            Draw([&](CDC& dc) {
                dc.SetWindowOrg(c.origin.x, c.origin.y);
                dc.DrawThroughPicture(picture, far, "far", [&](CDC* to) { to->FillSolidRect(far, kRed); });
            });
        }
        EXPECT_EQ(Count(QRect(0, 0, 100, 100), [](COLORREF p) { return p == kRed; }), c.inked);
        if (c.inked > 0) {
            EXPECT_EQ(At(0, 10), kRed);
            EXPECT_EQ(At(19, 29), kRed);
        }
    }
}

TEST_F(QtDCTest, PieAndArcRunCounterClockwise)
{
    Draw([](CDC& dc) {
        dc.SelectObject(CBrush(kBlue));
        dc.SelectObject(CPen::Stock(NULL_PEN));
        // The last two points give the directions of the start and the end as seen from the
        // centre: (90, 50) is east and (50, 10) north. The samples lie 15 pixels off the centre
        // both ways, one in each quarter and well inside the radius of 40.
        dc.Pie(10, 10, 91, 91, 90, 50, 50, 10); // from east to north: the upper right quarter
    });
    EXPECT_EQ(At(65, 35), kBlue);
    EXPECT_EQ(At(35, 35), kWhite);
    EXPECT_EQ(At(35, 65), kWhite);
    EXPECT_EQ(At(65, 65), kWhite);

    image.fill(Qt::white);
    Draw([](CDC& dc) {
        dc.SelectObject(CBrush(kBlue));
        dc.SelectObject(CPen::Stock(NULL_PEN));
        // The call returns the direction it replaces, so this also shows that a new context starts
        // counterclockwise. The points stay the same; turning the other way from east to north
        // passes through south and west.
        EXPECT_EQ(dc.SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
        dc.Pie(10, 10, 91, 91, 90, 50, 50, 10); // now the other three quarters
    });
    EXPECT_EQ(At(65, 35), kWhite);
    EXPECT_EQ(At(35, 35), kBlue);
    EXPECT_EQ(At(35, 65), kBlue);
    EXPECT_EQ(At(65, 65), kBlue);

    image.fill(Qt::white);
    // Counterclockwise from west leads through south to east, so the lowest point is dark and the
    // highest stays white. The centre stays white as well, because an arc has no fill.
    Draw([](CDC& dc) { dc.Arc(10, 10, 91, 91, 10, 50, 90, 50); }); // west to east through the south
    EXPECT_TRUE(IsDark(At(50, 90)));
    EXPECT_EQ(At(50, 10), kWhite);
    EXPECT_EQ(At(50, 50), kWhite);
}

TEST_F(QtDCTest, ChordClosesWithAStraightLine)
{
    Draw([](CDC& dc) {
        dc.SelectObject(CBrush(kRed));
        dc.SelectObject(CPen::Stock(NULL_PEN));
        // Counterclockwise from east to west gives the upper half, closed by a straight line along
        // row 50. Row 48 is just inside it and row 55 outside.
        dc.Chord(10, 10, 91, 91, 90, 50, 10, 50); // the upper half
    });
    EXPECT_EQ(At(50, 30), kRed);
    EXPECT_EQ(At(50, 48), kRed);
    EXPECT_EQ(At(50, 55), kWhite);
}

TEST_F(QtDCTest, PathIsDrawnOnlyWhenStrokedOrFilled)
{
    // The test captures the fixture to read the picture while the context still exists: after
    // EndPath (50, 30) must still be white. The order of the calls is what is tested, as drawing
    // is refused without a path, while the path is open, and once it has been used up.
    Draw([this](CDC& dc) {
        dc.SelectObject(CBrush(kGreen));
        EXPECT_FALSE(dc.StrokeAndFillPath()); // no path yet
        dc.BeginPath();
        dc.MoveTo(10, 10);
        dc.LineTo(90, 10);
        dc.LineTo(50, 90);
        dc.CloseFigure();
        dc.Rectangle(0, 95, 100, 100); // joins the path, not drawn
        EXPECT_TRUE(dc.IsInPath());
        EXPECT_FALSE(dc.StrokePath()); // not ended
        dc.EndPath();
        EXPECT_EQ(At(50, 30), kWhite);
        EXPECT_TRUE(dc.StrokeAndFillPath());
        EXPECT_FALSE(dc.FillPath()); // used up
    });
    EXPECT_EQ(At(50, 30), kGreen);
    EXPECT_EQ(At(50, 10), kBlack);
    EXPECT_EQ(At(50, 97), kGreen);
    // At row 60 the triangle's left side is at column 35, so column 15 is outside, while (50, 97)
    // belongs to the rectangle that joined the path.
    EXPECT_EQ(At(15, 60), kWhite);
}

TEST_F(QtDCTest, NotXorDrawnTwiceErases)
{
    image.fill(QColor(10, 200, 90));
    // This odd pixel lies on the rectangle's top row, so the restoring is also tested on a colour
    // unlike its surroundings.
    image.setPixel(30, 20, qRgb(1, 2, 3));
    const QImage before = image.copy();
    Draw([](CDC& dc) {
        dc.SetROP2(R2_NOTXORPEN);
        dc.SelectObject(CBrush::Stock(NULL_BRUSH));
        // The mode gives the inverse of pen xor picture, and doing that twice with the same pen
        // gives the picture back. This also holds where the line crosses the rectangle, whatever
        // the order of the strokes.
        for (int i = 0; i < 2; ++i) {
            dc.Rectangle(20, 20, 70, 60);
            dc.MoveTo(5, 5);
            dc.LineTo(95, 80);
        }
    });
    EXPECT_EQ(image, before);
    Draw([](CDC& dc) {
        dc.SetROP2(R2_NOTXORPEN);
        dc.MoveTo(0, 50);
        dc.LineTo(99, 50);
    });
    // With a black pen each channel becomes 255 less its value: 10, 200, 90 turn into 245, 55,
    // 165.
    EXPECT_EQ(At(50, 50), RGB(245, 55, 165)); // a black pen inverts
}

TEST_F(QtDCTest, RasterModesCombinePenAndPicture)
{
    struct RopCase {
        int rop;
        COLORREF pen;
        COLORREF under;
        COLORREF expected;
    };
    // The modes work bit by bit in each channel. For xor, F0 with FF gives 0F, 0F with FF gives F0
    // and FF with 00 gives FF. R2_NOT ignores the pen, so 12 becomes ED, and masking red with
    // green leaves no common bit and gives black.
    const RopCase cases[] = {
        {R2_COPYPEN, kRed, kGreen, kRed},
        {R2_XORPEN, RGB(0xF0, 0x0F, 0xFF), RGB(0xFF, 0xFF, 0x00), RGB(0x0F, 0xF0, 0xFF)},
        {R2_NOT, kRed, RGB(0x12, 0x34, 0x56), RGB(0xED, 0xCB, 0xA9)},
        {R2_MASKPEN, kRed, kYellow, kRed},
        {R2_MASKPEN, kRed, kGreen, kBlack},
        {R2_MERGEPEN, kRed, kBlue, RGB(255, 0, 255)},
        {R2_NOP, kRed, kGreen, kGreen},
        {R2_WHITE, kRed, kGreen, kWhite},
        {R2_NOTCOPYPEN, kRed, kGreen, RGB(0, 255, 255)},
    };
    for (const auto& c : cases) {
        image.fill(QColor(GetRValue(c.under), GetGValue(c.under), GetBValue(c.under)));
        Draw([&](CDC& dc) {
            // Without an outline the brush alone reaches the picture, so the sample in the middle
            // shows how the mode combines a fill.
            dc.SelectObject(CPen::Stock(NULL_PEN));
            dc.SelectObject(CBrush(c.pen));
            EXPECT_EQ(dc.SetROP2(c.rop), R2_COPYPEN);
            dc.Rectangle(20, 20, 60, 60);
        });
        EXPECT_EQ(At(40, 40), c.expected) << "rop " << c.rop;
        EXPECT_EQ(At(80, 80), c.under) << "rop " << c.rop;
    }
}

// An inverted channel is 255 less its value, 40, 80, 120 becoming 215, 175, 135, so the same call
// repeated restores it. The focus rectangle must undo itself in the same way, although its pattern
// is not checked here.
TEST_F(QtDCTest, InvertingTwiceRestores)
{
    image.fill(QColor(40, 80, 120));
    const QImage before = image.copy();
    Draw([](CDC& dc) {
        dc.PatBlt(10, 10, 7, 7, DSTINVERT);
        EXPECT_EQ(dc.GetPixel(12, 12), RGB(215, 175, 135));
        dc.PatBlt(10, 10, 7, 7, DSTINVERT);
        dc.InvertRect(CRect(50, 50, 60, 60));
        dc.InvertRect(CRect(50, 50, 60, 60));
        dc.DrawFocusRect(CRect(5, 5, 95, 95));
        dc.DrawFocusRect(CRect(5, 5, 95, 95));
    });
    EXPECT_EQ(image, before);
}

TEST_F(QtDCTest, FillsFrameAndPixels)
{
    Draw([](CDC& dc) {
        dc.FillSolidRect(CRect(10, 10, 20, 20), kRed);
        dc.FillRect(CRect(30, 30, 40, 40), CBrush(kBlue));
        dc.FrameRect(CRect(50, 50, 60, 60), CBrush(kGreen));
        EXPECT_EQ(dc.SetPixel(80, 80, kYellow), kYellow);
        EXPECT_EQ(dc.GetPixel(80, 80), kYellow);
        // Columns run from 0 to 99, so 100 is the first one past the picture. Reading outside
        // gives CLR_INVALID and no colour.
        EXPECT_EQ(dc.GetPixel(100, 5), CLR_INVALID);
        EXPECT_EQ(dc.GetPixel(-1, 5), CLR_INVALID);
    });
    EXPECT_EQ(CountNot(QRect(10, 10, 10, 10), kRed), 0);
    EXPECT_EQ(At(20, 15), kWhite);
    EXPECT_EQ(At(15, 20), kWhite);
    EXPECT_EQ(CountNot(QRect(30, 30, 10, 10), kBlue), 0);
    // The frame is one pixel wide and lies inside its rectangle, on columns 50 and 59; the inside
    // at 55 and column 60 stay white.
    EXPECT_EQ(At(50, 55), kGreen);
    EXPECT_EQ(At(59, 55), kGreen);
    EXPECT_EQ(At(55, 55), kWhite);
    EXPECT_EQ(At(60, 55), kWhite);
}

TEST_F(QtDCTest, PolygonFillModes)
{
    // A pentagram: its centre is outside under ALTERNATE, inside under WINDING.
    const POINT star[] = {{50, 5}, {77, 90}, {5, 35}, {95, 35}, {23, 90}};
    // The star's lines go round the centre twice: an even number counts as outside when
    // alternating, while winding counts whatever is not zero. The tip at (50, 20) is enclosed
    // once, so it is filled here already.
    Draw([&](CDC& dc) {
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.SelectObject(CBrush(kRed));
        dc.Polygon(star, 5);
    });
    EXPECT_EQ(At(50, 50), kWhite);
    EXPECT_EQ(At(50, 20), kRed);
    // The second star is painted over the first without clearing, so the centre turning red is the
    // effect of the winding mode.
    Draw([&](CDC& dc) {
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.SelectObject(CBrush(kRed));
        EXPECT_EQ(dc.SetPolyFillMode(WINDING), ALTERNATE);
        dc.Polygon(star, 5);
    });
    EXPECT_EQ(At(50, 50), kRed);
}

TEST_F(QtDCTest, WorldTransformTurnsTheDrawing)
{
    Draw([](CDC& dc) {
        XFORM quarter = {0, 1, -1, 0, 100, 0}; // (x, y) -> (100 - y, x)
        EXPECT_FALSE(dc.SetWorldTransform(quarter)); // compatible mode ignores it
        EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
        EXPECT_TRUE(dc.SetWorldTransform(quarter));
        EXPECT_EQ(dc.SetGraphicsMode(GM_COMPATIBLE), 0); // refused while turned
        // The bar covers 10 to 70 across and 70 to 80 down. Through (100 - y, x) it lands on
        // columns 20 to 30 and rows 10 to 70, so (25, 40) is blue and (40, 75), where it would lie
        // unturned, stays white.
        dc.FillSolidRect(10, 70, 60, 10, kBlue);       // a horizontal bar becomes vertical
        POINT p = {10, 70};
        // The point is changed in place: (10, 70) gives (100 - 70, 10), which is (30, 10), and
        // DPtoLP must lead back to where it began.
        dc.LPtoDP(&p);
        EXPECT_EQ(CPoint(p), CPoint(30, 10));
        dc.DPtoLP(&p);
        EXPECT_EQ(CPoint(p), CPoint(10, 70));
        EXPECT_TRUE(dc.ModifyWorldTransform(nullptr, MWT_IDENTITY));
        EXPECT_EQ(dc.SetGraphicsMode(GM_COMPATIBLE), GM_ADVANCED);
    });
    EXPECT_EQ(At(25, 40), kBlue);
    EXPECT_EQ(At(40, 75), kWhite);
}

TEST_F(QtDCTest, MemoryContextCopiesIntoAnother)
{
    CMemoryDC mem(30, 20, kYellow);
    mem.FillSolidRect(0, 0, 10, 20, kRed);
    EXPECT_EQ(mem.GetImage().width(), 30);
    Draw([&](CDC& dc) {
        // The red left third of the source lands on columns 50 to 59 and the yellow rest on 60 to
        // 79, so column 81 is past the copy.
        EXPECT_TRUE(dc.BitBlt(50, 50, 30, 20, &mem, 0, 0, SRCCOPY));
        // Source coordinates are the memory context's logical ones.
        mem.SetWindowOrg(100, 100);
        EXPECT_TRUE(dc.BitBlt(0, 0, 10, 10, &mem, 100, 100, SRCCOPY));
    });
    EXPECT_EQ(At(55, 60), kRed);
    EXPECT_EQ(At(70, 60), kYellow);
    EXPECT_EQ(At(81, 60), kWhite);
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(15, 5), kWhite);
}

// A picture of the same size follows another (the view paints through a new
// context each frame): it starts in its own background, and what the one
// before handed out stays as it was.
TEST_F(QtDCTest, MemoryContextsOfOneSizeStartCleanAndLeaveCopiesAlone)
{
    QImage handedOut;
    {
        // The inner block ends this context before the next one of the same size is made, while
        // the picture taken from it lives on. If the next context painted into the same pixels,
        // the red and yellow checked below would be lost.
        CMemoryDC first(120, 80, kYellow);
        first.FillSolidRect(0, 0, 60, 80, kRed);
        handedOut = first.GetImage();
    }
    {
        CMemoryDC second(120, 80, kBlue);
        // Both samples are read before anything is drawn: one lies where the earlier context was
        // red and the other where it was yellow, so either colour left over would show.
        EXPECT_EQ(second.GetImage().pixel(10, 10), qRgb(0, 0, 255));
        EXPECT_EQ(second.GetImage().pixel(100, 70), qRgb(0, 0, 255));
        second.FillSolidRect(0, 0, 120, 80, kGreen);
        EXPECT_EQ(second.GetImage().pixel(10, 10), qRgb(0, 255, 0));
    }
    EXPECT_EQ(handedOut.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(handedOut.pixel(100, 70), qRgb(255, 255, 0));
    CMemoryDC third(120, 80, kWhite);
    EXPECT_EQ(third.GetImage().pixel(10, 10), qRgb(255, 255, 255));
    CMemoryDC small(3, 2, kRed); // another size beside it
    EXPECT_EQ(small.GetImage().size(), QSize(3, 2));
    EXPECT_EQ(small.GetImage().pixel(2, 1), qRgb(255, 0, 0));
}

TEST_F(QtDCTest, StretchAndImageDrawing)
{
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    Draw([&](CDC& dc) {
        // Each pixel of the tile becomes a block of 20 by 20, so (5, 5) comes from the red one and
        // (30, 30) from the blue one diagonally opposite.
        EXPECT_TRUE(dc.DrawImage(CRect(0, 0, 40, 40), tile));
        // This source part is the single lower right pixel, so the target must be blue with no
        // trace of the red one.
        const CRect part(1, 1, 2, 2);
        EXPECT_TRUE(dc.DrawImage(CRect(60, 60, 70, 70), tile, &part));
        EXPECT_FALSE(dc.BitBlt(0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
    });
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(30, 30), kBlue);
    EXPECT_EQ(At(65, 65), kBlue);
    EXPECT_EQ(At(75, 75), kWhite);
}

// The context borrows a painter that already has a shift and a clip. The inner block ends the
// context first, because the painter's transform and composition mode are checked after it has
// been given back.
TEST_F(QtDCTest, PaintsWithAnActivePainterAndGivesItBack)
{
    QPainter painter(&image);
    painter.translate(10, 10);
    painter.setClipRect(0, 0, 30, 30);
    {
        CQtDC dc(&painter);
        dc.SetROP2(R2_XORPEN);
        // Red xor the white picture would be cyan; plain red is expected, so a solid fill does not
        // follow the raster mode. The painter's clip of 30 by 30, shifted by 10, limits it to
        // pixels 10 to 39.
        dc.FillSolidRect(0, 0, 100, 100, kRed); // clipped by the painter's own clip
        EXPECT_EQ(dc.GetPixel(0, 0), kRed);      // the painter's coordinates
    }
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(10, 10));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    painter.end();
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(39, 39), kRed);
    EXPECT_EQ(At(40, 40), kWhite);
    EXPECT_EQ(At(5, 5), kWhite);
}

TEST_F(QtDCTest, CopiesWithinItsOwnPicture)
{
    Draw([](CDC& dc) {
        dc.FillSolidRect(0, 0, 10, 10, kBlue);
        // Blue moves from 0 to 9 onto 5 to 14. The source must be read as it was before the copy:
        // pixel (16, 16) takes (11, 11), which was white but turns blue during the copy, so
        // copying in place could carry the blue further.
        EXPECT_TRUE(dc.BitBlt(5, 5, 20, 20, &dc, 0, 0, SRCCOPY)); // overlapping source and target
    });
    EXPECT_EQ(At(12, 12), kBlue);
    EXPECT_EQ(At(16, 16), kWhite);
    EXPECT_EQ(At(3, 3), kBlue);
}

TEST_F(QtDCTest, MemoryContextTakesTheResolutionOfItsModel)
{
    CQtDC screen(&image);
    // The two resolutions differ, so swapped axes would be noticed. The memory context takes both
    // of them and the printing state from the context it is modelled on, while its size comes from
    // the arguments.
    screen.SetResolution(144, 120);
    screen.SetPrinting(true);
    const CMemoryDC mem(screen, 0, -5);
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSX), 144);
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSY), 120);
    EXPECT_TRUE(mem.IsPrinting());
    EXPECT_EQ(mem.GetDeviceSize(), CSize(1, 1)); // sizes below 1 count as 1
}

} // namespace
