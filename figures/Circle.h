#pragma once
// Run-time classes of circles, points (a point is a circle whose centre is
// the point) and arcs; their geometry comes with the figures.
#include "objects/MyObj.h"

class CCircleObj : public CMyObj {
    DECLARE_SERIAL(CCircleObj)

public:
    CCircleObj() = default;
};

class CPointObj : public CCircleObj {
    DECLARE_SERIAL(CPointObj)

public:
    CPointObj() = default;
};

class CArcObj : public CMyObj {
    DECLARE_SERIAL(CArcObj)

public:
    CArcObj() = default;
};
