#pragma once
// What the tool table puts into stages beyond their descriptor: the
// transition callback of a versatile stage and the build routines that are
// no kind's own.
#include "objects/KindRoutines.h"
#include "view/ToolTableRows.h"

class CToolStage;

// Installs the callback in the versatile stage, with its cursor cycling
// cleared when fixedCursor; false when the stage cannot take it.
bool InstallStageTransition(CToolStage* stage, StageTransition transition, bool fixedCursor);
// The routine; null when it is not there.
BuildFunction LookupSpecialBuild(SpecialBuild special);
