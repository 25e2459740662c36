/*
 * Creates a balloon tooltip object for an open dialog and gives it one text per listed control.
 * The two overloads differ only in where the text comes from: a string id or UTF-8 text.
 */
#include "dialogs/DialogBalloons.h"

#include <QCheckBox>

#include "dialogs/PPToolTip.h"
#include "dialogs/ZelDialog.h"

namespace {

CPPToolTip* NewDialogBalloons(CZelDialog& dialog, int* flag, int checkId)
{
    // The dialog needs its window by now; without one the result is null, which both overloads
    // pass on to their caller.
    QDialog* window = dialog.GetDialog();
    if (window == nullptr)
        return nullptr;
    auto* tips = new CPPToolTip;
    tips->Create(window, flag, qobject_cast<QCheckBox*>(dialog.GetDlgItem(checkId)));
    return tips;
}

} // namespace

CPPToolTip* AttachDialogBalloons(CZelDialog& dialog, int* flag, int checkId,
                                 std::span<const DialogBalloonString> balloons)
{
    CPPToolTip* tips = NewDialogBalloons(dialog, flag, checkId);
    if (tips != nullptr)
        for (const DialogBalloonString& balloon : balloons)
            tips->AddTool(dialog.GetDlgItem(balloon.control), balloon.stringId);
    return tips;
}

CPPToolTip* AttachDialogBalloons(CZelDialog& dialog, int* flag, int checkId,
                                 std::span<const DialogBalloonText> balloons)
{
    CPPToolTip* tips = NewDialogBalloons(dialog, flag, checkId);
    // Literal texts are converted from UTF-8 here, so Greek letters survive.
    if (tips != nullptr)
        for (const DialogBalloonText& balloon : balloons)
            tips->SetToolText(dialog.GetDlgItem(balloon.control), CString::FromUtf8(balloon.text));
    return tips;
}
