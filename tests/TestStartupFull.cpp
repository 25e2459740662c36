#include "TestSupport.h"
#include "shell/Startup.h"

void kvltest::RunStartup() { InitializeProgramTables(); }
