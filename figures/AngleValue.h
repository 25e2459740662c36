#pragma once
// The angle a dialog shows and edits: the value in radians with its two
// texts, the radians and the sexagesimal degrees, kept in step. A plain
// value.
#include "platform/CString.h"

struct CAngleValue {
    CString m_radiansText;
    CString m_degreesText;
    double m_value = 0.0;

    // The typed degrees (d:mm:ss read as an expression list): on success
    // the value and both texts follow. An unchanged text is accepted as it
    // is; a text that does not read shows its message and gives false.
    bool SetDegreesText(const CString& text);
    // The typed radians (an expression): on success the value and both
    // texts follow; otherwise message 1075, false and nothing changed. A
    // result that is no finite number is refused the same way.
    bool SetRadiansText(const CString& text);
    // A new value and both texts, unless it is the value held.
    void SetValue(const double& v);
};
