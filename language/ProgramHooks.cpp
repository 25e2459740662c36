#include "language/ProgramHooks.h"
#include "platform/Hooks.h"

namespace {
// The program document binds the opener at start-up; the recomputation of
// curves is bound with the curves.
KVL_HOOK_SLOT(ProgramSourceOpener, s_opener, "SetProgramSourceOpener", "language/ProgramHooks.h");
KVL_HOOK_SLOT(ProgramCurveRecompute, s_recompute, "SetProgramCurveRecompute", "language/ProgramHooks.h");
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
