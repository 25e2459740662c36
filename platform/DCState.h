#pragma once
// The state behind CDC, shared by the files that implement it.
#include <QPainterPath>
#include <cmath>
#include <QRegion>
#include <QTransform>
#include <vector>

#include "platform/DC.h"

struct CDC::State {
    CPen pen = CPen::Stock(BLACK_PEN);
    CBrush brush = CBrush::Stock(WHITE_BRUSH);
    CFont font = CFont::Stock(SYSTEM_FONT);
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    int graphicsMode = GM_COMPATIBLE;
    CPoint position;
    CPoint windowOrg;
    CPoint viewportOrg;
    XFORM world = kIdentityXform;
    bool hasClip = false;
    QRegion clip; // device pixels
};

struct CDC::Impl {
    State state;
    std::vector<State> saved;
    bool inPath = false;     // between BeginPath and EndPath
    bool pathReady = false;  // ended, waiting to be stroked or filled
    bool figureOpen = false; // a LineTo continues the current figure
    QPainterPath path;       // device pixels, with the points below

    // Most paths are one move and one line (a segment drawn through a path):
    // until anything else is added, their points wait here and the painter
    // path, which costs allocations, is not made. MakePath makes it, the
    // very path the painter path's own moveTo and lineTo make.
    int pendingPoints = 0; // 0; 1: a move to pending[0]; 2: and a line to pending[1]
    QPointF pending[2];

    // The painter path ignores points it cannot hold; those go to it.
    static bool Holdable(const QPointF& p)
    {
        return std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e128 && std::fabs(p.y()) < 1e128;
    }

    void PathMoveTo(const QPointF& p)
    {
        if (pendingPoints <= 1 && path.elementCount() == 0 && Holdable(p)) {
            pending[0] = p; // a move after a move takes its place
            pendingPoints = 1;
            return;
        }
        MakePath();
        path.moveTo(p);
    }

    void PathLineTo(const QPointF& p)
    {
        if (pendingPoints == 1 && Holdable(p)) {
            if (p == pending[0]) // a line to where the figure stands adds nothing
                return;
            pending[1] = p;
            pendingPoints = 2;
            return;
        }
        MakePath();
        path.lineTo(p);
    }

    QPainterPath& MakePath()
    {
        if (pendingPoints > 0) {
            path.moveTo(pending[0]);
            if (pendingPoints == 2)
                path.lineTo(pending[1]);
            pendingPoints = 0;
        }
        return path;
    }

    void ClearPath()
    {
        path = QPainterPath();
        pendingPoints = 0;
    }
};

namespace kvl_dc {

QTransform ToQTransform(const XFORM& x);
XFORM ToXform(const QTransform& t);
bool IsIdentity(const XFORM& x);
// The device rectangle [left, right) x [top, bottom) of a logical rectangle.
QPainterPath RectPath(const QTransform& toDevice, const RECT& r);
// The device pixels of a logical rectangle, for clipping. A turned rectangle
// far larger than the device (of device's size; empty: unknown) is cut to the
// device first, as Qt makes no region of a polygon far taller than a picture.
QRegion DeviceRegionOf(const QTransform& toDevice, int left, int top, int right, int bottom, const CSize& device);
enum ClipMode { clipAnd, clipDiff };

} // namespace kvl_dc
