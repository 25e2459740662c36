// The thickness check, the tips file of the tip of the day and the sheet
// coordinate functions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <utime.h>
#include <fstream>

#include "TestSupport.h"
#include "core/Tolerance.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/SheetCoords.h"
#include "dialogs/ThickDlg.h"
#include "figures/Circle.h"
#include "support/ProgramGlobals.h"
#include "dialogs/TipOfTheDay.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// Checks the thickness limits and dialog, the tips reader, the sheet coordinate functions and the
// texts for prompts and the about box. The tips tests work in a temporary folder that also holds
// the profile file, so what one CTipFile leaves in the profile is what the next one starts from,
// and a test can alter an entry in between. The thickness dialog is answered by a timer set before
// DoModal, which fires once the modal loop runs. The coordinate tests replace the global world
// corners and scale for their duration and put them back afterwards.
class ShellDialogsTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        // mkdtemp writes the final name over the X's, so it needs a string it may change.
        std::string pattern = (fs::temp_directory_path() / "kvl-tips-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // With the profile inside the new folder, a test starts without stored tip entries and
        // leaves the user's own profile alone.
        SetProfileFile(CString::FromUtf8((m_folder / "profile.ini").string()));
    }
    void TearDown() override
    {
        // Reset before the folder goes, so that no later profile access names a file in a removed
        // folder.
        SetProfileFile(CString());
        // With an error code, remove_all reports a failure there and does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    // Binary mode writes the line ends exactly as given, which matters to a reader that stores
    // file positions. The temporary stream closes at the end of its statement, so the file is
    // complete when the path is returned. Writing the same name again replaces the content.
    CString WriteTips(const std::string& text, const char* name = "tips.dat")
    {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return CString::FromUtf8(path.string());
    }

    fs::path m_folder;
};

TEST_F(ShellDialogsTest, ThicknessAcceptsSevenToHundredOnly)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // Both limits belong to the range, 7 and 100. Blanks around a number are ignored, but a letter
    // in front of it refuses the text.
    const Case cases[] = {{"6", false}, {"7", true}, {"100", true}, {"101", false},
                          {"", false},  {"x7", false}, {"-8", false}, {" 42 ", true}};
    for (const Case& c : cases) {
        Messages().Clear();
        // A value outside the accepted range, so that a refused text can be seen to leave it
        // untouched.
        int value = -1;
        EXPECT_EQ(AcceptThickness(CString(c.text), &value), c.accepted) << c.text;
        // A refusal gives exactly one message; an accepted text gives none.
        EXPECT_EQ(Messages().messages.size(), c.accepted ? 0u : 1u) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(value, -1) << c.text;
        }
    }
}

TEST_F(ShellDialogsTest, ThicknessDialogStaysOpenOnARefusedValue)
{
    struct Case {
        const char* text;
        int result;
        int thickness;
    };
    // The results are those of Cancel (2) and OK (1). With "101" OK is refused, the dialog is
    // rejected and the starting 4 remains; with "7" OK closes it and 7 is stored.
    const Case cases[] = {{"101", 2, 4}, {"7", 1, 7}};
    for (const Case& c : cases) {
        CThickDlg dialog(4);
        bool stayedOpen = false;
        // Must be set before DoModal, which blocks until the dialog closes. The captured locals
        // outlive the call because DoModal returns in this same scope.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            window->findChild<QLineEdit*>("Thickness")->setText(c.text);
            window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            stayedOpen = window->isVisible();
            // Without this a refused value would keep the modal loop running and DoModal would not
            // return.
            if (stayedOpen)
                window->reject();
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.text;
        EXPECT_EQ(dialog.m_thickness, c.thickness) << c.text;
        EXPECT_EQ(stayedOpen, c.result == 2) << c.text;
    }
}

// The dialog opens on a width of its own range, the nearest to the current
// one, so that OK as it opens is accepted without a word.
TEST_F(ShellDialogsTest, ThicknessDialogOpensWithAWidthItsRangeAccepts)
{
    struct Case {
        int current;
        int shown;
    };
    // Widths below 7 are raised to 7 and 255 is lowered to 100; those inside the range, ends
    // included, show as they are.
    const Case cases[] = {{1, 7}, {2, 7}, {6, 7}, {7, 7}, {42, 42}, {100, 100}, {255, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Messages().Clear();
        CThickDlg dialog(c.current);
        QString shown;
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            shown = window->findChild<QLineEdit*>("Thickness")->text();
            window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            stayedOpen = window->isVisible();
            if (stayedOpen)
                window->reject();
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, QString::number(c.shown));
        EXPECT_FALSE(stayedOpen);
        EXPECT_TRUE(Messages().messages.empty());
        // OK stores the width shown, so a dialog opened with 255 ends with 100 even though nothing
        // was typed.
        EXPECT_EQ(dialog.m_thickness, c.shown);
    }
}

TEST_F(ShellDialogsTest, TipsSkipCommentLinesAndWrapAround)
{
    // Lines beginning with a semicolon, a blank or a tab are no tips, which leaves two of the
    // five.
    const CString path = WriteTips("; comment\n first blank\nTip one\n\tindented\nTip two\n");
    {
        CTipFile tips(path);
        ASSERT_TRUE(tips.HasFile());
        // A tip keeps its line end.
        EXPECT_EQ(tips.GetTip(), CString("Tip one\n"));
        // The steps go from one to two and back to one. The reader then goes out of scope, so the
        // next one can know the place only from the profile.
        tips.NextTip();
        EXPECT_EQ(tips.GetTip(), CString("Tip two\n"));
        tips.NextTip();
        EXPECT_EQ(tips.GetTip(), CString("Tip one\n"));
    }
    // The next showing goes on after the last tip shown.
    CTipFile again(path);
    EXPECT_EQ(again.GetTip(), CString("Tip two\n"));
}

TEST_F(ShellDialogsTest, ANewTipsFileStartsAtItsFirstTip)
{
    const CString path = WriteTips("First\nSecond\nThird\n");
    {
        CTipFile tips(path);
        // Moves off the first tip, so that starting there again below cannot be mistaken for an
        // untouched position.
        tips.NextTip();
        EXPECT_EQ(tips.GetTip(), CString("Second\n"));
    }
    // A stamp that differs from the file's own makes the file count as new without rewriting it.
    WriteProfileString("KVL_Tip", "TimeStamp", "Mon Jan 01 00:00:00 2001");
    CTipFile replaced(path);
    EXPECT_EQ(replaced.GetTip(), CString("First\n"));
    // Opening the file has replaced the false stamp with the real one, so the next opening goes on
    // normally.
    EXPECT_EQ(GetProfileString("KVL_Tip", "TimeStamp"), CTipFile::FileTimeStamp(path));
    // Three letters for the day, three for the month, two digits, eight for the time and four for
    // the year, with four blanks: 24, and no line end.
    EXPECT_EQ(CTipFile::FileTimeStamp(path).GetLength(), 24);
}

TEST_F(ShellDialogsTest, TheTipsTimeStampIsTheStandardDateText)
{
    // A day below 10 is padded with a blank, names are English whatever
    // the locale: the text the profile of earlier runs holds.
    const CString path = WriteTips("A\n");
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    };
    const Case cases[] = {{2026, 6, 5, 9, 7, 3, "Fri Jun  5 09:07:03 2026"},
                          {2019, 12, 24, 23, 59, 58, "Tue Dec 24 23:59:58 2019"}};
    const char* saved = std::setlocale(LC_TIME, nullptr);
    // Copied, because a later setlocale call may overwrite the string the pointer refers to.
    const std::string before = saved != nullptr ? saved : "C";
    // Where this locale is not installed the call changes nothing, and the test then checks the
    // format alone.
    std::setlocale(LC_TIME, "el_GR.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::tm parts {};
        // std::tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
        parts.tm_year = c.year - 1900;
        parts.tm_mon = c.month - 1;
        parts.tm_mday = c.day;
        parts.tm_hour = c.hour;
        parts.tm_min = c.minute;
        parts.tm_sec = c.second;
        // Lets mktime find out whether summer time applies; a fixed 0 could move the June case by
        // an hour.
        parts.tm_isdst = -1;
        const std::time_t when = std::mktime(&parts);
        const utimbuf times {when, when};
        ASSERT_EQ(utime(path.ToUtf8().c_str(), &times), 0);
        EXPECT_EQ(CTipFile::FileTimeStamp(path), CString(c.text));
    }
    // The locale belongs to the whole process, so later tests would inherit the change.
    std::setlocale(LC_TIME, before.c_str());
}

TEST_F(ShellDialogsTest, TipsFileWithoutTipsOrMissingShowsTheNoFileText)
{
    // The file exists, so HasFile is true, but its comment, indented and empty lines hold no tip
    // and the text is the same as for a missing file.
    const CString empty = WriteTips("; only\n comments\n\n");
    CTipFile none(empty);
    EXPECT_TRUE(none.HasFile());
    EXPECT_EQ(none.GetTip(), LoadResString(kNoTipsFileText));

    CTipFile missing(CString::FromUtf8((m_folder / "absent.dat").string()));
    EXPECT_FALSE(missing.HasFile());
    EXPECT_EQ(missing.GetTip(), CString("Το αρχείο συμβουλών δεν υπάρχει στον προκαθορισμένο φάκελλο"));
    // Going on to the next tip without a file must change nothing.
    missing.NextTip();
    EXPECT_EQ(missing.GetTip(), LoadResString(kNoTipsFileText));
}

TEST_F(ShellDialogsTest, StartUpFlagFollowsTheCheckBox)
{
    const CString path = WriteTips("A\n");
    CTipFile tips(path);
    EXPECT_TRUE(tips.ShowAtStartup());
    tips.SetShowAtStartup(false);
    // The stored flag is the reverse of the check box: switching the tips off writes 1. The
    // default of -1 would show that nothing had been stored.
    EXPECT_EQ(GetProfileInt("KVL_Tip", "StartUp", -1), 1);
    CTipFile later(path);
    EXPECT_FALSE(later.ShowAtStartup());
}

TEST_F(ShellDialogsTest, AFilePositionPastTheEndStartsAgain)
{
    const CString path = WriteTips("Only\n");
    {
        CTipFile tips(path); // stores the time stamp
    }
    // The stamp stored above matches the file, so the return to the first tip comes from the
    // position, far beyond the file's five bytes, and not from the file counting as new.
    WriteProfileInt("KVL_Tip", "FilePos", 100000);
    CTipFile tips(path);
    EXPECT_EQ(tips.GetTip(), CString("Only\n"));
}

// Gives the tests a world rectangle from (-2, 3) at the top left to (4, -1) at the bottom right
// and 50 pixels to a unit across. The expected values below depend on these numbers.
class SheetCoordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_corner1 = s_worldCorner1;
        m_corner2 = s_worldCorner2;
        m_scale = s_scaleX;
        s_worldCorner1 = Ccmplx(-2.0, 3.0);
        s_worldCorner2 = Ccmplx(4.0, -1.0);
        // Just the horizontal scale changes; the origin and the vertical scale are passed back as
        // they are.
        SetSheetMapping(s_originX, s_originY, 50, s_scaleY);
    }
    void TearDown() override
    {
        s_worldCorner1 = m_corner1;
        s_worldCorner2 = m_corner2;
        SetSheetMapping(s_originX, s_originY, m_scale, s_scaleY);
    }
    Ccmplx m_corner1, m_corner2;
    int m_scale = 0;
};

TEST_F(SheetCoordsTest, InsideIsStrict)
{
    struct Case {
        double x, y;
        bool inside;
    };
    // Inside means -2 < x < 4 and -1 < y < 3, so a point on an edge is outside while (3.999,
    // 2.999) is still inside.
    const Case cases[] = {{0, 0, true},  {-2, 0, false}, {4, 0, false},       {0, 3, false},
                          {0, -1, false}, {3.999, 2.999, true}, {5, 0, false}, {0, -2, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsideWorldRect(Ccmplx(c.x, c.y)), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(IsInsideWorldRectXY2(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    Ccmplx a, b;
    GetWorldRect(a, b);
    EXPECT_EQ(a.x, -2.0);
    EXPECT_EQ(b.y, -1.0);
}

TEST_F(SheetCoordsTest, PixelsAndSpacedNumbers)
{
    // 25 pixels at 50 to the unit make half a unit.
    EXPECT_DOUBLE_EQ(PixelsToWorld(25), 0.5);
    CString text;
    // The number gets a leading blank, even before a minus sign, and no decimal point when no
    // decimals are asked for.
    FormatNumberSpaced(3.14159, text, 2);
    EXPECT_EQ(text, CString(" 3.14"));
    FormatNumberSpaced(-1.0, text, 0);
    EXPECT_EQ(text, CString(" -1"));
}

// The device ellipse takes a circle only when its whole box lies within
// the 16-bit device range: the range rectangle holds its left and top edges
// and leaves out its right and bottom ones.
TEST_F(SheetCoordsTest, ACircleFitsTheDeviceRangeOnlyInsideItsHalfOpenRectangle)
{
    kvltest::ProgramGlobalsGuard globals;
    // One pixel to the unit with the origin at 0 makes world numbers equal to device numbers,
    // apart from the sign of y.
    SetSheetMapping(0, 0, 1, 1);
    // A radius of 100 pixels: the centre's device point must lie in
    // [-32667, 32667) on both axes (device y is the world's -y).
    struct Case {
        double x, y;
        bool fits;
    };
    // The box is the centre plus and minus 100. At x = 32666 its right edge is 32766 and fits, at
    // 32667 it is 32767 and does not. On y the sign turns: world 32667 becomes -32667 and fits,
    // world -32667 becomes 32667 and does not.
    const Case cases[] = {
        {0, 0, true},          {-32667, 0, true},  {32666, 0, true},   {32667, 0, false},
        {-32668, 0, false},    {0, 32667, true},   {0, -32666, true},  {0, -32667, false},
        {0, 32668, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircleFitsGdiRange(Ccmplx(c.x, c.y), 100.0), c.fits) << c.x << "," << c.y;
    // 16000 pixels is the largest radius the ellipse takes, wherever it is.
    EXPECT_TRUE(CircleFitsGdiRange(Ccmplx(0, 0), 16000.0));
    // Cutting the fraction off would turn this radius into 16000 and let it through.
    EXPECT_FALSE(CircleFitsGdiRange(Ccmplx(0, 0), 16000.6));
}

// The status-bar prompt of each command that opens one of these dialogs is
// the string of the command's id.
TEST(DialogCommandPrompts, EachDialogCommandHasItsOwnPrompt)
{
    struct Case {
        UINT command;
        const char* prompt;
    };
    // Two ids carry the same text, but each has to load it by itself, since a prompt is looked up
    // by its command's number.
    const Case cases[] = {
        {3510, "Εμφάνιση διαλόγου για κατασκευή λίστας"},
        {3784, "Δείξε διάλογο διαχείρισης μακρο-εντολών"},
        {3876, "Εμφανίζει μιά γενική άποψη του εγγράφου και σελιδοποίηση με τρέχουσες ρυθμίσεις εκτυπωτή "},
        {3899, "Εμφάνιση λίστας με τα προσφάτως χρησιμοποιηθέντα εργαλεία"},
        {3900, "Εμφάνιση διαλόγου Μεταγλωττισμένων Αντικειμένων"},
        {4521, "Αλλαγή αριθμ. πλευρών πολυγώνου, σημείων παρεμβολής γραφήματος, τμημάτων-γωνίας κλπ."},
        {4524, "Επιλογή κάποιου σχήματος προς αναπαράσταση μεμονωμένων σημείων και/ή επιλογή του χρώματος του"},
        // The program browser, from the drawing menus and from the program bars.
        {4525, "Εμφάνιση προγραμμάτων, εκτελέσιμων, συναρτήσεων, καθολικών και αρχείων: 1ον: επιλογή προγράμματος, "
               "2ον: διπλό κλικ σε εκτελέσιμο γιά εκτέλεση ή σε συνάρτηση γιά τύπο"},
        {4956, "Εμφάνιση προγραμμάτων, εκτελέσιμων, συναρτήσεων, καθολικών και αρχείων: 1ον: επιλογή προγράμματος, "
               "2ον: διπλό κλικ σε εκτελέσιμο γιά εκτέλεση ή σε συνάρτηση γιά τύπο"},
        {5164, "Παρουσίασε τον διάλογο ρυθμίσεων πλέγματος"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadResString(c.command), CString::FromUtf8(c.prompt)) << c.command;
}

TEST(AboutText, NamesOurVersionAndAcknowledgements)
{
    const CString text = AboutText();
    // The version stands on the line right under the program's name.
    EXPECT_EQ(text.Left(text.Find(CString("\n\n"))), CString::FromUtf8("Korvaline\nΈκδοση 1.0 για Linux"));
    // Find gives an index, so 0 or more means the text is present and a negative result means it
    // is not.
    EXPECT_GE(text.Find(CString("Qt 6")), 0);
    EXPECT_LT(text.Find(CString("2013")), 0);
}

} // namespace
