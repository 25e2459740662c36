#include "language/ProgramHooks.h"

namespace {
// KVL_STANDIN: the program document binds the opener; until then no program
// source opens. The recomputation of curves is bound with the curves.
ProgramSourceOpener s_opener = nullptr;
ProgramCurveRecompute s_recompute = nullptr;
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
