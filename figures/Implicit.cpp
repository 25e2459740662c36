/*
 * Traces the curve on which a value is 0 by moving a point object, recomputing the value and
 * following its sign changes. A trace runs PrepareSteps, PrepareTrace to bind the two objects,
 * TraceColumn, and finally RestorePoint. TraceColumn alternates between FindNextStart and
 * TraceFrom, which grows a branch in m_forward and m_backward, joins them into a component and
 * then works through the ends where stepping failed. m_nextCompo and m_branchesLeft carry over
 * between branches and are reset for each trace. Finished components steer the search too, since
 * NotNearTraced rejects roots close to them.
 */
#include "figures/Implicit.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxRect.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/HigherClasses.h"
#include "objects/KindTests.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "core/Cmplx.h"
#include "platform/StringIds.h"
#include "platform/WaitCursor.h"

IMPLEMENT_SERIAL(CImplicit, CMultiPoly, 0)

double CImplicit::s_hTangential = 0.2;
// Side of the square in which a second point is sought, and the bracket width across the curve
// with which each direction starts.
double CImplicit::s_dSearchWidth = 0.7;
// A tolerance on the value itself, not on a distance.
double CImplicit::s_binSearchError = 0.0001;
int CImplicit::s_nRepeat = 20;
int CImplicit::s_nPixelsHorizontal = 20;
int CImplicit::s_nPixelsVertical = 2;
// Tries per tangential step, each half as wide as the last: from 0.7, the eighth is 0.7/128 wide,
// about 0.0055.
int CImplicit::s_onFailRepeat = 8;
int CImplicit::s_initialNPoints = 32;
int CImplicit::s_nrOfChords = 20;
int CImplicit::s_simpleCalc = 1;

namespace {

// Share of the way from the circle's centre at which a branch's inner
// point is sought.
constexpr double kInnerShare = 0.66666;

} // namespace

// m_point and m_value stay null in the copy, so PrepareTrace must run on it before anything is
// evaluated.
CImplicit::CImplicit(const CImplicit& src)
    : CMultiPoly(src), hTangential(src.hTangential), dSearchWidth(src.dSearchWidth), bSimleCalc(src.bSimleCalc),
      bUpdate(src.bUpdate), nRepeat(src.nRepeat), nPixelsHorizontal(src.nPixelsHorizontal),
      nPixelsVertical(src.nPixelsVertical), onFailRepeat(src.onFailRepeat), initialNPoints(src.initialNPoints),
      nrOfChords(src.nrOfChords), binSearchError(src.binSearchError), startPosition(src.startPosition),
      m_clipTopLeft(src.m_clipTopLeft), m_clipBottomRight(src.m_clipBottomRight)
{
}

CMyObj* CImplicit::Clone() const { return new (std::nothrow) CImplicit(*this); }

void CImplicit::SetAllPoints(const Ccmplx& p)
{
    m_kind = kImplicit;
    m_a = m_b = p;
    hTangential = s_hTangential;
    dSearchWidth = s_dSearchWidth;
    binSearchError = s_binSearchError;
    nRepeat = s_nRepeat;
    nPixelsHorizontal = s_nPixelsHorizontal;
    nPixelsVertical = s_nPixelsVertical;
    onFailRepeat = s_onFailRepeat;
    initialNPoints = s_initialNPoints;
    nrOfChords = s_nrOfChords;
    bSimleCalc = s_simpleCalc;
    bUpdate = 0;
    m_point = m_value = nullptr;
    startPosition = Ccmplx(0.0, 0.0);
    m_clipTopLeft = s_worldCorner1;
    m_clipBottomRight = s_worldCorner2;
}

// --- Operations ---------------------------------------------------------------------------------

void CImplicit::PrepareSteps()
{
    // The returned pointer is read at once, because both calls share w.
    double w = 0;
    m_stepH = Ccmplx(*PixelsToWorldLength(nPixelsHorizontal, &w), 0.0);
    m_stepV = Ccmplx(0.0, *PixelsToWorldLength(nPixelsVertical, &w));
    // Multiplying by m_omega turns a radius by one chord, 18 degrees for 20 chords. A count of
    // zero gives no turn instead of a division by zero.
    const double angle = nrOfChords != 0 ? kTwoPi / nrOfChords : 0.0;
    m_omega = Ccmplx(std::cos(angle), std::sin(angle));
}

bool CImplicit::PrepareTrace()
{
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr || record->m_masters.GetCount() < 2)
        return false;
    // The order of the masters matters: first the point to move, then the value. The chain between
    // them has to be built before Value can run it.
    m_point = record->m_masters.GetHead();
    m_value = record->m_masters.GetAt(record->m_masters.FindIndex(1));
    if (m_point == nullptr || m_value == nullptr)
        return false;
    m_value->BuildUpdateChain(m_point);
    GetValueObjectReal(m_value);
    startPosition = m_point->GetPoint(0, 0);
    return true;
}

void CImplicit::ResetTrace()
{
    // Components are emptied, not removed, so that NextTraceCompo can refill them from the first
    // one on. Those the new trace does not reach stay at 0 points.
    for (int i = 0; i < GetCompoCount(); ++i) {
        Compo* c = GetCompo(i);
        c->m_count = 0;
        c->m_closed = 0;
    }
    m_pendingEnds.clear();
}

void CImplicit::RestorePoint()
{
    if (m_point == nullptr || m_value == nullptr)
        return;
    // Evaluation leaves the point wherever it was last tested. Running the chain once more brings
    // the value back in line with the restored point.
    m_point->SetPoint(0, startPosition);
    m_value->RunUpdateChain();
}

bool CImplicit::TraceFromPoint(const Ccmplx& p)
{
    PrepareSteps();
    if (bSimleCalc == 0)
        return TraceAll(p);
    m_nextCompo = 0;
    m_branchesLeft = kMaxBranches;
    if (!PrepareTrace())
        return false;
    const bool traced = TraceColumn(p);
    RestorePoint();
    return traced;
}

void CImplicit::Recompute()
{
    // This curve's own step values, whatever curve was traced last.
    PrepareSteps();
    // Done before the binding is tried, so a curve without a usable record ends up empty and does
    // not keep its old branches.
    ResetTrace();
    if (bSimleCalc == 0) {
        // The argument is passed by reference and PrepareTrace rewrites startPosition, so the
        // sweep begins at the column where the point stands now.
        TraceAll(startPosition);
        return;
    }
    m_nextCompo = 0;
    m_branchesLeft = kMaxBranches;
    if (!PrepareTrace())
        return;
    TraceColumn(startPosition);
    RestorePoint();
}

void CImplicit::RecomputeIfUpdate()
{
    if (bUpdate != 0)
        Recompute();
}

bool CImplicit::Retrace()
{
    PrepareSteps();
    ResetTrace();
    return TraceAll(startPosition);
}

// Together with ToggleSimple this keeps one rule: recomputing on update goes with the simple
// calculation, never with a sweep of the whole box.
void CImplicit::ToggleUpdate()
{
    bUpdate = bUpdate != 0 ? 0 : 1;
    if (bUpdate != 0)
        bSimleCalc = 1;
}

bool CImplicit::ToggleSimple()
{
    bSimleCalc = bSimleCalc != 0 ? 0 : 1;
    if (bSimleCalc == 0)
        bUpdate = 0;
    return bSimleCalc != 0;
}

void CImplicit::SetClipBox(CMyObj* obj)
{
    if (obj == nullptr)
        return;
    // The first corner holds the smallest x and the largest y, as the loops in FindNextStart and
    // TraceAll expect. Corners (5, 1) and (2, 7) give (2, 7) and (5, 1).
    m_clipTopLeft = Ccmplx(std::min(obj->m_a.x, obj->m_b.x), std::max(obj->m_a.y, obj->m_b.y));
    m_clipBottomRight = Ccmplx(std::max(obj->m_a.x, obj->m_b.x), std::min(obj->m_a.y, obj->m_b.y));
}

void CImplicit::RemoveCompoAt(const Ccmplx& p)
{
    if (HasDependents(this))
        return;
    int segment = 1;
    int component = -1;
    DistanceToOutline(p, &segment, &component);
    if (Compo* c = GetCompo(component))
        RemoveCompo(c);
}

void CImplicit::DeleteIfEmpty()
{
    // Emptied components count here as well, so a curve that merely has no traced points stays.
    if (GetCompoCount() > 0 || HasDependents(this) || m_doc == nullptr)
        return;
    if (m_scheme != nullptr)
        m_scheme->RemoveMember(this);
    else
        m_doc->DeleteObject(this);
}

int CImplicit::CountTracedCompos() const
{
    int n = 0;
    for (int i = 0; i < GetCompoCount(); ++i)
        if (GetCompo(i)->m_count > 0)
            ++n;
    return n;
}

// --- Values -------------------------------------------------------------------------------------

int CImplicit::Repeats(int n) const { return std::min(n, kMaxIterations); }

double CImplicit::Value(const Ccmplx& p)
{
    // Needs the binding made by PrepareTrace, and leaves the point at p until RestorePoint.
    m_point->SetPoint(0, p);
    m_value->RunUpdateChain();
    return GetValueObjectReal(m_value);
}

int CImplicit::SignOf(double f) const
{
    if (std::fabs(f) < binSearchError)
        return 0;
    // A value that cannot be computed counts as positive: no root there.
    return f < 0 ? -1 : 1;
}

int CImplicit::EvalSign(const Ccmplx& p) { return SignOf(Value(p)); }

bool CImplicit::Bisect(const Ccmplx& a0, const Ccmplx& b0, Ccmplx& out)
{
    Ccmplx a = a0, b = b0;
    const int sa = EvalSign(a);
    const int sb = EvalSign(b);
    // Equal signs show no crossing between the ends. An end with sign 0 passes, as the product is
    // then 0.
    if (sa * sb > 0 || nRepeat < 1)
        return false;
    // Success needs a midpoint value within the tolerance, so a sign change across a pole fails.
    // For a value of x - 0.25 between 0 and 1, the midpoint 0.5 gives 0.25 and replaces b; the
    // next midpoint, 0.25, gives 0 and is returned.
    for (int k = 0; k < Repeats(nRepeat); ++k) {
        const Ccmplx m = 0.5 * (a + b);
        const double f = Value(m);
        if (std::fabs(f) < binSearchError) {
            out = m;
            return true;
        }
        if ((sa == 1 && f >= 0) || (sa == -1 && f < 0))
            a = m;
        else
            b = m;
    }
    return false;
}

// --- Branches -----------------------------------------------------------------------------------

bool CImplicit::FindStartPoint(Ccmplx& out, const Ccmplx& p)
{
    // Tries the four sides of a square centred on p; the first root found gives the branch its
    // initial direction. With p = (0, 0) and d = 0.7 the corners lie at plus and minus 0.35.
    const double d = dSearchWidth;
    const Ccmplx q0 = p - (d / 2) * Ccmplx(1.0, 1.0);
    const Ccmplx q1 = q0 + Ccmplx(d, 0.0);
    const Ccmplx q2 = 2.0 * p - q0;
    const Ccmplx q3 = 2.0 * p - q1;
    return Bisect(q0, q1, out) || Bisect(q1, q2, out) || Bisect(q2, q3, out) || Bisect(q3, q0, out);
}

bool CImplicit::StepTangential(const Ccmplx& prev, const Ccmplx& cur, double& h, Ccmplx& out)
{
    const Ccmplx t = prev.UnitDirection(cur);
    const Ccmplx nu = 0.5 * (Ccmplx(0.0, 1.0) * t);
    // Predicts a point hTangential ahead, then bisects across the curve there. Two crossings
    // within the bracket give equal ends, which a narrower one may separate. h belongs to the
    // caller, so the reduced width also holds for the later steps in this direction.
    const Ccmplx a = cur + hTangential * t;
    for (int k = 0; k < Repeats(onFailRepeat); ++k) {
        if (Bisect(a - h * nu, a + h * nu, out))
            return true;
        h /= 2;
    }
    return false;
}

bool CImplicit::StepChord(const Ccmplx& prev, const Ccmplx& cur, Ccmplx& out)
{
    if (MaxNorm(prev, cur) < hTangential / 5)
        return false;
    const Ccmplx c = cur + 0.5 * (cur - prev);
    // cur lies on the circle round c, half a step ahead. Starting one chord away from it and
    // stopping one chord short of it keeps the known crossing at cur out of the count.
    Ccmplx r = (cur - c) * m_omega;
    int s = EvalSign(c + r);
    bool found = false;
    Ccmplx crossing;
    const int chords = std::min(nrOfChords, kMaxChords);
    for (int k = 1; k <= chords - 2; ++k) {
        r = r * m_omega;
        const int s2 = EvalSign(c + r);
        if (s2 * s < 0) {
            // A second crossing leaves the way on ambiguous; failing here makes the caller record
            // a pending end, which FindBranchesOnCircle examines later.
            if (found)
                return false;
            found = true;
            s = s2;
            crossing = r;
        }
    }
    if (!found)
        return false;
    return Bisect(c + crossing / m_omega, c + crossing, out);
}

bool CImplicit::TraceDirection(const Ccmplx& a, const Ccmplx& b, Compo& work, EndRecord& end)
{
    Ccmplx prev = a, cur = b;
    double h = dSearchWidth;
    end = EndRecord();
    while (work.m_count < kMaxBranchPoints) {
        Ccmplx n;
        if (!StepTangential(prev, cur, h, n) && !StepChord(prev, cur, n)) {
            end.reason = 3;
            end.pending = true;
            end.previous = prev;
            end.current = cur;
            break;
        }
        if (!IsInsideRect(n, m_clipTopLeft, m_clipBottomRight)) {
            end.reason = 2;
            break;
        }
        int segment = 0;
        // The branch is closed when it returns to its origin a or comes close to its first five
        // points. The second test waits for more than 10 points, because a young branch is still
        // near its own beginning. The closing point itself is not added.
        if (n.Distance(a) <= hTangential / 2 ||
            (work.m_count > 10 &&
             NearestPolylineSegment(n, work.m_points, 5, false, &segment) < hTangential / 6)) {
            end.reason = 1;
            work.m_closed = 1;
            break;
        }
        work.Add(n);
        ExtendTopLeft(n, m_a);
        ExtendBottomRight(n, m_b);
        prev = cur;
        cur = n;
    }
    return work.m_count > 0;
}

Compo* CImplicit::NextTraceCompo()
{
    // Slots left by an earlier trace are reused in order before new ones are appended.
    if (m_nextCompo < GetCompoCount())
        return GetCompo(m_nextCompo++);
    auto* c = new (std::nothrow) Compo();
    if (c == nullptr) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return nullptr;
    }
    c->Reserve(std::clamp(s_initialNPoints, 1, kMaxBranchPoints));
    c->m_count = 0;
    AddCompo(c);
    ++m_nextCompo;
    return c;
}

void CImplicit::FlushWorkCompos()
{
    Compo* c = NextTraceCompo();
    if (c == nullptr)
        return;
    c->m_count = 0;
    // The backward points run away from the start, so they go in reversed: backward b1, b2 and
    // forward s, r, f1 become b2, b1, s, r, f1.
    for (int i = m_backward.m_count - 1; i >= 0; --i)
        c->Add(m_backward.m_points[i]);
    for (int i = 0; i < m_forward.m_count; ++i)
        c->Add(m_forward.m_points[i]);
    c->m_closed = m_forward.m_closed;
}

bool CImplicit::TraceFrom(const Ccmplx& s)
{
    Ccmplx r;
    if (!FindStartPoint(r, s))
        return false;
    if (GetCompoCount() == 0)
        m_a = m_b = s;
    m_forward.m_count = 0;
    m_forward.m_closed = 0;
    m_backward.m_count = 0;
    m_backward.m_closed = 0;
    m_forward.Add(s);
    m_forward.Add(r);
    EndRecord end1, end2;
    TraceDirection(s, r, m_forward, end1);
    // A loop closed by the forward run is already complete; going backward would trace it twice.
    if (end1.reason != 1)
        TraceDirection(r, s, m_backward, end2);
    FlushWorkCompos();
    --m_branchesLeft;
    std::vector<EndRecord> queue;
    if (end1.pending)
        queue.push_back(end1);
    if (end2.pending)
        queue.push_back(end2);
    ResolvePendingEnds(queue);
    return true;
}

void CImplicit::ResolvePendingEnds(std::vector<EndRecord>& queue)
{
    // TraceFromPair may append to the queue during this loop, hence the index and the copy of the
    // entry: growth can move the elements. The branch budget bounds the work.
    for (size_t i = 0; i < queue.size() && m_branchesLeft > 0; ++i) {
        const EndRecord end = queue[i];
        // The circle's radius is one full step, with the stuck point halfway out: previous (0, 0)
        // and current (2, 0) give m = (1, 0), d = (3, 0) and radius 2.
        const Ccmplx m = 0.5 * (end.previous + end.current);
        const Ccmplx d = end.current + 0.5 * (end.current - end.previous);
        m_backward.m_count = 0;
        m_forward.m_closed = 0;
        m_branchPairs.RemoveAll();
        FindBranchesOnCircle(m, d);
        const CVec<Ccmplx> pairs = m_branchPairs;
        for (int k = 0; k + 1 < pairs.GetCount() && m_branchesLeft > 0; k += 2)
            TraceFromPair(pairs[k], pairs[k + 1], queue);
    }
    m_pendingEnds.clear();
}

void CImplicit::FindBranchesOnCircle(const Ccmplx& m, const Ccmplx& d)
{
    Ccmplx r = (d - m) * m_omega;
    Ccmplx g = m + r;
    int s = EvalSign(g);
    const int chords = std::min(nrOfChords, kMaxChords);
    for (int k = 1; k <= chords - 2; ++k) {
        r = r * m_omega;
        const Ccmplx f = m + r;
        Ccmplx c;
        // CheckStep may change its first argument, so it gets a copy; g is still needed for the
        // inner point.
        Ccmplx previous = g;
        if (CheckStep(previous, f, s, c)) {
            const Ccmplx e = m + kInnerShare * (g - m);
            const Ccmplx e2 = m + kInnerShare * (f - m);
            Ccmplx b;
            // The inner point b only sets the direction in which the branch leaves through c, so
            // the middle of the inner chord will do when no root is found. Pairs are stored flat,
            // b before c.
            if (!Bisect(e, e2, b))
                b = 0.5 * (e + e2);
            m_branchPairs.Add(b);
            m_branchPairs.Add(c);
        }
        g = f;
    }
}

void CImplicit::TraceFromPair(const Ccmplx& b, const Ccmplx& c, std::vector<EndRecord>& queue)
{
    m_forward.m_count = 0;
    m_forward.m_closed = 0;
    m_backward.m_count = 0;
    m_forward.Add(b);
    m_forward.Add(c);
    EndRecord end;
    TraceDirection(b, c, m_forward, end);
    // Fewer than three points means that no step succeeded beyond the two seeds. The branch is
    // dropped together with its pending end, so it cannot queue further searches.
    if (m_forward.m_count < 3)
        return;
    FlushWorkCompos();
    --m_branchesLeft;
    if (end.pending)
        queue.push_back(end);
}

// --- Searching for starts -----------------------------------------------------------------------

bool CImplicit::NotNearTraced(const Ccmplx& p) const
{
    // Sees finished components only, not the branch being built in m_forward. The limit is half a
    // tangential step, 0.1 by default.
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        if (c->m_count < 1 || c->m_points == nullptr)
            continue;
        int segment = 0;
        if (NearestPolylineSegment(p, c->m_points, c->m_count, c->IsClosed(), &segment) < hTangential / 2)
            return false;
    }
    return true;
}

bool CImplicit::CheckStep(Ccmplx& prev, const Ccmplx& cur, int& s, Ccmplx& out)
{
    const int sc = EvalSign(cur);
    // s changes even if the root is then rejected, so the same crossing is not reported again at
    // the next point. A zero leaves s alone: after signs -1 and 0, a following 1 still counts as a
    // crossing.
    if (sc != 0 && sc * s < 0) {
        s = sc;
        if (Bisect(prev, cur, out) && NotNearTraced(out))
            return true;
    } else if (sc == 0 && NotNearTraced(cur)) {
        out = cur;
        return true;
    }
    prev = cur;
    return false;
}

bool CImplicit::FindNextStart(Ccmplx& out, Ccmplx& u, Ccmplx& w)
{
    int su = EvalSign(u);
    int sw = EvalSign(w);
    if (su == 0 && NotNearTraced(u)) {
        out = u;
        return true;
    }
    if (sw == 0 && NotNearTraced(w)) {
        out = w;
        return true;
    }
    // A vertical step that does not move would search for ever.
    if (!(m_stepV.y > 0))
        return false;
    // u climbs and w descends by turns, so roots near the starting height come first. Both belong
    // to the caller, and the next call resumes where this one stopped.
    while (u.y < m_clipTopLeft.y && w.y > m_clipBottomRight.y) {
        Ccmplx previous = u;
        u = u + m_stepV;
        if (CheckStep(previous, u, su, out))
            return true;
        previous = w;
        w = w - m_stepV;
        if (CheckStep(previous, w, sw, out))
            return true;
    }
    return false;
}

bool CImplicit::TraceColumn(const Ccmplx& p)
{
    Ccmplx u = p, w = p;
    bool any = false;
    Ccmplx start;
    while (m_branchesLeft > 0 && FindNextStart(start, u, w)) {
        // Stopping is needed here: if the start was u or w itself and nothing was traced,
        // FindNextStart would return the same point for ever.
        if (!TraceFrom(start))
            break;
        any = true;
    }
    return any;
}

bool CImplicit::TraceAll(const Ccmplx& p)
{
    // A sweep of the whole box evaluates the figure thousands of times and
    // takes no input meanwhile.
    const CWaitCursor wait;
    m_nextCompo = 0;
    m_branchesLeft = kMaxBranches;
    if (!PrepareTrace())
        return false;
    bool any = false;
    const double step = m_stepH.x;
    auto column = [&](double x) {
        // TraceColumn has to stand first; with any in front, the short circuit would skip every
        // column after the first success.
        any = TraceColumn(Ccmplx(x, p.y)) || any;
        DrawObjectToViewDC(this);
    };
    if (!(step > 0)) {
        // Columns that do not move apart: the one through p only.
        column(p.x);
    } else {
        // Columns are placed by multiplication, so rounding does not build up. This loop takes the
        // column through p and those to its right, the next one those to its left.
        for (int k = 0; p.x + k * step < m_clipBottomRight.x; ++k)
            column(p.x + k * step);
        for (int k = -1; p.x + k * step > m_clipTopLeft.x; --k)
            column(p.x + k * step);
    }
    RestorePoint();
    return any;
}
