#pragma once
// The drawing document: the objects of one figure in drawing order, its
// schemes, the selection and the lists of hidden hide controls and of
// suppressed objects (kept by its base, the drawing as the objects see it),
// the sheet mapping, and the header text that tells the version of the file
// being read. The file format, undo, the clipboard and the commands come
// with the document itself.
//
// KVL_STANDIN: the full drawing document (file, undo, clipboard, commands) replaces this class.
#include "objects/DrawingBase.h"
#include "platform/Document.h"
#include "platform/ObList.h"

class CKorvalineView;
class CScheme;

class CKorvalineDoc : public CDrawingBase {
public:
    CKorvalineDoc();
    // Deletes the schemes, then the objects.
    ~CKorvalineDoc() override;

    int GetFileVersion() const override;

    // Copies the sheet's mapping into the program-wide mapping values.
    int ActivateSheet();

    void AddObject(CMyObj* obj) override;
    void DeleteObject(CMyObj* obj) override;
    BOOL ContainsObject(const CMyObj* obj) const override;
    void AddScheme(CScheme* s) override;
    void RemoveScheme(CScheme* s) override;

    void CollectVisibleObjects(CObList* out) const override;
    void DeselectAll() override;
    // Clears every selected flag and empties the selection; nothing repainted.
    void ClearSelection();

    int HideObject(CMyObj* obj) override;
    void ShowObject(CMyObj* obj) override;
    void SuppressObject(CMyObj* obj) override;
    void UnsuppressObject(CMyObj* obj) override;
    void RemoveFromHideControls(CMyObj* obj) override;
    void RemoveFromSuppressed(CMyObj* obj) override;

    void InvalidateInViews(const CRect& rect, BOOL erase) override;
    // The first view as a drawing view; null without one.
    CKorvalineView* GetFirstView() const;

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

// A document's view as a drawing view, null for any other view; the view
// binds it at start-up. Unbound, no view is a drawing view.
using DrawingViewCast = CKorvalineView* (*)(CView* view);
void SetDrawingViewCast(DrawingViewCast cast);
