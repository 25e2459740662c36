// The sub-scheme stage through the mouse: picks that cannot span a part of
// one scheme are refused with their message and the picks start over; a
// pick with Ctrl copies the part.
#include <gtest/gtest.h>

#include "PickStageTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/Scheme.h"
#include "TestSupport.h"

using namespace viewtest;

namespace {

class SubschemeStageTest : public PickStageTest {
protected:
    void SetUp() override
    {
        PickStageTest::SetUp();
        m_stage = static_cast<CToolStageSubscheme*>(m_tool.AddStage(kStageSubscheme));
        m_stage->m_cursor = 226;
        m_stage->m_point = 1;
        m_stage->m_flags = 1;
        // A point and a segment built on it, in one scheme; a point of a
        // second scheme; a free point.
        m_base = AddPoint({-5, 5});
        m_built = AddSegment({-8, -2}, {-2, -2});
        m_scheme = new CScheme(m_base);
        m_scheme->AddMember(m_base, m_built, kMiddle, nullptr);
        m_doc->AddScheme(m_scheme);
        m_other = AddPoint({5, 5});
        CMyObj* otherBuilt = AddPoint({5, -5});
        auto* second = new CScheme(m_other);
        second->AddMember(m_other, otherBuilt, kMiddle, nullptr);
        m_doc->AddScheme(second);
        m_free = AddPoint({0, 8});
    }

    CToolStageSubscheme* m_stage = nullptr;
    CScheme* m_scheme = nullptr;
    CMyObj* m_base = nullptr;
    CMyObj* m_built = nullptr;
    CMyObj* m_other = nullptr;
    CMyObj* m_free = nullptr;
};

TEST_F(SubschemeStageTest, PicksThatSpanNoPartOfOneSchemeAreRefused)
{
    const Ccmplx base(-5, 5);
    const Ccmplx built(-5, -2);
    const Ccmplx other(5, 5);
    const Ccmplx freePoint(0, 8);
    struct Case {
        const char* what;
        std::vector<Ccmplx> picks;
        int message;
    };
    const Case cases[] = {
        {"a free object", {freePoint}, 681},
        {"another scheme", {base, other}, 682},
        {"the same object twice", {base, base}, 683},
        {"a dependant of an earlier pick", {base, built}, 684},
        {"a master of an earlier pick", {built, base}, 685},
    };
    const std::vector<CMyObj*> objects = Objects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvltest::Messages().Clear();
        for (const Ccmplx& at : c.picks)
            Click(at);
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        EXPECT_EQ(kvltest::Messages().messages[0].text, LoadResString(static_cast<UINT>(c.message)));
        EXPECT_EQ(m_stage->m_pickCount, 0);
        EXPECT_TRUE(m_stage->m_pickList.IsEmpty());
        EXPECT_EQ(m_stage->m_firstScheme, nullptr);
        EXPECT_EQ(m_stage->m_cursor, 226);
        EXPECT_EQ(Objects(), objects);
    }
}

TEST_F(SubschemeStageTest, APickWithCtrlCopiesThePartAside)
{
    const int objects = m_doc->m_objects.GetCount();
    const int schemes = m_doc->m_schemes.GetCount();
    Click({-5, 5}, kMouseCtrl);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    // A copy of the point and of the segment built on it, in a new scheme.
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects + 2);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes + 1);
    EXPECT_EQ(m_base->m_scheme, m_scheme);
    EXPECT_EQ(m_stage->m_pickCount, 0);
    EXPECT_EQ(m_tool.m_currentStage, 0);
}

} // namespace
