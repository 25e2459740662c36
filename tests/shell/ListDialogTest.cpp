// The list definition dialog from its command in the main window: it opens
// on the kind of the last list tool, enables the controls of the kind that
// is chosen, keeps the chosen kind's settings on OK and starts its tool,
// refuses values out of range, and changes nothing on Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "dialogs/ListDlg.h"
#include "document/KorvalineDoc.h"
#include "shell/MainFrame.h"
#include "textobjects/ListDefinition.h"
#include "view/MyTool.h"
#include "view/ToolTable.h"

namespace {

using kvltest::Messages;
using shelltest::Click;
using shelltest::DialogControl;
using shelltest::TextOf;
using shelltest::TypeInto;
using shelltest::WhileModal;

// Drives the list definition dialog through its command in a real main frame. Each test sets up
// the shared list settings, gives Run a callback that reads and clicks the open dialog, and then
// checks what the settings hold. The settings and the current tool outlive a frame, so the fixture
// copies the settings before a test and puts them back afterwards. Every callback ends with a
// click on OK or Cancel, because the command is triggered while the dialog is modal and the checks
// after Run need it closed.
constexpr int kListDialogCommand = 3510;

class ListDialogTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_saved = GetListDefinition();
        m_frame = std::make_unique<CMainFrame>();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        // TearDown runs even when SetUp stopped at its assertion, so the document may be null
        // here. The flag is cleared before the frame goes, so that the drawing does not count as
        // changed when its window closes.
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        m_frame.reset();
        GetListDefinition() = m_saved;
        ShellTest::TearDown();
    }
    // The tests assert the result, because expectations inside a callback that was never called
    // would otherwise pass unnoticed.
    bool Run(const std::function<void(QDialog&)>& whileShown)
    {
        return WhileModal([&] { m_frame->Action(kListDialogCommand)->trigger(); }, whileShown);
    }
    // A control that is missing or of another type reads as not checked, so a true result proves
    // both that the button exists and that it is checked.
    static bool Checked(QDialog& d, int id)
    {
        auto* button = DialogControl<QAbstractButton>(d, id);
        return button != nullptr && button->isChecked();
    }
    static bool Enabled(QDialog& d, int id)
    {
        QWidget* w = DialogControl(d, id);
        return w != nullptr && w->isEnabled();
    }

    ListDefinitionSettings m_saved;
    std::unique_ptr<CMainFrame> m_frame;
    CKorvalineDoc* m_doc = nullptr;
};

TEST_F(ListDialogTest, TheCommandIsEnabledAndOpensOnTheKindOfTheLastListTool)
{
    CCmdUI ui(kListDialogCommand);
    m_frame->UpdateCommandUI(&ui);
    EXPECT_TRUE(ui.m_enabled);
    GetListDefinitionKind(1).count = 3;
    GetListDefinitionKind(1).product = 0;
    // The test does not set listKind itself: the dialog is expected to open on kind 1, radio 912,
    // because of the list tool selected here.
    ASSERT_EQ(SelectToolForCommand(3512, false), 1);
    ASSERT_TRUE(Run([](QDialog& d) {
        EXPECT_TRUE(Checked(d, 912));
        EXPECT_EQ(TextOf(d, CListDlg::kCountEdit), QString("3"));
        EXPECT_TRUE(Checked(d, 903));
        EXPECT_FALSE(Checked(d, 905));
        Click(d, IDCANCEL);
    }));
}

TEST_F(ListDialogTest, EachKindEnablesItsOwnControls)
{
    GetListDefinition().listKind = 0;
    ASSERT_TRUE(Run([](QDialog& d) {
        // Kind 0: one object, no summaries; the text fields follow their boxes.
        EXPECT_TRUE(Checked(d, 911));
        EXPECT_EQ(TextOf(d, CListDlg::kCountEdit), QString("1"));
        // The radios are clicked in an order that shows controls going off as well as on: 912
        // enables 914 to 916, 913 disables them again and enables 917 to 920, and 911 ends with
        // all of them disabled.
        const struct {
            int radio;
            bool count, polygons, arcs, summaries;
        } cases[] = {
            {912, true, true, false, true},
            {913, true, false, true, true},
            {911, false, false, false, false},
        };
        EXPECT_FALSE(Enabled(d, CListDlg::kCountEdit));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.radio);
            Click(d, c.radio);
            EXPECT_EQ(Enabled(d, CListDlg::kCountEdit), c.count);
            for (int id = 914; id <= 916; ++id)
                EXPECT_EQ(Enabled(d, id), c.polygons) << id;
            for (int id = 917; id <= 920; ++id)
                EXPECT_EQ(Enabled(d, id), c.arcs) << id;
            for (int id = 903; id <= 906; ++id)
                EXPECT_EQ(Enabled(d, id), c.summaries) << id;
        }
        EXPECT_FALSE(Enabled(d, CListDlg::kTitleEdit));
        Click(d, CListDlg::kTitleCheck);
        EXPECT_TRUE(Enabled(d, CListDlg::kTitleEdit));
        EXPECT_FALSE(Enabled(d, CListDlg::kFooterEdit));
        Click(d, CListDlg::kTitleCheck);
        EXPECT_FALSE(Enabled(d, CListDlg::kTitleEdit));
        Click(d, IDCANCEL);
    }));
}

TEST_F(ListDialogTest, OkKeepsTheChosenKindsSettingsAndStartsItsTool)
{
    GetListDefinition().listKind = 0;
    // Both start values differ from what the clicks below stand for: 919 is the third of 917 to
    // 920 and must give arcDatum 2, while 915, the second of 914 to 916, would turn this 2 into 1
    // if it had an effect.
    GetListDefinition().polygonDatum = 2;
    GetListDefinition().arcDatum = 0;
    // A copy, not a reference, since a reference would compare the kind with itself after OK.
    const ListDefinitionKind kindOne = GetListDefinitionKind(1);
    ASSERT_TRUE(Run([](QDialog& d) {
        // The kind comes first: under kind 0 the count field and the boxes 919 and 904 are
        // disabled. Likewise the title box has to be checked before its field takes text.
        Click(d, 913);
        Click(d, CListDlg::kTitleCheck);
        TypeInto(d, CListDlg::kTitleEdit, "Τόξα");
        TypeInto(d, CListDlg::kCountEdit, "4");
        TypeInto(d, CListDlg::kWidthEdit, "2.5");
        Click(d, 919); // radii
        Click(d, 904);
        Click(d, 915); // disabled for this kind: no effect
        Click(d, IDOK);
    }));
    const ListDefinitionSettings& settings = GetListDefinition();
    EXPECT_EQ(settings.listKind, 2);
    EXPECT_EQ(settings.arcDatum, 2);
    EXPECT_EQ(settings.polygonDatum, 2);
    const ListDefinitionKind& arcs = GetListDefinitionKind(2);
    EXPECT_EQ(arcs.titleOn, 1);
    EXPECT_EQ(arcs.title, CString("Τόξα"));
    EXPECT_EQ(arcs.count, 4);
    EXPECT_DOUBLE_EQ(arcs.factor, 2.5);
    // Kind 0 showed no summaries; of those the click set only the difference.
    EXPECT_EQ(arcs.sum, 0);
    EXPECT_EQ(arcs.alternatingSum, 1);
    EXPECT_EQ(arcs.product, 0);
    // The other kinds keep theirs.
    EXPECT_EQ(GetListDefinitionKind(1).count, kindOne.count);
    EXPECT_EQ(GetListDefinitionKind(1).titleOn, kindOne.titleOn);
    // The tool of many arcs and circles, asking for four picks.
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_kind, kListDependence);
    EXPECT_EQ(s_currentTool->m_stageCount, 4);
}

TEST_F(ListDialogTest, ValuesOutOfRangeAreRefusedAndCancelChangesNothing)
{
    GetListDefinition().listKind = 1;
    GetListDefinitionKind(1).count = 2;
    GetListDefinitionKind(1).factor = 1.0;
    // One value of each row is out of range and the other is acceptable, so a refusal can be put
    // down to a single field.
    const struct {
        const char* count;
        const char* width;
    } refused[] = {{"0", "1"}, {"101", "1"}, {"2", "0.4"}, {"2", "100.5"}};
    for (const auto& c : refused) {
        Messages().Clear();
        ASSERT_TRUE(Run([&](QDialog& d) {
            TypeInto(d, CListDlg::kCountEdit, c.count);
            TypeInto(d, CListDlg::kWidthEdit, c.width);
            Click(d, IDOK);
            EXPECT_TRUE(d.isVisible()) << c.count << " " << c.width;
            EXPECT_EQ(Messages().messages.size(), 1u);
            // A refused OK leaves the dialog open, so Cancel has to close it before the next row
            // can run.
            Click(d, IDCANCEL);
        }));
        EXPECT_EQ(GetListDefinitionKind(1).count, 2);
        EXPECT_DOUBLE_EQ(GetListDefinitionKind(1).factor, 1.0);
    }
    // Cleared so that the null check at the end shows that Cancel started no tool.
    SetCurrentTool(nullptr);
    ASSERT_TRUE(Run([](QDialog& d) {
        Click(d, 913);
        TypeInto(d, CListDlg::kCountEdit, "9");
        Click(d, IDCANCEL);
    }));
    EXPECT_EQ(GetListDefinition().listKind, 1);
    EXPECT_EQ(GetListDefinitionKind(2).count, m_saved.kinds[2].count);
    EXPECT_EQ(s_currentTool, nullptr);
}

} // namespace
