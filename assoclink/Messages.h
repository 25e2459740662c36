#pragma once
// The companion's message boxes: OK only, with the program's title. They go
// through one sink, so that tests read what a user would have been shown.
#include <QString>
#include <functional>

class QWidget;

enum class MessageIcon { None, Information };

using MessageSink = std::function<void(QWidget* parent, const QString& text, MessageIcon icon)>;

void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::None);
// Puts sink in place of the message box and returns the sink it replaces;
// an empty sink brings the message box back.
MessageSink ReplaceMessageSink(MessageSink sink);
