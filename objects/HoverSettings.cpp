#include "shell/KorvalineApp.h"

int CKorvalineApp::s_hoverWidth = 4;
CString CKorvalineApp::s_hoverColorStr("yellow");
CString CKorvalineApp::s_hoverColorStrMaster("lime");
CString CKorvalineApp::s_hoverColorStrDep("aqua");
COLORREF CKorvalineApp::s_hoverColor = RGB(255, 255, 0);
COLORREF CKorvalineApp::s_hoverColorMaster = RGB(0, 255, 0);
COLORREF CKorvalineApp::s_hoverColorDep = RGB(0, 255, 255);
