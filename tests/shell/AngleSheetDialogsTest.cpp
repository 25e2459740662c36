// The dialogs of the main frame's commands as a user reaches them: the
// fixed angle, the arrows, the drawing sheet with its keys F11 and F12, and
// the coincidence study.
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/Cmplx.h"
#include "core/CmplxPointArrays.h"
#include "core/SmallUtilities.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/AlgebraicDlg.h"
#include "dialogs/AngleDialogs.h"
#include "dialogs/DrawSheetDlg.h"
#include "document/KorvalineDoc.h"
#include "figures/Angle.h"
#include "figures/Arrow.h"
#include "figures/Point.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "platform/Profile.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "shell/MainFrame.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/VirtualKeys.h"

namespace {

using kvltest::Messages;

using shelltest::Click;
using shelltest::DialogControl;
using shelltest::TextOf;
using shelltest::TypeInto;
using shelltest::WhileModal;

constexpr double kDegree = kPi / 180.0;

class AngleSheetDialogsTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        m_savedValues = GetAngleDialogValues();
        m_savedFixedAngle = CAngleFixed::s_fixedAngle;
        m_savedArrow = {CArrow::s_arrowAngle, CArrow::s_arrowScale};
        m_savedArrowClosed = CArrow::s_arrowClosed;
        m_savedExtension = CDrawSheetDlg::s_extensionMode;
        m_savedPreset = CDrawSheetDlg::s_originPreset;
        m_frame = std::make_unique<CMainFrame>();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override
    {
        if (CAlgebraicDlg* study = GetAlgebraicDialog())
            study->DestroyWindow();
        shelltest::RunDeferredDeletions();
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        m_frame.reset();
        SetCurrentTool(nullptr);
        GetAngleDialogValues() = m_savedValues;
        CAngleFixed::s_fixedAngle = m_savedFixedAngle;
        CArrow::s_arrowAngle = m_savedArrow.first;
        CArrow::s_arrowScale = m_savedArrow.second;
        CArrow::s_arrowClosed = m_savedArrowClosed;
        CDrawSheetDlg::s_extensionMode = m_savedExtension;
        CDrawSheetDlg::s_originPreset = m_savedPreset;
        SetProfileFile(CString());
        ShellTest::TearDown();
    }

    // Runs the frame's command with the dialog handed to whileShown.
    bool Run(int command, const std::function<void(QDialog&)>& whileShown)
    {
        return WhileModal([&] { m_frame->Action(command)->trigger(); }, whileShown);
    }

    static bool Checked(QDialog& d, int id)
    {
        auto* button = DialogControl<QAbstractButton>(d, id);
        return button != nullptr && button->isChecked();
    }

    // The coincidence study reads the shipped combination files.
    static void CopyCombinationFiles()
    {
        namespace fs = std::filesystem;
        const fs::path preferences(GetPreferencesFolder().GetString());
        fs::create_directories(preferences);
        for (const char* name : {"KVL_Combinations_2.dat", "KVL_Combinations_3.dat"}) {
            std::error_code ec;
            fs::copy_file(fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" / name,
                          preferences / name, fs::copy_options::skip_existing, ec);
        }
    }

    std::vector<CMyObj*> AddPoints(std::initializer_list<Ccmplx> places)
    {
        std::vector<CMyObj*> points;
        for (const Ccmplx& at : places) {
            auto* point = new CPointObj;
            point->m_kind = kPoint;
            point->SetAllPoints(at);
            point->RecalcExtent();
            point->m_doc = m_doc;
            m_doc->AddObject(point);
            points.push_back(point);
        }
        return points;
    }

    // Four points on a circle of radius 2 around (5, 5) and one more,
    // selected, and the study opened on them; null when it has no window.
    CAlgebraicDlg* OpenStudyOnConcyclicPoints()
    {
        CopyCombinationFiles();
        for (CMyObj* point : AddPoints({Ccmplx(7, 5), Ccmplx(5, 7), Ccmplx(3, 5), Ccmplx(5, 3), Ccmplx(9, 1)}))
            m_doc->m_selection.AddTail(point);
        m_frame->Action(4603)->trigger();
        CAlgebraicDlg* study = GetAlgebraicDialog();
        return study != nullptr && study->GetDialog() != nullptr ? study : nullptr;
    }

    std::unique_ptr<CMainFrame> m_frame;
    CKorvalineDoc* m_doc = nullptr;
    AngleDialogValues m_savedValues;
    double m_savedFixedAngle = 0.0;
    std::pair<double, double> m_savedArrow;
    int m_savedArrowClosed = 1;
    int m_savedExtension = 0;
    int m_savedPreset = 0;
};

TEST_F(AngleSheetDialogsTest, FixedAngleInDegreesIsHeldInRadiansAndUnitsConvertTheText)
{
    // The first opening is in radians with pi/6.
    ASSERT_TRUE(Run(3605, [](QDialog& d) {
        EXPECT_TRUE(Checked(d, kRadiansRadio));
        EXPECT_EQ(TextOf(d, kAngleEdit), QString("pi/6"));
        Click(d, kDegreesRadio);
        EXPECT_EQ(TextOf(d, kAngleEdit), QString("30:00:00"));
        TypeInto(d, kAngleEdit, "45:30");
        Click(d, IDOK);
    }));
    EXPECT_NEAR(CAngleFixed::s_fixedAngle, 45.5 * kDegree, 1e-12);
    EXPECT_TRUE(Messages().messages.empty());

    // Degrees are remembered; 30:00:00 switched to radians shows ten decimals.
    ASSERT_TRUE(Run(3605, [](QDialog& d) {
        EXPECT_TRUE(Checked(d, kDegreesRadio));
        TypeInto(d, kAngleEdit, "30:00:00");
        Click(d, kRadiansRadio);
        EXPECT_EQ(TextOf(d, kAngleEdit), QString("0.5235987756"));
        EXPECT_TRUE(Checked(d, kRadiansRadio));
        Click(d, IDCANCEL);
    }));
    // Cancel keeps the tools' angle, though the switch read the typed text.
    EXPECT_NEAR(CAngleFixed::s_fixedAngle, 45.5 * kDegree, 1e-12);
}

TEST_F(AngleSheetDialogsTest, AnUnreadableAngleKeepsTextUnitAndTheDialogOpen)
{
    ASSERT_TRUE(Run(3605, [](QDialog& d) {
        TypeInto(d, kAngleEdit, "pi/");
        Click(d, kDegreesRadio);
        EXPECT_EQ(TextOf(d, kAngleEdit), QString("pi/"));
        EXPECT_TRUE(Checked(d, kRadiansRadio));
        EXPECT_FALSE(Checked(d, kDegreesRadio));
        EXPECT_FALSE(Messages().messages.empty());
        Messages().Clear();
        Click(d, IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(Messages().messages.empty());
        TypeInto(d, kAngleEdit, "pi/4");
        Click(d, IDOK);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_NEAR(CAngleFixed::s_fixedAngle, 45 * kDegree, 1e-12);
}

TEST_F(AngleSheetDialogsTest, AnUnreadableDegreesTextIsReportedAndLeftSelectedForTyping)
{
    struct Case {
        const char* text;
        UINT message; // 0: the text itself is named in the message
    };
    // Not an expression; minutes beyond 59; a text, which is no number.
    const Case cases[] = {{"abc", 1075}, {"30:60", 0}, {"\"a\"", 0}};
    ASSERT_TRUE(Run(3605, [&cases](QDialog& d) {
        Click(d, kDegreesRadio);
        auto* edit = DialogControl<QLineEdit>(d, kAngleEdit);
        ASSERT_NE(edit, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            Messages().Clear();
            TypeInto(d, kAngleEdit, c.text);
            Click(d, IDOK);
            EXPECT_TRUE(d.isVisible());
            ASSERT_FALSE(Messages().messages.empty());
            if (c.message != 0)
                EXPECT_EQ(Messages().LastText(), LoadResString(c.message));
            else
                EXPECT_NE(Messages().LastText().Find(CString::FromUtf8(c.text)), -1);
            EXPECT_EQ(d.focusWidget(), edit);
            EXPECT_EQ(edit->selectedText(), QString::fromUtf8(c.text));
        }
        TypeInto(d, kAngleEdit, "45:30");
        Click(d, IDOK);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_NEAR(CAngleFixed::s_fixedAngle, 45.5 * kDegree, 1e-12);

    // The arrows: the scale's own text is the one selected after its message.
    ASSERT_TRUE(Run(4523, [](QDialog& d) {
        Click(d, kDegreesRadio);
        TypeInto(d, kAngleEdit, "30");
        TypeInto(d, CArrowDataDlg::kScaleEdit, "x/");
        Messages().Clear();
        Click(d, IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(Messages().messages.empty());
        auto* scale = DialogControl<QLineEdit>(d, CArrowDataDlg::kScaleEdit);
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(d.focusWidget(), scale);
        EXPECT_EQ(scale->selectedText(), QString("x/"));
        Click(d, IDCANCEL);
    }));
}

TEST_F(AngleSheetDialogsTest, ArrowDialogShowsTheArrowSettingsAndStoresThemOnOk)
{
    CArrow::s_arrowAngle = 0.2;
    CArrow::s_arrowScale = 0.17;
    CArrow::s_arrowClosed = 1;
    ASSERT_TRUE(Run(4523, [](QDialog& d) {
        EXPECT_DOUBLE_EQ(TextOf(d, CArrowDataDlg::kScaleEdit).toDouble(), 0.17);
        EXPECT_TRUE(Checked(d, CArrowDataDlg::kClosedBox));
        Click(d, kDegreesRadio);
        TypeInto(d, kAngleEdit, "30");
        // A scale out of range is refused on OK with the range message.
        TypeInto(d, CArrowDataDlg::kScaleEdit, "5");
        Click(d, IDOK);
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(Messages().messages.empty());
        EXPECT_NE(Messages().LastText().Find("2"), -1);
        TypeInto(d, CArrowDataDlg::kScaleEdit, "0.5");
        Click(d, CArrowDataDlg::kClosedBox);
        Click(d, IDOK);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_NEAR(CArrow::s_arrowAngle, 30 * kDegree, 1e-12);
    EXPECT_DOUBLE_EQ(CArrow::s_arrowScale, 0.5);
    EXPECT_EQ(CArrow::s_arrowClosed, 0);

    // Cancel changes nothing of the arrows.
    ASSERT_TRUE(Run(4523, [](QDialog& d) {
        TypeInto(d, CArrowDataDlg::kScaleEdit, "0.9");
        Click(d, IDCANCEL);
    }));
    EXPECT_DOUBLE_EQ(CArrow::s_arrowScale, 0.5);
}

TEST_F(AngleSheetDialogsTest, SheetUnitLengthRescalesPixelsAndKeepsTheUnits)
{
    m_doc->m_sheet.sclx = 47;
    m_doc->m_sheet.width = 963;
    m_doc->m_sheet.ox = 481;
    QString widthBefore;
    ASSERT_TRUE(Run(4522, [&](QDialog& d) {
        widthBefore = TextOf(d, CDrawSheetDlg::kWidthEdit);
        TypeInto(d, CDrawSheetDlg::kUnitXEdit, "94");
        EXPECT_EQ(TextOf(d, CDrawSheetDlg::kWidthEdit), widthBefore);
        Click(d, IDOK);
    }));
    EXPECT_EQ(m_doc->m_sheet.sclx, 94);
    EXPECT_EQ(m_doc->m_sheet.width, 1926);
    EXPECT_EQ(m_doc->m_sheet.ox, 962);
    // What the dialog stored reaches the next drawing.
    CKorvalineDoc* next = m_frame->NewDrawing();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_sheet.sclx, 94);
    EXPECT_EQ(next->m_sheet.width, 1926);
}

// A unit length typed key by key passes through values on its way (9 on the
// way to 94): the sheet ends as the last value makes it, never rounded at
// each step, and a value typed back gives the old pixels again.
TEST_F(AngleSheetDialogsTest, SheetUnitLengthTypedKeyByKeyRoundsOnlyOnce)
{
    struct Case {
        std::vector<const char*> keys;
        int sclx, width, ox;
    } cases[] = {
        {{"9", "94"}, 94, 1926, 962},
        {{"4", "47"}, 47, 963, 481},
        {{"", "1", "10", "100", "1000"}, 1000, 20489, 10234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back());
        m_doc->m_sheet.sclx = 47;
        m_doc->m_sheet.width = 963;
        m_doc->m_sheet.ox = 481;
        ASSERT_TRUE(Run(4522, [&](QDialog& d) {
            for (const char* keys : c.keys)
                TypeInto(d, CDrawSheetDlg::kUnitXEdit, keys);
            Click(d, IDOK);
        }));
        EXPECT_EQ(m_doc->m_sheet.sclx, c.sclx);
        EXPECT_EQ(m_doc->m_sheet.width, c.width);
        EXPECT_EQ(m_doc->m_sheet.ox, c.ox);
    }
}

TEST_F(AngleSheetDialogsTest, SheetPresetsPlaceTheOriginByTheLengthUnit)
{
    struct Case {
        int bInch;
        int preset;
        double below; // origin y = height - below (units), or height / 2
    };
    const Case cases[] = {{0, 1, 0.635}, {1, 1, 0.25}, {0, 3, 0.635}, {0, 0, -1.0}, {1, 2, -1.0}};
    for (const Case& c : cases) {
        m_doc->m_sheet.bInch = c.bInch;
        m_doc->m_sheet.scly = 47;
        m_doc->m_sheet.height = 1372;
        m_doc->m_sheet.sclx = 47;
        m_doc->m_sheet.width = 963;
        double height = 0.0;
        ASSERT_TRUE(Run(4522, [&](QDialog& d) {
            height = TextOf(d, CDrawSheetDlg::kHeightEdit).toDouble();
            Click(d, CDrawSheetDlg::kFirstPresetRadio + c.preset);
            Click(d, IDOK);
        })) << c.preset;
        const double expected = c.below < 0 ? height / 2 : height - c.below;
        EXPECT_NEAR(m_doc->m_sheet.oy, RoundScaled(47, expected), 1) << c.bInch << " " << c.preset;
        EXPECT_EQ(m_doc->m_sheet.bInch, c.bInch) << "the dialog never changes the length unit";
        const bool left = c.preset == 1 || c.preset == 2;
        EXPECT_NEAR(m_doc->m_sheet.ox, left ? 0 : 481.5, 1) << c.preset;
    }
}

TEST_F(AngleSheetDialogsTest, SheetAxesBoxesGiveTheAxesMode)
{
    struct Case {
        int before;
        std::vector<int> clicks;
        int after;
    };
    const Case cases[] = {
        {1, {}, 1},
        {1, {CDrawSheetDlg::kShowAxesBox}, 0},
        {1, {CDrawSheetDlg::kShowNumbersBox}, 2},
        {0, {CDrawSheetDlg::kShowNumbersBox}, 2}, // numbers bring the axes
        {2, {CDrawSheetDlg::kShowAxesBox}, 0},    // no axes, no numbers
    };
    for (const Case& c : cases) {
        m_doc->m_sheet.axesKind = c.before;
        ASSERT_TRUE(Run(4522, [&](QDialog& d) {
            for (int id : c.clicks)
                Click(d, id);
            Click(d, IDOK);
        }));
        EXPECT_EQ(m_doc->m_sheet.axesKind, c.after) << c.before;
    }
}

TEST_F(AngleSheetDialogsTest, SheetEditsOutsideTheSheetKeepTheOldValue)
{
    m_doc->m_sheet.sclx = 47;
    m_doc->m_sheet.width = 963;
    m_doc->m_sheet.ox = 481;
    ASSERT_TRUE(Run(4522, [&](QDialog& d) {
        // More than 32000 pixels: message 880, the width stays.
        TypeInto(d, CDrawSheetDlg::kWidthEdit, "900");
        EXPECT_EQ(Messages().LastText(), LoadResString(880));
        // An origin right of the sheet: message 890, ox stays.
        Messages().Clear();
        TypeInto(d, CDrawSheetDlg::kOriginXEdit, "21");
        EXPECT_EQ(Messages().LastText(), LoadResString(890));
        // The width and origin fields go back to values in range, as typed
        // by the user; the range check binds only on OK.
        TypeInto(d, CDrawSheetDlg::kWidthEdit, "20");
        TypeInto(d, CDrawSheetDlg::kOriginXEdit, "5");
        TypeInto(d, CDrawSheetDlg::kUnitXEdit, "0");
        Click(d, IDOK);
        EXPECT_TRUE(d.isVisible()) << "a unit length below 4 is refused on OK";
        TypeInto(d, CDrawSheetDlg::kUnitXEdit, "47");
        Click(d, IDOK);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(m_doc->m_sheet.width, 940);
    EXPECT_EQ(m_doc->m_sheet.ox, 235);
    EXPECT_EQ(m_doc->m_sheet.sclx, 47);
}

TEST_F(AngleSheetDialogsTest, SheetKeysScaleByTheZoomInTheChosenWay)
{
    CKorvalineView* view = m_frame->GetView(0);
    ASSERT_NE(view, nullptr);
    struct Case {
        int mode;
        UINT key;
        int width;
        int sclx;
    };
    // From 1000 pixels and 50 pixels a unit with zoom 1.2.
    const Case cases[] = {{0, 123, 1200, 60}, {1, 123, 1200, 50}, {2, 123, 1000, 60},
                          {0, 122, 833, 42},  {2, 122, 1000, 42}};
    // A text box keeps its pixel size when the unit length changes.
    const Ccmplx corner(3.5, -2.25);
    const Ccmplx size(4, -1.5);
    CMyObj* text = CreateObjectOfKind(kText, &corner, 0);
    ASSERT_NE(text, nullptr);
    m_doc->AddObject(text);
    for (const Case& c : cases) {
        text->m_a = corner;
        text->m_b = corner + size;
        AxesRange& sheet = m_doc->m_sheet;
        sheet.width = 1000;
        sheet.height = 1000;
        sheet.sclx = 50;
        sheet.scly = 50;
        sheet.zoom = 1.2;
        CDrawSheetDlg::s_extensionMode = c.mode;
        Messages().Clear();
        view->OnKeyDown(c.key, 1, 0);
        EXPECT_EQ(sheet.width, c.width) << c.mode << " " << c.key;
        EXPECT_EQ(sheet.sclx, c.sclx) << c.mode << " " << c.key;
        EXPECT_TRUE(Messages().messages.empty()) << c.mode;
        const double unitFactor = c.mode == 1 ? 1 : c.key == 123 ? 1.2 : 1 / 1.2;
        EXPECT_EQ(text->m_a, corner) << c.mode << " " << c.key;
        EXPECT_NEAR(((text->m_b - text->m_a) - (1 / unitFactor) * size).Abs(), 0, 1e-12 * size.Abs())
            << c.mode << " " << c.key;
    }
}

TEST_F(AngleSheetDialogsTest, SheetKeyPastTheLimitsIsRefusedButMarksTheDrawing)
{
    CKorvalineView* view = m_frame->GetView(0);
    ASSERT_NE(view, nullptr);
    for (int mode : {0, 1}) {
        AxesRange& sheet = m_doc->m_sheet;
        sheet.width = 30000;
        sheet.height = 1000;
        sheet.sclx = 50;
        sheet.scly = 50;
        sheet.zoom = 1.2;
        const AxesRange before = sheet;
        CDrawSheetDlg::s_extensionMode = mode;
        m_doc->SetModifiedFlag(FALSE);
        Messages().Clear();
        view->OnKeyDown(123, 1, 0);
        EXPECT_EQ(Messages().LastText(), LoadResString(810)) << mode;
        EXPECT_EQ(sheet.width, before.width) << mode;
        EXPECT_EQ(sheet.sclx, before.sclx) << mode;
        EXPECT_TRUE(m_doc->IsModified()) << mode;
    }
}

TEST_F(AngleSheetDialogsTest, StudyFindsTheCirclesOnceAndLetsGoOfAClosedDrawing)
{
    CAlgebraicDlg* study = OpenStudyOnConcyclicPoints();
    ASSERT_NE(study, nullptr);
    QDialog& window = *study->GetDialog();
    EXPECT_EQ(study->GetDrawing(), m_doc);
    // Before Start no search can run.
    EXPECT_FALSE(DialogControl(window, CAlgebraicDlg::kCirclesButton)->isEnabled());
    Click(window, CAlgebraicDlg::kStartButton);
    EXPECT_EQ(study->Explorer().GetPointCount(), 5);
    // Each point the study collects is numbered in the drawing.
    std::multiset<std::string> labels;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (auto* text = dynamic_cast<CTextObj*>(obj))
            labels.insert(text->m_text.GetString());
    EXPECT_EQ(labels, (std::multiset<std::string>{" 0 ", " 1 ", " 2 ", " 3 ", " 4 "}));
    ASSERT_TRUE(DialogControl(window, CAlgebraicDlg::kCirclesButton)->isEnabled());

    auto* report = DialogControl<QPlainTextEdit>(window, CAlgebraicDlg::kResultsEdit);
    ASSERT_NE(report, nullptr);
    Click(window, CAlgebraicDlg::kCirclesButton);
    const int circles = study->Explorer().GetCircleCount();
    EXPECT_GE(circles, 1);
    const QString afterFirst = report->toPlainText();
    const int rows = study->GetList()->GetCount();
    EXPECT_GE(rows, 1);
    Click(window, CAlgebraicDlg::kCirclesButton);
    EXPECT_EQ(study->Explorer().GetCircleCount(), circles);
    EXPECT_EQ(report->toPlainText(), afterFirst) << "the circles are built once";
    EXPECT_EQ(study->GetList()->GetCount(), rows);

    // The drawing closes while the study is open: the study lets go of it.
    m_doc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(m_frame->CloseDrawing(0));
    m_doc = nullptr;
    EXPECT_EQ(study->GetDrawing(), nullptr);
    EXPECT_EQ(study->Explorer().GetPointCount(), 0);
    Click(window, CAlgebraicDlg::kStartButton);
    EXPECT_EQ(study->GetDrawing(), nullptr);
    EXPECT_EQ(CString::FromQString(DialogControl(window, CAlgebraicDlg::kStatusStatic)->property("text").toString()),
              LoadResString(1362));
    // Start then studies the drawing that is active.
    CKorvalineDoc* next = m_frame->NewDrawing();
    ASSERT_NE(next, nullptr);
    Click(window, CAlgebraicDlg::kStartButton);
    EXPECT_EQ(study->GetDrawing(), next);
    m_doc = next;
    study->DestroyWindow();
    shelltest::RunDeferredDeletions();
    EXPECT_EQ(GetAlgebraicDialog(), nullptr);
}

// Concyclic points are grouped by circle: each press of the button, the
// first that searches and the next that counts again, shows the groups in
// the status, adds them to the report and lists them.
TEST_F(AngleSheetDialogsTest, StudyShowsReportsAndListsTheConcyclicGroups)
{
    CAlgebraicDlg* study = OpenStudyOnConcyclicPoints();
    ASSERT_NE(study, nullptr);
    QDialog& window = *study->GetDialog();
    Click(window, CAlgebraicDlg::kStartButton);
    Click(window, CAlgebraicDlg::kCirclesButton);
    ASSERT_TRUE(DialogControl(window, CAlgebraicDlg::kConcyclicButton)->isEnabled());
    auto* report = DialogControl<QPlainTextEdit>(window, CAlgebraicDlg::kResultsEdit);
    ASSERT_NE(report, nullptr);

    for (int press = 0; press < 2; ++press) {
        const QString before = report->toPlainText();
        Click(window, CAlgebraicDlg::kConcyclicButton);
        int groups = 0;
        study->Explorer().CountConcyclic(&groups);
        EXPECT_EQ(groups, 1) << press;
        // One circle reads in the singular (1375), more in the plural (1331).
        std::string shown = LoadResString(groups == 1 ? 1375 : 1331).ToUtf8();
        shown.replace(shown.find("%d"), 2, std::to_string(groups));
        EXPECT_EQ(DialogControl(window, CAlgebraicDlg::kStatusStatic)->property("text").toString().toStdString(),
                  shown)
            << press;
        const QString added = report->toPlainText().mid(before.size());
        EXPECT_TRUE(added.contains(QString::fromStdString(shown))) << press;
        EXPECT_GE(study->GetList()->GetCount(), 1) << press;
    }
    study->DestroyWindow();
    shelltest::RunDeferredDeletions();
}

// The numbered labels the study puts in the drawing go with "Διαγραφή
// Προσθέτων", "Τέλος" and "Άκυρο"; the texts of the drawing stay, and no
// undo step is left behind.
TEST_F(AngleSheetDialogsTest, StudyLabelsGoWithDeleteFinishAndCancel)
{
    CopyCombinationFiles();
    const std::vector<CMyObj*> points = AddPoints({Ccmplx(7, 5), Ccmplx(5, 7), Ccmplx(3, 5)});
    auto texts = [this] {
        std::multiset<std::string> found;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (auto* text = dynamic_cast<CTextObj*>(obj))
                found.insert(text->m_text.GetString());
        return found;
    };
    ASSERT_NE(CreatePointLabel(m_doc->GetFirstView(), points[0], 0, CString("A")), nullptr);
    for (int button : {CAlgebraicDlg::kDeleteAddedButton, static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) {
        SCOPED_TRACE(button);
        m_frame->Action(4603)->trigger();
        CAlgebraicDlg* study = GetAlgebraicDialog();
        ASSERT_NE(study, nullptr);
        ASSERT_NE(study->GetDialog(), nullptr);
        QDialog& window = *study->GetDialog();
        // A study still open from the round before forgets its points.
        Click(window, CAlgebraicDlg::kReloadButton);
        for (CMyObj* point : points)
            m_doc->m_selection.AddTail(point);
        Click(window, CAlgebraicDlg::kStartButton);
        ASSERT_EQ(study->Explorer().GetPointCount(), 3);
        EXPECT_EQ(texts(), (std::multiset<std::string>{"A", " 0 ", " 1 ", " 2 "}));
        const int undoSteps = m_doc->m_undo.GetUndoCount();
        Click(window, button);
        EXPECT_EQ(texts(), (std::multiset<std::string>{"A"}));
        EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undoSteps);
        shelltest::RunDeferredDeletions();
        m_doc->DeselectAll();
    }
}

// A count of one reads in the singular in the report and the status line,
// where the plural of the string table would say "Βρέθηκαν 1 ευθείες"; other
// counts keep the plural.
TEST_F(AngleSheetDialogsTest, StudyCountsOfOneReadInTheSingular)
{
    CopyCombinationFiles();
    struct Case {
        const char* what;
        std::vector<Ccmplx> points;
        std::vector<int> buttons; // pressed after Start
        std::vector<const char*> reported;
    };
    // Away from the origin, at the size of a sheet.
    const Case cases[] = {
        {"two points", {Ccmplx(1207.5, -340.25), Ccmplx(1211.5, -337.25)}, {CAlgebraicDlg::kLinesButton},
         {"Το σχήμα περιλαμβάνει 2 το πλήθος σημεία.", "Βρέθηκε 1 ευθεία"}},
        {"a triangle", {Ccmplx(1207.5, -340.25), Ccmplx(1211.5, -337.25), Ccmplx(1206.5, -333.25)},
         {CAlgebraicDlg::kCirclesButton}, {"Βρέθηκαν 3 ευθείες", "Βρέθηκε 1 κύκλος"}},
        {"a trapezium",
         {Ccmplx(1207.5, -340.25), Ccmplx(1211.5, -340.25), Ccmplx(1210.5, -338.25), Ccmplx(1208.5, -338.25)},
         {CAlgebraicDlg::kParallelsButton}, {"Βρέθηκαν 6 ευθείες", "Βρέθηκε 1 ζεύγος παραλλήλων ευθειών."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_frame->Action(4603)->trigger();
        CAlgebraicDlg* study = GetAlgebraicDialog();
        ASSERT_NE(study, nullptr);
        ASSERT_NE(study->GetDialog(), nullptr);
        QDialog& window = *study->GetDialog();
        Click(window, CAlgebraicDlg::kReloadButton);
        m_doc->DeselectAll();
        for (const Ccmplx& at : c.points)
            m_doc->m_selection.AddTail(AddPoints({at}).front());
        Click(window, CAlgebraicDlg::kStartButton);
        auto* report = DialogControl<QPlainTextEdit>(window, CAlgebraicDlg::kResultsEdit);
        ASSERT_NE(report, nullptr);
        QStringList shown;
        for (int button : c.buttons) {
            Click(window, button);
            shown << DialogControl(window, CAlgebraicDlg::kStatusStatic)->property("text").toString();
        }
        // The explorer's own line of the combinations it loads is its own.
        QStringList lines = report->toPlainText().split('\n');
        lines.removeIf([](const QString& line) { return line.contains(QString::fromUtf8("συνδυασμοί")); });
        const QString all = lines.join('\n') + "\n" + shown.join("\n");
        for (const char* line : c.reported)
            EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
        const QRegularExpression pluralOfOne(QString::fromUtf8("Βρέθηκαν\\s+1\\s|\\s1\\s+το πλήθος"));
        EXPECT_FALSE(all.contains(pluralOfOne)) << all.toStdString();
        study->DestroyWindow();
        shelltest::RunDeferredDeletions();
    }
}


// A finding shown in the drawing is the user's to keep: "Τέλος" takes only
// the numbered labels away, "Άκυρο" and "Διαγραφή Προσθέτων" the line too.
TEST_F(AngleSheetDialogsTest, StudyFinishKeepsTheShownFindingAndCancelTakesItAway)
{
    CopyCombinationFiles();
    const std::vector<CMyObj*> points = AddPoints({Ccmplx(7, 5), Ccmplx(5, 7), Ccmplx(3, 5)});
    const int drawn = m_doc->m_objects.GetCount();
    auto labels = [this] {
        int n = 0;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            n += dynamic_cast<CTextObj*>(obj) != nullptr ? 1 : 0;
        return n;
    };
    struct Case {
        int button;
        bool keepsLine;
    };
    for (const Case& c : {Case{static_cast<int>(IDOK), true}, Case{static_cast<int>(IDCANCEL), false},
                          Case{CAlgebraicDlg::kDeleteAddedButton, false}}) {
        SCOPED_TRACE(c.button);
        m_frame->Action(4603)->trigger();
        CAlgebraicDlg* study = GetAlgebraicDialog();
        ASSERT_NE(study, nullptr);
        ASSERT_NE(study->GetDialog(), nullptr);
        QDialog& window = *study->GetDialog();
        Click(window, CAlgebraicDlg::kReloadButton);
        for (CMyObj* point : points)
            m_doc->m_selection.AddTail(point);
        Click(window, CAlgebraicDlg::kStartButton);
        ASSERT_EQ(labels(), 3);
        Click(window, CAlgebraicDlg::kLinesButton);
        ASSERT_TRUE(study->ShowFinding(0));
        const int shown = m_doc->m_objects.GetCount() - drawn - labels();
        ASSERT_GE(shown, 1) << "the line shown";
        Click(window, c.button);
        shelltest::RunDeferredDeletions();
        EXPECT_EQ(labels(), 0);
        EXPECT_EQ(m_doc->m_objects.GetCount(), drawn + (c.keepsLine ? shown : 0));
        // What was kept is the user's now: it goes with Delete, like any object.
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (std::find(points.begin(), points.end(), obj) == points.end())
                m_doc->DeleteWithDependants(obj);
        m_doc->DeselectAll();
    }
}

// A study needs two points at least: a selection of one is refused with a
// message, numbers nothing in the drawing, and the next Start collects the
// new selection.
TEST_F(AngleSheetDialogsTest, StudyRefusesASelectionOfOnePointWithAMessage)
{
    CopyCombinationFiles();
    const std::vector<CMyObj*> points = AddPoints({Ccmplx(7, 5), Ccmplx(5, 7), Ccmplx(3, 5)});
    const int drawn = m_doc->m_objects.GetCount();
    m_doc->m_selection.AddTail(points[0]);
    m_frame->Action(4603)->trigger();
    CAlgebraicDlg* study = GetAlgebraicDialog();
    ASSERT_NE(study, nullptr);
    ASSERT_NE(study->GetDialog(), nullptr);
    QDialog& window = *study->GetDialog();
    Click(window, CAlgebraicDlg::kStartButton);
    EXPECT_EQ(study->Explorer().GetPointCount(), 0);
    EXPECT_EQ(m_doc->m_objects.GetCount(), drawn) << "no label";
    const QString status = DialogControl(window, CAlgebraicDlg::kStatusStatic)->property("text").toString();
    EXPECT_TRUE(status.contains(QStringLiteral("τουλάχιστον δύο"))) << status.toStdString();
    auto* report = DialogControl<QPlainTextEdit>(window, CAlgebraicDlg::kResultsEdit);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("τουλάχιστον δύο")));
    for (int search : {CAlgebraicDlg::kLinesButton, CAlgebraicDlg::kCirclesButton, CAlgebraicDlg::kCollinearButton})
        EXPECT_FALSE(DialogControl(window, search)->isEnabled()) << search;
    // Three selected now: Start studies them.
    m_doc->DeselectAll();
    for (CMyObj* point : points)
        m_doc->m_selection.AddTail(point);
    Click(window, CAlgebraicDlg::kStartButton);
    EXPECT_EQ(study->Explorer().GetPointCount(), 3);
    EXPECT_TRUE(DialogControl(window, CAlgebraicDlg::kLinesButton)->isEnabled());
    study->DestroyWindow();
    shelltest::RunDeferredDeletions();
}

} // namespace

namespace {

// "Αποθήκευση" puts the whole report into the drawing as a text whose box
// has its corner where the world origin is, whatever part of the sheet the
// view shows (a new drawing opens scrolled down).
TEST_F(AngleSheetDialogsTest, StudySavesItsReportAtTheOriginOfAScrolledDrawing)
{
    CAlgebraicDlg* study = OpenStudyOnConcyclicPoints();
    ASSERT_NE(study, nullptr);
    QDialog& window = *study->GetDialog();
    Click(window, CAlgebraicDlg::kStartButton);
    CKorvalineView* view = m_doc->GetFirstView();
    ASSERT_NE(view, nullptr);
    view->ScrollToPosition(view->GetScrollPosition() + CPoint(40, 120));
    ASSERT_NE(view->GetScrollPosition(), CPoint(0, 0));
    const QString report = DialogControl<QPlainTextEdit>(window, CAlgebraicDlg::kResultsEdit)->toPlainText();
    ASSERT_FALSE(report.isEmpty());
    const int before = m_doc->m_objects.GetCount();
    Click(window, CAlgebraicDlg::kSaveButton);
    ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
    auto* saved = dynamic_cast<CTextObj*>(m_doc->m_objects.GetTail());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->m_text.ToQString().contains(report.left(20)));
    m_doc->ActivateSheet();
    CRect box;
    saved->GetScreenRect(&box);
    box.NormalizeRect();
    const CPoint origin = WorldToDevicePoint(Ccmplx(0.0, 0.0));
    EXPECT_LE(std::abs(box.left - origin.x), 1) << box.left << " " << origin.x;
    EXPECT_LE(std::abs(box.top - origin.y), 1) << box.top << " " << origin.y;
    EXPECT_LE(std::abs(box.Width() - 250), 1);
    EXPECT_LE(std::abs(box.Height() - 350), 1);
    study->DestroyWindow();
    shelltest::RunDeferredDeletions();
}

} // namespace
