/*
 * Gives the hover settings their start values; a colour's name and its RGB value are separate
 * variables and have to be changed together.
 */
#include "objects/HoverSettings.h"

int CHoverSettings::s_hoverAllow = 1;
int CHoverSettings::s_hoverWidth = 4;
CString CHoverSettings::s_hoverColorStr("yellow");
CString CHoverSettings::s_hoverColorStrMaster("lime");
CString CHoverSettings::s_hoverColorStrDep("aqua");
COLORREF CHoverSettings::s_hoverColor = RGB(255, 255, 0);
COLORREF CHoverSettings::s_hoverColorMaster = RGB(0, 255, 0);
COLORREF CHoverSettings::s_hoverColorDep = RGB(0, 255, 255);
