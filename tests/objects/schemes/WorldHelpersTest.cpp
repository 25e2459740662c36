// World measures of pixels and rectangles under the sheet mapping.
#include "SchemesTestSupport.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "objects/TextStyle.h"

using namespace schemetest;

class WorldHelpersTest : public SchemesTest {};

TEST_F(WorldHelpersTest, InsideTheVisibleRectangleIsStrict)
{
    s_worldCorner1 = Ccmplx(-1, 4);
    s_worldCorner2 = Ccmplx(6, -2);
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {-1, 0, false}, {6, 0, false}, {0, 4, false}, {0, -2, false}, {5.9, 3.9, true},
                 {7, 0, false}};
    for (const auto& c : cases) {
        const double xy[2] = {c.x, c.y};
        EXPECT_EQ(IsInsideWorldRectXY(xy), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(WorldHelpersTest, PixelsBecomeWorldLengthsVectorsAndRectangles)
{
    // Origin (100, 100), 10 pixels per unit.
    double length = 0;
    EXPECT_DOUBLE_EQ(*PixelsToWorldLength(25, &length), 2.5);
    Ccmplx v;
    s_unitFactor = 2.54;
    PixelsToWorldVector(10, 6, &v);
    EXPECT_DOUBLE_EQ(v.x, 2.54);
    EXPECT_DOUBLE_EQ(v.y, 0.6 * 2.54);
    s_unitFactor = 1;

    const CRect r(110, 80, 130, 90);
    Ccmplx topLeft;
    Ccmplx bottomRight;
    RectToWorldCorners(r, topLeft, bottomRight);
    EXPECT_EQ(topLeft, Ccmplx(1, 2));
    EXPECT_EQ(bottomRight, Ccmplx(3, 1));
    // A box over the rectangle keeps its far corner in reduced scale: the
    // world diagonal (2, -1) over the unit factor.
    Ccmplx corner;
    Ccmplx opposite;
    s_unitFactor = 2;
    RectToWorldRect(r, corner, opposite);
    EXPECT_EQ(corner, Ccmplx(1, 2));
    EXPECT_EQ(opposite, Ccmplx(1 + 1, 2 - 0.5));
    // The same corners as a text box made from the rectangle.
    Ccmplx a;
    Ccmplx b;
    for (const double g : {2.54, 1.0}) {
        s_unitFactor = g;
        RectToWorldRect(r, corner, opposite);
        DeviceRectToTextBox(r, a, b);
        EXPECT_EQ(corner, a);
        EXPECT_EQ(opposite, b);
    }
    s_unitFactor = 1;
}
