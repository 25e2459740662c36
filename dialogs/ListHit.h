#pragma once
// One row of an object's data list read as a property that can be stepped:
// the row's name looked up in the property table, the value after its '='
// read with the language's lexer, and one step of that property applied to
// the object. Steps accumulate into the hit's value, so repeated steps go on
// from the last value, not from the row's text.
#include "platform/CString.h"

class CListBox;
class CMyObj;

// The property codes of the data rows.
enum PropertyCode {
    kPropNone = -1,
    kPropSide = 0,
    kPropAngle = 1,
    kPropPoint = 2,
    kPropColorFrame = 3,
    kPropColorFill = 4,
    kPropTransparent = 5,
    kPropRed = 6,
    kPropGreen = 7,
    kPropBlue = 8,
    kPropRedFill = 9,
    kPropGreenFill = 10,
    kPropBlueFill = 11,
    kPropGlobal = 12,
    kPropInterPoints = 13,
    kPropInterval = 14,
    kPropRotation = 15,
    kPropHomothety = 16,
    kPropTranslation = 17,
    kPropThickness = 18,
    kPropStyle = 19,
    kPropUseDefault = 20,
};

// The code of a row name; kPropNone for a name the table does not hold.
int LookupPropertyCode(const CString& name);
// No object lists these values, so stepping them would show a value the
// object does not have: their rows are not steppable.
bool IsDetachedProperty(int code);

// The fewest sample points a curve is stepped down to.
constexpr int kMinStepPoints = 10;

class CListHit {
public:
    virtual ~CListHit() = default;

    // Reads the row unless it is the row described already.
    void SelectRow(CListBox* list, int row);
    // Reads the row whatever was described before.
    void ReadRow(CListBox* list, int row);
    // The row can be stepped on obj: a known, steppable name with the scan
    // ending inside its value (a vertex only of a free object).
    bool IsSteppable(const CMyObj* obj) const;
    // One step (delta +1 or -1) of the property on obj; the object, possibly
    // replaced; null when nothing could be done (the reason shown).
    CMyObj* Step(CMyObj* obj, const double* step, int delta);
    // Forgets the row described, so that it is read again.
    void Forget() { m_row = -1; }

    int m_found = 0;
    int m_inValue = 0;
    int m_row = -1;
    int m_index = 0;
    int m_code = kPropNone;
    int m_pointIndex = -1;
    int m_intValue = -1;
    double m_realValue = 0.0;
    CString m_namePart;
    CString m_newText;

private:
    // A shape's flag toggled, or its colour component, thickness or pen
    // style stepped; null for another object.
    CMyObj* StepShapeValue(CMyObj* obj, int delta);
    CMyObj* StepCurveValue(CMyObj* obj, const double* step, int delta);
    void SetNewTextInt() { m_newText.Format("%s%d", m_namePart.GetString(), m_intValue); }
    void SetNewTextReal() { m_newText.Format("%s%f", m_namePart.GetString(), m_realValue); }
};
