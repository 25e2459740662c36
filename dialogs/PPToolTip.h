#pragma once
// The balloon help of a dialog: each registered control shows its
// string-table text as a tip while the balloons are on; a "balloons" check
// box turns them on and off and keeps the choice in the dialog class's
// s_bBalloons (which the ini file keeps).
#include <map>

#include <QObject>
#include <QPointer>

#include "platform/CString.h"

class QCheckBox;
class QWidget;

class CPPToolTip : public QObject {
public:
    // The tips over dialog, on while flag is set; the check box (null: none)
    // shows and changes flag.
    void Create(QWidget* dialog, int* flag, QCheckBox* balloons);
    void AddTool(QWidget* control, unsigned stringId);
    // The control's text given directly (a text made at run time).
    void SetToolText(QWidget* control, const CString& text);
    void Activate(bool on);
    bool IsActive() const { return m_active; }
    // The text a control shows; empty while the tips are off.
    CString TipOf(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<const QObject*, CString> m_texts;
    int* m_flag = nullptr;
    bool m_active = false;
};
