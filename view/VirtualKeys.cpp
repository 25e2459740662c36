/*
 * Translates Qt keys into virtual-key codes and remembers which of them are down. The view's
 * windows feed the record through NoteKeyPressed, NoteKeyReleased and ForgetHeldKeys, and
 * IsKeyHeldInViews reads it. The record is one for the whole program, shared by all views.
 */
#include "view/VirtualKeys.h"

#include <QGuiApplication>
#include <bitset>

namespace {

// One bit per virtual-key code.
std::bitset<256> s_held;

} // namespace

unsigned VirtualKeyOfQtKey(int qtKey)
{
    // Digits and letters take their character codes: Key_7 gives '0' + 7 = 55.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<unsigned>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<unsigned>('A' + (qtKey - Qt::Key_A));
    // F5 lies 4 after F1 and gives 112 + 4 = 116, which is kKeyF5.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<unsigned>(112 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Shift: return kKeyShift;
    case Qt::Key_Control: return kKeyControl;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return kKeyDelete;
    default: return 0;
    }
}

void NoteKeyPressed(unsigned virtualKey)
{
    // bitset::set throws for a position past its end, so larger codes are dropped.
    if (virtualKey < s_held.size())
        s_held.set(virtualKey);
}

void NoteKeyReleased(unsigned virtualKey)
{
    if (virtualKey < s_held.size())
        s_held.reset(virtualKey);
}

void ForgetHeldKeys() { s_held.reset(); }

bool IsKeyHeldInViews(int virtualKey)
{
    // Shift and Ctrl are asked of the keyboard itself, so their answer does not depend on the
    // record; without an application object they count as up.
    if (virtualKey == static_cast<int>(kKeyShift) || virtualKey == static_cast<int>(kKeyControl)) {
        if (QGuiApplication::instance() == nullptr)
            return false;
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        return held.testFlag(virtualKey == static_cast<int>(kKeyShift) ? Qt::ShiftModifier : Qt::ControlModifier);
    }
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return virtualKey >= 0 && static_cast<size_t>(virtualKey) < s_held.size() && s_held.test(static_cast<size_t>(virtualKey));
}
