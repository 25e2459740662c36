#pragma once
// The ini file as the layers below the shell read it: sections of keyed
// texts. The preferences reader installs itself as the source once it has
// read the file; until then, and for a key the file lacks, each read
// answers the caller's default, and nothing is written.
//
// KVL_STANDIN: until the ini reader of the shell is there, every read answers its default.
#include "platform/CString.h"

class CIni {
public:
    virtual ~CIni() = default;
    // The text stored under section and key; false when there is none.
    virtual bool Read(const CString& section, const CString& key, CString& out) const = 0;
    // Stores text under section and key; false when it cannot.
    virtual bool Write(const CString& section, const CString& key, const CString& text) const;
};

// The source every read goes through; null: none (the defaults answer).
void SetIniSource(const CIni* source);
const CIni* GetIniSource();

CString ReadIniString(const char* section, const char* key, const char* fallback);
// A decimal integer with optional blanks and sign; anything else, or a
// value outside int, gives the fallback.
int ReadIniInt(const char* section, const char* key, int fallback);
// The decimal text of value under section and key; false without a source
// or when the source cannot store it.
bool WriteIniInt(const char* section, const char* key, int value);
