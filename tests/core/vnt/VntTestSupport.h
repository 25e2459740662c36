/*
 * Builds, compares, prints and serialises tagged values for the tests. SameValue compares content,
 * unlike operator==, which tells strings and matrices apart by identity, and puts the text from
 * Describe into its failure message. Stored and Loaded run one value through an archive over a
 * byte vector, and Hex makes such bytes readable. VntLinksTest changes global state around a test,
 * so tests that need kind names derive from it.
 */
#pragma once
// Short makers and comparisons for tagged-value tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "core/Vnt.h"
#include "core/VntLinks.h"
#include "kinds/KindRegistry.h"
#include "platform/Archive.h"

namespace vnttest {

inline CVnt E() { return CVnt(); }
inline CVnt I(int n) { return CVnt(n); }
inline CVnt D(double x) { return CVnt(x); }
inline CVnt P(double x, double y) { return CVnt(Ccmplx(x, y)); }
inline CVnt R(int n, int d) { return CVnt::MakeRational(n, d); }
inline CVnt S(const CString& text) { return CVnt(text); }
inline CVnt K(int kind) { return CVnt::MakeKind(kind); }

inline TMatrix<double> Matrix(int rows, int cols, std::vector<double> values)
{
    // The pointer carries no length, so values must hold at least rows * cols numbers.
    return TMatrix<double>(rows, cols, values.data());
}

// A pointer that is only compared, never followed.
template <class T>
T* FakePointer(std::uintptr_t bits)
{
    return reinterpret_cast<T*>(bits);
}

inline std::string Describe(const CVnt& v)
{
    std::string s = "type " + std::to_string(v.GetType());
    switch (v.GetType()) {
    case vntInt:
    case vntSymbolic:
        return s + " int " + std::to_string(v.GetInt());
    case vntDouble:
        return s + " double " + std::to_string(v.GetDouble());
    case vntPoint:
        return s + " point " + std::to_string(v.GetPoint().x) + ", " + std::to_string(v.GetPoint().y);
    case vntRational:
        return s + " rational " + std::to_string(v.GetNumerator()) + "/" + std::to_string(v.GetDenominator());
    case vntString:
        return s + " string '" + v.ToText().ToUtf8() + "'";
    default:
        return s;
    }
}

inline bool NearlyEqual(double a, double b)
{
    // NaN is handled first because comparisons with it are false, which would make two NaNs
    // differ.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Infinities need an exact comparison: inf - inf is NaN and would fail the test below.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    // Absolute near zero and relative for large numbers: two values near 1000 may differ by about
    // 2e-9.
    return std::fabs(a - b) <= 1e-12 * (1 + std::fabs(a) + std::fabs(b));
}

// Same type and the same number, point, rational or text (content, not
// identity). Doubles within a few ulps; NaN matches NaN.
inline ::testing::AssertionResult SameValue(const CVnt& actual, const CVnt& expected)
{
    // Types must agree before a getter is called, since the switch looks at the type of actual
    // alone.
    bool same = actual.GetType() == expected.GetType();
    if (same) {
        switch (actual.GetType()) {
        case vntInt:
        case vntSymbolic:
            same = actual.GetInt() == expected.GetInt();
            break;
        case vntDouble:
            same = NearlyEqual(actual.GetDouble(), expected.GetDouble());
            break;
        case vntPoint:
            same = NearlyEqual(actual.GetPoint().x, expected.GetPoint().x) &&
                   NearlyEqual(actual.GetPoint().y, expected.GetPoint().y);
            break;
        case vntRational:
            same = actual.GetNumerator() == expected.GetNumerator() &&
                   actual.GetDenominator() == expected.GetDenominator();
            break;
        // Matrices are compared through their printed text, so digits that ToText drops do not
        // count.
        case vntString:
        case vntMatrix:
            same = actual.ToText() == expected.ToText();
            break;
        // For the remaining types an equal type is the whole test; pointers and list contents are
        // not looked at.
        default:
            break;
        }
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(actual) << ", expected " << Describe(expected);
}

inline std::vector<BYTE> Stored(const CVnt& v)
{
    std::vector<BYTE> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar << v;
        // Closed before the bytes are handed back, so that nothing is left unwritten in the
        // archive.
        ar.Close();
    }
    return bytes;
}

inline CVnt Loaded(std::vector<BYTE> bytes)
{
    CArchive ar(bytes, CArchive::load);
    CVnt v;
    ar >> v;
    return v;
}

inline std::string Hex(const std::vector<BYTE>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (BYTE b : bytes) {
        if (!s.empty())
            s += ' ';
        // High half first: 0x1F becomes "1F".
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Builds the kind tables and installs an object numbering that gives every
// object the number 7; restores the defaults afterwards.
class VntLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kind tables must exist before a test asks for a kind's name.
        InitKindTables();
        // The function ignores its argument, so fake pointers are not followed here.
        SetVntObjectNumbers([](CMyObj*) -> WORD { return 7; });
    }
    void TearDown() override
    {
        // The numbering is not tied to the fixture object; left installed, it would carry over
        // into later tests.
        SetVntObjectNumbers(nullptr);
    }
};

} // namespace vnttest
