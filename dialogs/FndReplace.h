#pragma once
// The find and replace dialog: finds a phrase in the text objects of one
// drawing, one highlighted match at a time, replaces one or all of them, or
// replaces the phrase in every drawing file of a folder tree. Modeless, at
// most one at a time.
#include "dialogs/PhraseDialog.h"
#include "document/TextSearch.h"
#include "platform/CString.h"

class CKorvalineDoc;

class CFndReplace : public CPhraseDialog {
public:
    static constexpr UINT kTemplateId = 6071;
    static constexpr int kFindButton = 1; // IDOK: the base runs OnOK for it
    static constexpr int kReplaceButton = 3220;
    static constexpr int kReplaceAllCheck = 903;
    static constexpr int kPhraseEdit = 3111;
    static constexpr int kReplacementEdit = 3112;
    static constexpr int kFolderEdit = 3113;
    static constexpr int kFolderRadio = 911;
    static constexpr int kDocumentRadio = 912;
    static constexpr int kResultText = 924;

    CFndReplace();

    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void DoDataExchange(bool save) override;
    void OnOK() override { OnFind(); }
    void OnCancel() override;

    void LoadFolder();
    bool ReadPhrases();
    void OnFind();
    void OnReplace();
    int ReplaceAllInDocument();
    void ReplaceInFolder();
    // The drawing worked on (null: none); the highlight of the previous one
    // goes first.
    void SetDocument(CKorvalineDoc* doc);
    CKorvalineDoc* GetDocument() const { return m_document; }
    const CTextSearch& Search() const { return m_search; }
    const CString& ResultText() const { return m_result; }

    static CString s_lastFindStr;
    static CString s_lastReplaceStr;
    static CString s_strFile;
    static int s_bBalloons;

    int m_scope = 1; // 0 the folder, 1 the drawing alone
    int m_replaceAll = 0;

private:
    void ShowResult(const CString& text);
    bool DocumentIsActive() const;

    CKorvalineDoc* m_document = nullptr;
    CTextSearch m_search;
    CString m_replacement;
    CString m_result;
    CString m_replaceInUse;
};

// Command 3436 of a drawing: the dialog (made or activated) works on doc.
CFndReplace* ShowFindReplaceDialog(CKorvalineDoc* doc);
CFndReplace* GetFindReplaceDialog();
// A drawing that closes: the dialog lets go of it.
void FindReplaceDrawingClosing(CKorvalineDoc* doc);
