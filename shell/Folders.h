#pragma once
// Where the user's folders live: the application folder is the user's data
// folder (the XDG data folder with "Korvaline" appended), fixed once at
// start-up and filled from the KVL_ tree shipped beside the program without
// overwriting what the user has there.
#include "platform/CString.h"

// $XDG_DATA_HOME/Korvaline, or $HOME/.local/share/Korvaline; empty when
// neither variable gives an absolute folder.
CString ResolveUserDataFolder();
// The folder of the running program, where the shipped data files are;
// empty when it cannot be told.
CString GetProgramFolder();
// Tests point the shipped files elsewhere; empty restores the program's folder.
void SetProgramFolder(const CString& folder);
// Fills the user's data folder from the program's folder and fixes it as the
// application folder; a second call changes nothing.
void InitUserFolders();
// Makes, without a word, the user's folders that start-up does not check
// with a notice (the documents, computer-algebra and macro folders and the
// folders inside the scripts and preferences folders) when they are missing
// and the folder that holds them is there.
void MakeUserFolders();
