// The built-ins that compute with numbers, points, matrices and lists.
#include <cmath>

#include "core/Matrix.h"
#include "core/Settings.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinSupport.h"
#include "language/ExecutorLimits.h"

namespace builtins {

namespace {

// A matrix larger than this is refused rather than attempted.
constexpr long long kMaxMatrixElements = 1000000;

void Angle(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    ex.Push(CVnt(OrientedAngle(PointOf(a[0]), PointOf(a[1]), PointOf(a[2]), true)));
}

// Takes the lower bound, the upper bound and then x, and both ends belong to the interval: (2, 5,
// 5) gives 1.0. With the bounds reversed no x can pass both tests, so (5, 2, 3) gives 0.0.
void Characteristic(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    const double x = RealOf(a[2]);
    ex.Push(CVnt(RealOf(a[0]) <= x && x <= RealOf(a[1]) ? 1.0 : 0.0));
}

void Distance(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    ex.Push(CVnt((PointOf(a[1]) - PointOf(a[0])).Abs()));
}

void Max(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    const double x = RealOf(a[0]), y = RealOf(a[1]);
    ex.Push(CVnt(x > y ? x : y));
}

void Min(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    const double x = RealOf(a[0]), y = RealOf(a[1]);
    ex.Push(CVnt(y <= x ? y : x));
}

void Pnt(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    ex.Push(CVnt(Ccmplx(RealOf(a[0]), RealOf(a[1]))));
}

void Proj(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    const Ccmplx p = PointOf(a[0]);
    const int i = IntOf(a[1]);
    // The coordinate index counts from 0, while matrix elements count from 1; an index other than
    // 0 or 1 ends the run.
    if (i != 0 && i != 1)
        Raise(ex, execerr::kInvalidObject, execerr::kBadIndexValues);
    ex.Push(CVnt(i == 0 ? p.x : p.y));
}

// (t, s) with p = a + t d + s n, d = b - a, n = d turned a quarter turn
// counter-clockwise; (0, 0) for a = b.
void GetRelative(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    const Ccmplx o = PointOf(a[0]);
    const Ccmplx d = PointOf(a[1]) - o;
    const Ccmplx v = PointOf(a[2]) - o;
    const double dd = d.x * d.x + d.y * d.y;
    Ccmplx out;
    // The test keeps a = b from dividing by zero. For a = (1, 1), b = (3, 1), p = (2, 4): d = (2,
    // 0), v = (1, 3), dd = 4, so t = 2 / 4 = 0.5 and s = 6 / 4 = 1.5.
    if (dd > 0)
        out = Ccmplx((v.x * d.x + v.y * d.y) / dd, (d.x * v.y - d.y * v.x) / dd);
    ex.Push(CVnt(out));
}

// Inverse of GetRelative: from a, b and (t, s) it rebuilds the point a + t d + s n, with MulI
// giving the quarter turn n. For a = (1, 1), b = (3, 1) and (0.5, 1.5) it gives (2, 4). When a =
// b, d is zero and the result is a for any finite (t, s).
void SetRelative(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    const Ccmplx o = PointOf(a[0]);
    const Ccmplx d = PointOf(a[1]) - o;
    const Ccmplx c = PointOf(a[2]);
    ex.Push(CVnt(o + c.x * d + c.y * d.MulI()));
}

void LineIntersect(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<4>(ex);
    ex.Push(CVnt(LineIntersectionPoint(PointOf(a[0]), PointOf(a[1]), PointOf(a[2]), PointOf(a[3]))));
}

void Reflect(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    Ccmplx out;
    ReflectInLine(out, PointOf(a[2]), PointOf(a[0]), PointOf(a[1]));
    ex.Push(CVnt(out));
}

void Rotate(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    // The first argument is the centre, the second the angle and the third the point that turns.
    ex.Push(CVnt(PointOf(a[2]).RotateAbout(PointOf(a[0]), RealOf(a[1]))));
}

// The gap is shared state that outlives the call, so the old value is read before the new one is
// set and returned; a program can pass it back later to restore the setting.
void SetGap(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    const double previous = s_graphGap.m_value;
    s_graphGap.SetValue(RealOf(a[0]));
    ex.Push(CVnt(previous));
}

// The element (i, j), both from 1, of a matrix value; the run ends outside it.
double& Element(CExecutor& ex, const CVnt& m, const CVnt& i, const CVnt& j)
{
    TMatrix<double>* matrix = m.GetMatrix();
    const int row = IntOf(i), col = IntOf(j);
    // The null test must stay first, since the bounds are read through the pointer. A value that
    // holds no matrix ends the run with the same error as an index out of range.
    if (matrix == nullptr || row < 1 || col < 1 || row > matrix->GetRows() || col > matrix->GetCols())
        Raise(ex, execerr::kInvalidObject, execerr::kBadIndexValues);
    // The result refers to the stored element, not a copy, so Elmt can read it and SetElmt can
    // assign through it. Element (1, 1) of the program is (0, 0) here.
    return (*matrix)(row - 1, col - 1);
}

void Elmt(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    ex.Push(CVnt(Element(ex, a[0], a[1], a[2])));
}

// Assigns through the reference from Element, which has already checked the indices, and pushes no
// result.
void SetElmt(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<4>(ex);
    Element(ex, a[0], a[1], a[2]) = RealOf(a[3]);
}

void SetMatrixType(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    ex.Push(CVnt(NewMatrix(ex, IntOf(a[0]), IntOf(a[1]))));
}

void CreateList(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    const int n = IntOf(a[0]);
    // The length is checked and charged before any element is allocated, so a refused count never
    // reaches the allocation. A count of 0 passes and gives an empty list.
    RequireListLength(ex, n);
    ex.Charge(n);
    CVnt list = CVnt::MakeList();
    CVec<CVnt>* elements = list.GetList();
    if (!elements->Append(nullptr, n))
        ex.FailOutOfMemory();
    for (int i = 0; i < n; ++i)
        elements->Add(CVnt());
    ex.Push(list);
}

// The pointer leads into the value passed in, so a caller has to keep that value alive while it
// uses the list.
CVec<CVnt>* RequireList(CExecutor& ex, const CVnt& v)
{
    CVec<CVnt>* list = v.GetList();
    if (list == nullptr)
        Raise(ex, execerr::kInvalidObject, execerr::kBadIndexValues);
    return list;
}

void GetListElm(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CVec<CVnt>* list = RequireList(ex, a[0]);
    const int i = IntOf(a[1]);
    // List positions count from 0, so a list of 3 accepts 0 to 2 and an empty list accepts
    // nothing.
    if (i < 0 || i >= list->GetCount())
        Raise(ex, execerr::kInvalidObject, execerr::kBadIndexValues);
    ex.Push(CopyValue(ex, (*list)[i]));
}

void GetListElmsCount(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    ex.Push(CVnt(RequireList(ex, a[0])->GetCount()));
}

} // namespace

// Every size check comes before the charge and the allocation. A side of 0 is accepted; a negative
// one is refused as a bad size.
TMatrix<double> NewMatrix(CExecutor& ex, int rows, int cols)
{
    if (rows < 0 || cols < 0)
        Raise(ex, execerr::kBadMatrix, execerr::kBadMatrixSize);
    // The product is formed in 64 bits because two int sides can overflow: 100000 x 100000 is
    // 10000000000. The side limits also catch a matrix with one side of 0, whose product is 0
    // however long the other side is.
    if (static_cast<long long>(rows) * cols > kMaxMatrixElements || rows > kStoredMatrixSideLimit ||
        cols > kStoredMatrixSideLimit)
        Raise(ex, execerr::kNoMemoryForObject, execerr::kTooLargeRequest);
    ex.Charge(static_cast<std::int64_t>(rows) * cols);
    return TMatrix<double>(rows, cols, nullptr);
}

// Charges the run in proportion to what is copied, before copying it: a text by its length, a
// matrix by its elements, a list by its own count. Other values are returned without a charge.
CVnt CopyValue(CExecutor& ex, const CVnt& v)
{
    if (const CString* text = v.GetString()) {
        ex.ChargeText(text->GetLength());
        return CVnt(*text);
    }
    if (const TMatrix<double>* matrix = v.GetMatrix()) {
        ex.Charge(static_cast<std::int64_t>(matrix->GetRows()) * matrix->GetCols());
        return CVnt(*matrix);
    }
    if (const CVec<CVnt>* list = v.GetList()) {
        ex.Charge(list->GetCount());
        return CVnt(*list);
    }
    return v;
}

// The count is 64 bits wide so that a caller can pass a sum of lengths that an int would not hold.
// A count equal to the limit is still accepted.
void RequireListLength(CExecutor& ex, std::int64_t count)
{
    if (count < 0)
        Raise(ex, execerr::kListNotSet, execerr::kNegativeCount);
    if (count > s_maxListLength)
        Raise(ex, execerr::kListTooLong, execerr::kSizeLimit);
}

// A negative result from Add means the element could not be stored, which ends the run. The length
// limit is not tested here; RequireListLength does that.
void AppendToList(CExecutor& ex, CVec<CVnt>& list, const CVnt& value)
{
    if (list.Add(value) < 0)
        ex.FailOutOfMemory();
}

// The routines have internal linkage, so the language reaches them through the indexes bound here;
// a new built-in needs its line in this list.
void RegisterValueBuiltins()
{
    SetBuiltinRoutine(biAngle, &Angle);
    SetBuiltinRoutine(biCharacteristic, &Characteristic);
    SetBuiltinRoutine(biCreateList, &CreateList);
    SetBuiltinRoutine(biDistance, &Distance);
    SetBuiltinRoutine(biElmt, &Elmt);
    SetBuiltinRoutine(biGetListElm, &GetListElm);
    SetBuiltinRoutine(biGetListElmsCount, &GetListElmsCount);
    SetBuiltinRoutine(biGetRelative, &GetRelative);
    SetBuiltinRoutine(biLineIntersect, &LineIntersect);
    SetBuiltinRoutine(biMax, &Max);
    SetBuiltinRoutine(biMin, &Min);
    SetBuiltinRoutine(biPnt, &Pnt);
    SetBuiltinRoutine(biProj, &Proj);
    SetBuiltinRoutine(biReflect, &Reflect);
    SetBuiltinRoutine(biRotate, &Rotate);
    SetBuiltinRoutine(biSetElmt, &SetElmt);
    SetBuiltinRoutine(biSetGap, &SetGap);
    SetBuiltinRoutine(biSetMatrixType, &SetMatrixType);
    SetBuiltinRoutine(biSetRelative, &SetRelative);
}

} // namespace builtins

// Pnt is local to this source file, so this accessor hands its address to code elsewhere.
BuiltinRoutine PointRoutine() { return &builtins::Pnt; }
