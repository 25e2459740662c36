#pragma once
// Motors (kind kMotor): small labelled controls that animate moving points.
// A moving point is a point of dependency kind kMoving whose masters are
// its anchor point (a point constrained to a carrier, or turning about a
// centre) and the motor. Each tick of a running motor advances every moving
// point along its anchor's path by interval x speed and recomputes what
// depends on them; the motor stops when its running time reaches its
// duration.
//
// The timer is its view's. The view sits above the text objects, so a motor
// reaches it through MotorTimerHost, which the drawing view implements.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"
#include "objects/TextStyle.h"
#include "platform/Types.h"

class CDrawingBase;
class CMotionObj;
class CScheme;

class MotorTimerHost {
public:
    virtual ~MotorTimerHost() = default;
    // Starts a repeating timer of that id and period (milliseconds); whether
    // it started. The host passes each tick to OnTimer of its motors.
    virtual bool StartMotorTimer(UINT id, UINT interval) = 0;
    virtual void StopMotorTimer(UINT id) = 0;
    // The host's list of motors.
    virtual void AddMotor(CMotionObj* motor) = 0;
    virtual void RemoveMotor(CMotionObj* motor) = 0;
    virtual CDrawingBase* GetMotorDocument() const = 0;
};

// The active drawing view as a motor host; the view binds it. Unbound, or
// without an active drawing view, null.
using ActiveMotorHostSource = MotorTimerHost* (*)();
void SetActiveMotorHostSource(ActiveMotorHostSource source);
MotorTimerHost* GetActiveMotorHost();

// Parameters of a moving point's record.
inline constexpr int kMovingSpeed = 0;
inline constexpr int kMovingEdge = 1;
inline constexpr int kMovingComponentOrAngle = 2;
inline constexpr int kMovingFramePoint = 3;
inline constexpr int kMovingMode = 4;
inline constexpr double kDefaultMovingSpeed = 0.008;
// Modes: a line's point starts again at its anchor when it leaves the
// view; a point on a segment or an arc turns back at its ends.
inline constexpr int kMovingRestart = 1;
inline constexpr int kMovingBounce = 2;

class CMotionObj : public CMyObj {
    DECLARE_SERIAL(CMotionObj)

public:
    CMotionObj();
    CMotionObj(const CMotionObj& src);
    CMotionObj& operator=(const CMotionObj&) = delete;
    // Stops and leaves its view.
    ~CMotionObj() override;

    // The object's record, the interval, the duration, then (from file
    // version 9) the label style. A loaded motor is stopped and detached.
    void Serialize(CArchive& ar) override;
    // Stopped and attached to no view.
    CMyObj* Clone() const override;
    // Corner A at (2g, 0), corner B at A + g (1, -0.4), g the unit factor.
    void SetAllPoints(const Ccmplx& p) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    CRect* GetScreenRect(CRect* out) override;
    CRect* GetBoundingRect(CRect* out) override;
    // The label, the state button and the two interval boxes.
    void Draw(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    int HitTest(const Ccmplx& p, int tolerance) override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    // Two numbers: interval and duration (the motor stops and leaves its
    // view); a string first: the label style's parameters.
    void SetParameters(CVec<CVnt>& values) override;
    // The button starts or stops, the upper box lengthens the interval by
    // 2, the lower one shortens it; elsewhere the name goes to the
    // command-line bar.
    void ShowInCommandBar(int x, int y) override;

    // The kind's name and the automatic name as the label.
    void InitLabel();
    // The name and the box fitted to it; false without an active view.
    bool SetLabel(const CString& text);
    // Joins the active view (leaving another) and starts.
    void AttachToActiveView();
    void AttachToHost(MotorTimerHost* host);
    void StartTimer();
    void StopTimer();
    void OnTimer(UINT id);
    bool IsRunning() const { return m_view != nullptr && m_timerId != 0; }
    // The view forgets the motor (it is going); the motor stops first.
    void DetachFromHost();
    // Lines from corner A to each moving point (on to its anchor with Ctrl)
    // when host is this motor's.
    void DrawLinks(CDC* dc, const MotorTimerHost* host);
    // The moving points of the motor: dependants of kind kMoving.
    std::vector<CMyObj*> GetMovingPoints() const;

    MotorTimerHost* m_view = nullptr;
    UINT m_timerId = 0;
    UINT m_interval = 10;
    UINT m_duration = 86400000;
    UINT m_elapsed = 0;
    CTextStyle m_labelStyle;

private:
    void FitLabelBox(const CString& text);
    void StopTicking();
};

// Says, with a beep, that a motor drives no point yet and how one is attached.
void ReportMotorDrivesNothing();
// Command 3895: a stopped motor in the active view; null after a beep
// without an active drawing view.
CMotionObj* CreateMotor();
// A motor of a view of doc runs (cutting then waits).
bool AnyMotorRunning(const CDrawingBase* doc);
// Every moving point of the motor back on its anchor; false without a scheme.
bool ResetMovingPoints(CDrawingBase* doc, CMotionObj* motor);
// The motors' step of one moving point (the scheme's motion update).
void AdvanceMovingPoint(CMyObj* movingPoint, CScheme* scheme);
// The pick-and-move drag of a moving point on its carrier to the outline
// point nearest mouse: its record's place (and edge) follow. False when the
// point runs on no carrier. *recomputeFrom: what the caller recomputes from
// (the carrier for a Bezier carrier, whose dependants place the point).
bool DragMovingPoint(CMyObj* movingPoint, const Ccmplx& mouse, CMyObj** recomputeFrom);
// The motor animates its points at the moment (the locus hold asks).
bool MotorRuns(const CMyObj* motor);
// How many motors run now; the id the next started motor gets.
int GetRunningMotorCount();
