#pragma once
// The build routine of the rectangle tools of pictures and exports: it
// reads the rectangle its stage spanned (kinds/ToolRectangle.h).
#include "core/Cmplx.h"
#include "objects/MyObj.h"

// The commands whose tools drag such a rectangle.
constexpr int kPictureBitmapCommand = 3871;
constexpr int kPictureMetafileCommand = 3872;
constexpr int kRestrictedEpsCommand = 3875;
constexpr int kPictureTilesCommand = 3877;

// Null for an empty rectangle or outside a rectangle stage. The restricted
// EPS command writes the rectangle of the drawing as an EPS file and builds
// nothing.
CMyObj* BuildPictBMP(int kind, const Ccmplx* click, int keyFlags);

void RegisterPictureRoutines();
