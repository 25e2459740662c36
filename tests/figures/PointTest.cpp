// Points: a mark of a fixed size in inches, its record, hit test and
// snapping, the marks drawn, the arrow-key changes of the mark, EPS and
// program text.
#include <gtest/gtest.h>

#include <cmath>

#include "core/KindIds.h"
#include "core/Palette.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "objects/ActiveResolution.h"
#include "objects/DefaultStyles.h"
#include "objects/DrawingBase.h"
#include "objects/Eps.h"
#include "objects/ObjectFactory.h"
#include "platform/KeyState.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"

namespace {

// The tests use the sheet of the fixture, where one unit is 10 pixels and the origin falls on
// pixel (100, 100), with y growing upwards.
class PointTest : public kvltest::FigureTest {
protected:
    // The resolution source, the key source and the two defaults are global state that tests here
    // replace. Without the reset a later test would create points of another size or see a key
    // still held.
    void TearDown() override
    {
        SetActiveResolutionSource(nullptr);
        SetKeyStateSource(nullptr);
        CPointObj::s_defaultMarkKind = kCirclePt;
        CPointObj::s_defaultMarkSize = 0.0415;
        kvltest::FigureTest::TearDown();
    }
    // The object is created from one position and handed to the document. The unchecked cast
    // relies on the factory giving a CPointObj for kPoint.
    CPointObj* AddPoint(const Ccmplx& at)
    {
        return static_cast<CPointObj*>(AddToDocument(CreateObjectOfKind(kPoint, &at, 0)));
    }
};

TEST_F(PointTest, ANewPointTakesTheDefaultsAndItsPixelSizeFromTheResolution)
{
    // Both settings come before AddPoint, because creation reads them: 0.05 inches at 100 dots per
    // inch give a mark of 5 pixels.
    CPointObj::s_defaultMarkSize = 0.05;
    SetActiveResolutionSource([](int* x, int* y) { *x = 100; *y = 100; });
    CPointObj* p = AddPoint({1, 2});
    EXPECT_EQ(p->m_markKind, kCirclePt);
    EXPECT_DOUBLE_EQ(p->m_radius, 0.05);
    EXPECT_EQ(p->m_markPixels, 5);
    EXPECT_EQ(p->m_count, 2);
    // Once the extent is computed point 1 lies 5 pixels (0.5 units) to the
    // right and the box is the mark.
    p->RecalcExtent();
    EXPECT_EQ(p->GetPoint(1), Ccmplx(1.5, 2));
    EXPECT_EQ(p->m_a, Ccmplx(0.5, 2.5));
    EXPECT_EQ(p->m_b, Ccmplx(1.5, 1.5));
    ShapeStyle style;
    p->GetStyle(&style);
    EXPECT_EQ(style.m_brush.lbColor, GetDefaultStyle3()->m_brush.lbColor);
    EXPECT_FALSE(p->IsDegenerate());

    // Printing at 600 dots per inch: the same inches, more pixels.
    SetActiveResolutionSource([](int* x, int* y) { *x = 600; *y = 600; });
    // A new resolution does not reach existing points by itself; this call recomputes the pixels
    // from the inches in m_radius, 600 * 0.05 = 30.
    UpdatePointPixelSizes(m_doc.get());
    EXPECT_EQ(p->m_markPixels, 30);
}

TEST_F(PointTest, RecordAddsTheMarkKindByNameAndLoadingRecomputesThePixels)
{
    CPointObj* p = AddPoint({1, 2});
    p->m_markKind = kCrossPt;
    const std::vector<BYTE> bytes = RecordOf(*p);
    // The circle built from the point lacks the mark kind, so its record is the expected front
    // part of the point's record. The name of the kind follows it as a string.
    CCircleObj circle(*p);
    std::vector<BYTE> expected = RecordOf(circle);
    const std::vector<BYTE> name = kvltest::StringBytes("kCrossPt");
    expected.insert(expected.end(), name.begin(), name.end());
    EXPECT_EQ(bytes, expected);

    // The resolution changes between saving and loading, which shows that the pixels are not taken
    // from the record: 200 * 0.0415 = 8.3, cut to 8.
    SetActiveResolutionSource([](int* x, int* y) { *x = 200; *y = 200; });
    CPointObj back;
    LoadRecord(back, bytes, kCurrentFileVersion);
    EXPECT_EQ(back.m_markKind, kCrossPt);
    EXPECT_EQ(back.m_markPixels, static_cast<int>(200 * 0.0415));
}

TEST_F(PointTest, AnUnknownMarkKindDrawsNothingButIsHitSnappedAndExported)
{
    CPointObj* p = AddPoint({0, 0});
    // The length of the name stays the same, so the rest of the record still reads correctly and
    // the unknown name alone leads to kind -1.
    std::vector<BYTE> bytes = RecordOf(*p);
    // The last bytes are the name "kCirclePt"; make it one no kind has.
    bytes[bytes.size() - 1] = 'X';
    CPointObj back;
    LoadRecord(back, bytes, kCurrentFileVersion);
    EXPECT_EQ(back.m_markKind, -1);
    // This point is not added to the document, but it needs one for the change from units to
    // pixels when it is drawn and hit.
    back.m_doc = m_doc.get();
    const QImage image = kvltest::Paint([&](CDC* dc) { back.Draw(dc); });
    EXPECT_EQ(kvltest::InkCount(image), 0);
    // A hit gives the index of the point, 0, and a miss gives -1.
    EXPECT_EQ(back.HitTest({0, 0}, 0), 0);
    Ccmplx snap(0.1, 0);
    EXPECT_EQ(back.SnapToVertex(snap), 0);
    CEps eps;
    back.WriteEps(&eps);
    // The exported shape is still a circle, recognised by the PostScript operator arc.
    EXPECT_TRUE(eps.m_shapes.Find(CString(" arc ")) >= 0);
}

TEST_F(PointTest, HitTestUsesTheSquareDistanceWithOnePixelMore)
{
    CPointObj* p = AddPoint({0, 0});
    // The pixel size is set directly, which leaves m_radius as it was; RecalcExtent then fits the
    // box to 3 pixels.
    p->m_markPixels = 3;
    p->RecalcExtent();
    struct Case {
        Ccmplx at;
        int hit;
    };
    // Within 3 + 1 pixels (0.4 units) in both coordinates.
    const Case cases[] = {{{0.35, 0.35}, 0}, {{0.39, -0.2}, 0}, {{0.4, 0}, -1}, {{0, -0.45}, -1}, {{1, 1}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(p->HitTest(c.at, 0), c.hit) << c.at.x << ", " << c.at.y;
    int segment = 0;
    // A point has no outline to measure: the distance is the large value 1e10, so that any real
    // outline is nearer, and the segment number becomes 1.
    EXPECT_EQ(p->DistanceToOutline({1, 1}, &segment, nullptr), 1e10);
    EXPECT_EQ(segment, 1);
    // The start value 7 shows that the call writes the index itself. The distance is that of a
    // 3-4-5 triangle.
    int index = 7;
    EXPECT_DOUBLE_EQ(p->DistanceToNearestVertex({3, 4}, &index, nullptr), 5);
    EXPECT_EQ(index, 0);
}

TEST_F(PointTest, SnappingCopiesTheExactCoordinates)
{
    CPointObj* p = AddPoint({1.23456789, -2.5});
    Ccmplx near(1.7, -2.1); // 5 and 4 pixels away: within the identity tolerance of 10
    // On a hit the argument is overwritten with the stored coordinates, so later comparisons with
    // the vertex do not depend on where the mouse was.
    EXPECT_EQ(p->SnapToVertex(near), 0);
    EXPECT_EQ(near, Ccmplx(1.23456789, -2.5));
    // This one is about 18 pixels away, beyond the tolerance, and a miss must leave the argument
    // as it was given.
    Ccmplx far(3, -2.5);
    EXPECT_EQ(p->SnapToVertex(far), -1);
    EXPECT_EQ(far, Ccmplx(3, -2.5));
}

TEST_F(PointTest, MarksAreDrawnByTheirKind)
{
    CPointObj* p = AddPoint({0, 0});
    p->m_markPixels = 4;
    // Red for the pen and blue for the brush let the test tell the filling from the outline and
    // from the arms of a cross.
    p->m_pen.lopnColor = RGB(255, 0, 0);
    p->m_brush.lbColor = RGB(0, 0, 255);
    p->m_pen.lopnWidth.x = 1;
    struct Case {
        int kind;
        int ink; // -1: some, exact otherwise
        bool fillAtCentre;
    };
    // An unfilled kind must not show the brush colour. kNoDraw leaves no pixel at all and kPixel
    // exactly one.
    const Case cases[] = {{kCirclePt, -1, true}, {kCircleCrossPt, -1, true}, {kCrossPt, -1, false},
                          {kNoDraw, 0, false}, {kPixel, 1, false}};
    for (const Case& c : cases) {
        p->m_markKind = c.kind;
        const QImage image = kvltest::Paint([&](CDC* dc) { p->Draw(dc); });
        if (c.ink >= 0)
            EXPECT_EQ(kvltest::InkCount(image), c.ink) << c.kind;
        else
            EXPECT_GT(kvltest::InkCount(image), 0) << c.kind;
        // The pixel tested is one step off the centre (100, 100) in both directions, because the
        // arms of a cross run through the centre row and column and would hide the filling there.
        EXPECT_EQ(image.pixel(101, 101) == qRgb(0, 0, 255), c.fillAtCentre) << c.kind;
    }
    // The cross of kCrossPt: 4 pixels each way and one more.
    p->m_markKind = kCrossPt;
    // The recorded calls give the exact end points, which the painted image does not: from 100 - 4
    // = 96 to 100 + 4 + 1 = 105. LineTo leaves out its last pixel, so the extra one makes both
    // arms equally long.
    CRecordingDC dc;
    p->Draw(&dc);
    const auto moves = dc.Find("MoveTo");
    const auto lines = dc.Find("LineTo");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].points[0], CPoint(96, 100));
    EXPECT_EQ(lines[0].points[0], CPoint(105, 100));
    // Without the frame flag a cross is not drawn.
    p->m_hasFrame = 0;
    EXPECT_EQ(kvltest::InkCount(kvltest::Paint([&](CDC* d) { p->Draw(d); })), 0);
}

TEST_F(PointTest, ANoDrawPointShowsItsHoverButWritesNoEps)
{
    CPointObj* p = AddPoint({0, 0});
    p->m_markKind = kNoDraw;
    // Hovering must stay visible on a point without a mark, or the user could not find it with the
    // mouse. It belongs to the screen, so neither the EPS text nor a printing context shows it.
    p->SetHover(true);
    EXPECT_GT(kvltest::InkCount(kvltest::Paint([&](CDC* dc) { p->Draw(dc); })), 0);
    CEps eps;
    p->WriteEps(&eps);
    EXPECT_TRUE(eps.m_shapes.IsEmpty());
    CRecordingDC printer;
    // The point is still hovered here; the printing flag of the context is what suppresses the
    // ellipse.
    printer.SetPrinting(true);
    p->Draw(&printer);
    EXPECT_EQ(printer.Count("Ellipse"), 0);
}

TEST_F(PointTest, ArrowKeysStepTheFillColourAndThePixelSize)
{
    CPointObj* p = AddPoint({0, 0});
    struct Case {
        const char* what;
        int pixels;
        int key;
        int pixelsAfter;
    };
    // Key 38 grows the mark by one pixel and key 40 shrinks it. A mark of one pixel is left alone
    // in both directions, and shrinking stops at two. The last case has to end at two pixels,
    // because the check after the loop reads that size.
    const Case sizes[] = {
        {"one pixel cannot grow", 1, 38, 1},   {"one pixel cannot shrink", 1, 40, 1},
        {"two pixels grow", 2, 38, 3},          {"two pixels do not shrink", 2, 40, 2},
        {"three pixels shrink to two", 3, 40, 2},
    };
    for (const Case& c : sizes) {
        p->m_markPixels = c.pixels;
        p->AdjustMarkByKey(c.key);
        EXPECT_EQ(p->m_markPixels, c.pixelsAfter) << c.what;
    }
    // A key changes the pixels and the inches together. No resolution source is set here, and the
    // size then corresponds to 96 pixels per inch.
    EXPECT_DOUBLE_EQ(p->m_radius, 2.0 / 96);

    // A colour outside the palette steps to entry 0 (right) or 22 (left).
    p->m_brush.lbColor = RGB(1, 2, 3);
    // The two steps below depend on the colour not being in the palette, so the test stops if it
    // ever is.
    ASSERT_EQ(FindPaletteColor(p->m_brush.lbColor), -1);
    p->AdjustMarkByKey(39);
    EXPECT_EQ(p->m_brush.lbColor, GetPaletteColor(0));
    // The step before left entry 0 in the brush, so the unknown colour is put back before the
    // other direction is tried.
    p->m_brush.lbColor = RGB(1, 2, 3);
    p->AdjustMarkByKey(37);
    EXPECT_EQ(p->m_brush.lbColor, GetPaletteColor(22));
    // Entry 22 is in the palette, so this is an ordinary step to the next entry, 23.
    p->AdjustMarkByKey(39);
    EXPECT_EQ(p->m_brush.lbColor, GetPaletteColor(23));

    // With F7 the change becomes the default.
    SetKeyStateSource([](int key) { return key == 118; });
    p->m_markPixels = 5;
    p->AdjustMarkByKey(38);
    EXPECT_DOUBLE_EQ(CPointObj::s_defaultMarkSize, 6.0 / 96);
}

TEST_F(PointTest, ScalingMovesThePointAndKeepsItsMark)
{
    CPointObj* p = AddPoint({2, 0});
    const double inches = p->m_radius;
    // Scaling by 3 about the origin takes (2, 0) to (6, 0). The size is in inches on the sheet,
    // not in drawing units, so the factor must not reach it.
    p->Scale({0, 0}, 3);
    p->RecalcExtent();
    EXPECT_EQ(p->GetPoint(0), Ccmplx(6, 0));
    EXPECT_DOUBLE_EQ(p->m_radius, inches);
}

// What a repaint tests is the mark at the current scale, before the point is
// drawn: neither a box a file holds nor one fitted at another zoom.
TEST_F(PointTest, TheBoundsAreThoseOfTheMarkAtTheCurrentScale)
{
    CPointObj* p = AddPoint({2, 1});
    p->m_markPixels = 4;
    p->m_pen.lopnWidth.x = 1;
    p->RecalcExtent(); // at 10 pixels a unit
    // The scale becomes 40 pixels a unit after the box was fitted, so m_a and m_b are out of date:
    // the point is now at 100 + 2 * 40 = 180 and 100 - 40 = 60.
    UseSheet(100, 100, 40, 200, 200, true);
    // The mark 4 pixels each way of (180, 60), and 5 more.
    const CRect expected(171, 51, 189, 69);
    CRect bounds;
    EXPECT_EQ(*p->GetBoundingRect(&bounds), expected);

    // A box far from the mark goes through the record, so bounds taken from the loaded corners
    // would fail the comparison.
    p->m_a = {-20, 30};
    p->m_b = {40, -50};
    LoadRecord(*p, RecordOf(*p), kCurrentFileVersion);
    // Loading recomputes the pixels from the inches, 0.0415 * 96 = 3.98, cut to 3, so the size of
    // 4 has to be set again.
    p->m_markPixels = 4;
    EXPECT_EQ(*p->GetBoundingRect(&bounds), expected);
}

// The pen of a mark stays within the bounds whatever its width, a width a
// damaged file gives too.
TEST_F(PointTest, AMarkIsDrawnWithinItsBounds)
{
    CPointObj* p = AddPoint({0, 0});
    p->m_pen.lopnColor = RGB(255, 0, 0);
    struct Case {
        LONG width;
        bool loaded;
    };
    // Negative widths are tried through a record, the way they can arrive from a file; widths up
    // to 100 are also set directly on the object.
    const Case cases[] = {{1, false}, {7, false}, {100, false}, {-1279, true}, {-1, true}, {5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.loaded ? " loaded" : ""));
        p->m_pen.lopnWidth = {c.width, c.width};
        if (c.loaded)
            LoadRecord(*p, RecordOf(*p), kCurrentFileVersion);
        CRect bounds;
        p->GetBoundingRect(&bounds);
        const QImage image = kvltest::Paint([&](CDC* dc) { p->Draw(dc); });
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                outside += kvltest::IsInked(image, x, y) && !bounds.PtInRect(CPoint(x, y)) ? 1 : 0;
        // Without any ink the check for stray pixels would pass for a mark that is not drawn at
        // all.
        EXPECT_GT(kvltest::InkCount(image), 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(PointTest, AFreePointWritesItsPosition)
{
    CPointObj* p = AddPoint({1.5, -2});
    CString name = "A";
    CString text;
    // The position is written with four decimals after the name and the point index 0, and the
    // line ends in CR LF.
    p->WriteCode(nullptr, name, text);
    EXPECT_EQ(text, "  SetPnt( A , 0 , Pnt( 1.5000, -2.0000 ) );\r\n");
}

TEST_F(PointTest, MoveToPlacesAnyObjectByItsFirstPointAndIgnoresNonFiniteTargets)
{
    CPointObj* p = AddPoint({1, 1});
    CPointObj::MoveTo(p, {4, 5});
    EXPECT_EQ(p->GetPoint(0), Ccmplx(4, 5));
    // One coordinate that is not a number rejects the whole move, so the point keeps (4, 5) and no
    // such value enters the drawing.
    CPointObj::MoveTo(p, {std::nan(""), 0});
    EXPECT_EQ(p->GetPoint(0), Ccmplx(4, 5));
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(p));

    const Ccmplx origin;
    CMyObj* segment = AddToDocument(CreateObjectOfKind(kSegment, &origin, 0));
    segment->SetPoint(1, {1, 0});
    // The other points move by the same offset as point 0: from (0, 0) to (2, 2) takes (1, 0) to
    // (3, 2), which keeps the shape.
    CPointObj::MoveTo(segment, {2, 2});
    EXPECT_EQ(segment->GetPoint(1), Ccmplx(3, 2));
}

TEST_F(PointTest, TheDefaultsGoToTheSelectedPoints)
{
    CPointObj* p = AddPoint({0, 0});
    CPointObj* q = AddPoint({1, 0});
    p->Select();
    CPointObj::s_defaultMarkKind = kCrossPt;
    CPointObj::s_defaultMarkSize = 0.1;
    // Changing the statics does not affect existing points; this call copies them to the
    // selection. The pixels follow from 0.1 * 96 = 9.6, cut to 9, and the unselected q keeps its
    // kind.
    ApplyPointDefaultsToSelection(m_doc.get(), false);
    EXPECT_EQ(p->m_markKind, kCrossPt);
    EXPECT_DOUBLE_EQ(p->m_radius, 0.1);
    EXPECT_EQ(p->m_markPixels, 9);
    EXPECT_EQ(q->m_markKind, kCirclePt);

    ShapeStyle thick = *GetDefaultStyle3();
    thick.m_pen.lopnWidth.x = 3;
    // GDI draws dotted pens at a width of one pixel, so a wider pen becomes solid. The record
    // itself keeps PS_DOT, which the second call uses again at width 1.
    thick.m_pen.lopnStyle = PS_DOT;
    ApplyStyleRecord(p, thick, true);
    EXPECT_EQ(p->m_pen.lopnStyle, PS_SOLID);
    thick.m_pen.lopnWidth.x = 1;
    ApplyStyleRecord(p, thick, true);
    EXPECT_EQ(p->m_pen.lopnStyle, PS_DOT);
}

} // namespace
