#pragma once
// Showing the last error text in the results bar, which belongs to the main
// frame; the frame binds the shower at start-up.
using ResultsBarShower = void (*)();

// Installs shower (null unbinds it).
void SetResultsBarShower(ResultsBarShower shower);
// Shows LastErrorText in the results bar; nothing while no shower is bound.
void ShowLastErrorInResultsBar();
