#include "core/NumberTexts.h"

#include <ctime>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "platform/Keyboard.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr char kSuperscriptTwo = static_cast<char>(0xB2);

} // namespace

void FormatPointCoords(const Ccmplx& p, CString& out, int decimals)
{
    out.Format("%.*f, %.*f", decimals, p.x, decimals, p.y);
}

void FormatNumberSpaced(const double& v, CString& out, int decimals) { out.Format(" %.*f", decimals, v); }

void FormatReal(const double& x, CString& out, int decimals) { FormatNumberSpaced(x, out, decimals); }

void FormatIntCell(int v, CString& out)
{
    out.Format(" %d  ", v);
}

void TypeAndValueText(const CVnt& v, CString out[2])
{
    switch (v.GetType()) {
    case vntInt:
        out[0] = "int";
        out[1].Format(" %d  ", v.GetInt());
        break;
    case vntDouble:
        out[0] = "double";
        out[1].Format(" %.*f", 6, v.GetDouble());
        break;
    case vntPoint: {
        const Ccmplx p = v.GetPoint();
        out[0] = "point";
        out[1].Format(" (%.*f, %.*f)", 10, p.x, 10, p.y);
        break;
    }
    case vntObject:
        out[0] = "shape";
        out[1].Format(" %d", v.GetInt());
        break;
    default:
        break;
    }
}

void GetUnitText(CString& out, int kind, bool degrees)
{
    const CString length = LoadResString(s_unitFactor < 2.54 ? kInchesText : kCentimetresText);
    switch (kind) {
    case kLength:
    case kPerimeter:
    case kPointDistance:
        out = length;
        break;
    case kArea:
        out = length + kSuperscriptTwo;
        break;
    case kAngleLabel:
    case kAngleLabelBig:
    case kAngle2Lines:
        out = LoadResString(degrees ? kDegreesText : kTextRadians);
        break;
    default:
        out.Empty();
        break;
    }
}

void AppendTimeStamp(CString& s)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    s.AppendFormat("_%d_%d_%d_%d_%d_%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                   local.tm_hour, local.tm_min, local.tm_sec);
}

bool IsGreekKeyboard() { return IsKeyboardLayoutGreek(); }
