// A drawing read into the arena (which sanitizer builds keep off unless a
// test turns it on): its objects and records lie in the arena's regions, it
// saves as it was read, and its regions go back when the drawing closes, as
// its objects are deleted one by one, or when the file is refused.
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "fuzz/LoadDrawingBytes.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/ObjectArena.h"

namespace {

class DrawingArenaTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        m_wasEnabled = object_arena::IsEnabled();
        object_arena::SetEnabled(true);
        DocumentTest::SetUp();
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        object_arena::SetEnabled(m_wasEnabled);
    }

    CShapeObj* AddShape(int kind, int points, double x)
    {
        auto* shape = new CShapeObj;
        shape->m_kind = kind;
        shape->NewPointArray(points);
        for (int i = 0; i < points; ++i)
            shape->SetPoint(i, Ccmplx(x + i, 0.5 * i));
        shape->m_doc = m_doc.get();
        m_doc->AddObject(shape);
        return shape;
    }

    // Points and segments, each built on the one before, in one scheme:
    // several regions' worth.
    std::vector<BYTE> ChainDrawingBytes(int count)
    {
        CShapeObj* first = AddShape(kPoint, 1, 0);
        auto* scheme = new CScheme(first);
        CMyObj* previous = first;
        for (int i = 1; i < count; ++i) {
            const bool point = i % 2 == 0;
            CShapeObj* obj = AddShape(point ? kPoint : kSegment, point ? 1 : 2, 0.25 * (i % 400));
            scheme->AddMember(previous, obj, point ? kPoint : kSegment, nullptr);
            previous = obj;
        }
        m_doc->AddScheme(scheme);
        // The title, which the file carries, is marked while the drawing is modified.
        m_doc->SetModifiedFlag(FALSE);
        return SavedBytes("chain.kvl");
    }

private:
    bool m_wasEnabled = false;
};

TEST_F(DrawingArenaTest, ADrawingReadIntoTheArenaSavesAsItWasReadAndClosesWithItsRegions)
{
    const std::vector<BYTE> bytes = ChainDrawingBytes(8000);
    NewDrawing();
    ASSERT_EQ(object_arena::RegionsInUse(), 0u);
    ASSERT_TRUE(LoadDrawingBytes(*m_doc, bytes));
    EXPECT_GE(object_arena::RegionsInUse(), 2u);
    ASSERT_EQ(m_doc->m_objects.GetCount(), 8001);
    ASSERT_EQ(m_doc->m_schemes.GetCount(), 1);
    const auto* scheme = static_cast<CScheme*>(m_doc->m_schemes.GetHead());
    EXPECT_TRUE(object_arena::Holds(scheme));
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        const CMyObj* obj = m_doc->m_objects.GetNext(pos);
        ASSERT_TRUE(object_arena::Holds(obj));
        if (obj->m_kind != kAxes) {
            ASSERT_TRUE(object_arena::Holds(scheme->GetRecord(obj)));
        }
        // So are the shapes' points.
        if (const auto* shape = dynamic_cast<const CShapeObj*>(obj); shape != nullptr && shape->m_count > 0) {
            ASSERT_TRUE(object_arena::Holds(shape->m_pts));
        }
    }
    EXPECT_EQ(SavedBytes("again.kvl"), bytes);
    NewDrawing();
    EXPECT_EQ(object_arena::RegionsInUse(), 0u);
}

TEST_F(DrawingArenaTest, DeletingTheObjectsOneByOneGivesTheRegionsBackWithTheLast)
{
    // Enough objects, without their records, to fill more than one region.
    const std::vector<BYTE> bytes = ChainDrawingBytes(16000);
    NewDrawing();
    ASSERT_TRUE(LoadDrawingBytes(*m_doc, bytes));
    // The records go with their scheme; the objects from the last to the first.
    while (!m_doc->m_schemes.IsEmpty())
        delete m_doc->m_schemes.RemoveHead();
    size_t regions = object_arena::RegionsInUse();
    EXPECT_GE(regions, 2u);
    while (!m_doc->m_objects.IsEmpty()) {
        delete m_doc->m_objects.RemoveTail();
        EXPECT_LE(object_arena::RegionsInUse(), regions);
        regions = object_arena::RegionsInUse();
    }
    EXPECT_EQ(regions, 0u);
}

TEST_F(DrawingArenaTest, ARefusedDrawingLeavesNoRegionBehind)
{
    const std::vector<BYTE> bytes = ChainDrawingBytes(3000);
    for (size_t keep = 100; keep < bytes.size(); keep += bytes.size() / 7) {
        SCOPED_TRACE(keep);
        NewDrawing();
        EXPECT_FALSE(LoadDrawingBytes(*m_doc, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep))));
        EXPECT_EQ(object_arena::RegionsInUse(), 0u);
    }
}

} // namespace
