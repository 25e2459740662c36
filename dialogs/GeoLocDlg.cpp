/*
 * Edits the interval and the number of interpolation points of one locus. The constructor copies
 * the locus's values into the dialog, OnInitDialog shows them and disables what the carrier's kind
 * cannot use, and the buttons change only fields and dialog state. OnOK checks every field before
 * it stores anything, then writes the class-wide defaults if asked, the locus's range and count,
 * and rebuilds the locus.
 */
#include "dialogs/GeoLocDlg.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "dialogs/DialogBalloons.h"
#include "figures/Locus.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// OnOK reads the ends back from the shown text, so even an end the user left alone passes through
// this precision.
constexpr int kLocusEndDecimals = 10;

const RegisteredDialogTemplate s_geoLocTemplate(CGeoLocDlg::kTemplateId,
                                                "Παράμετροι γιά γεωμετρικούς τόπους", 250, 176, {
    {0, DialogControl::GroupBox, "", 8, 4, 234, 50},
    {CGeoLocDlg::kTangentRadio, DialogControl::RadioButton, "(-π/2, π/2)  χρήση εφαπτομένης", 16, 12, 200, 10},
    {CGeoLocDlg::kIntervalRadio, DialogControl::RadioButton, "Διάστημα [Αριστ., Δεξιά]", 16, 25, 200, 10},
    {CGeoLocDlg::kFitSheetRadio, DialogControl::RadioButton, "Προσαρμογή στο φύλλο", 16, 38, 200, 10},
    {0, DialogControl::Static, "Αριστερά:", 8, 62, 110, 10},
    {CGeoLocDlg::kLeftEdit, DialogControl::Edit, "", 130, 60, 112, 14},
    {0, DialogControl::Static, "Δεξιά:", 8, 80, 110, 10},
    {CGeoLocDlg::kRightEdit, DialogControl::Edit, "", 130, 78, 112, 14},
    {0, DialogControl::Static, "Πλήθος σημείων παρεμβολής:", 8, 98, 120, 10},
    {CGeoLocDlg::kPointsEdit, DialogControl::Edit, "", 130, 96, 112, 14},
    {0, DialogControl::Static, "Είδος καμπύλης-οδηγού:", 8, 116, 120, 10},
    {CGeoLocDlg::kCarrierKindEdit, DialogControl::ReadOnlyEdit, "", 130, 114, 112, 14},
    {CGeoLocDlg::kAsDefaultsBox, DialogControl::CheckBox, "Νέες τιμές ως Αρχικές", 8, 134, 120, 10},
    {CGeoLocDlg::kBalloonsBox, DialogControl::CheckBox, "Ασκοί βοήθειας", 130, 134, 112, 10},
    {CGeoLocDlg::kInitialValuesButton, DialogControl::PushButton, "Αρχικές τιμές", 8, 154, 70, 14},
    {IDOK, DialogControl::DefaultPushButton, "OK", 110, 154, 60, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 182, 154, 60, 14},
});

constexpr DialogBalloonText kGeoLocBalloons[] = {
    {CGeoLocDlg::kTangentRadio, "Χρήση διαστήματος (-π/2,π/2) γιά παραμέτριση ευθείας μέσω της συνάρτησης tan(x)"},
    {CGeoLocDlg::kIntervalRadio, "Χρήση ειδικού διαστήματος [Αριστ.,Δεξιά] γιά παραμέτριση ευθείας"},
    {CGeoLocDlg::kFitSheetRadio,
     "Χρήση ειδικού διαστήματος παραμέτρισης μόνο του ορατού μέρους του τόπου"},
    {CGeoLocDlg::kLeftEdit, "Εισαγωγή αριστερού άκρου διαστήματος"},
    {CGeoLocDlg::kRightEdit, "Εισαγωγή δεξιού άκρου διαστήματος"},
    {CGeoLocDlg::kPointsEdit, "Εισαγωγή πλήθους σημείων παρεμβολής"},
    {CGeoLocDlg::kAsDefaultsBox,
     "Επιλέξτε το κουτί ώστε οι παρούσες ρυθμίσεις να ορισθούν ως προ-επιλεγμένες"},
};

// A number the language gave: ints, reals and fractions.
bool LocusNumberOf(const CVnt& value, double* out)
{
    // Other result types are refused before out is written. A real that is infinite or not a
    // number is written but still answered with false, so callers must test the result before
    // using the number.
    const int type = value.GetType();
    if (type != vntInt && type != vntDouble && type != vntRational)
        return false;
    *out = value.GetReal();
    return std::isfinite(*out);
}

const DialogCommand kGeoLocCommands[] = {
    {CGeoLocDlg::kInitialValuesButton, kNotifyClicked, &CGeoLocDlg::OnInitialValues},
    {CGeoLocDlg::kAsDefaultsBox, kNotifyClicked, &CGeoLocDlg::OnAsDefaultsBox},
    {CGeoLocDlg::kBalloonsBox, kNotifyClicked, &CGeoLocDlg::OnBalloonsBox},
};

} // namespace

// Shared by all openings of the dialog, so the balloon choice of one opening is the starting state
// of the next.
int CGeoLocDlg::s_bBalloons = 1;

// The initialisers depend on the members' declaration order: m_carrier is set before m_carrierKind
// reads it. A null locus or carrier gives kind 0, and without a locus the numbers keep their zero
// defaults.
CGeoLocDlg::CGeoLocDlg(CGeoLocus* locus)
    : CZelDialog(kTemplateId, nullptr), m_locus(locus), m_carrier(locus != nullptr ? locus->GetCarrier() : nullptr),
      m_carrierKind(m_carrier != nullptr ? m_carrier->m_kind : 0)
{
    AnswerCommands(kGeoLocCommands);
    m_balloons = s_bBalloons;
    if (m_locus != nullptr) {
        m_left = m_locus->m_leftEnd;
        m_right = m_locus->m_rightEnd;
        m_points = m_locus->m_interPnts;
        m_selector = m_locus->m_intervSelector;
    }
}

// These two kinds can use all three interval choices; a circle has two, and other carriers have
// none.
bool CGeoLocDlg::IsStraightCarrier() const { return m_carrierKind == kHalfLine || m_carrierKind == kLine; }

BOOL CGeoLocDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    CString kindName;
    GetKindNameNoK(m_carrierKind, kindName);
    SetItemText(kCarrierKindEdit, kindName);
    if (IsStraightCarrier()) {
        // Brings a stored selector into the range of the three radios: 0 stays 0, 2 and above
        // become 2, and whatever is left becomes 1.
        m_radio = m_selector == 0 ? 0 : m_selector >= 2 ? 2 : 1;
    } else if (m_carrierKind == kCircle) {
        // On a circle the first choice means one full turn, hence the new label, and fitting to
        // the sheet is not offered.
        EnableItem(kFitSheetRadio, false);
        SetItemText(kTangentRadio, CString("(0, 2pi)"));
        m_radio = m_selector;
    } else {
        // For other carriers the interval cannot be edited; the point count stays open to change.
        for (int id : {kTangentRadio, kIntervalRadio, kFitSheetRadio, kLeftEdit, kRightEdit, kAsDefaultsBox})
            EnableItem(id, false);
    }
    // The radio index counts from kTangentRadio, so the three radio ids must stay consecutive and
    // in the order of the selector values.
    DDX_Radio(false, kTangentRadio, m_radio);
    SetItemDoublePrec(kLeftEdit, m_left, kLocusEndDecimals);
    SetItemDoublePrec(kRightEdit, m_right, kLocusEndDecimals);
    SetItemInt(kPointsEdit, m_points);
    DDX_Check(false, kBalloonsBox, m_balloons);
    m_tips = AttachDialogBalloons(*this, &s_bBalloons, kBalloonsBox, kGeoLocBalloons);
    return TRUE;
}

void CGeoLocDlg::OnAsDefaultsBox() { m_asDefaults = IsDlgButtonChecked(kAsDefaultsBox); }

// The static is written at the click, not on OK, so the choice outlives a cancelled dialog.
void CGeoLocDlg::OnBalloonsBox()
{
    m_balloons = IsDlgButtonChecked(kBalloonsBox);
    s_bBalloons = m_balloons;
}

// Refills the fields only; the locus and the defaults stay as they are until OK. The ends are
// fixed expressions which OnOK has evaluated, while the point count is the current class default,
// which an earlier OK with the defaults box ticked may have changed.
void CGeoLocDlg::OnInitialValues()
{
    m_radio = 0;
    DDX_Radio(false, kTangentRadio, m_radio);
    SetItemText(kLeftEdit, CString(m_carrierKind == kLine ? "-pi/2" : "0"));
    SetItemText(kRightEdit, CString("pi/2"));
    SetItemInt(kPointsEdit, CGeoLocus::s_interPnts);
}

// A refused field shows a message and returns without ending the dialog, with members, defaults
// and locus unchanged.
void CGeoLocDlg::OnOK()
{
    CVnt value;
    double left = 0, right = 0;
    // The right end is evaluated only after the left one was read, so rightRead alone tells that
    // both numbers are usable.
    const bool leftRead = EvaluateItem(kLeftEdit, value) && LocusNumberOf(value, &left);
    const bool rightRead = leftRead && EvaluateItem(kRightEdit, value) && LocusNumberOf(value, &right);
    // Equal ends are refused too: 1 and 1 fail, 1 and 2 pass. The test applies whichever radio is
    // chosen.
    if (!rightRead || left >= right) {
        ShowMessage(LoadResString(kIntervalsUnreadableText), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    double count = 0;
    // The count must be whole and within both limits: 10 passes, 9 and 12.5 do not. Testing it as
    // a double first keeps the later cast to int within range.
    if (!EvaluateItem(kPointsEdit, value) || !LocusNumberOf(value, &count) || count != std::floor(count) ||
        count < kFewestPoints || count > CGeoLocus::kMaxInterPnts) {
        ShowMessage(LoadResString(kBadPointCountText), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    DDX_Radio(true, kTangentRadio, m_radio);
    m_left = left;
    m_right = right;
    m_points = static_cast<int>(count);
    m_selector = m_radio;
    m_asDefaults = IsDlgButtonChecked(kAsDefaultsBox);
    // The defaults are taken from the values just checked, so they satisfy the same limits.
    if (m_asDefaults != 0) {
        CGeoLocus::s_leftEnd = m_left;
        CGeoLocus::s_rightEnd = m_right;
        CGeoLocus::s_intervSelector = m_selector;
        CGeoLocus::s_interPnts = m_points;
    }
    if (m_locus != nullptr) {
        m_locus->m_interPnts = m_points;
        int n = 0, closed = 0;
        // The range needs two points of the carrier. With only one, b repeats a; with none, both
        // are the default Ccmplx.
        const Ccmplx* pts = LocusCarrierPoints(m_carrier, m_locus->m_carrierComponent, &n, &closed);
        const Ccmplx a = pts != nullptr && n > 0 ? pts[0] : Ccmplx();
        const Ccmplx b = pts != nullptr && n > 1 ? pts[1] : a;
        // The count and the range are both set before Rebuild, so that the rebuilt locus follows
        // the new values.
        m_locus->SetCarrierRange(m_carrier, a, b, m_selector, m_left, m_right);
        m_locus->Rebuild();
    }
    EndDialog(IDOK);
}

// A null locus answers false without opening a dialog.
bool RunGeoLocDialog(CGeoLocus* locus)
{
    if (locus == nullptr)
        return false;
    CGeoLocDlg dialog(locus);
    return dialog.DoModal() == IDOK;
}
