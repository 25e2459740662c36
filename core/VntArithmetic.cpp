// The operators of the program language on tagged values. The compound
// operators change the left value in place, by the two type codes compared
// as ints; a combination without a rule leaves the left value as it was.
#include <climits>
#include <cmath>

#include "core/Matrix.h"
#include "core/RealFunctions.h"
#include "core/Vnt.h"
#include "core/VntIntOps.h"

namespace {

// An int as its int, an empty value as 0, every other value as its double.
double NumberOf(const CVnt& v)
{
    if (v.GetType() == vntInt)
        return v.GetInt();
    if (v.GetType() == vntEmpty)
        return 0;
    return v.GetDouble();
}

double RationalValue(const CVnt& v)
{
    return static_cast<double>(v.GetNumerator()) / static_cast<double>(v.GetDenominator());
}

bool SameShape(const TMatrix<double>& a, const TMatrix<double>& b)
{
    return a.GetRows() == b.GetRows() && a.GetCols() == b.GetCols();
}

bool CanMultiply(const TMatrix<double>& a, const TMatrix<double>& b) { return a.GetCols() == b.GetRows(); }

// Inverse(b) * a needs a square b as tall as a.
bool CanLeftDivide(const TMatrix<double>& a, const TMatrix<double>& b)
{
    return b.GetRows() >= 1 && b.GetRows() == b.GetCols() && a.GetRows() == b.GetRows();
}

using MatrixFit = bool (*)(const TMatrix<double>&, const TMatrix<double>&);

// Both values hold a matrix, and the two fit the operation.
bool MatricesFit(const CVnt& a, const CVnt& b, MatrixFit fits)
{
    return a.GetMatrix() != nullptr && b.GetMatrix() != nullptr &&
           fits(*a.GetMatrix(), *b.GetMatrix());
}

// v to the power n (n > 1) by repeated multiplication. Once the product is 0,
// infinite or NaN, or keeps its magnitude, the remaining factors can at most
// flip its sign, so the loop ends early with the same result.
double RepeatedPower(double v, std::int64_t n)
{
    double r = v;
    for (std::int64_t i = 1; i < n; ++i) {
        const bool oddRemaining = (n - i) % 2 != 0; // factors still to apply
        if (std::isnan(r))
            break;
        if (r == 0 || std::isinf(r)) {
            if (std::signbit(v) && oddRemaining)
                r = -r;
            break;
        }
        const double next = r * v;
        if (next == r)
            break;
        if (next == -r) {
            if (oddRemaining)
                r = -r;
            break;
        }
        r = next;
    }
    return r;
}

} // namespace

void CVnt::Normalize(int numerator, int denominator)
{
    const int g = Gcd(numerator, denominator);
    if (g > 1) {
        numerator /= g;
        denominator /= g;
    }
    if (denominator == 1 || denominator == -1) {
        Clear(vntInt);
        Write(0, WrapMul(numerator, denominator));
    } else {
        SetRational(numerator, denominator);
    }
}

// this = Normalize(this · n/d) for an int, this · (n/d) for a double or point.
void CVnt::MultiplyRationalBy(int n, int d)
{
    const double q = static_cast<double>(n) / static_cast<double>(d);
    switch (m_type) {
    case vntInt:
        Normalize(WrapMul(GetInt(), n), d);
        break;
    case vntDouble:
        SetDouble(GetDouble() * q);
        break;
    case vntPoint:
        SetPoint(Read<double>(0) * q, Read<double>(8) * q);
        break;
    default:
        break;
    }
}

CVnt& CVnt::operator+=(const CVnt& o)
{
    const int a = m_type, b = o.m_type;
    const double x = Read<double>(0), y = Read<double>(8);
    const double ox = o.Read<double>(0), oy = o.Read<double>(8);
    if (a == b) {
        switch (a) {
        case vntInt:
            Write(0, WrapAdd(GetInt(), o.GetInt()));
            break;
        case vntDouble:
            SetDouble(GetDouble() + o.GetDouble());
            break;
        case vntPoint:
            SetPoint(x + ox, y + oy);
            break;
        case vntString:
            if (GetString() != nullptr && o.GetString() != nullptr)
                *GetString() += *o.GetString();
            break;
        case vntMatrix:
            if (MatricesFit(*this, o, SameShape))
                *GetMatrix() = *GetMatrix() + *o.GetMatrix();
            break;
        case vntRational: {
            const int n1 = GetNumerator(), d1 = GetDenominator();
            const int n2 = o.GetNumerator(), d2 = o.GetDenominator();
            Normalize(WrapAdd(WrapMul(n2, d1), WrapMul(d2, n1)), WrapMul(d2, d1));
            break;
        }
        default:
            break;
        }
    } else if (a < b) {
        switch (b) {
        case vntDouble:
            SetDouble(NumberOf(*this) + o.GetDouble());
            break;
        case vntPoint:
            SetPoint(NumberOf(*this) + ox, oy);
            break;
        case vntRational: {
            const int n = o.GetNumerator(), d = o.GetDenominator();
            if (a == vntInt)
                SetRational(WrapAdd(WrapMul(GetInt(), d), n), d);
            else if (a == vntDouble)
                SetDouble(GetDouble() + RationalValue(o));
            else if (a == vntPoint)
                SetPoint(x + RationalValue(o), y);
            break;
        }
        default:
            break;
        }
    } else {
        switch (a) {
        case vntDouble:
            SetDouble(GetDouble() + o.GetInt());
            break;
        case vntPoint:
            SetPoint(x + (b == vntInt ? o.GetInt() : o.GetDouble()), y);
            break;
        case vntRational: {
            const int n = GetNumerator(), d = GetDenominator();
            if (b == vntInt)
                SetRational(WrapAdd(n, WrapMul(o.GetInt(), d)), d);
            else if (b == vntDouble)
                SetDouble(RationalValue(*this) + o.GetDouble());
            else if (b == vntPoint)
                SetPoint(RationalValue(*this) + ox, oy);
            break;
        }
        default:
            break;
        }
    }
    return *this;
}

CVnt& CVnt::operator*=(const CVnt& o)
{
    const int a = m_type, b = o.m_type;
    const double x = Read<double>(0), y = Read<double>(8);
    const double ox = o.Read<double>(0), oy = o.Read<double>(8);
    if (a == b) {
        switch (a) {
        case vntInt:
            Write(0, WrapMul(GetInt(), o.GetInt()));
            break;
        case vntDouble:
            SetDouble(GetDouble() * o.GetDouble());
            break;
        case vntPoint:
            SetPoint(x * ox - y * oy, y * ox + x * oy);
            break;
        case vntMatrix:
            if (MatricesFit(*this, o, CanMultiply))
                *GetMatrix() = *GetMatrix() * *o.GetMatrix();
            break;
        case vntRational:
            SetRational(WrapMul(GetNumerator(), o.GetNumerator()), WrapMul(GetDenominator(), o.GetDenominator()));
            break;
        default:
            break;
        }
    } else if (a < b) {
        switch (b) {
        case vntDouble:
            SetDouble(NumberOf(*this) * o.GetDouble());
            break;
        case vntPoint: {
            const double s = NumberOf(*this);
            SetPoint(s * ox, s * oy);
            break;
        }
        case vntRational:
            MultiplyRationalBy(o.GetNumerator(), o.GetDenominator());
            break;
        default:
            break;
        }
    } else {
        switch (a) {
        case vntDouble:
            SetDouble(GetDouble() * o.GetInt());
            break;
        case vntPoint: {
            const double s = b == vntInt ? o.GetInt() : o.GetDouble();
            SetPoint(x * s, y * s);
            break;
        }
        case vntRational: {
            const int n = GetNumerator(), d = GetDenominator();
            if (b == vntInt) {
                Normalize(WrapMul(n, o.GetInt()), d);
            } else if (b == vntDouble) {
                SetDouble(RationalValue(*this) * o.GetDouble());
            } else if (b == vntPoint) {
                const double q = RationalValue(*this);
                SetPoint(ox * q, oy * q);
            }
            break;
        }
        default:
            break;
        }
    }
    return *this;
}

CVnt& CVnt::operator/=(const CVnt& o)
{
    const int a = m_type, b = o.m_type;
    const double x = Read<double>(0), y = Read<double>(8);
    const double ox = o.Read<double>(0), oy = o.Read<double>(8);
    if (a == b) {
        switch (a) {
        case vntInt:
            // Kept as it stands: neither reduced nor checked for a zero.
            SetRational(GetInt(), o.GetInt());
            break;
        case vntDouble:
            SetDouble(GetDouble() / o.GetDouble());
            break;
        case vntPoint: {
            const double r = ox * ox + oy * oy;
            SetPoint((x * ox + y * oy) / r, (y * ox - x * oy) / r);
            break;
        }
        case vntMatrix:
            if (MatricesFit(*this, o, CanLeftDivide))
                *GetMatrix() = GetMatrix()->LeftDivide(*o.GetMatrix());
            break;
        case vntRational:
            SetRational(WrapMul(GetNumerator(), o.GetDenominator()), WrapMul(GetDenominator(), o.GetNumerator()));
            break;
        default:
            break;
        }
    } else if (a < b) {
        switch (b) {
        case vntDouble:
            SetDouble(NumberOf(*this) / o.GetDouble());
            break;
        case vntPoint: {
            const double e = GetReal();
            const double r = ox * ox + oy * oy;
            SetPoint(e * ox / r, -(e * oy) / r);
            break;
        }
        case vntRational:
            *this *= o.Reciprocal();
            break;
        default:
            break;
        }
    } else {
        switch (a) {
        case vntDouble:
            SetDouble(GetDouble() / o.GetInt());
            break;
        case vntPoint: {
            const double s = b == vntInt ? o.GetInt() : o.GetDouble();
            SetPoint(x / s, y / s);
            break;
        }
        case vntRational:
            if (b == vntInt)
                SetRational(GetNumerator(), WrapMul(GetDenominator(), o.GetInt()));
            else if (b == vntDouble)
                SetDouble(RationalValue(*this) / o.GetDouble());
            else if (b == vntPoint)
                *this *= o.Reciprocal();
            break;
        default:
            break;
        }
    }
    return *this;
}

CVnt CVnt::operator+(const CVnt& o) const
{
    if (m_type == vntString) {
        if (o.m_type != vntString || GetString() == nullptr || o.GetString() == nullptr)
            return *this;
        return CVnt(*GetString() + *o.GetString());
    }
    if (m_type == vntMatrix)
        return MatricesFit(*this, o, SameShape) ? CVnt(*GetMatrix() + *o.GetMatrix()) : *this;
    CVnt r(*this);
    r += o;
    return r;
}

CVnt CVnt::operator-(const CVnt& o) const
{
    if (m_type == vntString)
        return *this;
    if (m_type == vntMatrix)
        return MatricesFit(*this, o, SameShape) ? CVnt(*GetMatrix() - *o.GetMatrix()) : *this;
    CVnt r(*this);
    r += o.Negate();
    return r;
}

CVnt CVnt::operator*(const CVnt& o) const
{
    if (m_type == vntString)
        return *this;
    if (m_type == vntMatrix)
        return MatricesFit(*this, o, CanMultiply) ? CVnt(*GetMatrix() * *o.GetMatrix()) : *this;
    CVnt r(*this);
    r *= o;
    return r;
}

CVnt CVnt::operator/(const CVnt& o) const
{
    if (m_type == vntString)
        return *this;
    if (m_type == vntMatrix)
        return MatricesFit(*this, o, CanLeftDivide) ? CVnt(GetMatrix()->LeftDivide(*o.GetMatrix()))
                                                    : *this;
    CVnt r(*this);
    r /= o;
    return r;
}

CVnt CVnt::Power(const CVnt& e) const
{
    switch (e.m_type) {
    case vntInt: {
        std::int64_t k = e.GetInt();
        CVnt factor(*this);
        if (k < 0) {
            factor = CVnt(1) / *this;
            k = -k;
        }
        CVnt result(1);
        for (std::int64_t i = 0; i < k; ++i)
            result *= factor;
        return result;
    }
    case vntDouble:
    case vntPoint: {
        if (m_type > vntDouble)
            return *this;
        const double v = e.m_type == vntDouble ? e.GetDouble() : e.Read<double>(0);
        return CVnt(std::exp(std::log(NumberOf(*this)) * v));
    }
    case vntRational:
        return PowerRational(e.GetNumerator(), e.GetDenominator());
    default:
        return *this;
    }
}

CVnt CVnt::PowerRational(int numerator, int denominator) const
{
    double v = GetReal();
    if (numerator == 0)
        return CVnt(1.0);
    // n/0 is an infinite exponent: the double rule exp(ln(v) * ±inf).
    if (denominator == 0)
        return CVnt(std::exp(std::log(v) * std::copysign(HUGE_VAL, numerator)));
    std::int64_t n = numerator, d = denominator;
    // The sign goes to the numerator, so that (-1)/(-2) is the exponent 1/2.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    if (n < 0) {
        v = 1 / v;
        n = -n;
    }
    if (n > 1)
        v = RepeatedPower(v, n);
    if (d != 1)
        v = NthRoot(v, d > INT_MAX ? INT_MAX : static_cast<int>(d));
    return CVnt(v);
}
