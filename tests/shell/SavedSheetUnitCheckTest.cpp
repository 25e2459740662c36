// The drawing that tests/e2e/sheet-unit-e2e.sh saved from the real program,
// read back without a window: its x unit length, typed key by key from 47 to
// 94, doubled the sheet's width and origin exactly. Without the script's file
// there is nothing to check.
#include <gtest/gtest.h>

#include <cstdlib>

#include "document/KorvalineDoc.h"

namespace {

TEST(SavedSheetUnitCheck, TheTypedUnitLengthDoublesTheSheetExactly)
{
    const char* path = std::getenv("KVL_E2E_SHEETUNIT_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/sheet-unit-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    EXPECT_EQ(doc.m_sheet.sclx, 94);
    EXPECT_EQ(doc.m_sheet.width, 1926);
    EXPECT_EQ(doc.m_sheet.ox, 962);
}

} // namespace
