#pragma once
// Settings that bound a run of a program, so that a runaway program ends
// with a run-time error instead of exhausting the stack or the time.
#include <cstdint>

// The deepest chain of pending function calls (and of evaluations started
// from inside a run).
extern int s_maxCallDepth;
// The steps (loop rounds and function calls) that a budgeted run may take:
// a program run by opening a drawing or through a binding, and every
// evaluation of a formula, curve, graph or field.
extern std::int64_t s_programStepBudget;
