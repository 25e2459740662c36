#include "platform/ReplacedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace {

// Smaller files go at once: their blocks are few, and a thread costs more.
constexpr off_t kLargeFileBytes = off_t{1} << 20;

} // namespace

ReplacedFile::ReplacedFile(const std::filesystem::path& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return;
    struct stat st {};
    if (fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_large = st.st_size >= kLargeFileBytes;
}

ReplacedFile::~ReplacedFile()
{
    if (m_descriptor < 0)
        return;
    const int descriptor = m_descriptor;
    if (m_large) {
        try {
            std::thread([descriptor] { close(descriptor); }).detach();
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the wait is the caller's.
        }
    }
    close(descriptor);
}
