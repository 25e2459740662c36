// Keyed blocks of the preference files: counting, reading the n-th block,
// and removing one through a temporary file and a rename, so that a failed
// removal leaves the file as it was and a block without its end key never
// takes the next one along.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "core/KeyedBlocks.h"
#include "core/TextFile.h"
#include "core/UserFolders.h"

namespace {

namespace fs = std::filesystem;

// The tests work in the folder that GetPreferencesFolder names, on a file of their own, and share
// the temporary file's name with the code under test. Both are therefore cleared around each test.
class KeyedBlocksTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        m_folder = fs::path(GetPreferencesFolder().ToUtf8());
        fs::create_directories(m_folder, m_ec);
        // remove_all, because one test leaves a folder with content under this name, and that
        // would make a later removal fail.
        fs::remove_all(m_folder / "KVL_temp.dat", m_ec);
    }
    void TearDown() override
    {
        fs::remove(m_folder / "KVL_BlocksTest.dat", m_ec);
        fs::remove_all(m_folder / "KVL_temp.dat", m_ec);
    }
    void Write(const std::string& bytes)
    {
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before the test opens the file.
        std::ofstream(m_folder / "KVL_BlocksTest.dat", std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read() const
    {
        std::ifstream in(m_folder / "KVL_BlocksTest.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_folder;
    // The file system calls that take it report errors here and do not throw, so clearing a file
    // that is not there passes quietly.
    std::error_code m_ec;
};

const char kThree[] = "<blk>\nline one\nline two\n</blk>\n<blk>\nsecond a\nsecond b\n</blk>\n<blk>\nthird\n</blk>\n";

TEST_F(KeyedBlocksTest, RemovingABlockKeepsTheOthersAndLeavesNoTemporaryFile)
{
    Write(kThree);
    CTextFile file;
    ASSERT_TRUE(OpenPreferencesFile(file, "KVL_BlocksTest.dat", false));
    EXPECT_EQ(CountLinesContaining(file, "<blk>"), 3);
    // Blocks are counted from 0, so 1 takes out the middle one, and the third block then moves up
    // to index 1.
    ASSERT_TRUE(RemoveNthBlock(file, "<blk>", "</blk>", 1));
    EXPECT_EQ(Read(), "<blk>\nline one\nline two\n</blk>\n<blk>\nthird\n</blk>\n");
    EXPECT_FALSE(fs::exists(m_folder / "KVL_temp.dat"));
    // The handle reads the new file.
    EXPECT_EQ(CountLinesContaining(file, "<blk>"), 2);
    CString content;
    EXPECT_EQ(ReadNthBlock(file, "<blk>", "</blk>", content, 1), 1);
    EXPECT_EQ(content, CString("third"));
}

TEST_F(KeyedBlocksTest, ABlockWithoutItsEndKeyEndsWhereTheNextStarts)
{
    Write("<blk>\nunfinished\n<blk>\nkept one\nkept two\n</blk>\n");
    CTextFile file;
    ASSERT_TRUE(OpenPreferencesFile(file, "KVL_BlocksTest.dat", false));
    // The first end key in the file belongs to the second block. Cutting up to it would remove
    // both blocks, so the cut stops at the next start key.
    ASSERT_TRUE(RemoveNthBlock(file, "<blk>", "</blk>", 0));
    EXPECT_EQ(Read(), "<blk>\nkept one\nkept two\n</blk>\n");
}

TEST_F(KeyedBlocksTest, ARemovalThatCannotWriteItsTemporaryFileChangesNothing)
{
    Write(kThree);
    // A folder with something in it cannot be opened as a file, nor deleted by a plain remove, so
    // the temporary file cannot be made.
    fs::create_directories(m_folder / "KVL_temp.dat" / "occupied", m_ec);
    CTextFile file;
    ASSERT_TRUE(OpenPreferencesFile(file, "KVL_BlocksTest.dat", false));
    EXPECT_FALSE(RemoveNthBlock(file, "<blk>", "</blk>", 0));
    EXPECT_EQ(Read(), kThree);
    EXPECT_FALSE(kvltest::Messages().messages.empty());
    // The handle stays usable after the failure and still finds all three blocks.
    EXPECT_EQ(CountLinesContaining(file, "<blk>"), 3);
}

} // namespace
