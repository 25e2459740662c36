/*
 * Redraws the patch of the sheet under an object's box with the objects that precede it in the
 * document's list, and counts the pixels that are not white. A result of 0 means that the box
 * stands on white paper.
 */
#include "support/SheetInk.h"

#include <algorithm>

#include <QImage>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "platform/QtDC.h"

namespace kvltest {

CRect ObjectBoxOnSheet(CMyObj* obj)
{
    CRect r;
    obj->GetScreenRect(&r);
    r.NormalizeRect();
    return r;
}

int InkBefore(CKorvalineDoc& doc, CMyObj* obj, const std::vector<CMyObj*>& leftOut)
{
    const CRect box = ObjectBoxOnSheet(obj);
    // A flat box, such as that of a level line, still gets a bitmap of one pixel's height.
    CMemoryDC dc(std::max(box.Width(), 1), std::max(box.Height(), 1));
    // Puts the box's top left corner at pixel (0, 0), so that objects draw at their usual sheet
    // coordinates.
    dc.SetWindowOrg(box.left, box.top);
    for (CMyObj* other : ObjectListToVector(doc.m_objects)) {
        if (other == obj)
            break;
        if (other->m_kind == kAxes || other->IsHidden() || other->IsSuppressed() ||
            std::find(leftOut.begin(), leftOut.end(), other) != leftOut.end())
            continue;
        other->Draw(&dc);
    }
    const QImage& image = dc.GetImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += (image.pixel(x, y) & 0xffffffu) != 0xffffffu ? 1 : 0;
    return ink;
}

} // namespace kvltest
