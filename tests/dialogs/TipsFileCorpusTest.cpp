// The tips files the tips fuzzer starts from (make fuzz), and every file kept
// from fuzzing: stepped through from two starts, each tip shown is one line
// of the file, or the text that says there is none.
//
// KVL_WRITE_STARTING_INPUTS=1 writes the starting inputs afresh.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "fuzz/ReadTipsBytes.h"
#include "support/ImageMagick.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTipsCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/tips";
const fs::path kShippedTips = fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" / "KVL_Tips.dat";

class TipsFileCorpusTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        SetProfileFile(CString::FromUtf8(Path("profile.ini").string()));
    }
    void TearDown() override { SetProfileFile(CString()); }
    fs::path Path(const char* name) const { return fs::path(m_dir.path().toStdString()) / name; }

    static void WriteStartingInputs()
    {
        kvltest::WriteBytes((kTipsCorpus / "start-shipped.dat").string(), kvltest::FileBytes(kShippedTips.string()));
        const std::string lines = "; σχόλιο\n\tπαράλειψη\nΠρώτη συμβουλή\n\nΔεύτερη\r\n" +
                                  std::string(kMaxTipLine + 40, 'x') + "\nτέλος";
        kvltest::WriteBytes((kTipsCorpus / "start-skipped-and-long.dat").string(),
                            std::vector<BYTE>(lines.begin(), lines.end()));
    }

    QTemporaryDir m_dir;
};

TEST_F(TipsFileCorpusTest, EveryKeptFileShowsItsLines)
{
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        WriteStartingInputs();
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kTipsCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(ReadTipsBytes(kvltest::FileBytes(entry.path().string()), Path("tips.dat")));
        ++replayed;
    }
    EXPECT_GE(replayed, 2);
}

} // namespace
