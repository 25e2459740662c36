#pragma once
// Fixtures and fakes of the object-model tests: a shape with real points, a
// fake drawing view, a sheet mapping and archive helpers.
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Tolerance.h"
#include "core/cmplxPointArrays.h"
#include "core/cmplxPolyline.h"
#include "document/KorvalineDoc.h"
#include "kinds/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/AutoNames.h"
#include "objects/MyObj.h"
#include "objects/ObjectNumbering.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "shell/ActiveObjects.h"
#include "view/KeyState.h"
#include "view/KorvalineView.h"

namespace objtest {

// A shape whose points are its vertices: the base's box follows the points.
// Hit test: vertex k (1-based) within the pixel tolerance, 0 near the
// outline, -1 elsewhere. Stores its points after the shared record.
class TestShape : public CShapeObj {
    DECLARE_SERIAL(TestShape)

public:
    TestShape() = default;
    TestShape(int kind, std::vector<Ccmplx> points) : m_pts(std::move(points))
    {
        m_kind = kind;
        RecalcExtent();
    }
    TestShape(const TestShape& other) : CShapeObj(other), m_pts(other.m_pts) {}

    CMyObj* Clone() const override { return new TestShape(*this); }
    void Serialize(CArchive& ar) override;
    void SetPoint(int i, const Ccmplx& p, int, int) override
    {
        if (i >= 0 && i < static_cast<int>(m_pts.size()))
            m_pts[static_cast<size_t>(i)] = p;
    }
    Ccmplx& GetPoint(int i, int) override
    {
        if (i < 0 || i >= static_cast<int>(m_pts.size())) {
            m_zero = Ccmplx();
            return m_zero;
        }
        return m_pts[static_cast<size_t>(i)];
    }
    Ccmplx* GetPoints(int) override { return m_pts.data(); }
    int GetPointCount(int) const override { return static_cast<int>(m_pts.size()); }
    void Translate(const Ccmplx& v) override
    {
        for (Ccmplx& p : m_pts)
            p += v;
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

    std::vector<Ccmplx> m_pts;
    int m_component = 0;

private:
    Ccmplx m_zero;
};

// A drawing view that records what the document asks of it.
class FakeView : public CKorvalineView {
public:
    struct Update {
        LPARAM hint;
        CObject* object;
    };
    void OnUpdate(CView*, LPARAM hint, CObject* object) override { updates.push_back({hint, object}); }
    void LPtoDP(CRect& rect) const override { rect.OffsetRect(offset); }
    void InvalidateRect(const CRect* rect, BOOL erase) override
    {
        invalidated.push_back(*rect);
        erased.push_back(erase);
    }
    void ClientToScreen(CPoint* point) const override { point->Offset(screenOffset.x, screenOffset.y); }
    void ChooseCandidate(int x, int y, CObList& candidates, CVec<int>& parts) override
    {
        ++menus;
        menuAt = CPoint(x, y);
        menuCount = candidates.GetCount();
        menuParts = parts.GetCount();
        s_chosenCandidate = choice;
    }

    std::vector<Update> updates;
    std::vector<CRect> invalidated;
    std::vector<BOOL> erased;
    CPoint offset{0, 0};
    CPoint screenOffset{0, 0};
    int choice = 0;
    int menus = 0;
    CPoint menuAt;
    int menuCount = 0;
    int menuParts = 0;
};

// Kinds, a clean naming state and numbering, no active document, and the
// sheet mapping: origin (100, 100) pixels, 10 pixels per unit.
class ObjectsTest : public kvltest::MessagesTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Writes with fn into a memory archive and returns the bytes.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn, CDocument* doc = nullptr);
// The archive string form of text (Windows-1253 bytes).
std::vector<BYTE> StringBytes(const CString& text);
void AppendWord(std::vector<BYTE>& out, WORD w);
void AppendInt(std::vector<BYTE>& out, std::int32_t v);
void AppendDouble(std::vector<BYTE>& out, double v);

} // namespace objtest
