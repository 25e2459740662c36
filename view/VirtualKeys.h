#pragma once
// The virtual-key codes the drawing view's keyboard commands use, the code
// of a Qt key, and the keys held down as the view's windows saw them.
constexpr unsigned kKeyBackspace = 8;
constexpr unsigned kKeyTab = 9;
constexpr unsigned kKeyEnter = 13;
constexpr unsigned kKeyShift = 16;
constexpr unsigned kKeyControl = 17;
constexpr unsigned kKeyEnd = 35;
constexpr unsigned kKeyHome = 36;
constexpr unsigned kKeyLeft = 37;
constexpr unsigned kKeyUp = 38;
constexpr unsigned kKeyRight = 39;
constexpr unsigned kKeyDown = 40;
constexpr unsigned kKeyDelete = 46;
constexpr unsigned kKeyF4 = 115;
constexpr unsigned kKeyF5 = 116;
constexpr unsigned kKeyF6 = 117;
constexpr unsigned kKeyF11 = 122;
constexpr unsigned kKeyF12 = 123;

// The virtual-key code of a Qt key (Qt::Key); 0 for a key without one.
unsigned VirtualKeyOfQtKey(int qtKey);

// The view's windows note every key going down and up; IsKeyHeldInViews
// answers from that record (Shift and Ctrl from the keyboard's modifiers),
// for the key-state source the program installs (SetKeyStateSource).
void NoteKeyPressed(unsigned virtualKey);
void NoteKeyReleased(unsigned virtualKey);
// Every key counts as up again (the window lost the focus).
void ForgetHeldKeys();
bool IsKeyHeldInViews(int virtualKey);
// For the key-press source (SetKeyPressSource): reads the input waiting for
// the program first (view/PendingKeys.cpp), then whether the key is held or
// went down since the last question for it.
bool WasKeyPressedInViews(int virtualKey);
