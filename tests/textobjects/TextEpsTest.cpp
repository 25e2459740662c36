// Texts in an EPS file of the drawing, rendered by Ghostscript: a Greek text
// and a rotated text leave their ink inside their boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <numbers>
#include <type_traits>

#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/UserFolders.h"
#include "objects/Eps.h"
#include "support/DrawingTest.h"
#include "support/Ghostscript.h"
#include "textobjects/TextRotated.h"

namespace fs = std::filesystem;

namespace {

// Writes a drawing with a level and a rotated text to an EPS file, has Ghostscript render it and
// counts the ink in the picture. The fixture prepares the data folder and a sheet of known scale,
// and PicturePixels turns world boxes into pixels of the rendering. This works only while the
// exported area and the sheet keep the sizes that function assumes.
class TextEpsTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CopyShippedTree(CString::FromUtf8(KVL_TEST_SOURCE_DIR "/../data"), GetAppFolder());
        m_folder = fs::path(kvltest::TemporaryDataHome()) / "text-eps";
        fs::create_directories(m_folder);
        ASSERT_TRUE(m_doc->OnNewDocument());
        // 400 x 400 pixels, 40 to the inch, the origin in the middle.
        UseSheet(200, 200, 40, 400, 400, true);
    }
    void TearDown() override
    {
        // These are static members of CEps, so what one export leaves in them would carry over
        // into the next test.
        CEps::s_origin = Ccmplx();
        CEps::s_unitFactor = 1;
        CEps::s_lastColor = RGB(0, 0, 0);
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        DrawingTest::TearDown();
    }
    template <class T>
    T* AddTextOf(T* text, const CString& value, const Ccmplx& a, double w, double h)
    {
        text->m_kind = std::is_same_v<T, CTextRotated> ? kTextRotated : kText;
        text->m_text = value;
        text->m_style.m_size = 20;
        text->m_a = a;
        // World y grows upwards, so the bottom right corner lies at minus h.
        text->m_b = a + Ccmplx(w, -h);
        return AddToDocument(text);
    }
    // The pixels of a world rectangle in the rendering of the area (40, 40)
    // to (360, 360): world (-4, 4) to (4, -4), one pixel a point.
    static CRect PicturePixels(const Ccmplx& topLeft, const Ccmplx& bottomRight)
    {
        // The 320 exported pixels are 8 world units, at 72 points each 576 pixels. The Greek
        // text's corner (-3.5, 3.5) gives x = 0.5 * 72 = 36 and y = 576 - 7.5 * 72 = 36; y is
        // flipped because picture rows run downwards.
        auto x = [](double wx) { return static_cast<int>((wx + 4) * 72); };
        auto y = [](double wy) { return 576 - static_cast<int>((wy + 4) * 72); };
        return CRect(x(topLeft.x), y(topLeft.y), x(bottomRight.x), y(bottomRight.y));
    }

    fs::path m_folder;
};

TEST_F(TextEpsTest, GhostscriptDrawsAGreekAndARotatedTextInsideTheirBoxes)
{
    CTextObj* greek = AddTextOf(new CTextObj, CString("αβγ <b>Ωάς</b>"), {-3.5, 3.5}, 3.5, 1);
    CTextRotated* turned = AddTextOf(new CTextRotated, CString("Στροφή"), {0.5, -1}, 3, 0.8);
    turned->m_angle = std::numbers::pi / 2;
    // The extent depends on the angle just set and is used below as the turned text's box.
    turned->RecalcExtent();

    CEps eps(m_doc.get(), CRect(40, 40, 360, 360));
    ASSERT_TRUE(eps.WriteAll("texts"));
    const std::string output = eps.GetOutput().Bytes();
    EXPECT_NE(output.find(" rotate\n"), std::string::npos);
    const fs::path file = m_folder / "texts.eps";
    {
        // The inner scope closes the stream, so the file is complete before Ghostscript reads it.
        std::ofstream out(file, std::ios::binary);
        out << output;
    }
    const kvltest::GhostscriptPicture picture = kvltest::RenderEpsCropped(file, m_folder / "texts.ppm");
    ASSERT_EQ(picture.exitCode, 0) << picture.messages;
    EXPECT_EQ(picture.messages.find("Error"), std::string::npos) << picture.messages;
    // Confirms the scale of one pixel a point, on which the boxes below rest.
    ASSERT_EQ(picture.image.width(), 576);

    const CRect greekBox = PicturePixels(greek->m_a, greek->m_a + Ccmplx(3.5, -1));
    const CRect turnedBox = PicturePixels(turned->m_extentTopLeft, turned->m_extentBottomRight);
    EXPECT_GT(kvltest::InkWithin(picture.image, greekBox), 200);
    EXPECT_GT(kvltest::InkWithin(picture.image, turnedBox), 150);
    // Turned a quarter, the letters run down the page: their ink is taller
    // than wide.
    int top = turnedBox.bottom;
    // Each bound starts at the opposite edge of the box, so the first pixel with ink sets all
    // four.
    int bottom = turnedBox.top;
    int left = turnedBox.right;
    int right = turnedBox.left;
    for (int y = turnedBox.top; y < turnedBox.bottom; ++y)
        for (int x = turnedBox.left; x < turnedBox.right; ++x)
            if (kvltest::InkWithin(picture.image, CRect(x, y, x + 1, y + 1)) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(bottom - top, 2 * (right - left));
    // Nothing outside the two boxes.
    CRect a = greekBox;
    // Four pixels of margin let strokes overhang a box slightly.
    a.InflateRect(4, 4);
    CRect b = turnedBox;
    b.InflateRect(4, 4);
    const int all = kvltest::InkWithin(picture.image, CRect(0, 0, 576, 576));
    // Ink in both boxes would count twice, so the texts must stay apart for the sums to match.
    EXPECT_EQ(all, kvltest::InkWithin(picture.image, a) + kvltest::InkWithin(picture.image, b));
}

} // namespace
