#pragma once
// The up-down control of the dialogs: two arrow buttons with a range and a
// position; each press reports its delta (+1 up, -1 down) and moves the
// position inside the range.
#include <QWidget>

class QToolButton;

class CUpDownCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CUpDownCtrl(QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    void SetPos(int pos);
    int GetPos() const { return m_pos; }
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    // As a press of the up (delta > 0) or down arrow.
    void Press(int delta);

Q_SIGNALS:
    void deltaPos(int delta);

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};
