// The frame's style commands on the default styles: line widths and styles,
// colour buttons by target with and without Ctrl, and the pressed states.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/Palette.h"
#include "document/GridCode.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "figures/Trans.h"
#include "objects/DefaultStyles.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "platform/KeyState.h"
#include "shell/ActiveObjects.h"
#include "shell/FrameCommands.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/MyTool.h"
#include "view/Snapping.h"
#include "view/ToolTable.h"

namespace {

// Sends command ids straight to a CFrameCommands and checks the default styles, the active drawing
// and the selected texts they change. OnCommand() does the work, and OnUpdateCommand(), reached
// through Checked(), tells which buttons look pressed. The default styles, the initial fonts and
// the default sheet are shared by the whole process, so SetUp() copies them and TearDown() writes
// them back. This flag plays the Ctrl key through CtrlOnlyHeld(); tests raise it just around the
// commands that need it.
bool s_ctrl = false;
// 17 is the virtual key code of Ctrl. All other keys read as up.
bool CtrlOnlyHeld(int key) { return key == 17 && s_ctrl; }

class FrameCommandsTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        // Copied by value: the accessor gives the live style, which the commands then change in
        // place.
        m_savedShape = *GetDefaultShapeStyle();
        m_savedSettings = GetDefaultStyleSettings();
        m_savedText = GetDefaultTextStyle();
        m_savedLabel = *GetDefaultLabelStyle();
        m_savedIniFont = TextData::s_iniFont;
        m_savedIniFontTags = TextData::s_iniFontTags;
        m_savedIniSize = TextData::s_iniSize;
        m_savedIniSizeTags = TextData::s_iniSizeTags;
        // The sheet commands leave their sheet as the one new drawings take.
        m_savedSheet = s_defaultSheet[0];
        s_ctrl = false;
        SetKeyStateSource(&CtrlOnlyHeld);
        ASSERT_TRUE(m_doc.OnNewDocument());
        // The commands reach the drawing through this global pointer, so m_doc is made ready
        // first.
        SetActiveDrawingDoc(&m_doc);
    }
    void TearDown() override
    {
        // The pointer leads into this fixture, so it is withdrawn before m_doc goes away.
        SetActiveDrawingDoc(nullptr);
        SetKeyStateSource(nullptr);
        // Runs before the styles below are put back, so that the saved copies have the last word
        // over anything it sets.
        SetDefaultStyles(m_savedSettings);
        *GetDefaultShapeStyle() = m_savedShape;
        GetDefaultTextStyle() = m_savedText;
        *GetDefaultLabelStyle() = m_savedLabel;
        TextData::s_iniFont = m_savedIniFont;
        TextData::s_iniFontTags = m_savedIniFontTags;
        TextData::s_iniSize = m_savedIniSize;
        TextData::s_iniSizeTags = m_savedIniSizeTags;
        s_defaultSheet[0] = m_savedSheet;
    }

    // Asks for the button's state the way a menu or toolbar update does. The id is printed on
    // failure because loops call this with many ids.
    int Checked(UINT id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(m_commands.OnUpdateCommand(&ui)) << id;
        return ui.m_checked;
    }

    CFrameCommands m_commands;
    CKorvalineDoc m_doc;
    ShapeStyle m_savedShape;
    DefaultStyleSettings m_savedSettings {};
    CTextStyle m_savedText;
    CTextStyle m_savedLabel;
    CString m_savedIniFont;
    CString m_savedIniFontTags;
    int m_savedIniSize = 0;
    int m_savedIniSizeTags = 0;

    // A text-like object of the kind, in the drawing, selected or not.
    CTextObj* AddText(int kind, bool selected)
    {
        const Ccmplx at(1, 1);
        auto* text = dynamic_cast<CTextObj*>(CreateObjectOfKind(kind, &at, 0));
        EXPECT_NE(text, nullptr);
        if (text == nullptr)
            return nullptr;
        text->m_text = "κείμενο";
        m_doc.AddObject(text);
        // Being selected is kept in two places, the object's own flag and the drawing's selection
        // list, and the two have to agree.
        if (selected) {
            text->m_selected = 1;
            m_doc.m_selection.AddTail(text);
        }
        return text;
    }
    AxesRange m_savedSheet;
};

TEST_F(FrameCommandsTest, BrokenLineStylesForceWidthOneAndWidthsAboveOneForceSolid)
{
    ShapeStyle& shape = *GetDefaultShapeStyle();
    // The width buttons count up from 5221 for width 1, so 5223 gives 3 and 5225 gives 5.
    ASSERT_TRUE(m_commands.OnCommand(5223));
    EXPECT_EQ(shape.m_pen.lopnWidth.x, 3);
    EXPECT_EQ(GetDefaultStyleSettings().width, 3);

    // Chosen at width 3, the dash pulls the width down to 1, and the pressed width button moves
    // from 5223 to 5221 with it.
    ASSERT_TRUE(m_commands.OnCommand(5242)); // dash
    EXPECT_EQ(shape.m_pen.lopnWidth.x, 1);
    EXPECT_EQ(shape.m_pen.lopnStyle, 1u);
    EXPECT_EQ(m_commands.m_lineWidth, 5221);
    EXPECT_EQ(m_commands.m_lineStyle, 5242);
    EXPECT_EQ(Checked(5221), 1);
    EXPECT_EQ(Checked(5223), 0);
    EXPECT_EQ(Checked(5242), 1);

    // The other way round: width 5 turns the dashed pen solid again, style 0, and moves the style
    // button to 5241.
    ASSERT_TRUE(m_commands.OnCommand(5225));
    EXPECT_EQ(shape.m_pen.lopnWidth.x, 5);
    EXPECT_EQ(shape.m_pen.lopnStyle, 0u);
    EXPECT_EQ(m_commands.m_lineStyle, 5241);
}

TEST_F(FrameCommandsTest, ColourButtonsFollowTheirTarget)
{
    struct Case {
        int target;
        int button;
        bool ctrl;
        int frame, fill, back, textColourIndex; // -1: unchanged
    };
    const Case cases[] = {
        {5321, 5283, false, 1, -1, -1, -1}, // outline colour
        {5321, 5305, false, 0, -1, -1, -1}, // no outline
        {5322, 5290, false, -1, 1, -1, -1}, // fill colour
        {5322, 5305, false, -1, 0, -1, -1}, // no fill
        {5323, 5286, false, -1, -1, -1, 5}, // text colour
        {5323, 5305, false, -1, -1, 1, -1}, // without Ctrl nothing
        {5323, 5305, true, -1, -1, 0, -1},  // with Ctrl the background goes
        {5323, 5288, true, -1, -1, 1, -1},  // with Ctrl a background colour
    };
    for (const Case& c : cases) {
        ShapeStyle& shape = *GetDefaultShapeStyle();
        // Each case starts with outline, fill and background on and a text colour that serves as a
        // marker, so that switching off or recolouring shows.
        shape.m_hasFrame = 1;
        shape.m_hasFill = 1;
        CTextStyle& text = GetDefaultTextStyle();
        text.m_backOn = 1;
        text.m_textColor = RGB(1, 2, 3);
        // Set directly, because pressing the target's button would also apply the colour
        // remembered for it.
        m_commands.m_colourTarget = c.target;
        s_ctrl = c.ctrl;
        ASSERT_TRUE(m_commands.OnCommand(static_cast<UINT>(c.button)));
        s_ctrl = false;
        // The palette index is the button's distance from 5281: 5283 gives 2, 5290 gives 9. For
        // 5305, the "none" button, the value is not used, since its cases compare no colour.
        const COLORREF colour = GetPaletteColor(c.button - 5281);
        if (c.frame >= 0) {
            EXPECT_EQ(shape.m_hasFrame, c.frame) << c.button;
            if (c.frame == 1) {
                EXPECT_EQ(shape.m_pen.lopnColor, colour);
            }
        }
        if (c.fill >= 0) {
            EXPECT_EQ(shape.m_hasFill, c.fill) << c.button;
            if (c.fill == 1) {
                EXPECT_EQ(shape.m_brush.lbColor, colour);
            }
        }
        if (c.back >= 0) {
            EXPECT_EQ(text.m_backOn, c.back) << c.target << " " << c.button << " ctrl " << c.ctrl;
        }
        // A background that is on may just be the starting state, as in the case without Ctrl; its
        // colour is compared only where Ctrl set it.
        if (c.back == 1 && c.ctrl) {
            EXPECT_EQ(text.m_backColor, colour);
        }
        // Checked in all cases, so an outline, fill or background command that touched the text
        // colour would be caught.
        EXPECT_EQ(text.m_textColor, c.textColourIndex >= 0 ? GetPaletteColor(c.textColourIndex) : RGB(1, 2, 3));
        EXPECT_EQ(Checked(static_cast<UINT>(c.button)), 1);
        EXPECT_EQ(Checked(static_cast<UINT>(c.target)), 1);
    }
}

TEST_F(FrameCommandsTest, OutlineColourBecomesThePenOfNewShapes)
{
    m_commands.m_colourTarget = 5321;
    ASSERT_TRUE(m_commands.OnCommand(5284));
    // 5284 - 5281 = 3. The colour has to reach the stored default settings as well as the current
    // shape style.
    EXPECT_EQ(GetDefaultStyleSettings().pen, GetPaletteColor(3));
}

TEST_F(FrameCommandsTest, ChoosingATargetAppliesItsRememberedColour)
{
    // Slot 1 belongs to target 5322, the second target after 5321. Button 5290 stands for palette
    // colour 9. The fill is switched off next, so that choosing the target can be seen to turn it
    // on.
    m_commands.m_colour[1] = 5290;
    GetDefaultShapeStyle()->m_hasFill = 0;
    ASSERT_TRUE(m_commands.OnCommand(5322));
    EXPECT_EQ(m_commands.m_colourTarget, 5322);
    EXPECT_EQ(GetDefaultShapeStyle()->m_hasFill, 1);
    EXPECT_EQ(GetDefaultShapeStyle()->m_brush.lbColor, GetPaletteColor(9));
}

TEST_F(FrameCommandsTest, AxesColourNeedsADrawing)
{
    m_commands.m_colourTarget = 5324;
    ASSERT_TRUE(m_commands.OnCommand(5282));
    EXPECT_EQ(m_doc.m_sheet.axesColor, GetPaletteColor(1));

    // Without a drawing the command still counts as handled, but it shows message 804 in place of
    // setting a colour.
    SetActiveDrawingDoc(nullptr);
    ASSERT_TRUE(m_commands.OnCommand(5283));
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().messages[0].text, LoadResString(804));
}

TEST_F(FrameCommandsTest, ThicknessDialogSetsTheWidthOnlyWhenChanged)
{
    int asked = 0;
    int answer = 12;
    // Replaces the real dialog: it is handed the current width, writes the new one through the
    // pointer and returns true for OK.
    m_commands.thicknessDialog = [&](int current, int* chosen) {
        asked = current;
        *chosen = answer;
        return true;
    };
    GetDefaultShapeStyle()->m_pen.lopnWidth.x = 2;
    ASSERT_TRUE(m_commands.OnCommand(5230));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnWidth.x, 12);
    EXPECT_EQ(GetDefaultStyleSettings().width, 12);
    EXPECT_EQ(m_commands.m_lineWidth, 5232);

    // A cancelled dialog returns false and writes no width, so the 12 set before must stay.
    m_commands.thicknessDialog = [](int, int*) { return false; };
    ASSERT_TRUE(m_commands.OnCommand(5230));
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnWidth.x, 12);
}

TEST_F(FrameCommandsTest, SwitchesToggleAndShowPressed)
{
    // The switch may start either way, so it is read first. The second press puts it back, since
    // TearDown() does not restore it.
    const int magnet = s_magnet;
    ASSERT_TRUE(m_commands.OnCommand(3592));
    EXPECT_EQ(s_magnet, (magnet + 1) % 2);
    EXPECT_EQ(Checked(3592), s_magnet == 1 ? 1 : 0);
    m_commands.OnCommand(3592);
    EXPECT_EQ(s_magnet, magnet);

    const int opaque = Checked(5325);
    m_commands.OnCommand(5325);
    EXPECT_NE(Checked(5325), opaque);
    m_commands.OnCommand(5325);

    m_commands.OnCommand(5261);
    EXPECT_EQ(GetDefaultTextStyle().m_bold, 1);
    EXPECT_EQ(Checked(5261), 1);
}

// The emphasis, alignment and text colour commands and the style bar's face
// and size change the default text style and every selected text with it;
// texts not selected keep their style.
TEST_F(FrameCommandsTest, TextStyleCommandsReachTheSelectedTexts)
{
    CTextObj* text = AddText(kText, true);
    CTextObj* list = AddText(kListObject, true);
    CTextObj* apart = AddText(kText, false);
    ASSERT_TRUE(text != nullptr && list != nullptr && apart != nullptr);
    // A copy taken before any command, to compare the unselected text with at the end.
    const CTextStyle before = apart->m_style;
    struct Flag {
        UINT id;
        // A pointer to member lets one loop run the same checks on all four flags.
        BYTE CTextStyle::*field;
    };
    const Flag flags[] = {{5261, &CTextStyle::m_bold},
                          {5262, &CTextStyle::m_italic},
                          {5263, &CTextStyle::m_underline},
                          {5264, &CTextStyle::m_strikeOut}};
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.id);
        const BYTE was = GetDefaultTextStyle().*f.field;
        ASSERT_TRUE(m_commands.OnCommand(f.id));
        EXPECT_NE(GetDefaultTextStyle().*f.field, was);
        // Selected texts take the new default value and do not flip their own, so all of them end
        // up alike.
        EXPECT_EQ(text->m_style.*f.field, GetDefaultTextStyle().*f.field);
        EXPECT_EQ(list->m_style.*f.field, GetDefaultTextStyle().*f.field);
    }
    // The low two bits of the format hold the alignment, the id's distance from 5265. 5265 comes
    // last so that its 0 has to replace a 2 and can't pass as the starting value.
    for (UINT id : {5266u, 5267u, 5265u}) {
        ASSERT_TRUE(m_commands.OnCommand(id));
        EXPECT_EQ(GetDefaultTextStyle().m_format & 3u, id - 5265u);
        EXPECT_EQ(text->m_style.m_format & 3u, id - 5265u);
        // Word wrapping sits in the same field and must survive the change of the alignment bits.
        EXPECT_NE(text->m_style.m_format & kTextStyleWordBreak, 0u);
        EXPECT_EQ(Checked(id), 1);
    }
    // Colour buttons act on the current target, so the text is made the target first.
    m_commands.OnCommand(kTargetText);
    m_commands.OnCommand(kFirstColourButton + 3);
    EXPECT_EQ(text->m_style.m_textColor, GetPaletteColor(3));
    EXPECT_EQ(list->m_style.m_textColor, GetPaletteColor(3));
    s_ctrl = true;
    m_commands.OnCommand(kFirstColourButton + 5);
    s_ctrl = false;
    EXPECT_EQ(text->m_style.m_backOn, 1);
    EXPECT_EQ(text->m_style.m_backColor, GetPaletteColor(5));
    // The Ctrl press coloured only the background; the text colour is still the one from the plain
    // press.
    EXPECT_EQ(text->m_style.m_textColor, GetPaletteColor(3));

    // The second argument says whether Ctrl is held. Without it the face goes to the default
    // style, the initial font and the selected texts.
    m_commands.OnStyleFace(CString("Arial"), false);
    EXPECT_EQ(GetDefaultTextStyle().m_face, CString("Arial"));
    EXPECT_EQ(TextData::s_iniFont, CString("Arial"));
    EXPECT_EQ(text->m_style.m_face, CString("Arial"));
    m_commands.OnStyleSize(24, false);
    EXPECT_EQ(GetDefaultTextStyle().m_size, 24u);
    EXPECT_EQ(list->m_style.m_size, 24u);
    EXPECT_EQ(TextData::s_iniSize, 24);

    // Texts that were not selected are as they were.
    EXPECT_EQ(apart->m_style.m_bold, before.m_bold);
    EXPECT_EQ(apart->m_style.m_format, before.m_format);
    EXPECT_EQ(apart->m_style.m_textColor, before.m_textColor);
    EXPECT_EQ(apart->m_style.m_face, before.m_face);
    EXPECT_EQ(apart->m_style.m_size, before.m_size);
}

TEST_F(FrameCommandsTest, AListSelectedAloneTakesTheLabelStyleAndCtrlTheAxes)
{
    // With a list as the whole selection, face and size go to the label style. In the test before,
    // a selected text beside the list sent them to the text style.
    CTextObj* list = AddText(kListObject, true);
    ASSERT_NE(list, nullptr);
    const CString face = GetDefaultTextStyle().m_face;
    m_commands.OnStyleFace(CString("Courier New"), false);
    EXPECT_EQ(GetDefaultLabelStyle()->m_face, CString("Courier New"));
    EXPECT_EQ(TextData::s_iniFontTags, CString("Courier New"));
    EXPECT_EQ(list->m_style.m_face, CString("Courier New"));
    EXPECT_EQ(GetDefaultTextStyle().m_face, face);
    m_commands.OnStyleSize(18, false);
    EXPECT_EQ(GetDefaultLabelStyle()->m_size, 18u);
    EXPECT_EQ(TextData::s_iniSizeTags, 18);
    EXPECT_EQ(list->m_style.m_size, 18u);

    // The axes are the first object of a new drawing.
    auto* axes = dynamic_cast<CAxes*>(m_doc.m_objects.GetHead());
    ASSERT_NE(axes, nullptr);
    s_ctrl = true;
    // CtrlHeld() asks the key source, so the flag has to be up before the call. The list is still
    // selected, yet with Ctrl only the axes change.
    m_commands.OnStyleFace(CString("Arial"), CtrlHeld());
    m_commands.OnStyleSize(9, CtrlHeld());
    s_ctrl = false;
    EXPECT_EQ(axes->m_fontFace, CString("Arial"));
    EXPECT_EQ(axes->m_fontSize, 9);
    EXPECT_EQ(list->m_style.m_face, CString("Courier New"));
}

TEST_F(FrameCommandsTest, UnitsToggleRoundsTheScalesAndComesBack)
{
    m_doc.m_sheet.bInch = 0;
    // 47 * 2.54 = 119.38, rounded to 119. On the way back 119 / 2.54 = 46.85, rounded to 47, so
    // the pair of presses loses nothing here.
    m_doc.m_sheet.sclx = 47;
    m_doc.m_sheet.scly = 47;
    ASSERT_TRUE(m_commands.OnCommand(5320));
    EXPECT_EQ(m_doc.m_sheet.bInch, 1);
    EXPECT_EQ(m_doc.m_sheet.sclx, 119);
    // The button shows pressed while bInch is 0, the opposite of the flag.
    EXPECT_EQ(Checked(5320), 0);
    ASSERT_TRUE(m_commands.OnCommand(5320));
    EXPECT_EQ(m_doc.m_sheet.bInch, 0);
    EXPECT_EQ(m_doc.m_sheet.sclx, 47);
    EXPECT_EQ(Checked(5320), 1);
}

TEST_F(FrameCommandsTest, SymbolFontSwapsTheFaceAndBack)
{
    GetDefaultTextStyle().m_face = "Times New Roman";
    m_commands.OnCommand(5443);
    EXPECT_EQ(GetDefaultTextStyle().m_face, CString("Symbol"));
    EXPECT_EQ(Checked(5443), 1);
    // The second press has to bring back the face in use before Symbol, so the first one must have
    // remembered it.
    m_commands.OnCommand(5443);
    EXPECT_EQ(GetDefaultTextStyle().m_face, CString("Times New Roman"));

    // With Ctrl the same button gives italic Arial. The next plain press undoes both, returning
    // the face and clearing the italic.
    s_ctrl = true;
    m_commands.OnCommand(5443);
    s_ctrl = false;
    EXPECT_EQ(GetDefaultTextStyle().m_face, CString("Arial"));
    EXPECT_EQ(GetDefaultTextStyle().m_italic, 1);
    m_commands.OnCommand(5443);
    EXPECT_EQ(GetDefaultTextStyle().m_face, CString("Times New Roman"));
    EXPECT_EQ(GetDefaultTextStyle().m_italic, 0);
}

TEST_F(FrameCommandsTest, TransformationsPopupOfADrawingWithoutThemShowsOneItem)
{
    // Two placeholder items, to show that the update rebuilds the popup: the second must be gone
    // and the first renamed.
    CMenu menu;
    menu.AppendMenu(5701, CString("x"));
    menu.AppendMenu(5702, CString("y"));
    CCmdUI ui(5701, &menu, 0);
    ASSERT_TRUE(m_commands.OnUpdateCommand(&ui));
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.m_items[0].text, LoadResString(887));
    EXPECT_EQ(LoadResString(887), CString("Κανένας Μετασχηματισμός"));
    // Choosing it does nothing.
    EXPECT_TRUE(m_commands.OnCommand(5701));
    EXPECT_EQ(m_doc.GetCurrentTrans(), nullptr);

    CMenu tools;
    tools.AppendMenu(3302, CString("x"));
    CCmdUI toolsUi(3302, &tools, 0);
    ASSERT_TRUE(m_commands.OnUpdateCommand(&toolsUi));
    EXPECT_EQ(tools.m_items[0].text, CString("Κανένα Εργαλείο"));
}

TEST_F(FrameCommandsTest, TransformationsPopupNamesEachByItsKindAndFirstMaster)
{
    const Ccmplx at(300, 120);
    CMyObj* centre = CreateObjectOfKind(kPoint, &at, 0);
    ASSERT_NE(centre, nullptr);
    centre->m_name = "K";
    m_doc.AddObject(centre);
    CTrans* half = CreateTransform(kSymmetry, at);
    ASSERT_NE(half, nullptr);
    m_doc.AddObject(half);
    // Makes the point the master of the symmetry, so its name appears in the menu text. The
    // translation gets no master.
    ASSERT_NE(NewScheme(centre, half, kSymmetry, nullptr), nullptr);
    CTrans* shift = CreateTransform(kTranslation, at);
    ASSERT_NE(shift, nullptr);
    m_doc.AddObject(shift);

    CMenu menu;
    menu.AppendMenu(5701, CString("x"));
    CCmdUI ui(5701, &menu, 0);
    ASSERT_TRUE(m_commands.OnUpdateCommand(&ui));
    // One placeholder has grown into two items, one for each transformation, in the order they
    // were added.
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    CString expected;
    FormatTransformMenuText(expected, half);
    EXPECT_EQ(menu.m_items[0].text, expected);
    // The expected text comes from the same formatting function, so the master's name is looked
    // for separately.
    EXPECT_NE(expected.Find("-K_"), -1);
    FormatTransformMenuText(expected, shift);
    EXPECT_EQ(menu.m_items[1].text, expected);

    // Item ids run on from 5701, so 5702 is the second transformation. Choosing it also switches
    // to the tool that applies it.
    EXPECT_TRUE(m_commands.OnCommand(5702));
    EXPECT_EQ(m_doc.GetCurrentTrans(), shift);
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, kApplyTransformationTool);
    // The frame remembers the last tool: the tests after this one start
    // from the selection tool again.
    EXPECT_TRUE(m_commands.OnCommand(kSelectionToolCommand));
}

} // namespace

// The grid button switches between no grid and a visible one, pressed
// exactly while the grid is drawn: on a new drawing (code 0, the shipped
// dialog settings) and on drawings opened with a grid switched off or
// invisible, each pressed three times.
TEST_F(FrameCommandsTest, TheGridButtonShowsAndTakesAwayTheGrid)
{
    // Copies the grid settings when created and writes them back in its destructor, which also
    // runs when a failed assertion leaves the test early.
    struct DialogGrid {
        int selector = s_gridSelector;
        int mesh = s_gridMesh;
        int mesh2 = s_gridMesh2;
        ~DialogGrid()
        {
            s_gridSelector = selector;
            s_gridMesh = mesh;
            s_gridMesh2 = mesh2;
        }
    } savedDialogGrid;
    s_gridSelector = kGridChoiceNone;
    s_gridMesh = 5;
    s_gridMesh2 = 5;
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kvl-grid-button-" + std::to_string(::getpid()) + ".kvl");
    struct Case {
        const char* what;
        int fileCode; // -1: a new drawing
        int shown;
        int hidden;
    };
    // In each case the shown code is the hidden one plus 20000000, and a grid read from a file
    // keeps its last digits, 030008. A file with code 0 behaves like a new drawing.
    const Case cases[] = {
        {"a new drawing", -1, 22050005, 2050005},
        {"a file with points switched off", 1030008, 21030008, 1030008},
        {"a file with an invisible grid", 12030008, 22030008, 2030008},
        {"a file that never had a grid", 0, 22050005, 2050005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_doc.OnNewDocument());
        if (c.fileCode >= 0) {
            // The code goes through a saved file and back, so the button meets it as it would on
            // an opened drawing.
            m_doc.SetGridCode(c.fileCode);
            ASSERT_TRUE(m_doc.OnSaveDocument(file.string().c_str()));
            ASSERT_TRUE(m_doc.OnOpenDocument(file.string().c_str()));
            ASSERT_EQ(m_doc.GetGridCode(), c.fileCode);
        } else {
            ASSERT_EQ(m_doc.GetGridCode(), 0);
        }
        m_doc.ApplyGridToScale();
        m_doc.ActivateSheet();
        EXPECT_EQ(Checked(5327), 0);
        // Shown, hidden, shown. The third press must give the same code as the first, even where
        // the drawing began with another: 12030008 goes to 22030008, 2030008 and 22030008 again.
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE(press);
            ASSERT_TRUE(m_commands.OnCommand(5327));
            const bool shown = press % 2 == 1;
            EXPECT_EQ(m_doc.GetGridCode(), shown ? c.shown : c.hidden);
            EXPECT_EQ(Checked(5327), shown ? 1 : 0);
            // Points snap to the grid exactly while it is drawn.
            POINT pt{m_doc.m_sheet.ox + 3, m_doc.m_sheet.oy + 3};
            EXPECT_EQ(m_doc.SnapToGrid(&pt), shown ? 1 : 0);
        }
    }
    std::filesystem::remove(file);
}
