#include "core/MyException.h"

#include "platform/Messages.h"

namespace {

CString TextOf(int id)
{
    return id == 0 ? CString() : LoadResString(static_cast<UINT>(id));
}

} // namespace

CMyException::CMyException(int id) : m_code(id), m_message(TextOf(id)) {}

CMyException::CMyException(int id, const CString& text1, const CString& text2, const CString& text3)
    : m_code(id), m_message(TextOf(id))
{
    m_message += "\n --------------\n";
    m_message += text1;
    m_message += '\n';
    m_message += text2;
    m_message += '\n';
    m_message += text3;
}

void CMyException::Report()
{
    ShowMessage(m_message, MB_OK | MB_ICONSTOP);
}
