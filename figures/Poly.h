#pragma once
// Run-time classes of polylines and closed polygons (the segment, line and
// half-line classes derive from CPoly); their own behaviour comes with the
// figures, until then they are shapes with the shape base's behaviour.
//
// KVL_STANDIN: the polygon, line, ray and segment figures replace these classes.
#include "objects/ShapeObj.h"

class CPoly : public CShapeObj {
    DECLARE_SERIAL(CPoly)

public:
    CPoly() = default;
    CMyObj* Clone() const override;
};

class CPolyClos : public CPoly {
    DECLARE_SERIAL(CPolyClos)

public:
    CPolyClos() = default;
    CMyObj* Clone() const override;
};
