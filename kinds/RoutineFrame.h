#pragma once
// What every construction routine shares beyond the builder: results that
// do not exist for the masters' present position stay in the drawing and
// in their scheme at their last position, suppressed (hidden) once, and
// come back at their new position when a solution exists again; their
// dependants are recomputed either way. A construction with several results
// suppresses the members beyond the number of solutions.
#include "core/Cmplx.h"
#include "objects/MyObj.h"

class CDepData;
class CGroupObj;

// obj's record in its scheme; null when it belongs to none.
CDepData* RecordOf(const CMyObj* obj);
// Lifts obj's suppression when the result exists, else suppresses it (once);
// returns exists.
bool ShowIfExists(CMyObj* obj, bool exists);
// A point result: moved to p and shown when it exists, else suppressed
// where it stands. Returns the point.
CMyObj* PlacePointIfExists(CMyObj* point, bool exists, const Ccmplx& p);
// obj taken out of its drawing again (deleted when it is in none): a result
// that could not be bound to its masters.
void TakeOutOfDrawing(CMyObj* obj);
// Members 0 .. count - 1 shown, the others suppressed.
void ShowSolutions(CGroupObj* group, int count);
