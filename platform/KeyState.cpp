#include "platform/KeyState.h"
#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(KeyStateSource, s_keySource, "SetKeyStateSource", "platform/KeyState.h");
KVL_HOOK_SLOT(KeyPressSource, s_keyPressSource, "SetKeyPressSource", "platform/KeyState.h");
} // namespace

void SetKeyStateSource(KeyStateSource source) { s_keySource = source; }

KeyStateSource GetKeyStateSource() { return s_keySource; }

bool IsKeyHeld(int virtualKey) { return s_keySource != nullptr && s_keySource(virtualKey); }

void SetKeyPressSource(KeyPressSource source) { s_keyPressSource = source; }

bool WasKeyPressed(int virtualKey)
{
    return s_keyPressSource != nullptr ? s_keyPressSource(virtualKey) : IsKeyHeld(virtualKey);
}
