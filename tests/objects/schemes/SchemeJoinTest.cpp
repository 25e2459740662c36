// Joining objects to schemes, merging, raising levels, rebinding and handing
// function dependants over.
#include "SchemesTestSupport.h"
#include "objects/ObjectLists.h"
#include "support/ObjectListContents.h"

using namespace schemetest;
using namespace kvltest;

namespace {

// Checks how dependency schemes grow, meet and refuse changes. Most tests build chains or free
// objects, make one join, merge, rebind or hand-over, and then read the links in both directions,
// the levels, the base list and the document's scheme list. The rule that runs through them is
// that a dependant stands above its highest master, so a new link can lift everything built on it.
// For joins that must be refused, a snapshot taken before the call is compared with one taken
// after it, which also shows half-finished changes.
class SchemeJoinTest : public SchemesTest {
protected:
    int SchemeCount() { return m_doc->m_schemes.GetCount(); }

    // A chain of count members from a new base, each built on the one before.
    std::vector<PointsObject*> MakeChain(int count, int kind = kSegment)
    {
        // Member i ends at level i, so a count of 4 gives levels 0 to 3 with chain[0] as the base.
        // NewSchemeFrom must run before the loop, which reaches the scheme through
        // chain[0]->m_scheme.
        std::vector<PointsObject*> chain{NewObject()};
        NewSchemeFrom(chain[0]);
        for (int i = 1; i < count; ++i) {
            chain.push_back(NewObject(kind));
            chain[0]->m_scheme->AddMember(chain[static_cast<size_t>(i) - 1], chain.back(), kind, nullptr);
        }
        return chain;
    }

    // Everything a refused join must leave alone.
    struct Snapshot {
        std::vector<CMyObj*> schemes;
        // This vector and those below it run in step: entry i of each describes the same object,
        // in the order of the document's list.
        std::vector<std::pair<CMyObj*, CScheme*>> owners;
        std::vector<std::vector<CMyObj*>> masters;
        std::vector<std::vector<CMyObj*>> dependents;
        std::vector<int> levels;
        std::vector<int> kinds;
        std::vector<int> params;
        // The comparison is member by member and sensitive to order, so a master or dependant that
        // merely changed its place in a list counts as a change.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take()
    {
        Snapshot s;
        s.schemes = ObjectsIn(m_doc->m_schemes);
        for (CMyObj* obj : ObjectsIn(m_doc->m_objects)) {
            s.owners.emplace_back(obj, obj->m_scheme);
            const CDepData* r = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
            s.masters.push_back(r != nullptr ? ObjectsIn(r->m_masters) : std::vector<CMyObj*>{});
            s.dependents.push_back(r != nullptr ? ObjectsIn(r->m_dependents) : std::vector<CMyObj*>{});
            // -99 marks an object without a record, so gaining a record at level 0 still shows as
            // a difference.
            s.levels.push_back(r != nullptr ? r->m_level : -99);
            s.kinds.push_back(r != nullptr ? r->m_depKind : -99);
            // Only the number of parameters is kept; a value replaced in place would not show.
            s.params.push_back(r != nullptr ? r->m_params.GetCount() : -99);
        }
        return s;
    }
};

} // namespace

TEST_F(SchemeJoinTest, TwoFreeObjectsFoundAScheme)
{
    PointsObject* master = NewObject();
    PointsObject* obj = NewObject(kSegment);
    // The master is passed first and the object that depends on it second.
    CScheme* s = JoinScheme(master, obj, kSegment, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SchemeCount(), 1);
    EXPECT_EQ(Level(master), 0);
    EXPECT_EQ(s->GetRecord(master)->m_depKind, kNoKind);
    EXPECT_EQ(Level(obj), 1);
}

TEST_F(SchemeJoinTest, FreeObjectJoinsItsMastersSchemeAboveIt)
{
    std::vector<PointsObject*> chain = MakeChain(4);
    PointsObject* obj = NewObject(kCircle);
    EXPECT_EQ(JoinScheme(chain[3], obj, kCircle, nullptr), chain[0]->m_scheme);
    EXPECT_EQ(Level(obj), 4);
    EXPECT_EQ(Dependents(chain[3]), std::vector<CMyObj*>{obj});
}

TEST_F(SchemeJoinTest, FreeMasterBecomesABaseMemberOfTheDependantsScheme)
{
    std::vector<PointsObject*> chain = MakeChain(3);
    PointsObject* master = NewObject();
    CScheme* s = chain[0]->m_scheme;
    EXPECT_EQ(JoinScheme(master, chain[2], kSegment, nullptr), s);
    EXPECT_EQ(master->m_scheme, s);
    EXPECT_EQ(Level(master), 0);
    // The new master stands at level 0 and asks only for level 1, so the object keeps the level 2
    // it already had.
    EXPECT_EQ(Level(chain[2]), 2);
    EXPECT_EQ(Masters(chain[2]), (std::vector<CMyObj*>{chain[1], master}));
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{chain[0], master}));
}

TEST_F(SchemeJoinTest, SchemesThatMeetAreMergedAndLevelsRise)
{
    std::vector<PointsObject*> s1 = MakeChain(4); // levels 0..3
    std::vector<PointsObject*> s2 = MakeChain(3); // levels 0..2
    CScheme* s = s1[0]->m_scheme;
    CScheme* t = s2[0]->m_scheme;
    ASSERT_EQ(SchemeCount(), 2);
    // The master's scheme survives and takes in the other. s1[3] is at level 3, so s2[1] goes from
    // 1 to 4 and s2[2], built on it, from 2 to 5.
    EXPECT_EQ(JoinScheme(s1[3], s2[1], kSegment, nullptr), s);
    EXPECT_EQ(SchemeCount(), 1);
    // t serves only as a pointer value to search for; it is not dereferenced after the merge.
    EXPECT_EQ(m_doc->m_schemes.Find(t), nullptr);
    for (PointsObject* obj : s2)
        EXPECT_EQ(obj->m_scheme, s);
    EXPECT_EQ(Masters(s2[1]), (std::vector<CMyObj*>{s2[0], s1[3]}));
    EXPECT_EQ(Level(s2[1]), 4);
    EXPECT_EQ(Level(s2[2]), 5);
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{s1[0], s2[0]}));
}

TEST_F(SchemeJoinTest, KindConflictShowsMessage1094AndChangesNothing)
{
    std::vector<PointsObject*> s1 = MakeChain(2);
    std::vector<PointsObject*> s2 = MakeChain(2);
    PointsObject* free = NewObject();
    CVec<CVnt> params;
    // A parameter is passed so that a refused join which had already appended it would show in the
    // snapshot's parameter counts.
    params.Add(CVnt(1));
    // The text names three kinds in turn: the object's own, the one in its record and the one
    // asked for.
    const CString expected("Αντικείμενο είδους ...  Point  \nέχει ήδη dep-data είδους... Segment .\n"
                           "Προσπάθεια ορισμού νέων dep-data είδους ... Circle.");
    struct Case {
        const char* what;
        std::function<CScheme*()> join;
    };
    const Case cases[] = {
        {"master in the same scheme", [&] { return JoinScheme(s1[0], s1[1], kCircle, &params); }},
        {"master in another scheme", [&] { return JoinScheme(s2[0], s1[1], kCircle, &params); }},
        {"free master", [&] { return JoinScheme(free, s1[1], kCircle, &params); }},
        {"several masters",
         [&] {
             CMyObjList masters;
             // The list mixes a free object, a member of another scheme and a member of the
             // object's own scheme, so entering the first or merging the second before the kind is
             // checked would change the snapshot.
             masters.AddTail(free);
             masters.AddTail(s2[1]);
             masters.AddTail(s1[0]);
             return JoinSchemeMany(masters, s1[1], kCircle, &params);
         }},
    };
    // Only the object's own kind changes here; its record still says kSegment. The three kinds in
    // the message therefore differ, which shows where each is taken from.
    s1[1]->m_kind = kPoint;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages of the previous case are dropped, so the list must hold exactly the one from
        // this join.
        kvltest::Messages().Clear();
        const Snapshot before = Take();
        EXPECT_EQ(c.join(), nullptr);
        EXPECT_EQ(MessageTexts(), std::vector<CString>{expected});
        EXPECT_TRUE(Take() == before);
    }
}

TEST_F(SchemeJoinTest, JoiningAKnownMasterAgainAppendsOnlyTheParameters)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    CVec<CVnt> params;
    params.Add(CVnt(5));
    JoinScheme(a, b, kSegment, &params);
    EXPECT_NE(JoinScheme(a, b, kSegment, &params), nullptr);
    EXPECT_EQ(Masters(b), std::vector<CMyObj*>{a});
    EXPECT_EQ(Dependents(a), std::vector<CMyObj*>{b});
    // Each of the two joins added one parameter, while the links stay single.
    EXPECT_EQ(b->m_scheme->GetRecord(b)->m_params.GetCount(), 2);
}

TEST_F(SchemeJoinTest, PointMatchRecordsTheMastersPosition)
{
    PointsObject* a = NewObject();
    PointsObject* p = NewObject(kPoint);
    PointsObject* target = NewObject();
    // This first join makes a master 0 and stores no parameters, so the three counted below all
    // come from the second join.
    JoinScheme(a, p, kPointMatch, nullptr);
    CVec<CVnt> params;
    // The first parameter is overwritten on joining: 99 goes in and 1, the target's place among
    // the masters, is stored. The second stays 3.
    params.Add(CVnt(99));
    params.Add(CVnt(3));
    params.Add(CVnt(0));
    ASSERT_NE(JoinScheme(target, p, kPointMatch, &params), nullptr);
    const CVec<CVnt>& stored = p->m_scheme->GetRecord(p)->m_params;
    ASSERT_EQ(stored.GetCount(), 3);
    EXPECT_EQ(stored[0].GetInt(), 1); // target is master 1
    EXPECT_EQ(stored[1].GetInt(), 3);
}

TEST_F(SchemeJoinTest, ManyMastersFromSeveralSchemesMeetInOne)
{
    PointsObject* free = NewObject();
    std::vector<PointsObject*> s = MakeChain(3);
    std::vector<PointsObject*> u = MakeChain(2);
    PointsObject* obj = NewObject(kCircle);
    CMyObjList masters;
    masters.AddTail(free);
    masters.AddTail(s[2]);
    masters.AddTail(u[1]);
    // free is first in the list but has no scheme, so the scheme of s is the one that takes in
    // free and the chain u.
    CScheme* scheme = s[0]->m_scheme;
    EXPECT_EQ(JoinSchemeMany(masters, obj, kCircle, nullptr), scheme);
    EXPECT_EQ(SchemeCount(), 1);
    for (CMyObj* m : {static_cast<CMyObj*>(free), static_cast<CMyObj*>(u[0]), static_cast<CMyObj*>(u[1])})
        EXPECT_EQ(m->m_scheme, scheme);
    EXPECT_EQ(Level(free), 0);
    // The masters stand at 0, 2 and 1; the object goes one above the highest, to 3.
    EXPECT_EQ(Level(obj), 3);
    EXPECT_EQ(Masters(obj), (std::vector<CMyObj*>{free, s[2], u[1]}));
    for (CMyObj* m : {static_cast<CMyObj*>(free), static_cast<CMyObj*>(s[2]), static_cast<CMyObj*>(u[1])})
        EXPECT_EQ(Dependents(m), std::vector<CMyObj*>{obj});
}

TEST_F(SchemeJoinTest, ManyFreeMastersFoundASchemeWithOneMember)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject();
    PointsObject* obj = NewObject(kSegment);
    CMyObjList masters;
    masters.AddTail(a);
    masters.AddTail(b);
    CScheme* s = JoinSchemeMany(masters, obj, kSegment, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{a, b}));
    EXPECT_EQ(Masters(obj), (std::vector<CMyObj*>{a, b}));
    EXPECT_EQ(Level(obj), 1);
}

TEST_F(SchemeJoinTest, ObjectInAnUnrelatedSchemeIsRefusedWithoutMerging)
{
    std::vector<PointsObject*> s = MakeChain(2);
    std::vector<PointsObject*> t = MakeChain(2);
    std::vector<PointsObject*> u = MakeChain(2);
    CMyObjList masters;
    masters.AddTail(s[1]);
    masters.AddTail(t[1]);
    const Snapshot before = Take();
    // u[1] is in a scheme to which neither master belongs. The kind agrees with its record, so a
    // kind conflict is not the cause, and the refusal comes as null without a message. The schemes
    // of s and t must stay apart as well.
    EXPECT_EQ(JoinSchemeMany(masters, u[1], kSegment, nullptr), nullptr);
    EXPECT_TRUE(Take() == before);
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(SchemeJoinTest, JoinThatWouldCloseACycleIsRefused)
{
    std::vector<PointsObject*> chain = MakeChain(3);
    const Snapshot before = Take();
    // chain[2] is built on chain[0], so this link would close a loop. kNoKind is what a base's
    // record holds, which keeps the kind check from being the reason for the refusal.
    EXPECT_EQ(JoinScheme(chain[2], chain[0], kNoKind, nullptr), nullptr);
    EXPECT_EQ(JoinScheme(chain[1], chain[1], kSegment, nullptr), nullptr);
    CMyObjList masters;
    masters.AddTail(chain[2]);
    EXPECT_EQ(JoinSchemeMany(masters, chain[1], kSegment, nullptr), nullptr);
    // No result is read from this call, so only the snapshot shows that the rebinding was refused.
    chain[0]->m_scheme->RebindMember(chain[2], chain[1], kSegment, nullptr);
    EXPECT_TRUE(Take() == before);
}

TEST_F(SchemeJoinTest, RaiseLevelsLiftsEverythingBuiltAbove)
{
    std::vector<PointsObject*> chain = MakeChain(3);
    PointsObject* side = NewObject(kSegment);
    CScheme* s = chain[0]->m_scheme;
    s->AddMember(chain[0], side, kSegment, nullptr);
    // A link is held in two records, as a dependant in one and a master in the other, and adding
    // it by hand means writing both.
    s->GetRecord(side)->AddDependent(chain[2]); // a second path to chain[2]
    s->GetRecord(chain[2])->AddMaster(side);
    // chain[1] goes to 3 and lifts chain[2] to 4. side stays at 1, because it lies beneath
    // chain[2] and not above chain[1].
    s->RaiseLevels(chain[1], 3);
    EXPECT_EQ(Level(chain[0]), 0);
    EXPECT_EQ(Level(chain[1]), 3);
    EXPECT_EQ(Level(chain[2]), 4);
    EXPECT_EQ(Level(side), 1);
    s->RaiseLevels(chain[1], 1); // never lowered
    EXPECT_EQ(Level(chain[1]), 3);
}

TEST_F(SchemeJoinTest, RaiseLevelsOnAWideLatticeVisitsEachMemberOnce)
{
    // Forty layers of two members, each built on both of the layer below:
    // 2^40 paths, which a walk along every path would never finish.
    PointsObject* base = NewObject();
    CScheme* s = NewSchemeFrom(base);
    // The first layer has the base as its only master; the later ones have two.
    std::vector<PointsObject*> below{base};
    for (int layer = 0; layer < 40; ++layer) {
        std::vector<PointsObject*> here{NewObject(kSegment), NewObject(kSegment)};
        for (PointsObject* obj : here) {
            CMyObjList masters;
            for (PointsObject* m : below)
                masters.AddTail(m);
            s->AddMemberWithMasters(masters, obj, kSegment, nullptr);
        }
        below = here;
    }
    // The base goes from 0 to 10 and each layer stands one above the last, so the fortieth is at
    // 50.
    s->RaiseLevels(base, 10);
    EXPECT_EQ(Level(below[0]), 50);
}

TEST_F(SchemeJoinTest, MergeAppliesConnectionsAfterMoving)
{
    std::vector<PointsObject*> s = MakeChain(2);
    std::vector<PointsObject*> t = MakeChain(2);
    CMyObjList masters;
    masters.AddTail(s[1]);
    CVec<CVnt> params;
    params.Add(CVnt(4));
    CPtrVec<CSchemeConnection> connections;
    // The connection says that t[0] is to be built on s[1]. It can only be entered once both have
    // records in the same scheme, hence after the move.
    connections.Add(NewSchemeConnection(t[0], masters, kPointMatch, &params));
    CScheme* scheme = s[0]->m_scheme;
    scheme->MergeScheme(t[0]->m_scheme, connections);
    // MergeScheme leaves the connection objects to the caller, who deletes them here.
    connections.DeleteAll();
    EXPECT_EQ(SchemeCount(), 1);
    // t[0] was the base of its own scheme but now has a master, so it is not a base of the merged
    // one. At level 2 it stands above s[1], and t[1] follows to 3.
    EXPECT_EQ(ObjectsIn(scheme->m_base), std::vector<CMyObj*>{s[0]});
    EXPECT_EQ(scheme->GetRecord(t[0])->m_depKind, kPointMatch);
    EXPECT_EQ(Masters(t[0]), std::vector<CMyObj*>{s[1]});
    EXPECT_EQ(Level(t[0]), 2);
    EXPECT_EQ(Level(t[1]), 3);
    EXPECT_EQ(Dependents(s[1]), std::vector<CMyObj*>{t[0]});
}

TEST_F(SchemeJoinTest, RebindMakesTheMasterTheOnlyOne)
{
    std::vector<PointsObject*> chain = MakeChain(2);
    PointsObject* target = NewObject(kSegment);
    CScheme* s = chain[0]->m_scheme;
    s->AddMember(chain[1], target, kSegment, nullptr);
    PointsObject* free = NewObject();
    s->AddBaseMember(free);
    CVec<CVnt> params;
    params.Add(CVnt(2));
    // The new master comes first, the member to be rebound second. target is at level 2, so free
    // rises to 3 and leaves the base list.
    s->RebindMember(target, free, kPointMatch, &params);
    EXPECT_EQ(Masters(free), std::vector<CMyObj*>{target});
    EXPECT_EQ(Level(free), 3);
    EXPECT_EQ(s->m_base.Find(free), nullptr);
    EXPECT_EQ(s->GetRecord(free)->m_depKind, kPointMatch);
}

TEST_F(SchemeJoinTest, FunctionDependantsMoveToTheOtherObject)
{
    PointsObject* from = NewObject();
    PointsObject* to = NewObject();
    PointsObject* f1 = NewObject(kFunctionPara);
    PointsObject* other = NewObject(kSegment);
    JoinScheme(from, f1, kFunctionPara, nullptr);
    CScheme* s = from->m_scheme;
    s->AddMember(from, other, kSegment, nullptr);
    s->AddBaseMember(to);
    // The receiving object comes first. Only dependants of kind kFunctionPara move; the segment
    // stays with from.
    s->TransferFunctionDependents(to, from);
    EXPECT_EQ(Masters(f1), std::vector<CMyObj*>{to});
    EXPECT_EQ(Dependents(to), std::vector<CMyObj*>{f1});
    EXPECT_EQ(Dependents(from), std::vector<CMyObj*>{other});

    // Left with neither masters nor dependants, from leaves the scheme.
    s->WithdrawMember(other);
    PointsObject* f2 = NewObject(kFunctionPara);
    s->AddMember(from, f2, kFunctionPara, nullptr);
    s->TransferFunctionDependents(to, from);
    EXPECT_EQ(from->m_scheme, nullptr);
    EXPECT_EQ(s->GetRecord(from), nullptr);
    // The second hand-over appends f2 behind f1, which came with the first.
    EXPECT_EQ(Dependents(to), (std::vector<CMyObj*>{f1, f2}));
}

TEST_F(SchemeJoinTest, HandedOverFunctionDependantsRiseAboveTheirNewMaster)
{
    // to stands at level 2; from's function dependant f carries g.
    std::vector<PointsObject*> chain = MakeChain(3);
    PointsObject* to = chain[2];
    CScheme* s = to->m_scheme;
    PointsObject* from = NewObject();
    PointsObject* f = NewObject(kFunctionPara);
    PointsObject* g = NewObject(kSegment);
    s->AddBaseMember(from);
    s->AddMember(from, f, kFunctionPara, nullptr);
    s->AddMember(f, g, kSegment, nullptr);
    // f starts at 1 and g at 2. With a master at level 2, f must rise to 3, and g has to follow to
    // 4 although its own link is untouched.
    s->TransferFunctionDependents(to, from);
    EXPECT_EQ(Masters(f), std::vector<CMyObj*>{to});
    EXPECT_EQ(Level(f), 3);
    EXPECT_EQ(Level(g), 4);
    EXPECT_EQ(from->m_scheme, nullptr);
    EXPECT_EQ(s->m_base.Find(from), nullptr);
}

TEST_F(SchemeJoinTest, FunctionDependantsStayWhereTheHandOverWouldLoop)
{
    PointsObject* from = NewObject();
    PointsObject* f = NewObject(kFunctionPara);
    PointsObject* onF = NewObject(kFunctionPara);
    JoinScheme(from, f, kFunctionPara, nullptr);
    CScheme* s = from->m_scheme;
    s->AddMember(f, onF, kFunctionPara, nullptr);
    struct Case {
        const char* what;
        CMyObj* to;
    };
    // Moving f would make it its own master in the second case. In the third, f would rest on onF,
    // which already rests on f. The first has nothing to move.
    for (const Case& c : {Case{"to is from", from}, Case{"to is a dependant", f}, Case{"to is built further up", onF}}) {
        SCOPED_TRACE(c.what);
        const Snapshot before = Take();
        s->TransferFunctionDependents(c.to, from);
        EXPECT_TRUE(Take() == before);
    }
}

TEST_F(SchemeJoinTest, MergeAndTransferTakesTheOtherSchemeFirst)
{
    std::vector<PointsObject*> here = MakeChain(2);
    PointsObject* from = NewObject();
    PointsObject* f = NewObject(kFunctionPara);
    JoinScheme(from, f, kFunctionPara, nullptr);
    ASSERT_NE(from->m_scheme, here[0]->m_scheme);
    CScheme* s = here[0]->m_scheme;
    // The scheme of from has to be merged in first, since the hand-over links objects through
    // records of one scheme. from then has no links left and leaves the scheme.
    s->MergeAndTransfer(here[1], from);
    EXPECT_EQ(SchemeCount(), 1);
    EXPECT_EQ(f->m_scheme, s);
    EXPECT_EQ(Masters(f), std::vector<CMyObj*>{here[1]});
    EXPECT_EQ(Level(f), 2);
    EXPECT_EQ(from->m_scheme, nullptr);
}

TEST_F(SchemeJoinTest, RebindingABaseMemberWithKindZeroKeepsItABase)
{
    std::vector<PointsObject*> chain = MakeChain(2);
    CScheme* s = chain[0]->m_scheme;
    PointsObject* free = NewObject();
    s->AddBaseMember(free);
    // Kind 0 is the difference from a rebinding with kPointMatch: free gains a master and level 2
    // yet stays in the base list. Being a base therefore does not imply level 0 or having no
    // masters.
    s->RebindMember(chain[1], free, 0, nullptr);
    EXPECT_NE(s->m_base.Find(free), nullptr);
    EXPECT_EQ(Masters(free), std::vector<CMyObj*>{chain[1]});
    EXPECT_EQ(Dependents(chain[1]), std::vector<CMyObj*>{free});
    EXPECT_EQ(Level(free), 2);
}

TEST_F(SchemeJoinTest, NewSchemeFromMastersMakesEveryMasterABase)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject();
    PointsObject* c = NewObject();
    PointsObject* obj = NewObject(kSegment);
    CMyObjList masters;
    for (CMyObj* m : {static_cast<CMyObj*>(a), static_cast<CMyObj*>(b), static_cast<CMyObj*>(c)})
        masters.AddTail(m);
    CScheme* s = JoinSchemeMany(masters, obj, kSegment, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{a, b, c}));
    EXPECT_EQ(Masters(obj), (std::vector<CMyObj*>{a, b, c}));
    for (CMyObj* m : {static_cast<CMyObj*>(a), static_cast<CMyObj*>(b), static_cast<CMyObj*>(c)})
        EXPECT_EQ(Dependents(m), std::vector<CMyObj*>{obj});
    EXPECT_EQ(Level(obj), 1);
    CMyObjList none;
    // An empty list offers no master to found a scheme on, and the answer is null even though the
    // object itself is free.
    EXPECT_EQ(NewSchemeFromMasters(none, NewObject(), kSegment, nullptr), nullptr);
}
