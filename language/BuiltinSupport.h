#pragma once
// What the routines of the built-ins and keyword statements share: their
// arguments taken off the executor's stack in argument order, the reading of
// values as numbers, points and objects, and the checks that end a run.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Cmplx.h"
#include "core/Vnt.h"
#include "language/ExecuteError.h"
#include "language/Executor.h"

class CDrawingBase;
class CMyObj;
class CNode;

namespace builtins {

// The n arguments of a built-in, taken off the stack; a[0] is the first.
template <std::size_t N>
std::array<CVnt, N> TakeArgs(CExecutor& executor)
{
    std::array<CVnt, N> args;
    for (std::size_t i = N; i-- > 0;)
        args[i] = executor.Pop();
    return args;
}

[[noreturn]] void Raise(CExecutor& executor, int kind, int cause);

// An int argument: an int or a kind constant as it stands, anything else
// converted as an int assignment converts it.
int IntOf(const CVnt& v);
inline double RealOf(const CVnt& v) { return v.GetReal(); }
Ccmplx PointOf(const CVnt& v);

// The object of the value when it is in the active drawing's object list
// (the object itself is not read before that); null otherwise. Without an
// active drawing the shell says so.
CMyObj* LiveObject(const CVnt& v);
// The same, or the run ends with (kInvalidObject, cause).
CMyObj* RequireLiveObject(CExecutor& executor, const CVnt& v, int cause);

// The values of a keyword statement's argument list, in order.
void StatementValues(CExecutor& executor, const CNode& statement, CVec<CVnt>& out);

// The current active drawing or the run ends with (kInvalidObject, cause).
CDrawingBase* RequireDrawing(CExecutor& executor, int cause);

} // namespace builtins

class CNode;
template <class T>
class TMatrix;

namespace builtins {

// A new rows x cols matrix of zeros; the run ends with (kBadMatrix,
// kBadMatrixSize) for a negative side and (kNoMemoryForObject,
// kTooLargeRequest) for one too large to make.
TMatrix<double> NewMatrix(CExecutor& executor, int rows, int cols);
// A copy of the value that shares no string, matrix or list with it; its
// size is charged to the run.
CVnt CopyValue(CExecutor& executor, const CVnt& v);
// A list may hold count elements, or the run ends: (kListNotSet,
// kNegativeCount) below 0, (kListTooLong, kSizeLimit) beyond
// s_maxListLength.
void RequireListLength(CExecutor& executor, std::int64_t count);
// Appends value to list, or the run ends when the list cannot grow.
void AppendToList(CExecutor& executor, CVec<CVnt>& list, const CVnt& value);

// Each family enters its routines into the tables of BuiltinRoutines.h.
void RegisterValueBuiltins();
void RegisterObjectBuiltins();
void RegisterSchemeBuiltins();
void RegisterFileBuiltins();
void RegisterListStatements();
void RegisterToolBuiltins();

} // namespace builtins

// Every built-in and keyword statement but plot gets its routine.
void BindBuiltinRoutines();
