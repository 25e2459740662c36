#include "language/NewDrawingHook.h"
#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(NewDrawingOpener, s_drawingOpener, "SetNewDrawingOpener", "language/NewDrawingHook.h");
// The application opens the drawing a program draws in.
} // namespace

void SetNewDrawingOpener(NewDrawingOpener opener) { s_drawingOpener = opener; }

NewDrawingResult OpenDrawingIfNoneOpen()
{
    // Unbound (without the application), no drawing can be opened from here.
    if (s_drawingOpener == nullptr)
        return NewDrawingResult::NotAvailable;
    return s_drawingOpener();
}
