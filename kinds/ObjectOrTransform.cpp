#include "kinds/ObjectOrTransform.h"

#include "core/KindIds.h"
#include "figures/Trans.h"
#include "objects/ObjectFactory.h"

CMyObj* CreateObjectOrTransform(int kind, const Ccmplx* point)
{
    if (kind < kReflexion || kind > kTranScript)
        return CreateObjectFromKind(kind, point);
    // The transformation factory names it after its kind, which the object
    // factory alone would not.
    return CreateTransform(kind, Ccmplx());
}
