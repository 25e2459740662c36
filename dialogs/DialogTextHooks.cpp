/*
 * Passes the dialogs' requests for text objects on to function pointers held in one static table.
 * The pointers start null and SetDialogTextHooks replaces them all at once, so a null in its
 * argument unbinds that hook. Each wrapper tests its own pointer and the view before calling
 * through, so a partly filled table works.
 */
#include "dialogs/DialogTextHooks.h"

#include "core/StandIn.h"
#include "platform/Hooks.h"
#include "platform/Messages.h"

namespace {

DialogTextHooks s_dialogTextHooks;
// KVL_STANDIN: the text objects bind these.
[[maybe_unused]] const bool kDialogTextHooksListed = ListHook(
    "SetDialogTextHooks", "dialogs/DialogTextHooks.h",
    [] { return s_dialogTextHooks.createTextInRect != nullptr && s_dialogTextHooks.createPointLabel != nullptr; },
    true);

} // namespace

void SetDialogTextHooks(const DialogTextHooks& hooks) { s_dialogTextHooks = hooks; }

const DialogTextHooks& GetDialogTextHooks() { return s_dialogTextHooks; }

CMyObj* CreateTextInViewRect(CKorvalineView* view, const CRect& deviceRect, const CString& text, int flags)
{
    // Tested before the view, so the message appears even for a null view; once bound, a null view
    // gives null without a message.
    if (s_dialogTextHooks.createTextInRect == nullptr) {
        ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    return view != nullptr ? s_dialogTextHooks.createTextInRect(view, deviceRect, text, flags) : nullptr;
}

bool CanLabelPoints() { return s_dialogTextHooks.createPointLabel != nullptr; }

void LabelPointInView(CKorvalineView* view, CMyObj* obj, int i, const CString& text)
{
    if (s_dialogTextHooks.createPointLabel != nullptr && view != nullptr)
        s_dialogTextHooks.createPointLabel(view, obj, i, text);
}

void RescaleViewBoxes(CKorvalineView* view, const double& factor)
{
    if (s_dialogTextHooks.rescaleBoxes != nullptr && view != nullptr)
        s_dialogTextHooks.rescaleBoxes(view, factor);
}
