/*
 * Starts the run's undo step, with null unless a CKorvalineDoc is active.
 */
#include "language/RunUndoStep.h"

#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"

ProgramRunUndoStep::ProgramRunUndoStep() : m_step(dynamic_cast<CKorvalineDoc*>(FindActiveDrawing())) {}
