/*
 * Paints a fixed picture in code and shows it in a label window that a timer closes. The label
 * deletes itself on closing, so the returned pointer is good only until then, and the timer needs
 * a running event loop to fire.
 */
#include "shell/Splash.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "platform/CString.h"

namespace {

constexpr int kSplashWidth = 420;
constexpr int kSplashHeight = 180;

// The program's name and what it is, on the colours of the about box.
QPixmap SplashPicture()
{
    QPixmap picture(kSplashWidth, kSplashHeight);
    picture.fill(QColor(0, 0, 128));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font("Liberation Serif");
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 20, kSplashWidth, 90), Qt::AlignCenter, "Korvaline");
    font.setPixelSize(18);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 110, kSplashWidth, 40), Qt::AlignCenter,
                     CString("Δυναμική Γεωμετρία του επιπέδου").ToQString());
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
    return picture;
}

} // namespace

QWidget* ShowSplash(QWidget* owner, int intervalMs)
{
    if (intervalMs <= 0)
        return nullptr;
    auto* splash = new QLabel(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash->setObjectName("Splash");
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setPixmap(SplashPicture());
    splash->resize(kSplashWidth, kSplashHeight);
    if (owner != nullptr) {
        const QRect over = owner->geometry();
        // An owner of 1000 by 700 at (100, 50) has its centre at (599, 399), which puts the splash
        // corner at (389, 309).
        splash->move(over.center() - QPoint(kSplashWidth / 2, kSplashHeight / 2));
    }
    splash->show();
    // With splash as the context, the timer call is dropped if the owner destroys the label first.
    QTimer::singleShot(intervalMs, splash, &QWidget::close);
    return splash;
}
