#include "language/NewDrawingHook.h"
#include "platform/Hooks.h"

namespace {
NewDrawingOpener s_opener = nullptr;
// KVL_STANDIN: the application opens the drawing a program draws in.
[[maybe_unused]] const bool kNewDrawingHookListed = ListHook(
    "SetNewDrawingOpener", "language/NewDrawingHook.h", [] { return s_opener != nullptr; }, true);
} // namespace

void SetNewDrawingOpener(NewDrawingOpener opener) { s_opener = opener; }

NewDrawingResult OpenDrawingIfNoneOpen()
{
    // KVL_STANDIN: until the application binds its opener, no drawing can be opened from here.
    if (s_opener == nullptr)
        return NewDrawingResult::NotAvailable;
    return s_opener();
}
