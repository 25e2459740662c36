/*
 * Wraps a stdio stream as a binary file whose failures to write, seek, flush or commit are thrown
 * as CArchiveException, while a failed Open returns false and Read gives a short count. Data
 * passes from the stream's buffer to the system and then to the disk, so a caller who needs it
 * stored must Commit, then Close.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Archive.h"
#include "platform/FileBytes.h"

namespace {

// A large file starts going to the disk each time this much more of it was
// written, so that a Commit at its end waits for the last part only.
constexpr std::uint64_t kWriteBackStep = std::uint64_t{1} << 20;

// Adds the system's reason if errno is set, which is why callers zero errno before the operation:
// a stale value would name the wrong cause.
std::string Describe(const CString& path, const char* action)
{
    std::string text = std::string("cannot ") + action + " '" + path.ToUtf8() + "'";
    if (errno != 0)
        text += std::string(": ") + std::strerror(errno);
    return text;
}

} // namespace

CFile::~CFile()
{
    // A destructor should not throw, so an error while closing goes unnoticed here; call Close to
    // learn of it.
    if (m_fp != nullptr)
        std::fclose(m_fp);
}

bool CFile::Open(const CString& path, UINT flags)
{
    if (m_fp != nullptr)
        std::fclose(m_fp);
    m_fp = nullptr;
    m_writable = false;

    const std::string fsPath = FileSystemPath(path);
    const UINT access = flags & 0x3;
    const char* mode = nullptr;
    if ((flags & modeCreate) != 0) {
        std::error_code ec;
        // modeNoTruncate matters only for a file that exists. A missing one falls through to the
        // "w" modes, because "r+b" cannot create it.
        const bool keep = (flags & modeNoTruncate) != 0 && std::filesystem::exists(fsPath, ec);
        if (keep)
            mode = access == modeRead ? "rb" : "r+b";
        else
            mode = access == modeWrite ? "wb" : "w+b";
    } else {
        mode = access == modeRead ? "rb" : "r+b";
    }

    std::FILE* fp = std::fopen(fsPath.c_str(), mode);
    if (fp == nullptr)
        return false;
    struct stat st {};
    // Opening a directory for reading can succeed in fopen, so directories are turned away here.
    if (fstat(fileno(fp), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(fp);
        return false;
    }
    // Set only once every check has passed, so a failed Open leaves the object closed.
    m_fp = fp;
    m_writable = access != modeRead;
    m_path = CString::FromUtf8(fsPath);
    return true;
}

void CFile::Close()
{
    if (m_fp == nullptr)
        return;
    std::FILE* fp = m_fp;
    // Forgotten before fclose, which releases the stream even when it fails; the destructor must
    // not close it again after the throw.
    m_fp = nullptr;
    errno = 0;
    if (std::fclose(fp) != 0 && m_writable)
        throw CArchiveException(CArchiveException::ioError, Describe(m_path, "close"));
}

UINT CFile::Read(void* buf, UINT count)
{
    if (m_fp == nullptr || count == 0)
        return 0;
    return static_cast<UINT>(std::fread(buf, 1, count, m_fp));
}

void CFile::Write(const void* buf, UINT count)
{
    if (count == 0)
        return;
    errno = 0;
    if (m_fp == nullptr || !m_writable || std::fwrite(buf, 1, count, m_fp) != count)
        throw CArchiveException(CArchiveException::ioError, Describe(m_path, "write to"));
    const off_t end = ftello(m_fp);
    // True when this write crossed a multiple of the step: ending at 1048600 after 100 bytes
    // compares 1 with 0, while the next 100 bytes compare 1 with 1.
    if (end > 0 && static_cast<std::uint64_t>(end) / kWriteBackStep !=
                       (static_cast<std::uint64_t>(end) - count) / kWriteBackStep) {
        // Without waiting: a failure here shows at the next write or at Commit.
        if (std::fflush(m_fp) == 0)
            sync_file_range(fileno(m_fp), 0, end, SYNC_FILE_RANGE_WRITE);
    }
}

std::uint64_t CFile::GetLength() const
{
    if (m_fp == nullptr)
        return 0;
    // The position is remembered and restored, so asking for the length does not disturb reading
    // or writing.
    const off_t pos = ftello(m_fp);
    if (pos < 0 || fseeko(m_fp, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(m_fp);
    fseeko(m_fp, pos, SEEK_SET);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

std::uint64_t CFile::GetPosition() const
{
    if (m_fp == nullptr)
        return 0;
    const off_t pos = ftello(m_fp);
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

void CFile::Seek(std::uint64_t pos)
{
    errno = 0;
    if (m_fp == nullptr || fseeko(m_fp, static_cast<off_t>(pos), SEEK_SET) != 0)
        throw CArchiveException(CArchiveException::ioError, Describe(m_path, "seek in"));
}

void CFile::Flush()
{
    errno = 0;
    if (m_fp != nullptr && std::fflush(m_fp) != 0)
        throw CArchiveException(CArchiveException::ioError, Describe(m_path, "write to"));
}

void CFile::Commit()
{
    // fsync covers only what the system already has, so the stream's own buffer must be emptied
    // first.
    Flush();
    errno = 0;
    if (m_fp != nullptr && fsync(fileno(m_fp)) != 0)
        throw CArchiveException(CArchiveException::ioError, Describe(m_path, "commit"));
}
