/*
 * Defines the starting values of settings kept as plain globals.
 */
#include "shell/PendingSettings.h"

namespace pending {

double s_nearBound = 0.01;
double s_realIdentityBound = 0.1;
double s_handleIdentityBound = 0.3;
int s_epsLineLength = 100;

} // namespace pending
