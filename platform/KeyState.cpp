#include "platform/KeyState.h"

namespace {
KeyStateSource s_keySource = nullptr;
KeyPressSource s_keyPressSource = nullptr;
} // namespace

void SetKeyStateSource(KeyStateSource source) { s_keySource = source; }

bool IsKeyHeld(int virtualKey) { return s_keySource != nullptr && s_keySource(virtualKey); }

void SetKeyPressSource(KeyPressSource source) { s_keyPressSource = source; }

bool WasKeyPressed(int virtualKey)
{
    return s_keyPressSource != nullptr ? s_keyPressSource(virtualKey) : IsKeyHeld(virtualKey);
}
