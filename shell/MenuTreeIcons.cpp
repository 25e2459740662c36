/*
 * Paints the small pictures of a tree with QPainter and gives them out by index, as a pixmap or as
 * PNG data inside a text. MenuTreeIcon prepares a transparent pixmap, and its switch picks one
 * drawing helper and the flags for it; MenuTreeIconDataUrl encodes that same result. The helpers
 * share the colours and the cross for the hidden state but keep nothing between calls, so a
 * picture is drawn afresh at each request.
 */
#include "shell/MenuTreeIcons.h"

#include <QBuffer>
#include <QPainter>

namespace {

const QColor kShownColour(0, 128, 0);
const QColor kHiddenColour(160, 160, 160);
const QColor kCrossColour(192, 0, 0);

// Both strokes stay between 9.5 and 15, in the lower right corner. Callers draw the cross last, so
// it lies on top and the pen it leaves behind disturbs nothing.
void DrawHiddenCross(QPainter& p)
{
    p.setPen(QPen(kCrossColour, 1.6));
    p.drawLine(QPointF(9.5, 9.5), QPointF(15, 15));
    p.drawLine(QPointF(15, 9.5), QPointF(9.5, 15));
}

// A command: a line of text after a bullet.
void DrawCommand(QPainter& p, bool shown)
{
    const QColor c = shown ? kShownColour : kHiddenColour;
    // The bullet is a fill without outline; the line after it needs a real pen again, or it would
    // not appear.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(1.5, 5.5, 5, 5));
    p.setPen(QPen(c, 1.5));
    p.drawLine(QPointF(8, 8), QPointF(15, 8));
    if (!shown)
        DrawHiddenCross(p);
}

// A popup: a folded sheet with lines.
void DrawPopup(QPainter& p, bool shown)
{
    // A pen of width 1 centred on a half coordinate fills whole pixels (1.5 covers 1 to 2), which
    // keeps the edges sharp under antialiasing.
    p.setPen(QPen(shown ? QColor(128, 96, 0) : kHiddenColour, 1));
    p.setBrush(shown ? QColor(255, 220, 96) : QColor(224, 224, 224));
    p.drawRect(QRectF(1.5, 3.5, 12, 10));
    p.drawLine(QPointF(3.5, 6.5), QPointF(11.5, 6.5));
    p.drawLine(QPointF(3.5, 9.5), QPointF(11.5, 9.5));
    if (!shown)
        DrawHiddenCross(p);
}

// A menu: a bar with three entries below it.
void DrawMenu(QPainter& p, bool shown, bool buttonHidden)
{
    const QColor c = shown ? QColor(0, 64, 192) : kHiddenColour;
    QPen frame(c, 1);
    // This flag changes only the frame's line style, while shown picks the colour and the cross,
    // so the four combinations stay distinct.
    if (buttonHidden)
        frame.setStyle(Qt::DotLine);
    p.setPen(frame);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(2, 2, 12, 3));
    // The entries lie at y = 7, 9.5 and 12; the last ends at 13, inside the frame's lower edge at
    // 14.5.
    for (int row = 0; row < 3; ++row)
        p.drawRect(QRectF(4, 7 + 2.5 * row, 8, 1));
    if (!shown)
        DrawHiddenCross(p);
}

void DrawRoot(QPainter& p)
{
    p.setPen(QPen(QColor(64, 0, 128), 1));
    p.setBrush(QColor(160, 96, 224));
    const QPointF diamond[4] = {QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)};
    p.drawPolygon(diamond, 4);
}

void DrawButtonsGroup(QPainter& p)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(208, 208, 240));
    for (int k = 0; k < 3; ++k)
        p.drawRect(QRectF(0.5 + 5 * k, 5.5, 4, 5));
}

} // namespace

QPixmap MenuTreeIcon(int index)
{
    QPixmap pixmap(kMenuTreeIconSize, kMenuTreeIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: DrawCommand(p, true); break;
    case 1: DrawCommand(p, false); break;
    case 2: DrawRoot(p); break;
    case 3: DrawPopup(p, true); break;
    case 4: DrawMenu(p, true, false); break;
    case 5: DrawButtonsGroup(p); break;
    case 6: DrawPopup(p, false); break;
    case 7: DrawMenu(p, false, false); break;
    case 8: DrawMenu(p, false, true); break;
    case 9: DrawMenu(p, true, true); break;
    // Any index outside 0 to 9 leaves the pixmap fully transparent.
    default: break;
    }
    return pixmap;
}

QString MenuTreeIconDataUrl(int index)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    MenuTreeIcon(index).save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}
