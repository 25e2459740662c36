/*
 * Edits three strings in a modal dialog. The dialog's members hold copies, DoDataExchange moves
 * them to and from the edit fields, and EditDocumentHeaderTexts hands them back to its caller
 * after OK.
 */
#include "dialogs/DocIDDlg.h"

#include "document/KorvalineDoc.h"

namespace {

const RegisteredDialogTemplate s_docIdTemplate(CDocIDDlg::kTemplateId, "Ταυτότητα Εγγράφου", 260, 110, {
    {0, DialogControl::Static, "Version String", 8, 8, 70, 10},
    {CDocIDDlg::kVersionEdit, DialogControl::Edit, "", 80, 6, 172, 14},
    {0, DialogControl::Static, "Info String", 8, 28, 70, 10},
    {CDocIDDlg::kInfoEdit, DialogControl::Edit, "", 80, 26, 172, 14},
    {0, DialogControl::Static, "Data String", 8, 48, 70, 10},
    {CDocIDDlg::kDataEdit, DialogControl::Edit, "", 80, 46, 172, 14},
    {CDocIDDlg::kStoreButton, DialogControl::PushButton, "Αποθήκ. νέων τιμών", 8, 86, 80, 14},
    {IDOK, DialogControl::DefaultPushButton, "OK", 130, 86, 56, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 196, 86, 56, 14},
});

} // namespace

CDocIDDlg::CDocIDDlg() : CFieldsDialog(kTemplateId, nullptr) {}

void CDocIDDlg::SetDocument(CKorvalineDoc* doc)
{
    // A null doc leaves the three members as they were. Otherwise they become copies, so typing in
    // the dialog does not reach the document.
    if (doc == nullptr)
        return;
    m_version = doc->m_strVersionText;
    m_info = doc->m_strFormat;
    m_data = doc->m_strData;
}

void CDocIDDlg::DoDataExchange(bool save)
{
    DDX_Text(save, kVersionEdit, m_version);
    DDX_Text(save, kInfoEdit, m_info);
    DDX_Text(save, kDataEdit, m_data);
}

bool EditDocumentHeaderTexts(CString& version, CString& info, CString& data)
{
    CDocIDDlg dialog;
    dialog.m_version = version;
    dialog.m_info = info;
    dialog.m_data = data;
    // Every result but IDOK returns before the assignments below, so the caller's strings stay
    // untouched on Cancel.
    if (dialog.DoModal() != IDOK)
        return false;
    version = dialog.m_version;
    info = dialog.m_info;
    data = dialog.m_data;
    return true;
}
