#include "language/NewDrawingHook.h"
#include "platform/Hooks.h"

namespace {
NewDrawingOpener s_drawingOpener = nullptr;
// The application opens the drawing a program draws in.
[[maybe_unused]] const bool kNewDrawingHookListed =
    ListHook("SetNewDrawingOpener", "language/NewDrawingHook.h", [] { return s_drawingOpener != nullptr; });
} // namespace

void SetNewDrawingOpener(NewDrawingOpener opener) { s_drawingOpener = opener; }

NewDrawingResult OpenDrawingIfNoneOpen()
{
    // KVL_STANDIN: until the application binds its opener, no drawing can be opened from here.
    if (s_drawingOpener == nullptr)
        return NewDrawingResult::NotAvailable;
    return s_drawingOpener();
}
