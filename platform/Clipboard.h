#pragma once
// The system clipboard as the program uses it: private formats by name, a
// picture, and plain text. A private format travels as a MIME type that the
// Windows clipboard also knows by the plain name. Without a graphical
// application (console tools) the clipboard is always empty and keeps
// nothing.
#include <QImage>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// The MIME type of a private format named name.
std::string ClipboardMimeType(const char* name);

bool ClipboardHasFormat(const char* name);
// The bytes of the private format; empty when it is not there.
std::vector<BYTE> ClipboardGetFormat(const char* name);
// The clipboard holds these bytes under the private format, and nothing else.
void ClipboardSetFormat(const char* name, const std::vector<BYTE>& bytes);

bool ClipboardHasImage();
// A null image when there is none.
QImage ClipboardGetImage();
// The clipboard holds the picture, and nothing else.
void ClipboardSetImage(const QImage& image);

bool ClipboardHasText();
// The plain text (Windows-1253); empty when there is none.
CString ClipboardGetText();
// The clipboard holds the text, and nothing else.
void ClipboardSetText(const CString& text);

void ClipboardClear();
