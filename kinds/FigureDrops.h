#pragma once
// The second drag routines of the figures drawn by clicks: the polyline's
// release moves its vertex and, when a key is held or the figure has become
// a closed shape, finishes the figure; the screen rectangle's release puts
// its corners in the mirrored order. The stage that draws figures by clicks
// sits above (view/), so it binds a finisher at start-up.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;
class CStagePicks;

// Marks the figure that stage is drawing as finished, so that its next
// press starts a new one; stages that draw no figures ignore it.
using FigureFinisher = void (*)(CStagePicks* stage);
void SetFigureFinisher(FigureFinisher finisher);
// The bound finisher on the current tool's current stage; nothing without
// either.
void FinishCurrentFigure();

// The vertex follows the polyline drag routine; Shift or Ctrl (flags 4, 8)
// or a closed result finishes the figure.
DragRoutine Drag2Poly;
// The screen rectangle's own drag routine, then corners 1 and 3 exchanged.
DragRoutine Drag2ScreenRect;

// Puts the pen's, the polyline's and the screen rectangle's second drag
// routines in their table (the point's comes with the point routines).
void RegisterFigureDrops();
