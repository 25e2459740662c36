/*
 * Builds the area under a plotted program curve between two bounds as a closed polygon, or the
 * same area cut into strips, and measures it. An update reads the parameters, takes the masters
 * from the dependency record, and passes them to RebuildFrom, which finds the bound points,
 * locates them among the graph's samples, reserves room and writes the vertices. The order
 * matters, since each step reads members set by the one before. The area and drawing code rely on
 * the vertex layout the builders leave, and m_sign carries the direction of the bounds into the
 * area.
 */
#include "figures/Region.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/Palette.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxPolylineMeasure.h"
#include "figures/ProgramCurve.h"
#include "figures/ProgramCurveHost.h"
#include "objects/DrawingBase.h"
#include "objects/HigherClasses.h"
#include "objects/ProgAux.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "objects/SelectionGrip.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/KeyState.h"

IMPLEMENT_SERIAL(CRegion, CPolyClos, 0)
IMPLEMENT_SERIAL(CPartition, CRegion, 0)

namespace {

// Archive versions at which a stored field becomes usable: the sign from 12, the strip lines flag
// from 7. Older archives get a default instead.
constexpr int kFirstVersionWithRegionSign = 12;
constexpr int kFirstVersionWithStripLines = 7;
constexpr int kRegionFrameColour = 2;
constexpr int kRegionFillColour = 3;
constexpr int kRegionCtrlFillColour = 11;
// A strip reaching past the end of its piece stops this far before it.
constexpr double kPieceEndMargin = 1e-11;

} // namespace


// --- Record and copies ----------------------------------------------------------------

void CRegion::Serialize(CArchive& ar)
{
    // The base part comes first, and the fields are read in exactly the order they are written;
    // changing one side alone would shift every later value in the archive.
    CPoly::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_regionKind << m_firstIndex << m_lastIndex << m_firstPiece << m_lastPiece << m_state << m_sign
           << m_reserved << m_reservedReal[0] << m_reservedReal[1];
        return;
    }
    ar >> m_regionKind >> m_firstIndex >> m_lastIndex >> m_firstPiece >> m_lastPiece >> m_state >> m_sign >>
        m_reserved >> m_reservedReal[0] >> m_reservedReal[1];
    // The sign is read whatever the version, to keep the stream in step, but it multiplies the
    // area, so an older archive or a value other than 1 and -1 gives 1.
    if (GetArchiveFileVersion(ar) < kFirstVersionWithRegionSign || (m_sign != 1 && m_sign != -1))
        m_sign = 1;
}

// The nothrow form gives null when there is no memory, so a caller has to test the result.
CMyObj* CRegion::Clone() const { return new (std::nothrow) CRegion(*this); }

void CRegion::SetAllPoints(const Ccmplx& p)
{
    CPolyClos::SetAllPoints(p);
    SetThickness(1);
    SetFrameColorIndex(kRegionFrameColour);
    // Holding Control while the region is created selects the other fill colour.
    SetFillColor(GetPaletteColor(IsKeyHeld(kVirtualKeyControl) ? kRegionCtrlFillColour : kRegionFillColour));
    // A state below 1 means that no graph samples are in the outline yet; UpdateState raises it to
    // 2 once some lie between the bounds.
    m_state = -2;
    m_sign = 1;
    m_reserved = 0;
    m_reservedReal[0] = m_reservedReal[1] = 0.0;
}

// The orientation of the polygon is not used here: the sign comes from the order of the bounds,
// which GetArea already applies.
double CRegion::GetSignedArea() { return GetArea(); }

// A constant far distance, whatever the point, keeps a plain region from being picked by its
// outline. CPartition goes back to the measured distance.
double CRegion::DistanceToOutline(const Ccmplx& /*p*/, int* /*segment*/, int* /*component*/) { return 1e10; }

void CRegion::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CPolyClos::WriteCode(writer, name, text);
    text.AppendFormat("  ObjectParameters( %s );\r\n", GetKindNameOrNotFound(m_regionKind).GetString());
}

// Grips go on the first four vertices alone, which are the two bound points and their feet; the
// vertices after them are copied graph samples.
void CRegion::DrawSelection(CDC* dc)
{
    for (int i = 0; i < 4 && i < m_count; ++i) {
        DrawSelectionGrip(dc, m_pts[i]);
    }
}

int CRegion::SnapToVertex(Ccmplx& p, int /*flag*/)
{
    for (int i = 0; i < 4 && i < m_count; ++i)
        if (CopyIfWithinPixels(m_pts[i], p))
            return i;
    return -1;
}

void CRegion::UpdateFromRecord(CDepData* record)
{
    // A record passed in wins; without one the scheme is asked. With neither, the outline stays as
    // it is.
    m_record = record != nullptr ? record : (m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr);
    if (m_record == nullptr)
        return;
    // The parameters go first because the region kind decides the bound points and the feet that
    // Rebuild computes.
    if (!m_record->m_params.IsEmpty())
        SetParameters(m_record->m_params);
    Rebuild();
}

void CRegion::SetParameters(CVec<CVnt>& values)
{
    if (values.IsEmpty())
        return;
    // A value other than the two integral kinds is ignored and the present kind stays.
    const int kind = values[0].GetInt();
    if (kind == kIntegral || kind == kIntegralInverse)
        m_regionKind = kind;
}

// --- The masters ------------------------------------------------------------------------

CProgMulPol* CRegion::GetGraph() const
{
    // The scheme's record when there is one: the kept pointer is set only by
    // the last rebuild (none yet after loading).
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : m_record;
    if (record == nullptr || record->m_masters.GetCount() < 3)
        return nullptr;
    POSITION pos = record->m_masters.GetHeadPosition();
    // Skips the first master, the lower bound; the graph is the second. The cast gives null when
    // that master is of another class.
    record->m_masters.GetNext(pos);
    return dynamic_cast<CProgMulPol*>(record->m_masters.GetNext(pos));
}

void CRegion::GetGraphFunctionName(CString& out) const
{
    // The function the graph plots, not the one holding its plot statement.
    out.Empty();
    const CProgMulPol* graph = GetGraph();
    const auto functionName = GetProgramServices().functionName;
    if (graph == nullptr || graph->m_function == nullptr || functionName == nullptr)
        return;
    functionName(graph->m_function, &out);
}

// The masters are taken by position: lower bound, graph, upper bound. With fewer than three
// nothing is rebuilt.
void CRegion::Rebuild()
{
    if (m_record == nullptr || m_record->m_masters.GetCount() < 3)
        return;
    POSITION pos = m_record->m_masters.GetHeadPosition();
    CMyObj* lower = m_record->m_masters.GetNext(pos);
    auto* graph = dynamic_cast<CProgMulPol*>(m_record->m_masters.GetNext(pos));
    CMyObj* upper = m_record->m_masters.GetNext(pos);
    RebuildFrom(lower, graph, upper);
}

bool CRegion::AbscissaOf(CMyObj* obj, double& out)
{
    if (obj == nullptr)
        return false;
    if (obj->m_kind == kPoint) {
        out = obj->GetPoint(0).x;
        // NaN is the one value not equal to itself, so an undefined coordinate or value counts as
        // no bound.
        return out == out;
    }
    out = GetValueObjectReal(obj);
    return out == out;
}

void CRegion::RebuildFrom(CMyObj* lower, CProgMulPol* graph, CMyObj* upper)
{
    if (graph == nullptr)
        return;
    // A program that fails keeps the region as it was.
    try {
        Ccmplx bounds[2];
        if (!ComputeBoundPoints(lower, graph, upper, bounds))
            return;
        // The lower bound is moved to a sample at or right of it and the upper to one at or left
        // of it, so the copied samples stay between the bounds.
        LocateBound(graph, bounds[0], m_firstIndex, m_firstPiece, true);
        LocateBound(graph, bounds[1], m_lastIndex, m_lastPiece, false);
        // Without samples in the first or last piece there is nothing to copy, and the old
        // vertices are kept.
        if (!HoldIndexesToGraph(graph))
            return;
        SizeForGraph(graph);
        BuildFromGraph(graph, bounds);
        RecalcExtent();
    } catch (...) {
        if (ProgramCurveHost* host = GetProgramCurveHost())
            host->ReportCurrentError();
    }
}

// Gives the two bound points in order of x, held to the graph's domain, and sets m_sign. Bounds 5
// and 2 become lo = 2, hi = 5 with sign -1, so the builders can run from left to right.
bool CRegion::ComputeBoundPoints(CMyObj* lower, CProgMulPol* graph, CMyObj* upper, Ccmplx out[2])
{
    double lo = 0.0, hi = 0.0;
    const int intervals = graph->GetIntervalCount();
    if (!AbscissaOf(lower, lo) || !AbscissaOf(upper, hi) || intervals < 1)
        return false;
    m_sign = 1;
    if (hi < lo) {
        std::swap(lo, hi);
        m_sign = -1;
    }
    // The interval ends start at argument 1, two to an interval, so with 2 intervals the domain
    // runs from argument 1 to argument 4.
    lo = std::max(lo, graph->m_arguments[1].GetReal());
    hi = std::min(hi, graph->m_arguments[2 * intervals].GetReal());
    // Bounds that miss the domain on one side would cross after the clamping; they become one
    // abscissa, a region without width.
    if (hi < lo)
        hi = lo;
    // The points start on the axis at the right abscissa, then the graph evaluates them in place.
    out[0] = Ccmplx(lo, 0);
    out[1] = Ccmplx(hi, 0);
    graph->EvaluateAt(lo, out[0]);
    graph->EvaluateAt(hi, out[1]);
    // A region of the inverse kind spans the values of the function, so its corners are the
    // highest and lowest points between the bounds. They are put back in order of x, since the
    // locating and copying steps expect the left one first.
    if (m_kind == kRegion && m_regionKind != kIntegral) {
        graph->MaximumPoint(lo, hi, out[0]);
        graph->MinimumPoint(lo, hi, out[1]);
        if (out[0].x > out[1].x)
            std::swap(out[0], out[1]);
    }
    return true;
}

// Samples of piece k, or null with a count of 0 when there is no graph, no such piece or no
// points. A count above 0 therefore proves the pointer usable, which callers rely on.
const Ccmplx* CRegion::PieceSamples(CProgMulPol* graph, int k, int* count)
{
    *count = 0;
    if (graph == nullptr || k < 0 || k >= graph->GetCompoCount())
        return nullptr;
    int closed = 0;
    const Ccmplx* pts = graph->GetCompoPoints(k, count, &closed);
    if (pts == nullptr)
        *count = 0;
    return pts;
}

// Turns a bound into a piece and a sample index. With samples at x = 0, 1, 2, 3, a lower bound of
// 0.5 gives index 1 and an upper bound of 2.6 gives index 2. Bounds 1.2 and 1.6 give 2 and 1:
// crossed indexes mean that no sample lies between them.
void CRegion::LocateBound(CProgMulPol* graph, const Ccmplx& p, int& index, int& piece, bool lower) const
{
    const int k = graph->FindInterval(p.x);
    const int last = std::max(0, graph->GetIntervalCount() - 1);
    int count = 0;
    if (k >= 0) {
        piece = k;
        const Ccmplx* pts = PieceSamples(graph, k, &count);
        index = 0;
        if (pts == nullptr || count == 0)
            return;
        if (lower) {
            // The fallback when every sample lies left of the bound.
            index = count - 1;
            for (int i = 0; i < count; ++i)
                if (pts[i].x >= p.x) {
                    index = i;
                    break;
                }
        } else {
            index = 0;
            for (int i = count - 1; i >= 0; --i)
                if (pts[i].x <= p.x) {
                    index = i;
                    break;
                }
        }
        return;
    }
    // These codes put the bound at the start of the first piece, and -2 puts it at the end of the
    // last one.
    if (k == -1 || k == -3) {
        piece = 0;
        index = 0;
        return;
    }
    if (k == -2) {
        piece = last;
        PieceSamples(graph, last, &count);
        index = std::max(0, count - 1);
        return;
    }
    // The remaining codes number a gap: -1000002 gives gap 2, between pieces 2 and 3. A lower
    // bound there moves on to the start of piece 3, an upper bound back to the end of piece 2.
    const int gap = -1000000 - k;
    if (lower) {
        piece = gap + 1;
        index = 0;
    } else {
        piece = gap;
        PieceSamples(graph, gap, &count);
        index = std::max(0, count - 1);
    }
}

// Forces the stored pieces and indexes into the graph's present samples, with the last piece not
// before the first. GetArea needs this too, because its indexes date from the last rebuild or from
// an archive. False when there are no pieces or either end piece is empty.
bool CRegion::HoldIndexesToGraph(CProgMulPol* graph)
{
    const int pieces = graph->GetCompoCount();
    if (pieces < 1)
        return false;
    m_firstPiece = std::clamp(m_firstPiece, 0, pieces - 1);
    m_lastPiece = std::clamp(m_lastPiece, m_firstPiece, pieces - 1);
    int count = 0;
    PieceSamples(graph, m_firstPiece, &count);
    if (count < 1)
        return false;
    m_firstIndex = std::clamp(m_firstIndex, 0, count - 1);
    PieceSamples(graph, m_lastPiece, &count);
    if (count < 1)
        return false;
    m_lastIndex = std::clamp(m_lastIndex, 0, count - 1);
    return true;
}

// The corner on the axis that belongs to p: (3, 2) gives (3, 0) for the integral, and (0, 2) for
// the inverse, which is bounded by the y axis.
Ccmplx CRegion::Foot(const Ccmplx& p) const
{
    return m_regionKind == kIntegral || m_regionKind < 0 ? Ccmplx(p.x, 0) : Ccmplx(0, p.y);
}

// Needs the first four vertices in place, since it compares the end samples with bound points 3
// and 0. The state is raised but not lowered here, so BuildFromGraph also tests for crossed
// indexes.
int CRegion::UpdateState(CProgMulPol* graph)
{
    int count = 0;
    const Ccmplx* first = PieceSamples(graph, m_firstPiece, &count);
    if (first == nullptr || m_firstIndex >= count)
        return m_state;
    const Ccmplx s = first[m_firstIndex];
    const Ccmplx* last = PieceSamples(graph, m_lastPiece, &count);
    if (last == nullptr || m_lastIndex >= count)
        return m_state;
    const Ccmplx e = last[m_lastIndex];
    if (m_count >= 4 && e.x > m_pts[3].x && s.x < m_pts[0].x && s.x <= e.x)
        m_state = 2;
    return m_state;
}

bool CRegion::ResizeVertices(int n)
{
    if (n < 1)
        return false;
    // Reserve takes the number of points to add to m_count, not a total, and 0 from it means
    // failure; the count is then left alone.
    if (n > m_capacity && Reserve(n - m_count) == 0)
        return false;
    m_count = n;
    return true;
}

void CRegion::SizeForGraph(CProgMulPol* graph)
{
    int total = 0;
    for (int k = 0; k < graph->GetCompoCount(); ++k) {
        int count = 0;
        PieceSamples(graph, k, &count);
        total += count;
    }
    // Enough for the longest outline: four corners, every sample, and two feet for each gap
    // crossed. Two pieces of 100 samples give 208, where 206 can be used.
    const int room = 4 * std::max(1, graph->GetIntervalCount()) + total;
    if (room > m_capacity)
        Reserve(room - m_count);
}

// Vertex 0 is the right bound point, 1 its foot, 2 the left foot, 3 the left bound point; the
// samples follow from left to right, and the closing side returns to vertex 0. GetArea,
// UpdateState and the grips depend on this order.
void CRegion::BuildFromGraph(CProgMulPol* graph, const Ccmplx bounds[2])
{
    const Ccmplx& p0 = bounds[0];
    const Ccmplx& p1 = bounds[1];
    if (!ResizeVertices(4))
        return;
    m_pts[0] = p1;
    m_pts[1] = Foot(p1);
    m_pts[2] = Foot(p0);
    m_pts[3] = p0;
    int count = 0;
    const Ccmplx* first = PieceSamples(graph, m_firstPiece, &count);
    if (m_firstPiece == m_lastPiece) {
        // With no sample between the bounds the four corners are the whole figure, a trapezium.
        if (UpdateState(graph) < 1 || m_lastIndex < m_firstIndex)
            return;
        // Both end samples are included: indexes 2 to 5 are 4 samples, so n = 8 and they fill
        // vertices 4 to 7.
        const int n = m_lastIndex - m_firstIndex + 5;
        if (!ResizeVertices(n))
            return;
        for (int i = 0; i + 4 < n; ++i)
            m_pts[4 + i] = first[m_firstIndex + i];
        return;
    }
    UpdateState(graph);
    // Room for every sample at once: growing one block at a time made each
    // update copy the outline again for every block of samples. Room for one
    // point less than needed leaves the last block to the appends, so the
    // room kept (and stored) is what growing by blocks gives.
    long long needed = 4 + std::max(count - m_firstIndex, 0);
    for (int k = m_firstPiece + 1; k <= m_lastPiece; ++k) {
        int pieceCount = 0;
        // Each further piece costs its samples and the two feet that lead across the gap.
        if (PieceSamples(graph, k, &pieceCount) != nullptr && pieceCount > 0)
            needed += 2 + (k == m_lastPiece ? std::min(m_lastIndex + 1, pieceCount) : pieceCount);
    }
    if (needed - 1 > m_capacity && needed - 1 - m_count <= INT_MAX)
        Reserve(static_cast<int>(needed - 1 - m_count));
    int n = 4;
    // Keeps m_count equal to n, so that Reserve(1) asks for room for exactly the next point. When
    // memory runs out the point is dropped and n stays, leaving no hole in the outline.
    const auto append = [this, &n](const Ccmplx& p) {
        if (n + 1 > m_capacity && Reserve(1) == 0)
            return;
        m_count = n + 1;
        m_pts[n++] = p;
    };
    for (int i = m_firstIndex; i < count; ++i)
        append(first[i]);
    for (int k = m_firstPiece + 1; k <= m_lastPiece; ++k) {
        int pieceCount = 0;
        const Ccmplx* pts = PieceSamples(graph, k, &pieceCount);
        if (pts == nullptr || pieceCount == 0)
            continue;
        // Across a gap the outline goes down to the axis and up again at the next piece: from a
        // piece ending at x = 1 to one starting at x = 2 it passes (1, 0) and (2, 0), enclosing
        // nothing between.
        append(Foot(m_pts[n - 1]));
        append(Foot(pts[0]));
        const int end = k == m_lastPiece ? std::min(m_lastIndex + 1, pieceCount) : pieceCount;
        for (int i = 0; i < end; ++i)
            append(pts[i]);
    }
    m_count = n;
}

double CRegion::GetArea()
{
    if (m_scheme != nullptr)
        m_record = m_scheme->GetRecord(this);
    if (m_count < 4 || m_pts == nullptr)
        return 0.0;
    CProgMulPol* graph = GetGraph();
    if (m_firstPiece == m_lastPiece || graph == nullptr) {
        // The base version has to be named: the plain call would find the one above, which calls
        // GetArea again without end.
        if (m_regionKind == kIntegralInverse)
            return m_sign * std::fabs(CShapeObj::GetSignedArea());
        double area = m_state >= 1 ? AreaUnderPolyline(m_pts + 3, m_count - 3) : 0.0;
        const Ccmplx& last = m_pts[m_count - 1];
        const Ccmplx& p1 = m_pts[0];
        // The polyline stops at the last vertex, so the strip from there to the right bound is
        // added as a trapezium. With p0 = (0, 2), p1 = (3, 4) and no samples it is the whole area,
        // (2 + 4) / 2 * 3 = 9, or -9 when the bounds were given in reverse.
        area += (last.y + p1.y) / 2 * (p1.x - last.x);
        return m_sign * area;
    }
    if (!HoldIndexesToGraph(graph))
        return 0.0;
    int count = 0;
    const Ccmplx* first = PieceSamples(graph, m_firstPiece, &count);
    // Success above means both end pieces have samples, so the pointers can be read without a
    // test. The first piece counts from its first index, the middle ones in full, the last up to
    // its last index; gaps add nothing.
    double area = AreaUnderPolyline(first + m_firstIndex, count - m_firstIndex);
    const Ccmplx s = first[m_firstIndex];
    for (int k = m_firstPiece + 1; k < m_lastPiece; ++k) {
        const Ccmplx* pts = PieceSamples(graph, k, &count);
        area += AreaUnderPolyline(pts, count);
    }
    const Ccmplx* last = PieceSamples(graph, m_lastPiece, &count);
    area += AreaUnderPolyline(last, m_lastIndex + 1);
    const Ccmplx e = last[m_lastIndex];
    const Ccmplx& p0 = m_pts[3];
    const Ccmplx& p1 = m_pts[0];
    // The bounds usually fall between samples, so the slivers from p0 to the first sample and from
    // the last sample to p1 are added as trapezia.
    area += (p0.y + s.y) / 2 * (s.x - p0.x);
    area += (e.y + p1.y) / 2 * (p1.x - e.x);
    return m_sign * area;
}

// --- Partitions ---------------------------------------------------------------------------

bool CPartition::IsStripRule(int rule)
{
    switch (rule) {
    case kMaximum:
    case kMinimum:
    case kLeft:
    case kRight:
    case kRandom:
    case kMiddle:
    case kDifference:
        return true;
    default:
        return false;
    }
}

void CPartition::Serialize(CArchive& ar)
{
    CRegion::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_stripCount << m_snapVertices << m_drawStripLines;
        return;
    }
    ar >> m_stripCount >> m_snapVertices;
    m_snapVertices = m_snapVertices != 0 ? 1 : 0;
    // The default for archives that do not hold the flag; it also clears what the object held
    // before loading.
    m_drawStripLines = 0;
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithStripLines) {
        ar >> m_drawStripLines;
        m_drawStripLines = m_drawStripLines != 0 ? 1 : 0;
    }
}

CMyObj* CPartition::Clone() const { return new (std::nothrow) CPartition(*this); }

double CPartition::DistanceToOutline(const Ccmplx& p, int* segment, int* component)
{
    return CShapeObj::DistanceToOutline(p, segment, component);
}

void CPartition::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    // Skips CRegion's version, which would write an ObjectParameters statement of its own before
    // this one.
    CPolyClos::WriteCode(writer, name, text);
    text.AppendFormat("  ObjectParameters( %s, %d, %d );\r\n", GetKindNameOrNotFound(m_regionKind).GetString(),
                      static_cast<int>(m_snapVertices), static_cast<int>(m_drawStripLines));
}

int CPartition::SnapToVertex(Ccmplx& p, int /*flag*/)
{
    return m_snapVertices != 0 ? SnapToListedPoint(p, m_pts, m_count) : -1;
}

void CPartition::SetParameters(CVec<CVnt>& values)
{
    // The values are rule, snapping, strip lines and strip count. A first value that is no strip
    // rule discards the whole list; missing later values leave their members as they are.
    if (values.IsEmpty() || !IsStripRule(values[0].GetInt()))
        return;
    m_regionKind = values[0].GetInt();
    if (values.GetCount() > 1)
        m_snapVertices = values[1].GetInt() != 0 ? 1 : 0;
    if (values.GetCount() > 2)
        m_drawStripLines = values[2].GetInt() != 0 ? 1 : 0;
    if (values.GetCount() > 3) {
        const int n = values[3].GetInt();
        if (n >= 1 && n <= kMostStrips)
            m_stripCount = n;
    }
}

void CPartition::Rebuild()
{
    if (m_record == nullptr || m_record->m_masters.GetCount() < 4 || !IsStripRule(m_regionKind))
        return;
    POSITION pos = m_record->m_masters.GetHeadPosition();
    CMyObj* lower = m_record->m_masters.GetNext(pos);
    auto* graph = dynamic_cast<CProgMulPol*>(m_record->m_masters.GetNext(pos));
    CMyObj* upper = m_record->m_masters.GetNext(pos);
    CMyObj* number = m_record->m_masters.GetNext(pos);
    double n = 0.0;
    // Tested before the conversion, so a huge number cannot overflow the int. A fraction is cut
    // off: 7.9 gives 7 strips, and 0.5 is refused.
    if (!AbscissaOf(number, n) || !(n >= 1) || n > kMostStrips)
        return;
    m_stripCount = static_cast<int>(n);
    RebuildFrom(lower, graph, upper);
}

void CPartition::SizeForGraph(CProgMulPol* graph)
{
    const int strips = m_regionKind == kDifference ? 4 * m_stripCount - 2 : 2 * m_stripCount;
    // Each strip takes two vertices, and one divided by a gap takes two more; 10 strips on one
    // interval reserve 2 + 20 + 4 = 26. This is an estimate, and BuildStrips asks for more when it
    // falls short.
    const int room = 2 * std::max(1, graph->GetIntervalCount()) + strips + 4;
    if (room > m_capacity)
        Reserve(room - m_count);
}

void CPartition::BuildFromGraph(CProgMulPol* graph, const Ccmplx bounds[2])
{
    if (m_regionKind == kDifference) {
        // The lower sums run from left to right and the upper sums are reversed behind them, so
        // the polygon goes out along one staircase and back along the other. With 2 undivided
        // strips these are vertices 0 to 3 and 4 to 7.
        const int next = BuildStrips(graph, bounds, kMinimum, 0);
        const int end = BuildStrips(graph, bounds, kMaximum, next);
        if (end > next)
            ReversePoints(m_pts + next, end - next);
        return;
    }
    if (!ResizeVertices(2))
        return;
    // The base on the axis, right end first; the strips then start at vertex 2 above the left end.
    // GetArea and Draw count their pairs from there.
    m_pts[0] = Ccmplx(bounds[1].x, 0);
    m_pts[1] = Ccmplx(bounds[0].x, 0);
    BuildStrips(graph, bounds, m_regionKind, 2);
}

namespace {

// The default branch serves kMiddle. kDifference does not arrive here, because its builder asks
// for kMinimum and kMaximum separately.
void RegionStripHeight(CProgMulPol* graph, int rule, double a, double b, double& h)
{
    switch (rule) {
    case kMaximum: graph->MaxOnInterval(a, b, h); break;
    case kMinimum: graph->MinOnInterval(a, b, h); break;
    case kLeft: graph->ValueAtLeft(a, b, h); break;
    case kRight: graph->ValueAtRight(a, b, h); break;
    case kRandom: graph->ValueAtRandom(a, b, h); break;
    default: graph->ValueAtMidpoint(a, b, h); break;
    }
}

} // namespace

// Writes the strips as pairs of equal height from vertex first on, cuts m_count to the end and
// returns that index, which is where a second staircase can start.
int CPartition::BuildStrips(CProgMulPol* graph, const Ccmplx bounds[2], int rule, int first)
{
    int n = first;
    if (m_stripCount < 1)
        return n;
    const auto put = [this, &n](const Ccmplx& p) {
        if (n + 1 > m_capacity && Reserve(n + 1 - m_count) == 0)
            return;
        if (n + 1 > m_count)
            m_count = n + 1;
        m_pts[n++] = p;
    };
    const double w = (bounds[1].x - bounds[0].x) / m_stripCount;
    int piece = m_firstPiece;
    double a = bounds[0].x;
    for (int strip = 0; strip < m_stripCount; ++strip) {
        // Ends are computed from the left bound rather than summed up, and the last is the bound
        // itself, so rounding cannot leave a sliver.
        const double planned = strip + 1 == m_stripCount ? bounds[1].x : bounds[0].x + (strip + 1) * w;
        double b = planned;
        // A strip that starts in a gap starts at the next piece.
        int pieceCount = 0;
        // A strip lying wholly in the gap shrinks to its right end: for 1 to 2 with the next piece
        // at 3, a = b = 2, which adds two vertices but no area.
        if (const Ccmplx* pts = PieceSamples(graph, piece, &pieceCount); pts != nullptr && pieceCount > 0 && a < pts[0].x)
            a = std::min(pts[0].x, b);
        for (;;) {
            // Shortens b to the end of the piece if it lies beyond. A strip from 1 to 4 over a
            // piece ending at 2 and another starting at 3 gives rectangles over about 1 to 2 and 3
            // to 4, each with its own height.
            const bool clamped = graph->ClampToComponentEnd(piece, b, kPieceEndMargin);
            double h = 0.0;
            RegionStripHeight(graph, rule, a, b, h);
            put(Ccmplx(a, h));
            put(Ccmplx(b, h));
            if (!clamped)
                break;
            // The strip goes on over the next piece, from its first sample.
            ++piece;
            int count = 0;
            const Ccmplx* pts = PieceSamples(graph, piece, &count);
            // With no further piece the whole staircase ends here. When the next piece starts past
            // this strip, only the strip ends, and piece stays advanced for the strips that
            // follow.
            if (pts == nullptr || count == 0 || pts[0].x >= planned) {
                if (pts == nullptr || count == 0) {
                    m_count = n;
                    return n;
                }
                break;
            }
            a = pts[0].x;
            b = planned;
        }
        // Not b, which may have been cut back at the end of a piece.
        a = planned;
    }
    m_count = n;
    return n;
}

double CPartition::GetArea()
{
    if (m_pts == nullptr || m_count < 2)
        return 0.0;
    if (m_regionKind == kDifference)
        return m_sign * std::fabs(CShapeObj::GetSignedArea());
    double sum = 0.0;
    // Vertices k and k + 1 are the top of one rectangle; the step to the next pair is vertical.
    // Tops (0, 3), (1, 3), (1, 5), (2, 5) give 3 + 5 = 8, and heights below the axis count as
    // negative.
    for (int k = 2; k + 1 < m_count; k += 2)
        sum += (m_pts[k + 1].x - m_pts[k].x) * m_pts[k].y;
    return m_sign * sum;
}

void CPartition::Draw(CDC* dc)
{
    CPolyClos::Draw(dc);
    // The difference figure has no base on the axis, so there is nothing to draw its lines down
    // to.
    if (m_drawStripLines == 0 || m_regionKind == kDifference || m_pts == nullptr)
        return;
    double pixels3 = 0.0;
    PixelsToWorldLength(3, &pixels3);
    double lastX = 0.0;
    // Odd vertices from 3 are right ends of rectangles. The last one is left out, since the
    // outline closes that side itself.
    for (int i = 3; i < m_count - 1; i += 2) {
        const double x = m_pts[i].x;
        if (i != 3 && !(std::fabs(x - lastX) > pixels3))
            continue;
        dc->MoveTo(WorldToDevicePoint(m_pts[i]));
        dc->LineTo(WorldToDevicePoint(Ccmplx(x, 0)));
        lastX = x;
    }
}
