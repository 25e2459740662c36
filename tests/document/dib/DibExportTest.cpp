// Drawing objects rendered into an 8-bit bitmap of the drawing palette, and
// the bitmap written as an image or a .bmp file, the writer chosen by the
// file name.
#include <gtest/gtest.h>

#include <filesystem>

#include "DibTestSupport.h"
#include "core/Palette.h"
#include "document/DibExport.h"
#include "document/DibPalette.h"
#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"
#include "platform/Picture.h"
#include "platform/QtDC.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "support/RecordingView.h"

namespace {

using namespace kvltest;

// An object that fills a rectangle of logical coordinates.
class FilledBox : public CMyObj {
public:
    FilledBox(const CRect& box, COLORREF colour) : m_box(box), m_colour(colour) {}
    void Draw(CDC* dc) override { dc->FillSolidRect(m_box, m_colour); }

    CRect m_box;
    COLORREF m_colour;
};

// Holds two boxes that overlap at logical (45..49, 45..49). The orange one is added last, so it
// shows where the drawing order matters.
class DibExportTest : public DibFilesTest {
protected:
    void SetUp() override
    {
        DibFilesTest::SetUp();
        m_objects.AddTail(new FilledBox(CRect(30, 40, 50, 60), RGB(255, 0, 0)));
        m_objects.AddTail(new FilledBox(CRect(45, 45, 70, 50), RGB(206, 131, 4)));
    }
    void TearDown() override
    {
        // The fixture owns the boxes. Each leaves the list before it is deleted, so the list does
        // not keep a pointer to a dead object.
        while (!m_objects.IsEmpty())
            delete m_objects.RemoveHead();
    }

    // Area (10, 20)-(110, 80): 100 x 60 pixels; the red box at pixels
    // (20..39, 20..39), the orange one over it at (35..59, 25..29).
    std::unique_ptr<CDib> Rendered()
    {
        auto dib = std::make_unique<CDib>();
        // EXPECT_TRUE rather than ASSERT_TRUE, which would need a function returning void. After a
        // failure the caller still gets a bitmap object.
        EXPECT_TRUE(dib->CreateFromObjects(nullptr, &m_objects, CRect(10, 20, 110, 80)));
        return dib;
    }

    CObList m_objects;
};

TEST(DrawingPalette, HoldsTheProgramColoursAndTwoHundredFiftySixDistinctEntries)
{
    const CPalette& palette = DrawingPalette();
    ASSERT_EQ(palette.GetEntryCount(), 256);
    for (int i = 0; i < GetPaletteColorCount(); ++i) {
        const COLORREF c = GetPaletteColor(i);
        // The nearest entry must be the colour itself, not just a close one, so program colours
        // pass through the palette unchanged.
        const PALETTEENTRY e = palette.Entries()[palette.GetNearestPaletteIndex(c)];
        EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), c) << i;
    }
    // The set drops repeated colours, so a size of 256 proves that no two entries are equal.
    std::set<COLORREF> distinct;
    for (const PALETTEENTRY& e : palette.Entries())
        distinct.insert(RGB(e.peRed, e.peGreen, e.peBlue));
    EXPECT_EQ(distinct.size(), 256u);
    EXPECT_TRUE(distinct.count(RGB(51, 102, 153))) << "the colour cube";
}

TEST_F(DibExportTest, ObjectsAreDrawnInTheAreaAndMappedToThePalette)
{
    const std::unique_ptr<CDib> rendered = Rendered();
    const CDib& dib = *rendered;
    const BITMAPINFOHEADER h = dib.GetInfoHeader();
    EXPECT_EQ(h.biWidth, 100);
    EXPECT_EQ(h.biHeight, 60);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biClrUsed, 256u);
    EXPECT_EQ(h.biClrImportant, 256u);
    // A row of 100 pixels at 8 bits is 100 bytes, already a multiple of four, so no padding is
    // added.
    EXPECT_EQ(h.biSizeImage, 100u * 60u);
    EXPECT_EQ(dib.GetColorEntries(), 256);
    ASSERT_NE(dib.GetPalette(), nullptr);

    const QImage image = dib.ToImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // Logical (30, 40) less the area's corner (10, 20) is pixel (20, 20), the first pixel of the
    // red box.
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(39, 39), qRgb(255, 0, 0));
    // The right edge is exclusive: logical x 50 becomes pixel 40, which is still background.
    EXPECT_EQ(image.pixel(40, 39), qRgb(255, 255, 255));
    // Pixel (37, 27) is logical (47, 47), inside both boxes.
    EXPECT_EQ(image.pixel(37, 27), qRgb(206, 131, 4)) << "later objects over earlier ones";
    EXPECT_EQ(image.pixel(99, 59), qRgb(255, 255, 255));
}

TEST_F(DibExportTest, AnEmptyOrOverLargeAreaMakesNoBitmap)
{
    CDib dib;
    // The width is 0 and the height 45, so one side without extent is enough to refuse the area.
    EXPECT_FALSE(dib.CreateFromObjects(nullptr, &m_objects, CRect(5, 5, 5, 50)));
    EXPECT_TRUE(dib.IsEmpty());
    // One side over the limit is enough as well, however small the other is.
    EXPECT_FALSE(dib.CreateFromObjects(nullptr, &m_objects, CRect(0, 0, 20000, 10)));
    EXPECT_TRUE(dib.IsEmpty());
    // The refusal has to come before a file is created, as the next check shows.
    EXPECT_FALSE(SaveDCAreaAsImage(nullptr, &m_objects, CRect(0, 0, 0, 0), 75, CString::FromUtf8(PathOf("x.png")),
                                   CXIMAGE_FORMAT_PNG));
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.png")));
}

TEST_F(DibExportTest, AnAreaIsSavedInEveryFormatAndImageMagickSeesIt)
{
    // The last value is the difference allowed in each colour channel. JPEG loses detail and gets
    // 40, while the other formats must return the exact colours.
    for (const auto& [name, format, tolerance] : {std::tuple{"area.png", CXIMAGE_FORMAT_PNG, 0},
                                                  std::tuple{"area.jpg", CXIMAGE_FORMAT_JPG, 40},
                                                  std::tuple{"area.tif", CXIMAGE_FORMAT_TIF, 0},
                                                  std::tuple{"area.tga", CXIMAGE_FORMAT_TGA, 0},
                                                  std::tuple{"area.pcx", CXIMAGE_FORMAT_PCX, 0}}) {
        const std::string path = PathOf(name);
        // The same area as in Rendered, so the pixel positions given there hold here too.
        ASSERT_TRUE(SaveDCAreaAsImage(nullptr, &m_objects, CRect(10, 20, 110, 80), 90, CString::FromUtf8(path), format))
            << name;
        const MagickPicture seen = MagickRead(path);
        ASSERT_TRUE(seen.ok) << name;
        EXPECT_EQ(seen.width, 100);
        EXPECT_EQ(seen.height, 60);
        // A plain variable for the lambda, since capturing a structured binding is not accepted by
        // every compiler.
        const int allowed = tolerance;
        auto near = [&](int x, int y, RgbPixel want) {
            const RgbPixel got = seen.At(x, y);
            return std::abs(got.r - want.r) <= allowed && std::abs(got.g - want.g) <= allowed &&
                   std::abs(got.b - want.b) <= allowed;
        };
        EXPECT_TRUE(near(5, 5, {255, 255, 255})) << name;
        // The point lies in the red box, below the orange one and some pixels from any edge, where
        // JPEG would mix the colours.
        EXPECT_TRUE(near(25, 35, {255, 0, 0})) << name << " " << seen.At(25, 35);
        EXPECT_TRUE(near(80, 50, {255, 255, 255})) << name;
        EXPECT_EQ(MagickIdentify(path, "%[type]") == "Grayscale", false) << "colour bitmaps go at 24 bits";
    }
}

TEST_F(DibExportTest, SaveAsImageTellsWhetherTheFileWasWritten)
{
    const std::unique_ptr<CDib> rendered = Rendered();
    CDib& dib = *rendered;
    EXPECT_TRUE(dib.SaveAsImage(nullptr, CString::FromUtf8(PathOf("ok.png")), 75, CXIMAGE_FORMAT_PNG));
    // The folder does not exist, so the file cannot be opened for writing.
    EXPECT_FALSE(dib.SaveAsImage(nullptr, CString::FromUtf8(PathOf("none/ok.png")), 75, CXIMAGE_FORMAT_PNG));
    // GIF is a known format number that the image writer refuses, and no empty file may remain.
    EXPECT_FALSE(dib.SaveAsImage(nullptr, CString::FromUtf8(PathOf("gif.gif")), 75, CXIMAGE_FORMAT_GIF));
    EXPECT_FALSE(std::filesystem::exists(PathOf("gif.gif")));
    CDib empty;
    EXPECT_FALSE(empty.SaveAsImage(nullptr, CString::FromUtf8(PathOf("empty.png")), 75, CXIMAGE_FORMAT_PNG));
    EXPECT_FALSE(std::filesystem::exists(PathOf("empty.png")));
    // Failure is told by the return value alone, so callers have to report it themselves.
    // SaveBmpFile, in contrast, shows its own message.
    EXPECT_TRUE(Messages().messages.empty()) << "the image writer shows nothing";
}

TEST_F(DibExportTest, AGreyBitmapIsSavedGrey)
{
    QImage grey(8, 4, QImage::Format_Grayscale8);
    grey.fill(90);
    CDib dib;
    // The 8-bit grey image becomes a bitmap with a table of greys. The saver has to notice that
    // the table has no colour and keep the picture grey, where the drawing above goes out at 24
    // bits.
    dib.AttachGlobal(BitmapToPackedDIB(grey, nullptr));
    ASSERT_TRUE(dib.SaveAsImage(nullptr, CString::FromUtf8(PathOf("grey.png")), 75, CXIMAGE_FORMAT_PNG));
    EXPECT_EQ(MagickIdentify(PathOf("grey.png"), "%[type]"), "Grayscale");
    EXPECT_EQ(MagickRead(PathOf("grey.png")).At(3, 2), (RgbPixel{90, 90, 90}));
}

TEST(PictureWriterForPath, TheLastThreeCharactersChooseWithoutRegardToCase)
{
    struct Case {
        const char* path;
        PictureWriterChoice::Kind kind;
        int format;
    };
    // Only the last three characters count: a.jpeg ends in peg and a.tiff in iff, so both are
    // refused, while apng is accepted without a dot. The empty path has fewer than three
    // characters and must give None.
    const Case cases[] = {
        {"a.bmp", PictureWriterChoice::Bmp, CXIMAGE_FORMAT_BMP}, {"a.BMP", PictureWriterChoice::Bmp, CXIMAGE_FORMAT_BMP},
        {"a.emf", PictureWriterChoice::Emf, 0},                  {"a.tif", PictureWriterChoice::Image, CXIMAGE_FORMAT_TIF},
        {"a.JPG", PictureWriterChoice::Image, CXIMAGE_FORMAT_JPG}, {"a.png", PictureWriterChoice::Image, CXIMAGE_FORMAT_PNG},
        {"a.Tga", PictureWriterChoice::Image, CXIMAGE_FORMAT_TGA}, {"a.pcx", PictureWriterChoice::Image, CXIMAGE_FORMAT_PCX},
        {"a.jpeg", PictureWriterChoice::None, 0},                {"a.tiff", PictureWriterChoice::None, 0},
        {"apng", PictureWriterChoice::Image, CXIMAGE_FORMAT_PNG}, {"a.gif", PictureWriterChoice::None, 0},
        {"", PictureWriterChoice::None, 0},
    };
    for (const Case& c : cases) {
        const PictureWriterChoice choice = PictureWriterForPath(CString(c.path));
        EXPECT_EQ(choice.kind, c.kind) << c.path;
        // For None and Emf the 0 in the table is only a filler, so the format is not compared.
        if (c.kind != PictureWriterChoice::None && c.kind != PictureWriterChoice::Emf) {
            EXPECT_EQ(choice.format, c.format) << c.path;
        }
    }
}

// Adds a finished bitmap and a document with one view, which SaveBmpFile needs in order to write.
class BitmapPictureSaveTest : public DibExportTest {
protected:
    void SetUp() override
    {
        // Has to run first, because Rendered draws the objects that the base fixture puts in the
        // list.
        DibExportTest::SetUp();
        m_dib = Rendered();
        m_doc.AddView(&m_view);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so m_view goes before m_doc. Without this call
        // the document would be left with a pointer to a destroyed view.
        m_doc.RemoveView(&m_view);
        DibExportTest::TearDown();
    }

    std::unique_ptr<CDib> m_dib;
    CKorvalineDoc m_doc;
    RecordingView m_view;
};

TEST_F(BitmapPictureSaveTest, EachExtensionReachesItsWriter)
{
    ASSERT_TRUE(SaveBitmapPictureAs(&m_doc, *m_dib, CString::FromUtf8(PathOf("p.JPG")), 80));
    // The quality read back from the file shows that the 80 reached the JPEG writer, and the
    // capital letters of the extension made no difference.
    EXPECT_EQ(MagickIdentify(PathOf("p.JPG"), "%m %Q"), "JPEG 80");
    ASSERT_TRUE(SaveBitmapPictureAs(&m_doc, *m_dib, CString::FromUtf8(PathOf("p.tga")), 80));
    EXPECT_EQ(MagickIdentify(PathOf("p.tga"), "%m"), "TGA");
    ASSERT_TRUE(SaveBitmapPictureAs(&m_doc, *m_dib, CString::FromUtf8(PathOf("p.bmp")), 80));
    EXPECT_EQ(MagickIdentify(PathOf("p.bmp"), "%m %w %h"), "BMP3 100 60");
    EXPECT_TRUE(Messages().messages.empty());

    // The path p.emf does choose a writer kind, but not one for bitmaps, so it is refused with the
    // same message as an unknown extension.
    for (const char* name : {"p.jpeg", "p.emf", "p.txt"}) {
        Messages().Clear();
        EXPECT_FALSE(SaveBitmapPictureAs(&m_doc, *m_dib, CString::FromUtf8(PathOf(name)), 80)) << name;
        EXPECT_FALSE(std::filesystem::exists(PathOf(name))) << name;
        // Exactly one message, so a refusal is not reported a second time further down.
        ASSERT_EQ(Messages().messages.size(), 1u);
        EXPECT_EQ(Messages().LastText(), CString(kWrongExtensionMessage));
        EXPECT_EQ(Messages().messages.back().style, MB_OK | MB_ICONEXCLAMATION);
    }
}

TEST_F(BitmapPictureSaveTest, BmpFilesReadBackAndTheDrawingKeepsItsModifiedFlag)
{
    // Tried with both values, because saving a picture must neither set the flag nor clear it. The
    // second pass also writes over the file of the first.
    for (BOOL modified : {TRUE, FALSE}) {
        m_doc.SetModifiedFlag(modified);
        ASSERT_TRUE(m_dib->SaveBmpFile(&m_doc, CString::FromUtf8(PathOf("sheet.bmp"))));
        EXPECT_EQ(m_doc.IsModified(), modified);
    }
    CFile file;
    ASSERT_TRUE(file.Open(CString::FromUtf8(PathOf("sheet.bmp")), CFile::modeRead));
    CDib back;
    ASSERT_TRUE(back.Read(&file));
    // Compares header, colour table and image bytes, so the file must keep the bitmap exactly and
    // not only its look.
    EXPECT_EQ(ContentOf(back), ContentOf(*m_dib));
    // A second reader checks the file, so an error shared by the program's own writer and reader
    // would still show.
    const MagickPicture seen = MagickRead(PathOf("sheet.bmp"));
    ASSERT_TRUE(seen.ok);
    EXPECT_EQ(seen.At(25, 35), (RgbPixel{255, 0, 0}));
    EXPECT_EQ(seen.At(37, 27), (RgbPixel{206, 131, 4}));
}

TEST_F(BitmapPictureSaveTest, FailuresAreReportedAndLeaveNoFile)
{
    // A document without a view cannot save a bitmap. The attempt shows string 805 and creates no
    // file.
    CKorvalineDoc noView;
    EXPECT_FALSE(m_dib->SaveBmpFile(&noView, CString::FromUtf8(PathOf("a.bmp"))));
    EXPECT_EQ(Messages().LastText(), LoadResString(805));
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.bmp")));

    Messages().Clear();
    const CString missing = CString::FromUtf8(PathOf("missing/a.bmp"));
    EXPECT_FALSE(m_dib->SaveBmpFile(&m_doc, missing));
    ASSERT_EQ(Messages().messages.size(), 1u);
    // In Greek, naming the file and why it was not written.
    const CString failed = FormatWithStrings(LoadResString(kFailedToSaveDocumentText), {missing.GetString()});
    // Position 0 means the message begins with the text naming the file. The reason, that the
    // file's folder does not exist, may follow anywhere after it.
    EXPECT_EQ(Messages().LastText().Find(failed), 0) << Messages().LastText().ToUtf8();
    EXPECT_GE(Messages().LastText().Find(CString("Ο φάκελος του αρχείου δεν υπάρχει.")), 0);

    Messages().Clear();
    CDib empty;
    EXPECT_FALSE(empty.SaveBmpFile(&m_doc, CString::FromUtf8(PathOf("empty.bmp"))));
    EXPECT_FALSE(std::filesystem::exists(PathOf("empty.bmp")));
    // Counts what is in the folder after all three failures, so a leftover under another name,
    // such as a temporary file, would be noticed too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path().toStdString()),
                            std::filesystem::directory_iterator()),
              0);
}

} // namespace
