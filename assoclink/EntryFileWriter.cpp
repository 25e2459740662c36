/*
 * Puts text on disk by way of a temporary file: WriteEntryFile makes the folder and the file,
 * WriteAllToDescriptor fills and syncs it, and a rename gives it its final name. Errors travel as
 * errno values; the first one is kept and stops the rename.
 */
#include "assoclink/EntryFileWriter.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

int WriteAllToDescriptor(int fd, const QByteArray& text)
{
    const char* data = text.constData();
    qsizetype left = text.size();
    // write may take only part of the text, so the loop advances by what was taken; a call
    // interrupted by a signal is repeated.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    // Readable by the desktop like any entry; the data on disk before the rename.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

} // namespace

int WriteEntryFile(const QString& folder, const QString& fileName, const QByteArray& text)
{
    const std::filesystem::path directory(QFile::encodeName(folder).toStdString());
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec)
        return ec.value();
    const QByteArray name = QFile::encodeName(fileName);
    const std::string target = (directory / name.toStdString()).string();
    // Hidden and without the .desktop ending, so no desktop reads it half-written.
    std::string temporary = (directory / (QByteArray(".") + name + QByteArray(".XXXXXX")).toStdString()).string();
    // mkstemp replaces the X's in place, so from here on temporary holds the real name that rename
    // and unlink need.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    int error = WriteAllToDescriptor(fd, text);
    // The descriptor is closed even after a failed write, but a close error never hides an earlier
    // one.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}
