/*
 * Sets up a drawing view on a new document with a fixed sheet, so that tests can add figures, send
 * mouse events and read pixels at known places. The tool fixture builds on the view fixture and
 * makes its own tool the current one until teardown. SheetPixel repeats the sheet's origin and
 * scale, so the two must change together.
 */
#include "DrawingViewTest.h"

#include "core/KindIds.h"
#include "figures/Axes.h"
#include "figures/Circle.h"
#include "objects/ObjectFactory.h"

namespace viewtest {

void DrawingViewTest::SetUp()
{
    FigureTest::SetUp();
    ASSERT_TRUE(m_doc->OnNewDocument());
    AxesRange sheet;
    // Origin at pixel (100, 100) and ten pixels to a unit: the 200-pixel sheet spans -10 to 10
    // both ways.
    sheet.ox = 100;
    sheet.oy = 100;
    sheet.sclx = 10;
    sheet.scly = 10;
    sheet.width = 200;
    sheet.height = 200;
    sheet.axesKind = 0;
    m_doc->m_sheet = sheet;
    if (CAxes* axes = m_doc->GetSheetAxes())
        axes->SetRange(sheet);
    m_doc->ComputeWorldWindow();
    m_doc->ActivateSheet();
    m_doc->AddView(&m_view);
    m_view.SetClientSize(260, 240);
}

void DrawingViewTest::TearDown()
{
    m_doc->RemoveView(&m_view);
    FigureTest::TearDown();
}

CMyObj* DrawingViewTest::AddPoint(const Ccmplx& at) { return AddToDocument(CreateObjectOfKind(kPoint, &at, 0)); }

CMyObj* DrawingViewTest::AddSegment(const Ccmplx& a, const Ccmplx& b)
{
    CMyObj* segment = CreateObjectOfKind(kSegment, &a, 0);
    // Creation took only the first end, so the second is set before the extent is recalculated.
    segment->SetPoint(1, b);
    segment->RecalcExtent();
    return AddToDocument(segment);
}

CMyObj* DrawingViewTest::AddCircle(const Ccmplx& centre, double radius)
{
    auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &centre, 0));
    circle->SetRadius(radius);
    return AddToDocument(circle);
}

const QImage& DrawingViewTest::Picture() { return m_view.GetClientImage(); }

void ToolViewTest::SetUp()
{
    DrawingViewTest::SetUp();
    s_currentTool = &m_tool;
}

void ToolViewTest::TearDown()
{
    // The pointer is static and would outlive the fixture's tool.
    s_currentTool = nullptr;
    DrawingViewTest::TearDown();
}

void ToolViewTest::Drag(const CPoint& from, const CPoint& to, UINT flags)
{
    m_view.OnLButtonDown(flags, from);
    m_view.OnMouseMove(flags, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    m_view.OnMouseMove(flags, to);
    m_view.OnLButtonUp(flags, to);
}

void ToolViewTest::Click(const CPoint& at, UINT flags)
{
    m_view.OnLButtonDown(flags, at);
    m_view.OnLButtonUp(flags, at);
}

// {2, 3} gives (120, 70): y is flipped, and the casts drop fractions of a pixel towards zero.
CPoint SheetPixel(const Ccmplx& p)
{
    return CPoint(100 + static_cast<int>(p.x * 10), 100 - static_cast<int>(p.y * 10));
}

bool IsWhite(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

bool IsGrey(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(192, 192, 192); }

} // namespace viewtest
