#pragma once
// The menu dialog "Διαχείρηση Μενού": the active profile's records as a
// tree with pictures of what is shown and hidden. A click shows or hides a
// command or separator (and its popup becomes the current one), Ctrl with a
// click runs the record's tool, Shift with a click makes it the tool of its
// drop-down button. Profiles are opened and saved under a name; OK saves the
// profile and the menus are rebuilt from it.
#include <QDialog>

#include "platform/CString.h"

class CMainFrame;
class CPPToolTip;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct CMnItm;

class CMenuDialog : public QDialog {
public:
    static constexpr int kTreeId = 7502;
    static constexpr int kListId = 3237;
    static constexpr int kTitleStatic = 3200;
    static constexpr int kNameEdit = 3111;
    static constexpr int kResetMenuButton = 3220;
    static constexpr int kResetAllButton = 3221;
    static constexpr int kOpenButton = 3222;
    static constexpr int kSaveButton = 3223;
    static constexpr int kBalloonsBox = 901;

    explicit CMenuDialog(CMainFrame* frame);

    // The records: made afresh from the live menus (fresh), else the
    // profile s_MenuPreferenceFileName loaded; then the tree.
    void Initialise(bool fresh);
    // The tree again from the active profile's records.
    void FillMenuTree();

    // A click on the record's item with the held keys of that moment.
    void OnTreeClick(QTreeWidgetItem* item);
    void OnResetMenu();
    void OnResetAll();
    void OnOpen();
    // The question 1128 and, with Yes, the name taken (and, from the save
    // button, the profile saved). Whether the answer was Yes.
    bool AskAndTakeName(bool saveNow);
    void accept() override;

    QTreeWidget* Tree() const { return m_tree; }
    QListWidget* List() const { return m_list; }
    QLabel* TitleLabel() const { return m_title; }
    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* Button(int id) const;
    QCheckBox* BalloonsBox() const { return m_balloons; }
    // The tree item of a record, null when none.
    QTreeWidgetItem* ItemOfRecord(int index) const;
    // The picture index of a record as the tree shows it.
    int IconOfRecord(const CMnItm& record) const;
    int CurrentPopup() const { return m_currentPopup; }

    static int s_bBalloons;

private:
    void SetCurrentPopup(int index);
    void RefreshItem(int index);
    void UpdateAncestors(int index);
    void MakeButtonTool(int index);
    void SetSubtreeShown(int index, int shown);

    CMainFrame* m_frame;
    QTreeWidget* m_tree;
    QListWidget* m_list;
    QLabel* m_title;
    QLineEdit* m_name;
    QCheckBox* m_balloons;
    CPPToolTip* m_tips;
    int m_currentPopup = -1;
};

// Command 3898: the dialog on the active profile; OK (without Ctrl) saves it
// as s_MenuPreferenceFileName and rebuilds the menus.
void RunMenuDialog(CMainFrame* frame);
