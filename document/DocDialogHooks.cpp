#include "document/DocDialogHooks.h"

#include "platform/Hooks.h"

namespace {

DocumentDialogHooks s_documentDialogHooks;
[[maybe_unused]] const bool kDocumentDialogHooksListed =
    ListHook("SetDocumentDialogHooks", "document/DocDialogHooks.h", [] {
        return s_documentDialogHooks.showCoincidenceStudy != nullptr && s_documentDialogHooks.drawingClosing != nullptr &&
               s_documentDialogHooks.runExternalProgram != nullptr && s_documentDialogHooks.showMacros != nullptr &&
               s_documentDialogHooks.showFindReplace != nullptr && s_documentDialogHooks.showFindWord != nullptr &&
               s_documentDialogHooks.describeDocument != nullptr && s_documentDialogHooks.showBalloon != nullptr;
    });

} // namespace

void SetDocumentDialogHooks(const DocumentDialogHooks& hooks) { s_documentDialogHooks = hooks; }

const DocumentDialogHooks& GetDocumentDialogHooks() { return s_documentDialogHooks; }
