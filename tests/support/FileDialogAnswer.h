#pragma once
// Answers the next file dialog that shows, once: the answer gets the dialog
// and accepts or rejects it (a dialog it leaves open is rejected), so no
// test waits on a dialog.
#include <functional>
#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

namespace kvltest {

class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::function<void(QFileDialog&)> answer) : m_answer(std::move(answer))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            m_poll.stop();
            m_shown = true;
            m_answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        m_poll.start();
    }
    bool Shown() const { return m_shown; }

private:
    std::function<void(QFileDialog&)> m_answer;
    QTimer m_poll;
    bool m_shown = false;
};

// Chooses the file name in the dialog and accepts it.
inline std::function<void(QFileDialog&)> ChooseFile(const QString& path)
{
    return [path](QFileDialog& dialog) {
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept();
    };
}

} // namespace kvltest
