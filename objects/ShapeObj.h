#pragma once
// The shape base: the class record that the shape classes and the object
// descriptions test against. Its style, points and behaviour come with the
// shapes.
#include "objects/MyObj.h"

class CShapeObj : public CMyObj {
    DECLARE_SERIAL(CShapeObj)

public:
    CShapeObj() = default;
};
