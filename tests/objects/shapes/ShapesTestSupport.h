#pragma once
// Fixtures of the shape tests: default styles refilled from the settings'
// defaults, no shape factory or object replacer, and shapes of the figure
// classes built from point lists.
#include <memory>
#include <vector>

#include "core/Cmplx.h"
#include "core/IniSeam.h"
#include "core/KindIds.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "objects/ShapeObj.h"
#include "support/ObjectModelTest.h"
#include "support/ShapeBuilder.h"

namespace shapetest {

class ShapesTest : public kvltest::ObjectModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    CIniSource* m_boundIni = nullptr; // put back after the test
};

std::unique_ptr<CPoly> MakeLine(int kind, const Ccmplx& a, const Ccmplx& b);
std::unique_ptr<CPoly> MakePolyline(const std::vector<Ccmplx>& pts);
std::unique_ptr<CPolyClos> MakePolygon(int kind, const std::vector<Ccmplx>& pts);
// A circle (kind 251): centre, then the point centre + (r, 0).
std::unique_ptr<CCircleObj> MakeCircle(const Ccmplx& centre, double r);
std::unique_ptr<CPointObj> MakePoint(const Ccmplx& at);

} // namespace shapetest
