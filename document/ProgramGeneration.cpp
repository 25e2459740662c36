#include "document/ProgramGeneration.h"

#include "platform/Hooks.h"

namespace {
ProgramGenerationCommand s_programGeneration = nullptr;
[[maybe_unused]] const bool kProgramGenerationHookListed = ListHook(
    "SetProgramGenerationCommand", "document/ProgramGeneration.h", [] { return s_programGeneration != nullptr; });
} // namespace

void SetProgramGenerationCommand(ProgramGenerationCommand command) { s_programGeneration = command; }

ProgramGenerationCommand GetProgramGenerationCommand() { return s_programGeneration; }
