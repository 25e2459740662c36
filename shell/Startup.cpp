#include "shell/Startup.h"

#include <new>

#include "core/Bezier.h"
#include "core/Dms.h"
#include "core/FieldExpression.h"
#include "core/FileMessages.h"
#include "core/FolderTree.h"
#include "core/Interval.h"
#include "core/StandIn.h"
#include "core/KindIds.h"
#include "core/TaggedText.h"
#include "core/Tolerance.h"
#include "core/UserFolders.h"
#include "core/VntLinks.h"
#include "dialogs/AlgebraicDlg.h"
#include "dialogs/DeleteTree.h"
#include "dialogs/DocIDDlg.h"
#include "dialogs/DrawSheetDlg.h"
#include "dialogs/ExportEps.h"
#include "dialogs/FndReplace.h"
#include "dialogs/FndWrd.h"
#include "dialogs/FreqTools.h"
#include "dialogs/FunDefinitionDlg.h"
#include "dialogs/MacroList.h"
#include "dialogs/MacrosDlg.h"
#include "dialogs/SchemeSchemeDlg.h"
#include "document/DocClipboard.h"
#include "document/DocDialogHooks.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "document/ProgramGeneration.h"
#include "figures/Arc.h"
#include "figures/Axes.h"
#include "figures/Circle.h"
#include "figures/Curves.h"
#include "figures/FigureClasses.h"
#include "figures/Poly.h"
#include "figures/RegularPoly.h"
#include "figures/Trans.h"
#include "kinds/BezierRoutines.h"
#include "kinds/CircleConstructions.h"
#include "kinds/ConicConstructions.h"
#include "kinds/DivisionRatio.h"
#include "kinds/FigureDrops.h"
#include "kinds/FigureRoutines.h"
#include "kinds/ImplicitRoutines.h"
#include "kinds/KindRegistry.h"
#include "kinds/LineConstructions.h"
#include "kinds/ListRoutines.h"
#include "kinds/LocusRoutines.h"
#include "kinds/PictureRoutines.h"
#include "kinds/PointCombinations.h"
#include "kinds/PointRoutines.h"
#include "kinds/ProjectionRoutines.h"
#include "kinds/RangeZoomRoutines.h"
#include "kinds/RegionRoutines.h"
#include "kinds/ImageConstructions.h"
#include "kinds/CoordinateConstructions.h"
#include "kinds/FieldConstructions.h"
#include "kinds/ProjectiveConstructions.h"
#include "kinds/MovingConstructions.h"
#include "kinds/PascalConstructions.h"
#include "kinds/TangentConstructions.h"
#include "kinds/TextConstructions.h"
#include "kinds/TraceRoutines.h"
#include "kinds/ToolPicks.h"
#include "kinds/TransformConstructions.h"
#include "kinds/UserToolHooks.h"
#include "kinds/UserToolRoutines.h"
#include "language/BuiltinSupport.h"
#include "language/ConstructionDescription.h"
#include "language/ExecuteError.h"
#include "language/FormulaHost.h"
#include "language/LanguageTables.h"
#include "language/Program.h"
#include "language/ProgramHooks.h"
#include "language/ScrGenData.h"
#include "language/UserFunctionRunner.h"
#include "language/UserTools.h"
#include "objects/ActiveDrawing.h"
#include "objects/AutoNames.h"
#include "objects/CommandBar.h"
#include "objects/DepTree.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectNumbering.h"
#include "objects/Picking.h"
#include "objects/ProgAux.h"
#include "objects/ProgramText.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "shell/ActionCommands.h"
#include "shell/ActiveObjects.h"
#include "shell/CommandLineBar.h"
#include "shell/Folders.h"
#include "shell/FrameBindings.h"
#include "shell/FrameAccessors.h"
#include "shell/MainFrame.h"
#include "shell/PreferencesFile.h"
#include "shell/RunApplication.h"
#include "shell/PictureBindings.h"
#include "shell/ProgramBindings.h"
#include "shell/SaveAsDialog.h"
#include "shell/SettingsTable.h"
#include "shell/ValueParsers.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/Motor.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCode.h"
#include "textobjects/TextObj.h"
#include "textobjects/ToolRestrictionHook.h"
#include "textobjects/TextRotated.h"
#include "view/ProgramGenerationCommand.h"
#include "view/ViewMenus.h"
#include "shell/ContextMenu.h"
#include "view/CommandAliases.h"
#include "view/ControlObjectServices.h"
#include "view/KorvalineView.h"
#include "view/ListTools.h"
#include "view/MyTool.h"
#include "view/PickStages.h"
#include "view/PolyStages.h"
#include "view/StageCallbacks.h"
#include "view/TextCommands.h"
#include "view/ToolTable.h"
#include "view/ViewKeyServices.h"
#include "view/ViewTextMeasure.h"
#include "view/VirtualKeys.h"


namespace {

// The figure and text classes that the object model tests objects against,
// and what it asks of text objects.
void BindHigherClasses()
{
    RegisterHigherClass(HigherClass::ClosedPolygon, RUNTIME_CLASS(CPolyClos));
    RegisterHigherClass(HigherClass::MultiPoly, RUNTIME_CLASS(CMultiPoly));
    RegisterHigherClass(HigherClass::ProgramCurve, RUNTIME_CLASS(CProgMulPol));
    RegisterHigherClass(HigherClass::Arc, RUNTIME_CLASS(CArcObj));
    RegisterHigherClass(HigherClass::Bezier, RUNTIME_CLASS(CBezObj));
    RegisterHigherClass(HigherClass::Transform, RUNTIME_CLASS(CTrans));
    RegisterHigherClass(HigherClass::Text, RUNTIME_CLASS(CTextObj));
    RegisterHigherClass(HigherClass::List, RUNTIME_CLASS(CMyList));
    RegisterHigherClass(HigherClass::Control, RUNTIME_CLASS(CKvlCtrl));
    RegisterHigherClass(HigherClass::HideControl, RUNTIME_CLASS(CHideCtrl));

    TextObjectHooks text;
    text.textOf = [](const CMyObj* obj) -> const CString* {
        const auto* textObj = dynamic_cast<const CTextObj*>(obj);
        return textObj != nullptr ? &textObj->m_text : nullptr;
    };
    text.listIntValue = &GetListIntValue;
    text.setHideControlSetHidden = [](CMyObj* obj, bool hide) {
        auto* control = dynamic_cast<CHideCtrl*>(obj);
        return control != nullptr ? control->SetSetHidden(hide) : 0;
    };
    text.reapplyHiddenHideControls = &ReapplyHiddenHideCtrls;
    text.valueOf = [](CMyObj* obj) {
        auto* list = dynamic_cast<CMyList*>(obj);
        if (list == nullptr || obj->m_kind != kListObject)
            return 0.0;
        return list->ValueAt(0).GetReal();
    };
    SetTextObjectHooks(text);
}

// The program language as the tagged values, the intervals, the program
// binding record and the shapes' generated code use it.
// The program generator: its writer's precision and side files for the
// object classes, its comments switch and command 5596.
void BindProgramGeneration()
{
    SetProgramPrecisionSource([](const CScrGenData* writer) { return writer->m_precision; });
    ProgramSideFileWriters sideFiles;
    sideFiles.defineProgram = [](CScrGenData* writer, const CString& var, CProgram* program, int functionIndex,
                                 int second, CString& out) {
        return writer->WriteSetDefineProgram(var, program, functionIndex, second, out);
    };
    sideFiles.useFile = [](CScrGenData* writer, const CString& var, const CString& extension, CMyObj* obj,
                           SideFileSaver save, CString& out) { return writer->WriteUseFile(var, extension, obj, save, out); };
    SetProgramSideFileWriters(sideFiles);
    SetProgramCommentsSource([] {
        CMainFrame* frame = GetMainFrame();
        return frame == nullptr || frame->Commands().m_commentsInPrograms != 0;
    });
    SetProgramGenerationCommand([](CKorvalineDoc* doc) { GenerateProgramOfDrawing(doc); });
}

void BindProgramLanguage()
{
    BindDmsLanguageEvaluator(&EvaluateExpression);
    BindFieldEvaluator(&EvaluateExpression);
    BindIntervalLanguageRunner(&RunTextWithGlobalProgram);

    ProgramServices programs;
    programs.findOrCreate = &FindOrCreateProgram;
    programs.textsOf = [](const CProgram* program) {
        return ProgramTexts{program->m_name, program->m_text, program->m_joinedText};
    };
    programs.compile = [](CProgram* program) { return program->m_compiled || program->Compile(); };
    programs.functionNode = [](CProgram* program, int i, CString* name) {
        CFunNode* node = program->GetFunctionNode(i);
        if (node != nullptr && name != nullptr)
            *name = node->m_name;
        return node;
    };
    programs.functionName = [](const CNode* node, CString* name) {
        const auto* function = dynamic_cast<const CFunNode*>(node);
        if (function == nullptr || name == nullptr)
            return false;
        *name = function->m_name;
        return true;
    };
    programs.findFunction = [](const CProgram* program, const CString& name, int& index) {
        return program->FindFunctionByName(name, index);
    };
    programs.retain = &RetainProgram;
    programs.release = &ReleaseProgram;
    programs.execute = [](CProgram* program, const CFunNode* node) {
        CExecutor* executor = program->GetExecutor();
        if (executor == nullptr || node == nullptr)
            return;
        try {
            CVnt result;
            executor->EvaluateCall(node, nullptr, 0, result);
        } catch (CExecuteError& error) {
            CExecuteError report(error);
            report.Report();
        }
    };
    programs.compileCount = [](const CProgram* program) { return program->GetCompileCount(); };
    programs.functionCount = [](const CProgram* program) {
        return program->m_compiled ? program->GetFunctionCount() : 0;
    };
    SetProgramServices(programs);

    SetShapePointsWriter([](CScrGenData* writer, const CString& name, CShapeObj* shape, CString& text) {
        writer->WriteShapePoints(name, shape, text);
    });
    TextCodeWriters texts;
    texts.box = [](CScrGenData* writer, const CString& name, CMyObj* obj, CString& text) {
        if (writer != nullptr)
            writer->WriteSetEnclosing(name, obj, text);
    };
    texts.text = [](CScrGenData* writer, const CString& name, const CString& value, CString& text) {
        if (writer != nullptr)
            writer->WriteSetText(name, value, text);
    };
    SetTextCodeWriters(texts);
    BindProgramGeneration();
}

// The in-place editor, typing and pasting of texts, and what a text's
// tool restriction does.
void BindTextObjects()
{
    BindViewTextServices();
    BindListServices();
    SetToolRestrictionApplier([](const CString& text) {
        CStringArray lines;
        if (ParseToolRestrictionLine(text, lines) > 1)
            ApplyToolRestrictionFromText(lines, 1);
    });
}

// The active drawing, its views and the current tool, as the lower layers
// ask for them.
void BindApplication()
{
    SetActiveDrawingSource([](bool report) -> CDrawingBase* { return report ? GetActiveDrawingDoc() : FindActiveDrawingDoc(); });
    SetActiveViewDrawer(&DrawObjectInActiveView);
    SetCandidateMenu(&ChooseCandidateInView);
    SetDrawingViewCast([](CView* view) { return dynamic_cast<CKorvalineView*>(view); });
    SetViewButtonDownTest([](const CKorvalineView* view) { return view->m_bButtonDown != 0; });
    SetCurrentToolSource([]() -> CToolPicks* { return s_currentTool; });
    SetFigureFinisher(&FinishStageFigure);
    SetCommandBarNameReceiver([](const CString& name) { GetCommandLineBar().ShowNameInCommandBar(name); });
    SetCommandBarColourShower([](const CMyObj* obj) { GetCommandLineBar().ShowObjectColorInCommandBar(obj); });
    // A transformation chosen as the current one starts the tool that applies it, as the frame's commands do.
    SetToolCommandSelector([](int command) {
        if (CMainFrame* frame = GetMainFrame())
            frame->Commands().OnToolCommand(command);
        else
            SelectToolForCommand(command, false);
    });
    // Texts fitted outside painting (the labels of transformations) are measured as the drawing view shows them.
    SetViewTextMeasurer(&MeasureTextForActiveView);
    SetRegPolySettingShower([](const CString& key) { GetCommandLineBar().ShowParameterInCommandBar(key); });
    // Held keys (the F-keys of the point drops, Ctrl and Shift of the tools) as the views saw them.
    SetKeyStateSource(&IsKeyHeldInViews);
    // The stop key of long searches, with the keys waiting read first.
    SetKeyPressSource(&WasKeyPressedInViews);
    // The ini reads and writes of every layer go to the preferences file.
    BindPreferencesFile();
}

// The stages and user tools that programs make belong to the view.
void BindUserTools()
{
    UserToolServices tools;
    tools.makeStage = [](bool pick, int cursor, int flags) -> CToolStage* {
        CToolStage* stage = pick ? NewStage<CToolStagePickEx>() : new (std::nothrow) CToolStage;
        if (stage == nullptr)
            return nullptr;
        stage->m_type = pick ? kStagePickEx : kStagePlain;
        stage->m_cursor = cursor;
        stage->m_flags = flags;
        return stage;
    };
    tools.deleteStage = [](CToolStage* stage) { delete stage; };
    tools.isPickStage = [](const CToolStage* stage) { return stage->m_type == kStagePickEx; };
    tools.setAcceptedKinds = [](CToolStage* stage, const CVec<int>& kinds) { stage->m_acceptedKinds = kinds; };
    tools.setStageKind = [](CToolStage* stage, int kind) { stage->m_kind = kind; };
    tools.makeTool = [](const CString& /*name*/, CToolStage* const* stages, int count) -> CMyTool* {
        CMyTool* tool = CreateToolObject();
        if (tool == nullptr) {
            for (int i = 0; i < count; ++i)
                delete stages[i];
            return nullptr;
        }
        tool->m_kind = kUserTool;
        for (int i = 0; i < count; ++i) {
            stages[i]->m_tool = tool;
            tool->m_stages.Add(stages[i]);
        }
        tool->m_stageCount = tool->m_stages.GetCount();
        if (CToolStage* last = tool->GetStage(count - 1))
            last->m_build = LookupBuildFunction(kUserCreator);
        tool->Restart();
        return tool;
    };
    tools.deleteTool = [](CMyTool* tool) {
        if (s_currentTool == tool)
            SetCurrentTool(nullptr);
        delete tool;
    };
    SetUserToolServices(tools);
    UserToolSource source;
    source.currentBinding = []() -> CProgAux* {
        const UserToolRecord* record = FindUserToolRecord(s_currentTool);
        return record != nullptr ? record->binding : nullptr;
    };
    source.currentStageValues = []() -> const CVec<CVnt>* {
        const UserToolRecord* record = FindUserToolRecord(s_currentTool);
        if (record == nullptr || s_currentTool->m_currentStage < 0 ||
            s_currentTool->m_currentStage >= record->stageValues.GetCount())
            return nullptr;
        return &record->stageValues[s_currentTool->m_currentStage];
    };
    SetUserToolSource(source);
    RegisterUserToolRoutines();
    BindUserFunctionRunner();
}

// The routines of loci, level curves and Bezier curves, with what they
// ask of the tools and the settings.
void BindCurveRoutines()
{
    RegisterBezierRoutines();
    RegisterLocusRoutines();
    RegisterImplicitRoutines();
    BindLevelCurveDefaults(&CMyConst::s_implicitStep, &CMyConst::s_numberImplicitSteps);
    LocusHoldHooks hold;
    hold.pickMoveDrags = [](const CMyObj* point) {
        const CToolStage* stage = GetCurrentStage();
        return s_currentTool != nullptr && s_currentTool->m_kind == kPickMove && stage != nullptr &&
               point != nullptr && stage->m_object == point;
    };
    SetLocusHoldHooks(hold);
}

// Where drawing files are looked for: the user's application folder tree.
void BindDrawingFiles()
{
    DrawingFileServices files;
    files.appFolder = &GetAppFolder;
    files.findInFolderTree = &FindFileInFolderTree;
    files.showOpenError = &ShowOpenFileErrorIn;
    // Opening, bringing forward and closing drawings: bound by the application.
    SetDrawingFileServices(files);
}

// The dialogs that the view's keys, the drawing document and the text
// objects reach: the sheet keys, the coincidence study and the tool
// restriction of a text.
void BindDialogs()
{
    ViewKeyServices keys = GetViewKeyServices();
    keys.changeSheetByKey = &ChangeSheetByKey;
    keys.editDocumentTexts = &EditDocumentHeaderTexts;
    SetViewKeyServices(keys);
    SetConfirmDeleteTreeHook(&RunDeleteTreeConfirmation);
    DocumentDialogHooks documents;
    documents.showCoincidenceStudy = [](CKorvalineDoc* doc, int mode) { ShowCoincidenceStudy(doc, mode); };
    documents.drawingClosing = [](CKorvalineDoc* doc) {
        CoincidenceStudyDrawingClosing(doc);
        FindReplaceDrawingClosing(doc);
    };
    documents.runExternalProgram = &RunExternalProgramDialog;
    documents.showMacros = [] { ShowMacrosDialog(); };
    documents.showFindReplace = [](CKorvalineDoc* doc) { ShowFindReplaceDialog(doc); };
    documents.showFindWord = [] { ShowFindWordDialog(); };
    documents.describeDocument = &DescribeDocument;
    documents.defineFunction = [](CKorvalineDoc* doc, CMyObj* object) { RunFunctionDefinitionDialog(doc, object); };
    // A document's note to the user (a selection that does not fit) shows at
    // the cursor with the information icon, as the tool table's notes do.
    documents.showBalloon = [](const CString& text) { ShowBalloonMessage(text, MB_ICONINFORMATION); };
    SetMessageBalloon([](const CString& text, UINT icon, const CPoint* at) { ShowBalloonMessage(text, icon, at); });
    ViewMenuHooks menus = GetViewMenuHooks();
    menus.appendMacroItems = &AppendMacroMenuItems;
    menus.runMacro = &RunMacro;
    menus.showSchemeDialog = &ShowSchemeStructureDialog;
    SetViewMenuHooks(menus);
    BindContextMenus();
    SetDocumentDialogHooks(documents);
    SetToolRestrictionHandler(&ApplyToolRestriction);
}

// Formulas read their expressions through the language; motors start on
// the active drawing view and step their points in the recomputation.
void BindControlObjects()
{
    BindFormulaLanguage();
    BindControlObjectServices();
    SetActiveMotorHostSource([]() -> MotorTimerHost* {
        int kind = 0;
        return MotorHostOfView(GetActiveViewAndKind(&kind));
    });
}

} // namespace

void InitializeProgramTables()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    InitUserFolders();
    ComputeMachineTolerance();
    BuildBezierBasisMatrices();
    InitKindTables();
    BuildCommandAliases();
    RegisterKindClasses();
    RegisterKindFunctions();
    CKorvalineDoc::LoadDocumentHeaderStrings();
    InitDefaultSheet();
    BuildLanguageTables();
    LoadLanguageTemplates();
    InitLabelAlphabet();
    InitGreekLetterNames();
    FillKeywordTable();
    // The shape base makes shapes of another kind through the kind factory.
    SetShapeFactory(CreateObjectOfKind);
    // A shape whose kind changes is replaced in its scheme and document.
    SetObjectReplacer(ReplaceObject);
    InitCDepTreeClass();
    RegisterFigureClasses();
    RegisterTextClasses();
    RegisterFigureRoutines();
    RegisterPointRoutines();
    RegisterFigureDrops();
    RegisterLineConstructionRoutines();
    RegisterTransformConstructionRoutines();
    RegisterDivisionRatioRoutines();
    SetRatioTwoPointsBuild(&BuildRatioTwoPoints);
    RegisterCircleConstructions();
    RegisterPictureRoutines();
    RegisterTangentConstructions();
    RegisterConicConstructions();
    RegisterProjectionRoutines();
    RegisterRegionRoutines();
    RegisterPointCombinations();
    RegisterRangeZoomRoutines();
    RegisterImageConstructions();
    RegisterCoordinateConstructions();
    RegisterFieldConstructions();
    RegisterProjectiveConstructions();
    RegisterMovingConstructions();
    // A moving point's motor runs in the active view.
    // The 60 Pascal lines go behind one new hide control, hidden.
    SetHideControlMaker(&HideBehindHideCtrl);
    SetMotorViewAttacher([](CMyObj* motor) {
        if (auto* own = dynamic_cast<CMotionObj*>(motor))
            own->AttachToActiveView();
    });
    BindCurveRoutines();
    // Object values are stored by their number in the current numbering.
    BindVntObjectNumbering(&GetStoredObjectNumber);
    BindHigherClasses();
    BindProgramLanguage();
    BindProgramCurves();
    BindBuiltinRoutines();
    BindUserTools();
    BindApplication();
    BindTextObjects();
    BindPictureObjects();
    BindActionCommands();
    // The user folders and the global program: made here for the programs run before any drawing, and again,
    // as the first drawing of the run asks, when that drawing is made (making them twice changes nothing).
    InitProgramFolders();
    SetFirstDrawingHook(&InitProgramFolders);
    BindDrawingFiles();
    BindSaveAsServices();
    BindEpsExport();
    BindProgramDocuments();
    BindDialogs();
    BindControlObjects();
}
