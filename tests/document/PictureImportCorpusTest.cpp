// The inputs the picture import is fuzzed from (make fuzz), and every input
// kept from fuzzing: each imports or is refused without a fault. A "start-"
// file of a picture ending imports one picture.
//
// KVL_WRITE_STARTING_INPUTS=1 writes the starting inputs afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DocumentTestSupport.h"
#include "document/Pict.h"
#include "fuzz/ImportPictureBytes.h"
#include "shell/PictureBindings.h"
#include "support/ArchiveBytes.h"
#include "support/PictureFiles.h"

namespace {

const std::filesystem::path kImportCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/picture-import";

class PictureImportCorpusTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        BindPictureObjects();
    }
    // The starting inputs: the ending's index, then a small file of it.
    void WriteStartingInputs()
    {
        kvltest::WriteTestPictureFiles(m_folder.string(), 6, 4);
        for (BYTE i = 0; i < 8; ++i) {
            const std::string ending = ImportFuzzEnding(i);
            std::vector<BYTE> bytes = {i};
            const std::vector<BYTE> file = ReadBytes((m_folder / ("x." + ending)).string());
            bytes.insert(bytes.end(), file.begin(), file.end());
            WriteBytes((kImportCorpus / ("start-" + ending + ".bin")).string(), bytes);
        }
        // The records of the two picture classes, after an ending byte.
        CPict pict;
        std::unique_ptr<CDib> dib = CDib::FromGlobal(kvltest::PackedTestBitmap(3, 2));
        ASSERT_NE(dib, nullptr);
        pict.SetDib(std::move(dib));
        std::vector<BYTE> record = {0};
        const std::vector<BYTE> pictBytes = kvltest::Store([&](CArchive& ar) { pict.Serialize(ar); }, m_doc.get());
        record.insert(record.end(), pictBytes.begin(), pictBytes.end());
        WriteBytes((kImportCorpus / "record-pict.bin").string(), record);
        CMetaObj meta;
        ASSERT_TRUE(meta.LoadFile(CString((m_folder / "x.emf").string().c_str())));
        record = {1};
        const std::vector<BYTE> metaBytes = kvltest::Store([&](CArchive& ar) { meta.Serialize(ar); }, m_doc.get());
        record.insert(record.end(), metaBytes.begin(), metaBytes.end());
        WriteBytes((kImportCorpus / "record-meta.bin").string(), record);
    }
};

TEST_F(PictureImportCorpusTest, EveryKeptInputImportsOrIsRefused)
{
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        WriteStartingInputs();
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kImportCorpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        NewDrawing();
        const std::vector<BYTE> bytes = ReadBytes(entry.path().string());
        const bool made = ImportPictureBytes(*m_doc, bytes, m_folder.string());
        if (name.rfind("start-", 0) == 0) {
            EXPECT_TRUE(made);
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 8);
}

} // namespace
