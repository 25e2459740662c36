#pragma once
// Bytes read as RTF, and what was read written and read again: the second
// reading must give the same text, every time, whatever the first bytes.
#include <string_view>

#include "core/RtfReader.h"
#include "core/RtfText.h"
#include "core/RtfWriter.h"

// False when the written RTF does not read back to the text that was read.
inline bool RtfReadsBackTheSame(std::string_view bytes)
{
    CRichText text;
    ReadRtf(bytes, text);
    RtfToPlainText(bytes);
    const std::string written = WriteRtf(text);
    CRichText again;
    if (ReadRtf(written, again) != RtfStatus::Ok)
        return false;
    return again.PlainText() == text.PlainText();
}
