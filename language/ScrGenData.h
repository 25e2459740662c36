#pragma once
// The writer of generated programs, as far as the shapes call it: the
// statement that sets a shape's point list. The program generator itself
// comes with the language; until then the statement is left out.
//
// KVL_STANDIN: the program generator replaces this writer.
#include "platform/CString.h"

class CShapeObj;

class CScrGenData {
public:
    virtual ~CScrGenData() = default;
    // Appends to text the "SetPointList" statement of shape under name.
    virtual void WriteShapePoints(const CString& name, CShapeObj* shape, CString& text);
};
