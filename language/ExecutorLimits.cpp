#include "language/ExecutorLimits.h"

int s_maxCallDepth = 10000;
std::int64_t s_programStepBudget = 20000000;
