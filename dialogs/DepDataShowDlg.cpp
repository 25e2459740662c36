/*
 * Fills a modal list with the dependency record that an object's scheme holds for it, once, when
 * the dialog opens.
 */
#include "dialogs/DepDataShowDlg.h"

#include <QListWidget>

#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"

namespace {

constexpr int kListExtent = 1024; // pixels: long parameter rows scroll sideways

const RegisteredDialogTemplate s_template(DepDataShowDlg::kTemplateId, "Παράμετροι εξάρτησης", 212, 135, {
    {DepDataShowDlg::kListId, DialogControl::ListBox, "", 7, 7, 198, 100},
    {IDOK, DialogControl::DefaultPushButton, "OK", 45, 114, 50, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 117, 114, 50, 14},
});

} // namespace

DepDataShowDlg::DepDataShowDlg(CMyObj* obj) : CZelDialog(kTemplateId, nullptr), m_obj(obj) {}

BOOL DepDataShowDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    // The rows go through m_list, so it must be attached to the dialog's widget before anything is
    // added.
    m_list.Attach(qobject_cast<QListWidget*>(GetDlgItem(kListId)));
    m_list.SetHorizontalExtent(kListExtent);
    m_list.ResetContent();
    // No object, no scheme or no record each leave the list empty; none is an error.
    if (m_obj != nullptr && m_obj->m_scheme != nullptr) {
        if (const CDepData* record = m_obj->m_scheme->GetRecord(m_obj))
            record->ListInfo(&m_list);
    }
    return TRUE;
}
