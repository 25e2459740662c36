#include "platform/Hooks.h"

#include <utility>

namespace {

std::vector<HookRecord>& HookList()
{
    static std::vector<HookRecord> hooks;
    return hooks;
}

} // namespace

bool ListHook(const char* name, const char* header, std::function<bool()> isBound, bool standIn)
{
    HookList().push_back({name, header, std::move(isBound), standIn});
    return true;
}

const std::vector<HookRecord>& ListedHooks() { return HookList(); }
