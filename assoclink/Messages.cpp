/*
 * Sends each message to a replaceable sink or, when there is none, to a modal QMessageBox. The
 * sink is one program-wide value behind CurrentMessageSink, read by ShowMessage and swapped by
 * ReplaceMessageSink.
 */
#include "assoclink/Messages.h"

#include <QMessageBox>
#include <utility>

#include "assoclink/AssoclinkInfo.h"

namespace {

MessageSink& CurrentMessageSink()
{
    // Starts empty, which selects the message box, and keeps its value between calls.
    static MessageSink sink;
    return sink;
}

void ShowMessageBox(QWidget* parent, const QString& text, MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    QString::fromLatin1(kAssoclinkTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon)
{
    if (CurrentMessageSink())
        CurrentMessageSink()(parent, text, icon);
    else
        ShowMessageBox(parent, text, icon);
}

MessageSink ReplaceMessageSink(MessageSink sink) { return std::exchange(CurrentMessageSink(), std::move(sink)); }
