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
#include "document/PictureCode.h"
#include "document/PictureTileExport.h"
#include "kinds/MovingConstructions.h"
#include "kinds/PictureRoutines.h"
#include "kinds/ProjectiveConstructions.h"
#include "objects/ProgramText.h"
#include "shell/ActiveObjects.h"
#include "textobjects/PenObj.h"
#include "textobjects/ProjectiveFrame.h"
#include "view/KorvalineView.h"

namespace {

// Null comes back for an object of any other class, and for a null obj too, since dynamic_cast
// passes null through.
HGLOBAL PictureDibOf(CMyObj* obj)
{
    const auto* pict = dynamic_cast<CPict*>(obj);
    return pict != nullptr ? pict->CopyDibToGlobal() : nullptr;
}

// An empty vector stands both for an object of another class and for a metafile picture that holds
// no metafile, so emptiness is the one thing to test.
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
    // The bytes are decoded before the document is touched: data that gives no metafile leaves doc
    // and the active sheet as they were, and the error text is dropped.
    std::unique_ptr<CEnhMetaFile> metafile = CEnhMetaFile::FromBytes(bytes, error);
    if (metafile == nullptr)
        return;
    // CreateMetaObject is told no document, so doc's sheet has to be made active before it runs.
    // Ownership of the metafile moves with the call.
    doc.ActivateSheet();
    CreateMetaObject(std::move(metafile));
}

// Answers false, with *world unwritten, when there is no active drawing, its widget is hidden or
// the cursor lies outside it. Otherwise the position goes from the screen to widget pixels, to the
// view's logical units and then to world coordinates.
bool CursorOverActiveDrawing(Ccmplx* world)
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    CKorvalineView* view = doc != nullptr ? doc->GetFirstView() : nullptr;
    QWidget* widget = view != nullptr ? view->GetWidget() : nullptr;
    if (widget == nullptr || !widget->isVisible())
        return false;
    const QPoint at = widget->mapFromGlobal(QCursor::pos());
    // The far edges are outside: in a widget of 800 by 600 the point (799, 599) counts as over the
    // drawing, (800, 599) does not.
    if (!widget->rect().contains(at))
        return false;
    const CPoint logical = view->DeviceToLogical(CPoint(at.x(), at.y()));
    *world = DeviceToWorld(logical.x, logical.y);
    return true;
}

// The drawing of figures with its shown objects; null for any other.
CKorvalineDoc* FiguresWithShownObjects(CDrawingBase* drawing, CObList* objects)
{
    // The list is filled only when the cast succeeds, so a caller tests the result before using
    // the objects.
    auto* doc = dynamic_cast<CKorvalineDoc*>(drawing);
    if (doc != nullptr)
        doc->CollectVisibleObjects(objects);
    return doc;
}

CMyObj* BitmapPictureOfArea(CDrawingBase* drawing, const CRect& area)
{
    CObList objects;
    if (FiguresWithShownObjects(drawing, &objects) == nullptr)
        return nullptr;
    return CreatePictFromViewArea(nullptr, &objects, area);
}

CMyObj* MetafilePictureOfArea(CDrawingBase* drawing, const CRect& area)
{
    CObList objects;
    CKorvalineDoc* doc = FiguresWithShownObjects(drawing, &objects);
    if (doc == nullptr)
        return nullptr;
    return CreateMetaFromViewArea(doc, nullptr, area, objects);
}

// A picture's data as the side file of a generated program.
bool SavePictureSideFile(CMyObj* obj, const CString& path)
{
    // SaveToFile receives a null document when m_doc is not a CKorvalineDoc.
    if (auto* pict = dynamic_cast<CPict*>(obj))
        return pict->SaveToFile(dynamic_cast<CKorvalineDoc*>(obj->m_doc), path) != FALSE;
    if (auto* meta = dynamic_cast<CMetaObj*>(obj))
        return meta->SaveToFile(path);
    return false;
}

void WritePictureUseFile(CScrGenData* writer, const CString& var, const char* extension, CMyObj* obj, CString& out)
{
    // SavePictureSideFile goes along as a callback, which keeps the choice between bitmap and
    // metafile out of WriteUseFileCode.
    WriteUseFileCode(writer, var, CString(extension), obj, &SavePictureSideFile, out);
}

} // namespace

void BindPictureObjects()
{
    RegisterPictureClasses();
    // The present hooks are read, four are replaced and the whole is set back; starting from an
    // empty struct would drop hooks bound elsewhere.
    ClipboardObjectHooks clipboard = GetClipboardObjectHooks();
    clipboard.pictureDib = &PictureDibOf;
    clipboard.pasteDib = &PasteBitmapIntoDocument;
    clipboard.pictureMetafile = &PictureMetafileOf;
    clipboard.pasteMetafile = &PasteMetafileInto;
    SetClipboardObjectHooks(clipboard);
    SetCursorOverDrawingSource(&CursorOverActiveDrawing);
    // The builders are told apart by position: bitmap, metafile, HTML.
    SetPictureAreaBuilders({&BitmapPictureOfArea, &MetafilePictureOfArea, [](CDrawingBase* drawing, const CRect& area) {
                                return ExportRegionAsHtml(dynamic_cast<CKorvalineDoc*>(drawing), area);
                            }});
    SetPictureUseFileWriter(&WritePictureUseFile);
    // The pens' and the projective base's construction routines move and
    // compute through their objects.
    PenMoves pens;
    // A pen that is not a CPenObj is left where it is.
    pens.moveToPointOf = [](CMyObj* pen, CMyObj* master, int point) {
        if (auto* own = dynamic_cast<CPenObj*>(pen))
            own->MoveToPointOf(master, point);
    };
    // The side number travels as the point argument of MoveToPointOf; only an envelope pen takes
    // it.
    pens.moveToSideOf = [](CMyObj* pen, CMyObj* master, int side) {
        if (auto* own = dynamic_cast<CEnvelopePen*>(pen))
            own->MoveToPointOf(master, side);
    };
    SetPenMoves(pens);
    SetProjectiveFrameComputation([](CObList& masters, CVec<CVnt>& params) {
        // The base's record holds its masters as an object list.
        return ComputeProjectiveFrame(static_cast<CMyObjList&>(masters), params);
    });
}
