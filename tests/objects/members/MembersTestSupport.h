#pragma once
// Fixtures of the member tests: an object with real points that can be made
// to refuse copying and that reports its deletion, a drawing that owns the
// objects, and a check that every scheme of the drawing is whole.
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "support/DrawingTest.h"
#include "support/PointsObject.h"

namespace memberstest {

using kvltest::PointsObject;

// An object with real points that marks its deletion in Deleted().
class MPoint : public PointsObject {
    DECLARE_SERIAL(MPoint)

public:
    MPoint();
    MPoint(int kind, Ccmplx at);
    MPoint(const MPoint& other);
    ~MPoint() override;

    // Null when m_failClone is set: a copy that cannot be made.
    CMyObj* Clone() const override;

    bool m_failClone = false;
};

// Addresses of the MPoints deleted since the fixture started.
std::unordered_set<const void*>& Deleted();

// A list holding the objects in order.
class List : public CMyObjList {
public:
    List() : CMyObjList(10) {}
    List(std::initializer_list<CMyObj*> objects);
};

class MembersTest : public kvltest::DrawingTest {
protected:
    void SetUp() override;

    // A new object of kind at the point, added to the document.
    MPoint* NewObject(int kind = kPoint, Ccmplx at = Ccmplx());
    // A new object of the drawing that is not in its object list (a macro's).
    MPoint* NewLooseObject(int kind = kPoint, Ccmplx at = Ccmplx());
    // obj built on masters (JoinSchemeMany) with kind depKind.
    CScheme* Build(CObList& masters, CMyObj* obj, int depKind = kSegment);
    CScheme* Build(CMyObj* master, CMyObj* obj, int depKind = kSegment);

    bool InDocument(const CMyObj* obj) const { return m_doc->m_objects.Find(obj) != nullptr; }
    bool HasScheme(const CScheme* s) const { return m_doc->m_schemes.Find(s) != nullptr; }

    // Every scheme of the drawing keeps the invariants of the object model,
    // and (with inDocument) every member is in the object list.
    void ExpectWhole(bool inDocument = true) const;
};

} // namespace memberstest
