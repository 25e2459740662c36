/*
 * Builds, reads and compares tagged values. A type code says how the 16 payload bytes are to be
 * read, or that the content sits behind the shared heap pointer instead, so the code, payload and
 * pointer must change together. Setters go through Clear before writing, while constructors and
 * factories start from a fresh value whose payload is already zero. The typed getters check the
 * code first, and the ordering operators reduce both sides to a double with GetReal, whereas
 * equality compares within one type.
 */
#include "core/Vnt.h"

#include <cstring>

#include "core/Matrix.h"
#include "core/VntIntOps.h"

void CVnt::Clear(int type)
{
    // Resetting the pointer drops only this value's share; copies that hold the same string,
    // matrix or list keep it alive.
    m_type = type;
    std::memset(m_payload, 0, sizeof(m_payload));
    m_heap.reset();
}

void CVnt::ReleaseHeap() { m_heap.reset(); }

void CVnt::CopyWithHeap(const CVnt& other) { *this = other; }

void CVnt::SetRational(int numerator, int denominator)
{
    // The arguments are taken by value, so they may come from this value's own payload, which
    // Clear wipes. Nothing is reduced here: 2/4 stays 2/4, and a zero denominator is stored as
    // given.
    Clear(vntRational);
    Write(0, numerator);
    Write(4, denominator);
}

void CVnt::SetDouble(double value)
{
    Clear(vntDouble);
    Write(0, value);
}

void CVnt::SetPoint(double x, double y)
{
    Clear(vntPoint);
    Write(0, x);
    Write(8, y);
}

CVnt::CVnt(int value) : m_type(vntInt) { Write(0, value); }

CVnt::CVnt(double value) : m_type(vntDouble) { Write(0, value); }

CVnt::CVnt(const Ccmplx& point) : m_type(vntPoint)
{
    Write(0, point.x);
    Write(8, point.y);
}

CVnt::CVnt(const CString& text) : m_type(vntString), m_heap(std::make_shared<CString>(text)) {}

CVnt::CVnt(const TMatrix<double>& matrix)
    : m_type(vntMatrix), m_heap(std::make_shared<TMatrix<double>>(matrix))
{
}

CVnt::CVnt(const CVec<CVnt>& list) : m_type(vntList), m_heap(std::make_shared<CVec<CVnt>>(list)) {}

CVnt CVnt::MakeRational(int numerator, int denominator)
{
    CVnt v;
    v.SetRational(numerator, denominator);
    return v;
}

template <class V>
CVnt CVnt::Tagged(int type, const V& payload)
{
    CVnt v;
    v.m_type = type;
    // Bytes after the payload stay zero, so an object value made here has no pending flag set.
    v.Write(0, payload);
    return v;
}

CVnt CVnt::MakeKind(int kind) { return Tagged(vntSymbolic, kind); }
CVnt CVnt::MakeObject(CMyObj* obj) { return Tagged(vntObject, obj); }
CVnt CVnt::MakeStage(CToolStage* stage) { return Tagged(vntStage, stage); }
CVnt CVnt::MakeTool(CMyTool* tool) { return Tagged(vntTool, tool); }

CVnt CVnt::MakeList()
{
    CVnt v;
    v.m_type = vntList;
    v.m_heap = std::make_shared<CVec<CVnt>>();
    return v;
}

void CVnt::SetType(int type)
{
    // Returning early keeps the present content, including a heap part shared with copies.
    if (type == m_type)
        return;
    Clear(type);
    if (type == vntString)
        m_heap = std::make_shared<CString>();
    else if (type == vntMatrix)
        m_heap = std::make_shared<TMatrix<double>>();
    else if (type == vntList)
        m_heap = std::make_shared<CVec<CVnt>>();
}


CMyObj* CVnt::GetObject() const { return m_type == vntObject ? Read<CMyObj*>(0) : nullptr; }
CToolStage* CVnt::GetStage() const { return m_type == vntStage ? Read<CToolStage*>(0) : nullptr; }
CMyTool* CVnt::GetTool() const { return m_type == vntTool ? Read<CMyTool*>(0) : nullptr; }

CString* CVnt::GetString() const
{
    return m_type == vntString ? static_cast<CString*>(m_heap.get()) : nullptr;
}

TMatrix<double>* CVnt::GetMatrix() const
{
    return m_type == vntMatrix ? static_cast<TMatrix<double>*>(m_heap.get()) : nullptr;
}

CVec<CVnt>* CVnt::GetList() const
{
    return m_type == vntList ? static_cast<CVec<CVnt>*>(m_heap.get()) : nullptr;
}

// The type test must come first: in a point the bytes at this offset belong to y.
bool CVnt::IsObjectNumberPending() const { return m_type == vntObject && Read<int>(kPendingOffset) != 0; }

int CVnt::GetPendingObjectNumber() const { return IsObjectNumberPending() ? Read<int>(kNumberOffset) : -1; }

void CVnt::ResolveObject(CMyObj* obj)
{
    if (m_type != vntObject)
        return;
    // Clearing also wipes the number and its flag, so the value stops being pending even when obj
    // is null.
    Clear(vntObject);
    Write(0, obj);
}

double CVnt::GetReal() const
{
    switch (m_type) {
    case vntInt:
    case vntSymbolic:
        return GetInt();
    case vntDouble:
        return GetDouble();
    case vntPoint:
        return GetPoint().Abs();
    case vntRational:
        // A zero denominator gives an IEEE infinity or NaN.
        return static_cast<double>(GetNumerator()) / static_cast<double>(GetDenominator());
    default:
        return 0;
    }
}

CVnt CVnt::ToIntValue() const
{
    // Only rationals are converted; a double or point comes back with its type unchanged.
    if (m_type != vntRational)
        return *this;
    // n / 0 has no int value; it becomes 0.
    const int d = GetDenominator();
    return CVnt(d == 0 ? 0 : WrapDiv(GetNumerator(), d));
}

CVnt CVnt::Negate() const
{
    CVnt v(*this);
    switch (m_type) {
    case vntInt:
    case vntRational:
        // For a rational this is the numerator, so 3/4 becomes -3/4 with the denominator
        // untouched.
        v.Write(0, WrapNeg(GetInt()));
        break;
    case vntDouble:
        v.Write(0, GetDouble() * -1);
        break;
    case vntPoint:
        v.Write(0, Read<double>(0) * -1);
        v.Write(8, Read<double>(8) * -1);
        break;
    case vntMatrix:
        if (GetMatrix() != nullptr)
            v.m_heap = std::make_shared<TMatrix<double>>(GetMatrix()->Negate());
        break;
    default:
        break;
    }
    return v;
}

CVnt CVnt::Reciprocal() const
{
    if (m_type == vntPoint) {
        const double x = Read<double>(0), y = Read<double>(8);
        const double r = x * x + y * y;
        CVnt v;
        // For (3, 4), r is 25 and the result is (0.12, -0.16).
        v.SetPoint(x / r, -y / r);
        return v;
    }
    if (m_type == vntRational)
        return MakeRational(GetDenominator(), GetNumerator());
    return *this;
}

namespace {

// A rational with a zero denominator compares like its double value: n/0 and
// m/0 are equal when n and m have the same sign, and 0/0 equals nothing.
bool RationalsEqual(int a, int b, int c, int d)
{
    if (b == 0 || d == 0)
        return b == 0 && d == 0 && a != 0 && c != 0 && (a > 0) == (c > 0);
    // Cross products make unreduced forms equal: 1/2 and 2/4 both give 4. Widening to 64 bits
    // keeps two int factors from overflowing.
    return static_cast<std::int64_t>(a) * d == static_cast<std::int64_t>(c) * b;
}

} // namespace

bool CVnt::operator==(const CVnt& other) const
{
    // No conversion takes place, so int 1 and double 1.0 are unequal, although <= and >= both give
    // 1 for them.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case vntInt:
    case vntSymbolic:
        return GetInt() == other.GetInt();
    case vntObject:
        // Pending values all have a null pointer, so their numbers must tell them apart.
        return Read<CMyObj*>(0) == other.Read<CMyObj*>(0) &&
               IsObjectNumberPending() == other.IsObjectNumberPending() &&
               GetPendingObjectNumber() == other.GetPendingObjectNumber();
    case vntStage:
    case vntTool:
        return Read<void*>(0) == other.Read<void*>(0);
    case vntString:
    case vntMatrix:
    case vntList:
        return m_heap.get() == other.m_heap.get();
    case vntDouble:
        return GetDouble() == other.GetDouble();
    case vntPoint:
        return Read<double>(0) == other.Read<double>(0) && Read<double>(8) == other.Read<double>(8);
    case vntRational:
        return RationalsEqual(GetNumerator(), GetDenominator(), other.GetNumerator(), other.GetDenominator());
    default:
        return true;
    }
}

// Types without a number count as 0 in these four comparisons, and a NaN on either side makes each
// of them give 0.
int CVnt::operator<(const CVnt& other) const { return GetReal() < other.GetReal() ? 1 : 0; }
int CVnt::operator<=(const CVnt& other) const { return GetReal() <= other.GetReal() ? 1 : 0; }
int CVnt::operator>(const CVnt& other) const { return GetReal() > other.GetReal() ? 1 : 0; }
int CVnt::operator>=(const CVnt& other) const { return GetReal() >= other.GetReal() ? 1 : 0; }
