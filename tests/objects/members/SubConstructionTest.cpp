// Sub-constructions: splitting a part of a scheme off, copying it,
// subtracting it, and the checks the tool makes first.
#include "MembersTestSupport.h"
#include "core/MyException.h"
#include "figures/Trans.h"
#include "objects/GroupObj.h"
#include "objects/ObjectNumbering.h"
#include "support/ObjectListContents.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

using namespace memberstest;
using namespace kvltest;

namespace {

// Shares three lists among its tests: picked holds the chosen objects, members those objects with
// everything built on them, and others the rest of the scheme. Pick fills them from s, so
// MakeFigure has to run first.
class SubConstructionTest : public MembersTest {
protected:
    // A, B base; p on both; d1, d2 on p; e on A (only with withOther).
    void MakeFigure(bool withOther = true)
    {
        a = NewObject(kPoint, Ccmplx(0, 0));
        b = NewObject(kPoint, Ccmplx(4, 0));
        p = NewObject(kMiddle, Ccmplx(2, 0));
        d1 = NewObject(kSegment, Ccmplx(2, 1));
        d2 = NewObject(kSegment, Ccmplx(2, 2));
        List ab{a, b};
        // Levels are 0 for a and b, 1 for p, 2 for d1 and d2, and 1 for e where it is made.
        s = Build(ab, p, kMiddle);
        Build(p, d1);
        Build(p, d2);
        if (withOther) {
            e = NewObject(kSegment, Ccmplx(0, 1));
            Build(a, e);
        }
    }
    // The picked objects with everything built on them.
    void Pick(std::initializer_list<CMyObj*> objects)
    {
        picked.RemoveAll();
        members.RemoveAll();
        others.RemoveAll();
        for (CMyObj* obj : objects)
            picked.AddTail(obj);
        // The order matters, since others is whatever members leaves out. Picking p gives p, d1
        // and d2 as members and a, b and e as others.
        s->CollectWithDependents(picked, members);
        s->AppendMembersNotIn(members, others);
    }
    static void ExpectAt(CMyObj* obj, Ccmplx where)
    {
        // Compared with a tolerance, because a shifted coordinate such as 2 + 0.1 need not be
        // exact in binary.
        EXPECT_NEAR(obj->GetPoint(0).x, where.x, 1e-12);
        EXPECT_NEAR(obj->GetPoint(0).y, where.y, 1e-12);
    }

    MPoint *a = nullptr, *b = nullptr, *p = nullptr, *d1 = nullptr, *d2 = nullptr, *e = nullptr;
    CScheme* s = nullptr;
    List picked, members, others;
};

TEST_F(SubConstructionTest, SplittingAPointOffRecountsItsDependants)
{
    // With e something remains built on a, so the old scheme survives. Without it only unused base
    // points are left.
    for (bool withOther : {true, false}) {
        SCOPED_TRACE(withOther);
        // Each round needs an empty document, as the object and scheme counts below are absolute.
        FreshDocument();
        MakeFigure(withOther);
        Pick({p});
        ASSERT_TRUE(s->CanDetach(picked, members, others));
        CScheme* split = s->SplitOff(picked, members);
        ASSERT_NE(split, nullptr);
        EXPECT_TRUE(HasScheme(split));
        EXPECT_FALSE(split->m_name.IsEmpty());

        EXPECT_EQ(p->m_scheme, split);
        EXPECT_EQ(ObjectsIn(split->m_base), std::vector<CMyObj*>{p});
        // In the old scheme p was a kMiddle at level 1. Cut off from a and b it becomes a base
        // member at level 0, and its dependants drop from level 2 to 1.
        EXPECT_EQ(split->GetRecord(p)->m_depKind, kNoKind);
        EXPECT_TRUE(Masters(p).empty());
        EXPECT_EQ(Level(p), 0);
        EXPECT_EQ(Level(d1), 1);
        EXPECT_EQ(Level(d2), 1);
        // The part that is split off moves by (0.1, -0.1), dependants included: d1 goes from (2,
        // 1) to (2.1, 0.9).
        ExpectAt(p, Ccmplx(2.1, -0.1));
        ExpectAt(d1, Ccmplx(2.1, 0.9));
        ExpectAt(d2, Ccmplx(2.1, 1.9));
        if (withOther) {
            // The rest stays; B, left without dependants, is let go.
            EXPECT_TRUE(HasScheme(s));
            EXPECT_EQ(Dependents(a), std::vector<CMyObj*>{e});
            EXPECT_EQ(b->m_scheme, nullptr);
        } else {
            // With nothing built on a or b the old scheme is dissolved, and the one scheme left is
            // the new one.
            EXPECT_EQ(m_doc->m_schemes.GetCount(), 1);
            EXPECT_EQ(a->m_scheme, nullptr);
            EXPECT_EQ(b->m_scheme, nullptr);
        }
        ExpectAt(a, Ccmplx(0, 0));
        // Splitting moves objects and copies none, so the count is that of the original figure.
        EXPECT_EQ(m_doc->m_objects.GetCount(), withOther ? 6 : 5);
        ExpectWhole();
    }
}

TEST_F(SubConstructionTest, CopyingASubConstructionMakesANewScheme)
{
    MakeFigure();
    Pick({p});
    const CString oldName = s->m_name;
    // Set so that the test can see that the copy does not inherit the selection.
    p->m_selected = 1;
    CScheme* copy = s->CopySubscheme(picked, members, others);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(HasScheme(copy));
    EXPECT_FALSE(copy->m_name.IsEmpty());
    EXPECT_NE(copy->m_name, oldName);

    ASSERT_EQ(copy->GetMemberCount(), 3);
    ASSERT_EQ(copy->m_base.GetCount(), 1);
    // The copy of p is found as the only base member of the new scheme; the copies of d1 and d2
    // are then reached as its dependants.
    CMyObj* p2 = copy->m_base.GetHead();
    EXPECT_NE(p2, p);
    EXPECT_EQ(copy->GetRecord(p2)->m_depKind, kNoKind);
    EXPECT_TRUE(Masters(p2).empty());
    ASSERT_EQ(Dependents(p2).size(), 2u);
    for (CMyObj* copied : Dependents(p2)) {
        EXPECT_EQ(Level(copied), 1);
        EXPECT_EQ(Masters(copied), std::vector<CMyObj*>{p2});
        EXPECT_TRUE(InDocument(copied));
    }
    ExpectAt(p2, Ccmplx(2.1, -0.1));
    EXPECT_EQ(p2->m_selected, 0);
    // Six originals and three copies, of p, d1 and d2. Nothing outside the picked part is copied
    // into the document.
    EXPECT_EQ(m_doc->m_objects.GetCount(), 9);

    // The originals are untouched.
    ExpectAt(p, Ccmplx(2, 0));
    EXPECT_EQ(p->m_scheme, s);
    EXPECT_EQ(Masters(p), (std::vector<CMyObj*>{a, b}));
    EXPECT_EQ(Dependents(p), (std::vector<CMyObj*>{d1, d2}));
    ExpectWhole();
}

TEST_F(SubConstructionTest, CopyWithNothingBuiltLeavesNoScheme)
{
    MakeFigure();
    Pick({d1});
    // Nothing is built on d1, so its copy has neither master nor dependant and there is nothing to
    // make a scheme of.
    members.RemoveAll();
    members.AddTail(d1);
    others.RemoveAll();
    s->AppendMembersNotIn(members, others);
    EXPECT_EQ(s->CopySubscheme(picked, members, others), nullptr);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), 1);
    EXPECT_EQ(m_doc->m_objects.GetCount(), 7); // the copy stays as a free object
    EXPECT_EQ(ObjectsIn(m_doc->m_objects).back()->m_scheme, nullptr);
    ExpectWhole();
}

TEST_F(SubConstructionTest, CopyThatCannotBeMadeLeavesNothingBehind)
{
    MakeFigure();
    // Picking p takes d2 along as a dependant, so the copying fails although p itself can be
    // copied.
    d2->m_failClone = true;
    Pick({p});
    EXPECT_EQ(s->CopySubscheme(picked, members, others), nullptr);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), 1);
    EXPECT_EQ(m_doc->m_objects.GetCount(), 6);
    // The link from an original to its copy must be cleared as well, even for a, which lies
    // outside the picked part. A link left behind would lead to a copy that is no longer there.
    EXPECT_EQ(GetCopyOf(p), nullptr);
    EXPECT_EQ(GetCopyOf(a), nullptr);
    ExpectWhole();
}

TEST_F(SubConstructionTest, CopyDropsCopiesOfNeitherList)
{
    // The excluded list leaves out B: its copy must not stay in the scheme
    // outside the document.
    MakeFigure();
    Pick({p});
    // Replaces the list made by Pick with one that has a and e but not b, so b is in neither list.
    others.RemoveAll();
    others.AddTail(a);
    others.AddTail(e);
    CScheme* copy = s->CopySubscheme(picked, members, others);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMemberCount(), 3);
    ExpectWhole();
}

TEST_F(SubConstructionTest, SubtractingDeletesThePickedPart)
{
    struct Case {
        const char* what;
        bool everything;
    } cases[] = {{"part", false}, {"whole scheme", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDocument();
        MakeFigure();
        // Everything in the figure rests on a or b, so members then holds all six objects and
        // others is empty.
        if (c.everything)
            Pick({a, b});
        else
            Pick({p});
        List keep;
        // Noted before the call, as the objects are gone afterwards. Only their addresses are
        // looked up.
        const std::vector<CMyObj*> gone = ObjectsIn(members);
        // With an empty keep list and false, true at the end, the members are deleted. The next
        // test passes true, false and finds them still in the document.
        EXPECT_TRUE(s->SubtractMembers(keep, members, others, false, true));
        for (CMyObj* obj : gone)
            EXPECT_TRUE(Deleted().count(obj));
        if (c.everything) {
            EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
            EXPECT_TRUE(m_doc->m_objects.IsEmpty());
        } else {
            EXPECT_TRUE(HasScheme(s));
            EXPECT_EQ(Dependents(a), std::vector<CMyObj*>{e});
            // Only p was built on b, so b leaves the scheme but stays in the document as a free
            // object. Together with a and e that makes the three objects counted below.
            EXPECT_EQ(b->m_scheme, nullptr);
            EXPECT_EQ(m_doc->m_objects.GetCount(), 3);
        }
        ExpectWhole();
    }
}

TEST_F(SubConstructionTest, SubtractingKeptObjectsDetachesThem)
{
    MakeFigure();
    Pick({p});
    // Only p is named, yet d1 and d2 remain in the document too; all three are kept as objects
    // without being deleted along with their place in the scheme.
    List keep{p};
    EXPECT_TRUE(s->SubtractMembers(keep, members, others, true, false));
    EXPECT_EQ(p->m_scheme, nullptr);
    EXPECT_EQ(d1->m_scheme, nullptr);
    EXPECT_TRUE(InDocument(p) && InDocument(d1) && InDocument(d2));
    EXPECT_EQ(Dependents(a), std::vector<CMyObj*>{e});
    ExpectWhole();
}

TEST_F(SubConstructionTest, PartOfAGroupIsRefused)
{
    MakeFigure();
    auto* group = new CGroupObj;
    group->m_doc = m_doc.get();
    m_doc->AddObject(group);
    MPoint* m1 = NewObject();
    MPoint* m2 = NewObject();
    group->m_members.AddTail(m1);
    group->m_members.AddTail(m2);
    Build(p, group, kGroup);
    group->SetMembersScheme(s);
    group->SetMembersLevel(s->GetLevel(group));

    // Names m1 without m2, so the group is incomplete. The call must throw and leave the list as
    // it was.
    List part{d1, m1};
    try {
        s->CheckGroupsComplete(part);
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& ex) {
        EXPECT_EQ(ex.GetCode(), 687);
    }
    EXPECT_EQ(ObjectsIn(part), (std::vector<CMyObj*>{d1, m1}));

    // Both members are present, so the group counts as complete and is itself added at the end of
    // the list.
    List whole{m1, m2};
    s->CheckGroupsComplete(whole);
    EXPECT_EQ(ObjectsIn(whole), (std::vector<CMyObj*>{m1, m2, group}));
}

TEST_F(SubConstructionTest, WhatMayNotBeDetached)
{
    MakeFigure();
    struct Case {
        CMyObj* obj;
        bool undetachable;
    };
    // Neither this object nor the list below is added to the document, so the test deletes both
    // itself.
    auto* trans = new CTrans;
    auto* list = new CMyList;
    list->m_kind = kListObject;
    MPoint* bound = NewObject(kPoint);
    // Two points of the same kind follow, one joined by kUserDependence and one free, so the
    // dependence and not the object's kind decides the result.
    Build(a, bound, kUserDependence);
    MPoint* unbound = NewObject(kPoint);
    std::vector<Case> cases = {{NewObject(kGeoLocus), true}, {NewObject(kEnvelope), true},
                               {NewObject(kPen), true},      {NewObject(kEnvelopePen), true},
                               {trans, true},                {list, true},
                               {bound, true},                {unbound, false},
                               {p, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obj->m_kind);
        EXPECT_EQ(IsUndetachableMember(c.obj), c.undetachable);
    }
    delete trans;
    delete list;

    Pick({p});
    EXPECT_TRUE(s->CanDetach(picked, members, others));
    // Gathers a and everything resting on it, which leaves only b in others. The picked list is
    // then changed to e alone, so members holds objects that were not picked.
    Pick({a});
    picked.RemoveAll();
    picked.AddTail(e); // p is taken along unpicked, yet built on B outside
    EXPECT_FALSE(s->CanDetach(picked, members, others));
    List withBound{bound};
    List none;
    EXPECT_FALSE(s->CanDetach(withBound, withBound, none));
}

TEST_F(SubConstructionTest, PruningLetsUnusedBaseMembersGo)
{
    MakeFigure();
    MPoint* lone = NewObject();
    // Added as a base member with nothing built on it, unlike a and b, which both carry p.
    ASSERT_NE(s->AddBaseMember(lone), nullptr);
    s->PruneBaseMembers();
    EXPECT_EQ(lone->m_scheme, nullptr);
    EXPECT_TRUE(InDocument(lone));
    EXPECT_EQ(a->m_scheme, s);
    // Refused because a and b still have dependants; pruning took out only the unused point, which
    // remains in the document.
    EXPECT_FALSE(s->DeleteIfTrivial());
    ExpectWhole();
}

} // namespace
