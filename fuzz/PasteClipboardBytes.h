#pragma once
// Bytes as what another program (or another drawing) left on the clipboard,
// pasted into a drawing with Edit > Paste. The first byte chooses the format
// of every format Paste reads: the drawing's own objects and those of its
// sister program, an enhanced metafile, a picture, a plain text; the rest is
// its content. A picture's content starts with its width, its height (each
// 1 to 64) and a pixel format; its pixels follow, as many as there are.
// Whatever the bytes, Paste takes them or refuses them with a message, and
// the drawing it leaves is stored and reads back.
#include <QImage>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "document/DocClipboard.h"
#include "document/KorvalineDoc.h"
#include "LoadDrawingBytes.h"
#include "platform/Clipboard.h"
#include "view/KorvalineView.h"

inline constexpr int kPasteFormats = 5;

inline QImage ClipboardPictureFromBytes(std::span<const BYTE> bytes)
{
    static const QImage::Format kFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8,
                                              QImage::Format_Mono, QImage::Format_RGB888, QImage::Format_Grayscale8};
    if (bytes.size() < 3)
        return QImage();
    const int width = bytes[0] % 64 + 1;
    const int height = bytes[1] % 64 + 1;
    const QImage::Format format = kFormats[bytes[2] % std::size(kFormats)];
    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        const int colours = format == QImage::Format_Mono ? 2 : 256;
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i)
            table.append(qRgb(i * 255 / (colours - 1), (i * 7) & 0xFF, 255 - i * 255 / (colours - 1)));
        image.setColorTable(table);
    }
    image.fill(0);
    const std::span<const BYTE> pixels = bytes.subspan(3);
    const size_t row = static_cast<size_t>(image.bytesPerLine());
    for (int y = 0; y < height && static_cast<size_t>(y) * row < pixels.size(); ++y)
        std::memcpy(image.scanLine(y), pixels.data() + static_cast<size_t>(y) * row,
                    std::min(row, pixels.size() - static_cast<size_t>(y) * row));
    return image;
}

// The clipboard holds the content in the format the first byte chooses.
inline void PutBytesOnClipboard(std::span<const BYTE> bytes)
{
    ClipboardClear();
    if (bytes.empty())
        return;
    const std::span<const BYTE> content = bytes.subspan(1);
    const std::vector<BYTE> raw(content.begin(), content.end());
    switch (bytes[0] % kPasteFormats) {
    case 0:
        ClipboardSetFormat(kOwnClipboardFormat, raw);
        break;
    case 1:
        ClipboardSetFormat(kSisterClipboardFormat, raw);
        break;
    case 2:
        ClipboardSetFormat(kMetafileClipboardFormat, raw);
        break;
    case 3:
        ClipboardSetImage(ClipboardPictureFromBytes(content));
        break;
    default:
        ClipboardSetText(CString(reinterpret_cast<const char*>(raw.data()), static_cast<int>(raw.size())));
        break;
    }
}

// Pastes into doc (a new drawing of the caller's, shown in a view as in the
// window) and stores and reads back what it then holds; false when the
// drawing it made cannot be read back.
inline bool PasteClipboardBytes(CKorvalineDoc& doc, std::span<const BYTE> bytes)
{
    CKorvalineView view;
    doc.AddView(&view);
    PutBytesOnClipboard(bytes);
    doc.OnEditPaste();
    ClipboardClear();
    doc.RemoveView(&view);
    const std::vector<BYTE> stored = StoreDrawingAgain(doc);
    CKorvalineDoc again;
    if (!LoadDrawingBytes(again, stored))
        return false;
    return again.m_objects.GetCount() == doc.m_objects.GetCount();
}
