#pragma once
// A context that answers a device's capabilities and draws nothing: what a
// print job reads before the first page is begun (resolution and page size),
// so that a job that cannot go on leaves no output behind.
#include "platform/DC.h"

class CInfoDC : public CDC {
public:
    // dpiX and dpiY: LOGPIXELSX and LOGPIXELSY; width and height: HORZRES
    // and VERTRES, in device pixels.
    CInfoDC(int dpiX, int dpiY, int width, int height, bool printing);

protected:
    void RenderPath(const QPainterPath&, bool, bool) override {}
    void RenderArea(const QPainterPath&, const CBrush&, DWORD) override {}
    void RenderText(int, int, const CString&) override {}
    CSize MeasureText(const CString&) const override { return CSize(0, 0); }
    void MeasureFont(TEXTMETRIC& metrics) const override { metrics = TEXTMETRIC{}; }
    void RenderPixel(int, int, COLORREF) override {}
    COLORREF ReadPixel(int, int) const override { return 0; }
    bool RenderImage(const CRect&, const QImage&, const CRect&, DWORD) override { return false; }
    CSize DeviceSize() const override { return CSize(m_width, m_height); }
    int DeviceCaps(int index) const override;

private:
    int m_dpiX;
    int m_dpiY;
    int m_width;
    int m_height;
};
