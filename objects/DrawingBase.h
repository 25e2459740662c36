#pragma once
// The drawing document as the object model sees it: the document's object
// lists and the operations that objects ask of the document holding them.
// The drawing document (document/) derives from it and gives the
// operations; the object model knows only this.
#include "objects/MyObj.h"
#include "platform/Document.h"
#include "platform/ObList.h"

class CArchive;
class CScheme;

// The drawing-file format this program writes.
constexpr int kCurrentFileVersion = 14;

class CDrawingBase : public CDocument {
public:
    CDrawingBase();
    ~CDrawingBase() override;

    // The leading integer of the version text; while a file is read, that file's.
    virtual int GetFileVersion() const = 0;

    // Appends obj to the object list; the document is modified.
    virtual void AddObject(CMyObj* obj) = 0;
    // Removes obj from the object and selection lists and deletes it.
    virtual void DeleteObject(CMyObj* obj) = 0;
    virtual BOOL ContainsObject(const CMyObj* obj) const = 0;
    // Appends s and gives it the next automatic name.
    virtual void AddScheme(CScheme* s) = 0;
    virtual void RemoveScheme(CScheme* s) = 0;

    virtual void CollectVisibleObjects(CObList* out) const = 0;
    // Repaints the selected objects in every view, then clears the selection.
    virtual void DeselectAll() = 0;

    // 0 when obj is hidden already.
    virtual int HideObject(CMyObj* obj) = 0;
    virtual void ShowObject(CMyObj* obj) = 0;
    virtual void SuppressObject(CMyObj* obj) = 0;
    virtual void UnsuppressObject(CMyObj* obj) = 0;
    // A hide control (kHideCtrl) leaves the hidden-hide-control list.
    virtual void ForgetHiddenHideControl(CMyObj* obj) = 0;
    virtual void ForgetSuppressed(CMyObj* obj) = 0;
    // An object of the document is being destroyed: no list that only
    // refers to objects keeps it, and it is no longer the current
    // transformation.
    virtual void ForgetDeletedObject(CMyObj* obj) = 0;

    // The transformation that the image tools apply (null: none), and the
    // copy of it that the last whole-drawing copy made; neither owned.
    virtual void SetCurrentTrans(CMyObj* trans) = 0;
    virtual CMyObj* GetCurrentTrans() const = 0;
    virtual void SetCurrentTransCopy(CMyObj* copy) = 0;
    virtual CMyObj* GetCurrentTransCopy() const = 0;

    // Every view invalidates the logical rectangle.
    virtual void InvalidateInViews(const CRect& rect, BOOL erase) = 0;

    // Whether doc is a drawing that still exists.
    static bool IsLiveDocument(const CDrawingBase* doc);

    CMyObjList m_objects{10};
    CMyObjList m_schemes{10};
    CMyObjList m_selection{10};
    CMyObjList m_hiddenHideCtrls{10};
    CMyObjList m_suppressed{10};
    // The zoom-clip rectangles; each enters when it is made for the document.
    CMyObjList m_zoomClips{10};
    // The packed grid code / 10000: its thousands digit is the grid kind, the
    // hundreds digit the style, the rest the thicker-line step. The axes
    // draw the grid by it.
    int m_iShowUseGrid = 0;
};

// The file version of the drawing an archive reads or writes; the current
// version when the archive has no drawing.
int GetArchiveFileVersion(const CArchive& ar);
