#include "kinds/UserToolHooks.h"

#include "platform/Hooks.h"

namespace {

UserToolSource s_userToolSource;
UserFunctionRunner s_userFunctionRunner = nullptr;

[[maybe_unused]] const bool kUserToolSourceListed = ListHook("SetUserToolSource", "kinds/UserToolHooks.h", [] {
    return s_userToolSource.currentBinding != nullptr && s_userToolSource.currentStageValues != nullptr;
});
[[maybe_unused]] const bool kUserFunctionRunnerListed =
    ListHook("SetUserFunctionRunner", "kinds/UserToolHooks.h", [] { return s_userFunctionRunner != nullptr; });

} // namespace

void SetUserToolSource(const UserToolSource& source) { s_userToolSource = source; }
const UserToolSource& GetUserToolSource() { return s_userToolSource; }

void SetUserFunctionRunner(UserFunctionRunner runner) { s_userFunctionRunner = runner; }
UserFunctionRunner GetUserFunctionRunner() { return s_userFunctionRunner; }
