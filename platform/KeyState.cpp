#include "platform/KeyState.h"

namespace {
KeyStateSource s_keySource = nullptr;
} // namespace

void SetKeyStateSource(KeyStateSource source) { s_keySource = source; }

bool IsKeyHeld(int virtualKey) { return s_keySource != nullptr && s_keySource(virtualKey); }
