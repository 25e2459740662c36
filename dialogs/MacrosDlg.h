#pragma once
// The macros dialog: finds the macro drawings of a folder tree, builds a
// macro list from them, orders it, saves it in KVL_Macros and opens a saved
// one. Modeless, one at a time.
#include "dialogs/ZelDialog.h"
#include "platform/CString.h"

class CListBox;
class CPPToolTip;

class CMacrosDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6068;
    static constexpr int kShowAllButton = IDOK;
    static constexpr int kBrowseButton = 921;
    static constexpr int kChooseButton = 3220;
    static constexpr int kSaveButton = 3221;
    static constexpr int kDeleteButton = 3222;
    static constexpr int kUndoButton = 3225;
    static constexpr int kUpButton = 3226;
    static constexpr int kDownButton = 3227;
    static constexpr int kOpenButton = 3228;
    static constexpr int kDeleteAllButton = 3229;
    static constexpr int kBalloonsBox = 901;
    static constexpr int kFoundList = 3237;
    static constexpr int kMenuList = 3239;
    static constexpr int kStatusStatic = 924;
    static constexpr int kFolderEdit = 3111;
    static constexpr int kMenuNameEdit = 3112;

    static int s_bBalloons;

    CMacrosDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    bool OnCommand(int id, int code) override;

    void OnShowAll();
    void OnChoose();
    void OnSave();
    void OnDelete();
    void OnDeleteAll();
    void OnUndo();
    void OnUp();
    void OnDown();
    void OnOpen();
    // A list file chosen to open, as the open dialog gives it.
    void OpenListFile(const CString& path);

    CListBox* MenuList() { return ListBoxOf(kMenuList); }
    CListBox* FoundList() { return ListBoxOf(kFoundList); }
    CString m_searchFolder;

private:
    void FillMenuFromNames();
    CPPToolTip* m_tips = nullptr; // owned by the window
    CString m_folder;
    CString m_menuName;
    int m_balloons = 1;
};

// Command 3784: the dialog shown (made when there is none); its search
// folder then becomes the application folder.
CMacrosDlg* ShowMacrosDialog();
CMacrosDlg* GetMacrosDialog();
// The rows of a list box control that are selected, in order.
std::vector<int> SelectedListRows(const CListBox* list);
