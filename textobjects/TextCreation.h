#pragma once
// Making texts in a drawing view and binding them as labels of other
// objects. Points given as CPoint are the view's logical pixels, those of the
// sheet mapping.
#include "core/Cmplx.h"
#include "platform/CString.h"
#include "platform/Rect.h"

class CMyObj;
class CTextObj;
class CView;

// A text of the default style (size points when size is not 0) at at, added
// to the view's document, its box fitted around the text plus 2 pixels each
// way and repainted. Null without a view or when no text can be made.
CTextObj* CreateTextObject(CView* view, const CString& text, int size, const CPoint& at, BOOL markup);
// A text with markup whose box is rect.
CMyObj* CreateTextInRect(CView* view, const CString& text, int size, const CRect& rect);
// A text at point i of obj, bound as the label of that vertex with the
// offsets it has there.
CTextObj* CreatePointLabel(CView* view, CMyObj* obj, int i, const CString& text);
// text joins master's scheme as its label: mode 0 at vertex number (1-based),
// mode 1 along side number, offsets t and s, component. Null when it cannot.
CMyObj* BindTextLabel(CMyObj* master, CTextObj* text, int mode, int number, const double& t, const double& s,
                      int component);

// Every vertex of obj gets the label name<sub>k</sub>, k counted from
// CTextObj::s_VerticesLabelsFirstIndex; nothing when any vertex has a label.
void LabelVertices(CView* view, CMyObj* obj, const CString& name);
// Every side of obj gets such a label at its midpoint; a triangle's label k
// lies on the side opposite vertex k.
void LabelSides(CView* view, CMyObj* obj, const CString& name);

// The first shown object of the text family in the view's document whose
// box holds p; null when none.
CTextObj* FindTextAt(CView* view, const Ccmplx& p);
// For a text (kind kText): *out = its leading decimal number (blanks before
// it skipped, 0 without digits, saturating instead of overflowing); true
// when that is positive. False for any other object.
bool GetTextPositiveInt(const CMyObj* obj, int* out);

// The command-line bar's names mode on the single selected object, as far as
// texts do it: a point without a label gets one, a text takes the text as
// its own (its box refitted), a polygon or line labels its vertices (with
// ctrl its sides). Failed for a point labelled already or no object;
// NotText leaves every other object to the caller.
enum class CommandBarTextNaming { Done, Failed, NotText };
CommandBarTextNaming NameWithText(CView* view, CMyObj* obj, const CString& text, bool ctrl);
