#pragma once
// Transformations: objects that map points and other objects. Each
// transformation class gives its own point map; the base is the identity.
//
// KVL_STANDIN: the transformation figures replace this identity base.
#include "core/Cmplx.h"
#include "objects/MyObj.h"

class CTrans : public CMyObj {
    DECLARE_SERIAL(CTrans)

public:
    CTrans() = default;

    // *out := the image of in. The flag selects a variant for the maps that
    // have one (a similarity ignores it).
    virtual void Apply(const Ccmplx& in, Ccmplx* out, int flag);
    // image := the image of source: a point object (kind 31) is moved to the
    // image of its first point, any other object takes the image of each of
    // its points. The image's box is recomputed.
    virtual void Map(CMyObj* source, CMyObj* image, int flag);
};

// A transformation of the kind at the point, made by the kind factory; null
// when it cannot be made or the kind's class is not a transformation.
CMyObj* CreateTransform(int kind, const Ccmplx& at);
