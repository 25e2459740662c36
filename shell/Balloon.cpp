/*
 * Shows one tip window at a time and closes it by a click, by a timer or when the next one comes.
 * ShowBalloon builds the window, places it and keeps it in s_balloon; the window deletes itself
 * once closed, which clears that pointer, so nothing here frees it. ShownBalloon reads the same
 * pointer.
 */
#include "shell/Balloon.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>

#include "platform/Messages.h"

namespace {

// As long as a tool tip stays: long enough to read a few lines.
constexpr int kBalloonMilliseconds = 10000;
constexpr int kBalloonIconSize = 32;

class BalloonWindow : public QFrame {
public:
    explicit BalloonWindow(QWidget* owner) : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName("Balloon");
        setAttribute(Qt::WA_DeleteOnClose);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        close();
    }
};

// Turns null by itself when the window is deleted, whether by its own closing or with its owner.
QPointer<QWidget> s_balloon;

QStyle::StandardPixmap IconOfStyle(UINT style)
{
    // The mask drops the button bits, so MB_OK | MB_ICONSTOP still gives the critical icon.
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

void ShowBalloon(QWidget* owner, const QPoint& globalAt, const CString& text, UINT iconStyle)
{
    if (s_balloon != nullptr)
        s_balloon->close();
    auto* balloon = new BalloonWindow(owner);
    auto* layout = new QHBoxLayout(balloon);
    layout->setContentsMargins(6, 6, 6, 6);
    if ((iconStyle & MB_ICONMASK) != 0) {
        auto* icon = new QLabel(balloon);
        icon->setObjectName("BalloonIcon");
        icon->setPixmap(QApplication::style()->standardIcon(IconOfStyle(iconStyle)).pixmap(kBalloonIconSize));
        icon->setAlignment(Qt::AlignTop);
        layout->addWidget(icon);
    }
    auto* label = new QLabel(balloon);
    label->setObjectName("BalloonText");
    // A text with marks (<b>) is rich text, whose lines still break where
    // the text breaks them.
    QString shown = text.ToQString();
    // The pairs go first so that each makes one break; replacing the line feeds alone would leave
    // a stray carriage return before it.
    if (Qt::mightBeRichText(shown))
        shown.replace("\r\n", "\n").replace('\n', "<br>");
    label->setText(shown);
    layout->addWidget(label);
    balloon->adjustSize();
    balloon->move(globalAt);
    balloon->show();
    s_balloon = balloon;
    // The balloon is the timer's context object, so deleting it earlier cancels the call and the
    // captured pointer is not used afterwards.
    QTimer::singleShot(kBalloonMilliseconds, balloon, [balloon] { balloon->close(); });
}

// A closed balloon may still be waiting for its deletion, so the pointer alone does not prove that
// it shows.
QWidget* ShownBalloon() { return s_balloon != nullptr && s_balloon->isVisible() ? s_balloon.data() : nullptr; }
