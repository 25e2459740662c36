// Control objects and hide controls: records, program text, drawing, the
// click, and the hide commands that put objects into controls.
#include "textobjects/HideCtrl.h"

#include <new>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/ScreenBox.h"
#include "objects/ActiveDrawing.h"
#include "objects/ActiveResolution.h"
#include "objects/CommandBar.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/MarkupText.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

// Lets a button-like box hide and show a set of drawing objects, and chooses which box takes an
// object that is to be hidden. The set is not stored in the control: it is the masters list of the
// control's record in its scheme, so joining and leaving go through scheme calls and a control
// without a scheme is free for reuse. The hide commands look for a control already holding the
// object, then a visible one in its scheme, then a free or new one, and end in AddHiddenObject or
// SetSetHidden. State and colour are separate stored fields that must change together, because
// drawing reads the colour and clicking reads the state.
IMPLEMENT_SERIAL(CKvlCtrl, CMyList, 0)
IMPLEMENT_SERIAL(CHideCtrl, CKvlCtrl, 0)

namespace {

constexpr double kHidePadInches = 0.15;
constexpr double kHideCaptionHeightFactor = 1.15;
constexpr COLORREF kHideBoxColor = RGB(128, 128, 128);
// The button and box widths of a control made for an old drawing.
constexpr int kConvertedHideWidth = 20;
constexpr int kHideKeyF2 = 113;
// The entries of a control's ObjectParameters: the list's eleven, the state
// and the flag.
constexpr int kControlParameterCount = 13;

// Null for a null view and also for a view whose document is not a CDrawingBase.
CDrawingBase* HideDocOfView(CView* view)
{
    return view != nullptr ? dynamic_cast<CDrawingBase*>(view->GetDocument()) : nullptr;
}

// Pixels of the screen as pixels of the device in force.
int HideScaledToDevice(int n) { return SaturatedMulDiv(n, GetActiveResolutionX(), 96); }

bool IsHideControl(const CMyObj* obj) { return obj != nullptr && obj->m_kind == kHideCtrl; }

// Update runs before the object is hidden, while it still counts as visible; SetSetHidden keeps
// the mirrored order when it shows one.
void HideOneObject(CDrawingBase* doc, CMyObj* obj)
{
    obj->Update(false);
    doc->HideObject(obj);
}

} // namespace

// Any value other than shown or hidden gives yellow, so a state read from a file or program text
// still has a colour.
COLORREF HideStateColor(int state)
{
    switch (state) {
    case kHideStateShown: return RGB(0, 255, 0);
    case kHideStateHidden: return RGB(255, 0, 0);
    default: return RGB(255, 255, 0);
    }
}

// --- CKvlCtrl -----------------------------------------------------------------------------

CKvlCtrl::CKvlCtrl(const CKvlCtrl& src) : CMyList(src), m_flag(src.m_flag), m_state(src.m_state) {}

// The flag comes before the state here, the reverse of WriteCode and SetParameters. Reading must
// keep the order of writing, or every later field of the record shifts.
void CKvlCtrl::Serialize(CArchive& ar)
{
    CMyList::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_flag << m_state;
        return;
    }
    ar >> m_flag >> m_state;
}

// Null when memory runs out, since the allocation does not throw.
CMyObj* CKvlCtrl::Clone() const { return new (std::nothrow) CKvlCtrl(*this); }

void CKvlCtrl::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CString more;
    // State first, then flag: they become entries 11 and 12, which SetParameters reads back in
    // that order.
    more.Format(", %d, %d", m_state, m_flag);
    WriteListCode(writer, name, text, more);
}

CRect* CKvlCtrl::GetBoundingRect(CRect* out) { return WidenedScreenRect(*this, out); }

void CKvlCtrl::DrawSelection(CDC* dc)
{
    if (dc != nullptr)
        DrawFrame(dc, 1);
}

void CKvlCtrl::SetParameters(CVec<CVnt>& values)
{
    if (values.IsEmpty())
        return;
    // Without the ">>" prefix the entries belong to the list alone, and the state and flag keep
    // their values. The type is tested first so that GetString is used on strings only.
    if (values[0].GetType() != vntString || values[0].GetString()->Left(2) != ">>") {
        CMyList::SetParameters(values);
        return;
    }
    // Entries past the end read as 0.
    CVec<CVnt> entries = values;
    // The padding goes into a copy, so the caller's array does not grow. With 12 entries given,
    // one zero is added: the state comes from entry 11 and the flag becomes 0.
    while (entries.GetCount() < kControlParameterCount)
        entries.Add(CVnt(0));
    CMyList::SetParameters(entries);
    m_state = entries[11].GetInt();
    m_flag = entries[12].GetInt();
}

// --- CHideCtrl ----------------------------------------------------------------------------

CHideCtrl::CHideCtrl(const CHideCtrl& src)
    : CKvlCtrl(src), m_stateColor(src.m_stateColor), m_buttonWidth(src.m_buttonWidth), m_boxWidth(src.m_boxWidth),
      m_spare(src.m_spare)
{
}

void CHideCtrl::Serialize(CArchive& ar)
{
    CKvlCtrl::Serialize(ar);
    if (ar.IsStoring()) {
        // The colour is stored beside the state and not derived again on loading. It passes
        // through a DWORD both ways so that its width in the record is fixed.
        ar << static_cast<DWORD>(m_stateColor) << m_buttonWidth << m_boxWidth << m_spare;
        return;
    }
    DWORD color = 0;
    ar >> color >> m_buttonWidth >> m_boxWidth >> m_spare;
    m_stateColor = color;
}

CMyObj* CHideCtrl::Clone() const { return new (std::nothrow) CHideCtrl(*this); }

// The caption is kept in both m_title and m_unit; drawing, measuring and the command bar read
// m_unit, so a new caption must be set in both. ConvertHiddenToHideCtrl sets its own state after
// this call because the state is reset here.
void CHideCtrl::SetAllPoints(const Ccmplx& p)
{
    CMyList::SetAllPoints(p);
    m_title = LoadResString(kHiddenCaptionText);
    m_unit = m_title;
    m_text = " ";
    m_state = kHideStateEmpty;
    m_stateColor = HideStateColor(m_state);
    m_spare = 0;
    m_flag = 1;
}

// The widths are kept in screen pixels and scaled to the device at 96 per inch: a button of 15 is
// 30 wide at 192. The three parts are laid side by side inside the normalized rectangle.
void CHideCtrl::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    CRect r;
    GetScreenRect(&r);
    r.NormalizeRect();
    const int button = HideScaledToDevice(m_buttonWidth);
    const int box = HideScaledToDevice(m_boxWidth);
    auto fill = [dc](CRect part, COLORREF color) {
        dc->Rectangle(part);
        part.DeflateRect(1, 1);
        // FillSolidRect leaves its colour as the background colour of the device context, so the
        // old one is put back. The fill is one pixel smaller on each side to leave the frame
        // visible.
        const COLORREF oldBack = dc->GetBkColor();
        dc->FillSolidRect(part, color);
        dc->SetBkColor(oldBack);
    };
    fill(CRect(r.left, r.top, SaturatedAdd(r.left, button), r.bottom), m_stateColor);
    // Starting one pixel inside the button and ending one inside the box makes neighbouring frames
    // share a line. With both widths 15 at 96 per inch, the caption runs from left + 14 to right -
    // 14.
    CRect caption(SaturatedAdd(r.left, HideScaledToDevice(SaturatedSub(m_buttonWidth, 1))), r.top,
                  SaturatedSub(r.right, HideScaledToDevice(SaturatedSub(m_boxWidth, 1))), r.bottom);
    dc->Rectangle(caption);
    caption.DeflateRect(1, 1);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(m_style.m_textColor);
    DrawStyledMarkup(dc, m_style, m_unit, caption, DT_CENTER | DT_WORDBREAK);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    fill(CRect(SaturatedSub(r.right, box), r.top, r.right, r.bottom), kHideBoxColor);
    DrawHighlight(dc, false);
}

void CHideCtrl::SetParameters(CVec<CVnt>& values)
{
    CKvlCtrl::SetParameters(values);
    if (values.IsEmpty())
        return;
    // The state just read from the entries is overridden, and the colour is set with it. Only the
    // fields change here; no object of the set is shown by this step.
    m_state = kHideStateShown;
    m_stateColor = HideStateColor(m_state);
    Update(false);
}

// The button width is used unscaled because the click is in screen pixels. A click on the button
// of an empty control asks for hiding, which does nothing while there is no record.
void CHideCtrl::ShowInCommandBar(int x, int y)
{
    CRect r;
    GetScreenRect(&r);
    r.NormalizeRect();
    r.right = SaturatedAdd(r.left, m_buttonWidth);
    if (r.PtInRect(CPoint(x, y))) {
        SetSetHidden(m_state != kHideStateHidden);
        return;
    }
    ShowNameInCommandBar(m_unit);
}

// Leaves box and widths as they were when no view can measure. The text gets three pads of extra
// width: with a pad of 14 and a text 60 wide, the box is 102 wide and button and box are 15 each,
// which leaves 74 for the caption, the text plus one pad. m_a must be set before the call, since
// m_b is derived from it.
void CHideCtrl::FitBoxToCaption()
{
    CSize size(0, 0);
    if (!MeasureTextInActiveView(m_unit, m_style, true, &size))
        return;
    const int pad = ScaleToResolution(kHidePadInches);
    const CPoint at = WorldToDevicePoint(m_a);
    DeviceRectToTextBox(CRect(at, CSize(SaturatedAdd(size.cx, SaturatedMul(3, pad)),
                                        SaturatedTruncate(kHideCaptionHeightFactor * size.cy))),
                        m_a, m_b);
    m_buttonWidth = m_boxWidth = pad + 1;
}

// An unknown value leaves state and colour alone, but Update still runs.
void CHideCtrl::SetState(int state)
{
    if (state == kHideStateShown || state == kHideStateHidden || state == kHideStateEmpty) {
        m_state = state;
        m_stateColor = HideStateColor(state);
    }
    Update(false);
}

CDepData* CHideCtrl::GetSetRecord() const { return m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr; }

// Works on a copy of the masters list. The control's own document is preferred and the object's is
// used when that one is not live; an object with neither is skipped. Without a record the state
// stays as it is.
int CHideCtrl::SetSetHidden(bool hide)
{
    const CDepData* record = GetSetRecord();
    if (record == nullptr)
        return 0;
    for (CMyObj* obj : ObjectListToVector(record->m_masters)) {
        if (obj == nullptr)
            continue;
        CDrawingBase* doc = CDrawingBase::IsLiveDocument(m_doc) ? m_doc : obj->m_doc;
        if (!CDrawingBase::IsLiveDocument(doc))
            continue;
        if (hide) {
            HideOneObject(doc, obj);
        } else {
            doc->ShowObject(obj);
            obj->Update(false);
        }
    }
    SetState(hide ? kHideStateHidden : kHideStateShown);
    return 1;
}

// Only finds the drawing of the view; the checks are made in the other overload.
int CHideCtrl::AddHiddenObject(CView* view, CMyObj* obj, bool withSelection)
{
    return AddHiddenObject(HideDocOfView(view), obj, withSelection);
}

int CHideCtrl::AddHiddenObject(CDrawingBase* doc, CMyObj* obj, bool withSelection)
{
    if (!CDrawingBase::IsLiveDocument(doc) || obj == nullptr)
        return 0;
    // The object is hidden only once it has joined, so that the control can bring it back.
    if (JoinScheme(obj, this, kHideDependence, nullptr) != nullptr)
        HideOneObject(doc, obj);
    if (withSelection) {
        for (CMyObj* selected : ObjectListToVector(doc->m_selection)) {
            // Selected objects are taken only when they have no scheme or are already in the
            // control's, and when no control holds them. The scheme is compared after obj has
            // joined, because that join may have given a free control its scheme.
            if (selected == nullptr || selected == obj || IsHideControl(selected) ||
                (selected->m_scheme != nullptr && selected->m_scheme != m_scheme) ||
                FindHideCtrlHolding(doc, selected) != nullptr)
                continue;
            if (JoinScheme(selected, this, kHideDependence, nullptr) != nullptr)
                HideOneObject(doc, selected);
        }
    }
    SetState(kHideStateHidden);
    return 1;
}

// Shows obj, then cuts the link on both sides: obj leaves the control's masters and the control
// leaves obj's dependents. Taking one from a set of 3 returns 2; taking the last returns 0 and
// normally frees the control for reuse.
int CHideCtrl::RemoveHiddenObject(CMyObj* obj)
{
    // Kept in a local because m_scheme is cleared below while the scheme is still needed.
    CScheme* scheme = m_scheme;
    CDepData* record = GetSetRecord();
    if (record == nullptr)
        return -1;
    const int n = record->m_masters.GetCount();
    if (obj == nullptr || record->m_masters.Find(obj) == nullptr)
        return n;
    obj->SetHidden(false);
    if (CDrawingBase::IsLiveDocument(obj->m_doc))
        obj->m_doc->ForgetHiddenHideControl(obj);
    obj->Update(false);
    RemoveObject(record->m_masters, obj);
    CMyObjList* dependents = scheme->GetDependentsList(obj);
    if (dependents == nullptr || dependents->Find(this) == nullptr)
        return n;
    RemoveObject(*dependents, this);
    scheme->PruneBaseMembers();
    if (!record->m_masters.IsEmpty())
        return n - 1;
    // A control that other objects depend on stays in the scheme even with no set left.
    if (!record->m_dependents.IsEmpty())
        return 0;
    scheme->WithdrawMember(this);
    m_scheme = nullptr;
    // A scheme without members is taken out of its drawing before it is deleted, so the drawing
    // keeps no pointer to it.
    if (scheme->GetMemberCount() == 0) {
        if (CDrawingBase::IsLiveDocument(scheme->m_doc))
            scheme->m_doc->RemoveScheme(scheme);
        delete scheme;
    }
    SetState(kHideStateEmpty);
    return 0;
}

void CHideCtrl::AbsorbHideCtrl(CHideCtrl* other)
{
    if (other == this) {
        MessageBeep(0);
        return;
    }
    if (other == nullptr || m_scheme == nullptr || other->m_scheme != m_scheme)
        return;
    const CDepData* record = other->GetSetRecord();
    // A copy is needed because RemoveHiddenObject shortens the masters list during the loop.
    const std::vector<CMyObj*> set = record != nullptr ? ObjectListToVector(record->m_masters) : std::vector<CMyObj*>();
    for (CMyObj* obj : set) {
        other->RemoveHiddenObject(obj);
        // Each object leaves the other control before it joins this one, so it is not held by
        // both. Leaving shows it, which is why the whole set is hidden again at the end.
        JoinScheme(obj, this, kHideDependence, nullptr);
    }
    if (CDrawingBase::IsLiveDocument(other->m_doc)) {
        other->Update(false);
        // Removing the last object may already have withdrawn the other control and cleared its
        // scheme, so this is tested again.
        if (other->m_scheme != nullptr)
            other->m_scheme->WithdrawMember(other);
        other->m_doc->DeleteObject(other);
    }
    SetSetHidden(true);
}

// --- Finding and making controls -------------------------------------------------------

CHideCtrl* CreateHideCtrl()
{
    const Ccmplx origin;
    auto* control = CreateObjectOfClass<CHideCtrl>(kHideCtrl, &origin, 0);
    if (control == nullptr)
        return nullptr;
    control->AddToDocument();
    // The corner is placed before fitting, as the box is measured from it.
    control->m_a = Ccmplx(s_unitFactor, 0.0);
    control->FitBoxToCaption();
    AlignBelowNthListObject(control, 2);
    control->Update(false);
    return control;
}

// Free means without a scheme. The search runs from the end of the object list, so the last such
// control wins, and a hidden one counts too.
CHideCtrl* FindFreeHideCtrl(CDrawingBase* doc)
{
    if (!CDrawingBase::IsLiveDocument(doc))
        return nullptr;
    const std::vector<CMyObj*> objects = ObjectListToVector(doc->m_objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (IsHideControl(*it) && (*it)->m_scheme == nullptr)
            return dynamic_cast<CHideCtrl*>(*it);
    return nullptr;
}

// A null scheme accepts a visible control of any scheme; otherwise the last one in the list that
// belongs to that scheme is taken.
CHideCtrl* FindVisibleHideCtrl(CDrawingBase* doc, CScheme* scheme)
{
    if (!CDrawingBase::IsLiveDocument(doc))
        return nullptr;
    const std::vector<CMyObj*> objects = ObjectListToVector(doc->m_objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (IsHideControl(*it) && !(*it)->IsHidden() && (scheme == nullptr || (*it)->m_scheme == scheme))
            return dynamic_cast<CHideCtrl*>(*it);
    return nullptr;
}

// A control holding obj is one of obj's dependents in the scheme, so that list is matched against
// the drawing's controls. The first match in drawing order is returned, and an object without a
// scheme is held by none.
CHideCtrl* FindHideCtrlHolding(CDrawingBase* doc, CMyObj* obj)
{
    if (!CDrawingBase::IsLiveDocument(doc) || obj == nullptr || obj->m_scheme == nullptr)
        return nullptr;
    const CMyObjList* dependents = obj->m_scheme->GetDependentsList(obj);
    if (dependents == nullptr)
        return nullptr;
    for (CMyObj* candidate : ObjectListToVector(doc->m_objects))
        if (IsHideControl(candidate) && dependents->Find(candidate) != nullptr)
            return dynamic_cast<CHideCtrl*>(candidate);
    return nullptr;
}

CHideCtrl* AddToHideCtrl(CDrawingBase* doc, CMyObj* obj, bool withSelection)
{
    CHideCtrl* control = FindFreeHideCtrl(doc);
    if (control == nullptr)
        control = CreateHideCtrl();
    if (control != nullptr)
        control->AddHiddenObject(doc, obj, withSelection);
    return control;
}

// The drawing is taken from the first object, which must not be null. That object joins first, and
// the box is fitted again once the caption has replaced the default one.
bool HideBehindHideCtrl(const std::vector<CMyObj*>& objects, const CString& caption)
{
    if (objects.empty() || objects.front() == nullptr)
        return false;
    CDrawingBase* doc = objects.front()->m_doc;
    // An empty control the user set out is taken before a new one is made.
    CHideCtrl* control = AddToHideCtrl(doc, objects.front(), false);
    if (control == nullptr)
        return false;
    control->m_title = control->m_unit = caption;
    control->FitBoxToCaption();
    control->Update(false);
    for (size_t i = 1; i < objects.size(); ++i)
        control->AddHiddenObject(doc, objects[i], false);
    control->SetSetHidden(true);
    return true;
}

void HideThroughHideCtrl(CDrawingBase* doc, CMyObj* obj, bool withSelection)
{
    if (CHideCtrl* holding = FindHideCtrlHolding(doc, obj)) {
        holding->SetSetHidden(true);
        return;
    }
    if (obj->m_scheme != nullptr)
        if (CHideCtrl* visible = FindVisibleHideCtrl(doc, obj->m_scheme)) {
            visible->AddHiddenObject(doc, obj, withSelection);
            // The control may have been showing its set, and AddHiddenObject hides just the
            // newcomers. Hiding the whole set makes it agree with the state.
            visible->SetSetHidden(true);
            return;
        }
    AddToHideCtrl(doc, obj, withSelection);
}

void HideObjectCommand(CView* view, CMyObj* obj) { HideObjectCommand(HideDocOfView(view), obj); }

void HideObjectCommand(CDrawingBase* doc, CMyObj* obj)
{
    if (!CDrawingBase::IsLiveDocument(doc) || obj == nullptr)
        return;
    // Hide controls are never put into a control by this command; they are hidden directly, and
    // with F2 held the selected ones go as well.
    if (IsHideControl(obj)) {
        HideOneObject(doc, obj);
        if (IsKeyHeld(kHideKeyF2))
            HideSelectedHideCtrls(obj, doc);
        return;
    }
    const bool shift = IsKeyHeld(kVirtualKeyShift);
    // Ctrl picks a free or new control even when the object's scheme has a visible one. The lookup
    // that follows then finds a control holding the object, so the last branch does not add it
    // again.
    if (IsKeyHeld(kVirtualKeyControl))
        AddToHideCtrl(doc, obj, shift);
    if (CHideCtrl* holding = FindHideCtrlHolding(doc, obj))
        holding->SetSetHidden(true);
    else
        HideThroughHideCtrl(doc, obj, shift);
}

void HideSelectionInHideCtrls(CDrawingBase* doc, CObList* selection)
{
    if (!CDrawingBase::IsLiveDocument(doc) || selection == nullptr)
        return;
    const std::vector<CMyObj*> objects = ObjectListToVector(*selection);
    // The first object added may bring the rest of the drawing's selection with it. Later turns
    // then find those objects already held and just hide that set again.
    for (CMyObj* obj : objects) {
        if (obj == nullptr || IsHideControl(obj) || !doc->ContainsObject(obj))
            continue;
        if (CHideCtrl* holding = FindHideCtrlHolding(doc, obj)) {
            holding->SetSetHidden(true);
            continue;
        }
        CHideCtrl* visible = obj->m_scheme != nullptr ? FindVisibleHideCtrl(doc, obj->m_scheme) : nullptr;
        if (visible != nullptr) {
            visible->AddHiddenObject(doc, obj, true);
            visible->SetSetHidden(true);
            continue;
        }
        AddToHideCtrl(doc, obj, true);
    }
    // Controls were passed over in the loop. They are hidden here only when the first object of
    // the list is one, and then all selected controls go with it.
    if (!objects.empty() && IsHideControl(objects.front()) && doc->ContainsObject(objects.front())) {
        HideOneObject(doc, objects.front());
        HideSelectedHideCtrls(objects.front(), doc);
    }
}

void HideSelectedHideCtrls(CMyObj* /*obj*/, CDrawingBase* doc)
{
    if (!CDrawingBase::IsLiveDocument(doc))
        return;
    for (CMyObj* selected : ObjectListToVector(doc->m_selection))
        if (IsHideControl(selected))
            HideOneObject(doc, selected);
}

// A control without a scheme has no set and is skipped, as are those in the shown or empty state.
void ReapplyHiddenHideCtrls(CDrawingBase* doc, CObList* objects)
{
    if (!CDrawingBase::IsLiveDocument(doc) || objects == nullptr)
        return;
    for (CMyObj* obj : ObjectListToVector(*objects)) {
        auto* control = IsHideControl(obj) ? dynamic_cast<CHideCtrl*>(obj) : nullptr;
        if (control != nullptr && control->m_state == kHideStateHidden && control->m_scheme != nullptr)
            control->SetSetHidden(true);
    }
}

void ConvertHiddenToHideCtrl(CDrawingBase* doc, CObList* objects)
{
    if (doc == nullptr || objects == nullptr)
        return;
    CMyObjList hidden;
    for (CMyObj* obj : ObjectListToVector(*objects))
        if (obj != nullptr && obj->IsHidden())
            hidden.AddTail(obj);
    if (hidden.IsEmpty())
        return;
    // Made directly rather than by CreateHideCtrl, with a fixed box 1.0 by 0.22 and fixed widths,
    // so neither a view to measure in nor the active drawing is needed.
    auto* control = new CHideCtrl;
    control->m_kind = kHideCtrl;
    control->SetAllPoints(Ccmplx(0.0, 0.0));
    control->m_b = Ccmplx(1.0, -0.22);
    control->m_doc = doc;
    control->m_buttonWidth = control->m_boxWidth = kConvertedHideWidth;
    control->m_state = kHideStateHidden;
    control->m_stateColor = HideStateColor(kHideStateHidden);
    doc->AddObject(control);
    for (CMyObj* obj : ObjectListToVector(hidden))
        obj->Deselect();
    // All hidden objects join in one call, in the order of the given list, after the control has
    // been added to the drawing.
    JoinSchemeMany(hidden, control, kHideDependence, nullptr);
    control->m_attr[0] = 1;
    AddUniqueObject(doc->m_hiddenHideCtrls, control);
}
