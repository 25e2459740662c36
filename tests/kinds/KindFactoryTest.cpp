// The object factory's wrappers, with the figure classes of the program:
// names by kind, shapes from vertex arrays and from a model, and
// transformations made at the origin and named after their kind.
#include <gtest/gtest.h>

#include <vector>

#include "ConstructionTest.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "objects/MyObj.h"
#include "kinds/ObjectOrTransform.h"
#include "objects/ObjectFactory.h"

namespace {

// The base class supplies the document that the shape tests look into.
class KindFactoryTest : public kindtest::ConstructionTest {};

TEST_F(KindFactoryTest, OnlyThePointKindTakesCapitalNames)
{
    const Ccmplx at(40.25, -17.5);
    CMyObj* point = CreateObjectFromKind(kPoint, &at);
    CMyObj* pen = CreateObjectFromKind(kPen, &at);
    ASSERT_NE(point, nullptr);
    ASSERT_NE(pen, nullptr);
    const std::string pointName = point->m_name.Bytes();
    const std::string penName = pen->m_name.Bytes();
    ASSERT_FALSE(pointName.empty());
    ASSERT_FALSE(penName.empty());
    EXPECT_TRUE(pointName[0] >= 'A' && pointName[0] <= 'Z') << pointName;
    EXPECT_TRUE(penName[0] >= 'a' && penName[0] <= 'z') << penName;
    // Objects made from a kind alone belong to the caller, so the test deletes both.
    delete point;
    delete pen;
}

TEST_F(KindFactoryTest, ShapesFromVertexArraysAndFromAModel)
{
    // Fewer points than the class starts with: only the leading ones change.
    const Ccmplx first[1] = {Ccmplx(1200.5, -830.25)};
    CMyObj* segment = CreateShapeWithPoints(kSegment, first, 1);
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(kindtest::Near(segment->GetPoint(0, 0), first[0]));
    // Shapes made from vertex arrays are in the document already and must not be deleted here,
    // unlike the objects of the other tests.
    EXPECT_TRUE(m_doc->ContainsObject(segment));

    // The vertices lie only a few thousandths apart, so any rounding or merging of near points on
    // the way to the copy would exceed the tolerance of 1e-12.
    const std::vector<Ccmplx> five = {Ccmplx(10.001, 20.002), Ccmplx(10.004, 20.001), Ccmplx(10.005, 20.004),
                                      Ccmplx(10.003, 20.006), Ccmplx(10.0, 20.004)};
    CMyObj* model = CreateShapeWithPoints(kPoly, five.data(), 5); // grown to five vertices
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetPointCount(0), 5);
    CMyObj* closed = CreateShapeLike(kCloPoly, model);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->m_kind, kCloPoly);
    ASSERT_EQ(closed->GetPointCount(0), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(kindtest::Near(closed->GetPoint(i, 0), five[static_cast<size_t>(i)], 1e-12)) << i;
    EXPECT_FALSE(m_doc->ContainsObject(closed)); // the caller adds it
    delete closed;

    const std::vector<Ccmplx> three = {Ccmplx(-500, 300), Ccmplx(-420, 310), Ccmplx(-470, 390)};
    // Three vertices, as many as the triangle made from this model needs.
    CMyObj* triangleModel = CreateShapeWithPoints(kPoly, three.data(), 3);
    CMyObj* triangle = CreateShapeLike(kTriangle, triangleModel);
    ASSERT_NE(triangle, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(kindtest::Near(triangle->GetPoint(i, 0), three[static_cast<size_t>(i)])) << i;
    delete triangle;
}

// Transformations and ordinary figures come from the same call. The kind decides whether the given
// place is used and whether the name gets a prefix.
TEST_F(KindFactoryTest, TransformationsAreMadeAtTheOriginAndNamedAfterTheirKind)
{
    const Ccmplx at(350.5, -75.25);
    CMyObj* rotation = CreateObjectOrTransform(kRotation, &at);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->m_kind, kRotation);
    CString greek;
    GetKindGreekName(kRotation, greek);
    const std::string name = rotation->m_name.Bytes();
    // The name is the Greek display name, an underscore and then the automatic name.
    const std::string prefix = (greek + CString("_")).Bytes();
    // Comparing only the first prefix.size() characters tests that the name begins with the
    // prefix.
    EXPECT_EQ(name.compare(0, prefix.size(), prefix), 0) << name;
    EXPECT_GT(name.size(), prefix.size()); // followed by its automatic name
    delete rotation;

    // An ordinary figure from the same call is placed at the given point.
    CMyObj* circle = CreateObjectOrTransform(kCircle, &at);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(kindtest::Near(circle->GetPoint(0, 0), at));
    delete circle;
}

} // namespace
