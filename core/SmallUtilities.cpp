#include "core/SmallUtilities.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "platform/DC.h"
#include "platform/Random.h"

int GetRed(COLORREF colour) { return static_cast<int>(colour & 0xFF); }

int GetGreen(COLORREF colour) { return static_cast<int>((colour >> 8) & 0xFF); }

int GetBlue(COLORREF colour) { return static_cast<int>((colour >> 16) & 0xFF); }

void SetColorComponent(COLORREF* colour, int index, int value)
{
    int parts[3] = {GetRed(*colour), GetGreen(*colour), GetBlue(*colour)};
    if (index >= 0 && index < 3)
        parts[index] = value & 0xFF;
    *colour = RGB(parts[0], parts[1], parts[2]);
}

static int HexDigitOrZero(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 55;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

void ParseHexColorParts(const char* text, int out[3])
{
    int digits[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6 && text != nullptr && text[i] != '\0'; ++i)
        digits[i] = HexDigitOrZero(text[i]);
    for (int k = 0; k < 3; ++k)
        out[k] = 16 * digits[2 * k] + digits[2 * k + 1];
}

void FormatFixed(const double& value, CString& out, int decimals)
{
    out.Format("%.*f", decimals, value);
}

bool ParseDouble(const char* text, double& out)
{
    std::istringstream in(text != nullptr ? text : "");
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail())
        return false;
    out = value;
    return true;
}

int ParseInt(const char* text, int& out)
{
    long value = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    out = static_cast<int>(value);
    return out;
}

int RoundScaled(int n, const double& f)
{
    const double x = n * f;
    if (!std::isfinite(x))
        return 0;
    const double whole = std::trunc(x);
    const int firstDecimal = static_cast<int>(std::fabs(x - whole) * 10);
    double rounded = whole;
    if (firstDecimal > 4)
        rounded += x < 0 ? -1 : 1;
    return TruncateToInt(rounded);
}

void ScaleStepByKeys(double& step, KeyHeldQuery held)
{
    const bool ctrl = held(kVirtualKeyControl);
    const bool shift = held(kVirtualKeyShift);
    struct Row {
        int functionKey; // 0: none needed
        bool withCtrl;
        double factor;
    };
    static const Row rows[] = {
        {2, false, 0.001}, {3, false, 0.0001}, {4, false, 0.00001}, {5, false, 0.000001},
        {2, true, 10},     {3, true, 100},     {5, true, 1000},     {7, true, 10000},
    };
    for (const Row& row : rows) {
        if (ctrl == row.withCtrl && held(FunctionKeyCode(row.functionKey))) {
            step *= row.factor;
            return;
        }
    }
    if (ctrl && !shift)
        step *= 0.01;
    else if (shift && !ctrl)
        step *= 0.1;
}

void PickCountByFunctionKey(KeyHeldQuery held, int& out, int defaultCount)
{
    ChooseIntByFunctionKey(held, out, 10, defaultCount, 2, 3, 4, 5, 6, 7, 8, 9, 10);
}

void RandomInRange(const double& lo, const double& hi, double& out)
{
    out = lo + (hi - lo) * KvlRand() / 32767.0;
}

void AppendRandomId(int letters, int digits, CString& s)
{
    for (int i = 0; i < letters; ++i)
        s += static_cast<char>('a' + KvlRand() % 26);
    for (int i = 0; i < digits; ++i)
        s += static_cast<char>('0' + KvlRand() % 10);
}

bool AreTriplesParallel(const double u[3], const double v[3])
{
    const double cx = u[1] * v[2] - u[2] * v[1];
    const double cy = u[2] * v[0] - u[0] * v[2];
    const double cz = u[0] * v[1] - u[1] * v[0];
    return IsBelowEps(std::fabs(cx) + std::fabs(cy) + std::fabs(cz));
}

int ResetWorldTransform(CDC* dc, int mode)
{
    dc->ModifyWorldTransform(nullptr, MWT_IDENTITY);
    return dc->SetGraphicsMode(mode);
}

int SetRotationTransform(CDC* dc, const Ccmplx& centre, const double& angle)
{
    const int previous = dc->SetGraphicsMode(GM_ADVANCED);
    const double co = std::cos(angle), si = std::sin(angle);
    const double cx = centre.x, cy = centre.y;
    XFORM xf;
    xf.eM11 = static_cast<float>(co);
    xf.eM12 = static_cast<float>(si);
    xf.eM21 = static_cast<float>(-si);
    xf.eM22 = static_cast<float>(co);
    xf.eDx = static_cast<float>(cx - cx * co + cy * si);
    xf.eDy = static_cast<float>(cy - cy * co - cx * si);
    dc->SetWorldTransform(xf);
    return previous;
}

CString PointListLine(int i, const Ccmplx& p)
{
    CString line, point;
    line.Format(" %d - ", i);
    p.Format(point, 3);
    return line + point;
}

CString IndexListLine(int i, const CVec<int>& ints)
{
    CString line;
    line.Format(" %d ->  ( ", i);
    for (int k = 0; k < ints.GetSize(); ++k)
        line.AppendFormat(" %d ,", ints[k]);
    line.SetAt(line.GetLength() - 1, ')');
    return line;
}
