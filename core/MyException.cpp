#include "core/MyException.h"

#include "platform/Messages.h"

namespace {

CString TextOf(int id)
{
    return id == 0 ? CString() : LoadResString(static_cast<UINT>(id));
}

// Read as a CString reads a C string: a UTF-8 literal is converted, the bytes
// of another CString are kept.
CString Text(LPCTSTR text)
{
    return text == nullptr ? CString() : CString(text);
}

} // namespace

CMyException::CMyException(int id) : m_code(id), m_message(TextOf(id)) {}

CMyException::CMyException(int id, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3)
    : m_code(id), m_message(TextOf(id))
{
    m_message += "\n --------------\n";
    m_message += Text(text1);
    m_message += '\n';
    m_message += Text(text2);
    m_message += '\n';
    m_message += Text(text3);
}

void CMyException::Report()
{
    ShowMessage(m_message, MB_OK | MB_ICONSTOP);
}
