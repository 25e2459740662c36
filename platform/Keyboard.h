#pragma once
// The keyboard layout in use, as the input method reports it.

// True when the layout's language is Greek.
bool IsKeyboardLayoutGreek();
