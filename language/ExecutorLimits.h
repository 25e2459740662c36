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

// A run without a step budget (a program the user runs from its document)
// asks the pulse every kRunPulseSteps steps whether to go on; the pulse may
// let the windows paint meanwhile. False ends the run with a run-time error.
// The shell binds it; unbound, the run goes on.
inline constexpr std::int64_t kRunPulseSteps = 1 << 16;
using RunPulse = bool (*)();
void SetRunPulse(RunPulse pulse);
RunPulse GetRunPulse();
bool RunPulseGoesOn();
