// A path that is one move and one line keeps its two points instead of a
// painter path until anything else joins it. What the device is given, and
// the picture, must be what the painter path made at once gives: the same
// elements for the device's RenderPath whenever it does not draw the line
// itself, the same pixels always.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>
#include <functional>
#include <string>
#include <vector>

#include "platform/QtDC.h"

namespace {

// A picture context that hands RenderPath's paths to the test as well.
class PathRecordingDC : public CQtDC {
public:
    explicit PathRecordingDC(QImage* image) : CQtDC(image) {}

    // What BeginPath ... StrokePath gives RenderPath, given directly.
    void RenderDirectly(const QPainterPath& path, bool stroke, bool fill) { CQtDC::RenderPath(path, stroke, fill); }

    std::vector<QPainterPath> paths;

protected:
    void RenderPath(const QPainterPath& path, bool stroke, bool fill) override
    {
        paths.push_back(path);
        CQtDC::RenderPath(path, stroke, fill);
    }
};

std::string PathElements(const QPainterPath& path)
{
    std::string s;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        s += (e.isMoveTo() ? "M" : e.isLineTo() ? "L" : "C") + std::to_string(e.x) + "," + std::to_string(e.y) + " ";
    }
    return s;
}

struct PathPenCase {
    const char* name;
    int style;
    int width;
    int rop;
    QImage::Format format;
};

const PathPenCase kPathPens[] = {
    {"one pixel", PS_SOLID, 1, R2_COPYPEN, QImage::Format_RGB32},
    {"two pixels", PS_SOLID, 2, R2_COPYPEN, QImage::Format_RGB32},
    {"three pixels, multiplied", PS_SOLID, 3, R2_MASKPEN, QImage::Format_RGB32},
    {"dashed", PS_DASH, 1, R2_COPYPEN, QImage::Format_RGB32},
    {"no pen", PS_NULL, 1, R2_COPYPEN, QImage::Format_RGB32},
    {"xor, by the painter", PS_SOLID, 2, R2_XORPEN, QImage::Format_RGB32},
    {"on a picture the raster does not take", PS_SOLID, 2, R2_COPYPEN, QImage::Format_ARGB32_Premultiplied},
};

struct PathFigureCase {
    const char* name;
    // The calls between BeginPath and EndPath, and the device path they make
    // (window origin (5, 3), so device = logical - (5, 3)).
    std::function<void(CDC&)> trace;
    std::function<void(QPainterPath&)> expected;
};

const PathFigureCase kPathFigures[] = {
    {"a line", [](CDC& dc) { dc.MoveTo(10, 12); dc.LineTo(70, 55); },
     [](QPainterPath& p) { p.moveTo(5, 9); p.lineTo(65, 52); }},
    {"a level line", [](CDC& dc) { dc.MoveTo(10, 40); dc.LineTo(80, 40); },
     [](QPainterPath& p) { p.moveTo(5, 37); p.lineTo(75, 37); }},
    {"a move after a move", [](CDC& dc) { dc.MoveTo(1, 1); dc.MoveTo(20, 30); dc.LineTo(60, 10); },
     [](QPainterPath& p) { p.moveTo(1 - 5, 1 - 3); p.moveTo(15, 27); p.lineTo(55, 7); }},
    {"a line from the current position", [](CDC& dc) { dc.LineTo(50, 70); },
     [](QPainterPath& p) { p.moveTo(25 - 5, 25 - 3); p.lineTo(45, 67); }},
    {"a line to where it starts", [](CDC& dc) { dc.MoveTo(30, 30); dc.LineTo(30, 30); },
     [](QPainterPath& p) { p.moveTo(25, 27); p.lineTo(25, 27); }},
    {"a move alone", [](CDC& dc) { dc.MoveTo(30, 30); }, [](QPainterPath& p) { p.moveTo(25, 27); }},
    {"two lines", [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(80, 20); dc.LineTo(40, 70); },
     [](QPainterPath& p) { p.moveTo(5, 7); p.lineTo(75, 17); p.lineTo(35, 67); }},
    {"a closed line", [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(80, 60); dc.CloseFigure(); },
     [](QPainterPath& p) { p.moveTo(5, 7); p.lineTo(75, 57); p.closeSubpath(); }},
    {"a line and then a rectangle", [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(80, 60); dc.Rectangle(20, 20, 40, 50); },
     [](QPainterPath& p) {
         // The rectangle's figure leaves out its right and bottom edges.
         p.moveTo(5, 7);
         p.lineTo(75, 57);
         QPainterPath box(QPointF(15, 17));
         box.lineTo(34, 17);
         box.lineTo(34, 46);
         box.lineTo(15, 46);
         box.closeSubpath();
         p.addPath(box);
     }},
    {"a line and a polyline after it",
     [](CDC& dc) {
         dc.MoveTo(10, 10);
         dc.LineTo(80, 60);
         const POINT more[] = {{20, 70}, {5, 40}};
         dc.PolylineTo(more, 2);
     },
     [](QPainterPath& p) {
         p.moveTo(5, 7);
         p.lineTo(75, 57);
         QPainterPath more(QPointF(75, 57));
         more.lineTo(15, 67);
         more.lineTo(0, 37);
         p.connectPath(more);
     }},
};

TEST(DCPathLineTest, APathOfOneLineIsDrawnAsItsPainterPath)
{
    for (const PathPenCase& pen : kPathPens) {
        for (const PathFigureCase& figure : kPathFigures) {
            for (int ending = 0; ending < 2; ++ending) {
                const bool fill = ending == 1;
                SCOPED_TRACE(std::string(pen.name) + ", " + figure.name + (fill ? ", stroked and filled" : ""));
                QImage traced(90, 80, pen.format);
                traced.fill(QColor(250, 230, 200));
                QImage direct = traced.copy();
                QPainterPath expected;
                figure.expected(expected);
                {
                    PathRecordingDC dc(&traced);
                    dc.SetWindowOrg(5, 3);
                    dc.SelectObject(CPen(pen.style, pen.width, RGB(20, 60, 200)));
                    dc.SelectObject(CBrush(RGB(0, 160, 0)));
                    dc.SetROP2(pen.rop);
                    dc.MoveTo(25, 25);
                    dc.BeginPath();
                    figure.trace(dc);
                    dc.EndPath();
                    ASSERT_TRUE(fill ? dc.StrokeAndFillPath() : dc.StrokePath());
                    EXPECT_FALSE(dc.StrokePath()); // used up
                    // Given to RenderPath at all, the path is the painter's own.
                    for (const QPainterPath& given : dc.paths)
                        EXPECT_EQ(PathElements(given), PathElements(expected));
                }
                {
                    PathRecordingDC dc(&direct);
                    dc.SelectObject(CPen(pen.style, pen.width, RGB(20, 60, 200)));
                    dc.SelectObject(CBrush(RGB(0, 160, 0)));
                    dc.SetROP2(pen.rop);
                    dc.RenderDirectly(expected, true, fill);
                }
                EXPECT_TRUE(traced == direct);
            }
        }
    }
}

TEST(DCPathLineTest, AnAbandonedPathLeavesNothingForTheNext)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    PathRecordingDC dc(&image);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc.BeginPath();
    dc.MoveTo(2, 2);
    dc.LineTo(30, 30);
    dc.AbortPath();
    EXPECT_FALSE(dc.StrokePath());
    dc.BeginPath();
    dc.MoveTo(5, 30);
    dc.EndPath();
    ASSERT_TRUE(dc.StrokePath());
    ASSERT_EQ(dc.paths.size(), 1U);
    EXPECT_EQ(PathElements(dc.paths[0]), "M5.000000,30.000000 ");
    QImage blank(40, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(image == blank);
}

} // namespace
