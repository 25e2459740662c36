#include "core/KfromN.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kWriteChunk = 1 << 16;

CString JoinPath(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    const char last = folder[folder.GetLength() - 1];
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

CString HeaderText(int n, int k)
{
    CString header;
    header.Format(" %d  %d \n", n, k);
    return header;
}

// The file from its current position to its end.
std::string ReadRest(CFile& file)
{
    std::string data;
    const std::uint64_t length = file.GetLength();
    const std::uint64_t position = file.GetPosition();
    if (position >= length)
        return data;
    data.resize(static_cast<size_t>(length - position));
    size_t done = 0;
    while (done < data.size()) {
        const UINT want = static_cast<UINT>(std::min<size_t>(data.size() - done, 1u << 30));
        const UINT got = file.Read(data.data() + done, want);
        if (got == 0)
            break;
        done += got;
    }
    data.resize(done);
    return data;
}

// The numbers of one line: non-negative decimal numbers between blanks (a
// '\r' before the line feed allowed). At most capacity numbers are written;
// false for any other character, a number beyond the int range or more
// numbers than fit.
bool ParseLineNumbers(std::string_view line, int* out, int capacity, int& count)
{
    count = 0;
    size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        if (ch < '0' || ch > '9')
            return false;
        long long value = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            value = value * 10 + (line[i] - '0');
            if (value > INT_MAX)
                return false;
            ++i;
        }
        if (count >= capacity)
            return false;
        out[count++] = static_cast<int>(value);
    }
    return true;
}

bool IsBlankText(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

struct Header {
    int n = 0;
    int k = 0;
    int length = 0; // through its line feed
};

// The first line holds exactly two numbers.
bool ParseHeader(const std::string& data, Header& h)
{
    const size_t end = data.find('\n');
    if (end == std::string::npos)
        return false;
    int numbers[2] = {};
    int count = 0;
    if (!ParseLineNumbers(std::string_view(data).substr(0, end), numbers, 2, count) || count != 2)
        return false;
    h.n = numbers[0];
    h.k = numbers[1];
    h.length = static_cast<int>(end + 1);
    return true;
}

// The colexicographic successor, without a bound on the largest element.
void Successor(std::vector<int>& c)
{
    const int k = static_cast<int>(c.size());
    int i = 0;
    while (i < k - 1 && c[i] + 1 == c[i + 1])
        ++i;
    ++c[i];
    for (int j = 0; j < i; ++j)
        c[j] = j;
}

struct RowScan {
    bool wellFormed = true; // every line read was the subset expected there
    bool atLimit = false;   // stopped at a subset whose last element reaches the limit
    long long rows = 0;
    std::vector<int> last; // the last row taken
};

// Walks the subset lines of data from start: each must be the successor of
// the one before, from {0, ..., k - 1}; stops at the end or before the first
// subset whose last element is limit or more. The rows taken are appended to
// rows when it is not null. buffer holds k ints.
RowScan ScanRows(std::string_view data, size_t start, int k, int limit, std::vector<int>* rows, int* buffer)
{
    RowScan scan;
    std::vector<int> expected(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i)
        expected[static_cast<size_t>(i)] = i;
    size_t pos = start;
    while (pos < data.size()) {
        const size_t end = std::min(data.find('\n', pos), data.size());
        const std::string_view line = data.substr(pos, end - pos);
        int count = 0;
        if (!ParseLineNumbers(line, buffer, k, count)) {
            scan.wellFormed = false;
            return scan;
        }
        if (count == 0) {
            // Only white space may follow the last subset.
            scan.wellFormed = IsBlankText(data.substr(pos));
            return scan;
        }
        if (count != k || !std::equal(expected.begin(), expected.end(), buffer)) {
            scan.wellFormed = false;
            return scan;
        }
        if (buffer[k - 1] >= limit) {
            scan.atLimit = true;
            return scan;
        }
        if (rows != nullptr)
            rows->insert(rows->end(), buffer, buffer + k);
        scan.last = expected;
        ++scan.rows;
        Successor(expected);
        pos = end + 1;
    }
    return scan;
}

// The rows end with the last subset of {0, ..., n - 1}: {n - k, ..., n - 1},
// or there are none when n < k.
bool EndsWithLastSubset(const RowScan& scan, int n, int k)
{
    if (n < k)
        return scan.rows == 0;
    if (scan.last.empty())
        return false;
    for (int i = 0; i < k; ++i)
        if (scan.last[static_cast<size_t>(i)] != n - k + i)
            return false;
    return true;
}

} // namespace

CKfromN::CKfromN(int k, int n, int* current) : k(k), n(n), current(current), borrowed(current != nullptr) {}

CKfromN::~CKfromN()
{
    if (!borrowed)
        delete[] current;
}

void CKfromN::SetCurrent(const int* src)
{
    int* block = k > 0 ? new (std::nothrow) int[static_cast<size_t>(k)] : nullptr;
    if (block != nullptr)
        std::copy(src, src + k, block);
    else if (k > 0)
        ErrorOutOfMemory(kNewNodeText);
    if (!borrowed)
        delete[] current;
    current = block;
    borrowed = false;
}

bool CKfromN::Next(int* out) const
{
    if (current == nullptr || k < 1)
        return false;
    int i = 0;
    while (i < k - 1 && current[i] + 1 == current[i + 1])
        ++i;
    if (i == k - 1 && current[k - 1] + 1 >= n)
        return false;
    // out may be the current block itself.
    const int value = current[i] + 1;
    for (int j = i + 1; j < k; ++j)
        out[j] = current[j];
    out[i] = value;
    for (int j = 0; j < i; ++j)
        out[j] = j;
    return true;
}

void CKfromN::AppendCurrentText()
{
    if (current == nullptr)
        return;
    for (int i = 0; i < k; ++i)
        text.AppendFormat(" %d ", current[i]);
    text += '\n';
}

void CKfromN::WriteText(CFile& file)
{
    if (!text.IsEmpty())
        file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    text.Empty();
}

void CKfromN::Enumerate(CFile& file, int last)
{
    if (k < 1)
        return;
    // The first subset must be ascending and inside {0, ..., n - 1}.
    last = std::max(last, k - 1);
    if (last > n - 1)
        return;
    std::vector<int> buffer(static_cast<size_t>(k));
    for (int i = 0; i < k - 1; ++i)
        buffer[static_cast<size_t>(i)] = i;
    buffer[static_cast<size_t>(k - 1)] = last;
    file.Seek(file.GetLength());
    SetCurrent(buffer.data());
    if (current == nullptr)
        return;
    text.Empty();
    AppendCurrentText();
    while (Next(buffer.data())) {
        std::copy(buffer.begin(), buffer.end(), current);
        AppendCurrentText();
        if (text.GetLength() >= kWriteChunk)
            WriteText(file);
    }
    WriteText(file);
}

bool CKfromN::ReadRows(CFile& file, TMatrix<int>& table, int* buffer)
{
    if (k < 1)
        return false;
    const std::string data = ReadRest(file);
    std::vector<int> rows;
    if (table.GetCols() == k && table.GetRows() > 0)
        rows.assign(table.GetData(), table.GetData() + static_cast<size_t>(table.GetRows()) * k);
    const int oldRows = table.GetCols() == k ? table.GetRows() : 0;
    const RowScan scan = ScanRows(data, 0, k, n, &rows, buffer);
    table = TMatrix<int>(oldRows + static_cast<int>(scan.rows), k, rows.data());
    return scan.wellFormed;
}

bool CKfromN::WriteWholeFile(const CString& path, const std::string& target)
{
    // The new content goes to a file of its own, which then replaces the old
    // one in a single rename: an interrupted run leaves the old file whole.
    const CString newPath = path + ".new";
    CFile out;
    if (!out.Open(newPath, CFile::modeCreate | CFile::modeWrite))
        return false;
    const std::string written = out.GetFilePath().ToUtf8();
    std::error_code ec;
    try {
        const CString header = HeaderText(n, k);
        out.Write(header.GetString(), static_cast<UINT>(header.GetLength()));
        Enumerate(out, k - 1);
        out.Flush();
        out.Close();
    } catch (const CArchiveException&) {
        out.Close();
        std::filesystem::remove(written, ec);
        return false;
    }
    std::filesystem::rename(written, target, ec);
    if (ec) {
        std::filesystem::remove(written, ec);
        return false;
    }
    return true;
}

bool CKfromN::LoadSubsets(const CString& folder, const CString& fileName, TMatrix<int>& table)
{
    if (k < 1 || n < 0)
        return false;
    const CString path = JoinPath(folder, fileName);
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        ShowMessage("Preferences ...file not found:\n" + path, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    try {
        std::vector<int> buffer(static_cast<size_t>(k));
        file.Seek(0);
        const std::string data = ReadRest(file);
        Header h;
        const bool headerRead = ParseHeader(data, h);
        if (headerRead && h.k != k) {
            ReportOrderMismatch(h.k);
            return false;
        }
        // A file is trusted only when it holds exactly the subsets its header
        // promises; anything else is written anew.
        bool sound = headerRead;
        if (sound) {
            const RowScan scan = ScanRows(data, static_cast<size_t>(h.length), k, h.n, nullptr, buffer.data());
            sound = scan.wellFormed && !scan.atLimit && EndsWithLastSubset(scan, h.n, k);
        }
        int headerLength = h.length;
        if (!sound || h.n < n) {
            const std::string target = file.GetFilePath().ToUtf8();
            file.Close();
            if (!WriteWholeFile(path, target)) {
                ShowMessage("Preferences ...file not written:\n" + path, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            if (!file.Open(path, CFile::modeRead))
                return false;
            headerLength = HeaderText(n, k).GetLength();
        }

        file.Seek(static_cast<std::uint64_t>(headerLength));
        table = TMatrix<int>(0, k, nullptr);
        if (!ReadRows(file, table, buffer.data()))
            return false;
        RowScan check;
        check.rows = table.GetRows();
        if (check.rows > 0)
            check.last.assign(&table(table.GetRows() - 1, 0), &table(table.GetRows() - 1, 0) + k);
        return EndsWithLastSubset(check, n, k);
    } catch (const CArchiveException&) {
        return false;
    }
}

void CKfromN::ReportOrderMismatch(int fileK)
{
    MessageBeep(MB_OK);
    text.Format(LoadResString(kOrderMismatchText), fileK, k);
    ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

void SortStringArrayNoCase(CStringArray& array)
{
    if (array.GetSize() < 2)
        return;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i + 1 < array.GetSize(); ++i)
            if (array[i].CompareNoCase(array[i + 1]) > 0) {
                std::swap(array[i], array[i + 1]);
                exchanged = true;
            }
    }
}
