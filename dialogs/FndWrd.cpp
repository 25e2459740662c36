/*
 * Searches a folder tree for a phrase and lets the user open or save what was found. OnSearch
 * fills the list box with paths, and the list box is the only store of the results: OpenRow,
 * OnOpenSelected and OnWriteList read the paths back from its rows. The search runs in m_folder,
 * while m_folderText is only what the field shows. OnWriteList saves the rows either as they are
 * or, with Ctrl, as the HTML that SeeAlsoHtml builds.
 */
#include "dialogs/FndWrd.h"

#include <vector>

#include <QListWidget>

#include "core/FilePaths.h"
#include "core/FolderTree.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "dialogs/DialogBalloons.h"
#include "document/DocumentFiles.h"
#include "platform/KeyState.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

const RegisteredDialogTemplate s_fndWrdTemplate(CFndWrd::kTemplateId, "Αναζήτηση Λέξεως/Φράσης", 300, 210, {
    {0, DialogControl::Static, "Φράση προς αναζήτηση:", 7, 9, 85, 10},
    {CFndWrd::kPhraseEdit, DialogControl::Edit, "", 95, 7, 135, 14},
    {CFndWrd::kSearchButton, DialogControl::DefaultPushButton, "Αναζήτηση", 237, 7, 56, 14},
    {CFndWrd::kFolderEdit, DialogControl::ReadOnlyEdit, "", 7, 26, 223, 14},
    {CFndWrd::kBrowseButton, DialogControl::PushButton, "Πλοήγηση", 237, 26, 56, 14},
    {CFndWrd::kStatusText, DialogControl::Static, "", 7, 45, 286, 10},
    {CFndWrd::kOpenButton, DialogControl::PushButton, "Άνοιγμα επιλ/νων", 7, 60, 70, 14},
    {CFndWrd::kWriteButton, DialogControl::PushButton, "Αρχείο", 82, 60, 50, 14},
    {CFndWrd::kBalloonsCheck, DialogControl::CheckBox, "Ασκοί βοήθειας", 140, 62, 80, 10},
    {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 237, 60, 56, 14},
    {kCollapsedFrame, DialogControl::Frame, "", 0, 78, 1, 1},
    {kExpandedFrame, DialogControl::Frame, "", 0, 210, 1, 1},
    {CFndWrd::kListId, DialogControl::ListBoxMulti, "", 7, 80, 286, 105},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 237, 190, 56, 14},
});

CFndWrd* s_fndWrdDialog = nullptr;

// A file name inside the fragment's markup: no character of it is markup.
CString FndWrdHtmlEscaped(const CString& text)
{
    CString out;
    // One pass over the source text, so the ampersand of an entity just written is not escaped
    // again: "A&B<" becomes "A&amp;B&lt;".
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

constexpr DialogBalloonText kFndWrdBalloons[] = {
    {CFndWrd::kSearchButton, "Ξεκινά την αναζήτηση εγγράφων του Korvaline που περιέχουν την (φράση αναζήτησης)\nστο σώμα "
                             "τους ή τον τίτλο τους, ισοδύναμα: πατήστε ENTER στο πληκτρολόγιο"},
    {IDCANCEL, "Απόκρυψη διαλόγου"},
    {CFndWrd::kFolderEdit, "Το πεδίο αυτό δείχνει την πλήρη διαδρομή του φακέλου\nεντός του οποίου θα γίνει η αναζήτηση"},
    {CFndWrd::kPhraseEdit, "Το πεδίο αυτό περιέχει την (φράση αναζήτησης)"},
    {CFndWrd::kListId, "Εδώ παρατίθενται οι πλήρεις διαδρομές των εγγράφων που περιέχουν την \n(φράζη αναζήτησης) στό "
                       "σώμα ή τον τίτλο τους\nΚάντε διπλό-κλικ σε μιά καταχώρηση γιά να ανοίξετε το αντίστοιχο έγγραφο"},
    {CFndWrd::kBrowseButton, "Πατήστε γιά να ξεκινήση η πλοήγηση στα αρχεία και προσδιορισμός του φακέλου εντός του "
                             "οποίου θα γίνει η αναζήτηση"},
    {CFndWrd::kOpenButton, "Πατήστε γιά να ανοίξουν τα επιλεγμένα έγγραφα του Korvaline"},
    {CFndWrd::kWriteButton, "Πατήστε γιά να σώσετε την λίστα σε έγγραφο κειμένου"},
};

// Search is absent here because its button has the id of IDOK and reaches OnSearch through OnOK.
const DialogCommand kFndWrdCommands[] = {
    {CFndWrd::kOpenButton, kNotifyClicked, &CFndWrd::OnOpenSelected},
    {CFndWrd::kWriteButton, kNotifyClicked, &CFndWrd::OnWriteList},
};

} // namespace

int CFndWrd::s_bBalloons = 1;

CString SeeAlsoHtml(const CStringArray& rows)
{
    if (rows.GetSize() == 0)
        return CString();
    CString out = "<h3>Δείτε επίσης</h3>\n";
    for (int i = 0; i < rows.GetSize(); ++i) {
        // Rows outside KVL_MyDocs are left out. The heading and the link back are written even if
        // this drops every row; only an empty list gives empty text.
        if (rows[i].Find("KVL_MyDocs") < 0)
            continue;
        // The link is relative, made of the file's title alone: the title "A&B" gives
        // "A&amp;B.html" both as target and as visible text.
        const CString page = FndWrdHtmlEscaped(GetFileTitlePart(rows[i]));
        out += CString("<a href =  \"") + page + ".html\"> " + page + ".html </a><br>\n";
    }
    out += "<p><a href = \"../Gallery.html\">Πίσω στην Πινακοθήκη</a></p>\n";
    return out;
}

CString FindWordLogPath() { return GetHtmlsFolder() + "/KVL_LogFile.txt"; }

CFndWrd* ShowFindWordDialog()
{
    CFndWrd* dialog = ShowModelessDialog(s_fndWrdDialog);
    // Set for a reused dialog as well, so each call to show the dialog makes the application
    // folder the one to search.
    if (dialog != nullptr)
        dialog->m_folder = GetAppFolder();
    return dialog;
}

CFndWrd* GetFindWordDialog() { return s_fndWrdDialog; }

CFndWrd::CFndWrd() : CPhraseDialog(kTemplateId, kPhraseEdit, kFolderEdit, &s_bBalloons, kFndWrdBalloons)
{
    AnswerCommands(kFndWrdCommands);
}

BOOL CFndWrd::OnInitDialog()
{
    PlaceDialog();
    m_folder = GetAppFolder();
    m_folderText = m_folder;
    if (CListBox* list = ListBoxOf(kListId)) {
        // Full paths can be wider than the list, and the extent lets it scroll sideways.
        list->SetHorizontalExtent(1024);
        if (QListWidget* widget = list->GetWidget())
            QObject::connect(widget, &QListWidget::itemDoubleClicked, widget,
                             [this, widget](QListWidgetItem* item) { OpenRow(widget->row(item)); });
    }
    return FinishInitDialog();
}

void CFndWrd::DoDataExchange(bool save)
{
    DDX_Text(save, kFolderEdit, m_folderText);
    DDX_Text(save, kPhraseEdit, m_phrase);
    DDX_Check(save, kBalloonsCheck, m_balloons);
}

int CFndWrd::OnSearch()
{
    // An empty phrase returns before the list is cleared, so the previous results stay on screen.
    if (!TakePhrase())
        return -1;
    CListBox* list = ListBoxOf(kListId);
    if (list != nullptr)
        list->ResetContent();
    CString lastPath;
    // The callback puts the paths it is given on the status line as progress; the total replaces
    // them once the count is done.
    const int total = CountTextInFolderTree(m_folder, m_phraseInUse, lastPath, list,
                                            [this](const CString& path) { SetItemText(kStatusText, path); });
    CString status;
    // %s takes a plain character pointer, hence GetString. A total of 12 ends the line with "=
    // 12".
    status.Format(" %s = %d", LoadResString(kFoundTotalText).GetString(), total);
    SetItemText(kStatusText, status);
    return total;
}

void CFndWrd::OpenRow(int row)
{
    CListBox* list = ListBoxOf(kListId);
    // Rows come from a double click or from a selection noted earlier, so the index is checked
    // against the list as it is now.
    if (list == nullptr || row < 0 || row >= list->GetCount())
        return;
    OpenDrawingFileByName(list->GetText(row));
}

void CFndWrd::OnOpenSelected()
{
    CListBox* list = ListBoxOf(kListId);
    QListWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
    if (widget == nullptr)
        return;
    // The selected rows are noted before the first drawing is opened, so that nothing opening does
    // to the selection can change which rows are handled.
    std::vector<int> rows;
    for (int i = 0; i < widget->count(); ++i)
        if (widget->item(i)->isSelected())
            rows.push_back(i);
    for (int row : rows)
        OpenRow(row);
}

void CFndWrd::OnWriteList()
{
    CListBox* list = ListBoxOf(kListId);
    if (list == nullptr)
        return;
    const CString path = FindWordLogPath();
    // Both forms go to the same path, the log file; Ctrl only changes what is written there.
    if (!CtrlHeld()) {
        WriteListBoxToFile(*list, path);
        return;
    }
    CStringArray rows;
    for (int i = 0; i < list->GetCount(); ++i)
        rows.Add(list->GetText(i));
    WriteTextFile(path, SeeAlsoHtml(rows));
    // The selection is cleared only after the HTML form; the plain list returns earlier and leaves
    // it.
    if (QListWidget* widget = list->GetWidget())
        widget->clearSelection();
}
