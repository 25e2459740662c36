/*
 * Combines number lists with each other or with figures, and builds extremes of sets and the
 * distance of two points. BuildOperation decides by the second pick whether the result is a list
 * or a figure, while BuildOperation2 joins many numbers at once. Most builders put the result into
 * the drawing, join it to its masters with params and then run the matching update, which later
 * recomputes from the record alone. The order of masters and params is therefore a contract
 * between each builder and its update.
 */
#include "kinds/NumberConstructions.h"

#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/Line.h"
#include "figures/RegularPoly.h"
#include "kinds/AngleConstructions.h"
#include "kinds/Fabric.h"
#include "kinds/FreePlace.h"
#include "kinds/KindRegistry.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "kinds/TextConstructions.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"

namespace {

// The commands of the five operations, in the order of their kinds.
constexpr int kFirstOperationCommand = 3428;
// BuildOperation2 tests for this command by itself, since it offers only a product or a sum.
constexpr int kProductCommand = 3430;

// The distance from the first command is added to kAddition, so command 3430 gives kAddition + 2.
// This needs the operation kinds to be consecutive up to kPercent. No tool, or a command outside
// the range, means addition.
int OperationOfTool()
{
    const CToolPicks* tool = GetCurrentToolPicks();
    const int command = tool != nullptr ? tool->GetCommand() : 0;
    const int k = command - kFirstOperationCommand;
    return k >= 0 && k <= kPercent - kAddition ? kAddition + k : kAddition;
}

// A new list at `at` in the drawing, its box at the default width.
CMyList* NewNumberList(const Ccmplx& at)
{
    CMyList* list = AddNewListObject(at, 0);
    if (list != nullptr)
        list->SetBoxSize(0, 1.0);
    return list;
}

// Joined to its masters, updated, fitted and placed below the second list;
// taken out again, and null, when the join fails.
CMyObj* JoinNumberList(CMyList* list, CObList& masters, int depKind, CVec<CVnt>& params, UpdateFunction update)
{
    if (JoinSchemeMany(masters, list, depKind, &params) == nullptr) {
        TakeOutOfDrawing(list);
        return nullptr;
    }
    // The order matters: the value has to be there before the box is fitted to the text, and the
    // box needs its size before it is placed.
    update(list);
    list->FitBoxToText();
    PlaceBelowPreviousListObject(list);
    list->Update(false);
    return list;
}

bool IsNumber(const CMyObj* obj) { return dynamic_cast<const CMyList*>(obj) != nullptr; }

// 0 marks a value that has no arithmetic, and BuildOperationOfNumbers refuses it with a beep.
int ValueKindOfVnt(const CVnt& v)
{
    switch (v.GetType()) {
    case vntInt: return kInteger;
    case vntDouble: return kReal;
    case vntPoint: return kComplex;
    default: return 0;
    }
}

CMyObj* BuildOperationOfNumbers(CMyList* a, CMyList* b, int operation)
{
    const int valueKind = ValueKindOfVnt(b->ValueAt(0));
    if (valueKind == 0) {
        MessageBeep(0);
        return nullptr;
    }
    CRect screen(0, 0, 0, 0);
    // The new list starts at the lower left corner of the second operand's box on the screen.
    b->GetScreenRect(&screen);
    const Ccmplx at = DeviceToWorld(screen.left, screen.bottom);
    CMyList* list = NewNumberList(at);
    if (list == nullptr)
        return nullptr;
    list->m_listKind = operation;
    list->m_valueKind = valueKind;
    list->InitArithmeticCaption((a->m_dms != 0 || b->m_dms != 0) && operation != kDivision ? TRUE : FALSE);
    CMyObjList masters;
    masters.AddTail(a);
    // A number combined with itself is recorded as one master, not two.
    if (b != a)
        masters.AddTail(b);
    CVec<CVnt> none;
    return JoinNumberList(list, masters, kOperation, none, &UpdateOperation);
}

// The kinds that take each operation.
bool FigureTakesOperation(const CMyObj* figure, int operation)
{
    // Adding or subtracting needs a length or an angle to change, so only segments and angles take
    // it. A point takes just the product, because the number becomes the radius of a circle about
    // it; the other figures can be scaled by any factor.
    const int kind = figure->m_kind;
    if (operation == kAddition || operation == kDifference)
        return kind == kSegment || kind == kAngle || kind == kFixAngle;
    if (kind == kPoint)
        return operation == kProduct;
    return true;
}

CMyObj* BuildOperationOfFigure(CMyList* number, CMyObj* figure, int operation)
{
    if (!FigureTakesOperation(figure, operation) || figure->GetPointCount(0) < 1) {
        MessageBeep(0);
        return nullptr;
    }
    // The result can be of another kind than the figure: a point becomes a circle, a circle
    // becomes an arc of it, and the rest keep their kind.
    const int kind = figure->m_kind == kPoint ? kCircle : figure->m_kind == kCircle ? kArc : figure->m_kind;
    const Ccmplx at = figure->GetPoint(0, 0);
    CMyObj* result = CreateObjectOfKind(kind, &at, 0);
    if (result == nullptr)
        return nullptr;
    // A polygon may have more vertices than a newly created one. ApplyNumberToFigure sets only as
    // many points as both have, so the counts are made equal here; circles and arcs are set by
    // their own rules.
    if (kind != kArc && kind != kCircle && result->GetPointCount(0) != figure->GetPointCount(0))
        result->CopyPointsFrom(figure);
    result->AddToDocument();
    CMyObjList masters;
    // The number goes first and the figure last, which is how UpdateFigureOperation tells them
    // apart.
    masters.AddTail(number);
    masters.AddTail(figure);
    CVec<CVnt> params;
    params.Add(CVnt::MakeKind(operation));
    const CScheme* joined = JoinSchemeMany(masters, result, kOperation, &params);
    return KeepBoundResult(joined, result, &UpdateOperation) ? result : nullptr;
}

// The common step: the result is F scaled (or turned) by v.
void ApplyNumberToFigure(CMyObj* result, CMyObj* figure, double v, bool added)
{
    const Ccmplx f0 = figure->GetPoint(0, 0);
    if (auto* angle = dynamic_cast<CAngle*>(result); angle != nullptr && angle->GetPointCount(0) >= 3) {
        auto* source = dynamic_cast<CAngle*>(figure);
        // The stored angle is preferred; only when it is not computed, or the figure is no angle
        // object, is it measured from the points, with point 1 as the vertex.
        const double sourceAngle =
            source != nullptr && source->GetAngle() != kAngleNotComputed
                ? source->GetAngle()
                : OrientedAngle(figure->GetPoint(1, 0), f0, figure->GetPoint(2, 0), true);
        // With a source angle of 0.5 and v = 2 the result is 2.5 when added and 1 when multiplied.
        const double theta = added ? sourceAngle + v : sourceAngle * v;
        const Ccmplx vertex = figure->GetPoint(1, 0);
        angle->SetPoint(0, f0);
        angle->SetPoint(1, vertex);
        angle->SetPoint(2, f0.RotateAbout(vertex, theta));
        angle->m_angle = theta;
    } else if (auto* arc = dynamic_cast<CArcObj*>(result)) {
        const auto* fromArc = dynamic_cast<const CArcObj*>(figure);
        // A circle counts as a full turn, an arc as its own angle. The arc starts at the figure's
        // point 1 and is given by the direction of its middle, hence the half: v = 0.25 of a
        // circle puts the middle at pi / 4 and the arc spans pi / 2.
        const double full = fromArc != nullptr ? fromArc->m_angle : 2 * kPi;
        const Ccmplx start = figure->GetPoint(1, 0);
        arc->SetByMiddleDirection(f0, start, start.RotateAbout(f0, v * full / 2));
    } else if (result->m_kind == kCircle && figure->m_kind == kPoint) {
        result->SetPoint(0, f0);
        // The point on the circle keeps the sign while the radius does not: v = -3 puts it three
        // units to the left, with radius 3.
        result->SetPoint(1, f0 + Ccmplx(v, 0));
        if (auto* circle = dynamic_cast<CCircleObj*>(result))
            circle->SetRadius(std::fabs(v));
    } else {
        const int n = std::min(result->GetPointCount(0), figure->GetPointCount(0));
        result->SetPoint(0, f0);
        // Scaling is about point 0, which stays. With point 0 at (1, 1) and v = 2, a vertex at (3,
        // 1) goes to (5, 1); a negative factor turns the figure over through point 0.
        for (int i = 1; i < n; ++i)
            result->SetPoint(i, f0 + v * (figure->GetPoint(i, 0) - f0));
        // The centre is brought up to date after the vertices, from their new places.
        if (auto* regular = dynamic_cast<CRegPoly*>(result))
            regular->UpdateCentre();
    }
    result->RecalcExtent();
}

void UpdateFigureOperation(CMyObj* result, const CDepData& record)
{
    CMyObj* numberObj = FirstMaster(record);
    CMyObj* figure = LastMaster(record);
    double v = 0;
    // A record whose first and last master are the same holds no separate figure, and a number
    // that cannot be read leaves the result as it was.
    if (figure == nullptr || figure == numberObj || !GetListDoubleValue(numberObj, &v) ||
        figure->GetPointCount(0) < 1 || record.m_params.IsEmpty())
        return;
    const int operation = record.GetParamInt(0);
    switch (operation) {
    case kDifference:
        // A difference is an addition of the opposite number.
        v = -v;
        [[fallthrough]];
    case kAddition:
        if (IsZero(v))
            return;
        if (result->m_kind == kSegment && figure->GetPointCount(0) >= 2 && result->GetPointCount(0) >= 2) {
            const Ccmplx p0 = figure->GetPoint(0, 0);
            const Ccmplx p1 = figure->GetPoint(1, 0);
            if (PointsCoincide(p0, p1))
                return;
            result->SetPoint(0, p0);
            // Only the second end moves, along the segment. For ends (0, 0) and (4, 0), v = 1
            // gives (5, 0) and v = -1 gives (3, 0). The test above keeps the distance in the
            // divisor from being zero.
            result->SetPoint(1, p1 + (v / p0.Distance(p1)) * (p1 - p0));
            result->RecalcExtent();
            return;
        }
        ApplyNumberToFigure(result, figure, v, true);
        return;
    case kDivision:
        // Division goes on as a scaling by 1 / v, so 4 becomes 0.25; a zero divisor leaves the
        // result at its last shape.
        if (IsZero(v))
            return;
        v = 1 / v;
        break;
    case kPercent:
        // 50 becomes the factor 0.5.
        v /= 100;
        break;
    default:
        break;
    }
    // A factor of zero would collapse the figure into one point, so the last shape is kept.
    if (!IsZero(v))
        ApplyNumberToFigure(result, figure, v, false);
}

bool IsMinMaxMember(const CMyObj* obj)
{
    return obj != nullptr && (obj->m_kind == kPoint || s_polygonKinds.IndexOf(obj->m_kind) >= 0);
}

// Objects without a scheme fit in with any other. The first scheme found becomes the one to match:
// none, S, S passes, while S, none, T fails at T. An empty list passes, so callers check the count
// themselves.
bool AllOfKindInOneScheme(CObList& objects, int kind)
{
    const CScheme* scheme = nullptr;
    bool first = true;
    for (CMyObj* obj : ObjectListToVector(objects)) {
        if (obj->m_kind != kind)
            return false;
        if (first)
            scheme = obj->m_scheme;
        else if (obj->m_scheme != scheme && obj->m_scheme != nullptr && scheme != nullptr)
            return false;
        if (scheme == nullptr)
            scheme = obj->m_scheme;
        first = false;
    }
    return true;
}

} // namespace

// --- Two operands ------------------------------------------------------------------------

CMyObj* BuildOperation(int, const Ccmplx*, int)
{
    CStagePicks* first = GetCurrentToolStagePicks(0);
    CStagePicks* current = GetCurrentStagePicks();
    CMyObj* a = first != nullptr ? first->m_object : nullptr;
    CMyObj* b = current != nullptr ? current->m_object : nullptr;
    // A pick may outlive its object, so both are looked up in the document before anything is read
    // from them.
    if (a == nullptr || b == nullptr || !first->IsInDocument(a) || !current->IsInDocument(b))
        return nullptr;
    // The first operand has to be a number, which is what allows the static casts below. The
    // second one chooses between the two kinds of result.
    if (!IsNumber(a)) {
        MessageBeep(0);
        return nullptr;
    }
    const int operation = OperationOfTool();
    if (auto* bList = dynamic_cast<CMyList*>(b))
        return BuildOperationOfNumbers(static_cast<CMyList*>(a), bList, operation);
    return BuildOperationOfFigure(static_cast<CMyList*>(a), b, operation);
}

CMyObj* UpdateOperation(CMyObj* obj)
{
    CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    if (auto* list = dynamic_cast<CMyList*>(obj))
        list->UpdateArithmetic(record);
    else
        UpdateFigureOperation(obj, *record);
    return obj;
}

// --- Many numbers ---------------------------------------------------------------------------

CMyObj* BuildOperation2(int, const Ccmplx* click, int)
{
    CStagePicks* stage = GetCurrentStagePicks();
    if (stage == nullptr || stage->m_type != 6 || stage->m_pickList.IsEmpty())
        return nullptr;
    const CToolPicks* tool = GetCurrentToolPicks();
    const int operation = tool != nullptr && tool->GetCommand() == kProductCommand ? kProduct : kAddition;
    CMyList* list = NewNumberList(click != nullptr ? *click : Ccmplx());
    if (list == nullptr)
        return nullptr;
    list->m_listKind = operation;
    list->m_valueKind = kReal;
    list->InitArithmeticCaption(FALSE);
    CMyObjList masters;
    CVec<CVnt> params;
    int k = 0;
    for (CMyObj* picked : ObjectListToVector(stage->m_pickList)) {
        // Masters hold each number once, while params hold a pair for every pick: the position in
        // the masters and a sign. Picking a, b and again a with Shift gives the masters a, b and
        // the params 0, 1, 1, 1, 0, -1.
        POSITION at = masters.Find(picked);
        if (at == nullptr)
            masters.AddTail(picked);
        int position = 0;
        for (POSITION pos = masters.GetHeadPosition(); pos != nullptr && masters.GetAt(pos) != picked; ++position)
            masters.GetNext(pos);
        // The flags run parallel to the picks; a pick without a flag counts as made without Shift.
        const bool shift = k < stage->m_pickFlags.GetCount() && (stage->m_pickFlags[k] & kShiftFlag) != 0;
        params.Add(CVnt(position));
        params.Add(CVnt(shift ? -1 : 1));
        ++k;
    }
    return JoinNumberList(list, masters, kOperation2, params, &UpdateOperation2);
}

CMyObj* UpdateOperation2(CMyObj* obj)
{
    if (auto* list = dynamic_cast<CMyList*>(obj))
        list->UpdateRepeatedOperation(RecordOf(obj));
    return obj;
}

// --- Extremes of a set ------------------------------------------------------------------------

bool BuildMinMaxSetFromSelection(CObList& selection, CMyObj** made)
{
    *made = nullptr;
    // Three or more points, or two or more lists, are taken as a set of their own kind. Other
    // selections are tried as objects compared against the first selected line.
    const int count = selection.GetCount();
    for (int kind : {kPoint, kListObject})
        if (count > (kind == kPoint ? 2 : 1) && AllOfKindInOneScheme(selection, kind)) {
            *made = BuildMinMaxSet(selection, kind);
            // True says that the selection fitted, not that an object was made: made is still null
            // when BuildMinMaxSet fails.
            return true;
        }
    CMyObjList collected;
    CMyObj* line = nullptr;
    for (CMyObj* obj : ObjectListToVector(selection)) {
        if (IsMinMaxMember(obj))
            collected.AddTail(obj);
        if (line == nullptr && obj->m_kind == kLine)
            line = obj;
    }
    if (collected.GetCount() < 2 || line == nullptr)
        return false;
    // The line goes first and the others keep their order, so of equally
    // far objects the one selected first is taken.
    if (POSITION at = collected.Find(line)) {
        collected.RemoveAt(at);
        collected.AddHead(line);
    }
    *made = BuildMinMaxSet(collected, kLine);
    return true;
}

CMyObj* BuildMinMaxSet(CObList& objects, int memberKind)
{
    if (objects.IsEmpty())
        return nullptr;
    // Ctrl is read once, at the build, and stored as param 0. Later updates take the choice from
    // the record, whatever keys are held then.
    const bool largest = CtrlHeld();
    const Ccmplx origin;
    CMyObj* result = nullptr;
    if (memberKind == kListObject) {
        CMyList* list = NewNumberList(origin);
        if (list == nullptr)
            return nullptr;
        list->m_listKind = kVariable;
        list->m_valueKind = kMinMaxSet;
        list->Caption() = largest ? "max = " : "min = ";
        // The box is fitted and placed with this starting value; UpdateMinMaxSet runs only after
        // the join below.
        list->SetValue(1e10);
        list->FitBoxToText();
        PlaceBelowPreviousListObject(list);
        result = list;
    } else {
        result = CreateObjectOfKind(kSegment, &origin, 0);
        if (result == nullptr)
            return nullptr;
        result->AddToDocument();
        result->SetFrameColor(RGB(192, 192, 192));
    }
    CVec<CVnt> params;
    params.Add(CVnt(largest ? 1 : 0));
    // Only sets with a line store their kind. UpdateMinMaxSet takes a missing second param as
    // kPoint, so points and lists need none.
    if (memberKind == kLine)
        params.Add(CVnt::MakeKind(kLine));
    const CScheme* joined = JoinSchemeMany(objects, result, kMinMaxSet, &params);
    return KeepBoundResult(joined, result, &UpdateMinMaxSet) ? result : nullptr;
}

CMyObj* UpdateMinMaxSet(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_params.IsEmpty())
        return obj;
    const bool largest = record->GetParamInt(0) != 0;
    const int memberKind = record->m_params.GetCount() >= 2 ? record->GetParamInt(1) : kPoint;
    // The type of the result decides: a list gets an extreme of the masters' values, a segment is
    // laid between the objects that realise it.
    if (auto* list = dynamic_cast<CMyList*>(obj)) {
        CVec<CMyObj*> lists;
        for (CMyObj* master : ObjectListToVector(record->m_masters))
            lists.Add(master);
        list->UpdateMinMax(lists, largest);
    } else if (auto* segment = dynamic_cast<CSeg*>(obj)) {
        segment->SetMinMaxOfSet(record->m_masters, largest, memberKind);
        segment->RecalcExtent();
    }
    return obj;
}

// --- Distance of two points and the measuring lists ----------------------------------------------

CMyObj* BuildPointDistance(int, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    // Under this dependence kind the list is recomputed by UpdateListDependence, like the other
    // measurements, and needs no update routine here.
    CFabric fabric(kListDependence, at, keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kListObject}))
        return nullptr;
    auto* list = dynamic_cast<CMyList*>(fabric.GetCreated(0));
    if (list == nullptr)
        return nullptr;
    // The params that identify the two points must be in the fabric before CreateDependence makes
    // the record.
    fabric.AddMasterParams();
    list->m_listKind = kVariable;
    list->m_valueKind = kPointDistance;
    list->m_anchor = at;
    // The list already holds one value when the dependence is made and finished.
    list->m_values.Add(CVnt(1.0));
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr) || fabric.Finish(0, true, true) == nullptr)
        return nullptr;
    // The caption is composed first, then the box is fitted to it, and the fitted box is placed.
    list->ComposeMeasureCaption();
    list->FitBoxToText();
    PlaceBelowPreviousListObject(list);
    return list;
}

void RegisterNumberConstructions() { KVL_NUMBER_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
