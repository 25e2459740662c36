#pragma once
// The hover highlight settings that drawing code reads: whether hovering
// highlights at all, the extra pen width of hover highlights and the hover
// colours of objects outside every scheme, of base members and of dependent
// members, each kept as a name and as a colour. The application class
// derives from this one and keeps them in its ini section "HoverSettings"
// under its own names (CKorvalineApp::s_hoverWidth and so on).
#include "platform/CString.h"
#include "platform/Types.h"

class CHoverSettings {
public:
    static int s_hoverAllow;              // 1: hover highlighting on
    static int s_hoverWidth;              // 4
    static CString s_hoverColorStr;       // "yellow"
    static CString s_hoverColorStrMaster; // "lime"
    static CString s_hoverColorStrDep;    // "aqua"
    static COLORREF s_hoverColor;
    static COLORREF s_hoverColorMaster;
    static COLORREF s_hoverColorDep;
};
