// A rectangle of the drawing as a page of picture tiles: the page read back
// by xmllint and opened in headless Chromium, every tile by ImageMagick at
// the size its tag gives; folders already there and endings without a tile
// format write nothing; Save As of a picture name with Ctrl held writes the
// tiles instead of the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "DocumentTestSupport.h"
#include "HtmlReader.h"
#include "document/DibExport.h"
#include "document/DrawingSaveAs.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "document/PictureTileExport.h"
#include "document/PictureTiles.h"
#include "platform/KeyState.h"
#include "platform/Picture.h"
#include "platform/StringTable.h"
#include "support/Chromium.h"
#include "support/DomElements.h"
#include "support/RecordingView.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

CString s_tileAnswer;

bool TileChooser(const CString&, const CString&, const CString&, const CString&, CString& path)
{
    path = s_tileAnswer;
    return !path.IsEmpty();
}

bool s_tileCtrlHeld = false;
bool TileKeyState(int key) { return key == kVirtualKeyControl && s_tileCtrlHeld; }

class PictureTileExportTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_savedServices = GetSaveAsServices();
        m_savedKeys = GetKeyStateSource();
        m_savedSplit = {CPict::s_split_Width, CPict::s_split_Height};
        SaveAsServices services;
        services.chooseFile = &TileChooser;
        SetSaveAsServices(services);
        SetKeyStateSource(&TileKeyState);
        s_tileCtrlHeld = false;
        m_doc->AddView(&m_view);
        m_doc->m_sheet.width = 300;
        m_doc->m_sheet.height = 200;
        AddPoint(Ccmplx(0.5, 0.5));
        Messages().Clear();
    }
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        SetSaveAsServices(m_savedServices);
        SetKeyStateSource(m_savedKeys);
        CPict::s_split_Width = m_savedSplit.first;
        CPict::s_split_Height = m_savedSplit.second;
        DocumentTest::TearDown();
    }
    // Every tile of the page exists at the size of its tag, in the format;
    // the number of rows and of cells.
    static std::pair<int, int> CheckPage(const fs::path& page, const std::string& magick)
    {
        EXPECT_TRUE(htmltest::HtmlReaderAvailable());
        const int cells = htmltest::HtmlCount(page.string(), "//td/img");
        for (int i = 1; i <= cells; ++i) {
            const std::string img = "(//td/img)[" + std::to_string(i) + "]";
            const std::string source = htmltest::HtmlQuery(page.string(), "string(" + img + "/@src)");
            const std::string size =
                htmltest::HtmlQuery(page.string(), "concat(" + img + "/@width, ' ', " + img + "/@height)");
            EXPECT_EQ(kvltest::MagickIdentify((page.parent_path() / source).string(), "%m %w %h"), magick + " " + size)
                << source;
        }
        ExpectChromiumShowsEveryTile(page);
        return {htmltest::HtmlCount(page.string(), "//tr"), cells};
    }
    // In the page as a browser builds it, one img in a cell for every file
    // of the page's tile folder, each naming its own tile.
    static void ExpectChromiumShowsEveryTile(const fs::path& page)
    {
        std::string dom;
        ASSERT_TRUE(kvltest::ChromiumDumpDom(page, dom));
        const fs::path tiles = page.parent_path() / (page.stem().string() + "_files");
        std::set<fs::path> shown;
        for (const kvltest::DomElement& cell : kvltest::ElementsOf(dom, "td"))
            for (const kvltest::DomElement& img : kvltest::ElementsOf(cell.content, "img")) {
                const fs::path tile = kvltest::ReferencedFile(page, img.Attribute("src"));
                EXPECT_EQ(tile.parent_path(), tiles.lexically_normal()) << img.Attribute("src");
                EXPECT_TRUE(fs::is_regular_file(tile)) << img.Attribute("src");
                EXPECT_TRUE(shown.insert(tile).second) << "twice: " << tile;
            }
        EXPECT_EQ(static_cast<int>(shown.size()), FilesIn(tiles)) << dom;
    }
    static int FilesIn(const fs::path& folder)
    {
        return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    SaveAsServices m_savedServices;
    KeyStateSource m_savedKeys = nullptr;
    std::pair<int, int> m_savedSplit;
    kvltest::RecordingView m_view;
};

TEST_F(PictureTileExportTest, TheAreaBecomesAPageOfTilesInAFolderOfItsOwn)
{
    struct Case {
        const char* name;
        int format;
        const char* magick;
        int columns, rows;
        CRect area;
        const char* tile; // the tile in row 1, column 2
    };
    const Case cases[] = {
        {"map.png", CXIMAGE_FORMAT_PNG, "PNG", 3, 2, CRect(10, 20, 615, 120), "map_1_2.png"},
        {"Σχήμα.jpg", CXIMAGE_FORMAT_JPG, "JPEG", 4, 3, CRect(0, 0, 300, 200), "Σχήμα_1_2.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPict::s_split_Width = c.columns;
        CPict::s_split_Height = c.rows;
        Messages().Clear();
        ASSERT_TRUE(ExportAreaAsHtmlTiles(m_doc.get(), CString::FromUtf8(PathOf(c.name)), c.area, c.format));
        EXPECT_TRUE(Messages().messages.empty());
        const std::string base = fs::path(c.name).stem().string();
        const fs::path page = m_folder / base / (base + ".html");
        ASSERT_TRUE(fs::exists(page));
        EXPECT_FALSE(fs::exists(PathOf(c.name))); // no picture of the whole area
        EXPECT_EQ(FilesIn(m_folder / base / (base + "_files")), c.columns * c.rows);
        EXPECT_TRUE(fs::exists(m_folder / base / (base + "_files") / fs::path(c.tile)));
        EXPECT_EQ(CheckPage(page, c.magick), std::make_pair(c.rows, c.columns * c.rows));
        EXPECT_EQ(htmltest::HtmlQuery(page.string(), "string(//title)"), base);
        EXPECT_EQ(htmltest::HtmlQuery(page.string(), "string((//td/img)[1]/@width)"),
                  std::to_string(TileLength(c.area.Width(), c.columns)));
    }
}

TEST_F(PictureTileExportTest, FoldersAlreadyThereAndEndingsWithoutATileFormatWriteNothing)
{
    // The page folder is there already: it and what it holds stay as they were.
    fs::create_directories(m_folder / "map");
    WriteBytes((m_folder / "map" / "keep.txt").string(), {'k'});
    EXPECT_FALSE(ExportAreaAsHtmlTiles(m_doc.get(), CString::FromUtf8(PathOf("map.png")), CRect(0, 0, 100, 100),
                                       CXIMAGE_FORMAT_PNG));
    EXPECT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(FilesIn(m_folder / "map"), 1);
    // An ending that names no tile format, or a format the ending does not
    // name, writes no folder at all.
    for (const auto& [name, format] : {std::pair{"other.bmp", CXIMAGE_FORMAT_BMP}, std::pair{"other.png", -1},
                                       std::pair{"other.jpg", CXIMAGE_FORMAT_PNG}}) {
        SCOPED_TRACE(name);
        Messages().Clear();
        EXPECT_FALSE(ExportAreaAsHtmlTiles(m_doc.get(), CString::FromUtf8(PathOf(name)), CRect(0, 0, 100, 100), format));
        EXPECT_EQ(Messages().LastText(), CString(kWrongExtensionMessage));
        EXPECT_FALSE(fs::exists(m_folder / "other"));
    }
    // The dialog of the region export: another ending, and Cancel.
    s_tileAnswer = CString::FromUtf8(PathOf("region.tif"));
    EXPECT_FALSE(ExportRegionAsHtml(m_doc.get(), CRect(0, 0, 50, 50)));
    EXPECT_FALSE(fs::exists(m_folder / "region"));
    s_tileAnswer.Empty();
    Messages().Clear();
    EXPECT_FALSE(ExportRegionAsHtml(m_doc.get(), CRect(0, 0, 50, 50)));
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PictureTileExportTest, SaveAsAPictureWithCtrlHeldWritesTilesAndLeavesTheDrawingAsItWas)
{
    CPict::s_split_Width = 2;
    CPict::s_split_Height = 2;
    m_doc->SetTitle(CString("Korvaline1"));
    m_doc->SetModifiedFlag(TRUE);
    s_tileCtrlHeld = true;
    s_tileAnswer = CString::FromUtf8(PathOf("sheet.png"));
    EXPECT_FALSE(m_doc->DoSaveAs()); // not the drawing file
    s_tileCtrlHeld = false;
    EXPECT_FALSE(fs::exists(PathOf("sheet.png")));
    const fs::path page = m_folder / "sheet" / "sheet.html";
    ASSERT_TRUE(fs::exists(page));
    EXPECT_EQ(CheckPage(page, "PNG"), std::make_pair(2, 4));
    EXPECT_EQ(htmltest::HtmlQuery(page.string(), "concat((//td/img)[4]/@width, ' ', (//td/img)[4]/@height)"),
              "150 100");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->GetPathName().IsEmpty());

    // Without Ctrl the same name is one picture of the sheet.
    s_tileAnswer = CString::FromUtf8(PathOf("sheet.png"));
    m_doc->DoSaveAs();
    EXPECT_EQ(kvltest::MagickIdentify(PathOf("sheet.png"), "%m %w %h"), "PNG 300 200");
}

} // namespace
