/*
 * Shows a small picture of the drawing with its page count and lets two spins change the size of
 * the sheet. Sizes are held twice, in axis units for the fields and in whole pixels in the
 * document's AxesRange, with m_unitX and m_unitY converting between them. A spin step goes through
 * OnDeltaPos to ResizeSheet, which changes the document at once, then refreshes the views, the
 * picture and the page count.
 */
#include "dialogs/OverviewDlg.h"

#include <QDialog>

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "view/KorvalineView.h"
#include "view/MetaStatic.h"

namespace {

constexpr int kOverviewSpinLimit = 2000;

const RegisteredDialogTemplate s_overviewTemplate(COverviewDlg::kTemplateId, "Επισκόπηση Σελιδοποίησης", 300, 200, {
    {COverviewDlg::kOverviewStatic, DialogControl::Static, "", 7, 7, 186, 186},
    {0, DialogControl::Static, "Πλάτος:", 200, 9, 50, 10},
    {COverviewDlg::kWidthEdit, DialogControl::ReadOnlyEdit, "", 200, 21, 70, 13},
    {COverviewDlg::kWidthSpin, DialogControl::UpDown, "", 272, 21, 12, 14},
    {0, DialogControl::Static, "Ύψος:", 200, 41, 50, 10},
    {COverviewDlg::kHeightEdit, DialogControl::ReadOnlyEdit, "", 200, 53, 70, 13},
    {COverviewDlg::kHeightSpin, DialogControl::UpDown, "", 272, 53, 12, 14},
    {0, DialogControl::Static, "Αρ. Σελίδων:", 200, 75, 90, 10},
    {COverviewDlg::kPagesEdit, DialogControl::ReadOnlyEdit, "", 200, 87, 70, 13},
    {0, DialogControl::Static, "Μονάδες:", 200, 107, 90, 10},
    {COverviewDlg::kUnitsEdit, DialogControl::ReadOnlyEdit, "", 200, 119, 70, 13},
    {IDOK, DialogControl::DefaultPushButton, "OK", 214, 176, 56, 14},
});

} // namespace

// Without a view and a document the dialog stays inert: m_valid is false, the sizes stay 0 and the
// spins do nothing.
COverviewDlg::COverviewDlg(CKorvalineView* view, CKorvalineDoc* doc, QWidget* parent)
    : CZelDialog(kTemplateId, parent), m_view(view), m_doc(doc), m_isDrawingView(view != nullptr),
      m_valid(view != nullptr && doc != nullptr)
{
    if (!m_valid)
        return;
    const AxesRange& sheet = doc->m_sheet;
    // A scale of zero or less is replaced by 1, so the divisions below are always defined. A sheet
    // 800 pixels wide at 40 pixels a unit gives a width of 20.
    m_unitX = sheet.sclx > 0 ? sheet.sclx : 1;
    m_unitY = sheet.scly > 0 ? sheet.scly : 1;
    m_width = static_cast<double>(sheet.width) / m_unitX;
    m_height = static_cast<double>(sheet.height) / m_unitY;
    m_originX = static_cast<double>(sheet.ox) / m_unitX;
    m_originY = static_cast<double>(sheet.oy) / m_unitY;
    m_fieldWidth = m_width;
    m_fieldHeight = m_height;
}

BOOL COverviewDlg::OnInitDialog()
{
    // The static of the template gives its place to the overview control.
    if (QWidget* place = GetDlgItem(kOverviewStatic)) {
        // The control shares the placeholder's parent, so the copied geometry means the same
        // place, and Qt deletes it with that parent.
        m_overview = new CMetaStatic(place->parentWidget());
        m_overview->setGeometry(place->geometry());
        place->hide();
        m_overview->show();
        if (m_valid)
            m_overview->ShowDocument(m_view, m_doc);
    }
    // The spins serve for their steps only; their positions start at 0 and are not the sheet's
    // size.
    SetSpin(kWidthSpin, -kOverviewSpinLimit, kOverviewSpinLimit, 0);
    SetSpin(kHeightSpin, -kOverviewSpinLimit, kOverviewSpinLimit, 0);
    if (m_valid)
        SetItemString(kUnitsEdit, m_doc->m_sheet.bInch != 0 ? kInchesText : kCentimetresText);
    UpdateData(FALSE);
    ShowPageCount();
    return TRUE;
}

// Saving fills m_fieldWidth and m_fieldHeight and leaves m_width and m_height alone, so
// ResizeSheet still has the old size to compare with. Loading shows the size in force with two
// decimals.
void COverviewDlg::DoDataExchange(bool save)
{
    if (save) {
        GetItemDouble(kWidthEdit, &m_fieldWidth);
        GetItemDouble(kHeightEdit, &m_fieldHeight);
        return;
    }
    SetItemDoublePrec(kWidthEdit, m_width, 2);
    SetItemDoublePrec(kHeightEdit, m_height, 2);
}

void COverviewDlg::OnDeltaPos(int id, int delta)
{
    if (!m_valid || (id != kWidthSpin && id != kHeightSpin))
        return;
    const double step = kSpinStep;
    StepItemValue(id == kWidthSpin ? kWidthEdit : kHeightEdit, delta, &step);
    ResizeSheet();
}

// Takes the size from m_fieldWidth and m_fieldHeight and applies it to the sheet. At 40 pixels a
// unit, a width of 0.02 would be 0.8 pixels, which truncates to 0 and is refused.
void COverviewDlg::ResizeSheet()
{
    // A sheet needs a pixel in each direction: a step below that is refused
    // and the fields show the sheet as it stays.
    if (static_cast<int>(m_fieldWidth * m_unitX) < 1 || static_cast<int>(m_fieldHeight * m_unitY) < 1) {
        MessageBeep(0);
        UpdateData(FALSE);
        return;
    }
    // The origin is scaled by new size over old, so this must come before m_width is overwritten:
    // going from 20 to 25 units takes an origin at 8 to 10. The origin stays a double, so the
    // pixel truncation below does not add up over many steps.
    if (m_width > 0)
        m_originX *= m_fieldWidth / m_width;
    if (m_height > 0)
        m_originY *= m_fieldHeight / m_height;
    m_width = m_fieldWidth;
    m_height = m_fieldHeight;
    AxesRange& sheet = m_doc->m_sheet;
    sheet.width = static_cast<int>(m_width * m_unitX);
    sheet.height = static_cast<int>(m_height * m_unitY);
    sheet.ox = static_cast<int>(m_originX * m_unitX);
    sheet.oy = static_cast<int>(m_originY * m_unitY);
    // The new numbers must already be in m_sheet when the sheet is activated, and the views are
    // resized and the world window computed before the repaint is sent out.
    m_doc->ActivateSheet();
    CKorvalineDoc::StoreActiveSheetSettings();
    Ccmplx centre;
    if (m_isDrawingView)
        m_view->GetCentreWorldPoint(&centre);
    m_doc->ActivateSheet();
    m_doc->ResizeOtherViews(sheet.width, sheet.height, centre, nullptr);
    m_doc->ComputeWorldWindow();
    m_doc->ActivateSheet();
    m_doc->UpdateAllViews(nullptr, kHintRepaint);
    // The sheet's size is part of the drawing.
    m_doc->SetModifiedFlag(TRUE);
    if (m_overview != nullptr) {
        // The picture is given the document again after the resize, and the page count is read
        // from it last, so that it belongs to the new size.
        m_overview->ShowDocument(m_view, m_doc);
        m_overview->repaint();
    }
    ShowPageCount();
}

void COverviewDlg::ShowPageCount()
{
    if (m_overview != nullptr)
        SetItemInt(kPagesEdit, m_overview->GetPageCount());
}

// The dialog is modal and lives on the stack, so it is gone when this returns.
void ShowOverviewDialog(CKorvalineView* view)
{
    CKorvalineDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
    if (doc == nullptr)
        return;
    COverviewDlg dialog(view, doc, view->GetWidget() != nullptr ? view->GetWidget()->window() : nullptr);
    dialog.DoModal();
}
