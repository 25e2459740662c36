/*
 * Keeps curves as an ordered, owned list of polyline components and answers measurements, hit
 * tests, transforms, copying and storage by walking that list. CMultiPoly does the list work and
 * combines the results, while each Compo owns one point array and its growth; most of the geometry
 * is left to the polyline helpers of core. Points collected one by one go through a single shared
 * scratch component, which is reset, filled and then taken, in that order. Beside the points a
 * curve keeps an extent in m_a and m_b and a running angle, ratio and matrix. The free functions
 * at the end give polylines and curves a common access and put an empty curve in a shape's place.
 */
#include "figures/MultiPoly.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxPolylineMeasure.h"
#include "core/CmplxRect.h"
#include "figures/Poly.h"
#include "objects/DrawingBase.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(Compo, CObject, 0)
IMPLEMENT_SERIAL(CMultiPoly, CShapeObj, 0)

int Compo::s_growStep = 30;

// A reference to the setting itself, so a changed setting is seen here at once. A curve copies the
// value into m_interGap when it is constructed, so curves that already exist keep their old gap.
double& CMultiPoly::s_graphGap = ::s_graphGap.m_value;
double CMultiPoly::s_geoGap = 2.1;
int CMultiPoly::s_nrCompoPts = 100;
int CMultiPoly::s_minLocusPoints = 5;

namespace {

// Room beyond its points that a stored component is given at most: spare
// room holds nothing, so a damaged record asking for more loses nothing.
constexpr int kMostStoredSpareRoom = 1 << 16;

// Curves from this version on store their gaps.
constexpr int kFirstVersionWithGaps = 10;

constexpr std::uint64_t kStoredPointSize = 16;
// The smallest record of a new component: a class tag and the three
// numbers. An entry that took fewer bytes referred back to one read before.
constexpr std::uint64_t kSmallestCompoRecord = 2 + 2 + 4 + 4;

// The cast is unchecked and relies on the component lists holding nothing but Compo objects;
// loading asks ReadObject for that class.
Compo* AsCompo(CObject* obj) { return static_cast<Compo*>(obj); }

// The framework's list count: a WORD, or 0xFFFF and a DWORD.
void WriteListCount(CArchive& ar, int n)
{
    // The value 0xFFFF itself needs the long form because that WORD is the marker: 65534 is
    // written as one WORD, 65535 as 0xFFFF followed by the DWORD 65535.
    if (n < 0xFFFF) {
        ar << static_cast<WORD>(n);
    } else {
        ar << static_cast<WORD>(0xFFFF);
        ar << static_cast<DWORD>(n);
    }
}

int ReadListCount(CArchive& ar)
{
    WORD small = 0;
    ar >> small;
    if (small != 0xFFFF)
        return small;
    DWORD large = 0;
    ar >> large;
    // Callers hold the count in an int, where a larger DWORD would turn negative.
    if (large > 0x7FFFFFFF)
        throw CArchiveException(CArchiveException::badLength, "component list: count out of range");
    return static_cast<int>(large);
}

TMatrix<double> Identity3() { return TMatrix<double>(3, 1.0); }

} // namespace

// --- One component -----------------------------------------------------------------

int Compo::SetGrowStep(int step)
{
    const int previous = s_growStep;
    s_growStep = step;
    return previous;
}

// With n < 1 or no memory the component stays empty with m_points null. A null pts still allocates
// n points, to be filled in later.
Compo::Compo(const Ccmplx* pts, int n, int closed) : m_closed(closed)
{
    if (n < 1)
        return;
    m_points = new (std::nothrow) Ccmplx[static_cast<size_t>(n)];
    if (m_points == nullptr)
        return;
    m_count = m_capacity = m_allocated = n;
    if (pts != nullptr)
        std::copy(pts, pts + n, m_points);
}

// The whole capacity is copied, not just the points in use, but the extra room behind m_capacity
// is left out. If the allocation fails the copy keeps the closed flag and has no points; Clone
// then still returns an object.
Compo::Compo(const Compo& src) : CObject(), m_closed(src.m_closed)
{
    if (src.m_capacity < 1 || src.m_points == nullptr)
        return;
    m_points = new (std::nothrow) Ccmplx[static_cast<size_t>(src.m_capacity)];
    if (m_points == nullptr)
        return;
    std::copy(src.m_points, src.m_points + src.m_capacity, m_points);
    m_count = src.m_count;
    m_capacity = m_allocated = src.m_capacity;
}

Compo& Compo::operator=(const Compo& src)
{
    if (this != &src) {
        // After the swaps the local copy holds the old array and frees it on leaving the block.
        // When the copy could not get memory, this component ends up empty instead of keeping its
        // former points.
        Compo copy(src);
        std::swap(m_points, copy.m_points);
        std::swap(m_count, copy.m_count);
        std::swap(m_capacity, copy.m_capacity);
        std::swap(m_allocated, copy.m_allocated);
        m_closed = src.m_closed;
    }
    return *this;
}

Compo::~Compo() { delete[] m_points; }

void Compo::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_closed);
        // m_allocated is not stored: the array's real size is a matter of growth in memory, and
        // loading sets it equal to the capacity.
        ar << m_count << m_capacity;
        for (int i = 0; i < m_count; ++i)
            ar << m_points[i];
        return;
    }
    WORD closed = 0;
    int count = 0;
    int capacity = 0;
    ar >> closed >> count >> capacity;
    if (count < 0 || capacity < count)
        throw CArchiveException(CArchiveException::badLength, "component record: count beyond its capacity");
    // Done before the allocation, so a count that the file cannot back with points does not lead
    // to a request for memory.
    ar.RequireRemaining(static_cast<std::uint64_t>(count), kStoredPointSize, "component points");
    // A record with count 10 and capacity 1000000 gets room for 10 + 65536 = 65546 points; one
    // with capacity 40 keeps its 40.
    capacity = std::min(capacity, count + kMostStoredSpareRoom);
    Ccmplx* points = nullptr;
    if (capacity > 0) {
        points = new (std::nothrow) Ccmplx[static_cast<size_t>(capacity)];
        if (points == nullptr)
            throw CArchiveException(CArchiveException::badLength, "component record: no room for the points");
    }
    // The points go into a separate array first. If reading one throws, that array is freed and
    // the component still has its old points, count and flag.
    try {
        for (int i = 0; i < count; ++i)
            ar >> points[i];
    } catch (...) {
        delete[] points;
        throw;
    }
    delete[] m_points;
    m_points = points;
    m_closed = closed != 0 ? 1 : 0;
    m_count = count;
    m_capacity = m_allocated = capacity;
}

// Allocates before it frees, so a failure leaves the component as it was. Capacity 0 is valid and
// leaves m_points null. The number of points kept is limited by keep, by the present count and by
// the new capacity.
bool Compo::Regrow(int capacity, int keep)
{
    if (capacity < 0)
        return false;
    Ccmplx* grown = capacity > 0 ? new (std::nothrow) Ccmplx[static_cast<size_t>(capacity)] : nullptr;
    if (capacity > 0 && grown == nullptr)
        return false;
    const int kept = std::min(keep, std::min(m_count, capacity));
    if (m_points != nullptr && kept > 0)
        std::copy(m_points, m_points + kept, grown);
    delete[] m_points;
    m_points = grown;
    m_capacity = m_allocated = capacity;
    m_count = kept;
    return true;
}

// Changes only the array and m_allocated; raising m_capacity is left to Add. The exception is the
// fallback through Regrow, which sets both to the bare need.
bool Compo::Allot(int needed)
{
    if (needed <= m_allocated && m_points != nullptr)
        return true;
    // Computed in 64 bits because doubling a large int could overflow; the result is then cut to
    // INT32_MAX.
    const std::int64_t doubled = 2 * static_cast<std::int64_t>(m_allocated);
    const int room = static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(needed, doubled), INT32_MAX));
    Ccmplx* grown = new (std::nothrow) Ccmplx[static_cast<size_t>(room)];
    if (grown == nullptr && room > needed) // doubling asked too much: the bare need
        return Regrow(needed, m_count);
    if (grown == nullptr)
        return false;
    if (m_points != nullptr && m_count > 0)
        std::copy(m_points, m_points + m_count, grown);
    delete[] m_points;
    m_points = grown;
    m_allocated = room;
    return true;
}

void Compo::Add(const Ccmplx& p)
{
    // Keeps m_count <= m_capacity <= m_allocated. With step 30 an empty component gets 30 places,
    // the 31st point brings 60, and the 61st raises the capacity to 90 but the array to 120, so
    // the 91st needs no new array.
    if (m_count >= m_capacity) {
        // A step of zero or less would leave the capacity where it is and the write below outside
        // the array, so it counts as 1.
        const int step = s_growStep > 0 ? s_growStep : 1;
        if (m_capacity > INT32_MAX - step) {
            ErrorOutOfMemory(kPointVectorOutOfMemoryText);
            return;
        }
        const int capacity = m_capacity + step;
        if (!Allot(capacity)) {
            ErrorOutOfMemory(kPointVectorOutOfMemoryText);
            return;
        }
        // Raised only once the array is known to be large enough.
        m_capacity = capacity;
    }
    m_points[m_count++] = p;
}

// Shrinking keeps the array and its capacity, and a negative n counts as 0. Growing reallocates to
// exactly n even when spare room exists: with 5 points and capacity 30, Reserve(8) leaves capacity
// 8.
void Compo::Reserve(int n)
{
    if (n < m_count) {
        m_count = std::max(n, 0);
        return;
    }
    if (n == m_count)
        return;
    // Regrow sets m_count to the points it kept, so the start of the new points is noted
    // beforehand; from there to n they are set to Ccmplx().
    const int before = m_count;
    if (!Regrow(n, m_count)) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return;
    }
    m_count = n;
    std::fill(m_points + before, m_points + n, Ccmplx());
}

// The old points are discarded, not carried over; use Reserve to keep them. The old array is freed
// only after the new one has been obtained.
void Compo::SetSize(int n)
{
    if (n < 1)
        return;
    auto* fresh = new (std::nothrow) Ccmplx[static_cast<size_t>(n)];
    if (fresh == nullptr) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return;
    }
    delete[] m_points;
    m_points = fresh;
    m_count = m_capacity = m_allocated = n;
}

void Compo::CopyShapeTo(Compo& target) const
{
    // With equal counts the target's array and its old points stay, so the caller has to overwrite
    // them. With different counts SetSize replaces the array, and an empty source just sets the
    // count to 0.
    if (target.m_count != m_count) {
        if (m_count < 1)
            target.m_count = 0;
        else
            target.SetSize(m_count);
    }
    target.m_closed = m_closed;
}

Compo* Compo::Clone() const { return new (std::nothrow) Compo(*this); }

bool Compo::GetSide(int i, Ccmplx out[2]) const
{
    if (i < 0 || i >= m_count)
        return false;
    out[0] = m_points[i];
    // The closed flag is not consulted: with 4 points, side 3 runs from point 3 back to point 0
    // for an open component too.
    out[1] = m_points[(i + 1) % m_count];
    return true;
}

void Compo::MapAffine(const Compo& source, const Ccmplx frame[3])
{
    // The target is not resized, so it needs the source's count beforehand, as AffineImageOf
    // arranges through MatchComposFrom.
    const int n = std::min(m_count, source.m_count);
    for (int i = 0; i < n; ++i) {
        const Ccmplx& s = source.m_points[i];
        m_points[i] = frame[0] + s.x * frame[1] + s.y * frame[2];
    }
}

void Compo::NearestPoint(Ccmplx& out, const Ccmplx& p) const
{
    // Without points the answer is p itself, which puts it at distance 0;
    // CMultiPoly::NearestPointOnOutline therefore skips empty components.
    out = p;
    if (m_points != nullptr && m_count > 0)
        NearestPointOnPolyline(out, m_points, m_count, p, m_closed != 0);
}

Compo& Compo::Scratch()
{
    // One instance serves the whole program, so two runs of points cannot be collected at the same
    // time.
    static Compo scratch;
    return scratch;
}

// Only the count is cleared; the array stays for the next run.
void Compo::ResetScratch() { Scratch().m_count = 0; }

void Compo::AppendToScratch(const Ccmplx& p) { Scratch().Add(p); }

// The caller owns the copy. The scratch keeps its points, so without ResetScratch the next run
// would be appended to this one. Null also means that the copy could not be allocated.
Compo* Compo::TakeScratch(int closed)
{
    const Compo& scratch = Scratch();
    if (scratch.m_count < 1)
        return nullptr;
    Compo* taken = scratch.Clone();
    if (taken != nullptr)
        taken->m_closed = closed;
    return taken;
}

// --- The curve: construction and the record -------------------------------------

CMultiPoly::CMultiPoly()
    : m_interGap(s_graphGap), m_geoGap(s_geoGap), m_matrix(Identity3()), m_matrix2(Identity3())
{
}

CMultiPoly::CMultiPoly(const CMultiPoly& src)
    : CShapeObj(src), m_interGap(src.m_interGap), m_geoGap(src.m_geoGap), m_angle(src.m_angle),
      m_ratio(src.m_ratio), m_matrix(src.m_matrix), m_matrix2(src.m_matrix2)
{
    // The base copy may bring shape points along; a curve's points live in its components, so its
    // own array is emptied.
    NewPointArray(0);
    CopyComposFrom(src);
}

CMultiPoly::~CMultiPoly() { RemoveAllCompos(); }

// Loading has to read in exactly the order of storing. Components are gathered in a local list and
// replace the present ones only when the rest of the record has been read, so a failure leaves the
// old components in place.
void CMultiPoly::Serialize(CArchive& ar)
{
    CShapeObj::Serialize(ar);
    if (ar.IsStoring()) {
        WriteListCount(ar, m_compoList.GetCount());
        for (POSITION pos = m_compoList.GetHeadPosition(); pos != nullptr;)
            ar.WriteObject(m_compoList.GetNext(pos));
        ar << m_interGap << m_geoGap;
        ar << m_angle << m_ratio;
        m_matrix.Store(ar);
        m_matrix2.Store(ar);
        return;
    }
    const int n = ReadListCount(ar);
    // Bounds the count by the bytes left, at 12 bytes for the smallest entry: 1200 remaining bytes
    // allow at most 100 components.
    ar.RequireRemaining(static_cast<std::uint64_t>(n), kSmallestCompoRecord, "component list");
    CObList read;
    try {
        for (int i = 0; i < n; ++i) {
            // The drop in remaining bytes is the size of this entry. It tells a new component from
            // a short reference to an earlier one, which would put the same pointer in the list
            // twice and have it deleted twice.
            const std::uint64_t before = ar.GetRemaining();
            CObject* obj = ar.ReadObject(RUNTIME_CLASS(Compo));
            if (obj == nullptr)
                throw CArchiveException(CArchiveException::badIndex, "component list: a null entry");
            // A reference back to a component read before belongs elsewhere.
            if (before - ar.GetRemaining() < kSmallestCompoRecord)
                throw CArchiveException(CArchiveException::badIndex, "component list: an entry read before");
            read.AddTail(obj);
        }
        // Records of lower versions have no gaps at this place, so the curve keeps the ones it
        // already has.
        if (GetArchiveFileVersion(ar) >= kFirstVersionWithGaps)
            ar >> m_interGap >> m_geoGap;
        ar >> m_angle >> m_ratio;
        m_matrix.Load(ar);
        m_matrix2.Load(ar);
    } catch (...) {
        // The local list does not own its entries, so the components read so far are deleted by
        // hand.
        while (!read.IsEmpty())
            delete AsCompo(read.RemoveHead());
        throw;
    }
    RemoveAllCompos();
    // Ownership passes to the curve here; the local list then goes out of scope without deleting
    // the components.
    m_compoList.AddTail(&read);
}

CMyObj* CMultiPoly::Clone() const { return new (std::nothrow) CMultiPoly(*this); }

void CMultiPoly::SetAllPoints(const Ccmplx& /*p*/) {}

// --- The component list -----------------------------------------------------------------

Compo* CMultiPoly::GetCompo(int i) const
{
    if (i < 0 || i >= m_compoList.GetCount())
        return nullptr;
    return AsCompo(m_compoList.GetAt(m_compoList.FindIndex(i)));
}

// The result is the component's live array, not a copy. It becomes invalid once the component is
// removed or its array is replaced, as Add, Reserve and SetSize may do.
Ccmplx* CMultiPoly::GetCompoPoints(int i, int* count, int* closed)
{
    Compo* c = GetCompo(i);
    if (c == nullptr)
        return nullptr;
    if (count != nullptr)
        *count = c->m_count;
    if (closed != nullptr)
        *closed = c->m_closed;
    return c->m_points;
}

// The curve takes ownership: the component must come from new and must not sit in another curve's
// list, since RemoveAllCompos deletes it.
void CMultiPoly::AddCompo(Compo* c)
{
    if (c != nullptr)
        m_compoList.AddTail(c);
}

// The caller gives c up in either case and must not use it afterwards, as it may already be
// deleted.
void CMultiPoly::AdoptCompo(Compo* c)
{
    if (c == nullptr)
        return;
    if (c->m_count < 2)
        delete c;
    else
        m_compoList.AddTail(c);
}

int CMultiPoly::AddCompoFromPoints(const Ccmplx* points, int n, int closed)
{
    auto* c = new (std::nothrow) Compo(points, n, closed);
    // For n < 1 a null array is expected and an empty component is appended; for n >= 1 it means
    // that the points found no memory.
    if (c == nullptr || (n >= 1 && c->m_points == nullptr)) {
        delete c;
        return 1;
    }
    m_compoList.AddTail(c);
    return 0;
}

// A component that cannot be allocated is skipped without a message, so fewer than n may be added;
// callers check the count again.
void CMultiPoly::AddEmptyCompos(int n)
{
    for (int i = 0; i < n; ++i)
        if (auto* c = new (std::nothrow) Compo)
            m_compoList.AddTail(c);
}

void CMultiPoly::RemoveLastCompos(int n)
{
    for (int i = 0; i < n && !m_compoList.IsEmpty(); ++i)
        delete AsCompo(m_compoList.RemoveTail());
}

void CMultiPoly::RemoveCompo(Compo* c)
{
    // Deletes only what the list really contains; a pointer from elsewhere is left alone.
    if (POSITION pos = m_compoList.Find(c)) {
        m_compoList.RemoveAt(pos);
        delete c;
    }
}

void CMultiPoly::RemoveAllCompos()
{
    while (!m_compoList.IsEmpty())
        delete AsCompo(m_compoList.RemoveHead());
}

Compo* CMultiPoly::ClearCompoPoints()
{
    for (POSITION pos = m_compoList.GetHeadPosition(); pos != nullptr;)
        AsCompo(m_compoList.GetNext(pos))->m_count = 0;
    return GetCompo(0);
}

// Appends to whatever the curve already holds. A clone that cannot be made is left out, which
// shifts the indices of those after it.
void CMultiPoly::CopyComposFrom(const CMultiPoly& other)
{
    for (POSITION pos = other.m_compoList.GetHeadPosition(); pos != nullptr;)
        AddCompo(AsCompo(other.m_compoList.GetNext(pos))->Clone());
}

// Only the number, counts and closed flags are matched; the coordinates are for the caller to fill
// in, as AffineImageOf and CopyFrom do.
void CMultiPoly::MatchComposFrom(const CMultiPoly& source)
{
    const int want = source.GetCompoCount();
    if (GetCompoCount() < want)
        AddEmptyCompos(want - GetCompoCount());
    else
        RemoveLastCompos(GetCompoCount() - want);
    // Both bounds are needed because AddEmptyCompos may have fallen short.
    for (int i = 0; i < want && i < GetCompoCount(); ++i)
        source.GetCompo(i)->CopyShapeTo(*GetCompo(i));
}

void CMultiPoly::AffineImageOf(const CMultiPoly& source, CMyObj* frame)
{
    MatchComposFrom(source);
    const Ccmplx* p = frame != nullptr ? frame->GetPoints(0) : nullptr;
    if (p == nullptr || frame->GetPointCount(0) < 3)
        return;
    // Point 1 of the frame is the origin. With p0 = (2, 1), p1 = (1, 1) and p2 = (1, 3) the axes
    // are (1, 0) and (0, 2), so the source point (0.5, 0.5) lands on (1.5, 2).
    const Ccmplx axes[3] = {p[1], p[0] - p[1], p[2] - p[1]};
    for (int i = 0; i < GetCompoCount(); ++i)
        GetCompo(i)->MapAffine(*source.GetCompo(i), axes);
}

// --- Points of the components -----------------------------------------------------------

Ccmplx& CMultiPoly::GetPoint(int i, int component)
{
    Compo* c = GetCompo(component);
    if (c == nullptr || i < 0 || i >= c->m_count) {
        // The reference is writable, so a caller may have changed this point after an earlier
        // miss; resetting it gives zero again. Two misses on the same curve return the same
        // object.
        m_zeroPoint = Ccmplx();
        return m_zeroPoint;
    }
    return c->m_points[i];
}

Ccmplx* CMultiPoly::GetPoints(int component)
{
    Compo* c = GetCompo(component);
    return c != nullptr ? c->m_points : nullptr;
}

int CMultiPoly::GetPointCount(int component) const
{
    const Compo* c = GetCompo(component);
    return c != nullptr ? c->m_count : 0;
}

int CMultiPoly::GetVertex(int i, Ccmplx out[3], int component)
{
    Compo* c = GetCompo(component);
    return c != nullptr ? VertexWithNeighbours(c->m_points, c->m_count, i, out) : 0;
}

bool CMultiPoly::GetSide(int i, Ccmplx out[2], int component)
{
    Compo* c = GetCompo(component);
    return c != nullptr && c->GetSide(i, out);
}

void CMultiPoly::SetPoint(int i, const Ccmplx& p, int /*flag*/, int component)
{
    Compo* c = GetCompo(component);
    if (c != nullptr && i >= 0 && i < c->m_count)
        c->m_points[i] = p;
}

// --- Measures -----------------------------------------------------------------------

double CMultiPoly::GetArea()
{
    double sum = 0;
    for (int i = 0; i < GetCompoCount(); ++i)
        sum += PolygonArea(GetCompo(i)->m_points, GetCompo(i)->m_count);
    return sum;
}

// Contributions keep their signs, so components of opposite sign cancel each other in the sum.
double CMultiPoly::GetSignedArea()
{
    double sum = 0;
    for (int i = 0; i < GetCompoCount(); ++i)
        sum += PolygonSignedArea(GetCompo(i)->m_points, GetCompo(i)->m_count);
    return sum;
}

double CMultiPoly::GetPerimeter()
{
    double sum = 0;
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        sum += PolylineLength(c->m_points, c->m_count, c->IsClosed());
    }
    return sum;
}

// Sides, like the angles of GetAngleAt, are taken from the first component only; without points
// the answer is 0.
double CMultiPoly::GetSideLength(int i)
{
    const Compo* c = GetCompo(0);
    return c != nullptr && c->m_points != nullptr ? EdgeLength(c->m_points, c->m_count, i) : 0.0;
}

double CMultiPoly::GetAngleAt(int i)
{
    const Compo* c = GetCompo(0);
    return c != nullptr && c->m_points != nullptr ? InteriorAngle(c->m_points, c->m_count, i) : 0.0;
}

// --- Transforms ---------------------------------------------------------------------

void CMultiPoly::Scale(const Ccmplx& centre, const double& ratio)
{
    for (int i = 0; i < GetCompoCount(); ++i)
        HomothetyPoints(GetCompo(i)->m_points, GetCompo(i)->m_count, centre, ratio);
    // Updated before the checks below, so the running ratio also records homotheties that leave
    // the matrix alone.
    m_ratio *= ratio;
    // A homothety of ratio 0 has no inverse to keep the matrix with.
    if (ratio == 0 || !std::isfinite(ratio) || m_matrix.GetRows() != 3 || m_matrix.GetCols() != 3)
        return;
    TMatrix<double> h = Identity3();
    // The offset (1 - ratio) * centre keeps the centre fixed: for ratio 2 and centre x = 4 it is
    // -4, and 2 * 4 - 4 = 4.
    h(0, 0) = ratio;
    h(1, 1) = ratio;
    h(0, 2) = (1 - ratio) * centre.x;
    h(1, 2) = (1 - ratio) * centre.y;
    TMatrix<double> d = Identity3();
    d(0, 0) = 1 / ratio;
    d(1, 1) = 1 / ratio;
    // The factor d on the right cancels the scaling in the upper left 2 x 2 block, so only the
    // translation column changes; the size is tracked in m_ratio.
    m_matrix = h * m_matrix * d;
}

void CMultiPoly::Rotate(const Ccmplx& centre, const double& angle)
{
    for (int i = 0; i < GetCompoCount(); ++i)
        RotatePoints(GetCompo(i)->m_points, GetCompo(i)->m_count, centre, angle);
    m_angle += angle;
    if (m_matrix.GetRows() != 3 || m_matrix.GetCols() != 3)
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    TMatrix<double> r = Identity3();
    r(0, 0) = c;
    r(0, 1) = -s;
    // This column is the centre minus its rotated image. For centre (1, 0) and a quarter turn it
    // is (1, -1), which sends (2, 0) to (1, 1) and leaves the centre in place.
    r(0, 2) = centre.x * (1 - c) + centre.y * s;
    r(1, 0) = s;
    r(1, 1) = c;
    r(1, 2) = centre.y * (1 - c) - centre.x * s;
    m_matrix = r * m_matrix;
}

void CMultiPoly::Reflect(const Ccmplx& a, const Ccmplx& b)
{
    // Two coinciding points define no axis, so the curve is left unchanged.
    if (PointsCoincide(a, b))
        return;
    for (int i = 0; i < GetCompoCount(); ++i)
        ReflectPoints(GetCompo(i)->m_points, GetCompo(i)->m_count, a, b);
    // The mirror image of the old box corners need not be the top left and bottom right of the new
    // box, so the extent is taken from the points again.
    RecalcExtent();
}

void CMultiPoly::Translate(const Ccmplx& v)
{
    for (int i = 0; i < GetCompoCount(); ++i)
        TranslatePoints(GetCompo(i)->m_points, GetCompo(i)->m_count, v);
    // A translation moves the box without changing its size, so shifting the corners replaces a
    // pass over the points.
    m_a += v;
    m_b += v;
    if (m_matrix.GetRows() != 3 || m_matrix.GetCols() != 3)
        return;
    TMatrix<double> t = Identity3();
    t(0, 2) = -v.x;
    t(1, 2) = -v.y;
    m_matrix = t * m_matrix;
}

CMyObj* CMultiPoly::CreateInverse(const Ccmplx& /*centre*/, const double& /*power*/) { return nullptr; }

// --- Hit tests and distances ---------------------------------------------------------------

int CMultiPoly::LocateCompo(const Ccmplx& p, int* component)
{
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        if (c->m_points != nullptr && LocateOnPolyline(p, c->m_points, c->m_count, c->IsClosed()) >= 0) {
            if (component != nullptr)
                *component = i;
            return 0;
        }
    }
    return -1;
}

int CMultiPoly::HitTest(const Ccmplx& p, int /*tolerance*/) { return LocateCompo(p, nullptr); }

int CMultiPoly::HitCompo(const Ccmplx& p)
{
    int c = 0;
    LocateCompo(p, &c);
    return c;
}

double CMultiPoly::DistanceToOutline(const Ccmplx& p, int* segment, int* component)
{
    double best = kDistanceNotFound;
    int bestSegment = -1;
    int bestCompo = -1;
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        if (c->m_points == nullptr)
            continue;
        int seg = 1;
        const double d = NearestPolylineSegment(p, c->m_points, c->m_count, c->IsClosed(), &seg);
        // The strict comparison gives a tie to the earlier component.
        if (d < best) {
            best = d;
            bestSegment = seg;
            bestCompo = i;
        }
    }
    if (segment != nullptr)
        *segment = bestSegment;
    // Without a component found, *component keeps the caller's value, while *segment is set to -1.
    // GetTangentPoint and MeasureAlongCompo start from -1 so that GetCompo then returns null.
    if (component != nullptr && bestCompo >= 0)
        *component = bestCompo;
    return best;
}

Ccmplx* CMultiPoly::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    *out = p;
    double best = kDistanceNotFound;
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        if (c->m_count < 1 || c->m_points == nullptr)
            continue;
        Ccmplx near;
        c->NearestPoint(near, p);
        const double d = near.Distance(p);
        if (d < best) {
            best = d;
            *out = near;
        }
    }
    return out;
}

// pair[0] is the input and pair[1] becomes a second point giving the direction there; it stays
// unchanged when no segment is found.
void CMultiPoly::GetTangentPoint(Ccmplx pair[2])
{
    int segment = -1;
    int component = -1;
    DistanceToOutline(pair[0], &segment, &component);
    const Compo* c = GetCompo(component);
    if (c == nullptr || segment < 1 || segment > c->m_count)
        return;
    const Ccmplx& start = c->m_points[segment - 1];
    // Segments count from 1, so segment s runs from point s - 1 to point s % count: with 4 points,
    // segment 4 goes from point 3 to point 0. The far end is used when pair[0] is the start
    // itself, as two equal points give no direction.
    pair[1] = PointsCoincide(pair[0], start) ? c->m_points[segment % c->m_count] : start;
}

// Both points must already lie on the curve, on the same component; MeasureAlongCompo is the
// variant that projects them first.
bool CMultiPoly::GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out)
{
    int ct = -1;
    int cf = -1;
    if (LocateCompo(to, &ct) < 0 || LocateCompo(from, &cf) < 0 || ct != cf)
        return false;
    const Compo* c = GetCompo(ct);
    PolylineMeasure measure;
    measure.count = c->m_count;
    measure.closed = c->IsClosed();
    measure.points = c->m_points;
    return MeasureAlongPolyline(measure, to, from, fromParam, out);
}

bool CMultiPoly::MeasureAlongCompo(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out)
{
    int component = -1;
    // The component is chosen by the point to alone. The point from is then projected onto that
    // same component, even if another one is nearer to it.
    DistanceToOutline(to, nullptr, &component);
    const Compo* c = GetCompo(component);
    if (c == nullptr || c->m_count < 1 || c->m_points == nullptr)
        return false;
    Ccmplx onTo;
    Ccmplx onFrom;
    NearestPointOnPolyline(onTo, c->m_points, c->m_count, to, c->IsClosed());
    NearestPointOnPolyline(onFrom, c->m_points, c->m_count, from, c->IsClosed());
    PolylineMeasure measure;
    measure.count = c->m_count;
    measure.closed = c->IsClosed();
    measure.points = c->m_points;
    return MeasureAlongPolyline(measure, onTo, onFrom, fromParam, out);
}

BOOL CMultiPoly::IsDegenerate() { return FALSE; }

int CMultiPoly::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

double CMultiPoly::DistanceToNearestVertex(const Ccmplx& /*p*/, int* /*index*/, int* /*component*/) { return 0; }

void CMultiPoly::UpdateTangents(CMyObj* /*pointSource*/, CGroupObj* /*group*/) {}

void CMultiPoly::GetPolar(CMyObj* /*pointSource*/, int /*i*/, CMyObj* /*line*/) {}

void CMultiPoly::GetPole(CMyObj* /*sideSource*/, int /*i*/, CMyObj* /*point*/) {}

void CMultiPoly::UpdateParameters(int /*dx*/, int /*dy*/) {}

void CMultiPoly::ApplyConstraint(const double* /*values*/, int /*count*/) {}

void CMultiPoly::SetParameters(CVec<CVnt>& /*values*/) {}

// --- Extent ------------------------------------------------------------------------------

bool CMultiPoly::GetCompoBounds(int i, Ccmplx& topLeft, Ccmplx& bottomRight) const
{
    const Compo* c = GetCompo(i);
    if (c->m_count < 1 || c->m_points == nullptr)
        return false;
    PolylineBounds(c->m_points, c->m_count, topLeft, bottomRight);
    return true;
}

void CMultiPoly::RecalcExtent()
{
    bool any = false;
    for (int i = 0; i < GetCompoCount(); ++i) {
        Ccmplx tl;
        Ccmplx br;
        if (!GetCompoBounds(i, tl, br))
            continue;
        // The first box is taken whole, so that the previous extent does not leak into the new
        // one; later boxes only widen it. A curve without points gets both corners at Ccmplx().
        if (!any) {
            m_a = tl;
            m_b = br;
            any = true;
        } else {
            ExtendTopLeft(tl, m_a);
            ExtendBottomRight(br, m_b);
        }
    }
    if (!any)
        m_a = m_b = Ccmplx();
}

// --- Values and copies ---------------------------------------------------------------

void CMultiPoly::SetValues(CVec<CVnt>& in)
{
    // Entry 1 selects what is set and the data follow from entry 2; entry 0 is not read here.
    if (in.GetCount() < 2)
        return;
    switch (in[1].GetInt()) {
    case kPoint: {
        Compo* c = in.GetCount() >= 3 ? GetCompo(in[2].GetInt()) : nullptr;
        if (c == nullptr)
            return;
        // The first three entries are not points: with 5 entries n is 2, and entries 3 and 4
        // become points 0 and 1. With exactly 3 entries the component is emptied.
        const int n = in.GetCount() - 3;
        c->Reserve(n);
        // If Reserve ran out of memory the count is still the old, smaller one, so the loop is
        // bounded by it as well.
        for (int i = 0; i < n && i < c->m_count; ++i)
            c->m_points[i] = in[i + 3].GetPoint();
        break;
    }
    case kRect:
        if (in.GetCount() >= 4) {
            m_a = in[2].GetPoint();
            m_b = in[3].GetPoint();
        }
        break;
    case kName:
        if (in.GetCount() >= 3 && in[2].GetString() != nullptr)
            m_name = *in[2].GetString();
        break;
    default:
        break;
    }
}

void CMultiPoly::CopyFrom(CMyObj* other, int selector)
{
    // Components are copied only from another curve and only for these three selectors; otherwise
    // the base class does all the work. The gaps, angle, ratio and matrices are not copied here.
    auto* source = dynamic_cast<CMultiPoly*>(other);
    if (source != nullptr && source != this &&
        (selector == kRect || selector == kGeometric || selector == kAll)) {
        CMyObj::CopyFrom(other, selector);
        MatchComposFrom(*source);
        for (int i = 0; i < GetCompoCount(); ++i) {
            const Compo* from = source->GetCompo(i);
            Compo* to = GetCompo(i);
            // The counts can differ after MatchComposFrom when a new array could not be allocated,
            // hence the smaller one.
            const int n = std::min(from->m_count, to->m_count);
            if (n > 0 && from->m_points != nullptr && to->m_points != nullptr)
                std::copy(from->m_points, from->m_points + n, to->m_points);
        }
    }
    CShapeObj::CopyFrom(other, selector);
}

// --- Free functions -------------------------------------------------------------------

bool GetObjectPolyline(CMyObj* obj, int c, Ccmplx** points, int* count, bool* closed)
{
    if (auto* poly = dynamic_cast<CPoly*>(obj)) {
        *points = poly->m_pts;
        *count = poly->m_count;
        *closed = IsPolygonKind(obj);
        return true;
    }
    if (auto* curve = dynamic_cast<CMultiPoly*>(obj)) {
        int n = 0;
        int isClosed = 0;
        *points = curve->GetCompoPoints(c, &n, &isClosed);
        *count = n;
        *closed = isClosed != 0;
        return true;
    }
    return false;
}

bool ArcLengthAlongObject(CMyObj* obj, const Ccmplx& p, double* out)
{
    if (obj == nullptr || out == nullptr)
        return false;
    Ccmplx q;
    obj->NearestPointOnOutline(&q, p);
    int component = 0;
    // The nearest point q is located again to learn which component it lies on, since the length
    // is measured along that one alone. For a polyline the index stays 0.
    if (auto* curve = dynamic_cast<CMultiPoly*>(obj)) {
        if (curve->LocateCompo(q, &component) < 0)
            return false;
    } else if (dynamic_cast<CPoly*>(obj) == nullptr) {
        return false;
    }
    Ccmplx* pts = nullptr;
    int n = 0;
    bool closed = false;
    if (!GetObjectPolyline(obj, component, &pts, &n, &closed) || pts == nullptr || n < 1)
        return false;
    *out = ArcLengthToPoint(pts, n, q, closed);
    return true;
}

// A shape that is already of kind kMultiPolygon is emptied in place, so its components are lost.
// Another shape is left untouched and lends its style to the new curve, which the caller must
// place or delete.
CShapeObj* MakeEmptyMultiPolygon(CShapeObj* s)
{
    if (s == nullptr)
        return nullptr;
    CShapeObj* result = s;
    if (s->m_kind != kMultiPolygon) {
        const Ccmplx origin;
        result = CreateObjectOfClass<CShapeObj>(kMultiPolygon, &origin, 0);
        if (result == nullptr)
            return nullptr;
        ShapeStyle style;
        s->GetStyle(&style);
        result->ApplyStyleItem(style, 7);
    }
    if (auto* curve = dynamic_cast<CMultiPoly*>(result))
        curve->RemoveAllCompos();
    return result;
}

void ReplaceByEmptyMultiPolygon(CMyObj** p)
{
    if (p == nullptr)
        return;
    // A null *p, or an object that is not a shape, gives null here and then from
    // MakeEmptyMultiPolygon, so nothing is replaced.
    auto* shape = dynamic_cast<CShapeObj*>(*p);
    CShapeObj* empty = MakeEmptyMultiPolygon(shape);
    // When the curve was emptied in place, empty equals *p and there is nothing to exchange.
    if (empty != nullptr && empty != *p)
        ReplaceObject(p, empty);
}
