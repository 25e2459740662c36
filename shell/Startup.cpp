#include "shell/Startup.h"

#include "core/Bezier.h"
#include "core/Tolerance.h"
#include "kinds/KindRegistry.h"
#include "objects/AutoNames.h"

void InitializeProgramTables()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ComputeMachineTolerance();
    BuildBezierBasisMatrices();
    InitKindTables();
    InitLabelAlphabet();
}
