#pragma once
// What the program carries compiled in with Qt's resource system: the
// drawn pictures of its toolbar and tool commands, and the Greek texts of
// Qt's own dialogs, standard buttons and edit menus.
#include <QIcon>

#include "platform/CString.h"

// From here on Qt's file, message, print and page dialogs, its standard
// buttons and the context menus of edit fields speak Greek; once a run.
// False when the texts could not be loaded (the dialogs stay English).
bool InstallQtTranslations();
bool AreQtTranslationsInstalled();
// Qt's own dates, month names, sizes and file types (the file dialog's
// columns) in Greek, whatever locale the environment names. The C library's
// numbers are not touched: files and texts keep the point.
void UseGreekLocale();

// The command whose picture a button shows: a tool-group button shows its
// group's own tool, every other command its own.
int PictureCommandOf(int command);
// Whether a drawn picture exists for the command (through its group).
bool HasCommandPicture(int command);
// The command's drawn picture; without one, the first letters of text on a
// light square.
QIcon CommandIcon(int command, const CString& text);
