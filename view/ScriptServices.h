#pragma once
// What program documents ask of the application above them: documents made
// through the program-document template, frames brought forward, the
// program browser, the editor's text style and the drawing commands of the
// program toolbar. The shell binds them at start-up; unbound, nothing opens.
#include "objects/TextStyle.h"
#include "platform/CString.h"

class CProgram;
class CScriptDoc;

struct ScriptServices {
    // A new untitled program document; null when none could be made.
    CScriptDoc* (*newProgramDocument)() = nullptr;
    // The program file through the program-document template.
    CScriptDoc* (*openProgramFile)(const CString& path) = nullptr;
    // The frame of the document comes to the front.
    void (*activateDocument)(CScriptDoc* doc) = nullptr;
    // The program browser with the program selected.
    void (*showProgramBrowser)(CProgram* program) = nullptr;
    // The text style of the program editor.
    CTextStyle (*editorTextStyle)() = nullptr;
    // The documents folder of the open dialogs (KVL_MyDocs at first).
    CString (*documentsFolder)() = nullptr;
    void (*setDocumentsFolder)(const CString& folder) = nullptr;
    // 5592 and 5594: a new drawing, the open dialog for drawings.
    void (*newDrawing)() = nullptr;
    void (*openDrawing)() = nullptr;
};

void SetScriptServices(const ScriptServices& services);
const ScriptServices& GetScriptServices();
// The editor's style: the bound one, else a plain Courier of 10 points.
CTextStyle ScriptEditorStyle();
