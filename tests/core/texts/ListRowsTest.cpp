#include <gtest/gtest.h>

#include "core/ListRows.h"
#include "TextsTestSupport.h"

namespace {

using kvltest::Bytes;
using kvltest::FakeListBox;

TEST(ListRows, RowsJoinLabelSeparatorAndValue)
{
    FakeListBox list;
    AddListRowDouble(list, CString("Ακτίνα"), ':', 2.5);
    AddListRowInt(list, CString("Πλήθος"), '=', -3);
    AddListRowString(list, CString("Όνομα"), ':', CString("Α1"));
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(Bytes(list.rows[0]), Bytes(CString("Ακτίνα :  2.500000")));
    EXPECT_EQ(Bytes(list.rows[1]), Bytes(CString("Πλήθος =  -3")));
    EXPECT_EQ(Bytes(list.rows[2]), Bytes(CString("Όνομα :  Α1")));
    // Byte-exact Windows-1253: "Όνομα" is BC ED EF EC E1.
    EXPECT_EQ(Bytes(list.rows[2]).substr(0, 5), "\xBC\xED\xEF\xEC\xE1");
}

TEST(ListRows, APointAddsTwoRowsWithItemData0And1)
{
    FakeListBox list;
    list.AddString(CString("before"));
    AddListRowPoint(list, CString("A"), ':', Ccmplx(1.5, -2.0));
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[1], CString("A x :  1.500000"));
    EXPECT_EQ(list.rows[2], CString("A y :  -2.000000"));
    EXPECT_EQ(list.data[1], 0);
    EXPECT_EQ(list.data[2], 1);
}

TEST(ListRows, HeadingUsesStringTableText767)
{
    FakeListBox list;
    AddListHeading(list, "Σημείο");
    AddListHeading(list, "100% %d %s");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(Bytes(list.rows[0]), "************************ \xD3\xE7\xEC\xE5\xDF\xEF ***");
    // The title is text, never a format.
    EXPECT_EQ(Bytes(list.rows[1]), "************************ 100% %d %s ***");
}

TEST(ListRows, StringListsAreAddedInOrder)
{
    CStringArray array;
    array.Add(CString("one"));
    array.Add(CString(""));
    array.Add(CString("τρία"));
    CVec<CString> vec;
    vec.Add(CString("four"));

    FakeListBox list;
    AppendStringArray(list, array);
    AddStringsToList(list, vec);
    AppendStringArray(list, CStringArray());
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[0], CString("one"));
    EXPECT_EQ(list.rows[1], CString(""));
    EXPECT_EQ(Bytes(list.rows[2]), "\xF4\xF1\xDF\xE1");
    EXPECT_EQ(list.rows[3], CString("four"));
}

} // namespace
