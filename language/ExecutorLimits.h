#pragma once
// Settings that bound a run of a program, so that a runaway program ends
// with a run-time error instead of exhausting the stack, the memory or the
// time.
#include <cstdint>

// The deepest chain of pending function calls (and of evaluations started
// from inside a run).
extern int s_maxCallDepth;
// The steps (loop rounds and function calls) that a budgeted run may take:
// a program run by opening a drawing or through a binding, and every
// evaluation of a formula, curve, graph or field. Work whose cost grows with
// its operands (strings and lists made, matrix products, repeated products
// of a power) counts one step per kWorkPerStep units of it.
extern std::int64_t s_programStepBudget;
// The longest string (characters) and the longest list (elements) a program
// may make.
extern std::int64_t s_maxStringLength;
extern int s_maxListLength;

// Units of work that cost one step: an element or a multiply-add is one
// unit, a character of text made or copied kWorkPerCharacter units (each new
// string takes a new block of memory, which costs more than its copy).
inline constexpr std::int64_t kWorkPerStep = 16;
inline constexpr std::int64_t kWorkPerCharacter = 8;
// The most products one power may take one after another, in any run (the
// powers of ints, rationals, doubles and points need far fewer; this bounds
// the exponent of the rest).
inline constexpr std::int64_t kMaxPowerProducts = std::int64_t{1} << 22;

// A run without a step budget (a program the user runs from its document)
// asks the pulse every kRunPulseSteps steps whether to go on; the pulse may
// let the windows paint meanwhile. False ends the run with a run-time error.
// The shell binds it; unbound, the run goes on.
inline constexpr std::int64_t kRunPulseSteps = 1 << 16;
using RunPulse = bool (*)();
void SetRunPulse(RunPulse pulse);
RunPulse GetRunPulse();
bool RunPulseGoesOn();
