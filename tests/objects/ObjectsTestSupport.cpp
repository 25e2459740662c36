#include "ObjectsTestSupport.h"

#include <cstdlib>
#include <cstring>

#include "core/cmplxRect.h"

namespace objtest {

IMPLEMENT_SERIAL(TestShape, CShapeObj, 0)

void TestShape::Serialize(CArchive& ar)
{
    CShapeObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_pts.size());
        for (const Ccmplx& p : m_pts)
            ar << p;
    } else {
        int n = 0;
        ar >> n;
        ar.RequireRemaining(static_cast<std::uint64_t>(n < 0 ? 0 : n), 16, "points");
        m_pts.assign(static_cast<size_t>(n < 0 ? 0 : n), Ccmplx());
        for (Ccmplx& p : m_pts)
            ar >> p;
    }
}

void TestShape::RecalcExtent()
{
    if (!m_pts.empty())
        PolylineBounds(m_pts.data(), static_cast<int>(m_pts.size()), m_a, m_b);
}

int TestShape::HitTest(const Ccmplx& p, int tolerance)
{
    const CPoint d = WorldToDevicePoint(p);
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
    kvltest::MessagesTest::SetUp();
    InitKindTables();
    ResetNamingState();
    SetLabelAlphabetGreek(false);
    InitLabelAlphabet();
    ResetObjectNumbers();
    ResetCopyMap();
    SetActiveDrawingDoc(nullptr);
    SetKeyStateSource(nullptr);
    s_originX = 100;
    s_originY = 100;
    s_scaleX = 10;
    s_scaleY = 10;
    s_unitsPerPixelX = 0.1;
    s_unitsPerPixelY = 0.1;
    s_unitFactor = 1.0;
}

void ObjectsTest::TearDown()
{
    SetActiveDrawingDoc(nullptr);
    SetKeyStateSource(nullptr);
    SetLabelAlphabetGreek(false);
}

std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn, CDocument* doc)
{
    std::vector<BYTE> bytes;
    CArchive ar(bytes, CArchive::store);
    ar.m_pDocument = doc;
    fn(ar);
    ar.Close();
    return bytes;
}

std::vector<BYTE> StringBytes(const CString& text)
{
    std::vector<BYTE> out;
    const std::string& b = text.Bytes();
    if (b.size() < 255) {
        out.push_back(static_cast<BYTE>(b.size()));
    } else {
        out.push_back(0xFF);
        AppendWord(out, static_cast<WORD>(b.size()));
    }
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

void AppendWord(std::vector<BYTE>& out, WORD w)
{
    out.push_back(static_cast<BYTE>(w & 0xFF));
    out.push_back(static_cast<BYTE>(w >> 8));
}

void AppendInt(std::vector<BYTE>& out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>((u >> (8 * i)) & 0xFF));
}

void AppendDouble(std::vector<BYTE>& out, double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<BYTE>((u >> (8 * i)) & 0xFF));
}

} // namespace objtest
