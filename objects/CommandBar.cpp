#include "objects/CommandBar.h"

#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(CommandBarNameReceiver, s_nameReceiver, "SetCommandBarNameReceiver", "objects/CommandBar.h");
KVL_HOOK_SLOT(CommandBarColourShower, s_colourShower, "SetCommandBarColourShower", "objects/CommandBar.h");
} // namespace

void SetCommandBarNameReceiver(CommandBarNameReceiver receiver) { s_nameReceiver = receiver; }

void ShowNameInCommandBar(const CString& name)
{
    if (s_nameReceiver != nullptr)
        s_nameReceiver(name);
}

void SetCommandBarColourShower(CommandBarColourShower shower) { s_colourShower = shower; }

void ShowObjectColorInCommandBar(const CMyObj* obj)
{
    if (s_colourShower != nullptr)
        s_colourShower(obj);
}
