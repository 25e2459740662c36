/*
 * Reads a drawing's objects into plain pixel geometry once and then has QPainter draw that
 * geometry. ShapesOf uses the world-to-device mapping in force when it is called, so a later
 * change of the mapping needs a new call. PaintShapesRounds gets the finished shapes and times
 * PaintShapes on one reused picture, which keeps the reading of the objects out of the measured
 * time.
 */
#include "PainterYardstick.h"

#include <QPainter>
#include <QPen>

#include "core/CmplxPointArrays.h"
#include "core/KindIds.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "platform/WorkerThreads.h"

namespace {

QRectF ScreenRectOf(CMyObj* obj)
{
    CRect r;
    obj->GetScreenRect(&r);
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

QPointF DevicePoint(const Ccmplx& p)
{
    const CPoint d = WorldToDevicePoint(p);
    return QPointF(d.x, d.y);
}

} // namespace

CoresForPainting::CoresForPainting(int cores) { kvl_workers::SetThreadCount(cores); }

// Sets 0 again, not the count in force at construction: if two of these overlap, the end of the
// inner one lifts the outer one's limit as well.
CoresForPainting::~CoresForPainting() { kvl_workers::SetThreadCount(0); }

PixelShapes ShapesOf(const CObList& objects)
{
    PixelShapes shapes;
    for (CMyObj* obj : ObjectListToVector(objects)) {
        if (obj->m_kind == kSegment)
            shapes.segments.emplace_back(DevicePoint(obj->GetPoint(0)), DevicePoint(obj->GetPoint(1)));
        else if (obj->m_kind == kCircle)
            shapes.circles.push_back(ScreenRectOf(obj));
        else if (obj->m_kind == kPoint)
            shapes.points.push_back(ScreenRectOf(obj));
    }
    return shapes;
}

void PaintShapes(QImage& picture, const PixelShapes& shapes, bool antialiased)
{
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(shapes.segments.data(), static_cast<int>(shapes.segments.size()));
    for (const QRectF& r : shapes.circles)
        painter.drawEllipse(r);
    // The circles above need the empty brush; from here on the ellipses are filled, for the
    // points.
    painter.setBrush(Qt::black);
    for (const QRectF& r : shapes.points)
        painter.drawEllipse(r);
}

void PaintShapesRounds(benchmark::State& state, const PixelShapes& shapes, int width, int height, bool antialiased)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        PaintShapes(picture, shapes, antialiased);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["shapes"] = static_cast<double>(shapes.Count());
}
