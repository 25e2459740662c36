#pragma once
// The drawing document: the objects of one figure in drawing order, its
// schemes, the selection and the lists of hidden hide controls and of
// suppressed objects, the sheet mapping, and the header text that tells the
// version of the file being read. The file format, undo, the clipboard and
// the commands come with the document's own issue.
#include "objects/MyObj.h"
#include "platform/Document.h"
#include "platform/ObList.h"

class CArchive;
class CKorvalineView;
class CScheme;

// The drawing-file format this program writes.
constexpr int kCurrentFileVersion = 14;

class CKorvalineDoc : public CDocument {
public:
    CKorvalineDoc();
    // Deletes the schemes, then the objects.
    ~CKorvalineDoc() override;

    // The leading integer of header text B; while a file is read, that file's.
    int GetFileVersion() const;

    // Copies the sheet's mapping into the program-wide mapping values.
    int ActivateSheet();

    void AddObject(CMyObj* obj);
    // Removes obj from the object and selection lists and deletes it.
    void DeleteObject(CMyObj* obj);
    BOOL ContainsObject(const CMyObj* obj) const;
    // Appends s and gives it the next automatic name.
    void AddScheme(CScheme* s);
    void RemoveScheme(CScheme* s);

    void CollectVisibleObjects(CObList* out) const;
    // Repaints the selected objects in every view, then clears the selection.
    void DeselectAll();
    // Clears every selected flag and empties the selection; nothing repainted.
    void ClearSelection();

    // 0 when obj is hidden already.
    int HideObject(CMyObj* obj);
    void ShowObject(CMyObj* obj);
    void SuppressObject(CMyObj* obj);
    void UnsuppressObject(CMyObj* obj);
    // A hide control (kHideCtrl) leaves the hidden-hide-control list.
    void RemoveFromHideControls(CMyObj* obj);
    void RemoveFromSuppressed(CMyObj* obj);

    // Every view invalidates the logical rectangle.
    void InvalidateInViews(const CRect& rect, BOOL erase);
    CKorvalineView* GetFirstView() const;

    // Whether doc is a drawing document that still exists.
    static bool IsLiveDocument(const CKorvalineDoc* doc);

    CMyObjList m_objects{10};
    CMyObjList m_schemes{10};
    CMyObjList m_selection{10};
    CMyObjList m_hiddenHideCtrls{10};
    CMyObjList m_suppressed{10};

    // Header text B: format number, build text, title and save time.
    CString m_strFormat;

    // The sheet mapping: origin in pixels, scales in pixels per unit, size
    // in pixels, and whether the sheet measures in inches.
    int m_originX = 0;
    int m_originY = 0;
    int m_scaleX = 1;
    int m_scaleY = 1;
    int m_sheetWidth = 0;
    int m_sheetHeight = 0;
    bool m_inches = true;
};

// The file version of the document an archive reads or writes; the current
// version when the archive has no drawing document.
int GetArchiveFileVersion(const CArchive& ar);
