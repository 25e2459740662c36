// The motors of a drawing view: their timers and ticks.
#include <QTimer>
#include <algorithm>

#include "document/KorvalineDoc.h"
#include "view/KorvalineView.h"

namespace {
// A timer stopped during a tick is deleted once the ticks return.
int s_motorTickDepth = 0;
// Owns the timers stopped inside a tick until the outermost OnTimer deletes them.
std::vector<QTimer*> s_retiredMotorTimers;

void RetireMotorTimer(QTimer* timer)
{
    timer->stop();
    if (s_motorTickDepth > 0)
        s_retiredMotorTimers.push_back(timer);
    else
        delete timer;
}
} // namespace

bool CKorvalineView::StartMotorTimer(UINT id, UINT interval)
{
    // Zero is never a timer id, and a running id keeps its old interval until StopMotorTimer frees
    // it.
    if (id == 0 || m_motorTimers.count(id) != 0)
        return false;
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    // The connection lives as long as the timer and captures the view, so the timer must be gone
    // before the view is.
    QObject::connect(timer, &QTimer::timeout, [this, id] { OnTimer(id); });
    m_motorTimers[id] = timer;
    timer->start(static_cast<int>(interval));
    return true;
}

void CKorvalineView::StopMotorTimer(UINT id)
{
    const auto it = m_motorTimers.find(id);
    if (it == m_motorTimers.end())
        return;
    QTimer* timer = it->second;
    // Leaving the map first frees the id at once, even while the old timer still waits for its
    // deletion.
    m_motorTimers.erase(it);
    RetireMotorTimer(timer);
}

void CKorvalineView::AddMotor(CMotionObj* motor)
{
    if (motor != nullptr && std::find(m_motions.begin(), m_motions.end(), motor) == m_motions.end())
        m_motions.push_back(motor);
}

void CKorvalineView::RemoveMotor(CMotionObj* motor)
{
    m_motions.erase(std::remove(m_motions.begin(), m_motions.end(), motor), m_motions.end());
}

CDrawingBase* CKorvalineView::GetMotorDocument() const { return GetDocument(); }

void CKorvalineView::OnTimer(UINT id)
{
    // A tick may stop or delete motors of the list.
    const std::vector<CMotionObj*> motors = m_motions;
    ++s_motorTickDepth;
    // Every motor gets every timer's id. The loop walks the copy but looks each pointer up in the
    // live list before using it, so a motor removed by an earlier one is skipped.
    for (CMotionObj* motor : motors)
        if (std::find(m_motions.begin(), m_motions.end(), motor) != m_motions.end())
            motor->OnTimer(id);
    PaintPending();
    // Ticks can nest; with depth 2 the inner one leaves the retired timers to the outer one.
    if (--s_motorTickDepth == 0) {
        for (QTimer* timer : s_retiredMotorTimers)
            delete timer;
        s_retiredMotorTimers.clear();
    }
}

void CKorvalineView::RemoveMotion(CMotionObj* motor)
{
    if (motor == nullptr)
        return;
    motor->DetachFromHost();
    RemoveMotor(motor);
}

void CKorvalineView::StopAllMotors()
{
    // Taking the front anew each round keeps no iterator across StopTimer, which may change the
    // list.
    while (!m_motions.empty()) {
        CMotionObj* motor = m_motions.front();
        m_motions.erase(m_motions.begin());
        motor->StopTimer();
        motor->m_view = nullptr;
    }
    // What the motors did not stop themselves is retired here.
    for (auto& [id, timer] : m_motorTimers)
        RetireMotorTimer(timer);
    m_motorTimers.clear();
}
