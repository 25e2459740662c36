// The program texts the program fuzzer starts from (make fuzz), and every
// text kept from fuzzing: each compiles and runs into a drawing of its own
// under the step budget, or ends with one error, and the drawing it leaves is
// stored and reads back. The starting inputs are the shipped programs, the
// programs generated from corpus drawings, and programs that draw, loop
// without end, grow strings and recurse.
//
// KVL_WRITE_STARTING_INPUTS=1 writes the starting inputs afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "LanguageTest.h"
#include "fuzz/LoadDrawingBytes.h"
#include "fuzz/RunProgramBytes.h"
#include "language/ScrGenData.h"
#include "support/ImageMagick.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgramCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/programs";
const fs::path kDrawingCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings";
const fs::path kShippedPrograms = fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Scripts";

void WriteText(const std::string& name, const CString& text)
{
    kvltest::WriteBytes((kProgramCorpus / name).string(), std::vector<BYTE>(text.Bytes().begin(), text.Bytes().end()));
}

void WriteStartingInputs()
{
    for (const auto& entry : fs::recursive_directory_iterator(kShippedPrograms))
        if (entry.is_regular_file())
            kvltest::WriteBytes((kProgramCorpus / ("start-shipped-" + entry.path().filename().string())).string(),
                                kvltest::FileBytes(entry.path().string()));
    for (const char* drawing : {"start-scheme", "start-controls", "start-lists", "start-mapped-constructions"}) {
        CKorvalineDoc doc;
        ASSERT_TRUE(LoadDrawingBytes(doc, kvltest::FileBytes((kDrawingCorpus / (std::string(drawing) + ".kvl")).string())))
            << drawing;
        CScrGenData generator;
        ASSERT_TRUE(generator.TakeSnapshot(&doc)) << drawing;
        generator.Generate();
        WriteText(std::string("start-generated-") + drawing + ".txt", generator.m_text);
    }
    WriteText("start-draws.txt",
              CString("shape p, q, s; p = Create( kPoint ); SetPnt( p, 0, Pnt( 1.0, 2.0 ) ); "
                      "q = Create( kPoint ); SetPnt( q, 0, Pnt( -3.5, 0.25 ) ); "
                      "s = Create( kSegment ); SetPnt( s, 1, Pnt( 4.0, 6.0 ) );"));
    WriteText("start-endless-loop.txt", CString("int i = 0; while ( 1 ) { i = i + 1; }"));
    WriteText("start-growing-string.txt", CString("string s = \"ab\"; while ( 1 ) { s = s + s; }"));
    WriteText("start-deep-recursion.txt", CString("int f( int n ) { return f( n + 1 ); } int x = f( 0 );"));
}

class ProgramTextCorpusTest : public langtest::LanguageTest {};

TEST_F(ProgramTextCorpusTest, EveryKeptTextRunsOrEndsWithAnError)
{
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        WriteStartingInputs();
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kProgramCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(RunProgramBytes(kvltest::FileBytes(entry.path().string())));
        ++replayed;
    }
    EXPECT_GE(replayed, 8);
}

} // namespace
