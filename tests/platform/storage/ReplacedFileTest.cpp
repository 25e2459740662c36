// The version a save replaces: held over the rename and let go afterwards,
// a large one on a thread of its own, so that no descriptor stays open;
// nothing is held where there is no regular file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/ReplacedFile.h"

namespace {

namespace fs = std::filesystem;

int ReplacedFileTestDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

void ReplacedFileTestWrite(const fs::path& path, size_t bytes, char fill)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string block(4096, fill);
    for (size_t written = 0; written < bytes; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
}

TEST(ReplacedFile, TheOldVersionGoesAndTheNewOneStays)
{
    const fs::path dir = fs::temp_directory_path() / ("kvl-replaced-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Case {
        const char* what;
        size_t oldBytes; // 0: no file there
        bool directory;
    };
    const Case cases[] = {
        {"a small file", 1000, false},
        {"a large file", 3 << 20, false},
        {"no file", 0, false},
        {"a folder", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir / "drawing.kvl";
        const fs::path fresh = dir / "drawing.kvl.new";
        fs::remove_all(target);
        if (c.directory)
            fs::create_directory(target);
        else if (c.oldBytes > 0)
            ReplacedFileTestWrite(target, c.oldBytes, 'o');
        ReplacedFileTestWrite(fresh, 5000, 'n');
        const int before = ReplacedFileTestDescriptors();
        {
            const ReplacedFile replaced(target);
            EXPECT_EQ(ReplacedFileTestDescriptors(), before + (c.oldBytes > 0 ? 1 : 0));
            if (!c.directory)
                fs::rename(fresh, target);
        }
        // A large one is let go on its own thread: give it the time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ReplacedFileTestDescriptors() != before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(ReplacedFileTestDescriptors(), before);
        if (!c.directory) {
            EXPECT_EQ(fs::file_size(target), 5000u);
            std::ifstream in(target, std::ios::binary);
            EXPECT_EQ(in.get(), 'n');
        }
        fs::remove_all(target);
        fs::remove_all(fresh);
    }
    fs::remove_all(dir);
}

} // namespace
