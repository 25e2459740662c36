#pragma once
// Writing rich text as RTF that other programs read: Windows-1253 with the
// Greek character set, every character above ASCII as \uN with its \'xx
// fallback, one font and colour table, paragraphs as \par.
#include <string>

#include "core/RichText.h"

// The face of runs without one.
constexpr char kRtfDefaultFace[] = "Times New Roman";

std::string WriteRtf(const CRichText& text);
