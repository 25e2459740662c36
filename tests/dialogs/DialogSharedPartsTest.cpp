// The parts the dialogs share: templates registered together in the dialog
// font, balloons made from tables, the more/less button handled by the base,
// and the phrase dialogs' collapse and balloons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

#include "DialogRunner.h"
#include "TestSupport.h"
#include "dialogs/DialogBalloons.h"
#include "dialogs/FndWrd.h"
#include "dialogs/MacrosDlg.h"
#include "dialogs/PPToolTip.h"
#include "dialogs/ZelDialog.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

using dialogtest::RunDialog;

namespace {

// Tests the common dialog parts on two templates made for this purpose and on two of the program's
// own dialogs. The templates are registered during static initialisation, after which a CZelDialog
// finds them by id. Modal cases go through RunDialog; modeless ones are closed by hand, and their
// deferred deletions are then delivered explicitly because no event loop is running. The held
// dialog's pointer and deletion count are shared at file level, so its test resets the count
// first.
constexpr UINT kSharedFirstTemplate = 9201;
constexpr UINT kSharedSecondTemplate = 9202;
constexpr int kSharedEdit = 1101;
constexpr int kSharedLower = 1102;
constexpr int kSharedBalloonsBox = 1103;

// The collapsed frame at y = 60 is the cutting line: the first edit, the check box and the button
// lie above it, the lower edit at y = 70 below it. The expanded frame at y = 120 matches the
// template's full height.
const DialogTemplate s_sharedFirstTemplate = MakeDialogTemplate(kSharedFirstTemplate, "Πρώτο", 200, 120, {
    {kSharedEdit, DialogControl::Edit, "", 5, 5, 100, 14},
    {kSharedBalloonsBox, DialogControl::CheckBox, "Ασκοί", 5, 22, 80, 10},
    {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 5, 35, 50, 14},
    {kCollapsedFrame, DialogControl::Frame, "", 0, 60, 1, 1},
    {kSharedLower, DialogControl::Edit, "", 5, 70, 100, 14},
    {kExpandedFrame, DialogControl::Frame, "", 0, 120, 1, 1},
});
const DialogTemplate s_sharedSecondTemplate = MakeDialogTemplate(kSharedSecondTemplate, "Δεύτερο", 100, 40, {
    {IDOK, DialogControl::DefaultPushButton, "OK", 5, 20, 40, 14},
});

// Must stay below both templates: objects of one source file are initialised in the order of their
// definitions, and the registrar takes their addresses.
const DialogTemplateRegistrar s_sharedTemplatesRegistrar{&s_sharedFirstTemplate, &s_sharedSecondTemplate};

class DialogSharedPartsTest : public kvltest::MessagesTest {};

TEST_F(DialogSharedPartsTest, OneRegistrarRegistersEveryTemplateInTheDialogFont)
{
    for (UINT id : {kSharedFirstTemplate, kSharedSecondTemplate}) {
        const DialogTemplate* found = FindDialogTemplate(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->id, id);
        EXPECT_STREQ(found->fontFace, "MS Sans Serif");
        EXPECT_EQ(found->fontPoints, 8);
    }
    // Counts the two frames as well: they are controls like the others, though they only mark
    // heights.
    EXPECT_EQ(FindDialogTemplate(kSharedFirstTemplate)->controls.size(), 6u);
    EXPECT_STREQ(FindDialogTemplate(kSharedSecondTemplate)->title, "Δεύτερο");
}

// A dialog with no OnCommand of its own still collapses and expands.
TEST_F(DialogSharedPartsTest, TheBaseCollapsesAndExpandsOnTheMoreLessButton)
{
    CZelDialog dialog(kSharedFirstTemplate, nullptr);
    RunDialog(dialog, [](CZelDialog& d, QDialog& window) {
        // Taken before the first click, as the height that the second click must bring back.
        const int fullHeight = window.height();
        auto* button = qobject_cast<QPushButton*>(d.GetDlgItem(kMoreLessButton));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(window.height(), d.GetDlgItem(kCollapsedFrame)->geometry().top());
        // Cutting the window is not enough: a control below the cut must also be disabled, or the
        // keyboard could still reach it.
        EXPECT_FALSE(d.GetDlgItem(kSharedLower)->isEnabled());
        button->click();
        EXPECT_EQ(window.height(), fullHeight);
        EXPECT_TRUE(d.GetDlgItem(kSharedLower)->isEnabled());
    });
}

// A singleton with no PostNcDestroy of its own, counting its deletions.
class HeldDialog;
// The holder that ShowModelessDialog fills and that is emptied on closing. The class is declared
// ahead of it because the pointer comes before the definition.
HeldDialog* s_heldDialog = nullptr;
int s_heldDeleted = 0;

class HeldDialog : public CZelDialog {
public:
    HeldDialog() : CZelDialog(kSharedSecondTemplate, nullptr) {}
    ~HeldDialog() override { ++s_heldDeleted; }
};

TEST_F(DialogSharedPartsTest, AHeldSingletonIsLetGoAtOnceAndDeletedWithItsWindow)
{
    s_heldDeleted = 0;
    // The holder's type tells which class to create, and the holder points to the new dialog on
    // return.
    HeldDialog* dialog = ShowModelessDialog(s_heldDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(s_heldDialog, dialog);
    // Closing empties the holder at once, but the object itself is deleted later, by a deferred
    // event. The count is therefore still 0 until those events are sent below.
    dialog->GetDialog()->reject();
    // Shown again before the window is gone, it is a new one.
    EXPECT_EQ(s_heldDialog, nullptr);
    EXPECT_EQ(s_heldDeleted, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s_heldDeleted, 1);
    // A dialog no holder holds stays after its window.
    CZelDialog unheld(kSharedSecondTemplate, nullptr);
    ASSERT_TRUE(unheld.Create());
    unheld.DestroyWindow();
    // The dialog lives on the stack, so a deferred deletion queued for it would be carried out
    // here and break the test. Reading it afterwards shows that none was.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(unheld.GetDialog(), nullptr);
}

TEST_F(DialogSharedPartsTest, BalloonTablesGiveTheirTextsAndFollowTheCheckBox)
{
    // Each table names the edit and also id 9999, which the template does not have: an entry
    // without a control must not stop the others from getting their balloons.
    static constexpr DialogBalloonString kStrings[] = {{kSharedEdit, kChooseFolderTitle}, {9999, 40040}};
    static constexpr DialogBalloonText kTexts[] = {{kSharedEdit, "Πεδίο γιά τον αριθμό"}, {9999, "χωρίς θέση"}};
    int flag = 1;
    CZelDialog dialog(kSharedFirstTemplate, nullptr);
    RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        CPPToolTip* strings = AttachDialogBalloons(d, &flag, kSharedBalloonsBox, kStrings);
        ASSERT_NE(strings, nullptr);
        EXPECT_EQ(strings->TipOf(d.GetDlgItem(kSharedEdit)), LoadResString(kChooseFolderTitle));
        // The texts are written in UTF-8 and shown in the code page.
        CPPToolTip* texts = AttachDialogBalloons(d, &flag, kSharedBalloonsBox, kTexts);
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->TipOf(d.GetDlgItem(kSharedEdit)), CString("Πεδίο γιά τον αριθμό"));
        // The click turns the balloons off: it writes 0 to the flag given when attaching, and the
        // tip set just before now reads as empty.
        qobject_cast<QCheckBox*>(d.GetDlgItem(kSharedBalloonsBox))->click();
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(texts->TipOf(d.GetDlgItem(kSharedEdit)).IsEmpty());
    });
    // No window, no balloons.
    EXPECT_EQ(AttachDialogBalloons(dialog, &flag, kSharedBalloonsBox, kTexts), nullptr);
}

TEST_F(DialogSharedPartsTest, TheMacrosDialogShowsItsGreekBalloonsInTheCodePage)
{
    // The flag is static and outlives the dialog, so its value is kept here and put back at the
    // end for the tests that follow.
    const int balloons = CMacrosDlg::s_bBalloons;
    CMacrosDlg::s_bBalloons = 1;
    CMacrosDlg* dialog = ShowMacrosDialog();
    ASSERT_NE(dialog, nullptr);
    CPPToolTip* tips = nullptr;
    // The tooltip object is looked up among the window's direct children by its C++ type, since no
    // accessor for it is used here.
    for (QObject* child : dialog->GetDialog()->children())
        if (auto* found = dynamic_cast<CPPToolTip*>(child))
            tips = found;
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->TipOf(dialog->GetDlgItem(CMacrosDlg::kMenuList)),
              CString("Λίστα περιέχουσα τα ονόματα των μακροεντολών του υπό κατασκευήν μενού"));
    CMacrosDlg::s_bBalloons = balloons;
    dialog->GetDialog()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetMacrosDialog(), nullptr);
}

// The phrase search collapses to its upper part (the list below is cut)
// and expands again.
TEST_F(DialogSharedPartsTest, ThePhraseSearchCollapsesToItsUpperPart)
{
    CFndWrd* dialog = ShowFindWordDialog();
    ASSERT_NE(dialog, nullptr);
    QDialog* window = dialog->GetDialog();
    const int fullHeight = window->height();
    // Sends the button's command straight to the dialog, without a click on the widget.
    dialog->OnCommand(kMoreLessButton, kNotifyClicked);
    EXPECT_LT(window->height(), fullHeight);
    EXPECT_EQ(window->height(), dialog->GetDlgItem(kCollapsedFrame)->geometry().top());
    EXPECT_FALSE(dialog->GetDlgItem(CFndWrd::kListId)->isEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(CFndWrd::kPhraseEdit)->isEnabled());
    dialog->OnCommand(kMoreLessButton, kNotifyClicked);
    EXPECT_EQ(window->height(), fullHeight);
    EXPECT_TRUE(dialog->GetDlgItem(CFndWrd::kListId)->isEnabled());
    // Closes the modeless dialog; the deferred deletion sent next must leave GetFindWordDialog
    // with nothing to return.
    dialog->OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetFindWordDialog(), nullptr);
}

} // namespace
