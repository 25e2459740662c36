#include "assoclink/UserDataFolder.h"

#include <QDir>
#include <QFile>

QString UserDataFolder()
{
    // The rules ignore a relative value: it would depend on the current folder.
    const QString xdg = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString UserApplicationsFolder() { return UserDataFolder() + QStringLiteral("/applications"); }
