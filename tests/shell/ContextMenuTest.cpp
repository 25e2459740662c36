// The object context menu as a user meets it: the shipped preferences read
// by the real start-up, a right click on objects of a drawing offering
// their actions, the chosen action changing the drawing, and damaged
// preference files read line by line with a message and no harm.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "fuzz/DescriptionFilesInput.h"
#include "core/FilePaths.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/UserFolders.h"
#include "core/CmplxPointArrays.h"
#include "document/DrawingSaveAs.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "document/PictureCommands.h"
#include "figures/Circle.h"
#include "figures/Implicit.h"
#include "figures/Region.h"
#include "figures/Trans.h"
#include "kinds/KindRegistry.h"
#include "objects/AutoNames.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/StringIds.h"
#include "shell/ContextMenu.h"
#include "platform/StringTable.h"
#include "shell/MainFrame.h"
#include "support/ImageMagick.h"
#include "support/PictureFiles.h"
#include "textobjects/MyList.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/ToolTable.h"
#include "view/ViewKeyServices.h"
#include "view/ViewMenus.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// Runs the object context menu from preference text to its effect on a drawing. The fixture copies
// the shipped file into the preferences folder, opens a new drawing and installs AnswerContextMenu
// in place of the popup, so a simulated right click records the offered items in s_offered and
// returns the choice held in s_answer. Other tests feed lines to the reader, build a menu or run
// an action directly. The parsed lines are global and are read when a menu first needs them, so a
// test that writes its own file resets them first.
const fs::path kShippedPreferences =
    fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" / kContextMenuPreferencesFile;

std::vector<CMenu::Item> s_offered;
UINT s_answer = 0;

// Takes the place of the popup: it copies the items, because the menu may be gone when the test
// looks at them, and returns the prepared answer, where 0 means that nothing was chosen.
UINT AnswerContextMenu(CKorvalineView*, const CMenu& menu, CPoint)
{
    s_offered = menu.m_items;
    return s_answer;
}

CString Greek(int kind)
{
    CString name;
    GetKindGreekName(kind, name);
    return name;
}

std::vector<CString> Lines(std::initializer_list<const char*> lines)
{
    std::vector<CString> out;
    for (const char* line : lines)
        out.emplace_back(line);
    return out;
}

// An empty result means that the kind has no line. Otherwise element 0 is the object's own kind
// and the actions start at 1; the menu ids follow the same numbering.
std::vector<int> KindsOf(int kind)
{
    const std::vector<int>* kinds = FindContextMenuKinds(kind);
    return kinds != nullptr ? *kinds : std::vector<int>();
}

class ContextMenuTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Drops the lines read by an earlier test, so that the file copied below is the one read
        // at the first menu.
        ResetContextMenuPreferences();
        fs::create_directories(PreferencesFolder());
        fs::copy_file(kShippedPreferences, PreferencesFolder() / kContextMenuPreferencesFile,
                      fs::copy_options::overwrite_existing);
        SetPopupMenuRunner(&AnswerContextMenu);
        s_offered.clear();
        s_answer = 0;
        // Saved because a test replaces the data dialog's handler; TearDown puts the whole set
        // back.
        m_savedKeys = GetViewKeyServices();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
        m_view = m_doc->GetFirstView();
        ASSERT_NE(m_view, nullptr);
        // Comes last, so that messages from the start-up or from opening the drawing do not count
        // in a test.
        Messages().Clear();
    }
    void TearDown() override
    {
        SetViewKeyServices(m_savedKeys);
        SetPopupMenuRunner(nullptr);
        ResetContextMenuPreferences();
        // TearDown also runs after a failed ASSERT in SetUp, and then there may be no drawing.
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        MainWindowTest::TearDown();
    }
    static fs::path PreferencesFolder() { return ToFileSystemPath(GetPreferencesFolder()); }

    CMyObj* Shape(int kind, std::initializer_list<Ccmplx> points)
    {
        const std::vector<Ccmplx> pts(points);
        return CreateShapeWithPoints(kind, pts.data(), static_cast<int>(pts.size()));
    }
    CMyObj* Circle(const Ccmplx& centre, double radius)
    {
        auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &centre, 0));
        // The radius comes before the extent, which is worked out from it, and both come before
        // the circle joins the drawing.
        circle->SetRadius(radius);
        circle->RecalcExtent();
        m_doc->AddObject(circle);
        return circle;
    }
    // A right click at the world point; the menu answers with item (5851 +
    // index), or nothing for -1.
    void RightClickAt(const Ccmplx& world, int item)
    {
        m_doc->ActivateSheet();
        const CPoint logical = WorldToDevicePoint(world);
        const CPoint scroll = m_view->GetScrollPosition();
        // The mouse handlers take client coordinates, so the scroll position is subtracted: a
        // logical point (300, 200) with the view scrolled by (100, 50) is clicked at (200, 150).
        const CPoint client(logical.x - scroll.x, logical.y - scroll.y);
        s_answer = item >= 0 ? kContextMenuFirst + static_cast<UINT>(item) : 0;
        m_view->OnRButtonDown(0, client);
        m_view->OnRButtonUp(0, client);
    }
    std::vector<CString> OfferedTexts() const
    {
        std::vector<CString> out;
        for (const CMenu::Item& item : s_offered)
            out.push_back(item.text);
        return out;
    }
    // Relies on new objects being appended: everything after the first before entries is new. The
    // count must be taken just before the action and must not exceed the present one, or the range
    // would start past its end.
    std::vector<CMyObj*> NewObjects(size_t before) const
    {
        std::vector<CMyObj*> all = ObjectListToVector(m_doc->m_objects);
        return std::vector<CMyObj*>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    // The index of an action on the object kind's line.
    static int ItemOf(int objKind, int action)
    {
        // Gives the place on the preference line, which is also the menu id's offset even when
        // items before it are left out of the menu. The search starts at 1 because place 0 is the
        // object's own kind. A missing action fails the test and returns -1, which RightClickAt
        // takes as no choice. The lines must have been read before.
        const std::vector<int> kinds = KindsOf(objKind);
        for (size_t i = 1; i < kinds.size(); ++i)
            if (kinds[i] == action)
                return static_cast<int>(i);
        ADD_FAILURE() << "no item for action " << action << " on kind " << objKind;
        return -1;
    }

    CKorvalineDoc* m_doc = nullptr;
    CKorvalineView* m_view = nullptr;
    ViewKeyServices m_savedKeys;
};

TEST(ContextMenuLines, EachLineGivesItsFirstKindTheActionsReadBeforeAnyFault)
{
    // After the lines are read, expected is the whole list stored for kind, its own kind first,
    // and messages is the number of complaints. An empty list means that no line was stored.
    struct Case {
        const char* name;
        std::vector<CString> lines;
        int kind;
        std::vector<int> expected;
        int messages;
    };
    const Case cases[] = {
        {"any separators", Lines({"kCircle, kCenter\tkHidden;;kData"}), kCircle, {kCircle, kCenter, kHidden, kData}, 0},
        {"an unknown word ends its line", Lines({"kLine kParallel kNoSuchKind kOrthogonal"}), kLine,
         {kLine, kParallel}, 1},
        {"an unknown first word stores nothing", Lines({"kNoSuchKind kLine kData"}), kLine, {}, 1},
        {"a short line ends the file", Lines({"kPoint kData", "ab", "kLine kData"}), kLine, {}, 0},
        {"a later line replaces an earlier", Lines({"kLine kData kHidden", "kLine kCopy"}), kLine, {kLine, kCopy}, 0},
        {"a Greek word is no kind", Lines({"kSegment kMiddle \xcc\xdd\xf3\xef\xed kLength"}), kSegment,
         {kSegment, kMiddle}, 1},
        {"control bytes separate", Lines({"kText\x01kFrame\x7f" "kData\r"}), kText, {kText, kFrame, kData}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no fixture here, and the parsed lines outlive a case, so each case starts from
        // none; otherwise a kind stored by an earlier case could satisfy a later one.
        ResetContextMenuPreferences();
        Messages().Clear();
        ReadContextMenuLines(c.lines);
        EXPECT_EQ(KindsOf(c.kind), c.expected);
        EXPECT_EQ(static_cast<int>(Messages().messages.size()), c.messages);
        // The style is masked first, so other style bits such as the buttons do not matter.
        for (const auto& m : Messages().messages)
            EXPECT_EQ(m.style & MB_ICONSTOP, MB_ICONSTOP);
    }
    ResetContextMenuPreferences();
    Messages().Clear();
    ReadContextMenuLines(Lines({"kLine kParallel kNoSuchKind kOrthogonal"}));
    ASSERT_EQ(Messages().messages.size(), 1u);
    // Words are counted from zero: kLine is 0, kParallel 1 and the unknown word 2. The valid word
    // after it is not reached.
    EXPECT_EQ(Messages().LastText(), CString("Non Symbolic--> kNoSuchKind <--found\n Stopped at--> 2 <-- word "));
    ResetContextMenuPreferences();
}

TEST(ContextMenuLines, HugeAndBinaryLinesAreReadWithoutHarm)
{
    ResetContextMenuPreferences();
    Messages().Clear();
    CString many("kPoly");
    for (int i = 0; i < 20000; ++i)
        many += " kData";
    CString junk;
    // Each byte value from 1 to 255 appears once, so the line mixes control bytes, ASCII and the
    // upper half.
    for (int i = 1; i < 256; ++i)
        junk += static_cast<char>(i);
    CString longWord("kLine ");
    for (int i = 0; i < 100000; ++i)
        longWord += 'x';
    ReadContextMenuLines({many, junk, longWord});
    // The kind itself and 20000 repeated actions: repeats are kept and the list is not cut.
    EXPECT_EQ(KindsOf(kPoly).size(), 20001u);
    // The unknown word of 100000 letters ends its line, but the kind read before it stays stored.
    EXPECT_EQ(KindsOf(kLine), std::vector<int>{kLine});
    // The long word is shown cut short.
    ASSERT_FALSE(Messages().messages.empty());
    // The message must stay short whatever the file holds, so the word is not quoted whole.
    EXPECT_LT(Messages().LastText().GetLength(), 200);
    ResetContextMenuPreferences();
}

// The starting inputs of the fuzz target, the shipped files among them.
TEST(DescriptionFilesCorpus, EveryStartingInputAndShippedFileIsReadWithoutHarm)
{
    std::vector<fs::path> inputs = {kShippedPreferences,
                                    fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" /
                                        kToolDescriptionsFile};
    for (const auto& entry : fs::directory_iterator(fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/descriptions"))
        inputs.push_back(entry.path());
    // Two inputs are the shipped files, so at least four must come from the folder. Without this
    // check an almost empty folder would let the test pass with little read.
    ASSERT_GE(inputs.size(), 6u);
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        // Binary mode keeps line ends and control bytes as they are in the file.
        std::ifstream in(input, std::ios::binary);
        // The braces matter: with parentheses this would declare a function instead of a string.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that cannot be opened also gives no bytes, so this catches it too.
        ASSERT_FALSE(bytes.empty());
        // Goes through the fuzz target's own entry, so an input kept there is tried again in the
        // normal test run.
        EXPECT_TRUE(descfuzz::DescriptionFilesTakeBytes(bytes));
    }
    Messages().Clear();
}

TEST_F(ContextMenuTest, TheShippedFileNamesOnlyKindsAndGivesEveryObjectKindItsActions)
{
    LoadContextMenuPreferences();
    EXPECT_TRUE(Messages().messages.empty());
    // Lists actions that the line must contain; the line may have more, in any order.
    struct Family {
        int kind;
        std::vector<int> actions;
    };
    const Family families[] = {
        {kPoint, {kPointCoordinates, kTextLabel, kData, kHidden}},
        {kSegment, {kMiddle, kMiddleOrtho, kLength, kSlope}},
        {kLine, {kParallel, kOrthogonal, kAtOrthogonal}},
        {kHalfLine, {kParallel, kOrthogonal, kAtOrthogonal}},
        {kTriangle, {kEnclosing, kGravity, kMiddle, kMiddleOrtho, kArea, kPerimeter, kAngleLabel}},
        {kCircle, {kCenter, kArea, kPerimeter}},
        {kHyperbola, {kAsymptotic, kConicFoci, kConicAxes, kMorePoints}},
        {kEllipse, {kConicFoci, kConicAxes, kMorePoints}},
        {kImplicit, {kUpdate, kUpdateManually, kScanGlobally, kAddComponents, kDelete, kParameters}},
        {kGeoLocus, {kParameters}},
        {kText, {kLineBreak, kLineBreakRemove, kFrame}},
        {kHideCtrl, {kHiddenObjects}},
        {kMotor, {kStart, kStop, kMotionList}},
        {kFormula, {kActivate}},
        {kPartition, {kSnap, kStrips}},
        {kRotation, {kApplyVectorfield, kTransAss}},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.kind);
        const std::vector<int> kinds = KindsOf(f.kind);
        // Must stop the test here: the lines below read element 0 and search from the second
        // element, which an empty list does not have.
        ASSERT_FALSE(kinds.empty());
        EXPECT_EQ(kinds[0], f.kind);
        for (int action : f.actions)
            EXPECT_NE(std::find(kinds.begin() + 1, kinds.end(), action), kinds.end()) << action;
    }
}

TEST_F(ContextMenuTest, AMissingFileIsReportedAtEveryMenuAndTheDefaultsAreOffered)
{
    // Removes the copy made by SetUp; the lines were reset there, so the next menu has to look for
    // the file.
    fs::remove(PreferencesFolder() / kContextMenuPreferencesFile);
    const fs::path before = fs::current_path();
    CMyObj* segment = Shape(kSegment, {{-2, 1}, {3, 1}});
    ASSERT_NE(segment, nullptr);
    // The second round shows that a failed read is not remembered as done: the file is looked for
    // again and reported again, with the default items offered both times.
    for (int round = 0; round < 2; ++round) {
        Messages().Clear();
        RightClickAt({0.5, 1}, -1);
        ASSERT_EQ(Messages().messages.size(), 1u);
        EXPECT_EQ(Messages().LastText(),
                  CString("Preferences ...file not found:\n") + GetPreferencesFolder() + "/" + kContextMenuPreferencesFile);
        EXPECT_EQ(OfferedTexts(), (std::vector<CString>{Greek(kSegment), "Επιλογή", "Δεδομένα", "Απόκρυψη"}));
    }
    // The current folder is compared because reading the preferences must not leave the program in
    // another one.
    EXPECT_EQ(fs::current_path(), before);
    // Once the file is there it is read, and the current folder stays.
    fs::copy_file(kShippedPreferences, PreferencesFolder() / kContextMenuPreferencesFile);
    Messages().Clear();
    RightClickAt({0.5, 1}, -1);
    EXPECT_TRUE(Messages().messages.empty());
    // The defaults are four items, so more than four shows that the shipped line is now in use.
    EXPECT_GT(s_offered.size(), 4u);
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(ContextMenuTest, ADamagedFileKeepsWhatItsGoodLinesSayAndEndsAtAShortLine)
{
    ResetContextMenuPreferences();
    {
        std::FILE* f = std::fopen((PreferencesFolder() / kContextMenuPreferencesFile).string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The first line has an unknown word after kMiddle, the second starts with one, the third
        // is good and the empty fourth ends the reading. That makes two messages, and kLine is
        // never reached.
        const char bytes[] = "kSegment kMiddle kFoo kLength\r\n\x01\x02junk kData\r\nkCircle kCenter\r\n\r\nkLine kData\r\n";
        // The array's size counts the closing zero, which must not be written to the file.
        std::fwrite(bytes, 1, sizeof(bytes) - 1, f);
        std::fclose(f);
    }
    CMyObj* segment = Shape(kSegment, {{-2, 1}, {3, 1}});
    CMyObj* line = Shape(kLine, {{-2, -3}, {3, -3}});
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(line, nullptr);
    // This first click reads the file; the second click below must not read it again, so the count
    // of messages stays at two.
    RightClickAt({0.5, 1}, -1);
    EXPECT_EQ(OfferedTexts(), (std::vector<CString>{Greek(kSegment), Greek(kMiddle)}));
    // One message for each damaged line, when the file was read.
    EXPECT_EQ(Messages().messages.size(), 2u);
    EXPECT_EQ(KindsOf(kCircle), (std::vector<int>{kCircle, kCenter}));
    // The line after the empty one is not read: the line gets the defaults.
    RightClickAt({0.5, -3}, -1);
    EXPECT_EQ(OfferedTexts(), (std::vector<CString>{Greek(kLine), "Επιλογή", "Δεδομένα", "Απόκρυψη"}));
    EXPECT_EQ(Messages().messages.size(), 2u);
}

TEST_F(ContextMenuTest, EachObjectFamilyIsOfferedTheActionsOfItsLine)
{
    // Each click lies on the outline of its object: the middle of the segment, the middle of the
    // triangle's lower side, and the circle's rightmost point, -3 + 1.5 = -1.5.
    struct Case {
        const char* name;
        int kind;
        Ccmplx click;
    };
    // Pictures alone are exported: the circle and the triangle, whose lines
    // name the export too, are not offered it.
    CMyObj* segment = Shape(kSegment, {{-4, 2}, {-1, 2}});
    CMyObj* triangle = Shape(kTriangle, {{1, 1}, {4, 1}, {2, 4}});
    CMyObj* circle = Circle({-3, -3}, 1.5);
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(triangle, nullptr);
    const Case cases[] = {
        {"segment", kSegment, {-2.5, 2}},
        {"triangle", kTriangle, {2.5, 1}},
        {"circle", kCircle, {-1.5, -3}},
    };
    (void)circle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a click that opened no menu would leave the previous object's items to be
        // compared.
        s_offered.clear();
        RightClickAt(c.click, -1);
        std::vector<CString> expected;
        std::vector<UINT> ids;
        // Looked up after the click, because the first menu is what reads the file.
        const std::vector<int> kinds = KindsOf(c.kind);
        ASSERT_FALSE(kinds.empty());
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == kExportPicture)
                continue;
            expected.push_back(Greek(kinds[i]));
            // The id uses the place on the line, counted before the export is skipped. The ids
            // therefore have a gap there and do not simply follow the items' order in the menu.
            ids.push_back(kContextMenuFirst + static_cast<UINT>(i));
        }
        EXPECT_EQ(OfferedTexts(), expected);
        ASSERT_EQ(s_offered.size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(s_offered[i].id, ids[i]);
    }
    EXPECT_TRUE(Messages().messages.empty());
}

// A line may name actions that cannot act on its kind (the user's file, a
// shared line): they are left out of the menu, and the items offered keep
// the command of their place on the line.
TEST_F(ContextMenuTest, AMenuOffersOnlyTheActionsThatFitItsObject)
{
    ResetContextMenuPreferences();
    {
        std::FILE* f = std::fopen((PreferencesFolder() / kContextMenuPreferencesFile).string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Places are counted from 0 for the kind itself. On the segment's line kMiddle is 4 and
        // kData 7, and the actions between are unfit, which gives the expected places 0, 4 and 7
        // in the cases below.
        std::fputs("kSegment kCenter kExportPicture kConicFoci kMiddle kHiddenObjects kStart kData\r\n"
                   "kPictBMP kExportPicture kCenter kData\r\n"
                   "kCircle kCenter kAsymptotic kExportPicture kTangentAt kData\r\n",
                   f);
        std::fclose(f);
    }
    CMyObj* segment = Shape(kSegment, {{-4, 2}, {-1, 2}});
    CMyObj* circle = Circle({3, -3}, 1.5);
    CPict* pict = CreatePictFromPackedDib(kvltest::PackedTestBitmap(12, 8));
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(pict, nullptr);
    struct Case {
        const char* name;
        CMyObj* obj;
        std::vector<int> offered; // places on the line
    };
    const Case cases[] = {
        {"segment", segment, {0, 4, 7}},
        {"picture", pict, {0, 1, 3}},
        {"circle", circle, {0, 1, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMenu menu;
        // Building the menu reads the file after the reset above, so KindsOf must come after it.
        BuildObjectContextMenu(&menu, c.obj);
        const std::vector<int> kinds = KindsOf(c.obj->m_kind);
        ASSERT_EQ(menu.m_items.size(), c.offered.size());
        for (size_t i = 0; i < c.offered.size(); ++i) {
            EXPECT_EQ(menu.m_items[i].id, kContextMenuFirst + static_cast<UINT>(c.offered[i]));
            EXPECT_EQ(menu.m_items[i].text, Greek(kinds[static_cast<size_t>(c.offered[i])]));
        }
    }
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();

    // The offered item runs its own action: the midpoint of the segment.
    const size_t before = ObjectListToVector(m_doc->m_objects).size();
    // Item 4 is kMiddle by its place on the line, although it is only the second of the three
    // items offered. The midpoint of (-4, 2) and (-1, 2) is (-2.5, 2).
    RightClickAt({-2.5, 2}, 4);
    ASSERT_EQ(s_offered.size(), 3u);
    const std::vector<CMyObj*> made = NewObjects(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->GetPoint(0).x, -2.5, 1e-9);
    EXPECT_NEAR(made[0]->GetPoint(0).y, 2, 1e-9);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
}

// The shipped lines name the picture export for figures too; their menus
// leave it out (it would only answer that no picture is selected).
TEST_F(ContextMenuTest, TheShippedMenusOfferThePictureExportOnPicturesAlone)
{
    CMyObj* circle = Circle({-3, -3}, 1.5);
    CMyObj* triangle = Shape(kTriangle, {{1, 1}, {4, 1}, {2, 4}});
    CMyObj* point = Shape(kPoint, {{5, 5}});
    CPict* pict = CreatePictFromPackedDib(kvltest::PackedTestBitmap(12, 8));
    ASSERT_NE(triangle, nullptr);
    ASSERT_NE(point, nullptr);
    ASSERT_NE(pict, nullptr);
    for (CMyObj* obj : {circle, triangle, point}) {
        CMenu menu;
        BuildObjectContextMenu(&menu, obj);
        // More than the kind's own item must be there, or the loop below would prove little about
        // the actions.
        ASSERT_GT(menu.m_items.size(), 1u);
        for (const CMenu::Item& item : menu.m_items)
            EXPECT_NE(item.text, Greek(kExportPicture)) << obj->m_kind;
    }
    CMenu menu;
    BuildObjectContextMenu(&menu, pict);
    // Any item may be the export; its place on the shipped line is left open.
    bool exported = false;
    for (const CMenu::Item& item : menu.m_items)
        exported = exported || item.text == Greek(kExportPicture);
    EXPECT_TRUE(exported);
}

TEST_F(ContextMenuTest, AKindWithoutALineSelectsShowsDataOrHidesAndItsFirstItemRunsItsOwnKind)
{
    ResetContextMenuPreferences();
    {
        std::FILE* f = std::fopen((PreferencesFolder() / kContextMenuPreferencesFile).string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("kCircle kCenter\r\n", f);
        std::fclose(f);
    }
    // Static, so that the lambda can reach it without a capture; cleared because it keeps its
    // contents if the test runs again in one process.
    static std::vector<CMyObj*> shown;
    shown.clear();
    ViewKeyServices keys = GetViewKeyServices();
    keys.showObjectData = [](CMyObj* obj) { shown.push_back(obj); };
    SetViewKeyServices(keys);

    CMyObj* segment = Shape(kSegment, {{-2, 1}, {3, 1}});
    // Item 2 is kData among the defaults, so the handler above must receive this very segment.
    RightClickAt({0.5, 1}, 2);
    EXPECT_EQ(OfferedTexts(), (std::vector<CString>{Greek(kSegment), "Επιλογή", "Δεδομένα", "Απόκρυψη"}));
    EXPECT_EQ(shown, std::vector<CMyObj*>{segment});
    EXPECT_EQ(ContextMenuActionKind(kContextMenuFirst + 1, segment), kSelection);
    EXPECT_EQ(ContextMenuActionKind(kContextMenuFirst + 2, segment), kData);
    EXPECT_EQ(ContextMenuActionKind(kContextMenuFirst + 3, segment), kHidden);
    // An id past the three default actions falls back to the object's own kind, as the first item
    // does.
    EXPECT_EQ(ContextMenuActionKind(kContextMenuFirst + 4, segment), kSegment);

    // The first item selects the tool that builds the object's kind.
    RightClickAt({0.5, 1}, 0);
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, GetKindCommandId(kSegment));
    RightClickAt({0.5, 1}, 1);
    // The default "Επιλογή" chooses the selection tool, replacing the segment tool chosen by the
    // step before.
    EXPECT_EQ(s_currentTool->m_command, 3932);

    // "Απόκρυψη" hides it.
    RightClickAt({0.5, 1}, 3);
    // From here on the segment cannot serve for another click, so the next step makes a new one at
    // y = -1.
    EXPECT_TRUE(segment->IsHidden());

    // Unbound, the data dialog answers "not available".
    keys.showObjectData = nullptr;
    SetViewKeyServices(keys);
    CMyObj* other = Shape(kSegment, {{-2, -1}, {3, -1}});
    Messages().Clear();
    RightClickAt({0.5, -1}, 2);
    EXPECT_EQ(Messages().LastText(), CString("not available"));
    (void)other;
}

TEST_F(ContextMenuTest, LineToolsFitTheLineOrHalfLineTheyAreOfferedOn)
{
    CMyObj* line = Shape(kLine, {{0, 0}, {1, 1}});
    CMyObj* ray = Shape(kHalfLine, {{0, 0}, {1, 2}});
    CMyObj* segment = Shape(kSegment, {{0, 0}, {2, 1}});
    struct Case {
        int action;
        CMyObj* obj;
        int command;
    };
    // The same action gives a different command depending on the object: a perpendicular is 3582
    // on a half-line, 3572 on a line and 3553 on a segment. A new kind of straight object needs
    // its own rows here.
    const Case cases[] = {
        {kOrthogonal, ray, 3582},   {kOrthogonal, line, 3572},   {kOrthogonal, segment, 3553},
        {kParallel, ray, 3584},     {kParallel, line, 3574},     {kAtOrthogonal, ray, 3583},
        {kAtOrthogonal, line, 3573}, {kTangentFrom, line, 3577}, {kTangentFrom, ray, 3556},
        {kTangentAt, line, 3576},   {kCircle, line, 3942},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapActionKindToCommand(c.action, c.obj), c.command) << c.action << " on " << c.obj->m_kind;
    // Through the menu: the half-line's perpendicular starts tool 3582.
    ResetContextMenuPreferences();
    ReadContextMenuLines(Lines({"kHalfLine kOrthogonal"}));
    // Passes the command id straight to the entry point, so neither the popup nor a hit test is
    // involved. Offset 1 is the only action on the line just read.
    RunContextMenuEntry(kContextMenuFirst + 1, ray, 1, 1, m_view);
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3582);
}

// The constructions of the menu at several sizes, away from the origin.
TEST_F(ContextMenuTest, ConstructionsOfTheMenuBuildOnTheObjectAtEverySize)
{
    LoadContextMenuPreferences();
    // The sizes span seven powers of ten, so a fixed tolerance or step inside a construction would
    // show at one end.
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx at(7 * scale, -3 * scale);
        // At scale 1 the corners are a = (7, -3), b = (11, -3) and c = (8, 0).
        const Ccmplx a = at, b = at + scale * Ccmplx(4, 0), c = at + scale * Ccmplx(1, 3);
        CMyObj* triangle = Shape(kTriangle, {a, b, c});
        ASSERT_NE(triangle, nullptr);
        // Grows with the figure, from 1e-12 at the smallest size to 1e-5 at the largest, so the
        // relative demand stays the same.
        const double tolerance = 1e-9 * scale;

        // Taken again before each action, because the objects made so far stay in the drawing.
        size_t before = static_cast<size_t>(m_doc->m_objects.GetCount());
        RunObjectAction(kMiddle, triangle, 1, 1, m_view);
        std::vector<CMyObj*> made = NewObjects(before);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->m_kind, kPoint);
        // The midpoint is that of the side from a to b: at scale 1, (9, -3).
        EXPECT_LT((made[0]->GetPoint(0) - 0.5 * (a + b)).Abs(), tolerance);

        before = static_cast<size_t>(m_doc->m_objects.GetCount());
        RunObjectAction(kGravity, triangle, 1, 1, m_view);
        made = NewObjects(before);
        ASSERT_EQ(made.size(), 1u);
        // The mean of the three corners: at scale 1, (26/3, -2).
        EXPECT_LT((made[0]->GetPoint(0) - (1.0 / 3.0) * (a + b + c)).Abs(), tolerance);

        before = static_cast<size_t>(m_doc->m_objects.GetCount());
        RunObjectAction(kEnclosing, triangle, 1, 1, m_view);
        made = NewObjects(before);
        ASSERT_EQ(made.size(), 1u);
        auto* circle = dynamic_cast<CCircleObj*>(made[0]);
        ASSERT_NE(circle, nullptr);
        const Ccmplx centre = circle->GetPoint(0);
        // The radius is measured from the first corner, and the other two must give the same; this
        // defines the circle through all three without computing its centre separately.
        const double radius = (a - centre).Abs();
        EXPECT_NEAR((b - centre).Abs(), radius, tolerance);
        EXPECT_NEAR((c - centre).Abs(), radius, tolerance);

        before = static_cast<size_t>(m_doc->m_objects.GetCount());
        RunObjectAction(kMiddleOrtho, triangle, 1, 1, m_view);
        made = NewObjects(before);
        ASSERT_EQ(made.size(), 1u);
        // Two points fix the line, so testing both is enough to show that the whole line is the
        // bisector.
        ASSERT_GE(made[0]->GetPointCount(), 2);
        const Ccmplx p = made[0]->GetPoint(0), q = made[0]->GetPoint(1);
        // Every point of the bisector is as far from A as from B.
        EXPECT_NEAR((p - a).Abs(), (p - b).Abs(), tolerance);
        EXPECT_NEAR((q - a).Abs(), (q - b).Abs(), tolerance);

        // The copy is the triangle moved aside; the length is a number object.
        before = static_cast<size_t>(m_doc->m_objects.GetCount());
        RunObjectAction(kCopy, triangle, 1, 1, m_view);
        made = NewObjects(before);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->m_kind, kTriangle);
        // Sides are compared instead of corners, because the copy lies elsewhere and only its
        // shape is known.
        EXPECT_LT((made[0]->GetPoint(1) - made[0]->GetPoint(0) - (b - a)).Abs(), tolerance);
        EXPECT_LT((made[0]->GetPoint(2) - made[0]->GetPoint(0) - (c - a)).Abs(), tolerance);

        before = static_cast<size_t>(m_doc->m_objects.GetCount());
        RunObjectAction(kLength, triangle, 1, 1, m_view);
        made = NewObjects(before);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->m_kind, kListObject);
        EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
        // Empties the list so that a message is blamed on the size that caused it, not on the next
        // one.
        Messages().Clear();
    }
}

bool s_ctrlHeld = false;
// Reports Ctrl alone, and only while the flag is set; every other key counts as up, whatever the
// real keyboard does.
bool HeldCtrl(int key) { return s_ctrlHeld && key == kVirtualKeyControl; }

TEST_F(ContextMenuTest, TheMenuLabelsTheVerticesAndMeasuresAsTheToolsDo)
{
    LoadContextMenuPreferences();
    // Fixes Latin letters, since the labels could otherwise follow the keyboard; the last line of
    // the test gives that choice back.
    SetLabelAlphabetGreek(false);
    SetKeyStateSource(&HeldCtrl);
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        // The place does not scale, so the smallest triangle has sides of a few thousandths at
        // coordinates in the thousands.
        const Ccmplx at(-2e3, 5e3);
        CMyObj* triangle = Shape(kTriangle, {at, at + scale * Ccmplx(4, 0), at + scale * Ccmplx(0, 3)});
        ASSERT_NE(triangle, nullptr);
        triangle->m_name = "a";
        // Set again in each round, so that the three labels are A, B and C every time and do not
        // run on through the alphabet.
        SetVertexLetter('A');
        size_t before = static_cast<size_t>(m_doc->m_objects.GetCount());
        RunObjectAction(kTextLabel, triangle, 1, 1, m_view);
        std::vector<CMyObj*> made = NewObjects(before);
        ASSERT_EQ(made.size(), 3u);
        for (CMyObj* label : made)
            EXPECT_EQ(label->m_kind, kText);
        // Labelling the vertices also renames the triangle after them, replacing the "a" given
        // above.
        EXPECT_EQ(triangle->m_name, CString("ABC"));

        // The area, with Ctrl its signed value: a third parameter 1.
        for (const bool ctrl : {false, true}) {
            SCOPED_TRACE(ctrl);
            s_ctrlHeld = ctrl;
            before = static_cast<size_t>(m_doc->m_objects.GetCount());
            RunObjectAction(kArea, triangle, 1, 1, m_view);
            // Released right after the action, so that the key affects this one measurement and
            // nothing later.
            s_ctrlHeld = false;
            made = NewObjects(before);
            ASSERT_EQ(made.size(), 1u);
            ASSERT_NE(made[0]->m_scheme, nullptr);
            const CDepData* record = made[0]->m_scheme->GetRecord(made[0]);
            ASSERT_NE(record, nullptr);
            // The count shows that without Ctrl the third parameter is left out altogether and not
            // stored as 0.
            ASSERT_EQ(record->m_params.GetCount(), ctrl ? 3 : 2);
            EXPECT_EQ(record->GetParamInt(1), 0);
            if (ctrl)
                EXPECT_EQ(record->GetParamInt(2), 1);
        }
    }
    SetKeyStateSource(nullptr);
    FollowKeyboardForLabels();
}

TEST_F(ContextMenuTest, ARightClickOnACircleTogglesItsCentreAndBuildsOnIt)
{
    LoadContextMenuPreferences();
    auto* circle = static_cast<CCircleObj*>(Circle({2, -2}, 2));
    // Read from the object instead of assumed, so the test holds whichever way circles start; two
    // clicks must bring the value back.
    const bool centre = circle->m_showCentre;
    // The circle has centre (2, -2) and radius 2, so (4, -2) lies on its rim.
    RightClickAt({4, -2}, ItemOf(kCircle, kCenter));
    EXPECT_EQ(circle->m_showCentre, !centre);
    RightClickAt({4, -2}, ItemOf(kCircle, kCenter));
    EXPECT_EQ(circle->m_showCentre, centre);

    const size_t before = static_cast<size_t>(m_doc->m_objects.GetCount());
    RightClickAt({4, -2}, ItemOf(kCircle, kArea));
    const std::vector<CMyObj*> made = NewObjects(before);
    ASSERT_EQ(made.size(), 1u);
    auto* list = dynamic_cast<CMyList*>(made[0]);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_scheme, nullptr);
    // The area's record names the clicked circle as its first master, which ties the number to
    // that circle.
    EXPECT_EQ(list->m_scheme->GetRecord(list)->m_masters.GetHead(), circle);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
}

// A construction chosen from the menu is a step of its own: Ctrl+Z takes
// away what it made and keeps what was there before; an entry that changes
// nothing stored (a selection) makes no step.
TEST_F(ContextMenuTest, EachConstructionOfTheMenuIsOneUndoStep)
{
    LoadContextMenuPreferences();
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx at(-3 * scale, 2 * scale);
        const Ccmplx a = at, b = at + scale * Ccmplx(4, 0), c = at + scale * Ccmplx(1, 3);
        // Shape bypasses the mouse, so the step that a press would record is pushed by hand.
        // Without it the undo below would have no step separating the triangle from what was there
        // before.
        m_doc->m_undo.PushState(); // the press that made the triangle
        CMyObj* triangle = Shape(kTriangle, {a, b, c});
        ASSERT_NE(triangle, nullptr);
        // Both counts are taken after the triangle exists, so that only what the menu does is
        // measured.
        const int steps = m_doc->m_undo.GetUndoCount();
        const int objects = m_doc->m_objects.GetCount();
        // Choosing the triangle itself only selects it.
        RightClickAt(0.5 * (a + b), 0);
        EXPECT_EQ(m_doc->m_undo.GetUndoCount(), steps);
        RightClickAt(0.5 * (a + b), ItemOf(kTriangle, kGravity));
        ASSERT_EQ(m_doc->m_objects.GetCount(), objects + 1);
        EXPECT_EQ(m_doc->m_undo.GetUndoCount(), steps + 1);
        m_doc->m_undo.Undo();
        EXPECT_EQ(m_doc->m_objects.GetCount(), objects);
        // The triangle is back as it was (as a copy of the step's).
        CMyObj* kept = m_doc->m_objects.GetTail();
        EXPECT_EQ(kept->m_kind, kTriangle);
        EXPECT_LT((kept->GetPoint(2) - c).Abs(), 1e-9 * scale);
        m_doc->m_undo.Redo();
        ASSERT_EQ(m_doc->m_objects.GetCount(), objects + 1);
        const std::vector<CMyObj*> all = ObjectListToVector(m_doc->m_objects);
        // Redo must bring back the built point itself, so its position is checked and not just the
        // count.
        EXPECT_LT((all.back()->GetPoint(0) - (1.0 / 3.0) * (a + b + c)).Abs(), 1e-9 * scale);
    }
}

TEST_F(ContextMenuTest, AnImplicitCurveShowsItsManualUpdateAndGlobalScanChecked)
{
    const Ccmplx at(1, 1);
    auto* curve = dynamic_cast<CImplicit*>(CreateObjectOfKind(kImplicit, &at, 0));
    ASSERT_NE(curve, nullptr);
    // The order fixes the items tested below: 1 is the plain update, 2 the manual update and 3 the
    // global scan.
    const std::vector<int> kinds = {kImplicit, kUpdate, kUpdateManually, kScanGlobally};
    struct Case {
        int update;
        int simple;
        bool manualChecked;
        bool globalChecked;
    };
    // Manual update is checked when bUpdate is 0, and the global scan when bSimleCalc is 0. The
    // third case sets them differently, so swapping the two flags would show.
    for (const Case& c : {Case{0, 0, true, true}, Case{1, 1, false, false}, Case{1, 0, false, true}}) {
        curve->bUpdate = c.update;
        curve->bSimleCalc = c.simple;
        CMenu menu;
        for (size_t i = 0; i < kinds.size(); ++i)
            menu.AppendMenu(kContextMenuFirst + static_cast<UINT>(i), Greek(kinds[i]));
        // Receives the same list that the items were made from, so that places in the menu and in
        // the list agree.
        SetImplicitMenuChecks(&menu, curve, kinds);
        EXPECT_FALSE(menu.m_items[1].checked);
        EXPECT_EQ(menu.m_items[2].checked, c.manualChecked);
        EXPECT_EQ(menu.m_items[3].checked, c.globalChecked);
    }
    // The toggles of the menu keep the two flags consistent.
    curve->bUpdate = 0;
    curve->bSimleCalc = 0;
    RunObjectAction(kScanGlobally, curve, 1, 1, m_view);
    EXPECT_EQ(curve->bSimleCalc, 1);
    RunObjectAction(kScanGlobally, curve, 1, 1, m_view);
    EXPECT_EQ(curve->bSimleCalc, 0);
    // The curve was never added to the drawing, so the test still owns it.
    delete curve;
}

TEST_F(ContextMenuTest, APartitionTogglesItsSnappingAndItsStripLinesOnly)
{
    // A local object outside the drawing: the two toggles act on the object passed to them and do
    // not need it in a list. Each call must flip its own flag and leave the other alone.
    CPartition partition;
    partition.m_snapVertices = 0;
    partition.m_drawStripLines = 1;
    RunObjectAction(kSnap, &partition, 1, 1, m_view);
    EXPECT_EQ(partition.m_snapVertices, 1);
    EXPECT_EQ(partition.m_drawStripLines, 1);
    RunObjectAction(kStrips, &partition, 1, 1, m_view);
    EXPECT_EQ(partition.m_snapVertices, 1);
    EXPECT_EQ(partition.m_drawStripLines, 0);
    RunObjectAction(kSnap, &partition, 1, 1, m_view);
    RunObjectAction(kStrips, &partition, 1, 1, m_view);
    EXPECT_EQ(partition.m_snapVertices, 0);
    EXPECT_EQ(partition.m_drawStripLines, 1);
}

// A transformation becomes current, and its tool is chosen, only when the
// active drawing holds it; one the drawing does not hold changes nothing,
// and building its associated object from it fails with message 366.
TEST_F(ContextMenuTest, ATransformationIsMadeCurrentOnlyWhenTheActiveDrawingHoldsIt)
{
    const Ccmplx at(412.5, -37.25);
    CTrans* loose = CreateTransform(kRotation, at);
    ASSERT_NE(loose, nullptr);
    const int count = m_doc->m_objects.GetCount();
    // 0 means that no tool is chosen yet; the same rule is used below, so a missing tool compares
    // equal to itself.
    const int command = s_currentTool != nullptr ? s_currentTool->m_command : 0;
    // These two actions do nothing without a word when the drawing does not hold the
    // transformation; kTransAss, run after them, is the one that reports.
    for (int action : {kApplyVectorfield, kActivate}) {
        RunObjectAction(action, loose, 1, 1, m_view);
        EXPECT_EQ(m_doc->GetCurrentTrans(), nullptr) << action;
        EXPECT_EQ(s_currentTool != nullptr ? s_currentTool->m_command : 0, command) << action;
    }
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
    RunObjectAction(kTransAss, loose, 1, 1, m_view);
    EXPECT_EQ(m_doc->GetCurrentTrans(), nullptr);
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().LastText(), LoadResString(366));
    // Never added to the drawing, so it is deleted here; the one made next goes to the drawing and
    // must not be.
    delete loose;

    CTrans* held = CreateTransform(kRotation, at);
    ASSERT_NE(held, nullptr);
    m_doc->AddObject(held);
    const struct {
        int action;
        int tool;
    } cases[] = {{kApplyVectorfield, 3643}, {kActivate, kApplyTransformationTool}, {kTransAss, kSelectionToolCommand}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Cleared in each round, or the transformation set by the round before would satisfy the
        // check by itself.
        m_doc->SetCurrentTrans(nullptr);
        RunObjectAction(c.action, held, 1, 1, m_view);
        EXPECT_EQ(m_doc->GetCurrentTrans(), held);
        ASSERT_NE(s_currentTool, nullptr);
        EXPECT_EQ(s_currentTool->m_command, c.tool);
    }
    // The tests after this one start from the selection tool again.
    m_frame->Commands().OnCommand(kSelectionToolCommand);
}

TEST_F(ContextMenuTest, ActionsThatDoNotFitTheObjectDoNothingAtAll)
{
    CMyObj* segment = Shape(kSegment, {{-2, 1}, {3, 1}});
    const int count = m_doc->m_objects.GetCount();
    const int command = s_currentTool != nullptr ? s_currentTool->m_command : 0;
    // A segment has no centre, foci, frame, strips or branches to act on. Each action is checked
    // for objects made and tool chosen, and the message list is checked once after them all.
    for (int action : {kCenter, kEnclosing, kAsymptotic, kConicFoci, kConicAxes, kFrame, kLineBreak, kHiddenObjects,
                       kUpdate, kDelete, kSnap, kStrips, kMorePoints, kParameters}) {
        RunObjectAction(action, segment, 1, 1, m_view);
        EXPECT_EQ(m_doc->m_objects.GetCount(), count) << action;
        EXPECT_EQ(s_currentTool != nullptr ? s_currentTool->m_command : 0, command) << action;
    }
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
}

} // namespace

namespace {

CString s_exportAnswer;
int s_exportAsked = 0;

// Answers the file dialog with the prepared path; an empty path counts as cancelled. The counter
// shows whether the dialog was asked at all, which the path alone could not tell.
bool AnswerExportDialog(const CString&, const CString&, const CString&, const CString&, CString& path)
{
    ++s_exportAsked;
    path = s_exportAnswer;
    return !path.IsEmpty();
}

// "Εξαγωγή εικόνας" on a picture saves that picture under the name chosen;
// on another object, with no picture selected, it says so and asks nothing.
TEST_F(ContextMenuTest, ExportPictureSavesTheClickedPicture)
{
    const SaveAsServices saved = GetSaveAsServices();
    // A copy with one member replaced, so the other services keep working as they are; the saved
    // set is put back at the end.
    SaveAsServices services = saved;
    services.chooseFile = &AnswerExportDialog;
    SetSaveAsServices(services);
    s_exportAsked = 0;
    const fs::path written = m_root / "clicked.bmp";
    s_exportAnswer = CString::FromUtf8(written.string());

    CMyObj* segment = Shape(kSegment, {{-2, 1}, {3, 1}});
    CPict* pict = CreatePictFromPackedDib(kvltest::PackedTestBitmap(12, 8));
    ASSERT_NE(pict, nullptr);
    // Makes sure that no picture is selected, so the export on the segment has nothing to fall
    // back on, and the later export must take the picture from its argument.
    m_doc->DeselectAll();
    RunObjectAction(kExportPicture, segment, 1, 1, m_view);
    EXPECT_EQ(Messages().LastText(), LoadResString(kNoPictureSelectedText));
    EXPECT_EQ(s_exportAsked, 0);

    Messages().Clear();
    RunObjectAction(kExportPicture, pict, 1, 1, m_view);
    EXPECT_EQ(s_exportAsked, 1);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
    // The file is read back by ImageMagick, a separate program, and must have the 12 by 8 size of
    // the bitmap made above.
    EXPECT_EQ(kvltest::MagickIdentify(written.string(), "%w %h"), "12 8");
    SetSaveAsServices(saved);
}

} // namespace
