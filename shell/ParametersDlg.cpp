/*
 * Runs a modal dialog that lists settings entries and changes them one at a time. OnInitDialog has
 * FillSettingsList deliver the rows through ParametersRows, which fills the visible list and
 * m_entries side by side, so a row number serves as index into both. Choosing a row calls
 * SelectRow, which records it in s_currentRow; the set button then runs SetCurrentValue on that
 * row. A value goes into its entry at that moment, not when the dialog is closed with OK.
 */
#include "shell/ParametersDlg.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "dialogs/DialogBalloons.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/SettingsTable.h"

namespace {

const RegisteredDialogTemplate s_parametersTemplate(CParameters::kTemplateId, "Διάλογος Παραμέτρων", 380, 230, {
    {CParameters::kListId, DialogControl::ListCtrl, "", 7, 7, 250, 190},
    {0, DialogControl::Static, "Κάντε κλικ στο πεδίο γιά να δείτε την εξήγηση δεξιά", 7, 200, 250, 10},
    {CParameters::kDescription, DialogControl::Static, "help", 265, 7, 108, 100},
    {CParameters::kValueEdit, DialogControl::Edit, "", 265, 112, 108, 14},
    {CParameters::kSetButton, DialogControl::PushButton, "Θέσε", 265, 130, 50, 14},
    {CParameters::kBalloonsCheck, DialogControl::CheckBox, "Ασκοί βοήθειας", 265, 150, 100, 10},
    {IDOK, DialogControl::DefaultPushButton, "OK", 265, 190, 50, 14},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 323, 190, 50, 14},
});

constexpr DialogBalloonText kParametersBalloons[] = {
    {CParameters::kValueEdit, "Πεδίο εισαγωγής τιμής της επιλεγμένης παραμέτρου\nΕπιλέξτε πρώτα μιά παράμετρο "
                              "κάνοντας κλικ σε μιά γραμμής της λίστας\nΚατόπιν γράψτε εδώ μιά νέα τιμή και "
                              "πατήστε το κουμπί Θέσε"},
    {CParameters::kListId, "Λίστα περιέχουσα παραμέτρους και τιμές τους\nΔιαλέξτε μιά παράμετρο και "
                           "πηγαίνετε\nστο πεδίο εισαγωγής τιμών να την αλλάξετε"},
    {CParameters::kSetButton, "Πατήστε αυτό το κούμπί γιά να δεχθήτε την αλλαγή τιμής\nΑν αλλάξετε την "
                              "παράμετρο αλλά δεν πατήσετε το κουμπί αυτό, παραμένει σε ισχύ η παλαιά τιμή"},
};

// Receives the rows from FillSettingsList and keeps the list and the entry vector in step. It
// holds references only, so both must outlive it.
class ParametersRows : public CSettingsList {
public:
    ParametersRows(CListCtrl& list, std::vector<CMyConst*>& entries) : m_list(list), m_entries(entries) {}
    void InsertRow(int index, const CString& key, const CString& value, const CString& kindName,
                   CMyConst* entry) override
    {
        // The row that the list reports, not the index asked for, places the other columns and the
        // entry, so the two cannot drift apart.
        const int row = m_list.InsertItem(index, key);
        m_list.SetItemText(row, 1, value);
        m_list.SetItemText(row, 2, kindName);
        m_entries.insert(m_entries.begin() + row, entry);
    }

private:
    CListCtrl& m_list;
    std::vector<CMyConst*>& m_entries;
};

} // namespace

// Static, so the next dialog opens on the row last chosen.
int CParameters::s_currentRow = 0;
int CParameters::s_bBalloons = 1;

void RunParametersDialog()
{
    CParameters dialog;
    dialog.DoModal();
}

CParameters::CParameters(QWidget* parent) : CZelDialog(kTemplateId, parent) {}

BOOL CParameters::OnInitDialog()
{
    auto* widget = qobject_cast<QTreeWidget*>(GetDlgItem(kListId));
    m_list = CListCtrl(widget);
    // The keys' column is as wide as its heading.
    m_list.InsertColumn(0, LoadResString(kParametersNameColumnText), 0);
    if (widget != nullptr)
        m_list.SetColumnWidth(0, widget->header()->sectionSizeHint(0));
    m_list.InsertColumn(1, LoadResString(kParametersValueColumnText), 120);
    m_list.InsertColumn(2, LoadResString(kParametersKindColumnText), 100);
    // RowCount is the size of this vector, so entries left from an earlier fill would give rows
    // that the list does not have.
    m_entries.clear();
    ParametersRows rows(m_list, m_entries);
    FillSettingsList(rows);
    // Connected after the fill, so that no change of the current item during it can overwrite the
    // remembered row. The widget is also the context object, which ends the connection when it is
    // destroyed.
    if (widget != nullptr)
        QObject::connect(widget, &QTreeWidget::currentItemChanged, widget, [this, widget](QTreeWidgetItem* item) {
            if (item != nullptr)
                SelectRow(widget->indexOfTopLevelItem(item));
        });
    // Must come before UpdateData(FALSE), which copies m_balloons into the check box;
    // SetupBalloons first loads it from the static.
    SetupBalloons();
    UpdateData(FALSE);
    // A remembered row beyond the end falls back to 0: with 40 rows, 39 is kept and 40 becomes 0.
    // With an empty table SelectRow changes nothing.
    SelectRow(s_currentRow < RowCount() ? s_currentRow : 0);
    if (widget != nullptr) {
        // Making the item current can run the handler above and select the same row again, which
        // only repeats the same texts.
        if (QTreeWidgetItem* item = widget->topLevelItem(s_currentRow))
            widget->setCurrentItem(item);
        widget->setFocus();
    }
    return TRUE;
}

void CParameters::DoDataExchange(bool save) { DDX_Check(save, kBalloonsCheck, m_balloons); }

void CParameters::SetupBalloons()
{
    m_balloons = s_bBalloons;
    m_tooltip = AttachDialogBalloons(*this, &m_balloons, kBalloonsCheck, kParametersBalloons);
}

bool CParameters::OnCommand(int id, int code)
{
    if (code == kNotifyClicked && id == kSetButton) {
        SetCurrentValue();
        return true;
    }
    if (code == kNotifyClicked && id == kBalloonsCheck) {
        // Reads the tick into m_balloons first; the static then carries it to the next dialog.
        UpdateData(TRUE);
        s_bBalloons = m_balloons;
        if (m_tooltip != nullptr)
        m_tooltip->Activate(m_balloons != 0);
        return true;
    }
    return CZelDialog::OnCommand(id, code);
}

void CParameters::SelectRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // SetCurrentValue works on this row, so it changes together with the texts shown.
    s_currentRow = row;
    SetItemText(kDescription, m_entries[static_cast<size_t>(row)]->m_description);
    SetItemText(kValueEdit, RowValue(row));
}

CString CParameters::RowValue(int row) const { return m_list.GetItemText(row, 1); }

// Parses the edit's text by the entry's kind and offers it to the entry's SetValue; the list and
// the edit are rewritten afterwards, whether it was accepted or not.
bool CParameters::SetCurrentValue()
{
    if (s_currentRow < 0 || s_currentRow >= RowCount())
        return false;
    const CMyConst* entry = m_entries[static_cast<size_t>(s_currentRow)];
    const CString text = GetItemText(kValueEdit);
    bool set = false;
    switch (entry->m_kind) {
    case kInteger: {
        int value = 0;
        ParseInt(text.GetString(), value);
        set = entry->SetValue(CVnt(value));
        break;
    }
    case kReal: {
        double value = 0.0;
        // Text that does not parse never reaches the entry, because the second test is then
        // skipped.
        set = ParseDouble(text.GetString(), value) && entry->SetValue(CVnt(value));
        break;
    }
    case kString:
        set = entry->SetValue(CVnt(text));
        if (set)
            entry->ApplyHoverColor();
        break;
    // set stays false, so a title takes the same way as a refused value.
    default: // section titles
        break;
    }
    // The list still holds the last accepted text, so the edit is restored from there.
    if (!set) {
        MessageBeep(0);
        SetItemText(kValueEdit, RowValue(s_currentRow));
        return false;
    }
    // Shows the entry's own formatting instead of the typed text, so both places display what was
    // really stored.
    CString shown;
    entry->FormatValue(shown);
    m_list.SetItemText(s_currentRow, 1, shown);
    SetItemText(kValueEdit, shown);
    return true;
}
