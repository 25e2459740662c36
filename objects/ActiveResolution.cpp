#include "objects/ActiveResolution.h"
#include "platform/Hooks.h"

namespace {

constexpr int kScreenResolution = 96;

KVL_HOOK_SLOT(ResolutionSource, s_source, "SetActiveResolutionSource", "objects/ActiveResolution.h");

void Read(int* x, int* y)
{
    *x = kScreenResolution;
    *y = kScreenResolution;
    if (s_source != nullptr)
        s_source(x, y);
}

} // namespace

void SetActiveResolutionSource(ResolutionSource source) { s_source = source; }

int GetActiveResolutionX()
{
    int x = 0;
    int y = 0;
    Read(&x, &y);
    return x;
}

int GetActiveResolutionY()
{
    int x = 0;
    int y = 0;
    Read(&x, &y);
    return y;
}

int ScaleToResolution(const double& size) { return static_cast<int>(size * GetActiveResolutionX() + 0.5); }
