// Cloning a scheme into an undo snapshot.
#include "MembersTestSupport.h"
#include "document/Undo.h"
#include "support/ObjectListContents.h"

using namespace memberstest;
using namespace kvltest;

namespace {

// Copies a built scheme with CloneSchemeInto and holds the snapshot's lists against the
// document's. The first test expects the clones to point only at one another and the originals to
// be whole once the snapshot is gone; the second expects one failed clone to leave the scheme,
// object and selection lists of the state empty.
class UndoSnapshotTest : public MembersTest {};

TEST_F(UndoSnapshotTest, CloneJoinsTheSnapshotWithItsMembers)
{
    MPoint* a = NewObject();
    MPoint* b = NewObject();
    MPoint* c = NewObject(kSegment);
    List ab{a, b};
    CScheme* s = Build(ab, c);
    // One selected member of three, so the snapshot's selection must hold a single entry, and that
    // a clone rather than b itself.
    b->m_selected = 1;
    {
        DocState state;
        CScheme* copy = CloneSchemeInto(*s, state);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(ObjectsIn(state.m_schemes), std::vector<CMyObj*>{copy});
        ASSERT_EQ(state.m_objects.GetCount(), 3);
        ASSERT_EQ(state.m_selection.GetCount(), 1);
        CMyObj* b2 = state.m_selection.GetHead();
        EXPECT_NE(b2, b);
        EXPECT_EQ(b2->m_scheme, copy);
        for (CMyObj* obj : ObjectsIn(state.m_objects)) {
            EXPECT_EQ(obj->m_scheme, copy);
            EXPECT_FALSE(InDocument(obj));
        }
        ASSERT_EQ(copy->m_base.GetCount(), 2);
        // Goes through the copied records, so their links must lead to clones too.
        CMyObj* c2 = copy->GetRecord(copy->m_base.GetHead())->m_dependents.GetHead();
        EXPECT_EQ(ObjectsIn(copy->GetRecord(c2)->m_masters), ObjectsIn(copy->m_base));
        EXPECT_FALSE(HasScheme(copy));
    } // the state frees its clones
    EXPECT_EQ(Masters(c), (std::vector<CMyObj*>{a, b}));
    ExpectWhole();
}

TEST_F(UndoSnapshotTest, SchemeThatCannotBeCopiedLeavesTheSnapshotEmpty)
{
    MPoint* a = NewObject();
    MPoint* c = NewObject(kSegment);
    CScheme* s = Build(a, c);
    c->m_failClone = true;
    DocState state;
    EXPECT_EQ(CloneSchemeInto(*s, state), nullptr);
    EXPECT_TRUE(state.m_schemes.IsEmpty());
    EXPECT_TRUE(state.m_objects.IsEmpty());
    EXPECT_TRUE(state.m_selection.IsEmpty());
}

} // namespace
