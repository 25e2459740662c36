/*
 * Draws a scaled picture of a whole sheet from a metafile that is recorded once per shown document
 * and replayed at each paint. Sheet, page size and control size feed one layout step, which
 * derives the target rectangle, the scales and the cell size. Painting only reads these results,
 * so a change to any input must be followed by a new layout.
 */
#include "view/MetaStatic.h"

#include <QPainter>

#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "objects/Placement.h"
#include "platform/QtDC.h"
#include "view/KorvalineView.h"
#include "view/OverviewGrid.h"

CMetaStatic::CMetaStatic(QWidget* parent) : QWidget(parent) {}

CMetaStatic::~CMetaStatic() = default;

void CMetaStatic::ShowDocument(CKorvalineView* view, CKorvalineDoc* doc)
{
    m_metafile.reset();
    // Dropped along with the picture, so the page grid of an earlier document does not stay when
    // the new view reports none.
    m_pageCount = -1;
    if (view == nullptr || doc == nullptr) {
        update();
        return;
    }
    doc->ActivateSheet();
    CObList objects;
    doc->CollectVisibleObjects(&objects);
    m_sheet = CRect(0, 0, doc->m_sheet.width, doc->m_sheet.height);
    m_metafile = RenderToMetafile(doc, nullptr, objects, m_sheet);
    int pages = 0, sheetWidth = 0, sheetHeight = 0, pageWidth = 0, pageHeight = 0;
    if (view->GetPrintPageGrid(&pages, &sheetWidth, &sheetHeight, &pageWidth, &pageHeight))
        SetPageGrid(OverviewPageCount(sheetWidth, sheetHeight, pageWidth, pageHeight), pageWidth, pageHeight);
    Layout();
    update();
}

void CMetaStatic::SetPageGrid(int pageCount, int pageWidth, int pageHeight)
{
    m_pageCount = pageCount;
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
    Layout();
    update();
}

void CMetaStatic::Layout()
{
    const CRect client(0, 0, width(), height());
    // An empty sheet leaves here, before its width and height are used as divisors below.
    if (m_sheet.IsRectEmpty()) {
        m_target = CRect(0, 0, 0, 0);
        return;
    }
    FitRectAspect(client, m_sheet, &m_target);
    m_xScale = static_cast<double>(m_target.Width()) / m_sheet.Width();
    m_yScale = static_cast<double>(m_target.Height()) / m_sheet.Height();
    // A sheet 1000 wide shown 250 wide has scale 0.25, so a page 410 wide gives 102.5, cut to a
    // cell of 102.
    m_cellWidth = static_cast<int>(m_pageWidth * m_xScale);
    m_cellHeight = static_cast<int>(m_pageHeight * m_yScale);
}

void CMetaStatic::resizeEvent(QResizeEvent* /*event*/) { Layout(); }

void CMetaStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    CQtDC dc(&painter);
    const CRect client(0, 0, width(), height());
    dc.FillSolidRect(client, RGB(255, 255, 255));
    if (m_metafile == nullptr)
        return;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(client);
    PlayEnhMetaFile(&dc, *m_metafile, m_target);
    // The hollow brush stays selected for the page cells too, so neither they nor the frame cover
    // the drawing.
    dc.SelectObject(CBrush::Stock(HOLLOW_BRUSH));
    dc.SelectObject(CPen(PS_SOLID, 4, RGB(255, 0, 0)));
    dc.Rectangle(m_target);
    dc.SelectObject(CPen(PS_DASH, 1, RGB(0, 0, 0)));
    dc.SetBkMode(TRANSPARENT);
    for (const OverviewCell& cell : OverviewPageCells(m_target, m_cellWidth, m_cellHeight, m_pageCount)) {
        dc.Rectangle(cell.rect);
        CString number;
        number.Format("%d", cell.number);
        dc.TextOut(cell.rect.left + 3, cell.rect.top + 3, number);
    }
    dc.RestoreDC(saved);
}
