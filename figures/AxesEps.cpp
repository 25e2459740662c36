// The axes in an EPS file: the two axes across the sheet, the ticks and the
// unit labels, placed as on the screen but measured by the font size.
#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "figures/Axes.h"
#include "objects/Eps.h"
#include "objects/TextStyle.h"

void CAxes::WriteEps(CEps* eps)
{
    // Axes kind 0 or below writes nothing at all. Kind 1 gets past this test and stops after the
    // two axis lines.
    if (eps == nullptr || m_range.axesKind <= 0)
        return;
    eps->SetColorIfChanged(m_range.axesColor, true);
    CTextStyle style;
    style.m_face = m_fontFace;
    style.m_size = static_cast<UINT>(m_fontSize < 1 ? 1 : m_fontSize);
    style.m_textColor = m_range.axesColor;
    eps->SetFontByName(style);
    eps->WriteAxisLines();
    if (m_range.axesKind != 2 || !(m_range.xL > 0) || !(m_range.yL > 0))
        return;
    const int ox = s_originX;
    const int oy = s_originY;
    const int tick = TruncateToInt(m_tickLength * s_scaleX);
    // Pixels from one tick to the next: a scale of 96 pixels per unit with 2 ticks per unit gives
    // 48.
    const double wx = s_scaleX / m_range.xL;
    const double wy = s_scaleY / m_range.yL;
    const int s = static_cast<int>(style.m_size);
    const int e = TruncateToInt(0.9 * s);
    for (int i = -m_tickCounts[0]; i <= m_tickCounts[1]; ++i) {
        // Each tick is placed from the origin and only then truncated, so rounding errors do not
        // add up along the axis.
        const int x = ox + TruncateToInt(i * wx);
        eps->WriteMoveToDevice(x, oy);
        eps->WriteLineToDevice(x, oy + tick);
        CString label;
        // The origin has no label, so i < 1 means a negative number here. At size 12, e is 10:
        // negative labels start 10 pixels left of the tick, positive ones 5.
        if (TickLabel(i, m_range.xL, label))
            eps->WriteShowLine(label, x - (i < 1 ? e : e / 2), oy + s / 4, s);
    }
    for (int j = -m_tickCounts[3]; j <= m_tickCounts[2]; ++j) {
        // Device y grows downwards, so positive j, the ticks above the origin, are subtracted.
        const int y = oy - TruncateToInt(j * wy);
        eps->WriteMoveToDevice(ox, y);
        eps->WriteLineToDevice(ox + tick, y);
        CString label;
        if (TickLabel(j, m_range.yL, label))
            eps->WriteShowLine(label, ox + 2 * (s / 4), y - s, s);
    }
}
