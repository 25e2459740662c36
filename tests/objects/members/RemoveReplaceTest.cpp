// Removing members, replacing them by other objects, and the hide control
// that a removal shows again.
#include "MembersTestSupport.h"
#include "objects/GroupObj.h"
#include "objects/ShapeObj.h"
#include "support/ObjectListContents.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

using namespace memberstest;
using namespace kvltest;

namespace {

// Works on one figure whose members differ in what depends on them, so each test can pick one that
// may or may not be removed, or whose replacement touches several lists.
class RemoveReplaceTest : public MembersTest {
protected:
    // A, B base; p on both; d on p; e on A.
    void MakeFigure()
    {
        a = NewObject(kPoint, Ccmplx(0, 0));
        b = NewObject(kPoint, Ccmplx(4, 0));
        p = NewObject(kMiddle, Ccmplx(2, 0));
        d = NewObject(kSegment, Ccmplx(2, 1));
        e = NewObject(kSegment, Ccmplx(0, 1));
        List ab{a, b};
        // Gives levels 0 for a and b, 1 for p and e, and 2 for d. All three calls extend the same
        // scheme, so s stays valid.
        s = Build(ab, p, kMiddle);
        Build(p, d);
        Build(a, e);
    }
    // A group of level 2 on p with members m1, m2.
    CGroupObj* AddGroup()
    {
        auto* group = AddToDocument(new CGroupObj);
        m1 = NewObject();
        m2 = NewObject();
        group->m_members.AddTail(m1);
        group->m_members.AddTail(m2);
        // The group has to be joined first: only then does it have a scheme and a level to pass
        // on. As p is at level 1, the group and both members get level 2.
        Build(p, group, kGroup);
        group->SetMembersScheme(s);
        group->SetMembersLevel(s->GetLevel(group));
        return group;
    }

    MPoint *a = nullptr, *b = nullptr, *p = nullptr, *d = nullptr, *e = nullptr;
    MPoint *m1 = nullptr, *m2 = nullptr;
    CScheme* s = nullptr;
};

TEST_F(RemoveReplaceTest, RemovingTheOnlyBuiltMemberLeavesATrivialScheme)
{
    MPoint* x = NewObject();
    MPoint* y = NewObject(kSegment);
    CScheme* scheme = Build(x, y);
    // Deletes y and unlinks it from x, but leaves the scheme standing with x as its only member.
    // Dissolving it is the separate step below, which frees x without deleting it.
    scheme->RemoveMember(y);
    EXPECT_TRUE(Deleted().count(y));
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1);
    EXPECT_TRUE(Dependents(x).empty());
    ExpectWhole();
    EXPECT_TRUE(scheme->DeleteIfTrivial());
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
    EXPECT_EQ(x->m_scheme, nullptr);
}

TEST_F(RemoveReplaceTest, MembersThatMayNotBeRemovedStay)
{
    MakeFigure();
    CGroupObj* group = AddGroup();
    MPoint* onMember = NewObject(kSegment);
    // A dependant on m1 is enough to hold back the whole group, since removing the group would
    // delete m1 as well.
    Build(m1, onMember);
    struct Case {
        const char* what;
        CMyObj* obj;
    } cases[] = {{"has dependants", p}, {"group member", m2}, {"group whose member has a dependant", group}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, since the refused call must leave both counts as they are.
        const int objects = m_doc->m_objects.GetCount();
        const int members = s->GetMemberCount();
        EXPECT_FALSE(s->CanRemove(c.obj));
        s->RemoveMember(c.obj);
        EXPECT_EQ(m_doc->m_objects.GetCount(), objects);
        EXPECT_EQ(s->GetMemberCount(), members);
        EXPECT_EQ(c.obj->m_scheme, s);
    }
    ExpectWhole();
}

TEST_F(RemoveReplaceTest, RemovingAGroupDeletesItsMembers)
{
    MakeFigure();
    CGroupObj* group = AddGroup();
    // Nothing is built on m1 or m2 this time, so the group may go and takes both with it.
    EXPECT_TRUE(s->CanRemove(group));
    s->RemoveMember(group);
    EXPECT_FALSE(InDocument(m1));
    EXPECT_FALSE(InDocument(m2));
    EXPECT_TRUE(Deleted().count(m1) && Deleted().count(m2));
    EXPECT_EQ(Dependents(p), std::vector<CMyObj*>{d});
    ExpectWhole();
}

TEST_F(RemoveReplaceTest, RemovingAHideControlShowsItsSet)
{
    MPoint* x = NewObject();
    MPoint* y = NewObject();
    // Kind and document are set by hand because the control is created directly and not through
    // the fixture.
    auto* control = new CHideCtrl;
    control->m_kind = kHideCtrl;
    control->m_doc = m_doc.get();
    EXPECT_EQ(control->SetSetHidden(true), 0); // no scheme yet
    m_doc->AddObject(control);
    List set{x, y};
    // The masters of the control are the set it hides. Without a scheme it has none, which is why
    // the call above returned 0 and the one below returns 1.
    CScheme* scheme = Build(set, control, kHideDependence);
    EXPECT_EQ(control->SetSetHidden(true), 1);
    EXPECT_TRUE(x->IsHidden() && y->IsHidden());

    // The set has to be shown before the control disappears, or x and y would stay hidden with no
    // control left to show them.
    scheme->RemoveMember(control);
    EXPECT_FALSE(x->IsHidden());
    EXPECT_FALSE(y->IsHidden());
    EXPECT_FALSE(InDocument(control));
    ExpectWhole();
}

TEST_F(RemoveReplaceTest, ReplacingABaseMemberMovesEveryReference)
{
    MakeFigure();
    d->BuildUpdateChain(a); // d's chain holds p
    ASSERT_TRUE(d->UpdateChain().Find(p) != nullptr);
    MPoint* a2 = NewLooseObject(kPoint, Ccmplx(0, 0));
    // Kept to show that the replacement takes over the very same record, not a copy, so level,
    // parameters and links stay with it.
    CDepData* record = s->GetRecord(a);
    // Two copies of the pointer: slot is passed by address and is redirected to a2, while old
    // keeps the former address for the lookup in Deleted().
    CMyObj* old = a;
    CMyObj* slot = a;
    ReplaceObject(&slot, a2);

    EXPECT_EQ(slot, a2);
    EXPECT_TRUE(Deleted().count(old));
    EXPECT_EQ(s->GetRecord(a2), record);
    EXPECT_EQ(a2->m_scheme, s);
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{a2, b}));
    EXPECT_EQ(Masters(p), (std::vector<CMyObj*>{a2, b}));
    EXPECT_EQ(Masters(e), std::vector<CMyObj*>{a2});
    // The replacement was loose and is appended at the end of the object list. The count stays at
    // 5 because a leaves as a2 enters.
    EXPECT_EQ(ObjectsIn(m_doc->m_objects).back(), a2);
    EXPECT_EQ(m_doc->m_objects.GetCount(), 5);
    ExpectWhole();

    // A member of the chain gives its place to its replacement.
    MPoint* p2 = NewLooseObject(kMiddle);
    // The object itself is passed here, so p is not redirected and still holds the old address.
    // The checks below therefore use p2.
    ReplaceObject(static_cast<CMyObj*>(p), p2);
    EXPECT_EQ(ObjectsIn(d->UpdateChain()), (std::vector<CMyObj*>{p2, d}));
    EXPECT_EQ(Masters(d), std::vector<CMyObj*>{p2});
    ExpectWhole();
}

TEST_F(RemoveReplaceTest, ReplacementTakesHiddenAndSuppressedState)
{
    struct Case {
        int kind;
        bool hidden;
        bool suppressed;
    } cases[] = {{kHideCtrl, true, false}, {kPoint, false, true}, {kHideCtrl, true, true}};
    for (const Case& c : cases) {
        // Makes the trace number differ between the two hide control cases: hidden adds 2 and
        // suppressed adds 1 to ten times the kind.
        SCOPED_TRACE(c.kind * 10 + c.hidden * 2 + c.suppressed);
        MPoint* base = NewObject();
        MPoint* old = NewObject(c.kind);
        Build(base, old);
        if (c.hidden)
            m_doc->HideObject(old);
        if (c.suppressed)
            m_doc->SuppressObject(old);
        MPoint* repl = NewLooseObject(c.kind);
        ReplaceObject(static_cast<CMyObj*>(old), repl);
        EXPECT_EQ(repl->IsHidden(), c.hidden);
        EXPECT_EQ(repl->IsSuppressed(), c.suppressed);
        // Only hide controls are entered in the hidden list, whereas the suppressed list takes
        // objects of either kind used here.
        EXPECT_EQ(m_doc->m_hiddenHideCtrls.Find(repl) != nullptr, c.hidden && c.kind == kHideCtrl);
        EXPECT_EQ(m_doc->m_suppressed.Find(repl) != nullptr, c.suppressed);
        // The old address must have left both lists, or the document would go on pointing to a
        // replaced object. The search only compares addresses.
        EXPECT_EQ(m_doc->m_hiddenHideCtrls.Find(old), nullptr);
        EXPECT_EQ(m_doc->m_suppressed.Find(old), nullptr);
        ExpectWhole();
    }
}

TEST_F(RemoveReplaceTest, ReplacingAGroupMemberKeepsItsPlaceInTheGroup)
{
    MakeFigure();
    CGroupObj* group = AddGroup();
    MPoint* repl = NewLooseObject();
    ObjectReplacer hook = ReplaceObject; // the shapes' replacement hook
    // Replaces the first of two members, so an entry appended at the end instead of put in its
    // place would show up as a changed order.
    hook(m1, repl);
    EXPECT_EQ(ObjectsIn(group->m_members), (std::vector<CMyObj*>{repl, m2}));
    // The record has moved with its kind and its master, so the group is still the one that repl
    // depends on.
    EXPECT_EQ(s->GetRecord(repl)->m_depKind, kGroupMember);
    EXPECT_EQ(Masters(repl), std::vector<CMyObj*>{group});
    ExpectWhole();
}

TEST_F(RemoveReplaceTest, ReplaceInAllLeavesTheBaseListAndRefusesUnequalLists)
{
    MakeFigure();
    MPoint* a2 = NewObject();
    MPoint* b2 = NewObject();
    List olds{a, b};
    List tooFew{a2};
    // Two objects against one replacement: the call must refuse before it changes the first pair.
    EXPECT_FALSE(s->ReplaceInAll(olds, tooFew));
    EXPECT_EQ(Masters(p), (std::vector<CMyObj*>{a, b}));
    EXPECT_EQ(a->m_scheme, s);

    List repls{a2, b2};
    EXPECT_TRUE(s->ReplaceInAll(olds, repls));
    EXPECT_EQ(Masters(p), (std::vector<CMyObj*>{a2, b2}));
    // The records and the masters of p have moved to a2 and b2, but m_base still names a and b.
    // Updating it is left to the caller, so the scheme is not whole at this point and ExpectWhole
    // is not called.
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{a, b}));
    EXPECT_EQ(s->GetRecord(a), nullptr);
}

} // namespace
