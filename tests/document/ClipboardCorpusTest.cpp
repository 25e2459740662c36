// The clipboard contents the paste fuzzer starts from (make fuzz), and every
// input kept from fuzzing: each, put on the clipboard in the format its first
// byte chooses, is pasted or refused, and the drawing is stored and read back.
// A "start-" input, one this program's own writers made, pastes an object.
//
// KVL_WRITE_STARTING_INPUTS=1 writes the starting inputs afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "document/DocClipboard.h"
#include "fuzz/LoadDrawingBytes.h"
#include "fuzz/PasteClipboardBytes.h"
#include "platform/MetaFileDC.h"
#include "shell/PictureBindings.h"
#include "support/ImageMagick.h"
#include "view/TextCommands.h"

namespace {

namespace fs = std::filesystem;

const fs::path kClipboardCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/clipboard";
const fs::path kDrawingCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings";

class ClipboardCorpusTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        BindPictureObjects();
        BindViewTextServices();
    }
    void TearDown() override
    {
        ClipboardClear();
        DocumentTest::TearDown();
    }

    void WriteInput(const char* name, BYTE format, const std::vector<BYTE>& content)
    {
        std::vector<BYTE> bytes = {format};
        bytes.insert(bytes.end(), content.begin(), content.end());
        kvltest::WriteBytes((kClipboardCorpus / name).string(), bytes);
    }

    void WriteStartingInputs()
    {
        // The objects and schemes of a drawing, as Copy puts them there.
        CKorvalineDoc drawing;
        ASSERT_TRUE(LoadDrawingBytes(drawing, kvltest::FileBytes((kDrawingCorpus / "start-scheme.kvl").string())));
        const std::vector<BYTE> lists = StoreClipboardLists(drawing.m_objects, drawing.m_schemes);
        WriteInput("start-own-objects.bin", 0, lists);
        WriteInput("start-sister-objects.bin", 1, lists);
        CMetaFileDC dc(CRect(0, 0, 2540, 2540), CSize(100, 100), CString("start"));
        dc.SelectObject(CBrush(RGB(0, 0, 255)));
        dc.Ellipse(10, 10, 90, 60);
        dc.TextOut(20, 70, CString("άλφα"));
        const auto metafile = dc.Close();
        ASSERT_NE(metafile, nullptr);
        WriteInput("start-metafile.bin", 2, metafile->Bytes());
        // A 3 x 2 picture of 32-bit pixels.
        std::vector<BYTE> picture = {2, 1, 0};
        for (int i = 0; i < 6; ++i)
            picture.insert(picture.end(), {BYTE(40 * i), 0x80, BYTE(255 - 40 * i), 0xFF});
        WriteInput("start-picture.bin", 3, picture);
        const CString text("Τρίγωνο <b>ΑΒΓ</b> x_1");
        WriteInput("start-text.bin", 4, std::vector<BYTE>(text.Bytes().begin(), text.Bytes().end()));
    }
};

TEST_F(ClipboardCorpusTest, EveryKeptInputPastesOrIsRefused)
{
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        WriteStartingInputs();
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kClipboardCorpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        NewDrawing();
        const int before = m_doc->m_objects.GetCount();
        EXPECT_TRUE(PasteClipboardBytes(*m_doc, kvltest::FileBytes(entry.path().string())));
        if (name.starts_with("start-")) {
            EXPECT_GT(m_doc->m_objects.GetCount(), before);
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 5);
}

// A scheme among the objects names its members by number before the
// objects are numbered; the numbers of a drawing read before, whose objects
// are gone, must not answer.
TEST_F(ClipboardCorpusTest, ASchemeAmongTheObjectsNamesNothingOfADrawingReadBefore)
{
    {
        CKorvalineDoc before;
        ASSERT_TRUE(LoadDrawingBytes(before, kvltest::FileBytes((kDrawingCorpus / "start-scheme.kvl").string())));
    }
    NewDrawing();
    const int count = m_doc->m_objects.GetCount();
    EXPECT_TRUE(PasteClipboardBytes(*m_doc, kvltest::FileBytes((kClipboardCorpus / "scheme-member-not-object.bin").string())));
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
