/*
 * Shows the moving points of one motor in a list, lets the user change each speed, and edits the
 * motor's interval and duration. Row i of the list belongs to m_points[i], and this pairing
 * carries every edit back to its point. The list's text is the working copy of the speeds:
 * AcceptSpeed changes only that text, and OnOK parses it and writes it into the scheme's records.
 * Leaving without OK therefore keeps the old speeds.
 */
#include "dialogs/MotionDlg.h"

#include <QTreeWidget>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/SmallUtilities.h"
#include "dialogs/DialogBalloons.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/Scheme.h"
#include "textobjects/Motor.h"

int CMotionDlg::s_bBalloons = 1;

namespace {

const RegisteredDialogTemplate s_motionDlgTemplate(CMotionDlg::kTemplateId, "Λίστα Κίνησης", 300, 200, {
    {CMotionDlg::kNameStatic, DialogControl::Static, "", 7, 7, 286, 10},
    {CMotionDlg::kPointList, DialogControl::ListCtrl, "", 7, 20, 286, 90},
    {CMotionDlg::kSpeedEdit, DialogControl::Edit, "", 7, 116, 80, 13},
    {CMotionDlg::kAcceptSpeedButton, DialogControl::PushButton, "Αποδοχή Ταχύτητας", 92, 115, 95, 14},
    {CMotionDlg::kDefaultSpeedButton, DialogControl::PushButton, "Αναπροσ. ταχύτητας", 192, 115, 101, 14},
    {3201, DialogControl::Static, "Συχνότητα κινητήρα", 7, 138, 90, 10},
    {CMotionDlg::kIntervalEdit, DialogControl::Edit, "", 100, 136, 80, 13},
    {3202, DialogControl::Static, "Διάρκεια Κίνησης", 7, 156, 90, 10},
    {CMotionDlg::kDurationEdit, DialogControl::Edit, "", 100, 154, 80, 13},
    {CMotionDlg::kBalloonsCheck, DialogControl::CheckBox, "Ασκοί βοήθειας", 190, 155, 100, 10},
    {IDOK, DialogControl::DefaultPushButton, "OK", 80, 178, 55, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 165, 178, 55, 14},
});

constexpr DialogBalloonString kMotionBalloons[] = {
    {CMotionDlg::kSpeedEdit, 40071},          {CMotionDlg::kPointList, 40072},
    {CMotionDlg::kIntervalEdit, 40073},       {CMotionDlg::kDurationEdit, 40074},
    {CMotionDlg::kAcceptSpeedButton, 40075},  {CMotionDlg::kDefaultSpeedButton, 40076},
    {IDOK, 40077},
};

constexpr int kMotionColumnWidth = 100;
constexpr int kMotionSpeedDecimals = 5;

// A negative count of decimals selects plain "%f", which prints six: 0.5 becomes "0.500000" with
// -1 and "0.50000" with 5.
CString MotionSpeedText(double speed, int decimals)
{
    CString text;
    if (decimals < 0)
        text.Format("%f", speed);
    else
        text.Format("%.*f", decimals, speed);
    return text;
}

} // namespace

// The motor is borrowed, not owned, and may be null; the dialog then opens with an empty list and
// OK writes nothing.
CMotionDlg::CMotionDlg(CMotionObj* motor, QWidget* parent) : CZelDialog(kTemplateId, parent), m_motor(motor) {}

BOOL CMotionDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    m_list = CListCtrl(qobject_cast<QTreeWidget*>(GetDlgItem(kPointList)));
    m_list.InsertColumn(0, CString("Point"), 0);
    m_list.InsertColumn(1, CString("Moving On"), kMotionColumnWidth);
    m_list.InsertColumn(2, CString("Speed"), kMotionColumnWidth);
    if (QTreeWidget* tree = m_list.GetWidget()) {
        tree->resizeColumnToContents(0);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    m_points.clear();
    CScheme* scheme = m_motor != nullptr ? m_motor->m_scheme : nullptr;
    if (m_motor != nullptr)
        for (CMyObj* point : m_motor->GetMovingPoints()) {
            // Skipped objects get no row. The row number is taken from the size of m_points and
            // the point is pushed afterwards, which keeps rows and vector in step.
            if (point->m_kind != kPoint)
                continue;
            const CDepData* record = scheme->GetRecord(point);
            // The carrier is found in two steps: the first master of the moving point is its
            // anchor, and the first master of the anchor is the object moved on. Column 1 shows
            // that object's name followed by the kind name of the anchor's record in brackets.
            CMyObj* anchor = record->m_masters.GetHead();
            const CDepData* anchorRecord = scheme->GetRecord(anchor);
            CString on;
            if (anchorRecord != nullptr && !anchorRecord->m_masters.IsEmpty())
                on = anchorRecord->m_masters.GetHead()->m_name;
            on += " (" + GetKindNameOrNotFound(anchorRecord != nullptr ? anchorRecord->m_depKind : 0) + ")";
            // The speed lives in parameter 0 of the point's record; a record without parameters
            // shows the default speed.
            const double speed = record->m_params.IsEmpty() ? kDefaultMovingSpeed : record->m_params[0].GetReal();
            const int row = m_list.InsertItem(static_cast<int>(m_points.size()), point->m_name);
            m_list.SetItemText(row, 1, on);
            m_list.SetItemText(row, 2, MotionSpeedText(speed, -1));
            m_points.push_back(point);
        }
    if (m_motor != nullptr) {
        m_interval = static_cast<int>(m_motor->m_interval);
        m_duration = static_cast<int>(m_motor->m_duration);
        SetItemText(kNameStatic, m_motor->m_name);
    }
    m_balloons = s_bBalloons;
    // Selecting the first row loads its speed into m_speed, which UpdateData(FALSE) then writes to
    // the field with the other values. With no rows m_speed stays 0.
    SelectRow(0);
    UpdateData(FALSE);
    m_tips = AttachDialogBalloons(*this, &s_bBalloons, kBalloonsCheck, kMotionBalloons);
    return TRUE;
}

// Makes row the target of AcceptSpeed and shows its speed in the field. A row outside the list,
// such as the -1 of a tree without a current item, leaves everything as it is.
void CMotionDlg::SelectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_points.size()))
        return;
    m_row = row;
    m_speed = 0.0;
    const CString text = m_list.GetItemText(row, 2);
    ParseDouble(text.GetString(), m_speed);
    SetItemText(kSpeedEdit, MotionSpeedText(m_speed, -1));
    if (QTreeWidget* tree = m_list.GetWidget()) {
        QTreeWidgetItem* item = tree->topLevelItem(row);
        if (item != nullptr && tree->currentItem() != item) {
            // Signals are blocked so that this change of the current item does not come back
            // through OnCommand as a selection by the user.
            const QSignalBlocker blocker(tree);
            tree->setCurrentItem(item);
        }
    }
}

// These are the limits that OnOK relies on through UpdateData; the speed range is the same one
// AcceptSpeed tests.
void CMotionDlg::DoDataExchange(bool save)
{
    DDX_TextInRange(save, kIntervalEdit, m_interval, 2, 10000);
    DDX_TextInRange(save, kDurationEdit, m_duration, 10, 86400000);
    DDX_TextInRange(save, kSpeedEdit, m_speed, -10.0, 10.0);
    DDX_Check(save, kBalloonsCheck, m_balloons);
}

// Both ends of the range are accepted: 10 passes, while 10.5 leaves the row and m_speed unchanged
// without a message. The record of the point is not touched before OnOK.
void CMotionDlg::AcceptSpeed()
{
    double speed = m_speed;
    GetItemDouble(kSpeedEdit, &speed);
    if (speed < -10.0 || speed > 10.0)
        return;
    m_speed = speed;
    if (m_row >= 0 && m_row < static_cast<int>(m_points.size()))
        m_list.SetItemText(m_row, 2, MotionSpeedText(speed, kMotionSpeedDecimals));
}

bool CMotionDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kPointList:
        if (code == kNotifySelChange)
            if (QTreeWidget* tree = m_list.GetWidget()) {
                const int row = tree->indexOfTopLevelItem(tree->currentItem());
                SelectRow(row);
                if (row >= 0 && row < static_cast<int>(m_points.size())) {
                    CMyObj* point = m_points[static_cast<size_t>(row)];
                    // The point is also selected in its drawing, so the user sees which one the
                    // row means. The document is used only while it is still among the live ones.
                    if (CDrawingBase::IsLiveDocument(point->m_doc)) {
                        point->m_doc->DeselectAll();
                        point->Select();
                        point->m_doc->UpdateAllViews(nullptr, 0, nullptr);
                    }
                }
            }
        return true;
    case kAcceptSpeedButton:
        AcceptSpeed();
        return true;
    case kDefaultSpeedButton:
        // The default goes into the field first, because AcceptSpeed takes its value from there.
        SetItemText(kSpeedEdit, MotionSpeedText(kDefaultMovingSpeed, -1));
        AcceptSpeed();
        return true;
    case kBalloonsCheck:
        s_bBalloons = IsDlgButtonChecked(kBalloonsCheck);
        return true;
    default:
        return CZelDialog::OnCommand(id, code);
    }
}

// A failed exchange returns early, with the dialog open and nothing written. Otherwise the speeds
// go to the records, then the two times to the motor, and the dialog closes last.
void CMotionDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CScheme* scheme = m_motor != nullptr ? m_motor->m_scheme : nullptr;
    for (size_t i = 0; i < m_points.size() && scheme != nullptr; ++i) {
        CDepData* record = scheme->GetRecord(m_points[i]);
        if (record == nullptr)
            continue;
        // The speed comes from the row's text, not from the edit field, so a typed value counts
        // only after it has been accepted. It also carries the rounding of that text: 0.1234567
        // accepted as "0.12346" is stored as 0.12346.
        double speed = 0.0;
        ParseDouble(m_list.GetItemText(static_cast<int>(i), 2).GetString(), speed);
        // Slot 0 must exist before it is assigned, and a record without parameters gets one here.
        while (record->m_params.IsEmpty())
            record->m_params.Add(CVnt(0.0));
        record->m_params[0] = CVnt(speed);
    }
    if (m_motor != nullptr) {
        m_motor->m_duration = static_cast<UINT>(m_duration);
        m_motor->m_interval = static_cast<UINT>(m_interval);
    }
    EndDialog(IDOK);
}
