// Pens, brushes and fonts as values, and MulDiv.
#include <gtest/gtest.h>

#include "platform/GdiObjects.h"

namespace {

struct MulDivCase {
    int n, num, den, expected;
};

TEST(GdiObjectsTest, MulDivRoundsHalfAwayFromZero)
{
    const MulDivCase cases[] = {
        {12, 96, 72, 16}, {10, 1, 4, 3}, {-10, 1, 4, -3}, {10, -1, 4, -3}, {9, 1, 4, 2},
        {2000000000, 3, 4, 1500000000}, {7, 1, 0, -1}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {0, 5, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}

TEST(GdiObjectsTest, PensAreCheckedAndCompared)
{
    CPen pen;
    EXPECT_FALSE(pen.IsCreated());
    EXPECT_FALSE(pen.CreatePen(7, 1, 0));
    EXPECT_FALSE(pen.IsCreated());
    EXPECT_TRUE(pen.CreatePen(PS_DASHDOT, 2, RGB(1, 2, 3)));
    LOGPEN lp{};
    ASSERT_TRUE(pen.GetLogPen(&lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASHDOT));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    CPen copy;
    EXPECT_TRUE(copy.CreatePenIndirect(&lp));
    EXPECT_EQ(copy, pen);
    copy.DeleteObject();
    EXPECT_FALSE(copy.IsCreated());
    EXPECT_TRUE(CPen::Stock(NULL_PEN).IsNullPen());
    EXPECT_EQ(CPen::Stock(WHITE_PEN).GetColor(), RGB(255, 255, 255));
}

TEST(GdiObjectsTest, BrushesFromStoredRecords)
{
    struct BrushCase {
        LOGBRUSH record;
        bool ok;
        UINT style;
    };
    const BrushCase cases[] = {
        {{BS_SOLID, RGB(9, 8, 7), 0}, true, BS_SOLID},
        {{BS_NULL, 0, 0}, true, BS_NULL},
        {{BS_HATCHED, RGB(1, 1, 1), HS_DIAGCROSS}, true, BS_HATCHED},
        {{BS_HATCHED, RGB(1, 1, 1), 6}, false, 0},
        {{3, 0, 0}, false, 0}, // pattern brushes are not stored by the system
    };
    for (const auto& c : cases) {
        CBrush b;
        EXPECT_EQ(b.CreateBrushIndirect(&c.record), c.ok);
        EXPECT_EQ(b.IsCreated(), c.ok);
        if (c.ok) {
            EXPECT_EQ(b.GetStyle(), c.style);
            LOGBRUSH back{};
            ASSERT_TRUE(b.GetLogBrush(&back));
            EXPECT_EQ(back.lbHatch, c.record.lbHatch);
        }
    }
    EXPECT_TRUE(CBrush::Stock(HOLLOW_BRUSH).IsNullBrush());
    EXPECT_EQ(CBrush::Stock(LTGRAY_BRUSH).GetColor(), RGB(192, 192, 192));
}

TEST(GdiObjectsTest, FontsKeepTheirDescription)
{
    CFont font;
    EXPECT_FALSE(font.IsCreated());
    ASSERT_TRUE(font.CreateFont(-18, 0, 450, 450, FW_BOLD, 1, 0, 1, GREEK_CHARSET, OUT_STRING_PRECIS,
                                CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, 0, "Times New Roman"));
    LOGFONT lf{};
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -18);
    EXPECT_EQ(lf.lfEscapement, 450);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(font.GetFaceName(), CString("Times New Roman"));
    CFont same;
    same.CreateFontIndirect(&lf);
    EXPECT_EQ(same, font);

    SetFaceName(lf, CString("A face name much longer than thirty-one bytes"));
    EXPECT_EQ(std::string(lf.lfFaceName).size(), 31u);
    SetFaceName(lf, CString("Γραμματοσειρά"));
    EXPECT_EQ(std::string(lf.lfFaceName).size(), 13u); // Windows-1253: a byte a letter

    CFont points;
    LOGFONT tenths{};
    tenths.lfHeight = 240;
    ASSERT_TRUE(points.CreatePointFontIndirect(&tenths));
    EXPECT_EQ(points.LogFont().lfHeight, -32);
}

} // namespace
