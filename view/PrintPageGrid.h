#pragma once
// How a sheet printed at its true size is tiled over pages: as many columns
// and rows of whole pages as the sheet needs, read row by row from the
// top-left tile.
#include "platform/Rect.h"

struct PrintPageGrid {
    int columns = 1;
    int rows = 1;

    int Pages() const { return columns * rows; }
    // The top-left corner, in sheet pixels, of page (from 1); pages beyond
    // the grid give the corner of the last one.
    CPoint TileOrigin(int page, int pageWidth, int pageHeight) const;
};

// The tiling of a sheet of sheetWidth x sheetHeight printer pixels over pages
// of pageWidth x pageHeight: an exact fit takes no further column or row, and
// even an empty sheet takes one page. Page sides below 1 count as 1.
PrintPageGrid TileSheetOverPages(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight);
