/*
 * Moves the settings of the program between their variables and an ini object, with one set of
 * calls for both directions, so that a key, its section and its default are written once for
 * loading and storing. The overload without an ini opens the preferences file and hands it to the
 * other, which runs the group functions one after another. A section is named once and the calls
 * after it pass nullptr to stay in it, so the place of a line decides where its key is filed.
 * Values that need a check or another type pass through local copies or are corrected after a
 * load.
 */
#include "shell/PreferencesExchange.h"

#include "figures/Point.h"
#include "document/HtmlExport.h"
#include "core/ColorNames.h"
#include "textobjects/MyList.h"
#include "core/MenuProfile.h"
#include "core/Settings.h"
#include "dialogs/MotionDlg.h"
#include "dialogs/DrawSheetDlg.h"
#include "dialogs/FndReplace.h"
#include "dialogs/FndWrd.h"
#include "dialogs/FreqTools.h"
#include "dialogs/FunDefinitionDlg.h"
#include "dialogs/GeoLocDlg.h"
#include "dialogs/MacroList.h"
#include "dialogs/MacrosDlg.h"
#include "dialogs/ToolUsage.h"
#include "dialogs/TriaCenters.h"
#include "document/GridCode.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "figures/Axes.h"
#include "figures/Implicit.h"
#include "figures/MultiPoly.h"
#include "objects/DefaultStyles.h"
#include "objects/TextStyle.h"
#include "shell/CommandLineBar.h"
#include "shell/Ini.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/MenuDialog.h"
#include "shell/ParametersDlg.h"
#include "kinds/TraceRoutines.h"
#include "shell/PreferencesFile.h"
#include "shell/RunApplication.h"
#include "shell/SettingsTable.h"
#include "textobjects/TextObj.h"
#include "document/Pict.h"

namespace {

// Brings a flag read from the file to exactly 0 or 1: 5 and -1 both give 1, and 0 stays 0. It is
// applied after a load only; a store writes the variable as it stands.
int AnyNonZeroAsOne(int v) { return v != 0 ? 1 : 0; }

void ExchangeAxes(CIni& ini, BOOL load)
{
    // The first default sheet: new drawings take it, and a sheet stored by
    // the sheet dialog or keys comes back at the next start.
    AxesRange& sheet = s_defaultSheet[0];
    // The section is set here although the overload that opens the file starts in it too: an ini
    // handed in by another caller may stand in a different section, and the keys below all pass
    // nullptr.
    ini.SetSection("AxesData");
    ini.ExchangeDouble(load, &sheet.zoom, "axr.zoom", nullptr, 1.0);
    ini.ExchangeInt(load, &sheet.ox, "axr.ox", nullptr, 481);
    ini.ExchangeInt(load, &sheet.oy, "axr.oy", nullptr, 686);
    ini.ExchangeInt(load, &sheet.sclx, "axr.sclx", nullptr, 47);
    ini.ExchangeInt(load, &sheet.scly, "axr.scly", nullptr, 47);
    ini.ExchangeInt(load, &sheet.width, "axr.width", nullptr, 963);
    ini.ExchangeInt(load, &sheet.height, "axr.height", nullptr, 1372);
    ini.ExchangeDouble(load, &sheet.xL, "axr.xL", nullptr, 2.0);
    ini.ExchangeDouble(load, &sheet.yL, "axr.yL", nullptr, 2.0);
    // ExchangeInt works through a pointer to int, so these three fields travel in int copies. The
    // copies start from the sheet because a store writes what they hold; without that it would
    // write garbage.
    int bInch = sheet.bInch;
    int axesKind = sheet.axesKind;
    int axesColor = static_cast<int>(sheet.axesColor);
    ini.ExchangeInt(load, &bInch, "bInch", nullptr, 0);
    ini.ExchangeInt(load, &axesKind, "axesKind", nullptr, 2);
    ini.ExchangeInt(load, &axesColor, "axesColor", nullptr, 12632256);
    // The axes font is held in statics of CAxes and not in the sheet, yet it is filed in the same
    // section.
    ini.ExchangeInt(load, &::CAxes::s_axesFontSize, "CAxes::s_axesFontSize", nullptr, 12);
    ini.ExchangeString(load, &::CAxes::s_axesFont, "CAxes::s_axesFont", nullptr, "Times New Roman");
    // Only a load copies the three values back. An axesKind of 0 or 1 is kept and anything else
    // becomes 2, so 7 or -1 in the file ends as 2, the same as a missing key.
    if (load) {
        sheet.bInch = bInch;
        sheet.axesKind = axesKind == 0 || axesKind == 1 ? axesKind : 2;
        sheet.axesColor = static_cast<COLORREF>(axesColor);
    }
}

void ExchangeArrowsPicturesTexts(CIni& ini, BOOL load)
{
    // Naming "ArrowData" here also files the two arrow keys below it. A line moved past the next
    // section name would look for its key in the wrong section, miss the stored value and fall
    // back to the default.
    ini.ExchangeInt(load, &::CArrow::s_arrowClosed, "arrowClosed", "ArrowData", 1);
    if (load)
        ::CArrow::s_arrowClosed = AnyNonZeroAsOne(::CArrow::s_arrowClosed);
    ini.ExchangeDouble(load, &::CArrow::s_arrowScale, "CArrow::s_arrowScale", nullptr, 0.17);
    ini.ExchangeDouble(load, &::CArrow::s_arrowAngle, "CArrow::s_arrowAngle", nullptr, 0.2);

    ini.ExchangeInt(load, &CPict::s_JPEG_quality, "CPict::s_JPEG_quality", "PicturesData", 75);
    ini.ExchangeInt(load, &CPict::s_split_Width, "CPict::s_split_Width", nullptr, 10);
    ini.ExchangeInt(load, &CPict::s_split_Height, "CPict::s_split_Height", nullptr, 10);

    // Both flags go through int copies that start from the present values, so that a store writes
    // those; a load brings them back as 0 or 1.
    int positive = ::angPos;
    int below180 = ::less180;
    ini.ExchangeInt(load, &positive, "angPos", "TextData", 0);
    ini.ExchangeInt(load, &below180, "less180", nullptr, 1);
    if (load) {
        ::angPos = AnyNonZeroAsOne(positive);
        ::less180 = AnyNonZeroAsOne(below180);
    }
    ini.ExchangeInt(load, &::CTextObj::s_labelPrecision, "CTextObj::s_labelPrecision", nullptr, 3);
    ini.ExchangeDouble(load, &::CMyList::s_realStep, "CMyList::s_realStep", nullptr, 0.1);
    ini.ExchangeInt(load, &::CTextObj::s_anglePrecision, "CTextObj::s_anglePrecision", nullptr, 2);
    ini.ExchangeInt(load, &CMyConst::s_constantsPrecision, "CMyConst::s_constantsPrecision", nullptr, 5);
    ini.ExchangeInt(load, &::CTextObj::s_VerticesLabelsFirstIndex, "CTextObj::s_VerticesLabelsFirstIndex", nullptr, 0);
}

// One section holds all of these, and it is named by the first call alone. A new key put above
// that call would land in the section left by the group that ran before, "TextData".
void ExchangeHtml(CIni& ini, BOOL load)
{
    ini.ExchangeInt(load, &CHtml_Doc::s_centeredPics, "CHtml_Doc::s_centeredPics", "HtmlData", 1);
    ini.ExchangeInt(load, &CHtml_Doc::s_kvlLogo, "CHtml_Doc::s_kvlLogo", nullptr, 1);
    ini.ExchangeInt(load, &CHtml_Doc::s_headerSize, "CHtml_Doc::s_headerSize", nullptr, 2);
    ini.ExchangeInt(load, &CHtml_Doc::s_imageType, "CHtml_Doc::s_imageType", nullptr, 0);
    ini.ExchangeInt(load, &CHtml_Doc::s_minForText, "CHtml_Doc::s_minForText", nullptr, 80);
    ini.ExchangeInt(load, &CHtml_Doc::s_showControls, "CHtml_Doc::s_showControls", nullptr, 0);
    ini.ExchangeInt(load, &CHtml_Doc::s_numberedTitles, "CHtml_Doc::s_numberedTitles", nullptr, 0);
    ini.ExchangeInt(load, &CHtml_Doc::s_hasVignette, "CHtml_Doc::s_hasVignette", nullptr, 1);
    ini.ExchangeString(load, &CHtml_Doc::s_vignetteLeft, "CHtml_Doc::s_vignetteLeft", nullptr, nullptr);
    ini.ExchangeString(load, &CHtml_Doc::s_vignetteRight, "CHtml_Doc::s_vignetteRight", nullptr, nullptr);
    ini.ExchangeInt(load, &CHtml_Doc::s_logoWidth, "CHtml_Doc::s_logoWidth", nullptr, 53);
    ini.ExchangeInt(load, &CHtml_Doc::s_logoHeight, "CHtml_Doc::s_logoHeight", nullptr, 38);
    ini.ExchangeString(load, &CHtml_Doc::s_logoName, "CHtml_Doc::s_logoName", nullptr, "alogo");
}

void ExchangeFiguresAndTools(CIni& ini, BOOL load)
{
    // The key text is what ties a variable to the values already in users' files, so it stays
    // "drawCenter" whatever the variable is called. With a changed key the next load would find
    // nothing and take the default, here 1.
    ini.ExchangeInt(load, &s_circleShowCentre, "drawCenter", "CircleData", 1);
    if (load)
        s_circleShowCentre = AnyNonZeroAsOne(s_circleShowCentre);
    ini.ExchangeDouble(load, &CPointObj::s_defaultMarkSize, "sptRadius", "PointData", 0.036);

    // "tole" and "Graph_Gap" hold one variable: the later key decides.
    ini.ExchangeDouble(load, &::CMultiPoly::s_geoGap, "CMultiPoly::s_geoGap", "LociData", 2.1);
    // What a load reads here lasts only until ExchangeDialogs reads "Graph_Gap" into the same
    // variable. A store writes the same number under both keys.
    ini.ExchangeDouble(load, &s_graphGap.m_value, "tole", nullptr, 10.0);
    ini.ExchangeInt(load, &::CGeoLocDlg::s_bBalloons, "CGeoLocDlg::s_bBalloons", nullptr, 1);
    ini.ExchangeInt(load, &s_traceCount, "traceCount", nullptr, 20);

    ini.ExchangeString(load, &::CRunApplicationn::s_exeLongPath, "CRunApplicationn::s_exeLongPath", "MaximaData",
                       nullptr);
    ini.ExchangeString(load, &::CRunApplicationn::s_helpLongPath, "CRunApplicationn::s_helpLongPath", nullptr, nullptr);
    ini.ExchangeString(load, &::CRunApplicationn::s_introLongPath, "CRunApplicationn::s_introLongPath", nullptr,
                       nullptr);

    ini.ExchangeInt(load, &::CMainFrame::s_menuID, "CMainFrame::s_menuID", "LastToolData", 3932);
    ini.ExchangeString(load, &CCommandLineBar::s_helpIndexFindString, "s_helpIndexFindString", nullptr, nullptr);

    ini.ExchangeDouble(load, &::CArcMark::s_hStart, "CArcMark::s_hStart", "ArcMarkData", 0.2);

    ini.ExchangeString(load, &::macrosShortFileName, "macrosShortFileName", "MacrosData", nullptr);
    ini.ExchangeInt(load, &::CMacrosDlg::s_bBalloons, "CMacrosDlg::s_bBalloons", nullptr, 1);

    ini.ExchangeInt(load, &CMyConst::s_splashInterval, "CMyConst::s_splashInterval", "Splash", 1000);
    ini.ExchangeInt(load, &s_showBalloons, "s_showBalloons", nullptr, 1);
    ini.ExchangeString(load, &s_SecondaryTools, "s_SecondaryTools", nullptr, nullptr);

    ini.ExchangeInt(load, &bOrdered, "bOrdered", "FrequentMenus", 0);
    if (load)
        bOrdered = AnyNonZeroAsOne(bOrdered);
    ini.ExchangeInt(load, &CFreqTools::s_bBalloons, "CFreqTools::s_bBalloons", nullptr, 1);
    ini.ExchangeInt(load, &CFreqTools::s_bRestrict, "CFreqTools::s_bRestrict", nullptr, 0);
    ini.ExchangeInt(load, &CFreqTools::s_bUpdate, "CFreqTools::s_bUpdate", nullptr, 1);
    // On a store this is the text that ExchangePreferences has just formatted from the tool usage,
    // or, if the usage was not taken over, the text as it was.
    ini.ExchangeString(load, &s_strFreqMenusInfoWithMenuIDs, "s_strFreqMenusInfoWithMenuIDs", nullptr, nullptr);
}

// Sections change often in this group, so a key that passes nullptr belongs to the name nearest
// above it: "Graph_Gap" goes to "Parameters", and the second mesh and the selector go to
// "GridSettings".
void ExchangeDialogs(CIni& ini, BOOL load)
{
    ini.ExchangeInt(load, &::CFndWrd::s_bBalloons, "CFndWrd::s_bBalloons", "Find Word", 1);
    ini.ExchangeInt(load, &::CFunDefinitionDlg::s_bBalloons, "CFunDefinitionDlg::s_bBalloons",
                    "Function Definition Dlg", 1);
    ini.ExchangeInt(load, &::CFunDefinitionDlg::s_operationSelector, "CFunDefinitionDlg::s_operationSelector", nullptr,
                    0);
    ini.ExchangeInt(load, &::CFunDefinitionDlg::s_nLastExample, "CFunDefinitionDlg::s_nLastExample", nullptr, 0);
    ini.ExchangeInt(load, &CMotionDlg::s_bBalloons, "CMotionDlg::s_bBalloons", "MotionDlg", 1);
    ini.ExchangeInt(load, &CDrawSheetDlg::s_bBalloons, "CDrawSheetDlg::s_bBalloons", "DrawSheetDlg", 1);
    ini.ExchangeString(load, &s_MenuPreferenceFileName, "s_MenuPreferenceFileName", "MenuManagement",
                       "KVL_Menus_Maximal.dat");
    ini.ExchangeInt(load, &CMenuDialog::s_bBalloons, "CMenuDialog::s_bBalloons", nullptr, 1);
    ini.ExchangeInt(load, &::CParameters::s_bBalloons, "CParameters::s_bBalloons", "Parameters", 1);
    // The default of this key wins over a stored "tole" as well: a file with tole 8 and no
    // Graph_Gap ends with a gap of 5. This group must therefore run after ExchangeFiguresAndTools,
    // or "tole" would decide instead.
    ini.ExchangeDouble(load, &s_graphGap.m_value, "Graph_Gap", nullptr, 5.0);
    ini.ExchangeInt(load, &::CTriaCenters::s_bBalloons, "CTriaCenters::s_bBalloons", "TriangleCenters", 1);
    // The grid keys carry the prefix CGridDlg although the values live in plain variables; the
    // prefix is part of the stored key and has to stay.
    ini.ExchangeInt(load, &::s_gridMesh, "CGridDlg::s_mesh", "GridSettings", 5);
    ini.ExchangeInt(load, &::s_gridMesh2, "CGridDlg::s_mesh2", nullptr, 5);
    ini.ExchangeInt(load, &::s_gridSelector, "CGridDlg::s_gridSelector", nullptr, 0);
}

void ExchangeImplicitAndFind(CIni& ini, BOOL load)
{
    // The short keys "d1" to "d3" mean something only together with their section, so these lines
    // must stay under "Implicit".
    ini.ExchangeDouble(load, &CImplicit::s_binSearchError, "d1", "Implicit", 0.0001);
    ini.ExchangeDouble(load, &CImplicit::s_hTangential, "d2", nullptr, 0.2);
    ini.ExchangeDouble(load, &CImplicit::s_dSearchWidth, "d3", nullptr, 0.7);
    ini.ExchangeInt(load, &s_GroupImplicitPoints, "CGroupObj::s_GroupImplicitPoints", nullptr, 50);
    ini.ExchangeDouble(load, &s_RKMaximumDist, "s_RKMaximumDist", nullptr, 0.5);
    ini.ExchangeInt(load, &CMyConst::s_numberImplicitSteps, "CMyConst::s_numberImplicitSteps", nullptr, 50);
    ini.ExchangeDouble(load, &CMyConst::s_implicitStep, "CMyConst::s_implicitStep", nullptr, 0.1);

    // The last search and replace texts are kept between sessions along with the dialog's own
    // flag.
    ini.ExchangeString(load, &::CFndReplace::s_lastFindStr, "CFndReplace::s_lastFindStr", "FindReplaceSettings",
                       nullptr);
    ini.ExchangeString(load, &::CFndReplace::s_lastReplaceStr, "CFndReplace::s_lastReplaceStr", nullptr, nullptr);
    ini.ExchangeString(load, &::CFndReplace::s_strFile, "CFndReplace::s_strFile", nullptr, nullptr);
    ini.ExchangeInt(load, &::CFndReplace::s_bBalloons, "CFndReplace::s_bBalloons", nullptr, 1);
}

// Each hover colour goes to the file as the text of its colour, and comes
// back as the colour of its text.
void ExchangeHoverColour(CIni& ini, BOOL load, CString* text, COLORREF* colour, const char* key, const char* fallback)
{
    // The text is made from the colour first, so a store writes the colour in use even if the text
    // variable had fallen behind. On a load this text is only a starting value that the exchange
    // replaces.
    ColorToName(*colour, *text);
    // The section is left to the caller: the key goes wherever the last named section is.
    ini.ExchangeString(load, text, key, nullptr, fallback);
    // Text and colour leave a load in step. With no key in the file the text becomes the fallback,
    // for instance "yellow", and the colour is then worked out from that word.
    if (load)
        *colour = HoverColourOfText(*text);
}

void ExchangeHover(CIni& ini, BOOL load)
{
    // This call has to come before the three colours, because it names the section that
    // ExchangeHoverColour relies on.
    ini.ExchangeInt(load, &CKorvalineApp::s_hoverAllow, "CKorvalineApp::s_hoverAllow", "HoverSettings", 1);
    ini.ExchangeInt(load, &CKorvalineApp::s_hoverWidth, "CKorvalineApp::s_hoverWidth", nullptr, 4);
    ExchangeHoverColour(ini, load, &CKorvalineApp::s_hoverColorStr, &CKorvalineApp::s_hoverColor,
                        "CKorvalineApp::s_hoverColorStr", "yellow");
    ExchangeHoverColour(ini, load, &CKorvalineApp::s_hoverColorStrMaster, &CKorvalineApp::s_hoverColorMaster,
                        "CKorvalineApp::s_hoverColorStrMaster", "lime");
    ExchangeHoverColour(ini, load, &CKorvalineApp::s_hoverColorStrDep, &CKorvalineApp::s_hoverColorDep,
                        "CKorvalineApp::s_hoverColorStrDep", "aqua");
}

// The colours and widths of new shapes and points; a text that is not a
// colour leaves its colour as it was.
void ExchangeShapes(CIni& ini, BOOL load)
{
    // All work is done on a copy. The pointers in colours lead into that copy, so new shapes see
    // nothing of a load until SetDefaultStyles hands over the whole set.
    DefaultStyleSettings style = GetDefaultStyleSettings();
    CString texts[4];
    // The four arrays share one index and must keep the same order: index 2 joins style.penPoint
    // with the key "strPenColorPoint" and the fallback "black".
    COLORREF* colours[4] = {&style.pen, &style.fill, &style.penPoint, &style.fillPoint};
    const char* keys[4] = {"strPenColor", "strFillColor", "strPenColorPoint", "strFillColorPoint"};
    const char* fallbacks[4] = {"black", "ivory", "black", "ivory"};
    ini.SetSection("ShapeData");
    for (int i = 0; i < 4; ++i) {
        ColorToName(*colours[i], texts[i]);
        ini.ExchangeString(load, &texts[i], keys[i], nullptr, fallbacks[i]);
    }
    ini.ExchangeInt(load, &style.width, "INITIAL_PEN_WIDTH", nullptr, 2);
    ini.ExchangeInt(load, &style.widthPoint, "INITIAL_PEN_WIDTH_POINT", nullptr, 2);
    // A store is finished here, as the copy was only read.
    if (!load)
        return;
    // The fallback helps only when a key is missing. A key that is present with an unreadable text
    // keeps the colour the style had before the load, not "black" or "ivory".
    for (int i = 0; i < 4; ++i)
        ParseColourText(texts[i], colours[i]);
    SetDefaultStyles(style);
}

void ExchangeFieldsFontsBar(CIni& ini, BOOL load)
{
    ini.ExchangeInt(load, &CMyConst::s_MVectorfield, "CMyConst::s_MVectorfield", "Vectorfields", 5);
    ini.ExchangeInt(load, &CMyConst::s_NVectorfield, "CMyConst::s_NVectorfield", nullptr, 4);
    ini.ExchangeDouble(load, &CMyConst::s_ScaleVectorfield, "CMyConst::s_ScaleVectorfield", nullptr, 1.0);

    ini.ExchangeString(load, &::TextData::s_iniFont, "TextData::s_iniFont", "FontData", "Times New Roman");
    // The script face and size also style the program editor: the editorTextStyle hook in
    // shell/ProgramBindings.cpp reads them.
    ini.ExchangeString(load, &::TextData::s_iniFontScript, "TextData::s_iniFontScript", nullptr, "Times New Roman");
    ini.ExchangeString(load, &::TextData::s_iniFontTags, "TextData::s_iniFontTags", nullptr, "Times New Roman");
    ini.ExchangeInt(load, &::TextData::s_iniSize, "TextData::s_iniSize", nullptr, 14);
    ini.ExchangeInt(load, &::TextData::s_iniSizeScript, "TextData::s_iniSizeScript", nullptr, 14);
    ini.ExchangeInt(load, &::TextData::s_iniSizeTags, "TextData::s_iniSizeTags", nullptr, 14);

    // The copy starts from the present mode so that a store writes it; a load assigns the number
    // back without a range check of its own.
    int mode = CCommandLineBar::s_mode;
    ini.ExchangeInt(load, &mode, "nColobarMode", "ColobarData", 1);
    if (load)
        CCommandLineBar::s_mode = mode;
}

} // namespace

void ExchangePreferences(CIni& ini, BOOL load)
{
    // The usage text has to be renewed before ExchangeFiguresAndTools writes it, otherwise the
    // file would get the counts of an earlier moment. When the usage was not taken over, the
    // string is left alone and goes back as it was.
    if (!load && IsToolUsageTakenOver())
        FormatToolUsage(s_strFreqMenusInfoWithMenuIDs);
    // The order matters beyond the look of the file: two groups load the graph gap, and the later
    // one has the last word.
    ExchangeAxes(ini, load);
    ExchangeArrowsPicturesTexts(ini, load);
    ExchangeHtml(ini, load);
    ExchangeFiguresAndTools(ini, load);
    ExchangeDialogs(ini, load);
    ExchangeImplicitAndFind(ini, load);
    ExchangeHover(ini, load);
    ExchangeShapes(ini, load);
    ExchangeFieldsFontsBar(ini, load);
}

void ExchangePreferences(BOOL load)
{
    CIni ini(kPreferencesFile, "AxesData", TRUE);
    ExchangePreferences(ini, load);
    // Only a store flushes; a load leaves the file alone.
    if (!load)
        ini.Flush();
}
