/*
 * Runs Qt's file dialogs for opening, saving and choosing a folder. Each entry point sets up its
 * own QFileDialog and leaves the run to RunFileDialog, which hands back the first selected path.
 * Filters pass through ToDialogFilter on their way in, and while saving, FilterExtension makes the
 * default ending follow the chosen type.
 */
#include "view/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStringList>

namespace {

// May return null when no main window exists either; the dialog then has no parent.
QWidget* FileDialogOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) != nullptr)
            return top;
    }
    return nullptr;
}

bool RunFileDialog(QFileDialog& dialog, CString& path)
{
    // One dialog on every desktop, the one the program's own tests drive.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // On Cancel or an empty selection the caller's path stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = CString::FromQString(dialog.selectedFiles().constFirst());
    return !path.IsEmpty();
}

} // namespace

// The ending must be followed by a space, a semicolon, a bracket or the end, so "*.tar.gz" names
// none, while "(*.jpg *.jpeg)" gives "jpg".
QString FilterExtension(const QString& type)
{
    // The first pattern of one ending only ("*.png"); "*" and "*.*" name none.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*.]+)(?=[\\s;)]|$)"));
    const QRegularExpressionMatch match = pattern.match(type);
    return match.hasMatch() ? match.captured(1) : QString();
}

CString ToDialogFilter(const CString& filter)
{
    // Pairs of a name and its patterns; an empty name ends the list.
    const QStringList parts = filter.ToQString().split('|');
    QStringList filters;
    // "A (*.a)|*.a;*.b||" becomes "A (*.a *.b)". The bound i + 1 drops a last name that has no
    // patterns.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        if (name.isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // The name is cut at its first bracket so that the patterns do not appear twice. Both
        // values go into one arg call, so a "%2" inside the name is not replaced.
        filters << QString("%1 (%2)").arg(name.section('(', 0, 0).trimmed(), patterns.simplified());
    }
    return CString::FromQString(filters.join(";;"));
}

bool RunOpenFileDialog(const CString& filter, const CString& folder, CString& path)
{
    QFileDialog dialog(FileDialogOwner(), QString(), folder.ToQString(), ToDialogFilter(filter).ToQString());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return RunFileDialog(dialog, path);
}

bool RunSaveAsDialog(const CString& filter, const CString& defaultExtension, const CString& name,
                     const CString& folder, CString& path)
{
    QFileDialog dialog(FileDialogOwner());
    dialog.setWindowTitle("Αποθήκευση ως");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ToDialogFilter(filter).ToQString());
    dialog.setDefaultSuffix(defaultExtension.ToQString());
    // A name typed without an ending takes the ending of the type chosen in
    // the dialog; a name with an ending keeps its own.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultExtension](const QString& type) {
        // Runs only when the user picks a type; until then the caller's default extension applies,
        // as it does for a type that names no ending.
        const QString extension = FilterExtension(type);
        dialog.setDefaultSuffix(extension.isEmpty() ? defaultExtension.ToQString() : extension);
    });
    if (!folder.IsEmpty())
        dialog.setDirectory(folder.ToQString());
    dialog.selectFile(name.ToQString());
    return RunFileDialog(dialog, path);
}

bool RunFolderDialog(const CString& title, const CString& folder, CString& chosen)
{
    QFileDialog dialog(FileDialogOwner(), title.ToQString(), folder.ToQString());
    dialog.setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in Directory mode, so the two settings belong together.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return RunFileDialog(dialog, chosen);
}
