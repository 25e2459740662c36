// What the bitmap and metafile pictures lend the clipboard and ask of the
// active view.
#include "shell/PictureBindings.h"

#include <QCursor>
#include <QWidget>

#include "core/Tolerance.h"
#include "document/DocClipboard.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "kinds/PictureRoutines.h"
#include "shell/ActiveObjects.h"
#include "view/KorvalineView.h"

namespace {

HGLOBAL PictureDibOf(CMyObj* obj)
{
    const auto* pict = dynamic_cast<CPict*>(obj);
    return pict != nullptr ? pict->CopyDibToGlobal() : nullptr;
}

std::vector<BYTE> PictureMetafileOf(CMyObj* obj)
{
    const auto* meta = dynamic_cast<CMetaObj*>(obj);
    if (meta == nullptr || meta->GetMetafile() == nullptr)
        return {};
    return meta->GetMetafile()->Bytes();
}

void PasteMetafileInto(CKorvalineDoc& doc, const std::vector<BYTE>& bytes)
{
    std::string error;
    std::unique_ptr<CEnhMetaFile> metafile = CEnhMetaFile::FromBytes(bytes, error);
    if (metafile == nullptr)
        return;
    doc.ActivateSheet();
    CreateMetaObject(std::move(metafile));
}

bool CursorOverActiveDrawing(Ccmplx* world)
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    CKorvalineView* view = doc != nullptr ? doc->GetFirstView() : nullptr;
    QWidget* widget = view != nullptr ? view->GetWidget() : nullptr;
    if (widget == nullptr || !widget->isVisible())
        return false;
    const QPoint at = widget->mapFromGlobal(QCursor::pos());
    if (!widget->rect().contains(at))
        return false;
    const CPoint logical = view->DeviceToLogical(CPoint(at.x(), at.y()));
    *world = DeviceToWorld(logical.x, logical.y);
    return true;
}

CMyObj* BitmapPictureOfArea(CDrawingBase* drawing, const CRect& area)
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(drawing);
    if (doc == nullptr)
        return nullptr;
    CObList objects;
    doc->CollectVisibleObjects(&objects);
    return CreatePictFromViewArea(nullptr, &objects, area);
}

CMyObj* MetafilePictureOfArea(CDrawingBase* drawing, const CRect& area)
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(drawing);
    if (doc == nullptr)
        return nullptr;
    CObList objects;
    doc->CollectVisibleObjects(&objects);
    return CreateMetaFromViewArea(doc, nullptr, area, objects);
}

} // namespace

void BindPictureObjects()
{
    RegisterPictureClasses();
    ClipboardObjectHooks clipboard = GetClipboardObjectHooks();
    clipboard.pictureDib = &PictureDibOf;
    clipboard.pasteDib = &PasteBitmapIntoDocument;
    clipboard.pictureMetafile = &PictureMetafileOf;
    clipboard.pasteMetafile = &PasteMetafileInto;
    SetClipboardObjectHooks(clipboard);
    SetCursorOverDrawingSource(&CursorOverActiveDrawing);
    SetPictureAreaBuilders({&BitmapPictureOfArea, &MetafilePictureOfArea});
}
