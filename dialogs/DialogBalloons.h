#pragma once
// A dialog's balloon help made from a table of its controls, each with its
// text: from the string table, or written in the table (UTF-8).
#include <span>

#include "platform/Types.h"

class CPPToolTip;
class CZelDialog;

struct DialogBalloonString {
    int control;
    UINT stringId;
};

struct DialogBalloonText {
    int control;
    const char* text; // UTF-8
};

// The balloons of the running dialog, owned by its window: on while *flag
// is set, which the check box checkId shows and switches. The controls of
// the table that the dialog has get their texts. Null while the dialog has
// no window.
CPPToolTip* AttachDialogBalloons(CZelDialog& dialog, int* flag, int checkId,
                                 std::span<const DialogBalloonString> balloons);
CPPToolTip* AttachDialogBalloons(CZelDialog& dialog, int* flag, int checkId,
                                 std::span<const DialogBalloonText> balloons);
