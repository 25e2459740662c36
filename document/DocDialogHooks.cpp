/*
 * Holds the single set of dialog functions that the drawing document calls. Setting it replaces
 * the whole struct, so code that wants to bind one member must start from a copy of the current
 * set.
 */
#include "document/DocDialogHooks.h"

#include "platform/Hooks.h"

namespace {

DocumentDialogHooks s_documentDialogHooks;
const ListedHook kDocumentDialogHooksListed(
    "SetDocumentDialogHooks", "document/DocDialogHooks.h", s_documentDialogHooks, [](const auto& h) {
        return h.showCoincidenceStudy != nullptr && h.drawingClosing != nullptr && h.runExternalProgram != nullptr &&
               h.showMacros != nullptr && h.showFindReplace != nullptr && h.showFindWord != nullptr &&
               h.describeDocument != nullptr && h.showBalloon != nullptr && h.defineFunction != nullptr;
    });

} // namespace

void SetDocumentDialogHooks(const DocumentDialogHooks& hooks) { s_documentDialogHooks = hooks; }

const DocumentDialogHooks& GetDocumentDialogHooks() { return s_documentDialogHooks; }
