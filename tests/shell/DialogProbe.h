#pragma once
// Reaching the controls of the dialog that a command of the main frame
// opens: the command runs, and once the dialog shows a callback works its
// controls by their ids; a dialog the callback leaves open is closed with
// Cancel, so no test can wait on a dialog.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

#include "dialogs/ZelDialog.h"

namespace shelltest {

template <typename Widget = QWidget>
Widget* DialogControl(QWidget& dialog, int id)
{
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (child->property(kDialogControlIdProperty).toInt() == id && child->property(kDialogControlIdProperty).isValid())
            return qobject_cast<Widget*>(child);
    }
    return nullptr;
}

inline void TypeInto(QWidget& dialog, int id, const char* utf8)
{
    // As typed: the dialog hears of an edit the user makes.
    if (auto* edit = DialogControl<QLineEdit>(dialog, id)) {
        edit->setText(QString::fromUtf8(utf8));
        Q_EMIT edit->textEdited(edit->text());
    }
}

inline QString TextOf(QWidget& dialog, int id)
{
    auto* edit = DialogControl<QLineEdit>(dialog, id);
    return edit != nullptr ? edit->text() : QString();
}

inline void Click(QWidget& dialog, int id)
{
    if (auto* button = DialogControl<QAbstractButton>(dialog, id))
        button->click();
}

// A modeless dialog that was destroyed is gone once the deferred deletions
// have run, as the event loop would run them.
inline void RunDeferredDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Runs command and hands the modal dialog it opens to whileShown; whether a
// dialog was shown.
inline bool WhileModal(const std::function<void()>& command, const std::function<void(QDialog&)>& whileShown)
{
    bool shown = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        shown = true;
        whileShown(*dialog);
        if (QApplication::activeModalWidget() == dialog && dialog->isVisible())
            dialog->reject();
    });
    command();
    return shown;
}

} // namespace shelltest
