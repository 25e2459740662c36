#include "SchemesTestSupport.h"

#include <algorithm>

#include "core/Tolerance.h"
#include "kinds/KindRegistry.h"
#include "objects/AutoNames.h"
#include "objects/ObjectNumbering.h"
#include "shell/ActiveObjects.h"

namespace schemetest {

IMPLEMENT_SERIAL(SPoint, CMyObj, 0)

SPoint::SPoint(int kind, std::vector<Ccmplx> points) : m_pts(std::move(points))
{
    m_kind = kind;
    RecalcExtent();
}

void SPoint::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_pts.size());
        for (const Ccmplx& p : m_pts)
            ar << p;
        return;
    }
    int n = 0;
    ar >> n;
    ar.RequireRemaining(static_cast<std::uint64_t>(n < 0 ? 0 : n), 16, "points");
    m_pts.assign(static_cast<size_t>(n < 0 ? 0 : n), Ccmplx());
    for (Ccmplx& p : m_pts)
        ar >> p;
}

void SPoint::SetAllPoints(const Ccmplx& p)
{
    if (m_pts.empty())
        m_pts.resize(2);
    std::fill(m_pts.begin(), m_pts.end(), p);
    RecalcExtent();
}

void SPoint::SetPoint(int i, const Ccmplx& p, int, int)
{
    if (i >= 0 && i < static_cast<int>(m_pts.size()))
        m_pts[static_cast<size_t>(i)] = p;
}

Ccmplx& SPoint::GetPoint(int i, int)
{
    if (i < 0 || i >= static_cast<int>(m_pts.size())) {
        m_zero = Ccmplx();
        return m_zero;
    }
    return m_pts[static_cast<size_t>(i)];
}

Ccmplx* SPoint::GetPoints(int) { return m_pts.empty() ? nullptr : m_pts.data(); }

int SPoint::GetPointCount(int) const { return static_cast<int>(m_pts.size()); }

void SPoint::SetPoints(const Ccmplx* pts, int n) { m_pts.assign(pts, pts + n); }

int SPoint::GetVertex(int i, Ccmplx out[3], int)
{
    const int n = static_cast<int>(m_pts.size());
    if (n < 3 || i < 0 || i >= n)
        return 0;
    out[0] = m_pts[static_cast<size_t>(i)];
    out[1] = m_pts[static_cast<size_t>((i + 1) % n)];
    out[2] = m_pts[static_cast<size_t>((i + n - 1) % n)];
    return 1;
}

bool SPoint::GetSide(int i, Ccmplx out[2], int)
{
    const int n = static_cast<int>(m_pts.size());
    if (n < 2 || i < 0 || i >= n)
        return false;
    out[0] = m_pts[static_cast<size_t>(i)];
    out[1] = m_pts[static_cast<size_t>((i + 1) % n)];
    return true;
}

void SPoint::Translate(const Ccmplx& v)
{
    for (Ccmplx& p : m_pts)
        p += v;
    RecalcExtent();
}

void SPoint::RecalcExtent()
{
    if (m_pts.empty())
        return;
    m_a = m_b = m_pts.front();
    for (const Ccmplx& p : m_pts) {
        m_a.x = std::min(m_a.x, p.x);
        m_a.y = std::max(m_a.y, p.y);
        m_b.x = std::max(m_b.x, p.x);
        m_b.y = std::min(m_b.y, p.y);
    }
}

int SPoint::SnapToVertex(Ccmplx& p, int)
{
    for (size_t i = 0; i < m_pts.size(); ++i) {
        if (PointsCoincide(p, m_pts[i])) {
            p = m_pts[i];
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<CMyObj*>& Recomputed()
{
    static std::vector<CMyObj*> seen;
    return seen;
}

CMyObj* RecordUpdate(CMyObj* obj)
{
    Recomputed().push_back(obj);
    return obj;
}

CMyObj* ShiftUpdate(CMyObj* obj)
{
    Recomputed().push_back(obj);
    obj->Translate(Ccmplx(1, 0));
    return obj;
}

RoutineScope::~RoutineScope()
{
    for (const auto& [kind, fn] : m_saved)
        RegisterUpdateFunction(kind, fn);
}

void RoutineScope::Set(int kind, UpdateFunction fn)
{
    m_saved.try_emplace(kind, LookupUpdateFunction(kind));
    RegisterUpdateFunction(kind, fn);
}

void SchemesTest::SetUp()
{
    kvltest::MessagesTest::SetUp();
    InitKindTables();
    ResetNamingState();
    ResetObjectNumbers();
    ResetCopyMap();
    Recomputed().clear();
    s_originX = 100;
    s_originY = 100;
    s_scaleX = 10;
    s_scaleY = 10;
    s_unitsPerPixelX = 0.1;
    s_unitsPerPixelY = 0.1;
    s_unitFactor = 1;
    m_doc = std::make_unique<CKorvalineDoc>();
    SetActiveDrawingDoc(m_doc.get());
}

void SchemesTest::TearDown()
{
    SetActiveDrawingDoc(nullptr);
    m_doc.reset();
    SetMovingPointStepper(nullptr);
}

SPoint* SchemesTest::NewObject(int kind, Ccmplx at, int points)
{
    auto* obj = new SPoint(kind, std::vector<Ccmplx>(static_cast<size_t>(points), at));
    for (int i = 1; i < points; ++i)
        obj->m_pts[static_cast<size_t>(i)] = at + Ccmplx(i, i % 2);
    obj->RecalcExtent();
    obj->m_doc = m_doc.get();
    m_doc->AddObject(obj);
    return obj;
}

std::vector<CString> SchemesTest::MessageTexts() const
{
    std::vector<CString> texts;
    for (const auto& record : kvltest::Messages().messages)
        texts.push_back(record.text);
    return texts;
}

CRect SchemesTest::RectOf(CMyObj* obj)
{
    CRect r;
    obj->GetBoundingRect(&r);
    return r;
}

std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn)
{
    std::vector<BYTE> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        fn(ar);
        ar.Close();
    }
    return bytes;
}

} // namespace schemetest
