/*
 * Finds the page beside the executable and hands it to ShellOpen; applicationDirPath needs the
 * application object to exist first.
 */
#include "assoclink/Homepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "assoclink/Messages.h"
#include "assoclink/ShellOpen.h"

QString HomepagePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assoclink-home.html"));
}

void OpenHomepage(QWidget* parent)
{
    const QString page = HomepagePath();
    // A missing page never reaches ShellOpen; both failures end in the same message.
    if (!QFileInfo(page).isFile() || !ShellOpen(QStringLiteral("open"), page))
        ShowMessage(parent, QStringLiteral("The homepage could not be opened: ") + page);
}
