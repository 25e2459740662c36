#pragma once
// The four default style records from which new shapes and points take
// their style, and their refill from the settings of the ini section
// "ShapeData". Process-wide, read and written on the user-interface thread.
#include "objects/ShapeObj.h"

// [0] new shapes, [1] reference of shapes in generated programs, [2] new
// points, [3] reference of points in generated programs. They start as a
// refill from the settings' defaults gives them.
extern ShapeStyle s_defaultShapeStyle[4];

ShapeStyle* GetDefaultShapeStyle();
ShapeStyle* GetDefaultStyle2();
ShapeStyle* GetDefaultStyle3();
ShapeStyle* GetDefaultStyle4();

// What the four records are made of: the pen and fill colours and the pen
// widths of new shapes and of new points.
struct DefaultStyleSettings {
    COLORREF pen;
    COLORREF fill;
    COLORREF penPoint;
    COLORREF fillPoint;
    int width;
    int widthPoint;
};

// The settings the records hold now.
DefaultStyleSettings GetDefaultStyleSettings();
// Rebuilds all four records from settings.
void SetDefaultStyles(const DefaultStyleSettings& settings);
// Refills all four records from the "ShapeData" settings of the ini file.
void UpdateDefaultStyles();
