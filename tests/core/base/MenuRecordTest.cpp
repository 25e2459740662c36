// Menu profile files: records through an archive, finding the file in a
// folder tree, and damaged files refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Archive.h"
#include "core/FolderTree.h"
#include "core/MenuRecord.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder; the current directory
// is put back afterwards, since the folder search changes it.
class MenuFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedCurrent = fs::current_path();
        m_root = fs::temp_directory_path() /
                 ("kvl_menus_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override
    {
        fs::current_path(m_savedCurrent);
        fs::remove_all(m_root);
    }
    static CString Text(const fs::path& p) { return CString::FromUtf8(p.string()); }

    fs::path m_savedCurrent;
    fs::path m_root;
};

CMnItm* MakeRecord(int id, int parent, int type, int index, const CString& text, const CString& caption)
{
    auto* r = new CMnItm;
    r->m_id = id;
    r->m_parent = parent;
    r->m_position = index - 1;
    r->m_type = type;
    r->m_index = index;
    r->m_shown = index % 2;
    r->m_text = text;
    r->m_caption = caption;
    return r;
}

void FillProfile(CPtrVecList<CMnItm>& list)
{
    list.Add(MakeRecord(0, -1, 1, 0, "Εργαλεία", ""));
    list.Add(MakeRecord(129, 0, 2, 1, "Κύριο Μενού", ""));
    list.Add(MakeRecord(3942, 1, 6, 2, "Κύκλος", "&Κύκλος\tCtrl+K"));
}

TEST(MenuRecord, StoredFormIsSixIntsThenTwoStrings)
{
    CMnItm r;
    r.m_id = 3942;
    r.m_parent = 1;
    r.m_position = -1;
    r.m_type = 6;
    r.m_index = 2;
    r.m_shown = 1;
    r.m_text = "Κύκλος";
    r.m_caption = "";
    std::vector<BYTE> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        WriteMenuRecord(ar, &r);
        ar.Close();
    }
    const std::vector<BYTE> expected = {
        0x66, 0x0F, 0, 0,   1, 0, 0, 0,    0xFF, 0xFF, 0xFF, 0xFF,
        6, 0, 0, 0,         2, 0, 0, 0,    1, 0, 0, 0,
        6, 0xCA, 0xFD, 0xEA, 0xEB, 0xEF, 0xF2, // "Κύκλος" in Windows-1253
        0,
    };
    EXPECT_EQ(bytes, expected);

    CArchive in(bytes, CArchive::load);
    CMnItm back;
    ReadMenuRecord(in, &back);
    EXPECT_EQ(back.m_id, 3942);
    EXPECT_EQ(back.m_position, -1);
    EXPECT_EQ(back.m_shown, 1);
    EXPECT_EQ(back.m_text, CString("Κύκλος"));
    EXPECT_TRUE(back.m_caption.IsEmpty());
}

// The list reads its count and that many records, and no further: a count
// below 1 is an empty list, and what follows the last record (the next list
// of a longer file, or a stray byte) stays unread for whoever reads on.
TEST(MenuRecord, LoadReadsTheCountedRecordsAndNothingMore)
{
    CPtrVecList<CMnItm> saved;
    FillProfile(saved);
    std::vector<BYTE> profile;
    {
        CArchive ar(profile, CArchive::store);
        saved.Save(ar);
        ar.Close();
    }
    saved.DeleteAll();
    auto withCount = [&](std::int32_t n) {
        std::vector<BYTE> b = profile;
        for (int k = 0; k < 4; ++k)
            b[static_cast<size_t>(k)] = static_cast<BYTE>(static_cast<std::uint32_t>(n) >> (8 * k));
        return b;
    };
    std::vector<BYTE> oneMore = profile;
    oneMore.push_back(0);
    std::vector<BYTE> twice = profile;
    twice.insert(twice.end(), profile.begin(), profile.end());
    const size_t recordsSize = profile.size() - 4;

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        int records;
        std::uint64_t unread;
    };
    const Case cases[] = {
        {"the profile", profile, 3, 0},
        {"one byte more", oneMore, 3, 1},
        {"a second profile after it", twice, 3, profile.size()},
        {"count -1", withCount(-1), 0, recordsSize},
        {"count 0", withCount(0), 0, recordsSize},
        {"lowest count", withCount(INT32_MIN), 0, recordsSize},
        // The third record unread: six ints, "Κύκλος" and "&Κύκλος\tCtrl+K".
        {"count 2 of 3", withCount(2), 2, 6 * 4 + 1 + 6 + 1 + 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = c.bytes;
        CArchive ar(bytes, CArchive::load);
        CPtrVecList<CMnItm> list;
        ASSERT_NO_THROW(list.Load(ar));
        EXPECT_EQ(list.GetCount(), c.records);
        EXPECT_EQ(ar.GetRemaining(), c.unread);
        if (c.records > 0)
            EXPECT_EQ(list.GetAt(c.records - 1)->m_index, c.records - 1);
        list.DeleteAll();
    }
}

TEST_F(MenuFilesTest, SaveThenLoadFromASubFolder)
{
    const fs::path before = fs::current_path();
    const fs::path sub = m_root / "KVL_Menus" / "Extra";
    fs::create_directories(sub);
    fs::create_directories(m_root / "with.dot"); // not searched
    CPtrVecList<CMnItm> saved;
    FillProfile(saved);
    ASSERT_TRUE(saved.SaveFile(Text(sub / "Profile.dat")));

    CPtrVecList<CMnItm> loaded;
    loaded.Add(MakeRecord(1, 2, 3, 4, "ήδη", "")); // loading appends
    ASSERT_TRUE(loaded.LoadFile(Text(m_root), "profile.DAT"));
    ASSERT_EQ(loaded.GetCount(), 4);
    for (int i = 0; i < 3; ++i) {
        const CMnItm* a = saved.GetAt(i);
        const CMnItm* b = loaded.GetAt(i + 1);
        EXPECT_EQ(a->m_id, b->m_id);
        EXPECT_EQ(a->m_parent, b->m_parent);
        EXPECT_EQ(a->m_position, b->m_position);
        EXPECT_EQ(a->m_type, b->m_type);
        EXPECT_EQ(a->m_index, b->m_index);
        EXPECT_EQ(a->m_shown, b->m_shown);
        EXPECT_EQ(a->m_text, b->m_text);
        EXPECT_EQ(a->m_caption, b->m_caption);
    }
    // The search works by full paths: the current directory stays as it was.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), before));
    saved.DeleteAll();
    loaded.DeleteAll();
}

TEST_F(MenuFilesTest, MissingFileOrFolderGivesFalse)
{
    CPtrVecList<CMnItm> list;
    EXPECT_FALSE(list.LoadFile(Text(m_root), "none.dat"));
    EXPECT_FALSE(list.LoadFile(Text(m_root / "absent"), "none.dat"));
    EXPECT_FALSE(list.SaveFile(Text(m_root / "absent" / "x.dat")));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(MenuFilesTest, DamagedFilesAreArchiveErrors)
{
    CPtrVecList<CMnItm> good;
    FillProfile(good);
    ASSERT_TRUE(good.SaveFile(Text(m_root / "good.dat")));
    good.DeleteAll();
    std::vector<char> bytes;
    {
        std::ifstream in(m_root / "good.dat", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 40u);

    struct Case {
        const char* name;
        std::vector<char> content;
    };
    std::vector<char> huge = bytes;
    huge[0] = huge[1] = huge[2] = '\xFF';
    huge[3] = '\x7F';
    const Case cases[] = {
        {"truncated.dat", std::vector<char>(bytes.begin(), bytes.end() - 5)},
        {"huge.dat", huge},
        {"count only.dat", std::vector<char>(bytes.begin(), bytes.begin() + 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(m_root / c.name, std::ios::binary);
            out.write(c.content.data(), static_cast<std::streamsize>(c.content.size()));
        }
        CPtrVecList<CMnItm> list;
        EXPECT_THROW(list.LoadFile(Text(m_root), c.name), CArchiveException);
        EXPECT_LE(list.GetCount(), 2);
        list.DeleteAll();
    }
}

TEST_F(MenuFilesTest, FolderSearchSkipsLinkedFolders)
{
    fs::create_directories(m_root / "a");
    std::error_code ec;
    fs::create_directory_symlink(m_root, m_root / "a" / "loop", ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    CString found;
    EXPECT_FALSE(FindFileInFolderTree(Text(m_root), "nothing.dat", found));
    { std::ofstream(m_root / "a" / "Target.txt") << "x"; }
    EXPECT_TRUE(FindFileInFolderTree(Text(m_root), "target.txt", found));
    EXPECT_TRUE(fs::equivalent(fs::path(found.ToUtf8()), m_root / "a" / "Target.txt"));
}

} // namespace
