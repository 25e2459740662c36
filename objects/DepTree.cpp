#include "objects/DepTree.h"

#include "core/KindIds.h"
#include "objects/ObjectFactory.h"

IMPLEMENT_SERIAL(CDepTree, CShapeObj, 0)

CDepTree::~CDepTree() = default;

void InitCDepTreeClass()
{
    // Calling this also keeps this file, and with it the class's
    // registration by name for the archives, in the linked program.
    RegisterKindClass(kDepTree, RUNTIME_CLASS(CDepTree));
}
