#pragma once
// Stages of a tool filled by hand, as a user's picks would fill them.
#include "view/MyTool.h"

class CMyObj;

namespace kvltest {

// A new last stage of the tool holding obj, picked at point (1-based).
CToolStage* AddToolStage(CMyTool& tool, CMyObj* obj, int point = 1);

} // namespace kvltest
