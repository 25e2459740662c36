#pragma once
// The application's settings that drawing code reads. The hover settings
// live in the ini section "HoverSettings": the extra pen width of hover
// highlights and the hover colours of objects outside every scheme, of base
// members and of dependent members, each kept as a name and as a colour.
#include "platform/CString.h"
#include "platform/Types.h"

class CKorvalineApp {
public:
    static int s_hoverWidth;              // 4
    static CString s_hoverColorStr;       // "yellow"
    static CString s_hoverColorStrMaster; // "lime"
    static CString s_hoverColorStrDep;    // "aqua"
    static COLORREF s_hoverColor;
    static COLORREF s_hoverColorMaster;
    static COLORREF s_hoverColorDep;
};
