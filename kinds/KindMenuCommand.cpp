#include "kinds/KindMenuCommand.h"

#include "core/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/GroupObj.h"
#include "objects/MyObj.h"

namespace {

// A kind whose command depends on what was built: the object's own kind, or
// for a group the kind of its first member.
struct BuiltKindCommand {
    int kind;
    bool byFirstMember;
    int built;
    int command;
};

constexpr BuiltKindCommand kBuiltKindCommands[] = {
    {kCommon, false, kLine, 3578},
    {kTangentFrom, true, kLine, 3577},
    {kTangentAt, false, kLine, 3576},
    {kParallel, false, kLine, 3574},
    {kParallel, false, kHalfLine, 3584},
    {kOrthogonal, false, kLine, 3572},
    {kOrthogonal, false, kHalfLine, 3582},
    {kAtOrthogonal, false, kLine, 3573},
    {kAtOrthogonal, false, kHalfLine, 3583},
    {kEllipseAB, true, kHyperbola, 3741},
};

} // namespace

int MapKindToCommand(int kind, const CMyObj* obj)
{
    const int built = obj != nullptr ? obj->m_kind : 0;
    for (const BuiltKindCommand& row : kBuiltKindCommands)
        if (row.kind == kind && (row.byFirstMember ? GroupFirstMemberKind(obj) : built) == row.built)
            return row.command;
    return GetKindCommandId(kind);
}
