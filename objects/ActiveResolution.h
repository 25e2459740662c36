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

// How text fonts are sized while the output device is in force. On the
// screen a text's point is the screen's; on paper it must keep its size
// relative to the figure, which the job has zoomed from the sheet's screen
// pixels an inch to the device's: the resolution object's scaled symbol
// size (the device's resolution times the base over the sheet's screen
// pixels an inch) is the vertical resolution for text fonts then. The view
// binds the state at start-up; unbound, text fonts take the active
// resolution.
struct TextFontScale {
    bool outputMode = false;  // the output device's resolution is in force
    bool metafile = false;    // objects are being drawn into a metafile
    int scaledSymbolSize = 0; // the vertical resolution for text fonts then
};
using TextFontScaleSource = void (*)(TextFontScale* out);
void SetTextFontScaleSource(TextFontScaleSource source);
// The vertical resolution of style fonts: the scaled symbol size while the
// output device is in force, else the active one.
int GetStyleFontResolutionY();
// The vertical resolution of point fonts: the scaled symbol size while a
// metafile is drawn, else the active one.
int GetPointFontResolutionY();
