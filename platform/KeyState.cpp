#include "platform/KeyState.h"
#include "platform/Hooks.h"

namespace {
KeyStateSource s_keySource = nullptr;
KeyPressSource s_keyPressSource = nullptr;
const ListedHook kKeyStateHook("SetKeyStateSource", "platform/KeyState.h", s_keySource);
const ListedHook kKeyPressHook("SetKeyPressSource", "platform/KeyState.h", s_keyPressSource);
} // namespace

void SetKeyStateSource(KeyStateSource source) { s_keySource = source; }

KeyStateSource GetKeyStateSource() { return s_keySource; }

bool IsKeyHeld(int virtualKey) { return s_keySource != nullptr && s_keySource(virtualKey); }

void SetKeyPressSource(KeyPressSource source) { s_keyPressSource = source; }

bool WasKeyPressed(int virtualKey)
{
    return s_keyPressSource != nullptr ? s_keyPressSource(virtualKey) : IsKeyHeld(virtualKey);
}
