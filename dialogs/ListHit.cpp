/*
 * Reads a text row of an object's data list as a property and steps that property on the object.
 * ReadRow scans the row's tokens and leaves the property code, the value and the text before the
 * value in the members; IsSteppable judges them, and Step applies a new value through the shape or
 * curve helper. m_newText then holds the row's new text, except for a program global, where it
 * stays empty. m_intValue changes its meaning with the property: the stepped value itself for
 * some, the choice between x and y for coordinates.
 */
#include "dialogs/ListHit.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "figures/Locus.h"
#include "figures/ProgramCurve.h"
#include "language/ExecuteError.h"
#include "language/Parser.h"
#include "language/Program.h"
#include "language/TokenCodes.h"
#include "objects/ShapeObj.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"

namespace {

int ListHitItemData(CListBox* list, int row) { return static_cast<int>(list->GetItemData(row)); }

// The first byte decides: only ASCII letters start a property name. The cast to unsigned char
// keeps bytes above 127 from turning negative.
bool IsListHitNameToken(const LexedToken& token)
{
    const int c = token.text.IsEmpty() ? 0 : static_cast<unsigned char>(token.text[0]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A neighbouring row of the same program global (the other half of a point).
bool IsSameGlobalRow(CListBox* list, int row, int itemData)
{
    // The bounds are tested first, so the neighbours of the first and last rows can be asked for
    // freely.
    return row >= 0 && row < list->GetCount() && list->GetText(row).Left(3) == "glb" &&
           ListHitItemData(list, row) == itemData;
}

// value += delta, wrapping from past high to low and from below low to high.
int WrapStep(int value, int delta, int low, int high)
{
    // Not a modulo: a step past one end lands exactly on the other. In 0 to 255, 255 + 1 gives 0;
    // in 1 to 255, 1 - 1 gives 255.
    value += delta;
    if (value > high)
        return low;
    if (value < low)
        return high;
    return value;
}

COLORREF WithComponent(COLORREF colour, int component, int value)
{
    // Component 0 is the low byte, red in a COLORREF, then green and blue. With colour 0x112233,
    // component 1 and value 0x80 the shift is 8 and the result 0x118033.
    const int shift = 8 * component;
    return (colour & ~(static_cast<COLORREF>(0xFF) << shift)) | (static_cast<COLORREF>(value & 0xFF) << shift);
}

} // namespace

int LookupPropertyCode(const CString& name)
{
    // Names match exactly, case included. A new property needs an entry here as well as a code and
    // a case in Step.
    static const std::unordered_map<std::string, int> table = {
        {"pnt", kPropPoint},
        {"ColorFrame", kPropColorFrame},
        {"ColorFill", kPropColorFill},
        {"Transparent", kPropTransparent},
        {"Red", kPropRed},
        {"Green", kPropGreen},
        {"Blue", kPropBlue},
        {"RedFill", kPropRedFill},
        {"GreenFill", kPropGreenFill},
        {"BlueFill", kPropBlueFill},
        {"glb", kPropGlobal},
        {"InterPnts", kPropInterPoints},
        {"interv", kPropInterval},
        {"side", kPropSide},
        {"angle", kPropAngle},
        {"rotation", kPropRotation},
        {"homothety", kPropHomothety},
        {"translation", kPropTranslation},
        {"thickness", kPropThickness},
        {"style", kPropStyle},
        {"useDefault", kPropUseDefault},
    };
    const auto found = table.find(std::string(name.GetString()));
    return found != table.end() ? found->second : kPropNone;
}

bool IsDetachedProperty(int code)
{
    return code == kPropRotation || code == kPropHomothety || code == kPropTranslation || code == kPropUseDefault;
}

void CListHit::SelectRow(CListBox* list, int row)
{
    // Only the row number is compared. If the texts of the list change while the row stays the
    // same, Forget or ReadRow is needed to have it read again.
    if (row != m_row)
        ReadRow(list, row);
}

void CListHit::ReadRow(CListBox* list, int row)
{
    // All results are reset before the checks, so a row that cannot be read leaves m_found at 0
    // and is not steppable. m_row is set even then, so SelectRow does not try that row again.
    m_found = 0;
    m_inValue = 0;
    m_code = kPropNone;
    m_pointIndex = -1;
    m_intValue = -1;
    m_realValue = 0.0;
    m_index = 0;
    m_row = row;
    m_namePart.Empty();
    m_newText.Empty();
    if (list == nullptr || row < 0 || row >= list->GetCount())
        return;
    const CString text = list->GetText(row);
    CProgram* global = GetGlobalProgram();
    CParser* parser = global != nullptr ? global->GetParser() : nullptr;
    std::vector<LexedToken> tokens;
    if (parser == nullptr || !parser->ListTokens(text, tokens))
        return;
    int sign = 1;
    int minusAt = -1;
    bool skipping = false;
    for (const LexedToken& token : tokens) {
        // After "glb" comes the variable's own name, which could look like a property name, so
        // everything up to the '=' or ':' is ignored. The '=' is consumed here and must open the
        // value itself.
        if (skipping) {
            if (token.code == tokAssign || token.code == tokColon) {
                skipping = false;
                m_inValue = token.code == tokAssign ? 1 : 0;
            }
            continue;
        }
        if (IsListHitNameToken(token)) {
            // The first known name decides the property; later names, and words inside the value,
            // are ignored. Unknown names before it are passed over.
            if (m_found != 0 || m_inValue != 0)
                continue;
            const int code = LookupPropertyCode(token.text);
            if (code == kPropNone)
                continue;
            m_found = 1;
            m_code = code;
            // For these two the item data is an index, into the curve's globals or its arguments,
            // that StepCurveValue uses.
            if (code == kPropGlobal || code == kPropInterval)
                m_index = ListHitItemData(list, row);
            if (code == kPropGlobal) {
                skipping = true;
                // A point global fills two neighbouring rows with the same item data. If rows 4
                // and 5 both carry 2, row 4 gets 0 and steps x, and row 5 gets 1 and steps y; a
                // row without such a neighbour keeps -1.
                m_intValue = -1;
                if (IsSameGlobalRow(list, row - 1, m_index))
                    m_intValue = 1;
                if (IsSameGlobalRow(list, row + 1, m_index))
                    m_intValue = 0;
            }
            continue;
        }
        // The name part ends before the value, at its minus sign when negative.
        const int valueStart = minusAt >= 0 ? minusAt : token.start;
        switch (token.code) {
        case tokAssign:
            m_inValue = 1;
            break;
        case tokColon:
            // The parts of a degrees:minutes value are not stepped.
            m_inValue = 0;
            break;
        case tokMinus:
            if (m_inValue != 0) {
                sign = -1;
                minusAt = token.start;
            }
            break;
        case tokReal:
            if (m_found != 0 && m_inValue != 0) {
                // For "interv=-1.5" the name part is "interv=", cut before the minus. The new text
                // formats the signed value after it, so a minus left in the name part would appear
                // twice.
                m_namePart = text.Left(valueStart);
                m_realValue = sign * std::strtod(token.text.GetString(), nullptr);
                // A global keeps the x or y choice made above. For a vertex the item data makes
                // that choice: 0 is x, anything else y.
                if (m_code != kPropGlobal)
                    m_intValue = ListHitItemData(list, row);
            }
            break;
        case tokInteger:
            if (m_found == 0)
                break;
            if (m_inValue != 0) {
                m_namePart = text.Left(valueStart);
                m_intValue = sign * static_cast<int>(std::strtol(token.text.GetString(), nullptr, 10));
            } else {
                // A number before the '=' is an index, such as the vertex of a "pnt" row. An angle
                // row with such a number is dropped as not found.
                m_pointIndex = static_cast<int>(std::strtol(token.text.GetString(), nullptr, 10));
                if (m_code == kPropAngle)
                    m_found = 0;
            }
            break;
        default:
            break;
        }
    }
}

bool CListHit::IsSteppable(const CMyObj* obj) const
{
    // The lower bound also shuts out side and angle, whose codes 0 and 1 lie below kPropPoint.
    // m_inValue is 0 when a colon closed the value.
    if (m_found == 0 || m_inValue == 0 || m_code < kPropPoint || m_code > kPropUseDefault || IsDetachedProperty(m_code))
        return false;
    if (m_code == kPropPoint)
        return obj != nullptr && obj->IsMovable() && m_pointIndex >= 0 && m_pointIndex < obj->GetPointCount(0);
    return true;
}

CMyObj* CListHit::Step(CMyObj* obj, const double* step, int delta)
{
    if (obj == nullptr || step == nullptr || !IsSteppable(obj))
        return nullptr;
    switch (m_code) {
    case kPropPoint: {
        // The stepped coordinate comes from the accumulated value, the other one from the object
        // as it now stands. With 1.5, a step of 0.1 and delta -1 the vertex goes to 1.4.
        m_realValue += delta * *step;
        Ccmplx p = obj->GetPoint(m_pointIndex, 0);
        (m_intValue == 0 ? p.x : p.y) = m_realValue;
        SetNewTextReal();
        return obj->Drag(m_pointIndex, &p, 0, 0);
    }
    case kPropColorFrame:
    case kPropColorFill:
    case kPropTransparent:
    case kPropRed:
    case kPropGreen:
    case kPropBlue:
    case kPropRedFill:
    case kPropGreenFill:
    case kPropBlueFill:
    case kPropThickness:
    case kPropStyle:
        return StepShapeValue(obj, delta);
    case kPropGlobal:
    case kPropInterPoints:
    case kPropInterval:
        return StepCurveValue(obj, step, delta);
    default:
        return nullptr;
    }
}

CMyObj* CListHit::StepShapeValue(CMyObj* obj, int delta)
{
    auto* shape = dynamic_cast<CShapeObj*>(obj);
    if (shape == nullptr)
        return nullptr;
    switch (m_code) {
    case kPropColorFrame:
    case kPropColorFill:
    case kPropTransparent:
        // A toggle whichever way the step goes.
        m_intValue = (m_intValue + 1) % 2;
        (m_code == kPropColorFrame ? shape->m_hasFrame
                                   : (m_code == kPropColorFill ? shape->m_hasFill : shape->m_transparent)) = m_intValue;
        break;
    case kPropThickness:
        m_intValue = WrapStep(m_intValue, delta, 1, 255);
        shape->SetThicknessAndRedraw(m_intValue);
        break;
    case kPropStyle:
        m_intValue = WrapStep(m_intValue, delta, 0, 4);
        // Dashed pens are one pixel wide.
        if (m_intValue != 0 && shape->m_pen.lopnWidth.x != 1)
            shape->SetThicknessAndRedraw(1);
        shape->m_pen.lopnStyle = static_cast<UINT>(m_intValue);
        break;
    default: // a component of the frame's or the fill's colour
        m_intValue = WrapStep(m_intValue, delta, 0, 255);
        // The subtractions rely on red, green and blue having consecutive codes in both groups:
        // kPropBlueFill - kPropRedFill is 2, the blue byte. Renumbering the enum must keep this
        // order.
        if (m_code < kPropRedFill)
            obj->SetFrameColor(WithComponent(shape->m_pen.lopnColor, m_code - kPropRed, m_intValue));
        else
            obj->SetFillColor(WithComponent(shape->m_brush.lbColor, m_code - kPropRedFill, m_intValue));
        break;
    }
    SetNewTextInt();
    return obj;
}

CMyObj* CListHit::StepCurveValue(CMyObj* obj, const double* step, int delta)
{
    auto* curve = dynamic_cast<CProgMulPol*>(obj);
    if (m_code == kPropInterPoints) {
        // This one stops at its lower end instead of wrapping: 10 stepped down stays 10.
        m_intValue = std::max(kMinStepPoints, m_intValue + delta);
        SetNewTextInt();
        if (auto* locus = dynamic_cast<CGeoLocus*>(obj)) {
            locus->SetInterPnts(m_intValue);
            return obj;
        }
        if (curve == nullptr || curve->m_arguments.GetCount() == 0)
            return nullptr;
        curve->m_arguments[0] = CVnt(m_intValue);
        curve->Resample();
        return obj;
    }
    if (curve == nullptr)
        return nullptr;
    if (m_code == kPropInterval) {
        // Argument 0 holds the number of sample points, stepped above, so an interval index starts
        // at 1.
        if (m_index <= 0 || m_index >= curve->m_arguments.GetCount())
            return nullptr;
        m_realValue += delta * *step;
        curve->SetArgumentValue(m_index, m_realValue);
        curve->Resample();
        SetNewTextReal();
        return obj;
    }
    // A program global: the curve's copy and the program's variable, then
    // the arguments that read it, the samples and the copy of the globals.
    if (m_index < 0 || m_index >= curve->m_globals.GetCount())
        return nullptr;
    // The new value starts from the curve's current global, not from m_realValue, and the old one
    // is kept for the catch block. An integer moves by delta alone, ignoring the step; a double
    // moves by delta times the step, and a point does so in one coordinate.
    const CVnt old = curve->m_globals[m_index];
    CVnt value = old;
    switch (old.GetType()) {
    case vntInt:
        value = CVnt(old.GetInt() + delta);
        break;
    case vntDouble:
        value = CVnt(old.GetDouble() + delta * *step);
        break;
    case vntPoint: {
        Ccmplx p = old.GetPoint();
        (m_intValue == 0 ? p.x : p.y) += delta * *step;
        value = CVnt(p);
        break;
    }
    default:
        return nullptr;
    }
    try {
        curve->SetGlobalValue(m_index, value);
        curve->EvaluateArguments(m_index);
        // A local copy, so that the pointer given to Drag does not lead into the object being
        // changed.
        const Ccmplx still = curve->m_a;
        CMyObj* result = curve->Drag(0, &still, 0, 0);
        curve->CopyGlobals();
        return result;
    } catch (CExecuteError& error) {
        // The value the program cannot take is given back.
        curve->SetGlobalValue(m_index, old);
        // An error while going back is swallowed, so that the curve is still resampled and only
        // the first error is reported.
        try {
            curve->EvaluateArguments(m_index);
        } catch (CExecuteError&) {
        }
        curve->Resample();
        error.Report();
        return nullptr;
    }
}
