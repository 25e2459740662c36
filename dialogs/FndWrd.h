#pragma once
// The phrase search dialog: lists every file of a folder tree whose name or
// content holds a phrase, opens the chosen drawings and writes the list to
// the log file (with Ctrl, a "see also" HTML fragment instead). Modeless,
// at most one at a time.
#include "dialogs/PhraseDialog.h"
#include "platform/CString.h"

class CFndWrd : public CPhraseDialog {
public:
    static constexpr UINT kTemplateId = 6033;
    static constexpr int kSearchButton = 1; // IDOK: the base runs OnOK for it
    static constexpr int kOpenButton = 3220;
    static constexpr int kWriteButton = 3221;
    static constexpr int kListId = 3237;
    static constexpr int kStatusText = 924;
    static constexpr int kFolderEdit = 3111;
    static constexpr int kPhraseEdit = 3112;

    CFndWrd();

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnOK() override { OnSearch(); }

    // The total found; -1 for an empty phrase.
    int OnSearch();
    void OnOpenSelected();
    void OnWriteList();

    static int s_bBalloons;

private:
    void OpenRow(int row);

    CString m_status;
};

CFndWrd* ShowFindWordDialog();
CFndWrd* GetFindWordDialog();

// The log file's "see also" fragment of the rows (paths) of a list: the
// drawings under KVL_MyDocs linked by their page names, then the way back
// to the gallery. Nothing for no rows.
CString SeeAlsoHtml(const CStringArray& rows);
// The log file: KVL_LogFile.txt in the HTML folder.
CString FindWordLogPath();
