// The ini files the ini fuzzer starts from (make fuzz), and every file kept
// from fuzzing: each reads, writes back and reads again to the same values,
// and the program's preferences loaded from it store and load again to the
// same file. The starting inputs are the shipped file, the file the program
// writes with its defaults, and values that need quoting.
//
// KVL_WRITE_STARTING_INPUTS=1 writes the starting inputs afresh.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ShellTestSupport.h"
#include "fuzz/LoadIniBytes.h"
#include "support/ImageMagick.h"

using namespace shelltest;

namespace {

const fs::path kIniCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/ini";

class IniCorpusTest : public ShellTest {
protected:
    // The preferences of the program before the test come back after it.
    void SetUp() override
    {
        ShellTest::SetUp();
        CIni ini(CString::FromUtf8((m_root / "before.ini").string()), CString(), FALSE);
        ExchangePreferences(ini, FALSE);
    }
    void TearDown() override
    {
        {
            CIni ini(CString::FromUtf8((m_root / "before.ini").string()), CString(), FALSE);
            ExchangePreferences(ini, TRUE);
        }
        ShellTest::TearDown();
    }

    void WriteStartingInputs()
    {
        WriteFile(kIniCorpus / "start-shipped.ini", ReadFile(ShippedIni()));
        const fs::path defaults = m_root / "defaults.ini";
        {
            CIni ini(CString::FromUtf8(defaults.string()), CString(), FALSE);
            ExchangePreferences(ini, FALSE);
        }
        WriteFile(kIniCorpus / "start-written.ini", ReadFile(defaults));
        CIniText quoted;
        quoted.Set(CString("Korvaline"), CString("Τίτλος"), CString(" με κενά \"και\" \\ \r\n γραμμές "));
        quoted.Set(CString("Αξονες"), CString("Αξον_ΑποστΓραμ"), CString("12.5e-3"));
        quoted.Set(CString("Korvaline"), CString("Int"), CString("-2147483648"));
        WriteFile(kIniCorpus / "start-quoted.ini", quoted.ToBytes());
    }
};

TEST_F(IniCorpusTest, EveryKeptFileReadsAndComesBack)
{
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        WriteStartingInputs();
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kIniCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(LoadIniBytes(kvltest::FileBytes(entry.path().string()), m_root));
        ++replayed;
    }
    EXPECT_GE(replayed, 3);
}

} // namespace
