#pragma once
// What the drawing document asks of the dialogs above it, bound at start-up:
// the coincidence study of command 4603, the console of command 3434, the macros
// dialog of command 3784, the word that a drawing is
// going, so that a dialog that works on it lets go of it first, and the
// balloon of a command that cannot use the selection.
#include "platform/CString.h"

class CKorvalineDoc;

struct DocumentDialogHooks {
    void (*showCoincidenceStudy)(CKorvalineDoc* doc, int mode) = nullptr;
    void (*drawingClosing)(CKorvalineDoc* doc) = nullptr;
    void (*runExternalProgram)() = nullptr;
    void (*showMacros)() = nullptr;
    void (*showFindReplace)(CKorvalineDoc* doc) = nullptr;
    void (*showFindWord)() = nullptr;
    // Command 5570: the construction description placed into doc.
    void (*describeDocument)(CKorvalineDoc* doc) = nullptr;
    void (*showBalloon)(const CString& text) = nullptr;
};

void SetDocumentDialogHooks(const DocumentDialogHooks& hooks);
const DocumentDialogHooks& GetDocumentDialogHooks();
