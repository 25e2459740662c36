#pragma once
// Figures made out of maps: the images of a point under a mirror, a centre,
// a rotation, a homothety or an inversion picked directly; the image of any
// figure under the drawing's current transformation; an orbit of successive
// images; a copy that keeps its source's shape; the circles of inversion
// exchanging two figures; and the objects associated with the current
// transformation (a homography's vanishing line and fixed points, a Möbius
// map's pole and fixed points).
//
// An image the map cannot give (a point at the centre of its inversion) is
// suppressed where it stands and comes back when the map gives one again.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;
class CGroupObj;
class CTrans;

// Members an orbit may have; a larger count is refused and the orbit kept.
constexpr int kMaxOrbitMembers = 10000;

BuildRoutine BuildReflected;
BuildRoutine BuildSymmetric;
BuildRoutine BuildRotated;
BuildRoutine BuildHomothetic;
BuildRoutine BuildInverted;
UpdateRoutine UpdateReflected;
UpdateRoutine UpdateSymmetric;
UpdateRoutine UpdateRotated;
UpdateRoutine UpdateHomothetic;
UpdateRoutine UpdateInverted;

// The image of the picked figure under the current transformation, with the
// held function key's count (negated with Ctrl) as its flag; null, with a
// beep, without a current transformation in the drawing. A failed join
// leaves nothing behind.
BuildRoutine BuildTransImage;
// The object that took the image's place.
UpdateRoutine UpdateTransImage;

BuildRoutine BuildOrbit;
UpdateRoutine UpdateOrbit;

BuildRoutine BuildCopy;
// The copy construction for source, moved by (10, 6) pixels; null when no
// copy can be made.
CMyObj* BuildCopyOf(CMyObj* source);
UpdateRoutine UpdateCopy;

BuildRoutine BuildInversionInter;
UpdateRoutine UpdateInversionInter;

// For the current homography its vanishing line (with Ctrl: a group of its
// three fixed points), for the current Möbius map the parallelogram of its
// pole and fixed points; null for any other map. A failed join leaves
// nothing behind.
BuildRoutine BuildTransAss;
UpdateRoutine UpdateTransAss;
void PlaceVanishingLine(CTrans* t, CMyObj* line);
void PlaceHomographyFixedPoints(CTrans* t, CGroupObj* group);
void PlaceMoebiusParallelogram(CTrans* t, CMyObj* parallelogram);

void RegisterImageConstructions();
