/*
 * Opens a local file through a replaceable opener or, when that is empty, through
 * QDesktopServices. CurrentShellOpener holds the one opener that ShellOpen reads and
 * ReplaceShellOpener swaps.
 */
#include "assoclink/ShellOpen.h"

#include <QDesktopServices>
#include <utility>

namespace {

ShellOpener& CurrentShellOpener()
{
    static ShellOpener opener;
    return opener;
}

} // namespace

bool ShellOpen(const QString& verb, const QString& file)
{
    if (verb != QStringLiteral("open"))
        return false;
    // fromLocalFile keeps a '#' in a file name as part of the path instead of starting a fragment.
    const QUrl url = QUrl::fromLocalFile(file);
    if (CurrentShellOpener())
        return CurrentShellOpener()(url);
    return QDesktopServices::openUrl(url);
}

ShellOpener ReplaceShellOpener(ShellOpener opener) { return std::exchange(CurrentShellOpener(), std::move(opener)); }
