/*
 * Lets the user choose which menu entries are shown, working directly on the shared record list
 * and not on a copy. Initialise fills that list from the live menus or from the profile file, and
 * the tree is then built with each item holding the index of its record. Clicks and the reset
 * buttons change the records, after which the touched tree items, the flags of their ancestors and
 * the list of the current popup are brought up to date. Because items and the current popup are
 * held as indexes, the tree must be refilled and the popup cleared whenever the list is reloaded.
 * RunMenuDialog saves the profile and rebuilds the frame's menus after the dialog is accepted.
 */
#include "shell/MenuDialog.h"

#include <map>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/FilePaths.h"
#include "core/MenuProfile.h"
#include "core/SmallUtilities.h"
#include "core/UserFolders.h"
#include "dialogs/PPToolTip.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "shell/MainFrame.h"
#include "shell/MenuManagement.h"
#include "shell/MenuTable.h"
#include "shell/MenuTreeIcons.h"
#include "view/FileDialogs.h"

namespace {

// Item data role that holds the index of the item's record in the shared list.
constexpr int kMenuDialogRole = Qt::UserRole;
const char kMenuDialogPopupTitle[] = "Τίτλος Μενού";

struct MenuDialogBalloon {
    int control;
    UINT text;
};
// The controls are looked up by object name, which is the id written as a number, so each id here
// must match a name set in the constructor.
constexpr MenuDialogBalloon kMenuDialogBalloons[] = {
    {CMenuDialog::kNameEdit, 40001},  {CMenuDialog::kResetMenuButton, 40003}, {CMenuDialog::kResetAllButton, 40002},
    {IDOK, 40004},                    {IDCANCEL, 40005},                      {CMenuDialog::kListId, 40007},
    {CMenuDialog::kOpenButton, 40008}, {CMenuDialog::kSaveButton, 40009},
};

// Callers pass -1 for "no popup" or "no parent" and test the result for null.
CMnItm* MenuDialogRecord(int index) { return GetMenuItemList().GetAt(index); }

// Removes the ending in any letter case: "Main.DAT" becomes "Main", while a name without the
// ending comes back unchanged.
CString WithoutDatEnding(const CString& name)
{
    return name.GetLength() >= 4 && name.Right(4).ToQString().compare(".dat", Qt::CaseInsensitive) == 0
               ? name.Left(name.GetLength() - 4)
               : name;
}

CString TreeItemText(int index, const CMnItm& record)
{
    CString text;
    text.Format(" [%d]  %s", index, record.m_text.GetString());
    return text;
}

// The balloon of the tree: its text with the ten pictures in place of its
// ten %s.
CString TreeBalloonText()
{
    // All the strings must be in place before their pointers are taken, since a growing vector
    // moves its strings and would leave earlier pointers dangling. The vector must also outlive
    // the formatting call.
    std::vector<std::string> urls;
    for (int i = 0; i < kMenuTreeIconCount; ++i)
        urls.push_back(MenuTreeIconDataUrl(i).toStdString());
    std::vector<const char*> args;
    for (const std::string& url : urls)
        args.push_back(url.c_str());
    return FormatWithStrings(LoadResString(kTreeBalloon), args);
}

} // namespace

int CMenuDialog::s_bBalloons = 1;

CMenuDialog::CMenuDialog(CMainFrame* frame)
    : QDialog(frame), m_frame(frame), m_tree(new QTreeWidget(this)), m_list(new QListWidget(this)),
      m_title(new QLabel(this)), m_name(new QLineEdit(this)), m_balloons(new QCheckBox(this)),
      m_tips(new CPPToolTip)
{
    setWindowTitle(CString("Διαχείρηση Μενού").ToQString());
    // Object names are the control ids as text; Button() and the balloon table find the widgets by
    // them, so they must be set before the connections and balloons below.
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(kMenuTreeIconSize, kMenuTreeIconSize));
    m_list->setObjectName(QString::number(kListId));
    m_title->setObjectName(QString::number(kTitleStatic));
    m_title->setText(CString(kMenuDialogPopupTitle).ToQString());
    m_name->setObjectName(QString::number(kNameEdit));
    m_balloons->setObjectName(QString::number(kBalloonsBox));
    m_balloons->setText(CString("Ασκοί βοήθειας").ToQString());

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_tree, 0, 0, 6, 1);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_list, 1, 1);
    layout->addWidget(m_name, 2, 1);
    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> captions[] = {{kResetMenuButton, "Επαν. Μενού"},
                                                    {kResetAllButton, "Επαν. Όλων"},
                                                    {kOpenButton, "Ανοιγμα"},
                                                    {kSaveButton, "Αποθήκευση"}};
    for (const auto& [id, caption] : captions) {
        auto* button = new QPushButton(CString(caption).ToQString(), this);
        button->setObjectName(QString::number(id));
        // Buttons in a QDialog are auto-default, so without this Enter in the name field could
        // press one of these instead of OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, 3, 1);
    layout->addWidget(m_balloons, 4, 1);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setObjectName(QString::number(IDOK));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    layout->addWidget(box, 5, 1);
    resize(720, 520);

    // Goes to the accept() override, which asks about the name before it lets the dialog close.
    connect(box, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OnTreeClick(item); });
    connect(Button(kResetMenuButton), &QPushButton::clicked, this, [this] { OnResetMenu(); });
    connect(Button(kResetAllButton), &QPushButton::clicked, this, [this] { OnResetAll(); });
    connect(Button(kOpenButton), &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(Button(kSaveButton), &QPushButton::clicked, this, [this] { AskAndTakeName(true); });

    m_tips->Create(this, &s_bBalloons, m_balloons);
    for (const MenuDialogBalloon& balloon : kMenuDialogBalloons)
        m_tips->AddTool(findChild<QWidget*>(QString::number(balloon.control)), balloon.text);
    m_tips->AddTool(m_tree, kTreeBalloon);
    // Replaces the raw text registered just above, in which the picture places are still unfilled.
    m_tips->SetToolText(m_tree, TreeBalloonText());
}

QPushButton* CMenuDialog::Button(int id) const { return findChild<QPushButton*>(QString::number(id)); }

// Must run after construction and before the dialog is shown, as the constructor leaves the tree
// empty. A fresh start takes the records from the live menus and drops the chosen secondary tools;
// otherwise the current profile file is loaded.
void CMenuDialog::Initialise(bool fresh)
{
    CPtrVecList<CMnItm>& list = GetMenuItemList();
    if (fresh) {
        ResetSecondaryTools();
        BuildMenuRecordsFromMenus(list, m_frame->GetLiveMenus());
        m_name->setText(WithoutDatEnding(LoadResString(kMaximalProfileText)).ToQString());
    } else {
        LoadCheckedMenuProfile(list, GetMenusFolder(), s_MenuPreferenceFileName);
        m_name->setText(WithoutDatEnding(s_MenuPreferenceFileName).ToQString());
    }
    FillMenuTree();
    SetCurrentPopup(-1);
}

// Picks the picture from the record's type and shown flag. The root and the buttons group have one
// fixed picture each, and commands and separators share the default pair 0 and 1.
int CMenuDialog::IconOfRecord(const CMnItm& record) const
{
    const bool shown = record.m_shown != 0;
    switch (record.m_type) {
    case kMenuRecordRoot: return 2;
    case kMenuRecordButtons: return 5;
    case kMenuRecordPopup: return shown ? 3 : 6;
    case kMenuRecordMenu: {
        const CMnItm* parent = MenuDialogRecord(record.m_parent);
        const std::vector<DropDownButtonDef>& buttons = DropDownButtonDefs();
        // Under the buttons group a menu's position is its index in DropDownButtonDefs, so the
        // range is checked before it is used to find the toolbar button.
        const bool isButton = parent != nullptr && parent->m_type == kMenuRecordButtons && record.m_position >= 0 &&
                              record.m_position < static_cast<int>(buttons.size());
        // A menu whose button is hidden on the main toolbar gets its own pair, 9 or 8, in place of
        // 4 or 7.
        if (isButton && m_frame != nullptr &&
            m_frame->IsMainToolbarButtonHidden(buttons[static_cast<size_t>(record.m_position)].button))
            return shown ? 9 : 8;
        return shown ? 4 : 7;
    }
    default: return shown ? 0 : 1;
    }
}

// Builds the tree in one pass, which needs every parent to stand before its children in the list.
void CMenuDialog::FillMenuTree()
{
    m_tree->clear();
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    std::map<int, QTreeWidgetItem*> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CMnItm* record = list.GetAt(i);
        QTreeWidgetItem* item = nullptr;
        if (record->m_parent < 0) {
            item = new QTreeWidgetItem(m_tree);
        } else {
            const auto parent = items.find(record->m_parent);
            // A record whose parent has no item yet is left out, and with it everything below,
            // since it never enters the map either.
            if (parent == items.end())
                continue;
            item = new QTreeWidgetItem(parent->second);
            const CMnItm* above = list.GetAt(record->m_parent);
            const CMnItm* aboveAbove = list.GetAt(above->m_parent);
            // Opens the root, the buttons group and the menus directly under the root. Popups and
            // the menus of the buttons start closed.
            if (above->m_type == kMenuRecordRoot || above->m_type == kMenuRecordButtons ||
                (above->m_type == kMenuRecordMenu && aboveAbove != nullptr && aboveAbove->m_type == kMenuRecordRoot))
                parent->second->setExpanded(true);
        }
        item->setData(0, kMenuDialogRole, i);
        item->setText(0, TreeItemText(i, *record).ToQString());
        item->setIcon(0, QIcon(MenuTreeIcon(IconOfRecord(*record))));
        items[i] = item;
    }
}

// Walks the whole tree comparing stored indexes; null if no item carries this one.
QTreeWidgetItem* CMenuDialog::ItemOfRecord(int index) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it) {
        if ((*it)->data(0, kMenuDialogRole).toInt() == index)
            return *it;
    }
    return nullptr;
}

// Call after changing the text or shown flag of a record, as the tree holds copies of both. A
// record without an item is passed over.
void CMenuDialog::RefreshItem(int index)
{
    const CMnItm* record = MenuDialogRecord(index);
    QTreeWidgetItem* item = ItemOfRecord(index);
    if (record == nullptr || item == nullptr)
        return;
    item->setText(0, TreeItemText(index, *record).ToQString());
    item->setIcon(0, QIcon(MenuTreeIcon(IconOfRecord(*record))));
}

// Lists the direct children of a popup that are shown. An index without a record, such as -1,
// empties the list and restores the general title. Calling it again with the same index refreshes
// the list after a change.
void CMenuDialog::SetCurrentPopup(int index)
{
    m_currentPopup = index;
    m_list->clear();
    const CMnItm* popup = MenuDialogRecord(index);
    if (popup == nullptr) {
        m_title->setText(CString(kMenuDialogPopupTitle).ToQString());
        return;
    }
    m_title->setText(popup->m_text.ToQString());
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    // Children stand after their parent, so the search can begin just behind it; it runs to the
    // end because deeper records may lie between them.
    for (int i = index + 1; i < list.GetCount(); ++i) {
        const CMnItm* record = list.GetAt(i);
        if (record->m_parent != index || record->m_shown == 0)
            continue;
        CString row;
        row.Format(" [%d]   %s", i, record->m_text.GetString());
        m_list->addItem(row.ToQString());
    }
}

// Recomputes the shown flag of each ancestor, from the parent upwards: 1 only if all its direct
// children are shown. If popup 5 has children 6, 7 and 8, hiding 7 sets 5 to 0 and then everything
// above 5 too. Showing 7 again sets 5 back to 1 if 6 and 8 are shown, and the level above is then
// judged by its own children.
void CMenuDialog::UpdateAncestors(int index)
{
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    const CMnItm* child = MenuDialogRecord(index);
    while (child != nullptr && child->m_parent >= 0) {
        CMnItm* parent = MenuDialogRecord(child->m_parent);
        if (parent == nullptr)
            return;
        // Starting from the child's own flag skips the search of its siblings when the child is
        // already hidden.
        bool all = child->m_shown != 0;
        for (int i = child->m_parent + 1; all && i < list.GetCount(); ++i) {
            if (list.GetAt(i)->m_parent == child->m_parent && list.GetAt(i)->m_shown == 0)
                all = false;
        }
        parent->m_shown = all ? 1 : 0;
        RefreshItem(child->m_parent);
        // The parent's new flag feeds the next round, so the levels must be handled from the
        // bottom up.
        child = parent;
    }
}

// Sets the flag of a record and of everything below it, but not of its ancestors; the caller
// updates those.
void CMenuDialog::SetSubtreeShown(int index, int shown)
{
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    CMnItm* top = MenuDialogRecord(index);
    if (top == nullptr)
        return;
    top->m_shown = shown;
    RefreshItem(index);
    // A subtree is the run of records after it whose parents lie inside it.
    std::vector<bool> inside(static_cast<size_t>(list.GetCount()), false);
    inside[static_cast<size_t>(index)] = true;
    for (int i = index + 1; i < list.GetCount(); ++i) {
        CMnItm* record = list.GetAt(i);
        // Relies on a subtree being stored without gaps. From index 4, with 5 under 4, 6 under 5
        // and 7 under 2, records 5 and 6 are set and the loop ends at 7.
        if (record->m_parent < 0 || !inside[static_cast<size_t>(record->m_parent)])
            break;
        inside[static_cast<size_t>(i)] = true;
        record->m_shown = shown;
        RefreshItem(i);
    }
}

// Makes the clicked entry the current tool of its drop-down button and moves the " +" mark to it.
// It climbs from the entry through popup and menu to the group, and does nothing unless that group
// is the buttons group.
void CMenuDialog::MakeButtonTool(int index)
{
    CMnItm* record = MenuDialogRecord(index);
    if (record == nullptr || record->m_type == kMenuRecordSeparator)
        return;
    const CMnItm* popup = MenuDialogRecord(record->m_parent);
    const CMnItm* menu = popup != nullptr ? MenuDialogRecord(popup->m_parent) : nullptr;
    const CMnItm* group = menu != nullptr ? MenuDialogRecord(menu->m_parent) : nullptr;
    if (menu == nullptr || group == nullptr || menu->m_type != kMenuRecordMenu || group->m_type != kMenuRecordButtons)
        return;
    // The menu's position is also the button's index, so it serves directly for the tool lookup
    // and the replacement.
    const int button = menu->m_position;
    const int current = FindMenuRecordByCommand(GetButtonCurrentTool(button));
    CMnItm* currentRecord = current > 0 ? MenuDialogRecord(current) : nullptr;
    if (currentRecord == nullptr)
        return;
    // The mark is taken off before it is added below, so choosing the current tool again turns
    // "Line +" into "Line" and back into "Line +" rather than doubling it. A current tool in
    // another popup keeps its mark.
    if (currentRecord->m_parent == record->m_parent && currentRecord->m_text.Right(2) == " +") {
        currentRecord->m_text = currentRecord->m_text.Left(currentRecord->m_text.GetLength() - 2);
        RefreshItem(current);
    }
    record->m_text += " +";
    RefreshItem(index);
    // The old and new tools are passed as record indexes, not as command ids.
    ReplaceButtonTool(button, current, index);
}

// Ctrl runs the command, Shift makes it the button's tool, and a plain click selects a popup or
// toggles an entry. Ctrl is tested first, so it wins when both keys are held, and neither key ever
// toggles.
void CMenuDialog::OnTreeClick(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    const int index = item->data(0, kMenuDialogRole).toInt();
    CMnItm* record = MenuDialogRecord(index);
    if (record == nullptr)
        return;
    if (CtrlHeld()) {
        if (record->m_type == kMenuRecordCommand && m_frame != nullptr)
            m_frame->Commands().OnToolCommand(record->m_id);
        return;
    }
    if (IsKeyHeld(kVirtualKeyShift)) {
        MakeButtonTool(index);
        return;
    }
    if (record->m_type == kMenuRecordPopup) {
        SetCurrentPopup(index);
        return;
    }
    if (record->m_type != kMenuRecordCommand && record->m_type != kMenuRecordSeparator)
        return;
    // The order below matters: the ancestors are worked out from the new flag, and the list then
    // leaves out or regains the entry.
    record->m_shown = record->m_shown != 0 ? 0 : 1;
    RefreshItem(index);
    UpdateAncestors(index);
    SetCurrentPopup(record->m_parent);
}

// Shows everything in the current popup, or hides it all when Ctrl is held. Without a current
// popup it does nothing.
void CMenuDialog::OnResetMenu()
{
    if (MenuDialogRecord(m_currentPopup) == nullptr)
        return;
    SetSubtreeShown(m_currentPopup, CtrlHeld() ? 0 : 1);
    UpdateAncestors(m_currentPopup);
    SetCurrentPopup(m_currentPopup);
}

void CMenuDialog::OnResetAll()
{
    if (GetMenuItemList().IsEmpty())
        return;
    // Record 0 heads the list, so its subtree takes in the records that follow under it.
    SetSubtreeShown(0, 1);
    SetCurrentPopup(m_currentPopup);
}

void CMenuDialog::OnOpen()
{
    CString path;
    if (!RunOpenFileDialog(LoadResString(kProfileFilterText), GetMenusFolder(), path))
        return;
    // Only the last three letters are compared, in any case; another ending is ignored without a
    // message.
    if (path.GetLength() < 3 || path.Right(3).ToQString().compare("dat", Qt::CaseInsensitive) != 0)
        return;
    const CString name = GetFileNamePart(path);
    // Cutting the name off the end keeps the final path separator in the folder.
    CString folder = path.Left(path.GetLength() - name.GetLength());
    // A damaged file leaves the profile as it was (after its message).
    if (!LoadCheckedMenuProfile(GetMenuItemList(), folder, name) || GetMenuItemList().IsEmpty())
        return;
    FillMenuTree();
    const CString shortName = WithoutDatEnding(name);
    m_name->setText(shortName.ToQString());
    // The file name is taken over only after a good load, and its ending becomes lower case:
    // "Main.DAT" is kept as "Main.dat".
    s_MenuPreferenceFileName = shortName + ".dat";
    // The old popup index belonged to the previous records and may now point to a different entry.
    SetCurrentPopup(-1);
}

// Asks for confirmation and takes the typed name as the profile name. No and Cancel have the same
// result, as does a name that is blank after trimming: false, with the old name kept. The save
// button writes the file at once, while OK leaves the writing to RunMenuDialog.
bool CMenuDialog::AskAndTakeName(bool saveNow)
{
    const CString name = CString::FromQString(m_name->text()).Trim();
    if (ShowMessage(LoadResString(kSaveProfileQuestion), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return false;
    if (name.IsEmpty())
        return false;
    s_MenuPreferenceFileName = name + ".dat";
    if (saveNow)
        SaveMenuProfile(GetMenuItemList(), s_MenuPreferenceFileName);
    return true;
}

// Without a Yes and a usable name the dialog stays open.
void CMenuDialog::accept()
{
    if (AskAndTakeName(false))
        QDialog::accept();
}

void RunMenuDialog(CMainFrame* frame)
{
    CMenuDialog dialog(frame);
    // Ctrl is read twice: held at opening it starts from the live menus, and held at closing it
    // skips both the save and the rebuild.
    dialog.Initialise(CtrlHeld());
    if (dialog.exec() != QDialog::Accepted || CtrlHeld())
        return;
    SaveMenuProfile(GetMenuItemList(), s_MenuPreferenceFileName);
    // The rebuild reads the records as edited here, so the menus change without loading the file
    // again.
    if (frame != nullptr)
        frame->RebuildMenusFromProfile();
}
