// Rotated texts: the extent of the turned box, the placement along a line,
// the record, drawing through the turned context, and editing like a text.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "platform/Archive.h"
#include "platform/QtDC.h"
#include "support/ArchiveBytes.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextRotated.h"
#include "view/InPlaceTextEdit.h"

namespace {

using texttest::TextViewTest;

constexpr double kQuarter = std::numbers::pi / 2;

class TextRotatedTest : public TextViewTest {
protected:
    // A rotated text whose shown box runs from a over (w, h), w and h in
    // world units.
    CTextRotated* AddRotated(const Ccmplx& a, double w, double h, double angle)
    {
        CTextObj text;
        text.m_text = "turned";
        text.m_a = a;
        text.m_b = a + (1.0 / s_unitFactor) * Ccmplx(w, -h);
        auto* rotated = new CTextRotated(text);
        rotated->m_angle = angle;
        rotated->RecalcExtent();
        return AddToDocument(rotated);
    }
};

TEST_F(TextRotatedTest, AQuarterTurnOfAWideBoxGivesAHighExtent)
{
    for (bool cm : {false, true}) {
        UseSheet(cm);
        for (double size : {1e-3, 1.0, 250.0, 1e4}) {
            for (const Ccmplx& at : {Ccmplx(0, 0), Ccmplx(-3e3, 8e3)}) {
                SCOPED_TRACE(testing::Message() << "cm " << cm << " size " << size << " at " << at.y);
                CTextRotated* text = AddRotated(at, 2 * size, size, kQuarter);
                const Ccmplx extent = text->m_extentBottomRight - text->m_extentTopLeft;
                EXPECT_NEAR(extent.x, size, 1e-9 * size + 1e-12 * at.Abs());
                EXPECT_NEAR(-extent.y, 2 * size, 1e-9 * size + 1e-12 * at.Abs());
                // The centre of the shown box stays where it was.
                EXPECT_NEAR(text->m_centre.Distance(at + Ccmplx(size, -0.5 * size)), 0, 1e-9 * size + 1e-12 * at.Abs());
                EXPECT_NEAR((0.5 * (text->m_extentTopLeft + text->m_extentBottomRight)).Distance(text->m_centre), 0,
                            1e-9 * size + 1e-12 * at.Abs());
            }
        }
    }
}

TEST_F(TextRotatedTest, UnturnedItsExtentIsTheBoxAndItsScreenBoxTwoPixelsLarger)
{
    CTextRotated* text = AddRotated({-4, 3}, 4, 1, 0);
    EXPECT_NEAR(text->m_extentTopLeft.Distance(Ccmplx(-4, 3)), 0, 1e-12);
    EXPECT_NEAR(text->m_extentBottomRight.Distance(Ccmplx(0, 2)), 0, 1e-12);
    CRect screen;
    text->GetScreenRect(&screen);
    CRect box = TextBoxToDeviceRect(text->m_a, text->m_b);
    box.InflateRect(2);
    EXPECT_EQ(screen, box);

    // Drawn at angle 0 it covers the pixels a plain text covers.
    CTextObj plain(*text);
    plain.m_kind = kText;
    QImage turned(600, 400, QImage::Format_RGB32);
    QImage straight(600, 400, QImage::Format_RGB32);
    turned.fill(Qt::white);
    straight.fill(Qt::white);
    {
        CQtDC a(&turned);
        text->Draw(&a);
        CQtDC b(&straight);
        plain.Draw(&b);
    }
    EXPECT_EQ(turned, straight);
}

TEST_F(TextRotatedTest, AlongALineItLiesBesideTheMiddleUprightOrUpsideDown)
{
    // The shown box is g times the stored one: half its shown height off the
    // line in inches and in centimetres, near the origin and far from it.
    for (bool cm : {false, true}) {
        UseSheet(cm);
        for (const Ccmplx& far : {Ccmplx(0, 0), Ccmplx(-3e3, 8e3)}) {
            for (double size : {1e-3, 1e-2, 1.0, 1e3, 1e4}) {
                SCOPED_TRACE(testing::Message() << "cm " << cm << " size " << size << " at " << far.x);
                const Ccmplx line[2] = {far + size * Ccmplx(-3, 1), far + size * Ccmplx(5, 1)};
                const Ccmplx middle = 0.5 * (line[0] + line[1]);
                const double tolerance = 1e-9 * size + 1e-12 * far.Abs();
                for (int side : {1, 0}) {
                    for (int flip : {1, -1}) {
                        CTextRotated* text = AddRotated(far, 2 * size, 0.5 * size, 0.3);
                        text->AlignToLine(line, side, flip);
                        EXPECT_NEAR(text->m_angle, flip < 0 ? std::numbers::pi : 0, 1e-12);
                        const double expectedY = middle.y + (side < 1 ? -0.25 : 0.25) * size;
                        EXPECT_NEAR(text->m_centre.Distance(Ccmplx(middle.x, expectedY)), 0, tolerance);
                        // Its extent is the shown box, centred there.
                        const Ccmplx extent = text->m_extentBottomRight - text->m_extentTopLeft;
                        EXPECT_NEAR(extent.x, 2 * size, tolerance);
                        EXPECT_NEAR(-extent.y, 0.5 * size, tolerance);
                    }
                }
            }
        }
    }
    // A line going up at 45 degrees turns the text counter-clockwise on the screen.
    const Ccmplx rising[2] = {Ccmplx(0, 0), Ccmplx(1, 1)};
    CTextRotated* text = AddRotated({0, 0}, 2, 1, 0);
    text->AlignToLine(rising, 1, 1);
    EXPECT_NEAR(text->m_angle, -std::numbers::pi / 4, 1e-12);
}

TEST_F(TextRotatedTest, TheRecordKeepsCentreExtentAndAngleAsTheyStand)
{
    CTextRotated* text = AddRotated({1, 2}, 3, 1, 0.7);
    // Stored values that no recomputation would give.
    text->m_centre = Ccmplx(9, 9);
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { text->Serialize(ar); }, m_doc.get());
    std::vector<BYTE> copy = bytes;
    CArchive ar(copy, CArchive::load);
    ar.m_pDocument = m_doc.get();
    CTextRotated back;
    back.Serialize(ar);
    EXPECT_EQ(back.m_centre, Ccmplx(9, 9));
    EXPECT_EQ(back.m_extentTopLeft, text->m_extentTopLeft);
    EXPECT_EQ(back.m_extentBottomRight, text->m_extentBottomRight);
    EXPECT_EQ(back.m_angle, 0.7);
    EXPECT_EQ(back.m_text, CString("turned"));
    EXPECT_EQ(kvltest::Store([&](CArchive& out) { back.Serialize(out); }, m_doc.get()), bytes);
    std::unique_ptr<CMyObj> clone(text->Clone());
    auto* copied = dynamic_cast<CTextRotated*>(clone.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_angle, 0.7);
    EXPECT_EQ(copied->m_kind, kTextRotated);
}

// Non-white pixels outside r.
int InkOutside(const QImage& image, const CRect& r)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!r.PtInRect(CPoint(x, y)) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}

TEST_F(TextRotatedTest, TurnedItDrawsInsideItsExtent)
{
    CTextRotated* text = AddRotated({-3, 4}, 6, 1, kQuarter);
    text->m_style.m_size = 20;
    text->m_style.m_backOn = 1;
    text->m_style.m_backColor = RGB(0, 200, 0);
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CQtDC dc(&image);
        text->Draw(&dc);
    }
    CRect extent;
    text->GetScreenRect(&extent);
    EXPECT_EQ(InkOutside(image, extent), 0);
    // Turned a quarter: the background stands upright through the centre.
    const CPoint centre = WorldToDevicePoint(text->m_centre);
    EXPECT_EQ(image.pixel(centre.x, centre.y - 50) & 0xFFFFFF, 0x00C800u);
    EXPECT_EQ(image.pixel(centre.x + 50, centre.y) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(TextRotatedTest, ADoubleClickEditsItsText)
{
    CTextRotated* text = AddRotated({-3, 2}, 6, 1, 0.2);
    DoubleClick(WorldToDevicePoint(text->m_centre));
    ASSERT_TRUE(IsTextEditRunning());
    EXPECT_EQ(GetEditedTextObject(), text);
    EXPECT_EQ(GetInPlaceEditField()->toPlainText(), QString("turned"));
    EndAnyTextEdit();
    EXPECT_EQ(text->m_text, CString("turned"));
}

} // namespace
