#pragma once
// The routines behind the built-in functions and the keyword statements,
// filled in by the parts of the language that make drawing objects. The
// executor calls them through these tables.
//
// A built-in's routine finds its arguments on the executor's stack, the last
// on top; it takes them off and pushes its result when its signature has one.
// A keyword statement's routine is given the statement's node and evaluates
// what it needs through the executor (EvaluateToVector, EvaluateArgsAppend);
// CreateTool, BuildList and SetMatrixInit push their value. A routine raises
// CExecuteError when it cannot do its work. Routines never run a command and
// never write a file.
#include <cstdint>

class CExecutor;
class CNode;

using BuiltinRoutine = void (*)(CExecutor& executor, const CNode& call);
using StatementRoutine = void (*)(CExecutor& executor, const CNode& statement);

// index: the built-in's index in BuiltinTable.
void SetBuiltinRoutine(int index, BuiltinRoutine routine);
// Null for an index without a routine.
BuiltinRoutine GetBuiltinRoutine(int index);
// Counts the routines set so far: code made while a built-in had a routine
// may depend on it.
std::uint64_t BuiltinRoutineChanges();
// The routine Pnt gets at start-up; while Pnt has it, register code makes its
// points itself.
BuiltinRoutine PointRoutine();
// code: the statement's node code (plot, RelMasters, ...).
void SetStatementRoutine(int code, StatementRoutine routine);
StatementRoutine GetStatementRoutine(int code);
