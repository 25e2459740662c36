/*
 * Moves definition texts between the controls, the example catalogue and FunDefinition, which does
 * the checking and building. Opening the dialog fills the fields from the object being edited,
 * from the last example shown or from defaults, in that order of preference. GetFields and
 * SetFields are the way the texts travel, so loading, saving, comparing and defining all work on
 * one FunDefinitionFields value. Static members carry the kind, the example index and the balloon
 * switch from one dialog to the next. On OK the new object is built first, and an edited one is
 * replaced only after that succeeded.
 */
#include "dialogs/FunDefinitionDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "dialogs/DialogBalloons.h"
#include "dialogs/PPToolTip.h"
#include "document/KorvalineDoc.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

int CFunDefinitionDlg::s_bBalloons = 1;
// Index into the kind combo, 0 to 10. It also stands in for the combo in GetFields when nothing is
// selected there.
int CFunDefinitionDlg::s_operationSelector = 0;
// Zero-based position in the catalogue; ShowCounts adds 1, so index 0 is displayed as example 1.
int CFunDefinitionDlg::s_nLastExample = 0;

namespace {

// The lower bound of an up-down control given no range (its upper is 0).
constexpr int kUnsetSpinLower = 100;
constexpr char kDeleteExampleQuestion[] = "Σίγουρα θέλετε να διαγράψετε το παρόν παράδειγμα;";
constexpr char kSaveExampleQuestion[] = "Θέλετε να αποθηκεύσετε το παράδειγμα πρίν κλείσει ο διάλογος;";

// The edit controls carry the field ids from FunDefinition.h, so the id that Define returns on
// failure can be focused as it is.
const RegisteredDialogTemplate s_funDefinitionTemplate(CFunDefinitionDlg::kTemplateId,
                                                       "Διάλογος Ορισμού Συνάρτησης", 400, 262, {
    {3300, DialogControl::Static, "Δραστηριότητα:", 7, 9, 60, 10},
    {CFunDefinitionDlg::kKindCombo, DialogControl::ComboBox, "", 70, 7, 250, 14},
    {3301, DialogControl::Static, "Συναρτήσεις:", 7, 27, 80, 10},
    {kFunFunctionsField, DialogControl::MultiLineEdit, "", 7, 38, 386, 36},
    {3302, DialogControl::Static, "Διαστήματα ορισμού:", 7, 78, 120, 10},
    {kFunIntervalsField, DialogControl::MultiLineEdit, "", 7, 89, 386, 22},
    {3303, DialogControl::Static, "Πραγματικές παράμετροι:", 7, 115, 190, 10},
    {kFunRealParametersField, DialogControl::MultiLineEdit, "", 7, 126, 190, 22},
    {3304, DialogControl::Static, "Ακέραιες παράμετροι:", 203, 115, 190, 10},
    {kFunIntParametersField, DialogControl::MultiLineEdit, "", 203, 126, 190, 22},
    {3305, DialogControl::Static, "Πλήθος σημείων:", 7, 154, 70, 10},
    {kFunPointsField, DialogControl::Edit, "", 80, 152, 80, 13},
    {3306, DialogControl::Static, "Σχόλια:", 7, 170, 80, 10},
    {kFunCommentsField, DialogControl::MultiLineEdit, "", 7, 181, 386, 30},
    {3307, DialogControl::Static, "Παράδειγμα:", 7, 219, 50, 10},
    {CFunDefinitionDlg::kExampleNumber, DialogControl::Static, "", 60, 219, 20, 10},
    {3308, DialogControl::Static, "από", 82, 219, 16, 10},
    {CFunDefinitionDlg::kExampleCount, DialogControl::Static, "", 100, 219, 20, 10},
    {CFunDefinitionDlg::kExampleSpin, DialogControl::UpDown, "", 122, 216, 12, 16},
    {CFunDefinitionDlg::kAddButton, DialogControl::PushButton, "Προσθήκη", 142, 216, 60, 14},
    {CFunDefinitionDlg::kResetDeleteButton, DialogControl::PushButton, "Αφαίρεση Π.", 207, 216, 60, 14},
    {CFunDefinitionDlg::kBalloonsCheck, DialogControl::CheckBox, "Ασκοί", 280, 218, 60, 10},
    {IDOK, DialogControl::DefaultPushButton, "Όρισε Συνάρτηση", 100, 240, 100, 14},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 210, 240, 80, 14},
});

// The balloon of each control.
constexpr DialogBalloonString kFunDefinitionBalloons[] = {
    {kFunFunctionsField, 40136},
    {kFunIntervalsField, 40137},
    {kFunRealParametersField, 40138},
    {kFunIntParametersField, 40139},
    {kFunPointsField, 40140},
    {kFunCommentsField, 40141},
    {CFunDefinitionDlg::kExampleSpin, 40142},
    {IDOK, 40143},
    {IDCANCEL, 40144},
    {CFunDefinitionDlg::kAddButton, 40145},
    {CFunDefinitionDlg::kResetDeleteButton, 40147},
    {CFunDefinitionDlg::kKindCombo, 40146},
};

} // namespace

CFunDefinitionDlg::CFunDefinitionDlg(CKorvalineDoc* doc, CMyObj* object, QWidget* parent)
    : CZelDialog(kTemplateId, parent), m_doc(doc), m_object(object), m_work(doc)
{
}

// Covers the ways out that do not pass through the end of OnOK, such as cancelling.
CFunDefinitionDlg::~CFunDefinitionDlg() { m_catalogue.Close(); }

QComboBox* CFunDefinitionDlg::KindCombo() const { return qobject_cast<QComboBox*>(GetDlgItem(kKindCombo)); }

FunDefinitionFields CFunDefinitionDlg::GetFields() const
{
    FunDefinitionFields f;
    f.functions = GetItemText(kFunFunctionsField);
    f.intervals = GetItemText(kFunIntervalsField);
    f.rparameters = GetItemText(kFunRealParametersField);
    f.nparameters = GetItemText(kFunIntParametersField);
    f.nrofpoints = GetItemText(kFunPointsField);
    f.comments = GetItemText(kFunCommentsField);
    const QComboBox* combo = KindCombo();
    f.kind = combo != nullptr && combo->currentIndex() >= 0 ? combo->currentIndex() : s_operationSelector;
    return f;
}

// m_filling is raised while the texts are written so that OnCommand does not take the change of
// the functions field for an edit by the user, which would switch the dialog to redefining.
void CFunDefinitionDlg::SetFields(const FunDefinitionFields& f)
{
    m_filling = true;
    SetItemText(kFunFunctionsField, f.functions);
    SetItemText(kFunIntervalsField, f.intervals);
    SetItemText(kFunRealParametersField, f.rparameters);
    SetItemText(kFunIntParametersField, f.nparameters);
    SetItemText(kFunPointsField, f.nrofpoints);
    SetItemText(kFunCommentsField, f.comments);
    m_filling = false;
    SelectKind(f.kind);
}

// A kind outside the combo's entries leaves the selection alone and just records the current one.
// OnCommand relies on this by passing -1 after the user has picked an entry.
void CFunDefinitionDlg::SelectKind(int kind)
{
    QComboBox* combo = KindCombo();
    if (combo != nullptr && kind >= 0 && kind < combo->count())
        combo->setCurrentIndex(kind);
    if (combo != nullptr && combo->currentIndex() >= 0)
        s_operationSelector = combo->currentIndex();
}

void CFunDefinitionDlg::ShowCounts()
{
    SetItemInt(kExampleCount, m_exampleCount);
    SetItemInt(kExampleNumber, s_nLastExample + 1);
}

// Starts from the current fields and writes to the controls only when the catalogue delivered the
// example, so a failed load leaves the dialog as it was. The caller sets s_nLastExample.
bool CFunDefinitionDlg::LoadExample(int n)
{
    FunDefinitionFields fields = GetFields();
    if (!m_catalogue.Load(n, fields))
        return false;
    SetFields(fields);
    return true;
}

BOOL CFunDefinitionDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    EnableItem(kAddButton, true);
    // The range an up-down control has when it is given none, from 100 down
    // to 0: the up arrow proposes -1, which steps to the next example.
    SetSpin(kExampleSpin, kUnsetSpinLower, 0, 0);
    QComboBox* combo = KindCombo();
    if (combo != nullptr)
        for (int i = 0; i < kFunDefinitionKinds; ++i)
            combo->addItem(LoadResString(kFunFirstKindText + static_cast<UINT>(i)).ToQString());
    if (s_operationSelector < 0 || s_operationSelector >= kFunDefinitionKinds)
        s_operationSelector = 0;
    // Has to follow the filling of the combo, because SelectKind checks the kind against the
    // number of entries.
    SelectKind(s_operationSelector);

    bool loaded = false;
    const bool opened = m_catalogue.Open();
    m_exampleCount = opened ? m_catalogue.Count() : 0;
    // The remembered index may no longer fit the catalogue, which can have shrunk or failed to
    // open; with a count of 0 it also ends at 0.
    if (s_nLastExample < 0 || s_nLastExample >= m_exampleCount)
        s_nLastExample = 0;
    if (m_object != nullptr) {
        FunDefinitionFields read;
        m_readBack = ReadBackFunDefinition(m_object, read);
        if (m_readBack) {
            // Kept apart from the control, whose text the user is about to change: ReplaceOld
            // finds the old object's description text by the functions as they were read.
            m_readFunctions = read.functions;
            SetFields(read);
        }
        if (opened) {
            ShowCounts();
            // An object that was read back stays in the fields instead of an example. OK is
            // disabled until the functions text is edited, which OnCommand watches for.
            if (m_readBack)
                EnableItem(IDOK, false);
            else
                loaded = LoadExample(s_nLastExample);
        }
        loaded = loaded || m_readBack;
    } else if (opened && LoadExample(s_nLastExample)) {
        ShowCounts();
        loaded = true;
    }
    // Reached with nothing read back and no example loaded. The defaults have kind 0, so this also
    // overrides the remembered selector.
    if (!loaded)
        SetFields(DefaultFunDefinitionFields());

    m_tips = AttachDialogBalloons(*this, &s_bBalloons, kBalloonsCheck, kFunDefinitionBalloons);
    CheckDlgButton(kBalloonsCheck, s_bBalloons);
    FocusItemSelectAll(kFunFunctionsField);
    return TRUE;
}

// The direction is inverted: a delta below 1 goes forward, a positive one back, and both ends
// wrap. With 3 examples, delta 1 at index 0 gives -1 and so 2; delta -1 at index 2 gives 3 and so
// 0. An example that cannot be loaded also leads to index 0, and if that fails too the index stays
// unchanged.
void CFunDefinitionDlg::StepExample(int delta)
{
    if (!m_catalogue.IsOpen())
        return;
    m_exampleCount = m_catalogue.Count();
    if (m_exampleCount <= 0)
        return;
    int index = s_nLastExample + (delta < 1 ? 1 : -1);
    if (index < 0)
        index = m_exampleCount - 1;
    if (index >= m_exampleCount || !LoadExample(index)) {
        index = 0;
        if (!LoadExample(index))
            return;
    }
    s_nLastExample = index;
    ShowCounts();
}

void CFunDefinitionDlg::AddExample()
{
    if (!m_catalogue.Add(GetFields()))
        return;
    m_exampleCount = m_catalogue.Count();
    // The added example becomes the current one, so the fields match it and OnOK does not ask
    // about saving them again.
    s_nLastExample = m_exampleCount - 1;
    ShowCounts();
}

// One button with two effects: fields that differ from the current example are reset to it, and
// only unchanged fields lead on to deletion. The last remaining example is never deleted.
void CFunDefinitionDlg::ResetOrDeleteExample()
{
    if (!m_catalogue.IsOpen())
        return;
    if (!m_catalogue.Matches(s_nLastExample, GetFields())) {
        LoadExample(s_nLastExample);
        return;
    }
    if (m_catalogue.Count() <= 1)
        return;
    if (ShowMessage(CString(kDeleteExampleQuestion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    if (!m_catalogue.Remove(s_nLastExample))
        return;
    m_exampleCount = m_catalogue.Count();
    // Moves to the example before the deleted one. At index 0 it stays, which is still valid
    // because at least one example is left.
    if (s_nLastExample > 0)
        --s_nLastExample;
    ShowCounts();
    LoadExample(s_nLastExample);
}

void CFunDefinitionDlg::OnDeltaPos(int id, int delta)
{
    if (id == kExampleSpin)
        StepExample(delta);
}

bool CFunDefinitionDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kAddButton:
        AddExample();
        return true;
    case kResetDeleteButton:
        ResetOrDeleteExample();
        return true;
    case kFunFunctionsField:
        // Only a change typed while an object is being edited counts. It turns OK into a
        // redefinition and enables it again if OnInitDialog had disabled it.
        if (code == kNotifyChanged && !m_filling && m_object != nullptr) {
            SetItemString(IDOK, kRedefineCaption);
            m_oldObject = m_object;
            EnableItem(IDOK, true);
            m_redefine = true;
        }
        return true;
    case kBalloonsCheck:
        s_bBalloons = IsDlgButtonChecked(kBalloonsCheck);
        if (m_tips != nullptr)
            m_tips->Activate(s_bBalloons != 0);
        return true;
    case kKindCombo:
        if (code == kNotifySelChange)
            SelectKind(-1);
        return true;
    default:
        return CZelDialog::OnCommand(id, code);
    }
}

void CFunDefinitionDlg::OnOK()
{
    const FunDefinitionFields fields = GetFields();
    // The example is saved before the definition is checked, so it is kept even if Define then
    // fails. Declining the question skips the saving but still goes on to define.
    if (m_catalogue.IsOpen() && !m_catalogue.Matches(s_nLastExample, fields) &&
        ShowMessage(CString(kSaveExampleQuestion), MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        AddExample();
    // Read after the question box has closed, so the key must be held at that moment to reuse
    // existing parameter lists.
    const bool shift = IsKeyHeld(kVirtualKeyShift);
    // On failure Define has already shown its message. The dialog stays open with the catalogue
    // still open, and the old object is untouched because ReplaceOld has not run.
    if (const int failed = m_work.Define(fields, shift); failed != 0) {
        FocusItemSelectAll(failed);
        return;
    }
    // Needs the object made by the Define call just above. If the two cannot be exchanged both
    // stay in the drawing, and the dialog closes all the same.
    if (m_redefine)
        m_work.ReplaceOld(m_oldObject, m_readFunctions);
    if (m_doc != nullptr) {
        m_doc->SetModifiedFlag(TRUE);
        m_doc->UpdateAllViews(nullptr, 0, nullptr);
    }
    m_catalogue.Close();
    EndDialog(IDOK);
}

int RunFunctionDefinitionDialog(CKorvalineDoc* doc, CMyObj* object)
{
    CFunDefinitionDlg dialog(doc, object);
    return dialog.DoModal();
}
