#include "language/NewDrawingHook.h"

namespace {
NewDrawingOpener s_opener = nullptr;
} // namespace

void SetNewDrawingOpener(NewDrawingOpener opener) { s_opener = opener; }

NewDrawingResult OpenDrawingIfNoneOpen()
{
    // KVL_STANDIN: until the application binds its opener, no drawing can be opened from here.
    if (s_opener == nullptr)
        return NewDrawingResult::NotAvailable;
    return s_opener();
}
