#pragma once
// What the drawing file code asks of the rest of the program, and the small
// tools around reading: the save time written into header text B, the
// version object records are read with, and the drawing files of the
// application folder tree.
#include <ctime>

#include "platform/CString.h"
#include "platform/NonCopyable.h"

class CKorvalineDoc;

// The local time written into header text B when a drawing is saved; null:
// the clock. Tests fix it so that two saves give the same bytes.
using SaveTimeSource = std::tm (*)();
void SetSaveTimeSource(SaveTimeSource source);

// The format number this program writes: the leading integer of the format
// text (string-table text 37).
int CurrentFileVersion();

// While it lives, the records that doc's archives read take version as the
// file version (a macro file's own, or the current one for clipboard data),
// whatever the drawing itself was read with.
class ReadVersionScope : private CNonCopyable {
public:
    ReadVersionScope(CKorvalineDoc& doc, int version);
    ~ReadVersionScope();

private:
    CKorvalineDoc& m_doc;
    int m_saved;
};

// The application shell's part in finding and opening drawing files, bound
// at start-up. Unbound entries answer "nothing found", "not opened" and do
// nothing.
struct DrawingFileServices {
    // The folder of the program and its data files.
    CString (*appFolder)() = nullptr;
    // Looks for a file called name in folder and, depth first, in its
    // sub-folders; true with its full path.
    bool (*findInFolderTree)(const CString& folder, const CString& name, CString& foundPath) = nullptr;
    // Opens the drawing file through the drawing template.
    bool (*openDrawing)(const CString& path) = nullptr;
    // The shell's message for a file name that cannot be opened.
    void (*showOpenError)(const CString& name, const CString& folder) = nullptr;
    // Brings the drawing's frame window to the top.
    void (*bringToFront)(CKorvalineDoc* doc) = nullptr;
    // Closes the drawing once it has become the active document.
    void (*closeWhenActive)(CKorvalineDoc* doc) = nullptr;
};
void SetDrawingFileServices(const DrawingFileServices& services);
const DrawingFileServices& GetDrawingFileServices();

// A bare file name (no folder part, no "..") found in the application folder
// tree, and only there (a link out of the tree does not count); true with
// its path.
bool FindDrawingInAppTree(const CString& name, CString& path);

// Opens, or brings forward, the drawings named in text (names ending in
// ".kvl"), in order; the first that can be neither stops the walk with the
// open-error message and false. True also for a text naming none. With
// askFirst the user is asked once (text 1040) before anything is opened;
// No opens nothing and gives false.
bool OpenDrawingsNamedInText(const CString& text, bool askFirst = false);
// The open drawing whose title (without extension and " *") is name
// (without extension) comes to the front: true; false when none is open.
bool ActivateOpenDrawing(const CString& name);
// A text without ".kvl" beeps (FALSE); otherwise its part after the last
// backslash goes to OpenDrawingsNamedInText.
BOOL OpenDrawingFileByName(const CString& text);
