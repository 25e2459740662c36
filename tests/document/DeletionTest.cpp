// Deleting an object alone when nothing is built on it, or with everything
// built on it; only ever objects of the drawing itself.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"

namespace {

// Each test starts from four objects: the axes, a base point, a point built on it, and a free
// point. The count checks build on that.
class DeletionTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_base = AddPoint(Ccmplx(1, 1));
        m_built = AddPoint(Ccmplx(2, 2));
        AddSchemeOver(m_base, m_built, kPoint);
        m_free = AddPoint(Ccmplx(3, 3));
    }
    bool Holds(const CMyObj* obj) const { return m_doc->ContainsObject(obj) != FALSE; }

    CMyObj* m_base = nullptr;
    CMyObj* m_built = nullptr;
    CMyObj* m_free = nullptr;
};

TEST_F(DeletionTest, AnObjectGoesAloneOnlyWhenNothingIsBuiltOnIt)
{
    const int count = m_doc->m_objects.GetCount();
    // Something is built on it: it stays, and the request is answered.
    EXPECT_TRUE(m_doc->DeleteIfFree(m_base));
    EXPECT_TRUE(Holds(m_base));
    EXPECT_FALSE(m_doc->DeleteIfFree(m_doc->GetSheetAxes()));
    EXPECT_FALSE(m_doc->DeleteIfFree(nullptr));
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);

    // Depending on another object does not matter here; only having something built on it keeps an
    // object from going.
    EXPECT_TRUE(m_doc->DeleteIfFree(m_built));
    EXPECT_FALSE(Holds(m_built));
    EXPECT_TRUE(m_doc->DeleteIfFree(m_free));
    EXPECT_FALSE(Holds(m_free));
    EXPECT_EQ(m_doc->m_objects.GetCount(), count - 2);
    EXPECT_TRUE(Holds(m_doc->GetSheetAxes()));
}

TEST_F(DeletionTest, EverythingBuiltOnAnObjectGoesWithIt)
{
    const int count = m_doc->m_objects.GetCount();
    m_doc->DeleteWithDependants(m_base);
    EXPECT_FALSE(Holds(m_base));
    EXPECT_FALSE(Holds(m_built));
    EXPECT_TRUE(Holds(m_free));
    // The base and the point built on it are the two that went.
    EXPECT_EQ(m_doc->m_objects.GetCount(), count - 2);

    // The axes are never among what goes.
    m_doc->DeleteWithDependants(m_doc->GetSheetAxes());
    EXPECT_NE(m_doc->GetSheetAxes(), nullptr);
    EXPECT_EQ(m_doc->m_objects.GetCount(), count - 2);
}

TEST_F(DeletionTest, AnotherDrawingsObjectsAreLeftAlone)
{
    CKorvalineDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    const Ccmplx at(5, 5);
    CMyObj* foreign = CreateObjectFromKind(kPoint, &at);
    ASSERT_NE(foreign, nullptr);
    foreign->m_doc = &other;
    other.AddObject(foreign);
    CMyObj* foreignBuilt = CreateObjectFromKind(kPoint, &at);
    ASSERT_NE(foreignBuilt, nullptr);
    foreignBuilt->m_doc = &other;
    other.AddObject(foreignBuilt);
    // Put together by hand because AddSchemeOver of the fixture would add the scheme to m_doc.
    auto* scheme = new CScheme(foreign);
    scheme->AddMember(foreign, foreignBuilt, kPoint, nullptr);
    other.AddScheme(scheme);

    const int count = m_doc->m_objects.GetCount();
    // Nothing is built on this point, so in its own drawing it could go. That it belongs to
    // another drawing is the only ground for the refusal.
    EXPECT_FALSE(m_doc->DeleteIfFree(foreignBuilt));
    m_doc->DeleteWithDependants(foreign);
    EXPECT_NE(other.ContainsObject(foreign), FALSE);
    EXPECT_NE(other.ContainsObject(foreignBuilt), FALSE);
    // The axes and the two points of the other drawing are all still there.
    EXPECT_EQ(other.m_objects.GetCount(), 3);
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
}

} // namespace
