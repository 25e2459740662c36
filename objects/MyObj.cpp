/*
 * Gives drawing objects their default behaviour by treating an object as the world box between m_a
 * and m_b, and leaves many operations as empty bodies or fixed answers for derived classes. Point,
 * hit, snap and handle queries derive four corners from that box on demand, and the transforms
 * rewrite it. Drag is the main path: a routine looked up by m_kind changes the object, then its
 * extent, the scheme's dependents and the document's views follow. Selection lives both in
 * m_selected and in the document's list, so Select and Deselect change the two together.
 */
#include "objects/MyObj.h"

#include <cstdint>
#include <new>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/ListRows.h"
#include "core/Tolerance.h"
#include "core/WorldRect.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxRect.h"
#include "objects/ActiveDrawing.h"
#include "objects/CommandBar.h"
#include "objects/DrawingBase.h"
#include "objects/HoverSettings.h"
#include "objects/Eps.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "platform/DC.h"
#include "platform/Messages.h"
#include "platform/Hooks.h"

IMPLEMENT_SERIAL(CMyObj, CObject, 0)

namespace {

// Device rectangles of far-off boxes are held inside a range that the pixel
// arithmetic on them (grips, inflating) cannot overflow.
int ClampDevice(int v)
{
    // Two clamped edges differ by at most 2^29, so a width or height still fits in an int.
    constexpr int kLimit = 1 << 28;
    return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v);
}

// Shown in the "Size " row of GetInfo. It is a fixed number, not sizeof, so it does not follow
// changes to the fields.
constexpr int kObjectSize = 136;

void AddHeading(CStringArray& list, const char* title) { list.Add(ListHeadingText(title)); }

void AddRowString(CStringArray& list, const char* label, const CString& value)
{
    list.Add(ListRowStringText(label, ':', value));
}

void AddRowInt(CStringArray& list, const char* label, int value) { list.Add(ListRowIntText(label, ':', value)); }

// For display only: on a 64-bit build the upper half of the address is dropped, so the number
// cannot be turned back into a pointer.
int PointerAsInt(const void* p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p)); }

} // namespace

CRect BoxToScreenRect(const Ccmplx& a, const Ccmplx& b)
{
    const CPoint tl = WorldToDevicePoint(a);
    const CPoint br = WorldToDevicePoint(b);
    // Clamping comes before the widening below, so adding one to an edge cannot overflow.
    CRect r(ClampDevice(tl.x), ClampDevice(tl.y), ClampDevice(br.x), ClampDevice(br.y));
    // A box thinner than a pixel would give an empty rectangle that no point can hit. If both x
    // values map to 100, the result runs from 100 to 101. Edges in reversed order are left
    // reversed.
    if (r.right == r.left)
        ++r.right;
    if (r.bottom == r.top)
        ++r.bottom;
    return r;
}

// --- Construction and copying ------------------------------------------------

std::uint64_t NewObjectIdentity()
{
    static std::uint64_t s_last = 0;
    // Counting starts at 1, so 0 is not handed out as an identity.
    return ++s_last;
}

CMyObj::CMyObj() = default;

// The field initialisers run before Assign, so m_progAux is null when Assign deletes it, and the
// copy already has an identity of its own.
CMyObj::CMyObj(const CMyObj& src) : CObject() { Assign(src); }

CMyObj& CMyObj::operator=(const CMyObj& src)
{
    Assign(src);
    return *this;
}

// Copies content but not membership: the identity, the update chain, the corner buffer and the
// record memo stay those of the target. m_selected is copied without touching the document's
// selection list.
void CMyObj::Assign(const CMyObj& src)
{
    // Without this test a self-assignment would cut the object off from its scheme.
    if (this == &src)
        return;
    m_doc = src.m_doc;
    m_selected = src.m_selected;
    m_kind = src.m_kind;
    m_a = src.m_a;
    m_b = src.m_b;
    m_name = src.m_name;
    // The clone is made before the old extension is deleted, so each object owns a separate one
    // and the target keeps its old one if cloning throws.
    CProgAux* aux = src.m_progAux != nullptr ? static_cast<CProgAux*>(src.m_progAux->Clone()) : nullptr;
    delete m_progAux;
    m_progAux = aux;
    m_attrCount = src.m_attrCount;
    // Words beyond the source's count are cleared rather than copied. With a count of 2, words 0
    // and 1 are taken over and words 2 to 4 become 0.
    for (int i = 0; i < kAttributeCount; ++i)
        m_attr[i] = i < src.m_attrCount ? src.m_attr[i] : 0;
    // The source's scheme holds no record for the target, so the copy starts as a free object.
    m_scheme = nullptr;
    m_storedSchemeNumber = 0;
    m_hover = false;
}

CMyObj::~CMyObj()
{
    delete m_progAux;
    m_progAux = nullptr;
    // The document may be gone before its objects, so the pointer is checked for being live before
    // it is followed.
    if (CDrawingBase::IsLiveDocument(m_doc))
        m_doc->ForgetDeletedObject(this);
}

// --- Virtual interface ----------------------------------------------------------

void CMyObj::AssertValid() const {}

void CMyObj::Dump(std::ostream& dc) const
{
    dc << "a " << GetRuntimeClass()->m_className << " at $" << static_cast<const void*>(this) << "\n";
    CString kind;
    GetKindNameNoK(m_kind, kind);
    dc << "objKind= " << kind.ToUtf8() << "\n";
    dc << "itsScheme= " << static_cast<const void*>(m_scheme) << "\n";
}

// The object must have been made with new, and the caller must not touch it afterwards.
void CMyObj::Delete() { delete this; }

// Yields null when memory for the object runs out, so callers must test the result. A derived
// class has to override this, or its clone would be a plain CMyObj.
CMyObj* CMyObj::Clone() const { return new (std::nothrow) CMyObj(*this); }

void CMyObj::SetAllPoints(const Ccmplx& /*p*/) {}

void CMyObj::AttachToDocument(CDrawingBase* doc, BOOL addToList)
{
    // m_doc must be set first because Select enters the object in that document's selection. The
    // extent comes last, once the default style is in place.
    m_doc = doc;
    if (addToList && doc != nullptr)
        doc->AddObject(this);
    Select();
    ApplyDefaultStyle();
    RecalcExtent();
}

CProgram* CMyObj::GetProgram() const { return nullptr; }

void CMyObj::AttachProgAux(CProgram* program, int functionIndex, int auxKind)
{
    // Built before the old extension is deleted, so a throwing constructor leaves the object as it
    // was. The object owns the new one and deletes it in its destructor.
    auto* aux = new CProgAux(program, functionIndex);
    aux->m_kind = auxKind;
    delete m_progAux;
    m_progAux = aux;
}

void CMyObj::SetProgram(CProgram* /*program*/, int /*functionIndex*/, int /*extra*/) {}

void CMyObj::ApplyDefaultStyle() {}

// Moves one corner, numbered as in FillCorners, while the opposite corner stays put. With m_a
// (0,10) and m_b (20,0), setting corner 1 to (30,15) gives m_a (0,15) and m_b (30,0). A corner
// taken past its opposite leaves the box inverted, as nothing reorders it here. Other indices are
// ignored.
void CMyObj::SetPoint(int i, const Ccmplx& p, int /*flag*/, int /*component*/)
{
    switch (i) {
    case 0:
        m_a = p;
        break;
    case 1:
        m_b.x = p.x;
        m_a.y = p.y;
        break;
    case 2:
        m_b = p;
        break;
    case 3:
        m_a.x = p.x;
        m_b.y = p.y;
        break;
    default:
        break;
    }
}

// The buffer is refilled from the box on each call, so writing into it does not move the object
// and is lost at the next request.
Ccmplx* CMyObj::FillCorners()
{
    if (!m_corners)
        m_corners = std::make_unique<Ccmplx[]>(4);
    MakeRectCorners(m_corners.get(), m_a, m_b);
    return m_corners.get();
}

Ccmplx& CMyObj::NoPoint()
{
    thread_local Ccmplx none;
    none = Ccmplx();
    return none;
}

// The reference leads to the corner buffer, not to the box; a corner is moved with SetPoint.
Ccmplx& CMyObj::GetPoint(int i, int /*component*/)
{
    if (i < 0 || i > 3)
        return NoPoint();
    return FillCorners()[i];
}

Ccmplx* CMyObj::GetPoints(int /*component*/)
{
    return FillCorners();
}

// The base counts no points although GetPoints still gives four corners, so a loop over this count
// visits nothing.
int CMyObj::GetPointCount(int /*component*/) const { return 0; }

int CMyObj::GetVertex(int i, Ccmplx out[3], int /*component*/)
{
    const Ccmplx* corners = FillCorners();
    return VertexWithNeighbours(corners, 4, i, out);
}

bool CMyObj::GetSide(int /*i*/, Ccmplx* /*out*/, int /*component*/) { return false; }

void CMyObj::CopyPointsFrom(CMyObj* other)
{
    if (other != nullptr)
        SetPoints(other->GetPoints(0), other->GetPointCount(0));
}

void CMyObj::SetPoints(const Ccmplx* /*pts*/, int /*n*/) {}

CString& CMyObj::GetKindName(CString& out) const
{
    out.Empty();
    GetKindNameNoK(m_kind, out);
    return out;
}

double CMyObj::GetArea() { return 0; }

double CMyObj::GetSignedArea() { return 0; }

double CMyObj::GetPerimeter() { return 0; }

namespace {
// Moves the box so that its centre goes to c', keeping its size.
void MoveBoxCentre(Ccmplx& a, Ccmplx& b, const Ccmplx& centre, const Ccmplx& image)
{
    // Both offsets are taken before either corner is overwritten, since a and b are references to
    // the box itself.
    const Ccmplx u = a - centre;
    const Ccmplx w = b - centre;
    a = image + u;
    b = image + w;
}
} // namespace

// Moves the box without resizing it. For m_a (0,10), m_b (20,0), centre (0,0) and ratio 2, the
// middle goes from (10,5) to (20,10), and the box becomes (10,15) to (30,5), still 20 by 10.
void CMyObj::Scale(const Ccmplx& centre, const double& ratio)
{
    const Ccmplx c = 0.5 * (m_a + m_b);
    MoveBoxCentre(m_a, m_b, c, centre + ratio * (c - centre));
}

// The middle alone is turned, so the box keeps its sides parallel to the axes.
void CMyObj::Rotate(const Ccmplx& centre, const double& angle)
{
    const Ccmplx c = 0.5 * (m_a + m_b);
    MoveBoxCentre(m_a, m_b, c, c.RotateAbout(centre, angle));
}

// Mirroring the middle instead of the corners keeps m_a the top-left one; mirrored corners could
// change places.
void CMyObj::Reflect(const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx c = 0.5 * (m_a + m_b);
    Ccmplx image;
    ReflectInLine(image, c, a, b);
    MoveBoxCentre(m_a, m_b, c, image);
}

void CMyObj::Translate(const Ccmplx& v)
{
    m_a += v;
    m_b += v;
}

CMyObj* CMyObj::CreateInverse(const Ccmplx& /*centre*/, const double& /*power*/) { return nullptr; }

double CMyObj::DistanceToOutline(const Ccmplx& /*p*/, int* /*segment*/, int* /*component*/)
{
    return kDistanceNotFound;
}

Ccmplx* CMyObj::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    const Ccmplx* corners = FillCorners();
    NearestPointOnPolyline(*out, corners, 4, p, true);
    return out;
}

// Gives a step of one box width or height, so a shifted duplicate lands edge to edge with its
// source. World y grows upwards: for m_a (0,10) and m_b (20,0), left is (-20,0) and up is (0,10).
// Any other key gives a zero vector.
Ccmplx* CMyObj::GetArrowKeyVector(Ccmplx* out, int virtualKey, int /*flag*/)
{
    switch (virtualKey) {
    case 37: // left
        *out = Ccmplx(m_a.x - m_b.x, 0);
        break;
    case 38: // up
        *out = Ccmplx(0, m_a.y - m_b.y);
        break;
    case 39: // right
        *out = Ccmplx(m_b.x - m_a.x, 0);
        break;
    case 40: // down
        *out = Ccmplx(0, m_b.y - m_a.y);
        break;
    default:
        *out = Ccmplx(0, 0);
        break;
    }
    return out;
}

// Adds 8 entries, heading included, or 11 when the object has a record in a scheme.
int CMyObj::GetInfo(CStringArray& list)
{
    const int before = list.GetSize();
    AddHeading(list, "GENERAL");
    CString text;
    AddRowString(list, "Kind ", GetKindName(text));
    AddRowString(list, "Name ", m_name);
    AddRowInt(list, "Address ", PointerAsInt(this));
    AddRowInt(list, "Size ", kObjectSize);
    AddRowInt(list, "ItsScheme ", PointerAsInt(m_scheme));
    CString title = m_doc != nullptr ? m_doc->GetTitle() : CString();
    // Drops a trailing " *" from the title, so "Plan *" is listed as "Plan".
    if (title.GetLength() >= 2 && title.Right(2) == " *")
        title = title.Left(title.GetLength() - 2);
    AddRowString(list, "ItsDocument ", title);
    if (const CDepData* record = FindOwnRecord()) {
        CString kind;
        if (record->m_depKind == 0)
            kind = "Master";
        else
            GetKindNameNoK(record->m_depKind, kind);
        AddRowString(list, "DepKind ", kind);
        AddRowInt(list, "nMasters ", record->m_masters.GetCount());
        AddRowInt(list, "nDependents ", record->m_dependents.GetCount());
    }
    AddRowInt(list, "ItsExt/on ", PointerAsInt(m_progAux));
    return list.GetSize() - before;
}

void CMyObj::WriteCode(CScrGenData* /*writer*/, CString& /*name*/, CString& /*text*/) {}

void CMyObj::UpdateTangents(CMyObj* /*pointSource*/, CGroupObj* /*group*/) {}

void CMyObj::GetTangentPoint(Ccmplx* /*pair*/) {}

void CMyObj::GetPolar(CMyObj* /*pointSource*/, int /*i*/, CMyObj* /*line*/) {}

void CMyObj::GetPole(CMyObj* /*sideSource*/, int /*i*/, CMyObj* /*point*/) {}

CRect* CMyObj::GetScreenRect(CRect* out)
{
    *out = BoxToScreenRect(m_a, m_b);
    return out;
}

CRect* CMyObj::GetBoundingRect(CRect* out) { return GetScreenRect(out); }

void CMyObj::RecalcExtent() {}

BOOL CMyObj::IsDegenerate() { return TRUE; }

void CMyObj::Draw(CDC* /*dc*/) {}

void CMyObj::DrawHighlight(CDC* /*dc*/, bool /*closed*/) {}

// Both the frame and the grip invert the pixels beneath them, so drawing the same selection a
// second time removes it.
void CMyObj::DrawSelection(CDC* dc)
{
    DrawFrame(dc, 0);
    CRect r;
    GetScreenRect(&r);
    // A box of 7 pixels or less in either direction has no room for the 7-pixel grip and shows
    // just the frame.
    if (r.Width() > 7 && r.Height() > 7)
        dc->PatBlt(r.right - 8, r.bottom - 8, 7, 7, DSTINVERT);
}

// Answers 1 on the grip, 0 elsewhere in the box and -1 outside. The grip lies within the box, so
// it has to be tested first.
int CMyObj::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    CRect r;
    GetScreenRect(&r);
    const CPoint d = WorldToDevicePoint(p);
    // The right and bottom edges do not count as inside: a box ending at x 200 has its grip on
    // pixels 192 to 199. Derived classes may supply their own screen rectangle, so the subtraction
    // guards against overflow itself.
    const CRect grip(SaturatedSub(r.right, 8), SaturatedSub(r.bottom, 8), r.right, r.bottom);
    if (grip.PtInRect(d))
        return 1;
    return r.PtInRect(d) ? 0 : -1;
}

int CMyObj::SnapToVertex(Ccmplx& p, int /*flag*/)
{
    const Ccmplx* corners = FillCorners();
    return SnapToListedPoint(p, corners, 4);
}

// Without a document the flag is still set, but no selection list records it.
void CMyObj::Select()
{
    if (m_doc != nullptr)
        AddUniqueObject(m_doc->m_selection, this);
    m_selected = 1;
}

void CMyObj::Deselect()
{
    m_selected = 0;
    if (m_doc != nullptr)
        RemoveObject(m_doc->m_selection, this);
}

void CMyObj::UpdateParameters(int /*dx*/, int /*dy*/) {}

void CMyObj::ApplyConstraint(const double* /*values*/, int /*count*/) {}

void CMyObj::SetFillColor(COLORREF /*color*/) {}

void CMyObj::SetFrameColor(COLORREF /*color*/) {}

// Fills out with two points for kRect or one string for kName; another selector leaves it empty.
void CMyObj::GetValues(int selector, CVec<CVnt>& out)
{
    out.RemoveAll();
    if (selector == kRect) {
        out.Add(CVnt(m_a));
        out.Add(CVnt(m_b));
    } else if (selector == kName) {
        out.Add(CVnt(m_name));
    }
}

// The layout differs from that of GetValues: the selector is in element 1 and the data starts at
// element 2, so a box needs four elements and a name three. Shorter input, an unknown selector or
// a missing string changes nothing.
void CMyObj::SetValues(CVec<CVnt>& in)
{
    if (in.GetCount() < 2)
        return;
    const int selector = in[1].GetInt();
    if (selector == kRect && in.GetCount() >= 4) {
        m_a = in[2].GetPoint();
        m_b = in[3].GetPoint();
    } else if (selector == kName && in.GetCount() >= 3 && in[2].GetString() != nullptr) {
        m_name = *in[2].GetString();
    }
}

// Takes over the box and nothing else, whatever the selector.
void CMyObj::CopyFrom(CMyObj* other, int /*selector*/)
{
    if (other == nullptr)
        return;
    m_a = other->m_a;
    m_b = other->m_b;
}

void CMyObj::WriteEps(CEps* /*eps*/) {}

double CMyObj::DistanceToNearestVertex(const Ccmplx& p, int* index, int* /*component*/)
{
    const Ccmplx* corners = FillCorners();
    return NearestVertex(corners, 4, p, index);
}

// Entries 0 to 3 are the corners and entry 4 is the centre of the box.
Ccmplx* CMyObj::GetHandles(int* count)
{
    auto* handles = new (std::nothrow) Ccmplx[5];
    if (handles == nullptr) {
        *count = 0;
        return nullptr;
    }
    const Ccmplx* corners = FillCorners();
    for (int i = 0; i < 4; ++i)
        handles[i] = corners[i];
    handles[4] = 0.5 * (m_a + m_b);
    *count = 5;
    return handles;
}

void CMyObj::Grow(int /*step*/, int /*sign*/) {}

void CMyObj::SetParameters(CVec<CVnt>& /*values*/) {}

void CMyObj::ShowInCommandBar(int /*a*/, int /*b*/) { ShowNameInCommandBar(m_name); }

bool CMyObj::GetArcLength(const Ccmplx& /*to*/, const Ccmplx& /*from*/, const double* /*fromParam*/, double* /*out*/)
{
    return false;
}

void CMyObj::SetHover(bool on) { m_hover = on; }

// --- Non-virtual members ----------------------------------------------------------

CMyObj* CMyObj::Drag(int pointIndex, const Ccmplx* to, int a, int b)
{
    const DragFunction drag = LookupDragFunction(m_kind);
    if (drag == nullptr)
        return this;
    CRect dirty;
    // The area covered before the drag is kept, so the old picture is repainted as well as the new
    // one.
    GetBoundingRect(&dirty);
    // Taken before the routine runs: a replacement may have taken this
    // object's place.
    const bool hadScheme = m_scheme != nullptr;
    // Saved now because this object may no longer exist once the routine has returned.
    CDrawingBase* const doc = m_doc;
    CMyObj* result = drag(this, pointIndex, to, a, b);
    // A null answer means that no replacement was made.
    if (result == nullptr)
        result = this;
    result->RecalcExtent();
    CRect after;
    dirty.UnionRect(dirty, *result->GetBoundingRect(&after));
    if (hadScheme && result->m_scheme != nullptr) {
        CRect changed;
        // Runs after the object's own extent is current, and its changed area joins the rectangle
        // to repaint.
        result->m_scheme->UpdateDependents(&changed, result);
        dirty.UnionRect(dirty, changed);
    }
    if (doc != nullptr)
        doc->InvalidateInViews(dirty, FALSE);
    return result;
}

void CMyObj::AddToDocument()
{
    if (m_doc != nullptr)
        m_doc->AddObject(this);
}

void CMyObj::SelectOnlyAndRedraw()
{
    // Clearing has to come first, or it would also drop the object selected next.
    if (m_doc != nullptr)
        m_doc->DeselectAll();
    Select();
    if (m_doc != nullptr)
        m_doc->UpdateAllViews(nullptr, 1, this);
}

void CMyObj::Update(bool recalc)
{
    if (recalc)
        RecalcExtent();
    if (m_doc != nullptr)
        m_doc->UpdateAllViews(nullptr, 1, this);
}

// Hiding also deselects the object; showing it again does not bring the selection back.
void CMyObj::SetHidden(bool hidden)
{
    m_attr[0] = hidden ? 1 : 0;
    if (hidden)
        Deselect();
    if (m_doc != nullptr)
        m_doc->UpdateAllViews(nullptr, 1, this);
}

// Suppression is counted, so calls must be paired: after two suppressions and one release the
// count is 1 and the object stays suppressed.
void CMyObj::ChangeSuppression(bool suppress)
{
    if (suppress) {
        ++m_attr[1];
        Deselect();
    } else {
        --m_attr[1];
    }
    if (m_doc != nullptr)
        m_doc->UpdateAllViews(nullptr, 1, this);
}

void CMyObj::SetUnsuppressed(bool unsuppress)
{
    if (m_doc == nullptr)
        return;
    if (unsuppress)
        m_doc->UnsuppressObject(this);
    else
        m_doc->SuppressObject(this);
}

CDepData* CMyObj::GetOwnRecord() const { return m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr; }

CDepData* CMyObj::FindOwnRecord() const { return GetOwnRecord(); }

// Gives -1 for an object without a record, which differs from 0, the kind GetInfo lists as
// "Master".
int CMyObj::GetDepKind() const
{
    const CDepData* record = FindOwnRecord();
    return record != nullptr ? record->m_depKind : -1;
}

// Free objects and base members of a scheme can be moved; of the dependent ones, just the two
// kinds named below.
bool CMyObj::IsMovable() const
{
    if (m_scheme == nullptr || m_scheme->IsBaseMember(this))
        return true;
    const int depKind = GetDepKind();
    return depKind == kPointMatch || depKind == kRegularC;
}

// The clip rectangle is itself a dependent of this object, recognised by the kind in its own
// record. The first match in list order wins.
CMyObj* CMyObj::FindClipRect() const
{
    const CDepData* record = FindOwnRecord();
    if (record == nullptr)
        return nullptr;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
        CMyObj* dependent = record->m_dependents.GetNext(pos);
        const CDepData* own = dependent != nullptr ? m_scheme->GetRecord(dependent) : nullptr;
        if (own != nullptr && own->m_depKind == kClipRect)
            return dependent;
    }
    return nullptr;
}

bool CMyObj::GetClipRect(CRect* out) const
{
    const CMyObj* clip = FindClipRect();
    if (clip == nullptr)
        return false;
    *out = WorldRectToDevice(clip->m_a, clip->m_b);
    return true;
}

// A result other than 0 is the saved state, which the caller must pass to RestoreDC after drawing.
// With 0 there is no clip and nothing to restore.
int CMyObj::BeginClip(CDC* dc) const
{
    CRect clip;
    if (!GetClipRect(&clip))
        return 0;
    const int saved = dc->SaveDC();
    if (saved == 0)
        return 0;
    // Intersecting can only narrow the clip region, which is why the state was saved beforehand.
    dc->IntersectClipRect(clip);
    return saved;
}

bool CMyObj::WriteEpsClip(CEps* eps) const
{
    const CMyObj* clip = FindClipRect();
    if (clip == nullptr)
        return false;
    // Passes the lower left corner, then width and height: m_a (0,10) and m_b (20,0) give 0, 0,
    // 20, 10. When this returns true, EndEpsClipIf must close the group after the drawing.
    eps->WriteClip(clip->m_a.x, clip->m_b.y, clip->m_b.x - clip->m_a.x, clip->m_a.y - clip->m_b.y);
    return true;
}

void EndEpsClipIf(CEps* eps, bool clipped)
{
    if (clipped)
        eps->EndGroup(TRUE);
}

void CMyObj::BuildUpdateChain(CMyObj* from)
{
    // A chain that already has entries is kept, so repeated calls reuse it until ClearUpdateChain.
    // UpdateChain() also creates the list, which makes the dereference below valid.
    if (m_scheme != nullptr && UpdateChain().IsEmpty())
        m_scheme->BuildUpdateChain(from, this, *m_updateChain);
}

void CMyObj::RunUpdateChain()
{
    if (m_scheme != nullptr && m_updateChain)
        m_scheme->RunUpdateChain(*m_updateChain);
}

void CMyObj::ReplaceInUpdateChain(CMyObj* old, CMyObj* repl)
{
    if (m_updateChain)
        ReplaceObjectInList(*m_updateChain, old, repl);
}

void CMyObj::ClearUpdateChain()
{
    // Empties the list but keeps it allocated, so the next BuildUpdateChain fills it anew.
    if (m_updateChain)
        m_updateChain->RemoveAll();
}

CMyObjList& CMyObj::UpdateChain()
{
    if (!m_updateChain)
        m_updateChain = std::make_unique<CMyObjList>();
    return *m_updateChain;
}

void CMyObj::GetKindTitle(CString& out) const
{
    CString greek;
    GetKindGreekName(m_kind, greek);
    out = greek + " " + m_name;
}

void CMyObj::GetKindAndName(CString& out) const { GetKindTitle(out); }

bool CMyObj::BoxContains(const Ccmplx& p) const { return IsInsideStoredBox(p, m_a, m_b); }

// The top-left corner stays fixed: m_a (0,10), m_b (20,0) and ratio 0.5 give m_b (10,5). A
// negative ratio would swap the corners' order.
void CMyObj::ScaleBoxAbout(const double& ratio) { m_b = m_a + ratio * (m_b - m_a); }

void CMyObj::GetHoverColor(COLORREF* out) const
{
    if (m_scheme == nullptr)
        *out = CHoverSettings::s_hoverColor;
    else if (m_scheme->IsBaseMember(this))
        *out = CHoverSettings::s_hoverColorMaster;
    else
        *out = CHoverSettings::s_hoverColorDep;
}

void CMyObj::DrawFrame(CDC* dc, int inflate)
{
    CRect r;
    GetScreenRect(&r);
    r.InflateRect(inflate);
    const CPen oldPen = dc->SelectObject(CPen::Stock(BLACK_PEN));
    const CBrush oldBrush = dc->SelectObject(CBrush::Stock(HOLLOW_BRUSH));
    // With a black pen this mode inverts the pixels under the outline, and the hollow brush leaves
    // the interior alone.
    const int oldMode = dc->SetROP2(R2_NOTXORPEN);
    dc->Rectangle(r);
    dc->SetROP2(oldMode);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CMyObj::DrawHoverFrame(CDC* dc)
{
    if (!m_hover || dc->IsPrinting())
        return;
    const int width = CHoverSettings::s_hoverWidth;
    CRect r;
    GetScreenRect(&r);
    // The pen is centred on the outline, so pulling the frame in by half its width keeps the
    // stroke from spilling over the box; a width of 3 pulls it in by 1.
    r.DeflateRect(width / 2);
    COLORREF color = 0;
    GetHoverColor(&color);
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, width, color))
        return;
    const CPen oldPen = dc->SelectObject(pen);
    const CBrush oldBrush = dc->SelectObject(CBrush::Stock(HOLLOW_BRUSH));
    // The pen colour is combined with the picture by AND, so dark lines stay visible through the
    // frame. Unlike DrawFrame, a second drawing does not erase it.
    const int oldMode = dc->SetROP2(R2_MASKPEN);
    dc->Rectangle(r);
    dc->SetROP2(oldMode);
    // The old objects go back before the local pen is destroyed.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// The selection is cleared in this object's document, but the copy joins the active drawing, where
// attaching selects it. With no active drawing the copy is returned unlisted and left to the
// caller.
CMyObj* CMyObj::DuplicateShifted(int virtualKey, int b)
{
    if (m_doc != nullptr)
        m_doc->DeselectAll();
    CMyObj* copy = Clone();
    if (copy == nullptr)
        return nullptr;
    Ccmplx shift;
    copy->Translate(*copy->GetArrowKeyVector(&shift, virtualKey, b));
    if (CDrawingBase* doc = GetActiveDrawing()) {
        copy->AttachToDocument(doc, TRUE);
        doc->UpdateAllViews(nullptr, 1, copy);
    }
    return copy;
}

namespace {
KVL_HOOK_SLOT(ActiveViewDrawer, s_activeViewDrawer, "SetActiveViewDrawer", "objects/MyObj.h");
} // namespace

// Passing null unbinds the drawer, and DrawObjectToViewDC then does nothing.
void SetActiveViewDrawer(ActiveViewDrawer drawer) { s_activeViewDrawer = drawer; }

void DrawObjectToViewDC(CMyObj* obj)
{
    if (s_activeViewDrawer != nullptr)
        s_activeViewDrawer(obj);
}
