// The rows of a dependency record's listing, for members built through
// schemes and for records whose kind codes the registry may not know.
#include <functional>
#include <memory>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "support/DrawingTest.h"
#include "support/ListBoxRows.h"

using kvltest::DrawingTest;
using kvltest::RowsOf;
using Rows = std::vector<std::string>;

namespace {

// Runs ListInfo on a record and compares the rows as plain strings, so label, separator and
// spacing must match to the character.
class ListInfoTest : public DrawingTest {
protected:
    // Uses a new list box for each call, so rows from an earlier record cannot mix with the ones
    // returned. The rows come back in the order in which ListInfo added them.
    Rows ListOf(const CDepData* record)
    {
        CListBox list;
        record->ListInfo(&list);
        return RowsOf(list);
    }
};

TEST_F(ListInfoTest, BaseMemberListsFourRowsWithNoKind)
{
    CShapeObj* a = NewShape(kPoint);
    CShapeObj* b = NewShape(kSegment);
    // With null for the parameters no values are recorded. The test then looks at a, the base
    // member, not at b: its record has level 0, kind kNoKind and no masters.
    CScheme* scheme = NewScheme(a, b, kSegment, nullptr);
    ASSERT_NE(scheme, nullptr);

    EXPECT_EQ(ListOf(scheme->GetRecord(a)),
              (Rows{"Level  :  0", "Dep-Kind  :  kNoKind", "Masters  :  0", "Parameters  :  0"}));
}

// One member built on a base shape with the parameters of each case; the
// rows after the four heading rows.
TEST_F(ListInfoTest, ParameterRowsByType)
{
    struct Case {
        const char* name;
        // The parameters come from a function, not a stored value, because the object reference
        // case needs other, which the loop creates only when the case runs.
        std::function<CVec<CVnt>(CMyObj* other)> params;
        Rows rows;
    };
    const Case cases[] = {
        {"two ints and a point",
         [](CMyObj*) {
             CVec<CVnt> p;
             p.Add(CVnt(3));
             p.Add(CVnt(-7));
             // A point is one parameter and gives one row, with both coordinates padded to four
             // decimals: 1.5 becomes 1.5000 and -2.25 becomes -2.2500.
             p.Add(CVnt(Ccmplx(1.5, -2.25)));
             return p;
         },
         {"int :  3", "int :  -7", "point :  Pnt(1.5000, -2.2500)"}},
        {"doubles with four decimals",
         [](CMyObj*) {
             CVec<CVnt> p;
             // Both values are rounded, not cut off: 0.66666... ends in 7 and -1234.56789 becomes
             // -1234.5679.
             p.Add(CVnt(2.0 / 3.0));
             p.Add(CVnt(-1234.56789));
             return p;
         },
         {"double :  0.6667", "double :  -1234.5679"}},
        {"a kind constant by its registry name",
         [](CMyObj*) {
             CVec<CVnt> p;
             p.Add(CVnt::MakeKind(kCircle));
             return p;
         },
         {"symbolic :  kCircle"}},
        {"an object reference is only the separator",
         [](CMyObj* other) {
             CVec<CVnt> p;
             // The integer ahead of the reference shows that an ordinary row is still written
             // beside one that has neither type word nor value.
             p.Add(CVnt(0));
             p.Add(CVnt::MakeObject(other));
             return p;
         },
         {"int :  0", " :  "}},
        {"texts, lists, rationals and empty values are only the separator",
         [](CMyObj*) {
             CVec<CVnt> p;
             // Four values without a printable form still give four rows, so the number of rows
             // agrees with the "Parameters" heading.
             p.Add(CVnt(CString("κείμενο")));
             p.Add(CVnt::MakeList());
             p.Add(CVnt::MakeRational(1, 2));
             p.Add(CVnt());
             return p;
         },
         {" :  ", " :  ", " :  ", " :  "}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New shapes and a new scheme for each case keep the parameters of one case out of the
        // record of the next.
        CShapeObj* a = NewShape(kPoint);
        CShapeObj* b = NewShape(kSegment);
        CShapeObj* other = NewShape(kCircle);
        const CVec<CVnt> params = c.params(other);
        CScheme* scheme = NewScheme(a, b, kSegment, &params);
        ASSERT_NE(scheme, nullptr);

        // The heading count is taken from the expected rows, which works because each parameter
        // gives exactly one row. For the first case it reads "Parameters  :  3".
        Rows expected{"Level  :  1", "Dep-Kind  :  kSegment", "Masters  :  1",
                      "Parameters  :  " + std::to_string(c.rows.size())};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(ListOf(scheme->GetRecord(b)), expected);
    }
}

TEST_F(ListInfoTest, MemberOfSeveralMastersListsItsLevelAndMasterCount)
{
    CShapeObj* a = NewShape(kPoint);
    CShapeObj* b = NewShape(kSegment);
    CShapeObj* c = NewShape(kPoint);
    CScheme* scheme = NewScheme(a, b, kSegment, nullptr);
    ASSERT_NE(scheme, nullptr);
    CMyObjList masters;
    masters.AddTail(a);
    masters.AddTail(b);
    // The masters stand at levels 0 (a) and 1 (b), so c comes to level 2, one above the higher of
    // them.
    scheme->AddMemberWithMasters(masters, c, kMiddle, nullptr);

    const Rows rows = ListOf(scheme->GetRecord(c));
    // An assertion, since the lines below index into rows and must not run on a shorter vector.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Level  :  2");
    EXPECT_EQ(rows[1], "Dep-Kind  :  kMiddle");
    EXPECT_EQ(rows[2], "Masters  :  2");
}

TEST_F(ListInfoTest, KindRowNamesGroupMembersAndLeavesUnknownCodesEmpty)
{
    struct Case {
        int kind;
        const char* row;
    };
    // A code without a name keeps its label and separator and leaves only the name empty, so the
    // kind row stays at index 1.
    const Case cases[] = {
        {kGroupMember, "Dep-Kind  :  kGroupMember"},
        {kDepTree, "Dep-Kind  :  kDepTree"},
        {-1, "Dep-Kind  :  "},    // a name a file held that the registry lacks
        {99999, "Dep-Kind  :  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The record belongs to no scheme, which shows that ListInfo needs nothing but the record
        // itself.
        CDepData record;
        record.m_depKind = c.kind;
        const Rows rows = ListOf(&record);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1], c.row);
    }
}

TEST_F(ListInfoTest, AppendsAfterRowsAlreadyThere)
{
    CDepData record;
    record.m_level = 3;
    record.AddParam(CVnt(5));
    CListBox list;
    // This row must stay at index 0. The four heading rows then take 1 to 4 and the single
    // parameter takes 5, which makes six in all.
    AddListRowString(list, "Σχήμα ", ':', "Α");
    record.ListInfo(&list);

    const Rows rows = RowsOf(list);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "Σχήμα  :  Α");
    EXPECT_EQ(rows[1], "Level  :  3");
    EXPECT_EQ(rows[5], "int :  5");
}

TEST_F(ListInfoTest, NoListIsIgnored)
{
    CDepData record;
    record.AddParam(CVnt(1));
    // A null list must be accepted without a crash. The parameter gives the call something to
    // list, and its count afterwards shows that the record was left alone.
    record.ListInfo(nullptr);
    EXPECT_EQ(record.m_params.GetSize(), 1);
}

} // namespace
