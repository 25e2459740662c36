/*
 * Asks for three elements of a triangle in one of five combinations, solves it and adds it to the
 * drawing. The solved record, the case and the angle unit live in function statics, so they
 * outlast the dialog and RunTriangleDialog can read them after it closes. A change of case or unit
 * first reads and solves the fields under the old setting, then switches and refills them from the
 * record. Input that cannot be read stops the change and leaves the old setting in force.
 */
#include "dialogs/TriangleDlg.h"

#include "core/KindIds.h"
#include "figures/Triangle.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "platform/Messages.h"

namespace {

const RegisteredDialogTemplate s_triangleDlgTemplate(CTriangleDlg::kTemplateId,
                                                     "Θέσε τα στοιχεία του Τριγώνου", 262, 190, {
    {911, DialogControl::RadioButton, "Tρεις πλευρές: α, β, γ", 7, 7, 248, 10},
    {912, DialogControl::RadioButton, "Δύο πλευρές και μια γωνία: α, β και Γ", 7, 20, 248, 10},
    {913, DialogControl::RadioButton, "Δύο γωνίες και μια πλευρά: B, Γ και α", 7, 33, 248, 10},
    {914, DialogControl::RadioButton, "Δύο πλ. +1 γωνία (αμφιλεγόμενο): A,β και  α", 7, 46, 248, 10},
    {915, DialogControl::RadioButton, "Τρεις γωνίες (ως προς ομοιότητα): A, B, Γ", 7, 59, 248, 10},
    {3200, DialogControl::Static, "", 7, 80, 60, 10},
    {3111, DialogControl::Edit, "", 70, 78, 120, 13},
    {3201, DialogControl::Static, "", 7, 98, 60, 10},
    {3112, DialogControl::Edit, "", 70, 96, 120, 13},
    {3202, DialogControl::Static, "", 7, 116, 60, 10},
    {3113, DialogControl::Edit, "", 70, 114, 120, 13},
    {3220, DialogControl::PushButton, "Αρχικ. ρυθμ.", 198, 78, 57, 14},
    {901, DialogControl::CheckBox, "Γωνία σε μοίρες", 7, 136, 200, 10},
    {902, DialogControl::CheckBox, "Θέσε Γωνίες για Σταθερά Τρίγωνα", 7, 150, 200, 10},
    {IDOK, DialogControl::DefaultPushButton, "OK", 60, 170, 55, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 147, 170, 55, 14},
});

// Per case, the field labels (string ids) and which element each field
// holds: a side (index into m_sides) or an angle (index into m_angles).
struct TriangleCaseLayout {
    // String ids for the labels of the three fields, top to bottom.
    UINT labels[3];
    // True where the field holds an angle, false where it holds a side.
    bool angle[3];
    // Index into the record's m_angles or m_sides, as the flag beside it says.
    int element[3];
};
// The row number is the case number, and the column order is the order in which Solve gets the
// values. Row 3 reads angle 0, side 1 and side 0, so its third field shows m_sides[0] and not
// m_sides[2].
constexpr TriangleCaseLayout kTriangleCaseLayouts[5] = {
    {{1100, 1101, 1102}, {false, false, false}, {0, 1, 2}},
    {{1100, 1101, 1103}, {false, false, true}, {0, 1, 2}},
    {{1100, 1104, 1103}, {false, true, true}, {0, 1, 2}},
    {{1105, 1101, 1100}, {true, false, false}, {0, 1, 0}},
    {{1105, 1104, 1103}, {true, true, true}, {0, 1, 2}},
};

// Keeps the table index in range: -1 and 5 both become 0, the three-sides case.
int ClampTriangleCase(int solverCase) { return solverCase < 0 || solverCase > 4 ? 0 : solverCase; }

} // namespace

CTriangleElms& TriangleDialogRecord()
{
    // Starts as the triangle with sides 3, 4, 5 under case 0; later it holds the last solved
    // elements, which the next dialog shows.
    static CTriangleElms record(3.0, 4.0, 5.0, 0);
    return record;
}

int& TriangleDialogCase()
{
    static int solverCase = 0;
    return solverCase;
}

int& TriangleDialogUnit()
{
    // Nonzero means the angle fields are in degrees, 0 means radians.
    static int degrees = 0;
    return degrees;
}

CTriangleDlg::CTriangleDlg(QWidget* parent)
    : CZelDialog(kTemplateId, parent), m_saved(TriangleDialogRecord())
{
}

bool CTriangleDlg::IsAngleField(int solverCase, int field)
{
    return kTriangleCaseLayouts[ClampTriangleCase(solverCase)].angle[field];
}

BOOL CTriangleDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    // The three settings are copied before the user can change them; OnRestore goes back to these
    // copies.
    m_saved = TriangleDialogRecord();
    m_savedCase = TriangleDialogCase();
    m_savedUnit = TriangleDialogUnit();
    m_setFixedAngles = 1;
    ShowCaseControls();
    CheckDlgButton(kFixedAnglesCheck, 1);
    ShowElements(TriangleDialogCase(), TriangleDialogUnit() != 0);
    FocusItemSelectAll(kFirstField);
    return TRUE;
}

void CTriangleDlg::ShowCaseControls()
{
    const int solverCase = ClampTriangleCase(TriangleDialogCase());
    for (int i = 0; i < 3; ++i)
        SetItemString(kFirstLabel + i, kTriangleCaseLayouts[solverCase].labels[i]);
    for (int i = 0; i < 5; ++i)
        CheckDlgButton(kFirstCaseRadio + i, i == solverCase ? 1 : 0);
    CheckDlgButton(kDegreesCheck, TriangleDialogUnit() != 0 ? 1 : 0);
}

void CTriangleDlg::ShowElements(int solverCase, bool degrees)
{
    // m_angles[i] and m_numbers[i] of the dialog belong to field i, whereas the record is indexed
    // by element. In case 3, field 2 puts m_sides[0] into m_numbers[2].
    const TriangleCaseLayout& layout = kTriangleCaseLayouts[ClampTriangleCase(solverCase)];
    const CTriangleElms& record = TriangleDialogRecord();
    for (int i = 0; i < 3; ++i) {
        const int id = kFirstField + i;
        if (layout.angle[i]) {
            m_angles[i].SetValue(record.m_angles[layout.element[i]]);
            SetItemTextChoice(id, m_angles[i], degrees);
        } else {
            m_numbers[i].SetValue(record.m_sides[layout.element[i]]);
            SetItemText(id, m_numbers[i].m_text);
        }
    }
}

// Stops at the first field that cannot be read and puts the focus there. The values are then
// filled just in part, so the caller must drop them.
bool CTriangleDlg::ReadElements(int solverCase, bool degrees, double values[3])
{
    for (int i = 0; i < 3; ++i) {
        const int id = kFirstField + i;
        const CString text = GetItemText(id);
        bool read = false;
        if (IsAngleField(solverCase, i)) {
            // The unit chooses how the text is read; the value is taken from m_value either way.
            read = degrees ? m_angles[i].SetDegreesText(text) : m_angles[i].SetRadiansText(text);
            values[i] = m_angles[i].m_value;
        } else {
            read = m_numbers[i].SetFromText(text);
            values[i] = m_numbers[i].m_value;
        }
        if (!read) {
            FocusItemSelectAll(id);
            return false;
        }
    }
    return true;
}

// The record is overwritten after all three fields have been read, so a mistyped field leaves the
// last solution intact. True means the fields were read, not that a triangle exists.
bool CTriangleDlg::ReadAndSolve(int solverCase, bool degrees)
{
    double values[3] = {0.0, 0.0, 0.0};
    if (!ReadElements(solverCase, degrees, values))
        return false;
    TriangleDialogRecord().Solve(values[0], values[1], values[2], solverCase);
    return true;
}

void CTriangleDlg::OnOK()
{
    const bool degrees = TriangleDialogUnit() != 0;
    if (!ReadAndSolve(TriangleDialogCase(), degrees))
        return;
    ShowElements(TriangleDialogCase(), degrees);
    // Elements that make no triangle still close the dialog: the caller
    // finds no solution and adds nothing.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CTriangleDlg::OnCaseChanged(int radioId)
{
    const int oldCase = TriangleDialogCase();
    // Radio ids run in case order, so the third radio gives case 2.
    const int newCase = radioId - kFirstCaseRadio;
    if (newCase == oldCase || newCase < 0 || newCase > 4)
        return;
    // Solving under the old case supplies the elements the new one shows. From sides 3, 4, 5 in
    // case 0, a change to case 1 shows 3, 4 and the angle opposite 5, which is 90 degrees.
    if (!ReadAndSolve(oldCase, TriangleDialogUnit() != 0)) {
        ShowCaseControls(); // the radio of the case still in force
        return;
    }
    TriangleDialogCase() = newCase;
    ShowCaseControls();
    ShowElements(newCase, TriangleDialogUnit() != 0);
}

// The fields are read in the unit still in force and the unit is flipped afterwards; the other way
// round, a typed 90 degrees would be taken as 90 radians.
void CTriangleDlg::OnUnitChanged()
{
    if (!ReadAndSolve(TriangleDialogCase(), TriangleDialogUnit() != 0)) {
        // The click has already changed the check box, so it is set back to the unit still in
        // force.
        CheckDlgButton(kDegreesCheck, TriangleDialogUnit() != 0 ? 1 : 0);
        return;
    }
    TriangleDialogUnit() = TriangleDialogUnit() != 0 ? 0 : 1;
    CheckDlgButton(kDegreesCheck, TriangleDialogUnit());
    ShowElements(TriangleDialogCase(), TriangleDialogUnit() != 0);
}

// Goes back to the state at opening; the fixed-angles check box is left as it is. The settings are
// restored before the controls are refilled, because both Show methods read them.
void CTriangleDlg::OnRestore()
{
    TriangleDialogRecord() = m_saved;
    TriangleDialogCase() = m_savedCase;
    TriangleDialogUnit() = m_savedUnit;
    ShowCaseControls();
    ShowElements(TriangleDialogCase(), TriangleDialogUnit() != 0);
}

bool CTriangleDlg::OnCommand(int id, int code)
{
    if (code == kNotifyClicked) {
        if (id >= kFirstCaseRadio && id < kFirstCaseRadio + 5) {
            OnCaseChanged(id);
            return true;
        }
        switch (id) {
        case kDegreesCheck:
            OnUnitChanged();
            return true;
        case kFixedAnglesCheck:
            m_setFixedAngles = IsDlgButtonChecked(kFixedAnglesCheck);
            return true;
        case kRestoreButton:
            OnRestore();
            return true;
        default:
            break;
        }
    }
    // What is not handled above, OK and Cancel included, goes to the base class.
    return CZelDialog::OnCommand(id, code);
}

void CTriangleDlg::DoDataExchange(bool save) { DDX_Check(save, kFixedAnglesCheck, m_setFixedAngles); }

void RunTriangleDialog()
{
    CTriangleDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    const CTriangleElms& record = TriangleDialogRecord();
    // The dialog also closes with OK on elements that make no triangle; nothing is added then and
    // the preset angles stay unchanged.
    if (record.m_solutionCount == 0)
        return;
    const Ccmplx vertices[3] = {record.m_pts[0], record.m_pts[1], record.m_pts[2]};
    CMyObj* made = CreateObjectOfKindEx(kFixTriangle, 3, vertices, true);
    // Case 3 gives two sides and an angle not between them, which can fit two triangles: with A =
    // 30 degrees, b = 4 and a = 3, angle B may be about 41.8 or 138.2 degrees. The second triangle
    // shares points 0 and 2 and takes m_pts[3] in place of m_pts[1].
    if (TriangleDialogCase() == 3) {
        const Ccmplx other[3] = {record.m_pts[0], record.m_pts[3], record.m_pts[2]};
        CreateObjectOfKindEx(kTriangle, 3, other, false);
    }
    // Two angles are enough, since the third is what they leave of 180 degrees.
    const double angleA = record.m_angles[0];
    const double angleB = record.m_angles[1];
    if (dialog.m_setFixedAngles != 0) {
        CFixTria::s_presetAngles[0] = angleA;
        CFixTria::s_presetAngles[1] = angleB;
    }
    // The fixed triangle keeps the solved shape whether or not the angles
    // become the preset ones.
    if (auto* fixed = dynamic_cast<CFixTria*>(made))
        fixed->SetAngles(angleA, angleB);
}
