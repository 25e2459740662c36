#include "document/FirstView.h"

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"

namespace {

// "Δεν είναι εφικτή η παροχή δείκτη στην ενεργή προβολή."
constexpr UINT kNoViewText = 805;

} // namespace

CKorvalineView* FirstViewOrMessage(const CKorvalineDoc* doc)
{
    CKorvalineView* view = doc != nullptr ? doc->GetFirstView() : nullptr;
    if (view == nullptr)
        MessageBoxString(kNoViewText);
    return view;
}
