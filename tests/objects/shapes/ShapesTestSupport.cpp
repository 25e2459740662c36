#include "ShapesTestSupport.h"

#include <cstring>

#include "core/Tolerance.h"
#include "kinds/KindRegistry.h"
#include "objects/DefaultStyles.h"
#include "objects/ObjectNumbering.h"
#include "shell/ActiveObjects.h"
#include "shell/IniSeam.h"

namespace shapetest {

void ShapesTest::SetUp()
{
    kvltest::MessagesTest::SetUp();
    InitKindTables();
    ResetObjectNumbers();
    SetActiveDrawingDoc(nullptr);
    SetIniSource(nullptr);
    UpdateDefaultStyles();
    SetShapeFactory(nullptr);
    SetObjectReplacer(nullptr);
    s_originX = 100;
    s_originY = 100;
    s_scaleX = 10;
    s_scaleY = 10;
    s_unitsPerPixelX = 0.1;
    s_unitsPerPixelY = 0.1;
    s_unitFactor = 1.0;
}

void ShapesTest::TearDown()
{
    SetIniSource(nullptr);
    UpdateDefaultStyles();
    SetShapeFactory(nullptr);
    SetObjectReplacer(nullptr);
}

std::unique_ptr<CPoly> MakeLine(int kind, const Ccmplx& a, const Ccmplx& b) { return Make<CPoly>(kind, {a, b}); }

std::unique_ptr<CPoly> MakePolyline(const std::vector<Ccmplx>& pts) { return Make<CPoly>(kPoly, pts); }

std::unique_ptr<CPolyClos> MakePolygon(int kind, const std::vector<Ccmplx>& pts) { return Make<CPolyClos>(kind, pts); }

std::unique_ptr<CCircleObj> MakeCircle(const Ccmplx& centre, double r)
{
    auto circle = Make<CCircleObj>(kCircle, {centre, centre + Ccmplx(r, 0)});
    circle->m_radius = r;
    return circle;
}

std::unique_ptr<CPointObj> MakePoint(const Ccmplx& at) { return Make<CPointObj>(kPoint, {at}); }

std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn)
{
    std::vector<BYTE> bytes;
    CArchive ar(bytes, CArchive::store);
    fn(ar);
    ar.Close();
    return bytes;
}

void AppendWord(std::vector<BYTE>& out, WORD w)
{
    out.push_back(static_cast<BYTE>(w & 0xFF));
    out.push_back(static_cast<BYTE>(w >> 8));
}

void AppendDword(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}

void AppendDouble(std::vector<BYTE>& out, double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<BYTE>((u >> (8 * i)) & 0xFF));
}

} // namespace shapetest
