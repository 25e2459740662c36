#include "kinds/FreePlace.h"

#include <algorithm>
#include <vector>

#include <QImage>

#include "core/CmplxPointArrays.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "objects/DrawingBase.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Placement.h"
#include "platform/QtDC.h"
#include "textobjects/TextObj.h"

namespace {

// The free-place scan steps this many pixels at a time.
constexpr int kFreePlaceStep = 4;
// The scan looks at most this many pixels across and down from the area's
// top-left, so that a view zoomed far out costs no more than a large screen.
constexpr int kMostScannedPixels = 2048;

bool IsShownObject(const CMyObj* obj) { return obj != nullptr && !obj->IsHidden() && !obj->IsSuppressed(); }

CRect ScreenBoxOf(CMyObj* obj)
{
    CRect r;
    obj->GetScreenRect(&r);
    r.NormalizeRect();
    return r;
}

// The first shown text of obj's drawing, other than obj, whose box meets
// obj's box; null when none.
CMyObj* CoveredText(CMyObj* obj)
{
    const CRect box = ScreenBoxOf(obj);
    for (CMyObj* other : ObjectListToVector(obj->m_doc->m_objects)) {
        if (other == obj || !IsShownObject(other) || dynamic_cast<CTextObj*>(other) == nullptr)
            continue;
        CRect common;
        if (common.IntersectRect(box, ScreenBoxOf(other)))
            return other;
    }
    return nullptr;
}

void MoveByPixels(CMyObj* obj, const CPoint& from, const CPoint& to)
{
    obj->Update(false);
    obj->Translate(DeviceToWorld(to.x, to.y) - DeviceToWorld(from.x, from.y));
    obj->Update(false);
}

} // namespace

CMyObj* PreviousListObject(const CMyObj* obj)
{
    if (obj == nullptr || !CDrawingBase::IsLiveDocument(obj->m_doc))
        return nullptr;
    const std::vector<CMyObj*> objects = ObjectListToVector(obj->m_doc->m_objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (*it != obj && IsShownObject(*it) && IsListLikeObject(*it))
            return *it;
    }
    return nullptr;
}

void PlaceBelowPreviousListObject(CMyObj* obj)
{
    if (obj == nullptr || !CDrawingBase::IsLiveDocument(obj->m_doc))
        return;
    if (CMyObj* previous = PreviousListObject(obj))
        AlignObjectBelow(obj, previous, false, false);
    MoveOffShownTexts(obj);
}

void MoveOffShownTexts(CMyObj* obj)
{
    if (obj == nullptr || !CDrawingBase::IsLiveDocument(obj->m_doc))
        return;
    // Each move puts obj's top below the bottom of a text it met, so its top
    // only goes down; the count of objects bounds the walk all the same.
    const int most = obj->m_doc->m_objects.GetCount();
    for (int k = 0; k < most; ++k) {
        CMyObj* text = CoveredText(obj);
        if (text == nullptr)
            return;
        AlignObjectBelow(obj, text, false, false);
    }
}

bool FindLeastCoveredPlace(CDrawingBase* doc, const CRect& area, const CSize& size, int margin,
                           const std::vector<CMyObj*>& except, CPoint* out, int* covered)
{
    CRect field = area;
    field.NormalizeRect();
    const int width = std::min(field.Width(), kMostScannedPixels);
    const int height = std::min(field.Height(), kMostScannedPixels);
    const int w = size.cx + 2 * margin;
    const int h = size.cy + 2 * margin;
    if (doc == nullptr || out == nullptr || covered == nullptr || size.cx < 1 || size.cy < 1 || w > width ||
        h > height)
        return false;
    // What the shown objects draw over the area, the axes aside.
    CMemoryDC dc(width, height);
    dc.SetWindowOrg(field.left, field.top);
    CObList shown;
    doc->CollectVisibleObjects(&shown);
    for (CMyObj* obj : ObjectListToVector(shown)) {
        if (obj->m_kind == kAxes || std::find(except.begin(), except.end(), obj) != except.end())
            continue;
        obj->Draw(&dc);
        // A text holds its whole box, the blank about its lines included.
        if (dynamic_cast<CTextObj*>(obj) != nullptr)
            dc.FillSolidRect(ScreenBoxOf(obj), RGB(0, 0, 0));
    }
    // Counts of drawn pixels above and left of each pixel, so that a box is
    // free when its four corners' counts cancel.
    const QImage& image = dc.GetImage();
    const QRgb paper = qRgb(255, 255, 255);
    const size_t stride = static_cast<size_t>(width) + 1;
    std::vector<int> drawn(stride * (static_cast<size_t>(height) + 1), 0);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int row = 0;
        for (int x = 0; x < width; ++x) {
            row += (line[x] | 0xff000000u) != paper ? 1 : 0;
            drawn[(y + 1) * stride + x + 1] = drawn[y * stride + x + 1] + row;
        }
    }
    auto inkIn = [&](int x, int y) {
        return drawn[(y + h) * stride + x + w] - drawn[y * stride + x + w] - drawn[(y + h) * stride + x] +
               drawn[y * stride + x];
    };
    // The first place of least ink, row by row; a free one ends the scan.
    *covered = -1;
    for (int y = 0; y + h <= height && *covered != 0; y += kFreePlaceStep) {
        for (int x = 0; x + w <= width && *covered != 0; x += kFreePlaceStep) {
            const int ink = inkIn(x, y);
            if (*covered < 0 || ink < *covered) {
                *covered = ink;
                *out = CPoint(field.left + x + margin, field.top + y + margin);
            }
        }
    }
    return true;
}

bool FindFreePlace(CDrawingBase* doc, const CRect& area, const CSize& size, int margin,
                   const std::vector<CMyObj*>& except, CPoint* out)
{
    int covered = 0;
    CPoint place;
    if (!FindLeastCoveredPlace(doc, area, size, margin, except, &place, &covered) || covered != 0)
        return false;
    if (out != nullptr)
        *out = place;
    return out != nullptr;
}



CRect VisibleSheetArea()
{
    CRect visible(WorldToDevicePoint(s_worldCorner1), WorldToDevicePoint(s_worldCorner2));
    visible.NormalizeRect();
    return visible;
}

bool MoveToFreePlace(CMyObj* obj, const CRect& area, int margin)
{
    return MoveGroupToFreePlace({obj}, area, margin);
}

namespace {

// The screen box of the objects of group, all of one live drawing; false
// when they are not.
bool GroupBox(const std::vector<CMyObj*>& group, CRect* box)
{
    if (group.empty() || group.front() == nullptr || !CDrawingBase::IsLiveDocument(group.front()->m_doc))
        return false;
    *box = ScreenBoxOf(group.front());
    for (CMyObj* obj : group) {
        if (obj == nullptr || obj->m_doc != group.front()->m_doc)
            return false;
        box->UnionRect(*box, ScreenBoxOf(obj));
    }
    return true;
}

void MoveGroupTo(const std::vector<CMyObj*>& group, const CRect& box, const CPoint& place)
{
    for (CMyObj* obj : group)
        MoveByPixels(obj, box.TopLeft(), place);
}

// How much of the drawing the group covers where it stands, margin around.
int CoveredWhereItStands(const std::vector<CMyObj*>& group, const CRect& box, int margin)
{
    CRect around = box;
    around.InflateRect(margin);
    CPoint place;
    int covered = 0;
    if (!FindLeastCoveredPlace(group.front()->m_doc, around, box.Size(), margin, group, &place, &covered))
        return -1;
    return covered;
}

} // namespace

bool MoveGroupToFreePlace(const std::vector<CMyObj*>& group, const CRect& area, int margin)
{
    CRect box;
    if (!GroupBox(group, &box))
        return false;
    if (CoveredWhereItStands(group, box, margin) == 0)
        return true; // where it stands, nothing else is drawn
    CPoint place;
    if (!FindFreePlace(group.front()->m_doc, area, box.Size(), margin, group, &place))
        return false;
    MoveGroupTo(group, box, place);
    return true;
}

void MoveGroupToLeastCoveredPlace(const std::vector<CMyObj*>& group, const CRect& area, int margin)
{
    CRect box;
    if (!GroupBox(group, &box))
        return;
    const int here = CoveredWhereItStands(group, box, margin);
    if (here == 0)
        return;
    CPoint place;
    int covered = 0;
    if (!FindLeastCoveredPlace(group.front()->m_doc, area, box.Size(), margin, group, &place, &covered))
        return;
    if (here < 0 || covered < here)
        MoveGroupTo(group, box, place);
}
