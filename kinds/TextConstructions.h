#pragma once
// The routines of the text kinds: the text tool (a new box, or the edit of
// the text under the click), labels and the matrix text that follow their
// masters, point labels, a text laid along a line, measure lists, messages
// and the binding of an object to a screen rectangle.
#include <vector>

#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "platform/CString.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CFormula;
class CMyList;
class CMyObj;

// A text box at the click; over an existing text its text opens for editing
// instead and nothing is made (null).
BuildRoutine BuildText;
// By the record's first parameter: a label is placed again beside its
// master while the master's first point is within twice the visible world;
// the matrix text shows its conic's matrices again.
UpdateRoutine UpdateText;
DragRoutine DragText;
DragRoutine DragTextRotated;

// Labels at the defining points of the picked object that carry none; with
// Ctrl, of every point-like member of its scheme. Unless Shift is held each
// labelled figure is named after its vertex labels.
BuildRoutine BuildTextLabel;
BuildRoutine BuildTextRotatedDep;
UpdateRoutine UpdateTextRotatedDep;
BuildRoutine BuildVariable;
// The measure of valueKind on obj at its point number (from 1), made from
// the object's context menu: bound to obj alone, parameters (number, 0),
// and a third, 1, for the area with its sign when Ctrl is held.
CMyObj* BuildVariableOf(CMyObj* obj, int pointNumber, int kind, const Ccmplx& click, int keyFlags);
BuildRoutine BuildMessage;
UpdateRoutine UpdateMessage;
BuildRoutine BuildAttachToFrame;
UpdateRoutine UpdateAttachToFrame;
// A new list object at `at`, in the drawing; null when none can be made.
CMyList* AddNewListObject(const Ccmplx& at, int keyFlags);
// A data list: of the object picked (one pick stage) or of every object
// picked (several picks), set up from the list definition at the click.
BuildRoutine BuildListDependence;
// The value of the formula picked first at the lists picked after it, in a
// list below the last of them. Both take the new list out again and give
// null when it cannot be bound to its masters.
BuildRoutine BuildFormulaDependence;
// The same step without a tool: the value of formula at args (in its
// parameters' order), as the function definition binds an implicit curve's
// value to the coordinates of its centre.
CMyObj* BuildFormulaDependenceOf(CFormula* formula, const std::vector<CMyObj*>& args, int keyFlags);
UpdateRoutine UpdateFormulaDependence;

// The balloon a message shows, with the icon of a message-box style, at a
// client point of the main window; the main window binds it.
using MessageBalloon = void (*)(const CString& text, UINT icon, const CPoint* at);
void SetMessageBalloon(MessageBalloon balloon);

// Puts them in the routine tables.
void RegisterTextConstructions();
