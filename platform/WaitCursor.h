#pragma once
// The wait cursor over the program's windows for as long as the scope
// lives, for a long computation on the user-interface thread that takes no
// input meanwhile; the previous cursor returns when it closes. Scopes nest.
// Without an application there is no cursor to change.
#include "platform/NonCopyable.h"

class CWaitCursor : private CNonCopyable {
public:
    CWaitCursor();
    ~CWaitCursor();

    // Whether a wait cursor is showing now.
    static bool IsShowing();

private:
    bool m_shown = false;
};
