// Texts on paper: while a print job holds the sheet at the printer's scale,
// a text keeps the size it has on the screen relative to the figure, so it
// still fills the box it was fitted into, whatever the sheet's zoom.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "document/MetaObj.h"
#include "figures/Axes.h"
#include "objects/ObjectFactory.h"
#include "objects/ActiveResolution.h"
#include "objects/MarkupText.h"
#include "platform/EnhMetaFile.h"
#include "platform/InfoDC.h"
#include "platform/QtDC.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "view/Resolution.h"
#include "view/ViewPrint.h"

namespace {

using texttest::TextViewTest;

constexpr int kPrinterDpi = 600;

class TextPrintScaleTest : public TextViewTest {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        m_hadResolution = s_resolution != nullptr;
        if (m_hadResolution)
            m_savedResolution = *s_resolution;
        CreateResolution(96, 96, 96);
        s_resolution->SetDeviceResolutionFromDC(nullptr);
    }

    void TearDown() override
    {
        if (IsPrintJobRunning())
            m_view.RestoreSheetAfterPrinting();
        if (m_hadResolution) {
            *s_resolution = m_savedResolution;
        } else {
            delete s_resolution;
            s_resolution = nullptr;
            SetActiveResolutionSource(nullptr);
        }
        TextViewTest::TearDown();
    }

    static CRect Box(CTextObj* text)
    {
        CRect r;
        text->GetScreenRect(&r);
        return r;
    }

    static int FontHeight(const CTextStyle& style)
    {
        CFont font;
        EXPECT_TRUE(CreateStyleFont(font, style));
        return std::abs(font.LogFont().lfHeight);
    }

    // A measurement list too narrow for its texts, which its drawing widens.
    CMyList* AddNarrowList(const Ccmplx& at)
    {
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->AddToDocument();
        list->m_listKind = kVariable;
        list->m_valueKind = kLength;
        list->SetValueFromVnt(CVnt(12.375), 0);
        list->m_text = "|<b>AB</b>| = ";
        list->m_unit = " cm";
        list->m_b = at + Ccmplx(0.01, -1);
        return list;
    }

    // The printer pixels the list spans once drawn in a job from a sheet of
    // scale pixels an inch.
    int PrintedListWidth(CMyList* list, int scale)
    {
        UseSheet(false, scale, 300, 200);
        list->m_b = list->m_a + Ccmplx(0.01, -1);
        CInfoDC printer(kPrinterDpi, kPrinterDpi, 20000, 28000, true);
        int logX = 0, logY = 0, pageWidth = 0, pageHeight = 0;
        EXPECT_GT(m_view.PrepareSheetForPrinter(&printer, &logX, &logY, &pageWidth, &pageHeight), 0);
        CMemoryDC page(4000, 3000, RGB(255, 255, 255));
        page.SetResolution(kPrinterDpi, kPrinterDpi);
        list->Draw(&page);
        CRect r;
        list->GetScreenRect(&r);
        m_view.RestoreSheetAfterPrinting();
        return r.Width();
    }

    bool m_hadResolution = false;
    CResolution m_savedResolution{96, 96, 96};
};

struct PrintSheetCase {
    bool centimetres;
    int scale; // sheet pixels per unit on the screen
    int ox;    // the origin in sheet pixels, far off the page
    int oy;
};

TEST_F(TextPrintScaleTest, ATextKeepsItsSizeRelativeToTheFigureOnPaper)
{
    // From a world unit of 5 pixels to one of 1000: the sheet's pixels per
    // inch run from 13 (as small as a printable sheet of 600 pixels gets) to
    // 2540, the origin far away from the texts.
    const PrintSheetCase cases[] = {
        {true, 5, -400000, 300000}, {false, 20, 300, 200},     {false, 96, -50000, -70000},
        {true, 192, 20000, 90000},  {false, 400, 900000, -5}, {true, 1000, -3000000, 2000000},
    };
    for (const PrintSheetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.centimetres ? " cm" : " in") << ", origin "
                                        << c.ox << ", " << c.oy);
        UseSheet(c.centimetres, c.scale, c.ox, c.oy);
        CTextObj* text = CreateTextObject(&m_view, CString("Ab<sub>1</sub> xyz"), 12, CPoint(100, 80), TRUE);
        ASSERT_NE(text, nullptr);
        const CRect screenBox = Box(text);
        const int screenFont = FontHeight(text->m_style);
        CSize screenText;
        ASSERT_TRUE(MeasureTextInActiveView(text->m_text, text->m_style, true, &screenText));
        const double inch = c.scale * (c.centimetres ? 2.54 : 1.0);

        CInfoDC printer(kPrinterDpi, kPrinterDpi, 20000, 28000, true);
        int logX = 0, logY = 0, pageWidth = 0, pageHeight = 0;
        const double zoom = m_view.PrepareSheetForPrinter(&printer, &logX, &logY, &pageWidth, &pageHeight);
        ASSERT_GT(zoom, 0);
        const CRect paperBox = Box(text);
        const int paperFont = FontHeight(text->m_style);
        CSize paperText;
        ASSERT_TRUE(MeasureTextInActiveView(text->m_text, text->m_style, true, &paperText));
        m_view.RestoreSheetAfterPrinting();

        // The letters are as many inches of the figure on paper as on the
        // screen (up to the rounding of a pixel on either).
        const double paperInch = inch * zoom;
        EXPECT_NEAR(paperFont / paperInch, screenFont / inch, 1.0 / paperInch + 1.0 / inch);
        // And so the text still fills its box as it did: it neither spills
        // out of it nor shrinks inside it (up to a tenth, and the pixel a
        // box of few printer pixels rounds).
        EXPECT_NEAR(static_cast<double>(paperText.cy) / paperBox.Height(),
                    static_cast<double>(screenText.cy) / screenBox.Height(), 0.1 + 1.5 / paperBox.Height());
        EXPECT_NEAR(static_cast<double>(paperText.cx) / paperBox.Width(),
                    static_cast<double>(screenText.cx) / screenBox.Width(), 0.1 + 1.5 / paperBox.Width());
        EXPECT_EQ(Box(text), screenBox);
        EXPECT_EQ(FontHeight(text->m_style), screenFont);
    }
}

TEST_F(TextPrintScaleTest, AListPrintedAgainFromAnotherZoomMeasuresItsTextsAgain)
{
    // Two jobs on one printer from sheets of other zooms: the same device,
    // fonts of other heights. The list drawn in both widens in the second
    // as one drawn there first does.
    CMyList* printedTwice = AddNarrowList({1, 1});
    const int first = PrintedListWidth(printedTwice, 192);
    const int again = PrintedListWidth(printedTwice, 96);
    CMyList* fresh = AddNarrowList({1, 1});
    EXPECT_EQ(again, PrintedListWidth(fresh, 96));
    EXPECT_GT(again, first);
}

TEST_F(TextPrintScaleTest, StyleFontsTakeTheScaledSymbolSizeOnlyWhileTheOutputDeviceIsInForce)
{
    CTextStyle style;
    style.m_size = 12;
    // Screen work: the screen's resolution, whatever the last job left.
    s_resolution->SetCurrentSymbolSize(192);
    EXPECT_EQ(FontHeight(style), MulDiv(12, s_resolution->m_viewY, 72));
    // A 600-dpi job on a sheet of 192 screen pixels an inch: 600 x 96 / 192.
    s_resolution->SetResolutionPair(kPrinterDpi, kPrinterDpi, false);
    int scaled = 0;
    ASSERT_EQ(s_resolution->GetScaledSymbolSize(&scaled), 300);
    EXPECT_EQ(FontHeight(style), MulDiv(12, 300, 72));
    // The point fonts of the axes keep the device's resolution outside a
    // metafile, and take the scaled size inside one.
    CFont point;
    ASSERT_TRUE(CreateScaledPointFont(point, 12, CString("Arial")));
    EXPECT_NEAR(std::abs(point.LogFont().lfHeight), 12.0 * kPrinterDpi / 72, 1.0);
    s_resolution->m_bMetafile = true;
    CFont inMetafile;
    ASSERT_TRUE(CreateScaledPointFont(inMetafile, 12, CString("Arial")));
    EXPECT_NEAR(std::abs(inMetafile.LogFont().lfHeight), 12.0 * 300 / 72, 1.0);
    s_resolution->m_bMetafile = false;
    s_resolution->SetDeviceResolutionFromDC(nullptr);
    EXPECT_EQ(FontHeight(style), MulDiv(12, s_resolution->m_viewY, 72));
}

// The heights of the fonts a metafile creates (its EMR_EXTCREATEFONTINDIRECTW
// records: the type, the size, the font's slot, then the LOGFONT, whose
// first field is the height), in the order they are made.
std::vector<int> MetafileFontHeights(const CEnhMetaFile& metafile)
{
    constexpr DWORD kCreateFontRecord = 82;
    const std::vector<BYTE>& bytes = metafile.Bytes();
    std::vector<int> heights;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        DWORD type = 0;
        DWORD size = 0;
        std::memcpy(&type, &bytes[at], 4);
        std::memcpy(&size, &bytes[at + 4], 4);
        if (size < 8 || size > bytes.size() - at)
            break;
        if (type == kCreateFontRecord && size >= 16) {
            std::int32_t height = 0;
            std::memcpy(&height, &bytes[at + 12], 4);
            heights.push_back(height);
        }
        at += size;
    }
    return heights;
}

TEST_F(TextPrintScaleTest, TheAxesNumbersInAMetafileTakeTheResolutionItIsRecordedAt)
{
    auto* axes = dynamic_cast<CAxes*>(m_doc->m_objects.GetHead());
    ASSERT_NE(axes, nullptr);
    // Axes with their numbers, drawn in the axes' point font.
    axes->m_range.axesKind = 2;
    // What a 600-dpi job on a sheet of 96 screen pixels an inch leaves: the
    // screen in force again, the printer's pair and that size kept.
    s_resolution->SetResolutionPair(kPrinterDpi, kPrinterDpi, false);
    s_resolution->SetCurrentSymbolSize(96);
    s_resolution->SetDeviceResolutionFromDC(nullptr);
    const int screenY = s_resolution->m_viewY;
    // The metafile of the picture tool, recorded for a 300-dpi device, and
    // that of an exported sheet, recorded at 96.
    for (int dpi : {300, 0}) {
        SCOPED_TRACE(dpi);
        CInfoDC device(dpi, dpi, 5000, 7000, false);
        CObList objects;
        objects.AddTail(axes);
        const std::unique_ptr<CEnhMetaFile> metafile =
            RenderToMetafile(m_doc.get(), dpi > 0 ? &device : nullptr, objects, CRect(0, 0, 600, 400));
        ASSERT_NE(metafile, nullptr);
        const std::vector<int> heights = MetafileFontHeights(*metafile);
        ASSERT_FALSE(heights.empty());
        const int recordedAt = dpi > 0 ? dpi : 96;
        for (int height : heights)
            EXPECT_NEAR(std::abs(height), axes->m_fontSize * recordedAt / 72.0, 1.0);
        // Only for the time of the rendering.
        EXPECT_FALSE(s_resolution->m_bMetafile);
        EXPECT_EQ(s_resolution->m_outY, kPrinterDpi);
        EXPECT_EQ(s_resolution->m_currentSize, 96);
        CFont screen;
        ASSERT_TRUE(CreateScaledPointFont(screen, 12, CString("Arial")));
        EXPECT_NEAR(std::abs(screen.LogFont().lfHeight), 12.0 * screenY / 72, 1.0);
    }
}

} // namespace
