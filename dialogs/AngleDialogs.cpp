/*
 * Runs two modal dialogs that edit an angle as degrees or radians text, one for the fixed-angle
 * tools and one for arrow heads. Both hold references into the single static AngleDialogValues, so
 * their edits outlive the dialog object. A Show function calls LoadUnitChoice and then DoModal;
 * opening fills the fields through ShowValues, and OK parses them through ReadValues before the
 * base class is asked to close. The figures' own static settings are written only after DoModal
 * returns IDOK.
 */
#include "dialogs/AngleDialogs.h"

#include "figures/Angle.h"
#include "figures/Arrow.h"

namespace {

constexpr double kArrowScaleMin = 0.01;
constexpr double kArrowScaleMax = 2.0;

const RegisteredDialogTemplate s_fixedAngleTemplate(CAngFxDlg::kTemplateId, "Τιμή σταθερών γωνιών", 160, 76, {
    {kDegreesRadio, DialogControl::RadioButton, "Σε μοίρες", 10, 8, 64, 10},
    {kRadiansRadio, DialogControl::RadioButton, "Σε ακτίνια", 84, 8, 64, 10},
    {kAngleEdit, DialogControl::Edit, "", 10, 26, 140, 13},
    {IDOK, DialogControl::DefaultPushButton, "OK", 20, 52, 50, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 90, 52, 50, 14},
});

const RegisteredDialogTemplate s_arrowDataTemplate(CArrowDataDlg::kTemplateId, "Γωνία βέλους και κλίμακα", 176, 104, {
    {kDegreesRadio, DialogControl::RadioButton, "Σε μοίρες", 10, 8, 70, 10},
    {kRadiansRadio, DialogControl::RadioButton, "Σε ακτίνια", 90, 8, 70, 10},
    {0, DialogControl::Static, "Γωνία βέλ.:", 10, 28, 56, 10},
    {kAngleEdit, DialogControl::Edit, "", 70, 26, 96, 13},
    {0, DialogControl::Static, "Κλίμακα Βέλ. :", 10, 46, 56, 10},
    {CArrowDataDlg::kScaleEdit, DialogControl::Edit, "", 70, 44, 96, 13},
    {CArrowDataDlg::kClosedBox, DialogControl::CheckBox, "Κλειστό", 10, 62, 80, 10},
    {IDOK, DialogControl::DefaultPushButton, "OK", 28, 82, 50, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 98, 82, 50, 14},
});

// Text and number are set separately here, so the three forms of an angle must be kept in
// agreement: 30:00:00 is pi/6, about 0.5236.
AngleDialogValues MakeAngleDialogValues()
{
    AngleDialogValues values;
    values.fixedAngle.m_radiansText = "pi/6";
    values.fixedAngle.m_degreesText = "30:00:00";
    values.fixedAngle.m_value = 0.52359877559829882;
    values.arrowAngle.m_radiansText = "2.*pi/3.";
    values.arrowAngle.m_degreesText = "120:00:00";
    values.arrowAngle.m_value = 2.0943951023931957;
    values.arrowScale = CDoubleValue(0.3);
    return values;
}

bool IsDegrees(int unit) { return unit == kDegreesRadio; }

} // namespace

// Made on the first call and kept until the program ends, which lets the dialogs bind references
// to its members.
AngleDialogValues& GetAngleDialogValues()
{
    static AngleDialogValues values = MakeAngleDialogValues();
    return values;
}

CAngleUnitDialog::CAngleUnitDialog(UINT templateId, CAngleValue& angle, int& unit)
    : CZelDialog(templateId, nullptr), m_angle(angle), m_unit(unit)
{
}

// Must run before DoModal, because m_unitIndex starts at -1, which stands for neither button. The
// subtraction relies on consecutive ids: 912 - 911 gives 1, radians.
void CAngleUnitDialog::LoadUnitChoice() { m_unitIndex = m_unit - kDegreesRadio; }

BOOL CAngleUnitDialog::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    UpdateData(FALSE);
    ShowValues();
    FocusItemSelectAll(kAngleEdit);
    return TRUE;
}

bool CAngleUnitDialog::ReadValues()
{
    const CString text = GetItemText(kAngleEdit);
    const bool read = IsDegrees(m_unit) ? m_angle.SetDegreesText(text) : m_angle.SetRadiansText(text);
    // After the angle value's message the text is there to be typed over.
    if (!read)
        FocusItemSelectAll(kAngleEdit);
    return read;
}

void CAngleUnitDialog::ShowValues() { SetItemTextChoice(kAngleEdit, m_angle, IsDegrees(m_unit)); }

// The text is parsed in the old unit before m_unit changes. With 911 remembered and 912 clicked,
// "30:00:00" is read as degrees and only then shown as radians; changing m_unit first would parse
// it as a radians expression.
void CAngleUnitDialog::OnUnitChange(int radio)
{
    if (radio == m_unit)
        return;
    const CString text = GetItemText(kAngleEdit);
    const bool read = IsDegrees(m_unit) ? m_angle.SetDegreesText(text) : m_angle.SetRadiansText(text);
    if (!read) {
        // The text stays as typed and the unit as it was.
        m_unitIndex = m_unit - kDegreesRadio;
        // The click has already moved the mark, so the old button is checked again to match
        // m_unit.
        DDX_Radio(false, kDegreesRadio, m_unitIndex);
        return;
    }
    m_unit = radio;
    m_unitIndex = radio - kDegreesRadio;
    ShowValues();
}

bool CAngleUnitDialog::OnCommand(int id, int code)
{
    if (code == kNotifyClicked && (id == kDegreesRadio || id == kRadiansRadio)) {
        OnUnitChange(id);
        return true;
    }
    return CZelDialog::OnCommand(id, code);
}

void CAngleUnitDialog::OnOK()
{
    if (!ReadValues())
        return;
    CZelDialog::OnOK();
}

CAngFxDlg::CAngFxDlg()
    : CAngleUnitDialog(kTemplateId, GetAngleDialogValues().fixedAngle, GetAngleDialogValues().fixedAngleUnit)
{
}

void CAngFxDlg::DoDataExchange(bool save) { DDX_Radio(save, kDegreesRadio, m_unitIndex); }

CArrowDataDlg::CArrowDataDlg()
    : CAngleUnitDialog(kTemplateId, GetAngleDialogValues().arrowAngle, GetAngleDialogValues().arrowUnit)
{
}

void CArrowDataDlg::DoDataExchange(bool save)
{
    DDX_Radio(save, kDegreesRadio, m_unitIndex);
    DDX_Check(save, kClosedBox, m_closed);
    if (save) {
        // The number comes from arrowScale, not from the edit: ReadValues has parsed the field
        // into it before OnOK reaches the base class. Here only the range 0.01 to 2.0 remains to
        // be checked.
        m_scale = GetAngleDialogValues().arrowScale.m_value;
        DDV_MinMaxDouble(save, kScaleEdit, m_scale, kArrowScaleMin, kArrowScaleMax);
    }
}

bool CArrowDataDlg::ReadValues()
{
    const bool angle = CAngleUnitDialog::ReadValues();
    // The scale is not parsed after a bad angle, so the user gets one message at a time and the
    // focus stays on the first wrong field.
    const bool scale = angle && GetAngleDialogValues().arrowScale.SetFromText(GetItemText(kScaleEdit));
    if (angle && !scale)
        FocusItemSelectAll(kScaleEdit);
    m_closed = IsDlgButtonChecked(kClosedBox);
    return angle && scale;
}

void CArrowDataDlg::ShowValues()
{
    CAngleUnitDialog::ShowValues();
    AngleDialogValues& values = GetAngleDialogValues();
    SetItemText(kScaleEdit, values.arrowScale.m_text);
    CheckDlgButton(kClosedBox, values.arrowClosed);
}

void ShowFixedAngleDialog()
{
    CAngFxDlg dialog;
    dialog.LoadUnitChoice();
    if (dialog.DoModal() == IDOK)
        CAngleFixed::s_fixedAngle = GetAngleDialogValues().fixedAngle.m_value;
}

void ShowArrowDataDialog()
{
    AngleDialogValues& values = GetAngleDialogValues();
    // The values are reloaded from the arrow settings at each opening, so edits left behind by a
    // cancelled run do not come back.
    values.arrowAngle.SetValue(CArrow::s_arrowAngle);
    values.arrowScale.SetValue(CArrow::s_arrowScale);
    values.arrowClosed = CArrow::s_arrowClosed;
    CArrowDataDlg dialog;
    // Set before DoModal because the first UpdateData(FALSE) copies m_closed into the check box.
    dialog.m_closed = values.arrowClosed;
    dialog.LoadUnitChoice();
    if (dialog.DoModal() != IDOK)
        return;
    values.arrowClosed = dialog.m_closed != 0 ? 1 : 0;
    CArrow::s_arrowAngle = values.arrowAngle.m_value;
    CArrow::s_arrowScale = values.arrowScale.m_value;
    CArrow::s_arrowClosed = values.arrowClosed;
    ApplyArrowSettingsToSelection();
}
