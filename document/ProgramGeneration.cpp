/*
 * Keeps the bound command in one hook slot; the setter replaces it and the getter returns it
 * without calling it.
 */
#include "document/ProgramGeneration.h"

#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(ProgramGenerationCommand, s_programGeneration, "SetProgramGenerationCommand",
              "document/ProgramGeneration.h");
} // namespace

void SetProgramGenerationCommand(ProgramGenerationCommand command) { s_programGeneration = command; }

ProgramGenerationCommand GetProgramGenerationCommand() { return s_programGeneration; }
