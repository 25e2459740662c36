#pragma once
// The shape of kind kDepTree. It is a shape in every respect but its class
// name; copies are plain shapes.
#include "objects/ShapeObj.h"

class CDepTree : public CShapeObj {
    DECLARE_SERIAL(CDepTree)

public:
    CDepTree() = default;
    ~CDepTree() override;
};

// Binds kind kDepTree to the class; the program calls it once at start-up.
void InitCDepTreeClass();
