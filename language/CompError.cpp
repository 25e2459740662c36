/*
 * Composes the text of a compile error from string-table templates, the token names, the parser's
 * last name and the source read ahead, then hands it to Show, which displays it, stores it and
 * flags the parser; each step tolerates a null parser.
 */
#include "language/CompError.h"

#include "language/LastError.h"
#include "language/Parser.h"
#include "language/TokenCodes.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

CString CompError::ReadAhead() const
{
    CString ahead;
    if (m_parser != nullptr)
        m_parser->ReadAhead(ahead);
    return ahead;
}

void CompError::Show()
{
    ShowMessage(m_text, MB_OK | MB_ICONEXCLAMATION);
    LastErrorText = m_text;
    if (m_parser != nullptr)
        m_parser->m_error = 1;
}

void CompError::Report()
{
    // An id of zero or less loads no message, so the report then consists of the detail text
    // alone.
    m_text = m_messageId > 0 ? LoadResString(static_cast<UINT>(m_messageId)) : CString();
    const CString ahead = ReadAhead();
    const CString lastName = m_parser != nullptr ? m_parser->m_lastName : CString();
    m_text += FormatWithStrings(LoadResString(kDetailText), {TokenName(m_token), lastName, ahead});
    Show();
}

void CompErrorRequest::Report()
{
    const CString ahead = ReadAhead();
    const CString lastName = m_parser != nullptr ? m_parser->m_lastName : CString();
    m_text = FormatWithStrings(LoadResString(kRequestText),
                               {TokenName(m_messageId), TokenName(m_token), lastName, ahead});
    Show();
}
