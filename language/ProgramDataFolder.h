#pragma once
// Where programs find the text files they name: the program data folder
// (the application folder while it is empty) and the folder of generated
// programs. Programs name files there by a plain file name only.
#include "platform/CString.h"

// Set by whoever runs programs of another data folder; empty by default.
extern CString s_programDataFolder;

// The text of the plain file name, read from the program data folder or
// else from the generated-programs folder; false for any other name, and
// when neither folder holds a readable file of that name.
bool ReadProgramDataFile(const CString& name, CString& text);
// The path of the file of that name, looked for in the same folders and
// order; false when neither holds one.
bool FindProgramDataFile(const CString& name, CString& path);
// The path of a plain file name in the generated-programs folder; false for
// any other name.
bool GeneratedProgramFilePath(const CString& name, CString& path);
