#pragma once
// The classes of figures and text objects, which derive from the object
// base in the layers above it, as far as the object model tests objects
// against them, and what it asks of text objects. Start-up registers the
// classes and binds the text hooks; until then no object is of any of these
// classes, no object has a text, no list holds an integer or a value, and a
// hide control changes nothing.
#include "platform/CString.h"
#include "platform/Object.h"

class CDrawingBase;
class CMyObj;
class CObList;

enum class HigherClass {
    ClosedPolygon, // CPolyClos
    MultiPoly,     // CMultiPoly: conics, function graphs, program curves, loci
    ProgramCurve,  // CProgMulPol
    Arc,           // CArcObj
    Bezier,        // CBezObj
    Transform,     // CTrans
    Text,          // CTextObj: lists, formulas and controls derive from it
    List,          // CMyList
    Control,       // CKvlCtrl
    HideControl,   // CHideCtrl
};

// Null removes the registration.
void RegisterHigherClass(HigherClass which, const CRuntimeClass* cls);
// obj is of the class or derived from it; false for null and for a class
// not registered.
bool IsOfHigherClass(const CMyObj* obj, HigherClass which);

struct TextObjectHooks {
    // The text of a text object; null for any other object.
    const CString* (*textOf)(const CMyObj* obj) = nullptr;
    // A list object holding an integer: true and *out (when given) := it.
    bool (*listIntValue)(const CMyObj* obj, int* out) = nullptr;
    // A hide control hides (or shows) its set; 0 when it has no scheme.
    int (*setHideControlSetHidden)(CMyObj* obj, bool hide) = nullptr;
    // After a scheme came from a file: the hide controls of objects that
    // hid their set (and have a scheme) hide it again.
    void (*reapplyHiddenHideControls)(CDrawingBase* doc, CObList* objects) = nullptr;
    // The number a value object stands for: its first value as a real (an
    // empty list first gets one value); 0 for any other object.
    double (*valueOf)(CMyObj* obj) = nullptr;
};

void SetTextObjectHooks(const TextObjectHooks& hooks);
const CString* GetTextOfTextObject(const CMyObj* obj);
bool GetListObjectIntValue(const CMyObj* obj, int* out);
int SetHideControlSetHidden(CMyObj* obj, bool hide);
void ReapplyHideControlSets(CDrawingBase* doc, CObList* objects);
double GetValueObjectReal(CMyObj* obj);
