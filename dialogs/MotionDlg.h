#pragma once
// The motion-list dialog of one motor: its moving points with their
// carriers and speeds, and the motor's interval and duration. OK writes the
// speeds into the moving points and the interval and duration into the
// motor.
#include <vector>

#include "dialogs/ListCtrl.h"
#include "dialogs/ZelDialog.h"

class CMotionObj;
class CPPToolTip;
class CMyObj;

class CMotionDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 251;
    static constexpr int kPointList = 3237;
    static constexpr int kSpeedEdit = 3111;
    static constexpr int kIntervalEdit = 3112;
    static constexpr int kDurationEdit = 3113;
    static constexpr int kAcceptSpeedButton = 3220;
    static constexpr int kDefaultSpeedButton = 3221;
    static constexpr int kNameStatic = 3200;
    static constexpr int kBalloonsCheck = 901;

    explicit CMotionDlg(CMotionObj* motor, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;
    void DoDataExchange(bool save) override;

    // The speed field into the current row, with five decimals.
    void AcceptSpeed();
    // The moving points of the rows, in order.
    const std::vector<CMyObj*>& GetRows() const { return m_points; }
    CListCtrl& GetList() { return m_list; }
    // The balloon tips of the open dialog; null without its window.
    CPPToolTip* GetTips() const { return m_tips; }

    // The balloon tips are on (ini section "MotionDlg").
    static int s_bBalloons;

private:
    void SelectRow(int row);

    CMotionObj* m_motor;
    std::vector<CMyObj*> m_points;
    CListCtrl m_list;
    int m_row = 0;
    int m_interval = 10;
    int m_duration = 86400000;
    double m_speed = 0.0;
    int m_balloons = 1;
    CPPToolTip* m_tips = nullptr; // owned by the window
};
