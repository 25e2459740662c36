#pragma once
// Fixtures of the object-model tests: a shape with real points and a clean
// object model with the Latin label alphabet and no key-state source; with
// the headers of the object model the tests share.
#include <string>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxPolyline.h"
#include "document/KorvalineDoc.h"
#include "kinds/KindRegistry.h"
#include "objects/AutoNames.h"
#include "objects/MyObj.h"
#include "objects/ObjectNumbering.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "shell/ActiveObjects.h"
#include "support/ObjectModelTest.h"
#include "support/OwnPoints.h"
#include "view/KorvalineView.h"

namespace objtest {

// A shape with real points (OwnPoints); its box follows the points.
// Hit test: vertex k (1-based) within the pixel tolerance, 0 near the
// outline, -1 elsewhere.
class TestShape : public kvltest::OwnPoints<CShapeObj> {
    DECLARE_SERIAL(TestShape)

public:
    TestShape() = default;
    TestShape(int kind, std::vector<Ccmplx> points) : OwnPoints(std::move(points))
    {
        m_kind = kind;
        RecalcExtent();
    }
    TestShape(const TestShape& other) = default;

    CMyObj* Clone() const override { return new TestShape(*this); }
    void Translate(const Ccmplx& v) override
    {
        MovePoints(v);
        CMyObj::Translate(v);
    }
    void RecalcExtent() override;
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override
    {
        if (component != nullptr)
            *component = m_component;
        if (m_pts.size() < 2)
            return m_pts.empty() ? kDistanceNotFound : p.Distance(m_pts[0]);
        return NearestPolylineSegment(p, m_pts.data(), static_cast<int>(m_pts.size()), true, segment);
    }
    double DistanceToNearestVertex(const Ccmplx& p, int* index, int* component) override
    {
        if (component != nullptr)
            *component = m_component;
        return NearestVertex(m_pts.data(), static_cast<int>(m_pts.size()), p, index);
    }
    int HitTest(const Ccmplx& p, int tolerance) override;

    int m_component = 0;
};

// The clean object model with Latin vertex labels and no key-state source.
class ObjectsTest : public kvltest::ObjectModelTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace objtest
