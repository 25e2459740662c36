#pragma once
// Where the preferences live. The user's own files sit under the user's
// configuration folder (XDG_CONFIG_HOME, else ~/.config); the program's own
// folder holds the copies shipped with the program, which are read when the
// user has none and are never written.
#include "platform/CString.h"
#include "shell/Folders.h"

// The preferences file, relative to either folder.
inline constexpr char kPreferencesFile[] = "KVL_Preferences/Korvaline.ini";

// The configuration folder without a trailing '/'; empty when neither
// XDG_CONFIG_HOME (an absolute path) nor HOME is set.
CString GetUserConfigFolder();

// The ini reads and writes of the lower layers (core/IniSeam.h) go to the
// preferences file from now on. Run at start-up.
void BindPreferencesFile();
