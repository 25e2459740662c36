#pragma once
// What the release of a plain stage binds once it has built its object:
// a segment drawn from the end of a free polyline joins it; a point already
// in a construction is rebound to the vertex it was released on; otherwise
// each kind binds the ends that snapped in its own way (point matches of
// its defining points, a diameter, a circle through three points, a
// parallel, an orthogonal).
#include "platform/Types.h"

class CToolStage;

void BindStageEnds(CToolStage& stage, UINT flags);
