// Texts in drawing files: a drawing of texts and rotated texts is saved,
// reopened and saved again to the same bytes; a damaged text record is
// refused with a message and loses nothing of the drawing that was open.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "support/DrawingTest.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextRotated.h"

namespace fs = std::filesystem;

namespace {

std::tm TextFilesSaveTime()
{
    std::tm t{};
    t.tm_mday = 3;
    t.tm_mon = 4;
    t.tm_year = 126;
    return t;
}

std::vector<char> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextFilesTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        SetSaveTimeSource(&TextFilesSaveTime);
        m_folder = fs::path(kvltest::TemporaryDataHome()) / "text-files";
        fs::create_directories(m_folder);
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    void TearDown() override
    {
        SetSaveTimeSource(nullptr);
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        DrawingTest::TearDown();
    }
    // A drawing of a styled text, a point with its label and a rotated text.
    void AddTexts()
    {
        const Ccmplx at(1, -1);
        CMyObj* point = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
        auto* text = static_cast<CTextObj*>(AddToDocument(CreateObjectOfKind(kText, &at, 0)));
        text->m_text = "Ω<sub>2</sub>\r\n<i>δεύτερη</i>";
        text->m_a = Ccmplx(-4, 3);
        text->m_b = Ccmplx(-1, 2);
        text->m_style.m_textColor = RGB(0, 0, 255);
        text->m_style.m_backOn = 1;
        text->m_style.m_backColor = RGB(255, 255, 134);
        auto* label = static_cast<CTextObj*>(AddToDocument(CreateObjectOfKind(kText, &at, 0)));
        label->m_text = "P";
        label->m_b = label->m_a + Ccmplx(0.3, -0.3);
        ASSERT_NE(BindTextLabel(point, label, kLabelAtVertex, 1, 0.1, 0.2, 0), nullptr);
        auto* rotated = new CTextRotated(*text);
        rotated->m_angle = -0.75;
        rotated->RecalcExtent();
        AddToDocument(rotated);
    }

    fs::path m_folder;
};

TEST_F(TextFilesTest, ADrawingOfTextsSavesReopensAndSavesAgainByteForByte)
{
    AddTexts();
    const fs::path file = m_folder / "texts.kvl";
    ASSERT_TRUE(m_doc->OnSaveDocument(file.string().c_str()));
    CKorvalineDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file.string().c_str()));
    // The header holds the title, which the opened drawing takes from the
    // file's name: the first drawing takes it too before it is saved again.
    m_doc->SetTitle(reopened.GetTitle());
    ASSERT_TRUE(m_doc->OnSaveDocument(file.string().c_str()));
    const std::vector<char> first = FileBytes(file);
    ASSERT_TRUE(reopened.OnSaveDocument(file.string().c_str()));
    EXPECT_EQ(first, FileBytes(file));

    std::vector<CTextRotated*> rotated;
    for (CMyObj* obj : ObjectListToVector(reopened.m_objects))
        if (auto* r = dynamic_cast<CTextRotated*>(obj))
            rotated.push_back(r);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0]->m_angle, -0.75);
    EXPECT_EQ(rotated[0]->m_text, CString("Ω<sub>2</sub>\r\n<i>δεύτερη</i>"));
    EXPECT_EQ(rotated[0]->m_style.m_backColor, RGB(255, 255, 134));
}

TEST_F(TextFilesTest, ADamagedTextRecordIsRefusedWithAMessage)
{
    AddTexts();
    const fs::path good = m_folder / "good.kvl";
    ASSERT_TRUE(m_doc->OnSaveDocument(good.string().c_str()));
    const std::vector<char> bytes = FileBytes(good);
    // Cut inside the last records: the rotated text's and the schemes.
    std::vector<std::vector<char>> damaged;
    for (size_t keep : {bytes.size() - 5, bytes.size() / 2, bytes.size() - 40})
        damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(keep));
    int index = 0;
    for (const std::vector<char>& b : damaged) {
        SCOPED_TRACE(index);
        const fs::path path = m_folder / ("damaged" + std::to_string(index++) + ".kvl");
        {
            std::ofstream out(path, std::ios::binary);
            out.write(b.data(), static_cast<std::streamsize>(b.size()));
        }
        kvltest::Messages().Clear();
        CKorvalineDoc opened;
        EXPECT_FALSE(opened.OnOpenDocument(path.string().c_str()));
        EXPECT_FALSE(kvltest::Messages().messages.empty());
    }
    // The drawing that was open keeps its texts.
    int texts = 0;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        texts += dynamic_cast<CTextObj*>(obj) != nullptr ? 1 : 0;
    EXPECT_EQ(texts, 3);
}

} // namespace
