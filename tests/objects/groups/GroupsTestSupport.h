#pragma once
// Fixtures of the group computation tests: figure classes that own their
// points from the start (so the factory can make members of their kinds), a
// drawing that is the active one with a world rectangle of (-10, 10) to
// (10, -10), and groups in a scheme with their masters.
#include <map>
#include <vector>

#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "objects/GroupObj.h"
#include "objects/Scheme.h"
#include "support/DrawingTest.h"
#include "support/ShapeBuilder.h"

namespace grouptest {

class GrpPoint : public CPointObj {
    DECLARE_SERIAL(GrpPoint)
public:
    GrpPoint() { NewPointArray(1); }
    CMyObj* Clone() const override { return new GrpPoint(*this); }
};

class GrpSegment : public CPoly {
    DECLARE_SERIAL(GrpSegment)
public:
    GrpSegment() { NewPointArray(2); }
    CMyObj* Clone() const override { return new GrpSegment(*this); }
};

class GrpPolygon : public CPolyClos {
    DECLARE_SERIAL(GrpPolygon)
public:
    GrpPolygon() = default;
    CMyObj* Clone() const override { return new GrpPolygon(*this); }
};

class GrpCircle : public CCircleObj {
    DECLARE_SERIAL(GrpCircle)
public:
    GrpCircle() { NewPointArray(2); }
    CMyObj* Clone() const override { return new GrpCircle(*this); }
};

// Arcs with 4 points; hyperbolic lines with 6 and rays with 5.
class GrpArc : public CArcObj {
    DECLARE_SERIAL(GrpArc)
public:
    GrpArc() { NewPointArray(4); }
    CMyObj* Clone() const override { return new GrpArc(*this); }
};

class GrpArcYLine : public CArcYLine {
    DECLARE_SERIAL(GrpArcYLine)
public:
    GrpArcYLine() { NewPointArray(6); }
    CMyObj* Clone() const override { return new GrpArcYLine(*this); }
};

class GrpArcYRay : public CArcYHalfLine {
    DECLARE_SERIAL(GrpArcYRay)
public:
    GrpArcYRay() { NewPointArray(5); }
    CMyObj* Clone() const override { return new GrpArcYRay(*this); }
};

// The computations never show a message: checked after each test.
class GroupsTest : public kvltest::DrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shape of class T and kind with the points, in the document.
    template <class T>
    T* Add(int kind, const std::vector<Ccmplx>& pts)
    {
        return AddToDocument(kvltest::MakeShape<T>(kind, pts).release());
    }
    GrpPoint* AddPoint(const Ccmplx& at);
    GrpSegment* AddLine(int kind, const Ccmplx& a, const Ccmplx& b);
    GrpPolygon* AddPolygon(int kind, const std::vector<Ccmplx>& pts);
    GrpCircle* AddCircle(const Ccmplx& centre, double r);
    // count fresh objects of kind at the point (the factory's), in the document.
    std::vector<CMyObj*> AddMembers(int kind, int count, const Ccmplx& at = Ccmplx());

    // A group of the members built in one scheme from the masters (each
    // master a base member unless it is in the scheme already), each member
    // with its kGroupMember record.
    CGroupObj* GroupInScheme(const std::vector<CMyObj*>& masters, int depKind, const std::vector<CMyObj*>& members,
                             const CVec<CVnt>* params = nullptr);

private:
    std::map<int, const CRuntimeClass*> m_savedClasses;
    Ccmplx m_savedCorner1;
    Ccmplx m_savedCorner2;
    int m_savedImplicitPoints = 0;
};

// obj's point i.
Ccmplx PointOf(CMyObj* obj, int i = 0);

} // namespace grouptest

// Points equal within 1e-9 in each coordinate.
#define EXPECT_POINT_NEAR(actual, expected)                                                                   \
    do {                                                                                                     \
        const Ccmplx a_ = (actual);                                                                          \
        const Ccmplx e_ = (expected);                                                                        \
        EXPECT_NEAR(a_.x, e_.x, 1e-9) << "x";                                                                \
        EXPECT_NEAR(a_.y, e_.y, 1e-9) << "y";                                                                \
    } while (0)
