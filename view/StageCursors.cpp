#include "view/StageCursors.h"

#include <QPainter>
#include <QPixmap>
#include <map>

namespace {

constexpr int kSize = 32;
constexpr int kHot = 9; // the cross's centre, the hot spot

QString Number(int n) { return QString::number(n); }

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
    if (!look.label.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(9);
        p.setFont(font);
        p.drawText(QRect(12, 0, kSize - 12, 12), Qt::AlignRight | Qt::AlignTop, look.label);
    }
    p.end();
    return QCursor(picture, kHot, kHot);
}

} // namespace

StageCursorLook LookOfStageCursor(int id)
{
    StageCursorLook look;
    if (id == 217) {
        look.arrow = true;
    } else if (id >= 226 && id <= 231) {
        look.label = Number(id - 225);
    } else if (id == 232) {
        look.sign = "dashed";
    } else if (id >= 233 && id <= 237) {
        look.sign = "line";
        if (id > 233)
            look.label = Number(id - 232);
    } else if (id >= 238 && id <= 241) {
        look.sign = "point";
        if (id > 238)
            look.label = Number(id - 237);
    } else if (id >= 277 && id <= 282) {
        look.label = id == 277 ? QString("NUM") : QString("NUM") + Number(id - 276);
    } else if (id == 3029) {
        look.sign = "line";
        look.label = "ON";
    } else if (id == 3094) {
        look.sign = "triangle";
    } else if (id == 3272) {
        look.label = "T(.)";
    } else if (id == 3071) {
        look.sign = "arrows";
    } else if (id == 3022) {
        look.sign = "magnifier";
    } else if (id == 3070) {
        look.sign = "point";
    } else if (id == 3030) {
        look.sign = "line";
    } else if (id == 3036) {
        look.sign = "circle";
    } else if (id == 3050) {
        look.sign = "polygon";
    } else if (id == 3054) {
        look.sign = "rect";
    } else if (id == 3091) {
        look.sign = "picture";
    }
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
    return found->second;
}
