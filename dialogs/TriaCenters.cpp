/*
 * Reads triangle centres, one per text line as a name, a ';' and a formula, and turns the chosen
 * one into a compiled program that a tool or an existing point runs. Selecting a row fills m_name
 * and m_formula, which the compiling and binding steps read, so a selection must come before them.
 * From there the path forks: activation wraps the program in a one-stage user tool, while the spin
 * control swaps it into the selected centre point. Programs enter ProgramRegistry before they
 * compile, and the failure paths call RemoveUnusedPrograms so that one without a user does not
 * linger.
 */
#include "dialogs/TriaCenters.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "document/KorvalineDoc.h"
#include "language/Program.h"
#include "language/UserTools.h"
#include "objects/ActiveDrawing.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "view/MyTool.h"

namespace {

constexpr char kCentresCatalogueName[] = "KVL_TriangleCenters.txt";
constexpr char kCentresTemplateName[] = "KVL_trcnt.txt";
constexpr char kCentresMarker[] = "/*replace*/";
constexpr int kCentreStageCursor = 226;

const RegisteredDialogTemplate s_triaCentersTemplate(CTriaCenters::kTemplateId, "Ορισμός Κέντρων Τριγώνων", 260, 190, {
    {CTriaCenters::kListId, DialogControl::ListBox, "", 7, 7, 246, 100},
    {0, DialogControl::Static, "επιλεγμένο εργ.", 7, 112, 60, 10},
    {CTriaCenters::kNameLabel, DialogControl::Static, "", 70, 112, 183, 10},
    {0, DialogControl::Static, "Σχόλιο:", 7, 126, 60, 10},
    {CTriaCenters::kCommentLabel, DialogControl::Static, "", 70, 126, 183, 36},
    {CTriaCenters::kActivateButton, DialogControl::DefaultPushButton, "Ενεργ/ση", 7, 168, 60, 14},
    {CTriaCenters::kSpin, DialogControl::UpDown, "", 75, 168, 12, 14},
    {CTriaCenters::kBalloonsCheck, DialogControl::CheckBox, "Ασκοί βοήθειας", 95, 170, 80, 10},
    {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 193, 168, 60, 14},
});

CTriaCenters* s_triaCentersDialog = nullptr;

CString CentresFilePath(const char* name) { return GetScriptsBasicFolder() + "/" + name; }

void ReportCentresFileMissing(const CString& path)
{
    ShowMessage(LoadResString(kFileNotFoundText) + path, MB_OK | MB_ICONSTOP);
}

// The formula part of a catalogue line: after its first ';' (none: empty).
CString FormulaOfCentreLine(const CString& line)
{
    // Just the first ';' splits the line: "A;b;c" gives "b;c", which IsSplicableFormula then
    // refuses because of the second one.
    const int semicolon = line.Find(';');
    return semicolon < 0 ? CString() : line.Mid(semicolon + 1);
}

// The spin control has no entry here; its steps arrive through OnDeltaPos.
const DialogCommand kTriaCentersCommands[] = {
    {CTriaCenters::kListId, kNotifySelChange, &CTriaCenters::OnSelChange},
    {CTriaCenters::kActivateButton, kNotifyClicked, &CTriaCenters::OnActivate},
    {CTriaCenters::kBalloonsCheck, kNotifyClicked, &CTriaCenters::OnBalloons},
};

} // namespace

int CTriaCenters::s_bBalloons = 1;

CTriaCenters::CTriaCenters(QWidget* parent) : CZelDialog(kTemplateId, parent) { AnswerCommands(kTriaCentersCommands); }

CTriaCenters* GetTriangleCentresDialog() { return s_triaCentersDialog; }

void ShowTriangleCentres(QWidget* parent)
{
    CTriaCenters* dialog = ShowModelessDialog(s_triaCentersDialog, parent);
    if (dialog == nullptr)
        return;
    // The cast gives null when the active drawing is of another class or there is none; the spin
    // control then finds no centre point. This must follow ShowModelessDialog, since OnInitDialog
    // sets m_document to null.
    dialog->m_document = dynamic_cast<CKorvalineDoc*>(GetActiveDrawing());
    dialog->LoadTemplate();
}

void RunInstalledTool(int index)
{
    if (CMyTool* tool = GetUserTool(index))
        SetCurrentTool(tool);
}

bool CTriaCenters::IsSplicableFormula(const CString& formula)
{
    // Trimming is done on a copy and serves just the blank test; the formula itself is spliced
    // with its spaces.
    CString trimmed = formula;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    for (char c : {';', '{', '}', '\r', '\n'})
        if (formula.Find(c) >= 0)
            return false;
    return true;
}

BOOL CTriaCenters::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    LoadList();
    m_document = nullptr;
    m_centrePoint = nullptr;
    // Must come before UpdateData(FALSE), which copies m_balloons to the check box: SetupBalloons
    // loads it from the static choice first.
    SetupBalloons();
    if (CListBox* list = ListBoxOf(kListId))
        if (QListWidget* widget = list->GetWidget())
            QObject::connect(widget, &QListWidget::itemDoubleClicked, widget, [this] { OnActivate(); });
    UpdateData(FALSE);
    SetItemText(kNameLabel, m_name);
    return TRUE;
}

void CTriaCenters::DoDataExchange(bool save) { DDX_Check(save, kBalloonsCheck, m_balloons); }

void CTriaCenters::LoadList()
{
    CListBox* list = ListBoxOf(kListId);
    if (list == nullptr)
        return;
    list->ResetContent();
    const CString path = CentresFilePath(kCentresCatalogueName);
    CString text;
    if (!LoadDocumentText(path, text)) {
        ReportCentresFileMissing(path);
        return;
    }
    // Pairs go first: replacing single '\r' first would turn each "\r\n" into two line breaks and
    // add blank rows.
    text.Replace("\r\n", "\n");
    text.Replace('\r', '\n');
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        const CString line = text.Mid(start, end - start);
        // Steps over the line break. For "a;1\nb;2\n", 8 characters long, start goes 0, 4, 8 and
        // the loop ends, so a final line break adds no row.
        start = end + 1;
        // An empty line that ends the text is dropped. One in the middle stays as a row, disabled
        // below because its formula is empty, so the rows keep the order of the file.
        if (line.IsEmpty() && start >= text.GetLength())
            break;
        const int row = list->AddString(line);
        // A formula that is not one expression cannot go into the template.
        if (QListWidget* widget = list->GetWidget())
            if (QListWidgetItem* item = widget->item(row); item != nullptr && !IsSplicableFormula(FormulaOfCentreLine(line)))
                item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
}

void CTriaCenters::LoadTemplate()
{
    const CString path = CentresFilePath(kCentresTemplateName);
    CString text;
    if (!LoadDocumentText(path, text)) {
        // Forgets the template of an earlier showing, so a program is not built from text whose
        // file can no longer be read.
        m_template.Empty();
        ReportCentresFileMissing(path);
        return;
    }
    m_template = text;
}

void CTriaCenters::SetupBalloons()
{
    m_balloons = s_bBalloons;
    QDialog* window = GetDialog();
    if (window == nullptr)
        return;
    // The tooltip is given the address of m_balloons, a member of the same dialog as m_tooltip,
    // and not that of the static.
    m_tooltip.Create(window, &m_balloons, qobject_cast<QCheckBox*>(GetDlgItem(kBalloonsCheck)));
    m_tooltip.AddTool(GetDlgItem(kListId), 40121);
    m_tooltip.AddTool(GetDlgItem(kActivateButton), 40122);
    m_tooltip.AddTool(GetDlgItem(kSpin), 40123);
    m_tooltip.Activate(m_balloons != 0);
}

void CTriaCenters::OnBalloons()
{
    UpdateData(TRUE);
    // The static carries the choice to the next dialog, whose SetupBalloons starts from it.
    s_bBalloons = m_balloons;
    m_tooltip.Activate(m_balloons != 0);
}

void CTriaCenters::OnSelChange()
{
    CListBox* list = ListBoxOf(kListId);
    QListWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
    // Row -1 stands for no list or no current row. Passing the next test therefore proves that
    // list is not null.
    const int k = widget != nullptr ? widget->currentRow() : -1;
    if (k < 0 || k >= list->GetCount())
        return;
    m_selIndex = k;
    const CString line = list->GetText(k);
    const int semicolon = line.Find(';');
    if (semicolon >= 0) {
        m_name = line.Left(semicolon);
        m_name.Trim();
        m_formula = line.Mid(semicolon + 1);
    } else {
        // With an empty formula InstallTool beeps and installs nothing.
        m_formula.Empty();
    }
    // Reset first, so a name without '(' does not keep the number of the row chosen before.
    m_centreNumber = 0;
    const int open = m_name.Find('(');
    if (open >= 0)
        ParseInt(m_name.Mid(open + 1).GetString(), m_centreNumber);
    SetItemText(kNameLabel, m_name);
    // Works on a copy: the label shows "x, y, z" on three lines, while m_formula keeps its commas
    // for the program.
    CString comment = m_formula;
    comment.Replace("//", "\n");
    comment.Replace(",", "\n");
    SetItemText(kCommentLabel, comment);
}

CString CTriaCenters::InsertFormula() const
{
    const int marker = m_template.Find(kCentresMarker);
    if (marker < 0 || !IsSplicableFormula(m_formula))
        return m_template;
    // sizeof counts the closing null, so 1 is taken off to get the marker's 11 characters.
    const int from = marker + static_cast<int>(sizeof(kCentresMarker) - 1);
    int lineEnd = m_template.Find('\n', from);
    const int cr = m_template.Find('\r', from);
    // The nearer of '\r' and '\n' ends the line, so a "\r\n" pair survives whole after the
    // formula.
    if (cr >= 0 && (lineEnd < 0 || cr < lineEnd))
        lineEnd = cr;
    // A marker on a last line without a line break also leaves the template as it is.
    if (lineEnd < 0)
        return m_template;
    return m_template.Left(from) + " " + m_formula + m_template.Mid(lineEnd);
}

CProgram* CTriaCenters::CompileCentreProgram()
{
    CProgram* program = NewProgram(InsertFormula(), m_name);
    if (program == nullptr) {
        ErrorOutOfMemory(kCentresProgramText);
        return nullptr;
    }
    // Registered, so it lives as long as a tool or a point uses it and no
    // longer; never compiled with the process's current folder.
    ProgramRegistry.AddTail(program);
    if (!program->Compile(RunLimit::StepBudget)) {
        // The program is already in the registry but nothing uses it yet, so this call is what
        // disposes of it; the pointer must not be used afterwards.
        RemoveUnusedPrograms();
        return nullptr;
    }
    return program;
}

// Binds the last function of the program, so the centre's function has to stand last in the
// template. Null when the program has no function. The caller owns the result until a tool record
// or a point takes it.
CProgAux* CTriaCenters::MakeCentreAux(CProgram* program)
{
    const int last = program->GetFunctionCount() - 1;
    if (last < 0)
        return nullptr;
    auto* aux = new CProgAux(program, last);
    // IsCentrePoint knows its points by this kind.
    aux->m_kind = kTriangleCentreAuxKind;
    aux->m_text = m_name;
    aux->m_programName = m_name;
    if (aux->m_functionNode != nullptr)
        aux->m_functionName = aux->m_functionNode->m_name;
    return aux;
}

bool CTriaCenters::MakeTool(CProgram* program)
{
    CProgAux* aux = MakeCentreAux(program);
    const UserToolServices& services = GetUserToolServices();
    // makeStage and makeTool are both checked before a stage is made, as the tool cannot be built
    // without them; the two setters below are optional and skipped when null.
    CToolStage* stage = aux != nullptr && services.makeStage != nullptr && services.makeTool != nullptr
                            ? services.makeStage(true, kCentreStageCursor, 0)
                            : nullptr;
    if (stage == nullptr) {
        // Nothing has taken the binding yet, so it is deleted here; it may be null, which delete
        // accepts.
        delete aux;
        ErrorOutOfMemory(kNewStageText);
        return false;
    }
    // The single stage takes a triangle as its input and is given the point kind.
    CVec<int> kinds;
    kinds.Add(kTriangle);
    if (services.setAcceptedKinds != nullptr)
        services.setAcceptedKinds(stage, kinds);
    if (services.setStageKind != nullptr)
        services.setStageKind(stage, kPoint);
    CMyTool* tool = services.makeTool(m_name, &stage, 1);
    if (tool == nullptr) {
        delete aux;
        ErrorOutOfMemory(kNewStageText);
        return false;
    }
    UserToolRecord record;
    record.tool = tool;
    record.name = m_name;
    // The binding goes into the record, so from InstallUserTool on this method no longer deletes
    // it.
    record.binding = aux;
    // One empty list of values, matching the one stage of the tool.
    record.stageValues.Add(CVec<CVnt>());
    record.description = "/* " + m_formula + " */";
    InstallUserTool(record);
    return true;
}

bool CTriaCenters::InstallTool()
{
    if (!IsSplicableFormula(m_formula)) {
        MessageBeep(0);
        return false;
    }
    CProgram* program = CompileCentreProgram();
    if (program == nullptr)
        return false;
    if (!MakeTool(program)) {
        // MakeTool has deleted its binding by now, so the program is without a user and can go.
        RemoveUnusedPrograms();
        return false;
    }
    return true;
}

void CTriaCenters::OnActivate()
{
    m_centrePoint = nullptr;
    if (m_name.IsEmpty())
        return;
    // Looked up by name first, so activating the same centre again reuses its tool and compiles
    // nothing.
    int k = FindUserToolByName(m_name);
    if (k < 0) {
        if (!InstallTool())
            return;
        // Relies on InstallUserTool adding the new tool at the end of the list.
        k = GetUserToolCount() - 1;
    }
    RunInstalledTool(k);
}

CMyObj* CTriaCenters::LiveCentrePoint()
{
    // The document is tested before it is read, because the drawing may have been closed since the
    // dialog was shown. The point is then searched for among its objects and forgotten when it is
    // gone.
    if (m_centrePoint == nullptr || !CDrawingBase::IsLiveDocument(m_document) ||
        m_document->m_objects.Find(m_centrePoint) == nullptr)
        m_centrePoint = nullptr;
    return m_centrePoint;
}

bool CTriaCenters::IsCentrePoint(CMyObj* obj)
{
    if (obj == nullptr || obj->m_kind != kPoint || obj->m_scheme == nullptr || !CDrawingBase::IsLiveDocument(m_document) ||
        m_document->m_objects.Find(obj) == nullptr)
        return false;
    // The point must be recorded as a user dependence and carry a centre binding; another
    // program's point would lose its own program in the swap.
    const CDepData* record = obj->m_scheme->GetRecord(obj);
    if (record == nullptr || record->m_depKind != kUserDependence || obj->m_progAux == nullptr ||
        obj->m_progAux->m_kind != kTriangleCentreAuxKind || !obj->m_scheme->HasNoDependents(obj))
        return false;
    m_centrePoint = obj;
    return true;
}

int CTriaCenters::OnSpin(int delta)
{
    CMyObj* first = nullptr;
    // Just the head of the selection counts; further selected objects are ignored.
    if (CDrawingBase::IsLiveDocument(m_document) && !m_document->m_selection.IsEmpty())
        first = static_cast<CMyObj*>(m_document->m_selection.GetHead());
    if (first == nullptr || !IsCentrePoint(first)) {
        m_centrePoint = nullptr;
        MessageBoxString(kCentresSpinNotReadyText);
        return 0;
    }
    CListBox* list = ListBoxOf(kListId);
    QListWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
    const int count = list != nullptr ? list->GetCount() : 0;
    if (widget == nullptr || count == 0)
        return 0;
    // A positive delta goes up the list, zero or a negative one goes down.
    const int step = delta < 1 ? 1 : -1;
    int line = m_selIndex;
    // The next line that can be spliced, both ends wrapping round.
    for (int tries = 0; tries < count; ++tries) {
        // Adding count before the second % keeps the row in range: with 5 rows, row 4 plus 1 gives
        // 0, and row 0 minus 1 gives -1, then 4.
        line = ((line + step) % count + count) % count;
        if (IsSplicableFormula(FormulaOfCentreLine(list->GetText(line))))
            break;
    }
    {
        // The row change is kept silent, and OnSelChange is called directly below once the row is
        // known to be the wanted one.
        const QSignalBlocker quiet(widget);
        widget->setCurrentRow(line);
    }
    if (widget->currentRow() != line)
        return 0;
    OnSelChange();
    CProgram* program = CompileCentreProgram();
    if (program == nullptr)
        return 0;
    CProgAux* aux = MakeCentreAux(program);
    if (aux == nullptr) {
        RemoveUnusedPrograms();
        return 0;
    }
    ReplaceProgram(aux);
    return 0;
}

// Takes ownership of aux: it goes to the point, or is deleted when the point is no longer there.
void CTriaCenters::ReplaceProgram(CProgAux* aux)
{
    CMyObj* point = LiveCentrePoint();
    if (point == nullptr) {
        delete aux;
        RemoveUnusedPrograms();
        return;
    }
    point->Update(false);
    delete point->m_progAux;
    // The new binding has to be in place before the update function runs, or the point would be
    // worked out from the deleted one.
    point->m_progAux = aux;
    CMyObj* result = RunUpdateFunction(kUserDependence, point);
    // The update function may return an object, which then becomes the centre point; on null the
    // old one is kept.
    m_centrePoint = result != nullptr ? result : point;
    m_centrePoint->Update(true);
    // Runs last, when the old binding is gone, so the former program can be dropped if no tool or
    // point uses it.
    RemoveUnusedPrograms();
}

void CTriaCenters::OnDeltaPos(int id, int delta)
{
    if (id == kSpin)
        OnSpin(delta);
}
