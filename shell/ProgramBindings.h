#pragma once
// What the program documents, the language and the drawing view ask of the
// application: the program-document template, the results bar and the
// position of an error in the active program view, a new drawing for a
// program that draws, a program's text as a new document (also F5 on an
// object), the editor's text style, and the pulse that keeps the windows
// painting and lets Esc stop a program the user runs.
void BindProgramDocuments();

// The pulse of a long run: at most every 50 ms the windows process what
// waits for them, while every key, mouse and close event is held back; Esc
// pressed meanwhile answers false (the run stops). A run pulse of the
// language (language/ExecutorLimits.h).
bool ProcessEventsDuringRun();
