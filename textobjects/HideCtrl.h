#pragma once
// Control objects: list-like boxes the user operates by clicking. CKvlCtrl
// is their base, read from files and program text; the hide control
// (kind kHideCtrl) is a button with a caption that hides and shows a set of
// objects. The set is the masters list of the control's own dependency
// record (dependency kind kHideDependence) in its scheme; a control without
// a scheme holds no set.
#include <vector>

#include "platform/Types.h"
#include "textobjects/MyList.h"

class CView;
class CScheme;

class CKvlCtrl : public CMyList {
    DECLARE_SERIAL(CKvlCtrl)

public:
    CKvlCtrl() = default;
    CKvlCtrl(const CKvlCtrl& src);

    // After the list's record: the flag and the state.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The list's statements with the state and the flag appended to its
    // ObjectParameters.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    CRect* GetBoundingRect(CRect* out) override;
    void DrawSelection(CDC* dc) override;
    // ">>"-prefixed entries in WriteCode's order; missing entries read as 0.
    void SetParameters(CVec<CVnt>& values) override;
    virtual void FitBoxToCaption() {}

    int m_flag = 0;
    int m_state = 0;
};

// The hide control's states.
inline constexpr int kHideStateShown = 0;
inline constexpr int kHideStateHidden = 1;
inline constexpr int kHideStateEmpty = 2;

class CHideCtrl : public CKvlCtrl {
    DECLARE_SERIAL(CHideCtrl)

public:
    CHideCtrl() = default;
    CHideCtrl(const CHideCtrl& src);

    // After the control's record: the state colour, the button and box
    // widths and a spare integer.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The list's placement at p, both captions "κρυφό", no set (state 2).
    void SetAllPoints(const Ccmplx& p) override;
    // The coloured button, the caption and the grey box.
    void Draw(CDC* dc) override;
    // As the control's, then the set is shown (state 0).
    void SetParameters(CVec<CVnt>& values) override;
    // In the button: hides the set, or shows it when hidden; elsewhere the
    // caption goes to the command-line bar.
    void ShowInCommandBar(int x, int y) override;
    // The box at corner A around the caption in the first view.
    void FitBoxToCaption() override;

    // 0, 1 or 2 with its colour; any other value changes nothing.
    void SetState(int state);
    // Every object of the set hidden (shown), state 1 (0); 0 without a scheme.
    int SetSetHidden(bool hide);
    // obj (and with withSelection the selected objects it may take) joins
    // the set and is hidden; state 1. 0 when view has no document.
    int AddHiddenObject(CView* view, CMyObj* obj, bool withSelection);
    int AddHiddenObject(CDrawingBase* doc, CMyObj* obj, bool withSelection);
    // obj is shown and leaves the set: the size of the set left, n when obj
    // was not in it, -1 without a scheme.
    int RemoveHiddenObject(CMyObj* obj);
    // The set of other (of the same scheme) joins this one, other is deleted
    // and the whole set hidden.
    void AbsorbHideCtrl(CHideCtrl* other);
    // The set, in the order of joining; empty without a scheme.
    CDepData* GetSetRecord() const;

    COLORREF m_stateColor = RGB(255, 255, 0);
    int m_buttonWidth = 0;
    int m_boxWidth = 0;
    int m_spare = 0;
};

// The colour of a state: green shown, red hidden, yellow empty.
COLORREF HideStateColor(int state);

CHideCtrl* CreateHideCtrl();
CHideCtrl* FindFreeHideCtrl(CDrawingBase* doc);
CHideCtrl* FindVisibleHideCtrl(CDrawingBase* doc, CScheme* scheme);
CHideCtrl* FindHideCtrlHolding(CDrawingBase* doc, CMyObj* obj);
CHideCtrl* AddToHideCtrl(CDrawingBase* doc, CMyObj* obj, bool withSelection);
void HideThroughHideCtrl(CDrawingBase* doc, CMyObj* obj, bool withSelection);
// The objects, in order, go behind one control (the free one of their
// drawing, else a new one) captioned caption, and are hidden; false when no
// control can be had.
bool HideBehindHideCtrl(const std::vector<CMyObj*>& objects, const CString& caption);
// The hide command on one object, with F2, Shift and Ctrl as held now.
void HideObjectCommand(CView* view, CMyObj* obj);
void HideObjectCommand(CDrawingBase* doc, CMyObj* obj);
// Ctrl+H: every object of the list goes into a hide control and is hidden.
void HideSelectionInHideCtrls(CDrawingBase* doc, CObList* selection);
void HideSelectedHideCtrls(CMyObj* obj, CDrawingBase* doc);
// After a scheme came from a file: the sets of its controls in state 1
// are hidden again.
void ReapplyHiddenHideCtrls(CDrawingBase* doc, CObList* objects);
// Drawing files of format below 3: the objects of the list with the old
// hidden flag go into one new hidden control (none is kept without them).
void ConvertHiddenToHideCtrl(CDrawingBase* doc, CObList* objects);
