/*
 * Plain text is the reader's runs joined; its status is dropped, so input that is not RTF gives an
 * empty string.
 */
#include "core/RtfText.h"

#include "core/RtfReader.h"

bool LooksLikeRtf(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

CString RtfToPlainText(std::string_view rtf)
{
    CRichText text;
    ReadRtf(rtf, text);
    return text.PlainText();
}
