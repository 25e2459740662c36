#pragma once
// Angles in sexagesimal degrees: reading a typed degrees:minutes:seconds
// value, splitting an angle in radians into its parts with rounding and
// carry, and formatting it as "d:mm:ss" text.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

// One degree in radians.
constexpr double kDegreeInRadians = 0.017453292519943295;

// Evaluates text as one expression of the program language; out receives
// the values in order. False when the text does not compile or evaluate.
using ExpressionEvaluator = bool (*)(const CString& text, CVec<CVnt>& out);
// The evaluator DegMinSec::Parse uses: the language's EvaluateExpression,
// which start-up binds, unless a test installs another; null restores the
// bound one. Unbound, no text evaluates.
void BindDmsLanguageEvaluator(ExpressionEvaluator evaluator);
void SetDmsExpressionEvaluator(ExpressionEvaluator evaluator);

struct DegMinSec {
    int degrees = 0;      // carries the sign of the angle
    int minutes = 0;      // 0 to 59
    double seconds = 0.0; // whole part 0 to 59

    // Reads the first three values of the evaluated text as degrees, minutes
    // and seconds (missing ones count as 0). An evaluation failure shows
    // message 1075, values out of range message 1083; both give false and
    // may leave the record partly filled.
    bool Parse(const CString& text);
};

// out = the angle in radians, negative when the degrees are; the record's
// degrees are left as their absolute value.
void DmsToRadians(DegMinSec& record, double& out);
// Message 1083 formatted with the typed text.
void ShowDmsFormatError(const CString& text);

// The sexagesimal parts of an angle in radians into parts[]: degrees,
// minutes, seconds and, for n > 3, hundredths of a second (truncated); with
// n <= 3 the last part is rounded and carried. min(n, 4) entries are written
// (a count below 1 counts as 1). True when the angle is negative.
bool DmsParts(double angle, int parts[], int n);
// "d", "d:mm", "d:mm:ss", "d:mm:ss.hh" for n = 1 to 4 and "d:mm:ss:hh" for
// n >= 5, with a leading '-' for a negative angle.
CString FormatDms(double angle, int n);
// "%.*f (d...)": the radian value with decimals digits, then the angle in
// min(decimals, 4) sexagesimal parts (at least the degrees), ':' between them.
CString FormatAngleWithDms(double angle, int decimals);
