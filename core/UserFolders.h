#pragma once
// The user's folders: the application folder (the user's data folder, fixed
// once at start-up) and the KVL_ folders in it. Nothing here follows or
// changes the process's current directory. Until the application folder is
// fixed every getter answers an empty text, and the operations below refuse
// to work on an empty folder.
#include "core/Vec.h"
#include "platform/CString.h"

// Fixes the application folder (a trailing '/' is added when missing).
// Only the first call with a non-empty folder counts; later calls answer
// false and change nothing.
bool SetAppFolder(const CString& folder);

// The application folder with a trailing '/'.
CString GetAppFolder();
CString GetScriptsFolder();          // KVL_Scripts
CString GetGeneratedScriptsFolder(); // KVL_GeneratedScripts
CString GetScriptsBasicFolder();     // KVL_Scripts/KVL_Scripts_Basic
CString GetPreferencesFolder();      // KVL_Preferences
CString GetMenusFolder();            // KVL_Preferences/KVL_Menus
CString GetHtmlsFolder();            // KVL_Htmls
CString GetComputerAlgebraFolder();  // KVL_ComputerAlgebra
CString GetMacrosFolder();           // KVL_Macros
CString GetMyDocsFolder();           // KVL_MyDocs

// When nothing is at path: text 29 with the path (exclamation icon), then
// the folder is made; a failed creation shows message 28. Paths outside the
// application folder are left alone.
void EnsureFolderExists(const CString& path);

// The folders that start-up checks with EnsureFolderExists, in its order.
CVec<CString> GetStartFolders();
// Makes those that are missing without a word: on the first start they are
// missing because the user's folder is new, not because something is lost.
void MakeStartFolders();

// Whether path lies inside the application folder (the folder itself does
// not count), links resolved.
bool IsInsideAppFolder(const CString& path);

// Deletes the files directly in folder (a full path inside the application
// folder), then the folder itself when nothing is left in it; sub-folders and
// what they hold stay. Anything outside the application folder is refused.
// True when the folder is gone.
bool DeleteFolderAndFiles(const CString& folder);

// Copies every entry of from whose name begins with "KVL_" into to, folders
// recursively; a file that exists in to already is kept as it is. Links are
// not followed. The number of files copied.
int CopyShippedTree(const CString& from, const CString& to);
