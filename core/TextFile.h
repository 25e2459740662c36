#pragma once
// A text file read and written line by line, open for reading and writing,
// for the keyed blocks of the preference files.
#include <cstdio>

#include "platform/CString.h"
#include "platform/NonCopyable.h"

class CTextFile : private CNonCopyable {
public:
    CTextFile() = default;
    ~CTextFile() { Close(); }

    // Opens the file for reading and writing; with create a missing file is
    // made (an existing one is never truncated).
    bool Open(const CString& path, bool create);
    void Close();
    bool IsOpen() const { return m_fp != nullptr; }
    const CString& GetFilePath() const { return m_path; }

    // The next line without its line break; false at the end of the file.
    bool ReadString(CString& line);
    bool WriteString(const CString& text);
    // What was written reaches the file; false on a write error.
    bool Flush();
    void SeekToBegin();
    void SeekToEnd();
    // Empties the file and starts again at its beginning.
    bool Truncate();

private:
    std::FILE* m_fp = nullptr;
    CString m_path;
};
