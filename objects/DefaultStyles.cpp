#include "objects/DefaultStyles.h"

#include "core/ColorNames.h"
#include "core/IniSeam.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kIvory = RGB(255, 255, 240);

// Framed, unfilled, transparent shapes.
constexpr ShapeStyle ShapeRecord(int width, COLORREF pen, COLORREF fill)
{
    return {1, {PS_SOLID, {width, width}, pen}, 0, {BS_SOLID, fill, 0}, 1};
}

// Framed, filled, opaque points whose pen width x is 1.
constexpr ShapeStyle PointRecord(int widthY, COLORREF pen, COLORREF fill)
{
    return {1, {PS_SOLID, {1, widthY}, pen}, 1, {BS_SOLID, fill, 0}, 0};
}

// A colour setting: a colour name (or six hex digits); an unknown text
// gives the setting's default colour.
COLORREF ReadColor(const char* key, const char* fallbackName, COLORREF fallback)
{
    const CString text = ReadIniString("ShapeData", key, fallbackName);
    COLORREF c = fallback;
    if (!ParseColourText(text, &c))
        c = fallback;
    return c;
}

} // namespace

ShapeStyle s_defaultShapeStyle[4] = {
    ShapeRecord(2, kBlack, kIvory),
    ShapeRecord(2, kBlack, kIvory),
    PointRecord(2, kBlack, kIvory),
    PointRecord(2, kBlack, kIvory),
};

ShapeStyle* GetDefaultShapeStyle() { return &s_defaultShapeStyle[0]; }
ShapeStyle* GetDefaultStyle2() { return &s_defaultShapeStyle[1]; }
ShapeStyle* GetDefaultStyle3() { return &s_defaultShapeStyle[2]; }
ShapeStyle* GetDefaultStyle4() { return &s_defaultShapeStyle[3]; }

DefaultStyleSettings GetDefaultStyleSettings()
{
    const ShapeStyle& shape = s_defaultShapeStyle[0];
    const ShapeStyle& point = s_defaultShapeStyle[2];
    return {shape.m_pen.lopnColor, shape.m_brush.lbColor, point.m_pen.lopnColor,
            point.m_brush.lbColor, shape.m_pen.lopnWidth.x, point.m_pen.lopnWidth.y};
}

void SetDefaultStyles(const DefaultStyleSettings& settings)
{
    // The widths come from the ini file or the settings dialog: held as every
    // other pen a shape takes, so that a wild setting gives no shape a pen that
    // floods the view.
    s_defaultShapeStyle[0] = ShapeRecord(HeldPenWidth(settings.width), settings.pen, settings.fill);
    s_defaultShapeStyle[1] = s_defaultShapeStyle[0];
    s_defaultShapeStyle[2] = PointRecord(HeldPenWidth(settings.widthPoint), settings.penPoint, settings.fillPoint);
    s_defaultShapeStyle[3] = s_defaultShapeStyle[2];
}

void UpdateDefaultStyles()
{
    SetDefaultStyles({ReadColor("strPenColor", "black", kBlack), ReadColor("strFillColor", "ivory", kIvory),
                      ReadColor("strPenColorPoint", "black", kBlack),
                      ReadColor("strFillColorPoint", "ivory", kIvory),
                      ReadIniInt("ShapeData", "INITIAL_PEN_WIDTH", 2),
                      ReadIniInt("ShapeData", "INITIAL_PEN_WIDTH_POINT", 2)});
}
