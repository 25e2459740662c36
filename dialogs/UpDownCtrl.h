#pragma once
// The up-down control of the dialogs: two arrow buttons with a range and a
// position; each press moves the position inside the range and reports the
// change it proposes: +1 for the up arrow and -1 for the down arrow, the
// other way round when the range is given upside down (from the larger
// bound to the smaller).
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
