#pragma once
#include <optional>

// The one process-wide record of resolutions: the screen's as measured on a
// view, the output device's, and which of the two is in force. Sizes kept in
// screen terms (fonts, point marks, paddings) are turned into pixels of the
// device in force through it.
class CView;
class CDC;

class CResolution {
public:
    CResolution(int outX, int outY, int size);
    virtual ~CResolution() = default;

    // The device capabilities of dc; returns vertRes.
    static int GetDeviceResolution(CDC* dc, int* logX, int* logY, int* horzRes, int* vertRes);
    // The screen pair from a device context of the screen; screen mode.
    void SetDeviceResolutionFromDC(CView* view);
    // To the screen pair in screen mode, else to the output pair.
    void SetResolutionPair(int x, int y, bool viewMode);
    void SetCurrentSymbolSize(int size) { m_currentSize = size; }
    void GetActiveResolution(int* x, int* y) const;
    int ScaleToDeviceResolution(int n) const;
    int GetScaledSymbolSize(int* out) const;
    // True while the output device's resolution is in force.
    bool IsOutputMode() const { return !m_bViewMode; }
    // For the time a drawing is rendered into a metafile recorded at dpiX x
    // dpiY: the metafile flag set, the output pair that device's and the
    // current symbol size the base, so that point fonts take the device's
    // resolution whatever a print job left; the end puts back the pair and
    // the size the rendering found and clears the flag.
    void BeginMetafileRendering(int dpiX, int dpiY);
    void EndMetafileRendering();

    int m_viewX = 96;
    int m_viewY = 96;
    int m_outX = 96;
    int m_outY = 96;
    int m_baseSize = 96;
    int m_currentSize = 96;
    bool m_bViewMode = false;
    bool m_bMetafile = false;

private:
    struct OutputState {
        int x;
        int y;
        int size;
    };
    std::optional<OutputState> m_beforeMetafile;
};

extern CResolution* s_resolution;

// Makes s_resolution (once; a second call replaces the pair and sizes).
void CreateResolution(int outX, int outY, int size);
