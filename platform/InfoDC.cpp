#include "platform/InfoDC.h"

#include <algorithm>

CInfoDC::CInfoDC(int dpiX, int dpiY, int width, int height, bool printing)
    : m_dpiX(std::max(1, dpiX)), m_dpiY(std::max(1, dpiY)), m_width(std::max(0, width)),
      m_height(std::max(0, height))
{
    SetPrintingFlag(printing);
}

int CInfoDC::DeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX: return m_dpiX;
    case LOGPIXELSY: return m_dpiY;
    default: return CDC::DeviceCaps(index);
    }
}
