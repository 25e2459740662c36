#pragma once
// The program's profile: settings kept between runs (the recent-file list
// and other window state), stored under the company "Vartenor". Tests keep
// it in an ini file of their own instead.
#include "platform/CString.h"

CString GetProfileString(const CString& section, const CString& entry, const CString& fallback = CString());
void WriteProfileString(const CString& section, const CString& entry, const CString& value);
int GetProfileInt(const CString& section, const CString& entry, int fallback);
void WriteProfileInt(const CString& section, const CString& entry, int value);
// The entry is removed; a later read gives the fallback.
void RemoveProfileEntry(const CString& section, const CString& entry);

// The profile is kept in this ini file from now on; an empty path goes back
// to the user's profile.
void SetProfileFile(const CString& path);
