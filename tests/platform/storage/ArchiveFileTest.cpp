// Archives over files: buffering, paths, write failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "StorageTestClasses.h"

namespace {

namespace fs = std::filesystem;

class FileArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("kvl-storage-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString PathOf(const std::string& utf8Name) const { return CString::FromUtf8((m_dir / utf8Name).string()); }

    fs::path m_dir;
    TrackedObjects m_tracked;
};

// Writes through a small buffer so values straddle buffer boundaries.
TEST_F(FileArchive, RoundTripThroughSmallAndDefaultBuffers)
{
    CString longText;
    for (int i = 0; i < 70000; ++i)
        longText += static_cast<char>('a' + i % 26);
    for (int bufferSize : {16, 4096}) {
        const CString path = PathOf("drawing-" + std::to_string(bufferSize) + ".kvl");
        auto* item = new CTestDerived;
        item->m_value = 42;
        item->m_name = "Γωνία";
        {
            CFile file;
            ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
            CArchive ar(&file, CArchive::store, bufferSize);
            ar << 3 << 2.5 << CString("Κύκλος") << longText;
            ar.WriteObject(item);
            ar.WriteObject(item);
            ar << static_cast<BYTE>(0x7E);
            ar.Close();
            file.Close();
        }
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        EXPECT_EQ(file.GetLength(), 4u + 8u + 7u + 7u + 70000u + 6u + 12u + 4u + 6u + 2u + 1u);
        CArchive ar(&file, CArchive::load, bufferSize);
        EXPECT_EQ(ar.GetRemaining(), file.GetLength());
        int n = 0;
        double x = 0;
        CString greek;
        CString text;
        ar >> n >> x >> greek >> text;
        EXPECT_EQ(n, 3);
        EXPECT_EQ(x, 2.5);
        EXPECT_EQ(greek, CString("Κύκλος"));
        EXPECT_EQ(text, longText);
        auto* read = dynamic_cast<CTestDerived*>(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_value, 42);
        EXPECT_EQ(read->m_name, CString("Γωνία"));
        EXPECT_EQ(ar.ReadObject(nullptr), read);
        BYTE last = 0;
        ar >> last;
        EXPECT_EQ(last, 0x7E);
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_THROW(ar >> last, CArchiveException);
    }
}

TEST_F(FileArchive, GreekPathWithBackslashes)
{
    fs::create_directories(m_dir / "Σχήματα");
    const CString path = CString::FromUtf8(m_dir.string()) + "\\Σχήματα\\τρίγωνο.kvl";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << 7;
    }
    EXPECT_TRUE(fs::exists(m_dir / "Σχήματα" / "τρίγωνο.kvl"));
    EXPECT_EQ(fs::file_size(m_dir / "Σχήματα" / "τρίγωνο.kvl"), 4u);
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    EXPECT_EQ(file.GetFilePath().Find('\\'), -1);
    CArchive ar(&file, CArchive::load);
    int v = 0;
    ar >> v;
    EXPECT_EQ(v, 7);
}

TEST_F(FileArchive, OpenFailsForMissingFilesAndFolders)
{
    CFile file;
    EXPECT_FALSE(file.Open(PathOf("missing.kvl"), CFile::modeRead));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open(PathOf("no-folder/x.kvl"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(CString::FromUtf8(m_dir.string()), CFile::modeRead));
}

// Closing a loading archive leaves the file just after what it read, even
// though the archive read ahead.
TEST_F(FileArchive, LoadingArchiveHandsBackTheFilePosition)
{
    const CString path = PathOf("two-parts.bin");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << 1 << 2 << 3;
    }
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    {
        CArchive ar(&file, CArchive::load);
        int v = 0;
        ar >> v;
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.GetRemaining(), 8u);
}

TEST_F(FileArchive, FileShorterThanItClaimsIsRefused)
{
    const CString path = PathOf("short.kvl");
    {
        std::ofstream out(m_dir / "short.kvl", std::ios::binary);
        out << "\xFF\x00\x10" << "abc"; // a string of 4096 bytes, 3 present
    }
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    CArchive ar(&file, CArchive::load, 16);
    CString s;
    try {
        ar >> s;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badLength);
    }
}

TEST_F(FileArchive, WriteFailuresRaiseIoError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CFile file;
    ASSERT_TRUE(file.Open("/dev/full", CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store, 16);
    try {
        for (int i = 0; i < 100000; ++i)
            ar << i;
        ar.Close();
        FAIL() << "writing to a full device succeeded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::ioError);
        EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
    }
}

TEST_F(FileArchive, WritingAFileOpenedForReadingFails)
{
    const CString path = PathOf("read-only.bin");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    }
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    try {
        file.Write("x", 1);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::ioError);
    }
}

} // namespace
