// The modeless dialogs a user opens from the menus belong to the main
// window: the window manager keeps them above it while the user works in
// the drawing, and they go when it goes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "platform/Document.h"

namespace {

class ModelessDialogsOwnerTest : public shelltest::MainWindowTest {
protected:
    QDialog* ShownDialogTitled(const char* utf8) const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog != nullptr && dialog->isVisible() && dialog->windowTitle() == QString::fromUtf8(utf8))
                return dialog;
        }
        return nullptr;
    }
};

TEST_F(ModelessDialogsOwnerTest, TheStudyTheTriangleCentresAndTheWizardBelongToTheMainWindow)
{
    struct Case {
        int command;
        const char* title;
    };
    const Case cases[] = {
        {4603, "Μελέτη Συμπτώσεων"},
        {3633, "Ορισμός Κέντρων Τριγώνων"},
        {3920, "Οδηγός μετασχηματισμών"},
    };
    std::vector<QPointer<QDialog>> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        m_frame->UpdateCommandStates();
        QAction* action = m_frame->Action(c.command);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QDialog* dialog = ShownDialogTitled(c.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), m_frame);
        EXPECT_TRUE(dialog->isWindow());
        EXPECT_FALSE(dialog->isModal());
        shown.emplace_back(dialog);
    }
    // They go with the main window, still open.
    for (int i = 0; i < m_frame->GetFrameCount(); ++i)
        m_frame->GetFrame(i)->GetActiveDocument()->SetModifiedFlag(FALSE);
    m_app.reset();
    m_frame = nullptr;
    for (const QPointer<QDialog>& dialog : shown)
        EXPECT_TRUE(dialog.isNull());
}

} // namespace
