#include "document/SheetZoom.h"

#include <cmath>

#include "core/SmallUtilities.h"

AxesRange ZoomedSheet(const AxesRange& start, int steps, bool sides, bool units)
{
    const double f = std::pow(start.zoom, steps);
    AxesRange sheet = start;
    if (sides) {
        sheet.width = RoundScaled(start.width, f);
        sheet.height = RoundScaled(start.height, f);
    }
    if (units) {
        sheet.sclx = RoundScaled(start.sclx, f);
        sheet.scly = RoundScaled(start.scly, f);
    }
    if (sides && units) {
        sheet.ox = RoundScaled(start.ox, f);
        sheet.oy = RoundScaled(start.oy, f);
    }
    return sheet;
}

bool SameSheet(const AxesRange& a, const AxesRange& b)
{
    return a.zoom == b.zoom && a.ox == b.ox && a.oy == b.oy && a.sclx == b.sclx && a.scly == b.scly &&
           a.width == b.width && a.height == b.height && a.xL == b.xL && a.yL == b.yL && a.bInch == b.bInch &&
           a.axesKind == b.axesKind && a.axesColor == b.axesColor && a.reserved == b.reserved;
}

AxesRange CSheetZoomSteps::Step(const AxesRange& before, const AxesRange& stepped, bool enlarge)
{
    const bool sides = stepped.width != before.width || stepped.height != before.height;
    const bool units = stepped.sclx != before.sclx || stepped.scly != before.scly;
    const bool origin = stepped.ox != before.ox || stepped.oy != before.oy;
    if (!sides && !units && !origin)
        return stepped;
    // Only a step of both moves the origin; a small unit or origin that one
    // step leaves as it was shows the parts of a later step.
    const Parts parts = origin || (sides && units) ? Parts::Both : (sides ? Parts::Sides : Parts::Units);
    if (!m_counting || parts != m_parts || !SameSheet(before, m_reached)) {
        m_start = before;
        // The factor the key's step took (a stored zoom out of its range
        // steps by the key's own).
        m_start.zoom = stepped.zoom;
        m_steps = 0;
        m_parts = parts;
    }
    m_steps += enlarge ? 1 : -1;
    const AxesRange sheet = ZoomedSheet(m_start, m_steps, parts != Parts::Units, parts != Parts::Sides);
    const bool fits = sheet.width >= 1 && sheet.height >= 1 && sheet.width <= kMaxSheetSide &&
                      sheet.height <= kMaxSheetSide && sheet.sclx >= 1 && sheet.scly >= 1;
    m_counting = fits;
    if (!fits)
        return stepped;
    m_reached = sheet;
    return sheet;
}
