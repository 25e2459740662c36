#pragma once
// A drawing context that draws nothing and records every call, for tests:
// the operation's name ("LineTo", "Ellipse", "TextOut", "SetROP2", ...), its
// logical points (a rectangle as its top-left and bottom-right corners), its
// text, its value (mode, colour, format or raster operation) and the state in
// force when it was made. The state follows the calls as on a real device
// (positions, saved states, clipping, transforms).
//
// The lines that text calls put on the device are recorded too, as "TextLine"
// with the line's reference point and the alignment as value (DrawText
// draws its lines at their top-left corners, so its layout shows there).
//
// Text uses a fixed metric so measurements are deterministic: the cell
// height is the font's |lfHeight| (13 when 0), the ascent four fifths of it,
// and every character is half the cell height wide (at least 1).
#include <string>
#include <vector>

#include "platform/DC.h"

class CRecordingDC : public CDC {
public:
    struct Record {
        std::string op;
        std::vector<CPoint> points;
        CString text;
        long long value = 0;
        CPen pen;
        CBrush brush;
        CFont font;
        int rop2 = R2_COPYPEN;
        COLORREF textColor = 0;
        int bkMode = OPAQUE;
        bool inPath = false;

        // "Ellipse (0,0) (10,10) pen=0/1/RGB(0,0,0) brush=0/RGB(255,255,255) rop2=13"
        std::string Describe() const;
    };

    explicit CRecordingDC(int width = 1000, int height = 1000);

    void SetPrinting(bool printing) { SetPrintingFlag(printing); }

    std::vector<Record> records;

    // The names of the recorded operations, in order.
    std::vector<std::string> Ops() const;
    // Records of one operation, in order.
    std::vector<Record> Find(const std::string& op) const;
    int Count(const std::string& op) const;
    void Clear() { records.clear(); }

protected:
    void OnCall(const Call& call) override;
    void RenderPath(const QPainterPath&, bool, bool) override {}
    void RenderArea(const QPainterPath&, const CBrush&, DWORD) override {}
    void RenderText(int x, int y, const CString& text) override;
    CSize MeasureText(const CString& text) const override;
    void MeasureFont(TEXTMETRIC& metrics) const override;
    void RenderPixel(int, int, COLORREF) override {}
    COLORREF ReadPixel(int, int) const override { return CLR_INVALID; }
    bool RenderImage(const CRect&, const QImage&, const CRect&, DWORD) override { return true; }
    CSize DeviceSize() const override { return m_size; }

private:
    CSize m_size;
};
