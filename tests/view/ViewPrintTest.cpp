// Printing of the drawing view: the switch of the sheet, the resolution, the
// point marks and the solid pens to the printer and back, the page count,
// and pages printed through the Qt printer into PDF files that Ghostscript
// counts and renders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "DrawingViewTest.h"
#include "TestSupport.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "figures/Point.h"
#include "objects/ActiveResolution.h"
#include "objects/ShapeObj.h"
#include "platform/InfoDC.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/RecordingDC.h"
#include "platform/StringIds.h"
#include "view/PrintPageGrid.h"
#include "view/Resolution.h"
#include "view/ViewPrint.h"

namespace {

// A sheet as UseSheet takes it: width and height in sheet pixels, scale in pixels per unit. {200,
// 100, 10, true} is therefore 20 x 10 inches, and a printer of 44 dots per inch shows it at zoom
// 44 / 10 = 4.4.
struct Sheet {
    int width;
    int height;
    int scale; // pixels per unit
    // When false the unit is the centimetre and the zoom has to go through 2.54: 19 pixels per
    // unit are 48.26 per inch, so a printer of 48 dots per inch gives a zoom just below 1, and 192
    // pixels still fit a page of 192.
    bool inches;
};

// The pages of a PDF file as Ghostscript renders them at dpi.
std::vector<QImage> RenderPdf(const QString& pdf, const QString& folder, int dpi)
{
    // Ghostscript does not create the folder of its output files, so it has to exist before the
    // start.
    QDir(folder).mkpath(".");
    QProcess gs;
    // Merged, so that readAll below also brings what gs writes to its error channel into the
    // failure message.
    gs.setProcessChannelMode(QProcess::MergedChannels);
    // The %03d makes gs write one file per page, page001.png onwards. The zeros in front keep the
    // order of names equal to the order of pages.
    gs.start("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=png16m", QString("-r%1").arg(dpi),
                    "-sOutputFile=" + folder + "/page%03d.png", pdf});
    std::vector<QImage> pages;
    // The exit code means something only once the process has started and finished, hence the
    // order of the tests. A failure is recorded without stopping the test, and the empty result
    // then fails the caller's page count too.
    if (!gs.waitForStarted(30000) || !gs.waitForFinished(120000) || gs.exitCode() != 0) {
        ADD_FAILURE() << "gs: " << gs.readAll().toStdString();
        return pages;
    }
    const QStringList files = QDir(folder).entryList({"page*.png"}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.emplace_back(folder + "/" + file);
    return pages;
}

// Ink is a pixel dark in all three channels, so the pale edge of a smoothed line does not count,
// nor does a pure colour such as (255, 0, 0). The position must lie inside the image.
bool IsInk(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() < 160 && c.green() < 160 && c.blue() < 160;
}

// The tests change state that outlives them: the resolution in s_resolution, the application's
// printer and the message list. SetUp saves or clears it and TearDown puts it back, so that the
// order of the tests does not matter.
class ViewPrintTest : public viewtest::DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        kvltest::Messages().Clear();
        // Saved by value before CreateResolution, so that TearDown can write the old values back
        // into whatever object s_resolution points to by then.
        m_hadResolution = s_resolution != nullptr;
        if (m_hadResolution)
            m_savedResolution = *s_resolution;
        CreateResolution(96, 96, 96);
        s_resolution->SetDeviceResolutionFromDC(nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, so no test prints into a
        // missing folder; TearDown still runs.
        ASSERT_TRUE(m_folder.isValid());
    }

    void TearDown() override
    {
        // An empty file name puts the printer back to having no settings. Otherwise it would keep
        // a path in m_folder, which is removed with the fixture.
        GetAppPrinter().SetOutputFile("");
        if (m_hadResolution) {
            *s_resolution = m_savedResolution;
        } else {
            // There was no resolution before this test, so the one made in SetUp goes, and both
            // the pointer and the active source are cleared along with it.
            delete s_resolution;
            s_resolution = nullptr;
            SetActiveResolutionSource(nullptr);
        }
        DrawingViewTest::TearDown();
    }

    // Puts the origin in the middle of the sheet, halves rounded down: {200, 100, 10, true} has it
    // at (100, 50), and the point (1, 1) falls on sheet pixel (110, 40). The range goes to the
    // document and to its axes, and only then are the world window and the active sheet brought up
    // to date from it.
    void UseSheet(const Sheet& s)
    {
        AxesRange sheet;
        sheet.width = s.width;
        sheet.height = s.height;
        sheet.ox = s.width / 2;
        sheet.oy = s.height / 2;
        sheet.sclx = s.scale;
        sheet.scly = s.scale;
        sheet.bInch = s.inches ? 1 : 0;
        sheet.axesKind = 0;
        m_doc->m_sheet = sheet;
        if (CAxes* axes = m_doc->GetSheetAxes())
            axes->SetRange(sheet);
        m_doc->ComputeWorldWindow();
        m_doc->ActivateSheet();
    }

    // The application's printer writes a PDF file of paper inches at dpi,
    // printable inside margins of that many inches.
    QString PrintToPdf(const char* name, double widthInches, double heightInches, int dpi, double margins = 0)
    {
        // Only the settings are made here; the file appears when a job runs. Paper of 4 x 3 inches
        // at 96 dots per inch gives pages of 384 x 288 pixels.
        const QString path = m_folder.filePath(name);
        GetAppPrinter().SetOutputFile(path.toUtf8().constData());
        GetAppPrinter().SetPaper(widthInches, heightInches, dpi, margins);
        return path;
    }

    // Sets both parts of the pen width, since a print job widens x and y alike and the tests
    // compare both.
    CShapeObj* Segment(const Ccmplx& a, const Ccmplx& b, int style, int width)
    {
        auto* shape = dynamic_cast<CShapeObj*>(AddSegment(a, b));
        shape->m_pen.lopnStyle = style;
        shape->m_pen.lopnWidth = {width, width};
        return shape;
    }

    // gtest builds a new fixture for each test, so the PDF files of one test are never seen by
    // another.
    QTemporaryDir m_folder;
    bool m_hadResolution = false;
    CResolution m_savedResolution{96, 96, 96};
};

TEST_F(ViewPrintTest, AJobRunsAtPrinterScaleAndGivesEverythingBack)
{
    UseSheet({200, 100, 10, true});
    CShapeObj* solid = Segment({-5, 0}, {5, 0}, PS_SOLID, 2);
    CShapeObj* dashed = Segment({-5, 1}, {5, 1}, PS_DASH, 1);
    auto* point = dynamic_cast<CPointObj*>(AddPoint({1, 1}));
    ASSERT_NE(point, nullptr);
    point->UpdatePixelSize();
    // The mark size is worked out at the screen resolution first, so that screenMark is a true
    // value to compare with after the job.
    const int screenMark = point->m_markPixels;
    const AxesRange screenSheet = m_doc->m_sheet;

    // 44 dots per inch over 10 sheet pixels per inch: zoom 4.4, pens times 4.
    CInfoDC printer(44, 44, 400, 300, true);
    CPrintInfo info;
    ASSERT_TRUE(m_view.OnBeginPrinting(&printer, &info));
    EXPECT_DOUBLE_EQ(s_printZoom, 4.4);
    EXPECT_TRUE(IsPrintJobRunning());
    EXPECT_EQ(m_doc->m_sheet.width, 880);
    EXPECT_EQ(m_doc->m_sheet.height, 440);
    EXPECT_EQ(m_doc->m_sheet.sclx, 44);
    EXPECT_EQ(m_doc->m_sheet.ox, 440);
    EXPECT_EQ(s_sheetWidth, 880);
    EXPECT_TRUE(s_resolution->IsOutputMode());
    EXPECT_EQ(GetActiveResolutionX(), 44);
    // The mark follows the printer's 44 pixels per unit, cut down to a whole number, and not the
    // screen size times the zoom.
    EXPECT_EQ(point->m_markPixels, static_cast<int>(point->m_radius * 44));
    // The zoom 4.4 rounds to 4, so a width of 2 becomes 8.
    EXPECT_EQ(solid->m_pen.lopnWidth.x, 8);
    EXPECT_EQ(solid->m_pen.lopnWidth.y, 8);
    // Only solid pens widen. A dashed Windows pen wider than one pixel would be drawn solid.
    EXPECT_EQ(dashed->m_pen.lopnWidth.x, 1);
    EXPECT_EQ(info.GetMaxPage(), 6U); // 880 x 440 over 400 x 300: 3 columns, 2 rows

    m_view.OnEndPrinting(&printer, &info);
    // A zoom of 0 is the sign that no job is running.
    EXPECT_EQ(s_printZoom, 0);
    EXPECT_FALSE(IsPrintJobRunning());
    EXPECT_EQ(m_doc->m_sheet.width, screenSheet.width);
    EXPECT_EQ(m_doc->m_sheet.sclx, screenSheet.sclx);
    EXPECT_EQ(m_doc->m_sheet.ox, screenSheet.ox);
    EXPECT_EQ(s_sheetWidth, 200);
    EXPECT_FALSE(s_resolution->IsOutputMode());
    EXPECT_EQ(point->m_markPixels, screenMark);
    EXPECT_EQ(solid->m_pen.lopnWidth.x, 2);
    EXPECT_EQ(dashed->m_pen.lopnWidth.x, 1);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(ViewPrintTest, PagesDrawTheVisibleObjectsOfTheirTileWithoutMarksOrHighlight)
{
    UseSheet({1000, 500, 10, true}); // at 10 dots per inch, 3 x 2 pages of 400 x 300
    CShapeObj* segment = Segment({-40, 20}, {-30, 20}, PS_SOLID, 1); // sheet (100, 50) to (200, 50)
    // Selected and hovered before the job begins, so that marks or a highlight would reach the
    // pages if printing drew as the screen does.
    m_doc->SelectObject(segment);
    segment->SetHover(true);
    CInfoDC info(10, 10, 400, 300, true);
    CPrintInfo pages;
    ASSERT_TRUE(m_view.OnBeginPrinting(&info, &pages));
    ASSERT_EQ(pages.GetMaxPage(), 6U);
    struct Case {
        UINT page;
        CPoint viewport;
    };
    // Pages are numbered row by row over 3 columns. Page 6 has index 5: column 5 % 3 = 2 and row 5
    // / 3 = 1, hence the origin (-2 * 400, -1 * 300).
    const Case cases[] = {{1, {0, 0}}, {3, {-800, 0}}, {4, {0, -300}}, {6, {-800, -300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CRecordingDC dc(400, 300);
        dc.SetPrinting(true);
        pages.m_nCurPage = c.page;
        m_view.OnPrint(&dc, &pages);
        EXPECT_EQ(dc.GetViewportOrg(), c.viewport);
        // The segment lies on page 1 alone, yet its lines are recorded for the other pages too:
        // the shifted origin decides what shows on a page, and objects are not sorted out by tile.
        EXPECT_GT(dc.Count("LineTo"), 0);
        EXPECT_EQ(dc.Count("PatBlt"), 0);
    }
    // Hidden in the middle of the job: visibility is read when a page is drawn, not when the job
    // begins. The count of 0 also shows that the lines counted above were the segment's.
    segment->m_attr[0] = 1; // hidden
    CRecordingDC dc(400, 300);
    dc.SetPrinting(true);
    m_view.OnPrint(&dc, &pages);
    EXPECT_EQ(dc.Count("LineTo"), 0);
    m_view.OnEndPrinting(&info, &pages);
}

TEST_F(ViewPrintTest, TheScreenStateIsTakenOnceAndGivenBackOnce)
{
    UseSheet({200, 100, 10, true});
    // A restoration without a job leaves the sheet as it is.
    m_doc->m_sheet.width = 300;
    m_view.RestoreSheetAfterPrinting();
    EXPECT_EQ(m_doc->m_sheet.width, 300);
    UseSheet({200, 100, 10, true});

    CInfoDC printer(20, 20, 400, 300, true);
    int logX = 0, logY = 0, pageWidth = 0, pageHeight = 0;
    // Called directly, without the rest of a job. The result is the zoom, 20 / 10 = 2, and 0
    // stands for a refusal.
    EXPECT_DOUBLE_EQ(m_view.PrepareSheetForPrinter(&printer, &logX, &logY, &pageWidth, &pageHeight), 2.0);
    EXPECT_EQ(m_doc->m_sheet.width, 400);
    // A second preparation while the first holds would scale again and
    // lose the screen sheet: it is refused.
    EXPECT_EQ(m_view.PrepareSheetForPrinter(&printer, &logX, &logY, &pageWidth, &pageHeight), 0);
    EXPECT_EQ(m_doc->m_sheet.width, 400);
    m_view.RestoreSheetAfterPrinting();
    EXPECT_EQ(m_doc->m_sheet.width, 200);
    // The first restoration used up the saved state, so this one has nothing to give back and
    // leaves the sheet alone.
    m_view.RestoreSheetAfterPrinting();
    EXPECT_EQ(m_doc->m_sheet.width, 200);
    EXPECT_FALSE(IsPrintJobRunning());
}

// The factor k is the zoom rounded to a whole number. Below 0.5 it would be 0 and wipe out the
// width, so such a zoom leaves the pens as they are.
TEST_F(ViewPrintTest, SolidPensWidenByTheRoundedZoomAndComeBackExactly)
{
    struct Case {
        double zoom;
        int width;
        int widened;
    };
    const Case cases[] = {
        {0.4, 3, 3},                    // below 0.5: untouched
        {0.5, 3, 3},                    // k = 1
        {1.6, 3, 6},                    // k = 2
        {4.4, 3, 12},                   // k = 4
        {600.0, 1 << 30, 2147483647},   // held at the largest width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        CShapeObj* solid = Segment({-5, 0}, {5, 0}, PS_SOLID, c.width);
        CShapeObj* dotted = Segment({-5, 2}, {5, 2}, PS_DOT, 1);
        m_view.ScalePenWidths(c.zoom, true);
        EXPECT_EQ(solid->m_pen.lopnWidth.x, c.widened);
        EXPECT_EQ(dotted->m_pen.lopnWidth.x, 1);
        // The old width cannot come from dividing: in the last case 2147483647 / 600 is about
        // 3579139, far from 1 << 30. It has to be the width kept from before the widening.
        m_view.ScalePenWidths(c.zoom, false);
        EXPECT_EQ(solid->m_pen.lopnWidth.x, c.width);
        EXPECT_EQ(solid->m_pen.lopnWidth.y, c.width);
        // Both go before the next case, so that each zoom meets only the pens of its own case.
        m_doc->DeleteObject(solid);
        m_doc->DeleteObject(dotted);
    }
}

TEST_F(ViewPrintTest, ASheetTooLargeForThePrinterCancelsTheJobWithNothingSwitched)
{
    UseSheet({4000, 100, 10, true}); // at 600 dpi: 240000 pixels wide
    CShapeObj* solid = Segment({-5, 0}, {5, 0}, PS_SOLID, 2);
    auto* point = dynamic_cast<CPointObj*>(AddPoint({1, 1}));
    point->UpdatePixelSize();
    const int screenMark = point->m_markPixels;
    const QString pdf = PrintToPdf("large.pdf", 4, 3, 600);

    m_view.OnPrintCommand(kPrintDirectCommand);

    ASSERT_FALSE(kvltest::Messages().messages.empty());
    EXPECT_EQ(kvltest::Messages().messages.front().text, LoadResString(880));
    // The refusal comes before the printer has opened its file, so not even an empty PDF is left
    // behind.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(IsPrintJobRunning());
    EXPECT_EQ(s_printZoom, 0);
    EXPECT_EQ(m_doc->m_sheet.width, 4000);
    EXPECT_EQ(m_doc->m_sheet.sclx, 10);
    EXPECT_FALSE(s_resolution->IsOutputMode());
    EXPECT_EQ(point->m_markPixels, screenMark);
    EXPECT_EQ(solid->m_pen.lopnWidth.x, 2);
    int pages = 0, sheetWidth = 0, sheetHeight = 0, pageWidth = 0, pageHeight = 0;
    // The page grid refuses the same sheet, so a caller gets no page count for a job that could
    // not run.
    EXPECT_FALSE(m_view.GetPrintPageGrid(&pages, &sheetWidth, &sheetHeight, &pageWidth, &pageHeight));

    // The next job, on a sheet that fits, runs.
    UseSheet({200, 100, 10, true});
    // The message of the refused job is still in the list and would fail the check for an empty
    // one.
    kvltest::Messages().Clear();
    m_view.OnPrintCommand(kPrintDirectCommand);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(ViewPrintTest, PrintingFailuresAreReportedAndLeaveTheScreenState)
{
    UseSheet({200, 100, 10, true});
    struct Case {
        const char* what;
        // An absent name becomes the empty file name below, which the printer takes as having no
        // settings. That is a different failure from a path that cannot be opened, and has its own
        // message.
        std::optional<const char*> file; // none: no printer settings at all
        UINT message;
    };
    const Case cases[] = {
        {"no settings", std::nullopt, kNoPrinterText},
        {"unwritable file", "/nonexistent-folder/drawing.pdf", kPrintFailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvltest::Messages().Clear();
        GetAppPrinter().SetOutputFile(c.file.value_or(""));
        GetAppPrinter().SetPaper(4, 3, 96);
        m_view.OnPrintCommand(kPrintDirectCommand);
        ASSERT_EQ(kvltest::Messages().messages.size(), 1U);
        const std::string text = kvltest::Messages().messages.front().text.ToUtf8();
        const std::string expected = LoadResString(c.message).ToUtf8();
        // Compared only up to the first percent sign, because the reported text has its
        // placeholder filled in. A text without one is compared whole, as find then gives npos.
        EXPECT_EQ(text.substr(0, expected.find('%')), expected.substr(0, expected.find('%')));
        EXPECT_FALSE(IsPrintJobRunning());
        EXPECT_EQ(m_doc->m_sheet.width, 200);
        EXPECT_FALSE(s_resolution->IsOutputMode());
    }
    // A printer page without size.
    kvltest::Messages().Clear();
    // No page count can be had from a page of 0 x 0, so the job is refused at its beginning, and
    // no OnEndPrinting is needed to get the screen state back.
    CInfoDC empty(600, 600, 0, 0, true);
    CPrintInfo info;
    EXPECT_FALSE(m_view.OnBeginPrinting(&empty, &info));
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(kPageWithoutSizeText));
    EXPECT_FALSE(IsPrintJobRunning());
}

TEST_F(ViewPrintTest, PageGridFollowsThePrinterSettingsAndChangesNothing)
{
    // At zoom 2 the sheet is 770 x 290 pixels on pages of 384 x 288. It passes two pages in width
    // (768) and one in height by 2 pixels each, which makes 3 x 2 pages.
    UseSheet({385, 145, 48, true});
    int pages = 0, sheetWidth = 0, sheetHeight = 0, pageWidth = 0, pageHeight = 0;
    GetAppPrinter().SetOutputFile("");
    EXPECT_FALSE(m_view.GetPrintPageGrid(&pages, &sheetWidth, &sheetHeight, &pageWidth, &pageHeight));
    EXPECT_EQ(pages, 0);

    PrintToPdf("grid.pdf", 4, 3, 96); // zoom 2
    ASSERT_TRUE(m_view.GetPrintPageGrid(&pages, &sheetWidth, &sheetHeight, &pageWidth, &pageHeight));
    EXPECT_EQ(sheetWidth, 770);
    EXPECT_EQ(sheetHeight, 290);
    EXPECT_EQ(pageWidth, 384);
    EXPECT_EQ(pageHeight, 288);
    EXPECT_EQ(pages, 6);
    // The grid is only calculated: unlike OnBeginPrinting it must not leave the sheet, the
    // resolution or the job switched.
    EXPECT_EQ(m_doc->m_sheet.width, 385);
    EXPECT_EQ(s_sheetWidth, 385);
    EXPECT_FALSE(s_resolution->IsOutputMode());
    EXPECT_FALSE(IsPrintJobRunning());
}

// Checks the calculated page count against the file really printed. The cases sit on the edges of
// the tiling: 192 x 144 pixels fill one page, and 193 x 145 need 2 x 2.
TEST_F(ViewPrintTest, GhostscriptFindsThePagesTheTilingSays)
{
    struct Case {
        const char* what;
        Sheet sheet;
        int dpi;
        int pages;
    };
    // Paper of 4 x 3 inches.
    const Case cases[] = {
        {"exact fit of one page", {192, 144, 48, true}, 48, 1},
        {"exactly two pages wide", {384, 144, 48, true}, 48, 2},
        {"a pixel over both ways", {193, 145, 48, true}, 48, 4},
        {"zoom 2, exact fit", {192, 144, 48, true}, 96, 1},
        {"zoom 2, two columns", {200, 100, 48, true}, 96, 2},
        {"centimetres, exact fit", {192, 144, 19, false}, 48, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSheet(c.sheet);
        const QString name = QString("tiles%1").arg(++n);
        const QString pdf = PrintToPdf((name + ".pdf").toUtf8().constData(), 4, 3, c.dpi);
        m_view.OnPrintCommand(kPrintDirectCommand);
        EXPECT_TRUE(kvltest::Messages().messages.empty());
        int pages = 0, sheetWidth = 0, sheetHeight = 0, pageWidth = 0, pageHeight = 0;
        ASSERT_TRUE(m_view.GetPrintPageGrid(&pages, &sheetWidth, &sheetHeight, &pageWidth, &pageHeight));
        EXPECT_EQ(pages, c.pages);
        // Only the number of pages matters here, so 10 dots per inch are enough and keep the
        // rendering quick.
        EXPECT_EQ(static_cast<int>(RenderPdf(pdf, m_folder.filePath(name), 10).size()), c.pages);
    }
}

TEST_F(ViewPrintTest, ASheetThatFitsThePaperPrintsOnOnePageInsideThePrintersMargins)
{
    // A4 paper, printable inside margins of 10 points, as the print dialog
    // sets it up; the drawings' own sheet of 20.49 x 29.19 cm fits the
    // paper but not the printable area.
    const double a4[2] = {8.27, 11.69};
    // A point is 1/72 inch, so at 72 dots per inch each margin takes 10 pixels: 595 pixels of
    // paper width leave the 575 expected below.
    const double margins = 10.0 / 72;
    struct Case {
        const char* what;
        Sheet sheet;
        int pages;
    };
    // 47 pixels per centimetre at 72 dots per inch give a zoom of about 0.603. The first sheet
    // becomes about 581 x 827 pixels, more than the printable 575 x 821 but less than the paper.
    // Width and height are judged separately: 1500 pixels become about 905 and need a second page
    // in that direction only.
    const Case cases[] = {
        {"the drawings' sheet", {963, 1372, 47, false}, 1},
        {"wider than the paper", {1500, 1372, 47, false}, 2},
        {"higher than the paper", {963, 1500, 47, false}, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSheet(c.sheet);
        // Across the sheet through its middle, where the axes are.
        Segment({0, 15}, {0, -15}, PS_SOLID, 2);
        const QString name = QString("a4-%1").arg(++n);
        const QString pdf = PrintToPdf((name + ".pdf").toUtf8().constData(), a4[0], a4[1], 72, margins);
        int pages = 0, sheetWidth = 0, sheetHeight = 0, pageWidth = 0, pageHeight = 0;
        ASSERT_TRUE(m_view.GetPrintPageGrid(&pages, &sheetWidth, &sheetHeight, &pageWidth, &pageHeight));
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(pageWidth, 575);
        m_view.OnPrintCommand(kPrintDirectCommand);
        EXPECT_TRUE(kvltest::Messages().messages.empty());
        const std::vector<QImage> printed = RenderPdf(pdf, m_folder.filePath(name), 72);
        // Has to stop the test on a wrong count, since front() below needs a page.
        ASSERT_EQ(static_cast<int>(printed.size()), c.pages);
        if (c.pages == 1) {
            // The sheet lies in the middle of the paper: so does its middle line.
            const QImage& page = printed.front();
            ASSERT_EQ(page.width(), 595);
            int ink = 0;
            // Looks at five columns, 295 to 299, to allow for rounding in the centring and the
            // rendering.
            for (int x = page.width() / 2 - 2; x <= page.width() / 2 + 2; ++x)
                ink += IsInk(page, x, page.height() / 2) ? 1 : 0;
            EXPECT_GT(ink, 0);
        }
    }
}

TEST_F(ViewPrintTest, APageShowsItsTileWithoutSelectionMarksOrHiddenObjects)
{
    // Two pages of 192 x 144 side by side at zoom 1; the origin in the
    // middle of the sheet, 48 pixels per unit.
    UseSheet({384, 144, 48, true});
    CShapeObj* segment = Segment({2, 1}, {2, -1}, PS_SOLID, 1); // sheet x 288, y 24 to 120
    m_doc->SelectObject(segment);
    CMyObj* hidden = AddCircle({1.5, 0}, 0.25);                 // sheet x 252 to 276
    hidden->m_attr[0] = 1;
    // Sheet, printer and rendering all have 48 pixels per inch, so a pixel of the image is a pixel
    // of the sheet, less 192 in x on the second page.
    const QString pdf = PrintToPdf("tile.pdf", 4, 3, 48);
    m_view.OnPrintCommand(kPrintDirectCommand);
    const std::vector<QImage> pages = RenderPdf(pdf, m_folder.filePath("tile"), 48);
    ASSERT_EQ(pages.size(), 2U);
    const QImage& first = pages[0];
    const QImage& second = pages[1];
    ASSERT_EQ(second.size(), QSize(192, 144));

    // The segment lies in the second tile, 96 pixels from its left edge.
    EXPECT_TRUE(IsInk(second, 96, 72));
    EXPECT_TRUE(IsInk(second, 96, 30));
    int inkOnFirst = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            inkOnFirst += IsInk(first, x, y) ? 1 : 0;
    EXPECT_EQ(inkOnFirst, 0);
    // No 7 x 7 mark about the end points, no hidden circle.
    for (int x = 92; x <= 100; ++x) {
        // The segment itself runs at x 96 and its rendering may touch the columns beside it. A
        // mark of 7 pixels would cover 93 to 99, so the columns left to check would still show it.
        if (x >= 95 && x <= 97)
            continue;
        EXPECT_FALSE(IsInk(second, x, 24)) << x;
        EXPECT_FALSE(IsInk(second, x, 120)) << x;
    }
    // The hidden circle would cross the middle row at sheet x 276 and 252, which are 84 and 60 on
    // this page.
    EXPECT_FALSE(IsInk(second, 84, 72));
    EXPECT_FALSE(IsInk(second, 60, 72));
}

} // namespace
