/*
 * Appending never adds an empty run or two neighbours of the same format; the plain text is the
 * runs' bytes joined in order.
 */
#include "core/RichText.h"

void CRichText::Append(const CString& text, const CRichCharFormat& format)
{
    if (text.IsEmpty())
        return;
    if (!m_runs.empty() && m_runs.back().m_format == format) {
        m_runs.back().m_text += text;
        return;
    }
    m_runs.push_back(CRichRun{text, format});
}

CString CRichText::PlainText() const
{
    std::string bytes;
    for (const CRichRun& run : m_runs)
        bytes += run.m_text.Bytes();
    return CString::FromBytes(bytes);
}
