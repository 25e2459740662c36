// Index tables of integer matrices shown in a list box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MatrixListing.h"

namespace {

struct FakeListBox {
    std::vector<std::string> rows;
    void ResetContent() { rows.clear(); }
    int AddString(const CString& text)
    {
        rows.emplace_back(text.GetString());
        return static_cast<int>(rows.size()) - 1;
    }
};

TMatrix<int> IntMatrix(int rows, int cols, std::initializer_list<int> values)
{
    TMatrix<int> m(rows, cols);
    int k = 0;
    for (const int v : values) {
        m(k / cols, k % cols) = v;
        ++k;
    }
    return m;
}

TEST(MatrixListing, RowsOfAnIntMatrixReplaceWhatTheListHeld)
{
    FakeListBox list;
    list.rows = {"old"};
    ListIntMatrixRows(list, IntMatrix(2, 3, {4, 0, -7, 12, 5, 6}));
    EXPECT_EQ(list.rows, (std::vector<std::string>{" 0 ->    4 , 0 , -7 ,", " 1 ->    12 , 5 , 6 ,"}));

    ListIntMatrixRows(list, TMatrix<int>());
    EXPECT_TRUE(list.rows.empty());
}

TEST(MatrixListing, EachRowNamesTwoPairsOfTheSecondTable)
{
    // Row i of the first table holds two row numbers of the table of pairs.
    const TMatrix<int> pairs = IntMatrix(3, 2, {10, 11, 20, 21, 30, 31});
    FakeListBox list;
    list.rows = {"old"};
    ListIndexPairRows(list, IntMatrix(2, 2, {2, 0, 1, 2}), pairs);
    EXPECT_EQ(list.rows, (std::vector<std::string>{" 0 ->    ( 30, 31 )  ( 10, 11 ) ",
                                                   " 1 ->    ( 20, 21 )  ( 30, 31 ) "}));
}

} // namespace
