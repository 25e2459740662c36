#pragma once
// A program run that the user starts is one undo step of the drawing it
// works on, the active drawing when it starts: a step left open there (a
// construction under way) is closed first, and the drawing as it was before
// the run is pushed when the run has changed it. A run that only computes
// leaves no undo state.
#include "document/Undo.h"

class ProgramRunUndoStep {
public:
    ProgramRunUndoStep();

private:
    ContentUndoStep m_step;
};
