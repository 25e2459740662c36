#pragma once
// The drawing context over QPainter: a widget, a QImage, a printer or any
// other paint device. Antialiasing is on, except for the raster modes that
// combine pen and screen bit by bit (XOR and the like), which must erase
// exactly what they drew when drawn twice. R2_MASKPEN multiplies the pen's
// colour into the picture, which keeps antialiasing and equals the bitwise
// AND for black, white and the primary colours.
#include <QFont>
#include <QRegion>
#include <QRgb>
#include <QTransform>
#include <memory>

#include "platform/DC.h"

class QPaintDevice;
class QPainter;
namespace kvl_raster {
class BandedShapes;
}

class CQtDC : public CDC {
public:
    // Paints on device from now until destruction.
    explicit CQtDC(QPaintDevice* device);
    // Paints with an active painter (a widget's paint event, a print job);
    // the painter's transform and clip stand for the device, and its state
    // is given back at destruction.
    explicit CQtDC(QPainter* painter);
    ~CQtDC() override;

    void SetPrinting(bool printing) { SetPrintingFlag(printing); }
    // LOGPIXELSX and LOGPIXELSY; the device's own until set.
    void SetResolution(int dpiX, int dpiY);
    QPainter* Painter() const { return m_painter; }
    // The device painted on.
    const QPaintDevice* Device() const { return m_device; }

    // On a picture under a mapping that only shifts by whole pixels, the
    // pixels of draw are kept and drawn again; see CDC.
    void DrawThroughPicture(CDrawnPicture& picture, const CRect& rect, const std::string& key,
                            const std::function<void(CDC*)>& draw) override;

    // Until LayDeferredShapes, the shapes drawn straight into a picture
    // (ellipses, segments, whole-pixel fills) are kept, and laid band by
    // band of rows (QtDCRasterBands.h), by helper threads while more are
    // drawn, all of them before anything the painter draws, before the
    // picture is read and at the end: it ends the same, pixel for pixel.
    // Nothing changes on other devices.
    void DeferShapes();
    void LayDeferredShapes();

    // The Qt font a LOGFONT stands for (pixel size from the height).
    static QFont ToQFont(const LOGFONT& logFont);

protected:
    void RenderPath(const QPainterPath& path, bool stroke, bool fill) override;
    bool RenderLine(const QPointF& from, const QPointF& to) override;
    bool RenderPathLine(const QPointF& from, const QPointF& to, bool stroke, bool fill) override;
    void RenderArea(const QPainterPath& path, const CBrush& brush, DWORD rop) override;
    bool RenderEllipse(const QRectF& deviceBox) override;
    void RenderText(int x, int y, const CString& text) override;
    CSize MeasureText(const CString& text) const override;
    void MeasureFont(TEXTMETRIC& metrics) const override;
    void RenderPixel(int xDevice, int yDevice, COLORREF color) override;
    COLORREF ReadPixel(int xDevice, int yDevice) const override;
    bool RenderImage(const CRect& dest, const QImage& image, const CRect& src, DWORD rop) override;
    const QImage* SourceImage() const override;
    CSize DeviceSize() const override;
    int DeviceCaps(int index) const override;

private:
    bool Begin(); // transform and clip for an operation; false when nothing can be drawn
    void LayKeptShapes() const; // the deferred ones, deferring on
    // The picture that ellipses and wide segments are drawn on without the
    // painter (QtDCRaster.h), or null when they go through the painter.
    QImage* DirectTarget();
    // Fills pixels of image in the clip, or keeps them to be filled.
    void FillDirectPixels(QImage& image, const QRect& pixels, QRgb color);
    bool FillStraightHairline(QPointF from, QPointF to, const CPen& pen);
    bool FillWholeRectangle(const QPainterPath& path);
    bool FillWholeArea(const QPainterPath& path, COLORREF color);
    bool SetRasterMode(int rop2, bool& invertColor, COLORREF& forcedColor, bool& forced);
    const QFont& CurrentQFont() const;

    std::unique_ptr<kvl_raster::BandedShapes> m_deferred;
    std::unique_ptr<QPainter> m_owned;
    QPainter* m_painter = nullptr;
    QPaintDevice* m_device = nullptr;
    QTransform m_base;
    bool m_hasBaseClip = false;
    QRegion m_baseClip;
    int m_dpiX = 96;
    int m_dpiY = 96;
    mutable LOGFONT m_fontKey{};
    mutable QFont m_font;
    mutable bool m_fontValid = false;
};

namespace kvl_dc {
// Holds the picture of a memory context; constructed before the painter.
struct OwnedImage {
    OwnedImage(int width, int height, COLORREF background);
    ~OwnedImage();
    std::unique_ptr<QImage> image;
};
} // namespace kvl_dc

// An off-screen picture (32-bit RGB) to draw into and copy from (BitBlt into
// another context). Sizes below 1 count as 1.
class CMemoryDC : private kvl_dc::OwnedImage, public CQtDC {
public:
    CMemoryDC(int width, int height, COLORREF background = RGB(255, 255, 255));
    // With the resolution and printing flag of like.
    CMemoryDC(const CDC& like, int width, int height, COLORREF background = RGB(255, 255, 255));
    const QImage& GetImage() const { return *image; }
};
