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
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "figures/Trans.h"
#include "fuzz/LoadDrawingBytes.h"
#include "language/Program.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "platform/MetaFileDC.h"
#include "support/PictureFiles.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextRotated.h"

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
        // Texts: one with markup in a style of its own, one labelling a point,
        // and one rotated.
        auto* text = new CTextObj;
        text->m_kind = kText;
        text->m_text = "α<sub>1</sub> <b>x</b>\r\n<font color='#FF0000'>y</font>";
        text->m_a = Ccmplx(-3, 2);
        text->m_b = Ccmplx(-1, 1);
        text->m_style.m_bold = 1;
        text->m_style.m_backOn = 1;
        m_doc->AddObject(text);
        auto* label = new CTextObj;
        label->m_kind = kText;
        label->m_text = "B";
        label->m_a = b->GetPoint(0, 0);
        label->m_b = label->m_a + Ccmplx(0.2, -0.2);
        m_doc->AddObject(label);
        BindTextLabel(b, label, kLabelAtVertex, 1, 0.0, 0.0, 0);
        auto* rotated = new CTextRotated(*text);
        rotated->m_text = "turned";
        rotated->m_angle = 0.5;
        rotated->RecalcExtent();
        m_doc->AddObject(rotated);
        inputs.emplace_back("start-texts.kvl", SavedBytes());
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
        // A tracing pen and an envelope pen, a bitmap picture and a metafile picture.
        const Ccmplx at(2, -1);
        for (const int kind : {kPen, kEnvelopePen})
            if (CMyObj* pen = CreateObjectOfKind(kind, &at))
                pen->AddToDocument();
        auto* pict = new CPict;
        pict->m_kind = kPictBMP;
        pict->SetDib(CDib::FromGlobal(kvltest::PackedTestBitmap(5, 3)));
        pict->m_a = Ccmplx(-4, 3);
        pict->m_b = Ccmplx(-3, 2);
        m_doc->AddObject(pict);
        CMetaFileDC recorder(CRect(0, 0, 2540, 1270), CSize(96, 48), CString("corpus"));
        recorder.Ellipse(4, 4, 90, 44);
        recorder.TextOut(10, 10, CString("μ"));
        auto* meta = new CMetaObj;
        meta->m_kind = kPictEMF;
        meta->SetMetafile(recorder.Close());
        meta->m_a = Ccmplx(1, 3);
        meta->m_b = Ccmplx(2, 2.5);
        m_doc->AddObject(meta);
        inputs.emplace_back("start-pens-pictures.kvl", SavedBytes());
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
    EXPECT_GE(replayed, 5);
}

} // namespace
