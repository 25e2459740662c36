// The drawing's small list operations: the phrase count of a file, keeping
// the selection, moving, and suppressing a point with its label.
#include <gtest/gtest.h>

#include <fstream>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "core/Vnt.h"
#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "textobjects/TextObj.h"

namespace {

class DocHelpersTest : public kvltest::DocumentTest {};

TEST_F(DocHelpersTest, PhrasesAreCountedOverlappingWithoutRegardToLatinCase)
{
    struct Case {
        const char* content;
        const char* phrase;
        int count;
    } cases[] = {
        {"aaaa", "aa", 3},
        {"xABCx", "Abc", 1},
        {"no such", "phrase", 0},
        {"ab", "abc", 0},
        {"\xC1\xE2\xC1", "\xE1", 0}, // Greek letters keep their case
        {"abc", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // The stream is a temporary and closes at the end of this statement, so the content is in
        // the file before it is counted.
        std::ofstream(PathOf("phrase.txt"), std::ios::binary) << c.content;
        EXPECT_EQ(CKorvalineDoc::CountPhraseInFile(CString::FromUtf8(PathOf("phrase.txt")), CString(c.phrase)),
                  c.count);
    }
    // A file that cannot be opened gives 0, the same as a file without the phrase.
    EXPECT_EQ(CKorvalineDoc::CountPhraseInFile(CString::FromUtf8(PathOf("missing.txt")), CString("a")), 0);
}

TEST_F(DocHelpersTest, AnEmptyListKeepsTheSelectionAndAListTakesItsPlace)
{
    CMyObj* a = AddPoint(Ccmplx(1000.0, -2000.0));
    CMyObj* b = AddPoint(Ccmplx(1000.5, -2000.0));
    CObList one;
    one.AddTail(a);
    m_doc->SelectList(one);
    CObList empty;
    m_doc->SelectList(empty);
    ASSERT_EQ(m_doc->m_selection.GetCount(), 1);
    EXPECT_EQ(m_doc->m_selection.GetHead(), a);
    CObList other;
    other.AddTail(b);
    m_doc->SelectList(other);
    ASSERT_EQ(m_doc->m_selection.GetCount(), 1);
    EXPECT_EQ(m_doc->m_selection.GetHead(), b);
    // The list and the flag in each object must agree, so the point that was replaced has to lose
    // its flag too.
    EXPECT_EQ(a->m_selected, 0);
    EXPECT_NE(b->m_selected, 0);
}

TEST_F(DocHelpersTest, MovingGivesTheUnionOfTheOldAndNewRectangles)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        NewDrawing();
        const Ccmplx far(3 * size, -2 * size);
        CMyObj* a = AddPoint(far);
        CMyObj* b = AddPoint(far + Ccmplx(size, size));
        CObList moved;
        moved.AddTail(a);
        moved.AddTail(b);
        CRect expected;
        // A union with an empty rectangle gives the other one, so this start adds nothing to the
        // result.
        expected.SetRectEmpty();
        CRect r;
        for (CMyObj* obj : {a, b}) {
            obj->GetBoundingRect(&r);
            // The first half of the expected area, taken before the move. The same loop after the
            // move adds the new places, so both the old and the new image get repainted.
            expected.UnionRect(expected, r);
        }
        const Ccmplx shift(0.25 * size, -0.5 * size);
        CRect out;
        const CRect dirty = m_doc->MoveObjects(&out, far, far + shift, &moved);
        for (CMyObj* obj : {a, b}) {
            obj->GetBoundingRect(&r);
            expected.UnionRect(expected, r);
        }
        EXPECT_EQ(dirty, expected);
        // The area is handed back twice, through the pointer and as the result, and both must be
        // the same.
        EXPECT_EQ(out, dirty);
        // The tolerance grows with the drawing: 1e-12 * 1e4 allows 1e-8 for the largest size,
        // where a fixed bound would be too strict or too loose.
        EXPECT_NEAR(a->GetPoint(0).Distance(far + shift), 0.0, 1e-12 * size);
    }
}

TEST_F(DocHelpersTest, ASuppressedSchemePointTakesItsLabelAlongOnce)
{
    CMyObj* base = AddPoint(Ccmplx(40.0, -30.0));
    CMyObj* point = AddPoint(Ccmplx(41.0, -30.0));
    CScheme* scheme = AddSchemeOver(base, point, kPoint);
    auto* label = new CTextObj;
    label->m_kind = kText;
    label->m_text = "A";
    label->m_doc = m_doc.get();
    m_doc->AddObject(label);
    CVec<CVnt> params;
    params.Add(CVnt::MakeKind(kTextLabel));
    params.Add(CVnt(0));
    params.Add(CVnt(1));
    params.Add(CVnt(0.0));
    params.Add(CVnt(0.0));
    params.Add(CVnt(0));
    // The label hangs on the point within the same scheme, which is how suppressing the point
    // finds it.
    ASSERT_TRUE(scheme->AddMember(point, label, kText, &params));

    m_doc->SuppressObject(point);
    EXPECT_TRUE(point->IsSuppressed());
    EXPECT_TRUE(label->IsSuppressed());
    EXPECT_EQ(m_doc->m_suppressed.GetCount(), 2);
    // The second call leaves this counter and the list as they were, and a single UnsuppressObject
    // then frees both the point and its label.
    const int counter = point->m_attr[1];
    m_doc->SuppressObject(point);
    EXPECT_EQ(point->m_attr[1], counter) << "suppressing again changes nothing";
    EXPECT_EQ(m_doc->m_suppressed.GetCount(), 2);

    m_doc->UnsuppressObject(point);
    EXPECT_FALSE(point->IsSuppressed());
    EXPECT_FALSE(label->IsSuppressed());
    EXPECT_TRUE(m_doc->m_suppressed.IsEmpty());
}

} // namespace
