/*
 * Enters the routines of six families, one call each, into the tables the executor reads.
 */
#include "language/BuiltinSupport.h"

void BindBuiltinRoutines()
{
    builtins::RegisterValueBuiltins();
    builtins::RegisterObjectBuiltins();
    builtins::RegisterSchemeBuiltins();
    builtins::RegisterFileBuiltins();
    builtins::RegisterListStatements();
    builtins::RegisterToolBuiltins();
}
