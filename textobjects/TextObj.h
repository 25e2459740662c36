#pragma once
// The text object (kind kText): a text with inline markup and "\r\n" line
// breaks, written in a text style into a box of two world corners, and the
// base of the whole text family (rotated texts, lists, controls, formulas).
//
// Corner A (m_a) is the top-left. Corner B (m_b) is kept in reduced scale:
// the box shown spans A to A + g (B - A), g the sheet's length-unit factor;
// every device rectangle becomes corners dividing by g, and back.
//
// A text may be the label of another object: a member of that object's
// scheme, built from it with dependency kind kText and the parameters
// kTextLabel, the mode (0 at a vertex, 1 along a side), the 1-based vertex
// or side number, the two offsets of corner A and the component.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"
#include "objects/TextStyle.h"

class CDrawingBase;
class CView;

// The parameters of a label binding.
inline constexpr int kLabelAtVertex = 0;
inline constexpr int kLabelAlongSide = 1;
inline constexpr int kLabelParameterCount = 6;

class CTextObj : public CMyObj {
    DECLARE_SERIAL(CTextObj)

public:
    CTextObj();
    CTextObj(const CTextObj& src);
    // The object part, the text and the style; the copy is never in edit.
    CTextObj& operator=(const CTextObj& src);

    // --- The object interface.
    // The object's record, then the edit flag (a WORD, ignored on loading),
    // the style and the text.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The text of the new text box (string 11) with both corners at p.
    void SetAllPoints(const Ccmplx& p) override;
    // The whole default text style.
    void ApplyDefaultStyle() override;
    // The box and the text, then how the style differs from the reference.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // The box as shown: A to A + g (B - A); not normalised.
    CRect* GetScreenRect(CRect* out) override;
    // Corners closer than 0.1.
    BOOL IsDegenerate() override;
    // The background when on, the text with its markup clipped to the box,
    // and the hover frame.
    void Draw(CDC* dc) override;
    void DrawHighlight(CDC* dc, bool closed) override;
    // Texts offer no vertex: -1.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    // A label the user dragged keeps its new offsets from its master.
    void UpdateParameters(int dx, int dy) override;
    // The background takes the colour and is switched on.
    void SetFillColor(COLORREF color) override;
    // The letters take the colour.
    void SetFrameColor(COLORREF color) override;
    // The base values; for kText the text as a string value.
    void GetValues(int selector, CVec<CVnt>& out) override;
    // in[1] selects: a value kind (kInteger, kReal, kMatrix, kSymbolic,
    // kPoint, kText) sets the text from in[2] (a degenerate box first grows
    // to (3, -1)); kRect the corners; kAll the corners and the text.
    void SetValues(CVec<CVnt>& in) override;
    // kRect or kAll: the box; kString or kAll: the text; kDrawing or kAll:
    // the style.
    void CopyFrom(CMyObj* other, int selector) override;
    void WriteEps(CEps* eps) override;
    // The statement ObjectParameters: face, size and emphasis.
    void SetParameters(CVec<CVnt>& values) override;
    // The first 20 characters of the text (and " ..." for a longer one).
    void ShowInCommandBar(int a, int b) override;

    // --- The slots of the text family.
    // The in-place edit of edited (this object's text or one of its texts)
    // has ended with that text stored: the family's own rules (a plain text
    // applies the typing shortcuts to a short text, wraps it to the box with
    // the style's font in dc and keeps the box right of and below A).
    virtual void FinishTextEdit(CView* view, CDC* dc, CString* edited);
    // A plain text whose first word is "formula" turns into a formula when
    // its edit ends; the other classes of the family never do.
    virtual bool MayBecomeFormula() const;

    // --- Style and box.
    // inEdit 0, the text and the whole default style.
    void SetTextDefaultStyle(const CString& text);
    // width below 0.01: 0.5 wide and as high as sx x the default size / 72
    // pixels; then B = A + g (width, -height).
    void SetBoxSize(const double& width, const double& height);
    void SetStyle(const CTextStyle& style, UINT what);
    CTextStyle* GetTextStyle() { return &m_style; }
    // The style statements of a generated program, which follow its
    // SetText: the differences from the style SetText gives a text, a list
    // or a formula (the whole default style), so that the rebuilt object
    // has its own style whatever the reference style is.
    void WriteStyleProgramText(const CString& var, CString& out) const;
    // FitTextBox with the object's own style and corners.
    void FitBox(CView* view, const CString& text, int padX, int padY, BOOL markup);
    // The box at A around the marked-up text, 0.15 inch wider and then 1.3
    // times as wide and 1.15 times as high.
    void FitBoxAtCorner(CDC* dc, const CString& text, const CTextStyle& style);
    // FitBoxAtCorner on a measuring context of the views.
    void RefitBox(const CString& sample);
    // B is put back right of A and below it (by 0.5) when a drag crossed them.
    void RepairBox();
    // out = in, widened to at least one inch and heightened to at least half
    // an inch of the screen.
    static CRect* InflateToMinimum(CRect* out, const CRect& in);

    // --- Editing and typing.
    // Opens the in-place editor over rect (logical coordinates of view) on
    // edited, which must be this object's text or one of its texts. False
    // when no editor could be opened.
    bool BeginTextEdit(CView* view, CString* edited, CRect rect);
    // Ends the edit of this object, keeping what was typed.
    void EndInPlaceEdit(CView* view);
    // Appends typed and applies the typing shortcuts to the end of the text
    // ('_' and '^' before a character, completing a sub or sup tag, the
    // character typed over the placeholder), then fits the box of a
    // one-line text.
    void AppendTypedText(CView* view, const CString& typed);
    // F6 with an arrow: Up and Down the size (never below 6; with F7 also
    // the default style's and the preference's), Right and Left the next or
    // previous colour of the palette.
    void OnArrowKey(UINT vk);
    void ToggleBold();
    // Breaks the text into lines that fit the box in the style's font.
    void WrapToBox(CDC* dc);
    // kLineBreak: WrapToBox; kLineBreakRemove: every "\r\n" becomes a blank.
    void SetLineBreaks(int kind, CDC* dc);

    // --- Labels.
    // Moves the text to its place by the binding's parameters: corner A at
    // the offsets from the master's side (mode 1) or vertex (mode 0).
    void PlaceLabel(CMyObj* master, const CVec<CVnt>& params);

    CString m_text;
    int m_inEdit = 0;
    CTextStyle m_style;

    // Settings (ini section "TextData"): the decimals and the sexagesimal
    // parts of new lists, and the first subscript of vertex and side labels.
    static int s_labelPrecision;
    static int s_anglePrecision;
    static int s_VerticesLabelsFirstIndex;

protected:
    void AssignText(const CTextObj& src);
    // The background when on and the text with its markup, clipped to box,
    // in the style's colours; the context's colours and mode are kept.
    void DrawTextInBox(CDC* dc, const CRect& box);
};

// Fits the box (a, b) around the text measured in the active view: an empty
// box takes the text's size plus the padding; any other only grows where it
// is too small. Nothing without a view to measure in.
void FitTextBox(CView* view, const CString& text, const CTextStyle& style, int padX, int padY, Ccmplx& a, Ccmplx& b,
                BOOL markup);

// The object is one of the text family.
bool IsTextFamily(const CMyObj* obj);

// Replaces find by replace in the text of every text object of doc and
// updates each text that changed; the number of replacements. Nothing for
// an empty find.
int ReplaceInAllTexts(CDrawingBase* doc, const CString& find, const CString& replace);
