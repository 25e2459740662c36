// Drawings damaged in ways that once got past the loader and broke what came
// after it. Each must be refused with a clear error, or load and then be
// measured, drawn and stored again without a fault.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "objects/MyObj.h"
#include "objects/ObjectNumbering.h"
#include "platform/Archive.h"
#include "platform/QtDC.h"
#include "support/ArchiveBytes.h"
#include "support/DrawingTest.h"

namespace {

std::vector<BYTE> ReadInput(const std::string& name)
{
    std::ifstream in(std::string(KVL_TEST_SOURCE_DIR) + "/objects/fuzz/inputs/" + name, std::ios::binary);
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
    kvltest::Store([&](CArchive& ar) { StoreObjectLists(objects, schemes, ar); });
}

class DamagedDrawingTest : public kvltest::DrawingTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedDrawingTest, IsRefusedOrUsedCleanly)
{
    std::vector<BYTE> bytes = ReadInput(GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam();
    CArchive ar(bytes, CArchive::load);
    try {
        LoadObjectLists(m_doc->m_objects, m_doc->m_schemes, ar);
    } catch (CArchiveException& e) {
        EXPECT_STRNE(e.what(), "");
        EXPECT_TRUE(m_doc->m_objects.IsEmpty());
        return;
    }
    UseObjects(m_doc->m_objects, m_doc->m_schemes);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedDrawingTest,
                         testing::Values("bounding-rect-inflate.bin", "draw-selection-handle.bin",
                                         "patblt-extent.bin", "group-self-member.bin"));

} // namespace
