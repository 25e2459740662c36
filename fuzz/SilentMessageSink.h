#pragma once
// The message sink of the fuzz targets: every message is answered OK and
// shown nowhere.
#include "platform/Messages.h"

class SilentMessageSink : public IMessageSink {
public:
    int Show(const CString& /*text*/, UINT /*style*/) override { return IDOK; }
    void Beep(UINT /*type*/) override {}
};
