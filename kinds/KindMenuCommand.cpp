#include "kinds/KindMenuCommand.h"

#include "core/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/GroupObj.h"
#include "objects/MyObj.h"

int MapKindToCommand(int kind, const CMyObj* obj)
{
    const int built = obj != nullptr ? obj->m_kind : 0;
    switch (kind) {
    case kCommon:
        if (built == kLine)
            return 3578;
        break;
    case kTangentFrom:
        if (GroupFirstMemberKind(obj) == kLine)
            return 3577;
        break;
    case kTangentAt:
        if (built == kLine)
            return 3576;
        break;
    case kParallel:
        if (built == kLine)
            return 3574;
        if (built == kHalfLine)
            return 3584;
        break;
    case kOrthogonal:
        if (built == kLine)
            return 3572;
        if (built == kHalfLine)
            return 3582;
        break;
    case kAtOrthogonal:
        if (built == kLine)
            return 3573;
        if (built == kHalfLine)
            return 3583;
        break;
    case kEllipseAB:
        if (GroupFirstMemberKind(obj) == kHyperbola)
            return 3741;
        break;
    default:
        break;
    }
    return GetKindCommandId(kind);
}
