#include "language/ResultsBarHook.h"
#include "platform/Hooks.h"

namespace {
// KVL_STANDIN: until the main frame binds its results bar, the text is only kept in LastErrorText.
ResultsBarShower s_shower = nullptr;
[[maybe_unused]] const bool kResultsBarHookListed =
    ListHook("SetResultsBarShower", "language/ResultsBarHook.h", [] { return s_shower != nullptr; });
} // namespace

void SetResultsBarShower(ResultsBarShower shower) { s_shower = shower; }

void ShowLastErrorInResultsBar()
{
    if (s_shower != nullptr)
        s_shower();
}
