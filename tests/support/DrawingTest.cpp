/*
 * Keeps one drawing document for the test as the program's active one, and fills it with a sheet,
 * shapes and groups. The active pointer is global while m_doc owns the document, so the pointer is
 * cleared before a document is destroyed and set again once its successor exists.
 */
#include "support/DrawingTest.h"

#include "figures/Axes.h"
#include "objects/GroupObj.h"
#include "objects/ShapeObj.h"
#include "shell/ActiveObjects.h"

namespace kvltest {

void DrawingTest::SetUp()
{
    ObjectModelTest::SetUp();
    FreshDocument();
}

void DrawingTest::TearDown()
{
    // Cleared first, or the global would dangle after the reset; the base's teardown runs with the
    // document already gone.
    SetActiveDrawingDoc(nullptr);
    m_doc.reset();
    ObjectModelTest::TearDown();
}

void DrawingTest::FreshDocument()
{
    SetActiveDrawingDoc(nullptr);
    m_doc = std::make_unique<CKorvalineDoc>();
    SetActiveDrawingDoc(m_doc.get());
}

void DrawingTest::UseSheet(int ox, int oy, int scale, int width, int height, bool inches)
{
    AxesRange sheet;
    sheet.ox = ox;
    sheet.oy = oy;
    sheet.sclx = scale;
    sheet.scly = scale;
    sheet.width = width;
    sheet.height = height;
    sheet.axesKind = 0;
    sheet.bInch = inches ? 1 : 0;
    m_doc->m_sheet = sheet;
    if (CAxes* axes = m_doc->GetSheetAxes())
        axes->SetRange(sheet);
    m_doc->ComputeWorldWindow();
    m_doc->ActivateSheet();
}

CShapeObj* DrawingTest::NewShape(int kind, const Ccmplx& at)
{
    auto* shape = new CShapeObj;
    shape->m_kind = kind;
    // The array needs its one slot before SetPoint writes index 0.
    shape->NewPointArray(1);
    shape->SetPoint(0, at);
    return AddToDocument(shape);
}

CGroupObj* DrawingTest::NewGroup(const std::vector<CMyObj*>& members)
{
    auto* group = new CGroupObj;
    group->m_doc = m_doc.get();
    for (CMyObj* member : members)
        group->m_members.AddTail(member);
    return AddToDocument(group);
}

} // namespace kvltest
