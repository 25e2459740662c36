/*
 * Turns argument values into ints, points and live objects for the built-in routines, and ends the
 * run by an exception when a check fails. The Require functions wrap a lookup that may give null,
 * so what they return needs no further test.
 */
#include "language/BuiltinSupport.h"

#include "language/ExecValues.h"
#include "language/Node.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"

namespace builtins {

void Raise(CExecutor& executor, int kind, int cause) { throw CExecuteError(&executor, kind, cause); }

int IntOf(const CVnt& v)
{
    if (v.GetType() == vntSymbolic)
        return v.GetInt();
    return execvalues::IntOf(v);
}

Ccmplx PointOf(const CVnt& v)
{
    // Any other value becomes a point on the real axis: 2.5 gives (2.5, 0).
    if (v.GetType() == vntPoint)
        return v.GetPoint();
    return {v.GetReal(), 0.0};
}

CMyObj* LiveObject(const CVnt& v)
{
    CMyObj* obj = v.GetObject();
    if (obj == nullptr)
        return nullptr;
    CDrawingBase* doc = GetActiveDrawing();
    return doc != nullptr && doc->ContainsObject(obj) ? obj : nullptr;
}

CMyObj* RequireLiveObject(CExecutor& executor, const CVnt& v, int cause)
{
    CMyObj* obj = LiveObject(v);
    if (obj == nullptr)
        Raise(executor, execerr::kInvalidObject, cause);
    return obj;
}

void StatementValues(CExecutor& executor, const CNode& statement, CVec<CVnt>& out)
{
    // The evaluation appends, so old values would shift the argument positions.
    out.RemoveAll();
    executor.EvaluateArgsAppend(&statement, out);
}

CDrawingBase* RequireDrawing(CExecutor& executor, int cause)
{
    CDrawingBase* doc = GetActiveDrawing();
    if (doc == nullptr)
        Raise(executor, execerr::kInvalidObject, cause);
    return doc;
}

} // namespace builtins
