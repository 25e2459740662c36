#pragma once
// Texts measured outside painting, for the boxes that are fitted around
// them (texts and the labels of transformations): as the active drawing's
// view draws them, in the style's font at the fonts' resolution, with their
// markup when markup is set. False without an active drawing view.
#include "objects/TextStyle.h"

bool MeasureTextForActiveView(const CString& text, const CTextStyle& style, bool markup, CSize* out);
