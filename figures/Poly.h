#pragma once
// Run-time classes of polylines and closed polygons; their points and
// behaviour come with the figures.
#include "objects/MyObj.h"

class CPoly : public CMyObj {
    DECLARE_SERIAL(CPoly)

public:
    CPoly() = default;
};

class CPolyClos : public CPoly {
    DECLARE_SERIAL(CPolyClos)

public:
    CPolyClos() = default;
};
