// The drawing that tests/e2e/input-e2e.sh saved from the real program, read
// back without a window: its texts are those typed, each into its own text
// (the box just drawn and the editor a double click opened took the keys).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "textobjects/TextObj.h"

namespace {

// The texts of "a|b|c", in order.
std::vector<std::string> SplitTexts(const std::string& joined)
{
    std::vector<std::string> texts;
    size_t from = 0;
    for (size_t bar = joined.find('|'); bar != std::string::npos; bar = joined.find('|', from)) {
        texts.push_back(joined.substr(from, bar - from));
        from = bar + 1;
    }
    texts.push_back(joined.substr(from));
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(SavedTypingCheck, EachTypedTextIsATextOfItsOwn)
{
    const char* path = std::getenv("KVL_E2E_TYPING_DRAWING");
    const char* expected = std::getenv("KVL_E2E_TYPING_TEXTS");
    if (path == nullptr || expected == nullptr)
        GTEST_SKIP() << "run by tests/e2e/input-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    std::vector<std::string> texts;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc.m_objects.GetNext(pos);
        if (auto* text = dynamic_cast<CTextObj*>(obj); text != nullptr && obj->m_kind == kText)
            texts.emplace_back(text->m_text.GetString());
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, SplitTexts(expected));
}

} // namespace
