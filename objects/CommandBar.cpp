#include "objects/CommandBar.h"

namespace {
CommandBarNameReceiver s_nameReceiver = nullptr;
} // namespace

void SetCommandBarNameReceiver(CommandBarNameReceiver receiver) { s_nameReceiver = receiver; }

void ShowNameInCommandBar(const CString& name)
{
    if (s_nameReceiver != nullptr)
        s_nameReceiver(name);
}
