#pragma once
// The about box: the program's name, its version and the acknowledgements.
#include "platform/CString.h"

// The lines of the about box, one a line.
CString AboutText();
void ShowAboutDialog();
