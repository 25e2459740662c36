// Grafting recorded schemes onto chosen objects, and the small scheme
// operations around copying, naming and the clipboard.
#include "MembersTestSupport.h"
#include "objects/ObjectLists.h"
#include "support/ObjectListContents.h"

using namespace memberstest;
using namespace kvltest;

namespace {

// Grafts pair two lists by position: the first source object is replaced by the first target, and
// so on. In these tests t is the scheme that receives and source the one that is taken in.
class GraftTest : public MembersTest {
protected:
    // The user's figure: A, B base, c on both.
    void MakeTarget()
    {
        a = NewObject(kPoint, Ccmplx(0, 0));
        b = NewObject(kPoint, Ccmplx(3, 0));
        c = NewObject(kSegment);
        List ab{a, b};
        // The base points a and b are at level 0 and c is at level 1, giving t three members.
        t = Build(ab, c);
    }
    // A macro in no object list: A', B' base, a segment on both.
    void MakeMacro()
    {
        a1 = NewLooseObject(kPoint, Ccmplx(10, 10));
        b1 = NewLooseObject(kPoint, Ccmplx(13, 10));
        seg = NewLooseObject(kSegment);
        // Selected on purpose, so that a test can see the graft clear the selection.
        seg->m_selected = 1;
        List ab{a1, b1};
        source = Build(ab, seg);
        // Emptied first, so that a second call would not leave the points of an earlier macro in
        // front. Afterwards sources holds a1 and b1 in base order, ready to be paired with the
        // targets.
        sources.RemoveAll();
        AppendObjectList(sources, source->m_base);
    }

    MPoint *a = nullptr, *b = nullptr, *c = nullptr;
    MPoint *a1 = nullptr, *b1 = nullptr, *seg = nullptr;
    CScheme* t = nullptr;
    CScheme* source = nullptr;
    List sources;
    List none, none2;
};

TEST_F(GraftTest, MacroSegmentJoinsTheChosenPoints)
{
    MakeTarget();
    MakeMacro();
    ASSERT_TRUE(HasScheme(source));
    List targets{a, b};
    // The pairs are a1 with a and b1 with b. The segment itself is moved into t, while the macro's
    // two points are dropped in favour of their targets.
    EXPECT_TRUE(t->Absorb(targets, source, sources, none, none2));

    EXPECT_EQ(seg->m_scheme, t);
    EXPECT_EQ(Masters(seg), (std::vector<CMyObj*>{a, b}));
    // New dependants go behind the existing ones, so c stays first.
    EXPECT_EQ(Dependents(a), (std::vector<CMyObj*>{c, seg}));
    EXPECT_EQ(Dependents(b), (std::vector<CMyObj*>{c, seg}));
    EXPECT_TRUE(InDocument(seg));
    EXPECT_EQ(seg->m_selected, 0);
    EXPECT_TRUE(Deleted().count(a1) && Deleted().count(b1));
    // Only t is left, so the source scheme has gone from the document too.
    EXPECT_EQ(m_doc->m_schemes.GetCount(), 1);
    EXPECT_EQ(ObjectsIn(t->m_base), (std::vector<CMyObj*>{a, b}));
    ExpectWhole();
}

TEST_F(GraftTest, DependantsRiseAboveTheirTarget)
{
    MPoint* chain[4] = {NewObject(), NewObject(kSegment), NewObject(kSegment), NewObject(kSegment)};
    // Each object is built on the one before it, which gives levels 0, 1, 2 and 3. The last call
    // leaves t at the scheme that holds the whole chain.
    for (int i = 1; i < 4; ++i)
        t = Build(chain[i - 1], chain[i]);
    ASSERT_EQ(Level(chain[3]), 3);
    MPoint* x1 = NewLooseObject();
    MPoint* s1 = NewLooseObject(kSegment);
    MPoint* s2 = NewLooseObject(kSegment);
    source = Build(x1, s1);
    Build(s1, s2);
    List from{x1};
    List targets{chain[3]};
    EXPECT_TRUE(t->Absorb(targets, source, from, none, none2));
    // In the source s1 had level 1 and s2 level 2. Once x1 is replaced by chain[3] at level 3 they
    // must rise to at least 4 and 5, because a dependant has to lie above its master. Only the
    // lower bounds are checked.
    EXPECT_GE(Level(s1), 4);
    EXPECT_GE(Level(s2), 5);
    EXPECT_EQ(Level(chain[3]), 3);
    ExpectWhole();
}

TEST_F(GraftTest, HiddenAndSuppressedMembersAreListedByTheDocument)
{
    MakeTarget();
    MPoint* x1 = NewLooseObject();
    MPoint* control = NewLooseObject(kHideCtrl);
    // The flag is set directly on a loose object, so the document's own list does not know of it
    // yet. The graft has to make that entry, and likewise the one for the suppressed segment
    // below.
    control->m_attr[0] = 1; // hidden
    MPoint* quiet = NewLooseObject(kSegment);
    quiet->m_attr[1] = 1; // suppressed
    source = Build(x1, control, kHideDependence);
    Build(x1, quiet);
    List from{x1};
    List targets{a};
    EXPECT_TRUE(t->Absorb(targets, source, from, none, none2));
    EXPECT_EQ(ObjectsIn(m_doc->m_hiddenHideCtrls), std::vector<CMyObj*>{control});
    EXPECT_EQ(ObjectsIn(m_doc->m_suppressed), std::vector<CMyObj*>{quiet});
    ExpectWhole();
}

TEST_F(GraftTest, ExtrasBecomeBaseMembers)
{
    MakeTarget();
    MPoint* x1 = NewLooseObject();
    MPoint* extra1 = NewLooseObject();
    MPoint* made = NewLooseObject(kSegment);
    List masters{x1, extra1};
    // The source has two base points, but from will name only x1. The second, extra1, is matched
    // through the separate pair of extras lists.
    source = Build(masters, made);
    MPoint* free = NewObject();
    List from{x1};
    List targets{a};
    List oldExtras{extra1};
    List newExtras{free};
    EXPECT_TRUE(t->Absorb(targets, source, from, oldExtras, newExtras));
    // Both masters are exchanged in place: x1 gives way to a and extra1 to free, with their order
    // kept.
    EXPECT_EQ(Masters(made), (std::vector<CMyObj*>{a, free}));
    EXPECT_EQ(free->m_scheme, t);
    EXPECT_TRUE(t->m_base.Find(free) != nullptr);
    EXPECT_EQ(CountObjectsOfKind(m_doc->m_objects, kPoint), 3); // a, b, free once
    EXPECT_TRUE(Deleted().count(extra1));
    ExpectWhole();
}

TEST_F(GraftTest, GraftsThatDoNotFitChangeNothing)
{
    MakeTarget();
    MakeMacro();
    // Belongs to no scheme, so it cannot serve as a target in t.
    MPoint* outsider = NewObject();
    struct Case {
        const char* what;
        List targets;
        List from;
    };
    // Each case breaks one condition: one target for two sources, a target outside t, the same
    // target for both sources, or a source object that is a member of t instead.
    Case cases[] = {{"fewer targets", {a}, {a1, b1}},
                    {"target of no scheme", {a, outsider}, {a1, b1}},
                    {"target twice", {a, a}, {a1, b1}},
                    {"source of another scheme", {a, b}, {a1, c}}};
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both entry points must refuse the same input. AttachScheme takes no extras, so only
        // Absorb gets the two empty lists.
        for (bool attach : {false, true}) {
            const bool done = attach ? t->AttachScheme(k.targets, source, k.from)
                                     : t->Absorb(k.targets, source, k.from, none, none2);
            EXPECT_FALSE(done);
            // The cases share one figure, so a refusal that had already moved something would also
            // spoil the cases after it.
            EXPECT_TRUE(HasScheme(source));
            EXPECT_EQ(a1->m_scheme, source);
            EXPECT_EQ(Masters(seg), (std::vector<CMyObj*>{a1, b1}));
            EXPECT_EQ(Level(seg), 1);
            EXPECT_EQ(t->GetMemberCount(), 3);
            EXPECT_EQ(Dependents(a), std::vector<CMyObj*>{c});
            EXPECT_EQ(a->m_scheme, t);
        }
    }
    List targets{a};
    // Two sources against one target must be refused here as well.
    EXPECT_FALSE(source->LevelFromMatches(sources, t, targets));
    // The macro's members are in no object list, so that part of the check is switched off.
    ExpectWhole(false);
    // The refused macro still exists, so it is deleted here together with its three objects.
    List macro{a1, b1, seg};
    source->DeleteWithLists(macro, none);
    EXPECT_FALSE(HasScheme(source));
}

TEST_F(GraftTest, AttachingASocketTakesItsMembersOver)
{
    MakeTarget();
    MPoint* x = NewObject();
    MPoint* y = NewObject();
    MPoint* z = NewObject(kSegment);
    List xy{x, y};
    source = Build(xy, z);
    // Only x is paired with a target. The other base point, y, has no counterpart and must come
    // over as a base member of t.
    List from{x};
    List targets{a};
    EXPECT_TRUE(t->AttachScheme(targets, source, from));
    EXPECT_FALSE(HasScheme(source));
    EXPECT_FALSE(InDocument(x));
    EXPECT_EQ(Masters(z), (std::vector<CMyObj*>{a, y}));
    EXPECT_EQ(y->m_scheme, t);
    EXPECT_TRUE(t->m_base.Find(y) != nullptr);
    // The objects left are a, b, c, y and z; x was replaced by a.
    EXPECT_EQ(m_doc->m_objects.GetCount(), 5);
    ExpectWhole();
}

TEST_F(GraftTest, NamesMadeUniqueAndRenewed)
{
    MPoint* x = NewObject();
    MPoint* y = NewObject(kSegment);
    MPoint* z = NewObject();
    CScheme* s = Build(x, y);
    Build(x, z);
    // Sets up two kinds of clash: x has the name of the scheme itself, and y and z share a name.
    s->m_name = "k";
    x->m_name = "k";
    y->m_name = "p";
    z->m_name = "p";
    s->MakeMemberNamesUnique();
    // Accepts the one-letter stem followed by exactly three lowercase letters. The letters
    // themselves are not predicted, only their form.
    auto suffixed = [](const CString& name, const char* stem) {
        if (name.GetLength() != 4 || name.Left(1) != CString(stem))
            return false;
        for (int i = 1; i < 4; ++i)
            if (name[i] < 'a' || name[i] > 'z')
                return false;
        return true;
    };
    EXPECT_TRUE(suffixed(x->m_name, "k")) << x->m_name.ToUtf8();
    // Of two members with the same name the first one keeps it, and only z gets a suffix.
    EXPECT_EQ(y->m_name, CString("p"));
    EXPECT_TRUE(suffixed(z->m_name, "p")) << z->m_name.ToUtf8();

    s->RenameMembers();
    // The points are lettered in order and the segment between them uses up no letter. For the
    // segment only a changed, non-empty name is required.
    EXPECT_EQ(x->m_name, CString("A"));
    EXPECT_EQ(z->m_name, CString("B"));
    EXPECT_FALSE(y->m_name.IsEmpty());
    EXPECT_NE(y->m_name, CString("p"));
}

TEST_F(GraftTest, ListHelpers)
{
    MakeTarget();
    MPoint* x = NewObject();
    MPoint* y = NewObject(kSegment);
    CScheme* other = Build(x, y);
    MPoint* free = NewObject();

    // All three members of t are here, but of the other scheme only x, listed twice. That scheme
    // has two members, so merely counting entries would wrongly take it as complete.
    List objects{a, b, c, x, x, free};
    List complete;
    CollectCompleteSchemes(objects, complete);
    EXPECT_EQ(ObjectsIn(complete), std::vector<CMyObj*>{t});

    List list{free, a, x, c, b};
    // Filled by hand, so that the check below can see the chain of a removed member being emptied.
    c->UpdateChain().AddTail(a);
    t->RemoveMembersFrom(list);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{free, x}));
    EXPECT_TRUE(c->UpdateChain().IsEmpty());

    // Three slots for two base members: the first two are overwritten and the third keeps what it
    // held. The list never changes its length.
    List slots{free, free, free};
    t->CopyBaseListInto(slots);
    EXPECT_EQ(ObjectsIn(slots), (std::vector<CMyObj*>{a, b, free}));
    List shortList{free};
    other->CopyBaseListInto(shortList);
    EXPECT_EQ(ObjectsIn(shortList), std::vector<CMyObj*>{x});
}

} // namespace
