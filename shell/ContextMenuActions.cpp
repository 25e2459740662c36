// The actions of the object context menu: the object-specific table
// (handled here whatever the object, with an effect only where it fits)
// and the general actions that open dialogs or choose tools. The menu
// offers only the actions that fit the object (ContextActionFits).
#include "platform/StringIds.h"
#include "shell/ContextMenu.h"
#include "kinds/TextConstructions.h"

#include <algorithm>

#include "core/KindIds.h"
#include "core/StandIn.h"
#include "dialogs/FunDefinitionDlg.h"
#include "dialogs/GeoLocDlg.h"
#include "dialogs/HiddenDataDlg.h"
#include "dialogs/MotionDlg.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/Implicit.h"
#include "figures/Locus.h"
#include "figures/Region.h"
#include "figures/Trans.h"
#include "kinds/CoordinateConstructions.h"
#include "kinds/DivisionRatio.h"
#include "kinds/ImageConstructions.h"
#include "kinds/KindRegistry.h"
#include "kinds/LineConstructions.h"
#include "kinds/ToolPicks.h"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/Placement.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "shell/ActiveObjects.h"
#include "shell/FrameAccessors.h"
#include "shell/MainFrame.h"
#include "textobjects/Formula.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/Motor.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/ToolTable.h"
#include "view/ViewKeyServices.h"

namespace {

// ContextMenuActionTool answers this one command for every user kind, so the command alone does
// not tell which kind was meant. The kind is kept beside it in s_pendingTransformKind.
constexpr int kPendingTransformTool = 5644;
// The tool a formula's activation selects (textobjects/Formula).
constexpr int kFormulaDependenceTool = 5642;
// The kinds that have a circumscribed circle.
constexpr int kEnclosable[] = {91, 92, 101, 102, 103, 104, 132, 133, 134, 137, 139, 141, 153, 154};

// Written only by RunGeneralAction, when the action is a user kind, and read through
// GetPendingTransformKind. Other actions leave it alone, so it still holds the last such kind
// after them.
int s_pendingTransformKind = 0;


bool IsEnclosable(const CMyObj* obj)
{
    for (int kind : kEnclosable)
        if (obj->m_kind == kind)
            return true;
    return false;
}

bool IsPicture(const CMyObj* obj)
{
    return dynamic_cast<const CPict*>(obj) != nullptr || dynamic_cast<const CMetaObj*>(obj) != nullptr;
}

bool IsSideCarrier(const CMyObj* obj) { return IsPolygonLike(obj) || IsLineKind(obj); }

// The keys are sampled at each call, so an action sees what is held when it runs. Ctrl and Shift
// together give both flags joined, neither gives 0.
int HeldKeyFlags()
{
    return (IsKeyHeld(kVirtualKeyControl) ? kCtrlFlag : 0) | (IsKeyHeld(kVirtualKeyShift) ? kShiftFlag : 0);
}

void ShowNotAvailable() { ShowMessage(CString(kNotAvailableText)); }

// The view's document comes first, and the object's own is used only without a view or when the
// view has none. The result can be null: Repaint accepts that, other users must test it.
CKorvalineDoc* DocumentOf(const CMyObj* obj, CKorvalineView* view)
{
    if (view != nullptr && view->GetDocument() != nullptr)
        return view->GetDocument();
    return obj != nullptr ? dynamic_cast<CKorvalineDoc*>(obj->m_doc) : nullptr;
}

void Repaint(CKorvalineDoc* doc)
{
    if (doc != nullptr)
        doc->UpdateAllViews(nullptr);
}

// The kind's build routine run as if a one-stage tool had picked obj at
// pointNumber, in the view the menu was opened over.
CMyObj* BuildWithObjectPicked(int buildKind, int kind, CMyObj* obj, int pointNumber, const Ccmplx& click,
                              CKorvalineView* view)
{
    const BuildFunction build = LookupBuildFunction(buildKind);
    if (build == nullptr)
        return nullptr;
    // The pick has to be a named local: it then lives until build has returned, because the return
    // expression is evaluated before the destructor runs.
    const CScopedObjectPick pick(obj, pointNumber, pointNumber, click, view);
    return build(kind, &click, HeldKeyFlags());
}

void RunImplicitAction(int action, CImplicit* curve, const Ccmplx& click, CKorvalineDoc* doc)
{
    switch (action) {
    case kUpdateManually:
        // Falls through on purpose, so switching manual update on or off also recomputes the curve
        // at once.
        curve->ToggleUpdate();
        [[fallthrough]];
    case kUpdate:
        Repaint(doc);
        curve->Recompute();
        Repaint(doc);
        return;
    case kDelete:
        Repaint(doc);
        curve->RemoveCompoAt(click);
        curve->DeleteIfEmpty(); // the curve may be gone now
        // Uses only doc, which the caller resolved before the removal. Neither curve nor the
        // object pointer it came from may be touched after DeleteIfEmpty.
        Repaint(doc);
        return;
    case kScanGlobally:
        curve->ToggleSimple();
        return;
    case kAddComponents:
        Repaint(doc);
        curve->Retrace();
        Repaint(doc);
        return;
    default:
        return;
    }
}

// Where an action kind belongs and whether it fits obj: the object-specific
// actions act only on the objects their condition names; the general ones
// open a dialog or start a tool.
enum class ActionFit { General, Fits, DoesNotFit };

// Requires a non-null obj, since several cases read m_kind; ContextActionFits and RunObjectAction
// test for null first. The kinds listed here, those in kSpecificActions and the cases of
// RunSpecificAction must stay the same set: a kind missing here counts as General and would never
// reach its case in RunSpecificAction.
ActionFit SpecificActionFit(int action, const CMyObj* obj)
{
    auto fit = [](bool holds) { return holds ? ActionFit::Fits : ActionFit::DoesNotFit; };
    switch (action) {
    case kMotor:
    case kSlope:
    case kArea:
    case kLength:
    case kPerimeter:
    case kAngleLabel:
    case kTextLabel:
    case kPointCoordinates:
    case kHidden:
    case kCopy:
        return ActionFit::Fits;
    case kExportPicture:
        // On another object the selection decides which picture is saved.
        return ActionFit::Fits;
    case kCenter:
        // Where a condition tests the class, RunSpecificAction relies on it and uses its own
        // dynamic_cast without a null check. Loosening such a condition would let a null pointer
        // be dereferenced there.
        return fit(dynamic_cast<const CCircleObj*>(obj) != nullptr && obj->m_kind == kCircle);
    case kHiddenObjects:
        return fit(dynamic_cast<const CHideCtrl*>(obj) != nullptr && obj->m_kind == kHideCtrl);
    case kLineBreak:
    case kLineBreakRemove:
        return fit(dynamic_cast<const CTextObj*>(obj) != nullptr && obj->m_kind == kText);
    case kMiddleOrtho:
    case kMiddle:
    case kGravity:
        return fit(IsSideCarrier(obj));
    case kEnclosing:
        return fit(IsEnclosable(obj));
    case kFrame:
        return fit(obj->m_kind == kText);
    case kAsymptotic:
        return fit(obj->m_kind == kHyperbola);
    case kConicFoci:
    case kConicAxes:
        return fit(IsConicKind(obj));
    case kMorePoints:
        return fit(dynamic_cast<const CConic*>(obj) != nullptr);
    case kUpdate:
    case kUpdateManually:
    case kDelete:
    case kScanGlobally:
    case kAddComponents:
        return fit(dynamic_cast<const CImplicit*>(obj) != nullptr);
    case kParameters:
        return fit(dynamic_cast<const CGeoLocus*>(obj) != nullptr || dynamic_cast<const CImplicit*>(obj) != nullptr ||
                   obj->m_kind == kCurve);
    case kSnap:
    case kStrips:
        return fit(dynamic_cast<const CPartition*>(obj) != nullptr);
    default:
        return ActionFit::General;
    }
}

// Answers only for actions that SpecificActionFit calls General. Starting needs the exact kind
// kMotor, while stopping accepts any CMotionObj.
bool GeneralActionFits(int action, const CMyObj* obj)
{
    const bool motor = dynamic_cast<const CMotionObj*>(obj) != nullptr;
    switch (action) {
    case kStart:
        return motor && obj->m_kind == kMotor;
    case kStop:
        return motor;
    case kMotionList:
        return motor && obj->m_scheme != nullptr;
    case kApplyVectorfield:
    case kTransAss:
        return IsUserKind(obj->m_kind);
    case kActivate:
        return (dynamic_cast<const CFormula*>(obj) != nullptr && obj->m_kind == kFormula) ||
               IsUserKind(obj->m_kind);
    case kData:
        return true;
    default:
        // What remains is a tool choice: a user kind fits through the pending-transformation tool,
        // another kind only when it has a command. A kind that is neither, with command 0, is not
        // offered.
        return IsUserKind(action) || GetKindCommandId(action) != 0;
    }
}

// The action kinds of the object-specific table.
constexpr int kSpecificActions[] = {
    kMotor,         kSlope,     kArea,      kLength,     kPerimeter,  kAngleLabel,      kCenter,
    kExportPicture, kTextLabel, kPointCoordinates, kHidden, kHiddenObjects, kLineBreak, kLineBreakRemove,
    kMiddleOrtho,   kMiddle,    kEnclosing, kGravity,    kFrame,      kCopy,            kAsymptotic,
    kConicFoci,     kConicAxes, kMorePoints, kUpdate,    kUpdateManually, kDelete,      kScanGlobally,
    kAddComponents, kParameters, kSnap,     kStrips,
};

// Decides from the action kind alone, so ContextMenuActionTool can use it where there is no
// object, only an object kind.
bool IsSpecificAction(int action)
{
    return std::find(std::begin(kSpecificActions), std::end(kSpecificActions), action) != std::end(kSpecificActions);
}

// The object-specific actions; false for an action kind of the general table.
// An action that does not fit obj does nothing at all.
bool RunSpecificAction(int action, CMyObj* obj, int side, int vertex, CKorvalineView* view)
{
    const ActionFit fit = SpecificActionFit(action, obj);
    // The result says whether the action is dealt with, not whether it did something. For kCenter
    // on a line the fit is DoesNotFit and the result true, so RunObjectAction stops there; a
    // General action gives false and goes on to RunGeneralAction.
    if (fit != ActionFit::Fits)
        return fit == ActionFit::DoesNotFit;
    // Without a view there is no clicked point, and the object's point 0 stands in for it.
    const Ccmplx click = view != nullptr ? view->m_contextPoint : obj->GetPoint(0);
    CKorvalineDoc* doc = DocumentOf(obj, view);
    switch (action) {
    case kMotor:
        CreatePlacedMotor();
        return true;
    case kSlope:
    case kArea:
    case kLength:
    case kPerimeter:
        BuildVariableOf(obj, side, action, click, HeldKeyFlags());
        return true;
    case kAngleLabel:
        // An angle sits at a vertex, so the vertex number goes where the measurements above pass
        // the side number.
        BuildVariableOf(obj, vertex, action, click, HeldKeyFlags());
        return true;
    case kCenter: {
        auto* circle = dynamic_cast<CCircleObj*>(obj);
        circle->m_showCentre = !circle->m_showCentre;
        Repaint(doc);
        return true;
    }
    case kExportPicture:
        if (doc == nullptr)
            return true;
        // The clicked picture is the one saved; on another object the
        // selection decides.
        if (IsPicture(obj)) {
            // OnSavePictureAs is given no object, so the selection is what tells it the picture.
            // Deselecting has to come first, or it would clear the clicked object too.
            doc->DeselectAll();
            obj->Select();
        }
        doc->OnSavePictureAs();
        return true;
    case kTextLabel:
        BuildWithObjectPicked(kTextLabel, kTextLabel, obj, side, click, view);
        return true;
    case kPointCoordinates:
        BuildPointCoordinatesOf(obj);
        return true;
    case kHidden:
        if (view != nullptr)
            HideObjectCommand(view, obj);
        else if (doc != nullptr)
            HideObjectCommand(doc, obj);
        return true;
    case kHiddenObjects:
        RunHiddenDataDialog(dynamic_cast<CHideCtrl*>(obj), view);
        return true;
    case kLineBreak:
    case kLineBreakRemove:
        // SetLineBreaks takes a device context, which only a view can supply. Without a view
        // nothing changes, yet the action still counts as handled.
        if (view != nullptr) {
            if (CDC* dc = view->GetClientDC()) {
                view->OnPrepareDC(dc);
                dynamic_cast<CTextObj*>(obj)->SetLineBreaks(action, dc);
                view->ReleaseClientDC(dc);
            }
            Repaint(doc);
        }
        return true;
    case kMiddleOrtho:
        BuildMiddleOrthoOf(obj, side);
        return true;
    case kMiddle:
        BuildMiddleOfSide(obj, side, click);
        return true;
    case kEnclosing:
    case kGravity:
    case kFrame:
    case kAsymptotic:
    case kConicFoci:
    case kConicAxes:
        // The action kind serves twice here, to look up the build routine and as the kind handed
        // to it, so a new action can join this group only if its build routine is registered under
        // its own kind.
        BuildWithObjectPicked(action, action, obj, side, click, view);
        return true;
    case kCopy:
        BuildCopyOf(obj);
        return true;
    case kMorePoints:
        dynamic_cast<CConic*>(obj)->ChangePointCount(HeldKeyFlags());
        Repaint(doc);
        return true;
    case kUpdate:
    case kUpdateManually:
    case kDelete:
    case kScanGlobally:
    case kAddComponents:
        RunImplicitAction(action, dynamic_cast<CImplicit*>(obj), click, doc);
        return true;
    case kParameters:
        // The fit test lets through three sorts of object: a CGeoLocus has its own dialog, while a
        // CImplicit and an object of kind kCurve share the function dialog.
        if (auto* locus = dynamic_cast<CGeoLocus*>(obj)) {
            if (RunGeoLocDialog(locus))
                Repaint(doc);
        } else {
            RunFunctionDefinitionDialog(doc, obj);
        }
        return true;
    case kSnap: {
        auto* partition = dynamic_cast<CPartition*>(obj);
        // Whatever nonzero value the field held becomes 0, and 0 becomes 1, so after a toggle it
        // is exactly 0 or 1.
        partition->m_snapVertices = partition->m_snapVertices != 0 ? 0 : 1;
        return true;
    }
    case kStrips: {
        auto* partition = dynamic_cast<CPartition*>(obj);
        partition->m_drawStripLines = partition->m_drawStripLines != 0 ? 0 : 1;
        Repaint(doc);
        return true;
    }
    default:
        return false;
    }
}

// The main frame's command handler is preferred; the direct call keeps the tools selectable when
// there is no main frame.
void SelectTool(int command)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->Commands().OnToolCommand(command);
    else
        SelectToolForCommand(command, false);
}

// The named cases do their work and return; every other action leaves the switch and ends as a
// tool choice. The cases repeat tests made in GeneralActionFits because RunObjectAction does not
// consult that function, so an action can arrive here that the menu would not offer.
void RunGeneralAction(int action, CMyObj* obj)
{
    auto* motor = dynamic_cast<CMotionObj*>(obj);
    switch (action) {
    case kStart:
        if (motor != nullptr && obj->m_kind == kMotor)
            motor->AttachToActiveView();
        return;
    case kStop:
        if (motor != nullptr)
            motor->StopTimer();
        return;
    case kMotionList:
        if (obj->m_scheme == nullptr) {
            ReportMotorDrivesNothing();
        } else if (motor != nullptr) {
            CMotionDlg dialog(motor);
            dialog.DoModal();
        }
        return;
    case kApplyVectorfield:
        ActivateTransform(obj, kApplyVectorfield);
        return;
    case kActivate:
        // A formula selects its dependence tool, and anything else is treated as a transformation.
        // ContextMenuActionTool makes the same split from the object's kind, so change both
        // together.
        if (auto* formula = dynamic_cast<CFormula*>(obj); formula != nullptr && obj->m_kind == kFormula)
            SelectFormulaDependenceTool(formula);
        else
            ActivateTransform(obj, kActivate);
        return;
    case kData:
        // The data dialog is reached through a hook that may be unset, in which case the user gets
        // a message.
        if (GetViewKeyServices().showObjectData != nullptr)
            GetViewKeyServices().showObjectData(obj);
        else
            ShowNotAvailable();
        return;
    case kTransAss: {
        SelectTool(kSelectionToolCommand);
        // The order of the two operands matters: BuildTransAss runs only once MakeTransformCurrent
        // has succeeded. A failure of either shows the same message.
        if (!MakeTransformCurrent(obj) || BuildTransAss(kTransAss, &obj->m_a, HeldKeyFlags()) == nullptr)
            MessageBoxString(kTransAssFailedMessage);
        return;
    }
    default:
        break;
    }
    // Stored before the tool is selected, so that GetPendingTransformKind already gives the new
    // kind when the selection takes effect.
    if (IsUserKind(action))
        s_pendingTransformKind = action;
    if (const int tool = ContextMenuActionTool(action, obj->m_kind))
        SelectTool(tool);
}

} // namespace

CMotionObj* CreatePlacedMotor()
{
    // No motor gives null, which is returned unchanged and without any placement.
    CMotionObj* motor = CreateMotor();
    if (motor != nullptr)
        AlignBelowNthListObject(motor, 2);
    return motor;
}

// Predicts the tool that RunGeneralAction ends up with, without running anything, so the two must
// agree. For example, kActivate gives 5642 on kFormula and kApplyTransformationTool on other
// kinds, and a user kind gives 5644.
int ContextMenuActionTool(int action, int objKind)
{
    if (IsSpecificAction(action))
        return 0;
    switch (action) {
    case kStart:
    case kStop:
    case kMotionList:
    case kData:
        return 0;
    case kApplyVectorfield:
        return GetKindCommandId(kApplyVectorfield);
    case kActivate:
        return objKind == kFormula ? kFormulaDependenceTool : kApplyTransformationTool;
    case kTransAss:
        return kSelectionToolCommand;
    default:
        break;
    }
    if (IsUserKind(action))
        return kPendingTransformTool;
    // The command is checked on the action kind itself before the mapping, so a kind without one
    // yields 0, which RunGeneralAction takes as no tool to select.
    return GetKindCommandId(action) != 0 ? MapActionKindToCommand(action, objKind) : 0;
}

int GetPendingTransformKind() { return s_pendingTransformKind; }

bool ContextActionFits(int action, const CMyObj* obj)
{
    if (obj == nullptr)
        return false;
    // The menu offers the export on the picture clicked: on another object
    // it would save whatever picture happens to be selected, or refuse.
    if (action == kExportPicture)
        return IsPicture(obj);
    const ActionFit fit = SpecificActionFit(action, obj);
    // A specific action is settled by its own condition, and only a General one is asked further.
    // So kCenter on a circle is accepted directly, while kData passes through GeneralActionFits.
    return fit == ActionFit::General ? GeneralActionFits(action, obj) : fit == ActionFit::Fits;
}

void RunObjectAction(int action, CMyObj* obj, int side, int vertex, CKorvalineView* view)
{
    if (obj == nullptr)
        return;
    // Specific actions end here, so the current tool is remembered only after general ones. obj is
    // not used after either call, which matters because an action may have deleted it.
    if (RunSpecificAction(action, obj, side, vertex, view))
        return;
    RunGeneralAction(action, obj);
    if (CMainFrame* frame = GetMainFrame())
        frame->Commands().RememberCurrentTool();
}
