#include "kinds/PictureRoutines.h"

#include "core/KindIds.h"
#include "core/StandIn.h"
#include "kinds/ToolRectangle.h"
#include "objects/ActiveDrawing.h"
#include "objects/EpsExportHook.h"
#include "objects/KindRoutines.h"
#include "platform/Messages.h"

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
    // KVL_STANDIN: the bitmap and metafile pictures of the rectangle and its HTML page of picture tiles.
    ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
    return nullptr;
}

void RegisterPictureRoutines() { RegisterBuildFunction(kPictBMP, &BuildPictBMP); }
