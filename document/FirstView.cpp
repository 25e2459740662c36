/*
 * A null drawing and a drawing without a view take the same path: the message, then nullptr.
 */
#include "document/FirstView.h"

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

CKorvalineView* FirstViewOrMessage(const CKorvalineDoc* doc)
{
    CKorvalineView* view = doc != nullptr ? doc->GetFirstView() : nullptr;
    if (view == nullptr)
        MessageBoxString(kNoActiveViewText);
    return view;
}
