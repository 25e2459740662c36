#pragma once
// A logical palette: up to 256 colours a bitmap's colour indices refer to.
// The devices paint in full colour, so a palette is never realised on one;
// it serves to build bitmaps and to map colours to their nearest entry.
#include <vector>

#include "platform/Types.h"

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

constexpr WORD kPaletteVersion = 0x300;
constexpr int kMaxPaletteEntries = 256;

class CPalette {
public:
    // 1 to 256 entries; false (nothing changed) otherwise.
    bool CreatePalette(const std::vector<PALETTEENTRY>& entries);
    void DeleteObject() { m_entries.clear(); }
    bool IsCreated() const { return !m_entries.empty(); }

    WORD GetVersion() const { return kPaletteVersion; }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const std::vector<PALETTEENTRY>& Entries() const { return m_entries; }
    // Copies up to count entries from start; the number copied.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const;
    // The entry nearest to the colour (squared distance in RGB, the first of
    // equals); 0 for an empty palette.
    UINT GetNearestPaletteIndex(COLORREF color) const;

private:
    std::vector<PALETTEENTRY> m_entries;
};
