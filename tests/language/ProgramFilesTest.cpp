// The built-ins that read files: a program text named by a plain file name
// in the program data folder or the generated-programs folder, and a
// picture's data file from the same folders. Any other name ends the run,
// and no built-in writes a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BuiltinTest.h"
#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "language/ExecuteError.h"
#include "language/Program.h"
#include "language/ProgramDataFolder.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "objects/ProgAux.h"
#include "platform/Messages.h"
#include "support/PictureFiles.h"

namespace {

using langtest::BuiltinTest;
using langtest::ErrorText;
namespace fs = std::filesystem;

// Small programs are run that name files, and the tests check which file was read or which error
// ended the run. The fixture puts one program text in the generated-scripts folder and one in the
// application folder and takes both away afterwards; whatever else a test writes there, it must
// remove itself. Some tests also set s_programDataFolder, which changes where files are looked for
// and outlives the test, so they empty it again before their first check.
class ProgramFilesTest : public BuiltinTest {
protected:
    void SetUp() override
    {
        BuiltinTest::SetUp();
        m_generated = ToFileSystemPath(GetGeneratedScriptsFolder());
        m_data = ToFileSystemPath(GetAppFolder());
        // An ofstream does not create missing folders and would fail silently, so the folder has
        // to exist before the first Write.
        fs::create_directories(m_generated);
        // The two files differ in name and text, so the text a program ends up with also tells
        // which folder was read.
        Write(m_generated / "gen_prog.txt", "double g( double x ) { return x; }");
        Write(m_data / "data_prog.txt", "double d( double x ) { return 2 * x; }");
    }
    void TearDown() override
    {
        // With an error_code, remove does not throw, so a file that is already gone cannot keep
        // the base TearDown from running.
        std::error_code error;
        fs::remove(m_generated / "gen_prog.txt", error);
        fs::remove(m_data / "data_prog.txt", error);
        BuiltinTest::TearDown();
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // program looks for it. An existing file is replaced.
    static void Write(const fs::path& path, const char* text) { std::ofstream(path) << text; }
    // Counts regular files at any depth below the application folder. Folders do not count, so the
    // number changes only when a file appears or goes.
    int FileCount() const
    {
        int n = 0;
        for (const auto& entry : fs::recursive_directory_iterator(m_data))
            n += entry.is_regular_file() ? 1 : 0;
        return n;
    }

    fs::path m_generated;
    fs::path m_data;
};

TEST_F(ProgramFilesTest, ProgramTextsComeFromThePlainNamedFile)
{
    const struct {
        const char* file;
        const char* text;
    } table[] = {
        {"gen_prog.txt", "double g( double x ) { return x; }"},
        {"data_prog.txt", "double d( double x ) { return 2 * x; }"},
    };
    for (const auto& row : table) {
        // The list after the program names the variables that Object is asked for once the run is
        // over.
        ASSERT_TRUE(Run(std::string("shape p; p = Create( kPoint ); SetDependProgram( p, \"bound\", \"") +
                            row.file + "\", 0, 0 );",
                        {"p"}))
            << row.file << " " << LastError();
        CMyObj* p = Object("p");
        ASSERT_NE(p->m_progAux, nullptr) << row.file;
        ASSERT_NE(p->m_progAux->m_program, nullptr) << row.file;
        EXPECT_EQ(p->m_progAux->m_program->m_text, CString(row.text)) << row.file;
    }
}

// gen_prog.txt and data_prog.txt do exist, so the rows that put "..", a folder or a drive letter
// before those names show that the path itself is refused. missing.txt is the opposite case: a
// plain name without a file, ending in the same error.
TEST_F(ProgramFilesTest, NamesOutsideTheProgramFoldersEndTheRun)
{
    const int before = FileCount();
    const std::string program = ErrorText(execerr::kFileNotFound, execerr::kFolderOrFileRemoved);
    const std::string picture = ErrorText(execerr::kCannotOpenPicture, execerr::kFolderOrFileRemoved);
    const struct {
        const char* call;
        std::string error;
    } table[] = {
        {"SetDefineProgram( p, \"n\", \"../data_prog.txt\", 0, 0 );", program},
        {"SetDependProgram( p, \"n\", \"KVL_GeneratedScripts/gen_prog.txt\", 0, 0 );", program},
        {"SetDependProgram( p, \"n\", \"/etc/hosts.txt\", 0, 0 );", program},
        {"SetDependProgram( p, \"n\", \"..\\\\gen_prog.txt\", 0, 0 );", program},
        {"SetDependProgram( p, \"n\", \"C:gen_prog.txt\", 0, 0 );", program},
        {"SetDependProgram( p, \"n\", \"missing.txt\", 0, 0 );", program},
        {"UseFile( p, \"../x.bmp\" );", picture},
        {"UseFile( p, \"/etc/passwd\" );", picture},
        {"UseFile( p, \"sub/x.bmp\" );", picture},
        {"UseFile( p, \"\" );", picture},
    };
    for (const auto& row : table) {
        // Objects made by an earlier row would otherwise still be there, and the count of 1 below
        // would fail from the second row on.
        FreshDocument();
        EXPECT_FALSE(Run(std::string("shape p; p = Create( kPoint ); ") + row.call)) << row.call;
        EXPECT_EQ(LastError(), row.error) << row.call;
        // Ending the run does not undo what came before it: the point stays in the document, but
        // without program data.
        ASSERT_EQ(m_doc->m_objects.GetCount(), 1) << row.call;
        EXPECT_EQ(static_cast<CMyObj*>(m_doc->m_objects.GetHead())->m_progAux, nullptr) << row.call;
    }
    EXPECT_EQ(FileCount(), before);
}

// data_prog.txt is present in the application folder, yet it is not found while the data folder is
// set. Two objects in the document, the first with its program attached, show that the run got as
// far as the second lookup.
TEST_F(ProgramFilesTest, AProgramDataFolderTakesThePlaceOfTheApplicationFolder)
{
    const fs::path own = m_data / "own_data";
    fs::create_directories(own);
    Write(own / "only_here.txt", "double h( double x ) { return x; }");
    s_programDataFolder = FromFileSystemPath(own);
    const bool ran = Run("shape p, q; p = Create( kPoint ); SetDependProgram( p, \"n\", \"only_here.txt\", 0, 0 ); "
                         "q = Create( kPoint ); SetDependProgram( q, \"m\", \"data_prog.txt\", 0, 0 );");
    // Resetting and deleting come before the checks, since a failed ASSERT leaves the test at once
    // and would pass the folder setting on to later tests.
    s_programDataFolder.Empty();
    fs::remove_all(own);
    EXPECT_FALSE(ran);
    EXPECT_EQ(LastError(), ErrorText(execerr::kFileNotFound, execerr::kFolderOrFileRemoved));
    ASSERT_EQ(m_doc->m_objects.GetCount(), 2);
    EXPECT_NE(static_cast<CMyObj*>(m_doc->m_objects.GetHead())->m_progAux, nullptr);
}

// The same program runs twice with deep_prog.txt in place, two folders down. The first run finds
// it by searching the tree; the second has an empty data folder set and must fail, so the setting
// alone makes the difference.
TEST_F(ProgramFilesTest, WithoutADataFolderTheApplicationTreeIsSearched)
{
    const fs::path deep = m_data / "tree_programs" / "inner";
    fs::create_directories(deep);
    Write(deep / "deep_prog.txt", "double k( double x ) { return 3 * x; }");
    const std::string call = "shape p; p = Create( kPoint ); SetDependProgram( p, \"n\", \"deep_prog.txt\", 0, 0 );";
    const bool found = Run(call, {"p"});
    // The first run's results are copied into locals because the second run takes place before
    // anything is checked.
    const std::string foundError = LastError();
    CMyObj* p = found ? Object("p") : nullptr;
    const CString text = p != nullptr && p->m_progAux != nullptr && p->m_progAux->m_program != nullptr
                             ? p->m_progAux->m_program->m_text
                             : CString();
    // A data folder of its own is the one place its files are looked for.
    const fs::path own = m_data / "own_data_folder";
    fs::create_directories(own);
    s_programDataFolder = FromFileSystemPath(own);
    FreshDocument();
    // Cleared so that the count taken after the next run covers that run only.
    kvltest::Messages().Clear();
    const bool foundWithFolder = Run(call);
    const size_t shown = kvltest::Messages().messages.size();
    s_programDataFolder.Empty();
    fs::remove_all(m_data / "tree_programs");
    fs::remove_all(own);
    EXPECT_TRUE(found) << foundError;
    EXPECT_EQ(text, CString("double k( double x ) { return 3 * x; }"));
    EXPECT_FALSE(foundWithFolder);
    EXPECT_EQ(LastError(), ErrorText(execerr::kFileNotFound, execerr::kFolderOrFileRemoved));
    EXPECT_EQ(shown, 1u); // the run-time error alone
}

} // namespace

namespace {

// A picture reads its bitmap or metafile from a plain-named file of the
// program data folder or else the generated-programs folder; a file that is
// not a picture ends the run.
TEST_F(ProgramFilesTest, UseFileReadsAPictureIntoBitmapAndMetafilePictures)
{
    kvltest::WriteTestPictureFiles(m_generated.string(), 6, 5);
    // Moving the metafile splits the pictures between the two folders, so this one run reads from
    // both: x.bmp from the generated scripts and x.emf from the program data.
    fs::rename(m_generated / "x.emf", m_data / "x.emf");
    ASSERT_TRUE(Run("shape p; shape q; p = Create( kPictBMP ); UseFile( p, \"x.bmp\" ); "
                    "q = Create( kPictEMF ); UseFile( q, \"x.emf\" );",
                    {"p", "q"}))
        << LastError();
    // The casts also check the kind of object made: kPictBMP must give a CPict and kPictEMF a
    // CMetaObj.
    auto* pict = dynamic_cast<CPict*>(Object("p"));
    auto* meta = dynamic_cast<CMetaObj*>(Object("q"));
    ASSERT_NE(pict, nullptr);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(pict->GetDib()->GetDimensions(), CSize(6, 5));
    ASSERT_NE(meta->GetMetafile(), nullptr);
    FreshDocument();
    EXPECT_FALSE(Run("shape p; p = Create( kPictBMP ); UseFile( p, \"x.png\" );"));
    // These are the same two codes that UseFile gives for a refused name, so the message does not
    // tell the two causes apart.
    EXPECT_EQ(LastError(), ErrorText(execerr::kCannotOpenPicture, execerr::kFolderOrFileRemoved));
    // The fixture removes only its own two texts, so the picture files have to go here. x.emf is
    // missing from the list because it was moved and is deleted from the other folder.
    for (const char* name : {"x.bmp", "x.jpg", "x.gif", "x.tif", "x.png", "x.tga", "x.pcx"})
        fs::remove(m_generated / name);
    fs::remove(m_data / "x.emf");
}

} // namespace
