/*
 * Sets the starting values of the run limits and keeps the one pulse function; with none bound,
 * the answer is to go on.
 */
#include "language/ExecutorLimits.h"

int s_maxCallDepth = 10000;
std::int64_t s_programStepBudget = 20000000;
std::int64_t s_maxStringLength = std::int64_t{1} << 22;
int s_maxListLength = 1000000;

namespace {
RunPulse s_runPulse = nullptr;
} // namespace

void SetRunPulse(RunPulse pulse) { s_runPulse = pulse; }

RunPulse GetRunPulse() { return s_runPulse; }

bool RunPulseGoesOn() { return s_runPulse == nullptr || s_runPulse(); }
