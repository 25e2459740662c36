/*
 * Moves whole text files between disk and strings. Every read passes through one size-checked byte
 * reader, and the text is then cut at the first NUL or converted from rich text; line splitting
 * works on that finished text. Writing goes through a temporary neighbour file that is renamed
 * over the target.
 */
#include "core/WholeFiles.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "core/FileMessages.h"
#include "core/FilePaths.h"
#include "core/RtfText.h"
#include "platform/ListBox.h"

namespace fs = std::filesystem;

namespace {

// Fails silently, leaving the message to ReadBytesOrReport. On a short read bytes has already been
// overwritten.
bool ReadBytes(const CString& path, std::string& bytes)
{
    const fs::path p = ToFileSystemPath(path);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec))
        return false;
    const auto size = fs::file_size(p, ec);
    // A file of exactly the limit is still accepted.
    if (ec || size > static_cast<std::uintmax_t>(kMaxTextFileBytes))
        return false;
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken yields fewer bytes and is refused instead of
    // being padded with zeros.
    return static_cast<std::uintmax_t>(in.gcount()) == size;
}

// The file's bytes; false after the message that it cannot be opened.
bool ReadBytesOrReport(const CString& path, std::string& bytes)
{
    if (ReadBytes(path, bytes))
        return true;
    ShowOpenFileError(path);
    return false;
}

// The text before the first NUL byte; all of it when there is none.
CString TextBeforeNul(std::string& bytes)
{
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return CString::FromBytes(bytes);
}

bool EndsWithNoCase(const CString& path, const char* ending)
{
    const CString e(ending);
    return path.GetLength() >= e.GetLength() && path.Right(e.GetLength()).CompareNoCase(e) == 0;
}

} // namespace

bool ReadTextFile(const CString& path, CString& out)
{
    std::string bytes;
    if (!ReadBytesOrReport(path, bytes))
        return false;
    out = TextBeforeNul(bytes);
    return true;
}

bool LoadDocumentText(const CString& path, CString& out)
{
    if (EndsWithNoCase(path, "txt"))
        return ReadTextFile(path, out);
    if (!EndsWithNoCase(path, "rtf"))
        return false;
    std::string bytes;
    if (!ReadBytesOrReport(path, bytes))
        return false;
    // The content decides here, not the ending: RtfToPlainText gets only bytes that look like rich
    // text.
    if (LooksLikeRtf(bytes)) {
        out = RtfToPlainText(bytes);
    } else {
        out = TextBeforeNul(bytes);
    }
    return true;
}

// Lines are appended, so entries already in the array stay. "a\r\n\r\nb\n" adds "a", an empty line
// and "b"; the final break adds no further line.
bool ReadLinesIntoArray(const CString& path, CStringArray& lines)
{
    CString text;
    if (!ReadTextFile(path, text))
        return false;
    const std::string& bytes = text.Bytes();
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // Taken before end steps back over a '\r', so the next line starts after the whole break.
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.Add(CString::FromBytes(std::string_view(bytes).substr(start, end - start)));
        start = next;
    }
    return true;
}

bool WriteTextFile(const CString& path, const CString& text)
{
    const fs::path p = ToFileSystemPath(path);
    fs::path partial = p;
    partial += ".partial";
    bool written = false;
    {
        // The stream lives only in this block, so the file is closed before the rename; Windows
        // can refuse to rename an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(text.Bytes().data(), static_cast<std::streamsize>(text.Bytes().size()));
            // Buffered bytes may fail only when flushed, so the state is tested afterwards.
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    std::error_code ec;
    if (written) {
        fs::rename(partial, p, ec);
        written = !ec;
    }
    if (!written) {
        fs::remove(partial, ec);
        ShowOpenFileError(path);
    }
    return written;
}

bool WriteListBoxToFile(const CListBox& box, const CString& path)
{
    CString text;
    for (int i = 0; i < box.GetCount(); ++i)
        text += box.GetText(i) + "\n";
    return WriteTextFile(path, text);
}
