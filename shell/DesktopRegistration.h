#pragma once
// The program's registration with the desktop: a freedesktop desktop entry
// that opens .kvl drawings, and a shared MIME type for them, written under
// the user's own data folder (never system-wide) and removed again by the
// unregistration. The desktop's caches of that folder are refreshed when
// their tools are installed.
#include <filesystem>

#include "platform/CString.h"

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::filesystem::path UserDataHome();

// <dataHome>/applications/korvaline.desktop
std::filesystem::path DesktopEntryPath(const std::filesystem::path& dataHome);
// <dataHome>/mime/packages/korvaline.xml
std::filesystem::path MimeTypePath(const std::filesystem::path& dataHome);

// The desktop entry that starts program with the file opened.
std::string DesktopEntryText(const std::filesystem::path& program);
std::string MimeTypeText();

// Writes both files (each complete or not at all); false with the reason
// in *error when one cannot be written.
bool RegisterWithDesktop(const std::filesystem::path& dataHome, const std::filesystem::path& program,
                         CString* error);
// Removes both files; what is not there is not an error. False with the
// reason in *error when one cannot be removed.
bool UnregisterFromDesktop(const std::filesystem::path& dataHome, CString* error);
