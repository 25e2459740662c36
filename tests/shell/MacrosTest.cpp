// Macros as a user makes and uses them: a drawing with one scheme saved in
// KVL_Macros, found and listed by the macros dialog, the list saved and
// opened, and the macro run from the empty-place menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <set>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/Cmplx.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/MacroList.h"
#include "dialogs/MacrosDlg.h"
#include "document/KorvalineDoc.h"
#include "fuzz/MacroListInput.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/ListBox.h"
#include "shell/MainFrame.h"
#include "view/KorvalineView.h"
#include "view/ViewMenus.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// Tests macros from the text of a list file up to running one in a drawing. The parser tests need
// no window; the fixture tests work in the user's macros folder with the dialog and the view's
// empty-place menu. That menu is replaced by AnswerMacroMenu, which records the offered items in
// s_offered and answers with s_macroAnswer, so a test sets the answer before it sends the right
// click. File name, name list, menu runner and key state are shared by the whole process, and the
// fixture restores or resets them.
std::vector<CMenu::Item> s_offered;
UINT s_macroAnswer = 0;

// Stands in for the popup on the screen: no menu opens and no user is waited for, and the view
// receives the returned id as the chosen command.
UINT AnswerMacroMenu(CKorvalineView* /*view*/, const CMenu& menu, CPoint /*screen*/)
{
    s_offered = menu.m_items;
    return s_macroAnswer;
}

std::vector<std::string> NamesOf(const CVec<CString>& names)
{
    std::vector<std::string> out;
    for (int i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].ToUtf8());
    return out;
}

class MacrosTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_savedFileName = GetMacroFileName();
        m_savedNames = GetMacroNameList();
        m_macros = ToFileSystemPath(GetMacrosFolder());
        fs::create_directories(m_macros);
        // The snapshot is taken once the folder exists, since directory_iterator throws on a
        // missing one. TearDown removes whatever is not in this set, so files that were there
        // before keep their place.
        m_before = Entries();
        GetMacroNameList().RemoveAll();
        SetPopupMenuRunner(&AnswerMacroMenu);
        s_offered.clear();
    }
    void TearDown() override
    {
        // The dialog is closed and its deferred deletion carried out before the file name and list
        // are restored, so that nothing the dialog does on closing can overwrite the restored
        // values.
        if (CMacrosDlg* dialog = GetMacrosDialog())
            dialog->OnCancel();
        shelltest::RunDeferredDeletions();
        SetPopupMenuRunner(nullptr);
        SetKeyStateSource(nullptr);
        // Entries returns a finished set, so removing files here does not disturb a directory
        // iteration in progress.
        for (const fs::path& p : Entries())
            if (m_before.count(p) == 0)
                fs::remove_all(p);
        GetMacroFileName() = m_savedFileName;
        GetMacroNameList() = m_savedNames;
        ShellTest::TearDown();
    }
    // Lists one level only: a subfolder counts as a single entry, which is why the clean-up uses
    // remove_all.
    std::set<fs::path> Entries() const
    {
        std::set<fs::path> out;
        for (const auto& e : fs::directory_iterator(m_macros))
            out.insert(e.path());
        return out;
    }
    // Binary mode keeps the line breaks as written, so a comparison covers every byte. A file that
    // cannot be opened reads as an empty string.
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    CMacrosDlg& Dialog()
    {
        CMacrosDlg* dialog = ShowMacrosDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The old selection is cleared first, so the given rows become the whole selection. Each row
    // must exist, because QListWidget::item returns null for one that does not.
    static void Select(CListBox* list, std::initializer_list<int> rows)
    {
        list->GetWidget()->clearSelection();
        for (int row : rows)
            list->GetWidget()->item(row)->setSelected(true);
    }
    static std::vector<std::string> Rows(CListBox* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.push_back(list->GetText(i).ToUtf8());
        return out;
    }

    fs::path m_macros;
    std::set<fs::path> m_before;
    CString m_savedFileName;
    CVec<CString> m_savedNames;
};

TEST(MacroListText, NamesAreReadUpToTheFirstShortLineAndOnlyBareNamesCount)
{
    struct Case {
        const char* bytes;
        std::vector<std::string> names;
    };
    // Two rules meet in these cases. A line that is too short, such as abc or an empty one, ends
    // the reading, so later is lost. A name with a path in it is only skipped, so also kept still
    // follows keep in the last case. Carriage returns are dropped, and a last line without a break
    // counts.
    const Case cases[] = {
        {"geometry\nabc\nlater\n", {"geometry"}},
        {"first\r\nsecond\r\n", {"first", "second"}},
        {"last line without break", {"last line without break"}},
        {"", {}},
        {"\nafter an empty line\n", {}},
        {"keep\n../outside\n/etc/passwd\nsub/name\nsub\\name\nalso kept\n", {"keep", "also kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(NamesOf(ParseMacroList(CString(c.bytes))), c.names);
    }
}

TEST(MacroListText, TheFuzzersStartingInputsSurvive)
{
    const fs::path corpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/macros";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(MacroListSurvives(bytes));
        ++inputs;
    }
    // Without a minimum, an empty corpus folder would pass with no input tried.
    EXPECT_GE(inputs, 5);
}

TEST_F(MacrosTest, SavingAsGeometryOrGeometryTxtWritesTheSameFileAndNothingLeavesTheFolder)
{
    CMacrosDlg& dialog = Dialog();
    dialog.OnDeleteAll();
    dialog.MenuList()->AddString("triangle centres");
    dialog.MenuList()->AddString("square");
    for (const char* name : {"geometry", "geometry.txt"}) {
        SCOPED_TRACE(name);
        // Removed in each round, so the second name has to write the file itself and cannot pass
        // on what the first one left.
        fs::remove(m_macros / "geometry.txt");
        dialog.SetItemText(CMacrosDlg::kMenuNameEdit, name);
        dialog.OnSave();
        EXPECT_EQ(Read(m_macros / "geometry.txt"), "triangle centres\nsquare\n");
        EXPECT_EQ(GetMacroFileName(), "geometry.txt");
        EXPECT_EQ(NamesOf(GetMacroNameList()), (std::vector<std::string>{"triangle centres", "square"}));
    }
    EXPECT_FALSE(fs::exists(m_macros / "geometry.txt.txt"));

    // A name that reaches out of the folder is refused: nothing written.
    const std::set<fs::path> before = Entries();
    dialog.SetItemText(CMacrosDlg::kMenuNameEdit, "../escaped");
    dialog.OnSave();
    EXPECT_EQ(Entries(), before);
    // Entries looks only inside the macros folder, so the place the name points at is checked
    // separately.
    EXPECT_FALSE(fs::exists(m_macros.parent_path() / "escaped.txt"));
    EXPECT_EQ(GetMacroFileName(), "geometry.txt");

    // Opening the file again fills the list and names it.
    dialog.OnDeleteAll();
    dialog.OpenListFile(FromFileSystemPath(m_macros / "geometry.txt"));
    EXPECT_EQ(Rows(dialog.MenuList()), (std::vector<std::string>{"triangle centres", "square"}));
    EXPECT_EQ(dialog.GetItemText(CMacrosDlg::kMenuNameEdit), "geometry");
    Messages().Clear();
    dialog.OpenListFile(FromFileSystemPath(m_macros / "missing.txt"));
    ASSERT_EQ(Messages().messages.size(), 1u);
    // The first 26 characters are the fixed text with its line break; the rest of the message is
    // not compared.
    EXPECT_EQ(Messages().messages[0].text.Left(26), "Macros ...file not found:\n");
}

TEST_F(MacrosTest, UpAndDownMoveTheFirstSelectedRowWithinTheListAndBeepWithoutASelection)
{
    CMacrosDlg& dialog = Dialog();
    CListBox* menu = dialog.MenuList();
    menu->ResetContent();
    for (const char* row : {"alpha", "Gamma", "beta"})
        menu->AddString(row);
    Messages().Clear();
    dialog.OnUp();
    dialog.OnDown();
    EXPECT_EQ(Messages().beeps.size(), 2u);

    // The first row cannot go up, so the order stays. Down then swaps rows 0 and 1, and the
    // selection goes along with alpha to row 1.
    Select(menu, {0});
    dialog.OnUp();
    EXPECT_EQ(Rows(menu), (std::vector<std::string>{"alpha", "Gamma", "beta"}));
    dialog.OnDown();
    EXPECT_EQ(Rows(menu), (std::vector<std::string>{"Gamma", "alpha", "beta"}));
    EXPECT_EQ(SelectedListRows(menu), std::vector<int>{1});
    Select(menu, {2});
    dialog.OnDown();
    EXPECT_EQ(Rows(menu), (std::vector<std::string>{"Gamma", "alpha", "beta"}));

    // Up with Ctrl sorts without regard to case.
    SetKeyStateSource([](int key) { return key == kVirtualKeyControl; });
    dialog.OnUp();
    SetKeyStateSource(nullptr);
    EXPECT_EQ(Rows(menu), (std::vector<std::string>{"alpha", "beta", "Gamma"}));

    // Delete takes every selected row; without a selection nothing.
    Select(menu, {0, 2});
    dialog.OnDelete();
    EXPECT_EQ(Rows(menu), std::vector<std::string>{"beta"});
    menu->GetWidget()->clearSelection();
    dialog.OnDelete();
    EXPECT_EQ(Rows(menu), std::vector<std::string>{"beta"});
}

TEST_F(MacrosTest, TheEmptyPlaceMenuOffersAtMostAHundredMacrosAndSaysWhenTheListIsMissing)
{
    std::string list;
    // The numbers run from 1000 to 1129, 30 names more than the menu takes. Item 99 must therefore
    // be macro1099, and the names after it are left out.
    for (int i = 0; i < 130; ++i)
        list += "macro" + std::to_string(1000 + i) + "\n";
    shelltest::ShellTest::WriteFile(m_macros / "many.txt", list);
    GetMacroFileName() = "many.txt";
    CMenu popup;
    // The menu starts with a placeholder under the first macro id. The count of exactly 100, with
    // macro1000 under that id, shows that the placeholder is replaced and not kept beside the
    // macros.
    popup.AppendMenu(kMacroMenuFirst, "Καμία Μακροεντολή");
    ASSERT_TRUE(AppendMacroMenuItems(&popup));
    ASSERT_EQ(popup.m_items.size(), 100u);
    EXPECT_EQ(popup.m_items[0].id, kMacroMenuFirst);
    EXPECT_EQ(popup.m_items[0].text, "macro1000");
    EXPECT_EQ(popup.m_items[99].id, kMacroMenuLast);
    EXPECT_EQ(popup.m_items[99].text, "macro1099");

    // Emptied so that names from many.txt cannot stand in for the file that is absent.
    GetMacroNameList().RemoveAll();
    GetMacroFileName() = "absent.txt";
    Messages().Clear();
    CMenu none;
    none.AppendMenu(kMacroMenuFirst, CString());
    EXPECT_FALSE(AppendMacroMenuItems(&none));
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().messages[0].text, CString("Preferences ...file not found:\n") + GetMacrosFolder() + "/absent.txt");
}

TEST_F(MacrosTest, AMacroDrawingIsFoundListedAndRunFromTheEmptyPlaceMenu)
{
    // A local frame is destroyed at the end of the test body, before TearDown closes the dialog.
    CMainFrame frame;
    // The macro: a point and a circle built on it, the drawing's one scheme.
    CKorvalineDoc* macro = frame.NewDrawing();
    ASSERT_NE(macro, nullptr);
    const Ccmplx at(1, 1);
    CMyObj* base = CreateObjectFromKind(kPoint, &at);
    macro->AddObject(base);
    const Ccmplx centre(2, 2);
    CMyObj* circle = CreateObjectFromKind(kCircle, &centre);
    ASSERT_NE(circle, nullptr);
    // The kind is noted from the object itself, to compare with what the macro builds in another
    // drawing later.
    const int circleKind = circle->m_kind;
    macro->AddObject(circle);
    auto* scheme = new CScheme(base);
    scheme->AddMember(base, circle, kPoint, nullptr);
    macro->AddScheme(scheme);
    const fs::path drawing = m_macros / "circle on point.kvl";
    ASSERT_TRUE(macro->OnSaveDocument(drawing.string().c_str()));
    macro->SetModifiedFlag(FALSE);

    // Found from the application folder, chosen, saved as the current list.
    CMacrosDlg& dialog = Dialog();
    dialog.OnDeleteAll();
    dialog.OnShowAll();
    CListBox* found = dialog.FoundList();
    // The search may find other drawings too, so the row is looked up by path. It stays -1 when
    // the drawing was not found, and the assertion then prints the dialog's status text.
    int row = -1;
    for (int i = 0; i < found->GetCount(); ++i)
        if (found->GetText(i) == FromFileSystemPath(drawing))
            row = i;
    ASSERT_GE(row, 0) << dialog.GetItemText(CMacrosDlg::kStatusStatic).ToUtf8();
    Select(found, {row});
    dialog.OnChoose();
    EXPECT_EQ(Rows(dialog.MenuList()), std::vector<std::string>{"circle on point"});
    dialog.SetItemText(CMacrosDlg::kMenuNameEdit, "mine");
    dialog.OnSave();
    EXPECT_EQ(GetMacroFileName(), "mine.txt");

    // A new drawing, nothing selected: a right click on an empty place
    // offers the macro, which brings its whole construction.
    CKorvalineDoc* doc = frame.NewDrawing();
    ASSERT_NE(doc, nullptr);
    CKorvalineView* view = doc->GetFirstView();
    ASSERT_NE(view, nullptr);
    Messages().Clear();
    const int objectsBefore = doc->m_objects.GetCount();
    s_macroAnswer = kMacroMenuFirst;
    view->OnRButtonDown(0, CPoint(3, 3));
    view->OnRButtonUp(0, CPoint(3, 3));
    ASSERT_EQ(s_offered.size(), 1u);
    EXPECT_EQ(s_offered[0].text, "circle on point");
    for (const auto& m : Messages().messages)
        ADD_FAILURE() << m.text.ToUtf8();
    // With nothing selected the macro brings both its objects, the point and the circle built on
    // it, and the circle comes last in the list.
    ASSERT_EQ(doc->m_objects.GetCount(), objectsBefore + 2);
    EXPECT_EQ(static_cast<CMyObj*>(doc->m_objects.GetTail())->m_kind, circleKind);
    EXPECT_EQ(doc->m_schemes.GetCount(), 1);
    // On the inserted point, selected, the macro builds one more circle.
    CMyObj* insertedPoint = nullptr;
    // GetNext returns the object at pos and moves pos on, becoming null after the last. If there
    // were several points, the last one would be kept.
    for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* obj = static_cast<CMyObj*>(doc->m_objects.GetNext(pos));
        if (obj->m_kind == kPoint)
            insertedPoint = obj;
    }
    ASSERT_NE(insertedPoint, nullptr);
    doc->SelectObject(insertedPoint);
    view->OnRButtonDown(0, CPoint(3, 3));
    view->OnRButtonUp(0, CPoint(3, 3));
    for (const auto& m : Messages().messages)
        ADD_FAILURE() << m.text.ToUtf8();
    // One more object this time, not two: the selected point serves as the macro's base and only
    // the circle is new. The macro also leaves the selection empty.
    ASSERT_EQ(doc->m_objects.GetCount(), objectsBefore + 3);
    EXPECT_EQ(static_cast<CMyObj*>(doc->m_objects.GetTail())->m_kind, circleKind);
    EXPECT_EQ(doc->m_schemes.GetCount(), 1);
    EXPECT_TRUE(doc->m_selection.IsEmpty());

    // An id past the list runs nothing.
    s_macroAnswer = kMacroMenuFirst + 1;
    view->OnRButtonDown(0, CPoint(3, 3));
    view->OnRButtonUp(0, CPoint(3, 3));
    EXPECT_EQ(doc->m_objects.GetCount(), objectsBefore + 3);
    doc->SetModifiedFlag(FALSE);
}

TEST_F(MacrosTest, TheCommandShowsOneDialogSearchingTheApplicationFolder)
{
    CMainFrame frame;
    CKorvalineDoc* doc = frame.NewDrawing();
    ASSERT_NE(doc, nullptr);
    frame.Action(3784)->trigger();
    CMacrosDlg* dialog = GetMacrosDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDialog()->windowTitle(), QString::fromUtf8("Διαχείρηση Μακροεντολών"));
    EXPECT_EQ(dialog->m_searchFolder, GetAppFolder());
    EXPECT_EQ(dialog->GetItemText(CMacrosDlg::kFolderEdit), GetMacrosFolder());
    // Triggering the command a second time must return the same dialog, which the pointer
    // comparison shows.
    frame.Action(3784)->trigger();
    EXPECT_EQ(GetMacrosDialog(), dialog);
    doc->SetModifiedFlag(FALSE);
}

// A new user's data folder holds the shipped macro list, empty: a right
// click on an empty place finds no macro and says nothing about a file.
TEST(ShippedMacroListTest, ANewUserHasAnEmptyMacroList)
{
    const std::filesystem::path shipped =
        std::filesystem::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Macros" / kDefaultMacroFileName;
    CVec<CString> names;
    // The old entry makes the check meaningful: reading an empty file must succeed and also clear
    // what the list held before.
    names.Add(CString("stale"));
    EXPECT_TRUE(ReadMacroListFile(CString::FromUtf8(shipped.string()), names));
    EXPECT_TRUE(names.IsEmpty());
}

} // namespace
