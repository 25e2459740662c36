#include "platform/Palette.h"

bool CPalette::CreatePalette(const std::vector<PALETTEENTRY>& entries)
{
    if (entries.empty() || entries.size() > static_cast<size_t>(kMaxPaletteEntries))
        return false;
    m_entries = entries;
    return true;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const
{
    UINT copied = 0;
    for (UINT i = start; i < m_entries.size() && copied < count; ++i)
        out[copied++] = m_entries[i];
    return copied;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    const int r = GetRValue(color);
    const int g = GetGValue(color);
    const int b = GetBValue(color);
    UINT best = 0;
    int bestDistance = -1;
    for (UINT i = 0; i < m_entries.size(); ++i) {
        const int dr = m_entries[i].peRed - r;
        const int dg = m_entries[i].peGreen - g;
        const int db = m_entries[i].peBlue - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}
