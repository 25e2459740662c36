/*
 * Reads, counts and removes blocks of lines in a preferences file, each opened by a line holding a
 * start key and closed by one holding an end key. The functions share the file's read position:
 * counting, finding and removing rewind first, while ReadLinesUntil goes on from where the file
 * stands. Removal writes the kept lines to a temporary file that replaces the original.
 */
#include "core/KeyedBlocks.h"

#include <filesystem>
#include <system_error>

#include "core/FilePaths.h"
#include "core/TextFile.h"
#include "core/UserFolders.h"
#include "platform/Messages.h"

namespace {

constexpr int kShortLine = 4;

// A line under four characters is no key line, even if it holds the key.
bool IsKeyLine(const CString& line, const CString& key) { return line.GetLength() >= kShortLine && line.Find(key) >= 0; }

} // namespace

bool OpenPreferencesFile(CTextFile& file, const CString& name, bool create)
{
    const CString folder = GetPreferencesFolder();
    const CString path = folder + "/" + name;
    // The tests run left to right, so a missing folder or refused name stops before Open.
    if (folder.IsEmpty() || !IsPlainFileName(name) || !file.Open(path, create)) {
        ShowMessage(CString("Preferences ...file not found:\n") + path, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

int CountLinesContaining(CTextFile& file, const CString& key)
{
    file.SeekToBegin();
    int count = 0;
    CString line;
    while (file.ReadString(line))
        if (IsKeyLine(line, key))
            ++count;
    return count;
}

// Joins the lines without separators: "abcd" and "efgh" give "abcdefgh" and 2. The end line is
// consumed but not joined, and the end of the file also ends a block. A short line gives -1 and
// leaves out unchanged.
int ReadLinesUntil(CTextFile& file, const CString& endKey, CString& out)
{
    CString joined;
    int count = 0;
    CString line;
    while (file.ReadString(line)) {
        if (line.Find(endKey) >= 0)
            break;
        if (line.GetLength() < kShortLine)
            return -1;
        joined += line;
        ++count;
    }
    out = joined;
    return count;
}

// index counts from 0. Without a start line the result is -1; with too few blocks it is 1, and out
// stays unchanged.
int ReadNthBlock(CTextFile& file, const CString& startKey, const CString& endKey, CString& out, int index)
{
    file.SeekToBegin();
    int seen = 0;
    CString line;
    while (file.ReadString(line)) {
        if (!IsKeyLine(line, startKey))
            continue;
        if (seen == index)
            return ReadLinesUntil(file, endKey, out);
        ++seen;
    }
    return seen == 0 ? -1 : 1;
}

bool RemoveNthBlock(CTextFile& file, const CString& startKey, const CString& endKey, int index)
{
    CString kept;
    file.SeekToBegin();
    int seen = 0;
    bool inBlock = false;
    CString line;
    while (file.ReadString(line)) {
        if (inBlock) {
            // A block without its end key ends where the next one starts, so
            // that removing it never takes the next block along.
            if (!IsKeyLine(line, startKey)) {
                if (line.Find(endKey) >= 0)
                    inBlock = false;
                continue;
            }
            // Falls through to the key test below, so this start line is counted and kept.
            inBlock = false;
        }
        if (IsKeyLine(line, startKey) && seen++ == index) {
            inBlock = true;
            continue;
        }
        kept += line + "\n";
    }
    file.SeekToBegin();
    const CString path = file.GetFilePath();
    CTextFile temp;
    if (!OpenPreferencesFile(temp, "KVL_temp.dat", true))
        return false;
    const CString tempPath = temp.GetFilePath();
    const bool written = temp.Truncate() && temp.WriteString(kept) && temp.Flush();
    temp.Close();
    std::error_code ec;
    // Replaces the original only after a complete write; otherwise the old file stays as it was.
    if (written)
        std::filesystem::rename(ToFileSystemPath(tempPath), ToFileSystemPath(path), ec);
    if (!written || ec) {
        ShowMessage(CString("Preferences ...file not written:\n") + path, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The open handle still reads the old file; the new one takes its place.
    return file.Open(path, false);
}
