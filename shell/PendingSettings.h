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
struct CPict {
    static int s_JPEG_quality;
    static int s_split_Width;
    static int s_split_Height;
};
struct CHtml_Doc {
    static int s_centeredPics;
    static int s_kvlLogo;
    static int s_headerSize;
    static int s_imageType;
    static int s_minForText;
    static int s_showControls;
    static int s_numberedTitles;
    static int s_hasVignette;
    static CString s_vignetteLeft;
    static CString s_vignetteRight;
    static int s_logoWidth;
    static int s_logoHeight;
    static CString s_logoName;
};
// Figures.
extern double sptRadius;
extern int traceCount;
// Construction settings of the settings table that no part reads yet.
extern double s_nearBound;          // "Σχεδ_ΣχδΤαυτοτ"
extern double s_realIdentityBound;  // "Σχεδ_ΤαυτΠραγμ"
extern double s_handleIdentityBound; // "Σχεδ_ΤαυτΛαβη"
extern int s_epsLineLength;         // "Eps_ΑρΧαρακΓραμμής"
extern double s_penStep;            // "Πενα_Βήμα"
extern double s_penGap;             // "Πενα_Χασμα"
extern int s_penGrowPoints;         // "Πενα_ΠλΣημΕπεκ"
extern int s_penPoints;             // "Πενα_ΠλΣημ"
extern int s_scriptPrecision;       // "Σκριπτ_Ακριβ"
// Dialogs.
struct CFunDefinitionDlg {
    static int s_bBalloons;
    static int s_operationSelector;
    static int s_nLastExample;
};
} // namespace pending
