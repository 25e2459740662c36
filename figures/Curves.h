#pragma once
// Run-time classes of multi-part curves (conics, function graphs, program
// curves, loci), program-defined curves and Bezier curves; their geometry
// comes with the figures.
#include "objects/MyObj.h"

class CMultiPoly : public CMyObj {
    DECLARE_SERIAL(CMultiPoly)

public:
    CMultiPoly() = default;
};

class CProgMulPol : public CMultiPoly {
    DECLARE_SERIAL(CProgMulPol)

public:
    CProgMulPol() = default;
};

class CBezObj : public CMyObj {
    DECLARE_SERIAL(CBezObj)

public:
    CBezObj() = default;
};
