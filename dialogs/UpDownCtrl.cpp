/*
 * Stacks two auto-repeating arrow buttons and sends their clicks through Press, which moves the
 * position inside the range and then emits the step. The signal goes out even when the position
 * already stands at a bound.
 */
#include "dialogs/UpDownCtrl.h"

#include <algorithm>

#include <QToolButton>
#include <QVBoxLayout>

CUpDownCtrl::CUpDownCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int delta : {1, -1}) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        arrow->setObjectName(delta > 0 ? "up" : "down");
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(arrow, &QToolButton::clicked, this, [this, delta] { Press(delta); });
        layout->addWidget(arrow);
    }
}

void CUpDownCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    SetPos(m_pos);
}

// std::clamp needs its bounds in order, so an upside-down range is sorted first: with 10 to 0, a
// position of 12 becomes 10.
void CUpDownCtrl::SetPos(int pos) { m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper)); }

void CUpDownCtrl::Press(int delta)
{
    // A range given upside down turns the arrows round.
    const int step = m_lower <= m_upper ? delta : -delta;
    SetPos(m_pos + step);
    Q_EMIT deltaPos(step);
}
