#pragma once
// The writer of generated programs, as far as the objects call it: the
// statements that set a shape's point list, a text's box and its text. The
// program generator itself comes with the language; until then the
// statements are left out.
//
// KVL_STANDIN: the program generator replaces this writer.
#include "platform/CString.h"

class CMyObj;
class CShapeObj;

class CScrGenData {
public:
    virtual ~CScrGenData() = default;
    // Appends to text the "SetPointList" statement of shape under name.
    virtual void WriteShapePoints(const CString& name, CShapeObj* shape, CString& text);
    // "SetEnclosing" with obj's two box corners, and "SetText".
    virtual void WriteSetEnclosing(const CString& name, CMyObj* obj, CString& text);
    virtual void WriteSetText(const CString& name, const CString& value, CString& text);
};
