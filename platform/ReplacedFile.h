#pragma once
// The version of a file that a save replaces by renaming a new one over it.
// When the last name of a file goes, the system gives its blocks back, and
// on a large file that waits on the disk for milliseconds (longer on a
// file system that discards the freed blocks at once). Held open from
// before the rename, the old version goes only when it is let go, which a
// thread of its own does for a large one: the save is over without that
// wait.
#include <filesystem>

class ReplacedFile {
public:
    // Holds the regular file at path, if there is one.
    explicit ReplacedFile(const std::filesystem::path& path);
    // Lets the old version go: a large one on a thread of its own.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    int m_descriptor = -1;
    bool m_large = false;
};
