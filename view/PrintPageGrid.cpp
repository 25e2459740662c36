#include "view/PrintPageGrid.h"

#include <algorithm>

namespace {

// Pages along one side: the ceiling of sheet / page, at least 1.
int PagesAlong(int sheet, int page)
{
    page = std::max(page, 1);
    if (sheet <= page)
        return 1;
    return sheet / page + (sheet % page != 0 ? 1 : 0);
}

} // namespace

CPoint PrintPageGrid::TileOrigin(int page, int pageWidth, int pageHeight) const
{
    const int index = std::clamp(page, 1, Pages()) - 1;
    const int column = index % columns;
    const int row = index / columns;
    return CPoint(column * pageWidth, row * pageHeight);
}

PrintPageGrid TileSheetOverPages(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight)
{
    PrintPageGrid grid;
    grid.columns = PagesAlong(sheetWidth, pageWidth);
    grid.rows = PagesAlong(sheetHeight, pageHeight);
    return grid;
}
