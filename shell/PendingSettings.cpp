#include "shell/PendingSettings.h"

namespace pending {

double CAxes::s_labelDistance = 0.05;
int CPict::s_JPEG_quality = 75;
int CPict::s_split_Width = 10;
int CPict::s_split_Height = 10;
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
double s_penStep = 0.05;
double s_penGap = 3.0;
int s_penGrowPoints = 100;
int s_penPoints = 100;
int s_scriptPrecision = 4;
int CFunDefinitionDlg::s_bBalloons = 1;
int CFunDefinitionDlg::s_operationSelector = 0;
int CFunDefinitionDlg::s_nLastExample = 0;

} // namespace pending
