#pragma once
// Whether a key is held down at this moment, by its virtual-key code
// (32 = space, 113 = F2). The view installs the keyboard's answer; tests
// install their own. Without a source no key is held.
using KeyStateSource = bool (*)(int virtualKey);

void SetKeyStateSource(KeyStateSource source);
// The source installed now, for a caller that puts it back afterwards.
KeyStateSource GetKeyStateSource();
bool IsKeyHeld(int virtualKey);

// For a stop key polled during a long computation, which delivers no input
// meanwhile: whether the key is down, or went down since the last such
// question, once the input waiting for the program has been read. The view
// installs the answer; without one, IsKeyHeld answers.
using KeyPressSource = bool (*)(int virtualKey);

void SetKeyPressSource(KeyPressSource source);
bool WasKeyPressed(int virtualKey);

constexpr int kVirtualKeySpace = 32;
constexpr int kVirtualKeyShift = 16;
constexpr int kVirtualKeyControl = 17;
constexpr int kVirtualKeyLeft = 37;
constexpr int kVirtualKeyUp = 38;
constexpr int kVirtualKeyRight = 39;
constexpr int kVirtualKeyDown = 40;
constexpr int kVirtualKeyF2 = 113;
constexpr int kVirtualKeyF3 = 114;
// The pens: F7 traces a point, F8 an envelope, F9 closes the last piece
// of a trace, F10 at the start asks for the trace to be recognised.
constexpr int kVirtualKeyF7 = 118;
constexpr int kVirtualKeyF8 = 119;
constexpr int kVirtualKeyF9 = 120;
constexpr int kVirtualKeyF10 = 121;

// The key flags that come with a mouse event: Shift and Ctrl choose a
// construction's alternatives.
constexpr int kShiftFlag = 4;
constexpr int kCtrlFlag = 8;

inline bool CtrlHeld() { return IsKeyHeld(kVirtualKeyControl); }
