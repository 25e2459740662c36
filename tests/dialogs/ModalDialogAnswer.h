#pragma once
// Answers the next modal dialog that shows, once, for dialogs a function
// makes and runs itself: the answer gets the window and may press its
// buttons; a window it leaves open is rejected, so no test waits on it.
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVariant>

#include "dialogs/ZelDialog.h"

namespace dialogtest {

class ModalDialogAnswer {
public:
    explicit ModalDialogAnswer(std::function<void(QDialog&)> answer) : m_answer(std::move(answer))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            m_poll.stop();
            ++m_shown;
            m_answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        m_poll.start();
    }
    int Shown() const { return m_shown; }

private:
    std::function<void(QDialog&)> m_answer;
    QTimer m_poll;
    int m_shown = 0;
};

// The control of a template dialog with the id; null when there is none.
template <class Widget>
Widget* ControlOf(QDialog& dialog, int id)
{
    for (Widget* w : dialog.findChildren<Widget*>()) {
        if (w->property(kDialogControlIdProperty).toInt() == id)
            return w;
    }
    return nullptr;
}

} // namespace dialogtest
