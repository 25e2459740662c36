/*
 * Forwards both calls to a table of function pointers that SetTextCodeWriters replaces as a whole;
 * where a pointer is null, the call returns and leaves out untouched.
 */
#include "textobjects/TextCode.h"

namespace {
TextCodeWriters s_textCodeWriters;
} // namespace

void SetTextCodeWriters(const TextCodeWriters& writers) { s_textCodeWriters = writers; }

void WriteTextBoxCode(CScrGenData* writer, const CString& var, CMyObj* obj, CString& out)
{
    if (s_textCodeWriters.box != nullptr)
        s_textCodeWriters.box(writer, var, obj, out);
}

void WriteTextCode(CScrGenData* writer, const CString& var, const CString& text, CString& out)
{
    if (s_textCodeWriters.text != nullptr)
        s_textCodeWriters.text(writer, var, text, out);
}
