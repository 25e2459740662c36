#pragma once
// KVL_STANDIN: the settings of parts that are not there yet. Each variable
// here moves to the class or subsystem named on its line when that part
// arrives; the settings table and the preferences exchange then take the
// owner's variable in its place. Until then the table shows and assigns
// them and the ini file keeps them, so nothing a user set is lost.
#include "platform/CString.h"

namespace pending {

struct CAxes {
    static double s_labelDistance; // "Αξον_ΑποστΓραμ"
};
// Figures.
extern int traceCount;
// Construction settings of the settings table that no part reads yet.
extern double s_nearBound;          // "Σχεδ_ΣχδΤαυτοτ"
extern double s_realIdentityBound;  // "Σχεδ_ΤαυτΠραγμ"
extern double s_handleIdentityBound; // "Σχεδ_ΤαυτΛαβη"
extern int s_epsLineLength;         // "Eps_ΑρΧαρακΓραμμής"
} // namespace pending
