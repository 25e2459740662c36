// Includes: the files a program names are found in the user's folder tree,
// joined deepest first with the program last, each once, and a cycle or a
// name that reaches outside the tree stops the compile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "LanguageTest.h"
#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "language/LastError.h"
#include "language/Preprocessor.h"
#include "language/Program.h"
#include "platform/CString.h"

namespace {

using langtest::LanguageTest;

// Compiles small programs against include files written to disk and checks how their texts are
// joined. Set-up makes a subfolder of the scripts folder, Write fills it, and tear-down deletes
// it, so each test starts with none of another's files. The main program is handed to CProgram as
// a string with a name, while its includes are read from that subfolder. After Compile the tests
// look at the joined text, the file table, the mapped offsets and the global error text or message
// list.
class ProgramIncludeTest : public LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        // Programs name their includes without this subfolder, so a match also shows that the
        // search goes down into subfolders.
        m_folder = ToFileSystemPath(GetScriptsFolder()) / "includes";
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed delete from throwing, so the base tear-down still
        // runs.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        LanguageTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // later Compile reads it.
    void Write(const char* name, const std::string& text) { std::ofstream(m_folder / name) << text; }

    std::filesystem::path m_folder;
};

TEST_F(ProgramIncludeTest, ChainJoinsDeepestFirstAndMapsOffsets)
{
    const std::string c = "int c = 3;\n";
    const std::string b = "#<kvlc.txt>\nint b = c + 1;\n";
    Write("kvlc.txt", c);
    Write("kvlb.txt", b);
    const std::string a = "#<kvlb.txt>\nint a = b + 1;\n";
    CProgram program(CString(a.c_str()), "kvla.txt");
    ASSERT_TRUE(program.Compile()) << langtest::Utf8(LastErrorText);
    // Include lines stay in the joined text, so each file keeps its full length and offsets inside
    // it need no correction.
    EXPECT_EQ(langtest::Utf8(program.m_joinedText), c + b + a);

    ASSERT_EQ(program.m_fileTable.GetCount(), 3);
    FileAndOff entry;
    // The return value tells the position in the table: 0 for an entry with more after it, 1 for
    // the last entry, -1 for an index past the end.
    EXPECT_EQ(program.GetFileEntry(0, entry), 0);
    EXPECT_EQ(langtest::Utf8(entry.m_fileName), "kvlc.txt");
    EXPECT_EQ(program.GetFileEntry(1, entry), 0);
    EXPECT_EQ(langtest::Utf8(entry.m_fileName), "kvlb.txt");
    EXPECT_EQ(program.GetFileEntry(2, entry), 1);
    EXPECT_EQ(program.GetFileEntry(3, entry), -1);

    // The text of c is 11 characters long, so joined offset 15 is character 4 of kvlb.txt, the
    // file joined right after it.
    int offset = static_cast<int>(c.size()) + 4;
    CString file;
    EXPECT_EQ(program.MapErrorOffset(offset, file), 4);
    EXPECT_EQ(langtest::Utf8(file), "kvlb.txt");
    // The three texts are 11, 27 and 27 characters long, so offset 65 is one past the last
    // character and belongs to no file.
    offset = static_cast<int>((c + b + a).size());
    EXPECT_EQ(program.MapErrorOffset(offset, file), -1);

    const int ia = program.m_tables.m_variables.IndexOf(CString("a"));
    ASSERT_GE(ia, 0);
    // The value runs through the whole chain: c is 3, b is 4, a is 5. It comes out only if each
    // file precedes the one that uses it.
    EXPECT_EQ(program.m_tables.m_variables[ia].m_value.GetInt(), 5);
}

TEST_F(ProgramIncludeTest, FileIncludedTwiceIsJoinedOnce)
{
    Write("kvlbase.txt", "int base = 1;\n");
    Write("kvlleft.txt", "#<kvlbase.txt>\nint left = base;\n");
    Write("kvlright.txt", "#<kvlbase.txt>\nint right = base;\n");
    // kvlbase.txt is reached three ways: through left, through right and directly. The table still
    // holds four entries: base, left, right and the program itself.
    CProgram program("#<kvlleft.txt>\n#<kvlright.txt>\n#<kvlbase.txt>\nint top = left + right;\n", "kvltop.txt");
    ASSERT_TRUE(program.Compile()) << langtest::Utf8(LastErrorText);
    ASSERT_EQ(program.m_fileTable.GetCount(), 4);
    EXPECT_EQ(langtest::Utf8(program.m_fileTable[0].m_fileName), "kvlbase.txt");
    const std::string joined = langtest::Utf8(program.m_joinedText);
    // Equal first and last positions mean there is no second copy, which would declare base again.
    EXPECT_EQ(joined.find("int base"), joined.rfind("int base"));
}

TEST_F(ProgramIncludeTest, CyclesFailToCompile)
{
    {
        // No kvlself.txt is written to disk. A missing include alone does not fail a compile, so
        // the failure here comes from matching the program's own name.
        CProgram program("#<kvlself.txt>\nint a = 1;\n", "kvlself.txt");
        // The error text is global, so it is emptied first to make sure that what is found
        // afterwards came from this compile.
        LastErrorText = "";
        EXPECT_FALSE(program.Compile());
        EXPECT_FALSE(LastErrorText.IsEmpty());
    }
    // Here the loop lies between two included files, and the main program kvlr.txt is not part of
    // it.
    Write("kvlp.txt", "#<kvlq.txt>\nint p = 1;\n");
    Write("kvlq.txt", "#<kvlp.txt>\nint q = 1;\n");
    CProgram program("#<kvlp.txt>\nint r = 1;\n", "kvlr.txt");
    LastErrorText = "";
    EXPECT_FALSE(program.Compile());
    EXPECT_FALSE(LastErrorText.IsEmpty());
}

TEST_F(ProgramIncludeTest, NamesOutsideTheTreeAreNotRead)
{
    // A file beside the user's folder that a path could reach.
    const std::filesystem::path outside = ToFileSystemPath(GetAppFolder()).parent_path().parent_path() / "kvloutside.txt";
    std::ofstream(outside) << "int secret = 1;\n";
    const char* const names[] = {"../kvloutside.txt", "includes/kvlc.txt", "/etc/hostname", "..", ""};
    for (const char* name : names) {
        const std::string text = std::string("#<") + name + ">\nint a = 1;\n";
        CProgram program(CString(text.c_str()), "kvlmain.txt");
        // The result is not checked, since what matters is which text was joined, whether or not
        // the compile succeeds.
        program.Compile();
        EXPECT_EQ(langtest::Utf8(program.m_joinedText).find("secret"), std::string::npos) << name;
        // One entry is the main program itself; a second would mean that the name had been
        // followed.
        EXPECT_LE(program.m_fileTable.GetCount(), 1) << name;
    }
    // This file lies outside m_folder, so tear-down would leave it behind. The checks above are
    // EXPECT, which do not return early, so a failure still reaches this removal.
    std::error_code ec;
    std::filesystem::remove(outside, ec);
}

// The lexer reads a '#' inside a string literal or a comment as part of it,
// so the include scan must not take it for an include: a program that
// includes nothing reports no file search, and an include after such a text
// is still followed.
TEST_F(ProgramIncludeTest, HashInStringsAndCommentsIsNoInclude)
{
    Write("kvlreal.txt", "int r = 7;\n");
    struct Case {
        const char* text;
        // Expected size of the file table with the main program counted: 1 when nothing is
        // included, 2 when kvlreal.txt is.
        int files;
    };
    const Case cases[] = {
        {"string s = \"#<kvlnone.txt>\";\n", 1},
        {"/* #<kvlnone.txt> */\nint a = 1;\n", 1},
        {"// #<kvlnone.txt>\nint a = 1;\n", 1},
        {"string s = \"a\n#<kvlnone.txt>\n\";\nint a = 1;\n", 1},
        {"/*\n#<kvlnone.txt>\n*/ int a = 1;\n", 1},
        {"/* #<kvlnone.txt> */\n#<kvlreal.txt>\nint a = r;\n", 2},
        {"string s = \"#<kvlnone.txt>\"; #<kvlreal.txt>\nint a = r;\n", 2},
        {"// it's \"quoted\n#<kvlreal.txt>\nint a = r;\n", 2},
        {"string s = \"/*\";\n#<kvlreal.txt>\nint a = r;\n", 2},
    };
    for (const Case& c : cases) {
        kvltest::Messages().Clear();
        CProgram program(CString(c.text), "kvlmain.txt");
        EXPECT_TRUE(program.Compile()) << c.text << langtest::Utf8(LastErrorText);
        // A missing include leaves Compile returning true, so only the message list shows that a
        // search was made.
        EXPECT_TRUE(kvltest::Messages().messages.empty()) << c.text << langtest::Utf8(kvltest::Messages().LastText());
        EXPECT_EQ(program.m_fileTable.GetCount(), c.files) << c.text;
    }
}

TEST_F(ProgramIncludeTest, TheScanFindsTrimmedNamesAndStopsAtAMissingFile)
{
    Write("kvlreal.txt", "int r = 7;\n");
    {
        // Without includes: one entry over the whole text, offsets unchanged.
        const CString text("int a = 1;\n");
        CProgram program(text, "kvlmain.txt");
        ASSERT_TRUE(program.Compile());
        ASSERT_EQ(program.m_fileTable.GetCount(), 1);
        // The end offset is exclusive: for this 11-character text it is 11.
        EXPECT_EQ(program.m_fileTable[0].m_endOffset, text.GetLength());
        int offset = 5;
        // The offset is passed as a variable because it is rewritten to be relative to the file
        // whose index is returned; with a single file starting at 0, 5 stays 5.
        EXPECT_EQ(MapJoinedOffset(program.m_fileTable, offset), 0);
        EXPECT_EQ(offset, 5);
    }
    {
        // A '<' before the '#' starts no name; the name is trimmed.
        const std::string text = "int f( ) { int a; a = 1; if ( a < 2 ) { a = 2; } return a; }\n"
                                 "#<  kvlreal.txt\t>\nint b = r;\n";
        CProgram program(CString(text.c_str()), "kvlmain.txt");
        ASSERT_TRUE(program.Compile()) << langtest::Utf8(LastErrorText);
        EXPECT_TRUE(kvltest::Messages().messages.empty());
        ASSERT_EQ(program.m_fileTable.GetCount(), 2);
        EXPECT_EQ(langtest::Utf8(program.m_fileTable[0].m_fileName), "kvlreal.txt");
    }
    {
        // A missing file is reported by its name and hides the includes after it.
        kvltest::Messages().Clear();
        // kvlreal.txt exists but is not joined, because the scan ends at the missing name before
        // it. The program still compiles as it uses nothing from either file.
        CProgram program("#<kvlmissing.txt>\n#<kvlreal.txt>\nint a = 1;\n", "kvlmain.txt");
        EXPECT_TRUE(program.Compile());
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        const std::string shown = langtest::Utf8(kvltest::Messages().LastText());
        EXPECT_NE(shown.find("Error in searching for file: ***\nkvlmissing.txt\n"), std::string::npos) << shown;
        EXPECT_EQ(program.m_fileTable.GetCount(), 1);
    }
}

} // namespace
