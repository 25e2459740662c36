/*
 * Lets the user gather drawings found under a folder into an ordered list of macro names and keep
 * that list as a text file. Show All fills the left list from a folder tree, Choose copies titles
 * to the right list, and the delete and move buttons edit the right list alone. The right list is
 * a working copy: the shared names behind GetMacroNameList and the file name behind
 * GetMacroFileName are assigned here only after a save or an open has succeeded. Undo can
 * therefore refill the right list from the shared names.
 */
#include "dialogs/MacrosDlg.h"

#include <QListWidget>

#include "core/FilePaths.h"
#include "core/FolderTree.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "dialogs/DialogBalloons.h"
#include "dialogs/MacroList.h"
#include "document/DocumentFiles.h"
#include "platform/KeyState.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "view/FileDialogs.h"

int CMacrosDlg::s_bBalloons = 1;

namespace {

constexpr UINT kMacrosBeep = 0;
constexpr int kMacrosListExtent = 1024;

// Show All carries IDOK and is the default button, so it takes the place of an OK button. The two
// 1 by 1 frames at the end matter for their y alone: 42 is where the lists begin, 250 is the full
// height of the template.
const RegisteredDialogTemplate s_macrosTemplate(CMacrosDlg::kTemplateId, "Διαχείρηση Μακροεντολών", 330, 250, {
    {CMacrosDlg::kFolderEdit, DialogControl::Edit, "", 7, 7, 250, 13},
    {CMacrosDlg::kBrowseButton, DialogControl::PushButton, "Πλοήγηση", 261, 7, 62, 14},
    {CMacrosDlg::kShowAllButton, DialogControl::DefaultPushButton, "Δείξε Ολες", 7, 24, 70, 14},
    {CMacrosDlg::kBalloonsBox, DialogControl::CheckBox, "Ασκοί βοήθειας", 85, 26, 80, 10},
    {0, DialogControl::Static, "Όνομα Μενού:", 170, 26, 50, 10},
    {CMacrosDlg::kMenuNameEdit, DialogControl::Edit, "", 222, 24, 101, 13},
    {CMacrosDlg::kFoundList, DialogControl::ListBoxMulti, "", 7, 42, 140, 150},
    {CMacrosDlg::kChooseButton, DialogControl::PushButton, "Επιλ/να-->", 151, 42, 60, 14},
    {CMacrosDlg::kSaveButton, DialogControl::PushButton, "Αποθήκευση", 151, 60, 60, 14},
    {CMacrosDlg::kDeleteButton, DialogControl::PushButton, "Διαγραφή", 151, 78, 60, 14},
    {CMacrosDlg::kUndoButton, DialogControl::PushButton, "Αναίρεση", 151, 96, 60, 14},
    {CMacrosDlg::kUpButton, DialogControl::PushButton, "Άνοδος", 151, 114, 60, 14},
    {CMacrosDlg::kDownButton, DialogControl::PushButton, "Κάθοδος", 151, 132, 60, 14},
    {CMacrosDlg::kOpenButton, DialogControl::PushButton, "Άνοιγμα Μ.", 151, 150, 60, 14},
    {CMacrosDlg::kDeleteAllButton, DialogControl::PushButton, "Διαγ/φή Ολων", 151, 168, 60, 14},
    {CMacrosDlg::kMenuList, DialogControl::ListBoxMulti, "", 215, 42, 108, 150},
    {CMacrosDlg::kStatusStatic, DialogControl::Static, "", 7, 196, 316, 22},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 7, 226, 70, 14},
    {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 253, 226, 70, 14},
    {kCollapsedFrame, DialogControl::Frame, "", 0, 42, 1, 1},
    {kExpandedFrame, DialogControl::Frame, "", 0, 250, 1, 1},
});

constexpr DialogBalloonText kMacrosBalloons[] = {
    {CMacrosDlg::kFolderEdit,
     "Το πεδίο αυτό περιέχει την πλήρη διαδρομή (όνομα) \nτου φακέλου που περιέχει τις μακροεντολές της λίστας από κάτω"},
    {CMacrosDlg::kFoundList, "Λίστα ονομάτων των μακροεντολών που περιέχονται στον παραπάνω φάκελο\nΔιαλέξτε μερικές με "
                             "CTRL+κλικ στις αντίστοιχες γραμμές"},
    {CMacrosDlg::kBrowseButton,
     "Πατήστε γιά να γίνει πλοήγηση και προσδιορισμός του φακέλου που περιέχει μακροεντολές"},
    {CMacrosDlg::kChooseButton,
     "Πατήστε γιά να προσθέσετε τα επιλεγμένα της αριστερής λίστας\nστο υπο κατσκευήν μενού μακροεντολών δεξιά "},
    {CMacrosDlg::kMenuNameEdit, "Πεδίο γιά να ορίσετε το όνομα της λίστας μακροεντολών που κατασκευάζετε"},
    {CMacrosDlg::kSaveButton,
     "Πατήστε το κουμπί γιά να σώσετε την λίστα μακροεντολών με το όνομα του δεύτερου πεδίου παραπάνω"},
    {CMacrosDlg::kMenuList, "Λίστα περιέχουσα τα ονόματα των μακροεντολών του υπό κατασκευήν μενού"},
    {CMacrosDlg::kShowAllButton, "Πατήστε γιά να φορτώσετε την αριστερή λίστα όλων των μακροεντολών του φακέλου\nΟ "
                                 "φάκελος είναι αυτός με το όνομα στο πρώτο πεδίο"},
    {IDCANCEL, "Πατήστε γιά κρύψετε τον διάλογο χωρίς να σώσετε την λίστα μακροεντολών"},
    {CMacrosDlg::kDeleteButton, "Πατήστε γιά να διαγράψετε τα επιλεγμένα λήμματα στην δεξιά λίστα"},
    {CMacrosDlg::kUndoButton, "Πατήστε γιά να ξαναφορτώσετε την αρχική λίστα (ακυρώνοντας τις μέχρι τώρα αλλαγές)"},
    {CMacrosDlg::kUpButton, "Πατήστε γιά να μετακινήσετε ένα μοναδικό-επιλεγμένο λήμμα\nτης δεξιάς λίστας πάνω "},
    {CMacrosDlg::kDownButton, "Πατήστε γιά να μετακινήσετε ένα μοναδικό-επιλεγμένο λήμμα\nτης δεξιάς λίστας κάτω"},
    {CMacrosDlg::kOpenButton, "Πατήστε γιά να γίνει πλοήγηση και άνοιγμα ενός ειδικού μενού-μακροεντολών"},
    {CMacrosDlg::kDeleteAllButton, "Πατήστε γιά να διαγραφούν ΟΛΑ τα λήμματα του μενου-μακροεντολών στα δεξιά"},
};

// Null until a dialog has been shown, so callers of GetMacrosDialog must be ready for null.
CMacrosDlg* s_macrosDialog = nullptr;

// Only the rows' selection: the list's own current row follows it.
void SelectOnlyMacroRow(CListBox* list, int row)
{
    QListWidget* widget = list->GetWidget();
    if (widget == nullptr)
        return;
    // The list allows several selected rows and setSelected only adds one, so the old selection
    // has to be cleared first.
    widget->clearSelection();
    if (QListWidgetItem* item = widget->item(row))
        item->setSelected(true);
}

} // namespace

// The rows come out in ascending order, and callers rely on it: OnUp and OnDown take the front as
// the topmost row, OnDelete walks the result backwards. A null list or one without its widget
// gives no rows.
std::vector<int> SelectedListRows(const CListBox* list)
{
    std::vector<int> rows;
    QListWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
    if (widget == nullptr)
        return rows;
    for (int i = 0; i < widget->count(); ++i)
        if (widget->item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

// The member starts from the shared setting, so the first UpdateData(FALSE) shows the check box as
// it was last left.
CMacrosDlg::CMacrosDlg() : CZelDialog(kTemplateId, nullptr) { m_balloons = s_bBalloons; }

CMacrosDlg* GetMacrosDialog() { return s_macrosDialog; }

CMacrosDlg* ShowMacrosDialog()
{
    CMacrosDlg* dialog = ShowModelessDialog(s_macrosDialog);
    // Done on every call, also when the dialog was already open, so it replaces the folder that
    // OnInitDialog set.
    if (dialog != nullptr)
        dialog->m_searchFolder = GetAppFolder();
    return dialog;
}

// The members bound in DoDataExchange are filled first, because UpdateData(FALSE) near the end
// copies them into the controls. The right list is filled directly from the shared names and takes
// no part in that exchange.
BOOL CMacrosDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    m_searchFolder = GetMacrosFolder();
    m_folder = m_searchFolder;
    m_menuName = GetMacroFileName();
    MenuList()->SetHorizontalExtent(kMacrosListExtent);
    FoundList()->SetHorizontalExtent(kMacrosListExtent);
    FillMenuFromNames();
    m_tips = AttachDialogBalloons(*this, &s_bBalloons, kBalloonsBox, kMacrosBalloons);
    if (QListWidget* found = FoundList()->GetWidget()) {
        // The dialog is the context object of the connection, so Qt drops the connection when the
        // dialog is destroyed and the captured this is not used after that. The row is looked up
        // at the moment of the double click, since each Show All refills the list.
        QObject::connect(found, &QListWidget::itemDoubleClicked, GetDialog(), [this](QListWidgetItem* item) {
            const int row = item->listWidget()->row(item);
            if (row >= 0)
                OpenDrawingFileByName(FoundList()->GetText(row));
        });
    }
    UpdateData(FALSE);
    if (QWidget* name = GetDlgItem(kMenuNameEdit))
        name->setFocus();
    return TRUE;
}

void CMacrosDlg::DoDataExchange(bool save)
{
    DDX_Text(save, kFolderEdit, m_folder);
    DDX_Text(save, kMenuNameEdit, m_menuName);
    DDX_Check(save, kBalloonsBox, m_balloons);
}

// Serves both the first filling and Undo. GetMacroNameList reads the list file first when the
// shared list is empty, so this call may touch the disk.
void CMacrosDlg::FillMenuFromNames()
{
    CListBox* menu = MenuList();
    menu->ResetContent();
    const CVec<CString>& names = GetMacroNameList();
    for (int i = 0; i < names.GetSize(); ++i)
        menu->AddString(names[i]);
}

bool CMacrosDlg::OnCommand(int id, int code)
{
    // Only clicks are handled here; other notifications, such as edits in the fields, go to the
    // base class. The same holds for ids without a case, Cancel among them.
    if (code != kNotifyClicked)
        return CZelDialog::OnCommand(id, code);
    switch (id) {
    // This id is IDOK, so returning true here keeps the base class from treating it as an OK that
    // ends the dialog.
    case kShowAllButton: OnShowAll(); return true;
    case kBrowseButton:
        BrowseFolderIntoItem(m_searchFolder, kFolderEdit);
        return true;
    case kChooseButton: OnChoose(); return true;
    case kSaveButton: OnSave(); return true;
    case kDeleteButton: OnDelete(); return true;
    case kUndoButton: OnUndo(); return true;
    case kUpButton: OnUp(); return true;
    case kDownButton: OnDown(); return true;
    case kOpenButton: OnOpen(); return true;
    case kDeleteAllButton: OnDeleteAll(); return true;
    case kBalloonsBox:
        // The exchange brings the box's state into m_balloons, which is then kept in the static
        // for the next dialog.
        UpdateData(TRUE);
        s_bBalloons = m_balloons;
        return true;
    default: return CZelDialog::OnCommand(id, code);
    }
}

// The old rows are dropped before the search, so the list holds the result of one search. While it
// runs, the status line shows the paths handed to the callback; the total replaces them at the
// end.
void CMacrosDlg::OnShowAll()
{
    UpdateData(TRUE);
    CListBox* found = FoundList();
    found->ResetContent();
    CString lastPath;
    const int count = CollectInFolderTree(m_searchFolder, "Macro", lastPath, found,
                                          [this](const CString& path) { SetItemText(kStatusStatic, path); });
    CString status;
    status.Format(" %s = %d", LoadResString(kFoundTotalText).GetString(), count);
    SetItemText(kStatusStatic, status);
}

// The found rows are reduced to their titles because a macro list holds bare names. They are
// appended in row order and not compared with the names already there, so choosing a row twice
// lists it twice.
void CMacrosDlg::OnChoose()
{
    CListBox* found = FoundList();
    for (const int row : SelectedListRows(found))
        MenuList()->AddString(GetFileTitlePart(found->GetText(row)));
}

void CMacrosDlg::OnDelete()
{
    // Every selected row goes; the last first, so the others keep their places.
    CListBox* menu = MenuList();
    const std::vector<int> rows = SelectedListRows(menu);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        menu->DeleteString(*row);
}

void CMacrosDlg::OnDeleteAll() { MenuList()->ResetContent(); }

// Goes back to the list as last loaded, saved or opened; edits made since then in the right list
// are lost.
void CMacrosDlg::OnUndo() { FillMenuFromNames(); }

// Moves the topmost selected row one place up, or sorts the whole list when Ctrl is held. With
// rows 2 and 5 selected, row 2 goes to place 1 and is then the only one selected, so pressing
// again carries the same name further.
void CMacrosDlg::OnUp()
{
    CListBox* menu = MenuList();
    if (IsKeyHeld(kVirtualKeyControl)) {
        // Neighbours exchanged while some pair is out of order, case aside.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 0; i + 1 < menu->GetCount(); ++i) {
                // Only a strictly greater name is exchanged. Names that differ in case alone count
                // as equal and stay put; exchanging them too would keep the loop running forever.
                if (menu->GetText(i).CompareNoCase(menu->GetText(i + 1)) > 0) {
                    SwapListBoxItems(menu, i, i + 1);
                    swapped = true;
                }
            }
        }
        return;
    }
    const std::vector<int> rows = SelectedListRows(menu);
    if (rows.empty()) {
        MessageBeep(kMacrosBeep);
        return;
    }
    // The first row has no place above it, so nothing changes and no beep is given.
    if (rows.front() == 0)
        return;
    SwapListBoxItems(menu, rows.front(), rows.front() - 1);
    SelectOnlyMacroRow(menu, rows.front() - 1);
}

// The mirror of OnUp without the sorting: the topmost selected row moves one place down. In a list
// of five rows, row 4 is the last and stays where it is.
void CMacrosDlg::OnDown()
{
    CListBox* menu = MenuList();
    const std::vector<int> rows = SelectedListRows(menu);
    if (rows.empty()) {
        MessageBeep(kMacrosBeep);
        return;
    }
    if (rows.front() + 1 >= menu->GetCount())
        return;
    SwapListBoxItems(menu, rows.front(), rows.front() + 1);
    SelectOnlyMacroRow(menu, rows.front() + 1);
}

// Writes the right list as one name a line and, once that has worked, makes it the current list. A
// field holding " Roofs " is trimmed and saved as Roofs.txt in the macros folder.
void CMacrosDlg::OnSave()
{
    UpdateData(TRUE);
    // The list's name is a bare name inside KVL_Macros.
    CString name = m_menuName;
    name.Trim();
    // The field may already hold the extension, since OnInitDialog puts the whole file name there,
    // while OpenListFile puts it without.
    if (name.Find(".txt") < 0)
        name += ".txt";
    // Checked after the extension is added and before a path is built, so a name with a folder in
    // it is refused with a beep and nothing is written.
    if (!IsPlainFileName(name)) {
        MessageBeep(kMacrosBeep);
        return;
    }
    EnsureFolderExists(GetMacrosFolder());
    const CString path = GetMacrosFolder() + "/" + name;
    CListBox* menu = MenuList();
    CString text;
    CVec<CString> names;
    for (int i = 0; i < menu->GetCount(); ++i) {
        names.Add(menu->GetText(i));
        text += menu->GetText(i) + "\n";
    }
    // A failed write returns before the shared list and file name are touched, so both still
    // describe the earlier list.
    if (!WriteTextFile(path, text))
        return;
    GetMacroNameList() = names;
    GetMacroFileName() = GetFileNamePart(path);
}

void CMacrosDlg::OnOpen()
{
    EnsureFolderExists(GetMacrosFolder());
    CString path;
    if (!RunOpenFileDialog("TEXT (*.txt)|*.txt||", GetMacrosFolder(), path))
        return;
    OpenListFile(path);
}

// Makes a chosen list file the current one and shows it. Files whose type code is not 1 are
// ignored without a message.
void CMacrosDlg::OpenListFile(const CString& path)
{
    if (GetFileTypeCode(path) != 1)
        return;
    // Read into a local list, because ReadMacroListFile empties its target even when it fails; the
    // shared names survive an unreadable file this way.
    CVec<CString> names;
    if (!ReadMacroListFile(path, names)) {
        ShowMessage(CString("Macros ...file not found:\n") + path, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    GetMacroNameList() = names;
    // The field takes the name without its extension and OnSave adds it again, so opening
    // Roofs.txt and saving writes to that name.
    m_menuName = DropExtension(GetFileNamePart(path));
    SetItemText(kMenuNameEdit, m_menuName);
    CListBox* menu = MenuList();
    menu->ResetContent();
    for (int i = 0; i < names.GetSize(); ++i)
        menu->AddString(names[i]);
    GetMacroFileName() = GetFileNamePart(path);
}
