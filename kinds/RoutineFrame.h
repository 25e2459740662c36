#pragma once
// What every construction routine shares beyond the builder: results that
// do not exist for the masters' present position stay in the drawing and
// in their scheme at their last position, suppressed (hidden) once, and
// come back at their new position when a solution exists again; their
// dependants are recomputed either way. A construction with several results
// suppresses the members beyond the number of solutions.
#include <initializer_list>

#include "core/Cmplx.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"

class CDepData;
class CGroupObj;
class CScheme;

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
// A result bound to its masters by hand: joined (the scheme the binding
// gave) it runs update and is redrawn, else discard takes it out again.
// Whether it was joined.
bool KeepBoundResult(const CScheme* joined, CMyObj* obj, UpdateFunction update,
                     void (*discard)(CMyObj*) = &TakeOutOfDrawing);
// Members 0 .. count - 1 shown, the others suppressed.
void ShowSolutions(CGroupObj* group, int count);
// The integer a number object holds (a single-valued list of integer
// values) when it lies in [low, high]; false for any other object or value,
// so that a count read from a number or a file never runs past its bound.
bool ListCountWithin(const CMyObj* number, int low, int high, int* out);
// The plain construction step: the first `masters` picks as masters, one
// object of resultKind added to the document, the record of depKind and
// the first update; the result or null.
CMyObj* BuildOneFromMasters(int depKind, int resultKind, int masters, const Ccmplx* click, int keyFlags);
// The one-master step (CFabric::BuildFromOneMaster) with a result of
// resultKind, the master's point numbers as parameters when pointParams;
// null without a click.
CMyObj* BuildOnOneMaster(int depKind, int resultKind, bool pointParams, const Ccmplx* click, int keyFlags);
// The step that records its masters' positions and point numbers as its
// parameters (CFabric::BuildWithMasterParams) after the first `masters`
// picks, then with Ctrl held advances the tool nextStages stages; null without
// a click.
CMyObj* BuildRecordingMasters(int depKind, int resultKind, int masters, int nextStages, const Ccmplx* click,
                              int keyFlags);
// The same step making one object per kind of kinds, with the result among
// them as CFabric::SetResult takes it (current, result, addResult).
CMyObj* BuildFromMasters(int depKind, std::initializer_list<int> kinds, int current, int result, bool addResult,
                         int masters, const Ccmplx* click, int keyFlags);
