#pragma once
// A drawing document that is the active one, shapes added to it, and the
// rows of a list box as UTF-8 for readable comparisons. Header-only, so the
// dialog tests share it.
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "document/KorvalineDoc.h"
#include "kinds/KindRegistry.h"
#include "objects/AutoNames.h"
#include "objects/ShapeObj.h"
#include "platform/ListBox.h"
#include "shell/ActiveObjects.h"

namespace listingtest {

class DepRecordTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        kvltest::MessagesTest::SetUp();
        InitKindTables();
        ResetNamingState();
        m_doc = std::make_unique<CKorvalineDoc>();
        SetActiveDrawingDoc(m_doc.get());
    }

    void TearDown() override
    {
        SetActiveDrawingDoc(nullptr);
        m_doc.reset();
    }

    // A shape of the kind with one point, owned by the document.
    CShapeObj* NewShape(int kind, const Ccmplx& at = Ccmplx())
    {
        auto* shape = new CShapeObj;
        shape->m_kind = kind;
        shape->NewPointArray(1);
        shape->SetPoint(0, at);
        shape->m_doc = m_doc.get();
        m_doc->AddObject(shape);
        return shape;
    }

    std::unique_ptr<CKorvalineDoc> m_doc;
};

inline std::vector<std::string> RowsOf(const CListBox& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i)
        rows.push_back(list.GetText(i).ToUtf8());
    return rows;
}

} // namespace listingtest
