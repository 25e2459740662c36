/*
 * Lets the user define the tables of the list tools and, on OK, starts the tool of the chosen
 * kind. The constructor copies the stored settings into the members, DoDataExchange moves them to
 * and from the controls, and RunListDialog calls StoreSettings only after OK, so cancelling leaves
 * the stored settings as they were. Title, footer, width, summaries and count are kept for each
 * kind apart, while the polygon and arc choices are common to the kinds. The kind also decides
 * which controls are enabled.
 */
#include "dialogs/ListDlg.h"

#include "textobjects/ListDefinition.h"
#include "view/ToolTable.h"

namespace {

// The list tools of kinds 0, 1 and 2.
constexpr int kFirstListToolCommand = 3511;
constexpr int kListDialogKinds = 3;

// Identifiers within a radio group, and among the summary boxes, must run on without gaps: the
// code reaches them as the first one plus an index, so kFirstArcRadio + 3 is 920.
const RegisteredDialogTemplate s_listDialogTemplate(CListDlg::kTemplateId, "Ορισμός λίστας ", 292, 214, {
    {CListDlg::kFirstKindRadio, DialogControl::RadioButton, "Λίστα στοιχείων(ένα αντικείμ.)", 7, 7, 140, 10},
    {912, DialogControl::RadioButton, "Λίστα στ.(πολλά αντικείμ.)", 7, 20, 140, 10},
    {913, DialogControl::RadioButton, "Στοιχεία τόξων/κύκλων(πολλών)     Τι να καταγραφεί:", 7, 33, 200, 10},
    {CListDlg::kTitleCheck, DialogControl::CheckBox, "Χρ. Επικεφ.", 7, 50, 60, 10},
    {CListDlg::kTitleEdit, DialogControl::Edit, "", 70, 48, 214, 13},
    {CListDlg::kFooterCheck, DialogControl::CheckBox, "Χρ.Υποσ.", 7, 66, 60, 10},
    {CListDlg::kFooterEdit, DialogControl::Edit, "", 70, 64, 214, 13},
    {0, DialogControl::GroupBox, "Πολύγωνα", 7, 82, 130, 52},
    {CListDlg::kFirstPolygonRadio, DialogControl::RadioButton, "Γωνίες", 14, 94, 110, 10},
    {915, DialogControl::RadioButton, "Πλευρές", 14, 106, 110, 10},
    {916, DialogControl::RadioButton, "Εμβαδά", 14, 118, 110, 10},
    {0, DialogControl::GroupBox, "Τόξα - Κύκλοι", 144, 82, 140, 64},
    {CListDlg::kFirstArcRadio, DialogControl::RadioButton, "Τόξο", 151, 94, 120, 10},
    {918, DialogControl::RadioButton, "Γωνία", 151, 106, 120, 10},
    {919, DialogControl::RadioButton, "Ακτίνα", 151, 118, 120, 10},
    {920, DialogControl::RadioButton, "Εμβαδόν", 151, 130, 120, 10},
    {CListDlg::kFirstSummaryCheck, DialogControl::CheckBox, "Άθροισμα", 7, 152, 64, 10},
    {904, DialogControl::CheckBox, "Διαφορά", 76, 152, 64, 10},
    {905, DialogControl::CheckBox, "Γινόμενο", 145, 152, 64, 10},
    {906, DialogControl::CheckBox, "Πηλίκον", 214, 152, 64, 10},
    {0, DialogControl::Static,
     "Διαφορά σημαίνει 1ο-2ο+3ο-4ο κτλ. (εναλλάσ.)  .......  πηλίκον σημαίνει (1ο/2ο)*(3ο/4ο)*(5ο/6ο) κτλ.", 7,
     165, 278, 18},
    {0, DialogControl::Static, "Πλήθος αντ.:", 7, 190, 50, 10},
    {CListDlg::kCountEdit, DialogControl::Edit, "", 58, 188, 30, 13},
    {0, DialogControl::Static, "Μήκος στυλγν.", 96, 190, 54, 10},
    {CListDlg::kWidthEdit, DialogControl::Edit, "", 150, 188, 30, 13},
    {IDOK, DialogControl::DefaultPushButton, "OK", 190, 188, 44, 14},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 240, 188, 44, 14},
});

// A kind outside 0 to 2 becomes 0, so both -1 and 3 open the dialog on the first kind.
int ClampedListKind(int kind) { return kind >= 0 && kind < kListDialogKinds ? kind : 0; }

} // namespace

CListDlg::CListDlg(int listKind, QWidget* parent) : CZelDialog(kTemplateId, parent)
{
    LoadSettings(ClampedListKind(listKind));
}

void CListDlg::LoadSettings(int kind)
{
    const ListDefinitionSettings& settings = GetListDefinition();
    const ListDefinitionKind& own = GetListDefinitionKind(kind);
    m_kind = kind;
    m_titleOn = own.titleOn;
    m_title = own.title;
    m_footerOn = own.footerOn;
    m_footer = own.footer;
    m_width = own.factor;
    // This order ties each summary to its check box: index 0 is box 903, index 3 is box 906.
    // StoreSettings reads the members back in the same order, so the two must change together.
    const int summaries[kSummaryCount] = {own.sum, own.alternatingSum, own.product, own.quotient};
    for (int s = 0; s < kSummaryCount; ++s)
        m_summaries[s] = kind == 0 ? 0 : summaries[s];
    m_count = kind == 0 ? 1 : own.count;
    m_polygonDatum = settings.polygonDatum;
    m_arcDatum = settings.arcDatum;
}

void CListDlg::StoreSettings() const
{
    ListDefinitionSettings& settings = GetListDefinition();
    ListDefinitionKind& own = GetListDefinitionKind(m_kind);
    settings.listKind = m_kind;
    own.titleOn = m_titleOn;
    own.title = m_title;
    own.footerOn = m_footerOn;
    own.footer = m_footer;
    own.factor = m_width;
    // Summaries and count have no use for kind 0, and LoadSettings forces them to zeros and 1
    // there, so they are not written over the stored ones.
    if (m_kind == 0)
        return;
    own.sum = m_summaries[0];
    own.alternatingSum = m_summaries[1];
    own.product = m_summaries[2];
    own.quotient = m_summaries[3];
    own.count = m_count;
    // Only kinds 1 and 2 get this far, so the else branch is kind 2. The choice in the other
    // group, disabled for this kind, is not stored.
    if (m_kind == 1)
        settings.polygonDatum = m_polygonDatum;
    else
        settings.arcDatum = m_arcDatum;
}

BOOL CListDlg::OnInitDialog()
{
    // The controls must be filled first: EnableForKind ends by reading the title and footer boxes
    // to decide whether their text fields are enabled.
    UpdateData(FALSE);
    EnableForKind(m_kind);
    return TRUE;
}

void CListDlg::DoDataExchange(bool save)
{
    DDX_Radio(save, kFirstKindRadio, m_kind);
    DDX_Check(save, kTitleCheck, m_titleOn);
    DDX_Text(save, kTitleEdit, m_title);
    DDX_Check(save, kFooterCheck, m_footerOn);
    DDX_Text(save, kFooterEdit, m_footer);
    DDX_Radio(save, kFirstPolygonRadio, m_polygonDatum);
    DDX_Radio(save, kFirstArcRadio, m_arcDatum);
    for (int s = 0; s < kSummaryCount; ++s)
        DDX_Check(save, kFirstSummaryCheck + s, m_summaries[s]);
    DDX_TextInRange(save, kCountEdit, m_count, kMinCount, kMaxCount);
    DDX_TextInRange(save, kWidthEdit, m_width, kMinWidth, kMaxWidth);
}

bool CListDlg::OnCommand(int id, int code)
{
    if (code == kNotifyClicked) {
        if (id == kTitleCheck || id == kFooterCheck) {
            EnableTextFields();
            return true;
        }
        // The kind follows from the identifier, 913 - 911 = 2, and m_kind is left for the data
        // exchange to set. A click only changes what is enabled; the texts and numbers stay and
        // are stored under the newly chosen kind.
        if (id >= kFirstKindRadio && id < kFirstKindRadio + kListDialogKinds) {
            EnableForKind(id - kFirstKindRadio);
            return true;
        }
    }
    return CZelDialog::OnCommand(id, code);
}

void CListDlg::EnableForKind(int kind)
{
    // Count and summaries serve kinds 1 and 2, the polygon radios kind 1 alone and the arc radios
    // kind 2 alone; kind 0 has all of them disabled.
    EnableItem(kCountEdit, kind != 0);
    for (int i = 0; i < kPolygonRadioCount; ++i)
        EnableItem(kFirstPolygonRadio + i, kind == 1);
    for (int i = 0; i < kArcRadioCount; ++i)
        EnableItem(kFirstArcRadio + i, kind == 2);
    for (int s = 0; s < kSummaryCount; ++s)
        EnableItem(kFirstSummaryCheck + s, kind != 0);
    EnableTextFields();
}

void CListDlg::EnableTextFields()
{
    EnableItem(kTitleEdit, IsDlgButtonChecked(kTitleCheck) != 0);
    EnableItem(kFooterEdit, IsDlgButtonChecked(kFooterCheck) != 0);
}

void RunListDialog(int listKind)
{
    CListDlg dialog(listKind);
    if (dialog.DoModal() != IDOK)
        return;
    // The settings are stored before the tool starts, so that they are in place for it. The
    // command follows m_kind, which may differ from listKind after the dialog: kind 2 gives 3511 +
    // 2 = 3513.
    dialog.StoreSettings();
    SelectToolForCommand(kFirstListToolCommand + dialog.m_kind, false);
}
