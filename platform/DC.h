#pragma once
// The drawing context the figures draw on, with the device context's rules:
// logical coordinates in pixels (MM_TEXT) mapped to the device through the
// world transform (advanced graphics mode only) and the window and viewport
// origins; selected pen, brush and font; raster mode; paths; clipping; saved
// states.
//
// Shapes keep the device context's geometry: Rectangle and Ellipse cover
// their bounding box without its right and bottom edges, are filled with the
// brush and outlined with the pen; Arc, Pie and Chord run from the start point's
// direction to the end point's, counter-clockwise unless SetArcDirection says
// otherwise; between BeginPath and EndPath the shape calls build the path
// instead of drawing.
//
// CDC keeps the state and turns every call into device geometry; the
// implementations (CQtDC painting with QPainter, CRecordingDC recording the
// calls for tests) render it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/GdiObjects.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class QImage;
class QPainterPath;
class QPointF;
class QRectF;
class QRegion;
class QTransform;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_HORIZONTAL_MASK = 6;
constexpr UINT TA_VERTICAL_MASK = 24;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Raster modes of pens and brushes (SetROP2).
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Raster operations of block transfers.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Polygon fill modes, arc directions, graphics and mapping modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
constexpr int MM_TEXT = 1;
constexpr DWORD MWT_IDENTITY = 1;
constexpr DWORD MWT_LEFTMULTIPLY = 2;
constexpr DWORD MWT_RIGHTMULTIPLY = 3;

// Clip region kinds returned by the clip calls.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Device capabilities.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// The pixels a drawing function painted, kept with the key they were painted
// for (see CDC::DrawThroughPicture). A copy starts empty.
class CDrawnPicture {
public:
    CDrawnPicture();
    CDrawnPicture(const CDrawnPicture&);
    CDrawnPicture& operator=(const CDrawnPicture&);
    ~CDrawnPicture();
    void Clear();
    bool IsEmpty() const;

    struct Kept;
    std::unique_ptr<Kept> m_kept;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // --- Objects. Selecting returns the object selected before; selecting
    // an object that was never created changes nothing.
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    CFont SelectObject(const CFont& font);
    const CPen& GetCurrentPen() const;
    const CBrush& GetCurrentBrush() const;
    const CFont& GetCurrentFont() const;

    // --- Colours and modes; each setter returns the previous value.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode); // TRANSPARENT or OPAQUE
    int GetBkMode() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode); // ALTERNATE or WINDING
    int GetPolyFillMode() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    int SetMapMode(int mode); // only MM_TEXT; others are refused (0)
    int GetMapMode() const;

    // --- Coordinates.
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(const POINT& p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(const POINT& p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    // The world transform applies in GM_ADVANCED only; returning to
    // GM_COMPATIBLE needs the identity transform (else 0 and no change).
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const;
    bool SetWorldTransform(const XFORM& xform);
    bool GetWorldTransform(XFORM* xform) const;
    bool ModifyWorldTransform(const XFORM* xform, DWORD mode);
    // Logical <-> device points, rounded to the nearest pixel.
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;

    // --- Lines and shapes (logical coordinates).
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(const POINT& p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    bool LineTo(int x, int y);
    bool LineTo(const POINT& p) { return LineTo(p.x, p.y); }
    bool Polyline(const POINT* points, int count);
    bool PolylineTo(const POINT* points, int count);
    bool PolyPolyline(const POINT* points, const DWORD* counts, int polylines);
    // count = 3n + 1: a start point, then two control points and an end point
    // for every piece. PolyBezierTo starts at the current position (count = 3n).
    bool PolyBezier(const POINT* points, int count);
    bool PolyBezierTo(const POINT* points, int count);
    bool Polygon(const POINT* points, int count);
    bool PolyPolygon(const POINT* points, const int* counts, int polygons);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const RECT& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // The elliptic arc in the bounding box from the ray towards start to the
    // ray towards end; start on the ray of end gives the whole ellipse.
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Arc(const RECT& r, const POINT& start, const POINT& end);
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Pie(const RECT& r, const POINT& start, const POINT& end);
    bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Chord(const RECT& r, const POINT& start, const POINT& end);

    // --- Areas: fills that use neither the pen nor the raster mode.
    void FillSolidRect(const RECT& r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillRect(const RECT& r, const CBrush& brush);
    void FrameRect(const RECT& r, const CBrush& brush); // one unit wide
    void InvertRect(const RECT& r);
    void DrawFocusRect(const RECT& r); // inverted frame: a second call erases it
    // PATCOPY, PATINVERT (current brush), DSTINVERT, BLACKNESS, WHITENESS.
    bool PatBlt(int x, int y, int width, int height, DWORD rop);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(const POINT& p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    // CLR_INVALID outside the device, outside the clip or without pixels.
    COLORREF GetPixel(int x, int y) const;

    // --- Paths.
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    bool CloseFigure();
    bool StrokePath();
    bool FillPath(); // open figures are closed
    bool StrokeAndFillPath();
    bool IsInPath() const; // between BeginPath and EndPath

    // --- Text. TextOut takes the alignment, text colour, background mode
    // and colour, and the font's escapement. The const char* forms take
    // Windows-1253 bytes as they are; count < 0 means up to the terminator.
    bool TextOut(int x, int y, const CString& text);
    bool TextOut(int x, int y, const char* text, int count);
    // DT_ formats; returns the height of the text (with DT_VCENTER or
    // DT_BOTTOM, the offset from the top of rect to the bottom of the text).
    // DT_CALCRECT measures only: rect's right and bottom are set to hold the
    // text. '&' marks nothing and is dropped unless DT_NOPREFIX ("&&" is '&').
    int DrawText(const CString& text, LPRECT rect, UINT format);
    int DrawText(const char* text, int count, LPRECT rect, UINT format);
    // Width and height (ascent + descent) in the selected font.
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    bool GetTextMetrics(TEXTMETRIC* metrics) const;

    // --- Clipping. Rectangles of IntersectClipRect and ExcludeClipRect are
    // logical; SelectClipRect takes device coordinates (null: no clipping).
    // Each returns the kind of the resulting region.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT& r) { return IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT& r) { return ExcludeClipRect(r.left, r.top, r.right, r.bottom); }
    int SelectClipRect(const RECT* deviceRect);
    // The logical bounds of what can be drawn (the whole device without clip).
    int GetClipBox(LPRECT rect) const;
    bool PtVisible(int x, int y) const;
    bool RectVisible(const RECT& r) const;

    // --- Saved states: pen, brush, font, colours, modes, alignment,
    // position, origins, world transform and clip. SaveDC returns the state's
    // number (from 1); RestoreDC takes it, or -1 for the latest.
    int SaveDC();
    bool RestoreDC(int saved);

    // --- Pictures. Copies a block of src (logical coordinates of each) into
    // this context; the source must be an image (CMemoryDC, or a CQtDC on a
    // QImage). SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY; the
    // operations without a source act as PatBlt.
    bool BitBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, DWORD rop);
    bool StretchBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, DWORD rop);
    // Draws the part src (image pixels; null: all of it) of image stretched
    // into dest (logical).
    bool DrawImage(const RECT& dest, const QImage& image, const RECT* src = nullptr, DWORD rop = SRCCOPY);

    // draw paints inside rect (logical) with this context's text colour,
    // background mode and colour and text alignment, and selects its own
    // fonts (no pens, brushes or raster modes of this context). A context
    // that keeps pixels paints it once into picture and then draws the kept
    // pixels again while key is the same; the others (metafiles, printers,
    // records, rotated or scaled mappings) call draw. The key names all that
    // draw paints but its place: pictures of one key are painted once and
    // shared, so that many objects showing the same texts paint them once.
    virtual void DrawThroughPicture(CDrawnPicture& picture, const CRect& rect, const std::string& key,
                                    const std::function<void(CDC*)>& draw);

    // --- Device.
    int GetDeviceCaps(int index) const;
    bool IsPrinting() const { return m_printing; }
    CSize GetDeviceSize() const { return DeviceSize(); }

protected:
    // What a device renders. Paths are in device pixels with pixel corners at
    // integers; a device strokes odd pen widths half a pixel down and right so
    // that one-pixel lines cover whole pixels.
    virtual void RenderPath(const QPainterPath& path, bool stroke, bool fill) = 0;
    virtual void RenderArea(const QPainterPath& path, const CBrush& brush, DWORD rop) = 0;
    // An ellipse filled and outlined with the current brush and pen, its box in
    // device pixels, axis-aligned: a device may draw it without a path. False
    // sends it to RenderPath.
    virtual bool RenderEllipse(const QRectF& /*deviceBox*/) { return false; }
    // A straight line with the current pen, its ends in device pixels: a
    // device may draw it without a path. False sends it to RenderPath.
    virtual bool RenderLine(const QPointF& /*deviceFrom*/, const QPointF& /*deviceTo*/) { return false; }
    // A stored path that is one straight line (a move and a line), stroked or
    // filled: a device may draw it as RenderPath would draw that path,
    // without the path. False makes the path and sends it to RenderPath.
    virtual bool RenderPathLine(const QPointF& /*deviceFrom*/, const QPointF& /*deviceTo*/, bool /*stroke*/,
                                bool /*fill*/)
    {
        return false;
    }
    // One line of text at the logical reference point with the current
    // alignment (never TA_UPDATECP), colours, background mode and font.
    virtual void RenderText(int x, int y, const CString& text) = 0;
    virtual CSize MeasureText(const CString& text) const = 0;
    virtual void MeasureFont(TEXTMETRIC& metrics) const = 0;
    virtual void RenderPixel(int xDevice, int yDevice, COLORREF color) = 0;
    virtual COLORREF ReadPixel(int xDevice, int yDevice) const = 0;
    // dest in logical coordinates, src in image pixels.
    virtual bool RenderImage(const CRect& dest, const QImage& image, const CRect& src, DWORD rop) = 0;
    // The image this context paints on, for block transfers; null when none.
    virtual const QImage* SourceImage() const { return nullptr; }
    virtual CSize DeviceSize() const = 0;
    virtual int DeviceCaps(int index) const;

    // Call tracing for the recording context: when enabled, every public
    // drawing, path, text, clip, state and mode call reaches OnCall before it
    // takes effect.
    struct Call {
        const char* op;
        std::vector<CPoint> points;
        CString text;
        long long value = 0; // a mode, colour, format or raster operation
    };
    void EnableCallTracing() { m_tracing = true; }
    virtual void OnCall(const Call& /*call*/) {}

    void SetPrintingFlag(bool printing) { m_printing = printing; }
    // The state devices render with.
    QTransform LogicalToDevice() const;
    // LogicalToDevice().map of one point, without making the transform when
    // there is no world transform (lines are drawn by the thousand).
    QPointF LogicalPointToDevice(double x, double y) const;
    const QRegion* DeviceClip() const; // null: no clipping

private:
    struct State;
    struct Impl;

    void Trace(const char* op, std::vector<CPoint> points = {}, long long value = 0,
               const CString& text = CString());
    // A traced setter of a mode whose values run from lowest to highest: the
    // mode before, or 0 and no change for a value outside them.
    int ChangeMode(const char* op, int& slot, int mode, int lowest, int highest);
    // A traced setter of an origin; the origin before.
    CPoint ChangeOrigin(const char* op, CPoint& origin, int x, int y);
    bool DrawShape(const QPainterPath& logicalPath, bool stroke, bool fill);
    // Polyline and Polygon (closed), PolyPolyline and PolyPolygon (closed).
    bool DrawPolyline(const char* op, const POINT* points, int count, bool closed);
    template <typename Count>
    bool DrawFigures(const char* op, const POINT* points, const Count* counts, int figures, bool closed);
    // Draws a path that starts at the current position and moves the position
    // to end; between BeginPath and EndPath it continues the open figure.
    bool DrawFromPosition(const QPainterPath& logicalPath, const POINT& end);
    // Arc, Pie and Chord: op names the call for tracing.
    bool DrawArc(const char* op, int kind, const RECT& box, const POINT& start, const POINT& end);
    void AddToPath(const QPainterPath& devicePath, bool joinCurrent);
    bool RenderStoredPath(bool stroke, bool fill);
    int ClipKind() const;
    void ApplyClip(const QRegion& deviceRegion, int mode);
    int LayoutAndDrawText(const CString& text, LPRECT rect, UINT format);

    std::unique_ptr<Impl> m_impl;
    bool m_tracing = false;
    bool m_printing = false;
};
