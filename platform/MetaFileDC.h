#pragma once
// A drawing context that records what is drawn on it as an enhanced
// metafile: every line, shape, path, area, text, pixel and picture becomes
// the standard record of it in device pixels, preceded by the records that
// create and select its pen, brush and font and set its text colour, mode
// and alignment when those changed. Curves arrive flattened by the context
// (ellipses and straight lines keep their own records).
//
// The header's reference device is a hundred times the picture, its pixels
// and its millimetres both whole numbers, so that a reader maps the frame
// onto exactly the pixels the writer drew.
#include <memory>
#include <vector>

#include "platform/DC.h"
#include "platform/EnhMetaFile.h"

class CMetaFileDC : public CDC {
public:
    // frame: the picture's rectangle in 0.01 mm, pixels its size on the
    // device, whose pixels are counted from the frame's top-left; dpi the
    // resolution the drawing takes its fonts and marks from.
    CMetaFileDC(const CRect& frame, CSize pixels, const CString& description, int dpiX = 96, int dpiY = 96);
    ~CMetaFileDC() override;

    // The finished metafile; after it the context records nothing more.
    std::unique_ptr<CEnhMetaFile> Close();
    int RecordCount() const { return m_records; }

protected:
    void RenderPath(const QPainterPath& path, bool stroke, bool fill) override;
    void RenderArea(const QPainterPath& path, const CBrush& brush, DWORD rop) override;
    bool RenderEllipse(const QRectF& deviceBox) override;
    bool RenderLine(const QPointF& from, const QPointF& to) override;
    void RenderText(int x, int y, const CString& text) override;
    CSize MeasureText(const CString& text) const override;
    void MeasureFont(TEXTMETRIC& metrics) const override;
    void RenderPixel(int xDevice, int yDevice, COLORREF color) override;
    COLORREF ReadPixel(int, int) const override { return CLR_INVALID; }
    bool RenderImage(const CRect& dest, const QImage& image, const CRect& src, DWORD rop) override;
    CSize DeviceSize() const override { return m_size; }
    int DeviceCaps(int index) const override;

private:
    struct Emitted;

    // Starts a record; EndRecord sets its size.
    std::size_t BeginRecord(DWORD type);
    void EndRecord(std::size_t start);
    void Include(int x, int y);
    void SelectPen(const CPen& pen);
    void SelectBrush(const CBrush& brush);
    void SelectFont(const LOGFONT& font);
    // A record of one DWORD.
    void WriteDWordRecord(DWORD type, DWORD value);
    void SetDWordState(DWORD type, DWORD value, DWORD& emitted, bool& known);
    // Selects the object just created in slot and deletes the one selected
    // before (selected, which becomes slot).
    void SelectCreated(DWORD slot, int& selected);
    void WritePolys(DWORD type, const std::vector<std::vector<CPoint>>& polys);

    CRect m_frame;
    CString m_description;
    int m_dpiX;
    int m_dpiY;
    CSize m_size;
    std::vector<BYTE> m_bytes; // the records after the header
    int m_records = 0;
    bool m_closed = false;
    bool m_anyBounds = false;
    CRect m_bounds;
    std::unique_ptr<Emitted> m_emitted;
};
