#include "view/PrintPageGrid.h"

#include <algorithm>

namespace {

// One direction of the layout: the number of pages and, on one page, where
// the sheet begins on it.
struct Along {
    int pages = 1;
    int shift = 0;
};

// The printable side is page; the paper runs from paperStart over paperSide.
Along LayOut(int sheet, int page, int paperStart, int paperSide)
{
    page = std::max(page, 1);
    if (sheet <= page)
        return {};
    // Larger than the printable area but not than the paper: the paper's
    // margins take the rest, shared evenly.
    if (paperSide > page && sheet <= paperSide)
        return {1, paperStart + (paperSide - sheet) / 2};
    return {sheet / page + (sheet % page != 0 ? 1 : 0), 0};
}

} // namespace

CPoint PrintPageGrid::TileOrigin(int page, int pageWidth, int pageHeight) const
{
    const int index = std::clamp(page, 1, Pages()) - 1;
    const int column = index % columns;
    const int row = index / columns;
    return CPoint(column * pageWidth - shift.x, row * pageHeight - shift.y);
}

PrintPageGrid TileSheetOverPages(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight, const CRect& paper)
{
    CRect sheetOfPaper = paper;
    sheetOfPaper.NormalizeRect();
    const Along across = LayOut(sheetWidth, pageWidth, sheetOfPaper.left, sheetOfPaper.Width());
    const Along down = LayOut(sheetHeight, pageHeight, sheetOfPaper.top, sheetOfPaper.Height());
    PrintPageGrid grid;
    grid.columns = across.pages;
    grid.rows = down.pages;
    grid.shift = CPoint(across.shift, down.shift);
    return grid;
}
