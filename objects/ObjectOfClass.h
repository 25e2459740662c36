#pragma once
// The factory's object of a kind taken as the class the caller needs.
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"

// CreateObjectOfKind's object as a T; null, the object made deleted again,
// when the kind's class is not a T.
template <class T>
T* CreateObjectOfClass(int kind, const Ccmplx* point, int keyFlags = 0)
{
    CMyObj* made = CreateObjectOfKind(kind, point, keyFlags);
    auto* obj = dynamic_cast<T*>(made);
    if (obj == nullptr && made != nullptr)
        made->Delete();
    return obj;
}
