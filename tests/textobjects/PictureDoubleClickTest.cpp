// A double click on a bitmap picture in the real view: the plain click
// halves its box, with Ctrl it triples it; corner A stays.
#include <gtest/gtest.h>

#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "document/Pict.h"
#include "support/PictureFiles.h"

namespace {

class PictureDoubleClickTest : public texttest::TextViewTest {};

TEST_F(PictureDoubleClickTest, ADoubleClickHalvesThePictureAndWithCtrlTriplesIt)
{
    auto* pict = new CPict;
    pict->m_kind = kPictBMP;
    pict->SetDib(CDib::FromGlobal(kvltest::PackedTestBitmap(8, 8)));
    pict->m_a = Ccmplx(-4, 4);
    pict->m_b = Ccmplx(4, -4);
    AddToDocument(pict);
    DoubleClick(Pixel({-3, 3}));
    EXPECT_NEAR(pict->m_a.x, -4.0, 1e-9);
    EXPECT_NEAR(pict->m_a.y, 4.0, 1e-9);
    EXPECT_NEAR(pict->m_b.x, 0.0, 1e-9);
    EXPECT_NEAR(pict->m_b.y, 0.0, 1e-9);
    DoubleClick(Pixel({-3, 3}), Qt::ControlModifier);
    EXPECT_NEAR(pict->m_a.x, -4.0, 1e-9);
    EXPECT_NEAR(pict->m_b.x, 8.0, 1e-9);
    EXPECT_NEAR(pict->m_b.y, -8.0, 1e-9);
}

} // namespace
