#include "shell/PendingSettings.h"

namespace pending {

double CAxes::s_labelDistance = 0.05;
int CHtml_Doc::s_centeredPics = 1;
int CHtml_Doc::s_kvlLogo = 1;
int CHtml_Doc::s_headerSize = 2;
int CHtml_Doc::s_imageType = 0;
int CHtml_Doc::s_minForText = 80;
int CHtml_Doc::s_showControls = 0;
int CHtml_Doc::s_numberedTitles = 0;
int CHtml_Doc::s_hasVignette = 1;
CString CHtml_Doc::s_vignetteLeft;
CString CHtml_Doc::s_vignetteRight;
int CHtml_Doc::s_logoWidth = 53;
int CHtml_Doc::s_logoHeight = 38;
CString CHtml_Doc::s_logoName("alogo");
double sptRadius = 0.036;
int traceCount = 20;
double s_nearBound = 0.01;
double s_realIdentityBound = 0.1;
double s_handleIdentityBound = 0.3;
int s_epsLineLength = 100;
int s_circleSectors = 6;
double s_sideMarkLength = 0.08;
double s_sideMarkDistance = 0.03;
double s_sideMarkSlope = 1.5707963267948966;
int s_scriptPrecision = 4;
int CFunDefinitionDlg::s_bBalloons = 1;
int CFunDefinitionDlg::s_operationSelector = 0;
int CFunDefinitionDlg::s_nLastExample = 0;

} // namespace pending
