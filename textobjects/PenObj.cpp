/*
 * Moves a pen to a point of another object and, while the key is down, records its positions as
 * vertices of a curve in the drawing. MoveToPointOf reads the key and starts, extends or ends the
 * trace; AfterMove then repaints or drops it. The drawing owns the curve and may delete it
 * meanwhile, so LiveTrace checks the pointer before vertices are added. Compo's grow step is
 * shared state: StartTrace replaces it, and ReleaseTrace or the destructor restores it.
 */
#include "textobjects/PenObj.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "figures/MultiPoly.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectFactory.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/KeyState.h"

IMPLEMENT_SERIAL(CPenObj, CPointObj, 0)

double CPenObj::s_penStep = 0.05;
double CPenObj::s_penGap = 3.0;
int CPenObj::s_penPoints = 100;
int CPenObj::s_penGrowPoints = 100;

namespace {

// The nib's box around the point, in device pixels (y downwards).
constexpr int kPenBoxLeft = -10;
constexpr int kPenBoxTop = -17;
constexpr int kPenBoxRight = 10;
constexpr int kPenBoxBottom = 5;

// A move of exactly the step, as the user sets it, is not recorded even when
// the coordinates carry rounding: the slack is a few units of the last place
// of the numbers compared.
bool PenMoveWithinStep(const Ccmplx& from, const Ccmplx& to, double step)
{
    const double d = MaxNorm(from, to);
    // The rounding error of a difference grows with the coordinates, so the slack does too: near
    // 100 it is about 1.8e-13.
    const double magnitude = std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y), step});
    return d <= step + 8 * DBL_EPSILON * magnitude;
}

} // namespace

CPenObj::CPenObj() = default;

// m_trace, m_piece and m_traceIdentity keep their defaults, so destroying a copy leaves the grow
// step of a running trace alone.
CPenObj::CPenObj(const CPenObj& src)
    : CPointObj(src), m_pieceStart(src.m_pieceStart), m_lastPoint(src.m_lastPoint), m_minStep(src.m_minStep),
      m_jumpLimit(src.m_jumpLimit), m_recognize(src.m_recognize), m_pieceCapacity(src.m_pieceCapacity),
      m_savedGrowStep(src.m_savedGrowStep)
{
}

CPenObj::~CPenObj()
{
    // The grow step outlives the pen, so one destroyed in mid-trace must restore it; the curve
    // stays with the drawing.
    if (m_trace != nullptr)
        Compo::SetGrowStep(m_savedGrowStep);
}

// --- Record and copies ----------------------------------------------------------

void CPenObj::Serialize(CArchive& ar)
{
    CPointObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_minStep << m_jumpLimit;
        return;
    }
    ar >> m_minStep >> m_jumpLimit;
}

CMyObj* CPenObj::Clone() const { return new (std::nothrow) CPenObj(*this); }

void CPenObj::SetAllPoints(const Ccmplx& p)
{
    CPointObj::SetAllPoints(p);
    m_minStep = s_penStep;
    m_jumpLimit = s_penGap;
    RecalcExtent();
}

// --- Extent and drawing ------------------------------------------------------------

CRect* CPenObj::GetScreenRect(CRect* out)
{
    // The nib has a fixed size in pixels, so its world box must be recomputed for the current
    // scale.
    RecalcExtent();
    return CMyObj::GetScreenRect(out);
}

CRect* CPenObj::GetBoundingRect(CRect* out) { return GetScreenRect(out); }

void CPenObj::RecalcExtent()
{
    if (m_count < 1)
        return;
    Ccmplx first;
    Ccmplx second;
    // Negating y turns downward pixels into upward world coordinates: offsets (-10, 17) and (10,
    // -5) make m_a the upper left corner, m_b the lower right.
    PixelsToWorldVector(kPenBoxLeft, -kPenBoxTop, &first);
    PixelsToWorldVector(kPenBoxRight, -kPenBoxBottom, &second);
    m_a = m_pts[0] + first;
    m_b = m_pts[0] + second;
}

void CPenObj::Draw(CDC* dc)
{
    if (m_count < 1)
        return;
    const CPoint t = WorldToDevicePoint(m_pts[0]);
    const CPoint left = t + CSize(-5, -16);
    const CPoint right = t + CSize(5, -16);
    const POINT nib[5] = {left, t, right, t + CSize(0, -6), left};
    dc->Polyline(nib, 5);
}

int CPenObj::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

// --- Tracing -------------------------------------------------------------------

CMultiPoly* CPenObj::LiveTrace() const
{
    // Membership is tested by address before the pointer is followed, because the trace may
    // already be deleted.
    if (m_trace == nullptr || m_doc == nullptr || !m_doc->ContainsObject(m_trace))
        return nullptr;
    // The address may have been taken by a later object after the trace was deleted.
    if (m_trace->GetIdentity() != m_traceIdentity)
        return nullptr;
    return dynamic_cast<CMultiPoly*>(m_trace);
}

void CPenObj::MoveToPointOf(CMyObj* obj, int i)
{
    if (obj == nullptr)
        return;
    const Ccmplx p = obj->GetPoint(i, 0);
    MoveTo(p);
    if (!IsKeyHeld(kVirtualKeyF7))
        EndTrace();
    else if (m_trace != nullptr)
        AddTracePoint(p);
    else
        StartTrace(p);
    AfterMove();
}

void CPenObj::AfterMove()
{
    if (m_trace == nullptr)
        return;
    if (!ActiveDrawingContains(m_trace) || m_trace->GetIdentity() != m_traceIdentity) {
        ReleaseTrace();
        return;
    }
    m_trace->Update(false);
}

// Must not be called during a trace: m_savedGrowStep would take the pen's own step and lose the
// former one.
CMyObj* CPenObj::StartTrace(const Ccmplx& p)
{
    m_pieceStart = p;
    CMyObj* trace = CreateObjectOfKind(kMultiPolygon, &p);
    if (trace == nullptr)
        return nullptr;
    if (dynamic_cast<CMultiPoly*>(trace) == nullptr) {
        trace->Delete();
        return nullptr;
    }
    m_trace = trace;
    m_traceIdentity = trace->GetIdentity();
    m_pieceCapacity = s_penPoints;
    m_savedGrowStep = Compo::SetGrowStep(s_penGrowPoints);
    m_lastPoint = p;
    // LiveTrace accepts only an object in the drawing with the stored identity, so both must be
    // set before StartPiece.
    trace->AddToDocument();
    StartPiece(p);
    if (IsKeyHeld(kVirtualKeyF10))
        m_recognize = 1;
    return trace;
}

void CPenObj::StartPiece(const Ccmplx& p)
{
    // Cleared first so that a failure below leaves no pointer to the former piece; points are then
    // dropped until the next jump.
    m_piece = nullptr;
    CMultiPoly* trace = LiveTrace();
    if (trace == nullptr)
        return;
    auto* piece = new (std::nothrow) Compo();
    if (piece == nullptr)
        return;
    piece->Reserve(std::max(m_pieceCapacity, 1));
    piece->m_count = 0;
    piece->Add(p);
    trace->AddCompo(piece);
    m_piece = piece;
}

void CPenObj::AddTracePoint(const Ccmplx& p)
{
    if (MaxNorm(m_lastPoint, p) > s_penGap) {
        if (m_piece != nullptr && LiveTrace() != nullptr)
            m_piece->m_closed = 0;
        StartPiece(p);
        m_pieceStart = m_lastPoint = p;
        return;
    }
    if (PenMoveWithinStep(m_lastPoint, p, s_penStep))
        return;
    CMultiPoly* trace = LiveTrace();
    if (trace != nullptr && m_piece != nullptr)
        m_piece->Add(p);
    m_lastPoint = p;
    if (trace != nullptr)
        trace->RecalcExtent();
}

void CPenObj::EndTrace()
{
    if (m_trace == nullptr)
        return;
    CMultiPoly* trace = LiveTrace();
    if (trace != nullptr && ActiveDrawingContains(trace) && m_recognize == 1) {
        if (m_piece != nullptr)
            m_piece->m_closed = IsKeyHeld(kVirtualKeyF9) ? 1 : 0;
        bool replaced = false;
        // The order decides the result: the first conversion that succeeds stops the rest, and
        // trace is not followed again afterwards.
        trace->RecogniseLine(&replaced);
        if (!replaced)
            trace->RecogniseCircle(&replaced);
        if (!replaced)
            trace->RecogniseConic(&replaced);
        if (!replaced)
            trace->ConvertToPolygon(&replaced);
    }
    ReleaseTrace();
}

void CPenObj::ReleaseTrace()
{
    Compo::SetGrowStep(m_savedGrowStep);
    m_trace = nullptr;
    m_piece = nullptr;
    m_traceIdentity = 0;
}
