// The triangle-centres dialog as a user meets it from the triangles' menu:
// the shipped catalogue and template, choosing and activating a centre,
// the installed tool, and what it does with catalogues it cannot use. Each
// shipped centre, put into the shipped template, computes its centre.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QAction>
#include <QListWidget>

#include "ShellTestSupport.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/TriaCenters.h"
#include "fuzz/TriangleCentresInput.h"
#include "document/KorvalineDoc.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "language/UserTools.h"
#include "objects/MyObj.h"
#include "objects/ProgAux.h"
#include "platform/Profile.h"
#include "shell/ActiveObjects.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "platform/ListBox.h"
#include "view/MyTool.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// Tests only read from here. What they change or remove are the copies in the folder of the
// running program.
fs::path ShippedBasicFolder() { return fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Scripts" / "KVL_Scripts_Basic"; }

// Each test starts from fresh copies of the catalogue and the template, and leaves behind no
// dialog, tool or unused program for the next.
class TriangleCentresTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        // The copies are in place before the base class sets up the main window, so whatever reads
        // them later finds them.
        m_basic = ToFileSystemPath(GetScriptsBasicFolder());
        fs::create_directories(m_basic);
        ShipCentresFiles();
        MainWindowTest::SetUp();
        ASSERT_NE(GetActiveDrawingDoc(), nullptr);
    }
    void TearDown() override
    {
        // The current tool can be one of the user tools, so it is let go before those are cleared.
        SetCurrentTool(nullptr);
        MainWindowTest::TearDown();
        EXPECT_EQ(GetTriangleCentresDialog(), nullptr);
        // The tools come before the programs, because a tool's binding refers to a program, and
        // only the programs that nothing uses are removed.
        ClearUserTools();
        RemoveUnusedPrograms();
        // A test may have rewritten or deleted the copies, so they are put back.
        ShipCentresFiles();
    }
    void ShipCentresFiles()
    {
        // Without the overwrite option copy_file throws when the file already exists, which is the
        // case from the second call on.
        for (const char* name : {"KVL_TriangleCenters.txt", "KVL_trcnt.txt"})
            fs::copy_file(ShippedBasicFolder() / name, m_basic / name, fs::copy_options::overwrite_existing);
    }

    // Goes through the menu command each time, also when the dialog is already shown; that is how
    // the tests ask for it again.
    CTriaCenters* Show()
    {
        QAction* action = m_frame->Action(3633);
        EXPECT_NE(action, nullptr);
        if (action != nullptr)
            action->trigger();
        return GetTriangleCentresDialog();
    }
    static QListWidget* List(CTriaCenters* d) { return qobject_cast<QListWidget*>(d->GetDlgItem(CTriaCenters::kListId)); }
    // Only the start of the text has to match, so the number after the name can be left out. Gives
    // -1 when no line fits.
    static int Row(CTriaCenters* d, const char* utf8Start)
    {
        QListWidget* list = List(d);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QString::fromUtf8(utf8Start)))
                return i;
        return -1;
    }
    // The template with the formula of the row, and a probe that makes a
    // triangle and its centre, run as a program of the drawing: the centre.
    bool CentreOf(CTriaCenters* d, int row, const Ccmplx v[3], Ccmplx& out)
    {
        // Choosing the row sets the dialog's formula, which InsertFormula then puts into the
        // template; the order cannot be swapped. The row must be a valid one.
        List(d)->setCurrentRow(row);
        CString text = d->InsertFormula();
        CString probe;
        // Seventeen significant digits give back the same double when read. The # flag keeps the
        // decimal point, so 5.0 is written as 5.0000000000000000 and not as the integer 5.
        probe.Format("int Probe( ) { shape t, p; t = Create( kTriangle ); SetPnt( t, 0, Pnt( %#.17g, %#.17g ) ); "
                     "SetPnt( t, 1, Pnt( %#.17g, %#.17g ) ); SetPnt( t, 2, Pnt( %#.17g, %#.17g ) ); "
                     "p = Create( kPoint ); p = Centre( t, 0, p ); return 1; } int probed = Probe( );",
                     v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
        CProgram program(text + "\r\n" + probe, "probe");
        // The last line of the probe initialises a global with a call of Probe, so compiling also
        // runs it, and the objects are in the drawing when Compile returns.
        if (!program.Compile())
            return false;
        // Earlier calls leave their triangles and points in the same drawing, so the last point of
        // the list is taken as the centre of this run.
        CMyObj* last = nullptr;
        CKorvalineDoc* doc = GetActiveDrawingDoc();
        for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            auto* obj = static_cast<CMyObj*>(doc->m_objects.GetNext(pos));
            if (obj->m_kind == kPoint)
                last = obj;
        }
        if (last == nullptr)
            return false;
        out = last->GetPoint(0);
        return true;
    }

    fs::path m_basic;
};

TEST_F(TriangleCentresTest, ShowingAgainKeepsTheListAndReloadsTheTemplate)
{
    const fs::path cwd = fs::current_path();
    CTriaCenters* d = Show();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetDialog()->windowTitle(), QString::fromUtf8("Ορισμός Κέντρων Τριγώνων"));
    EXPECT_GE(List(d)->count(), 10);
    EXPECT_GE(d->m_template.Find("/*replace*/"), 0);
    EXPECT_EQ(d->m_document, GetActiveDrawingDoc());
    // The added line tells whether the list was kept, and the changed template tells whether it
    // was read again.
    d->ListBoxOf(CTriaCenters::kListId)->AddString("kept");
    d->m_template = "changed";
    EXPECT_EQ(Show(), d);
    EXPECT_TRUE(List(d)->item(List(d)->count() - 1)->text() == "kept");
    EXPECT_GE(d->m_template.Find("/*replace*/"), 0);
    EXPECT_EQ(fs::current_path(), cwd); // files are read by their full paths
}

TEST_F(TriangleCentresTest, ChoosingALineShowsItsNameAndCommentAndALineWithoutFormulaKeepsTheName)
{
    CTriaCenters* d = Show();
    ASSERT_NE(d, nullptr);
    const int incentre = Row(d, "Κέντρο εγγεγραμμένου");
    ASSERT_GE(incentre, 0);
    List(d)->setCurrentRow(incentre);
    EXPECT_EQ(d->m_selIndex, incentre);
    EXPECT_EQ(d->m_name, CString("Κέντρο εγγεγραμμένου κύκλου (1)"));
    // The number comes from the parentheses at the end of the name.
    EXPECT_EQ(d->m_centreNumber, 1);
    EXPECT_EQ(d->GetItemText(CTriaCenters::kNameLabel), d->m_name);
    // The comment is the formula with each comma turned into a line break; the blanks after the
    // commas stay.
    EXPECT_EQ(d->GetItemText(CTriaCenters::kCommentLabel), CString(" 1.0\n 1.0\n 1.0"));
    d->ListBoxOf(CTriaCenters::kListId)->AddString("no formula here");
    // A line without a semicolon has no formula. The formula is emptied, but the name of the line
    // chosen before remains.
    List(d)->setCurrentRow(List(d)->count() - 1);
    EXPECT_TRUE(d->m_formula.IsEmpty());
    EXPECT_EQ(d->m_name, CString("Κέντρο εγγεγραμμένου κύκλου (1)"));
}

TEST_F(TriangleCentresTest, ActivatingACentreTwiceInstallsOneToolAndMakesItCurrent)
{
    CTriaCenters* d = Show();
    ASSERT_NE(d, nullptr);
    // The count before is also the index of the next record, which is how the new tool is found
    // below.
    const int before = GetUserToolCount();
    List(d)->setCurrentRow(Row(d, "Κέντρο εγγεγραμμένου"));
    d->OnCommand(CTriaCenters::kActivateButton, kNotifyClicked);
    ASSERT_EQ(GetUserToolCount(), before + 1) << LastErrorText.ToUtf8();
    const UserToolRecord* record = GetUserToolRecord(before);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, d->m_name);
    EXPECT_EQ(record->description, CString("/*  1.0, 1.0, 1.0 */"));
    ASSERT_NE(record->binding, nullptr);
    EXPECT_EQ(record->binding->m_kind, 101);
    EXPECT_EQ(record->binding->m_functionName, CString("Centre"));
    EXPECT_EQ(s_currentTool, record->tool);
    CMyTool* tool = record->tool;
    ASSERT_EQ(tool->GetStageCount(), 1);
    EXPECT_EQ(tool->m_kind, kUserTool);
    EXPECT_EQ(tool->GetStage(0)->m_kind, kPoint);

    // The name and formula are unchanged, so the tool already installed is made current again and
    // no second record appears.
    d->OnCommand(CTriaCenters::kActivateButton, kNotifyClicked);
    EXPECT_EQ(GetUserToolCount(), before + 1);
    EXPECT_EQ(s_currentTool, tool);
}

TEST_F(TriangleCentresTest, EveryShippedCentreIsComputedByTheShippedTemplate)
{
    CTriaCenters* d = Show();
    ASSERT_NE(d, nullptr);
    for (int row = 0; row < List(d)->count(); ++row) {
        SCOPED_TRACE(List(d)->item(row)->text().toStdString());
        EXPECT_TRUE(List(d)->item(row)->flags() & Qt::ItemIsEnabled);
        // The three sides differ in length (about 4.03, 4.61 and 4.12), so no two of them cancel
        // in a formula. This loop asks only that each centre is found; its place is not compared.
        const Ccmplx v[3] = {{1.0, 2.0}, {5.0, 2.5}, {2.0, 6.0}};
        Ccmplx centre;
        EXPECT_TRUE(CentreOf(d, row, v, centre)) << LastErrorText.ToUtf8();
    }
    // The incentre and the centroid, at several sizes and away from the origin.
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        // The offset grows with the triangle: at size 1 it is (300, -200), at 1e4 it is (3000000,
        // -2000000). The shape stays the same.
        const Ccmplx shift(300.0 * size, -200.0 * size);
        const Ccmplx v[3] = {shift, shift + size * Ccmplx(4.0, 0.5), shift + size * Ccmplx(1.0, 4.0)};
        Ccmplx incentre, centroid;
        ASSERT_TRUE(CentreOf(d, Row(d, "Κέντρο εγγεγραμμένου"), v, incentre)) << LastErrorText.ToUtf8();
        double distances[3];
        for (int i = 0; i < 3; ++i) {
            const Ccmplx a = v[i], b = v[(i + 1) % 3];
            // The cross product is twice the area of the triangle that the side forms with the
            // incentre; divided by the length of the side it is the distance to that side. The
            // incentre has the same distance from all three, so two comparisons settle it.
            distances[i] = std::abs(Cross(b - a, incentre - a)) / (b - a).Abs();
        }
        EXPECT_NEAR(distances[0], distances[1], 1e-9 * size);
        EXPECT_NEAR(distances[1], distances[2], 1e-9 * size);
        ASSERT_TRUE(CentreOf(d, Row(d, "Βαρύκεντρο"), v, centroid)) << LastErrorText.ToUtf8();
        const Ccmplx mean = (1.0 / 3.0) * (v[0] + v[1] + v[2]);
        // The tolerance includes the offset, since rounding grows with the coordinates: at size 1
        // it is about 3.6e-7.
        EXPECT_NEAR((centroid - mean).Abs(), 0.0, 1e-9 * (size + shift.Abs()));
    }
}

TEST_F(TriangleCentresTest, FormulasThatAreNotOneExpressionAreShownDisabledAndNeverSpliced)
{
    // The unnamed stream closes at the end of this statement, so the catalogue is complete on disk
    // before the dialog reads it.
    std::ofstream(m_basic / "KVL_TriangleCenters.txt", std::ios::binary | std::ios::trunc)
        << "One (1); 1, 1, 1\r\nTwo; 1; 2\r\nThree; {1}, 2, 3\r\nFour\r\nFive; \r\n";
    CTriaCenters* d = Show();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(List(d)->count(), 5);
    EXPECT_TRUE(List(d)->item(0)->flags() & Qt::ItemIsEnabled);
    // The refused lines have, in order, a second semicolon, braces, no semicolon at all, and
    // nothing but a blank for a formula.
    for (int row = 1; row < 5; ++row)
        EXPECT_FALSE(List(d)->item(row)->flags() & Qt::ItemIsEnabled) << row;
    // Set directly, past the disabled lines, to show that InsertFormula and OnActivate check the
    // formula themselves. The template comes back unchanged, and activating only beeps.
    d->m_name = "Two";
    d->m_formula = " 1; 2";
    EXPECT_EQ(d->InsertFormula(), d->m_template);
    const int before = GetUserToolCount();
    Messages().Clear();
    d->OnActivate();
    EXPECT_EQ(GetUserToolCount(), before);
    EXPECT_EQ(Messages().beeps.size(), 1u);
}

TEST_F(TriangleCentresTest, MissingFilesAreNamedByTheirFullPathAndTheSpinWantsACentre)
{
    // Removed after the fixture has copied it and before the dialog first reads it.
    fs::remove(m_basic / "KVL_TriangleCenters.txt");
    Messages().Clear();
    CTriaCenters* d = Show();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(List(d)->count(), 0);
    ASSERT_FALSE(Messages().messages.empty());
    EXPECT_GE(Messages().messages[0].text.Find(FromFileSystemPath(m_basic / "KVL_TriangleCenters.txt")), 0);
    Messages().Clear();
    d->OnDeltaPos(CTriaCenters::kSpin, 1);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().messages[0].text, LoadResString(953));
}

TEST_F(TriangleCentresTest, TheSpinNeverUsesADrawingClosedSinceTheDialogWasShown)
{
    CTriaCenters* d = Show();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->m_document, nullptr);
    // A line is chosen, yet no centre has been placed, so the spin must answer with the same
    // message as with an empty list.
    List(d)->setCurrentRow(0);
    // The dialog took its document when it was shown, and that drawing is now gone.
    ASSERT_TRUE(m_frame->CloseDrawing(m_frame->FindDrawing(GetActiveDrawingDoc())));
    Messages().Clear();
    d->OnDeltaPos(CTriaCenters::kSpin, -1);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().messages[0].text, LoadResString(953));
    EXPECT_EQ(d->m_centrePoint, nullptr);
    EXPECT_EQ(List(d)->currentRow(), 0);
}

TEST_F(TriangleCentresTest, EveryKeptFuzzInputIsTakenWithoutLeavingPrograms)
{
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/centres")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses keep this from being read as the declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(TriangleCentresTakeBytes(bytes));
        // The call must also close the dialog it used, so that the next input starts without one.
        EXPECT_EQ(GetTriangleCentresDialog(), nullptr);
        ++replayed;
    }
    // An empty folder would otherwise pass without a single input tried.
    EXPECT_GE(replayed, 5);
}

} // namespace
