#pragma once
// The desktop's "open" of a local file: the user's browser shows a page.
// Tests put an opener of their own in the desktop's place.
#include <QString>
#include <QUrl>
#include <functional>

using ShellOpener = std::function<bool(const QUrl& url)>;

// Opens file with the desktop's application for it; the only verb is
// "open". False when nothing could open it.
bool ShellOpen(const QString& verb, const QString& file);
// Returns the opener it replaces; an empty one brings the desktop's back.
ShellOpener ReplaceShellOpener(ShellOpener opener);
