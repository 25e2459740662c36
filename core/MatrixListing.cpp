/*
 * Builds the text of one table row for a list box; the pair version uses the row's first two
 * entries as row numbers into a second table.
 */
#include "core/MatrixListing.h"

CString IntMatrixRowLine(const TMatrix<int>& m, int row)
{
    CString line;
    line.Format(" %d ->   ", row);
    for (int j = 0; j < m.GetCols(); ++j)
        line.AppendFormat(" %d ,", m(row, j));
    return line;
}

CString IndexPairRowLine(const TMatrix<int>& m, const TMatrix<int>& pairs, int row)
{
    CString line;
    line.Format(" %d ->   ", row);
    for (int k = 0; k < 2; ++k) {
        const int pair = m(row, k);
        line.AppendFormat(" ( %d, %d ) ", pairs(pair, 0), pairs(pair, 1));
    }
    return line;
}
