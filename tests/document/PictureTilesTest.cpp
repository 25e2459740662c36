// The tile writers: the tile-size rule, the tables they build, the tiles on
// disk as ImageMagick reads them, and what a tile or page that cannot be
// written leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "HtmlReader.h"
#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/PictureTiles.h"
#include "objects/MyObj.h"
#include "platform/ObList.h"
#include "platform/StringTable.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as written, since the tests compare them byte by byte. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts occurrences that do not overlap, as each search resumes behind the last hit. The part
// must not be empty, or the search would never move on.
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The rows fix the rounding: a length is divided by the count, and goes up by one only when the
// remainder is more than half the count. 605 / 3 is 201 with 2 left, so 202; 10 / 4 leaves 2,
// exactly half, and stays 2; 11 / 4 leaves 3 and gives 3.
TEST(TileLengthTest, FollowsTheRemainderRule)
{
    const struct {
        int length, count, expected;
    } cases[] = {
        {450, 2, 225}, {601, 3, 200}, {605, 3, 202}, {150, 1, 150}, {7, 1, 7}, {10, 4, 2}, {11, 4, 3}, {9, 4, 2}, {0, 3, 0},
        {5, 0, 5}, // a count below 1 counts as 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(TileLength(c.length, c.count), c.expected) << c.length << "/" << c.count;
}

class PictureTilesTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        UseSheet(200, 150, 40, 400, 300, true);
        // A point in the middle of the area, so the tiles are not all white.
        m_objects.AddTail(AddPoint(Ccmplx(0.5, 0.5)));
        m_tiles = m_folder / "map_files";
        // The tile folder has to exist before WriteTiles runs; a missing one makes the first tile
        // fail, as a test below shows.
        fs::create_directories(m_tiles);
    }
    CSplitPictClass Splitter(int columns, int rows, const CRect& area, const char* extension = "png")
    {
        CSplitPictClass split(columns, rows);
        // The path is where the tiles go on disk, while the folder name is what the table's src
        // attributes begin with, so the page refers to its tiles relatively.
        split.m_tileFolderPath = CString::FromUtf8(m_tiles.string());
        split.m_tileFolderName = "map_files";
        split.m_imageName = "map_0";
        split.m_extension = extension;
        split.m_area = area;
        return split;
    }
    CObList m_objects;
    fs::path m_tiles;
};

TEST_F(PictureTilesTest, OneByOneGridIsOneCellInAClosedTable)
{
    CSplitPictClass split = Splitter(1, 1, CRect(150, 100, 270, 190));
    ASSERT_TRUE(split.WriteTiles(nullptr, &m_objects));
    // The cell's size follows from the area: 270 - 150 is 120 across and 190 - 100 is 90 down,
    // undivided in a grid of one.
    const std::string cell =
        "<td><img src=\"map_files/map_0_0_0.png\" alt=\"[0_0]\" width=\"120\" height=\"90\"></td>\n";
    // The table's start already opens the first row, so one cell needs only the closing tags
    // behind it.
    EXPECT_EQ(std::string(split.m_table.GetString()), std::string(kTileTableStart) + cell + "</tr>\n</table>\n");
    const std::string tile = (m_tiles / "map_0_0_0.png").string();
    EXPECT_EQ(kvltest::MagickIdentify(tile, "%m %w %h"), "PNG 120 90");
}

TEST_F(PictureTilesTest, EveryTileIsWrittenAtTheSizeOfItsCell)
{
    // 605 / 3 gives 202 across, 150 / 2 gives 75 down.
    CSplitPictClass split = Splitter(3, 2, CRect(-100, 20, 505, 170), "tga");
    ASSERT_TRUE(split.WriteTiles(nullptr, &m_objects));
    const std::string table = split.m_table.GetString();
    EXPECT_EQ(CountOf(table, "<td>"), 6);
    EXPECT_EQ(CountOf(table, "</tr>\n"), 2);
    EXPECT_EQ(CountOf(table, "<tr>\n"), 2); // the first in the table's start
    // Names and alt texts give the row first, then the column, though the constructor takes
    // columns first. This is the last tile, row 1 and column 2.
    EXPECT_NE(table.find("src=\"map_files/map_0_1_2.tga\" alt=\"[1_2]\" width=\"202\" height=\"75\""),
              std::string::npos);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            const std::string name = "map_0_" + std::to_string(row) + "_" + std::to_string(column) + ".tga";
            EXPECT_EQ(kvltest::MagickIdentify((m_tiles / name).string(), "%m %w %h"), "TGA 202 75") << name;
        }
}

TEST_F(PictureTilesTest, ATileThatCannotBeWrittenClosesTheTable)
{
    CSplitPictClass split = Splitter(2, 2, CRect(0, 0, 100, 100));
    // Replaces the folder Splitter set, so m_tiles gets nothing from this splitter and the
    // emptiness check at the end holds for both.
    split.m_tileFolderPath = CString::FromUtf8((m_folder / "no-such-folder").string());
    EXPECT_FALSE(split.WriteTiles(nullptr, &m_objects));
    // The writing stops at the first failure, so the tile named is the first of the four.
    EXPECT_EQ(split.m_failedTile, "map_0_0_0.png");
    // The failed tile gets no cell, yet the table is closed and can still stand in a page.
    EXPECT_EQ(std::string(split.m_table.GetString()), std::string(kTileTableStart) + "</tr>\n</table>\n");
    // An image kind the kit does not write gives no tile at all.
    CSplitPictClass unknown = Splitter(1, 1, CRect(0, 0, 50, 50), "xyz");
    EXPECT_FALSE(unknown.WriteTiles(nullptr, &m_objects));
    EXPECT_TRUE(fs::is_empty(m_tiles));
}

TEST_F(PictureTilesTest, TilePageHoldsItsCellsRowByRow)
{
    const fs::path page = m_folder / "tiles.html";
    {
        // The angle brackets in the title show that it is escaped on the way into the page.
        CHtml_Production production(CString::FromUtf8(page.string()), "a <b>", 20, 10);
        ASSERT_TRUE(production.IsOpen());
        production.AddCell("t/p_0_0.png", "0_0");
        production.AddCell("t/p_0_1.png", "0_1");
        production.EndRow();
        production.AddCell("t/p_1_0.png", "1_0");
        production.AddCell("t/p_1_1.png", "1_1");
        production.EndRow();
        EXPECT_FALSE(fs::exists(page)); // whole or not at all
        EXPECT_TRUE(production.EndPage());
    }
    const std::string text = ReadAll(page);
    // A search backwards from position 0 can match only at the start, so this checks how the page
    // begins.
    EXPECT_EQ(text.rfind(std::string("<html><head>") + kPageCharsetLine +
                             "<title>a &lt;b&gt;</title></head><body><div align=center>\n",
                         0),
              0u);
    EXPECT_NE(text.find(kTileTableStart), std::string::npos);
    EXPECT_NE(text.find("</tr>\n<tr>\n<td><img src=\"t/p_1_0.png\" alt=\"[1_0]\" width=\"20\" height=\"10\">"),
              std::string::npos);
    const std::string end = "</tr>\n</table>\n</div>\n</body></html>";
    ASSERT_GT(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // scripts/install-deps.sh installs the reader.
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    // Exactly two rows also rules out an empty third one after the last EndRow, which the
    // comparison of the page's end alone would let pass.
    EXPECT_EQ(htmltest::HtmlCount(page.string(), "//table/tr"), 2);
    EXPECT_EQ(htmltest::HtmlCount(page.string(), "//table//img"), 4);
    // The parsed title is the original text again, so the escaping was done once and not twice.
    EXPECT_EQ(htmltest::HtmlQuery(page.string(), "string(//title)"), "a <b>");
}

TEST_F(PictureTilesTest, TilePageThatCannotBeCreatedTakesNothing)
{
    const fs::path page = m_folder / "missing" / "tiles.html";
    CHtml_Production production(CString::FromUtf8(page.string()), "t", 20, 10);
    EXPECT_FALSE(production.IsOpen());
    // Cells and rows are still accepted on a page that is not open; the failure shows again in
    // what EndPage returns.
    production.AddCell("a.png", "0_0");
    production.EndRow();
    EXPECT_FALSE(production.EndPage());
    EXPECT_FALSE(fs::exists(page.parent_path()));
}

} // namespace
