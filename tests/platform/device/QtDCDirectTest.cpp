// Ellipses, wide segments and straight hairlines drawn straight into a 32-bit
// RGB picture look like the painter's own drawing of them: the same shapes
// drawn once into an RGB picture (drawn directly) and once into a picture
// with alpha (which only the painter draws on) differ only faintly along the
// antialiased edges, hairlines not at all.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/QtDC.h"

namespace {

struct Difference {
    int largest = 0; // the largest channel difference of any pixel
    int marked = 0;  // pixels that differ by more than a faint edge
    int inked = 0;   // pixels the painter changed at all
};

QImage Drawn(QImage::Format format, const std::function<void(CDC&)>& paint)
{
    QImage image(120, 100, format);
    image.fill(QColor(250, 240, 200));
    {
        CQtDC dc(&image);
        paint(dc);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

Difference Compare(const std::function<void(CDC&)>& paint)
{
    const QImage direct = Drawn(QImage::Format_RGB32, paint);
    const QImage painter = Drawn(QImage::Format_ARGB32_Premultiplied, paint);
    const QImage blank = Drawn(QImage::Format_RGB32, [](CDC&) {});
    Difference d;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb a = direct.pixel(x, y);
            const QRgb b = painter.pixel(x, y);
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            d.largest = std::max(d.largest, diff);
            d.marked += diff > 96 ? 1 : 0;
            d.inked += b != blank.pixel(x, y) ? 1 : 0;
        }
    }
    return d;
}

struct ShapeCase {
    const char* name;
    std::function<void(CDC&)> paint;
};

void WithPen(CDC& dc, int width, COLORREF color, int rop, const std::function<void()>& draw)
{
    CPen pen(PS_SOLID, width, color);
    const CPen old = dc.SelectObject(pen);
    dc.SetROP2(rop);
    draw();
    dc.SelectObject(old);
}

TEST(QtDCDirectTest, EllipsesAndWideSegmentsMatchThePainter)
{
    const ShapeCase cases[] = {
        {"circle, two pixels, black", [](CDC& dc) {
             dc.SelectObject(CBrush::Stock(NULL_BRUSH));
             WithPen(dc, 2, RGB(0, 0, 0), R2_COPYPEN, [&] { dc.Ellipse(20, 10, 81, 71); });
         }},
        {"circle, three pixels, coloured and multiplied", [](CDC& dc) {
             dc.SelectObject(CBrush::Stock(NULL_BRUSH));
             WithPen(dc, 3, RGB(0, 128, 255), R2_MASKPEN, [&] { dc.Ellipse(30, 20, 71, 61); });
         }},
        {"flat ellipse, filled, one-pixel frame", [](CDC& dc) {
             CBrush brush(RGB(255, 255, 240));
             dc.SelectObject(brush);
             WithPen(dc, 1, RGB(200, 0, 0), R2_COPYPEN, [&] { dc.Ellipse(5, 30, 115, 61); });
         }},
        {"small point mark", [](CDC& dc) {
             CBrush brush(RGB(255, 255, 240));
             dc.SelectObject(brush);
             WithPen(dc, 1, RGB(0, 0, 0), R2_COPYPEN, [&] { dc.Ellipse(50, 50, 58, 58); });
         }},
        {"tall ellipse, thick frame, inverted pen", [](CDC& dc) {
             dc.SelectObject(CBrush::Stock(NULL_BRUSH));
             WithPen(dc, 6, RGB(255, 255, 0), R2_NOTCOPYPEN, [&] { dc.Ellipse(45, 5, 76, 96); });
         }},
        {"segments, two and five pixels", [](CDC& dc) {
             WithPen(dc, 2, RGB(0, 0, 0), R2_COPYPEN, [&] {
                 dc.MoveTo(10, 90);
                 dc.LineTo(110, 15);
             });
             WithPen(dc, 5, RGB(0, 150, 0), R2_MASKPEN, [&] {
                 dc.MoveTo(15, 20);
                 dc.LineTo(100, 80);
             });
         }},
        {"level and upright segments, odd width", [](CDC& dc) {
             WithPen(dc, 3, RGB(0, 0, 200), R2_COPYPEN, [&] {
                 dc.MoveTo(10, 50);
                 dc.LineTo(110, 50);
                 dc.MoveTo(60, 5);
                 dc.LineTo(60, 95);
             });
         }},
        {"shapes under a clip", [](CDC& dc) {
             dc.IntersectClipRect(30, 20, 90, 80);
             dc.ExcludeClipRect(50, 40, 70, 60);
             dc.SelectObject(CBrush::Stock(NULL_BRUSH));
             WithPen(dc, 4, RGB(120, 0, 120), R2_COPYPEN, [&] {
                 dc.Ellipse(20, 10, 100, 90);
                 dc.MoveTo(0, 0);
                 dc.LineTo(120, 100);
             });
         }},
        {"origin moved", [](CDC& dc) {
             dc.SetWindowOrg(-15, 10);
             dc.SelectObject(CBrush::Stock(NULL_BRUSH));
             WithPen(dc, 2, RGB(0, 0, 0), R2_COPYPEN, [&] {
                 dc.Ellipse(10, 10, 60, 60);
                 dc.MoveTo(0, 80);
                 dc.LineTo(90, 20);
             });
         }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Difference d = Compare(c.paint);
        EXPECT_GT(d.inked, 20);
        EXPECT_LE(d.largest, 160);
        EXPECT_LE(d.marked * 20, d.inked); // at most one pixel in twenty stands out
    }
}

// Level and upright one-pixel lines at whole pixels are filled, not stroked:
// pixel for pixel what the painter draws, whatever the direction, the clip,
// the origin or how far the line runs off the picture.
TEST(QtDCDirectTest, LevelAndUprightHairlinesAreThePaintersPixels)
{
    struct Line {
        int x0, y0, x1, y1;
    };
    const Line lines[] = {{10, 20, 60, 20}, {60, 22, 10, 22}, {30, 5, 30, 90}, {32, 90, 32, 5},
                          {-50, 40, 500, 40}, {70, -20, 70, 300}, {5, 60, 6, 60}, {0, 99, 119, 99},
                          {40, 40, 40, 40}, {10, 10, 50, 30}};
    const struct {
        const char* name;
        COLORREF color;
        int width;
        std::function<void(CDC&)> setUp;
    } settings[] = {
        {"black, no clip", RGB(0, 0, 0), 1, [](CDC&) {}},
        {"cosmetic pen, coloured", RGB(200, 30, 90), 0, [](CDC&) {}},
        {"under a clip with a hole", RGB(0, 90, 0), 1,
         [](CDC& dc) {
             dc.IntersectClipRect(15, 15, 100, 80);
             dc.ExcludeClipRect(25, 18, 45, 50);
         }},
        {"origin moved", RGB(0, 0, 255), 1, [](CDC& dc) { dc.SetWindowOrg(-7, 4); }},
    };
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.name);
        const auto paint = [&](CDC& dc) {
            setting.setUp(dc);
            WithPen(dc, setting.width, setting.color, R2_COPYPEN, [&] {
                for (const Line& l : lines) {
                    dc.MoveTo(l.x0, l.y0);
                    dc.LineTo(l.x1, l.y1);
                }
            });
        };
        const Difference d = Compare(paint);
        EXPECT_GT(d.inked, 200);
        EXPECT_EQ(d.largest, 0);
    }
}

// The insides of rectangles at whole pixels, and solid fills, are filled,
// not painted: pixel for pixel the painter's drawing (with the painter's
// outline, whose corners are covered in part), for any size down to a pixel,
// with and without pen or brush, under a clip with a hole, with the origin
// moved, and past the picture's edges.
TEST(QtDCDirectTest, RectanglesAndSolidFillsAreThePaintersPixels)
{
    const CRect boxes[] = {{10, 10, 60, 40}, {70, 20, 30, 90}, {5, 80, 7, 82}, {90, 5, 91, 6},
                           {100, 50, 101, 95}, {-20, -10, 15, 12}, {95, 70, 400, 300}, {40, 45, 40, 70}};
    const struct {
        const char* name;
        std::function<void(CDC&)> setUp;
    } settings[] = {
        {"plain", [](CDC&) {}},
        {"under a clip with a hole",
         [](CDC& dc) {
             dc.IntersectClipRect(8, 12, 105, 85);
             dc.ExcludeClipRect(25, 18, 45, 50);
         }},
        {"origin moved", [](CDC& dc) { dc.SetWindowOrg(-7, 4); }},
    };
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.name);
        const auto paint = [&](CDC& dc) {
            setting.setUp(dc);
            CBrush brush(RGB(255, 255, 240));
            const CBrush oldBrush = dc.SelectObject(brush);
            WithPen(dc, 1, RGB(0, 0, 0), R2_COPYPEN, [&] {
                for (const CRect& b : boxes)
                    dc.Rectangle(b);
            });
            dc.SelectObject(CBrush::Stock(NULL_BRUSH));
            WithPen(dc, 0, RGB(200, 30, 90), R2_COPYPEN, [&] { dc.Rectangle(12, 50, 50, 75); });
            dc.SelectObject(oldBrush);
            CBrush fill(RGB(0, 128, 0));
            dc.SelectObject(fill);
            dc.SelectObject(CPen::Stock(NULL_PEN));
            dc.Rectangle(62, 60, 80, 70);
            for (const CRect& b : boxes)
                dc.FillSolidRect(CRect(b.left + 3, b.top + 3, b.right - 3, b.bottom - 3), RGB(128, 128, 128));
            dc.FillSolidRect(CRect(110, 90, 100, 80), RGB(192, 192, 192));
            dc.SelectObject(oldBrush);
        };
        const Difference d = Compare(paint);
        EXPECT_GT(d.inked, 2000);
        EXPECT_EQ(d.largest, 0);
    }
}

TEST(QtDCDirectTest, PenlessFilledEllipseLeavesTheOutsideAlone)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CQtDC dc(&image);
        CBrush brush(RGB(0, 0, 255));
        dc.SelectObject(brush);
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.Ellipse(10, 10, 51, 51);
    }
    EXPECT_EQ(image.pixel(30, 30), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(8, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 52), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(12, 12), qRgb(255, 255, 255));
}

} // namespace
