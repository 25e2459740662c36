#include "view/ViewTextMeasure.h"

#include <QImage>

#include "core/TaggedTextLayout.h"
#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"
#include "platform/QtDC.h"

namespace {

// The visible characters of a text with markup; a line break for "<br>".
CString VisibleTextOfMarkup(const CString& text)
{
    CString visible;
    for (int pos = 0; pos < text.GetLength();) {
        const int tag = text[pos] == '<' ? MarkupTagLengthAt(text, pos) : 0;
        if (tag == 0) {
            visible += text[pos++];
            continue;
        }
        if (text.Mid(pos, tag).CompareNoCase("<br>") == 0)
            visible += "\r\n";
        pos += tag;
    }
    return visible;
}

} // namespace

bool MeasureTextForActiveView(const CString& text, const CTextStyle& style, bool markup, CSize* out)
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(GetActiveDrawing());
    if (doc == nullptr || doc->GetFirstView() == nullptr || out == nullptr)
        return false;
    // The view's client picture is a screen image; a small one of the same
    // kind gives the same extents without touching what is shown.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CQtDC dc(&scratch);
    *out = MeasureTextLines(&dc, markup ? VisibleTextOfMarkup(text) : text, style);
    return true;
}
