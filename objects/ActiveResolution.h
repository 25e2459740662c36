#pragma once
// The resolution that marks and label fonts are sized for: the screen's
// while the screen is painted, the printer's while printing. The view binds
// its resolution object at start-up; until then it is the screen resolution
// of 96 dots per inch on both axes.
using ResolutionSource = void (*)(int* dpiX, int* dpiY);
void SetActiveResolutionSource(ResolutionSource source);

// Dots per inch, horizontal and vertical.
int GetActiveResolutionX();
int GetActiveResolutionY();
// size (inches) times the horizontal resolution, rounded.
int ScaleToResolution(const double& size);
