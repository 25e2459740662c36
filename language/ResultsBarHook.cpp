/*
 * Keeps the last error text and the results bar in step through functions bound from outside;
 * while a function is unbound, its part is skipped and the text is still updated.
 */
#include "language/ResultsBarHook.h"

#include "core/TaggedText.h"
#include "language/LastError.h"
#include "platform/Hooks.h"

namespace {
ResultsBarHooks s_resultsBarHooks;
const ListedHook kResultsBarHookListed(
    "SetResultsBarHooks", "language/ResultsBarHook.h", s_resultsBarHooks, [](const auto& h) {
        return h.show != nullptr;
    });
} // namespace

void SetResultsBarHooks(const ResultsBarHooks& hooks) { s_resultsBarHooks = hooks; }

void ClearResultsBar()
{
    LastErrorText.Empty();
    if (s_resultsBarHooks.clear != nullptr)
        s_resultsBarHooks.clear();
}

bool ShowLastErrorInResultsBar(bool withPosition)
{
    if (LastErrorText.IsEmpty())
        return false;
    // Done before the prefix is added, so the position text stays as the hook returned it.
    NormalizeLineBreaks(LastErrorText);
    if (withPosition && s_resultsBarHooks.errorPosition != nullptr)
        LastErrorText = s_resultsBarHooks.errorPosition() + LastErrorText;
    if (s_resultsBarHooks.show != nullptr)
        s_resultsBarHooks.show(LastErrorText);
    return true;
}
