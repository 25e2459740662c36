// The preferences exchange: every default without a file, the sections and
// keys in their order after a store, values back after a load, the load
// rules, and the shipped copy.
#include <string>
#include "textobjects/MyList.h"
#include <vector>

#include "ShellTestSupport.h"
#include "core/Settings.h"
#include "figures/Point.h"
#include "core/MenuProfile.h"
#include "dialogs/FndReplace.h"
#include "dialogs/FreqTools.h"
#include "dialogs/ToolUsage.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "figures/Axes.h"
#include "figures/Implicit.h"
#include "figures/MultiPoly.h"
#include "objects/DefaultStyles.h"
#include "shell/CommandLineBar.h"
#include "shell/Ini.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/PendingSettings.h"
#include "shell/PreferencesExchange.h"
#include "shell/PreferencesFile.h"
#include "shell/RunApplication.h"
#include "shell/SettingsTable.h"

using namespace shelltest;

namespace {

// Checks the exchange between the program's static settings and the user's preferences file, where
// ExchangePreferences(TRUE) loads and ExchangePreferences(FALSE) stores. A typical test writes a
// small file or sets variables, runs one direction, and then compares the variables or parses the
// stored text. The variables outlive a test, so the tests either set them to known values or load
// first, which gives a variable its default when the file has no key for it. The helpers read the
// file afresh on every call and so show its state at that moment.
class PreferencesExchangeTest : public ShellTest {
protected:
    CIniText StoredText()
    {
        CIniText text;
        text.Parse(ReadFile(UserIni()));
        return text;
    }
    CString Stored(const char* section, const char* key)
    {
        // Starts from a marker text, so a key that is not found shows up as such and is not
        // mistaken for an empty value.
        CString value("<none>");
        StoredText().Find(section, key, value);
        return value;
    }
};

// The order in which a store into a new file writes the sections. It is compared index by index,
// so a new section has to be entered here at its place.
const char* const kSections[] = {
    "AxesData",     "ArrowData",      "PicturesData",   "TextData",          "HtmlData",
    "CircleData",   "PointData",      "LociData",       "MaximaData",        "LastToolData",
    "ArcMarkData",  "MacrosData",     "Splash",         "FrequentMenus",     "Find Word",
    "Function Definition Dlg",        "MotionDlg",      "DrawSheetDlg",      "MenuManagement",
    "Parameters",   "TriangleCenters", "GridSettings",  "Implicit",          "FindReplaceSettings",
    "HoverSettings", "ShapeData",     "Vectorfields",   "FontData",          "ColobarData",
};

} // namespace

TEST_F(PreferencesExchangeTest, WithoutAFileEveryVariableTakesItsDefault)
{
    // These values all differ from the defaults expected below, so a variable that the load skips
    // is noticed.
    s_defaultSheet[0] = {2.0, 1, 2, 3, 4, 5, 6, 7.0, 8.0, 1, 0, 0, 0};
    CAxes::s_axesFont = "Arial";
    s_graphGap.m_value = 1.0;
    s_GroupImplicitPoints = 99;
    CMyConst::s_constantsPrecision = 9;
    CKorvalineApp::s_hoverColorStr = "red";
    CKorvalineApp::s_hoverColor = RGB(1, 2, 3);
    CCommandLineBar::s_mode = 4;
    s_MenuPreferenceFileName = "other.dat";
    SetDefaultStyles({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4), 9, 9});

    ExchangePreferences(TRUE);

    const AxesRange& sheet = s_defaultSheet[0];
    EXPECT_EQ(sheet.width, 963);
    EXPECT_EQ(sheet.height, 1372);
    // The default origin is the middle of the sheet: 963 / 2 cut to 481, and 1372 / 2 = 686.
    EXPECT_EQ(sheet.ox, 481);
    EXPECT_EQ(sheet.oy, 686);
    EXPECT_EQ(sheet.sclx, 47);
    EXPECT_EQ(sheet.scly, 47);
    EXPECT_EQ(sheet.zoom, 1.0);
    EXPECT_EQ(sheet.xL, 2.0);
    EXPECT_EQ(sheet.yL, 2.0);
    EXPECT_EQ(sheet.bInch, 0);
    EXPECT_EQ(sheet.axesKind, 2);
    EXPECT_EQ(sheet.axesColor, 0xC0C0C0u);
    EXPECT_EQ(CAxes::s_axesFont, "Times New Roman");
    EXPECT_EQ(s_graphGap.m_value, 5.0); // "tole" reads 10, then "Graph_Gap" 5
    EXPECT_EQ(s_GroupImplicitPoints, 50);
    EXPECT_EQ(CMyConst::s_constantsPrecision, 5);
    EXPECT_EQ(CKorvalineApp::s_hoverColorStr, "yellow");
    // The colour value is derived from the colour text, so the load has to replace both.
    EXPECT_EQ(CKorvalineApp::s_hoverColor, RGB(255, 255, 0));
    EXPECT_EQ(CCommandLineBar::s_mode, 1);
    EXPECT_EQ(s_MenuPreferenceFileName, "KVL_Menus_Maximal.dat");
    const DefaultStyleSettings style = GetDefaultStyleSettings();
    EXPECT_EQ(style.pen, RGB(0, 0, 0));
    EXPECT_EQ(style.fill, RGB(255, 255, 240));
    EXPECT_EQ(style.penPoint, RGB(0, 0, 0));
    EXPECT_EQ(style.fillPoint, RGB(255, 255, 240));
    EXPECT_EQ(style.width, 2);
    EXPECT_EQ(style.widthPoint, 2);
    EXPECT_FALSE(fs::exists(UserIni())); // loading writes nothing
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(PreferencesExchangeTest, OneStoreWritesTheSectionsAndKeysInTheirOrder)
{
    // Loading first puts the defaults into the variables, whatever an earlier test left there; the
    // store then writes known values.
    ExchangePreferences(TRUE);
    ExchangePreferences(FALSE);
    const CIniText text = StoredText();
    // 0 means that the parser found no damaged line.
    EXPECT_EQ(text.FirstDamagedLine(), 0);
    const std::vector<CString> sections = text.SectionNames();
    // Must hold before the loop, which uses the same index for kSections and its 29 names.
    ASSERT_EQ(sections.size(), 29u);
    size_t keys = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i], CString(kSections[i])) << i;
        keys += text.KeysOf(sections[i]).size();
    }
    // The total catches a key gained or lost in the sections whose keys are not spelled out below.
    EXPECT_EQ(keys, 108u);
    EXPECT_EQ(text.KeysOf("AxesData"),
              (std::vector<CString>{"axr.zoom", "axr.ox", "axr.oy", "axr.sclx", "axr.scly", "axr.width", "axr.height",
                                    "axr.xL", "axr.yL", "bInch", "axesKind", "axesColor", "CAxes::s_axesFontSize",
                                    "CAxes::s_axesFont"}));
    // The order of the keys counts too: comparing the vectors fails if two keys change places.
    EXPECT_EQ(text.KeysOf("LociData"), (std::vector<CString>{"CMultiPoly::s_geoGap", "tole",
                                                               "CGeoLocDlg::s_bBalloons", "traceCount"}));
    EXPECT_EQ(text.KeysOf("ColobarData"), (std::vector<CString>{"nColobarMode"}));
    EXPECT_EQ(Stored("AxesData", "axr.zoom"), "1");
    // 0xC0C0C0 written as a decimal number.
    EXPECT_EQ(Stored("AxesData", "axesColor"), "12632256");
    EXPECT_EQ(Stored("Implicit", "d1"), "0.0001");
    // Colours are stored by name where they have one.
    EXPECT_EQ(Stored("HoverSettings", "CKorvalineApp::s_hoverColorStrMaster"), "lime");
    EXPECT_EQ(Stored("ShapeData", "strFillColor"), "ivory");
    // This key and Graph_Gap below are two names for the same variable, so they are written with
    // the same value.
    EXPECT_EQ(Stored("LociData", "tole"), "5");
    EXPECT_EQ(Stored("Parameters", "Graph_Gap"), "5");
}

TEST_F(PreferencesExchangeTest, StoredValuesComeBackWithSixSignificantDigits)
{
    CImplicit::s_binSearchError = 0.0001;
    // One digit more than a store keeps: it comes back rounded to 0.123457.
    CPointObj::s_defaultMarkSize = 0.1234567;
    CAxes::s_axesFont = "DejaVu Sans";
    ::CFndReplace::s_lastFindStr = "  leading and trailing  ";
    ::CRunApplicationn::s_exeLongPath = "C:\\maxima\\bin\\maxima.bat";
    CMainFrame::s_menuID = 3942;
    CCommandLineBar::s_mode = 0;
    CCommandLineBar::s_helpIndexFindString = "κύκλος";
    // The tool-usage text, far longer than one value once could be.
    CString usage;
    for (int i = 0; i < 300; ++i)
        usage.AppendFormat("%d, %d, ", i + 1, 3501 + i);
    // The text is stored as given only while no window holds the usage table.
    TakeOverToolUsage(false);
    s_strFreqMenusInfoWithMenuIDs = usage;
    ExchangePreferences(FALSE);

    // The variables are overwritten between store and load, so the values checked below can have
    // come from the file alone.
    CImplicit::s_binSearchError = 0;
    CPointObj::s_defaultMarkSize = 0;
    CAxes::s_axesFont.Empty();
    ::CFndReplace::s_lastFindStr.Empty();
    ::CRunApplicationn::s_exeLongPath.Empty();
    CMainFrame::s_menuID = 0;
    // Not 0, because 0 is the stored value and a load that did nothing would pass.
    CCommandLineBar::s_mode = 3;
    CCommandLineBar::s_helpIndexFindString.Empty();
    s_strFreqMenusInfoWithMenuIDs.Empty();
    ExchangePreferences(TRUE);

    EXPECT_EQ(CImplicit::s_binSearchError, 0.0001);
    EXPECT_EQ(CPointObj::s_defaultMarkSize, 0.123457);
    EXPECT_EQ(CAxes::s_axesFont, "DejaVu Sans");
    // Spaces at both ends belong to the value and must survive the parsing of the line.
    EXPECT_EQ(::CFndReplace::s_lastFindStr, "  leading and trailing  ");
    // The backslashes of a path are plain characters in the file, not the start of an escape.
    EXPECT_EQ(::CRunApplicationn::s_exeLongPath, "C:\\maxima\\bin\\maxima.bat");
    EXPECT_EQ(CMainFrame::s_menuID, 3942);
    EXPECT_EQ(CCommandLineBar::s_mode, 0);
    EXPECT_EQ(CCommandLineBar::s_helpIndexFindString, "κύκλος");
    EXPECT_EQ(s_strFreqMenusInfoWithMenuIDs, usage);
    // Guards the test itself: the 300 pairs make 3192 characters, 1992 digits and 1200 for the
    // commas and spaces.
    EXPECT_GT(usage.GetLength(), 3000);
}

// A kind outside its range falls back to the default, so 7 and -1 both load as axesKind 2. A flag
// becomes 1 for a number other than 0, even for -3. Plain numbers such as nColobarMode are taken
// as they stand.
TEST_F(PreferencesExchangeTest, LoadRulesReduceFlagsAndKinds)
{
    // Holds the address of the variable, so that one loop can check settings that live in
    // different classes.
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        int* variable;
        int loaded;
    } const cases[] = {
        {"AxesData", "axesKind", "7", &s_defaultSheet[0].axesKind, 2},
        {"AxesData", "axesKind", "-1", &s_defaultSheet[0].axesKind, 2},
        {"AxesData", "axesKind", "0", &s_defaultSheet[0].axesKind, 0},
        {"AxesData", "axesKind", "1", &s_defaultSheet[0].axesKind, 1},
        {"ArrowData", "arrowClosed", "5", &CArrow::s_arrowClosed, 1},
        {"ArrowData", "arrowClosed", "0", &CArrow::s_arrowClosed, 0},
        {"TextData", "angPos", "9", &::angPos, 1},
        {"TextData", "less180", "0", &::less180, 0},
        {"CircleData", "drawCenter", "-3", &s_circleShowCentre, 1},
        {"FrequentMenus", "bOrdered", "2", &bOrdered, 1},
        {"CircleData", "drawCenter", "x", &s_circleShowCentre, 0}, // not a number reads 0
        {"ColobarData", "nColobarMode", "7", &CCommandLineBar::s_mode, 7},
        {"Implicit", "CGroupObj::s_GroupImplicitPoints", "30", &s_GroupImplicitPoints, 30},
    };
    for (const Case& c : cases) {
        // The file holds the one key of this case, so what earlier cases stored cannot influence
        // the result.
        WriteFile(UserIni(), std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n");
        ExchangePreferences(TRUE);
        EXPECT_EQ(*c.variable, c.loaded) << c.key << "=" << c.stored;
    }
}

// The arrow and angle-mark keys hold the variables the figures read, so a
// value of the file reaches new figures and a change goes back to the file.
TEST_F(PreferencesExchangeTest, ArrowAndArcMarkKeysReachTheFigureClasses)
{
    WriteFile(UserIni(), "[ArrowData]\n"
                         "arrowClosed=0\n"
                         "CArrow::s_arrowScale=0.3\n"
                         "CArrow::s_arrowAngle=0.45\n"
                         "[ArcMarkData]\n"
                         "CArcMark::s_hStart=0.25\n");
    ExchangePreferences(TRUE);
    EXPECT_EQ(CArrow::s_arrowClosed, 0);
    EXPECT_EQ(CArrow::s_arrowScale, 0.3);
    EXPECT_EQ(CArrow::s_arrowAngle, 0.45);
    EXPECT_EQ(CArcMark::s_hStart, 0.25);
    // Keys the file does not hold keep their figures' defaults.
    EXPECT_EQ(CArcMark::s_hStep, 0.04);
    EXPECT_EQ(CArcMark::s_arcCount, 1);
    // Constructed after the load, because an arrow takes its wing length from the static scale
    // when it is made.
    const CArrow arrow;
    EXPECT_EQ(arrow.m_wingLength, 0.3);

    // The scale is left alone on purpose: its 0.3 further down shows that a loaded value is also
    // written back.
    CArrow::s_arrowClosed = 1;
    CArrow::s_arrowAngle = 0.6;
    CArcMark::s_hStart = 0.125;
    ExchangePreferences(FALSE);
    EXPECT_EQ(Stored("ArrowData", "arrowClosed"), "1");
    EXPECT_EQ(Stored("ArrowData", "CArrow::s_arrowAngle"), "0.6");
    EXPECT_EQ(Stored("ArrowData", "CArrow::s_arrowScale"), "0.3");
    EXPECT_EQ(Stored("ArcMarkData", "CArcMark::s_hStart"), "0.125");
}

// Loading runs in the order of the keys: tole sets the gap to 3, then Graph_Gap sets it to 4. The
// store writes the result under both names, so the 3 is gone from the file afterwards. Changing
// the order of the two keys would change which one wins.
TEST_F(PreferencesExchangeTest, TheLaterOfTheTwoGapKeysDecidesAndBothAreWritten)
{
    WriteFile(UserIni(), "[LociData]\ntole=3\n[Parameters]\nGraph_Gap=4\n");
    ExchangePreferences(TRUE);
    EXPECT_EQ(s_graphGap.m_value, 4.0);
    EXPECT_EQ(CMultiPoly::s_graphGap, 4.0); // the gap new curves take
    ExchangePreferences(FALSE);
    EXPECT_EQ(Stored("LociData", "tole"), "4");
    EXPECT_EQ(Stored("Parameters", "Graph_Gap"), "4");
}

// Two rules for a text that is not a colour meet here: the hover colour turns to magenta, while
// the fill colour keeps its earlier value. Valid texts are colour names or six hexadecimal digits
// with red first, so FF8000 gives 255, 128, 0.
TEST_F(PreferencesExchangeTest, ColourTextsBecomeColoursAndGoBackAsTheirNames)
{
    WriteFile(UserIni(), "[HoverSettings]\n"
                         "CKorvalineApp::s_hoverColorStr=no such colour\n"
                         "CKorvalineApp::s_hoverColorStrMaster=FF8000\n"
                         "[ShapeData]\n"
                         "strPenColor=navy\n"
                         "strFillColor=not a colour\n"
                         "strPenColorPoint=00FF00\n"
                         "INITIAL_PEN_WIDTH=5\n");
    ExchangePreferences(TRUE);
    EXPECT_EQ(CKorvalineApp::s_hoverColor, RGB(255, 0, 255));
    EXPECT_EQ(CKorvalineApp::s_hoverColorMaster, RGB(255, 128, 0));
    // The file has no key for this one, so it is the default.
    EXPECT_EQ(CKorvalineApp::s_hoverColorDep, RGB(0, 255, 255));
    const DefaultStyleSettings style = GetDefaultStyleSettings();
    EXPECT_EQ(style.pen, RGB(0, 0, 128));
    EXPECT_EQ(style.fill, RGB(255, 255, 240)); // not a colour: as it was
    EXPECT_EQ(style.penPoint, RGB(0, 255, 0));
    EXPECT_EQ(style.width, 5);
    // The settings also have to reach the styles that new figures use: the pen of shapes here,
    // that of points in the next line.
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnColor, RGB(0, 0, 128));
    EXPECT_EQ(GetDefaultStyle4()->m_pen.lopnColor, RGB(0, 255, 0));

    ExchangePreferences(FALSE);
    // The name is found from the colour and not kept from the file, so the unknown text comes back
    // as the name of magenta.
    EXPECT_EQ(Stored("HoverSettings", "CKorvalineApp::s_hoverColorStr"), "fuchsia");
    // This colour has no name, so the digits are written.
    EXPECT_EQ(Stored("HoverSettings", "CKorvalineApp::s_hoverColorStrMaster"), "FF8000");
    EXPECT_EQ(Stored("ShapeData", "strPenColor"), "navy");
    // Read as 00FF00, written by its name.
    EXPECT_EQ(Stored("ShapeData", "strPenColorPoint"), "lime");
}

// Sections, keys and comments that the exchange does not know stay in place, and the settings
// missing from the file are added after what is there.
TEST_F(PreferencesExchangeTest, AStoreKeepsWhatElseTheFileHolds)
{
    WriteFile(UserIni(), "[Document]\ngridKind=10000005\n; the user's note\n[Custom]\nmine=1\n[AxesData]\naxr.ox=1\n");
    ExchangePreferences(TRUE);
    EXPECT_EQ(s_defaultSheet[0].ox, 1);
    ExchangePreferences(FALSE);
    const std::string bytes = ReadFile(UserIni());
    // Searching backwards from position 0 can match at the very start alone, so 0 means that the
    // file still begins with the old text, byte for byte. The other AxesData keys therefore follow
    // axr.ox.
    EXPECT_EQ(bytes.rfind("[Document]\ngridKind=10000005\n; the user's note\n[Custom]\nmine=1\n[AxesData]\naxr.ox=1\n", 0),
              0u);
    const std::vector<CString> sections = StoredText().SectionNames();
    // The 29 sections of the exchange and the two unknown ones, Document and Custom.
    ASSERT_EQ(sections.size(), 31u);
    // AxesData keeps its place in the user's file; the sections not yet there come after it in
    // their usual order.
    EXPECT_EQ(sections[2], "AxesData");
    EXPECT_EQ(sections[3], "ArrowData");
    EXPECT_EQ(sections.back(), "ColobarData");
}

// The comparison is byte for byte, so a change to a default, a key or the order of the keys also
// calls for a new copy of the shipped file.
TEST_F(PreferencesExchangeTest, TheShippedCopyHoldsWhatAStoreOfTheDefaultsWrites)
{
    const fs::path shipped = fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" / "Korvaline.ini";
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    ExchangePreferences(TRUE);
    ExchangePreferences(FALSE);
    EXPECT_EQ(ReadFile(shipped), ReadFile(UserIni()));

    // Without a file of their own, users start from the shipped copy.
    fs::remove(UserIni());
    // The 1000 is not the default width, so finding it after the load proves that this file was
    // read; the height is absent here and takes its default.
    WriteFile(ShippedIni(), "[AxesData]\naxr.width=1000\n");
    ExchangePreferences(TRUE);
    EXPECT_EQ(s_defaultSheet[0].width, 1000);
    EXPECT_EQ(s_defaultSheet[0].height, 1372);
}
