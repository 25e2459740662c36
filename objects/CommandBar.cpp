#include "objects/CommandBar.h"

#include "platform/Hooks.h"

namespace {
CommandBarNameReceiver s_nameReceiver = nullptr;
CommandBarColourShower s_colourShower = nullptr;
[[maybe_unused]] const bool kNameReceiverHookListed =
    ListHook("SetCommandBarNameReceiver", "objects/CommandBar.h", [] { return s_nameReceiver != nullptr; });
[[maybe_unused]] const bool kColourShowerHookListed =
    ListHook("SetCommandBarColourShower", "objects/CommandBar.h", [] { return s_colourShower != nullptr; });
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
