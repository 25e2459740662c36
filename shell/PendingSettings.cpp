#include "shell/PendingSettings.h"

namespace pending {

double CAxes::s_labelDistance = 0.05;
int CPict::s_JPEG_quality = 75;
int CPict::s_split_Width = 10;
int CPict::s_split_Height = 10;
int traceCount = 20;
double s_nearBound = 0.01;
double s_realIdentityBound = 0.1;
double s_handleIdentityBound = 0.3;
int s_epsLineLength = 100;
int s_circleSectors = 6;
double s_penStep = 0.05;
double s_penGap = 3.0;
int s_penGrowPoints = 100;
int s_penPoints = 100;
double s_sideMarkLength = 0.08;
double s_sideMarkDistance = 0.03;
double s_sideMarkSlope = 1.5707963267948966;
int s_scriptPrecision = 4;
int CGeoLocDlg::s_bBalloons = 1;
int CFunDefinitionDlg::s_bBalloons = 1;
int CFunDefinitionDlg::s_operationSelector = 0;
int CFunDefinitionDlg::s_nLastExample = 0;
int CMotionDlg::s_bBalloons = 1;
int CGridDlg::s_mesh = 5;
int CGridDlg::s_mesh2 = 5;
int CGridDlg::s_gridSelector = 0;

} // namespace pending
