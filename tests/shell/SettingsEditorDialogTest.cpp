// The settings table editor from its command: each kind of entry set through
// the entry's own rules, section titles left as they are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>

#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/ParametersDlg.h"
#include "shell/SettingsTable.h"

namespace {

int ParametersRowOf(const char* key)
{
    for (int i = 0; i < CMyConst::s_nConstants; ++i)
        if (GetSetting(i).m_key == CString::FromUtf8(key))
            return i;
    return -1;
}

class SettingsEditorDialogTest : public shelltest::MainWindowTest {};

TEST_F(SettingsEditorDialogTest, SetAssignsByTheEntrysKind)
{
    bool ran = false;
    CParameters dialog;
    QTimer::singleShot(0, [&] {
        ran = true;
        ASSERT_EQ(dialog.RowCount(), CMyConst::s_nConstants);
        // Row 0 is a section title, row 2 a string entry.
        const int integerRow = ParametersRowOf("Αρθμς_Βημα");
        const int realRow = ParametersRowOf("Αξον_ΑποστΓραμ");
        const int capacityRow = ParametersRowOf("Συνσα_ΠλΣημ");
        ASSERT_GE(integerRow, 0);
        ASSERT_GE(realRow, 0);
        ASSERT_GE(capacityRow, 0);
        ASSERT_EQ(GetSetting(2).m_kind, kString);
        auto* integer = static_cast<int*>(GetSetting(integerRow).m_variable);
        auto* real = static_cast<double*>(GetSetting(realRow).m_variable);
        auto* text = static_cast<CString*>(GetSetting(2).m_variable);
        const int oldInteger = *integer;
        const double oldReal = *real;
        const CString oldText = *text;
        const CString oldTitle = CMyConst::s_sectionValue;

        dialog.SelectRow(integerRow);
        dialog.SetItemText(CParameters::kValueEdit, "12.7");
        EXPECT_TRUE(dialog.SetCurrentValue());
        EXPECT_EQ(*integer, 12);
        EXPECT_EQ(dialog.RowValue(integerRow), "12");

        dialog.SelectRow(realRow);
        dialog.SetItemText(CParameters::kValueEdit, "2.5");
        EXPECT_TRUE(dialog.SetCurrentValue());
        EXPECT_DOUBLE_EQ(*real, 2.5);
        dialog.SetItemText(CParameters::kValueEdit, "not a number");
        EXPECT_FALSE(dialog.SetCurrentValue());
        EXPECT_DOUBLE_EQ(*real, 2.5);

        // The point buffer's capacity is the buffer's own: refused.
        dialog.SelectRow(capacityRow);
        const CString capacity = dialog.RowValue(capacityRow);
        dialog.SetItemText(CParameters::kValueEdit, "5");
        EXPECT_FALSE(dialog.SetCurrentValue());
        EXPECT_EQ(dialog.RowValue(capacityRow), capacity);

        dialog.SelectRow(2);
        dialog.SetItemText(CParameters::kValueEdit, "Serif");
        EXPECT_TRUE(dialog.SetCurrentValue());
        EXPECT_EQ(*text, "Serif");

        dialog.SelectRow(0);
        dialog.SetItemText(CParameters::kValueEdit, "changed");
        EXPECT_FALSE(dialog.SetCurrentValue());
        EXPECT_EQ(CMyConst::s_sectionValue, oldTitle);
        EXPECT_EQ(dialog.RowValue(3), dialog.RowValue(0));

        *integer = oldInteger;
        *real = oldReal;
        *text = oldText;
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_TRUE(ran);
}

TEST_F(SettingsEditorDialogTest, TheCommandOpensTheDialog)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()
                && CString::FromQString(d->windowTitle()) == CString("Διάλογος Παραμέτρων")) {
                shown = true;
                // The list heads its columns with the texts of the table.
                const auto* list = d->findChild<QTreeWidget*>();
                EXPECT_NE(list, nullptr);
                const QStringList headings{QString::fromUtf8("** Όνομα παραμέτρου **"), QString::fromUtf8("Τιμή"),
                                           QString::fromUtf8("Είδος")};
                if (list != nullptr) {
                    EXPECT_EQ(list->columnCount(), 3);
                    for (int column = 0; column < 3 && column < list->columnCount(); ++column)
                        EXPECT_EQ(list->headerItem()->text(column), headings[column]) << column;
                    // The first column is as wide as its heading needs, the others have
                    // their widths (the last one stretches to the list's edge).
                    const int heading = list->header()->sectionSizeHint(0);
                    EXPECT_GT(heading, list->header()->fontMetrics().horizontalAdvance(headings[0]));
                    EXPECT_EQ(list->columnWidth(0), heading);
                    EXPECT_EQ(list->columnWidth(1), 120);
                    EXPECT_GE(list->columnWidth(2), 100);
                }
                d->reject();
            }
    });
    CCmdUI ui(4521);
    m_frame->UpdateCommandUI(&ui);
    EXPECT_TRUE(ui.m_enabled);
    // Routed through the frame the command would also count as a used tool,
    // which the preference tests of this binary do not expect.
    RunParametersDialog();
    EXPECT_TRUE(shown);
}

} // namespace
