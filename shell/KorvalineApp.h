#pragma once
// The application: its two document templates, the main window, the
// recent-file list, the command line and the registration with the desktop.
// The hover settings (objects/HoverSettings.h) live in the ini section
// "HoverSettings" under their names as members of this class.
#include <memory>
#include <vector>

#include "objects/HoverSettings.h"
#include "platform/CString.h"
#include "platform/NonCopyable.h"
#include "shell/CommandLineInfo.h"
#include "shell/RecentFiles.h"

class CDocument;
class CDrawingTemplate;
class CKorvalineDoc;
class CMainFrame;
class CProgramTemplate;

class CKorvalineApp : public CHoverSettings, private CNonCopyable {
public:
    CKorvalineApp();
    ~CKorvalineApp();

    // Start-up with the command line (without the program's name): the
    // recent-file list, the templates, the main window, then what the
    // command line asks. False when the process is to end at once (a
    // registration request, printing, a start for embedding or automation,
    // a command line that opens nothing).
    bool InitInstance(const std::vector<CString>& arguments);
    // The recent-file list back into the profile.
    void ExitInstance();
    // Run while the program idles (every kIdleIntervalMs from start-up):
    // when the active view is a drawing view, every zoom clip of its drawing
    // repaints its extent in all views. Nothing more to do: false.
    bool OnIdle(long count);
    static constexpr int kIdleIntervalMs = 250;

    // Opens a file by its ending: "rtf" and "txt" through the program
    // template (as RTF and as text), "bmp" as a picture in a new drawing,
    // "emf" as a metafile in a new drawing, anything else through the
    // drawing template.
    // An opened drawing goes first in the recent-file list. Null when
    // nothing opened.
    CDocument* OpenDocumentFile(const CString& path);
    CDocument* OpenBitmapAsDrawing(const CString& path);
    // As a bitmap, and the new drawing is marked modified.
    CDocument* OpenMetafileAsDrawing(const CString& path);
    // A new drawing holding the picture of the file; none when it cannot be read.
    CDocument* OpenPictureAsDrawing(const CString& path);
    // A new untitled drawing.
    CDocument* OnFileNewDrawing();
    CDocument* OnFileNewProgram();
    // A new untitled drawing, as "Νέο σχέδιο" of the File menu promises.
    CDocument* OnFileNew();
    // 4498: hover highlighting on or off (it needs no application object).
    static void OnToggleHover();

    CMainFrame* GetMainWindow() const { return m_frame.get(); }
    CDrawingTemplate* GetDrawingTemplate() const { return m_drawingTemplate.get(); }
    CRecentFileList& GetRecentFiles() { return m_recentFiles; }
    // Started by the desktop to open a file.
    bool IsDesktopStart() const { return m_ddeStart; }

    // 1 from start-up until the first frame is shown.
    int m_bFirstFrame = 0;
    // 1 when the program document being opened is rich text, 0 for plain:
    // the program documents' own mode (ScriptRtfMode), one flag.
    static int& s_richText;

private:
    // The blank first drawing goes when a drawing opens in a start by the
    // desktop, unless it has been changed.
    void CloseBlankFirstDrawing();

    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDrawingTemplate> m_drawingTemplate;
    std::unique_ptr<CProgramTemplate> m_programTemplate;
    CRecentFileList m_recentFiles{16};
    bool m_ddeStart = false;
};

// The application object, null outside its life.
CKorvalineApp* GetApp();
