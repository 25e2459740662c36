/*
 * Takes a drawing document through its life: creation or opening, the modified state shown in its
 * title, the question before closing, and teardown. The sheet range exists twice, in m_sheet and
 * in the axes object at the head of the object list; a new drawing builds the axes from m_sheet,
 * while an opened one takes m_sheet from the loaded axes before the world window is computed. A
 * shared list, filled by the constructor and emptied by the destructor, tells which drawings
 * exist. Functions bound from outside supply the view cast, the button test and the notice of the
 * first drawing.
 */
#include "document/KorvalineDoc.h"
#include "document/TextSearch.h"

#include <new>
#include <vector>

#include "core/MyException.h"
#include "document/DocClipboard.h"
#include "document/DocDialogHooks.h"
#include "document/DrawingLists.h"
#include "document/InPlaceEdit.h"
#include "figures/Axes.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/Hooks.h"

namespace {

constexpr char kModifiedMark[] = " *";

// A drawing of a newer program: the file's name, then what happened.
void ReportOpenFailure(CMyException& e, const CString& path)
{
    // Other errors report themselves; only this code gets the file name put in front.
    if (e.GetCode() != static_cast<int>(kUnreadableDrawingText)) {
        e.Report();
        return;
    }
    const CString name = FormatWithStrings(LoadResString(kFailedToOpenDocumentText), {path.GetString()});
    ShowMessage(name + "\n" + LoadResString(kUnreadableDrawingText), MB_OK | MB_ICONSTOP);
}

KVL_HOOK_SLOT(DrawingViewCast, s_drawingViewCast, "SetDrawingViewCast", "document/KorvalineDoc.h");
KVL_HOOK_SLOT(ViewButtonDownTest, s_viewButtonDownTest, "SetViewButtonDownTest", "document/KorvalineDoc.h");
KVL_HOOK_SLOT(FirstDrawingHook, s_firstDrawingHook, "SetFirstDrawingHook", "document/KorvalineDoc.h");
bool s_firstDrawingMade = false;

// The drawing documents alive, in the order they were made.
std::vector<CKorvalineDoc*>& LiveDocuments()
{
    // Built at first use, so it does not depend on the order in which static objects of different
    // files are initialised.
    static std::vector<CKorvalineDoc*> documents;
    return documents;
}

bool EndsWithModifiedMark(const CString& title)
{
    return title.GetLength() >= 2 && title.Right(2) == kModifiedMark;
}

} // namespace

CString WithoutModifiedMark(const CString& title)
{
    return EndsWithModifiedMark(title) ? title.Left(title.GetLength() - 2) : title;
}

CObject* CKorvalineDoc::CreateObject() { return new CKorvalineDoc; }
// Made by the drawing template by class; never read from a file, so the
// class is not entered among the stored classes.
const CRuntimeClass CKorvalineDoc::classCKorvalineDoc = {"CKorvalineDoc", 0xFFFF, &CKorvalineDoc::CreateObject,
                                                         RUNTIME_CLASS(CObject)};
const CRuntimeClass* CKorvalineDoc::GetRuntimeClass() const { return &classCKorvalineDoc; }

CString CKorvalineDoc::s_versionText;
CString CKorvalineDoc::s_formatText;
CString CKorvalineDoc::s_defaultDataText;
int CKorvalineDoc::s_documentCount = 0;
int CKorvalineDoc::s_circleSectors = 6;
int CKorvalineDoc::s_shownHiddenCount = -1;

void CKorvalineDoc::LoadDocumentHeaderStrings()
{
    s_versionText = LoadResString(kVersionText);
    s_formatText = LoadResString(kFormatText);
    s_defaultDataText = LoadResString(kDefaultDataText);
}

CKorvalineDoc::CKorvalineDoc() : m_sheet(s_defaultSheet[0])
{
    // An empty format text means the strings are not loaded yet. This must come before m_strFormat
    // is copied from it below.
    if (s_formatText.IsEmpty())
        LoadDocumentHeaderStrings();
    ComputeWorldWindow();
    m_strFormat = s_formatText;
    ++s_documentCount;
    LiveDocuments().push_back(this);
    if (!s_firstDrawingMade) {
        // Set before the call, so a hook that itself makes a drawing does not run again. It is
        // never reset: the hook gets one chance per program run, and one bound after the first
        // drawing is not called.
        s_firstDrawingMade = true;
        if (s_firstDrawingHook != nullptr)
            s_firstDrawingHook();
    }
}

CKorvalineDoc::~CKorvalineDoc()
{
    // A dialog that works on this drawing lets go of it while it is whole.
    if (const auto closing = GetDocumentDialogHooks().drawingClosing)
        closing(this);
    ReleaseTextSearches(this);
    // The snapshots' clones name this document; they go while it is whole.
    m_undo.Clear();
    DeleteContents();
    ForgetCopySource(this);
    std::vector<CKorvalineDoc*>& live = LiveDocuments();
    for (auto it = live.begin(); it != live.end(); ++it)
        if (*it == this) {
            live.erase(it);
            break;
        }
    --s_documentCount;
}

void CKorvalineDoc::SetModifiedFlag(BOOL modified)
{
    // IsModified still gives the old state here, so the title must be settled before the base
    // class stores the new one. "Plan.kvl" becomes "Plan.kvl *" once, and clearing the flag takes
    // the mark off again.
    CString title = GetTitle();
    if (!IsModified() && modified) {
        if (!EndsWithModifiedMark(title))
            title += kModifiedMark;
    } else if (IsModified() && !modified) {
        title = WithoutModifiedMark(title);
    }
    SetTitle(title);
    UpdateFrameCounts();
    CDocument::SetModifiedFlag(modified);
}

void CKorvalineDoc::DeleteContents()
{
    m_undo.Clear();
    ReleaseReferencesAndSchemes(*this);
    // Each object leaves the list before it is deleted, so the list never holds a pointer to a
    // destroyed object.
    while (!m_objects.IsEmpty())
        delete m_objects.RemoveHead();
    m_pCurrentTrans = nullptr;
    m_pCurrentTransCopy = nullptr;
    CDocument::DeleteContents();
}

void CKorvalineDoc::CreateSheetAxes()
{
    // Failed memory gives null instead of an exception; OnNewDocument notices by finding no axes.
    auto* axes = new (std::nothrow) CAxes(m_sheet);
    if (axes == nullptr)
        return;
    axes->m_doc = this;
    AddObject(axes);
    // Adding the axes is part of the setup, not a change by the user, so a new drawing starts
    // unmodified.
    SetModifiedFlag(FALSE);
}

CAxes* CKorvalineDoc::GetSheetAxes() const
{
    // Relies on the axes being the first object; an empty list or another kind of object at the
    // head gives null.
    return m_objects.IsEmpty() ? nullptr : dynamic_cast<CAxes*>(m_objects.GetHead());
}

void CKorvalineDoc::PutSheetIntoAxes()
{
    if (CAxes* axes = GetSheetAxes()) {
        axes->SetRange(m_sheet);
        axes->Update(false);
    }
}

void CKorvalineDoc::TakeSheetFromAxes()
{
    CAxes* axes = GetSheetAxes();
    // Without axes m_sheet keeps the value it had.
    if (axes == nullptr)
        return;
    axes->UpdateExtent();
    m_sheet = axes->m_range;
}

BOOL CKorvalineDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    for (int i = 0; i < kReservedWords; ++i) {
        m_reservedUInt[i] = 0;
        m_reservedInt[i] = 0;
    }
    m_nReserved = kReservedWords;
    LoadSaveIniSettings(TRUE);
    CreateSheetAxes();
    if (GetSheetAxes() == nullptr)
        return FALSE;
    ComputeWorldWindow();
    ApplyGridToScale();
    ComputeWorldWindow();
    m_undo.SetOwner(this);
    return TRUE;
}

BOOL CKorvalineDoc::OnOpenDocument(LPCTSTR path)
{
    LoadSaveIniSettings(TRUE);
    // The exception may arrive as a pointer, which is owned here and deleted after the report, or
    // as an object. Both end in FALSE; other exception types pass through to the caller.
    try {
        if (!CDocument::OnOpenDocument(path))
            return FALSE;
    } catch (CMyException* e) {
        ReportOpenFailure(*e, CString(path));
        delete e;
        return FALSE;
    } catch (CMyException& e) {
        ReportOpenFailure(e, CString(path));
        return FALSE;
    }
    TakeSheetFromAxes();
    RebuildSelection();
    ComputeWorldWindow();
    ApplyGridToScale();
    ComputeWorldWindow();
    ActivateSheet();
    m_undo.SetOwner(this);
    // Left to the end because it may open other drawings and hand this one over for closing. Its
    // result does not affect the opening.
    if (m_followIndexDrawings)
        FollowIndexDrawing(CString(path));
    return TRUE;
}

void CKorvalineDoc::OnCloseDocument()
{
    LoadSaveIniSettings(FALSE);
    ForgetCopySource(this);
    // Comes last, since the base class may delete this document.
    CDocument::OnCloseDocument();
}

BOOL CKorvalineDoc::SaveModified()
{
    // Ending the edit stores the typed text in its object, so it must happen before the modified
    // flag is tested.
    EndInPlaceTextEdit();
    if (!IsModified())
        return TRUE;
    const CString question = FormatWithStrings(LoadResString(kSaveChangesText), {WithoutModifiedMark(GetTitle()).GetString()});
    switch (ShowMessage(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        // A cancelled Save As, a picture chosen instead of the drawing file
        // or a failed save keeps the drawing open: nothing is lost.
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

CKorvalineDoc* CKorvalineDoc::GetAnyDrawingDocument()
{
    const std::vector<CKorvalineDoc*>& live = LiveDocuments();
    // The drawing made last among those alive.
    return live.empty() ? nullptr : live.back();
}

// Returns a copy, so a loop over it survives drawings being made or closed meanwhile, though a
// pointer in it may then name a destroyed one.
std::vector<CKorvalineDoc*> CKorvalineDoc::GetDrawingDocuments() { return LiveDocuments(); }

void SetDrawingViewCast(DrawingViewCast cast) { s_drawingViewCast = cast; }

void SetViewButtonDownTest(ViewButtonDownTest test) { s_viewButtonDownTest = test; }

bool IsViewButtonDown(const CKorvalineView* view)
{
    return view != nullptr && s_viewButtonDownTest != nullptr && s_viewButtonDownTest(view);
}

void SetFirstDrawingHook(FirstDrawingHook hook) { s_firstDrawingHook = hook; }

CKorvalineView* CKorvalineDoc::GetFirstView() const
{
    CView* view = GetView(0);
    // Null when there is no view or no cast is bound, so callers must check the result.
    return view != nullptr && s_drawingViewCast != nullptr ? s_drawingViewCast(view) : nullptr;
}
