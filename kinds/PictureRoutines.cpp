#include "kinds/PictureRoutines.h"

#include "core/KindIds.h"
#include "kinds/ToolRectangle.h"
#include "objects/ActiveDrawing.h"
#include "objects/EpsExportHook.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/DrawingBase.h"
#include "platform/Hooks.h"
#include "platform/Messages.h"

namespace {

PictureAreaBuilders s_areaBuilders;
const ListedHook kPictureAreaBuildersListed(
    "SetPictureAreaBuilders", "kinds/PictureRoutines.h", s_areaBuilders, [](const auto& h) {
        return h.bitmap != nullptr && h.metafile != nullptr && h.tiles != nullptr;
    });

} // namespace

CMyObj* BuildPictBMP(int, const Ccmplx*, int)
{
    const ToolRectangle* rectangle = GetToolRectangle();
    if (rectangle == nullptr)
        return nullptr;
    CRect area = rectangle->area;
    area.NormalizeRect();
    if (area.IsRectEmpty())
        return nullptr;
    if (rectangle->command == kRestrictedEpsCommand) {
        CDrawingBase* doc = rectangle->doc != nullptr ? rectangle->doc : GetActiveDrawing();
        if (doc != nullptr)
            ExportEpsArea(doc, area); // the export reports its own failures
        return nullptr;
    }
    CDrawingBase* doc = rectangle->doc != nullptr ? rectangle->doc : FindActiveDrawing();
    if (rectangle->command == kPictureBitmapCommand || rectangle->command == kPictureMetafileCommand) {
        const bool bitmap = rectangle->command == kPictureBitmapCommand;
        CMyObj* (*build)(CDrawingBase*, const CRect&) = bitmap ? s_areaBuilders.bitmap : s_areaBuilders.metafile;
        if (build == nullptr || doc == nullptr)
            return nullptr;
        // The band selected what it holds; the picture is of the figure as
        // it is, and only the picture stays selected.
        doc->DeselectAll();
        CMyObj* picture = build(doc, area);
        if (picture == nullptr)
            return nullptr;
        picture->m_doc = doc;
        // Either picture is the one object selected, in the drawing's
        // selection (so that the next click or Delete takes it), set off a
        // little from the figure it shows.
        picture->Select();
        picture->Translate(Ccmplx(0.1, -0.1));
        picture->RecalcExtent();
        doc->AddObject(picture);
        return picture;
    }
    if (rectangle->command == kPictureTilesCommand) {
        if (doc == nullptr)
            MessageBeep(0);
        else if (s_areaBuilders.tiles != nullptr)
            s_areaBuilders.tiles(doc, area); // the export reports its own failures
    }
    return nullptr;
}

void SetPictureAreaBuilders(const PictureAreaBuilders& builders) { s_areaBuilders = builders; }

void RegisterPictureRoutines() { KVL_PICTURE_ROUTINES(KVL_BIND_ROUTINE) }
