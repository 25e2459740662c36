#include "shell/PendingSettings.h"

namespace pending {

double CAxes::s_labelDistance = 0.05;
int traceCount = 20;
double s_nearBound = 0.01;
double s_realIdentityBound = 0.1;
double s_handleIdentityBound = 0.3;
int s_epsLineLength = 100;
int s_circleSectors = 6;
double s_sideMarkLength = 0.08;
double s_sideMarkDistance = 0.03;
double s_sideMarkSlope = 1.5707963267948966;

} // namespace pending
