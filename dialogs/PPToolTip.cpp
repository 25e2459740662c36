/*
 * Answers tool tip events for registered controls from a map of texts, keyed by the control.
 * Create ties the on/off state to an int the caller owns and, when one is given, to a check box.
 * Adding a control only records its text and installs this object as its event filter, so tools
 * may be added before or after Create.
 */
#include "dialogs/PPToolTip.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/Messages.h"

void CPPToolTip::Create(QWidget* dialog, int* flag, QCheckBox* balloons)
{
    setParent(dialog);
    m_flag = flag;
    Activate(flag != nullptr && *flag != 0);
    if (balloons == nullptr)
        return;
    // Set before the connection is made, so that showing the starting state does not write the
    // flag back.
    balloons->setChecked(m_active);
    connect(balloons, &QCheckBox::toggled, this, [this](bool on) {
        if (m_flag != nullptr)
            *m_flag = on ? 1 : 0;
        Activate(on);
    });
}

void CPPToolTip::AddTool(QWidget* control, unsigned stringId)
{
    if (control == nullptr)
        return;
    m_texts[control] = LoadResString(stringId);
    control->installEventFilter(this);
}

void CPPToolTip::SetToolText(QWidget* control, const CString& text)
{
    if (control == nullptr)
        return;
    // A control already in the map has the filter, so only its text is replaced.
    if (m_texts.count(control) == 0)
        control->installEventFilter(this);
    m_texts[control] = text;
}

void CPPToolTip::Activate(bool on) { m_active = on; }

CString CPPToolTip::TipOf(const QWidget* control) const
{
    const auto found = m_texts.find(control);
    return m_active && found != m_texts.end() ? found->second : CString();
}

bool CPPToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    const auto found = m_texts.find(watched);
    if (found == m_texts.end())
        return false;
    if (m_active && !found->second.IsEmpty())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), found->second.ToQString(),
                           qobject_cast<QWidget*>(watched));
    // Off: no tip at all.
    return true;
}
