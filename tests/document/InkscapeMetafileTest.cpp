// The metafiles that Save As writes, rendered by Inkscape, and the metafiles
// Inkscape writes, imported as pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "figures/Circle.h"
#include "objects/ObjectFactory.h"
#include "platform/QtDC.h"
#include "shell/PictureBindings.h"
#include "support/Inkscape.h"
#include "support/RecordingView.h"

namespace {

// Dark pixels in the part of the picture given as fractions of its size.
int InkscapeInkIn(const QImage& image, double x0, double y0, double x1, double y1)
{
    int n = 0;
    for (int y = static_cast<int>(y0 * image.height()); y < static_cast<int>(y1 * image.height()); ++y)
        for (int x = static_cast<int>(x0 * image.width()); x < static_cast<int>(x1 * image.width()); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.alpha() > 128 && c.lightness() < 160 ? 1 : 0;
        }
    return n;
}

class InkscapeMetafileTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        BindPictureObjects();
        m_doc->AddView(&m_view);
        UseSheet(200, 150, 20, 400, 300, true);
    }
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        DocumentTest::TearDown();
    }
    kvltest::RecordingView m_view;
};

// A circle in the left half of the sheet: Inkscape's picture has ink around
// it and none in the right half.
TEST_F(InkscapeMetafileTest, TheSheetSavedAsAMetafileRendersWithInkWhereTheObjectsAre)
{
    const Ccmplx centre(-5, 0);
    auto* circle = dynamic_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &centre));
    ASSERT_NE(circle, nullptr);
    circle->SetRadius(3);
    circle->RecalcExtent();
    circle->AddToDocument();
    const std::filesystem::path emf = m_folder / "sheet.emf";
    ASSERT_TRUE(SaveSheetAsMetafile(m_doc.get(), CString(emf.string().c_str())));
    const std::filesystem::path png = m_folder / "sheet.png";
    std::string messages;
    ASSERT_TRUE(kvltest::InkscapeConvert(emf, png, messages)) << messages;
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(static_cast<double>(image.width()) / image.height(), 400.0 / 300.0, 0.05);
    // The circle spans 0.1 to 0.4 of the width and 0.3 to 0.7 of the height.
    EXPECT_GT(InkscapeInkIn(image, 0.08, 0.25, 0.42, 0.75), 20);
    EXPECT_EQ(InkscapeInkIn(image, 0.18, 0.4, 0.32, 0.6), 0); // not filled
    EXPECT_EQ(InkscapeInkIn(image, 0.6, 0.1, 0.95, 0.9), 0);
}

TEST_F(InkscapeMetafileTest, AMetafileInkscapeWritesImportsAsAPicture)
{
    const std::filesystem::path svg = m_folder / "shapes.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
                          "<rect x='10' y='10' width='60' height='80' fill='#000000'/>"
                          "<circle cx='150' cy='50' r='30' fill='#0000ff'/></svg>";
    const std::filesystem::path emf = m_folder / "shapes.emf";
    std::string messages;
    ASSERT_TRUE(kvltest::InkscapeConvert(svg, emf, messages)) << messages;
    CMetaObj* meta = ImportMetafile(CString(emf.string().c_str()));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->m_kind, kPictEMF);
    ASSERT_NE(meta->GetMetafile(), nullptr);
    // Played into a picture of the same proportions: black on the left, blue on the right.
    CMemoryDC dc(400, 200);
    PlayEnhMetaFile(&dc, *meta->GetMetafile(), CRect(0, 0, 400, 200));
    const QImage& image = dc.GetImage();
    EXPECT_LT(image.pixelColor(80, 100).lightness(), 60);
    const QColor blue = image.pixelColor(300, 100);
    EXPECT_GT(blue.blue(), 180);
    EXPECT_LT(blue.red(), 80);
    EXPECT_EQ(image.pixelColor(200, 20), QColor(Qt::white));
}

} // namespace
