#pragma once
// The drawing document: the objects of one figure in drawing order (the
// sheet's axes always first), its schemes, the selection, the hidden hide
// controls, the suppressed objects and the zoom clips (the lists the objects
// see, in its base), the sheet with its world window and grid, the current
// transformation, the header texts of its file and its undo manager.
//
// Its operations are split by subject: life cycle and title here
// (KorvalineDoc.cpp), the drawing file (DrawingFile.cpp), macros and index
// drawings (DrawingInsert.cpp, IndexDrawing.cpp), the list helpers
// (DocHelpers.cpp), the sheet and grid (DocSheet.cpp), the clipboard
// (DocClipboard.cpp) and the command map (DocCommands.cpp).
#include <vector>

#include "core/Cmplx.h"
#include "document/SheetZoom.h"
#include "document/Undo.h"
#include "figures/Axes.h"
#include "objects/DrawingBase.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/ObList.h"
#include "platform/Rect.h"

class CAxes;
class CKorvalineView;
struct ShapeStyle;
struct CTextStyle;
class CScheme;
class CTrans;

// The number of reserved words of the file header.
constexpr int kReservedWords = 5;

class CKorvalineDoc : public CDrawingBase {
    DECLARE_SERIAL(CKorvalineDoc)

public:
    CKorvalineDoc();
    // Deletes the schemes, then the objects.
    ~CKorvalineDoc() override;

    // --- Life cycle (KorvalineDoc.cpp).
    void Serialize(CArchive& ar) override; // DrawingFile.cpp
    // The title ends in " *" exactly while the document is modified.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    void DeleteContents() override;
    // Only its axes, clean; FALSE when the axes cannot be made.
    BOOL OnNewDocument() override;
    // Reads the file; a file that is no drawing, a damaged one and one of a
    // newer program are each reported, naming the file, and refused.
    BOOL OnOpenDocument(LPCTSTR path) override;
    // The grid code goes to the ini file, then the framework closes.
    void OnCloseDocument() override;
    // The closing question (text 10): Yes saves, No closes, Cancel keeps.
    BOOL SaveModified() override;

    // The three header texts of new files (string-table texts 36, 37, 38).
    static void LoadDocumentHeaderStrings();
    static CString s_versionText;
    static CString s_formatText;
    static CString s_defaultDataText;
    // The number of drawing documents alive.
    static int s_documentCount;
    // Setting "ΠλήθοςΤομέων": the equal arcs of a circle divided by 3705.
    static int s_circleSectors;

    // --- The drawing file (DrawingFile.cpp).
    // The leading integer of header text B; while a file is read, that file's.
    int GetFileVersion() const override;
    // The object and scheme lists of drawing file name, found in the
    // application folder tree, appended to objects and schemes (the caller
    // owns them). False without a message when the file cannot be found or
    // opened or is newer; a damaged file throws CArchiveException. The
    // records are read with the file's own version.
    // *version (when given) := the file's version.
    bool ReadDrawingLists(const CString& name, CObList& objects, CObList& schemes, int* version = nullptr);
    // The one scheme of drawing file name + ".kvl" into this drawing, or
    // applied to the selection when objects are selected (DrawingInsert.cpp).
    void InsertSchemeFromFile(CView* view, const CString& name);
    // The hide controls with their hidden flag set and the suppressed
    // objects of list join the document's lists; drawings older than
    // version 3 turn their old hidden flags into a hide control instead.
    // version: the file version the list was read with.
    void RebuildHiddenAndSuppressed(CObList& list, int version);
    // Transformations of dependency kind kFunctionPara are recomputed.
    void UpdateFunctionParaTransforms(CObList& list);
    // The objects of list that belong to scheme go to kept (in order); the
    // others are deleted. list is emptied.
    static void KeepSchemeMembers(CScheme* scheme, CObList& list, CObList& kept);
    // Index drawings (IndexDrawing.cpp): always TRUE.
    BOOL FollowIndexDrawing(const CString& path);
    // Opening an index drawing opens the drawings it names; a drawing read
    // for a batch pass over files, never shown, clears this first.
    bool m_followIndexDrawings = true;

    // --- Helpers (DocHelpers.cpp).
    void AddObject(CMyObj* obj) override;
    void AddScheme(CScheme* s) override;
    void RemoveScheme(CScheme* s) override;
    void DeleteObject(CMyObj* obj) override;
    void DeleteListedObjects(CObList& list);
    void DeleteRemovable(CObList& list);
    // False when nothing was deleted (obj has dependants, or its scheme
    // keeps it).
    bool DeleteIfFree(CMyObj* obj);
    // obj with everything built on it, leaves first; obj stays when a pass
    // deletes nothing.
    void DeleteWithDependants(CMyObj* obj);
    BOOL ContainsObject(const CMyObj* obj) const override;
    // The first view as a drawing view; null without one.
    CKorvalineView* GetFirstView() const;
    void CollectVisibleObjects(CObList* out) const override;
    void CollectHideControls(CObList& out) const;
    CScheme* FindSchemeByName(const CString& name) const;
    void SetCurrentTrans(CMyObj* trans) override;
    CMyObj* GetCurrentTrans() const override;
    void SetCurrentTransCopy(CMyObj* copy) override;
    CMyObj* GetCurrentTransCopy() const override;
    // The last drawing document made, null when none is open.
    static CKorvalineDoc* GetAnyDrawingDocument();
    // Every drawing document alive, in the order they were made.
    static std::vector<CKorvalineDoc*> GetDrawingDocuments();
    // Positions at which phrase occurs in the file (Latin letters folded,
    // overlaps counted); 0 when it cannot be read.
    static int CountPhraseInFile(const CString& path, const CString& phrase);

    void ClearSelection();
    void DeselectAll() override;
    void SelectObject(CMyObj* obj);
    void SelectList(CObList& list);
    void RebuildSelection();
    // Every view draws the selection marks of list (the selection when null)
    // again (update hint kHintSelectionMarks).
    void RedrawSelectionInViews(CObList* list);
    void InvalidateInViews(const CRect& rect, BOOL erase) override;
    // The object whose candidate-menu item is selected: the views show its
    // selection marks until another (or null) takes its place.
    void HighlightObject(CMyObj* obj);
    // Null when none is, or when it has left the drawing.
    CMyObj* GetHighlightedObject() const;

    int HideObject(CMyObj* obj) override;
    void ShowObject(CMyObj* obj) override;
    void SuppressObject(CMyObj* obj) override;
    void UnsuppressObject(CMyObj* obj) override;
    void SetLabelSuppressed(CMyObj* point, bool suppress);
    void ForgetHiddenHideControl(CMyObj* obj) override;
    void ForgetSuppressed(CMyObj* obj) override;
    void ForgetDeletedObject(CMyObj* obj) override;

    // The first selected object to the end of the drawing order, and to its
    // front (just after the axes, which stay first).
    void BringSelectedToFront();
    void SendSelectedToBack();
    void RaiseFollowingPoint(CMyObj* obj);
    // Every point, in its order, to the end of the drawing order (one undo
    // state first).
    void PromotePoints();
    // Translates the objects of list (the selection when null) by to - from;
    // the union of their old and new rectangles, also written to out.
    CRect MoveObjects(CRect* out, const Ccmplx& from, const Ccmplx& to, CObList* list = nullptr);
    void ApplyLineStyleToSelection(const ShapeStyle& style, int item);
    // The field what of style (CTextStyle::CopyField, 10 all) into every
    // selected text, formula, rotated text, list, motor and transformation
    // label, each repainted; a formula's and a list's box refitted (not of
    // the arc, list and data lists), a motor's and a transformation's label.
    void ApplyTextStyleToSelection(const CTextStyle& style, UINT what);

    // --- The sheet and the grid (DocSheet.cpp).
    void ComputeWorldWindow();
    // This sheet becomes the mapping every view and figure reads.
    void ActivateSheet();
    // Rounds the scales to whole multiples of the grid's cells per unit,
    // always from the exact scales; the grid code / 10000.
    int ApplyGridToScale();
    void RestoreExactScale();
    // pt to the nearest grid node; 0 (pt unchanged) without a grid.
    int SnapToGrid(POINT* pt);
    // on: an invisible grid becomes visible, no grid the visible grid it had
    // (or the dialog's); off: a visible grid goes, its parts kept.
    void ToggleGrid(BOOL on);
    // The grid is drawn: what the grid button shows pressed; pressing it
    // switches the grid on unless it is drawn.
    bool IsGridShown() const;
    // The ini key "gridKind" of section "Document" into the grid code
    // (load) or out of it.
    void LoadSaveIniSettings(BOOL load);
    // The active drawing's sheet into its axes and into the default sheet of
    // new drawings.
    static void StoreActiveSheetSettings();
    // Every view but except takes a sheet of cx x cy pixels centred on the
    // world point centre (update hint kHintSheetResized).
    void ResizeOtherViews(int cx, int cy, const Ccmplx& centre, CView* except);
    // The program that builds active axes into the drawing.
    void RunAxesProgram();
    // The sheet's axes: the first object; null while the document has none.
    CAxes* GetSheetAxes() const;
    // The sheet's axes take the document's sheet (its range and extent).
    void PutSheetIntoAxes();
    // The grid code: the first reserved int.
    int GetGridCode() const { return m_reservedInt[0]; }
    void SetGridCode(int code) { m_reservedInt[0] = code; }

    // --- Commands (DocCommands.cpp).
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCmdUI* ui) override;
    // Every command of the document's command map, in the map's order.
    static std::vector<CommandRange> CommandRanges();
    void OnSelectAll();
    void OnShowHidden(UINT id);
    void OnAlign();
    // The level points on a line and the level curve through a point, built
    // from the selection (commands 3846 and 3847).
    void OnImplicitOnLine();
    void OnImplicitThroughPoint();
    // A selected circle divided at its points, or into s_circleSectors
    // equal arcs; the selected objects clipped to a selected screen rectangle.
    void OnSplitIntoRegions();
    void OnRestrictToFrame();
    // The solution of u'' = F(u, u') from the selection: a transformation,
    // then the numbers u(0), u'(0), the step and the count (command 3610).
    void OnSolveOde();
    // Save to the document's path (the drawing file, both undo stacks
    // cleared, clean); without a path, Save As. FALSE when the drawing file
    // was not written (cancelled, a picture chosen, a failed write), and
    // then the drawing stays modified with its stacks.
    BOOL DoFileSave();
    // Save As (DrawingSaveAs.cpp): the dialog, then by the chosen name's
    // ending the drawing file under that name (renamed, a recent file,
    // stacks cleared, clean) or a picture of the sheet. TRUE only when the
    // drawing file was written.
    BOOL DoSaveAs();
    // The drawing file at path, which becomes the drawing's name.
    BOOL SaveDrawingAs(const CString& path);
    // Saves the last selected bitmap or metafile picture under a chosen name
    // (PictureCommands.cpp). Whether a file was written.
    bool OnSavePictureAs();

    // --- Cut, copy and paste (DocClipboard.cpp).
    void OnEditCopy();
    void OnEditCut();
    // Deletes the selection as Cut does (one undo state, the confirmation,
    // a group member taking its group with it) without copying it, so the
    // clipboard keeps what it holds.
    void OnEditDelete();
    void OnEditPaste();
    // The clipboard offers something Paste takes.
    bool CanPaste() const;
    // The object and scheme lists of clipboard data join the drawing and the
    // objects become the selection, at their stored positions. Data that a
    // drawing file would not pass is refused with the damaged-drawing
    // message, and objects the paste guard keeps out with message 143;
    // false then, with nothing added.
    bool PasteObjects(std::vector<BYTE> bytes);
    // The lists of clipboard data, read without changing the drawing; false,
    // after the damaged-drawing message, for data a drawing file would not
    // pass.
    bool ReadPastedLists(std::vector<BYTE> bytes, CMyObjList& objects, CMyObjList& schemes);
    // Lists read by ReadPastedLists join the drawing and become the
    // selection; false, after message 143 and with the lists deleted, when
    // the paste guard keeps them out.
    bool TakePastedLists(CMyObjList& objects, CMyObjList& schemes);
    // Selected transformations of schemes not copied leave the selection
    // (message 144 when any did).
    void ExcludeUncopyableTransforms(CObList& selection, CObList& copiedSchemes);

    // --- Data, in declaration order.
    AxesRange m_sheet;
    Ccmplx m_worldTopLeft;
    Ccmplx m_worldBottomRight;
    CUndo m_undo;
    CTrans* m_pCurrentTrans = nullptr;
    CTrans* m_pCurrentTransCopy = nullptr;
    CMyObj* m_highlighted = nullptr; // not owned
    CString m_strVersionText; // header text A of the file last read
    CString m_strFormat;      // header text B: format, build, title and save time
    CString m_strData;        // header text C
    int m_nReserved = kReservedWords;
    DWORD m_reservedUInt[kReservedWords] = {};
    int m_reservedInt[kReservedWords] = {}; // the first is the grid code
    double m_gridCellX = 1; // pixels: the scale over the cells per unit
    double m_gridCellY = 1;
    int m_scaleRestX = 0;
    int m_scaleRestY = 0;
    BYTE m_bCopyForCut = 0;
    // The zoom about the mouse counts its steps from where it began.
    CSheetZoomSteps m_zoomSteps;

private:
    friend class ReadVersionScope;

    // Cut's deletion of the selection, then every view repaints and the
    // drawing is marked modified.
    void DeleteSelectionByCutRules();
    void CreateSheetAxes();
    void TakeSheetFromAxes();
    // One shown-hidden menu count for the process.
    static int s_shownHiddenCount;
    // The version the records being read take; 0: the drawing's own.
    int m_readingVersion = 0;
};

// Update hints beyond the framework's 0 (everything), 1 (one object) and 2
// (the listed objects): the selection marks of the objects of the hint's
// list are drawn again.
constexpr LPARAM kHintSelectionMarks = 5;
class CObjectListHint : public CObject {
public:
    explicit CObjectListHint(CObList& list) : m_list(list) {}
    CObList& m_list;
};

// The new sheet of hint kHintSheetResized: its size in pixels and the world
// point to centre on.
constexpr LPARAM kHintSheetResized = 6;
class CSheetResizeHint : public CObject {
public:
    int m_cx = 0;
    int m_cy = 0;
    Ccmplx m_centre;
};

// A document's view as a drawing view, null for any other view; the view
// binds it at start-up. Unbound, no view is a drawing view.
using DrawingViewCast = CKorvalineView* (*)(CView* view);
void SetDrawingViewCast(DrawingViewCast cast);

// Whether a drawing view's mouse button is down (a press not yet released);
// the view binds it at start-up. Unbound, no button is down.
using ViewButtonDownTest = bool (*)(const CKorvalineView* view);
void SetViewButtonDownTest(ViewButtonDownTest test);
bool IsViewButtonDown(const CKorvalineView* view);

// Runs when the first drawing document of the program run is made (the user
// folders and the global program are set up then). Unbound: nothing.
using FirstDrawingHook = void (*)();
void SetFirstDrawingHook(FirstDrawingHook hook);

// A window title without the trailing modified mark " *".
CString WithoutModifiedMark(const CString& title);
