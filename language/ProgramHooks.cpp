#include "language/ProgramHooks.h"
#include "platform/Hooks.h"

namespace {
// The program document binds the opener at start-up; the recomputation of
// curves is bound with the curves.
ProgramSourceOpener s_opener = nullptr;
ProgramCurveRecompute s_recompute = nullptr;
[[maybe_unused]] const bool kSourceOpenerHookListed =
    ListHook("SetProgramSourceOpener", "language/ProgramHooks.h", [] { return s_opener != nullptr; });
[[maybe_unused]] const bool kCurveRecomputeHookListed =
    ListHook("SetProgramCurveRecompute", "language/ProgramHooks.h", [] { return s_recompute != nullptr; });
} // namespace

void SetProgramSourceOpener(ProgramSourceOpener opener) { s_opener = opener; }
void SetProgramCurveRecompute(ProgramCurveRecompute recompute) { s_recompute = recompute; }

void OpenProgramSourceDocument(const CString& title, const CString& text)
{
    if (s_opener != nullptr)
        s_opener(title, text);
}

void RecomputeProgramCurve(CMyObj* curve)
{
    if (s_recompute != nullptr && curve != nullptr)
        s_recompute(curve);
}
