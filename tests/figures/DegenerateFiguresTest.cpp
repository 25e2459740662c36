// Degenerate figures (all points at one place, a radius of zero, no points
// at all) go through every operation a drawing asks of them: nothing hangs,
// crashes or keeps a number that is not finite.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "figures/Circle.h"
#include "figures/Line.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "figures/Trans.h"
#include "figures/Triangle.h"
#include "objects/Eps.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"

namespace {

// Puts figures into states where lengths, directions and areas vanish and checks that their
// numbers stay finite. Two tests send a list of kinds through the shared function Exercise, once
// with the points at one place and once with the points removed. The other two call the special
// operations of circles, polygons, triangles and lines with coincident inputs. Many results are
// ignored on purpose: reaching the end of a call and holding finite numbers afterwards is what
// counts.
class DegenerateFiguresTest : public kvltest::FigureTest {};

// Both loops over the kinds walk this list, so a new kind of figure is covered by them once it is
// entered here.
const int kKinds[] = {kPoint,     kCircle,       kSegment,    kHalfLine,    kLine,        kPoly,
                      kCloPoly,   kCyclicPoly,   kConicPoly,  kTriangle,    kOrTriangle,  kIsTriangle,
                      kFixTriangle, kAngle,      kQuadrangle, kMultiPolygon, kRotation,   kHomography};

// Every operation of a drawing object on obj.
void Exercise(CMyObj* obj)
{
    // The point p is where the first test puts the figures, so distances from it are zero and
    // directions undefined. The point q lies away from them and takes the ordinary paths.
    const Ccmplx p(1, 1);
    const Ccmplx q(3, -2);
    obj->RecalcExtent();
    CRect r;
    obj->GetScreenRect(&r);
    obj->GetBoundingRect(&r);
    CRecordingDC dc;
    obj->Draw(&dc);
    obj->SetHover(true);
    obj->Draw(&dc);
    obj->SetHover(false);
    obj->DrawSelection(&dc);
    obj->HitTest(p, 0);
    obj->HitTest(q, 0);
    int segment = 0;
    int component = 0;
    obj->DistanceToOutline(q, &segment, &component);
    obj->DistanceToNearestVertex(q, &segment, &component);
    Ccmplx near;
    obj->NearestPointOnOutline(&near, q);
    Ccmplx snap = q;
    obj->SnapToVertex(snap);
    double length = 0;
    obj->GetArcLength(q, p, nullptr, &length);
    const double previous = 2.5;
    obj->GetArcLength(q, p, &previous, &length);
    obj->GetArea();
    obj->GetSignedArea();
    obj->GetPerimeter();
    Ccmplx pair[2] = {p, p};
    obj->GetTangentPoint(pair);
    Ccmplx shift;
    // Key 39 is the right arrow. The shift is normally derived from the figure's own size, which
    // is zero here.
    obj->GetArrowKeyVector(&shift, 39, 0);
    CStringArray rows;
    obj->GetInfo(rows);
    CString name = "x";
    CString text;
    obj->WriteCode(nullptr, name, text);
    CEps eps;
    obj->WriteEps(&eps);
    // The inversion is centred on p, the place of the figure itself, where a point has no finite
    // image. The result may be null and is checked at the end.
    std::unique_ptr<CMyObj> inverse(obj->CreateInverse(p, 2));
    std::unique_ptr<CMyObj> copy(obj->Clone());
    // A fatal assertion leaves this function only. The calling test goes on with its own check of
    // the object.
    ASSERT_NE(copy, nullptr);
    // The figure is written together with its class and read back through the class lookup, so a
    // degenerate record must also load as a new object.
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { ar.WriteObject(obj); });
    std::vector<BYTE> again = bytes;
    CArchive in(again, CArchive::load);
    std::unique_ptr<CObject> back(in.ReadObject(RUNTIME_CLASS(CMyObj)));
    ASSERT_NE(back, nullptr);
    // The changing operations come after the reading ones, so those have seen the figure as the
    // test built it. Scaling by 0 collapses whatever is left to p, and the steps after it start
    // from there.
    obj->Scale(p, 0);
    obj->Scale(p, 2);
    obj->Rotate(p, 1);
    obj->Reflect({0, 0}, {1, 1});
    obj->Translate({1, 0});
    obj->Grow(1, 1);
    obj->Grow(1, -1);
    // A constraint without values is tried first, then one with two values.
    obj->ApplyConstraint(nullptr, 0);
    const double shape[2] = {0.5, 0.5};
    obj->ApplyConstraint(shape, 2);
    obj->UpdateParameters(3, 4);
    obj->RecalcExtent();
    if (inverse != nullptr) {
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(inverse.get()));
    }
}

TEST_F(DegenerateFiguresTest, FiguresWithAllTheirPointsAtOnePlace)
{
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        const Ccmplx at(1, 1);
        // The figure is not added to a document, so the unique_ptr owns it and the operations have
        // to work without a drawing around it.
        std::unique_ptr<CMyObj> obj(CreateObjectOfKind(kind, &at, 0));
        ASSERT_NE(obj, nullptr);
        Exercise(obj.get());
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(obj.get()));
    }
}

TEST_F(DegenerateFiguresTest, FiguresWithoutPoints)
{
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        const Ccmplx at(1, 1);
        std::unique_ptr<CMyObj> obj(CreateObjectOfKind(kind, &at, 0));
        // Kinds that are not derived from CShapeObj keep what the factory gave them and are simply
        // exercised again.
        if (auto* shape = dynamic_cast<CShapeObj*>(obj.get()))
            shape->NewPointArray(0);
        Exercise(obj.get());
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(obj.get()));
    }
    // A curve can also be empty one level down, with components that have no points of their own.
    CMultiPoly curve;
    curve.AddEmptyCompos(3);
    Exercise(&curve);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(&curve));
}

TEST_F(DegenerateFiguresTest, CircleOperationsOnACircleOfNoRadius)
{
    const Ccmplx at(2, 2);
    // In the drawing: the point it binds keeps it as its master.
    auto* circle = static_cast<CCircleObj*>(AddToDocument(CreateObjectOfKind(kCircle, &at, 0)));
    CMyObj* q = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
    CMyObj* line = AddToDocument(CreateObjectOfKind(kLine, &at, 0));
    CMyObj* t1 = AddToDocument(CreateObjectOfKind(kSegment, &at, 0));
    CMyObj* t2 = AddToDocument(CreateObjectOfKind(kSegment, &at, 0));
    CGroupObj* group = NewGroup({t1, t2});
    // The point lies both at the centre and on the circle of radius zero, and the line's points
    // coincide there too. Neither tangents nor a polar or a pole have a direction to go by.
    circle->UpdateTangents(q, group);
    circle->GetPolar(q, 0, line);
    circle->GetPole(line, 0, q);
    const Ccmplx same[3] = {at, at, at};
    circle->SetThroughThreePoints(same);
    circle->SetTangentToThreeSides(same, 3, 0);
    Ccmplx pivot;
    circle->GetPivotPoint(same, pivot);
    TMatrix<double> m(3, 3);
    circle->GetHomography(m, same, same);
    Ccmplx other;
    const Ccmplx secant[2] = {at, at};
    // Two equal points are tried first as a line without direction, then as a circle of radius
    // zero.
    circle->GetOtherIntersection(secant, at, other, false);
    circle->GetOtherIntersection(secant, at, other, true);
    CMyObj* list[] = {q};
    circle->PutPointsOn(list, 1);
    // The cast gives the braced list one element type, without which the loop does not compile.
    // The circle is included because binding the point may not spoil it either.
    for (CMyObj* obj : {static_cast<CMyObj*>(circle), q, line, t1, t2})
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(obj));
    // These two results are plain points outside the objects above, so they need a check of their
    // own.
    EXPECT_TRUE(std::isfinite(pivot.x) && std::isfinite(other.x));
}

TEST_F(DegenerateFiguresTest, PolygonAndTriangleOperationsOnCoincidentVertices)
{
    const Ccmplx at(0, 0);
    CMyObj* triangle = AddToDocument(CreateObjectOfKind(kTriangle, &at, 0));
    auto* tria = static_cast<CTria*>(triangle);
    CMyObj* s1 = AddToDocument(CreateObjectOfKind(kSegment, &at, 0));
    CMyObj* s2 = AddToDocument(CreateObjectOfKind(kSegment, &at, 0));
    CMyObj* s3 = AddToDocument(CreateObjectOfKind(kSegment, &at, 0));
    CGroupObj* group = NewGroup({s1, s2, s3});
    // The three calls write to the same segments in turn, and what the last one leaves is used as
    // input for the lines further down.
    tria->SetGroupToBisectors(group);
    tria->SetGroupToAltitudes(group);
    tria->SetGroupToMedians(group);
    tria->SetToDiagonalTriangle(s1, s2);
    auto* fixed = static_cast<CFixTria*>(AddToDocument(CreateObjectOfKind(kFixTriangle, &at, 0)));
    fixed->m_angleA = 0;
    fixed->m_angleB = 0;
    // Two angles of 0 give side lines that coincide and fix no third vertex, so the placement has
    // to report failure.
    EXPECT_FALSE(fixed->PlaceFromAngles());
    auto* cyclic = static_cast<CCyclicPoly*>(AddToDocument(CreateObjectOfKind(kCyclicPoly, &at, 0)));
    cyclic->SetVertex(0, at);
    // One vertex moves away while others stay together, which gives a figure that is only partly
    // degenerate, with too few distinct points to determine a circle.
    cyclic->SetVertex(2, {1, 0});
    auto* conic = static_cast<CConicPoly*>(AddToDocument(CreateObjectOfKind(kConicPoly, &at, 0)));
    conic->SetVertex(3, {1, 0});
    auto* line = static_cast<CLine*>(AddToDocument(CreateObjectOfKind(kLine, &at, 0)));
    // In a triangle shrunk to a point the centres that define the Euler line fall together, so no
    // direction is left for it. The bisector and the radical axis below are likewise asked of
    // segments built from coincident points.
    line->SetEulerLine(triangle);
    line->SetPerpendicularBisector(s1, 0);
    line->SetRadicalAxis(s1, s2);
    const Ccmplx pair[5] = {at, at, at, at, at};
    line->SetPolarOfLinePair(pair);
    auto* poly = static_cast<CPoly*>(AddToDocument(CreateObjectOfKind(kPoly, &at, 0)));
    poly->SetFromGroupPoints(group);
    for (CMyObj* obj : {triangle, s1, s2, s3, static_cast<CMyObj*>(fixed), static_cast<CMyObj*>(cyclic),
                        static_cast<CMyObj*>(conic), static_cast<CMyObj*>(line), static_cast<CMyObj*>(poly)})
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(obj)) << obj->m_kind;
}

} // namespace
