/*
 * Checks how names for tiles and pictures are derived from a file name, how a .kvl name is found
 * inside running text, and how a find-position record is set and reset.
 */
#include <gtest/gtest.h>

#include "core/FindPosition.h"
#include "core/TextFileNames.h"
#include "TextsTestSupport.h"

namespace {

TEST(DerivedFileNames, TileAndPictureNamesKeepBaseAndExtension)
{
    CString name;
    CString suffix;
    // The suffix goes in at the first dot, so "a.b.c" becomes "a_0_1.b.c"; without a dot the
    // result still ends in one. Picture names instead replace the extension with the given one.
    MakeTileFileName(CString("drawing.png"), name, 2, 3, suffix);
    EXPECT_EQ(suffix, CString("2_3"));
    EXPECT_EQ(name, CString("drawing_2_3.png"));
    MakeTileFileName(CString("a.b.c"), name, 0, 1, suffix);
    EXPECT_EQ(name, CString("a_0_1.b.c"));
    MakeTileFileName(CString("Σχήμα"), name, 1, 2, suffix); // no extension: the name is kept
    EXPECT_EQ(kvltest::Bytes(name), kvltest::Bytes(CString("Σχήμα_1_2.")));

    CString stem;
    MakePictureFileName(CString("page.html"), name, 4, stem, CString("jpg"));
    EXPECT_EQ(stem, CString("pic_4"));
    EXPECT_EQ(name, CString("page_4.jpg"));
    MakePictureFileName(CString("page"), name, 0, stem, CString("png"));
    EXPECT_EQ(name, CString("page_0.png"));

    // A page's tile: the band's picture name, then its row and column.
    CString band;
    MakePictureFileName(CString("map.html"), band, 0, stem, CString("png"));
    EXPECT_EQ(band, CString("map_0.png"));
    MakeTileFileName(band, name, 0, 1, suffix);
    EXPECT_EQ(name, CString("map_0_0_1.png"));
    EXPECT_EQ(suffix, CString("0_1"));
}

TEST(DrawingFileNames, FindsTheNameBeforeTheExtension)
{
    // On success end is the index of the name's last character, counted in characters, not UTF-8
    // bytes. pos can lie before the name: in the first case it is 4, the parenthesis, while the
    // name starts at 5.
    struct Case {
        const char* text;
        int start;
        bool found;
        const char* name;
        int pos;
        int end;
    } const cases[] = {
        {"see (my_file.kvl) now", 0, true, "my_file.kvl", 4, 15},
        {"tri.kvl", 0, true, "tri.kvl", 0, 6},
        {" \"x.kvl\"", 0, true, "x.kvl", 0, 6},
        {"a.kvl\nb.kvl", 2, true, "b.kvl", 6, 10},
        {"open Τρίγωνο.kvl", 0, true, "Τρίγωνο.kvl", 5, 15},
        {"no drawing here", 0, false, "old", 0, -1},
        {"x.kvl", 3, false, "old", 3, -1},
    };
    for (const auto& c : cases) {
        CString name("old");
        // pos goes in as the place to start and comes out as the match; a failed search leaves
        // name, pos and end unchanged.
        int pos = c.start;
        int end = -1;
        EXPECT_EQ(FindDrawingFileNameInText(CString::FromUtf8(c.text), name, pos, end), c.found) << c.text;
        EXPECT_EQ(kvltest::Bytes(name), kvltest::Bytes(CString::FromUtf8(c.name))) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST(FindPositionRecord, SettingKeepsTheStateAndResetRestoresIt)
{
    FindPosition record;
    // Any value other than the reset value 33 works here, so that both keeping and restoring the
    // state can be seen.
    record.state = 660;
    // This is merely a distinct non-null address to compare; no CMyObj lives there, so it must not
    // be dereferenced.
    auto* object = reinterpret_cast<CMyObj*>(&record);
    SetFindPosition(record, object, 17, true);
    EXPECT_EQ(record.object, object);
    EXPECT_EQ(record.position, 17);
    EXPECT_EQ(record.state, 660);
    EXPECT_TRUE(record.highlighted);
    ResetFindPosition(record);
    EXPECT_EQ(record.object, nullptr);
    EXPECT_EQ(record.position, 0);
    EXPECT_EQ(record.state, 33);
    EXPECT_FALSE(record.highlighted);
}

} // namespace
