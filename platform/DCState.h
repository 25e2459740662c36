#pragma once
// The state behind CDC, shared by the files that implement it.
#include <QPainterPath>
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
    QPainterPath path;       // device pixels
};

namespace kvl_dc {

QTransform ToQTransform(const XFORM& x);
XFORM ToXform(const QTransform& t);
bool IsIdentity(const XFORM& x);
// The device rectangle [left, right) x [top, bottom) of a logical rectangle.
QPainterPath RectPath(const QTransform& toDevice, const RECT& r);
// The device pixels of a logical rectangle, for clipping.
QRegion DeviceRegionOf(const QTransform& toDevice, int left, int top, int right, int bottom);
enum ClipMode { clipAnd, clipDiff };

} // namespace kvl_dc
