// Text on a QImage: extents, placement by alignment, colours, background,
// turned text and fonts.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>
#include <functional>

#include "platform/QtDC.h"

namespace {

// COLORREF keeps red in its low byte, unlike QRgb, so a drawn pixel is compared with qRgb(255,
// 255, 0) and not with this value.
constexpr COLORREF kTextYellow = RGB(255, 255, 0);

// Bounding box and count of the pixels a predicate accepts. The extreme start values let the first
// accepted pixel set all four edges. With count 0 the box stays inverted, so its edges mean
// nothing until count is above zero.
struct Ink {
    int count = 0;
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN; // inclusive
    int bottom = INT_MIN;
};

// Each drawing test paints into the shared image through a device context and then reads the
// pixels back. Draw supplies the context and a default font. InkOf turns the result into a box and
// a count, which are compared with extents taken while the context was alive.
class QtDCTextTest : public ::testing::Test {
protected:
    QImage image{200, 120, QImage::Format_RGB32};

    // Runs once per test, so a test that draws several times has to refill the image itself.
    void SetUp() override { image.fill(Qt::white); }

    // The context lives only inside this call. Whatever a test needs from it later, such as an
    // extent, must be copied out by the callback. The callback may select another font over the
    // 20-pixel default.
    void Draw(const std::function<void(CDC&)>& paint)
    {
        CQtDC dc(&image);
        CFont font;
        font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        dc.SelectObject(font);
        paint(dc);
    }
    // Pixels clearly darker than white.
    Ink InkOf(const std::function<bool(QRgb)>& isInk = [](QRgb c) { return qGray(c) < 160; }) const
    {
        // The default predicate takes greys below 160. Red 200 gives a grey of 68 and counts as
        // ink, while pure yellow gives 215 and does not.
        Ink ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isInk(image.pixel(x, y))) {
                    ++ink.count;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }
};

TEST_F(QtDCTextTest, ExtentGrowsWithTheStringAndTheFont)
{
    Draw([](CDC& dc) {
        const CSize one = dc.GetTextExtent(CString("Α"));
        const CSize two = dc.GetTextExtent(CString("ΑΒ"));
        const CSize four = dc.GetTextExtent(CString("ΑΒΓΔ"));
        EXPECT_GT(one.cx, 5);
        EXPECT_LT(one.cx, two.cx);
        EXPECT_LT(two.cx, four.cx);
        // The height belongs to the font, so the number of letters must not change it.
        EXPECT_EQ(one.cy, four.cy);
        EXPECT_GE(one.cy, 20);
        EXPECT_EQ(dc.GetTextExtent(CString()).cx, 0);
        const CString bytes("ΑΒΓΔ"); // Windows-1253: a byte a letter
        // A length of 2 must stop after the second letter, so the result equals the two-letter
        // string and not the whole one.
        EXPECT_EQ(dc.GetTextExtent(bytes.GetString(), 2), dc.GetTextExtent(CString("ΑΒ")));

        CFont big;
        big.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        dc.SelectObject(big);
        const CSize large = dc.GetTextExtent(CString("ΑΒΓΔ"));
        // Twice the font height should give about twice the extent; asking for one and a half
        // times leaves room for rounding.
        EXPECT_GT(large.cx, four.cx * 3 / 2);
        EXPECT_GT(large.cy, four.cy * 3 / 2);

        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_EQ(tm.tmHeight, large.cy);
        EXPECT_GT(tm.tmAveCharWidth, 0);
    });
}

TEST_F(QtDCTextTest, TextOutInksOnlyItsCell)
{
    // Declared outside the callback because the comparisons run after the context is gone.
    CSize extent;
    Draw([&](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        extent = dc.GetTextExtent(CString("Γεια σου"));
        dc.TextOut(10, 10, CString("Γεια σου"));
    });
    const Ink ink = InkOf();
    EXPECT_GT(ink.count, 30);
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    // ink.right is inclusive and 10 + cx is the first column past the cell, so this allows one
    // pixel of overhang.
    EXPECT_LE(ink.right, 10 + extent.cx);
    EXPECT_LE(ink.bottom, 10 + extent.cy);
    EXPECT_GT(ink.right - ink.left, extent.cx / 2);
}

// One alignment, the reference point passed to TextOut, and the check that relates the ink to that
// point and to the text extent.
struct AlignCase {
    UINT align;
    int x;
    int y;
    std::function<void(const Ink&, const CSize&)> check;
};

TEST_F(QtDCTextTest, AlignmentPlacesTheReferencePoint)
{
    const AlignCase cases[] = {
        {TA_RIGHT | TA_TOP, 150, 20,
         [](const Ink& ink, const CSize& e) {
             EXPECT_LE(ink.right, 150);
             EXPECT_GE(ink.left, 150 - e.cx);
             // Together with the limit above, this keeps the last inked column within 146 to 150,
             // so text placed too far left fails as well.
             EXPECT_GT(ink.right, 150 - 5);
         }},
        {TA_CENTER | TA_TOP, 100, 20,
         [](const Ink& ink, const CSize&) { EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3); }},
        {TA_LEFT | TA_BASELINE, 20, 60,
         [](const Ink& ink, const CSize&) {
             EXPECT_LE(ink.bottom, 60); // capitals sit on the baseline
             EXPECT_GT(ink.bottom, 55);
         }},
        {TA_LEFT | TA_BOTTOM, 20, 60,
         [](const Ink& ink, const CSize& e) {
             // The reference point is the bottom of the cell here, not the baseline, so the ink
             // must end above row 60.
             EXPECT_LT(ink.bottom, 60);
             EXPECT_GE(ink.top, 60 - e.cy);
         }},
    };
    for (const auto& c : cases) {
        image.fill(Qt::white);
        CSize extent;
        Draw([&](CDC& dc) {
            dc.SetTextAlign(c.align);
            extent = dc.GetTextExtent(CString("ΑΒΓΗ"));
            dc.TextOut(c.x, c.y, CString("ΑΒΓΗ"));
        });
        const Ink ink = InkOf();
        // Stops the test when nothing was drawn, since the checks do arithmetic on the box edges.
        ASSERT_GT(ink.count, 20) << "align " << c.align;
        c.check(ink, extent);
    }
}

TEST_F(QtDCTextTest, ColourAndBackground)
{
    Draw([](CDC& dc) {
        // The setter returns the previous colour, which shows that a fresh context starts with
        // black text.
        EXPECT_EQ(dc.SetTextColor(RGB(200, 0, 0)), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetBkMode(), OPAQUE);
        dc.SetBkColor(kTextYellow);
        dc.TextOut(10, 10, CString("ΩΩΩ"));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 60, CString("ΩΩΩ"));
    });
    // Leaves out blended edge pixels: halfway between the text red and the yellow background,
    // green is about 127 and fails the limit.
    const auto isRed = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60; };
    const auto isYellow = [](QRgb c) { return c == qRgb(255, 255, 0); };
    int redTop = 0;
    int yellowTop = 0;
    int yellowBottom = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb c = image.pixel(x, y);
            // Row 50 separates the opaque text starting at row 10 from the transparent text
            // starting at row 60. Each bool adds 0 or 1.
            redTop += y < 50 && isRed(c);
            yellowTop += y < 50 && isYellow(c);
            yellowBottom += y >= 50 && isYellow(c);
        }
    EXPECT_GT(redTop, 20);
    EXPECT_GT(yellowTop, 100);
    EXPECT_EQ(yellowBottom, 0);
}

TEST_F(QtDCTextTest, EscapementTurnsTheText)
{
    Draw([](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        CFont turned;
        // Angles are in tenths of a degree, counterclockwise, so 900 is a quarter turn.
        turned.CreateFont(-20, 0, 900, 900, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        dc.SelectObject(turned);
        dc.TextOut(60, 110, CString("ΑΒΓΔΕΖ")); // upwards from (60, 110)
    });
    const Ink ink = InkOf();
    ASSERT_GT(ink.count, 30);
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 111);
    // After the quarter turn the top of the cell faces left, so the letters lie to the right of x
    // = 60, with two pixels of tolerance.
    EXPECT_GE(ink.left, 58);
}

TEST_F(QtDCTextTest, UpdateCpAdvancesByTheExtent)
{
    Draw([](CDC& dc) {
        dc.SetTextAlign(TA_UPDATECP);
        dc.MoveTo(5, 5);
        // With TA_UPDATECP the text starts at the current position and the coordinates given here
        // are ignored.
        dc.TextOut(0, 0, CString("ΑΒ"));
        const int width = dc.GetTextExtent(CString("ΑΒ")).cx;
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5 + width, 5));
    });
    EXPECT_GE(InkOf().left, 5);
}

TEST_F(QtDCTextTest, DrawTextCentresInTheRectangle)
{
    CRect measured(0, 0, 0, 0);
    int height = 0;
    Draw([&](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        // DT_CALCRECT only measures: it writes the size into the rectangle and draws nothing, so
        // the ink examined below comes from the second call alone.
        height = dc.DrawText(CString("ΑΒΓ"), &measured, DT_CALCRECT | DT_SINGLELINE);
        CRect box(20, 20, 180, 100);
        dc.DrawText(CString("ΑΒΓ"), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
    EXPECT_GT(height, 15);
    EXPECT_EQ(measured.Height(), height);
    EXPECT_GT(measured.Width(), 20);
    const Ink ink = InkOf();
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    // The centre of the box is row (20 + 100) / 2 = 60. The tolerance is wider than for the
    // columns because the whole cell is centred, and capitals leave its descent empty.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 60, 5);
}

TEST_F(QtDCTextTest, DrawTextClipsToItsRectangleUnlessNoClip)
{
    Draw([](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        CRect narrow(10, 10, 20, 40);
        dc.DrawText(CString("ΩΩΩΩΩΩ"), &narrow, DT_SINGLELINE);
        CRect free(10, 60, 20, 90);
        dc.DrawText(CString("ΩΩΩΩΩΩ"), &free, DT_SINGLELINE | DT_NOCLIP);
    });
    const Ink top = InkOf([](QRgb c) { return qGray(c) < 160; });
    int beyondTop = 0;
    int beyondBottom = 0;
    // Scanning starts at column 21, just past the right edge of both rectangles at 20. Row 50
    // separates the clipped text from the unclipped one.
    for (int y = 0; y < 120; ++y)
        for (int x = 21; x < 200; ++x) {
            const bool dark = qGray(image.pixel(x, y)) < 160;
            beyondTop += y < 50 && dark;
            beyondBottom += y >= 50 && dark;
        }
    EXPECT_GT(top.count, 10);
    EXPECT_EQ(beyondTop, 0);
    EXPECT_GT(beyondBottom, 30);
}

TEST_F(QtDCTextTest, FontHeightsFollowTheDeviceRules)
{
    LOGFONT lf{};
    SetFaceName(lf, CString("Times New Roman"));
    lf.lfHeight = -30; // character height
    const QFont character = CQtDC::ToQFont(lf);
    EXPECT_EQ(character.pixelSize(), 30);
    lf.lfHeight = 30; // cell height
    const QFontMetrics cell(CQtDC::ToQFont(lf));
    // A positive height covers ascent plus descent, so the pixel size has to be derived from it;
    // whole-pixel sizes may miss by one.
    EXPECT_NEAR(cell.ascent() + cell.descent(), 30, 1);
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    const QFont styled = CQtDC::ToQFont(lf);
    EXPECT_TRUE(styled.bold());
    EXPECT_TRUE(styled.italic());
    EXPECT_TRUE(styled.underline());

    CMemoryDC printer(10, 10);
    printer.SetResolution(300, 300);
    CFont points;
    ASSERT_TRUE(points.CreatePointFont(120, "Arial", &printer));
    // The size is in tenths of a point and a point is 1/72 inch: 12 * 300 / 72 = 50, negative
    // because it is a character height.
    EXPECT_EQ(points.LogFont().lfHeight, -50); // 12 points at 300 dots per inch
    ASSERT_TRUE(points.CreatePointFont(120, "Arial"));
    // Without a device the result corresponds to 96 dots per inch: 12 * 96 / 72 = 16.
    EXPECT_EQ(points.LogFont().lfHeight, -16);
}

TEST_F(QtDCTextTest, GreekTextIsDrawn)
{
    Draw([](CDC& dc) { dc.TextOut(10, 10, CString("Ωμέγα ψ")); });
    EXPECT_GT(InkOf().count, 40);
}

TEST_F(QtDCTextTest, TextsDrawAsThePainterDrawsThemAlsoWhenDrawnAgain)
{
    struct Case {
        const char* text;
        int height;
        int weight;
        BYTE italic;
        BYTE underline;
        int escapement;
    } const cases[] = {
        {"Ωμέγα, άλφα και βήτα", -20, FW_NORMAL, 0, 0, 0},
        {"Bold Italic 123", -17, FW_BOLD, 1, 0, 0},
        {"underlined — and struck", -15, FW_NORMAL, 0, 1, 0},
        {"turned", -18, FW_NORMAL, 0, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LOGFONT lf{};
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        // The underline flag drives strikeout too, so the one underlined case covers both lines.
        lf.lfStrikeOut = c.underline;
        lf.lfEscapement = c.escapement;
        SetFaceName(lf, CString("Liberation Serif"));
        const CString text = CString::FromUtf8(c.text);
        // The painter's own drawing of the text at the same place.
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is compared.
            QPainter painter(&expected);
            // The images are compared pixel for pixel, so smoothing must match as well as
            // position.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            const QFont font = CQtDC::ToQFont(lf);
            painter.setFont(font);
            painter.setPen(Qt::black);
            QTransform turn;
            // Turns about the text origin: Qt applies the last call first, moving (10, 60) to
            // zero, rotating, then moving back.
            turn.translate(10, 60);
            // Escapement counts counterclockwise in tenths of a degree, while Qt's positive angles
            // turn clockwise on screen. An escapement of 300 therefore becomes -30 degrees.
            turn.rotate(-c.escapement / 10.0);
            turn.translate(-10, -60);
            painter.setTransform(turn);
            // drawText takes the baseline, whereas TextOut by default takes the top of the cell,
            // hence the added ascent.
            painter.drawText(QPointF(10, 60 + QFontMetricsF(font).ascent()), text.ToQString());
        }
        // The second round repeats the drawing with a new context and font on a cleared image, so
        // anything kept from the first round must not alter the result.
        for (int round = 0; round < 2; ++round) {
            image.fill(Qt::white);
            {
                CQtDC dc(&image);
                CFont font;
                ASSERT_TRUE(font.CreateFontIndirect(&lf));
                dc.SelectObject(font);
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(10, 60, text);
            }
            EXPECT_EQ(image, expected) << "round " << round;
        }
    }
}

} // namespace
