// The recording context: what it records, and the device-context state rules
// (saved states, objects, origins, clipping, text layout) that it shares with
// every context.
#include <gtest/gtest.h>

#include "platform/RecordingDC.h"

namespace {

using Ops = std::vector<std::string>;

TEST(RecordingDCTest, RecordsCallsWithTheStateInForce)
{
    CRecordingDC dc;
    const CPen red(PS_DASH, 1, RGB(255, 0, 0));
    dc.SelectObject(red);
    dc.SelectObject(CBrush(HS_CROSS, RGB(0, 0, 255)));
    dc.SetROP2(R2_MASKPEN);
    dc.Rectangle(1, 2, 30, 40);
    dc.SetROP2(R2_COPYPEN);
    const POINT pts[] = {{0, 0}, {5, 5}, {9, 0}};
    dc.Polyline(pts, 3);
    dc.TextOut(3, 4, CString("Κύκλος"));

    EXPECT_EQ(dc.Ops(), (Ops{"SelectPen", "SelectBrush", "SetROP2", "Rectangle", "SetROP2", "Polyline",
                             "TextOut", "TextLine"}));
    const auto rect = dc.Find("Rectangle");
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ(rect[0].points, (std::vector<CPoint>{{1, 2}, {30, 40}}));
    EXPECT_EQ(rect[0].pen, red);
    EXPECT_EQ(rect[0].brush.GetHatch(), HS_CROSS);
    EXPECT_EQ(rect[0].rop2, R2_MASKPEN);
    EXPECT_EQ(dc.Find("Polyline")[0].rop2, R2_COPYPEN);
    EXPECT_EQ(dc.Find("Polyline")[0].points.size(), 3u);
    EXPECT_EQ(dc.Find("TextOut")[0].text, CString("Κύκλος"));
    EXPECT_EQ(rect[0].Describe(),
              "Rectangle (1,2) (30,40) pen=1/1/RGB(255,0,0) brush=2/RGB(0,0,255)/hatch4 rop2=9");
    dc.Clear();
    EXPECT_TRUE(dc.records.empty());
}

TEST(RecordingDCTest, PathCallsAreMarkedInPath)
{
    CRecordingDC dc;
    dc.BeginPath();
    dc.MoveTo(0, 0);
    dc.LineTo(10, 0);
    dc.Ellipse(0, 0, 5, 5);
    dc.EndPath();
    dc.StrokeAndFillPath();
    EXPECT_EQ(dc.Ops(), (Ops{"BeginPath", "MoveTo", "LineTo", "Ellipse", "EndPath", "StrokeAndFillPath"}));
    EXPECT_TRUE(dc.Find("Ellipse")[0].inPath);
    EXPECT_FALSE(dc.Find("StrokeAndFillPath")[0].inPath);
    EXPECT_FALSE(dc.CloseFigure()); // no open bracket
    EXPECT_FALSE(dc.EndPath());
}

TEST(RecordingDCTest, SelectObjectReturnsThePreviousAndIgnoresUncreated)
{
    CRecordingDC dc;
    EXPECT_EQ(dc.GetCurrentPen(), CPen::Stock(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush(), CBrush::Stock(WHITE_BRUSH));
    const CPen blue(PS_SOLID, 3, RGB(0, 0, 255));
    EXPECT_EQ(dc.SelectObject(blue), CPen::Stock(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(CPen()), blue); // not created: nothing changes
    EXPECT_EQ(dc.GetCurrentPen(), blue);
    const CBrush old = dc.SelectObject(CBrush::Stock(NULL_BRUSH));
    EXPECT_TRUE(dc.GetCurrentBrush().IsNullBrush());
    dc.SelectObject(old);
    EXPECT_EQ(dc.GetCurrentBrush(), CBrush::Stock(WHITE_BRUSH));
    CFont font;
    font.CreatePointFont(100, "Courier");
    const CFont previous = dc.SelectObject(font);
    EXPECT_EQ(dc.GetCurrentFont().GetFaceName(), CString("Courier"));
    EXPECT_EQ(previous.GetFaceName(), CString("Arial"));
}

TEST(RecordingDCTest, SaveAndRestoreStates)
{
    CRecordingDC dc;
    dc.SelectObject(CPen(PS_DOT, 1, RGB(1, 2, 3)));
    dc.SetTextColor(RGB(9, 9, 9));
    const int first = dc.SaveDC();
    EXPECT_EQ(first, 1);
    dc.SelectObject(CPen::Stock(NULL_PEN));
    dc.SetROP2(R2_NOTXORPEN);
    dc.SetWindowOrg(50, 60);
    dc.MoveTo(7, 8);
    dc.IntersectClipRect(0, 0, 10, 10);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
    EXPECT_FALSE(dc.RestoreDC(2)); // already gone
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetCurrentPen().GetStyle(), PS_DOT);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));
    EXPECT_EQ(dc.GetTextColor(), RGB(9, 9, 9));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 1000, 1000));
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(RecordingDCTest, ModesRefuseUnknownValues)
{
    CRecordingDC dc;
    EXPECT_EQ(dc.SetROP2(0), 0);
    EXPECT_EQ(dc.SetROP2(17), 0);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.SetBkMode(3), 0);
    EXPECT_EQ(dc.SetPolyFillMode(0), 0);
    EXPECT_EQ(dc.SetMapMode(2), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.SetTextAlign(TA_CENTER | TA_BASELINE), TA_LEFT | TA_TOP);
}

TEST(RecordingDCTest, OriginsAndWorldTransformMapPoints)
{
    CRecordingDC dc;
    dc.SetWindowOrg(100, 50);
    dc.SetViewportOrg(10, 20);
    POINT p = {100, 50};
    dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(p), CPoint(10, 20));
    CRect r(110, 60, 120, 70);
    dc.LPtoDP(&r);
    EXPECT_EQ(r, CRect(20, 30, 30, 40));
    dc.DPtoLP(&r);
    EXPECT_EQ(r, CRect(110, 60, 120, 70));
    EXPECT_EQ(dc.OffsetWindowOrg(-100, -50), CPoint(100, 50));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));

    dc.SetGraphicsMode(GM_ADVANCED);
    const XFORM scale = {2, 0, 0, 2, 0, 0};
    const XFORM shift = {1, 0, 0, 1, 5, 0};
    dc.SetWorldTransform(scale);
    dc.ModifyWorldTransform(&shift, MWT_RIGHTMULTIPLY); // scale, then shift
    POINT q = {1, 1};
    dc.LPtoDP(&q);
    EXPECT_EQ(CPoint(q), CPoint(2 + 5 + 10, 2 + 20));
    dc.SetWorldTransform(scale);
    dc.ModifyWorldTransform(&shift, MWT_LEFTMULTIPLY); // shift, then scale
    q = {1, 1};
    dc.LPtoDP(&q);
    EXPECT_EQ(CPoint(q), CPoint(12 + 10, 2 + 20));
    XFORM back{};
    dc.GetWorldTransform(&back);
    EXPECT_EQ(back.eDx, 10.0f);
}

struct ClipCase {
    const char* name;
    void (*apply)(CDC&);
    int kind;
    CRect box;
};

TEST(RecordingDCTest, ClipRegionKindsAndBoxes)
{
    const ClipCase cases[] = {
        {"none", [](CDC&) {}, SIMPLEREGION, {0, 0, 200, 100}},
        {"intersect", [](CDC& dc) { dc.IntersectClipRect(10, 10, 50, 60); }, SIMPLEREGION, {10, 10, 50, 60}},
        {"disjoint",
         [](CDC& dc) {
             dc.IntersectClipRect(0, 0, 10, 10);
             dc.IntersectClipRect(20, 20, 30, 30);
         },
         NULLREGION, {0, 0, 0, 0}},
        {"hole", [](CDC& dc) { dc.ExcludeClipRect(50, 50, 60, 60); }, COMPLEXREGION, {0, 0, 200, 100}},
        {"edge", [](CDC& dc) { dc.ExcludeClipRect(100, 0, 200, 100); }, SIMPLEREGION, {0, 0, 100, 100}},
        {"window origin",
         [](CDC& dc) {
             dc.SetWindowOrg(-5, -5);
             dc.IntersectClipRect(0, 0, 10, 10);
         },
         SIMPLEREGION, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        CRecordingDC dc(200, 100);
        c.apply(dc);
        CRect box;
        EXPECT_EQ(dc.GetClipBox(&box), c.kind) << c.name;
        EXPECT_EQ(box, c.box) << c.name;
    }
    CRecordingDC dc(200, 100);
    dc.ExcludeClipRect(50, 50, 60, 60);
    EXPECT_FALSE(dc.PtVisible(55, 55));
    EXPECT_TRUE(dc.PtVisible(49, 55));
    EXPECT_FALSE(dc.PtVisible(200, 5));
    EXPECT_FALSE(dc.RectVisible(CRect(51, 51, 59, 59)));
    EXPECT_TRUE(dc.RectVisible(CRect(45, 51, 59, 59)));
}

TEST(RecordingDCTest, FixedTextMetric)
{
    CRecordingDC dc;
    EXPECT_EQ(dc.GetTextExtent(CString("abc")), CSize(18, 13)); // default font: 13 high, 6 wide
    CFont big;
    big.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(big);
    EXPECT_EQ(dc.GetTextExtent(CString("Γωνία")), CSize(50, 20));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 20);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST(RecordingDCTest, UpdateCpMovesWithTheText)
{
    CRecordingDC dc;
    dc.MoveTo(10, 10);
    dc.SetTextAlign(TA_UPDATECP);
    dc.TextOut(0, 0, CString("ab"));
    dc.TextOut(0, 0, CString("c"));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(28, 10));
    const auto lines = dc.Find("TextLine");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[0], CPoint(10, 10));
    EXPECT_EQ(lines[1].points[0], CPoint(22, 10));
    dc.SetTextAlign(TA_UPDATECP | TA_RIGHT);
    dc.TextOut(0, 0, CString("c"));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(22, 10));
}

struct LayoutCase {
    const char* name;
    const char* text;
    UINT format;
    std::vector<CPoint> linePoints;
    std::vector<const char*> lineTexts;
    int result;
};

// Characters are 6 wide and lines 13 high; the box is (0, 0, 30, 100).
TEST(RecordingDCTest, DrawTextLayout)
{
    const LayoutCase cases[] = {
        {"one line", "abc", DT_LEFT, {{0, 0}}, {"abc"}, 13},
        {"line breaks", "ab\r\ncd\nef", 0, {{0, 0}, {0, 13}, {0, 26}}, {"ab", "cd", "ef"}, 39},
        {"single line keeps breaks", "ab\ncd", DT_SINGLELINE, {{0, 0}}, {"ab\ncd"}, 13},
        {"word break", "aa bb cc", DT_WORDBREAK, {{0, 0}, {0, 13}}, {"aa bb", "cc"}, 26},
        {"long word stays whole", "abcdefgh ij", DT_WORDBREAK, {{0, 0}, {0, 13}}, {"abcdefgh", "ij"}, 26},
        {"centre", "ab", DT_CENTER, {{9, 0}}, {"ab"}, 13},
        {"right", "ab", DT_RIGHT, {{18, 0}}, {"ab"}, 13},
        {"vertical centre", "ab", DT_SINGLELINE | DT_VCENTER, {{0, 43}}, {"ab"}, 56},
        {"bottom", "ab", DT_SINGLELINE | DT_BOTTOM, {{0, 87}}, {"ab"}, 100},
        {"prefix", "&Open && close", 0, {{0, 0}}, {"Open & close"}, 13},
        {"no prefix", "&Open", DT_NOPREFIX, {{0, 0}}, {"&Open"}, 13},
        {"empty", "", 0, {}, {}, 13},
    };
    for (const auto& c : cases) {
        CRecordingDC dc;
        CRect box(0, 0, 30, 100);
        EXPECT_EQ(dc.DrawText(CString(c.text), &box, c.format), c.result) << c.name;
        const auto lines = dc.Find("TextLine");
        ASSERT_EQ(lines.size(), c.linePoints.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].points[0], c.linePoints[i]) << c.name << " line " << i;
            EXPECT_EQ(lines[i].text, CString(c.lineTexts[i])) << c.name << " line " << i;
        }
        EXPECT_EQ(box, CRect(0, 0, 30, 100)) << c.name; // only DT_CALCRECT changes it
    }
}

TEST(RecordingDCTest, DrawTextCalcRectMeasuresOnly)
{
    CRecordingDC dc;
    CRect box(5, 5, 35, 5);
    EXPECT_EQ(dc.DrawText(CString("aa bb cc dd"), &box, DT_CALCRECT | DT_WORDBREAK), 26);
    EXPECT_EQ(box, CRect(5, 5, 35, 31));
    EXPECT_EQ(dc.Count("TextLine"), 0);
    CRect single(0, 0, 0, 0);
    dc.DrawText("abcdef", 4, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single, CRect(0, 0, 24, 13));
    EXPECT_EQ(dc.DrawText(CString("x"), nullptr, 0), 0);
}

TEST(RecordingDCTest, BlitsAndAreasAreRecorded)
{
    CRecordingDC dc;
    CRecordingDC other;
    EXPECT_FALSE(dc.BitBlt(0, 0, 5, 5, &other, 0, 0, SRCCOPY)); // no picture to copy from
    EXPECT_TRUE(dc.PatBlt(1, 1, 7, 7, DSTINVERT));
    dc.FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    EXPECT_EQ(dc.SetPixel(2000, 2, RGB(1, 1, 1)), CLR_INVALID); // outside the device
    EXPECT_EQ(dc.Ops(), (Ops{"StretchBlt", "PatBlt", "FillSolidRect", "SetPixel"}));
    EXPECT_EQ(dc.Find("PatBlt")[0].value, static_cast<long long>(DSTINVERT));
    EXPECT_EQ(dc.Find("FillSolidRect")[0].points, (std::vector<CPoint>{{0, 0}, {4, 4}}));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1000);
    EXPECT_FALSE(dc.IsPrinting());
    dc.SetPrinting(true);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
}

TEST(RecordingDCTest, ShapeCallsCheckTheirPointCounts)
{
    CRecordingDC dc;
    const POINT pts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    EXPECT_FALSE(dc.Polyline(pts, 1));
    EXPECT_FALSE(dc.Polygon(nullptr, 3));
    EXPECT_FALSE(dc.PolyBezier(pts, 3));
    EXPECT_TRUE(dc.PolyBezier(pts, 4));
    EXPECT_FALSE(dc.PolyBezierTo(pts, 4));
    EXPECT_TRUE(dc.PolyBezierTo(pts, 3));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(2, 2));
    EXPECT_TRUE(dc.PolylineTo(pts, 5));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(4, 4));
    const int counts[] = {3, 2};
    EXPECT_TRUE(dc.PolyPolygon(pts, counts, 2));
    const int bad[] = {3, 1};
    EXPECT_FALSE(dc.PolyPolygon(pts, bad, 2));
}

} // namespace
