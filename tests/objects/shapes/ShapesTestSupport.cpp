/*
 * Gives each shape test the same starting state and builds its shapes. The settings source,
 * default styles, factory and replacer are shared by the whole process, so SetUp resets them and
 * TearDown resets them again before handing back the settings source it found.
 */
#include "ShapesTestSupport.h"

#include "core/IniSeam.h"
#include "objects/DefaultStyles.h"

namespace shapetest {

using kvltest::MakeShape;

void ShapesTest::SetUp()
{
    kvltest::ObjectModelTest::SetUp();
    m_boundIni = GetIniSource();
    SetIniSource(nullptr);
    UpdateDefaultStyles();
    SetShapeFactory(nullptr);
    SetObjectReplacer(nullptr);
}

void ShapesTest::TearDown()
{
    // The refill runs with no source set; putting the saved source back first would fill the
    // styles from its settings.
    SetIniSource(nullptr);
    UpdateDefaultStyles();
    SetIniSource(m_boundIni);
    SetShapeFactory(nullptr);
    SetObjectReplacer(nullptr);
    kvltest::ObjectModelTest::TearDown();
}

std::unique_ptr<CPoly> MakeLine(int kind, const Ccmplx& a, const Ccmplx& b) { return MakeShape<CPoly>(kind, {a, b}); }

std::unique_ptr<CPoly> MakePolyline(const std::vector<Ccmplx>& pts) { return MakeShape<CPoly>(kPoly, pts); }

std::unique_ptr<CPolyClos> MakePolygon(int kind, const std::vector<Ccmplx>& pts)
{
    return MakeShape<CPolyClos>(kind, pts);
}

std::unique_ptr<CCircleObj> MakeCircle(const Ccmplx& centre, double r)
{
    return MakeShape<CCircleObj>(kCircle, {centre, centre + Ccmplx(r, 0)});
}

std::unique_ptr<CPointObj> MakePoint(const Ccmplx& at)
{
    auto point = std::make_unique<CPointObj>();
    point->m_kind = kPoint;
    point->SetAllPoints(at);
    point->RecalcExtent();
    return point;
}

} // namespace shapetest
