#include "language/BuiltinRoutines.h"

#include <array>
#include <cstddef>

namespace {

// Wide enough for every built-in and every node code.
constexpr int kSlots = 128;

// Filled at start-up (BindBuiltinRoutines); a call whose routine is
// missing ends the run with the run-time error "not available" and its name.
std::array<BuiltinRoutine, kSlots> s_builtins{};
std::array<StatementRoutine, kSlots> s_statements{};

std::uint64_t s_builtinChanges = 0;

bool InRange(int i) { return i >= 0 && i < kSlots; }

} // namespace

void SetBuiltinRoutine(int index, BuiltinRoutine routine)
{
    if (InRange(index))
        s_builtins[static_cast<std::size_t>(index)] = routine;
    ++s_builtinChanges;
}

std::uint64_t BuiltinRoutineChanges() { return s_builtinChanges; }

BuiltinRoutine GetBuiltinRoutine(int index) { return InRange(index) ? s_builtins[static_cast<std::size_t>(index)] : nullptr; }

void SetStatementRoutine(int code, StatementRoutine routine)
{
    if (InRange(code))
        s_statements[static_cast<std::size_t>(code)] = routine;
}

StatementRoutine GetStatementRoutine(int code)
{
    return InRange(code) ? s_statements[static_cast<std::size_t>(code)] : nullptr;
}
