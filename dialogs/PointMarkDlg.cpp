/*
 * Edits the default look of points through plain members: the constructor loads them from the
 * defaults, the data exchange moves them to and from the controls, and StoreDefaults writes them
 * back. The radius is multiplied by the unit factor on loading and divided by it on storing.
 * RunPointMarkDialog stores the values only after OK and then applies them to the selection of the
 * active drawing.
 */
#include "dialogs/PointMarkDlg.h"

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Point.h"
#include "objects/ActiveDrawing.h"
#include "objects/DefaultStyles.h"
#include "objects/DrawingBase.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

const RegisteredDialogTemplate s_pointMarkTemplate(CPointMarkDlg::kTemplateId,
                                                   "Επιλογή σχήματος  για σημεία", 200, 126, {
    {0, DialogControl::GroupBox, "Επιλογή Σχήματος", 7, 7, 90, 84},
    {CPointMarkDlg::kFirstShapeRadio, DialogControl::RadioButton, "Κύκλ. + σταυρ.", 14, 20, 78, 10},
    {912, DialogControl::RadioButton, "Σταυρός", 14, 34, 78, 10},
    {913, DialogControl::RadioButton, "Κύκλος", 14, 48, 78, 10},
    {914, DialogControl::RadioButton, "Αόρατο", 14, 62, 78, 10},
    {915, DialogControl::RadioButton, "Πίξελ", 14, 76, 78, 10},
    {0, DialogControl::Static, "Ακτίνα σε", 104, 9, 40, 10},
    {CPointMarkDlg::kUnitStatic, DialogControl::Static, "", 146, 9, 48, 10},
    {CPointMarkDlg::kRadiusEdit, DialogControl::Edit, "", 104, 21, 60, 13},
    {0, DialogControl::Static, "Πάχος σε εικονοστοιχεία:", 104, 40, 90, 10},
    {CPointMarkDlg::kThicknessEdit, DialogControl::Edit, "", 104, 52, 60, 13},
    {CPointMarkDlg::kStyleCheck, DialogControl::CheckBox, "Θέσε  περίγρ/γέμισμα", 104, 72, 90, 10},
    {IDOK, DialogControl::DefaultPushButton, "OK", 40, 104, 56, 14},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 104, 104, 56, 14},
});

// A factor of zero or less counts as 1, so the division in StoreDefaults always has a positive
// divisor.
double PointMarkUnitFactor() { return s_unitFactor > 0 ? s_unitFactor : 1.0; }

} // namespace

CPointMarkDlg::CPointMarkDlg(QWidget* parent) : CZelDialog(kTemplateId, parent) { LoadDefaults(); }

void CPointMarkDlg::LoadDefaults()
{
    // The kind becomes an index counted from the first radio button: with kinds 3041 to 3045, kind
    // 3044 gives index 3, which is button 914. A kind outside the range selects the circle.
    const int shape = CPointObj::s_defaultMarkKind - kCircleCrossPt;
    m_shape = shape >= 0 && shape <= kPixel - kCircleCrossPt ? shape : kCirclePt - kCircleCrossPt;
    m_radius = CPointObj::s_defaultMarkSize * PointMarkUnitFactor();
    m_thickness = CPointObj::s_defaultPenWidth;
    m_withStyle = CPointObj::s_applyStyleToSelection ? 1 : 0;
}

BOOL CPointMarkDlg::OnInitDialog()
{
    SetItemString(kUnitStatic, PointMarkUnitFactor() > 1.0 ? kCentimetresText : kInchesText);
    UpdateData(FALSE);
    return TRUE;
}

void CPointMarkDlg::DoDataExchange(bool save)
{
    DDX_Radio(save, kFirstShapeRadio, m_shape);
    // The limits apply to the radius as shown, in the sheet's unit, and not to the stored size.
    DDX_TextInRange(save, kRadiusEdit, m_radius, kMinRadius, kMaxRadius);
    DDX_TextInRange(save, kThicknessEdit, m_thickness, kMinThickness, kMaxThickness);
    DDX_Check(save, kStyleCheck, m_withStyle);
}

void CPointMarkDlg::StoreDefaults() const
{
    CPointObj::s_defaultPenWidth = m_thickness;
    // Undoes the scaling of LoadDefaults: with a factor of 2.54, a stored 0.1 is shown as 0.254
    // and goes back as 0.1.
    CPointObj::s_defaultMarkSize = m_radius / PointMarkUnitFactor();
    CPointObj::s_defaultMarkKind = kCircleCrossPt + m_shape;
    SetPointStyleDefaults(m_withStyle != 0, *GetDefaultShapeStyle());
}

void RunPointMarkDialog()
{
    CPointMarkDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    dialog.StoreDefaults();
    if (CDrawingBase* doc = GetActiveDrawing())
        ApplyPointDefaultsToSelection(doc, dialog.m_withStyle != 0);
}
