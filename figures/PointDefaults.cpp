// The defaults of new points, their application to the selection, the mark
// changes by arrow keys and the pixel sizes at the active resolution.
#include "core/KindIds.h"
#include "core/Palette.h"
#include "figures/Point.h"
#include "objects/ActiveResolution.h"
#include "objects/DefaultStyles.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "platform/KeyState.h"

namespace {

constexpr int kPaletteStudyFrame = 15;
constexpr int kStudyPenWidth = 3;

} // namespace

void CPointObj::AdjustMarkByKey(int virtualKey)
{
    const bool keepAsDefault = IsKeyHeld(kVirtualKeyF7);
    const int colours = GetPaletteColorCount();
    // 37 and 39 are the left and right arrow keys, 38 and 40 up and down.
    if ((virtualKey == 37 || virtualKey == 39) && colours > 0) {
        const int step = virtualKey == 37 ? -1 : 1;
        const int i = FindPaletteColor(m_brush.lbColor);
        // Wraps at both ends: with 16 colours, left from 0 gives 15 and right from 15 gives 0. The
        // second modulo keeps the index from going negative.
        m_brush.lbColor = GetPaletteColor(((i + colours + step) % colours + colours) % colours);
        if (keepAsDefault)
            GetDefaultStyle3()->m_brush.lbColor = m_brush.lbColor;
        Update(true);
        return;
    }
    if (virtualKey != 38 && virtualKey != 40)
        return;
    const int next = m_markPixels + (virtualKey == 38 ? 1 : -1);
    // Both the present and the next size must exceed 1, so a 2-pixel mark does not shrink and a
    // 1-pixel mark does not grow.
    if (m_markPixels <= 1 || next <= 1)
        return;
    Update(true);
    m_markPixels = next;
    // Inches are what gets saved and rescaled, so the new pixel size is converted back at once.
    m_radius = static_cast<double>(m_markPixels) / GetActiveResolutionX();
    if (keepAsDefault)
        s_defaultMarkSize = m_radius;
    Update(true);
}

void CPointObj::SetStudyStyle()
{
    m_markKind = kCirclePt;
    SetFrameColorIndex(kPaletteStudyFrame);
    m_hasFill = 0;
    SetThickness(kStudyPenWidth);
}

void UpdatePointPixelSizes(CDrawingBase* doc)
{
    if (doc == nullptr)
        return;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        auto* point = dynamic_cast<CPointObj*>(obj);
        // Objects built on the point class but of another kind are passed over.
        if (point == nullptr || obj->m_kind != kPoint)
            continue;
        point->UpdatePixelSize();
        // Needs the fresh pixel size, so it comes second.
        point->RecalcExtent();
    }
}

void ApplyStyleRecord(CShapeObj* shape, const ShapeStyle& style, bool flag)
{
    if (shape == nullptr || !flag)
        return;
    shape->SetStyle(style);
    // GDI draws dashed and dotted pens of this type only at width 1, so a wide pen loses its
    // pattern, and a patterned pen of width 0 is set to 1.
    if (shape->m_pen.lopnWidth.x > 1)
        shape->m_pen.lopnStyle = PS_SOLID;
    else if (shape->m_pen.lopnStyle != PS_SOLID)
        shape->m_pen.lopnWidth.x = 1;
}

void ApplyPointDefaultsToSelection(CDrawingBase* doc, bool withStyle)
{
    if (doc == nullptr)
        return;
    for (CMyObj* obj : ObjectListToVector(doc->m_selection)) {
        auto* point = dynamic_cast<CPointObj*>(obj);
        if (point == nullptr || obj->m_kind != kPoint)
            continue;
        // Called before anything changes and again at the end, so the old look and the new are
        // both covered.
        point->Update(true);
        ApplyStyleRecord(point, *GetDefaultStyle3(), withStyle);
        point->m_markKind = CPointObj::s_defaultMarkKind;
        point->m_radius = CPointObj::s_defaultMarkSize;
        // Reads m_radius, so the size must be assigned first.
        point->UpdatePixelSize();
        point->Update(true);
    }
}

void SetPointStyleDefaults(bool withStyle, const ShapeStyle& style)
{
    CPointObj::s_applyStyleToSelection = withStyle;
    ShapeStyle* pointStyle = GetDefaultStyle3();
    if (withStyle)
        *pointStyle = style;
    // Comes after the copy, which would otherwise bring in the width of style.
    pointStyle->m_pen.lopnWidth.x = CPointObj::s_defaultPenWidth;
}

void SetDefaultMarkSize(const double& size) { CPointObj::s_defaultMarkSize = size; }
