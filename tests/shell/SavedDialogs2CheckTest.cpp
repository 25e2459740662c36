// The drawing that tests/e2e/dialogs2-e2e.sh saved from the real program,
// read back without a window: a labelled triangle with three angle
// measures, the construction description, two function definitions, the
// band picture deleted again and a point the study refused. Without the
// script's file there is nothing to check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QImage>
#include <QRegularExpression>
#include <QString>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/QtDC.h"
#include "support/SheetInk.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using kvltest::InkBefore;
using kvltest::ObjectBoxOnSheet;

bool BoxesMeet(CMyObj* a, CMyObj* b)
{
    CRect common;
    return common.IntersectRect(ObjectBoxOnSheet(a), ObjectBoxOnSheet(b)) != FALSE;
}

TEST(SavedDialogs2Check, TheNewBoxesStandWhereNothingElseIs)
{
    const char* path = std::getenv("KVL_E2E_DIALOGS2_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/dialogs2-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    doc.ActivateSheet();
    std::vector<CMyObj*> texts, descriptions, graphs;
    CMyObj* account = nullptr;
    int triangles = 0;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects)) {
        triangles += obj->m_kind == kTriangle ? 1 : 0;
        EXPECT_NE(obj->m_kind, kPictBMP) << "Delete after the band took the picture alone";
        const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
        if (record != nullptr && record->m_depKind == kFunctionPara)
            graphs.push_back(obj);
        auto* text = dynamic_cast<CTextObj*>(obj);
        if (text == nullptr || obj->IsHidden())
            continue;
        texts.push_back(obj);
        const QString words = text->m_text.ToQString();
        if (words.startsWith(QStringLiteral("[selector]")))
            descriptions.push_back(obj);
        if (words.contains(QStringLiteral("ΑΡΧΗ-ΣΧΗΜΑΤΟΣ")))
            account = obj;
        // The study numbered nothing.
        EXPECT_FALSE(words.trimmed() == QStringLiteral("0")) << "a label of the study";
    }
    EXPECT_EQ(triangles, 1) << "the triangle is there after Delete";

    // No new box on an earlier one: labels, measures, lists, descriptions
    // and the account all apart.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(BoxesMeet(texts[i], texts[j]))
                << "\"" << static_cast<CTextObj*>(texts[i])->m_text.GetString() << "\" and \""
                << static_cast<CTextObj*>(texts[j])->m_text.GetString() << "\"";

    // Each definition: its five lists in a whole column, headed by a
    // description, nothing drawn under the description.
    ASSERT_EQ(graphs.size(), 2u);
    ASSERT_EQ(descriptions.size(), 2u);
    for (CMyObj* graph : graphs) {
        const std::vector<CMyObj*> lists = ObjectListToVector(graph->m_scheme->GetRecord(graph)->m_masters);
        ASSERT_EQ(lists.size(), 5u);
        for (size_t i = 1; i < lists.size(); ++i) {
            EXPECT_EQ(ObjectBoxOnSheet(lists[i]).left, ObjectBoxOnSheet(lists[0]).left);
            EXPECT_EQ(ObjectBoxOnSheet(lists[i]).top, ObjectBoxOnSheet(lists[i - 1]).bottom);
        }
        const bool headed = std::any_of(descriptions.begin(), descriptions.end(), [&](CMyObj* description) {
            return ObjectBoxOnSheet(description).bottom == ObjectBoxOnSheet(lists[0]).top &&
                   ObjectBoxOnSheet(description).left == ObjectBoxOnSheet(lists[0]).left;
        });
        EXPECT_TRUE(headed) << "a column without its description";
    }
    for (CMyObj* description : descriptions)
        EXPECT_EQ(InkBefore(doc, description), 0) << "a description over the figure";

    // The account: off the triangle it was made over, in Greek, its
    // headings without a menu record's number.
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(InkBefore(doc, account), 0) << "the account over the figure";
    const QString words = static_cast<CTextObj*>(account)->m_text.ToQString();
    CString triangle;
    GetKindGreekName(kTriangle, triangle);
    EXPECT_TRUE(words.contains(triangle.ToQString())) << words.toStdString();
    for (const char* english : {"Triangle", "Point", "Select"})
        EXPECT_FALSE(words.contains(QString::fromLatin1(english))) << english << " in " << words.toStdString();
    EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("\\(\\d+\\)")))) << words.toStdString();
}

} // namespace
