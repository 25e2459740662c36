#pragma once
// Whole files as bytes: read with a bound on their length, and written in
// full or not at all (into a temporary file beside the target, renamed over
// it once complete), so a failed write never leaves half a file nor destroys
// the file that was there.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/CString.h"
#include "platform/NonCopyable.h"
#include "platform/Types.h"

// The file-system form of a path in the system's encoding: UTF-8, with the
// backslashes of stored paths turned into '/'.
std::string FileSystemPath(const CString& path);

// Reads the whole file; false with error set when it cannot be read or is
// longer than maxBytes.
bool ReadFileBytes(const CString& path, std::uint64_t maxBytes, std::vector<BYTE>& out, std::string& error);

// A file being written in place of path. Open creates the temporary file;
// Commit closes it and renames it to path; without a successful Commit the
// temporary file is removed and path is left as it was.
class CReplacingFile : private CNonCopyable {
public:
    CReplacingFile() = default;
    ~CReplacingFile();

    bool Open(const CString& path, std::string& error);
    CFile& File() { return m_file; }
    bool Commit(std::string& error);

private:
    void Discard();

    CFile m_file;
    std::string m_target;
    std::string m_temporary;
};

// bytes as the whole content of path, through CReplacingFile.
bool WriteFileBytes(const CString& path, const std::vector<BYTE>& bytes, std::string& error);
