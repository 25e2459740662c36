#include "document/KorvalineDoc.h"

#include <cstdlib>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "objects/AutoNames.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

namespace {

// Removes every occurrence of obj.
void RemoveAllOccurrences(CObList& list, const CObject* obj)
{
    for (POSITION pos = list.Find(obj); pos != nullptr; pos = list.Find(obj))
        list.RemoveAt(pos);
}

DrawingViewCast s_drawingViewCast = nullptr;

} // namespace

CKorvalineDoc::CKorvalineDoc() : m_strFormat("14") {}

CKorvalineDoc::~CKorvalineDoc()
{
    m_selection.RemoveAll();
    m_hiddenHideCtrls.RemoveAll();
    m_suppressed.RemoveAll();
    // Schemes first: a scheme lets go of its members when it is deleted.
    DeleteAllObjects(m_schemes);
    DeleteAllObjects(m_objects);
}

int CKorvalineDoc::GetFileVersion() const { return std::atoi(m_strFormat.GetString()); }

int CKorvalineDoc::ActivateSheet()
{
    s_originX = m_originX;
    s_originY = m_originY;
    s_scaleX = m_scaleX != 0 ? m_scaleX : 1;
    s_scaleY = m_scaleY != 0 ? m_scaleY : 1;
    s_unitsPerPixelX = 1.0 / s_scaleX;
    s_unitsPerPixelY = 1.0 / s_scaleY;
    s_unitFactor = m_inches ? 1.0 : 2.54;
    s_worldCorner1 = Ccmplx(-static_cast<double>(s_originX) / s_scaleX, static_cast<double>(s_originY) / s_scaleY);
    s_worldCorner2 = Ccmplx(static_cast<double>(m_sheetWidth - s_originX) / s_scaleX,
                            static_cast<double>(s_originY - m_sheetHeight) / s_scaleY);
    return 0;
}

void CKorvalineDoc::AddObject(CMyObj* obj)
{
    m_objects.AddTail(obj);
    SetModifiedFlag(TRUE);
}

void CKorvalineDoc::DeleteObject(CMyObj* obj)
{
    if (obj == nullptr)
        return;
    RemoveAllOccurrences(m_objects, obj);
    RemoveAllOccurrences(m_selection, obj);
    obj->Delete();
}

BOOL CKorvalineDoc::ContainsObject(const CMyObj* obj) const
{
    return obj != nullptr && m_objects.Find(obj) != nullptr ? TRUE : FALSE;
}

void CKorvalineDoc::AddScheme(CScheme* s)
{
    m_schemes.AddTail(s);
    CNameDispatcher name(s);
}

void CKorvalineDoc::RemoveScheme(CScheme* s) { RemoveObject(m_schemes, s); }

void CKorvalineDoc::CollectVisibleObjects(CObList* out) const
{
    if (out != nullptr)
        ::CollectVisibleObjects(const_cast<CMyObjList&>(m_objects), *out);
}

void CKorvalineDoc::DeselectAll()
{
    if (m_selection.IsEmpty())
        return;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;)
        UpdateAllViews(nullptr, 1, m_selection.GetNext(pos));
    ClearSelection();
}

void CKorvalineDoc::ClearSelection()
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_selection.GetNext(pos);
        if (obj != nullptr)
            obj->m_selected = 0;
    }
    m_selection.RemoveAll();
}

int CKorvalineDoc::HideObject(CMyObj* obj)
{
    if (obj == nullptr || obj->IsHidden())
        return 0;
    obj->SetHidden(true); // deselects and repaints
    if (obj->m_kind == kHideCtrl)
        AddUniqueObject(m_hiddenHideCtrls, obj);
    return 1;
}

void CKorvalineDoc::ShowObject(CMyObj* obj)
{
    if (obj == nullptr || !obj->IsHidden())
        return;
    obj->SetHidden(false);
    RemoveFromHideControls(obj);
}

void CKorvalineDoc::SuppressObject(CMyObj* obj)
{
    if (obj == nullptr || obj->IsSuppressed())
        return;
    obj->ChangeSuppression(true); // deselects and repaints
    m_suppressed.AddTail(obj);
}

void CKorvalineDoc::UnsuppressObject(CMyObj* obj)
{
    if (obj == nullptr || !obj->IsSuppressed())
        return;
    RemoveFromSuppressed(obj);
    obj->ChangeSuppression(false);
}

void CKorvalineDoc::RemoveFromHideControls(CMyObj* obj)
{
    if (obj != nullptr && obj->m_kind == kHideCtrl)
        RemoveAllOccurrences(m_hiddenHideCtrls, obj);
}

void CKorvalineDoc::RemoveFromSuppressed(CMyObj* obj) { RemoveAllOccurrences(m_suppressed, obj); }

void CKorvalineDoc::InvalidateInViews(const CRect& rect, BOOL erase)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CView* view = GetView(i);
        CRect device(rect);
        view->LPtoDP(device);
        device.NormalizeRect();
        view->InvalidateRect(&device, erase);
    }
}

void SetDrawingViewCast(DrawingViewCast cast) { s_drawingViewCast = cast; }

CKorvalineView* CKorvalineDoc::GetFirstView() const
{
    CView* view = GetView(0);
    return view != nullptr && s_drawingViewCast != nullptr ? s_drawingViewCast(view) : nullptr;
}
