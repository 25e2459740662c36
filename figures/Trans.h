#pragma once
// The run-time class of transformations; the maps come with the figures.
#include "objects/MyObj.h"

class CTrans : public CMyObj {
    DECLARE_SERIAL(CTrans)

public:
    CTrans() = default;
};
