/*
 * Builds and updates the text kinds: text boxes, vertex labels, measure and data lists, formula
 * values, messages and objects bound to a frame. A builder reads what was picked from the stages
 * of the current tool, makes its object, and joins it to a scheme under its masters with a list of
 * parameters. The matching update routine later finds that record through the object and reads the
 * parameters by position, so the order in which a builder adds them must stay in step with its
 * updater. Where a new list or rotated text is already in the drawing and the join fails, the
 * builder takes it out again before returning null.
 */
#include "kinds/TextConstructions.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxRect.h"
#include "figures/Conic.h"
#include "kinds/FreePlace.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/ActiveDrawing.h"
#include "objects/AutoNames.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "platform/Hooks.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/Formula.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "textobjects/TextRotated.h"

namespace {

KVL_HOOK_SLOT(MessageBalloon, s_messageBalloon, "SetMessageBalloon", "kinds/TextConstructions.h");

// Strictly inside the visible world rectangle widened to twice its size
// about its own centre, wherever the view shows the drawing.
bool WithinTwiceTheWorld(const Ccmplx& p)
{
    // The absolute differences allow the two corners to lie in any order. With x corners at -10
    // and 10 the centre is 0 and the width 20, so x passes strictly between -20 and 20.
    const double cx = 0.5 * (s_worldCorner1.x + s_worldCorner2.x);
    const double cy = 0.5 * (s_worldCorner1.y + s_worldCorner2.y);
    const double width = std::fabs(s_worldCorner2.x - s_worldCorner1.x);
    const double height = std::fabs(s_worldCorner2.y - s_worldCorner1.y);
    return p.x > cx - width && p.x < cx + width && p.y > cy - height && p.y < cy + height;
}

// Which text of an existing object the text tool opens; null for none.
CString* EditedTextOf(CTextObj* text, bool shift)
{
    // Lists are text objects too, so the cast comes first and the plain text kinds are tested only
    // when it fails.
    auto* list = dynamic_cast<CMyList*>(text);
    if (list == nullptr)
        return text->m_kind == kText || text->m_kind == kTextRotated ? &text->m_text : nullptr;
    const int listKind = list->m_listKind;
    // A constant opens its value, and only with Shift; a plain click on it opens nothing.
    if (listKind == kConstant)
        return shift ? &list->m_valueText : nullptr;
    if (listKind == kData || listKind == kList || listKind == kArc)
        return nullptr;
    if (!shift)
        return &list->m_text;
    // With Shift the unit is edited, but only on the objects accepted here; on other lists Shift
    // gives null, not the main text.
    const bool unitShown = list->m_kind == kListObject || dynamic_cast<CHideCtrl*>(list) != nullptr;
    return unitShown ? &list->m_unit : nullptr;
}

// Lists whose box follows their text.
bool BoxFollowsText(const CTextObj* text)
{
    const auto* list = dynamic_cast<const CMyList*>(text);
    // A list of another kind also counts once its unit width is zero or more. DragText uses this
    // to leave such boxes unsized by the mouse.
    return list != nullptr && (list->m_listKind == kVariable || list->m_listKind == kConstant ||
                               list->m_listKind == kEvaluation || list->m_unitWidth >= 0);
}

// Null covers a missing stage, an empty pick and an object deleted since it was picked, so callers
// can cast and read a non-null result.
CMyObj* StageObject(int i)
{
    CStagePicks* stage = GetCurrentToolStagePicks(i);
    return stage != nullptr && stage->IsInDocument(stage->m_object) ? stage->m_object : nullptr;
}

// The vertices of obj that carry no point of its scheme get labels with the
// next automatic names and the selection is cleared; with rename the figure
// is named after its vertex labels. A curve of several components gets none.
void LabelFigureVertices(CView* view, CMyObj* obj, bool rename)
{
    if (IsMultiPoly(obj))
        return;
    CVec<int> numbers;
    CollectUnlabelledPoints(obj, numbers);
    CVec<CString> labels;
    // The labeler is constructed for its effect on labels alone, and only when some point needs a
    // name.
    if (!numbers.IsEmpty())
        CVertexLabeler next(numbers.GetCount(), labels);
    // The two arrays run in parallel and the shorter one ends the loop: three unlabelled points
    // with two names give two labels.
    for (int k = 0; k < numbers.GetCount() && k < labels.GetCount(); ++k)
        CreatePointLabel(view, obj, numbers[k], labels[k]);
    if (CDrawingBase::IsLiveDocument(obj->m_doc))
        obj->m_doc->DeselectAll();
    // Naming comes last because it reads the vertex labels, including those just created. It also
    // runs when no label was missing.
    if (rename)
        NameFromVertexLabels(obj);
}

} // namespace

// Null is a valid argument: UpdateMessage tests the slot and then shows nothing.
void SetMessageBalloon(MessageBalloon balloon) { s_messageBalloon = balloon; }

// --- Text boxes ---------------------------------------------------------------------------

CMyObj* BuildText(int kind, const Ccmplx* click, int keyFlags)
{
    CStagePicks* stage = GetCurrentStagePicks();
    CView* view = stage != nullptr ? stage->GetStageView() : nullptr;
    if (view == nullptr || click == nullptr)
        return nullptr;
    // Any text found under the click ends the routine with null, even one with nothing to edit
    // such as a data list, so no new box is laid over an existing text.
    if (CTextObj* existing = FindTextAt(view, *click)) {
        // Nothing new: the text under the click is edited in its place.
        if (CString* edited = EditedTextOf(existing, (keyFlags & kShiftFlag) != 0)) {
            CRect screen(0, 0, 0, 0);
            existing->GetScreenRect(&screen);
            CRect widened(0, 0, 0, 0);
            CTextObj::InflateToMinimum(&widened, screen);
            existing->BeginTextEdit(view, edited, widened);
        }
        return nullptr;
    }
    // Kind 0 stands for the plain text kind; other kinds are passed on unchanged.
    auto* text = CreateObjectOfClass<CTextObj>(kind == 0 ? kText : kind, click, keyFlags);
    if (text == nullptr)
        return nullptr;
    text->SetTextDefaultStyle(LoadResString(kNewTextText));
    return text;
}

CMyObj* UpdateText(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* master = FirstMaster(record);
    // A text without record, master or parameters is a free one and stays as it is.
    if (record == nullptr || master == nullptr || record->m_params.IsEmpty())
        return obj;
    switch (record->GetParamInt(0)) {
    case kTextLabel:
        // The point count is tested before GetPoint reads the first point. When the master is
        // without points or too far out, the label keeps its last place.
        if (auto* text = dynamic_cast<CTextObj*>(obj);
            text != nullptr && master->GetPointCount(0) >= 1 && WithinTwiceTheWorld(master->GetPoint(0, 0))) {
            text->PlaceLabel(master, record->m_params);
            text->RecalcExtent();
        }
        break;
    case kConicMatrix:
        if (auto* conic = dynamic_cast<CConic*>(master))
            conic->FormatMatrixText(obj);
        break;
    default:
        break;
    }
    return obj;
}

CMyObj* DragText(CMyObj* obj, int, const Ccmplx* mouse, int, int)
{
    auto* text = dynamic_cast<CTextObj*>(obj);
    if (text == nullptr || mouse == nullptr)
        return obj;
    // Where the box follows the text, the mouse must not set its size; only the extent is worked
    // out again.
    if (!BoxFollowsText(text))
        ResizeRectToPoint(*mouse, text->m_a, text->m_b);
    text->RecalcExtent();
    return obj;
}

CMyObj* DragTextRotated(CMyObj* obj, int, const Ccmplx* mouse, int, int)
{
    auto* text = dynamic_cast<CTextRotated*>(obj);
    if (text == nullptr || mouse == nullptr)
        return obj;
    const double angle = text->m_angle;
    // The mouse resizes the box as if it were not turned. The angle is set to zero while the
    // corners change, then put back, and the extent is computed again because the first result
    // belongs to the unturned box.
    text->m_angle = 0;
    ResizeRectToPoint(*mouse, text->m_a, text->m_b);
    text->RecalcExtent();
    text->m_angle = angle;
    text->RecalcExtent();
    return obj;
}

// --- Labels and texts bound to figures -----------------------------------------------------

CMyObj* BuildTextLabel(int, const Ccmplx*, int keyFlags)
{
    // The result is the picked object itself, not a new one; the labels are side products of the
    // call.
    CStagePicks* stage = GetCurrentStagePicks();
    CMyObj* obj = stage != nullptr && stage->IsInDocument(stage->m_object) ? stage->m_object : nullptr;
    CView* view = stage != nullptr ? stage->GetStageView() : nullptr;
    if (obj == nullptr || view == nullptr)
        return obj;
    const bool rename = (keyFlags & kShiftFlag) == 0;
    // An object outside a scheme has no members to walk, so Ctrl then labels just that object.
    if ((keyFlags & kCtrlFlag) == 0 || obj->m_scheme == nullptr) {
        LabelFigureVertices(view, obj, rename);
        return obj;
    }
    // Every point-like member of the scheme, group members included; the
    // list is taken whole first, as labelling adds members to the scheme.
    CObList members;
    CVec<int> counts;
    int largest = 0;
    obj->m_scheme->GroupByConnection(members, counts, &largest);
    for (CMyObj* member : ObjectListToVector(members))
        if ((member->m_kind == kPoint || IsPointLikeKind(member)) && stage->IsInDocument(member))
            LabelFigureVertices(view, member, rename);
    return obj;
}

CMyObj* BuildTextRotatedDep(int, const Ccmplx*, int keyFlags)
{
    CMyObj* line = StageObject(0);
    auto* text = dynamic_cast<CTextObj*>(StageObject(1));
    CStagePicks* first = GetCurrentToolStagePicks(0);
    // Only a plain text that belongs to no scheme qualifies, since the original is replaced by a
    // rotated copy below and must not have dependents or masters.
    if (line == nullptr || text == nullptr || text->m_kind != kText || text->m_scheme != nullptr)
        return nullptr;
    auto* rotated = new (std::nothrow) CTextRotated(*text);
    if (rotated == nullptr)
        return nullptr;
    rotated->m_kind = kTextRotated;
    rotated->m_doc = text->m_doc;
    rotated->AddToDocument();
    CVec<CVnt> params;
    // Parameter 0 is the side counted from 0, so point number 3 is stored as 2. Parameters 1 and 2
    // are signs, turned to -1 by Ctrl and Shift respectively.
    params.Add(CVnt(first != nullptr ? first->m_pointNumber - 1 : 0));
    params.Add(CVnt((keyFlags & kCtrlFlag) != 0 ? -1 : 1));
    params.Add(CVnt((keyFlags & kShiftFlag) != 0 ? -1 : 1));
    // On failure only the copy is removed. The original leaves the drawing further down, once the
    // copy is bound, so a failed join loses nothing.
    if (JoinScheme(line, rotated, kTextRotatedDep, &params) == nullptr) {
        TakeOutOfDrawing(rotated);
        return nullptr;
    }
    text->Update(false);
    TakeOutOfDrawing(text);
    UpdateTextRotatedDep(rotated);
    rotated->Update(false);
    return rotated;
}

CMyObj* UpdateTextRotatedDep(CMyObj* obj)
{
    auto* text = dynamic_cast<CTextRotated*>(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx side[2];
    // All three parameters must be there before they are read by index, and the master must yield
    // a side; otherwise the text keeps its present position.
    if (text == nullptr || record == nullptr || record->m_params.GetCount() < 3 ||
        !record->GetFirstMasterSide(0, side))
        return obj;
    // The signs go in swapped: the Shift sign, parameter 2, comes before the Ctrl sign, parameter
    // 1.
    text->AlignToLine(side, record->GetParamInt(2), record->GetParamInt(1));
    text->RecalcExtent();
    return obj;
}

// The list is already in the drawing on return, so a caller whose join fails has to take it out.
CMyList* AddNewListObject(const Ccmplx& at, int keyFlags)
{
    auto* list = CreateObjectOfClass<CMyList>(kListObject, &at, keyFlags);
    if (list == nullptr)
        return nullptr;
    list->AddToDocument();
    return list;
}

// --- Measure lists -----------------------------------------------------------------------

namespace {

// A measure list of valueKind at the click, computed from (m1, i1) and
// (m2, i2), bound to masters with params; null when the binding fails.
CMyList* MakeMeasureList(int valueKind, const Ccmplx& click, int keyFlags, CMyObjList& masters,
                         const CVec<CVnt>& params, CMyObj* m1, int i1, CMyObj* m2, int i2)
{
    CMyList* list = AddNewListObject(click, keyFlags);
    if (list == nullptr)
        return nullptr;
    list->m_listKind = kVariable;
    list->m_valueKind = valueKind;
    list->m_anchor = click;
    list->InitComputedEntry(m1, i1, m2, i2);
    // The join takes a pointer to parameters it may change, while params is const, so a local copy
    // is handed over.
    CVec<CVnt> own(params);
    if (JoinSchemeMany(masters, list, kListDependence, &own) == nullptr) {
        TakeOutOfDrawing(list);
        return nullptr;
    }
    // The update runs after the join because it works from the record, and before the placement so
    // that the list is placed with its computed content.
    RunUpdateFunction(kListDependence, list);
    PlaceBelowPreviousListObject(list);
    list->Update(false);
    return list;
}

// Ctrl switches an angle label to its big variant; other kinds pass through unchanged.
int MeasureValueKind(int kind, int keyFlags)
{
    return kind == kAngleLabel && (keyFlags & kCtrlFlag) != 0 ? kAngleLabelBig : kind;
}

} // namespace

CMyObj* BuildVariable(int kind, const Ccmplx* click, int keyFlags)
{
    CStagePicks* stage = GetCurrentStagePicks();
    CMyObj* obj = stage != nullptr && stage->IsInDocument(stage->m_object) ? stage->m_object : nullptr;
    if (obj == nullptr || click == nullptr)
        return nullptr;
    const int valueKind = MeasureValueKind(kind, keyFlags);
    const int picked = stage->m_pointNumber - 1;
    CMyObjList masters;
    CVec<CVnt> params;
    CMyObj* other = obj;
    // A ratio puts two parameters in front: the first pick's index and 1 if two different objects
    // are compared, 0 if one. For side 2 of A against side 3 of B the parameters are 1, 1, 2 and
    // B's component, with masters A, B. Other measures have just index and component.
    if (valueKind == kRatio) {
        CStagePicks* first = GetCurrentToolStagePicks(0);
        // If the first pick is gone, the object of the current stage stands in for it.
        other = first != nullptr && first->IsInDocument(first->m_object) ? first->m_object : obj;
        params.Add(CVnt(first != nullptr ? first->m_pointNumber - 1 : 0));
        params.Add(CVnt(other != obj ? 1 : 0));
        masters.AddTail(other);
    }
    // The side or vertex is counted within the picked component.
    params.Add(CVnt(picked));
    params.Add(CVnt(stage->m_pickComponent));
    // With both picks on one object it is already in the list and must not be bound as a second
    // master.
    if (masters.Find(obj) == nullptr)
        masters.AddTail(obj);
    // For a ratio the first operand takes its own index from parameter 0; for other measures both
    // operands are the same object and index.
    return MakeMeasureList(valueKind, *click, keyFlags, masters, params, other,
                           valueKind == kRatio ? params[0].GetInt() : picked, obj, picked);
}

CMyObj* BuildVariableOf(CMyObj* obj, int pointNumber, int kind, const Ccmplx& click, int keyFlags)
{
    if (obj == nullptr)
        return nullptr;
    const int valueKind = MeasureValueKind(kind, keyFlags);
    const int picked = pointNumber - 1;
    CVec<CVnt> params;
    params.Add(CVnt(picked));
    // The component, as in BuildVariable, fixed at 0 here.
    params.Add(CVnt(0));
    // The third parameter asks for the area with its sign.
    if (valueKind == kArea && (keyFlags & kCtrlFlag) != 0)
        params.Add(CVnt(1));
    CMyObjList masters;
    masters.AddTail(obj);
    return MakeMeasureList(valueKind, click, keyFlags, masters, params, obj, picked, obj, picked);
}

// --- Messages and frames -------------------------------------------------------------------

CMyObj* BuildMessage(int, const Ccmplx* click, int keyFlags)
{
    // The order of the two masters matters: UpdateMessage takes the first as the limit and the
    // second as the value tested.
    CFabric fabric(kMessage, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kText}))
        return nullptr;
    if (auto* text = dynamic_cast<CTextObj*>(fabric.GetCreated(0))) {
        text->SetBoxSize(0.0, 1.0);
        text->m_text = LoadResString(kNewTextText);
    }
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateMessage(CMyObj* obj)
{
    auto* text = dynamic_cast<CTextObj*>(obj);
    const CDepData* record = RecordOf(obj);
    double x = 0;
    double e = 0;
    // Both masters must give a number; if either fails, no message is shown.
    if (text == nullptr || record == nullptr || record->m_masters.GetCount() < 2 ||
        !GetListDoubleValue(FirstMaster(record), &x) || !GetListDoubleValue(MasterAt(*record, 1), &e))
        return obj;
    // Over the drawings, just above the top of the main window's client
    // area, so that it covers neither the figure nor the mouse.
    static constexpr CPoint kMessageBalloonPoint(0, -55);
    // The size of the second value counts, not its sign, and equality is not enough: with a limit
    // of 5, -6 shows the balloon and 5 does not. No earlier showing is remembered, so each update
    // that meets the condition calls it again.
    if (std::fabs(e) > x && s_messageBalloon != nullptr)
        s_messageBalloon(text->m_text, MB_ICONINFORMATION, &kMessageBalloonPoint);
    return obj;
}

CMyObj* BuildAttachToFrame(int, const Ccmplx*, int)
{
    CMyObj* rect = StageObject(0);
    CMyObj* obj = StageObject(1);
    if (rect == nullptr || obj == nullptr)
        return nullptr;
    // Binding would add a second dependence to an object already in a scheme, so the user is told
    // and nothing changes.
    if (obj->m_scheme != nullptr) {
        MessageBoxString(kAttachInSchemeText);
        return nullptr;
    }
    CVec<CVnt> none;
    if (JoinScheme(rect, obj, kAttachToFrame, &none) == nullptr)
        return nullptr;
    return UpdateAttachToFrame(obj);
}

CMyObj* UpdateAttachToFrame(CMyObj* obj)
{
    CMyObj* rect = FirstMaster(RecordOf(obj));
    if (obj == nullptr || rect == nullptr)
        return obj;
    obj->Update(false);
    // Around the rectangle's box: the object's box takes the rectangle's.
    const Ccmplx shift = rect->m_a - obj->m_a;
    // Only the m_a corners are compared: with the rectangle's at (3, 4) and the object's at (1, 1)
    // the shift is (2, 3). Corners that already agree within tolerance cause no move, so repeated
    // updates do not make the object creep.
    if (!PointsCoincide(rect->m_a, obj->m_a))
        obj->Translate(shift);
    obj->RecalcExtent();
    obj->Update(false);
    return obj;
}

// --- Data lists and formula values ------------------------------------------------------------

namespace {

// The stage of several picks (the list tools of many objects, the formula's
// dependence tool).
constexpr int kTextMultiPickStage = 6;
// The table's datum and its four summary switches, before the item pairs.
constexpr int kListTableHeadParams = 5;

// Every pick is still in the active drawing. A pick deleted since is only
// compared, never cast or read.
bool PicksAreInDocument(const CStagePicks& stage)
{
    // An empty pick list passes, so callers test for emptiness themselves.
    const CDrawingBase* doc = FindActiveDrawing();
    if (doc == nullptr)
        return false;
    const CObList& objects = doc->m_objects;
    const CObList& picks = stage.m_pickList;
    for (POSITION pos = picks.GetHeadPosition(); pos != nullptr;)
        if (objects.Find(picks.GetNext(pos)) == nullptr)
            return false;
    return true;
}

} // namespace

CMyObj* BuildListDependence(int, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CStagePicks* stage = GetCurrentStagePicks();
    // The stage type chooses the path: any stage but the multiple-pick one builds from a single
    // master through the fabric.
    if (stage == nullptr || stage->m_type != kTextMultiPickStage) {
        // The data of one object.
        CFabric fabric(kListDependence, at, keyFlags);
        CMyObj* made = fabric.BuildFromOneMaster(kListObject, false, true, nullptr);
        if (auto* list = dynamic_cast<CMyList*>(made))
            list->InitListDependence(at);
        return made;
    }
    if (stage->m_pickList.IsEmpty() || !PicksAreInDocument(*stage))
        return nullptr;
    CMyList* list = AddNewListObject(at, keyFlags);
    if (list == nullptr)
        return nullptr;
    CVec<CVnt> params;
    // The head entries come first and start at 1; the item entries from AddListParams must follow
    // them, or positions in the record would shift.
    for (int k = 0; k < kListTableHeadParams; ++k)
        params.Add(CVnt(1));
    CMyObjList distinct;
    // A copy, so the stage keeps its own numbers whatever happens to these.
    CVec<int> numbers = stage->m_pickPoints;
    AddListParams(stage->m_pickList, numbers, distinct, params);
    if (JoinSchemeMany(distinct, list, kListDependence, &params) == nullptr) {
        TakeOutOfDrawing(list);
        return nullptr;
    }
    list->InitListDependence(at);
    list->Update(false);
    return list;
}

CMyObj* BuildFormulaDependence(int, const Ccmplx*, int keyFlags)
{
    CStagePicks* stage = GetCurrentStagePicks();
    if (stage == nullptr || stage->m_type != kTextMultiPickStage || !PicksAreInDocument(*stage))
        return nullptr;
    // The formula is the stage's first pick; its arguments follow.
    const std::vector<CMyObj*> picks = ObjectListToVector(stage->m_pickList);
    auto* formula = !picks.empty() ? dynamic_cast<CFormula*>(picks.front()) : nullptr;
    // A formula alone has nothing to be evaluated at, so at least one argument is required.
    if (formula == nullptr || picks.size() < 2)
        return nullptr;
    return BuildFormulaDependenceOf(formula, std::vector<CMyObj*>(picks.begin() + 1, picks.end()), keyFlags);
}

CMyObj* BuildFormulaDependenceOf(CFormula* formula, const std::vector<CMyObj*>& args, int keyFlags)
{
    // A null anywhere among the arguments is refused before any of them is read.
    if (formula == nullptr || args.empty() || std::find(args.begin(), args.end(), nullptr) != args.end())
        return nullptr;
    const bool ctrl = (keyFlags & kCtrlFlag) != 0;
    const auto* first = dynamic_cast<const CMyList*>(args.front());
    CMyObj* last = args.back();
    CRect box(0, 0, 0, 0);
    last->GetScreenRect(&box);
    box.NormalizeRect();
    CMyList* list = AddNewListObject(DeviceToWorld(box.left, box.top), keyFlags);
    if (list == nullptr)
        return nullptr;
    CMyObjList masters;
    masters.AddTail(formula);
    CVec<CVnt> params;
    for (CMyObj* arg : args) {
        // Each master is bound once, and the parameters give each argument's position among the
        // masters, the formula being 0. Arguments A, B, A give masters formula, A, B and
        // parameters 1, 2, 1, so a repeated argument keeps its place in the order.
        int position = IndexOfObject(masters, arg);
        if (position < 0) {
            masters.AddTail(arg);
            position = masters.GetCount() - 1;
        }
        params.Add(CVnt(position));
    }
    if (JoinSchemeMany(masters, list, kFormulaDependence, &params) == nullptr) {
        TakeOutOfDrawing(list);
        return nullptr;
    }
    // Aligned twice: InitEvaluation below needs the position in m_a, and fitting the box to the
    // text can change its size, after which the list is aligned again.
    AlignObjectBelow(list, last, false, true);
    // The decimals (and the degrees) of the first argument; plain with Ctrl.
    list->m_precision = ctrl || first == nullptr ? 0 : first->m_precision;
    list->m_dmsParts = ctrl || first == nullptr ? 0 : first->m_dmsParts;
    // The degrees form is taken over only from a first argument that is a list, and not with Ctrl.
    list->InitEvaluation(list->m_a, !ctrl && first != nullptr && first->m_dms != 0 ? TRUE : FALSE);
    list->FitBoxToText();
    AlignObjectBelow(list, last, false, false);
    list->Update(false);
    return list;
}

CMyObj* UpdateFormulaDependence(CMyObj* obj)
{
    if (auto* list = dynamic_cast<CMyList*>(obj))
        list->EvaluateFormulaValue(RecordOf(obj));
    return obj;
}

// The macro list names the routines to bind, so a new routine has to be entered there to reach the
// tables.
void RegisterTextConstructions() { KVL_TEXT_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
