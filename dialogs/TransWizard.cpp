/*
 * Runs a modeless three-tab wizard on the active drawing's transformations: page 1 lists them with
 * their data and activates one, page 2 defines one by kind, page 3 builds one from a program's
 * function. CTransWizard holds the three page objects and makes each page's dialog when its tab is
 * first shown. Page 1's row and page 3's program are statics, so they outlast a closed wizard. The
 * window and the wizard object can each be destroyed first, so each cuts the link before it
 * deletes the other.
 */
#include "dialogs/TransWizard.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/StandIn.h"
#include "dialogs/ListCtrl.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "kinds/ImageConstructions.h"
#include "kinds/KindRegistry.h"
#include "kinds/TransformConstructions.h"
#include "language/Program.h"
#include "objects/ActiveDrawing.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// Each page is a dialog of its own, so one id can stand for different controls on different pages.
constexpr int kWizardListId = 3237;      // page 1: transformations; 2: kinds; 3: programs
constexpr int kWizardDataId = 3239;      // page 1: the data; page 3: map functions
constexpr int kWizardTestListId = 3238;  // page 3: test functions
constexpr int kWizardActivateId = 3273;
constexpr int kWizardKindTextId = 3200;
// The first of four consecutive ids, 3111 to 3114; page 2 reaches the fields by adding 0 to 3.
constexpr int kWizardFirstFieldId = 3111;
constexpr int kWizardDefineId = 3220;
constexpr int kWizardConfirmTestId = 3221;
constexpr int kWizardMapNameId = 3201;
constexpr int kWizardTestNameId = 3205;
constexpr int kWizardFunctionExtent = 1024;

// IDCANCEL does not close the sheet on this page: CTransDlg has its own OnCancel, which starts the
// tool for associations.
const RegisteredDialogTemplate s_transDlgTemplate(CTransDlg::kTemplateId, "Διαθέσιμοι Μετασχηματισμοί", 300, 200, {
    {kWizardListId, DialogControl::ListBox, "", 7, 7, 110, 160},
    {kWizardDataId, DialogControl::ListCtrl, "", 123, 7, 170, 160},
    {kWizardActivateId, DialogControl::PushButton, "Ενεργοποίηση επιλ.", 7, 176, 110, 14},
    {IDCANCEL, DialogControl::PushButton, "Δημιουργία Συσχ/νων", 123, 176, 110, 14},
});

// The text of the static control is a placeholder, replaced by ShowKindLabel when the page is
// initialised.
const RegisteredDialogTemplate s_transCreateDlgTemplate(CTransCreateDlg::kTemplateId,
                                                        "Ορισμός Μετασχηματισμών", 300, 200, {
    {kWizardListId, DialogControl::ListBox, "", 7, 7, 110, 160},
    {kWizardKindTextId, DialogControl::Static, "Κέντρο\n\nΛόγος\n\nΜιγαδικός\n\nΑριθμός", 123, 7, 80, 160},
    {kWizardFirstFieldId, DialogControl::Edit, "", 208, 20, 85, 13},
    {kWizardFirstFieldId + 1, DialogControl::Edit, "", 208, 46, 85, 13},
    {kWizardFirstFieldId + 2, DialogControl::Edit, "", 208, 72, 85, 13},
    {kWizardFirstFieldId + 3, DialogControl::Edit, "", 208, 98, 85, 13},
    {kWizardDefineId, DialogControl::PushButton, "Όρισε Μετασχηματισμό", 7, 176, 110, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 208, 176, 85, 14},
});

const RegisteredDialogTemplate s_tranScriptDlgTemplate(CTranScriptDlg::kTemplateId, "Δημιουργία από σκριπτ", 300, 200, {
    {kWizardListId, DialogControl::ListBox, "", 7, 7, 90, 150},
    {kWizardDataId, DialogControl::ListBox, "", 103, 7, 190, 60},
    {kWizardMapNameId, DialogControl::Static, "", 103, 70, 190, 10},
    {kWizardTestListId, DialogControl::ListBox, "", 103, 84, 190, 50},
    {kWizardTestNameId, DialogControl::Static, "", 103, 137, 190, 10},
    {0, DialogControl::Static, "int  IsSingular( point z ) ... στο επιλεγμ. ", 103, 149, 190, 10},
    {kWizardConfirmTestId, DialogControl::PushButton, "Επιλ. συνάρτ. Ελέγχου", 103, 162, 95, 14},
    {kWizardDefineId, DialogControl::PushButton, "Ορισμός Μετασχημ.", 7, 176, 90, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 208, 176, 85, 14},
});

// The one open wizard. It is cleared as soon as closing begins, before the object itself is gone.
CTransWizard* s_transWizard = nullptr;

// A missing list and a list without a current row both give -1, so a caller that has seen row >= 0
// may use the list without another null test.
int SelectedWizardRow(CListBox* list)
{
    QListWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
    return widget != nullptr ? widget->currentRow() : -1;
}

// Selects the row without the notification; the caller runs the handler.
void SelectWizardRow(CListBox* list, int row)
{
    QListWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
    if (widget == nullptr)
        return;
    // Row -1 leaves the list without a current row; the set-up of pages 2 and 3 passes it when no
    // row fits.
    const QSignalBlocker quiet(widget);
    widget->setCurrentRow(row);
}

// The text after the line's first tab and before its first '('; a line
// without a tab ("point Turn( point z )") gives the word before the '('.
CString FunctionNameOfLine(const CString& line)
{
    CString name = line;
    const int tab = name.Find('\t');
    if (tab >= 0)
        name = name.Mid(tab + 1);
    const int paren = name.Find('(');
    if (paren >= 0)
        name = name.Left(paren);
    // Trimmed before the last blank is sought: in "point Turn (" a blank left behind the name
    // would be found as the last one and the result would be empty.
    name.Trim();
    const int blank = name.ReverseFind(' ');
    if (tab < 0 && blank >= 0)
        name = name.Mid(blank + 1);
    return name;
}

void RepaintActiveDrawing()
{
    // Quietly: the wizard also closes over a program or after the last
    // drawing, as the main window goes.
    if (auto* doc = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing()))
        doc->UpdateAllViews(nullptr);
}

// One kind with the texts of its four fields and the string id of its description. An empty text
// clears the field, and description 0 means no description.
struct WizardDefaults {
    int kind;
    const char* texts[4];
    UINT description;
};
// The translation's first text is the vector its builder makes.
constexpr WizardDefaults kWizardDefaults[] = {
    {kReflexion, {"0.0, 0.0", "1.0, 0.0", "", ""}, 965},
    {kTranslation, {"1.0, 0.0", "", "", ""}, 969},
    {kRotation, {"0.0, 0.0", "pi/2", "", ""}, 966},
    {kSymmetry, {"0.0, 0.0", "", "", ""}, 968},
    {kHomothety, {"0.0, 0.0", "0.5", "", ""}, 962},
    {kInversion, {"0.0, 0.0", "1.0", "", ""}, 963},
    {kMoebius, {"0.0, 0.0", "1.0, 0.0", "1.0, 1.0", "0.0, 1.0"}, 964},
    {kSimilarity, {"0.0, 0.0", "pi/2", "1.5", ""}, 967},
    {kHomography, {"1.0, 0.0, 0.0", "0.0, 1.0, 0.0", "0.0, 0.0, 1.0", ""}, 961},
};
// Used for a kind the table above does not hold. Its kind 0 is not looked at by the callers, which
// keep their own.
constexpr WizardDefaults kOtherKindDefaults = {0, {"1.0, 0.0, 0.0", "0.0, 1.0, 0.0", "0.0, 0.0, 1.0", ""}, 0};

// The result refers to constant tables, so callers may hold on to the reference.
const WizardDefaults& DefaultsOfKind(int kind)
{
    for (const WizardDefaults& d : kWizardDefaults)
        if (d.kind == kind)
            return d;
    return kOtherKindDefaults;
}

CString FormatWizardValue(const CVnt& value, CString& type)
{
    CString text;
    switch (value.GetType()) {
    case vntInt:
        type = "int";
        text.Format(" %d  ", value.GetInt());
        break;
    case vntDouble:
        type = "double";
        text.Format(" %.*f", 6, value.GetDouble());
        break;
    case vntPoint:
        type = "point";
        text.Format(" (%.*f, %.*f)", 10, value.GetPoint().x, 10, value.GetPoint().y);
        break;
    case vntObject: {
        type = "shape";
        // A shape is shown by its kind number, and a null object as 0.
        const CMyObj* obj = value.GetObject();
        text.Format(" %d", obj != nullptr ? obj->m_kind : 0);
        break;
    }
    default:
        type.Empty();
        break;
    }
    return text;
}

void AddWizardRow(CListCtrl& list, const CString& label, const CString& value)
{
    // The current item count is the index behind the last row, so the row is appended.
    const CString texts[2] = {label, value};
    InsertListRow(&list, list.GetItemCount(), texts);
}

void AddWizardValueRows(CListCtrl& list, const CVec<CVnt>& values)
{
    for (int i = 0; i < values.GetCount(); ++i) {
        CString type;
        const CString text = FormatWizardValue(values[i], type);
        AddWizardRow(list, type, text);
    }
}

const DialogCommand kTransPageCommands[] = {
    {kWizardListId, kNotifySelChange, &CTransDlg::OnSelectTransform},
    {kWizardActivateId, kNotifyClicked, &CTransDlg::OnActivate},
};

const DialogCommand kCreatePageCommands[] = {
    {kWizardListId, kNotifySelChange, &CTransCreateDlg::OnSelectKind},
    {kWizardDefineId, kNotifyClicked, &CTransCreateDlg::OnDefine},
};

const DialogCommand kScriptPageCommands[] = {
    {kWizardListId, kNotifySelChange, &CTranScriptDlg::OnSelectProgram},
    {kWizardDataId, kNotifySelChange, &CTranScriptDlg::OnSelectTransformFunction},
    {kWizardTestListId, kNotifySelChange, &CTranScriptDlg::OnSelectTestFunction},
    {kWizardConfirmTestId, kNotifyClicked, &CTranScriptDlg::OnConfirmTest},
    {kWizardDefineId, kNotifyClicked, &CTranScriptDlg::OnDefine},
};

} // namespace

// Pages that do not override this close the whole sheet. The page's handler can finish, because
// Close puts off deleting the window.
void CTransWizardPage::OnCancel()
{
    if (m_sheet != nullptr)
        m_sheet->Close();
}

// --- Page 1 ----------------------------------------------------------------------

int CTransDlg::s_selected = 0;

CTransDlg::CTransDlg(CTransWizard* sheet) : CTransWizardPage(kTemplateId, sheet) { AnswerCommands(kTransPageCommands); }

BOOL CTransDlg::OnInitDialog()
{
    // The base call comes first, since the controls looked up below have to exist.
    CZelDialog::OnInitDialog();
    // Kinds that page 2 leaves out of its list. The list is static, so it is filled once per run.
    // Page 2 reads it when its dialog is made, which relies on the sheet making page 1 first.
    if (CTransCreateDlg::s_excludedKinds.IsEmpty())
        for (int kind : {2013, 2014, 2015, 2016, 2017, 2008, 2009, 2201})
            CTransCreateDlg::s_excludedKinds.Add(kind);
    if (auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kWizardDataId))) {
        CListCtrl list(tree);
        // The second column takes the remainder, so an odd width is used up: 171 gives 85 and 86.
        const int width = tree->viewport()->width();
        list.InsertColumn(0, CString(), width / 2);
        list.InsertColumn(1, CString(), width - width / 2);
    }
    // Called by hand because OnPageChanged returns right after making a page and calls OnSetActive
    // only on later visits.
    OnSetActive();
    return TRUE;
}

// Collects the transformations afresh at each showing, so those defined on the other pages appear.
// The vector is filled first, then the rows, then the row is chosen, because s_selected indexes
// both the vector and the list.
void CTransDlg::OnSetActive()
{
    CObList transforms;
    CollectTransforms(transforms);
    m_transforms.clear();
    for (const CMyObj* obj : ObjectListToVector(transforms))
        m_transforms.push_back(obj);
    FillTransformList();
    CListBox* list = ListBoxOf(kWizardListId);
    if (list == nullptr)
        return;
    // The row may come from an earlier showing with more entries: 4 with three rows left goes back
    // to 0. With an empty list 0 is kept, and SelectedTransform then returns null.
    if (list->GetCount() == 0 || s_selected >= list->GetCount() || s_selected < 0)
        s_selected = 0;
    // The selection is made quietly, so the old data is cleared and the new data shown by hand
    // below.
    SelectWizardRow(list, s_selected);
    if (auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kWizardDataId)))
        CListCtrl(tree).DeleteAllItems();
    ShowTransformData(s_selected);
}

// Rows are added in the order of m_transforms. Row number and vector index must stay equal, since
// SelectedTransform uses the selected row as an index into the vector.
void CTransDlg::FillTransformList()
{
    CListBox* list = ListBoxOf(kWizardListId);
    if (list == nullptr)
        return;
    EnableItem(kWizardListId, true);
    list->ResetContent();
    int row = 0;
    for (const CMyObj* obj : m_transforms) {
        CString name;
        obj->GetKindName(name);
        list->AddString(name);
        list->SetItemData(row++, reinterpret_cast<DWORD_PTR>(obj));
    }
}

CMyObj* CTransDlg::SelectedTransform() const
{
    if (s_selected < 0 || s_selected >= static_cast<int>(m_transforms.size()))
        return nullptr;
    // A drawing closed or an object deleted since the page was filled: the
    // pointer is only compared, never followed, until it is found alive.
    const CMyObj* listed = m_transforms[static_cast<size_t>(s_selected)];
    const CDrawingBase* doc = GetActiveDrawing();
    if (doc == nullptr)
        return nullptr;
    // Only the active drawing is searched, so a row listed from another drawing also gives null
    // once the active drawing has changed.
    for (CMyObj* live : ObjectListToVector(doc->m_objects))
        if (live == listed)
            return live;
    return nullptr;
}

void CTransDlg::OnSelectTransform()
{
    const int row = SelectedWizardRow(ListBoxOf(kWizardListId));
    // Without a current row the last choice and the data shown for it stay.
    if (row < 0)
        return;
    s_selected = row;
    if (auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kWizardDataId)))
        CListCtrl(tree).DeleteAllItems();
    ShowTransformData(row);
}

// The argument is not used: the object comes from s_selected, which must be set before the call.
// Rows are appended, so callers clear the table first.
void CTransDlg::ShowTransformData(int /*index*/)
{
    auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kWizardDataId));
    CMyObj* obj = SelectedTransform();
    // An object that is gone leaves the table empty, as the callers cleared it.
    if (tree == nullptr || obj == nullptr)
        return;
    CListCtrl list(tree);
    CString value;
    value.Format(" %d  ", s_selected);
    AddWizardRow(list, "Transform-ID:", value);
    CString kindName;
    obj->GetKindName(kindName);
    AddWizardRow(list, "Transform-Kind:", kindName);
    // Only an object with a record in its scheme gets the rows on masters and on the record's
    // parameters.
    if (obj->m_scheme != nullptr) {
        if (const CDepData* record = obj->m_scheme->GetRecord(obj)) {
            value.Format(" %d  ", record->m_masters.GetCount());
            AddWizardRow(list, "(Dependent) Nr of masters:", value);
            value.Format(" %d  ", record->m_params.GetCount());
            AddWizardRow(list, "Nr of parameters:", value);
            AddWizardValueRows(list, record->m_params);
        }
    }
    // These are the parameters kept in the transformation itself, apart from those in the record
    // above. An object with both shows two "Nr of parameters:" groups.
    auto* trans = dynamic_cast<CTrans*>(obj);
    if (trans != nullptr && !trans->m_params.IsEmpty()) {
        value.Format(" %d  ", trans->m_params.GetCount());
        AddWizardRow(list, "Nr of parameters:", value);
        AddWizardValueRows(list, trans->m_params);
    }
    // A script transformation takes its map from a program's function, so no matrix is shown for
    // it.
    if (trans != nullptr && dynamic_cast<CTranScript*>(obj) == nullptr) {
        AddWizardRow(list, "Matrix:", CString());
        const TMatrix<double>& m = trans->m_matrix;
        for (int r = 0; r < 3; ++r) {
            CString label, entries;
            label.Format("row-%d: ", r + 1);
            // The bounds are tested for each entry, so a smaller matrix still gives three rows:
            // with 2 by 2, rows 1 and 2 have two entries and row 3 has none.
            for (int c = 0; r < m.GetRows() && c < m.GetCols(); ++c) {
                CString entry;
                entry.Format("  %.*f", 3, m(r, c));
                entries += entry;
            }
            AddWizardRow(list, label, entries);
        }
    }
}

void CTransDlg::OnActivate()
{
    // Looked up again at the click, as the object may have been deleted since the row was filled.
    CMyObj* obj = SelectedTransform();
    if (obj == nullptr)
        return;
    ActivateTransform(obj, obj->m_kind);
}

// Overrides the closing done by the other pages. The tool for associations needs a current
// transformation, so without one only a message appears and the sheet stays open.
void CTransDlg::OnCancel()
{
    CDrawingBase* doc = GetActiveDrawing();
    if (doc == nullptr || doc->GetCurrentTrans() == nullptr) {
        MessageBoxString(kNoCurrentTransformText);
        return;
    }
    const Ccmplx origin;
    BuildTransAss(kTransAss, &origin, 0);
}

// --- Page 2 ----------------------------------------------------------------------

CVec<int> CTransCreateDlg::s_excludedKinds;

CTransCreateDlg::CTransCreateDlg(CTransWizard* sheet) : CTransWizardPage(kTemplateId, sheet)
{
    AnswerCommands(kCreatePageCommands);
}

BOOL CTransCreateDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    CListBox* list = ListBoxOf(kWizardListId);
    if (list != nullptr) {
        list->ResetContent();
        // Stays -1 when homothety is excluded or not registered; then no row is selected.
        int homothetyRow = -1;
        for (int i = 0; i < s_transformKinds.GetCount(); ++i) {
            const int kind = s_transformKinds[i];
            bool excluded = false;
            for (int k = 0; k < s_excludedKinds.GetCount(); ++k)
                excluded = excluded || s_excludedKinds[k] == kind;
            if (excluded)
                continue;
            CString name;
            GetKindGreekName(kind, name);
            const int row = list->AddString(name);
            // The kind travels with the row, because skipped kinds make the row number differ from
            // the index in s_transformKinds.
            list->SetItemData(row, static_cast<DWORD_PTR>(kind));
            if (kind == kHomothety)
                homothetyRow = row;
        }
        SelectWizardRow(list, homothetyRow);
    }
    // Set by hand, since the quiet selection above does not run OnSelectKind.
    m_kind = kHomothety;
    // The fields are for display: they stay disabled, and OnDefine calls its builder without
    // arguments.
    for (int i = 0; i < 4; ++i)
        EnableItem(kWizardFirstFieldId + i, false);
    ShowKindLabel(kHomothety);
    ShowDefaultTexts();
    return TRUE;
}

// Item data gives the kind of the row. Without a current row the kind stays as it was and only its
// texts are written again.
void CTransCreateDlg::OnSelectKind()
{
    CListBox* list = ListBoxOf(kWizardListId);
    const int row = SelectedWizardRow(list);
    if (row >= 0) {
        m_kind = static_cast<int>(list->GetItemData(row));
        ShowKindLabel(m_kind);
    }
    ShowDefaultTexts();
}

void CTransCreateDlg::ShowKindLabel(int kind)
{
    CString text;
    GetKindGreekName(kind, text);
    const UINT description = DefaultsOfKind(kind).description;
    if (description != 0)
        text += LoadResString(description);
    SetItemText(kWizardKindTextId, text);
}

// All four fields are written, empty texts included, so a change from kMoebius with four texts to
// kSymmetry with one clears the other three.
void CTransCreateDlg::ShowDefaultTexts()
{
    const WizardDefaults& d = DefaultsOfKind(m_kind);
    for (int i = 0; i < 4; ++i)
        SetItemText(kWizardFirstFieldId + i, CString(d.texts[i]));
}

void CTransCreateDlg::OnDefine()
{
    // The builders share one signature, so the switch only picks a pointer. A listed kind without
    // a case leaves it null and gets the message below; a kind added to the registry needs a case
    // here to be definable.
    CMyObj* (*define)() = nullptr;
    switch (m_kind) {
    case kReflexion: define = &DefineReflexion; break;
    case kTranslation: define = &DefineTranslation; break;
    case kRotation: define = &DefineRotation; break;
    case kSymmetry: define = &DefineSymmetry; break;
    case kHomothety: define = &DefineHomothety; break;
    case kHomography: define = &DefineHomography; break;
    case kInversion: define = &DefineInversion; break;
    case kMoebius: define = &DefineMoebius; break;
    case kSimilarity: define = &DefineSimilarity; break;
    default: break;
    }
    if (define == nullptr) {
        CString name;
        GetKindGreekName(m_kind, name);
        ShowMessage(name + CString(": ο οδηγός δεν ορίζει μετασχηματισμό αυτού του είδους."),
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The result is not looked at, so the views are repainted whether or not the builder made an
    // object.
    define();
    RepaintActiveDrawing();
}

// --- Page 3 ----------------------------------------------------------------------

CVec<int> CTranScriptDlg::s_transformSignature;
CVec<int> CTranScriptDlg::s_testSignature;
// The chosen program, kept alive by a reference held here. Change it through ChooseProgram, which
// keeps retain and release in balance.
CProgram* CTranScriptDlg::s_program = nullptr;
int CTranScriptDlg::s_programIndex = 0;
int CTranScriptDlg::s_programCount = 0;
// Node and index name the same function, the index being its place in the program's node table.
// Null and -1 together mean none is chosen, so the two must be changed together.
const CNode* CTranScriptDlg::s_transformNode = nullptr;
int CTranScriptDlg::s_transformIndex = -1;
// The confirmed test function. The one merely selected in the list is in m_testNode and
// m_testIndex until OnConfirmTest copies it here.
const CNode* CTranScriptDlg::s_testNode = nullptr;
int CTranScriptDlg::s_testIndex = -1;

CTranScriptDlg::CTranScriptDlg(CTransWizard* sheet) : CTransWizardPage(kTemplateId, sheet)
{
    AnswerCommands(kScriptPageCommands);
}

// Passing null gives up the held program. The early return keeps a repeated choice from taking a
// second reference, and s_program is switched before the release, so it does not point at a
// program whose last reference may just have gone.
void CTranScriptDlg::ChooseProgram(CProgram* program)
{
    if (program == s_program)
        return;
    if (program != nullptr)
        RetainProgram(program);
    CProgram* old = s_program;
    s_program = program;
    if (old != nullptr)
        ReleaseProgram(old);
}

BOOL CTranScriptDlg::OnInitDialog()
{
    // A signature lists the result type first, then the parameters: a map is point f(point), a
    // test is int f(point). The vectors are static, so they are emptied first; otherwise a second
    // wizard would append to them and look for longer signatures.
    s_transformSignature.RemoveAll();
    s_transformSignature.Add(vntPoint);
    s_transformSignature.Add(vntPoint);
    s_testSignature.RemoveAll();
    s_testSignature.Add(vntInt);
    s_testSignature.Add(vntPoint);
    CZelDialog::OnInitDialog();
    if (CListBox* maps = ListBoxOf(kWizardDataId))
        maps->SetHorizontalExtent(kWizardFunctionExtent);
    if (CListBox* tests = ListBoxOf(kWizardTestListId))
        tests->SetHorizontalExtent(kWizardFunctionExtent);
    CListBox* list = ListBoxOf(kWizardListId);
    if (list == nullptr)
        return TRUE;
    list->ResetContent();
    int chosenRow = -1;
    // The first null program ends the loop. Programs without a map function are skipped, so a row
    // is not the program's place in the registry, and the pointer is kept as item data.
    for (int i = 0; CProgram* program = GetProgramAt(i); ++i) {
        if (!program->HasFunctionWithSignature(s_transformSignature))
            continue;
        const int row = list->AddString(program->m_name);
        list->SetItemData(row, reinterpret_cast<DWORD_PTR>(program));
        if (program == s_program)
            chosenRow = row;
    }
    // Set before OnSelectProgram runs, which accepts only rows below this count.
    s_programCount = list->GetCount();
    // The chosen program by itself, wherever the registry now lists it.
    if (chosenRow >= 0)
        s_programIndex = chosenRow;
    // A remembered row beyond the list, such as 3 with two programs left, selects nothing.
    SelectWizardRow(list, s_programIndex < s_programCount ? s_programIndex : -1);
    // The quiet selection sends no notification, so the function lists are filled by this direct
    // call.
    OnSelectProgram();
    // A click on the line already shown chooses it again, as a change does.
    if (QListWidget* widget = list->GetWidget())
        QObject::connect(widget, &QListWidget::itemClicked, widget, [this] { OnSelectProgram(); });
    EnableItem(kWizardConfirmTestId, false);
    return TRUE;
}

void CTranScriptDlg::OnSelectProgram()
{
    // The old choice is dropped before any return: the nodes belong to the program that
    // ChooseProgram may release below. OnDefine then finds index -1 and makes nothing until a
    // function is chosen.
    s_testNode = nullptr;
    s_testIndex = -1;
    s_transformNode = nullptr;
    s_transformIndex = -1;
    CListBox* list = ListBoxOf(kWizardListId);
    const int row = SelectedWizardRow(list);
    if (row < 0)
        return;
    if (row < s_programCount) {
        s_programIndex = row;
        ChooseProgram(reinterpret_cast<CProgram*>(list->GetItemData(row)));
    }
    CListBox* maps = ListBoxOf(kWizardDataId);
    CListBox* tests = ListBoxOf(kWizardTestListId);
    // The program chosen earlier can still be null here, and then there is nothing to list.
    if (maps == nullptr || tests == nullptr || s_program == nullptr)
        return;
    maps->ResetContent();
    if (s_program->ListFunctionsWithSignature(maps, s_transformSignature, "No Transforms in prog: ") > 0) {
        // Chosen quietly, then passed to the handler, so the first function is taken at once and
        // its name shown.
        SelectWizardRow(maps, 0);
        OnSelectTransformFunction();
    } else {
        SetItemText(kWizardMapNameId, "No Transforms");
    }
    // Cleared before the list is filled, so a program without tests does not leave the last
    // program's test to be confirmed.
    m_testNode = nullptr;
    m_testIndex = -1;
    tests->ResetContent();
    if (s_program->ListFunctionsWithSignature(tests, s_testSignature, "No test-functions in prog: ") > 0) {
        // The first test is only selected here; it counts for OnDefine once the button has
        // confirmed it.
        SelectWizardRow(tests, 0);
        OnSelectTestFunction();
        EnableItem(kWizardConfirmTestId, true);
    } else {
        EnableItem(kWizardConfirmTestId, false);
        SetItemText(kWizardTestNameId, "No test-functions");
    }
}

namespace {

// The function of the selected line of list: its number (the line's item
// data) and node; false when no function line is selected.
bool SelectedWizardFunction(CListBox* list, const CVec<int>& signature, int& index, const CNode*& node)
{
    const int row = SelectedWizardRow(list);
    CProgram* program = CTranScriptDlg::s_program;
    if (row < 0 || program == nullptr)
        return false;
    // The item data is checked against the node table and the node against the signature, so a
    // line that names no suitable function is turned down even when its number is a valid index.
    const int nodeIndex = static_cast<int>(list->GetItemData(row));
    const CNode* found = nodeIndex >= 0 && nodeIndex < program->m_tables.m_nodes.GetCount()
                             ? program->m_tables.m_nodes.GetAt(nodeIndex)
                             : nullptr;
    if (found == nullptr || !found->HasSignature(signature))
        return false;
    index = nodeIndex;
    node = found;
    return true;
}

} // namespace

// Serves both function lists, with the variables to fill passed in by the caller. Index and node
// change only when the selected line passes the checks; otherwise the label shows the text given
// as none.
void CTranScriptDlg::ShowSelectedFunction(int listId, int labelId, const char* none, const CVec<int>& signature,
                                          int& index, const CNode*& node)
{
    CListBox* list = ListBoxOf(listId);
    if (!SelectedWizardFunction(list, signature, index, node)) {
        SetItemText(labelId, none);
        return;
    }
    SetItemText(labelId, FunctionNameOfLine(list->GetText(SelectedWizardRow(list))));
}

void CTranScriptDlg::OnSelectTransformFunction()
{
    // The map goes straight into the statics that OnDefine reads, without a confirming step.
    ShowSelectedFunction(kWizardDataId, kWizardMapNameId, "NoTransforms", s_transformSignature, s_transformIndex,
                         s_transformNode);
}

void CTranScriptDlg::OnSelectTestFunction()
{
    // The test goes into the page's own members, so moving through the list does not change the
    // confirmed test.
    ShowSelectedFunction(kWizardTestListId, kWizardTestNameId, "No test-function", s_testSignature, m_testIndex,
                         m_testNode);
}

void CTranScriptDlg::OnConfirmTest()
{
    s_testIndex = m_testIndex;
    s_testNode = m_testNode;
}

void CTranScriptDlg::OnDefine()
{
    CDrawingBase* doc = GetActiveDrawing();
    if (doc == nullptr) {
        MessageBoxString(kNoDrawingForProgramText);
        return;
    }
    // Without a program or a chosen map nothing happens, and no message is shown.
    if (s_program == nullptr || s_transformIndex < 0)
        return;
    // The question comes only when no test is confirmed. OK goes on with a null test node and
    // index -1, anything else stops.
    if (s_testIndex < 0 && ShowMessage(LoadResString(kNoTestFunctionQuestion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    CTranScript* map = CreateScriptTransform(s_program, s_transformNode, s_transformIndex, s_testNode, s_testIndex);
    if (map == nullptr)
        return;
    // The map has to be in the document before the repaint, or the views would be drawn without
    // it.
    map->AddToDocument();
    RepaintActiveDrawing();
}

// --- The sheet -------------------------------------------------------------------

namespace {

// The sheet's window: closing it, Esc and its OK and Cancel close the
// wizard; when the window goes (closed, or with its parent) the wizard
// object goes with it, before the pages' windows inside it.
class TransWizardWindow : public QDialog {
public:
    TransWizardWindow(CTransWizard* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    ~TransWizardWindow() override
    {
        // The order matters. The link is copied and cleared, and the wizard is detached before it
        // is deleted; otherwise its destructor would still find this window and delete it a second
        // time.
        CTransWizard* owner = m_owner;
        m_owner = nullptr;
        if (s_transWizard == owner)
            s_transWizard = nullptr;
        if (owner != nullptr)
            owner->DetachWindow();
        delete owner;
    }
    // Called by the wizard's destructor, so that the window's end does not delete the wizard
    // again.
    void Forget() { m_owner = nullptr; }
    // Esc arrives here through QDialog. The base version is not called, as Close hides the window
    // itself.
    void reject() override
    {
        if (m_owner != nullptr)
            m_owner->Close();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event stops Qt from closing the window by itself; Close hides it and
        // schedules its deletion.
        event->ignore();
        if (m_owner != nullptr)
            m_owner->Close();
    }

private:
    CTransWizard* m_owner;
};

} // namespace

CTransWizard::CTransWizard(QWidget* parent) : m_transDlg(this), m_createDlg(this), m_scriptDlg(this)
{
    auto* window = new TransWizardWindow(this, parent);
    m_window = window;
    window->setObjectName(QStringLiteral("TransWizard"));
    // The user reads the menu item that opens it.
    window->setWindowTitle(CString("Οδηγός μετασχηματισμών").ToQString());
    window->setModal(false);
    auto* layout = new QVBoxLayout(window);
    m_tabs = new QTabWidget(window);
    layout->addWidget(m_tabs);
    const char* captions[3] = {"Διαθέσιμοι Μετασχηματισμοί", "Ορισμός Μετασχηματισμών", "Δημιουργία από σκριπτ"};
    for (const char* caption : captions) {
        // Each tab begins as an empty holder with a layout; OnPageChanged puts the page's dialog
        // into it later.
        auto* holder = new QWidget(m_tabs);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(holder, CString::FromUtf8(caption).ToQString());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window);
    buttons->button(QDialogButtonBox::Cancel)->setText(CString("Άκυρο").ToQString());
    layout->addWidget(buttons);
    // The window is the context object of both connections, so they end with it and the captured
    // wizard is not called afterwards.
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, [this] { Close(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, [this] { Close(); });
    // The first page is made at once; the others when first shown.
    SetActivePage(0);
    // Connected last: adding the first tab makes it current, and an earlier connection would have
    // run OnPageChanged in the middle of the construction.
    QObject::connect(m_tabs.data(), &QTabWidget::currentChanged, window, [this](int index) { OnPageChanged(index); });
}

CTransWizard::~CTransWizard()
{
    if (s_transWizard == this)
        s_transWizard = nullptr;
    // The pointer is null when the window's own destructor has detached the wizard, and then
    // nothing is left to delete.
    if (auto* window = static_cast<TransWizardWindow*>(m_window.data())) {
        // Only when the wizard goes first (the window's own end deletes it).
        window->Forget();
        delete window;
    }
}

// The index is the tab's position, so the order must match the captions. Null covers -1, which Qt
// reports when no tab is current.
CZelDialog* CTransWizard::Page(int index)
{
    switch (index) {
    case 0: return &m_transDlg;
    case 1: return &m_createDlg;
    case 2: return &m_scriptDlg;
    default: return nullptr;
    }
}

void CTransWizard::OnPageChanged(int index)
{
    CZelDialog* page = Page(index);
    if (page == nullptr || m_tabs == nullptr)
        return;
    if (page->GetDialog() == nullptr) {
        QWidget* holder = m_tabs->widget(index);
        // A failed Create leaves the tab empty, and nothing is put into the holder.
        if (!page->Create())
            return;
        QDialog* dialog = page->GetDialog();
        // The Qt::Widget flag turns the dialog from a window of its own into a child of the tab.
        // Changing the parent hides a widget, so show is needed afterwards.
        dialog->setParent(holder, Qt::Widget);
        holder->layout()->addWidget(dialog);
        dialog->show();
        return; // initialising activated page 1 already
    }
    // A return to page 1 refills its list, as pages 2 and 3 may have added transformations
    // meanwhile.
    if (index == 0)
        m_transDlg.OnSetActive();
}

void CTransWizard::SetActivePage(int index)
{
    if (m_tabs == nullptr)
        return;
    if (m_tabs->currentIndex() != index)
        m_tabs->setCurrentIndex(index);
    // No signal comes when the tab is already current, as for page 1 during construction, so the
    // page is made by this call. After a real change it follows the signal's call and normally
    // finds the dialog made.
    OnPageChanged(index);
}

int CTransWizard::GetActivePage() const { return m_tabs != nullptr ? m_tabs->currentIndex() : -1; }

void CTransWizard::Show()
{
    if (m_window != nullptr)
        BringWindowForward(m_window);
}

void CTransWizard::Close()
{
    // A second request, such as Esc while the window waits for its deletion, does nothing.
    if (m_closing)
        return;
    m_closing = true;
    // Cleared now, not when the window is deleted, so that ShowTransformationWizard can already
    // make a new wizard.
    if (s_transWizard == this)
        s_transWizard = nullptr;
    RepaintActiveDrawing();
    if (m_window != nullptr) {
        m_window->hide();
        // Deletion waits for the event loop, because Close runs inside handlers of the window and
        // its buttons. The window's destructor then deletes this wizard as well.
        m_window->deleteLater();
    }
}

CTransWizard* GetTransWizard() { return s_transWizard; }

CTransWizard* ShowTransformationWizard(QWidget* parent)
{
    // The parent counts only when a wizard is made; an open one is just brought forward. The
    // wizard ends with its window, so callers should not keep the returned pointer but ask
    // GetTransWizard again.
    if (s_transWizard == nullptr)
        s_transWizard = new CTransWizard(parent);
    s_transWizard->Show();
    return s_transWizard;
}
