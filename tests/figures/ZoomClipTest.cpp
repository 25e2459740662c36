// The zoom clip: its ratio, its map and source rectangle, which objects it
// draws again inside its rectangle and how, its record and the document's
// list of zoom clips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/KindIds.h"
#include "figures/Arc.h"
#include "figures/Conic.h"
#include "figures/ProgramCurve.h"
#include "figures/ZoomClip.h"
#include "objects/DrawingBase.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "support/ProgramCurvePlot.h"
#include "core/Cmplx.h"

namespace {


// The sheet: 10 pixels per unit, the world origin at pixel (100, 100).
class ZoomClipTest : public kvltest::FigureTest {
protected:
    // The clip over the world box (2, 8) to (8, 2), magnifying around the
    // world origin.
    CZoomClip* Clip(double ratio)
    {
        const Ccmplx at(2, 8);
        auto* clip = dynamic_cast<CZoomClip*>(CreateObjectOfKind(kZoomClip, &at, 0));
        EXPECT_NE(clip, nullptr);
        const Ccmplx corners[4] = {{2, 8}, {8, 8}, {8, 2}, {2, 2}};
        for (int i = 0; i < 4; ++i)
            clip->SetPoint(i, corners[i]);
        clip->RecalcExtent();
        AddToDocument(clip);
        clip->m_ratio = ratio;
        return clip;
    }
    CMyObj* Shape(int kind, std::initializer_list<Ccmplx> pts)
    {
        CMyObj* obj = CreateObjectOfKind(kind, pts.begin(), 0);
        int i = 0;
        for (const Ccmplx& p : pts)
            obj->SetPoint(i++, p);
        obj->RecalcExtent();
        return AddToDocument(obj);
    }
    static int InkInside(CZoomClip* clip)
    {
        return kvltest::InkCount(kvltest::Paint([&](CDC* dc) { clip->Draw(dc); }));
    }
};

TEST_F(ZoomClipTest, ARatioNearZeroKeepsThePreviousOneAndANegativeOneCountsAsItsSize)
{
    CZoomClip* clip = Clip(2);
    struct Step {
        double ratio;
        double kept;
    };
    const Step steps[] = {{0, 2}, {1e-13, 2}, {-2, 2}, {3, 3}, {-0.5, 0.5}, {std::nan(""), 0.5}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ratio);
        clip->SetZoom(s.ratio, {1, 1});
        EXPECT_DOUBLE_EQ(clip->m_ratio, s.kept);
        EXPECT_EQ(clip->m_centre.x, 1);
    }
}

TEST_F(ZoomClipTest, TheMapSendsTheSourceRectangleOntoTheBox)
{
    CZoomClip* clip = Clip(2);
    Ccmplx t;
    Ccmplx corners[4];
    ASSERT_TRUE(clip->UpdateMapping(&t, corners));
    EXPECT_NEAR(t.Distance({5, 5}), 0, 1e-12);
    const double expected[4][2] = {{-1.5, 1.5}, {1.5, 1.5}, {1.5, -1.5}, {-1.5, -1.5}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(corners[i].x, expected[i][0], 1e-12);
        EXPECT_NEAR(corners[i].y, expected[i][1], 1e-12);
    }
    EXPECT_NEAR(clip->Map({0, 0}).Distance({5, 5}), 0, 1e-12);
    EXPECT_NEAR(clip->Map({1.5, -1.5}).Distance({8, 2}), 0, 1e-12);
}

TEST_F(ZoomClipTest, AClipWithoutAUsableRatioDrawsOnlyItsFrame)
{
    Shape(kCircle, {{0, 0}, {1, 0}});
    CZoomClip* frameOnly = Clip(0);
    const int frame = InkInside(frameOnly);
    EXPECT_GT(frame, 0);
    Ccmplx t(7, 7);
    EXPECT_FALSE(frameOnly->UpdateMapping(&t, nullptr));
    EXPECT_EQ(t.x, 7);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(frameOnly));

    frameOnly->m_ratio = 2;
    EXPECT_GT(InkInside(frameOnly), frame);
}

TEST_F(ZoomClipTest, ANarrowSourceStillSelectsWhatIsWithinTwoPixelsOfTheCentre)
{
    CZoomClip* clip = Clip(1000);
    ASSERT_TRUE(clip->UpdateMapping(nullptr, nullptr));
    const CRect source = clip->SourceDeviceRect();
    EXPECT_EQ(source.Width(), 4);
    EXPECT_EQ(source.Height(), 4);
    CMyObj* near = Shape(kSegment, {{0.1, -3}, {0.1, 3}});
    CMyObj* far = Shape(kSegment, {{1, -3}, {1, 3}});
    EXPECT_TRUE(clip->DrawsInZoom(near, source));
    EXPECT_FALSE(clip->DrawsInZoom(far, source));
    EXPECT_FALSE(clip->DrawsInZoom(clip, source));
}

TEST_F(ZoomClipTest, AnArcIsDrawnAsAnArcAndNotAsItsCircle)
{
    // The upper half of the unit circle about the world origin; magnified
    // twice it is the upper half of the circle of radius 2 about (5, 5).
    const Ccmplx c;
    auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &c, 0));
    ASSERT_NE(arc, nullptr);
    const Ccmplx s(1, 0);
    arc->SetByAngleDirection(c, s, s.RotateAbout(c, kPi));
    arc->SetByMiddleDirection(c, s, s.RotateAbout(c, kPi / 2));
    arc->RecalcExtent();
    AddToDocument(arc);
    CZoomClip* clip = Clip(2);
    const QImage image = kvltest::Paint([&](CDC* dc) { clip->Draw(dc); });
    auto inkedNear = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (kvltest::IsInked(image, x + dx, y + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkedNear(150, 30));  // (5, 7): the top of the arc
    EXPECT_FALSE(inkedNear(150, 70)); // (5, 3): the bottom of its circle
}

// A circle of ordinary size that crosses the border of the zoom, most of
// it inside: the part inside is drawn, wherever the centre lies and at
// every size (the ratio brings each to the same picture).
TEST_F(ZoomClipTest, ACircleCrossingTheBorderShowsItsPartInside)
{
    for (double size : {1e-3, 1.0, 1e2}) {
        for (const Ccmplx& zoomCentre : {Ccmplx(0, 0), size * Ccmplx(-3e2, 7e1)}) {
            SCOPED_TRACE(testing::Message() << size << " " << zoomCentre.x);
            FreshDocument();
            // Magnified 2 / size the circle has radius 2 about (7.4, 5): it
            // leaves the box (2, 8) to (8, 2) across its right side.
            const Ccmplx centre = zoomCentre + size * Ccmplx(1.2, 0);
            Shape(kCircle, {centre, centre + Ccmplx(size, 0)});
            CZoomClip* clip = Clip(2 / size);
            clip->m_centre = zoomCentre;
            clip->m_displayMode = 0;
            const QImage image = kvltest::Paint([&](CDC* dc) { clip->Draw(dc); });
            auto inkedNear = [&](int x, int y) {
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (kvltest::IsInked(image, x + dx, y + dy))
                            return true;
                return false;
            };
            EXPECT_TRUE(inkedNear(154, 50)); // (5.4, 5): the leftmost point
            EXPECT_TRUE(inkedNear(174, 30)); // (7.4, 7): the top
            EXPECT_TRUE(inkedNear(174, 70)); // (7.4, 3): the bottom
            EXPECT_FALSE(inkedNear(162, 50)); // (6.2, 5): inside the circle, not filled
        }
    }
    // Far beyond the device ellipse the magnified circle is the piece of
    // its disc inside the box: here nearly the vertical line x = 7.
    FreshDocument();
    const double radius = 5e4;
    Shape(kCircle, {{1 - radius, 0}, {1, 0}});
    CZoomClip* clip = Clip(2);
    clip->m_displayMode = 0;
    const QImage image = kvltest::Paint([&](CDC* dc) { clip->Draw(dc); });
    EXPECT_TRUE(kvltest::IsInked(image, 170, 50) || kvltest::IsInked(image, 169, 50) ||
                kvltest::IsInked(image, 171, 50));
    EXPECT_FALSE(kvltest::IsInked(image, 160, 50));
    EXPECT_FALSE(kvltest::IsInked(image, 176, 50));
}

// Magnified far enough that one chord of its polyline bows 10 pixels away
// from the conic, the zoom shows the conic itself and not the chord: the
// magnified point of the conic half-way along the chord sits at the
// centre of the box (5, 5), the chord's middle 10 pixels towards the
// conic's centre.
TEST_F(ZoomClipTest, AMagnifiedConicFollowsTheConicAndNotItsChords)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        FreshDocument();
        const Ccmplx centre = size * Ccmplx(-30, 20);
        const double radius = 5 * size;
        const Ccmplx origin;
        auto* conic = dynamic_cast<CConic*>(CreateObjectOfKind(kEllipse, &origin, 0));
        ASSERT_NE(conic, nullptr);
        const double k[6] = {1, 1, 0, -2 * centre.x, -2 * centre.y, centre.Abs() * centre.Abs() - radius * radius};
        ASSERT_EQ(conic->SetFromCoefficients(k), conic);
        AddToDocument(conic);
        ASSERT_GE(conic->GetCompoCount(), 1);
        int n = 0, closed = 0;
        const Ccmplx* pts = conic->GetCompoPoints(0, &n, &closed);
        ASSERT_GE(n, 3);
        const Ccmplx middle = 0.5 * (pts[0] + pts[1]);
        const Ccmplx onConic = centre + radius * centre.UnitDirection(middle);
        const double bow = onConic.Distance(middle);
        ASSERT_GT(bow, 0);
        CZoomClip* clip = Clip(1 / bow);
        clip->m_centre = onConic;
        clip->m_displayMode = 0;
        const QImage image = kvltest::Paint([&](CDC* dc) { clip->Draw(dc); });
        auto inkedNear = [&](const Ccmplx& world) {
            const int x = static_cast<int>(std::lround(100 + 10 * world.x));
            const int y = static_cast<int>(std::lround(100 - 10 * world.y));
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (kvltest::IsInked(image, x + dx, y + dy))
                        return true;
            return false;
        };
        EXPECT_TRUE(inkedNear(clip->Map(onConic)));
        EXPECT_FALSE(inkedNear(clip->Map(middle)));
    }
}

// The same for a function graph: magnified so that one chord of its
// samples bows 10 pixels off the graph, the zoom shows the graph. (The
// graph is sampled only where the sheet shows it, so the sizes stay in
// the fixture's view.)
TEST_F(ZoomClipTest, AMagnifiedFunctionGraphFollowsTheGraphAndNotItsChords)
{
    for (double size : {1e-3, 1.0}) {
        SCOPED_TRACE(size);
        FreshDocument();
        char text[400];
        std::snprintf(text, sizeof text,
                      "double f( double x ) { return %.9g + ( x - %.9g ) * ( x - %.9g ) / %.9g; } "
                      "void s( ) { plot( f, 24, %.9g, %.9g ); return; }",
                      3 * size, 2 * size, 2 * size, size, -size, 5 * size);
        CProgMulPol* graph = PlotProgramCurve(m_doc.get(), "zoomed", text);
        ASSERT_NE(graph, nullptr);
        ASSERT_GE(graph->GetCompoCount(), 1);
        int n = 0, closed = 0;
        const Ccmplx* pts = graph->GetCompoPoints(0, &n, &closed);
        ASSERT_GE(n, 14);
        const Ccmplx middle = 0.5 * (pts[12] + pts[13]); // near the vertex: a flat chord
        const double dx = middle.x - 2 * size;
        const Ccmplx onGraph(middle.x, 3 * size + dx * dx / size);
        const double bow = onGraph.Distance(middle);
        ASSERT_GT(bow, 0);
        CZoomClip* clip = Clip(1 / bow);
        clip->m_centre = onGraph;
        clip->m_displayMode = 0;
        const QImage image = kvltest::Paint([&](CDC* dc) { clip->Draw(dc); });
        auto inkedNear = [&](const Ccmplx& world) {
            const int x = static_cast<int>(std::lround(100 + 10 * world.x));
            const int y = static_cast<int>(std::lround(100 - 10 * world.y));
            for (int ddx = -1; ddx <= 1; ++ddx)
                for (int ddy = -1; ddy <= 1; ++ddy)
                    if (kvltest::IsInked(image, x + ddx, y + ddy))
                        return true;
            return false;
        };
        EXPECT_TRUE(inkedNear(clip->Map(onGraph)));
        EXPECT_FALSE(inkedNear(clip->Map(middle)));
    }
}

TEST_F(ZoomClipTest, ACurveLyingWhollyInsideTheSourceIsDrawn)
{
    const Ccmplx origin;
    auto* conic = dynamic_cast<CConic*>(CreateObjectOfKind(kEllipse, &origin, 0));
    ASSERT_NE(conic, nullptr);
    // x^2 + y^2 = 0.25: well inside the source square of half-size 1.5.
    const double k[6] = {1, 1, 0, 0, 0, -0.25};
    ASSERT_EQ(conic->SetFromCoefficients(k), conic);
    AddToDocument(conic);
    CZoomClip* clip = Clip(2);
    const int with = InkInside(clip);
    conic->SetHidden(true);
    EXPECT_GT(with, InkInside(clip));
}

TEST_F(ZoomClipTest, ItsRecordKeepsRatioCentreAndModeAndEveryCopyJoinsTheList)
{
    CZoomClip* clip = Clip(2.5);
    clip->m_centre = {1, -2};
    clip->m_displayMode = 11;
    EXPECT_NE(m_doc->m_zoomClips.Find(clip), nullptr);

    const Ccmplx at;
    auto* loaded = dynamic_cast<CZoomClip*>(CreateObjectOfKind(kZoomClip, &at, 0));
    ASSERT_NE(loaded, nullptr);
    loaded->m_doc = m_doc.get();
    LoadRecord(*loaded, RecordOf(*clip), kCurrentFileVersion);
    EXPECT_DOUBLE_EQ(loaded->m_ratio, 2.5);
    EXPECT_EQ(loaded->m_centre.y, -2);
    EXPECT_EQ(loaded->m_displayMode, 11u);
    EXPECT_NE(m_doc->m_zoomClips.Find(loaded), nullptr);
    delete loaded;
    EXPECT_EQ(m_doc->m_zoomClips.Find(loaded), nullptr);

    std::unique_ptr<CMyObj> copy(clip->Clone());
    auto* copied = dynamic_cast<CZoomClip*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_DOUBLE_EQ(copied->m_ratio, 2.5);
    EXPECT_NE(m_doc->m_zoomClips.Find(copied), nullptr);
    copy.reset();
    EXPECT_EQ(m_doc->m_zoomClips.GetCount(), 1);
}

} // namespace
