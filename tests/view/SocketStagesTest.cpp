// The socket stages through the mouse, as the tool table makes them: a
// recorded construction B hung onto another, A, by pairs of picks; wrong
// picks are refused with their message and the attaching starts over.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "PickStageTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "TestSupport.h"
#include "view/SocketStages.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

bool Near(const Ccmplx& a, const Ccmplx& b) { return (a - b).Abs() < 1e-9; }

class SocketStageTest : public PickStageTest {
protected:
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        PickStageTest::TearDown();
    }

    // The tool of the command made current; its one stage.
    CToolStageSchemeSocket* Choose(int command)
    {
        EXPECT_EQ(SelectToolForCommand(command, false), 1);
        if (s_currentTool == nullptr)
            return nullptr;
        EXPECT_EQ(s_currentTool->GetStageCount(), 1);
        return dynamic_cast<CToolStageSchemeSocket*>(s_currentTool->GetStage(0));
    }

    // A segment from p to q whose ends follow them, built in s.
    CMyObj* SegmentOn(CScheme* s, CMyObj* p, CMyObj* q)
    {
        CMyObj* segment = AddSegment(p->GetPoint(0), q->GetPoint(0));
        CMyObjList masters;
        masters.AddTail(p);
        masters.AddTail(q);
        CVec<CVnt> params;
        for (int v : {0, 0, 0, 1, 0, 1})
            params.Add(CVnt(v));
        s->AddMemberWithMasters(masters, segment, kSegment, &params);
        return segment;
    }

    CMyObj* PointBuiltOn(CScheme* s, std::vector<CMyObj*> masters, const Ccmplx& at)
    {
        CMyObj* point = AddPoint(at);
        CMyObjList list;
        for (CMyObj* m : masters)
            list.AddTail(m);
        s->AddMemberWithMasters(list, point, kMiddle, nullptr);
        return point;
    }

    CMyObj* AddText(const char* text, const Ccmplx& topLeft)
    {
        auto* obj = new CTextObj;
        obj->m_kind = kText;
        obj->m_text = CString(text);
        return AddBox(obj, topLeft);
    }

    CMyObj* AddIntegerList(int value, const Ccmplx& topLeft)
    {
        auto* list = new CMyList;
        list->m_kind = kListObject;
        list->m_listKind = kVariable;
        list->m_valueKind = kInteger;
        list->m_values.Add(CVnt(value));
        return AddBox(list, topLeft);
    }

    bool InDrawing(std::uint64_t identity) const { return FindByIdentity(m_doc->m_objects, identity) != nullptr; }
    bool SchemeInDrawing(const CScheme* s) const { return m_doc->m_schemes.Find(const_cast<CScheme*>(s)) != nullptr; }

    // One message, the text of id.
    static void ExpectOnlyMessage(int id)
    {
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        EXPECT_EQ(kvltest::Messages().messages[0].text, LoadResString(static_cast<UINT>(id)));
    }

    // The stage starts a new attaching.
    static void ExpectStartingOver(const CToolStageSchemeSocket* stage)
    {
        EXPECT_EQ(stage->m_pickCount, 0);
        EXPECT_TRUE(stage->m_pickList.IsEmpty());
        EXPECT_EQ(stage->m_socket, nullptr);
        EXPECT_EQ(stage->m_attached, nullptr);
        EXPECT_TRUE(stage->m_fixedSocket.IsEmpty());
        EXPECT_TRUE(stage->m_fixedAttached.IsEmpty());
        EXPECT_TRUE(stage->m_chainedSocket.IsEmpty());
        EXPECT_EQ(stage->m_cursor, 226);
        EXPECT_EQ(s_currentTool->m_currentStage, 0);
    }

private:
    CMyObj* AddBox(CMyObj* obj, const Ccmplx& topLeft)
    {
        obj->m_a = topLeft;
        obj->m_b = topLeft + Ccmplx(2, -1);
        obj->m_doc = m_doc.get();
        m_doc->AddObject(obj);
        return obj;
    }
};

TEST_F(SocketStageTest, EachTypeMakesItsClassTakingEveryKind)
{
    struct Case {
        int type;
        bool (*isClass)(CToolStage*);
    };
    const Case cases[] = {
        {kStageSchemeSocket,
         [](CToolStage* s) { return typeid(*s) == typeid(CToolStageSchemeSocket); }},
        {kStageNFoldSocket, [](CToolStage* s) { return dynamic_cast<CToolStageNFoldSocket*>(s) != nullptr; }},
        {kStageFractalSocket, [](CToolStage* s) { return dynamic_cast<CToolStageFractalSocket*>(s) != nullptr; }},
    };
    CVec<int> kinds;
    kinds.Add(kPoint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMyTool tool;
        CToolStage* stage = tool.AddStage(c.type, &kinds);
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(c.isClass(stage));
        EXPECT_EQ(stage->m_type, c.type);
        EXPECT_EQ(stage->m_tool, &tool);
        EXPECT_TRUE(stage->m_acceptedKinds.IsEmpty());
    }
}

// --- Attaching B once ---------------------------------------------------------

// A: points a1, a2, a3 and the segment a1a2. B: base points b1, b2, b3 (nB =
// 3), the segments b1b2 and b2b3 and a point built on b1. A free point.
class SchemeSocketTest : public SocketStageTest {
protected:
    void SetUp() override
    {
        SocketStageTest::SetUp();
        a1 = AddPoint(kA1);
        a2 = AddPoint(kA2);
        a3 = AddPoint(kA3);
        b1 = AddPoint(kB1);
        b2 = AddPoint(kB2);
        b3 = AddPoint(kB3);
        AddPoint(kFree);
        m_a = NewSchemeFrom(a1);
        m_a->AddBaseMember(a2);
        m_a->AddBaseMember(a3);
        socketSegment = SegmentOn(m_a, a1, a2);
        m_b = NewSchemeFrom(b1);
        m_b->AddBaseMember(b2);
        m_b->AddBaseMember(b3);
        onB1 = PointBuiltOn(m_b, {b1}, kOnB1);
        b12 = SegmentOn(m_b, b1, b2);
        b23 = SegmentOn(m_b, b2, b3);
        for (CMyObj* b : {b1, b2, b3})
            m_bIds.push_back(b->GetIdentity());
    }

    static constexpr Ccmplx kA1{-8, 8};
    static constexpr Ccmplx kA2{-3, 8};
    static constexpr Ccmplx kA3{-6, 4};
    static constexpr Ccmplx kB1{3, 8};
    static constexpr Ccmplx kB2{8, 8};
    static constexpr Ccmplx kB3{5, 4};
    static constexpr Ccmplx kOnB1{5, -2};
    static constexpr Ccmplx kFree{0, -8};
    static constexpr Ccmplx kOnB12{5.5, 8};
    static constexpr Ccmplx kOnSocketSegment{-5.5, 8};

    CMyObj* a1 = nullptr;
    CMyObj* a2 = nullptr;
    CMyObj* a3 = nullptr;
    CMyObj* b1 = nullptr;
    CMyObj* b2 = nullptr;
    CMyObj* b3 = nullptr;
    CMyObj* onB1 = nullptr;
    CMyObj* socketSegment = nullptr;
    CMyObj* b12 = nullptr;
    CMyObj* b23 = nullptr;
    CScheme* m_a = nullptr;
    CScheme* m_b = nullptr;
    std::vector<std::uint64_t> m_bIds;
};

struct Pick {
    Ccmplx at;
    bool ctrl = false;
};

struct AttachCase {
    const char* what;
    std::vector<Pick> picks;
    int pairs; // b1 to b<pairs> take the places of a1 to a<pairs>
};

class SchemeSocketAttachTest : public SchemeSocketTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(SchemeSocketAttachTest, BHangsOnAAtTheLastPickOfItsPairs)
{
    const AttachCase& c = GetParam();
    CToolStageSchemeSocket* stage = Choose(3520);
    ASSERT_NE(stage, nullptr);
    const int objects = m_doc->m_objects.GetCount();
    for (size_t i = 0; i + 1 < c.picks.size(); ++i) {
        Click(c.picks[i].at, c.picks[i].ctrl ? kMouseCtrl : 0);
        ASSERT_TRUE(SchemeInDrawing(m_b)) << "attached too early, at pick " << i + 1;
        EXPECT_EQ(stage->m_pickCount, static_cast<int>(i + 1));
    }
    Click(c.picks.back().at, c.picks.back().ctrl ? kMouseCtrl : 0);

    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_FALSE(SchemeInDrawing(m_b));
    CMyObj* socketPoints[] = {a1, a2, a3};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(InDrawing(m_bIds[static_cast<size_t>(k)]), k >= c.pairs);
    }
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects - c.pairs);
    // B's construction is A's now, built on A's points.
    for (CMyObj* obj : {onB1, b12, b23})
        EXPECT_EQ(obj->m_scheme, m_a);
    EXPECT_EQ(m_a->GetMasterAt(onB1, 0), a1);
    EXPECT_TRUE(Near(b12->GetPoint(0), a1->GetPoint(0)));
    EXPECT_TRUE(Near(b12->GetPoint(1), a2->GetPoint(0)));
    EXPECT_TRUE(Near(b23->GetPoint(0), a2->GetPoint(0)));
    if (c.pairs == 3) {
        EXPECT_TRUE(Near(b23->GetPoint(1), socketPoints[2]->GetPoint(0)));
    } else {
        // The unpaired base member stays where it is, a base member of A.
        EXPECT_EQ(b3->m_scheme, m_a);
        EXPECT_TRUE(m_a->IsBaseMember(b3));
        EXPECT_TRUE(Near(b23->GetPoint(1), kB3));
    }
    ExpectStartingOver(stage);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SchemeSocketAttachTest,
    ::testing::Values(
        AttachCase{"every base member paired",
                   {{{-8, 8}}, {{3, 8}}, {{-3, 8}}, {{8, 8}}, {{-6, 4}}, {{5, 4}}}, 3},
        AttachCase{"Ctrl at the fourth pick ends with two pairs",
                   {{{-8, 8}}, {{3, 8}}, {{-3, 8}}, {{8, 8}, true}}, 2},
        AttachCase{"Ctrl at the third pick leaves the pair open",
                   {{{-8, 8}}, {{3, 8}}, {{-3, 8}, true}, {{8, 8}}, {{-6, 4}}, {{5, 4}}}, 3}),
    [](const ::testing::TestParamInfo<AttachCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(SchemeSocketTest, WrongPicksAreRefusedAndTheAttachingStartsOver)
{
    CToolStageSchemeSocket* stage = Choose(3520);
    ASSERT_NE(stage, nullptr);
    struct Case {
        const char* what;
        std::vector<Ccmplx> picks;
        int message;
    };
    const Case cases[] = {
        {"a free object first", {kFree}, 671},
        {"the second from the socket scheme", {kA1, kA2}, 673},
        {"the second a free object", {kA1, kFree}, 674},
        {"the second of another kind", {kA1, kOnB12}, 672},
        {"the second not a base member", {kA1, kOnB1}, 679},
        {"the same object twice", {kA1, kB1, kA1}, 678},
        {"an A-side pick outside the socket scheme", {kA1, kB1, kB2}, 675},
        {"an A-side pick that is free", {kA1, kB1, kFree}, 675},
        {"a B-side pick outside B", {kA1, kB1, kA2, kA3}, 676},
        {"a B-side pick of another kind", {kA1, kB1, kOnSocketSegment, kB2}, 672},
        {"a B-side pick that is not a base member", {kA1, kB1, kA2, kOnB1}, 679},
        {"a base member of B paired twice", {kA1, kB1, kA2, kB1}, 678},
    };
    const std::vector<CMyObj*> objects = Objects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvltest::Messages().Clear();
        for (const Ccmplx& at : c.picks)
            Click(at);
        ExpectOnlyMessage(c.message);
        ExpectStartingOver(stage);
        EXPECT_EQ(Objects(), objects);
        EXPECT_TRUE(SchemeInDrawing(m_b));
        EXPECT_EQ(onB1->m_scheme, m_b);
    }
    // After all that the tool still attaches from its first pick.
    kvltest::Messages().Clear();
    for (const Ccmplx& at : {kA1, kB1, kA2, kB2, kA3, kB3})
        Click(at);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_FALSE(SchemeInDrawing(m_b));
    EXPECT_EQ(b12->m_scheme, m_a);
}

TEST_F(SchemeSocketTest, PicksWhoseObjectsHaveGoneStartANewAttaching)
{
    CToolStageSchemeSocket* stage = Choose(3520);
    ASSERT_NE(stage, nullptr);
    // Picks change nothing and leave no undo state: one is made first.
    m_doc->m_undo.PushState();
    Click(kA1);
    Click(kB1);
    ASSERT_EQ(stage->m_pickCount, 2);
    // Undo puts back copies made before the picks; emptying the stacks (as
    // saving does) frees the objects the stage picked.
    m_doc->m_undo.Undo();
    m_doc->m_undo.Clear();
    for (const Ccmplx& at : {kA2, kB2})
        Click(at);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_EQ(stage->m_pickCount, 2); // a2 became the first pick
    EXPECT_EQ(stage->m_fixedSocket.GetCount(), 1);
    const int schemes = m_doc->m_schemes.GetCount();
    const int objects = m_doc->m_objects.GetCount();
    for (const Ccmplx& at : {kA1, kB1, kA3, kB3})
        Click(at);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes - 1);
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects - 3);
}

// --- The fractal socket ------------------------------------------------------

// A: points p1 to p4 and the segments p1p2, p2p3, p3p4, none with
// dependants. B: the base segment t and a segment u built on it.
class FractalSocketTest : public SocketStageTest {
protected:
    void SetUp() override
    {
        SocketStageTest::SetUp();
        std::vector<CMyObj*> points;
        for (const Ccmplx& at : {Ccmplx(-9, -6), Ccmplx(-6, -2), Ccmplx(-3, -6), Ccmplx(0, -2)})
            points.push_back(AddPoint(at));
        m_a = NewSchemeFrom(points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            m_a->AddBaseMember(points[i]);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            m_socketSegments.push_back(SegmentOn(m_a, points[i], points[i + 1]));
        m_t = AddSegment({3, 2}, {8, 2});
        m_b = NewSchemeFrom(m_t);
        m_u = AddSegment({3, 6}, {8, 6});
        CVec<CVnt> params;
        for (int v : {0, 0, 0, 0, 1, 1})
            params.Add(CVnt(v));
        m_b->AddMember(m_t, m_u, kSegment, &params);
    }

    // Members of A built by a copy of u, in drawing order.
    std::vector<CMyObj*> CopiesOfU() const
    {
        std::vector<CMyObj*> out;
        for (CMyObj* obj : Objects())
            if (obj->m_scheme == m_a && obj->m_kind == kSegment && obj != m_socketSegments[0] &&
                obj != m_socketSegments[1] && obj != m_socketSegments[2])
                out.push_back(obj);
        return out;
    }

    CScheme* m_a = nullptr;
    CScheme* m_b = nullptr;
    CMyObj* m_t = nullptr;
    CMyObj* m_u = nullptr;
    std::vector<CMyObj*> m_socketSegments;
};

TEST_F(FractalSocketTest, EachSegmentOfTheLastPicksKindGetsACopy)
{
    CToolStageSchemeSocket* stage = Choose(3519);
    ASSERT_NE(dynamic_cast<CToolStageFractalSocket*>(stage), nullptr);
    const int objects = m_doc->m_objects.GetCount();
    Click({-7.5, -4}); // on p1p2
    Click({5.5, 2});   // t
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    const std::vector<CMyObj*> copies = CopiesOfU();
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        // A copy of u follows its own segment of A.
        EXPECT_EQ(m_a->GetMasterAt(copies[i], 0), m_socketSegments[i]);
        EXPECT_TRUE(Near(copies[i]->GetPoint(0), m_socketSegments[i]->GetPoint(0)));
        EXPECT_TRUE(Near(copies[i]->GetPoint(1), m_socketSegments[i]->GetPoint(1)));
    }
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects + 3);
    // B itself stays as it was, ready for the next generation.
    EXPECT_TRUE(SchemeInDrawing(m_b));
    EXPECT_EQ(m_u->m_scheme, m_b);
    EXPECT_EQ(m_b->GetMasterAt(m_u, 0), m_t);
    ExpectStartingOver(stage);
}

TEST_F(FractalSocketTest, CtrlEndsNothingAndAMemberPairedTwiceIsSkipped)
{
    CMyObj* t2 = AddSegment({3, -4}, {8, -4});
    m_b->AddBaseMember(t2); // nB = 2
    CToolStageSchemeSocket* stage = Choose(3519);
    ASSERT_NE(stage, nullptr);
    const int objects = m_doc->m_objects.GetCount();
    Click({-7.5, -4});             // p1p2
    Click({5.5, 2}, kMouseCtrl);   // t: the scheme socket would attach here
    EXPECT_TRUE(CopiesOfU().empty());
    EXPECT_EQ(stage->m_pickCount, 2);
    Click({-4.5, -4});             // p2p3
    Click({5.5, -4});              // t2
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    // p1p2, p2p3 and p3p4 each take t2's partner's place; p1p2 would pair
    // twice and gets no copy.
    const std::vector<CMyObj*> copies = CopiesOfU();
    ASSERT_EQ(copies.size(), 2u);
    for (CMyObj* copy : copies)
        EXPECT_EQ(m_a->GetMasterAt(copy, 0), m_socketSegments[0]);
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects + 2);
    ExpectStartingOver(stage);
}

TEST_F(FractalSocketTest, RefusalsAreTheOnesOfTheSchemeSocket)
{
    CToolStageSchemeSocket* stage = Choose(3519);
    ASSERT_NE(stage, nullptr);
    const std::vector<CMyObj*> objects = Objects();
    Click({-7.5, -4});
    Click({-4.5, -4}); // another segment of A
    ExpectOnlyMessage(673);
    ExpectStartingOver(stage);
    EXPECT_EQ(Objects(), objects);
}

// --- The n-fold socket -------------------------------------------------------

// A: the point a1 and a point a2 built on it. B: the base points b (chained)
// and c (fixed) and the point d built on both, B's only leaf. A number.
class NFoldSocketTest : public SocketStageTest {
protected:
    void SetUp() override
    {
        SocketStageTest::SetUp();
        m_a1 = AddPoint(kA1);
        m_b = AddPoint(kB);
        m_c = AddPoint(kC);
        m_free = AddPoint(kFree);
        m_a3 = AddPoint(kA3);
        m_socket = NewSchemeFrom(m_a1);
        m_socket->AddBaseMember(m_a3);
        m_a2 = PointBuiltOn(m_socket, {m_a1}, kA2);
        m_attached = NewSchemeFrom(m_b);
        m_attached->AddBaseMember(m_c);
        m_d = PointBuiltOn(m_attached, {m_b, m_c}, kD);
    }

    // The number, then the chained pair and the fixed pair.
    void PickPairs()
    {
        Click(kA1);
        Click(kB);
        Click(kA2, kMouseCtrl);
        Click(kC);
    }

    // New members of A, in drawing order.
    std::vector<CMyObj*> NewMembers() const
    {
        std::vector<CMyObj*> out;
        for (CMyObj* obj : Objects())
            if (obj->m_scheme == m_socket && obj != m_a1 && obj != m_a2 && obj != m_a3)
                out.push_back(obj);
        return out;
    }

    static constexpr Ccmplx kA1{-8, 8};
    static constexpr Ccmplx kA2{-4, 8};
    static constexpr Ccmplx kA3{-6, 4};
    static constexpr Ccmplx kB{3, 8};
    static constexpr Ccmplx kC{8, 8};
    static constexpr Ccmplx kD{5, 4};
    static constexpr Ccmplx kFree{0, -8};
    static constexpr Ccmplx kNumber{-9, -5};
    static constexpr Ccmplx kInNumber{-8, -5.5};

    CScheme* m_socket = nullptr;
    CScheme* m_attached = nullptr;
    CMyObj* m_a1 = nullptr;
    CMyObj* m_a2 = nullptr;
    CMyObj* m_a3 = nullptr;
    CMyObj* m_b = nullptr;
    CMyObj* m_c = nullptr;
    CMyObj* m_d = nullptr;
    CMyObj* m_free = nullptr;
};

TEST_F(NFoldSocketTest, AListHoldingThreeMakesThreeChainedCopies)
{
    AddIntegerList(3, kNumber);
    CToolStageSchemeSocket* stage = Choose(3547);
    ASSERT_NE(dynamic_cast<CToolStageNFoldSocket*>(stage), nullptr);
    Click(kInNumber);
    PickPairs();
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    const std::vector<CMyObj*> copies = NewMembers();
    ASSERT_EQ(copies.size(), 3u);
    // Each copy of d hangs on the copy before (the first on a1) and on the
    // fixed a2.
    CMyObj* chained = m_a1;
    for (CMyObj* copy : copies) {
        EXPECT_EQ(copy->m_kind, kPoint);
        EXPECT_EQ(m_socket->GetMasterAt(copy, 0), chained);
        EXPECT_EQ(m_socket->GetMasterAt(copy, 1), m_a2);
        chained = copy;
    }
    // B is copied, not taken.
    EXPECT_TRUE(SchemeInDrawing(m_attached));
    EXPECT_EQ(m_d->m_scheme, m_attached);
    ExpectStartingOver(stage);
    EXPECT_EQ(static_cast<CToolStageNFoldSocket*>(stage)->m_copies, 0);
}

TEST_F(NFoldSocketTest, ATextReadsByItsLeadingDigits)
{
    AddText("2 φορές", kNumber);
    CToolStageSchemeSocket* stage = Choose(3547);
    ASSERT_NE(stage, nullptr);
    Click(kInNumber);
    PickPairs();
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_EQ(NewMembers().size(), 2u);
}

TEST_F(NFoldSocketTest, NoNumberOrOneBeyondTheLimitIsRefusedBeforeAnyCopy)
{
    struct Case {
        const char* what;
        const char* text; // null: a list holding value
        int value;
    };
    const Case cases[] = {
        {"the text 0", "0", 0},
        {"a text without digits", "abc", 0},
        {"an empty text", "", 0},
        {"a text beyond the limit", "1001", 0},
        {"a text too long for an int", "99999999999999999999", 0},
        {"a list holding 0", nullptr, 0},
        {"a list holding a negative number", nullptr, -4},
        {"a list beyond the limit", nullptr, kMostNFoldCopies + 1},
    };
    CToolStageSchemeSocket* stage = Choose(3547);
    ASSERT_NE(stage, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMyObj* number = c.text != nullptr ? AddText(c.text, kNumber) : AddIntegerList(c.value, kNumber);
        const std::vector<CMyObj*> objects = Objects();
        kvltest::Messages().Clear();
        Click(kInNumber);
        ExpectOnlyMessage(701);
        ExpectStartingOver(stage);
        // The pairs after it are a new attaching: its first pick is no number.
        kvltest::Messages().Clear();
        Click(kA1);
        ExpectOnlyMessage(701);
        EXPECT_EQ(Objects(), objects);
        m_doc->DeleteObject(number);
    }
    // A point is no number either.
    kvltest::Messages().Clear();
    Click(kFree);
    ExpectOnlyMessage(701);
}

TEST_F(NFoldSocketTest, WrongPairsAreRefused)
{
    AddIntegerList(3, kNumber);
    m_attached->AddBaseMember(AddSegment({2, -2}, {6, -2})); // a base member of another kind
    CToolStageSchemeSocket* stage = Choose(3547);
    ASSERT_NE(stage, nullptr);
    struct Case {
        const char* what;
        std::vector<Ccmplx> picks;
        int message;
    };
    const Case cases[] = {
        {"the first object free", {kInNumber, kFree}, 671},
        {"its partner free", {kInNumber, kA1, kFree}, 674},
        {"its partner in A", {kInNumber, kA1, kA2}, 673},
        {"its partner of another kind", {kInNumber, kA1, {4, -2}}, 672},
        {"its partner not a base member", {kInNumber, kA1, kD}, 679},
        {"a later A-side pick outside A", {kInNumber, kA1, kB, kC}, 671},
        {"a later B-side pick outside B", {kInNumber, kA1, kB, kA2, kFree}, 676},
        {"the number picked twice", {kInNumber, kInNumber}, 678},
    };
    const std::vector<CMyObj*> objects = Objects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvltest::Messages().Clear();
        for (const Ccmplx& at : c.picks)
            Click(at);
        ExpectOnlyMessage(c.message);
        ExpectStartingOver(stage);
        EXPECT_EQ(Objects(), objects);
    }
}

// B's leaves against the chained B-side picks.
enum class Leaves { OneTooMany, OfAnotherKind, PairedBaseMember };

struct LeafCase {
    const char* what;
    Leaves leaves;
    int message;
};

class NFoldLeavesTest : public NFoldSocketTest, public ::testing::WithParamInterface<LeafCase> {
protected:
    // Adds to the drawing what the case needs; the picks after the number.
    std::vector<Pick> Arrange(Leaves leaves)
    {
        switch (leaves) {
        case Leaves::OneTooMany:
            SegmentOn(m_attached, m_b, m_c); // a second leaf
            return {{kA1}, {kB}, {kA2, true}, {kC}};
        case Leaves::OfAnotherKind: {
            // B': the base segment s, chained, and the point built on it,
            // its only leaf.
            CMyObj* s = AddSegment({2, -3}, {6, -3});
            CMyObj* onS = AddPoint({4, -6});
            CScheme* other = NewSchemeFrom(s);
            CMyObjList masters;
            masters.AddTail(s);
            other->AddMemberWithMasters(masters, onS, kMiddle, nullptr);
            m_socket->AddBaseMember(AddSegment({-8, -3}, {-4, -3}));
            return {{{-6, -3}}, {{4, -3}}};
        }
        case Leaves::PairedBaseMember:
            // A base member of B without dependants, picked chained: a leaf
            // that the attaching deletes, so the next copy could not hang
            // on it.
            m_attached->AddBaseMember(AddPoint({9, 2}));
            return {{kA1}, {kB}, {kA2}, {{9, 2}}, {kA3, true}, {kC}};
        }
        return {};
    }
};

TEST_P(NFoldLeavesTest, LeavesThatDoNotMatchTheChainedPicksStopItBeforeAnyCopy)
{
    const LeafCase& c = GetParam();
    AddIntegerList(3, kNumber);
    const std::vector<Pick> picks = Arrange(c.leaves);
    CToolStageSchemeSocket* stage = Choose(3547);
    ASSERT_NE(stage, nullptr);
    const std::vector<CMyObj*> objects = Objects();
    Click(kInNumber);
    for (const Pick& pick : picks)
        Click(pick.at, pick.ctrl ? kMouseCtrl : 0);
    ExpectOnlyMessage(c.message);
    ExpectStartingOver(stage);
    EXPECT_EQ(Objects(), objects);
}

INSTANTIATE_TEST_SUITE_P(Leaves, NFoldLeavesTest,
                         ::testing::Values(LeafCase{"more leaves than chained picks", Leaves::OneTooMany, 702},
                                           LeafCase{"a leaf of another kind", Leaves::OfAnotherKind, 703},
                                           LeafCase{"a paired base member that is a leaf",
                                                    Leaves::PairedBaseMember, 702}),
                         [](const ::testing::TestParamInfo<LeafCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
