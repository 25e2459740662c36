// The drawings the loader is fuzzed from, and every input kept from
// fuzzing: the starting inputs are what the saver and the copy write today, and each
// input is refused cleanly or loads and stores again, as a drawing file and
// as pasted clipboard data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/DocClipboard.h"
#include "figures/Trans.h"
#include "fuzz/LoadDrawingBytes.h"
#include "language/Program.h"
#include "objects/MyObj.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings";

class DrawingCorpusTest : public kvltest::DocumentTest {
protected:
    // The starting inputs, by name.
    std::vector<std::pair<std::string, std::vector<BYTE>>> StartingInputs()
    {
        std::vector<std::pair<std::string, std::vector<BYTE>>> inputs;
        inputs.emplace_back("start-axes-only.kvl", SavedBytes());
        AddPoint(Ccmplx(1, 2));
        m_doc->SetGridCode(22030005);
        inputs.emplace_back("start-point-grid.kvl", SavedBytes());
        CMyObj* a = AddPoint(Ccmplx(-1, 0));
        CMyObj* b = AddPoint(Ccmplx(0, -1));
        AddSchemeOver(a, b, kPoint);
        b->Select();
        m_doc->m_selection.AddTail(b);
        inputs.emplace_back("start-scheme.kvl", SavedBytes());
        CMyObjList objects;
        objects.AddTail(a);
        objects.AddTail(b);
        CMyObjList schemes;
        schemes.AddTail(m_doc->m_schemes.GetHead());
        inputs.emplace_back("paste-start-scheme.bin", StoreClipboardLists(objects, schemes));
        // A map written as a program function, with its test function.
        CProgram* program = FindOrCreateProgram(
            "corpus-map", "point T( point z ) { return z * Pnt( 0.0, 1.0 ); } int S( point z ) { return 0; }", "");
        if (program != nullptr && program->Compile()) {
            int map = -1, test = -1;
            program->FindFunctionByName("T", map);
            program->FindFunctionByName("S", test);
            if (CTranScript* t = CreateScriptTransform(program, nullptr, program->m_tables.m_functions[map], nullptr,
                                                       -1)) {
                t->Bind(program, program->m_tables.m_functions[map], program->m_tables.m_functions[test]);
                t->AddToDocument();
            }
        }
        inputs.emplace_back("start-scripted-map.kvl", SavedBytes());
        return inputs;
    }
};

TEST_F(DrawingCorpusTest, TheStartingInputsAreWhatTheSaverWrites)
{
    // KVL_WRITE_STARTING_INPUTS=1 writes them afresh after a change of the file format.
    const bool write = std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr;
    for (const auto& [name, bytes] : StartingInputs()) {
        SCOPED_TRACE(name);
        if (write) {
            WriteBytes((kCorpus / name).string(), bytes);
        }
        EXPECT_EQ(ReadBytes((kCorpus / name).string()), bytes);
    }
}

TEST_F(DrawingCorpusTest, EveryKeptInputIsRefusedOrLoadsAndStores)
{
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        NewDrawing();
        const std::vector<BYTE> bytes = ReadBytes(entry.path().string());
        const bool loaded = LoadDrawingBytes(*m_doc, bytes);
        if (entry.path().filename().string().rfind("start-", 0) == 0) {
            EXPECT_TRUE(loaded);
        }
        if (entry.path().filename() == "start-scripted-map.kvl") {
            // The map comes back bound to its program, and maps.
            CTranScript* map = nullptr;
            for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
                if (auto* t = dynamic_cast<CTranScript*>(static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos))))
                    map = t;
            ASSERT_NE(map, nullptr);
            ASSERT_NE(map->GetProgram(), nullptr);
            EXPECT_GE(map->m_testIndex, 0);
            Ccmplx image(9.0, 9.0);
            map->Apply(Ccmplx(2.0, 3.0), &image, 1);
            EXPECT_DOUBLE_EQ(image.x, -3.0);
            EXPECT_DOUBLE_EQ(image.y, 2.0);
        }
        if (!loaded) {
            EXPECT_TRUE(m_doc->m_objects.IsEmpty());
            EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
        }
        CKorvalineDoc pasteInto;
        const bool pasted = PasteDrawingBytes(pasteInto, bytes);
        if (entry.path().filename().string().rfind("paste-start-", 0) == 0) {
            EXPECT_TRUE(pasted);
            EXPECT_EQ(pasteInto.m_objects.GetCount(), 3);
        }
        if (!pasted) {
            EXPECT_EQ(pasteInto.m_objects.GetCount(), 1);
            EXPECT_TRUE(pasteInto.m_schemes.IsEmpty());
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 4);
}

} // namespace
