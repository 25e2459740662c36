#pragma once
// The ini file as the layers below the shell read and write it: sections of
// keyed texts. Start-up binds the preferences file of the shell as the
// source; unbound (the lower layers on their own), a read answers the
// caller's default and a write stores nothing.
#include "platform/CString.h"

class CIniSource {
public:
    virtual ~CIniSource() = default;
    // The text stored under section and key; false when there is none.
    virtual bool Read(const CString& section, const CString& key, CString& out) const = 0;
    // Stores text under section and key; false when it could not be stored
    // (the source reports why).
    virtual bool Write(const CString& section, const CString& key, const CString& text) = 0;
};

// The source every read and write goes through; null: none.
void SetIniSource(CIniSource* source);
CIniSource* GetIniSource();

CString ReadIniString(const char* section, const char* key, const char* fallback);
// A decimal integer with optional blanks and sign; anything else, or a
// value outside int, gives the fallback.
int ReadIniInt(const char* section, const char* key, int fallback);

// False when nothing is bound or the text could not be stored.
bool WriteIniString(const char* section, const char* key, const CString& text);
// The value as "%d".
bool WriteIniInt(const char* section, const char* key, int value);
