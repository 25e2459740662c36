/*
 * Holds the shared half of the point maps: a derived class supplies Apply, and the methods here
 * carry it over the points of a figure, the components of a multi-component curve or a single
 * point object. Defining values enter through SetParameters into m_params, and in the singular
 * classes the cached data are then refreshed from them. Read as a vector field, the same Apply
 * gives a displacement or the right-hand side of a differential equation. The document keeps one
 * slot for its current transformation and one for a copy of it; cloning fills the second, and
 * destruction empties whichever slot holds the object. The free functions at the end find, choose
 * and describe transformations of the active drawing.
 */
#include "figures/Trans.h"

#include <new>
#include <vector>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/ScreenBox.h"
#include "objects/ActiveDrawing.h"
#include "objects/ActiveResolution.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/ProgramText.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Hooks.h"
#include "platform/Messages.h"

IMPLEMENT_SERIAL(CTrans, CMyObj, 0)
IMPLEMENT_SERIAL(CTranSingular, CTrans, 0)
IMPLEMENT_SERIAL(CTranScript, CTranSingular, 0)

namespace {

// Labels from this file version on store their style.
constexpr int kFirstVersionWithLabelStyle = 9;
// The commands of the image tool and of the vector-field tool.
constexpr int kImageToolCommand = 5643;
constexpr int kVectorFieldToolCommand = 3643;

// What a tool that applies the current transformation says without one.
constexpr UINT kNoTransformToApplyText = 863;
constexpr UINT kActivateTransformFirstText = 864;

// Both ends belong to the range; CollectTransforms goes by the kind number alone, not by the
// class.
constexpr int kFirstTransformKind = 2002;
constexpr int kLastTransformKind = 2201;

KVL_HOOK_SLOT(ToolCommandSelector, s_toolSelector, "SetToolCommandSelector", "figures/Trans.h");

// The order of the tests matters: doc is dereferenced only after it was found non-null and live,
// so a pointer to a closed document is not followed.
bool IsLiveTransOf(const CMyObj* obj, const CDrawingBase* doc)
{
    return doc != nullptr && CDrawingBase::IsLiveDocument(doc) && doc->GetCurrentTrans() == obj;
}

} // namespace

// --- Construction, copies and the record ----------------------------------------------

CTrans::CTrans() : m_labelStyle(*GetDefaultLabelStyle()) {}

CTrans::CTrans(const CTrans& src)
    : CMyObj(src), m_params(src.m_params), m_matrix(src.m_matrix), m_flag1(src.m_flag1), m_flag2(src.m_flag2),
      m_labelStyle(src.m_labelStyle)
{
}

CTrans::~CTrans()
{
    if (IsLiveTransOf(this, m_doc))
        m_doc->SetCurrentTrans(nullptr);
    // The noted copy is another object than the current transformation, so its slot is tested on
    // its own; otherwise it would keep a pointer to a deleted object.
    if (CDrawingBase::IsLiveDocument(m_doc) && m_doc->GetCurrentTransCopy() == this)
        m_doc->SetCurrentTransCopy(nullptr);
}

// The Clone methods here return through this. A failed allocation passes through as null and
// leaves the slot alone; a later clone of the current transformation replaces the one noted
// before.
CMyObj* CTrans::NoteCopy(CMyObj* copy) const
{
    if (copy != nullptr && IsLiveTransOf(this, m_doc))
        m_doc->SetCurrentTransCopy(copy);
    return copy;
}

CMyObj* CTrans::Clone() const { return NoteCopy(new (std::nothrow) CTrans(*this)); }

void CTrans::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_flag1) << static_cast<WORD>(m_flag2);
        m_params.Store(ar);
        m_matrix.Store(ar);
        m_labelStyle.Serialize(ar);
        return;
    }
    WORD flag = 0;
    ar >> flag;
    // A flag is brought to 0 or 1 on reading, so a stored 5 comes back as 1.
    m_flag1 = flag != 0 ? 1 : 0;
    ar >> flag;
    m_flag2 = flag != 0 ? 1 : 0;
    CVec<CVnt> params;
    params.Load(ar);
    m_params = params;
    m_matrix.Load(ar);
    // An older record ends after the matrix. Reading a style from it would consume bytes of
    // whatever follows in the archive.
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithLabelStyle)
        m_labelStyle.Serialize(ar);
    else
        m_labelStyle = *GetDefaultLabelStyle();
}

// The point passed in is ignored. With a unit factor of 2 the anchor is (7, 0) and the other
// corner (9, -0.8).
void CTrans::SetAllPoints(const Ccmplx& /*p*/)
{
    const double u = s_unitFactor;
    m_a = Ccmplx(3.5 * u, 0);
    m_b = m_a + u * Ccmplx(1, -0.4);
}

// --- Program text ----------------------------------------------------------------

void CTrans::WriteCode(CScrGenData* /*writer*/, CString& name, CString& text)
{
    if (!IsMovable())
        return;
    // Values take precedence: the matrix is written only when the list is empty, so a class that
    // keeps both is described by its values.
    if (!m_params.IsEmpty())
        AppendObjectParameters(m_params, text, false);
    else
        AppendMatrixParameters(m_matrix, text);
    m_labelStyle.WriteProgramText(name, *GetDefaultLabelStyle(), text);
}

// --- The label ---------------------------------------------------------------------

CRect* CTrans::GetScreenRect(CRect* out)
{
    *out = TextBoxToDeviceRect(m_a, m_b);
    return out;
}

CRect* CTrans::GetBoundingRect(CRect* out)
{
    GetScreenRect(out);
    out->InflateRect(2);
    return out;
}

void CTrans::Draw(CDC* dc)
{
    // Drawing changes the object: the box shrinks to its anchor and is fitted to the name as
    // measured on this dc. GetScreenRect therefore has to come after the fit.
    m_b = m_a;
    FitTextBoxToSize(MeasureTextLines(dc, m_name, m_labelStyle), ScaleToResolution(0.42), 4, m_a, m_b);
    CRect r;
    GetScreenRect(&r);
    dc->Rectangle(r);
    r.DeflateRect(1);
    DrawStyledText(dc, m_labelStyle, m_name, r, DT_CENTER);
    DrawHoverFrame(dc);
}

void CTrans::DrawSelection(CDC* dc) { DrawFrame(dc, 1); }

int CTrans::HitTest(const Ccmplx& p, int /*tolerance*/) { return HitScreenBox(*this, p); }

int CTrans::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

// --- Values and copies ----------------------------------------------------------------

void CTrans::GetValues(int selector, CVec<CVnt>& out)
{
    out.RemoveAll();
    switch (selector) {
    case kRect:
    case kName:
        CMyObj::GetValues(selector, out);
        break;
    case kTransformPa:
        out = m_params;
        break;
    case kTransformMa:
        if (m_matrix.HasBlock())
            out.Add(CVnt(m_matrix));
        break;
    default:
        break;
    }
}

void CTrans::SetValues(CVec<CVnt>& in)
{
    if (in.GetCount() < 2)
        return;
    switch (in[1].GetInt()) {
    case kRect:
    case kName:
        CMyObj::SetValues(in);
        break;
    case kTransformPa:
        // The list never grows or shrinks here. With three values present and four entries in the
        // input, values 0 and 1 take in[2] and in[3], and value 2 stays.
        for (int i = 0; i < m_params.GetCount() && i + 2 < in.GetCount(); ++i)
            m_params[i] = in[i + 2];
        break;
    case kTransformMa:
        if (m_matrix.HasBlock() && in.GetCount() >= 3 && in[2].GetMatrix() != nullptr)
            m_matrix = *in[2].GetMatrix();
        break;
    default:
        break;
    }
}

void CTrans::CopyFrom(CMyObj* other, int selector)
{
    if (other == nullptr)
        return;
    if (selector == kRect || selector == kAll)
        CMyObj::CopyFrom(other, selector);
    const auto* source = dynamic_cast<const CTrans*>(other);
    if (source != nullptr && (selector == kTransformPa || selector == kAll)) {
        // Only what this object already has is replaced: an empty list or a missing matrix stays
        // so. Unlike SetValues, this takes over the source's whole list, its length included.
        if (m_params.GetCount() >= 1)
            m_params = source->m_params;
        if (m_matrix.HasBlock())
            m_matrix = source->m_matrix;
    }
    if (selector == kName)
        m_name = other->m_name;
}

// SetMatrixParameters receives the list as const, so its own call picks the const overload of
// SetParameters and does not come back here. A class that overrides either of those two also
// changes what this statement does.
void CTrans::SetParameters(CVec<CVnt>& values) { SetMatrixParameters(values); }

// --- The slots of transformations ---------------------------------------------------

bool CTrans::MapPoints(CMyObj* source, CMyObj** image)
{
    if (source == nullptr || image == nullptr || *image == nullptr)
        return false;
    const int n = source->GetPointCount(0);
    for (int i = 0; i < n && i < (*image)->GetPointCount(0); ++i) {
        // The result starts as the source point because Apply may leave its output alone; such a
        // point is then its own image. The loop stops at the shorter figure: with 5 source points
        // and 3 image points, points 0 to 2 are set.
        Ccmplx mapped = source->GetPoint(i, 0);
        Apply(source->GetPoint(i, 0), &mapped, 1);
        (*image)->SetPoint(i, mapped);
    }
    return true;
}

// Both figures must be multi-component curves, else nothing is changed. Components and points
// without a counterpart on the other side are passed over, and the image keeps its own sizes.
bool CTrans::MapComponents(CMyObj* source, CMyObj** image)
{
    auto* from = dynamic_cast<CMultiPoly*>(source);
    auto* to = image != nullptr ? dynamic_cast<CMultiPoly*>(*image) : nullptr;
    if (from == nullptr || to == nullptr)
        return false;
    for (int c = 0; c < from->GetCompoCount() && c < to->GetCompoCount(); ++c) {
        const Compo* s = from->GetCompo(c);
        Compo* t = to->GetCompo(c);
        for (int i = 0; i < s->m_count && i < t->m_count; ++i) {
            Ccmplx mapped = s->m_points[i];
            Apply(s->m_points[i], &mapped, 1);
            t->m_points[i] = mapped;
        }
    }
    return true;
}

void CTrans::SetParameters(const CVec<CVnt>& values)
{
    // A caller may pass m_params itself. The list is then left as it is, while the override in
    // CTranSingular still refreshes its cache.
    if (&values != &m_params)
        m_params = values;
}

void CTrans::SetMatrixParameters(const CVec<CVnt>& values) { SetParameters(values); }

bool CTrans::MapPointObject(CMyObj* source, CMyObj** image, int flag)
{
    if (source == nullptr || image == nullptr || *image == nullptr)
        return false;
    const Ccmplx p = source->GetPoint(0, 0);
    Ccmplx mapped = p;
    // The caller's flag reaches Apply here, whereas MapPoints and MapComponents pass 1.
    Apply(p, &mapped, flag);
    CPointObj::MoveTo(*image, mapped);
    return true;
}

void CTrans::Apply(const Ccmplx& /*in*/, Ccmplx* /*out*/, int /*flag*/) {}

void CTrans::UpdateFromParameters() {}

bool CTrans::HasImage() const { return true; }

bool CTrans::IsInvertible() const { return true; }

// --- Naming, the label and the current transformation -------------------------------

void CTrans::NameAfterKind(int kind, const Ccmplx& at)
{
    CString greek;
    GetKindGreekName(kind, greek);
    // The prefix is added to the present name, so a second call would add it again. The name
    // changes even without a view to measure in; the box then stays where it was.
    m_name = greek + "_" + m_name;
    CSize size;
    if (!MeasureTextInActiveView(m_name, m_labelStyle, true, &size))
        return;
    m_a = at;
    m_b = at;
    FitTextBoxToSize(size, ScaleToResolution(0.21), 4, m_a, m_b);
    DrawObjectToViewDC(this);
}

int CTrans::SetNameAndLabel(const CString& text)
{
    CSize size;
    // The new text is measured before anything is changed, so a failure leaves both name and box
    // as they were.
    if (!MeasureTextInActiveView(text, m_labelStyle, true, &size))
        return 0;
    // Update runs once with the old name and box and once with the new ones, so it sees the label
    // in both states.
    Update(false);
    m_name = text;
    m_b = m_a;
    FitTextBoxToSize(size, ScaleToResolution(0.42), 4, m_a, m_b);
    Update(false);
    return 1;
}

void CTrans::MakeCurrent()
{
    if (CDrawingBase::IsLiveDocument(m_doc))
        m_doc->SetCurrentTrans(this);
}

bool CTrans::ApplyAsVectorField(CMyObj* source, CMyObj** image)
{
    if (source == nullptr || image == nullptr || *image == nullptr)
        return true;
    if (source->m_kind == kPoint) {
        const Ccmplx p = source->GetPoint(0, 0);
        Ccmplx v;
        Apply(p, &v, 1);
        // Apply's result is taken as a displacement, not as an image: p = (1, 2) with the value
        // (0.5, -1) puts the image at (1.5, 1).
        CPointObj::MoveTo(*image, p + v);
        return true;
    }
    const int n = source->GetPointCount(0);
    for (int i = 0; i < n && i < (*image)->GetPointCount(0); ++i) {
        const Ccmplx p = source->GetPoint(i, 0);
        Ccmplx v;
        Apply(p, &v, 1);
        (*image)->SetPoint(i, p + v);
    }
    return true;
}

void CTrans::EvalFirstOrder(const double in[2], double out[2])
{
    Ccmplx v;
    Apply(Ccmplx(in[0], in[1]), &v, 1);
    out[0] = v.x;
    out[1] = v.y;
}

// The state is a quantity and its first derivative, and only the x part of the field is used, as
// the second derivative. For in = (2, 3) and a field value of (7, 9), out is (3, 7).
void CTrans::EvalScalarSecondOrder(const double in[2], double out[2])
{
    Ccmplx v;
    Apply(Ccmplx(in[0], in[1]), &v, 1);
    out[0] = in[1];
    out[1] = v.x;
}

// The state is position, then velocity. The field is taken at the position alone and serves as the
// acceleration: in = (1, 2, 3, 4) with the value (5, 6) gives (3, 4, 5, 6).
void CTrans::EvalSecondOrder(const double in[4], double out[4])
{
    Ccmplx v;
    Apply(Ccmplx(in[0], in[1]), &v, 1);
    out[0] = in[2];
    out[1] = in[3];
    out[2] = v.x;
    out[3] = v.y;
}

CTrans* CreateTransform(int kind, const Ccmplx& at)
{
    auto* trans = CreateObjectOfClass<CTrans>(kind, &at, 0);
    if (trans == nullptr)
        return nullptr;
    trans->NameAfterKind(kind, at);
    return trans;
}

CTrans* GetCurrentTransform()
{
    CDrawingBase* doc = GetActiveDrawing();
    // The document's slot holds a general object, so null also results when that object is not a
    // CTrans.
    return doc != nullptr ? dynamic_cast<CTrans*>(doc->GetCurrentTrans()) : nullptr;
}

bool MakeTransformCurrent(CMyObj* obj)
{
    if (!IsUserKindObject(obj))
        return false;
    CDrawingBase* doc = GetActiveDrawing();
    if (doc == nullptr || !ActiveDrawingContains(obj))
        return false;
    doc->SetCurrentTrans(obj);
    return true;
}

bool ActivateTransform(CMyObj* obj, int kind)
{
    if (!IsUserKindObject(obj))
        return false;
    // The tool is chosen only once the transformation has become current. The true returned below
    // tells just that obj is of a transformation kind, even if the active drawing does not hold
    // it.
    if (MakeTransformCurrent(obj) && s_toolSelector != nullptr)
        s_toolSelector(kind == kApplyVectorfield ? kVectorFieldToolCommand : kImageToolCommand);
    return true;
}

void CollectTransforms(CObList& list)
{
    // The list is emptied first, so without an active drawing the caller gets an empty list rather
    // than its old contents.
    list.RemoveAll();
    CDrawingBase* doc = GetActiveDrawing();
    if (doc == nullptr)
        return;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects))
        if (obj != nullptr && obj->m_kind >= kFirstTransformKind && obj->m_kind <= kLastTransformKind)
            list.AddTail(obj);
}

void TellWhichTransformToActivate()
{
    CObList transforms;
    CollectTransforms(transforms);
    const std::vector<CMyObj*> found = ObjectListToVector(transforms);
    if (found.empty())
        MessageBoxString(kNoTransformToApplyText);
    else
        MessageBoxFormat(kActivateTransformFirstText, found.back()->m_name);
}

void FormatTransformMenuText(CString& out, CMyObj* obj)
{
    out.Empty();
    if (obj == nullptr)
        return;
    obj->GetKindName(out);
    // An object without scheme, record or first master keeps the bare kind name. With kind name
    // "K" and first master "A" the text is "K-A_".
    const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    CMyObj* first = record != nullptr ? GetObjectAt(record->m_masters, 0) : nullptr;
    if (first != nullptr)
        out += "-" + first->m_name + "_";
}

void SetToolCommandSelector(ToolCommandSelector selector) { s_toolSelector = selector; }

// --- The classes of the kinds ---------------------------------------------------------

CMyObj* CTranSingular::Clone() const { return NoteCopy(new (std::nothrow) CTranSingular(*this)); }

void CTranSingular::SetParameters(const CVec<CVnt>& values)
{
    CTrans::SetParameters(values);
    // The cache has to be made after the values are stored, since overrides of UpdateCache derive
    // it from m_params.
    UpdateCache();
}

bool CTranSingular::IsSingular(const Ccmplx& /*p*/) const { return true; }

void CTranSingular::UpdateCache() {}

bool CTranSingular::MapSpecial(CMyObj* /*source*/, CMyObj** /*image*/) { return false; }

void CTranSingular::FinishMap(CMyObj* /*source*/, CMyObj** /*image*/) {}

