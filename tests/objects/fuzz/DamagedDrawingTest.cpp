// Drawings damaged in ways that once got past the loader and broke what came
// after it. Each must be refused with a clear error, or load and then be
// measured, drawn, recomputed, stored and loaded again without a fault.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "objects/MyObj.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/QtDC.h"
#include "support/ArchiveBytes.h"
#include "support/DrawingTest.h"

namespace {

const std::filesystem::path kInputs = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "objects/fuzz/inputs";

std::vector<BYTE> ReadInput(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything a view and the document do with freshly loaded objects.
void UseObjects(CObList& objects, CObList& schemes)
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    CQtDC dc(&image);
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        auto* obj = static_cast<CMyObj*>(objects.GetNext(pos));
        obj->RecalcExtent();
        CRect bounds;
        obj->GetBoundingRect(&bounds);
        CRect screen;
        obj->GetScreenRect(&screen);
        obj->Draw(&dc);
        obj->DrawSelection(&dc);
        obj->DrawHighlight(&dc, true);
    }
    for (POSITION pos = schemes.GetHeadPosition(); pos != nullptr;) {
        CRect dirty;
        static_cast<CScheme*>(schemes.GetNext(pos))->UpdateAll(&dirty);
    }
}

class DamagedDrawingTest : public kvltest::DrawingTest {};

TEST_F(DamagedDrawingTest, EveryKeptInputIsRefusedOrUsedCleanly)
{
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kInputs)) {
        SCOPED_TRACE(entry.path().filename().string());
        FreshDocument();
        std::vector<BYTE> bytes = ReadInput(entry.path());
        ASSERT_FALSE(bytes.empty());
        ++replayed;
        CArchive ar(bytes, CArchive::load);
        try {
            LoadObjectLists(m_doc->m_objects, m_doc->m_schemes, ar);
        } catch (CArchiveException& e) {
            EXPECT_STRNE(e.what(), "");
            EXPECT_TRUE(m_doc->m_objects.IsEmpty());
            continue;
        }
        UseObjects(m_doc->m_objects, m_doc->m_schemes);
        std::vector<BYTE> stored =
            kvltest::Store([&](CArchive& out) { StoreObjectLists(m_doc->m_objects, m_doc->m_schemes, out); });
        // What was stored loads again and is as usable.
        FreshDocument();
        CArchive again(stored, CArchive::load);
        EXPECT_NO_THROW(LoadObjectLists(m_doc->m_objects, m_doc->m_schemes, again));
        UseObjects(m_doc->m_objects, m_doc->m_schemes);
    }
    EXPECT_GE(replayed, 11);
}

} // namespace
