#pragma once
// The tips behind the tip of the day: one tip a line of the tips file
// (lines beginning with a blank, a tab, a line feed or ';' are skipped),
// read on from where the last showing stopped. The profile section "KVL_Tip"
// keeps "StartUp" (0: show at start-up), "FilePos" (where the next tip
// starts) and "TimeStamp" (the file's modification time, so that a new file
// starts again at its first tip).
#include <cstdio>

#include "platform/CString.h"

constexpr int kMaxTipLine = 1000;

class CTipFile {
public:
    // Opens the tips file and reads the first tip to show.
    explicit CTipFile(const CString& path);
    // The position of the next tip goes to the profile.
    ~CTipFile();
    CTipFile(const CTipFile&) = delete;
    CTipFile& operator=(const CTipFile&) = delete;

    bool HasFile() const { return m_file != nullptr; }
    const CString& GetTip() const { return m_tip; }
    bool ShowAtStartup() const { return m_startup == 0; }
    // "StartUp" follows the check box.
    void SetShowAtStartup(bool show);
    // The tip after the current one; at the end the file starts again. A
    // file without any tip line gives text 1112 after one full pass.
    void NextTip();

    // The tips file in the preferences folder.
    static CString DefaultPath();
    // The modification time as the 24-character date text, "" when the file
    // cannot be read.
    static CString FileTimeStamp(const CString& path);

private:
    std::FILE* m_file = nullptr;
    CString m_tip;
    int m_startup = 0;
};
