#pragma once
// The message sink of the running program: a modal message box with the
// style's icon and buttons. Without a widget application (console tools) the
// text goes to standard error and the answer is the cautious one: OK for an
// OK box, Cancel when there is a Cancel button, otherwise No.
#include "platform/Messages.h"

// The title of every message box.
constexpr char kMessageBoxTitle[] = "Korvaline";

class QtMessageSink : public IMessageSink {
public:
    int Show(const CString& text, UINT style) override;
    void Beep(UINT type) override;
};

// The sink used while no other one is installed.
IMessageSink& DefaultMessageSink();
