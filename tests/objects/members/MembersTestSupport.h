#pragma once
// Fixtures of the member tests: an object with real points that can be made
// to refuse copying and that reports its deletion, a drawing that owns the
// objects, and a check that every scheme of the drawing is whole.
#include <memory>
#include <unordered_set>
#include <vector>

#include "TestSupport.h"
#include "core/Cmplx.h"
#include "document/KorvalineDoc.h"
#include "kinds/KindIds.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"

namespace memberstest {

// An object whose points are its vertices and whose box follows them.
class MPoint : public CMyObj {
    DECLARE_SERIAL(MPoint)

public:
    MPoint();
    MPoint(int kind, Ccmplx at);
    MPoint(const MPoint& other);
    ~MPoint() override;

    // Null when m_failClone is set: a copy that cannot be made.
    CMyObj* Clone() const override;
    Ccmplx& GetPoint(int i, int component = 0) override;
    int GetPointCount(int component = 0) const override;
    void Translate(const Ccmplx& v) override;
    void RecalcExtent() override;

    std::vector<Ccmplx> m_pts;
    bool m_failClone = false;

private:
    Ccmplx m_zero;
};

// Addresses of the MPoints deleted since the fixture started.
std::unordered_set<const void*>& Deleted();

std::vector<CMyObj*> Vec(const CObList& list);

// A list holding the objects in order.
class List : public CMyObjList {
public:
    List() : CMyObjList(10) {}
    List(std::initializer_list<CMyObj*> objects);
};

class MembersTest : public kvltest::MessagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new empty drawing in place of the old one, made the active one.
    void FreshDocument();
    // A new object of kind at the point, added to the document.
    MPoint* NewObject(int kind = kPoint, Ccmplx at = Ccmplx());
    // A new object of the drawing that is not in its object list (a macro's).
    MPoint* NewLooseObject(int kind = kPoint, Ccmplx at = Ccmplx());
    // obj built on masters (JoinSchemeMany) with kind depKind.
    CScheme* Build(CObList& masters, CMyObj* obj, int depKind = kSegment);
    CScheme* Build(CMyObj* master, CMyObj* obj, int depKind = kSegment);

    std::vector<CMyObj*> Masters(CMyObj* obj) const;
    std::vector<CMyObj*> Dependents(CMyObj* obj) const;
    int Level(CMyObj* obj) const { return obj->m_scheme->GetLevel(obj); }
    bool InDocument(const CMyObj* obj) const { return m_doc->m_objects.Find(obj) != nullptr; }
    bool HasScheme(const CScheme* s) const { return m_doc->m_schemes.Find(s) != nullptr; }

    // Every scheme of the drawing keeps the invariants of the object model,
    // and (with inDocument) every member is in the object list.
    void ExpectWhole(bool inDocument = true) const;

    std::unique_ptr<CKorvalineDoc> m_doc;
};

} // namespace memberstest
