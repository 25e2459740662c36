#include "kinds/KindMenuCommand.h"

#include "core/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/GroupObj.h"
#include "objects/MyObj.h"

namespace {

int FirstMemberKindOf(const CMyObj* obj)
{
    const auto* group = dynamic_cast<const CGroupObj*>(obj);
    if (group == nullptr || group->m_members.IsEmpty())
        return 0;
    const CMyObj* first = group->m_members.GetHead();
    return first != nullptr ? first->m_kind : 0;
}

} // namespace

int MapKindToCommand(int kind, const CMyObj* obj)
{
    const int built = obj != nullptr ? obj->m_kind : 0;
    switch (kind) {
    case kCommon:
        if (built == kLine)
            return 3578;
        break;
    case kTangentFrom:
        if (FirstMemberKindOf(obj) == kLine)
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
        if (FirstMemberKindOf(obj) == kHyperbola)
            return 3741;
        break;
    default:
        break;
    }
    return GetKindCommandId(kind);
}
