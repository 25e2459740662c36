/*
 * Ties formulas, motors and zoom clips to the view's keys, the tool selection and the locus code
 * by means of function tables. For the key services and the locus hooks the present table is
 * fetched, its own entries are filled in and the whole is set again, so entries bound by others
 * survive. Handlers meant for one class test the object with dynamic_cast and pass over objects of
 * other classes.
 */
#include "view/ControlObjectServices.h"

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/ZoomClip.h"
#include "kinds/LocusRoutines.h"
#include "objects/ActiveDrawing.h"
#include "objects/Scheme.h"
#include "textobjects/Formula.h"
#include "textobjects/Motor.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/PickStages.h"
#include "view/ToolTable.h"
#include "view/ViewKeyServices.h"

namespace {

constexpr int kFormulaDependenceCommand = 5642;

// The formula is the first pick of the dependence tool, and one list for
// each of its parameters follows.
void SelectFormulaTool(CFormula* formula, int argCount)
{
    SelectToolForCommand(kFormulaDependenceCommand, false);
    auto* tool = dynamic_cast<CMyTool*>(s_currentTool);
    // The selection may have left no tool or another one current, so the tool is checked before
    // its stages are touched.
    if (tool == nullptr || tool->m_kind != kFormulaDependence)
        return;
    auto* stage = dynamic_cast<CToolStagePickExMany*>(tool->GetStage(0));
    if (stage == nullptr)
        return;
    stage->ResetPicks();
    // The pick lists run side by side, one entry per pick, and must agree with m_pickCount.
    stage->m_pickList.AddTail(formula);
    stage->m_pickPoints.Add(0);
    stage->m_pickSeconds.Add(0);
    stage->m_pickFlags.Add(0);
    stage->m_pickCount = 1;
    // Stage 0 holds the formula: with 2 parameters the tool has 3 stages.
    tool->m_stageCount = argCount + 1;
}

} // namespace

MotorTimerHost* MotorHostOfView(CView* view)
{
    // A null view fails this cast too and falls through to the active drawing.
    if (auto* drawingView = dynamic_cast<CKorvalineView*>(view))
        return drawingView;
    auto* doc = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing());
    return doc != nullptr ? doc->GetFirstView() : nullptr;
}

void BindControlObjectServices()
{
    ViewKeyServices keys = GetViewKeyServices();
    keys.formulaStyleKey = [](CMyObj* obj, UINT key) {
        if (auto* formula = dynamic_cast<CFormula*>(obj))
            formula->StepTextSize(key);
    };
    keys.convertTextToFormula = [](CKorvalineDoc*, CMyObj* obj) { return ConvertTextToFormula(obj); };
    keys.motorReset = [](CMyObj* obj) {
        if (auto* motor = dynamic_cast<CMotionObj*>(obj))
            ResetMovingPoints(motor->m_doc, motor);
    };
    keys.addZoomRect = [](CMyObj* obj) {
        if (auto* clip = dynamic_cast<CZoomClip*>(obj); clip != nullptr && clip->EnsureZoomRect())
            clip->Update(false);
    };
    // The pointer leads into the motor itself, so it may be used only while the motor exists.
    keys.motorLabelSize = [](CMyObj* obj) -> UINT* {
        auto* motor = dynamic_cast<CMotionObj*>(obj);
        return motor != nullptr ? &motor->m_labelStyle.m_size : nullptr;
    };
    keys.motorSetLabel = [](CMyObj* obj, const CString& text) {
        if (auto* motor = dynamic_cast<CMotionObj*>(obj))
            motor->SetLabel(text);
    };
    SetViewKeyServices(keys);
    SetFormulaToolSelector(&SelectFormulaTool);
    SetMovingPointStepper(&AdvanceMovingPoint);
    LocusHoldHooks hold = GetLocusHoldHooks();
    hold.motorRuns = &MotorRuns;
    SetLocusHoldHooks(hold);
}
