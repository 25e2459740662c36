/*
 * Plots a function of a user program and analyses it, reaching the program through s_host. The
 * plot arguments give a step count and interval ends; SampleIntervals walks them and gets its
 * points back through EvaluateAt. Extrema, derivatives, strip heights and the refined nearest
 * point run the function again through ValueAt or DistanceAt instead of reading the stored
 * polyline. A program must be bound and its function resolved first, because otherwise EvaluateAt
 * leaves its output as the caller seeded it. m_target and m_nearestPoint are scratch shared by the
 * nearest-point and mean-value searches, so each search overwrites what the other left.
 */
#include "figures/ProgramCurve.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxElementary.h"
#include "figures/Point.h"
#include "platform/Saturating.h"
#include "figures/ProgramCurveHost.h"
#include "objects/DefaultStyles.h"
#include "objects/DrawingBase.h"
#include "objects/HigherClasses.h"
#include "objects/ObjectOfClass.h"
#include "objects/ProgramText.h"
#include "platform/Archive.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/Random.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CProgMulPol, CMultiPoly, 0)
IMPLEMENT_SERIAL(CFunction, CProgMulPol, 0)
IMPLEMENT_SERIAL(CCurve, CProgMulPol, 0)

namespace {

// The joined text is stored from this file version on.
constexpr int kFirstVersionWithJoinedText = 4;
constexpr double kDerivativeStep = 1e-8;
// Larger than the first-derivative step because the second difference is divided by h * h. With
// 1e-8 that divisor would be 1e-16, about the rounding error of values near 1, and noise would
// swamp the result.
constexpr double kSecondDerivativeStep = 1e-5;
// Grid searches stop here however wide a pixel is.
constexpr int kMaxGridDepth = 12;

KVL_HOOK_SLOT(ProgramCurveHost*, s_host, "SetProgramCurveHost", "figures/ProgramCurveHost.h");

// The grid searches stop on parts narrower than this, so a zero, negative or non-finite length is
// replaced by 1e-3. A zero width would leave only the depth limit to end them.
double PixelWidth()
{
    double w = 0;
    PixelsToWorldLength(1, &w);
    return std::isfinite(w) && w > 0 ? w : 1e-3;
}

void WriteValues(CArchive& ar, const CVec<CVnt>& values)
{
    ar << static_cast<int>(values.GetCount());
    for (int i = 0; i < values.GetCount(); ++i)
        ar << values[i];
}

void ReadValues(CArchive& ar, CVec<CVnt>& values)
{
    int n = 0;
    ar >> n;
    // The count is checked before RemoveAll, so a rejected one leaves the old contents of values
    // in place.
    if (n < 0)
        throw CArchiveException(CArchiveException::badIndex, "program curve: a negative value count");
    ar.RequireRemaining(static_cast<std::uint64_t>(n), 2, "program curve values");
    values.RemoveAll();
    for (int i = 0; i < n; ++i) {
        CVnt v;
        ar >> v;
        values.Add(v);
    }
}

// NaN for a value that is no number makes every ordered comparison false, so FindInterval and
// FindGap never match an interval end of that sort.
double RealOf(const CVnt& v)
{
    if (v.GetType() == vntDouble)
        return v.GetDouble();
    if (v.GetType() == vntInt)
        return v.GetInt();
    return std::nan("");
}

// The curve point at t for the sampler.
Ccmplx EvaluateOwner(CMyObj* owner, double t)
{
    // The cast holds because SampleIntervals passes its own this as the owner.
    Ccmplx out;
    static_cast<CProgMulPol*>(owner)->EvaluateAt(t, out);
    return out;
}

} // namespace

void SetProgramCurveHost(ProgramCurveHost* host) { s_host = host; }
ProgramCurveHost* GetProgramCurveHost() { return s_host; }

// --- Construction, copies and the record ------------------------------------------

CProgMulPol::CProgMulPol(const CProgMulPol& src)
    : CMultiPoly(src), m_function(src.m_function), m_plot(src.m_plot), m_functionIndex(src.m_functionIndex),
      m_plotIndex(src.m_plotIndex), m_globals(src.m_globals), m_arguments(src.m_arguments),
      m_nearestParam(src.m_nearestParam), m_nearestPoint(src.m_nearestPoint), m_target(src.m_target)
{
    // m_program is left out of the initialiser list on purpose: it starts null, so Bind retains
    // the program for the copy. Were it copied above, Bind would return early and the destructor
    // would release a reference never taken.
    Bind(src.m_program);
}

CProgMulPol::~CProgMulPol() { Bind(nullptr); }

// Keeps one retained reference per bound curve; binding the same program again changes nothing.
// The new program is retained before the old one is released, and m_program no longer names the
// old one when Release runs.
void CProgMulPol::Bind(CProgram* program)
{
    if (program == m_program)
        return;
    if (s_host != nullptr && program != nullptr)
        s_host->Retain(program);
    CProgram* old = m_program;
    m_program = program;
    if (s_host != nullptr && old != nullptr)
        s_host->Release(old);
}

// The clones are null when the allocation fails, so callers have to test them.
CMyObj* CProgMulPol::Clone() const { return new (std::nothrow) CProgMulPol(*this); }
CMyObj* CFunction::Clone() const { return new (std::nothrow) CFunction(*this); }
CMyObj* CCurve::Clone() const { return new (std::nothrow) CCurve(*this); }

void CProgMulPol::Serialize(CArchive& ar)
{
    CMultiPoly::Serialize(ar);
    if (ar.IsStoring()) {
        // Without a host or program the strings are written empty, which keeps the record's layout
        // the same for the reader.
        CString name, text, joined;
        if (s_host != nullptr && m_program != nullptr)
            s_host->GetTexts(m_program, name, text, joined);
        ar << name << text;
        ar << static_cast<int>(m_functionIndex) << static_cast<int>(m_plotIndex);
        WriteValues(ar, m_globals);
        WriteValues(ar, m_arguments);
        ar << joined;
        return;
    }
    CString name, text, joined;
    int functionIndex = -1, plotIndex = 0;
    ar >> name >> text >> functionIndex >> plotIndex;
    // Both lists are read into locals, so an exception during the read leaves this class's own
    // members unchanged.
    CVec<CVnt> globals, arguments;
    ReadValues(ar, globals);
    ReadValues(ar, arguments);
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithJoinedText)
        ar >> joined;
    m_globals = globals;
    m_arguments = arguments;
    m_functionIndex = functionIndex;
    m_plotIndex = plotIndex;
    // These nodes belong to the program bound before, and ResolveFunction assigns them only on
    // success, so they must be cleared here.
    m_function = nullptr;
    m_plot = nullptr;
    CProgram* program = s_host != nullptr ? s_host->FindCompiled(name, text, joined) : nullptr;
    Bind(program);
    if (program == nullptr) {
        // The globals and arguments stay loaded, but with a null function nothing can be evaluated
        // or sampled.
        m_functionIndex = -1;
        return;
    }
    ResolveFunction();
    PushGlobals();
}

CProgram* CProgMulPol::GetProgram() const { return m_program; }

void CProgMulPol::SetProgram(CProgram* program, int functionIndex, int extra)
{
    Bind(program);
    m_functionIndex = functionIndex;
    m_plotIndex = extra;
    ResolveFunction();
}

bool CProgMulPol::ResolveFunction()
{
    const CNode* plot = nullptr;
    const CNode* function = nullptr;
    if (s_host == nullptr || m_program == nullptr ||
        !s_host->Resolve(m_program, m_functionIndex, m_plotIndex, &plot, &function))
        return false;
    m_plot = plot;
    m_function = function;
    return true;
}

CString CProgMulPol::GetJoinedText()
{
    CString name, text, joined;
    if (s_host != nullptr && m_program != nullptr)
        s_host->GetTexts(m_program, name, text, joined);
    return joined;
}

// Moving the stored points would not last, since the next sampling computes them from the program
// again.
void CProgMulPol::Scale(const Ccmplx& /*centre*/, const double& /*ratio*/) {}
void CProgMulPol::Rotate(const Ccmplx& /*centre*/, const double& /*angle*/) {}
void CProgMulPol::Reflect(const Ccmplx& /*a*/, const Ccmplx& /*b*/) {}
void CProgMulPol::Translate(const Ccmplx& /*v*/) {}

// --- Evaluation --------------------------------------------------------------------

void CProgMulPol::EvaluateAt(double t, Ccmplx& out)
{
    // The output is left alone when nothing can be run, so callers seed it with the answer they
    // want in that case.
    if (s_host == nullptr || m_program == nullptr || m_function == nullptr)
        return;
    out = s_host->Evaluate(m_program, m_function, t);
}

void CProgMulPol::EvaluateAtX(const Ccmplx& p, Ccmplx& out) { EvaluateAt(p.x, out); }

// Takes t by reference to fit the objective type of CMini. The seed (t, 0) makes the value 0 when
// no function can be run.
double CProgMulPol::ValueAt(double& t)
{
    Ccmplx p(t, 0);
    EvaluateAt(t, p);
    return p.y;
}

// Turns a maximum into a minimum, so one minimiser serves both searches.
double CProgMulPol::NegValueAt(double& t) { return -ValueAt(t); }

double CProgMulPol::DistanceAt(double& t)
{
    // Seeding with the target gives distance 0 when there is no function to run.
    Ccmplx p = m_target;
    EvaluateAt(t, p);
    return (p - m_target).Abs();
}

// --- Sampling and the program ------------------------------------------------------

void CProgMulPol::SampleIntervals()
{
    if (m_arguments.IsEmpty() || m_function == nullptr)
        return;
    // Arguments (200, 0, 1, 2, 3) mean 200 steps on [0, 1] and then on [2, 3]. A count that is not
    // an integer value is truncated.
    int n = m_arguments[0].GetType() == vntInt ? m_arguments[0].GetInt() : SaturatedTruncate(RealOf(m_arguments[0]));
    if (n < s_minLocusPoints) {
        // The flag is needed beside m_warnedSteps, whose initial 0 could equal a real count of 0
        // and suppress the first message.
        if (!m_stepsWarned || n != m_warnedSteps) {
            CString count;
            count.Format(" %d ", s_minLocusPoints);
            MessageBoxFormat(kTooFewStepsText, count);
            m_stepsWarned = true;
            m_warnedSteps = n;
        }
        n = s_minLocusPoints;
    }
    // An unpaired last value starts no interval.
    for (int k = 0; k < GetIntervalCount(); ++k) {
        // Five arguments give (5 - 1) / 2 = 2 intervals, and k = 1 reads arguments 3 and 4. With
        // four arguments the last one is ignored.
        const double t0 = RealOf(m_arguments[2 * k + 1]);
        const double t1 = RealOf(m_arguments[2 * k + 2]);
        SampleParametric(this, &EvaluateOwner, &t0, &t1, n);
    }
}

// Unlike Recompute, lets no sampling error out and evaluates no arguments; it uses those already
// in m_arguments.
void CProgMulPol::Resample()
{
    RemoveAllCompos();
    try {
        SampleIntervals();
        m_failureReported = false;
    } catch (...) {
        // The completed components stay; the failure is told once until a
        // sampling succeeds again.
        if (!m_failureReported && s_host != nullptr)
            s_host->ReportCurrentError();
        m_failureReported = true;
    }
    // Runs after a failure too, so the extent fits the components that were kept.
    RecalcExtent();
}

// Brings the arguments and the program's globals up to date without sampling, so the drawn
// components stay as they are until Resample or Recompute. True does not mean that a plot
// statement was found.
bool CProgMulPol::RefreshArguments()
{
    if (s_host == nullptr || m_program == nullptr || !s_host->HasExecutor(m_program))
        return false;
    if (m_plot != nullptr)
        s_host->EvaluateArguments(m_program, m_plot, m_arguments);
    PushGlobals();
    return true;
}

void CProgMulPol::Recompute()
{
    if (s_host == nullptr || m_program == nullptr || m_function == nullptr)
        return;
    // The arguments are evaluated with the globals the program holds at this moment; the curve's
    // own copy is pushed only afterwards, for the sampling.
    if (m_plot != nullptr)
        s_host->EvaluateArguments(m_program, m_plot, m_arguments);
    PushGlobals();
    // An error thrown while sampling leaves from here on with the old components already gone and
    // the extent, the views and the copied globals not updated, so callers must be ready to handle
    // it.
    RemoveAllCompos();
    SampleIntervals();
    RecalcExtent();
    Update(false);
    // Comes last to pick up globals that the program changed while it ran.
    CopyGlobals();
}

void CProgMulPol::EvaluateArguments(int g)
{
    if (s_host != nullptr && m_program != nullptr && m_plot != nullptr)
        s_host->EvaluateArgumentsUsing(m_program, m_plot, g, m_arguments);
}

void CProgMulPol::CopyGlobals()
{
    if (s_host != nullptr && m_program != nullptr)
        s_host->CopyGlobals(m_program, m_globals);
}

// Overwrites the program's globals with this curve's copy. Another curve bound to the same program
// may have put its own values there, so this comes before the program is sampled or listed.
void CProgMulPol::PushGlobals()
{
    if (s_host == nullptr || m_program == nullptr)
        return;
    for (int i = 0; i < m_globals.GetCount(); ++i)
        s_host->SetGlobal(m_program, i, m_globals[i]);
}

void CProgMulPol::SetGlobalValue(int i, const CVnt& value)
{
    if (i < 0)
        return;
    // Fills the list with empty values up to i: with two globals, i = 4 adds indexes 2, 3 and 4.
    // Only value i goes to the program here; the fillers follow at the next PushGlobals.
    while (m_globals.GetCount() <= i)
        m_globals.Add(CVnt());
    m_globals[i] = value;
    if (s_host != nullptr && m_program != nullptr)
        s_host->SetGlobal(m_program, i, value);
}

void CProgMulPol::SetArgumentValue(int i, double value)
{
    // An index outside the list is ignored, so the number of intervals cannot change here. The
    // curve is not resampled.
    if (i >= 0 && i < m_arguments.GetCount())
        m_arguments[i] = CVnt(value);
}

// --- Definition intervals ----------------------------------------------------------

int CProgMulPol::GetIntervalCount() const { return std::max(0, (m_arguments.GetCount() - 1) / 2); }

bool CProgMulPol::ClampToComponentEnd(int k, double& b, double margin)
{
    if (k < 0 || k >= GetCompoCount())
        return false;
    int count = 0;
    int closed = 0;
    const Ccmplx* pts = GetCompoPoints(k, &count, &closed);
    // The negated comparison also rejects a NaN abscissa. With a last sample at 1.9, b = 2 and
    // margin 0.01, b becomes 1.89.
    if (pts == nullptr || count < 1 || !(pts[count - 1].x < b))
        return false;
    b = pts[count - 1].x - margin;
    return true;
}

int CProgMulPol::FindInterval(double x) const
{
    // Both ends count as inside, so an abscissa shared by two intervals goes to the first. For [0,
    // 1] and [2, 3], x = 3 gives 1, x = -1 gives -1, x = 5 gives -2 and x = 1.5 gives -1000000.
    const int n = GetIntervalCount();
    for (int k = 0; k < n; ++k)
        if (RealOf(m_arguments[2 * k + 1]) <= x && x <= RealOf(m_arguments[2 * k + 2]))
            return k;
    // Must precede the reads below, since without an interval arguments 1 and 2 * n need not be
    // interval ends.
    if (n == 0)
        return -3;
    if (x < RealOf(m_arguments[1]))
        return -1;
    if (x > RealOf(m_arguments[2 * n]))
        return -2;
    const int g = FindGap(x);
    return g >= 0 ? -1000000 - g : -3;
}

int CProgMulPol::FindGap(double x) const
{
    // The ends are excluded because they belong to the intervals; n intervals leave n - 1 gaps, so
    // one interval has none.
    const int n = GetIntervalCount();
    for (int g = 0; g + 1 < n; ++g)
        if (RealOf(m_arguments[2 * g + 2]) < x && x < RealOf(m_arguments[2 * g + 3]))
            return g;
    return -1;
}

bool CProgMulPol::ClipToInterval(int k, double& lo, double& hi) const
{
    // The negative codes of FindInterval can be passed straight in; they give false and leave lo
    // and hi alone.
    if (k < 0 || k >= GetIntervalCount())
        return false;
    return IntersectIntervals(RealOf(m_arguments[2 * k + 1]), RealOf(m_arguments[2 * k + 2]), lo, hi);
}

// --- Analysis ----------------------------------------------------------------------

void CProgMulPol::DerivativeAt(const Ccmplx& p, double& out)
{
    double x = p.x;
    if (FindInterval(x) < 0)
        return;
    double x1 = x + kDerivativeStep;
    // A forward difference: for f = x * x at x = 3 it is 6 + 1e-8, apart from rounding.
    out = (ValueAt(x1) - ValueAt(x)) / kDerivativeStep;
}

void CProgMulPol::SecondDerivativeAt(const Ccmplx& p, double& out)
{
    double x = p.x;
    if (FindInterval(x) < 0)
        return;
    const double h = kSecondDerivativeStep;
    double xp = x + h, xm = x - h;
    // The central second difference; for f = x * x the numerator is 2 * h * h, giving 2.
    out = (ValueAt(xp) + ValueAt(xm) - 2 * ValueAt(x)) / (h * h);
}

void CProgMulPol::MinimizeObjective(double (CProgMulPol::*g)(double&), double lo, double hi, double& t,
                                    double& value)
{
    CMini<CProgMulPol> mini(this, g);
    double a = 0, m = 0, b = 0;
    // The bracket may grow beyond [lo, hi], so the objective can be run outside the range that was
    // asked for.
    mini.Bracket(lo, hi, a, m, b);
    double best = mini.Brent(a, m, b);
    t = mini.m_xmin;
    const double l = std::min(lo, hi), h = std::max(lo, hi);
    // Written as a negation so that a NaN abscissa also falls back to the ends. For g(t) = t on
    // [1, 4] the search runs off to the left, and the ends give t = 1 and value = -1.
    if (!(t > l && t < h)) {
        double tl = l, th = h;
        const double gl = (this->*g)(tl), gh = (this->*g)(th);
        t = gh < gl ? h : l;
        best = gh < gl ? gh : gl;
    }
    value = -best;
}

void CProgMulPol::MinimumPoint(double lo, double hi, Ccmplx& out)
{
    double t = lo, v = 0;
    MinimizeObjective(&CProgMulPol::ValueAt, lo, hi, t, v);
    // Undoes the negation in MinimizeObjective. The parameter serves as x, which suits function
    // graphs.
    out = Ccmplx(t, -v);
}

void CProgMulPol::MaximumPoint(double lo, double hi, Ccmplx& out)
{
    double t = lo, v = 0;
    MinimizeObjective(&CProgMulPol::NegValueAt, lo, hi, t, v);
    // No sign change here: a maximum of 5 is a minimum of -5 for NegValueAt, and MinimizeObjective
    // negates it back to 5.
    out = Ccmplx(t, v);
}

// Reads the chord ends that MeanValuePoint left in m_nearestPoint and m_target. The negative sign
// makes the minimiser look for the largest distance from the chord.
double CProgMulPol::ChordDistance(double& t)
{
    const Ccmplx a = m_nearestPoint, b = m_target;
    const double dx = b.x - a.x;
    // A chord of zero width is taken as level, which avoids dividing by zero.
    const double chord = dx != 0 ? (b.y - a.y) * (t - a.x) / dx + a.y : a.y;
    return -std::fabs(ValueAt(t) - chord);
}

void CProgMulPol::MeanValuePoint(double lo, double hi, Ccmplx& out)
{
    // At an interior point farthest from the chord, a smooth graph has the chord's slope. For f =
    // t * t on [0, 2] the chord is 2 * t, the gap is largest at t = 1, and the slope there is 2.
    m_nearestPoint = Ccmplx(lo, ValueAt(lo));
    m_target = Ccmplx(hi, ValueAt(hi));
    double t = lo, v = 0;
    MinimizeObjective(&CProgMulPol::ChordDistance, lo, hi, t, v);
    out = Ccmplx(t, 0);
    EvaluateAt(t, out);
}

bool CProgMulPol::AbscissaPairInOneInterval(CMyObj* a, CMyObj* b, Ccmplx out[2])
{
    if (a == nullptr || b == nullptr)
        return false;
    const auto abscissa = [](CMyObj* obj) {
        if (obj->m_kind == kPoint)
            return obj->GetPoint(0, 0).x;
        return GetValueObjectReal(obj);
    };
    double lo = abscissa(a), hi = abscissa(b);
    if (hi < lo)
        std::swap(lo, hi);
    const int k = FindInterval(lo);
    // Requiring the same interval keeps the search from spanning a gap in the definition. A NaN
    // abscissa fails here too.
    if (k < 0 || FindInterval(hi) != k)
        return false;
    out[0] = Ccmplx(lo, 0);
    out[1] = Ccmplx(hi, 0);
    return true;
}

void CProgMulPol::MoveToMeanValuePoint(CMyObj* a, CMyObj* b, CMyObj* point)
{
    Ccmplx pair[2];
    if (point == nullptr || !AbscissaPairInOneInterval(a, b, pair))
        return;
    Ccmplx p;
    MeanValuePoint(pair[0].x, pair[1].x, p);
    CPointObj::MoveTo(point, p);
}

void CProgMulPol::MoveToExtremumPoint(CMyObj* a, CMyObj* b, CMyObj* point, int kind)
{
    Ccmplx pair[2];
    if (point == nullptr || !AbscissaPairInOneInterval(a, b, pair))
        return;
    Ccmplx p;
    // Any kind other than kMaximum asks for the minimum.
    if (kind == kMaximum)
        MaximumPoint(pair[0].x, pair[1].x, p);
    else
        MinimumPoint(pair[0].x, pair[1].x, p);
    CPointObj::MoveTo(point, p);
}

void CProgMulPol::ValueAtLeft(double a, double /*b*/, double& out) { out = ValueAt(a); }
void CProgMulPol::ValueAtRight(double /*a*/, double b, double& out) { out = ValueAt(b); }

void CProgMulPol::ValueAtMidpoint(double a, double b, double& out)
{
    double m = (a + b) / 2;
    out = ValueAt(m);
}

void CProgMulPol::ValueAtRandom(double a, double b, double& out)
{
    // The product with b - a comes first, so the division is done in floating point and not
    // between two integers.
    double t = a + (b - a) * KvlRand() / KVL_RAND_MAX;
    out = ValueAt(t);
}

// Cuts the range into tenths recursively and keeps the best end value found. With width 1 and
// pixel 0.02 the parts shrink to 0.1 and then 0.01, which gives up to 100 smallest parts.
double CProgMulPol::Extreme(double a, double b, bool largest, double start)
{
    struct Search {
        CProgMulPol* curve;
        bool largest;
        double pixel;
        double Run(double lo, double hi, double init, int depth)
        {
            double l = lo, h = hi;
            const double fl = curve->ValueAt(l), fh = curve->ValueAt(h);
            const auto better = [&](double u, double v) { return largest ? std::max(u, v) : std::min(u, v); };
            // The pixel test stands first so that the division never sees a zero width. A part
            // whose average slope exceeds 2.7 is not searched inside; its better end is taken.
            if (hi - lo < pixel || depth >= kMaxGridDepth || std::fabs(fh - fl) / (hi - lo) > 2.7)
                return better(fl, fh);
            const double w = (hi - lo) / 10;
            double best = init, from = lo, to = lo + w;
            for (int i = 0; i < 10; ++i) {
                best = better(best, Run(from, to, init, depth + 1));
                from = to;
                // The small cut keeps summed rounding from carrying the last part past hi, where
                // the function may be undefined; that part ends about 9e-12 short instead.
                to = from + w - 1e-12;
            }
            return best;
        }
    } search{this, largest, PixelWidth()};
    // Ends the wrong way round (or not numbers) are not cut into parts: the
    // better of the two ends.
    if (!(b > a))
        return search.Run(a, b, start, kMaxGridDepth);
    return search.Run(a, b, start, 0);
}

// The start value has to be worse than any value of the function, or it could itself be returned
// as the extreme.
void CProgMulPol::MaxOnInterval(double a, double b, double& out) { out = Extreme(a, b, true, -1e10); }
void CProgMulPol::MinOnInterval(double a, double b, double& out) { out = Extreme(a, b, false, 1e10); }

void CProgMulPol::SampleBetween(double t0, double t1, Ccmplx* out, int n)
{
    if (out == nullptr || n < 1)
        return;
    // A single point is taken at t0, avoiding a division by zero. For five points on [0, 1] the
    // step is 0.25 and the last parameter is 1 - 4e-12.
    const double step = n > 1 ? (t1 - t0) / (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
        out[i] = Ccmplx();
        EvaluateAt(t0 + i * step - i * 1e-12, out[i]);
    }
}

// Compares all parts of the grid, so it is not caught in the first local minimum as a descent
// could be. There is no slope shortcut as in Extreme.
double CProgMulPol::GridMinimize(double lo, double hi, double& best)
{
    struct Search {
        CProgMulPol* curve;
        double pixel;
        // The parameter of the smallest distance on [lo, hi]; value := it.
        double Run(double lo, double hi, double& value, int depth)
        {
            if (hi - lo < pixel || depth >= kMaxGridDepth) {
                double l = lo, h = hi;
                const double dl = curve->DistanceAt(l), dh = curve->DistanceAt(h);
                value = dh < dl ? dh : dl;
                // A tie goes to the lower end. DistanceAt gets the copies l and h because it takes
                // its parameter by reference.
                return dh < dl ? hi : lo;
            }
            const double w = (hi - lo) / 10;
            double bestT = lo, from = lo, to = lo + w;
            value = 1e10;
            for (int i = 0; i < 10; ++i) {
                double v = 0;
                const double t = Run(from, to, v, depth + 1);
                if (v < value) {
                    value = v;
                    bestT = t;
                }
                from = to;
                to = from + w - 1e-12;
            }
            return bestT;
        }
    } search{this, PixelWidth()};
    return search.Run(lo, hi, best, 0);
}

// --- Nearest points and tangents ---------------------------------------------------

double CProgMulPol::DistanceToOutline(const Ccmplx& p, int* segment, int* component)
{
    // Has to be set before the refinement, because DistanceAt measures from it.
    m_target = p;
    int v = -1, c = -1;
    const double d = CMultiPoly::DistanceToOutline(p, &v, &c);
    if (segment != nullptr)
        *segment = v;
    if (component != nullptr)
        *component = c;
    const Compo* compo = GetCompo(c);
    // Segment numbers start at 1. On this early return m_nearestParam and m_nearestPoint keep
    // their earlier values.
    if (compo == nullptr || v < 1 || v > compo->m_count || compo->m_count < 2 || m_function == nullptr)
        return d;
    const int n = compo->m_count;
    const double xv = compo->m_points[v - 1].x;
    // The average abscissa spacing is used as the search radius, so x must be the parameter. With
    // 11 points at 0 to 10, s is about 0.91, and v = 4 searches roughly 2.09 to 3.91.
    const double s = (compo->m_points[n - 1].x - compo->m_points[0].x) / n;
    // At the first and last point the range is not widened outwards, which keeps it within the
    // samples.
    const double lo = v == 1 ? xv : xv - s;
    const double hi = v == n ? xv : xv + s;
    try {
        double best = 0;
        m_nearestParam = GridMinimize(std::min(lo, hi), std::max(lo, hi), best);
        m_nearestPoint = Ccmplx(m_nearestParam, 0);
        EvaluateAt(m_nearestParam, m_nearestPoint);
    } catch (...) {
        if (s_host != nullptr)
            s_host->ReportCurrentError();
    }
    // The polyline distance is returned even after refinement; the refined result is only in the
    // members.
    return d;
}

Ccmplx* CProgMulPol::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    // Called for its side effect on m_nearestPoint; the distance is dropped.
    DistanceToOutline(p, nullptr, nullptr);
    *out = m_nearestPoint;
    return out;
}

void CProgMulPol::GetTangentPoint(Ccmplx pair[2])
{
    Ccmplx p, q;
    // Needs an earlier DistanceToOutline to have set m_nearestParam. The second point is the first
    // plus the derivative vector, and the incoming pair is not read.
    EvaluateAt(m_nearestParam, p);
    EvaluateAt(m_nearestParam + kDerivativeStep, q);
    pair[0] = p;
    pair[1] = p + (1 / kDerivativeStep) * (q - p);
}

void CFunction::GetTangentPoint(Ccmplx pair[2])
{
    // Here pair[0].x is an input. For f = x * x at 3 the pair becomes (3, 9) and about (4, 15).
    double x = pair[0].x;
    double x1 = x + kDerivativeStep;
    const double y = ValueAt(x);
    pair[0] = Ccmplx(x, y);
    pair[1] = pair[0] + Ccmplx(1, (ValueAt(x1) - y) / kDerivativeStep);
}

double CCurve::DistanceToOutline(const Ccmplx& p, int* segment, int* component)
{
    // Skips the refinement, which takes x for the parameter; on a parametric curve the two differ.
    // m_nearestParam is therefore not set here.
    return CMultiPoly::DistanceToOutline(p, segment, component);
}

Ccmplx* CCurve::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    m_target = p;
    CMultiPoly::NearestPointOnOutline(&m_nearestPoint, p);
    *out = m_nearestPoint;
    return out;
}

// The base class version would rely on m_nearestParam, which this class does not maintain.
void CCurve::GetTangentPoint(Ccmplx pair[2]) { CMultiPoly::GetTangentPoint(pair); }

// --- Rows and program text ---------------------------------------------------------

int CProgMulPol::GetInfo(CStringArray& list)
{
    int rows = CMultiPoly::GetInfo(list);
    if (s_host == nullptr || m_program == nullptr)
        return rows;
    // Makes the listing show this curve's globals and not those of another curve on the same
    // program.
    PushGlobals();
    CListBox box;
    AddListHeading(box, "GLOBALS");
    rows += 1 + s_host->ListGlobals(m_program, box);
    AddListHeading(box, "PLOTDATA");
    if (m_plot != nullptr)
        rows += 1 + s_host->ListPlotData(m_plot, m_arguments, box);
    for (int i = 0; i < box.GetCount(); ++i)
        list.Add(box.GetText(i));
    return rows;
}

void CProgMulPol::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CString path;
    // Without a program file the definition and its globals are left out, but the style lines are
    // still written.
    if ((IsMovable() || m_kind == kFunction) && s_host != nullptr && m_program != nullptr &&
        s_host->ProgramFileOf(writer, m_program, path)) {
        CString programName, programText, joined;
        s_host->GetTexts(m_program, programName, programText, joined);
        CString line;
        line.Format("  SetDefineProgram( %s, %s, %s, %d , %d );\r\n", name.GetString(),
                    QuoteProgramText(programName).GetString(),
                    path.GetString(), m_functionIndex, m_plotIndex);
        text += line;
        AppendObjectParameters(m_globals, text, false);
    }
    WriteStyleCode(name, *GetDefaultStyle2(), text);
    WriteFillColorCode(name, *GetDefaultStyle2(), text);
}

// --- Making curves ------------------------------------------------------------------

CProgMulPol* CreateProgramCurve(CProgram* program, const CNode* function, int functionIndex, int plotIndex,
                                int kind)
{
    const Ccmplx origin;
    auto* curve = CreateObjectOfClass<CProgMulPol>(kind, &origin, 0);
    if (curve == nullptr)
        return nullptr;
    curve->SetProgram(program, functionIndex, plotIndex);
    // Set after SetProgram so that the caller's node replaces whatever ResolveFunction found. The
    // curve has no samples yet; Recompute or Resample makes them.
    curve->m_function = function;
    if (program != nullptr)
        curve->CopyGlobals();
    return curve;
}

void PointAboveOnFunction(CMyObj* a, CMyObj* b, Ccmplx& point)
{
    CMyObj* graph = a != nullptr && a->m_kind == kFunction ? a : (b != nullptr && b->m_kind == kFunction ? b : nullptr);
    auto* f = dynamic_cast<CProgMulPol*>(graph);
    // The same object may be input and output, because EvaluateAtX passes x on by value before
    // anything is written.
    if (f != nullptr)
        f->EvaluateAtX(point, point);
}

// --- The minimiser ----------------------------------------------------------------

template <class T>
void CMini<T>::Bracket(double lo, double hi, double& a, double& m, double& b)
{
    const double a0 = std::min(lo, hi), b0 = std::max(lo, hi);
    const double width = b0 - a0;
    // The gentle growth is tried in both directions before the coarse one, which can leap over
    // nearby minima.
    const double factors[2] = {1.6180339887498949, 50.0};
    for (double factor : factors) {
        for (int sweep = 0; sweep < 2; ++sweep) {
            a = a0;
            b = b0;
            for (int attempt = 0; attempt < 51; ++attempt) {
                const double ga = G(a), gb = G(b);
                const double low = std::min(ga, gb);
                m = (a + b) / 2;
                double gm = G(m);
                // If the midpoint is not low enough, up to 99 evenly spaced points are probed for
                // one no higher than both ends.
                for (int k = 1; k < 100 && !(gm <= low); ++k) {
                    m = a + (b - a) * k / 100;
                    gm = G(m);
                }
                // Must be strictly lower, so a flat stretch does not count as a bracket. If every
                // attempt fails, the last a, m and b are left for the caller.
                if (gm < low)
                    return;
                // First sweep towards the smaller end, second towards the
                // larger one; ties go towards b.
                const bool towardsA = sweep == 0 ? ga < gb : ga > gb;
                if (towardsA) {
                    // Steps use the original width: from [0, 1] with factor 1.618 the next bracket
                    // is [-1.618, 0.5].
                    b = (a + b) / 2;
                    a = a - factor * width;
                } else {
                    a = (a + b) / 2;
                    b = b + factor * width;
                }
            }
        }
    }
}

template <class T>
double CMini<T>::Brent(double ax, double bx, double cx)
{
    constexpr int kMaxIterations = 500;
    constexpr double kTolerance = 1e-5;
    constexpr double kAbsolute = 1e-10;
    constexpr double kGolden = 0.5 * 0.6180339887498949;
    double a = std::min(ax, cx), b = std::max(ax, cx);
    // x is the best point so far, w the second best and v the one before. They start equal, and e
    // = 0 forces a golden step first, since one point defines no parabola.
    double x = bx, w = bx, v = bx;
    double fx = G(x), fw = fx, fv = fx;
    double d = 0, e = 0;
    for (int iter = 0; iter < kMaxIterations; ++iter) {
        const double xm = 0.5 * (a + b);
        // The absolute part keeps the tolerance above zero when x is 0.
        const double tol1 = kTolerance * std::fabs(x) + kAbsolute;
        const double tol2 = 2 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a))
            break;
        bool golden = true;
        if (std::fabs(e) > tol1) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0)
                p = -p;
            q = std::fabs(q);
            const double eTemp = e;
            e = d;
            // The parabola is refused when its step is at least half the step before last or
            // leaves (a, b). A zero q is refused by the first test, so p / q does not divide by
            // zero.
            if (!(std::fabs(p) >= std::fabs(0.5 * q * eTemp) || p <= q * (a - x) || p >= q * (b - x))) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2)
                    d = xm - x >= 0 ? tol1 : -tol1;
                golden = false;
            }
        }
        if (golden) {
            // Steps into the larger side: with x = 1 in [0, 4], e is 3 and d about 0.93.
            e = x >= xm ? a - x : b - x;
            d = kGolden * e;
        }
        // Moves at least tol1 away from x, as closer values differ by little more than rounding.
        const double u = std::fabs(d) >= tol1 ? x + d : x + (d >= 0 ? tol1 : -tol1);
        const double fu = G(u);
        if (!std::isfinite(fu) && !std::isfinite(fx))
            break;
        // A better u becomes x and the old x becomes a bound; otherwise u itself becomes the bound
        // on its side. Either way the minimum stays enclosed.
        if (fu <= fx) {
            if (u >= x)
                a = x;
            else
                b = x;
            v = w;
            w = x;
            x = u;
            fv = fw;
            fw = fx;
            fx = fu;
        } else {
            if (u < x)
                a = u;
            else
                b = u;
            if (fu <= fw || w == x) {
                v = w;
                w = u;
                fv = fw;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    m_xmin = x;
    return fx;
}

// The member templates are defined in this source, so other sources can link only to what is
// instantiated here; another class needs its own line.
template class CMini<CProgMulPol>;
