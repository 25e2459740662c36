/*
 * Turns a cursor id into a picture in two steps. LookOfStageCursor finds the id in the kSeries
 * table and answers with plain data, and Draw paints that look on a 32 x 32 transparent pixmap.
 * StageCursor joins the two and keeps each result in a map by id, so an id is drawn once. The
 * drawing needs the running GUI application, as pixmaps do; the look alone does not.
 */
#include "view/StageCursors.h"

#include <QPainter>
#include <QPixmap>
#include <map>

namespace {

constexpr int kSize = 32;
constexpr int kHot = 9; // the cross's centre, the hot spot

constexpr int kArrowCursor = 217;

struct StageCursorSeries {
    int first;
    int last;
    const char* sign;
    const char* label;
    bool numbered;
    bool numberFirst;
};

// Both ends of a range belong to it, and the ranges do not overlap, so their order is free. The
// two flags steer the number: 226 shows "1" and 231 shows "6", while 277 shows plain "NUM" and 278
// shows "NUM2".
const StageCursorSeries kSeries[] = {
    {226, 231, "", "", true, true},         {232, 232, "dashed", "", false, false},
    {233, 237, "line", "", true, false},    {238, 241, "point", "", true, false},
    {277, 282, "", "NUM", true, false},     {3029, 3029, "line", "ON", false, false},
    {3094, 3094, "triangle", "", false, false}, {3272, 3272, "", "T(.)", false, false},
    {3071, 3071, "arrows", "", false, false}, {3022, 3022, "magnifier", "", false, false},
    {3070, 3070, "point", "", false, false}, {3030, 3030, "line", "", false, false},
    {3036, 3036, "circle", "", false, false}, {3050, 3050, "polygon", "", false, false},
    {3054, 3054, "rect", "", false, false},  {3091, 3091, "picture", "", false, false},
};

// The signs keep to the lower right corner, since the cross ends at 17 in both directions. An
// empty or unknown sign draws nothing. Pen and brush changes stay on the painter, so a caller that
// draws shapes afterwards has to set its own.
void DrawSign(QPainter& p, const QString& sign)
{
    const QRect box(17, 17, 12, 12);
    if (sign == "line") {
        p.drawLine(box.bottomLeft(), box.topRight());
    } else if (sign == "point") {
        p.setBrush(Qt::black);
        p.drawEllipse(QPoint(23, 23), 2, 2);
    } else if (sign == "triangle") {
        const QPoint corners[3] = {QPoint(17, 28), QPoint(28, 28), QPoint(22, 17)};
        p.drawPolygon(corners, 3);
    } else if (sign == "rect") {
        p.drawRect(box.adjusted(0, 2, 0, -2));
    } else if (sign == "dashed") {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(box);
    } else if (sign == "circle") {
        p.drawEllipse(box);
    } else if (sign == "polygon") {
        const QPoint corners[5] = {QPoint(17, 24), QPoint(21, 17), QPoint(28, 19), QPoint(27, 28), QPoint(20, 28)};
        p.drawPolygon(corners, 5);
    } else if (sign == "picture") {
        p.drawRect(box);
        p.drawLine(QPoint(18, 27), QPoint(22, 21));
        p.drawLine(QPoint(22, 21), QPoint(28, 27));
    } else if (sign == "arrows") {
        p.drawLine(QPoint(16, 23), QPoint(30, 23));
        p.drawLine(QPoint(16, 23), QPoint(19, 20));
        p.drawLine(QPoint(16, 23), QPoint(19, 26));
        p.drawLine(QPoint(30, 23), QPoint(27, 20));
        p.drawLine(QPoint(30, 23), QPoint(27, 26));
        p.setBrush(Qt::black);
        p.drawEllipse(QPoint(23, 23), 2, 2);
    }
}

QCursor Draw(const StageCursorLook& look)
{
    if (look.arrow)
        return QCursor(Qt::ArrowCursor);
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // The magnifier replaces the cross, so it returns before the cross is drawn; its hot spot is
    // the centre of the lens.
    if (look.sign == "magnifier") {
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(QPoint(kHot, kHot), 7, 7);
        p.drawLine(QPoint(14, 14), QPoint(24, 24));
        p.end();
        return QCursor(picture, kHot, kHot);
    }
    // The cross, white-edged so that it shows on black too.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        p.setPen(QPen(colour, width));
        p.drawLine(QPoint(kHot, 1), QPoint(kHot, 2 * kHot - 1));
        p.drawLine(QPoint(1, kHot), QPoint(2 * kHot - 1, kHot));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    DrawSign(p, look.sign);
    // The label is right-aligned in a strip above the sign's box, so both can show together, as
    // for 3029 with its line and "ON".
    if (!look.label.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(9);
        p.setFont(font);
        p.drawText(QRect(12, 0, kSize - 12, 12), Qt::AlignRight | Qt::AlignTop, look.label);
    }
    // Painting has to end before the cursor takes its copy of the pixmap.
    p.end();
    return QCursor(picture, kHot, kHot);
}

} // namespace

StageCursorLook LookOfStageCursor(int id)
{
    StageCursorLook look;
    if (id == kArrowCursor) {
        look.arrow = true;
        return look;
    }
    for (const StageCursorSeries& series : kSeries) {
        if (id < series.first || id > series.last)
            continue;
        look.sign = series.sign;
        look.label = series.label;
        // A numbered series counts from 1 at its first cursor, which may go unnumbered.
        if (series.numbered && (id > series.first || series.numberFirst))
            look.label += QString::number(id - series.first + 1);
        break;
    }
    // An id outside the table leaves the look empty, which Draw shows as the bare cross.
    return look;
}

const QCursor& StageCursor(int id)
{
    // Kept for the whole run: a cursor's picture must not outlive the
    // application, so the table is never destroyed.
    static auto* made = new std::map<int, QCursor>;
    auto found = made->find(id);
    if (found == made->end())
        found = made->emplace(id, Draw(LookOfStageCursor(id))).first;
    // Map entries stay where they are when others are added, so the reference remains valid for
    // the caller.
    return found->second;
}
