/*
 * Gives the test shape its bounding box and pixel-based hit test, and puts the shared label
 * alphabet and key-state source into a known state around each test.
 */
#include "ObjectsTestSupport.h"

#include <cstdlib>

#include "core/CmplxRect.h"

namespace objtest {

IMPLEMENT_SERIAL(TestShape, CShapeObj, 0)

void TestShape::RecalcExtent()
{
    // A shape without points keeps its previous box.
    if (!m_pts.empty())
        PolylineBounds(m_pts.data(), static_cast<int>(m_pts.size()), m_a, m_b);
}

int TestShape::HitTest(const Ccmplx& p, int tolerance)
{
    const CPoint d = WorldToDevicePoint(p);
    // Vertices go before the outline, so a corner reports its number, not 0.
    for (size_t i = 0; i < m_pts.size(); ++i) {
        const CPoint v = WorldToDevicePoint(m_pts[i]);
        if (std::abs(v.x - d.x) <= tolerance && std::abs(v.y - d.y) <= tolerance)
            return static_cast<int>(i) + 1;
    }
    int segment = 0;
    int component = 0;
    const double dist = DistanceToOutline(p, &segment, &component);
    return dist * s_scaleX <= tolerance ? 0 : -1;
}

void ObjectsTest::SetUp()
{
    kvltest::ObjectModelTest::SetUp();
    SetLabelAlphabetGreek(false);
    InitLabelAlphabet();
    SetKeyStateSource(nullptr);
}

void ObjectsTest::TearDown()
{
    SetKeyStateSource(nullptr);
    SetLabelAlphabetGreek(false);
    kvltest::ObjectModelTest::TearDown();
}

} // namespace objtest
