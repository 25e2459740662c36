#pragma once
// The drawing's three header strings (version, information and data), shown
// and edited together.
#include "dialogs/ZelDialog.h"

class CKorvalineDoc;

class CDocIDDlg : public CFieldsDialog {
public:
    static constexpr UINT kTemplateId = 6061;
    static constexpr int kVersionEdit = 3111;
    static constexpr int kInfoEdit = 3112;
    static constexpr int kDataEdit = 3113;
    static constexpr int kStoreButton = 3220;

    CDocIDDlg();

    // The three strings of doc fill the dialog.
    void SetDocument(CKorvalineDoc* doc);
    void DoDataExchange(bool save) override;

    CString m_version;
    CString m_info;
    CString m_data;
};

// The view's Home + Ctrl + Shift + F11/F12: the three strings edited in the
// dialog; true (and the strings changed) when it ends with OK.
bool EditDocumentHeaderTexts(CString& version, CString& info, CString& data);
