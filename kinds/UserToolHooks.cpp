/*
 * Keeps the user-tool source and the function runner in file-level variables, which start-up sets
 * and the user-tool routines read back through the getters.
 */
#include "kinds/UserToolHooks.h"

#include "platform/Hooks.h"

namespace {

UserToolSource s_userToolSource;
KVL_HOOK_SLOT(UserFunctionRunner, s_userFunctionRunner, "SetUserFunctionRunner", "kinds/UserToolHooks.h");

const ListedHook kUserToolSourceListed(
    "SetUserToolSource", "kinds/UserToolHooks.h", s_userToolSource, [](const auto& h) {
        // The source counts as bound only with both functions set; one alone is not enough.
        return h.currentBinding != nullptr && h.currentStageValues != nullptr;
    });

} // namespace

void SetUserToolSource(const UserToolSource& source) { s_userToolSource = source; }
const UserToolSource& GetUserToolSource() { return s_userToolSource; }

void SetUserFunctionRunner(UserFunctionRunner runner) { s_userFunctionRunner = runner; }
UserFunctionRunner GetUserFunctionRunner() { return s_userFunctionRunner; }
