/*
 * Supplies the resolution used to size marks and fonts, read afresh from the bound sources at each
 * call. Font queries first try the scaled symbol size and fall back on the active vertical
 * resolution.
 */
#include "objects/ActiveResolution.h"
#include "platform/Hooks.h"

namespace {

constexpr int kScreenResolution = 96;

KVL_HOOK_SLOT(ResolutionSource, s_source, "SetActiveResolutionSource", "objects/ActiveResolution.h");
KVL_HOOK_SLOT(TextFontScaleSource, s_textFontScale, "SetTextFontScaleSource", "objects/ActiveResolution.h");

void Read(int* x, int* y)
{
    *x = kScreenResolution;
    *y = kScreenResolution;
    // The defaults are already stored, so an unbound source leaves 96 on both axes.
    if (s_source != nullptr)
        s_source(x, y);
}

// The scaled symbol size when the state says it applies (and is a size),
// else the active vertical resolution.
int FontResolutionY(bool TextFontScale::*applies)
{
    TextFontScale scale;
    if (s_textFontScale != nullptr)
        s_textFontScale(&scale);
    // The member pointer picks which flag of the state counts, letting both font queries share
    // this code.
    if (scale.*applies && scale.scaledSymbolSize > 0)
        return scale.scaledSymbolSize;
    return GetActiveResolutionY();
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

// Adding 0.5 before the cut rounds: 0.13 at 96 gives 12.48, then 12.98, so 12.
int ScaleToResolution(const double& size) { return static_cast<int>(size * GetActiveResolutionX() + 0.5); }

void SetTextFontScaleSource(TextFontScaleSource source) { s_textFontScale = source; }

int GetStyleFontResolutionY() { return FontResolutionY(&TextFontScale::outputMode); }

int GetPointFontResolutionY() { return FontResolutionY(&TextFontScale::metafile); }
