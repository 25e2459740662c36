#include "platform/Hooks.h"

namespace {

std::vector<HookRecord>& HookList()
{
    static std::vector<HookRecord> hooks;
    return hooks;
}

} // namespace

bool ListHook(const char* name, const char* header, bool (*isBound)(), bool standIn)
{
    HookList().push_back({name, header, isBound, standIn});
    return true;
}

const std::vector<HookRecord>& ListedHooks() { return HookList(); }
