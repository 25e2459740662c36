/*
 * Decides, after a pick in a multi-pick tool stage, whether the picks now make a complete set and
 * what the stage should take next. A transition reads the number and kinds of the picks in
 * m_pickList, then rewrites the stage's accepted kinds, cursor, mode and build routine. True ends
 * the picking, with a null m_build when the picks fit no pattern; false asks for another pick. The
 * edits build on what earlier calls left in the stage, so the branches for one, two and more picks
 * depend on running in that order. A table at the end finds a transition by name, index or command
 * number.
 */
#include "view/StageCallbacks.h"

#include <cstring>
#include <initializer_list>

#include "core/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "platform/Hooks.h"
#include "view/ToolTableRows.h"

namespace {

constexpr int kDerivativeCursor = 238;
constexpr int kDrivingPointCursor = 3029;
constexpr int kFirstNumberCursor = 277;
constexpr int kSecondNumberCursor = 278;
constexpr int kOdeThroughSegmentCommand = 3609;

// RatioFromTwoPickTransition takes its routine for two points from this slot and not from
// LookupBuildFunction. It is read at the moment of the second pick, so a routine set later applies
// only from the next pair of points.
KVL_HOOK_SLOT(BuildFunction, s_ratioTwoPoints, "SetRatioTwoPointsBuild", "view/StageCallbacks.h");

using Kinds = std::initializer_list<int>;

// --- What a callback reads.

int Count(const CToolStageVersatile* s) { return s->m_pickList.GetCount(); }
// Null for an empty list, which IsKind answers with false, so the two can be combined without a
// test for emptiness.
CMyObj* First(const CToolStageVersatile* s) { return s->m_pickList.IsEmpty() ? nullptr : s->m_pickList.GetHead(); }
CMyObj* Last(const CToolStageVersatile* s) { return s->m_pickList.IsEmpty() ? nullptr : s->m_pickList.GetTail(); }
bool IsKind(const CMyObj* obj, int kind) { return obj != nullptr && obj->m_kind == kind; }

// The picks match the pattern, in order (3: a shape above the point, 350:
// the same or a point, other codes their own kind).
bool Match(CToolStageVersatile* s, int a, int b)
{
    return CheckListKinds(s->m_pickList, 2, a, b);
}
bool Match(CToolStageVersatile* s, int a, int b, int c)
{
    return CheckListKinds(s->m_pickList, 3, a, b, c);
}
bool Match(CToolStageVersatile* s, int a, int b, int c, int d)
{
    return CheckListKinds(s->m_pickList, 4, a, b, c, d);
}

// The first value of a number object as a real; 0 for anything else.
double NumberValue(CMyObj* obj)
{
    // A null object, an object that is no CMyList and a list without values all read as 0.0, so a
    // comparison of two such values never has to deal with a missing operand.
    const auto* list = dynamic_cast<CMyList*>(obj);
    return list != nullptr && list->m_values.GetCount() > 0 ? list->m_values[0].GetReal() : 0.0;
}

// --- What a callback writes.

void SetKinds(CToolStageVersatile* s, Kinds kinds)
{
    // Replaces the whole list, whereas AddKinds appends at its end. The order matters: DropKinds
    // removes by position from the tail, so a kind meant to be dropped later has to be added last.
    s->m_acceptedKinds.RemoveAll();
    for (int kind : kinds)
        s->m_acceptedKinds.Add(kind);
}
void SetKinds(CToolStageVersatile* s, const CVec<int>& kinds) { s->m_acceptedKinds = kinds; }
void AddKinds(CToolStageVersatile* s, Kinds kinds)
{
    for (int kind : kinds)
        s->m_acceptedKinds.Add(kind);
}
void AddKinds(CToolStageVersatile* s, const CVec<int>& kinds)
{
    for (int i = 0; i < kinds.GetCount(); ++i)
        s->m_acceptedKinds.Add(kinds[i]);
}
// For kinds that may have survived from an earlier branch. A second entry of the same kind would
// make a later DropKinds remove only one of the two and leave the kind accepted.
void AddKindIfAbsent(CToolStageVersatile* s, int kind)
{
    for (int i = 0; i < s->m_acceptedKinds.GetCount(); ++i)
        if (s->m_acceptedKinds[i] == kind)
            return;
    s->m_acceptedKinds.Add(kind);
}
// Takes the last k entries away, undoing an AddKinds of k kinds provided nothing was appended
// since. With five entries and k = 1 the entries 0 to 3 stay; with k above the count, keep is
// negative, the loop does not run and the list ends up empty.
void DropKinds(CToolStageVersatile* s, int k)
{
    const int keep = s->m_acceptedKinds.GetCount() - k;
    CVec<int> kept;
    for (int i = 0; i < keep; ++i)
        kept.Add(s->m_acceptedKinds[i]);
    s->m_acceptedKinds = kept;
}
// Only chooses the routine for the kind; no object is made here.
void Build(CToolStageVersatile* s, int kind) { s->m_build = LookupBuildFunction(kind); }
void NoBuild(CToolStageVersatile* s) { s->m_build = nullptr; }
// Callers return true after this whatever the condition was, so a false condition ends the picking
// with no routine to run.
void BuildWhen(CToolStageVersatile* s, bool condition, int kind)
{
    s->m_build = condition ? LookupBuildFunction(kind) : nullptr;
}
void Mode(CToolStageVersatile* s, int mode) { s->m_flags = mode; }
void Cursor(CToolStageVersatile* s, int cursor) { s->m_cursor = cursor; }
void SetToolStageCount(CToolStageVersatile* s, int count)
{
    // A stage without a tool is left alone; ToolCommand likewise answers 0 for it, a number that
    // belongs to no command in the table below.
    if (s->m_tool != nullptr)
        s->m_tool->m_stageCount = count;
}
int ToolCommand(const CToolStageVersatile* s) { return s->m_tool != nullptr ? s->m_tool->m_command : 0; }

// Picks that are not complete: nothing is built.
bool Open(CToolStageVersatile* s)
{
    // Clears a routine that an earlier completion may have left in the stage, so that an
    // unfinished set of picks does not carry it along.
    NoBuild(s);
    return false;
}

// The driving point found; the locus or envelope is built from its picks.
bool CompleteLocus(CToolStageVersatile* s)
{
    Cursor(s, kDrivingPointCursor);
    SetKinds(s, {kPoint});
    Build(s, kGeoLocus);
    return true;
}

// The picks after a locus's or an envelope's driving point: the object
// that depends on it, and its path unless the point is bound to one.
bool AfterDrivingPoint(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 2:
        if (First(s)->GetDepKind() == kPointOn) {
            s->m_cursorCycling = 0;
            return CompleteLocus(s);
        }
        Cursor(s, 227);
        SetKinds(s, s_polygonKinds);
        AddKinds(s, s_circleKinds);
        AddKinds(s, s_curveKinds);
        return Open(s);
    case 3:
        return CompleteLocus(s);
    default:
        return Open(s);
    }
}

} // namespace

// Three ways to finish: one triangle with Ctrl held, a number and a shape, or three picks that are
// either a number with two points or three shapes.
bool ApolloniusPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        if (CtrlHeld() && IsKind(First(s), kTriangle)) {
            Build(s, kApollonian);
            return true;
        }
        return Open(s);
    case 2:
        if (Match(s, kListObject, kShape)) {
            Build(s, kApollonian);
            return true;
        }
        // After a number and a point only a second point can complete the set, so the list is
        // narrowed. Other pairs keep the list as it is, because a third shape may still follow.
        if (Match(s, kListObject, kPoint))
            SetKinds(s, {kPoint});
        return Open(s);
    case 3:
        BuildWhen(s, Match(s, kListObject, kPoint, kPoint) || Match(s, kShape, kShape, kShape), kApollonian);
        // Undoes the narrowing to points made at two picks, and does so whether or not the three
        // picks matched.
        SetKinds(s, s_polygonKinds);
        AddKinds(s, {kListObject, kPoint});
        return true;
    default:
        return Open(s);
    }
}

// The function may come first or second. Picked first, it can be followed by a point, a number or
// another function; anything else picked first leaves only a function for the second pick. These
// restrictions stand in for a pattern test, so the second pick completes the set unchecked.
bool DerivativePickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        if (IsKind(First(s), kFunction)) {
            SetKinds(s, {kPoint, kListObject, kFunction});
        } else {
            SetKinds(s, {kFunction});
            Cursor(s, kFirstPickCursor);
        }
        return Open(s);
    case 2:
        Cursor(s, kDerivativeCursor);
        SetKinds(s, {kPoint, kListObject});
        Build(s, kDerivative);
        return true;
    default:
        return Open(s);
    }
}

// Only the pick after the driving point differs from the locus: here the list is replaced by the
// polygon kinds, while LocusPickTransition adds polygons and circles to the kinds already
// accepted.
bool EnvelopePickTransition(CToolStageVersatile* s)
{
    if (Count(s) != 1)
        return AfterDrivingPoint(s);
    Cursor(s, 233);
    SetKinds(s, s_polygonKinds);
    return Open(s);
}

// The routine is chosen at every pick, also while picking goes on. A single text completes the
// frame at once; otherwise the set is open-ended and the first pick after the first one made with
// Ctrl held closes it. Three picks with Ctrl on the third give a set of three; Ctrl on the very
// first pick has no effect.
bool FramePickTransition(CToolStageVersatile* s)
{
    Build(s, kFrame);
    return Count(s) == 1 ? IsKind(First(s), kText) : CtrlHeld();
}

bool LocusPickTransition(CToolStageVersatile* s)
{
    if (Count(s) != 1)
        return AfterDrivingPoint(s);
    Cursor(s, kFirstPickCursor);
    AddKinds(s, s_polygonKinds);
    AddKinds(s, s_circleKinds);
    return Open(s);
}

// Three picks suffice without a number; with a number in front, four are needed. Three picks that
// do not match are kept open, since they may be the number and the first two of its three objects.
bool FourthHarmonicPickTransition(CToolStageVersatile* s)
{
    const int n = Count(s);
    if ((n == 3 && Match(s, kShapeEnd, kShapeEnd, kShapeEnd)) ||
        (n == 4 && Match(s, kListObject, kShapeEnd, kShapeEnd, kShapeEnd))) {
        Build(s, kHarmonic);
        return true;
    }
    return Open(s);
}

// The middle of the set is either one number or two shapes, so it ends at three picks or at four.
// The number is accepted for the second pick only: added after the first, dropped after the
// second. Kinds {a, b} become {a, b, number} and then {a, b} again.
bool HomotheticPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        Mode(s, kPickSide);
        AddKinds(s, {kListObject});
        return Open(s);
    case 2:
        DropKinds(s, 1);
        if (IsKind(Last(s), kListObject))
            Mode(s, kPickVertex);
        return Open(s);
    case 3:
        if (Match(s, kShapeEnd, kListObject, kShapeEnd)) {
            Build(s, kHomothetic);
            return true;
        }
        Mode(s, kPickVertex);
        return Open(s);
    case 4:
        BuildWhen(s, Match(s, kShapeEnd, kShape, kShape, kShapeEnd), kHomothetic);
        return true;
    default:
        return Open(s);
    }
}

bool HomothetyPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        Mode(s, kPickSide);
        AddKinds(s, {kListObject});
        return Open(s);
    case 2:
        // A number in second place completes the set; a shape there needs another shape, and the
        // number is dropped so that it cannot be picked third.
        if (IsKind(Last(s), kListObject)) {
            Build(s, kHomothety);
            Mode(s, kPickVertex);
            return true;
        }
        DropKinds(s, 1);
        return Open(s);
    case 3:
        BuildWhen(s, Match(s, kShapeEnd, kShape, kShape), kHomothety);
        // The number may have been dropped at two picks, so it is put back, but only when it is
        // not in the list already.
        AddKindIfAbsent(s, kListObject);
        Mode(s, kPickVertex);
        return true;
    default:
        return Open(s);
    }
}

// Ctrl held at a pick means that more picks follow: without it the set ends at two or at three,
// and at four it ends in any case. The tool's stage count is set to the number of picks actually
// used.
bool IntersectionPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 2:
        if (!CtrlHeld()) {
            SetToolStageCount(s, 2);
            Build(s, kIntersection);
            return true;
        }
        Mode(s, kPickVertex);
        SetKinds(s, s_polygonKinds);
        AddKinds(s, {kPoint});
        return Open(s);
    case 3:
        if (!CtrlHeld()) {
            SetToolStageCount(s, 3);
            // The Ctrl branch at two picks cut the list down to polygons and points; the curves,
            // circles and extra kinds are appended again here.
            AddKinds(s, s_polygonKinds);
            AddKinds(s, s_curveKinds);
            AddKinds(s, s_circleKinds);
            AddKinds(s, s_extraKinds);
            Build(s, kIntersection);
            Mode(s, kPickSide);
            return true;
        }
        Mode(s, kPickSide);
        SetKinds(s, s_polygonKinds);
        return Open(s);
    case 4:
        SetToolStageCount(s, 4);
        AddKinds(s, s_curveKinds);
        AddKinds(s, s_circleKinds);
        AddKinds(s, s_extraKinds);
        Build(s, kIntersection);
        return true;
    default:
        return Open(s);
    }
}

// A circle followed by a fitting object is complete with two picks. Otherwise three are needed,
// with a shape or a number in the middle.
bool InversePickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        AddKindIfAbsent(s, kListObject);
        Mode(s, IsKind(First(s), kCircle) ? kPickVertex : kPickSide);
        return Open(s);
    case 2:
        if (Match(s, kCircle, kShapeEnd)) {
            Build(s, kInverted);
            Mode(s, kPickSide);
            return true;
        }
        // Removes the two entries at the tail, whatever they are. The branch for three picks
        // appends the number and then the circle when they are absent, which places exactly these
        // two at the tail; a kind appended after them would be dropped in their stead.
        DropKinds(s, 2);
        Mode(s, kPickVertex);
        return Open(s);
    case 3:
        BuildWhen(s, Match(s, kShapeEnd, kShape, kShapeEnd) || Match(s, kShapeEnd, kListObject, kShapeEnd),
                  kInverted);
        AddKindIfAbsent(s, kListObject);
        AddKindIfAbsent(s, kCircle);
        Mode(s, kPickVertex);
        return true;
    default:
        return Open(s);
    }
}

// The pick order is fixed: a first object, then a segment for command 3609 or a point for any
// other command, then two numbers. No pattern is tested at the end, since the accepted kinds set
// before each pick already enforce the order.
bool OdeSolutionPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        SetKinds(s, {ToolCommand(s) == kOdeThroughSegmentCommand ? kSegment : kPoint});
        Cursor(s, 227);
        return Open(s);
    case 2:
        SetKinds(s, {kListObject});
        Cursor(s, 228);
        return Open(s);
    case 3:
        Cursor(s, 229);
        return Open(s);
    case 4:
        SetKinds(s, s_transformKinds);
        Build(s, kODESolution);
        Cursor(s, kFirstPickCursor);
        return true;
    default:
        return Open(s);
    }
}

// Two picks, or three with a number in front. A pair that does not match stays open because it may
// be the start of the longer form.
bool PerspectivityPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 2:
        if (Match(s, kShapeEnd, kShape)) {
            Build(s, kPerspectivity);
            return true;
        }
        return Open(s);
    case 3:
        BuildWhen(s, Match(s, kListObject, kShapeEnd, kShape), kPerspectivity);
        return true;
    default:
        return Open(s);
    }
}

bool SpecialPositionPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        SetKinds(s, s_polygonKinds);
        AddKinds(s, s_circleKinds);
        // The number has to be the last entry, because the branch for two picks removes it with
        // DropKinds(s, 1).
        AddKinds(s, {kPoint, kEllipse, kHyperbola, kParabola, kListObject});
        return Open(s);
    case 2:
        // Either the second pick is a point and the third an object, or the second is an object
        // and the third a number. A point therefore takes the number off the list, and anything
        // else leaves only the number.
        if (IsKind(Last(s), kPoint))
            DropKinds(s, 1);
        else
            SetKinds(s, {kListObject});
        return Open(s);
    case 3:
        SetToolStageCount(s, 3);
        SetKinds(s, {kPoint});
        Build(s, kPosition);
        return true;
    default:
        return Open(s);
    }
}

bool ProjectiveBasePickTransition(CToolStageVersatile* s)
{
    const int n = Count(s);
    Cursor(s, kFirstPickCursor + n);
    if (n == 1) {
        Cursor(s, 227);
        SetKinds(s, {kPoint, kLine});
        return Open(s);
    }
    // A triangle as first pick needs just one more object, so it completes at two picks; a first
    // point or line needs four picks in all.
    if (!IsTriangleLike(First(s)) && n != 4) {
        Cursor(s, kFirstPickCursor + n);
        return Open(s);
    }
    int lines = 0;
    for (CMyObj* obj : ObjectListToVector(s->m_pickList))
        lines += IsKind(obj, kLine) ? 1 : 0;
    // At most two of the picks may be lines: two points and two lines pass, one point and three
    // lines bring up the message. The refused set still returns true, so the picking ends there
    // with nothing to build.
    if (lines < 3) {
        Build(s, kProjectiveBase);
    } else {
        MessageBoxString(kTooManyLinesText);
        NoBuild(s);
    }
    AddKinds(s, {kTriangle, kIsTriangle, kOrTriangle, kFixTriangle, kRegPolygon, kLine});
    Cursor(s, kFirstPickCursor);
    return true;
}

// The carrier of the first point decides how many numbers follow: none for a line, one for a
// half-line, two for any other carrier. The set is thus complete at one, two or three picks.
bool FieldThroughPointPickTransition(CToolStageVersatile* s)
{
    const CMyObj* carrier = GetPointOnCarrier(First(s));
    if (carrier == nullptr)
        return false;
    switch (Count(s)) {
    case 1:
        if (IsKind(carrier, kLine)) {
            Build(s, kRange);
            return true;
        }
        SetKinds(s, {kListObject});
        Cursor(s, kFirstNumberCursor);
        return Open(s);
    case 2:
        if (IsKind(carrier, kHalfLine)) {
            Cursor(s, kDrivingPointCursor);
            SetKinds(s, {kPoint});
            Build(s, kRange);
            return true;
        }
        Cursor(s, kSecondNumberCursor);
        return Open(s);
    case 3:
        Cursor(s, kDrivingPointCursor);
        SetKinds(s, {kPoint});
        Build(s, kRange);
        return true;
    default:
        return Open(s);
    }
}

bool NumericFieldPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        Cursor(s, kSecondNumberCursor);
        return Open(s);
    case 2:
        // The second number must be strictly greater than the first: 2 then 5 builds, while 5 then
        // 2 or 3 then 3 ends the picking without a routine. Only the first value of each number
        // object counts.
        BuildWhen(s, NumberValue(Last(s)) > NumberValue(First(s)), kRangeNumeric);
        Cursor(s, kFirstNumberCursor);
        return true;
    default:
        return Open(s);
    }
}

// Two points use the routine from the slot, a number with a shape uses kRatio1. Any other pair
// waits for a third pick, which gives kRatio1 for a number and two points, kRatio2 for three
// shapes, and no routine otherwise.
bool RatioFromTwoPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 2:
        if (Match(s, kPoint, kPoint)) {
            s->m_build = s_ratioTwoPoints;
            return true;
        }
        if (Match(s, kListObject, kShape)) {
            Build(s, kRatio1);
            return true;
        }
        return Open(s);
    case 3:
        if (Match(s, kListObject, kPoint, kPoint))
            Build(s, kRatio1);
        else
            BuildWhen(s, Match(s, kShape, kShape, kShape), kRatio2);
        return true;
    default:
        return Open(s);
    }
}

// The number is accepted for the second pick only, added after the first and dropped after the
// second, so the first and third picks have to be objects.
bool RotatedPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        AddKinds(s, {kListObject});
        return Open(s);
    case 2:
        DropKinds(s, 1);
        return Open(s);
    case 3:
        BuildWhen(s, Match(s, kShapeEnd, kShape, kShapeEnd) || Match(s, kShapeEnd, kListObject, kShapeEnd),
                  kRotated);
        return true;
    default:
        return Open(s);
    }
}

bool RotationPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        AddKinds(s, {kListObject});
        return Open(s);
    case 2:
        BuildWhen(s, Match(s, kShapeEnd, kShape) || Match(s, kShapeEnd, kListObject), kRotation);
        DropKinds(s, 1);
        return true;
    default:
        return Open(s);
    }
}

// The second pick may be a shape or a number. A number in third place completes the set; a shape
// there calls for a fourth pick, also a shape. The number is therefore kept for two picks and
// dropped only at the third.
bool SimilarityPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        AddKinds(s, {kListObject});
        return Open(s);
    case 2:
        Mode(s, kPickSide);
        return Open(s);
    case 3:
        DropKinds(s, 1);
        if (Match(s, kShapeEnd, kShape, kListObject) || Match(s, kShapeEnd, kListObject, kListObject)) {
            Build(s, kSimilarity);
            return true;
        }
        return Open(s);
    case 4:
        BuildWhen(s,
                  Match(s, kShapeEnd, kShape, kShape, kShape) || Match(s, kShapeEnd, kListObject, kShape, kShape),
                  kSimilarity);
        Mode(s, kPickVertex);
        return true;
    default:
        return Open(s);
    }
}

bool VectorFieldPickTransition(CToolStageVersatile* s)
{
    switch (Count(s)) {
    case 1:
        // The second pick is held to these four-cornered kinds by the list alone; the next branch
        // completes on the count without looking at the kind.
        SetKinds(s, {kQuadrangle, kTrapezium, kParallelogram, kIsoTrapezium, kRhombus, kRect, kScreenRect,
                     kCirQuadrangle, kBicircular, kCyclic});
        Cursor(s, 232);
        return Open(s);
    case 2:
        SetKinds(s, s_transformKinds);
        Cursor(s, kFirstPickCursor);
        Build(s, kVectorfield);
        return true;
    default:
        return Open(s);
    }
}

// --- Look-up ----------------------------------------------------------------

namespace {

// A row holds a name, its transition and up to two command numbers, with 0 filling an unused
// place. The row count and kPickTransitionCount must change together: too many rows do not
// compile, and too few leave empty rows at the end, whose missing names FindPickTransition would
// hand to strcmp.
const PickTransitionEntry s_entries[kPickTransitionCount] = {
    {"ApolloniusPickTransition", &ApolloniusPickTransition, {3702, 0}},
    {"DerivativePickTransition", &DerivativePickTransition, {3641, 3642}},
    {"EnvelopePickTransition", &EnvelopePickTransition, {3855, 0}},
    {"FramePickTransition", &FramePickTransition, {3504, 0}},
    {"LocusPickTransition", &LocusPickTransition, {3944, 0}},
    {"FourthHarmonicPickTransition", &FourthHarmonicPickTransition, {3530, 0}},
    {"HomotheticPickTransition", &HomotheticPickTransition, {3528, 0}},
    {"HomothetyPickTransition", &HomothetyPickTransition, {3904, 0}},
    {"IntersectionPickTransition", &IntersectionPickTransition, {3934, 0}},
    {"InversePickTransition", &InversePickTransition, {3529, 0}},
    {"OdeSolutionPickTransition", &OdeSolutionPickTransition, {3608, 3609}},
    {"PerspectivityPickTransition", &PerspectivityPickTransition, {3915, 0}},
    {"SpecialPositionPickTransition", &SpecialPositionPickTransition, {3638, 0}},
    {"ProjectiveBasePickTransition", &ProjectiveBasePickTransition, {3948, 0}},
    {"FieldThroughPointPickTransition", &FieldThroughPointPickTransition, {3709, 0}},
    {"NumericFieldPickTransition", &NumericFieldPickTransition, {3710, 0}},
    {"RatioFromTwoPickTransition", &RatioFromTwoPickTransition, {3532, 0}},
    {"RotatedPickTransition", &RotatedPickTransition, {3527, 0}},
    {"RotationPickTransition", &RotationPickTransition, {3902, 0}},
    {"SimilarityPickTransition", &SimilarityPickTransition, {3903, 0}},
    {"VectorFieldPickTransition", &VectorFieldPickTransition, {3600, 0}},
};

} // namespace

// The index is not tested, so it must lie in 0 to kPickTransitionCount - 1; GetPickTransition
// answers null outside that range.
const PickTransitionEntry& GetPickTransitionEntry(int i) { return s_entries[i]; }

// The name must match exactly, including case; an unknown or null name gives null.
PickTransition FindPickTransition(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const PickTransitionEntry& entry : s_entries)
        if (std::strcmp(entry.name, name) == 0)
            return entry.transition;
    return nullptr;
}

PickTransition GetPickTransition(int i)
{
    return i >= 0 && i < kPickTransitionCount ? s_entries[i].transition : nullptr;
}

PickTransition GetPickTransitionForCommand(int command)
{
    // Zero is the filler in the table's command pairs, so without this test command 0 would match
    // the first row. A real command is found in either place: 3641 and 3642 both lead to
    // DerivativePickTransition.
    if (command == 0)
        return nullptr;
    for (const PickTransitionEntry& entry : s_entries)
        if (entry.commands[0] == command || entry.commands[1] == command)
            return entry.transition;
    return nullptr;
}

void SetRatioTwoPointsBuild(BuildFunction routine) { s_ratioTwoPoints = routine; }

BuildFunction GetRatioTwoPointsBuild() { return s_ratioTwoPoints; }
