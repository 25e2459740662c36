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
#include "fuzz/LoadDrawingBytes.h"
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

TEST_F(DrawingCorpusTest, ANegativeListCountOrBytesAfterTheListsRefuseTheDrawing)
{
    // A drawing of its axes alone ends with the scheme count 0.
    const std::vector<BYTE> saved = SavedBytes();
    ASSERT_GE(saved.size(), 4U);
    ASSERT_EQ(std::vector<BYTE>(saved.end() - 4, saved.end()), (std::vector<BYTE>{0, 0, 0, 0}));
    const struct {
        const char* what;
        std::vector<BYTE> tail;
        size_t replaced;
    } cases[] = {
        {"scheme count -1", {0xFF, 0xFF, 0xFF, 0xFF}, 4},
        {"scheme count INT_MIN", {0, 0, 0, 0x80}, 4},
        {"a byte after the lists", {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes(saved.begin(), saved.end() - static_cast<std::ptrdiff_t>(c.replaced));
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        NewDrawing();
        EXPECT_FALSE(LoadDrawingBytes(*m_doc, bytes));
        EXPECT_TRUE(m_doc->m_objects.IsEmpty());
    }
    NewDrawing();
    EXPECT_TRUE(LoadDrawingBytes(*m_doc, saved));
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
