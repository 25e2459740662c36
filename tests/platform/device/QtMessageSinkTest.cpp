// The on-screen sink: a real message box with the style's icon and buttons,
// answered here by pressing one of them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include "platform/QtMessageSink.h"

namespace {

struct SinkCase {
    UINT style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    int answer;
};

struct Seen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text;
    QString title;
    QWidget* owner = nullptr;
    int textWidth = 0;
    int textHeightNeeded = 0;
    int textHeight = 0;
};

// Waits for the modal box, notes what it shows and presses a button.
void AnswerWhenShown(QMessageBox::StandardButton press, Seen& seen)
{
    QTimer::singleShot(0, [press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            AnswerWhenShown(press, seen);
            return;
        }
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.owner = box->parentWidget();
        // The label of the text: room for all of it.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text()) {
                seen.textWidth = label->width();
                seen.textHeight = label->height();
                seen.textHeightNeeded = label->wordWrap() ? label->heightForWidth(label->width())
                                                          : label->sizeHint().height();
            }
        }
        if (QAbstractButton* b = box->button(press))
            b->click();
        else
            box->reject();
    });
}

TEST(QtMessageSinkTest, ShowsTheStyleAndReturnsTheAnswer)
{
    const SinkCase cases[] = {
        {MB_OK | MB_ICONSTOP, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Cancel, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, IDYES},
    };
    QtMessageSink sink;
    for (const auto& c : cases) {
        Seen seen;
        AnswerWhenShown(c.press, seen);
        EXPECT_EQ(sink.Show(CString("Ελλειπής Μνήμη"), c.style), c.answer) << c.style;
        EXPECT_EQ(seen.icon, c.icon) << c.style;
        EXPECT_EQ(seen.buttons, c.buttons) << c.style;
        EXPECT_EQ(seen.text, QString::fromUtf8("Ελλειπής Μνήμη"));
        // Titled with the program's name, whatever the executable's.
        EXPECT_EQ(seen.title, QStringLiteral("Korvaline"));
    }
}

TEST(QtMessageSinkTest, ALongTextShowsWholeAndTheMainWindowOwnsTheBox)
{
    QMainWindow main;
    main.show();
    const CString longText = CString("Να διαγράψω το επιλεγέν αντικείμενο και το δένδρο εξαρτημένων αντικειμένων "
                                     "του; Να διαγράψω το επιλεγέν αντικείμενο και το δένδρο εξαρτημένων "
                                     "αντικειμένων του; Να διαγράψω το επιλεγέν αντικείμενο και το δένδρο "
                                     "εξαρτημένων αντικειμένων του;");
    Seen seen;
    AnswerWhenShown(QMessageBox::Yes, seen);
    QtMessageSink sink;
    EXPECT_EQ(sink.Show(longText, MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(seen.text, longText.ToQString());
    EXPECT_GT(seen.textWidth, 0);
    EXPECT_GE(seen.textHeight, seen.textHeightNeeded);
    EXPECT_EQ(seen.owner, &main);
}

} // namespace
