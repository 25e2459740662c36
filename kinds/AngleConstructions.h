#pragma once
// The routines of the angle kinds: free and fixed angles under the mouse and
// their masters, the angle gauge, angles made from numbers and from other
// angles, the angle compasses, the divisions of an angle into equal parts,
// the angle of two lines as a value, the arc mark between two sides and the
// arrowhead on a line, segment, side or arc.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

DragRoutine DragAngle;
// A free angle's vertices follow the points their triples name; a triple
// that names no master of the record is passed over.
UpdateRoutine UpdateAngle;

BuildRoutine BuildFixAngle;
DragRoutine DragFixAngle;

BuildRoutine BuildAngleGauge;
UpdateRoutine UpdateAngleGauge;

// The angle of the value object's number, added to the value's drawing and
// bound to it; null when it cannot be made or bound.
CMyObj* BuildNumToAngle(CMyObj* value);
UpdateRoutine UpdateNumToAngle;

// The relation by the held keys: none pi - a (kCompl), F2 the complement
// (kSuppl), F3 vertically opposite, F4 half, F5 double, F6 equal; the
// highest held key wins.
int AngleRelationFromKeys();
BuildRoutine BuildAngle2Angle;
UpdateRoutine UpdateAngle2Angle;

BuildRoutine BuildAngleCompasses;
UpdateRoutine UpdateAngleCompasses;

// The parts of a division: F2 .. F10, else the setting, never fewer than 2.
int AngleDivisionPartsFromKeys();
BuildRoutine BuildAngleDivision;
BuildRoutine BuildAngleDivision2;
UpdateRoutine UpdateAngleDivision;
UpdateRoutine UpdateAngleDivision2;

BuildRoutine BuildAngle2Lines;
// The value of a list measuring the angle of two lines; unchanged while the
// lines are parallel.
void UpdateAngleOfTwoLines(CMyObj* list);

BuildRoutine BuildArcMarkDep;
UpdateRoutine UpdateArcMarkDep;

BuildRoutine BuildArrowArc;
UpdateRoutine UpdateArrowArc;

// Puts them in the routine tables.
void RegisterAngleConstructions();
