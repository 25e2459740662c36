// The drawing that tests/e2e/fundef-scrolled-e2e.sh saved from the real
// program, read back without a window: a triangle, then two function
// definitions made on the drawing as it opened, scrolled down. Without the
// script's file there is nothing to check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QImage>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/QtDC.h"
#include "support/SheetInk.h"
#include "textobjects/TextObj.h"

namespace savedfunscrolled {

using kvltest::InkBefore;
using kvltest::ObjectBoxOnSheet;

TEST(SavedFunScrolledCheck, TheDescriptionsStandOffTheFigure)
{
    const char* path = std::getenv("KVL_E2E_FUNDEF_SCROLLED_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/fundef-scrolled-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    doc.ActivateSheet();
    std::vector<CMyObj*> texts, descriptions, graphs;
    CMyObj* triangle = nullptr;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects)) {
        if (obj->m_kind == kTriangle)
            triangle = obj;
        const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
        if (record != nullptr && record->m_depKind == kFunctionPara)
            graphs.push_back(obj);
        auto* text = dynamic_cast<CTextObj*>(obj);
        if (text == nullptr || obj->IsHidden())
            continue;
        texts.push_back(obj);
        if (text->m_text.ToQString().startsWith(QStringLiteral("[selector]")))
            descriptions.push_back(obj);
    }
    ASSERT_NE(triangle, nullptr);
    ASSERT_EQ(graphs.size(), 2u);
    ASSERT_EQ(descriptions.size(), 2u);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(ObjectBoxOnSheet(texts[i]), ObjectBoxOnSheet(texts[j])))
                << "\"" << static_cast<CTextObj*>(texts[i])->m_text.GetString() << "\" and \""
                << static_cast<CTextObj*>(texts[j])->m_text.GetString() << "\"";
        }
    // A description and its lists are placed as one: what was drawn before
    // them is under none of them.
    for (CMyObj* graph : graphs) {
        std::vector<CMyObj*> group = ObjectListToVector(graph->m_scheme->GetRecord(graph)->m_masters);
        for (CMyObj* description : descriptions)
            if (ObjectBoxOnSheet(description).bottom == ObjectBoxOnSheet(group.front()).top)
                group.push_back(description);
        ASSERT_EQ(group.size(), 6u) << "five lists headed by a description";
        for (CMyObj* obj : group)
            EXPECT_EQ(InkBefore(doc, obj, group), 0) << static_cast<CTextObj*>(obj)->m_text.GetString();
    }
}

} // namespace savedfunscrolled
