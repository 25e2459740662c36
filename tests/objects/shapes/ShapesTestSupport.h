#pragma once
// Fixtures of the shape tests: a sheet mapping of 10 pixels per unit with the
// origin at (100, 100), default styles refilled from the settings' defaults,
// shapes built from point lists, and archive helpers.
#include <functional>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "core/Cmplx.h"
#include "figures/Circle.h"
#include "figures/Poly.h"
#include "kinds/KindIds.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "platform/Document.h"
#include "view/KorvalineView.h"

namespace shapetest {

class ShapesTest : public kvltest::MessagesTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A shape of class T with the kind and the points; its box fitted.
template <class T>
std::unique_ptr<T> Make(int kind, const std::vector<Ccmplx>& pts)
{
    auto shape = std::make_unique<T>();
    shape->m_kind = kind;
    shape->NewPointArray(static_cast<int>(pts.size()));
    if (!pts.empty())
        shape->SetPoints(pts.data(), static_cast<int>(pts.size()));
    shape->RecalcExtent();
    return shape;
}

std::unique_ptr<CPoly> MakeLine(int kind, const Ccmplx& a, const Ccmplx& b);
std::unique_ptr<CPoly> MakePolyline(const std::vector<Ccmplx>& pts);
std::unique_ptr<CPolyClos> MakePolygon(int kind, const std::vector<Ccmplx>& pts);
// A circle (kind 251): centre, then the point centre + (r, 0).
std::unique_ptr<CCircleObj> MakeCircle(const Ccmplx& centre, double r);
std::unique_ptr<CPointObj> MakePoint(const Ccmplx& at);

std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn);
void AppendWord(std::vector<BYTE>& out, WORD w);
void AppendDword(std::vector<BYTE>& out, DWORD v);
void AppendDouble(std::vector<BYTE>& out, double v);

// A view that records the device rectangles it is asked to repaint.
class RecordingView : public CKorvalineView {
public:
    void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
    void InvalidateRect(const CRect* rect, BOOL erase) override
    {
        invalidated.push_back(*rect);
        erased.push_back(erase);
    }
    std::vector<CRect> invalidated;
    std::vector<BOOL> erased;
    int updates = 0;
};

} // namespace shapetest
