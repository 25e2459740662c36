#pragma once
// Bytes as a text of the drawing: cut into tokens, drawn with their markup
// on a picture, measured, and reduced to what they show. Whatever the bytes,
// each step reads only them and ends.
#include <QImage>
#include <vector>

#include "objects/MarkupText.h"
#include "objects/TextStyle.h"
#include "platform/CString.h"
#include "platform/QtDC.h"

inline void DrawMarkupBytes(const std::vector<BYTE>& bytes)
{
    // The characters alone, without a terminator after them.
    std::vector<char> chars(bytes.begin(), bytes.end());
    const int n = static_cast<int>(chars.size());
    int remaining = n;
    const char* pos = chars.data();
    for (int guard = 0; guard <= n; ++guard) {
        int length = 0;
        if (GetMarkupToken(pos, &remaining, &length) == kMarkupEnd || length <= 0)
            break;
        pos += length;
    }
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    CQtDC dc(&image);
    CTextStyle style;
    style.m_size = 11;
    CFont font;
    CreateStyleFont(font, style);
    dc.SelectObject(font);
    CRect box(5, 5, 150, 110);
    DrawMarkupText(&dc, chars.data(), n, &box, DT_WORDBREAK);
    CRect measured(5, 5, 150, 110);
    DrawMarkupText(&dc, chars.data(), n, &measured, DT_CALCRECT | DT_SINGLELINE);
    const CString text = CString::FromBytes(std::string_view(chars.data(), chars.size()));
    DrawStyledMarkup(&dc, style, text, CRect(-20, -10, 60, 50), 0);
    MeasureMarkupText(&dc, text, style);
    MeasureTextLines(&dc, text, style);
    MarkupPlainText(text);
}
