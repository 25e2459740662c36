// One ini file through CIni: typed values, where the file lives, the copy
// shipped with the program, and files that cannot be read or written.
#include <sys/stat.h>
#include <unistd.h>

#include "ShellTestSupport.h"
#include "core/IniSeam.h"
#include "platform/StringTable.h"
#include "shell/Ini.h"
#include "shell/PreferencesFile.h"

using namespace std::string_literals;

using namespace shelltest;

namespace {

// Writes and reads ini files through CIni in a test's own folders and compares values, paths, file
// bytes and reported messages. Most tests open a CIni in an inner block, since its destructor
// writes pending changes, and then look at the file or open a second CIni on it. Flush is called
// where the success of the write itself is to be checked. Some tests put a folder, a damaged file
// or an oversized one in the way to see what is read, reported and left untouched.
class IniTest : public ShellTest {
protected:
    static CString Path(const fs::path& p) { return CString::FromUtf8(p.string()); }
};

} // namespace

TEST_F(IniTest, TypedValuesReadAsWrittenAndMissingKeysAsTheirDefaults)
{
    {
        CIni ini(kPreferencesFile, "AxesData");
        ini.WriteInt("int", -42);
        ini.WriteDouble("small", 0.0001);
        ini.WriteDouble("seven", 1.234567);
        ini.WriteDouble("big", 1e7);
        ini.WriteString("text", "Times New Roman");
        ini.WriteString("not a number", "abc");
        ini.WriteString("leading", "12abc");
        ini.WriteString("huge", "99999999999999");
        EXPECT_TRUE(ini.Flush());
    }
    const std::string bytes = ReadFile(UserIni());
    // Reals are stored with six significant digits: 1.234567 becomes 1.23457 and 1e7 becomes
    // 1e+07, while 0.0001 comes through unchanged.
    EXPECT_NE(bytes.find("small=0.0001\n"), std::string::npos);
    EXPECT_NE(bytes.find("seven=1.23457\n"), std::string::npos);
    EXPECT_NE(bytes.find("big=1e+07\n"), std::string::npos);

    // An empty file name stands for the user's preferences file, as the path check below confirms.
    CIni ini("", "AxesData");
    EXPECT_EQ(ini.GetPath(), Path(UserIni()));
    EXPECT_EQ(ini.ReadInt("int", 0), -42);
    EXPECT_EQ(ini.ReadDouble("small", 0.0), 0.0001);
    EXPECT_EQ(ini.ReadDouble("seven", 0.0), 1.23457); // six significant digits
    EXPECT_EQ(ini.ReadString("text"), "Times New Roman");
    // The default serves only for a missing key. A key that is there but holds no number reads as
    // 0, "12abc" reads as its leading 12, and a number too large for an int stops at 2147483647.
    EXPECT_EQ(ini.ReadInt("not a number", 7), 0);
    EXPECT_EQ(ini.ReadDouble("not a number", 7.0), 0.0);
    EXPECT_EQ(ini.ReadInt("leading", 7), 12);
    EXPECT_EQ(ini.ReadInt("huge", 7), 2147483647);
    EXPECT_EQ(ini.ReadInt("missing", 7), 7);
    EXPECT_EQ(ini.ReadDouble("missing", 0.25), 0.25);
    EXPECT_EQ(ini.ReadString("missing", "fallback"), "fallback");
    EXPECT_EQ(ini.GetValueText(), "fallback");
    // A section passed to a call stays in force afterwards, as GetSection shows.
    EXPECT_EQ(ini.ReadInt("int", 11, "Other"), 11); // another section: its default
    EXPECT_EQ(ini.GetSection(), "Other");

    int var = 3;
    // FALSE stores the variable and TRUE loads it. The second call passes no section and still
    // finds the 3, because "Exchange" was kept from the first; otherwise var would become the
    // default 9.
    ini.ExchangeInt(FALSE, &var, "var", "Exchange", 0);
    var = 0;
    ini.ExchangeInt(TRUE, &var, "var", nullptr, 9);
    EXPECT_EQ(var, 3);
    CString text;
    ini.ExchangeString(TRUE, &text, "missing", nullptr, nullptr);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(IniTest, PathsAreCompletedAndTheProgramFolderIsNeverWritten)
{
    // With TRUE a relative name is placed under the configuration folder and its backslash becomes
    // a folder separator; an empty section name becomes "Korvaline".
    CIni relative("KVL_Preferences\\Other.ini", "", TRUE);
    EXPECT_EQ(relative.GetPath(), Path(m_config / "KVL_Preferences" / "Other.ini"));
    EXPECT_EQ(relative.GetSection(), "Korvaline");
    CIni absolute(Path(m_root / "abs.ini"), "S");
    EXPECT_EQ(absolute.GetPath(), Path(m_root / "abs.ini"));
    // With FALSE the name is completed from the working directory, which belongs to the whole
    // process, so it is put back for the tests that follow.
    const fs::path here = fs::current_path();
    fs::current_path(m_root);
    CIni current("cur.ini", "S", FALSE);
    EXPECT_EQ(current.GetPath(), Path(fs::current_path() / "cur.ini"));
    fs::current_path(here);

    WriteFile(ShippedIni(), "[AxesData]\naxr.ox=100\n[Keep]\nk=1\n");
    {
        // The user has no file yet, so reading falls back to the shipped one. The destructor then
        // writes the full content to the user's folder, with the new key inside its section.
        CIni ini(kPreferencesFile, "AxesData");
        EXPECT_EQ(ini.GetSourcePath(), Path(ShippedIni()));
        EXPECT_EQ(ini.ReadInt("axr.ox", 481), 100);
        ini.WriteInt("axr.oy", 7);
    }
    // The user's file begins as the shipped copy; the copy stays as it was.
    EXPECT_EQ(ReadFile(ShippedIni()), "[AxesData]\naxr.ox=100\n[Keep]\nk=1\n");
    EXPECT_EQ(ReadFile(UserIni()), "[AxesData]\naxr.ox=100\naxr.oy=7\n[Keep]\nk=1\n");
    // From now on the user's own file is read, even where it lacks a key.
    WriteFile(UserIni(), "[AxesData]\n");
    CIni ini(kPreferencesFile, "AxesData");
    EXPECT_EQ(ini.GetSourcePath(), Path(UserIni()));
    EXPECT_EQ(ini.ReadInt("axr.ox", 481), 481);
}

TEST_F(IniTest, AMissingFolderIsCreatedAndAFailedWriteIsReportedOnce)
{
    {
        // Nothing calls Flush here: the destructor alone has to create the folder and write the
        // file.
        CIni ini(kPreferencesFile, "S");
        ini.WriteInt("k", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(UserIni()));
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    // A configuration folder that cannot hold the preferences folder.
    fs::remove_all(m_config / "KVL_Preferences");
    WriteFile(m_config / "KVL_Preferences", "a file in the folder's place");
    // Each pass uses a new CIni and fails to write, yet one message is expected in all, so the
    // memory of having reported outlives the object.
    for (int i = 0; i < 3; ++i) {
        CIni ini(kPreferencesFile, "S");
        ini.WriteInt("k", 2 + i);
        EXPECT_FALSE(ini.Flush());
    }
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_NE(kvltest::Messages().LastText().Find(Path(UserIni())), -1);
    EXPECT_EQ(ReadFile(m_config / "KVL_Preferences"), "a file in the folder's place");

    // Once a write succeeds, a later failure is reported again.
    fs::remove(m_config / "KVL_Preferences");
    {
        CIni ini(kPreferencesFile, "S");
        ini.WriteInt("k", 9);
        EXPECT_TRUE(ini.Flush());
    }
    fs::remove_all(m_config / "KVL_Preferences");
    WriteFile(m_config / "KVL_Preferences", "x");
    {
        CIni ini(kPreferencesFile, "S");
        ini.WriteInt("k", 10);
    }
    // One message from the loop above and one from this last failure; the successful write between
    // them is what allowed the second.
    EXPECT_EQ(kvltest::Messages().messages.size(), 2u);
}

TEST_F(IniTest, AFileThatCannotBeReadIsReportedAndNeverWrittenOver)
{
    // A folder where the file should be: it exists, but it does not read.
    fs::create_directories(UserIni() / "inside");
    {
        CIni ini(kPreferencesFile, "S");
        EXPECT_EQ(ini.ReadInt("k", 5), 5);
        ini.WriteInt("k", 2);
        EXPECT_FALSE(ini.Flush());
    }
    EXPECT_TRUE(fs::is_directory(UserIni() / "inside"));
    // One message for the failed read and then one for the refused write, in that order.
    ASSERT_EQ(kvltest::Messages().messages.size(), 2u);
    EXPECT_EQ(kvltest::Messages().messages[0].text,
              FormatWithStrings(LoadResString(30), {Path(UserIni()).GetString()}));
    EXPECT_EQ(kvltest::Messages().messages[1].text,
              FormatWithStrings(LoadResString(1081), {Path(UserIni()).GetString()}));

    if (geteuid() == 0)
        return; // permissions do not stop the superuser
    fs::remove_all(UserIni());
    WriteFile(UserIni(), "[S]\nk=1\n");
    fs::permissions(UserIni(), fs::perms::none);
    {
        CIni ini(kPreferencesFile, "S");
        EXPECT_EQ(ini.ReadInt("k", 5), 5);
        ini.WriteInt("k", 2);
    }
    // The test has to read the file itself, so access is restored before the comparison. The
    // unchanged k=1 shows that the destructor did not write either.
    fs::permissions(UserIni(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(UserIni()), "[S]\nk=1\n");
}

TEST_F(IniTest, DamagedFilesAreReportedOnceAndReadAsFarAsTheyGo)
{
    const std::string damaged = "[S]\nk=1\n" + std::string(2 << 20, 'z') + "\nbinary\0junk\nafter=2\n"s;
    WriteFile(UserIni(), damaged + std::string(1, '\0'));
    // The second pass reads the same damaged file through a new object and must add no further
    // message.
    for (int i = 0; i < 2; ++i) {
        CIni ini(kPreferencesFile, "S");
        EXPECT_EQ(ini.ReadInt("k", 0), 1);
        EXPECT_EQ(ini.ReadInt("after", 0), 2);
        EXPECT_EQ(ini.GetText().FirstDamagedLine(), 3);
    }
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(),
              FormatWithStrings(LoadResString(1085), {Path(UserIni()).GetString(), "3"}));
    // Writing keeps every line it could not read.
    {
        CIni ini(kPreferencesFile, "S");
        ini.WriteInt("k", 5);
    }
    const std::string written = ReadFile(UserIni());
    EXPECT_NE(written.find(std::string(2 << 20, 'z')), std::string::npos);
    EXPECT_NE(written.find("k=5\n"), std::string::npos);
}

TEST_F(IniTest, AFileFarTooLargeIsNotRead)
{
    WriteFile(UserIni(), "[S]\nk=1\n");
    // Growing the file to 65 MiB leaves the valid k=1 at its start, so getting the default 4 shows
    // that the file was refused as a whole.
    fs::resize_file(UserIni(), 65u << 20);
    CIni ini(kPreferencesFile, "S");
    EXPECT_EQ(ini.ReadInt("k", 4), 4);
    ini.WriteInt("k", 2);
    EXPECT_FALSE(ini.Flush());
    EXPECT_EQ(fs::file_size(UserIni()), 65u << 20);
}

TEST_F(IniTest, LowerLayersReadAndWriteThePreferencesFileThroughTheSeam)
{
    EXPECT_EQ(ReadIniInt("Document", "gridKind", 10000005), 10000005);
    EXPECT_TRUE(WriteIniInt("Document", "gridKind", 20000003));
    EXPECT_EQ(ReadIniInt("Document", "gridKind", 0), 20000003);
    EXPECT_TRUE(WriteIniString("ShapeData", "strPenColor", "navy"));
    EXPECT_EQ(ReadIniString("ShapeData", "strPenColor", "black"), "navy");
    // The functions take no CIni and need no Flush: each write is already in the file when it is
    // read here.
    EXPECT_EQ(ReadFile(UserIni()), "[Document]\ngridKind=20000003\n[ShapeData]\nstrPenColor=navy\n");
    // An equals sign separates key from value in the file, so a key that contains one is refused.
    EXPECT_FALSE(WriteIniString("Document", "bad=key", "1"));
}
