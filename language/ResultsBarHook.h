#pragma once
// Showing the last error text in the results bar, which belongs to the main
// frame: the frame binds the bar and the position of a compile error in the
// active program view at start-up.
#include "platform/CString.h"

struct ResultsBarHooks {
    // The bar shows the text.
    void (*show)(const CString& text) = nullptr;
    // The bar's text is emptied (the bar stays as it is, shown or hidden).
    void (*clear)() = nullptr;
    // "Error in file--> ..." for the last compile error of the active
    // program view's program, selecting it there; empty when there is none.
    CString (*errorPosition)() = nullptr;
};

void SetResultsBarHooks(const ResultsBarHooks& hooks);
// False while LastErrorText is empty. Otherwise its bare line feeds get
// their carriage returns, with the position it is prefixed by the error's
// position, and the results bar shows it.
bool ShowLastErrorInResultsBar(bool withPosition = false);
// Before a compile: LastErrorText is emptied and the bar no longer shows an
// earlier error (what the run's calc statements print then shows alone).
void ClearResultsBar();
