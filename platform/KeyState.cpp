#include "platform/KeyState.h"
#include "platform/Hooks.h"

namespace {
KeyStateSource s_keySource = nullptr;
KeyPressSource s_keyPressSource = nullptr;
[[maybe_unused]] const bool kKeyStateHookListed =
    ListHook("SetKeyStateSource", "platform/KeyState.h", [] { return s_keySource != nullptr; });
[[maybe_unused]] const bool kKeyPressHookListed =
    ListHook("SetKeyPressSource", "platform/KeyState.h", [] { return s_keyPressSource != nullptr; });
} // namespace

void SetKeyStateSource(KeyStateSource source) { s_keySource = source; }

KeyStateSource GetKeyStateSource() { return s_keySource; }

bool IsKeyHeld(int virtualKey) { return s_keySource != nullptr && s_keySource(virtualKey); }

void SetKeyPressSource(KeyPressSource source) { s_keyPressSource = source; }

bool WasKeyPressed(int virtualKey)
{
    return s_keyPressSource != nullptr ? s_keyPressSource(virtualKey) : IsKeyHeld(virtualKey);
}
