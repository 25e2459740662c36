#pragma once
// The line-thickness dialog: one whole number from 7 to 100 pixels.
#include "platform/CString.h"

constexpr int kMinThickness = 7;
constexpr int kMaxThickness = 100;

// The text as a thickness; anything else is refused with the range message.
bool AcceptThickness(const CString& text, int* thickness);
// The width the dialog opens with for the current width: the nearest of
// its range.
int ShownThickness(int thickness);

class CThickDlg {
public:
    explicit CThickDlg(int thickness) : m_thickness(thickness) {}
    // IDOK with m_thickness taken from the field, IDCANCEL leaving it.
    int DoModal();

    int m_thickness;
};
