#pragma once
// An object-model test with a drawing document of its own that is the active
// one, and ways to put objects into it.
#include <memory>
#include <vector>

#include "core/Cmplx.h"
#include "document/KorvalineDoc.h"
#include "support/ObjectModelTest.h"

class CGroupObj;
class CShapeObj;

namespace kvltest {

class DrawingTest : public ObjectModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new empty drawing in place of the old one, made the active one.
    void FreshDocument();
    // obj, now of the drawing and in its object list.
    template <class T>
    T* AddToDocument(T* obj)
    {
        obj->m_doc = m_doc.get();
        m_doc->AddObject(obj);
        return obj;
    }
    // The drawing's sheet of width x height pixels, the origin at (ox, oy),
    // scale pixels a unit (inches or centimetres), no axes drawn; made the
    // current mapping.
    void UseSheet(int ox, int oy, int scale, int width, int height, bool inches);
    // A plain shape of the kind with the one point, in the drawing.
    CShapeObj* NewShape(int kind, const Ccmplx& at = Ccmplx());
    // A group of the members outside any scheme, in the drawing.
    CGroupObj* NewGroup(const std::vector<CMyObj*>& members);

    std::unique_ptr<CKorvalineDoc> m_doc;
};

} // namespace kvltest
