// What the construction kinds that produce numbers ask of their lists: the
// captions from the masters' names, the measured values, the arithmetic on
// other lists, gauges, ranges and bounded numbers.
#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "core/RealFunctions.h"
#include "core/SmallUtilities.h"
#include "core/TextSplit.h"
#include "core/Tolerance.h"
#include "core/VntIntOps.h"
#include "core/CmplxAdvance.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/Region.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Composes the captions of number lists and computes their values from the objects they depend on.
// A caption is built into m_text from vertex names, coordinate labels or resource strings. An
// update reads the masters and parameters of a CDepData record, works out one number and hands it
// to SetValue, SetValueAndUpdate or SetValueFromVnt. When a needed master, point or side is
// missing, the update returns early and the number shown before stays. The range methods share a
// layout in m_values: entry 0 is the number, entries 1 and 2 are its bounds.
constexpr double kListMinMaxStart = 1e10;
// How far a strict bound moves inward in ClampToMasterRange, so that the number can come close to
// the bound but not take its value.
constexpr double kListStrictBound = 1e-8;
// The angle of two lines is kept as three equal parts, as the angle
// divisions that share its record's form.
constexpr int kListAngleParts = 3;

// Counts letters from 1; index 0 and any index past the end give the fallback. With "bc" and 'a',
// the indices 0, 1, 2 give a, b, c, and 3 gives a again.
char LetterOfIndex(int i, const char* letters, char otherwise)
{
    return i >= 1 && i <= static_cast<int>(std::strlen(letters)) ? letters[i - 1] : otherwise;
}

// With a single master, head and tail are the same object, so both operands are then the same
// list. A master that is not a CMyList gives null, as does a missing record.
const CMyList* ListMasterAt(const CDepData* rec, bool last)
{
    if (rec == nullptr || rec->m_masters.IsEmpty())
        return nullptr;
    CMyObj* obj = last ? rec->m_masters.GetTail() : rec->m_masters.GetHead();
    return dynamic_cast<const CMyList*>(obj);
}

// A null or empty list counts as 0. Callers that must tell a missing list from a real zero test
// the pointer themselves, as UpdateArithmetic does.
CVnt FirstValueOfList(const CMyList* list) { return list == nullptr || list->m_values.IsEmpty() ? CVnt(0) : list->m_values[0]; }

// A gauge's line (the first master's two points) and point (the last
// master's); false without them.
bool GaugeLineAndPoint(const CDepData* rec, Ccmplx& p0, Ccmplx& p1, Ccmplx& s)
{
    if (rec == nullptr || rec->m_masters.GetCount() < 2)
        return false;
    CMyObj* line = rec->m_masters.GetHead();
    CMyObj* point = rec->m_masters.GetTail();
    // Both counts are checked before anything is written, so on false the three output points are
    // as the caller left them.
    if (line->GetPointCount(0) < 2 || point->GetPointCount(0) < 1)
        return false;
    p0 = line->GetPoint(0);
    p1 = line->GetPoint(1);
    s = point->GetPoint(0);
    return true;
}

} // namespace

// The index wraps around the object's points in both directions, so callers may pass i - 1 or i +
// 1 without checking the ends. With 4 points, -1 names point 3 and 4 names point 0. A null object
// gives an empty name.
CString ListVertexName(CMyObj* obj, int i)
{
    CString out;
    if (obj == nullptr)
        return out;
    const int n = obj->GetPointCount(0);
    // The remainder in C++ keeps the sign of a negative index, hence the added n and the second
    // remainder. An object without points passes its index on unchanged, which also avoids a
    // division by zero.
    FormatVertexName(obj, n > 0 ? ((i % n) + n) % n : i, out);
    return out;
}

// The area or perimeter caption of shape: a region names its function and
// its bounds' vertices in the order of the integral, a partition likewise;
// any other shape its first three vertices.
void CMyList::ComposeAreaCaption(CMyObj* shape, CString& caption) const
{
    const auto* partition = dynamic_cast<const CPartition*>(shape);
    const auto* region = dynamic_cast<const CRegion*>(shape);
    UINT label = kListPerimeterText;
    // The partition test comes before the region test because one shape can pass both casts; the
    // branch below relies on that when it looks for a partition inside the region case.
    if (m_valueKind == kArea)
        label = partition != nullptr ? kListPartitionText : region != nullptr ? kListIntegralText : kListAreaText;
    const CString text = LoadResString(label);
    const int n = shape != nullptr ? shape->GetPointCount(0) : 0;
    CString n0 = ListVertexName(shape, 0);
    CString n1 = ListVertexName(shape, 1);
    // A shape of two points gets an empty third name. Asking for vertex 2 would wrap to vertex 0
    // and name the first point twice.
    CString n2 = n > 2 ? ListVertexName(shape, 2) : CString();
    if (region != nullptr) {
        CString function;
        region->GetGraphFunctionName(function);
        if (partition != nullptr) {
            // A partition names its first two vertices, forwards as N1, N0.
            if (partition->m_sign > 0)
                std::swap(n0, n1);
            caption.Format("%s(%s, [%s, %s]) = ", text.GetString(), function.GetString(), n0.GetString(),
                           n1.GetString());
        } else {
            // A region from N2 to N1, the other way when it runs backwards.
            if (region->m_sign < 0)
                std::swap(n2, n1);
            caption.Format("%s(%s , [%s, %s]) = ", text.GetString(), function.GetString(), n2.GetString(),
                           n1.GetString());
        }
        return;
    }
    // Three names stand for the whole shape, and two dots tell that more vertices follow: a
    // pentagon ABCDE is written as (ABC..).
    caption.Format("%s(%s%s%s%s) = ", text.GetString(), n0.GetString(), n1.GetString(), n2.GetString(),
                   n > 3 ? ".." : "");
}

// Writes straight into m_text through the reference. What i1 and i2 mean depends on the value
// kind: a coefficient or axis number for some, a vertex or the first vertex of a side for others.
// Kinds without a case keep their text, but the unit is refreshed for them too.
void CMyList::ComposeCaption(CMyObj* m1, int i1, CMyObj* m2, int i2)
{
    CString& caption = m_text;
    switch (m_valueKind) {
    case kSlope:
        caption = " dy/dx = ";
        break;
    case kLineCoefficients:
    case kProjectiveLineCoefficients:
        caption.Format(" %c = ", LetterOfIndex(i1, "bc", 'a'));
        break;
    case kTrilinear:
    case kProjectiveCoordinates:
        caption.Format(" %c = ", LetterOfIndex(i1, "yz", 'x'));
        break;
    case kProjectiveConicCoefficients:
        caption.Format(" %c = ", LetterOfIndex(i1, "bcdef", 'a'));
        break;
    case kPointCoordinates:
        // A label on the point supplies the coordinate's name; only a point without one falls back
        // to plain x or y.
        if (!ComposeCoordinateCaption(m1, i1, caption))
            caption.Format(" %c = ", i1 == 1 ? 'y' : 'x');
        break;
    case kPolarCoordinates:
        caption.Format(" %c = ", i1 == 1 ? 'f' : 'r');
        break;
    case kAngleLabel:
    case kAngleLabelBig: {
        // An arc measures its own angle, wherever it was picked: its start,
        // end and middle name it.
        const bool arc = dynamic_cast<const CArcObj*>(m2) != nullptr;
        // Elsewhere the picked vertex stands between its two neighbours. For vertex 0 of a
        // triangle the indices are -1, 0 and 1, which ListVertexName turns into points 2, 0 and 1.
        const int before = arc ? 1 : i2 - 1;
        const int vertex = arc ? 2 : i2;
        const int after = arc ? 3 : i2 + 1;
        caption.Format("<(%s%s%s) = ", ListVertexName(m2, before).GetString(), ListVertexName(m2, vertex).GetString(),
                       ListVertexName(m2, after).GetString());
        // Has to be set before the switch ends, because the unit text after it is chosen by m_dms.
        // Nothing in this method clears the flag again; RebuildCaption restores it when the user
        // had chosen otherwise.
        m_dms = 1;
        break;
    }
    case kRatio:
        // Each side runs from its index to the next one, and the wrap in ListVertexName closes the
        // polygon: side 3 of a quadrilateral runs from point 3 to point 0.
        caption.Format("(%s%s/%s%s) = ", ListVertexName(m1, i1).GetString(), ListVertexName(m1, i1 + 1).GetString(),
                       ListVertexName(m2, i2).GetString(), ListVertexName(m2, i2 + 1).GetString());
        break;
    case kLength:
        caption.Format("|%s%s| = ", ListVertexName(m2, i2).GetString(), ListVertexName(m2, i2 + 1).GetString());
        break;
    case kPointDistance:
        caption.Format("|%s%s| = ", ListVertexName(m1, i1).GetString(), ListVertexName(m2, i2).GetString());
        break;
    case kAngle2Lines:
        caption.Format("<(%s%s,%s%s) = ", ListVertexName(m1, i1).GetString(), ListVertexName(m1, i1 + 1).GetString(),
                       ListVertexName(m2, i2).GetString(), ListVertexName(m2, i2 + 1).GetString());
        m_dms = 1;
        break;
    case kArea:
    case kPerimeter:
        ComposeAreaCaption(m2, caption);
        break;
    default:
        break;
    }
    GetUnitText(m_unit, m_valueKind, m_dms != 0);
}

// Takes the coordinate's name out of the point's own label. "M(p,q)" gives " p = " for axis 0 and
// " q = " for the other axis, while a plain "M" gives M with a subscript x or y. Returns false,
// leaving the caption alone, when there is no label to read.
bool CMyList::ComposeCoordinateCaption(CMyObj* point, int axis, CString& caption)
{
    CString label;
    if (point == nullptr || GetPointLabelAt(point, 0, label) == nullptr || label.IsEmpty())
        return false;
    CString first, second;
    // Without a comma the whole label serves as the first part, so an opening bracket in it can
    // still be found for axis 0.
    if (!SplitAtFirstChar(label, first, second, ','))
        first = label;
    if (axis == 0) {
        const int open = first.Find('(');
        if (open >= 0)
            caption.Format(" %s = ", first.Mid(open + 1).GetString());
        else
            caption.Format(" %s<sub>x</sub> = ", label.GetString());
    } else {
        // The search runs from the end so that brackets inside the coordinate survive: in
        // "M(s,f(t))" the second part is "f(t))", and cutting at its last bracket leaves "f(t)".
        const int close = second.ReverseFind(')');
        if (close >= 0)
            caption.Format(" %s = ", second.Left(close).GetString());
        else
            caption.Format(" %s<sub>y</sub> = ", label.GetString());
    }
    return true;
}

// Builds the caption from the record's masters rather than from picked objects passed in. Value
// kinds not handled here keep the text they have.
void CMyList::ComposeMeasureCaption()
{
    const CDepData* rec = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (rec == nullptr)
        return;
    CString l0, l1, l2;
    if (m_valueKind == kPointDistance) {
        rec->GetMasterVertexLabel(0, l0);
        rec->GetMasterVertexLabel(1, l1);
        m_text.Format("|%s%s|=", l0.GetString(), l1.GetString());
    } else if (m_valueKind == kRatio3) {
        // The second label is the common point of both distances: labels A, B, C give "BA/BC=".
        rec->GetMasterVertexLabel(0, l0);
        rec->GetMasterVertexLabel(1, l1);
        rec->GetMasterVertexLabel(2, l2);
        m_text.Format("%s%s/%s%s=", l1.GetString(), l0.GetString(), l1.GetString(), l2.GetString());
    } else if (m_valueKind == kAngle && rec->m_depKind == kAngleGauge && rec->m_masters.GetCount() >= 2) {
        // The line's first point is named in the middle because it is the vertex of the angle, the
        // same point UpdateAngleGaugeValue turns about.
        CMyObj* line0 = rec->m_masters.GetHead();
        CMyObj* line1 = rec->m_masters.GetTail();
        m_text.Format("<(%s%s%s)=", ListVertexName(line0, 1).GetString(), ListVertexName(line0, 0).GetString(),
                      ListVertexName(line1, 0).GetString());
    }
}

// Entry 0 starts at 1.0 so that a value exists before the first computation. Passing dms as false
// leaves m_dms as it was rather than clearing it.
void CMyList::InitAngleOrLength(BOOL dms)
{
    m_text = LoadResString(m_valueKind == kSide ? kListLengthText : kAngleText);
    if (dms)
        m_dms = 1;
    m_values.Add(CVnt(1.0));
    FitBoxToText();
}

void CMyList::InitArithmeticCaption(BOOL dms)
{
    int id = 0;
    switch (m_listKind) {
    case kAddition: id = kListSumText; break;
    case kDifference: id = kListDifferenceText; break;
    case kProduct: id = kListProductText; break;
    case kDivision: id = kListQuotientText; break;
    case kPercent: id = kListPercentText; break;
    default: break;
    }
    // A list kind without a name of its own gets just the equals sign, since no string is loaded
    // for id 0.
    m_text = (id != 0 ? LoadResString(id) : CString()) + " = ";
    if (dms)
        m_dms = 1;
    m_values.Add(CVnt(1.0));
    FitBoxToText();
}

void CMyList::InitComputedEntry(CMyObj* m1, int i1, CMyObj* m2, int i2)
{
    m_values.Add(CVnt(1.0));
    // The caption comes before the value text because composing it can switch m_dms and the unit.
    // The box is fitted last, when both texts are in place.
    ComposeCaption(m1, i1, m2, i2);
    SetValueText(1.0);
    FitBoxToText();
}

void CMyList::InitAngleGauge(CMyObj* line1, CMyObj* line2)
{
    // The second master is the gauge's point (or a line): its first point.
    if (line1 != nullptr && line2 != nullptr && line1->GetPointCount(0) >= 2 && line2->GetPointCount(0) >= 1) {
        // The angle is measured at the first point of line1, from its second point to the other
        // master's first point. Without enough points entry 0 stays as it is, and that value is
        // still formatted below.
        ValueAt(0) = CVnt(OrientedAngle(line1->GetPoint(0), line1->GetPoint(1), line2->GetPoint(0), true));
    }
    ComposeMeasureCaption();
    m_valueText = FormatDms(ValueAt(0).GetReal(), m_dmsParts);
    FitBoxToText();
}

// Recomputes a single measured number from the record's first and last masters. Angles of the
// kinds handled here store their result through SetValueAndUpdate and return; the cases that break
// out of the switch share the SetValue at the end. A side or vertex that cannot be found leaves
// the old number.
void CMyList::ComputeVariableValue(CDepData* rec)
{
    if (rec == nullptr || rec->m_masters.IsEmpty())
        return;
    CMyObj* last = rec->m_masters.GetTail();
    CMyObj* first = rec->m_masters.GetHead();
    // Parameter counts differ between records, so a missing one reads as index 0 instead of being
    // fetched out of range.
    const int p0 = rec->m_params.GetCount() > 0 ? rec->GetParamInt(0) : 0;
    const int p1 = rec->m_params.GetCount() > 1 ? rec->GetParamInt(1) : 0;
    Ccmplx side[2];
    double v = 0;
    switch (m_valueKind) {
    case kSlope:
        if (!last->GetSide(p0, side))
            return;
        v = (side[1].y - side[0].y) / (side[1].x - side[0].x);
        break;
    case kAngle:
    case kAngleLabel: {
        if (const auto* arc = dynamic_cast<const CArcObj*>(last)) {
            v = arc->m_angle;
        } else {
            // GetVertex gives the vertex, then its neighbours; the angle is at
            // the vertex, as a table of the same polygon measures it. A vertex
            // the object does not have leaves the value.
            Ccmplx vertex[3];
            if (last->GetVertex(p0, vertex) == 0)
                return;
            v = OrientedAngle(vertex[0], vertex[1], vertex[2], true);
        }
        // Orientation gives the angle its sign; with this switch on only its size is shown, so
        // -1.2 becomes 1.2.
        if (m_positiveAngles != 0)
            v = std::fabs(v);
        SetValueAndUpdate(v);
        return;
    }
    case kAngleLabelBig:
        if (const auto* angle = dynamic_cast<const CAngle*>(last)) {
            SetValueAndUpdate(angle->GetAngle());
        }
        return;
    case kRatio: {
        Ccmplx other[2];
        if (!first->GetSide(p0, side) || !last->GetSide(p1, other))
            return;
        // Each side comes from its own master with its own index: the first master's side is the
        // numerator. Lengths 3 and 4 give 0.75.
        v = side[0].Distance(side[1]) / other[0].Distance(other[1]);
        break;
    }
    case kArea:
        // It is the presence of a second parameter, not its value, that selects the signed area.
        v = rec->m_params.GetCount() >= 2 ? last->GetSignedArea() : last->GetArea();
        break;
    case kLength:
        // The side of the picked component of a curve of several.
        if (!last->GetSide(p0, side, p1))
            return;
        v = side[0].Distance(side[1]);
        break;
    case kPerimeter:
        v = last->GetPerimeter();
        break;
    case kPointDistance: {
        // A point that does not get filled in keeps its NaN and makes the distance NaN, instead of
        // a believable distance measured from the origin.
        Ccmplx a(NAN, NAN), b(NAN, NAN);
        rec->GetMasterPoint(&a, 0);
        rec->GetMasterPoint(&b, 2);
        v = a.Distance(b);
        break;
    }
    case kAngle2Lines: {
        Ccmplx other[2], meet[3];
        if (!first->GetSide(p0, side) || !last->GetSide(p1, other))
            return;
        // The angle depends on the directions alone: of unit length, the
        // lines count as parallel by their angle, not by their sides' size.
        const double la = side[0].Distance(side[1]);
        const double lb = other[0].Distance(other[1]);
        // Written as a negated comparison so that a NaN length is turned away along with zero,
        // before the divisions below.
        if (!(la > 0) || !(lb > 0))
            return;
        // Moves the second point to distance 1 along the same direction: a side from (0,0) to
        // (3,4) has length 5 and becomes (0,0) to (0.6,0.8).
        side[1] = side[0] + (1 / la) * (side[1] - side[0]);
        other[1] = other[0] + (1 / lb) * (other[1] - other[0]);
        if (!IntersectLinesWithDirections(side, other, meet))
            return;
        // Parameters 3 and 4 carry the direction sign of each line. Only a negative value reverses
        // it; zero counts as positive.
        const int sign1 = rec->GetParamInt(3) < 0 ? -1 : 1;
        const int sign2 = rec->GetParamInt(4) < 0 ? -1 : 1;
        LinesAngle angle(kListAngleParts, sign1, sign2);
        angle.Set(meet, Ccmplx(0, 0));
        // The step is one of the equal parts, so it is multiplied back to the whole angle: a step
        // of 0.4 stands for 1.2.
        v = kListAngleParts * angle.m_step;
        if (m_positiveAngles != 0)
            v = std::fabs(v);
        SetValueAndUpdate(v);
        return;
    }
    default:
        return;
    }
    SetValue(v);
}

// Follows the point instead of measuring afresh. The line's second point is first turned by the
// present value, and only the angle left from there to the point is added: at 3.0 with the point
// 0.3 further on, the value becomes 3.3. The result therefore depends on the value before, and it
// can go past a full turn.
void CMyList::UpdateAngleGaugeValue(CDepData* rec)
{
    Ccmplx p0, p1, s;
    if (!GaugeLineAndPoint(rec, p0, p1, s))
        return;
    const double v = ValueAt(0).GetReal();
    const Ccmplx q = p1.RotateAbout(p0, v);
    SetValueAndUpdate(v + OrientedAngle(p0, q, s, true));
}

void CMyList::UpdateProjectionValue(CDepData* rec)
{
    Ccmplx p0, p1, s;
    if (!GaugeLineAndPoint(rec, p0, p1, s))
        return;
    const CMyObj* line = rec->m_masters.GetHead();
    const double length = p0.Distance(p1);
    // The length is a divisor in each formula below, directly or as half of it, so a line of no
    // length keeps the old value.
    if (IsBelowEps(length))
        return;
    double v = 0;
    // Three measures share this method. For a line from (0,0) to (4,0) and the point (3,1), a
    // record with parameters gives the distance 3 from the first point, a segment without them
    // gives 1, counted from its middle, and any other line gives 0.75, the fraction of the way
    // between its points.
    if (!rec->m_params.IsEmpty()) {
        v = Dot(s - p0, p1 - p0) / length;
    } else if (line->m_kind == kSegment) {
        const Ccmplx m = 0.5 * (p0 + p1);
        v = Dot(s - m, p1 - m) / m.Distance(p1);
    } else {
        v = Dot(s - p0, p1 - p0) / (length * length);
    }
    SetValueAndUpdate(v);
}

void CMyList::SetValueFromCurvePoint(CDepData* rec)
{
    if (rec == nullptr || rec->m_masters.GetCount() < 3)
        return;
    POSITION pos = rec->m_masters.GetHeadPosition();
    CMyObj* curve = rec->m_masters.GetNext(pos);
    CMyObj* from = rec->m_masters.GetNext(pos);
    // The order of the masters is fixed: the curve, the starting point, and the end point last.
    // The end point's coordinates go first in the GetArcLength call.
    CMyObj* to = rec->m_masters.GetTail();
    if (from->GetPointCount(0) < 1 || to->GetPointCount(0) < 1)
        return;
    // The present value is passed in as well, so the result of one update is an input of the next.
    // If the curve reports no length, the value stays.
    const double start = ValueAt(0).GetReal();
    double length = 0;
    if (curve->GetArcLength(to->GetPoint(0), from->GetPoint(0), &start, &length))
        SetValueAndUpdate(length);
}

namespace {

// A value of a number list as a complex number: a point as itself, any
// other value on the real axis.
Ccmplx ComplexOfValue(const CVnt& v) { return v.GetType() == vntPoint ? v.GetPoint() : Ccmplx(v.GetReal(), 0); }

} // namespace

void CMyList::UpdateArithmetic(CDepData* rec)
{
    // Reading before the null test is fine because FirstValueOfList accepts null. The separate
    // test then keeps a missing operand from being computed as zero.
    const CVnt a = FirstValueOfList(ListMasterAt(rec, false));
    const CVnt b = FirstValueOfList(ListMasterAt(rec, true));
    if (ListMasterAt(rec, false) == nullptr || ListMasterAt(rec, true) == nullptr)
        return;
    const bool integers = a.GetType() == vntInt && b.GetType() == vntInt;
    // A complex operand makes the whole operation complex, so a point
    // value is not cut down to its real part.
    const bool complex = a.GetType() == vntPoint || b.GetType() == vntPoint;
    const Ccmplx za = ComplexOfValue(a);
    const Ccmplx zb = ComplexOfValue(b);
    const double x = a.GetReal();
    const double y = b.GetReal();
    CVnt result;
    switch (m_listKind) {
    case kAddition:
        result = integers ? CVnt(WrapAdd(a.GetInt(), b.GetInt())) : complex ? CVnt(za + zb) : CVnt(x + y);
        break;
    case kDifference:
        // Integers are subtracted by adding the negated operand, through the same helper as the
        // sum: 5 and 7 give 5 + (-7) = -2.
        result = integers ? CVnt(WrapAdd(a.GetInt(), WrapNeg(b.GetInt()))) : complex ? CVnt(za - zb) : CVnt(x - y);
        break;
    case kProduct:
        result = integers ? CVnt(WrapMul(a.GetInt(), b.GetInt())) : complex ? CVnt(za * zb) : CVnt(x * y);
        break;
    case kDivision:
        // A zero divisor keeps the old value. Testing the complex form covers both cases, as a
        // real number lies on the real axis. Division has no integer case, so 7 and 2 give 3.5.
        if (IsZero(zb.Abs()))
            return;
        result = complex ? CVnt(za / zb) : CVnt(x / y);
        break;
    case kPercent:
        // A zero first value gives zero: keeping the old value would show a
        // percent of a number that is no longer there.
        if (IsZero(za.Abs()))
            result = CVnt(0.0);
        else
            result = complex ? CVnt(0.01 * (za * zb)) : CVnt(x * y * 0.01);
        break;
    default:
        return;
    }
    SetValueFromVnt(result, 0);
}

// The parameters come in pairs of a master and a factor. In a sum the factor multiplies the value;
// in a product its sign chooses between multiplying and dividing. Values 6 and 3 with factors 1
// and -1 give the sum 3 and the product 2.
void CMyList::UpdateRepeatedOperation(CDepData* rec)
{
    if (rec == nullptr)
        return;
    const int pairs = rec->m_params.GetCount() / 2;
    // Starts from the neutral number of the operation, so a record without pairs gives 1 for a
    // product and 0 for a sum.
    double result = m_listKind == kProduct ? 1.0 : 0.0;
    for (int k = 0; k < pairs; ++k) {
        const auto* list = dynamic_cast<const CMyList*>(rec->GetMasterAtParam(2 * k));
        const double value = FirstValueOfList(list).GetReal();
        const double exponent = rec->m_params[2 * k + 1].GetReal();
        if (m_listKind == kAddition) {
            result += exponent * value;
        } else if (m_listKind == kProduct) {
            if (exponent < 0) {
                // One zero divisor abandons the whole product: the partial result is dropped and
                // the earlier number stays.
                if (IsZero(value))
                    return;
                result /= value;
            } else {
                result *= value;
            }
        }
    }
    if (m_listKind != kAddition && m_listKind != kProduct)
        result = 0;
    SetValueAndUpdate(result);
}

void CMyList::UpdateMinMax(const CVec<CMyObj*>& lists, bool max)
{
    // The start value takes part in the comparison, so the search presumes values between -1e10
    // and 1e10. Lists whose value cannot be read are passed over; if none can, the start value
    // itself is stored.
    double best = max ? -kListMinMaxStart : kListMinMaxStart;
    for (int i = 0; i < lists.GetCount(); ++i) {
        double v = 0;
        if (!GetListDoubleValue(lists[i], &v))
            continue;
        best = max ? std::max(best, v) : std::min(best, v);
    }
    SetValue(best);
    FitBoxToText();
}

void CMyList::ClampToMasterRange(CDepData* rec)
{
    const CMyList* low = ListMasterAt(rec, false);
    const CMyList* high = ListMasterAt(rec, true);
    if (low == nullptr || high == nullptr)
        return;
    const double l1 = FirstValueOfList(low).GetReal();
    const double l2 = FirstValueOfList(high).GetReal();
    // The negated test also catches NaN bounds, besides an empty or reversed range. In these cases
    // neither the number nor the stored bounds change.
    if (!(l2 > l1))
        return;
    const double p0 = rec->m_params.GetCount() > 0 ? rec->m_params[0].GetReal() : 0;
    const double p1 = rec->m_params.GetCount() > 1 ? rec->m_params[1].GetReal() : 0;
    // The two parameters scale the inward shift: 0 leaves a bound as it is, 1 makes it strict.
    // Bounds 2 and 5 with a strict lower one give 2.00000001 to 5.
    const double lower = l1 + p0 * kListStrictBound;
    const double upper = l2 - p1 * kListStrictBound;
    // In a very narrow range the shifted bounds can cross: 0 and 1e-8, both strict, give a lower
    // bound of 1e-8 above an upper bound of 0.
    if (!(lower <= upper))
        return;
    const double v = ValueAt(0).GetReal();
    // Called for its effect alone: it makes sure that entries 1 and 2 exist before they are
    // written by index below.
    ValueAt(2);
    if (v < lower) {
        m_values[1] = CVnt(lower);
        SetValue(lower);
    } else if (v > upper) {
        m_values[2] = CVnt(upper);
        SetValue(upper);
    } else {
        m_values[1] = CVnt(lower);
        m_values[2] = CVnt(upper);
    }
}

// The range [a, b] sits in values 1 and 2; value 0 is the number.
void CMyList::SetRealFromSegment(const double& t)
{
    const double a = ValueAt(1).GetReal();
    const double b = ValueAt(2).GetReal();
    // t runs from 0 at a to 1 at b and is not limited here: in the range 2 to 6, 0.25 gives 3 and
    // 1.5 gives 8.
    SetValueAndUpdate(a + t * (b - a));
}

// The whole-number values are summed as reals and held to the ints: a point
// far along a short carrier gives a fraction beyond every int.
void CMyList::SetIntFromSegment(const double& t)
{
    const int a = ValueAt(1).GetInt();
    const int b = ValueAt(2).GetInt();
    // The difference is taken in double because b - a can overflow an int when the bounds have
    // opposite signs. With 2, 12 and t = 0.5 the step is 5 and the number 7.
    const int step = RoundScaled(TruncateToInt(static_cast<double>(b) - a), t);
    SetValueFromVnt(CVnt(TruncateToInt(static_cast<double>(a) + step)), 0);
}

void CMyList::SetRealFromHalfLine(const double& t, int direction)
{
    const double base = ValueAt(1).GetReal();
    // Direction 45 counts upwards from the bound in entry 1, any other direction downwards: bound
    // 3 and t = 2 give 5 or 1.
    SetValueAndUpdate(direction == 45 ? base + t : base - t);
}

void CMyList::SetIntFromHalfLine(const double& t, int direction)
{
    const double base = ValueAt(1).GetInt();
    // Drops the fraction towards zero, and an infinite or NaN t counts as no step, which leaves
    // the bound itself as the number. The sum stays in double until TruncateToInt.
    const double whole = std::isfinite(t) ? std::trunc(t) : 0.0;
    SetValueFromVnt(CVnt(TruncateToInt(direction == 45 ? base + whole : base - whole)), 0);
}

// A full line has no end to count from, so the parameter is the number itself and entries 1 and 2
// are not read.
void CMyList::SetRealFromLine(const double& t) { SetValueAndUpdate(t); }

void CMyList::SetIntFromLine(const double& t) { SetValueFromVnt(CVnt(TruncateToInt(t)), 0); }
