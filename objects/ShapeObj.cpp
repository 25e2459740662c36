/*
 * Holds a figure's points in one owned array and answers measuring, moving, hit testing, copying
 * and kind changes from it. Replacing the array goes through AdoptPoints, which frees the old
 * block, so new points are allocated and filled first and a failed allocation leaves the old ones
 * standing. Geometry is handed to the polyline functions as the array and its count. The extent in
 * m_a and m_b is separate state, which RecalcExtent renews from the points after they move.
 * Changing a shape's kind needs the factory and the replacer installed beforehand.
 */
#include "objects/ShapeObj.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/WorldRect.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxPolylineMeasure.h"
#include "core/CmplxRect.h"
#include "objects/DefaultStyles.h"
#include "platform/Messages.h"
#include "platform/ObjectArena.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CShapeObj, CMyObj, 0)

// --- Construction and copying ---------------------------------------------------

CShapeObj::CShapeObj() = default;

// The member initialisers leave m_pts null and the capacity 0 before the body runs, so the
// adoption inside CopyStyleAndPoints has no old block to release.
CShapeObj::CShapeObj(const CShapeObj& src) : CMyObj(src), ShapeStyle() { CopyStyleAndPoints(src); }

CShapeObj& CShapeObj::operator=(const CShapeObj& src)
{
    if (this != &src) {
        CMyObj::operator=(src);
        CopyStyleAndPoints(src);
    }
    return *this;
}

CShapeObj::~CShapeObj() { AdoptPoints(nullptr, 0, 0); }

// Null when the object itself cannot be allocated. When only its points cannot, the clone comes
// back with the style and no points, after the message.
CMyObj* CShapeObj::Clone() const { return new (std::nothrow) CShapeObj(*this); }

void CShapeObj::CopyStyleAndPoints(const CShapeObj& src)
{
    if (this == &src)
        return;
    // The style is taken over before the points are allocated, so it changes even when the
    // allocation below fails.
    SetStyle(src);
    if (src.m_count < 1 || src.m_pts == nullptr) {
        AdoptPoints(nullptr, 0, 0);
        return;
    }
    Ccmplx* copy = NewPoints(static_cast<size_t>(src.m_count));
    if (copy == nullptr) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return;
    }
    std::copy(src.m_pts, src.m_pts + src.m_count, copy);
    // Spare room is not copied: a source with 5 points in a capacity of 8 gives a copy with count
    // and capacity 5.
    AdoptPoints(copy, src.m_count, src.m_count);
}

// --- The point array ---------------------------------------------------------------

Ccmplx* CShapeObj::NewPoints(std::size_t n) noexcept
{
    // Keeps the byte count below from wrapping round to a small block that n points would overrun.
    if (n > PTRDIFF_MAX / sizeof(Ccmplx))
        return nullptr;
    void* block = object_arena::AllocateNoThrow(n * sizeof(Ccmplx), alignof(Ccmplx));
    if (block == nullptr)
        return nullptr;
    auto* pts = static_cast<Ccmplx*>(block);
    std::uninitialized_value_construct_n(pts, n);
    return pts;
}

// No destructors are run, which the assertion justifies. The capacity must be the one the block
// was allocated with, since the arena is given the size in bytes again.
void CShapeObj::FreePoints(Ccmplx* pts, int capacity) noexcept
{
    static_assert(std::is_trivially_destructible_v<Ccmplx>);
    object_arena::Free(pts, static_cast<std::size_t>(std::max(capacity, 0)) * sizeof(Ccmplx));
}

void CShapeObj::AdoptPoints(Ccmplx* pts, int count, int capacity)
{
    // The old block goes first, so pts must not be the current array, and anything wanted from the
    // old points must have been copied by now.
    FreePoints(m_pts, m_capacity);
    m_pts = pts;
    // A null array forces both numbers to 0, whatever was passed, so loops over m_count never
    // touch a null pointer.
    m_count = pts != nullptr ? count : 0;
    m_capacity = pts != nullptr ? capacity : 0;
}

bool CShapeObj::ResizePoints(int n, int keep)
{
    if (n == 0) {
        AdoptPoints(nullptr, 0, 0);
        return true;
    }
    Ccmplx* grown = NewPoints(static_cast<size_t>(n));
    if (grown == nullptr) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return false;
    }
    // Bounded by the new size and the old count as well as by keep: going from 3 points to 5 with
    // keep 3 copies 3 and leaves 2 zero.
    const int kept = std::min(keep, std::min(n, m_count));
    if (m_pts != nullptr)
        std::copy(m_pts, m_pts + kept, grown);
    AdoptPoints(grown, n, n);
    return true;
}

void CShapeObj::GrowPoints(int n)
{
    // Written as a subtraction because m_count + n could itself overflow. Growing replaces the
    // array, so pointers and references from GetPoints and GetPoint are stale afterwards.
    if (n <= 0 || n > INT_MAX - m_count)
        return;
    ResizePoints(m_count + n, m_count);
}

void CShapeObj::AppendPoints(const Ccmplx* pts, int n)
{
    if (n <= 0 || pts == nullptr || n > INT_MAX - m_count)
        return;
    // ResizePoints changes m_count, so the place where the new points start is noted beforehand.
    const int old = m_count;
    // pts may lie in the array about to be replaced.
    std::unique_ptr<Ccmplx[]> source(new (std::nothrow) Ccmplx[static_cast<size_t>(n)]);
    if (!source) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return;
    }
    std::copy(pts, pts + n, source.get());
    if (!ResizePoints(old + n, old))
        return;
    std::copy(source.get(), source.get() + n, m_pts + old);
}

void CShapeObj::NewPointArray(int n)
{
    if (n < 0)
        return;
    ResizePoints(n, 0);
}

void CShapeObj::SetAllPoints(const Ccmplx& p)
{
    for (int i = 0; i < m_count; ++i)
        m_pts[i] = p;
}

void CShapeObj::SetPoint(int i, const Ccmplx& p, int /*flag*/, int /*component*/)
{
    if (i >= 0 && i < m_count)
        m_pts[i] = p;
}

// An index out of range yields the NoPoint() reference instead of an element of the array.
Ccmplx& CShapeObj::GetPoint(int i, int /*component*/)
{
    if (i < 0 || i >= m_count)
        return NoPoint();
    return m_pts[i];
}

Ccmplx* CShapeObj::GetPoints(int /*component*/) { return m_pts; }

int CShapeObj::GetPointCount(int /*component*/) const { return m_count; }

// Gives the vertex, its successor and its predecessor, in that order, wrapping round the ends.
int CShapeObj::GetVertex(int i, Ccmplx out[3], int /*component*/)
{
    if (m_count < 3 || i < 0 || i >= m_count)
        return FALSE;
    out[0] = m_pts[i];
    out[1] = m_pts[(i + 1) % m_count];
    // Adding m_count keeps the index from going negative: with 4 points and i = 0 it is 3.
    out[2] = m_pts[(i + m_count - 1) % m_count];
    return TRUE;
}

// Unlike GetVertex this has no minimum of three points; a single point gives a side from that
// point to itself.
bool CShapeObj::GetSide(int i, Ccmplx out[2], int /*component*/)
{
    if (i < 0 || i >= m_count)
        return false;
    // The next point without a division: the update of every point on a
    // side asks for it.
    out[0] = m_pts[i];
    out[1] = m_pts[i + 1 < m_count ? i + 1 : 0];
    return true;
}

void CShapeObj::SetPoints(const Ccmplx* pts, int n)
{
    if (pts == nullptr || n < 1 || n > m_count)
        return;
    std::copy(pts, pts + n, m_pts);
}

// --- Measures and transforms ---------------------------------------------------------

double CShapeObj::GetArea() { return std::fabs(GetSignedArea()); }

double CShapeObj::GetSignedArea() { return m_pts != nullptr ? PolygonSignedArea(m_pts, m_count) : 0.0; }

double CShapeObj::GetPerimeter() { return m_pts != nullptr ? PolylineLength(m_pts, m_count, false) : 0.0; }

// Scale, Rotate and Translate move the points only and leave m_a and m_b as they were; Reflect
// also renews the extent.
void CShapeObj::Scale(const Ccmplx& centre, const double& ratio) { HomothetyPoints(m_pts, m_count, centre, ratio); }

void CShapeObj::Rotate(const Ccmplx& centre, const double& angle) { RotatePoints(m_pts, m_count, centre, angle); }

void CShapeObj::Reflect(const Ccmplx& a, const Ccmplx& b)
{
    ReflectPoints(m_pts, m_count, a, b);
    RecalcExtent();
}

void CShapeObj::Translate(const Ccmplx& v) { TranslatePoints(m_pts, m_count, v); }

double CShapeObj::DistanceToOutline(const Ccmplx& p, int* segment, int* /*component*/)
{
    // Without points the caller gets kDistanceNotFound and side 1. The component pointer is never
    // written.
    int side = 1;
    const double d = m_pts != nullptr ? NearestPolylineSegment(p, m_pts, m_count, true, &side) : kDistanceNotFound;
    if (segment != nullptr)
        *segment = side;
    return d;
}

Ccmplx* CShapeObj::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    if (m_pts == nullptr) {
        *out = p;
        return out;
    }
    NearestPointOnPolyline(*out, m_pts, m_count, p, true);
    return out;
}

// pair[0] is the point given; pair[1] receives an end of the side nearest to it, so that the two
// describe a direction.
void CShapeObj::GetTangentPoint(Ccmplx pair[2])
{
    if (m_count < 1)
        return;
    int side = 0;
    DistanceToOutline(pair[0], &side, nullptr);
    if (side < 1 || side > m_count)
        return;
    const Ccmplx& start = m_pts[side - 1];
    // The start of the side serves unless it coincides with pair[0], which would leave no
    // direction; then the end is taken. For side 4 of 4 the end is m_pts[0].
    pair[1] = PointsCoincide(pair[0], start) ? m_pts[side % m_count] : start;
}

// The margin is half the pen width plus one pixel, but at least 5: width 8 gives 5, width 20 gives
// 11.
CRect* CShapeObj::GetBoundingRect(CRect* out)
{
    *out = InflatedWorldRectToDevice(m_a, m_b, std::max(5, m_pen.lopnWidth.x / 2 + 1));
    return out;
}

void CShapeObj::RecalcExtent()
{
    // With fewer than two points the previous extent stays in place.
    if (m_count >= 2)
        PolylineBounds(m_pts, m_count, m_a, m_b);
}

// Fewer than two points: nothing has collapsed.
BOOL CShapeObj::IsDegenerate() { return m_count >= 2 && PointsCoincide(m_pts[0], m_pts[1]); }

int CShapeObj::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    return m_pts != nullptr ? LocateOnPolyline(p, m_pts, m_count, true) : -1;
}

int CShapeObj::SnapToVertex(Ccmplx& p, int /*flag*/)
{
    return m_pts != nullptr ? SnapToListedPoint(p, m_pts, m_count) : -1;
}

double CShapeObj::DistanceToNearestVertex(const Ccmplx& p, int* index, int* /*component*/)
{
    int found = 0;
    const double d = m_pts != nullptr ? NearestVertex(m_pts, m_count, p, &found) : kDistanceNotFound;
    // Without points *index is left untouched, so a caller must look at the distance first.
    if (index != nullptr && m_count > 0)
        *index = found;
    return d;
}

// One handle at the middle of each side, the closing one included. The array is made with new[]
// and passes to the caller; null comes with a count of 0.
Ccmplx* CShapeObj::GetHandles(int* count)
{
    *count = 0;
    if (m_count < 1)
        return nullptr;
    auto* handles = new (std::nothrow) Ccmplx[static_cast<size_t>(m_count)];
    if (handles == nullptr)
        return nullptr;
    EdgeMidpoints(m_pts, m_count, handles, true);
    *count = m_count;
    return handles;
}

// Scales about the mean of the vertices by 2 percent, the sign choosing the direction: a vertex
// 100 from the mean moves to 102 or 98. A step up and a step down do not cancel exactly, 102
// becoming 99.96.
void CShapeObj::Grow(int /*step*/, int sign)
{
    if (m_count < 1)
        return;
    const double factor = sign >= 0 ? 1.02 : 0.98;
    Ccmplx c;
    for (int i = 0; i < m_count; ++i)
        c += m_pts[i];
    c = (1.0 / m_count) * c;
    // Called before the points move and again after RecalcExtent, so that Update meets the shape
    // at its old place and at its new one.
    Update(false);
    for (int i = 0; i < m_count; ++i)
        m_pts[i] = c + factor * (m_pts[i] - c);
    RecalcExtent();
    Update(false);
}

double CShapeObj::GetSideLength(int i) { return m_pts != nullptr ? EdgeLength(m_pts, m_count, i) : 0.0; }

double CShapeObj::GetAngleAt(int i) { return m_pts != nullptr ? InteriorAngle(m_pts, m_count, i) : 0.0; }

// --- Colours, values and copies --------------------------------------------------------

void CShapeObj::SetFillColor(COLORREF color)
{
    // Choosing a colour also turns the fill on, so a shape that had none becomes filled;
    // SetFrameColor does the same for the outline.
    m_brush.lbColor = color;
    m_hasFill = 1;
}

void CShapeObj::SetFrameColor(COLORREF color)
{
    m_pen.lopnColor = color;
    m_hasFrame = 1;
}

// The values start at entry 0 here, whereas SetValues expects the selector in entry 1 and the
// values from entry 2 on. An unknown selector leaves the list empty.
void CShapeObj::GetValues(int selector, CVec<CVnt>& out)
{
    out.RemoveAll();
    switch (selector) {
    case kPoint:
        for (int i = 0; i < m_count; ++i)
            out.Add(CVnt(m_pts[i]));
        break;
    case kRect:
        out.Add(CVnt(m_a));
        out.Add(CVnt(m_b));
        break;
    case kName:
        out.Add(CVnt(m_name));
        break;
    default:
        break;
    }
}

void CShapeObj::SetValues(CVec<CVnt>& in)
{
    // Entries are reached as the array allows, room made where it is short.
    const int selector = in.ElementAt(1).GetInt();
    switch (selector) {
    case kPoint:
        // Two entries precede the points, so a shape of 3 points accepts at most 5 entries. A
        // longer list is refused whole and does not enlarge the shape.
        if (m_count < 1 || in.GetCount() > m_count + 2)
            return;
        for (int i = 0; i < m_count; ++i)
            m_pts[i] = in.ElementAt(i + 2).GetPoint();
        break;
    case kRect:
        // Sets the extent alone; the points do not follow it.
        m_a = in.ElementAt(2).GetPoint();
        m_b = in.ElementAt(3).GetPoint();
        break;
    case kName:
        if (const CString* name = in.ElementAt(2).GetString())
            m_name = *name;
        break;
    default:
        break;
    }
}

void CShapeObj::CopyFrom(CMyObj* other, int selector)
{
    auto* shape = dynamic_cast<CShapeObj*>(other);
    // When other is no shape nothing is copied, not even what the base class could take.
    if (shape == nullptr)
        return;
    if (selector == kPoint || selector == kRect || selector == kGeometric || selector == kAll) {
        CMyObj::CopyFrom(other, selector);
        if (shape->m_count > 0) {
            // The array is never resized here. With too few points the message appears and the
            // points stay; with more than the source, 5 against 3 say, the last 2 keep their
            // values. Under kAll the style is copied either way.
            if (m_count < shape->m_count)
                MessageBoxString(kVerticesOutOfMemoryText);
            else
                std::copy(shape->m_pts, shape->m_pts + shape->m_count, m_pts);
        }
    }
    if (selector == kDrawing || selector == kAll)
        SetStyle(*shape);
}

// --- Style -----------------------------------------------------------------------------

void CShapeObj::ApplyDefaultStyle() { SetStyle(*GetDefaultShapeStyle()); }

void CShapeObj::GetStyle(ShapeStyle* out) const { *out = *this; }

// The cast limits the assignment to the style record, so points, extent and name are untouched.
void CShapeObj::SetStyle(const ShapeStyle& style) { static_cast<ShapeStyle&>(*this) = style; }

void CopyStyleRecord(ShapeStyle& dst, const ShapeStyle& src) { dst = src; }

void CopyStyle(CMyObj* dst, CMyObj* src)
{
    // Both kinds are checked first because the static_cast below does no check of its own.
    if (dst == nullptr || src == nullptr || !dst->IsKindOf(RUNTIME_CLASS(CShapeObj)) ||
        !src->IsKindOf(RUNTIME_CLASS(CShapeObj)))
        return;
    static_cast<CShapeObj*>(dst)->SetStyle(*static_cast<CShapeObj*>(src));
}

// --- Changing the kind of a shape ---------------------------------------------------

namespace {
KVL_HOOK_SLOT(ShapeFactory, s_shapeFactory, "SetShapeFactory", "objects/ShapeObj.h");
KVL_HOOK_SLOT(ObjectReplacer, s_objectReplacer, "SetObjectReplacer", "objects/ShapeObj.h");
} // namespace

void SetShapeFactory(ShapeFactory factory) { s_shapeFactory = factory; }

void SetObjectReplacer(ObjectReplacer replacer) { s_objectReplacer = replacer; }

// The result may be shape itself, so a caller must compare before deleting it.
CMyObj* ShapeOfKindLike(CShapeObj* shape, int kind)
{
    if (shape == nullptr)
        return nullptr;
    if (shape->m_kind == kind)
        return shape;
    const Ccmplx origin;
    CMyObj* made = s_shapeFactory != nullptr ? s_shapeFactory(kind, &origin, 0) : nullptr;
    if (made == nullptr)
        return nullptr;
    if (auto* target = dynamic_cast<CShapeObj*>(made)) {
        // Room is made before the points are copied: a new object with 2 points for a shape with 5
        // grows by 3. One with more points is not cut down.
        if (target->m_count < shape->m_count)
            target->GrowPoints(shape->m_count - target->m_count);
        target->CopyPointsFrom(shape);
        target->SetStyle(*shape);
    } else {
        made->CopyPointsFrom(shape);
    }
    return made;
}

void ChangeObjectKind(CMyObj** pobj, int kind)
{
    if (pobj == nullptr || *pobj == nullptr || (*pobj)->m_kind == kind)
        return;
    auto* shape = dynamic_cast<CShapeObj*>(*pobj);
    CMyObj* made = shape != nullptr ? ShapeOfKindLike(shape, kind) : nullptr;
    // On failure *pobj still points to the old object, which is unchanged.
    if (made == nullptr || made == *pobj)
        return;
    if (s_objectReplacer == nullptr) {
        // Nothing can take the old object's place: it stays.
        made->Delete();
        return;
    }
    // The replacer gets both objects while *pobj still names the old one. The old object is not
    // deleted here.
    s_objectReplacer(*pobj, made);
    *pobj = made;
}
