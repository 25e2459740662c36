// The operators of the program language on tagged values. The compound
// operators change the left value in place by the rule of the pair of type
// codes; a pair without a rule leaves the left value as it was.
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/Matrix.h"
#include "core/PairRules.h"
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

// The rules of the compound operators, one per pair of type codes. A rule
// reads both values before it writes the left one, so a value may be
// combined with itself.
struct CVntArithmeticRules {
    using Rule = void (*)(CVnt& left, const CVnt& right);

    // The three compound operators of one pair of types.
    struct Compound {
        Rule add;
        Rule multiply;
        Rule divide;
    };

    static void LeaveAsIs(CVnt& /*left*/, const CVnt& /*right*/) {}

    // Both of one type.
    static void AddInts(CVnt& l, const CVnt& r) { l.Write(0, WrapAdd(l.GetInt(), r.GetInt())); }
    static void MultiplyInts(CVnt& l, const CVnt& r) { l.Write(0, WrapMul(l.GetInt(), r.GetInt())); }
    // Kept as it stands: neither reduced nor checked for a zero.
    static void DivideInts(CVnt& l, const CVnt& r) { l.SetRational(l.GetInt(), r.GetInt()); }

    static void AddDoubles(CVnt& l, const CVnt& r) { l.SetDouble(l.GetDouble() + r.GetDouble()); }
    static void MultiplyDoubles(CVnt& l, const CVnt& r) { l.SetDouble(l.GetDouble() * r.GetDouble()); }
    static void DivideDoubles(CVnt& l, const CVnt& r) { l.SetDouble(l.GetDouble() / r.GetDouble()); }

    static void AddPoints(CVnt& l, const CVnt& r)
    {
        const Ccmplx a = l.GetPoint(), b = r.GetPoint();
        l.SetPoint(a.x + b.x, a.y + b.y);
    }
    static void MultiplyPoints(CVnt& l, const CVnt& r)
    {
        const Ccmplx a = l.GetPoint(), b = r.GetPoint();
        l.SetPoint(a.x * b.x - a.y * b.y, a.y * b.x + a.x * b.y);
    }
    static void DividePoints(CVnt& l, const CVnt& r)
    {
        const Ccmplx a = l.GetPoint(), b = r.GetPoint();
        const double n = b.x * b.x + b.y * b.y;
        l.SetPoint((a.x * b.x + a.y * b.y) / n, (a.y * b.x - a.x * b.y) / n);
    }

    static void AppendString(CVnt& l, const CVnt& r)
    {
        if (l.GetString() != nullptr && r.GetString() != nullptr)
            *l.GetString() += *r.GetString();
    }

    static void AddMatrices(CVnt& l, const CVnt& r)
    {
        if (MatricesFit(l, r, SameShape))
            *l.GetMatrix() = *l.GetMatrix() + *r.GetMatrix();
    }
    static void MultiplyMatrices(CVnt& l, const CVnt& r)
    {
        if (MatricesFit(l, r, CanMultiply))
            *l.GetMatrix() = *l.GetMatrix() * *r.GetMatrix();
    }
    static void LeftDivideMatrices(CVnt& l, const CVnt& r)
    {
        if (MatricesFit(l, r, CanLeftDivide))
            *l.GetMatrix() = l.GetMatrix()->LeftDivide(*r.GetMatrix());
    }

    static void AddRationals(CVnt& l, const CVnt& r)
    {
        const int n1 = l.GetNumerator(), d1 = l.GetDenominator();
        const int n2 = r.GetNumerator(), d2 = r.GetDenominator();
        l.Normalize(WrapAdd(WrapMul(n2, d1), WrapMul(d2, n1)), WrapMul(d2, d1));
    }
    static void MultiplyRationals(CVnt& l, const CVnt& r)
    {
        l.SetRational(WrapMul(l.GetNumerator(), r.GetNumerator()), WrapMul(l.GetDenominator(), r.GetDenominator()));
    }
    static void DivideRationals(CVnt& l, const CVnt& r)
    {
        l.SetRational(WrapMul(l.GetNumerator(), r.GetDenominator()), WrapMul(l.GetDenominator(), r.GetNumerator()));
    }

    // An empty value or an int (as 0 or its int) on the left of a double.
    static void NumberPlusDouble(CVnt& l, const CVnt& r) { l.SetDouble(NumberOf(l) + r.GetDouble()); }
    static void NumberTimesDouble(CVnt& l, const CVnt& r) { l.SetDouble(NumberOf(l) * r.GetDouble()); }
    static void NumberOverDouble(CVnt& l, const CVnt& r) { l.SetDouble(NumberOf(l) / r.GetDouble()); }

    // An empty value, an int or a double on the left of a point.
    static void NumberPlusPoint(CVnt& l, const CVnt& r) { SetNumberPlusPoint(l, NumberOf(l), r); }
    static void NumberTimesPoint(CVnt& l, const CVnt& r) { SetNumberTimesPoint(l, NumberOf(l), r); }
    static void NumberOverPoint(CVnt& l, const CVnt& r)
    {
        const double e = l.GetReal();
        const Ccmplx b = r.GetPoint();
        const double n = b.x * b.x + b.y * b.y;
        l.SetPoint(e * b.x / n, -(e * b.y) / n);
    }

    // An int, a double or a point on the left of a rational.
    static void IntPlusRational(CVnt& l, const CVnt& r)
    {
        const int n = r.GetNumerator(), d = r.GetDenominator();
        l.SetRational(WrapAdd(WrapMul(l.GetInt(), d), n), d);
    }
    static void DoublePlusRational(CVnt& l, const CVnt& r) { l.SetDouble(l.GetDouble() + RationalValue(r)); }
    static void PointPlusRational(CVnt& l, const CVnt& r)
    {
        const Ccmplx a = l.GetPoint();
        l.SetPoint(a.x + RationalValue(r), a.y);
    }
    static void TimesRational(CVnt& l, const CVnt& r) { l.MultiplyRationalBy(r.GetNumerator(), r.GetDenominator()); }
    static void TimesReciprocal(CVnt& l, const CVnt& r) { l *= r.Reciprocal(); }

    // A double on the left of an empty value (read as an int) or an int.
    static void DoublePlusInt(CVnt& l, const CVnt& r) { l.SetDouble(l.GetDouble() + r.GetInt()); }
    static void DoubleTimesInt(CVnt& l, const CVnt& r) { l.SetDouble(l.GetDouble() * r.GetInt()); }
    static void DoubleOverInt(CVnt& l, const CVnt& r) { l.SetDouble(l.GetDouble() / r.GetInt()); }

    // A point on the left of an int, or of an empty value or a double (read
    // as a double).
    static void PointPlusInt(CVnt& l, const CVnt& r) { ShiftPoint(l, r.GetInt()); }
    static void PointPlusDouble(CVnt& l, const CVnt& r) { ShiftPoint(l, r.GetDouble()); }
    static void PointTimesInt(CVnt& l, const CVnt& r) { ScalePoint(l, r.GetInt()); }
    static void PointTimesDouble(CVnt& l, const CVnt& r) { ScalePoint(l, r.GetDouble()); }
    static void PointOverInt(CVnt& l, const CVnt& r) { ShrinkPoint(l, r.GetInt()); }
    static void PointOverDouble(CVnt& l, const CVnt& r) { ShrinkPoint(l, r.GetDouble()); }

    // A rational on the left of an int, a double or a point.
    static void RationalPlusInt(CVnt& l, const CVnt& r)
    {
        const int n = l.GetNumerator(), d = l.GetDenominator();
        l.SetRational(WrapAdd(n, WrapMul(r.GetInt(), d)), d);
    }
    static void RationalTimesInt(CVnt& l, const CVnt& r)
    {
        l.Normalize(WrapMul(l.GetNumerator(), r.GetInt()), l.GetDenominator());
    }
    static void RationalOverInt(CVnt& l, const CVnt& r)
    {
        l.SetRational(l.GetNumerator(), WrapMul(l.GetDenominator(), r.GetInt()));
    }
    static void RationalPlusDouble(CVnt& l, const CVnt& r) { l.SetDouble(RationalValue(l) + r.GetDouble()); }
    static void RationalTimesDouble(CVnt& l, const CVnt& r) { l.SetDouble(RationalValue(l) * r.GetDouble()); }
    static void RationalOverDouble(CVnt& l, const CVnt& r) { l.SetDouble(RationalValue(l) / r.GetDouble()); }
    static void RationalPlusPoint(CVnt& l, const CVnt& r) { SetNumberPlusPoint(l, RationalValue(l), r); }
    static void RationalTimesPoint(CVnt& l, const CVnt& r) { SetNumberTimesPoint(l, RationalValue(l), r); }

private:
    // l := s + r and s * r, s the number that l held, r a point.
    static void SetNumberPlusPoint(CVnt& l, double s, const CVnt& r)
    {
        const Ccmplx b = r.GetPoint();
        l.SetPoint(s + b.x, b.y);
    }
    static void SetNumberTimesPoint(CVnt& l, double s, const CVnt& r)
    {
        const Ccmplx b = r.GetPoint();
        l.SetPoint(s * b.x, s * b.y);
    }
    static void ShiftPoint(CVnt& l, double s)
    {
        const Ccmplx a = l.GetPoint();
        l.SetPoint(a.x + s, a.y);
    }
    static void ScalePoint(CVnt& l, double s)
    {
        const Ccmplx a = l.GetPoint();
        l.SetPoint(a.x * s, a.y * s);
    }
    static void ShrinkPoint(CVnt& l, double s)
    {
        const Ccmplx a = l.GetPoint();
        l.SetPoint(a.x / s, a.y / s);
    }
};

namespace {

using R = CVntArithmeticRules;

// +=, *= and /= by (left type, right type). A pair without a row leaves the
// left value as it was.
constexpr PairRow<int, R::Compound> s_compoundRows[] = {
    // left        right        +=                     *=                      /=
    {vntInt,       vntInt,      {R::AddInts,           R::MultiplyInts,        R::DivideInts}},
    {vntDouble,    vntDouble,   {R::AddDoubles,        R::MultiplyDoubles,     R::DivideDoubles}},
    {vntPoint,     vntPoint,    {R::AddPoints,         R::MultiplyPoints,      R::DividePoints}},
    {vntString,    vntString,   {R::AppendString,      R::LeaveAsIs,           R::LeaveAsIs}},
    {vntMatrix,    vntMatrix,   {R::AddMatrices,       R::MultiplyMatrices,    R::LeftDivideMatrices}},
    {vntRational,  vntRational, {R::AddRationals,      R::MultiplyRationals,   R::DivideRationals}},

    {vntEmpty,     vntDouble,   {R::NumberPlusDouble,  R::NumberTimesDouble,   R::NumberOverDouble}},
    {vntInt,       vntDouble,   {R::NumberPlusDouble,  R::NumberTimesDouble,   R::NumberOverDouble}},
    {vntEmpty,     vntPoint,    {R::NumberPlusPoint,   R::NumberTimesPoint,    R::NumberOverPoint}},
    {vntInt,       vntPoint,    {R::NumberPlusPoint,   R::NumberTimesPoint,    R::NumberOverPoint}},
    {vntDouble,    vntPoint,    {R::NumberPlusPoint,   R::NumberTimesPoint,    R::NumberOverPoint}},
    {vntInt,       vntRational, {R::IntPlusRational,   R::TimesRational,       R::TimesReciprocal}},
    {vntDouble,    vntRational, {R::DoublePlusRational, R::TimesRational,      R::TimesReciprocal}},
    {vntPoint,     vntRational, {R::PointPlusRational, R::TimesRational,       R::TimesReciprocal}},

    {vntDouble,    vntEmpty,    {R::DoublePlusInt,     R::DoubleTimesInt,      R::DoubleOverInt}},
    {vntDouble,    vntInt,      {R::DoublePlusInt,     R::DoubleTimesInt,      R::DoubleOverInt}},
    {vntPoint,     vntEmpty,    {R::PointPlusDouble,   R::PointTimesDouble,    R::PointOverDouble}},
    {vntPoint,     vntInt,      {R::PointPlusInt,      R::PointTimesInt,       R::PointOverInt}},
    {vntPoint,     vntDouble,   {R::PointPlusDouble,   R::PointTimesDouble,    R::PointOverDouble}},
    {vntRational,  vntInt,      {R::RationalPlusInt,   R::RationalTimesInt,    R::RationalOverInt}},
    {vntRational,  vntDouble,   {R::RationalPlusDouble, R::RationalTimesDouble, R::RationalOverDouble}},
    {vntRational,  vntPoint,    {R::RationalPlusPoint, R::RationalTimesPoint,  R::TimesReciprocal}},
};

constexpr PairTable<int, R::Compound> s_compoundRules(s_compoundRows, {R::LeaveAsIs, R::LeaveAsIs, R::LeaveAsIs});
static_assert(s_compoundRules.PairsAreDistinct());

} // namespace

CVnt& CVnt::operator+=(const CVnt& o)
{
    s_compoundRules.Find(m_type, o.m_type).add(*this, o);
    return *this;
}

CVnt& CVnt::operator*=(const CVnt& o)
{
    s_compoundRules.Find(m_type, o.m_type).multiply(*this, o);
    return *this;
}

CVnt& CVnt::operator/=(const CVnt& o)
{
    s_compoundRules.Find(m_type, o.m_type).divide(*this, o);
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

namespace {

// Up to this exponent the products of a double or point power are taken one
// after another, as the rule says; beyond it the library's power (doubles)
// or squaring (points) gives the same product but for rounding, at a cost
// that does not grow with the exponent.
constexpr std::int64_t kVntStepwisePowerProducts = 1024;

// v to the power n (n >= 2), the product of n factors v.
double VntDoublePower(double v, std::int64_t n, std::int64_t& products)
{
    if (n > kVntStepwisePowerProducts)
        return std::pow(v, static_cast<double>(n));
    products += n - 1;
    return RepeatedPower(v, n);
}

// The product of two points as *= takes it.
Ccmplx VntPointProduct(const Ccmplx& a, const Ccmplx& b) { return {a.x * b.x - a.y * b.y, a.y * b.x + a.x * b.y}; }

// z to the power n (n >= 2).
Ccmplx VntPointPower(const Ccmplx& z, std::int64_t n, std::int64_t& products)
{
    Ccmplx result = z;
    if (n <= kVntStepwisePowerProducts) {
        for (std::int64_t i = 1; i < n; ++i)
            result = VntPointProduct(result, z);
        products += n - 1;
        return result;
    }
    Ccmplx factor = z;
    for (std::int64_t k = n - 1; k > 0; k >>= 1) {
        if (k & 1)
            result = VntPointProduct(result, factor);
        factor = VntPointProduct(factor, factor);
    }
    return result;
}

// base to the int power k by the rule: the int 1 multiplied |k| times by the
// factor (the base, or 1 over it for k < 0) with the rules of *=. Where the
// products have a closed form it gives them without taking them: wrapping
// int products and unreduced rational products are the same in any
// grouping, and a factor without a rule against an int leaves the 1 alone.
bool VntPowerToInt(const CVnt& base, std::int64_t k, std::int64_t maxProducts, CVnt& out, std::int64_t& products)
{
    if (k == 0) {
        out = CVnt(1);
        return true;
    }
    const CVnt factor = k < 0 ? CVnt(1) / base : base;
    const std::int64_t n = k < 0 ? -k : k;
    CVnt result(1);
    result *= factor; // the first product, as the rules take it
    const int type = factor.GetType();
    if (n == 1 || s_compoundRules.FindRow(vntInt, type) == nullptr) {
        out = result;
        return true;
    }
    switch (type) {
    case vntInt:
        out = CVnt(WrapPow(factor.GetInt(), n));
        return true;
    case vntDouble:
        out = CVnt(VntDoublePower(factor.GetDouble(), n, products));
        return true;
    case vntPoint:
        out = CVnt(VntPointPower(factor.GetPoint(), n, products));
        return true;
    case vntRational: {
        const int p = factor.GetNumerator(), q = factor.GetDenominator();
        if (result.GetType() == vntRational) {
            // A rational times a rational: numerators and denominators multiply.
            out = CVnt::MakeRational(WrapMul(result.GetNumerator(), WrapPow(p, n - 1)),
                                     WrapMul(result.GetDenominator(), WrapPow(q, n - 1)));
            return true;
        }
        if (q == 1 || q == -1) {
            // An int times p / q, q = ±1, is the int times p q.
            out = CVnt(WrapPow(WrapMul(p, q), n));
            return true;
        }
        break; // an int that each product normalises again
    }
    default:
        break;
    }
    if (n - 1 > maxProducts)
        return false;
    for (std::int64_t i = 1; i < n; ++i)
        result *= factor;
    products += n - 1;
    out = result;
    return true;
}

} // namespace

CVnt CVnt::Power(const CVnt& e) const
{
    CVnt out;
    std::int64_t products = 0;
    PowerWithin(e, INT64_MAX, out, products);
    return out;
}

bool CVnt::PowerWithin(const CVnt& e, std::int64_t maxProducts, CVnt& out, std::int64_t& products) const
{
    products = 0;
    switch (e.m_type) {
    case vntInt:
        return VntPowerToInt(*this, e.GetInt(), maxProducts, out, products);
    case vntDouble:
    case vntPoint: {
        if (m_type > vntDouble) {
            out = *this;
            return true;
        }
        const double v = e.m_type == vntDouble ? e.GetDouble() : e.Read<double>(0);
        out = CVnt(std::exp(std::log(NumberOf(*this)) * v));
        return true;
    }
    case vntRational:
        out = PowerRational(e.GetNumerator(), e.GetDenominator());
        return true;
    default:
        out = *this;
        return true;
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
    if (n > 1) {
        std::int64_t products = 0;
        v = VntDoublePower(v, n, products);
    }
    if (d != 1)
        v = NthRoot(v, d > INT_MAX ? INT_MAX : static_cast<int>(d));
    return CVnt(v);
}
