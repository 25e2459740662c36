#include "platform/KeyState.h"
#include "platform/Hooks.h"

namespace {
KeyStateSource s_keySource = nullptr;
[[maybe_unused]] const bool kKeyStateHookListed =
    ListHook("SetKeyStateSource", "platform/KeyState.h", [] { return s_keySource != nullptr; });
} // namespace

void SetKeyStateSource(KeyStateSource source) { s_keySource = source; }

bool IsKeyHeld(int virtualKey) { return s_keySource != nullptr && s_keySource(virtualKey); }
