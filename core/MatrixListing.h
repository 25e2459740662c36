#pragma once
// Index tables of TMatrix<int> shown in a list box: the rows as they are, or
// each row's two entries read as row numbers of a table of index pairs.
//
// The list box offers ResetContent() and int AddString(const CString&).
#include "core/Matrix.h"
#include "platform/CString.h"

// " %d ->   " of the row number, then " %d ," of each element.
CString IntMatrixRowLine(const TMatrix<int>& m, int row);
// " %d ->   " of the row number, then " ( %d, %d ) " of the first two
// elements of the row m(row, 0) of pairs, then of the row m(row, 1).
CString IndexPairRowLine(const TMatrix<int>& m, const TMatrix<int>& pairs, int row);

// Empties the list, then one line per row of m.
template <class ListBox>
void ListIntMatrixRows(ListBox& list, const TMatrix<int>& m)
{
    list.ResetContent();
    for (int i = 0; i < m.GetRows(); ++i)
        list.AddString(IntMatrixRowLine(m, i));
}

// Empties the list, then one line per row of m.
template <class ListBox>
void ListIndexPairRows(ListBox& list, const TMatrix<int>& m, const TMatrix<int>& pairs)
{
    list.ResetContent();
    for (int i = 0; i < m.GetRows(); ++i)
        list.AddString(IndexPairRowLine(m, pairs, i));
}
