// Menu profiles: records made from the main frame's live menus, their file
// form, the check that refuses a damaged profile, the menus rebuilt from
// records, the look-ups other parts make, and the drop-down buttons' tools.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <QAction>
#include <QCursor>
#include <QToolButton>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "ShellTestSupport.h"
#include "core/MenuProfile.h"
#include "dialogs/FreqTools.h"
#include "dialogs/ToolUsage.h"
#include "support/ListBoxRows.h"
#include "core/UserFolders.h"
#include "platform/KeyState.h"
#include "platform/Profile.h"
#include "DialogProbe.h"
#include "shell/MainFrame.h"
#include "shell/MenuDialog.h"
#include "shell/MenuManagement.h"
#include "shell/MenuTable.h"
#include "shell/ToolbarCustomizeDlg.h"
#include "view/MyTool.h"
#include "view/TextCommands.h"
#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"
#include "platform/StringTable.h"
#include "textobjects/TextObj.h"

namespace {

using kvltest::Messages;

namespace fs = std::filesystem;

// A key source to hand to SetKeyStateSource: it reports Ctrl as down and every other key as up. It
// stays in force until the source is set back to nullptr, which TearDown does for tests that end
// early.
bool HeldCtrlForTest(int key) { return key == kVirtualKeyControl; }

// Every item of a menu as "depth id text", popups followed by their items;
// the dynamic popups are filled when shown, so only their title counts.
void DescribeMenu(const QMenu* menu, int depth, std::vector<std::string>& out)
{
    for (const QAction* action : menu->actions()) {
        std::string text = action->text().toStdString();
        if (const QMenu* sub = action->menu()) {
            // A popup's title loses its '&' here while a command's text keeps it, so a lost
            // mnemonic on a popup does not show in this description and has to be checked on the
            // menu itself.
            text = sub->title().remove('&').toStdString();
            out.push_back(std::to_string(depth) + " popup " + text);
            // A menu that carries no such property reads as id 0, so it is walked like an ordinary
            // popup.
            const int id = sub->property("kvlMenuId").toInt();
            if (id != kTransformationsPopupId && id != kUserToolsPopupId && id != kRecentFilesPopupId)
                DescribeMenu(sub, depth + 1, out);
        } else if (action->isSeparator()) {
            out.push_back(std::to_string(depth) + " -");
        } else {
            // The number stands second on the line, so a reader can take a word and then an int:
            // "1 3933 ..." yields 3933, while "1 popup ..." and "1 -" fail at the int and are
            // skipped.
            out.push_back(std::to_string(depth) + " " + std::to_string(action->data().toInt()) + " " + text);
        }
    }
}

// Fixture with a live main frame and one open drawing. The menu records, the secondary tools and
// the profile name are program-wide, so each test changes the same data that the frame reads;
// SetUp saves the two texts and TearDown puts them back and empties the records.
class MenuProfileTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The settings file is redirected before the frame is constructed, so that the frame works
        // with a file under the test's own folder from its first moment.
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        // Both texts are saved before the frame exists, so what is restored later is the state
        // from before the frame could touch them.
        m_savedTools = s_SecondaryTools;
        m_savedName = s_MenuPreferenceFileName;
        m_frame = std::make_unique<CMainFrame>();
        // A fatal failure in SetUp skips the test body, yet TearDown still runs, so TearDown must
        // cope with a fixture that is only partly set up.
        ASSERT_NE(m_frame->NewDrawing(), nullptr);
    }
    // The order matters: the frame goes while the settings file is still the test's own, and the
    // records are emptied after the frame that was using them is gone. The base fixture is taken
    // down last.
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        m_frame.reset();
        SetCurrentTool(nullptr);
        TakeOverToolUsage(false);
        ClearMenuRecords(GetMenuItemList());
        s_SecondaryTools = m_savedTools;
        // The list behind GetSecondaryTools is parsed from the text, so restoring the text alone
        // would leave the test's tool ids in the list.
        ParseSecondaryTools();
        s_MenuPreferenceFileName = m_savedName;
        SetProfileFile(CString());
        ShellTest::TearDown();
    }

    // This is the program's own list, not a copy: clearing m_shown through it is what
    // RebuildMenusFromProfile later acts on.
    CPtrVecList<CMnItm>& Records() { return GetMenuItemList(); }
    void BuildFromFrame() { BuildMenuRecordsFromMenus(Records(), m_frame->GetLiveMenus()); }

    // Flattens the menu bar and then every drop-down button's menu into lines of text, so two
    // states of the menus can be compared as plain vectors. A bar action without a popup is left
    // out.
    std::vector<std::string> DescribeFrameMenus() const
    {
        std::vector<std::string> out;
        for (const QAction* action : m_frame->menuBar()->actions()) {
            if (const QMenu* popup = action->menu()) {
                out.push_back("bar " + popup->title().remove('&').toStdString());
                DescribeMenu(popup, 1, out);
            }
        }
        for (const DropDownButtonDef& def : DropDownButtonDefs()) {
            out.push_back("button " + std::to_string(def.button));
            DescribeMenu(m_frame->DropDownMenu(def.button), 1, out);
        }
        return out;
    }

    // Saves through the list's own SaveFile and reads the file back raw. The file stays in the
    // test folder, so a test can then load it by the same name.
    std::string SaveToBytes(const CPtrVecList<CMnItm>& list, const char* name = "saved.dat")
    {
        const fs::path path = m_root / name;
        EXPECT_TRUE(list.SaveFile(CString::FromUtf8(path.string())));
        return ReadFile(path);
    }

    // Gives the index of the first match, or -1 for none. FindMenuRecordByCommand and
    // FindMenuRecordByText differ: they answer 0 for none, because index 0 is the root and no
    // command.
    int FirstRecord(const std::function<bool(const CMnItm&)>& match)
    {
        for (int i = 0; i < Records().GetCount(); ++i) {
            if (match(*Records().GetAt(i)))
                return i;
        }
        return -1;
    }

    static void Add(CPtrVecList<CMnItm>& list, int id, int parent, int position, int type, const char* text)
    {
        CMnItm* r = MakeMenuRecord(id, parent, position, type, CString(text), 1);
        // The record has to know its own place, since the index is written to the file and a
        // profile whose stored index differs from the record's place is refused.
        r->m_index = list.Add(r);
    }

    // Held by pointer so that a test can destroy the frame and build another one, as a restart of
    // the program would.
    std::unique_ptr<CMainFrame> m_frame;
    CString m_savedTools;
    CString m_savedName;
};

// The records are in depth-first order, each parent before its children: the root at 0, the main
// menu at 1, its first popup at 2, and the drop-down buttons' group further down. Other tests rely
// on these fixed places 1 and 2.
TEST_F(MenuProfileTest, RecordsOfTheLiveMenusFollowTheWalkOfTheMenus)
{
    BuildFromFrame();
    ASSERT_GT(Records().GetCount(), 100);
    // FindBadMenuRecord answers -1 when no record breaks a rule, so records made from live menus
    // must pass the same check as a loaded profile.
    EXPECT_EQ(FindBadMenuRecord(Records()), -1);
    const CMnItm& root = *Records().GetAt(0);
    EXPECT_EQ(root.m_type, kMenuRecordRoot);
    EXPECT_EQ(root.m_text, CString("Εργαλεία"));
    const CMnItm& main = *Records().GetAt(1);
    EXPECT_EQ(main.m_id, 129);
    EXPECT_EQ(main.m_text, CString("Κύριο Μενού"));
    // The first popup of the main menu, without its mnemonic.
    EXPECT_EQ(Records().GetAt(2)->m_text, CString("Αρχείο"));
    const int group = FirstRecord([](const CMnItm& r) { return r.m_type == kMenuRecordButtons; });
    ASSERT_GT(group, 0);
    // Positions count from 0 among siblings, so 1 puts the buttons' group second.
    EXPECT_EQ(Records().GetAt(group)->m_position, 1);
    // One menu record per drop-down button, by the button's index.
    int buttons = 0;
    // The items of each button's menu lie between the menu records, so the scan runs to the end
    // and picks the group's direct children by m_parent. The counter serves as the expected
    // position and as the index into DropDownButtonDefs at once.
    for (int i = group + 1; i < Records().GetCount(); ++i) {
        const CMnItm& r = *Records().GetAt(i);
        if (r.m_parent == group) {
            EXPECT_EQ(r.m_type, kMenuRecordMenu);
            EXPECT_EQ(r.m_id, DropDownButtonDefs()[static_cast<size_t>(buttons)].popup);
            EXPECT_EQ(r.m_position, buttons);
            EXPECT_EQ(r.m_text.Right(4), CString(" Btn"));
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 18);
    // A command keeps its full caption, its text is cleaned.
    const int save = FindMenuRecordByCommand(57603);
    // 0 means the live menus have no record for this command, and then there is no text to check.
    if (save > 0) {
        EXPECT_EQ(Records().GetAt(save)->m_text.Find('&'), -1);
        EXPECT_EQ(Records().GetAt(save)->m_text.Find('\t'), -1);
    }
}

// Builds a four-record profile by hand, checks the bytes at computed offsets, then loads and saves
// it again. Comparing whole files catches a field that is lost or altered on the way without
// naming every field.
TEST_F(MenuProfileTest, AProfileRoundTripsByteForByte)
{
    CPtrVecList<CMnItm> list;
    Add(list, 0, -1, 0, kMenuRecordRoot, "root");
    Add(list, 129, 0, 0, kMenuRecordMenu, "main");
    Add(list, -1, 1, 0, kMenuRecordPopup, "popup");
    // 300 characters do not fit into a one-byte length, so this text forces the longer form of the
    // length.
    const std::string longText(300, 'x');
    Add(list, 3933, 2, 0, kMenuRecordCommand, longText.c_str());
    list.GetAt(3)->m_caption = "&Point\tCtrl+P";
    const std::string bytes = SaveToBytes(list);
    ClearMenuRecords(list);

    // The value is copied out instead of read through a cast pointer, because the short texts
    // leave later records at odd offsets.
    auto int32At = [&](size_t at) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(int32At(0), 4);
    // Records: six int32 fields and two strings each; the short texts take
    // one length byte.
    const size_t fourth = 4 + (24 + 1 + 4 + 1) + (24 + 1 + 4 + 1) + (24 + 1 + 5 + 1);
    // The offset is 4 + 30 + 30 + 31 = 95: the count, two records with four-letter texts and one
    // with the five-letter "popup", each with an empty caption of one length byte.
    EXPECT_EQ(int32At(fourth), 3933);
    EXPECT_EQ(int32At(fourth + 16), 3); // the index is stored
    // A length byte of 0xFF says that a two-byte length follows, low byte first: 300 is stored as
    // 44 and 1, since 44 + 1 * 256 = 300.
    EXPECT_EQ(static_cast<unsigned char>(bytes[fourth + 24]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[fourth + 25]), 300 % 256);
    EXPECT_EQ(static_cast<unsigned char>(bytes[fourth + 26]), 300 / 256);
    // The sum is 95 + 24 + 3 + 300 + 1 + 13 = 436. The last two terms are the caption's length
    // byte and its 13 characters, the tab counted as one. An equal size also shows that nothing
    // follows the last record.
    EXPECT_EQ(bytes.size(), fourth + 24 + 3 + 300 + 1 + 13);

    // Loaded and saved again: the same bytes.
    CPtrVecList<CMnItm> loaded;
    ASSERT_TRUE(LoadCheckedMenuProfile(loaded, CString::FromUtf8(m_root.string()), "saved.dat"));
    EXPECT_EQ(loaded.GetCount(), 4);
    EXPECT_EQ(loaded.GetAt(3)->m_text, CString(longText.c_str()));
    EXPECT_EQ(SaveToBytes(loaded, "again.dat"), bytes);
    ClearMenuRecords(loaded);

    // The live menus' profile likewise.
    BuildFromFrame();
    const std::string live = SaveToBytes(Records(), "live.dat");
    ASSERT_TRUE(LoadCheckedMenuProfile(loaded, CString::FromUtf8(m_root.string()), "live.dat"));
    EXPECT_EQ(SaveToBytes(loaded, "live2.dat"), live);
    ClearMenuRecords(loaded);
}

// Each kind of damage is applied to a fresh copy of a good file and loaded into the list already
// in use. The load must fail with one message and leave the records alone, so a load has to be
// complete and checked before it replaces anything.
TEST_F(MenuProfileTest, DamagedProfilesAreRefusedWithAMessageAndChangeNothing)
{
    BuildFromFrame();
    const std::string good = SaveToBytes(Records(), "good.dat");
    const int count = Records().GetCount();

    // One way of spoiling the bytes and the message it must bring: 1136 when the bytes cannot be
    // read through as the promised records, 1137 when they can but the records break a rule.
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
        UINT message;
    };
    // Overwrites four bytes in place, so the file keeps its length and just the one field is
    // wrong.
    auto setInt = [](std::string& b, size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    // The records of the root and the main menu: 24 bytes of fields, then
    // the texts "Εργαλεία" (8 bytes) and "Κύριο Μενού" (11) with empty
    // captions.
    const size_t mainRecord = 4 + 24 + 1 + 8 + 1;
    // mainRecord is 38 and this is 38 + 37 = 75, the start of the first popup's record, whose
    // place is 2. Within a record the offsets are: id 0, parent 4, position 8, type 12, index 16,
    // shown 20, and the text's length at 24.
    const size_t thirdRecord = mainRecord + 24 + 1 + 11 + 1;
    // The cases patch one field each. For the third record, at place 2, a parent of 5 points
    // forward although parents come first, a stored index of 9 is not 2, and position 4 does not
    // suit the main menu's first child.
    const Damage damages[] = {
        {"empty file", [](std::string& b) { b.clear(); }, 1136},
        {"cut inside the count", [](std::string& b) { b.resize(3); }, 1136},
        {"cut inside a record", [](std::string& b) { b.resize(b.size() / 2); }, 1136},
        {"last byte missing", [](std::string& b) { b.pop_back(); }, 1136},
        {"count larger than the records", [&](std::string& b) { setInt(b, 0, count + 1); }, 1136},
        {"huge count", [&](std::string& b) { setInt(b, 0, 0x7FFFFFFF); }, 1136},
        // A count below 1 reads as a list of no records, which holds no root.
        {"negative count before the records", [&](std::string& b) { setInt(b, 0, -3); }, 1137},
        {"no count before the records", [&](std::string& b) { setInt(b, 0, 0); }, 1137},
        {"text length past the end",
         [&](std::string& b) {
             // 0xFF asks for a two-byte length, and 0xFFFF in those two bytes asks in turn for a
             // four-byte one at offset 27. That one then claims nearly 2 GB, so the loader must
             // hold the length against the bytes that remain.
             b[mainRecord + 24] = static_cast<char>(0xFF);
             b[mainRecord + 25] = static_cast<char>(0xFF);
             b[mainRecord + 26] = static_cast<char>(0xFF);
             setInt(b, mainRecord + 27, 0x7FFFFFF0);
         },
         1136},
        {"parent after its record", [&](std::string& b) { setInt(b, thirdRecord + 4, 5); }, 1137},
        {"negative parent", [&](std::string& b) { setInt(b, thirdRecord + 4, -7); }, 1137},
        {"stored index not its place", [&](std::string& b) { setInt(b, thirdRecord + 16, 9); }, 1137},
        {"unknown type", [&](std::string& b) { setInt(b, thirdRecord + 12, 9); }, 1137},
        {"position past its siblings", [&](std::string& b) { setInt(b, thirdRecord + 8, 4); }, 1137},
        {"shown neither 0 nor 1", [&](std::string& b) { setInt(b, thirdRecord + 20, 2); }, 1137},
        {"root not first", [&](std::string& b) { setInt(b, 4 + 12, kMenuRecordPopup); }, 1137},
    };
    for (const Damage& d : damages) {
        // A fresh copy each time, so that the damages do not add up.
        std::string bytes = good;
        d.apply(bytes);
        WriteFile(m_root / "bad.dat", bytes);
        Messages().Clear();
        EXPECT_FALSE(LoadCheckedMenuProfile(Records(), CString::FromUtf8(m_root.string()), "bad.dat")) << d.what;
        ASSERT_EQ(Messages().messages.size(), 1u) << d.what;
        const CString expected = LoadResString(d.message);
        // The shown message also carries the file's name, so only its first ten characters are
        // held against the resource text; the name is looked for separately.
        EXPECT_EQ(Messages().LastText().Left(10), expected.Left(10)) << d.what;
        EXPECT_NE(Messages().LastText().Find("bad.dat"), -1) << d.what;
        EXPECT_EQ(Records().GetCount(), count) << d.what << ": the profile in use stays";
    }
    // A missing file says nothing and changes nothing.
    Messages().Clear();
    // Failure without a message is a distinct outcome: having no profile at all is normal, while a
    // damaged one is reported.
    EXPECT_FALSE(LoadCheckedMenuProfile(Records(), CString::FromUtf8(m_root.string()), "none.dat"));
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(Records().GetCount(), count);

    // What follows the counted records is not read: a stray byte after the
    // profile, or records beyond a smaller count, leave the counted ones a
    // sound profile that is taken.
    struct Taken {
        const char* what;
        std::function<void(std::string&)> apply;
        int records;
    };
    // With the count set to 2 the loader takes the root and the main menu alone, which satisfy
    // every rule by themselves.
    const Taken taken[] = {
        {"a byte after the last record", [](std::string& b) { b.push_back('\0'); }, count},
        {"count smaller than the records", [&](std::string& b) { setInt(b, 0, 2); }, 2},
    };
    for (const Taken& t : taken) {
        std::string bytes = good;
        t.apply(bytes);
        WriteFile(m_root / "more.dat", bytes);
        Messages().Clear();
        // The list is still full from the previous load, so the exact count afterwards shows that
        // a successful load replaces the records and does not append to them.
        EXPECT_TRUE(LoadCheckedMenuProfile(Records(), CString::FromUtf8(m_root.string()), "more.dat")) << t.what;
        EXPECT_TRUE(Messages().messages.empty()) << t.what;
        EXPECT_EQ(Records().GetCount(), t.records) << t.what;
    }
}

// The shipped profile of a build before the tool groups grew: it loads
// whole, the menus it rebuilds hold what it lists and nothing that it does
// not, and the commands it lists still run.
TEST_F(MenuProfileTest, AProfileOfAnOlderBuildStillLoads)
{
    // The sample is read from the source tree, whose path the build passes in as
    // KVL_TEST_SOURCE_DIR.
    const fs::path older = fs::path(KVL_TEST_SOURCE_DIR) / "data" / "menu-profiles" / "older-maximal.dat";
    Messages().Clear();
    ASSERT_TRUE(LoadCheckedMenuProfile(Records(), CString::FromUtf8(older.parent_path().string()),
                                       CString::FromUtf8(older.filename().string())));
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_GT(FindMenuRecordByCommand(3933), 0);
    EXPECT_EQ(FindMenuRecordByCommand(3875), 0) << "the older build had no EPS entry";
    m_frame->RebuildMenusFromProfile();
    // A set, because one command can stand in several menus; count() is then 1 or 0 however often
    // it appears.
    std::set<int> shown;
    for (const std::string& entry : DescribeFrameMenus()) {
        std::istringstream words(entry);
        std::string depth;
        int id = 0;
        if (words >> depth >> id)
            shown.insert(id);
    }
    EXPECT_EQ(shown.count(3933), 1u);
    EXPECT_EQ(shown.count(3942), 1u);
    EXPECT_EQ(shown.count(3875), 0u);
    EXPECT_EQ(shown.count(3741), 0u);
    // Triggering the action goes the way a click in the menu goes, so this shows that the rebuilt
    // frame still routes the command to its tool.
    m_frame->Action(3933)->trigger();
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3933);
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MenuProfileTest, AnUnchangedProfileRebuildsTheSameMenus)
{
    // Taken before the records are made, so the comparison covers the whole trip from live menus
    // to records and back to menus.
    const std::vector<std::string> before = DescribeFrameMenus();
    BuildFromFrame();
    m_frame->RebuildMenusFromProfile();
    const std::vector<std::string> after = DescribeFrameMenus();
    // The lines are compared one by one before the sizes, so a failure names the first line that
    // differs; the size check afterwards catches lines missing or added at the end.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        ASSERT_EQ(after[i], before[i]) << i;
    ASSERT_EQ(after.size(), before.size());
    // The main menu's popups keep their mnemonics, so Alt and a letter open them.
    const QList<QAction*> bar = m_frame->menuBar()->actions();
    ASSERT_FALSE(bar.isEmpty());
    // DescribeMenu strips the '&' from popup titles, so the comparison above could not notice a
    // lost mnemonic.
    EXPECT_EQ(bar.front()->menu()->title().toStdString(), "&Αρχείο");
    // The rebuilt items still run their commands.
    m_frame->Action(3933)->trigger();
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3933);
}

// Hides three things through m_shown alone: all items of one popup, one separator and one command
// in a button's menu. The records stay in the list; leaving them out is the work of the rebuild.
TEST_F(MenuProfileTest, HiddenItemsAndEmptiedPopupsLeaveTheRebuiltMenus)
{
    BuildFromFrame();
    // Every command of the last popup of the menu bar hidden: the popup goes.
    const QList<QAction*> bar = m_frame->menuBar()->actions();
    const QString lastTitle = bar.back()->menu()->title().remove('&');
    const int last = FirstRecord([&](const CMnItm& r) {
        return r.m_type == kMenuRecordPopup && r.m_parent == 1 && r.m_text.ToQString() == lastTitle;
    });
    ASSERT_GT(last, 0);
    // Children follow their parent directly, so the run ends at the first record with another
    // parent. This reaches all items of a popup that has no sub-menu; with one, it would stop at
    // the sub-menu's first item.
    for (int i = last + 1; i < Records().GetCount() && Records().GetAt(i)->m_parent == last; ++i)
        Records().GetAt(i)->m_shown = 0;
    // The first separator of the first popup hidden: one separator fewer.
    const int separator = FirstRecord([](const CMnItm& r) { return r.m_type == kMenuRecordSeparator && r.m_parent == 2; });
    // Parent 2 is the first popup of the main menu, so this separator belongs to the menu at the
    // front of the bar.
    ASSERT_GT(separator, 0);
    Records().GetAt(separator)->m_shown = 0;
    auto separators = [](const QMenu* menu) {
        int n = 0;
        for (const QAction* a : menu->actions())
            n += a->isSeparator() ? 1 : 0;
        return n;
    };
    // Counted before the rebuild, because the list in bar holds pointers to the old actions; after
    // the rebuild only its size is used.
    const int separatorsBefore = separators(bar.front()->menu());
    // A command of a button's menu hidden.
    const int group = FirstRecord([](const CMnItm& r) { return r.m_type == kMenuRecordButtons; });
    // The same command may also stand in the main menu. Records after the group belong to the
    // buttons, so the index condition picks the entry in a button's menu.
    const int buttonCommand = FirstRecord([&](const CMnItm& r) { return r.m_index > group && r.m_id == 3574; });
    ASSERT_GT(buttonCommand, group);
    Records().GetAt(buttonCommand)->m_shown = 0;
    // Climbs two parents from the command, past the popup that holds it, to the button's menu
    // record. That record's position is the button's index into DropDownButtonDefs.
    const int button = Records().GetAt(Records().GetAt(Records().GetAt(buttonCommand)->m_parent)->m_parent)->m_position;
    ASSERT_GE(button, 0);

    m_frame->RebuildMenusFromProfile();
    const QList<QAction*> rebuilt = m_frame->menuBar()->actions();
    ASSERT_EQ(rebuilt.size(), bar.size() - 1);
    for (const QAction* a : rebuilt)
        EXPECT_NE(a->menu()->title(), lastTitle);
    EXPECT_EQ(separators(rebuilt.front()->menu()), separatorsBefore - 1);
    QMenu* lines = m_frame->DropDownMenu(DropDownButtonDefs()[static_cast<size_t>(button)].button);
    for (const QAction* a : lines->actions())
        EXPECT_NE(a->data().toInt(), 3574);
    // No placeholder is left anywhere.
    for (const std::string& item : DescribeFrameMenus())
        EXPECT_EQ(item.find(" 3435 "), std::string::npos) << item;
}

// Saves a profile whose Help popup is emptied, then activates the frame with and without Ctrl. The
// popup's absence is the visible sign that the profile was taken: six popups on the bar without
// it, five with it.
TEST_F(MenuProfileTest, FirstActivationLoadsTheProfileUnlessCtrlIsHeld)
{
    BuildFromFrame();
    const int help = FirstRecord([](const CMnItm& r) { return r.m_type == kMenuRecordPopup && r.m_parent == 1 && r.m_text == CString("Βοήθεια"); });
    ASSERT_GT(help, 0);
    for (int i = help + 1; i < Records().GetCount() && Records().GetAt(i)->m_parent == help; ++i)
        Records().GetAt(i)->m_shown = 0;
    s_MenuPreferenceFileName = "KVL_Menus_Test.dat";
    fs::create_directories(GetMenusFolder().GetString());
    ASSERT_TRUE(SaveMenuProfile(Records(), s_MenuPreferenceFileName));
    // The list is emptied so that records found later can only come from loading the file.
    ClearMenuRecords(Records());

    SetKeyStateSource(&HeldCtrlForTest);
    m_frame->OnFirstActivation();
    EXPECT_EQ(m_frame->menuBar()->actions().size(), 6);
    // With Ctrl held the file is not even read into the list, so the records stay empty as well as
    // the menus unchanged.
    EXPECT_TRUE(Records().IsEmpty());

    SetKeyStateSource(nullptr);
    m_frame->OnFirstActivation();
    EXPECT_EQ(m_frame->menuBar()->actions().size(), 5);
    EXPECT_GT(Records().GetCount(), 100);
    // The file goes again, so that no later activation under this name finds it.
    fs::remove(fs::path(GetMenusFolder().GetString()) / "KVL_Menus_Test.dat");
}

TEST_F(MenuProfileTest, ABadProfileAtTheFirstActivationKeepsTheMenus)
{
    s_MenuPreferenceFileName = "KVL_Menus_Broken.dat";
    fs::create_directories(GetMenusFolder().GetString());
    const fs::path broken = fs::path(GetMenusFolder().GetString()) / "KVL_Menus_Broken.dat";
    // The bytes announce five records and then break off two bytes into the first. The length 6
    // has to be given, because a string built from the literal alone would end at the first zero
    // byte.
    WriteFile(broken, std::string("\x05\x00\x00\x00\x01\x00", 6));
    const std::vector<std::string> before = DescribeFrameMenus();
    m_frame->OnFirstActivation();
    EXPECT_EQ(DescribeFrameMenus(), before);
    EXPECT_EQ(Messages().messages.size(), 1u);
    fs::remove(broken);
}

// Whether some item of the menu bar's menus runs the command.
bool MenuBarRuns(const QMenuBar* bar, int command)
{
    // Declared as std::function and not auto, because the lambda calls itself for sub-menus.
    std::function<bool(const QMenu*)> in = [&](const QMenu* menu) {
        for (const QAction* a : menu->actions()) {
            // An action that opens a menu is searched through its items and its own data is not
            // compared; only an action without a menu can count as running the command.
            if ((a->menu() != nullptr && in(a->menu())) || (a->menu() == nullptr && a->data().toInt() == command))
                return true;
        }
        return false;
    };
    for (const QAction* a : bar->actions()) {
        if (a->menu() != nullptr && in(a->menu()))
            return true;
    }
    return false;
}

// Opens the menu dialog, hides one command by clicking it in the tree and accepts under a new
// name. Afterwards the file, the name in use, the live menu bar and the records must all agree.
TEST_F(MenuProfileTest, TheMenuDialogHidesACommandAndOkSavesAndRebuilds)
{
    ASSERT_TRUE(MenuBarRuns(m_frame->menuBar(), 3933));
    fs::create_directories(GetMenusFolder().GetString());
    // Ctrl while the dialog opens: a fresh profile from the live menus.
    SetKeyStateSource(&HeldCtrlForTest);
    Messages().answers = {IDYES};
    // Triggering the command does not return until the dialog closes, so the checks on the open
    // dialog run in the second function, and the result tells whether that dialog came up at all.
    const bool shown = shelltest::WhileModal([&] { m_frame->Action(3898)->trigger(); }, [&](QDialog& d) {
        // Ctrl matters just while the dialog opens; it is released here so that the clicks and OK
        // run without it.
        SetKeyStateSource(nullptr);
        auto* dialog = dynamic_cast<CMenuDialog*>(&d);
        // An ASSERT inside this function leaves the function only; the test itself goes on after
        // the call.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(CString::FromQString(dialog->NameEdit()->text()), CString("KVL_Menus_Maximal"));
        const int record = FindMenuRecordByCommand(3933);
        ASSERT_GT(record, 0);
        const int parent = Records().GetAt(record)->m_parent;
        QTreeWidgetItem* item = dialog->ItemOfRecord(record);
        ASSERT_NE(item, nullptr);
        // The icon numbers used here are 0 for a shown command, 1 for a hidden one, 3 for a popup
        // with everything shown and 6 for a popup with something hidden below it.
        EXPECT_EQ(dialog->IconOfRecord(*Records().GetAt(record)), 0);
        EXPECT_EQ(dialog->IconOfRecord(*Records().GetAt(parent)), 3);
        dialog->OnTreeClick(item);
        EXPECT_EQ(Records().GetAt(record)->m_shown, 0);
        EXPECT_EQ(dialog->IconOfRecord(*Records().GetAt(record)), 1);
        EXPECT_EQ(dialog->IconOfRecord(*Records().GetAt(parent)), 6) << "a popup with a hidden item";
        // Hiding one command clears the flag all the way up, so a 0 on a menu record can mean that
        // something below it is hidden, not that the user hid the menu itself.
        EXPECT_EQ(Records().GetAt(1)->m_shown, 0) << "the main menu above it";
        EXPECT_EQ(dialog->CurrentPopup(), parent);
        EXPECT_EQ(CString::FromQString(dialog->TitleLabel()->text()), Records().GetAt(parent)->m_text);
        // The list shows every shown child, its sub-menus too, so the
        // hidden one is missing from it.
        int children = 0;
        // The whole rest of the list is scanned, since the items of sub-menus lie between the
        // direct children.
        for (int i = parent + 1; i < Records().GetCount(); ++i)
            children += Records().GetAt(i)->m_parent == parent ? 1 : 0;
        EXPECT_LT(dialog->List()->count(), children);
        // Clicked again it is shown, and so is everything above it.
        dialog->OnTreeClick(item);
        EXPECT_EQ(dialog->IconOfRecord(*Records().GetAt(parent)), 3);
        EXPECT_EQ(Records().GetAt(1)->m_shown, 1);
        // The third click leaves the command hidden, which is the state that OK is to save.
        dialog->OnTreeClick(item);
        // The name is typed without its extension; OK adds ".dat", as the check of the preference
        // name shows.
        dialog->NameEdit()->setText("KVL_Menus_Test");
        d.accept();
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(s_MenuPreferenceFileName, CString("KVL_Menus_Test.dat"));
    const fs::path saved = fs::path(GetMenusFolder().GetString()) / "KVL_Menus_Test.dat";
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_FALSE(MenuBarRuns(m_frame->menuBar(), 3933)) << "the hidden command left the menu bar";
    // The saved profile is the one in use.
    CPtrVecList<CMnItm> reread;
    ASSERT_TRUE(LoadCheckedMenuProfile(reread, GetMenusFolder(), s_MenuPreferenceFileName));
    // Comparing the stored bytes covers every saved field of every record in one step.
    EXPECT_EQ(StoreMenuProfileBytes(reread), StoreMenuProfileBytes(Records()));
    ClearMenuRecords(reread);
    fs::remove(saved);
}

// Hides the first toolbar entry and moves the second above it, then checks the layout, the bar
// itself, a new frame, and the return to the default.
TEST_F(MenuProfileTest, ToolbarCustomisationHidesMovesAndComesBackAtTheNextStart)
{
    const std::vector<std::pair<int, bool>> original = m_frame->MainToolbarLayout();
    ASSERT_GT(original.size(), 3u);
    const int first = original[0].first;
    const int second = original[1].first;
    ASSERT_NE(first, 0);
    const bool shown = shelltest::WhileModal([&] { m_frame->Action(32773)->trigger(); }, [&](QDialog& d) {
        auto* dialog = dynamic_cast<CToolbarCustomizeDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->List()->count(), static_cast<int>(original.size()));
        // Rows follow the layout one to one. From A, B, C, unchecking A and moving B up gives B,
        // A, C with A hidden.
        dialog->List()->item(0)->setCheckState(Qt::Unchecked);
        dialog->List()->setCurrentRow(1);
        dialog->UpButton()->click();
        dialog->UpButton()->click(); // at the top already: nothing moves
        d.accept();
    });
    ASSERT_TRUE(shown);
    const std::vector<std::pair<int, bool>> layout = m_frame->MainToolbarLayout();
    ASSERT_EQ(layout.size(), original.size());
    EXPECT_EQ(layout[0].first, second);
    EXPECT_EQ(layout[1].first, first);
    // Being hidden belongs to the button and not to its place: it moved to index 1 and is hidden
    // there.
    EXPECT_TRUE(m_frame->IsMainToolbarButtonHidden(first));
    const QList<QAction*> onBar = m_frame->Toolbar(kMainToolbarBar)->actions();
    ASSERT_GE(onBar.size(), 2);
    // A hidden button keeps its action on the bar and is merely invisible, so places on the bar
    // still match places in the layout.
    EXPECT_FALSE(onBar[1]->isVisible());

    // The next start shows the bar as it was left.
    m_frame.reset();
    // The old frame is gone by now, so the new one can know the layout only from what was stored.
    m_frame = std::make_unique<CMainFrame>();
    EXPECT_EQ(m_frame->MainToolbarLayout(), layout);

    // The default comes back.
    ASSERT_TRUE(shelltest::WhileModal([&] { m_frame->Action(32773)->trigger(); }, [&](QDialog& d) {
        auto* dialog = dynamic_cast<CToolbarCustomizeDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->DefaultButton()->click();
        d.accept();
    }));
    EXPECT_EQ(m_frame->MainToolbarLayout(), original);
    EXPECT_FALSE(m_frame->IsMainToolbarButtonHidden(first));
}

TEST_F(MenuProfileTest, CtrlWithAGroupButtonOverTheToolbarChoosesTheButtonsCurrentTool)
{
    m_frame->show();
    // The first activation must be over before the records are built, because it can load a
    // profile into that same list.
    ASSERT_TRUE(m_frame->HasBeenActivated());
    // The tools come before the records, since building the records marks the tools that are
    // current at that moment.
    ResetSecondaryTools();
    BuildFromFrame();
    QToolBar* bar = m_frame->Toolbar(kMainToolbarBar);
    ASSERT_NE(bar, nullptr);
    // One index serves both tables: the fifth entry counted from 0 in DropDownButtonDefs belongs
    // to the fifth in GetSecondaryTools.
    const int button = DropDownButtonDefs()[5].button;
    QToolButton* group = m_frame->ToolbarButton(button);
    ASSERT_NE(group, nullptr);
    // click() does not move the pointer, so it is put over the button by hand for the case the
    // test is about, Ctrl with the pointer over the toolbar.
    QCursor::setPos(group->mapToGlobal(group->rect().center()));
    SetKeyStateSource(&HeldCtrlForTest);
    group->click();
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, GetSecondaryTools()[5]);
    // Without Ctrl the group's own tool.
    SetKeyStateSource(nullptr);
    group->click();
    EXPECT_NE(s_currentTool->m_command, GetSecondaryTools()[5]);
    m_frame->hide();
}

TEST_F(MenuProfileTest, MenuPathsAndLookUps)
{
    CString out;
    EXPECT_FALSE(GetMenuPathText(3933, out)) << "an empty profile";
    EXPECT_EQ(FindMenuRecordByCommand(3933), 0);
    BuildFromFrame();
    const int point = FindMenuRecordByCommand(3933);
    ASSERT_GT(point, 0);
    const CMnItm& record = *Records().GetAt(point);
    ASSERT_TRUE(GetMenuPathText(3933, out));
    CString expected;
    // The path is the parent's text, the item's text and, in brackets, the record's index, which
    // is not the command id.
    expected.Format("%s \\ %s (%d)", Records().GetAt(record.m_parent)->m_text.GetString(), record.m_text.GetString(), point);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(FindMenuRecordByText(record.m_text), point);
    // The look-up compares the whole text; one character more and it finds nothing, which is 0
    // again.
    EXPECT_EQ(FindMenuRecordByText(record.m_text + "x"), 0);
    EXPECT_FALSE(GetMenuPathText(999999, out));
    EXPECT_EQ(FindMenuRecordByCommand(999999), 0);
}

TEST_F(MenuProfileTest, TheDefaultToolsNameOneToolOfEachButtonsOwnMenu)
{
    ResetSecondaryTools();
    ASSERT_EQ(GetSecondaryTools().GetCount(), 18);
    for (int i = 0; i < 18; ++i) {
        const int tool = GetSecondaryTools()[i];
        EXPECT_EQ(GetButtonCurrentTool(i), tool);
        QMenu* menu = m_frame->DropDownMenu(DropDownButtonDefs()[static_cast<size_t>(i)].button);
        bool found = false;
        for (const QAction* a : menu->actions())
            found = found || a->data().toInt() == tool;
        EXPECT_TRUE(found) << "button " << i << " tool " << tool;
    }
    // The buttons are 0 to 17, so 18 is the first index outside and answers 0 for no tool.
    EXPECT_EQ(GetButtonCurrentTool(18), 0);
    // A list that does not hold one tool per button gives none.
    s_SecondaryTools = "3933, 3574";
    ParseSecondaryTools();
    // Two ids for 18 buttons void the list as a whole: even button 0 gets 0, although 3933 stands
    // in its place.
    EXPECT_EQ(GetButtonCurrentTool(0), 0);
    // The tools are marked in the records.
    ResetSecondaryTools();
    BuildFromFrame();
    const int marked = FindMenuRecordByCommand(GetSecondaryTools()[5]);
    ASSERT_GT(marked, 0);
    // The record of a button's current tool has " +" at the end of its text, which code that shows
    // or compares names has to reckon with.
    EXPECT_EQ(Records().GetAt(marked)->m_text.Right(2), CString(" +"));
}

TEST_F(MenuProfileTest, ReplacingAButtonsToolReplacesThatWholeId)
{
    CPtrVecList<CMnItm>& list = Records();
    Add(list, 0, -1, 0, kMenuRecordRoot, "root");
    Add(list, 129, 0, 0, kMenuRecordMenu, "main");
    Add(list, -1, 1, 0, kMenuRecordPopup, "popup");
    Add(list, 357, 2, 0, kMenuRecordCommand, "a");
    Add(list, 3574, 2, 1, kMenuRecordCommand, "b");
    Add(list, 1357, 2, 2, kMenuRecordCommand, "c");
    Add(list, 42, 2, 3, kMenuRecordCommand, "d");
    s_SecondaryTools = "3574, 357, 1357, 357 ";
    ParseSecondaryTools();
    // Button 3 goes from the tool of record 3, id 357, to that of record 6, id 42. The digits 357
    // also occur within 3574 and 1357 and as button 1's own entry, so a plain text replacement
    // would spoil those, turning 3574 into 424.
    ReplaceButtonTool(3, 3, 6);
    ASSERT_EQ(GetSecondaryTools().GetCount(), 4);
    EXPECT_EQ(GetSecondaryTools()[0], 3574);
    EXPECT_EQ(GetSecondaryTools()[1], 357);
    EXPECT_EQ(GetSecondaryTools()[2], 1357);
    EXPECT_EQ(GetSecondaryTools()[3], 42);
    // The text is changed together with the list and keeps its spacing, down to the space at the
    // end.
    EXPECT_EQ(s_SecondaryTools, CString("3574, 357, 1357, 42 "));
    // Read again, the text gives the same list.
    ParseSecondaryTools();
    EXPECT_EQ(GetSecondaryTools()[3], 42);
    EXPECT_EQ(GetSecondaryTools()[1], 357);
}

} // namespace

// The recent tools: the tool-usage table is keyed by the tools' records.
namespace {

// Adds an empty usage table, records of the live menus and known settings for sorting, restricting
// and counting. The records have to exist before a tool is used, because the table refers to tools
// through them.
class RecentToolsTest : public MenuProfileTest {
protected:
    void SetUp() override
    {
        MenuProfileTest::SetUp();
        m_saved = {bOrdered, CFreqTools::s_bRestrict, CFreqTools::s_bUpdate};
        bOrdered = 0;
        CFreqTools::s_bRestrict = 0;
        CFreqTools::s_bUpdate = 1;
        GetToolUsage().RemoveAll();
        BuildFromFrame();
    }
    void TearDown() override
    {
        // An open dialog is destroyed and its deferred deletion carried out first, while the frame
        // and the records still exist; the base TearDown then removes both.
        if (CFreqTools* dialog = GetFreqToolsDialog())
            dialog->DestroyWindow();
        shelltest::RunDeferredDeletions();
        GetToolUsage().RemoveAll();
        bOrdered = m_saved[0];
        CFreqTools::s_bRestrict = m_saved[1];
        CFreqTools::s_bUpdate = m_saved[2];
        MenuProfileTest::TearDown();
    }

    // The tool's name in the rows: its menu text without the " +" mark.
    std::string Row(int command, int count)
    {
        // The command must have a record. For an unknown one the look-up gives 0, and the row
        // would carry the root's text.
        CString name = Records().GetAt(FindMenuRecordByCommand(command))->m_text;
        if (name.Right(2) == " +")
            name = name.Left(name.GetLength() - 2);
        return name.ToUtf8() + ", " + std::to_string(count);
    }
    void Use(int command) { m_frame->Action(command)->trigger(); }

    // Holds, in this order, bOrdered, s_bRestrict and s_bUpdate as they were before the test.
    std::array<int, 3> m_saved{};
};

TEST_F(RecentToolsTest, RowsCountUsesInFirstUseOrderOrSorted)
{
    // Opening the dialog is itself a command but no tool, so it does not appear among the counted
    // rows.
    m_frame->Action(3899)->trigger();
    CFreqTools* dialog = GetFreqToolsDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetList(), nullptr);
    Use(3933);
    Use(3942);
    Use(3933);
    EXPECT_EQ(kvltest::RowsOf(*dialog->GetList()), (std::vector<std::string>{Row(3933, 2), Row(3942, 1)}));

    // Sorted: re-sorted after every use, ties keep their order.
    bOrdered = 1;
    Use(3942);
    // 3942 has risen from 1 to 2 and ties with 3933, which stays first; only the next use, making
    // it 3, moves it ahead.
    EXPECT_EQ(kvltest::RowsOf(*dialog->GetList()), (std::vector<std::string>{Row(3933, 2), Row(3942, 2)}));
    Use(3942);
    EXPECT_EQ(kvltest::RowsOf(*dialog->GetList()), (std::vector<std::string>{Row(3942, 3), Row(3933, 2)}));

    // Counting off: nothing changes.
    CFreqTools::s_bUpdate = 0;
    Use(3933);
    EXPECT_EQ(kvltest::RowsOf(*dialog->GetList()), (std::vector<std::string>{Row(3942, 3), Row(3933, 2)}));
}

// The stored text is a run of "count command" pairs. In "3 3942 1" the last number has no partner
// and is dropped, while a pair with an unknown command keeps its count and answers 0 as its
// command.
TEST_F(RecentToolsTest, TheStoredTextRestoresPairsAndDropsAnUnpairedNumber)
{
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> table; // (count, command)
    };
    const Case cases[] = {
        {"3 3942 1 3933 ", {{3, 3942}, {1, 3933}}},
        {"3 3942 1", {{3, 3942}}},
        {"", {}},
        {"7", {}},
        {"2 999999 5 3933", {{2, 0}, {5, 3933}}}, // an id of no record names no tool
    };
    for (const Case& c : cases) {
        // Each load replaces the table, so the cases do not see each other's entries.
        LoadToolUsage(CString(c.text));
        ASSERT_EQ(GetToolUsage().GetCount(), static_cast<int>(c.table.size())) << c.text;
        for (size_t i = 0; i < c.table.size(); ++i) {
            EXPECT_EQ(GetToolUsage()[static_cast<int>(i)].first, c.table[i].first) << c.text;
            EXPECT_EQ(ToolUsageCommand(GetToolUsage()[static_cast<int>(i)]), c.table[i].second) << c.text;
        }
    }
    LoadToolUsage(CString("3 3942 1 3933 "));
    CString out;
    FormatToolUsage(out);
    EXPECT_EQ(out, CString("3 3942 1 3933 "));
}

// The usage table doubles as the list of allowed tools. Applying a restriction fills it from
// names, switches s_bRestrict on and brings up the dialog.
TEST_F(RecentToolsTest, TheRestrictionAllowsOnlyTheListedTools)
{
    CFreqTools::s_bRestrict = 1;
    EXPECT_TRUE(IsToolInRestrictedSet(3942)) << "an empty table allows every tool";
    CStringArray lines;
    lines.Add(CString("\\toolRestriction"));
    lines.Add(Records().GetAt(FindMenuRecordByCommand(3933))->m_text);
    CFreqTools::s_bRestrict = 0;
    ApplyToolRestriction(lines, 1);
    EXPECT_EQ(CFreqTools::s_bRestrict, 1);
    ASSERT_NE(GetFreqToolsDialog(), nullptr);
    EXPECT_TRUE(IsToolInRestrictedSet(3933));
    EXPECT_FALSE(IsToolInRestrictedSet(3942));
    // The tool table refuses the others.
    Use(3942);
    // A refused tool may leave no current tool at all or the one from before; either will do, as
    // long as it is not 3942.
    EXPECT_TRUE(s_currentTool == nullptr || s_currentTool->m_command != 3942);
    Use(3933);
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3933);

    // A text's tool restriction (its keyword line, then one tool a line) goes the same way.
    CFreqTools::s_bRestrict = 0;
    ApplyToolRestrictionText(CString("\\toolRestriction<br>\r\n") + Records().GetAt(FindMenuRecordByCommand(3942))->m_text);
    EXPECT_EQ(CFreqTools::s_bRestrict, 1);
    EXPECT_TRUE(IsToolInRestrictedSet(3942));
    EXPECT_FALSE(IsToolInRestrictedSet(3933));
    // Goes back to the first restriction, which again allows 3933 alone, so the next step starts
    // from a known table.
    ApplyToolRestriction(lines, 1);

    // A name that no record carries stops the list; the restriction stays.
    lines.Add(CString("no such tool"));
    lines.Add(Records().GetAt(FindMenuRecordByCommand(3942))->m_text);
    ApplyToolRestriction(lines, 1);
    // 3933 stands before the unknown name and is taken; 3942 stands after it and is not reached,
    // so one entry is left.
    EXPECT_EQ(GetToolUsage().GetCount(), 1);
    EXPECT_EQ(CFreqTools::s_bRestrict, 1);
}

} // namespace

// The recent-tools dialog's buttons: a row chooses its tool, delete takes
// the selected element only, sort re-orders, the insert button writes the
// restriction text of the table into the drawing, reset empties all.
namespace {

TEST_F(RecentToolsTest, TheDialogsButtonsChooseDeleteSortInsertAndReset)
{
    m_frame->Action(3899)->trigger();
    CFreqTools* dialog = GetFreqToolsDialog();
    ASSERT_NE(dialog, nullptr);
    CListBox* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    Use(3933);
    Use(3942);
    Use(3942);
    Use(3508);
    ASSERT_EQ(GetToolUsage().GetCount(), 3);

    // A row chooses its tool, which counts as one more use of it.
    list->SetCurSel(0);
    // The selection is set by code, so the notification that a click would bring is sent by hand;
    // the handler then reads the selected row.
    dialog->OnCommand(CFreqTools::kListId, kNotifySelChange);
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3933);
    // The count rises from 1 to 2, because choosing a row runs the tool's command like any other
    // use.
    EXPECT_EQ(GetToolUsage()[0].first, 2);

    // Nothing selected: delete does nothing; the middle row: exactly that element goes.
    list->SetCurSel(-1);
    dialog->OnCommand(CFreqTools::kDeleteButton, kNotifyClicked);
    EXPECT_EQ(GetToolUsage().GetCount(), 3);
    list->SetCurSel(1);
    dialog->OnCommand(CFreqTools::kDeleteButton, kNotifyClicked);
    ASSERT_EQ(GetToolUsage().GetCount(), 2);
    EXPECT_EQ(ToolUsageCommand(GetToolUsage()[0]), 3933);
    EXPECT_EQ(ToolUsageCommand(GetToolUsage()[1]), 3508);
    EXPECT_EQ(kvltest::RowsOf(*list), (std::vector<std::string>{Row(3933, 2), Row(3508, 1)}));

    // Sorting: the larger count first.
    Use(3508);
    Use(3508);
    // The box is checked first and the command sent second, since the handler takes over the state
    // that the box then has.
    dialog->CheckDlgButton(CFreqTools::kSortBox, 1);
    dialog->OnCommand(CFreqTools::kSortBox, kNotifyClicked);
    EXPECT_EQ(bOrdered, 1);
    // Two more uses bring 3508 to 1 + 2 = 3, ahead of 3933 with 2, and the sort changes the
    // table's own order, not just the rows.
    EXPECT_EQ(kvltest::RowsOf(*list), (std::vector<std::string>{Row(3508, 3), Row(3933, 2)}));

    // The restriction text: the head, then one line per tool in table order.
    auto* doc = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing());
    ASSERT_NE(doc, nullptr);
    const int before = doc->m_objects.GetCount();
    dialog->OnCommand(CFreqTools::kInsertButton, kNotifyClicked);
    ASSERT_EQ(doc->m_objects.GetCount(), before + 1);
    auto* text = dynamic_cast<CTextObj*>(doc->m_objects.GetTail());
    ASSERT_NE(text, nullptr);
    const CString name0 = Records().GetAt(FindMenuRecordByCommand(3508))->m_text;
    const CString name1 = Records().GetAt(FindMenuRecordByCommand(3933))->m_text;
    // The table is sorted by now, so 3508 comes first. The names are the full record texts, with
    // the " +" mark where there is one, and no line break follows the last.
    EXPECT_EQ(text->m_text, LoadResString(1052) + "<br>\r\n" + name0 + "<br>\r\n" + name1);

    dialog->OnCommand(CFreqTools::kClearButton, kNotifyClicked);
    EXPECT_EQ(GetToolUsage().GetCount(), 0);
    EXPECT_EQ(list->GetCount(), 0);
}

} // namespace
