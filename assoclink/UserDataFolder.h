#pragma once
// Where the companion writes: the user's own data folder of the freedesktop
// base-directory rules, never a system-wide one.
#include <QString>

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString UserDataFolder();
// <UserDataFolder()>/applications, the folder of the user's desktop entries.
QString UserApplicationsFolder();
