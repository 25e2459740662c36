#include "view/ViewTextMeasure.h"

#include "objects/ActiveDrawing.h"
#include "objects/ActiveResolution.h"
#include "objects/DrawingBase.h"
#include "objects/MarkupText.h"
#include "platform/QtDC.h"

bool MeasureTextForActiveView(const CString& text, const CTextStyle& style, bool markup, CSize* out)
{
    const CDrawingBase* doc = FindActiveDrawing();
    if (doc == nullptr || doc->GetViewCount() == 0 || out == nullptr)
        return false;
    // Texts measure alike on every view's client picture: a picture of its
    // own kind measures them outside painting, at the resolution the fonts
    // are made for (which keys the measured tags).
    CMemoryDC dc(1, 1);
    dc.SetResolution(GetActiveResolutionX(), GetActiveResolutionY());
    *out = MeasureText(&dc, text, style, markup);
    return true;
}
