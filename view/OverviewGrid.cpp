/*
 * Counts the printer pages of a sheet and lays out their numbered cells row by row, both with
 * plain integer division.
 */
#include "view/OverviewGrid.h"

#include <algorithm>

int OverviewPageCount(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight)
{
    const long long columns = std::max(sheetWidth, 0) / std::max(pageWidth, 1) + 1;
    const long long rows = std::max(sheetHeight, 0) / std::max(pageHeight, 1) + 1;
    return static_cast<int>(std::min(columns * rows, 1000000LL));
}

std::vector<OverviewCell> OverviewPageCells(const CRect& target, int cellWidth, int cellHeight, int pageCount)
{
    std::vector<OverviewCell> cells;
    if (cellWidth < 1 || cellHeight < 1 || pageCount < 1)
        return cells;
    const int columns = target.Width() / cellWidth + 1;
    cells.reserve(static_cast<size_t>(pageCount));
    for (int n = 1; n <= pageCount; ++n) {
        // A number divisible by columns is the last cell of its row, not the first of the next:
        // with 3 columns, n = 3 gives column 2, row 0, and n = 4 gives column 0, row 1.
        const int column = (n % columns == 0 ? columns : n % columns) - 1;
        const int row = n / columns - (n % columns == 0 ? 1 : 0);
        CRect cell(target.left + column * cellWidth, target.top + row * cellHeight,
                   target.left + (column + 1) * cellWidth, target.top + (row + 1) * cellHeight);
        cell.DeflateRect(1, 1);
        cells.push_back({n, cell});
    }
    return cells;
}
