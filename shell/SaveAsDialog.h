#pragma once
// The save dialog of the drawing's Save As (view/FileDialogs.h).
#include "view/FileDialogs.h"

// The save commands of the drawings use this dialog, the documents folder of
// the open commands, the recent files and the JPEG quality setting.
void BindSaveAsServices();
