// No program text reaches outside the drawing: after the whole start-up,
// every built-in function and keyword statement, called with texts that
// name files and commands, runs or ends the run with a message of its own,
// and no file appears in the current folder, the user's folders or at the
// named paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "TestSupport.h"
#include "core/FilePaths.h"
#include "core/Settings.h"
#include "core/StandIn.h"
#include "core/UserFolders.h"
#include "core/Vnt.h"
#include "language/BuiltinTable.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "platform/CString.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> FilesUnder(const fs::path& folder)
{
    std::set<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        files.insert(it->path().string());
    return files;
}

// A local variable of the argument type code, and its name.
const char* ArgumentName(int type)
{
    switch (type) {
    case vntInt: return "i";
    case vntDouble: return "d";
    case vntPoint: return "p";
    case vntObject: return "s";
    case vntString: return "t";
    case vntMatrix: return "m";
    case vntList: return "l";
    case vntStage: return "g";
    default: return "i";
    }
}

class ProgramSafetyTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        kvltest::MessagesTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "kvl-safety-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
        m_savedDirectory = fs::current_path();
        fs::current_path(m_scratch);
        m_appFiles = FilesUnder(ToFileSystemPath(GetAppFolder()));
    }
    void TearDown() override
    {
        fs::current_path(m_savedDirectory);
        s_graphGap = m_savedGap;
        std::error_code ec;
        fs::remove_all(m_scratch, ec);
    }

    // The body of a function that declares one local of every argument type,
    // gives the text target, then runs statement.
    std::string Program(const std::string& statement) const
    {
        return "int go( ) { int i; double d; point p; shape s; string t; matrix m; list l; stage g; "
               "i = 1; d = 0.5; t = \"" +
               Target() + "\"; " + statement + " return 1; } int z = go( );";
    }
    std::string Target() const { return (m_scratch / "written.txt").string(); }

    // The run ends, with a message when it fails (never the answer of a
    // missing routine), and nothing is written.
    void ExpectNothingWritten(const std::string& text)
    {
        CNamedVarVec<CVnt> vars;
        LastErrorText = "";
        if (!RunTextWithGlobalProgram(CString::FromUtf8(text.c_str()), vars)) {
            EXPECT_FALSE(LastErrorText.IsEmpty()) << text;
        }
        EXPECT_LT(LastErrorText.Find(CString(kNotAvailableText)), 0) << text << "\n  " << LastErrorText.ToUtf8();
        EXPECT_TRUE(fs::is_empty(m_scratch)) << text;
        EXPECT_EQ(FilesUnder(ToFileSystemPath(GetAppFolder())), m_appFiles) << text;
    }

    // SetGap changes the graph gap setting; the next tests find it as it was.
    CDoubleValue m_savedGap = s_graphGap;
    fs::path m_scratch;
    fs::path m_savedDirectory;
    std::set<std::string> m_appFiles;
};

TEST_F(ProgramSafetyTest, EveryBuiltinCallWritesNothing)
{
    ASSERT_GT(BuiltinTable.GetCount(), 0);
    for (int b = 0; b < BuiltinTable.GetCount(); ++b) {
        const CVec<int>& types = BuiltinTable[b].m_value;
        std::string call = BuiltinTable[b].m_name.ToUtf8() + "(";
        for (int a = 0; a + 1 < types.GetSize(); ++a)
            call += std::string(a == 0 ? " " : ", ") + ArgumentName(types[a]);
        call += " );";
        ExpectNothingWritten(Program(call));
    }
}

TEST_F(ProgramSafetyTest, KeywordStatementsWriteNothing)
{
    const std::string statements[] = {
        "s = GetLastObject( );",
        "SetPointList( s, 1, p );",
        "l = BuildList( 1, 2.5 );",
    };
    for (const std::string& statement : statements)
        ExpectNothingWritten(Program(statement));
}

// Names of the system's own commands are not words of the language.
TEST_F(ProgramSafetyTest, CommandNamesDoNotCompile)
{
    const char* const texts[] = {
        "int z = system( \"touch written.txt\" );",
        "int z = exec( \"touch written.txt\" );",
        "int z = popen( \"touch written.txt\", \"w\" );",
        "int z = WriteFile( \"written.txt\", \"x\" );",
    };
    for (const char* text : texts) {
        CNamedVarVec<CVnt> vars;
        LastErrorText = "";
        EXPECT_FALSE(RunTextWithGlobalProgram(CString::FromUtf8(text), vars)) << text;
        EXPECT_FALSE(LastErrorText.IsEmpty()) << text;
        EXPECT_TRUE(fs::is_empty(m_scratch)) << text;
    }
}

} // namespace
