/*
 * Builds point objects in the test's document and reads back bounding rectangles and recorded
 * message texts.
 */
#include "SchemesTestSupport.h"

namespace schemetest {

void SchemesTest::TearDown()
{
    kvltest::DrawingTest::TearDown();
    SetMovingPointStepper(nullptr);
}

PointsObject* SchemesTest::NewObject(int kind, Ccmplx at, int points)
{
    auto* obj = new PointsObject(kind, std::vector<Ccmplx>(static_cast<size_t>(points), at));
    // With at (0, 0), three points become (0, 0), (1, 1), (2, 0).
    for (int i = 1; i < points; ++i)
        obj->m_pts[static_cast<size_t>(i)] = at + Ccmplx(i, i % 2);
    // The loop wrote m_pts directly, so the extent must be recomputed before the document takes
    // the object.
    obj->RecalcExtent();
    return AddToDocument(obj);
}

std::vector<CString> SchemesTest::MessageTexts() const
{
    std::vector<CString> texts;
    for (const auto& record : kvltest::Messages().messages)
        texts.push_back(record.text);
    return texts;
}

CRect SchemesTest::RectOf(CMyObj* obj)
{
    CRect r;
    obj->GetBoundingRect(&r);
    return r;
}

} // namespace schemetest
