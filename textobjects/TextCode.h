#pragma once
// The statements of generated programs that place a text and set its text,
// written by the program generator above the text objects; it binds them
// at start-up. Unbound, they write nothing.
#include "platform/CString.h"

class CMyObj;
class CScrGenData;

struct TextCodeWriters {
    // "SetEnclosing" with the object's two corners.
    void (*box)(CScrGenData* writer, const CString& var, CMyObj* obj, CString& out) = nullptr;
    // "SetText" with the text.
    void (*text)(CScrGenData* writer, const CString& var, const CString& text, CString& out) = nullptr;
};
void SetTextCodeWriters(const TextCodeWriters& writers);

void WriteTextBoxCode(CScrGenData* writer, const CString& var, CMyObj* obj, CString& out);
void WriteTextCode(CScrGenData* writer, const CString& var, const CString& text, CString& out);
