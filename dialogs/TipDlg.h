#pragma once
// The tip of the day: the current tip, the next-tip button and the box that
// says whether tips show at start-up.
#include "platform/CString.h"

class CTipDlg {
public:
    explicit CTipDlg(const CString& tipsPath);
    // Shows the dialog; OK writes the start-up choice.
    int DoModal();

private:
    CString m_path;
};

// The tips at start-up, when the profile asks for them.
void ShowTipAtStartup();
// The tips command: the dialog whatever the profile says.
void ShowTipsDialog();
