#pragma once
// The printer's page grid that the overview of a drawing draws over the
// sheet: how many pages it counts and where each numbered cell lies.
#include <vector>

#include "platform/Rect.h"

// (sheet width / page width + 1) x (sheet height / page height + 1): a sheet
// that fills its pages exactly still counts one further column and row.
// Page sides below 1 count as 1.
int OverviewPageCount(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight);

struct OverviewCell {
    int number; // from 1
    CRect rect; // the cell shrunk by 1
};
// Pages 1 to pageCount in rows of (target width / cell width + 1) cells from
// the target's top-left corner. None for cells smaller than a pixel.
std::vector<OverviewCell> OverviewPageCells(const CRect& target, int cellWidth, int cellHeight, int pageCount);
