// For test binaries of the platform layer alone, which have no program tables.
#include "TestSupport.h"

void kvltest::RunStartup() {}
