#pragma once
// How a sheet printed at its true size is laid over pages: a sheet that fits
// the paper lies on one page, centred on the paper where it is larger than
// the printable area; a larger sheet is tiled over as many columns and rows
// of printable areas as it needs, read row by row from the top-left tile.
// Each direction is laid out on its own.
#include "platform/Rect.h"

struct PrintPageGrid {
    int columns = 1;
    int rows = 1;
    // Where the sheet's top-left lies on a page, in the page's pixels, when
    // the sheet lies on one page in that direction; 0 for tiles.
    CPoint shift;

    int Pages() const { return columns * rows; }
    // The sheet point, in sheet pixels, at the top-left of page (from 1)'s
    // printable area; pages beyond the grid give the point of the last one.
    CPoint TileOrigin(int page, int pageWidth, int pageHeight) const;
};

// The layout of a sheet of sheetWidth x sheetHeight printer pixels on pages
// printable over pageWidth x pageHeight. paper is the whole sheet of paper in
// the page's pixels (the printable area's top-left at (0, 0)); empty, the
// paper is the printable area. A sheet that fits the printable area lies at
// its top-left; an exact fit takes no further column or row, and even an
// empty sheet takes one page. Page sides below 1 count as 1.
PrintPageGrid TileSheetOverPages(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight,
                                 const CRect& paper = CRect());
