// Texts made in a view, and texts bound as labels of other objects.
#include <algorithm>
#include <climits>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/FrameCoords.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Document.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"

namespace {

// Null for a missing view and also for a view whose document is not a CDrawingBase, so callers
// test one result for both cases.
CDrawingBase* TextDrawingOfView(CView* view)
{
    return view != nullptr ? dynamic_cast<CDrawingBase*>(view->GetDocument()) : nullptr;
}

// A new text of the view's document at the world point p, both corners on
// it, in the default style; not yet fitted.
CTextObj* NewTextAt(CView* view, const CString& text, const Ccmplx& p)
{
    CDrawingBase* doc = TextDrawingOfView(view);
    if (doc == nullptr)
        return nullptr;
    CMyObj* obj = CreateObjectOfKind(kText, &p, 0);
    auto* textObj = dynamic_cast<CTextObj*>(obj);
    // The object is not attached to a document yet, so a failed cast has to free it here; deleting
    // null does nothing.
    if (textObj == nullptr) {
        delete obj;
        return nullptr;
    }
    textObj->SetTextDefaultStyle(text);
    // Both corners on one point make an empty box, which a later FitBox sizes to the text instead
    // of merely growing it.
    textObj->m_a = p;
    textObj->m_b = p;
    textObj->AttachToDocument(doc, TRUE);
    return textObj;
}

// The label record's parameters and master; false for a text that is no
// label.
bool FindLabelBinding(const CTextObj* text, CDepData** record, CMyObj** master)
{
    if (text->m_scheme == nullptr || !IsTextLabelMember(text))
        return false;
    *record = text->m_scheme->GetRecord(text);
    // Requiring all six parameters lets UpdateParameters index up to params[5] without its own
    // check. On a false result *record may already be set, so only the return value tells whether
    // the outputs can be used.
    if (*record == nullptr || (*record)->m_params.GetCount() < kLabelParameterCount || (*record)->m_masters.IsEmpty())
        return false;
    *master = (*record)->m_masters.GetHead();
    return *master != nullptr;
}

// A point object of obj's scheme stands at vertex i of obj; such a vertex
// is named through its point, not through a label of obj.
bool VertexCarriesPointObject(CMyObj* obj, int i)
{
    if (obj->m_scheme == nullptr)
        return false;
    CObList members;
    obj->m_scheme->AppendMembers(members);
    const Ccmplx vertex = obj->GetPoint(i, 0);
    // The comparison is by position within the tolerance, so a point object counts wherever it
    // stands in the scheme, and obj itself is left out.
    for (CMyObj* member : ObjectListToVector(members))
        if (member != obj && member->IsKindOf(RUNTIME_CLASS(CPointObj)) &&
            PointsCoincide(member->GetPoint(0, 0), vertex))
            return true;
    return false;
}

} // namespace

CTextObj* CreateTextObject(CView* view, const CString& text, int size, const CPoint& at, BOOL markup)
{
    CTextObj* textObj = NewTextAt(view, text, DeviceToWorld(at.x, at.y));
    if (textObj == nullptr)
        return nullptr;
    // The size has to be set before FitBox, which measures the text in the object's own style.
    // Size 0 keeps the default style's size.
    if (size != 0)
        textObj->m_style.m_size = static_cast<UINT>(size);
    textObj->FitBox(view, text, 2, 2, markup);
    textObj->Update(false);
    return textObj;
}

CMyObj* CreateTextInRect(CView* view, const CString& text, int size, const CRect& rect)
{
    CTextObj* textObj = CreateTextObject(view, text, size, rect.TopLeft(), TRUE);
    if (textObj == nullptr)
        return nullptr;
    // The box fitted by CreateTextObject is replaced by rect, so here the text does not decide the
    // size.
    DeviceRectToTextBox(rect, textObj->m_a, textObj->m_b);
    textObj->Update(false);
    return textObj;
}

CTextObj* CreatePointLabel(CView* view, CMyObj* obj, int i, const CString& text)
{
    if (view == nullptr || obj == nullptr)
        return nullptr;
    CTextObj* label = NewTextAt(view, text, obj->GetPoint(i, 0));
    if (label == nullptr)
        return nullptr;
    label->FitBox(view, text, 2, 2, TRUE);
    // The index i counts from 0 and the binding from 1, so vertex 0 is bound as number 1. The zero
    // offsets are only a start: UpdateParameters at once writes the offsets the label really has.
    // If the binding fails, the text stays in the document as a free text and is still returned.
    if (BindTextLabel(obj, label, kLabelAtVertex, i + 1, 0.0, 0.0, 0) != nullptr)
        label->UpdateParameters(0, 0);
    label->Update(false);
    return label;
}

CMyObj* BindTextLabel(CMyObj* master, CTextObj* text, int mode, int number, const double& t, const double& s,
                      int component)
{
    // The order is fixed, since PlaceLabel and UpdateParameters read by index: 0 the label kind, 1
    // the mode, 2 the number, 3 and 4 the offsets, 5 the component. A new parameter inserted
    // between them would shift the rest.
    CVec<CVnt> params;
    params.Add(CVnt::MakeKind(kTextLabel));
    params.Add(CVnt(mode));
    params.Add(CVnt(number));
    params.Add(CVnt(t));
    params.Add(CVnt(s));
    params.Add(CVnt(component));
    return JoinScheme(master, text, kText, &params) != nullptr ? text : nullptr;
}

// Goes from stored offsets to a position; UpdateParameters is the way back. The side helper takes
// a number from 0, hence number - 1, while the vertex helper takes the 1-based number as it is.
void CTextObj::PlaceLabel(CMyObj* master, const CVec<CVnt>& params)
{
    if (master == nullptr || params.GetCount() < kLabelParameterCount)
        return;
    const int number = params[2].GetInt();
    const double t = params[3].GetReal();
    const double s = params[4].GetReal();
    const int component = params[5].GetInt();
    if (params[1].GetInt() == kLabelAlongSide)
        PointFromSideCoordinates(this, master, number - 1, &t, &s, component);
    else if (number >= 1 && number <= std::max(master->GetPointCount(component), 1))
        SideCoordinates(this, master, number, &t, &s, component);
}

// Computes the offsets from where the text stands now and stores them in the binding, so that a
// later PlaceLabel brings it back to the same place. The two arguments are not used; the position
// itself is what counts.
void CTextObj::UpdateParameters(int /*dx*/, int /*dy*/)
{
    CDepData* record = nullptr;
    CMyObj* master = nullptr;
    if (!FindLabelBinding(this, &record, &master))
        return;
    CVec<CVnt>& params = record->m_params;
    const int number = params[2].GetInt();
    const int component = params[5].GetInt();
    // t and s start from the stored values, so a vertex number out of range writes the old offsets
    // back unchanged.
    double t = params[3].GetReal();
    double s = params[4].GetReal();
    if (params[1].GetInt() == kLabelAlongSide)
        SideParameterOfPoint(this, master, number - 1, &t, &s, component);
    else if (number >= 1 && number <= std::max(master->GetPointCount(component), 1))
        VertexOffsets(master, number, m_a, &t, &s, component);
    params[3] = CVnt(t);
    params[4] = CVnt(s);
}

void LabelVertices(CView* view, CMyObj* obj, const CString& name)
{
    if (obj == nullptr)
        return;
    CVec<int> unlabelled;
    CollectUnlabelledPoints(obj, unlabelled);
    const int n = obj->m_kind == kPoint ? 1 : obj->GetPointCount(0);
    // All or nothing: with 4 vertices of which 1 is labelled, 3 are collected, 3 differs from 4,
    // and no label is made.
    if (n < 1 || unlabelled.GetCount() != n)
        return;
    // This test has its own loop ahead of the creating one; merged into it, a point object at a
    // later vertex would leave the earlier vertices labelled.
    for (int i = 0; i < n; ++i)
        if (VertexCarriesPointObject(obj, i))
            return;
    for (int i = 0; i < n; ++i) {
        CString text;
        // With a first index of 0, a triangle's subscripts are 0, 1 and 2; with 1 they are 1, 2
        // and 3.
        text.Format("%s<sub>%d</sub>", name.GetString(), i + CTextObj::s_VerticesLabelsFirstIndex);
        CreatePointLabel(view, obj, i, text);
    }
}

void LabelSides(CView* view, CMyObj* obj, const CString& name)
{
    if (obj == nullptr)
        return;
    int n = obj->GetPointCount(0);
    // An open line has one side fewer than points: 4 points give 3 sides, while a polygon with 4
    // points has 4.
    if (!IsPolygonKind(obj))
        --n;
    const bool triangle = IsTriangleLike(obj);
    for (int i = 0; i < n; ++i) {
        CString text = name;
        // A single side gets the bare name, without a subscript.
        if (n >= 2)
            text.Format("%s<sub>%d</sub>", name.GetString(), i + CTextObj::s_VerticesLabelsFirstIndex);
        // For a triangle, labels 0, 1 and 2 go to sides 1, 2 and 0, which puts each opposite the
        // vertex of the same number.
        const int side = triangle ? (i + 1) % 3 : i;
        Ccmplx ends[2];
        // A side that cannot be had is passed over but still uses up its subscript, so the other
        // labels keep theirs.
        if (!obj->GetSide(side, ends, 0))
            continue;
        const Ccmplx middle = 0.5 * (ends[0] + ends[1]);
        double t = 0.5;
        double s = 0;
        // The offsets come from the exact middle, not from the label, whose position went through
        // the whole pixels of a CPoint. The side counts from 0 here and from 1 in the binding
        // below.
        SideCoordinatesOfPoint(obj, middle, side, &t, &s, 0);
        CTextObj* label = CreateTextObject(view, text, 0, WorldToDevicePoint(middle), TRUE);
        if (label != nullptr)
            BindTextLabel(obj, label, kLabelAlongSide, side + 1, t, s, 0);
    }
}

CTextObj* FindTextAt(CView* view, const Ccmplx& p)
{
    CDrawingBase* doc = TextDrawingOfView(view);
    if (doc == nullptr)
        return nullptr;
    // Where texts overlap, the one earlier in the document's list wins. IsTextFamily is what
    // permits the static_cast.
    for (CMyObj* obj : ObjectListToVector(doc->m_objects))
        if (IsTextFamily(obj) && !obj->IsHidden() && obj->BoxContains(p))
            return static_cast<CTextObj*>(obj);
    return nullptr;
}

bool GetTextPositiveInt(const CMyObj* obj, int* out)
{
    // On this exit *out is not written; for a text it is always set, even when the result is
    // false.
    if (obj == nullptr || obj->m_kind != kText || !IsTextFamily(obj))
        return false;
    const CString& text = static_cast<const CTextObj*>(obj)->m_text;
    int i = 0;
    while (i < text.GetLength() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long long value = 0;
    // Limiting after every digit keeps the next step in range: INT_MAX * 10 + 9 still fits a long
    // long. "12 cm" gives 12, while "-5" stops at the sign and gives 0 and false.
    for (; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    *out = static_cast<int>(value);
    return value > 0;
}

CommandBarTextNaming NameWithText(CView* view, CMyObj* obj, const CString& text, bool ctrl)
{
    if (obj == nullptr)
        return CommandBarTextNaming::Failed;
    CDrawingBase* doc = TextDrawingOfView(view);
    if (obj->m_kind == kPoint) {
        if (CountDependentsOfKind(obj, kText) > 0)
            return CommandBarTextNaming::Failed;
        if (doc != nullptr)
            doc->DeselectAll();
        if (CreatePointLabel(view, obj, 0, text) == nullptr)
            return CommandBarTextNaming::Failed;
    } else if ((obj->m_kind == kText || obj->m_kind == kTextRotated) && IsTextFamily(obj)) {
        auto* textObj = static_cast<CTextObj*>(obj);
        // Update runs here with the old text and box, and again at the end of the function with
        // the new ones.
        textObj->Update(false);
        textObj->m_text = text;
        // FitBox only enlarges a box that has a size. Collapsing it onto corner A first lets a
        // shorter text get a smaller box, with A staying in place.
        textObj->m_b = textObj->m_a;
        textObj->FitBox(view, text, 2, 2, TRUE);
        // A rotated text stores its centre and extent, which would otherwise still belong to the
        // old corners.
        textObj->RecalcExtent();
    } else if (IsPolygonLike(obj) || IsLineKind(obj)) {
        if (doc != nullptr)
            doc->DeselectAll();
        if (ctrl)
            LabelSides(view, obj, text);
        else
            LabelVertices(view, obj, text);
        if (doc != nullptr)
            doc->DeselectAll();
    } else {
        return CommandBarTextNaming::NotText;
    }
    obj->Update(false);
    return CommandBarTextNaming::Done;
}
