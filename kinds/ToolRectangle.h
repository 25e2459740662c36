#pragma once
// The rectangle a rectangle stage spanned, as its build routine reads it:
// the stage publishes it for the length of the call. The tools live above,
// in the view; this is the one thing of them a picture builder needs.
#include "platform/Rect.h"

class CDrawingBase;

struct ToolRectangle {
    int command = 0;             // the command of the stage's tool
    CRect area{0, 0, 0, 0};      // device pixels, normalised
    CDrawingBase* doc = nullptr; // the drawing of the stage's view
};

// Publishes rectangle while it lives; nested scopes put back the outer one.
class ToolRectangleScope {
public:
    explicit ToolRectangleScope(const ToolRectangle& rectangle);
    ~ToolRectangleScope();
    ToolRectangleScope(const ToolRectangleScope&) = delete;
    ToolRectangleScope& operator=(const ToolRectangleScope&) = delete;

private:
    const ToolRectangle* m_outer;
};

// The rectangle of the build routine running now; null outside such a call.
const ToolRectangle* GetToolRectangle();
