// The user's folders: deletion only by full path inside the application
// folder, and copying of the shipped tree that never overwrites what the user has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "TestSupport.h"
#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "platform/CString.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a missing copy shows up as a failed
// comparison with the expected text.
std::string Contents(const fs::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running with paths built on an empty
        // folder name.
        ASSERT_FALSE(GetAppFolder().IsEmpty());
        m_app = ToFileSystemPath(GetAppFolder());
        // If the application folder ends in a separator, the first parent_path drops just that
        // separator and the second gives the folder above. The ".." path of the deletion test then
        // names this same folder.
        m_outside = m_app.parent_path().parent_path() / "kvl_outside_folder";
        fs::create_directories(m_outside);
        std::ofstream(m_outside / "keep.txt") << "keep";
    }
    void TearDown() override
    {
        // The error_code overloads don't throw, and removing a folder that a test didn't make is
        // no error.
        std::error_code ec;
        fs::remove_all(m_outside, ec);
        fs::remove_all(m_app / "KVL_Shipped", ec);
        fs::remove_all(m_app / "KVL_Doomed", ec);
    }

    fs::path m_app;
    fs::path m_outside;
};

TEST_F(UserFoldersTest, DeletionStaysInsideTheApplicationFolder)
{
    const std::string outside = m_outside.string();
    // This path begins with the application folder's own text and leaves it through "..", so
    // comparing prefixes alone would accept it.
    const std::string escaping = (m_app / ".." / m_outside.filename()).string();
    for (const std::string& path : {outside, escaping, std::string("kvl_outside_folder"), std::string("")}) {
        EXPECT_FALSE(DeleteFolderAndFiles(CString::FromUtf8(path.c_str()))) << path;
        EXPECT_TRUE(fs::exists(m_outside / "keep.txt")) << path;
    }
    // The application folder itself is refused too; a folder has to lie below it to be deleted.
    EXPECT_FALSE(DeleteFolderAndFiles(GetAppFolder()));
    EXPECT_TRUE(fs::exists(m_app));

    // The accepted case holds a file, so the deletion has to empty the folder first.
    fs::create_directories(m_app / "KVL_Doomed");
    std::ofstream(m_app / "KVL_Doomed" / "a.txt") << "a";
    EXPECT_TRUE(DeleteFolderAndFiles(FromFileSystemPath(m_app / "KVL_Doomed")));
    EXPECT_FALSE(fs::exists(m_app / "KVL_Doomed"));
}

TEST_F(UserFoldersTest, CopyingKeepsTheUsersFiles)
{
    // The shipped tree is built under m_outside, so TearDown removes it together with that folder.
    const fs::path shipped = m_outside / "shipped";
    fs::create_directories(shipped / "KVL_Shipped" / "inner");
    std::ofstream(shipped / "KVL_Shipped" / "mine.txt") << "shipped";
    std::ofstream(shipped / "KVL_Shipped" / "inner" / "new.txt") << "new";
    std::ofstream(shipped / "other.txt") << "not ours";
    fs::create_directories(m_app / "KVL_Shipped");
    std::ofstream(m_app / "KVL_Shipped" / "mine.txt") << "edited";

    // The result counts copied files: inner/new.txt is the one. mine.txt is already there and
    // keeps its text, and other.txt, loose at the top of the tree, is not taken.
    EXPECT_EQ(CopyShippedTree(FromFileSystemPath(shipped), GetAppFolder()), 1);
    EXPECT_EQ(Contents(m_app / "KVL_Shipped" / "mine.txt"), "edited");
    EXPECT_EQ(Contents(m_app / "KVL_Shipped" / "inner" / "new.txt"), "new");
    EXPECT_FALSE(fs::exists(m_app / "other.txt"));
}

} // namespace

// On the first start the start folders are made silently; once they are
// there, the start-up check has nothing to say about them.
TEST_F(UserFoldersTest, TheFirstStartMakesTheStartFoldersWithoutAWord)
{
    const CVec<CString> folders = GetStartFolders();
    // Fatal on a wrong count, because folders[3] is indexed further down.
    ASSERT_EQ(folders.GetCount(), 4);
    std::error_code ec;
    for (int i = 0; i < folders.GetCount(); ++i)
        fs::remove_all(ToFileSystemPath(folders[i]), ec);
    // Cleared after the removal, so the later counts cover just the making and checking of the
    // folders.
    kvltest::Messages().Clear();
    MakeStartFolders();
    for (int i = 0; i < folders.GetCount(); ++i) {
        EXPECT_TRUE(fs::is_directory(ToFileSystemPath(folders[i]))) << folders[i].ToUtf8();
        EnsureFolderExists(folders[i]);
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    // A folder lost later is still reported when it is made again.
    fs::remove_all(ToFileSystemPath(folders[3]), ec);
    EnsureFolderExists(folders[3]);
    EXPECT_EQ(kvltest::Messages().messages.size(), 1U);
    EXPECT_TRUE(fs::is_directory(ToFileSystemPath(folders[3])));
}
