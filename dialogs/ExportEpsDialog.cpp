/*
 * Asks for the target path of an EPS file with a Qt save dialog, or with a replacement set through
 * SetEpsFileChooser, which GetEpsFileChooser returns for as long as it isn't null.
 */
#include "dialogs/ExportEpsDialog.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

EpsFileChooser s_chooser = nullptr;

// The description of a "description|patterns" filter, which names its
// patterns in parentheses the way the file dialog reads them.
QString FilterDescription(const CString& filter)
{
    // "EPS (*.eps)|*.eps" gives "EPS (*.eps)"; without a bar Find is negative and the whole text
    // serves.
    const int bar = filter.Find('|');
    return (bar < 0 ? filter : filter.Left(bar)).ToQString();
}

} // namespace

bool RunEpsFileDialog(const CString& suggestedName, const CString& folder, CString& path)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("eps");
    dialog.setNameFilter(FilterDescription(LoadResString(kEpsFilterText)));
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!folder.IsEmpty())
        dialog.setDirectory(folder.ToQString());
    dialog.selectFile(suggestedName.ToQString());
    // On Cancel path keeps what the caller had in it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = CString::FromQString(dialog.selectedFiles().constFirst());
    return !path.IsEmpty();
}

void SetEpsFileChooser(EpsFileChooser chooser) { s_chooser = chooser; }

EpsFileChooser GetEpsFileChooser() { return s_chooser != nullptr ? s_chooser : &RunEpsFileDialog; }
