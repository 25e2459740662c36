// What the figures write into an EPS file: the axes with their ticks and
// labels, the lines of a degenerate conic, and the dash groups of curves
// with several components.
#include <gtest/gtest.h>

#include <string>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Axes.h"
#include "figures/Conic.h"
#include "objects/Eps.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"

namespace {

int Count(const std::string& s, const char* what)
{
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

class FigureEpsTest : public kvltest::FigureTest {
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        // The sheet of the fixture: 200 x 200 pixels, the origin in the
        // middle, 10 pixels per unit; points from the window's lower-left.
        SetSheetMapping(100, 100, 10, 10);
        s_unitsPerPixelX = s_unitsPerPixelY = 0.1;
        s_sheetWidth = s_sheetHeight = 200;
        CEps::s_origin = Ccmplx(-10, -10);
        CEps::s_unitFactor = 1;
        CEps::s_lastColor = RGB(0, 0, 0);
    }
    void TearDown() override
    {
        CEps::s_origin = Ccmplx();
        CEps::s_lastColor = RGB(0, 0, 0);
        FigureTest::TearDown();
    }
};

TEST_F(FigureEpsTest, AxesWriteLinesTicksAndLabelsByTheirKind)
{
    AxesRange range;
    range.ox = range.oy = 100;
    range.sclx = range.scly = 10;
    range.width = range.height = 200;
    range.xL = range.yL = 1;
    range.axesColor = RGB(255, 0, 0);
    for (int kind = 0; kind <= 2; ++kind) {
        range.axesKind = kind;
        CAxes axes(range);
        axes.m_tickLength = 0.5;
        CEps eps;
        CEps::s_lastColor = RGB(0, 0, 0);
        axes.WriteEps(&eps);
        const std::string shapes = eps.m_shapes.ToUtf8();
        const std::string texts = eps.m_texts.ToUtf8();
        if (kind == 0) {
            EXPECT_TRUE(shapes.empty() && texts.empty());
            continue;
        }
        EXPECT_EQ(shapes.rfind(" 1.000000 0.000000 0.000000 setrgbcolor \n 1 penwidth \n newpath \n"
                               "0.0000000000 720.0000000000 moveto\n"
                               "1440.0000000000 720.0000000000 lineto stroke\n"
                               "720.0000000000 1440.0000000000 moveto\n"
                               "720.0000000000 0.0000000000 lineto stroke\n",
                               0),
                  0u)
            << shapes;
        EXPECT_EQ(texts.rfind("/Times-Roman findfont \n 12 scalefont \n setfont \n"
                              " 1.000000 0.000000 0.000000 setrgbcolor \n",
                              0),
                  0u)
            << texts;
        // Ticks every unit from -10 to 10 on both axes, labels but at 0.
        EXPECT_EQ(Count(shapes, "lineto stroke"), kind == 2 ? 2 + 42 : 2);
        EXPECT_EQ(Count(texts, "showline"), kind == 2 ? 40 : 0);
        if (kind == 2) {
            // x = 1: the tick from the axis 5 pixels down; the label half of
            // int(0.9 s) to the left, s / 4 below the axis and s points lower.
            EXPECT_NE(shapes.find("792.0000000000 720.0000000000 moveto\n"
                                  "792.0000000000 684.0000000000 lineto stroke\n"),
                      std::string::npos);
            EXPECT_NE(texts.find("(1) 756.0000000000 686.4000000000 showline \n"), std::string::npos) << texts;
            // y = -1: the label 2 (s / 4) right of the axis.
            EXPECT_NE(texts.find("(-1) 763.2000000000 722.4000000000 showline \n"), std::string::npos) << texts;
        }
    }
}

TEST_F(FigureEpsTest, DegenerateConicWritesItsLinesInsideTheWindow)
{
    const Ccmplx at;
    auto* start = static_cast<CConic*>(AddToDocument(CreateObjectOfKind(kConic, &at, 0)));
    // y = +-x
    const double k[6] = {1, -1, 0, 0, 0, 0};
    CConic* made = start->SetFromCoefficients(k);
    auto* dege = dynamic_cast<CConicDege*>(made);
    ASSERT_NE(dege, nullptr);
    dege->m_pen.lopnStyle = 2;
    CEps eps;
    dege->WriteEps(&eps);
    const std::string shapes = eps.m_shapes.ToUtf8();
    EXPECT_EQ(Count(shapes, " 2  0 \n closedpolygon\n"), 2) << shapes;
    EXPECT_EQ(Count(shapes, "gsave"), Count(shapes, "grestore"));
    // Both lines run corner to corner of the window.
    EXPECT_NE(shapes.find(" 0.0000000000 0.0000000000 \n"), std::string::npos) << shapes;
    EXPECT_NE(shapes.find(" 1440.0000000000 1440.0000000000 \n"), std::string::npos) << shapes;
    EXPECT_NE(shapes.find(" 0.0000000000 1440.0000000000 \n"), std::string::npos) << shapes;
    if (made != start)
        delete made;
}

TEST_F(FigureEpsTest, EveryComponentOfADashedCurveOpensItsGroup)
{
    const Ccmplx at;
    auto* h = static_cast<CConic*>(AddToDocument(CreateObjectOfKind(kHyperbola, &at, 0)));
    h->SetByFociAndPoint({-3, 0}, {3, 0}, {2, 0});
    ASSERT_EQ(h->GetCompoCount(), 2);
    for (int style = 0; style <= 6; ++style) {
        h->m_pen.lopnStyle = static_cast<UINT>(style);
        CEps eps;
        h->WriteEps(&eps);
        const std::string shapes = eps.m_shapes.ToUtf8();
        EXPECT_EQ(Count(shapes, "gsave"), Count(shapes, "grestore")) << style;
        EXPECT_EQ(Count(shapes, "setdash"), style >= 1 && style <= 4 ? 2 : 0) << style;
    }
}

} // namespace
