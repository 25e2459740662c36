// The motor object: its record, label, drawing, clicks, timer and ticks.
#include "textobjects/Motor.h"

#include <algorithm>
#include <new>
#include <set>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/ScreenBox.h"
#include "objects/ActiveResolution.h"
#include "objects/CommandBar.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/MarkupText.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/ProgramText.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Hooks.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "textobjects/TextCode.h"
#include "textobjects/TextObj.h"

// Runs a motor: a labelled box whose timer, supplied by the view that hosts it, moves the points
// depending on it. StartTimer takes an id from a set shared by all motors and asks the host for a
// repeating timer; the ticks come back through OnTimer, which has the scheme advance the
// dependents until the elapsed time reaches the duration. Stopping gives the id back and clears
// the elapsed time. A motor needs a host before its timer can start, and it leaves that host when
// destroyed.
IMPLEMENT_SERIAL(CMotionObj, CMyObj, 0)

namespace {

KVL_HOOK_SLOT(ActiveMotorHostSource, s_motorHostSource, "SetActiveMotorHostSource", "textobjects/Motor.h");

// The ids of the running motors' timers. A new timer takes the id after the
// last one given while any motor runs, so that two running motors never
// share one; with none running the ids start again at 2.
std::set<UINT> s_runningTimerIds;
UINT s_lastMotorTimerId = 1;

constexpr double kMotorPadInches = 0.15;
constexpr double kMotorLabelPadInches = 0.42;
constexpr COLORREF kMotorFreeColor = RGB(255, 255, 0);
constexpr COLORREF kMotorRunningColor = RGB(255, 0, 0);
constexpr COLORREF kMotorStoppedColor = RGB(0, 255, 0);
constexpr COLORREF kMotorUpperBoxColor = RGB(128, 128, 128);
constexpr COLORREF kMotorLowerBoxColor = RGB(192, 192, 192);
// The label style is stored from this file version on.
constexpr int kFirstVersionWithMotorLabelStyle = 9;
constexpr UINT kLeastMotorIntervalToShorten = 3;
constexpr UINT kMotorIntervalStep = 2;

UINT NewMotorTimerId()
{
    if (s_runningTimerIds.empty())
        s_lastMotorTimerId = 1;
    UINT id = s_lastMotorTimerId + 1;
    // The test for id < 2 matters when the counter wraps round to 0, the value that marks a
    // stopped motor. With 2 and 3 given out and 2 stopped since, the next id is 4, because the
    // count goes on from the last one.
    while (id < 2 || s_runningTimerIds.count(id) != 0)
        ++id;
    s_lastMotorTimerId = id;
    // The id is reserved before any timer exists, so a caller whose timer fails to start must
    // erase it again.
    s_runningTimerIds.insert(id);
    return id;
}

void FillMotorPart(CDC* dc, CRect part, COLORREF color)
{
    dc->Rectangle(part);
    // Shrinks the part by a pixel so that the fill leaves the border just drawn.
    part.DeflateRect(1, 1);
    // FillSolidRect changes the background colour of the device context, so the old one is put
    // back afterwards.
    const COLORREF oldBack = dc->GetBkColor();
    dc->FillSolidRect(part, color);
    dc->SetBkColor(oldBack);
}

} // namespace

void SetActiveMotorHostSource(ActiveMotorHostSource source) { s_motorHostSource = source; }

MotorTimerHost* GetActiveMotorHost() { return s_motorHostSource != nullptr ? s_motorHostSource() : nullptr; }

int GetRunningMotorCount() { return static_cast<int>(s_runningTimerIds.size()); }

CMotionObj::CMotionObj() : m_labelStyle(*GetDefaultLabelStyle()) { m_kind = kMotor; }

// The view and the timer id are left at their initial null and 0: a copy must not claim the timer
// of its source, nor a place in a host's list it was never added to.
CMotionObj::CMotionObj(const CMotionObj& src)
    : CMyObj(src), m_interval(src.m_interval), m_duration(src.m_duration), m_elapsed(src.m_elapsed),
      m_labelStyle(src.m_labelStyle)
{
}

CMotionObj::~CMotionObj() { DetachFromHost(); }

void CMotionObj::DetachFromHost()
{
    // Must come while m_view is still set, since the timer can only be stopped through the host.
    StopTimer();
    if (m_view != nullptr) {
        MotorTimerHost* host = m_view;
        // Cleared before the host is called, so the motor already counts as detached during
        // RemoveMotor.
        m_view = nullptr;
        host->RemoveMotor(this);
    }
}

void CMotionObj::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_interval << m_duration;
        m_labelStyle.Serialize(ar);
        return;
    }
    UINT interval = 0, duration = 0;
    ar >> interval >> duration;
    // Earlier files hold no style at this place; reading one would consume the data of whatever
    // follows.
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithMotorLabelStyle)
        m_labelStyle.Serialize(ar);
    else
        m_labelStyle = *GetDefaultLabelStyle();
    m_interval = interval;
    m_duration = duration;
    m_elapsed = 0;
    m_timerId = 0;
    m_view = nullptr;
}

CMyObj* CMotionObj::Clone() const { return new (std::nothrow) CMotionObj(*this); }

void CMotionObj::SetAllPoints(const Ccmplx& /*p*/)
{
    // The given point is ignored. With a unit factor of 1 the corners are (2, 0) and (3, -0.4).
    m_a = Ccmplx(2.0 * s_unitFactor, 0.0);
    m_b = m_a + s_unitFactor * Ccmplx(1.0, -0.4);
}

void CMotionObj::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    WriteTextBoxCode(writer, name, this, text);
    // Interval first, then duration, the order in which SetParameters takes them.
    CVec<CVnt> values;
    values.Add(CVnt(static_cast<int>(m_interval)));
    values.Add(CVnt(static_cast<int>(m_duration)));
    AppendObjectParameters(values, text, false);
    m_labelStyle.WriteProgramText(name, *GetDefaultLabelStyle(), text);
}

CRect* CMotionObj::GetScreenRect(CRect* out)
{
    *out = TextBoxToDeviceRect(m_a, m_b);
    return out;
}

CRect* CMotionObj::GetBoundingRect(CRect* out) { return WidenedScreenRect(*this, out); }

void CMotionObj::FitLabelBox(const CString& text)
{
    // The fit starts from an empty box at corner A, so the size of the previous label plays no
    // part.
    m_b = m_a;
    FitTextBox(nullptr, text, m_labelStyle, ScaleToResolution(kMotorLabelPadInches), 4, m_a, m_b, TRUE);
}

void CMotionObj::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    // The box is fitted again at each drawing, with the text measured on this device context;
    // corner B therefore changes here, and ShowInCommandBar later tests clicks against the result.
    m_b = m_a;
    FitTextBoxToSize(MeasureMarkupText(dc, m_name, m_labelStyle), ScaleToResolution(kMotorLabelPadInches), 4, m_a,
                     m_b);
    CRect r;
    GetScreenRect(&r);
    r.NormalizeRect();
    const int b = ScaleToResolution(kMotorPadInches);
    const int middle = SaturatedMidpoint(r.top, r.bottom);
    CRect label(SaturatedAdd(r.left, b), r.top, SaturatedSub(r.right, b), r.bottom);
    dc->Rectangle(label);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(m_labelStyle.m_textColor);
    DrawStyledMarkup(dc, m_labelStyle, m_name, label, m_labelStyle.m_format);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    // Yellow for a motor without a scheme, red while it runs, green when stopped.
    const COLORREF state = m_scheme == nullptr ? kMotorFreeColor : IsRunning() ? kMotorRunningColor : kMotorStoppedColor;
    // Rectangle leaves out its right and bottom edges, so neighbouring parts overlap by a pixel to
    // share one border line. With r.right 200 and b 15 the label's last column is 184, and the
    // boxes start at 184.
    const int boxLeft = SaturatedSub(SaturatedSub(r.right, b), 1);
    FillMotorPart(dc, CRect(r.left, r.top, SaturatedSum(r.left, b, 1), r.bottom), state);
    FillMotorPart(dc, CRect(boxLeft, r.top, r.right, middle), kMotorUpperBoxColor);
    FillMotorPart(dc, CRect(boxLeft, SaturatedSub(middle, 1), r.right, r.bottom), kMotorLowerBoxColor);
    DrawHoverFrame(dc);
}

void CMotionObj::DrawSelection(CDC* dc)
{
    if (dc != nullptr)
        DrawFrame(dc, 1);
}

int CMotionObj::HitTest(const Ccmplx& p, int /*tolerance*/) { return HitScreenBox(*this, p); }

int CMotionObj::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

void CMotionObj::SetParameters(CVec<CVnt>& values)
{
    // Fewer than two values change nothing, whether they are meant as timing or as style.
    if (values.GetCount() < 2)
        return;
    if (values[0].GetType() == vntString) {
        m_labelStyle.SetFromValues(values);
        return;
    }
    // A running timer was started with the old interval, so it is stopped before the new values
    // are stored.
    DetachFromHost();
    // Negative input becomes 0; converted directly, -5 would turn into an interval of over four
    // thousand million.
    m_interval = static_cast<UINT>(std::max(0, values[0].GetInt()));
    m_duration = static_cast<UINT>(std::max(0, values[1].GetInt()));
    m_elapsed = 0;
    m_timerId = 0;
    m_name += "_motor";
}

void CMotionObj::ShowInCommandBar(int x, int y)
{
    CRect r;
    GetScreenRect(&r);
    r.NormalizeRect();
    const int b = ScaleToResolution(kMotorPadInches);
    const int middle = SaturatedMidpoint(r.top, r.bottom);
    const CPoint at(x, y);
    // The parts repeat the layout of Draw and have to be changed together with it. Shrinking them
    // below keeps clicks on the borders from counting.
    const int boxLeft = SaturatedSub(SaturatedSub(r.right, b), 1);
    CRect button(r.left, r.top, SaturatedAdd(r.left, b), r.bottom);
    CRect upper(boxLeft, r.top, r.right, middle);
    CRect lower(boxLeft, SaturatedSub(middle, 1), r.right, r.bottom);
    button.DeflateRect(1, 1);
    upper.DeflateRect(1, 1);
    lower.DeflateRect(1, 1);
    if (button.PtInRect(at)) {
        if (IsRunning())
            StopTimer();
        else
            AttachToActiveView();
        Update(false);
        return;
    }
    if (upper.PtInRect(at)) {
        // No timer is restarted here: a running one keeps its period, while the new interval sets
        // how far the points go per tick and how much time each tick counts.
        m_interval += kMotorIntervalStep;
        return;
    }
    // From 10 the interval goes down to 8, 6, 4 and 2, from 5 to 3, and stops there. A further
    // click falls through and shows the name.
    if (lower.PtInRect(at) && m_interval > kLeastMotorIntervalToShorten) {
        m_interval -= kMotorIntervalStep;
        return;
    }
    ShowNameInCommandBar(m_name);
}

void CMotionObj::InitLabel()
{
    CString label;
    GetKindAndName(label);
    m_name = label;
    if (GetActiveMotorHost() != nullptr)
        FitLabelBox(m_name);
}

bool CMotionObj::SetLabel(const CString& text)
{
    if (GetActiveMotorHost() == nullptr)
        return false;
    // Called before and after the change, so that both the old and the new extent of the box are
    // repainted.
    Update(false);
    m_name = text;
    FitLabelBox(text);
    Update(false);
    return true;
}

void CMotionObj::AttachToHost(MotorTimerHost* host)
{
    if (host == m_view)
        return;
    if (m_view != nullptr) {
        // The timer belongs to the old host and has to be stopped before m_view points to another.
        StopTimer();
        m_view->RemoveMotor(this);
    }
    m_view = host;
    if (host != nullptr)
        host->AddMotor(this);
}

void CMotionObj::AttachToActiveView()
{
    if (MotorTimerHost* host = GetActiveMotorHost())
        AttachToHost(host);
    // Runs without an active view too; a motor that already has a host then starts there.
    StartTimer();
}

void CMotionObj::StartTimer()
{
    if (CDrawingBase::IsLiveDocument(m_doc))
        m_doc->DeselectAll();
    m_elapsed = 0;
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    // A motor without dependents says so instead of starting a timer that would move nothing.
    if (record == nullptr || record->m_dependents.IsEmpty()) {
        ReportMotorDrivesNothing();
        return;
    }
    if (m_view == nullptr || IsRunning())
        return;
    const UINT id = NewMotorTimerId();
    if (!m_view->StartMotorTimer(id, m_interval)) {
        // Gives the reserved id back. Left in the set, it would count as a running motor and keep
        // the numbering from starting again at 2.
        s_runningTimerIds.erase(id);
        return;
    }
    m_timerId = id;
}

void CMotionObj::StopTicking()
{
    if (m_timerId == 0)
        return;
    if (m_view != nullptr)
        m_view->StopMotorTimer(m_timerId);
    // The id is released even when no host is left to stop the timer.
    s_runningTimerIds.erase(m_timerId);
    m_timerId = 0;
    m_elapsed = 0;
}

void CMotionObj::StopTimer() { StopTicking(); }

void CMotionObj::OnTimer(UINT id)
{
    // Ticks of other motors' timers are ignored, and 0 is refused because it would match every
    // stopped motor.
    if (id == 0 || id != m_timerId)
        return;
    // Time is counted in intervals, not read from a clock. With an interval of 10 and a duration
    // of 25, the ticks at 0, 10 and 20 move the points and the fourth stops the motor.
    if (m_elapsed < m_duration && m_scheme != nullptr) {
        CRect dirty;
        m_scheme->UpdateDependentsForMotion(&dirty, this);
        if (CDrawingBase::IsLiveDocument(m_doc) && !dirty.IsRectEmpty())
            m_doc->InvalidateInViews(dirty, FALSE);
        m_elapsed += m_interval;
        return;
    }
    StopTicking();
    // Repaints the motor so that its button shows the stopped colour.
    Update(false);
}

std::vector<CMyObj*> CMotionObj::GetMovingPoints() const
{
    std::vector<CMyObj*> points;
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr)
        return points;
    for (CMyObj* dependent : ObjectListToVector(record->m_dependents)) {
        const CDepData* own = dependent != nullptr ? m_scheme->GetRecord(dependent) : nullptr;
        // Other objects may depend on the motor as well; only those whose own record is of kind
        // kMoving are its points.
        if (own != nullptr && own->m_depKind == kMoving)
            points.push_back(dependent);
    }
    return points;
}

void CMotionObj::DrawLinks(CDC* dc, const MotorTimerHost* host)
{
    if (dc == nullptr || host == nullptr || host != m_view)
        return;
    const CPoint from = WorldToDevicePoint(m_a);
    const bool toAnchor = CtrlHeld();
    for (CMyObj* point : GetMovingPoints()) {
        const CPoint at = WorldToDevicePoint(point->GetPoint(0));
        dc->MoveTo(from.x, from.y);
        dc->LineTo(at.x, at.y);
        // m_scheme cannot be null here, since GetMovingPoints returns nothing without a scheme.
        const CDepData* own = m_scheme->GetRecord(point);
        if (toAnchor && own != nullptr && !own->m_masters.IsEmpty()) {
            const CPoint anchor = WorldToDevicePoint(own->m_masters.GetHead()->GetPoint(0));
            dc->LineTo(anchor.x, anchor.y);
        }
    }
}

// --- Free functions --------------------------------------------------------------------

void ReportMotorDrivesNothing()
{
    MessageBeep(0);
    ShowMessage(CString("Ο κινητήρας δεν κινεί ακόμη κανένα σημείο.\n"
                        "Για να κινήσει ένα σημείο: Εργαλεία > Σημεία > Κινούμενο Σημείο, "
                        "1ον ένα σημείο πάνω σε γραμμή, κύκλο ή καμπύλη, 2ον ο κινητήρας."),
                MB_OK | MB_ICONINFORMATION);
}

CMotionObj* CreateMotor()
{
    MotorTimerHost* host = GetActiveMotorHost();
    if (host == nullptr) {
        MessageBeep(0);
        return nullptr;
    }
    const Ccmplx origin;
    auto* motor = CreateObjectOfClass<CMotionObj>(kMotor, &origin, 0);
    if (motor == nullptr)
        return nullptr;
    motor->AddToDocument();
    motor->InitLabel();
    motor->m_interval = 10;
    // In milliseconds this is a day, or 8640000 ticks at the interval of 10.
    motor->m_duration = 86400000;
    motor->m_elapsed = 0;
    motor->m_timerId = 0;
    // Attaches without starting: a new motor has no points yet, and AttachToActiveView would bring
    // up the message about that.
    motor->AttachToHost(host);
    motor->Update(false);
    return motor;
}

bool AnyMotorRunning(const CDrawingBase* doc)
{
    if (doc == nullptr)
        return false;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        const auto* motor = obj != nullptr && obj->m_kind == kMotor ? dynamic_cast<const CMotionObj*>(obj) : nullptr;
        // IsRunning also checks that m_view is set, so it must come before the call through
        // m_view.
        if (motor != nullptr && motor->IsRunning() && motor->m_view->GetMotorDocument() == doc)
            return true;
    }
    return false;
}

bool MotorRuns(const CMyObj* motor)
{
    const auto* m = dynamic_cast<const CMotionObj*>(motor);
    return m != nullptr && m->IsRunning();
}
