#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/DrawingTest.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "objects/ObjectFactory.h"
#include "document/FolderReplace.h"
#include "document/KorvalineDoc.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

namespace fs = std::filesystem;

class FolderReplaceTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        root = fs::temp_directory_path() / ("kvl-folder-replace-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "inner");
    }
    void TearDown() override
    {
        fs::remove_all(root);
        DrawingTest::TearDown();
    }

    static CString PathText(const fs::path& p) { return CString(p.string().c_str()); }

    // A drawing file of one text object, written from the fixture's drawing
    // made the program's way (its axes first, as a file must begin).
    void WriteDrawing(const fs::path& path, const char* markup)
    {
        ASSERT_TRUE(m_doc->OnNewDocument());
        const Ccmplx at(1.0, 4.0);
        auto* text = static_cast<CTextObj*>(AddToDocument(CreateObjectOfKind(kText, &at, 0)));
        ASSERT_NE(text, nullptr);
        text->m_text = markup;
        ASSERT_TRUE(m_doc->OnSaveDocument(path.string().c_str()));
    }
    static std::string Bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static CString FirstText(const fs::path& path)
    {
        CKorvalineDoc doc;
        if (!doc.OnOpenDocument(path.string().c_str()))
            return "unreadable";
        for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
            CObject* obj = doc.m_objects.GetNext(pos);
            if (auto* text = dynamic_cast<CTextObj*>(obj))
                return text->m_text;
        }
        return "none";
    }

    fs::path root;
};

TEST_F(FolderReplaceTest, RewritesOnlyChangedClosedDrawingsAndListsOpenOnes)
{
    const fs::path changed = root / "inner" / "changed.kvl";
    const fs::path unchanged = root / "unchanged.kvl";
    const fs::path open = root / "open.kvl";
    const fs::path notes = root / "notes.txt";
    WriteDrawing(changed, "old phrase, old again");
    WriteDrawing(unchanged, "Old phrase in capitals"); // found by the folder search, not by the replace
    WriteDrawing(open, "old phrase");
    // The fixture's drawing stands for the drawing open in the program under that path.
    m_doc->SetPathName(PathText(open));
    std::ofstream(notes) << "old phrase";
    const std::string unchangedBytes = Bytes(unchanged);
    const auto unchangedTime = fs::last_write_time(unchanged);

    const std::string openBytes = Bytes(open);
    const FolderReplaceResult result = ReplaceInFolderDrawings(PathText(root), "old", "new", nullptr);
    EXPECT_EQ(result.replacements, 2);
    EXPECT_EQ(result.files, 1);
    ASSERT_EQ(result.leftOpen.GetSize(), 1);
    EXPECT_TRUE(fs::equivalent(ToFileSystemPath(result.leftOpen[0]), open));
    EXPECT_EQ(result.failed.GetSize(), 0);
    EXPECT_EQ(FirstText(changed), "new phrase, new again");
    EXPECT_EQ(Bytes(unchanged), unchangedBytes);
    EXPECT_EQ(fs::last_write_time(unchanged), unchangedTime);
    EXPECT_EQ(Bytes(open), openBytes);
    EXPECT_FALSE(m_doc->IsModified());
    std::ifstream in(notes);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "old phrase");
    // Nothing is left beside the files.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(root))
        ++entries;
    EXPECT_EQ(entries, 5);
}

TEST_F(FolderReplaceTest, EmptyPhraseOrUnreadableDrawingChangesNothing)
{
    const fs::path broken = root / "broken.kvl";
    std::ofstream(broken, std::ios::binary) << "old bytes that are no drawing";
    EXPECT_EQ(ReplaceInFolderDrawings(PathText(root), "", "new", nullptr).files, 0);
    const FolderReplaceResult result = ReplaceInFolderDrawings(PathText(root), "old", "new", nullptr);
    EXPECT_EQ(result.files, 0);
    ASSERT_EQ(result.failed.GetSize(), 1);
    EXPECT_EQ(Bytes(broken), "old bytes that are no drawing");
}

// The long text of the re-wrap tests, in a box three world units wide away
// from the origin.
constexpr char kRewrapLongText[] = "one two three four five six seven eight nine ten";

CTextObj* AddRewrapText(CKorvalineDoc& doc, const char* text)
{
    const Ccmplx at(40.0, 30.0);
    auto* obj = static_cast<CTextObj*>(CreateObjectOfKind(kText, &at, 0));
    if (obj == nullptr)
        return nullptr;
    obj->m_doc = &doc;
    doc.AddObject(obj);
    obj->m_a = Ccmplx(40.0, 32.0);
    obj->m_b = Ccmplx(43.0, 30.0);
    obj->m_text = text;
    obj->RecalcExtent();
    return obj;
}

// Texts are wrapped to their boxes only as a view shows them: a drawing
// without a view keeps its texts; with one, the long texts are wrapped and
// the short ones kept.
TEST_F(FolderReplaceTest, TextsAreRewrappedOnlyInADrawingWithAView)
{
    ASSERT_TRUE(m_doc->OnNewDocument());
    CTextObj* longText = AddRewrapText(*m_doc, kRewrapLongText);
    CTextObj* shortText = AddRewrapText(*m_doc, "one two ab");
    ASSERT_NE(longText, nullptr);
    ASSERT_NE(shortText, nullptr);
    ASSERT_EQ(m_doc->GetFirstView(), nullptr);
    EXPECT_EQ(RewrapTexts(m_doc.get()), 0);
    EXPECT_EQ(longText->m_text, kRewrapLongText);

    CKorvalineView view;
    m_doc->AddView(&view);
    ASSERT_NE(m_doc->GetFirstView(), nullptr);
    EXPECT_EQ(RewrapTexts(m_doc.get()), 1);
    EXPECT_GE(longText->m_text.Find(CString("\r\n")), 0);
    EXPECT_EQ(shortText->m_text, "one two ab");
    m_doc->RemoveView(&view);
    EXPECT_EQ(RewrapTexts(nullptr), 0);
}

// The closed drawings of a folder have no view: they are measured as the
// active drawing's view measures, and left as they are without one.
TEST_F(FolderReplaceTest, FolderDrawingsAreRewrappedOnlyBesideAnActiveDrawingInAView)
{
    const fs::path closed = root / "closed.kvl";
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_NE(AddRewrapText(*m_doc, kRewrapLongText), nullptr);
    ASSERT_TRUE(m_doc->OnSaveDocument(closed.string().c_str()));
    ASSERT_TRUE(m_doc->OnNewDocument());
    const std::string bytes = Bytes(closed);

    const FolderReplaceResult none = RewrapInFolderDrawings(PathText(root), "two", nullptr);
    EXPECT_EQ(none.files, 0);
    EXPECT_TRUE(Bytes(closed) == bytes);

    CKorvalineView view;
    m_doc->AddView(&view);
    const FolderReplaceResult done = RewrapInFolderDrawings(PathText(root), "two", nullptr);
    m_doc->RemoveView(&view);
    EXPECT_EQ(done.files, 1);
    EXPECT_GE(FirstText(closed).Find(CString("\r\n")), 0);
}

} // namespace
