#pragma once
// The routines of the angle kinds: free and fixed angles under the mouse and
// their masters, the angle gauge, angles made from numbers and from other
// angles, the angle compasses, the divisions of an angle into equal parts,
// the angle of two lines as a value, the arc mark between two sides and the
// arrowhead on a line, segment, side or arc.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* DragAngle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
// A free angle's vertices follow the points their triples name; a triple
// that names no master of the record is passed over.
CMyObj* UpdateAngle(CMyObj* obj);

CMyObj* BuildFixAngle(int kind, const Ccmplx* click, int keyFlags);
CMyObj* DragFixAngle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

CMyObj* BuildAngleGauge(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateAngleGauge(CMyObj* obj);

// The angle of the value object's number, added to the value's drawing and
// bound to it; null when it cannot be made or bound.
CMyObj* BuildNumToAngle(CMyObj* value);
CMyObj* UpdateNumToAngle(CMyObj* obj);

// The relation by the held keys: none pi - a (kCompl), F2 the complement
// (kSuppl), F3 vertically opposite, F4 half, F5 double, F6 equal; the
// highest held key wins.
int AngleRelationFromKeys();
CMyObj* BuildAngle2Angle(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateAngle2Angle(CMyObj* obj);

CMyObj* BuildAngleCompasses(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateAngleCompasses(CMyObj* obj);

// The parts of a division: F2 .. F10, else the setting, never fewer than 2.
int AngleDivisionPartsFromKeys();
CMyObj* BuildAngleDivision(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildAngleDivision2(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateAngleDivision(CMyObj* obj);
CMyObj* UpdateAngleDivision2(CMyObj* obj);

CMyObj* BuildAngle2Lines(int kind, const Ccmplx* click, int keyFlags);
// The value of a list measuring the angle of two lines; unchanged while the
// lines are parallel.
void UpdateAngleOfTwoLines(CMyObj* list);

CMyObj* BuildArcMarkDep(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArcMarkDep(CMyObj* obj);

CMyObj* BuildArrowArc(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArrowArc(CMyObj* obj);

// Puts them in the routine tables.
void RegisterAngleConstructions();
