#pragma once
// The build routine of the rectangle tools of pictures and exports: it
// reads the rectangle its stage spanned (kinds/ToolRectangle.h).
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "objects/MyObj.h"
#include "platform/Rect.h"

// The commands whose tools drag such a rectangle.
constexpr int kPictureBitmapCommand = 3871;
constexpr int kPictureMetafileCommand = 3872;
constexpr int kRestrictedEpsCommand = 3875;
constexpr int kPictureTilesCommand = 3877;

// The pictures of a rectangle of the drawing, made by the picture objects
// above: a new bitmap or metafile picture of doc whose box is the area
// (sheet pixels), not added; null when none can be made. Bound at start-up.
class CDrawingBase;
struct PictureAreaBuilders {
    CMyObj* (*bitmap)(CDrawingBase* doc, const CRect& area) = nullptr;
    CMyObj* (*metafile)(CDrawingBase* doc, const CRect& area) = nullptr;
    // The area as a page of picture tiles, asking for the page's name.
    bool (*tiles)(CDrawingBase* doc, const CRect& area) = nullptr;
};
void SetPictureAreaBuilders(const PictureAreaBuilders& builders);

// Null for an empty rectangle or outside a rectangle stage. The bitmap
// command adds a picture of the rectangle, selected and shifted by
// (0.1, -0.1); the metafile command adds a metafile picture of it; the
// restricted EPS command writes the rectangle as an EPS file and the tiles
// command as a page of picture tiles, and both build nothing.
BuildRoutine BuildPictBMP;

void RegisterPictureRoutines();
