#pragma once
// KVL_STANDIN: settings of the settings table that no part of the program
// reads. Each moves to the part that reads it, should one come to; until
// then the table shows and assigns them and the ini file keeps those it
// keeps, so nothing a user set is lost.
#include "platform/CString.h"

namespace pending {

// Construction settings of the settings table that no part reads yet.
extern double s_nearBound;          // "Σχεδ_ΣχδΤαυτοτ"
extern double s_realIdentityBound;  // "Σχεδ_ΤαυτΠραγμ"
extern double s_handleIdentityBound; // "Σχεδ_ΤαυτΛαβη"
extern int s_epsLineLength;         // "Eps_ΑρΧαρακΓραμμής"
} // namespace pending
