#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/KfromN.h"

namespace {

namespace fs = std::filesystem;

using Subset = std::vector<int>;

// Every k-subset of {0, ..., n - 1} in colexicographic order, built
// independently of the code under test: those of {0, ..., m - 1} with m added,
// for m = k - 1, k, ..., n - 1.
std::vector<Subset> Colex(int n, int k)
{
    std::vector<Subset> out;
    if (k == 0) {
        out.push_back({});
        return out;
    }
    for (int m = k - 1; m < n; ++m)
        for (Subset s : Colex(m, k - 1)) {
            s.push_back(m);
            out.push_back(s);
        }
    return out;
}

std::string Lines(const std::vector<Subset>& subsets)
{
    std::string text;
    for (const Subset& s : subsets) {
        for (int v : s)
            text += " " + std::to_string(v) + " ";
        text += "\n";
    }
    return text;
}

std::string Header(int n, int k) { return " " + std::to_string(n) + "  " + std::to_string(k) + " \n"; }

std::string CacheFile(int n, int k) { return Header(n, k) + Lines(Colex(n, k)); }

std::vector<Subset> Rows(const TMatrix<int>& table)
{
    std::vector<Subset> rows;
    for (int i = 0; i < table.GetRows(); ++i) {
        Subset row;
        for (int j = 0; j < table.GetCols(); ++j)
            row.push_back(table(i, j));
        rows.push_back(row);
    }
    return rows;
}

class SubsetFileTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "kvl-subsets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void Write(const std::string& content) const
    {
        std::ofstream(folder / kName, std::ios::binary) << content;
    }
    std::string Read() const
    {
        std::ifstream in(folder / kName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Load(int k, int n, TMatrix<int>& table) const
    {
        CKfromN record(k, n);
        return record.LoadSubsets(CString::FromUtf8(folder.string()), CString(kName), table);
    }

    static constexpr const char* kName = "KVL_Combinations_2.dat";
    fs::path folder;
};

TEST(SubsetSuccessor, StepsInColexicographicOrder)
{
    struct Case {
        Subset from;
        int n;
        bool has;
        Subset next;
    } const cases[] = {
        {{0, 1, 3}, 5, true, {0, 2, 3}},
        {{2, 3, 4}, 5, false, {}},
        {{0, 2, 3}, 5, true, {1, 2, 3}},
        {{1, 2, 3}, 5, true, {0, 1, 4}},
        {{1, 2}, 4, true, {0, 3}},
        {{2, 3}, 4, false, {}},
        {{0}, 3, true, {1}},
        {{2}, 3, false, {}},
    };
    for (const auto& c : cases) {
        const int k = static_cast<int>(c.from.size());
        CKfromN record(k, c.n);
        record.SetCurrent(c.from.data());
        // A separate buffer: every entry of the successor is written.
        Subset out(c.from.size(), -7);
        ASSERT_EQ(record.Next(out.data()), c.has);
        if (c.has) {
            EXPECT_EQ(out, c.next);
        }
    }
}

TEST(SubsetRecord, LeavesABorrowedBlockToItsOwner)
{
    int borrowed[3] = {0, 1, 2};
    const int src[3] = {0, 1, 3};
    {
        CKfromN record(3, 5, borrowed);
        EXPECT_TRUE(record.borrowed);
        record.SetCurrent(src);
        EXPECT_FALSE(record.borrowed);
        EXPECT_NE(record.current, borrowed);
        record.AppendCurrentText();
        EXPECT_EQ(record.text.ToUtf8(), " 0  1  3 \n");
    }
    EXPECT_EQ(borrowed[2], 2);
}

TEST_F(SubsetFileTest, ExtendsAFileMadeForASmallerN)
{
    Write(CacheFile(3, 2));
    TMatrix<int> table;
    ASSERT_TRUE(Load(2, 4, table));
    EXPECT_EQ(Read(), " 4  2 \n 0  1 \n 0  2 \n 1  2 \n 0  3 \n 1  3 \n 2  3 \n");
    EXPECT_EQ(Rows(table), Colex(4, 2));
    EXPECT_EQ(table.GetCols(), 2);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(SubsetFileTest, ReadsOnlyWhatIsNeededWithoutWriting)
{
    for (int n : {3, 2, 0}) {
        Write(CacheFile(3, 2));
        TMatrix<int> table;
        ASSERT_TRUE(Load(2, n, table)) << n;
        EXPECT_EQ(Read(), CacheFile(3, 2));
        EXPECT_EQ(Rows(table), Colex(n, 2)) << n;
    }
}

TEST_F(SubsetFileTest, ALongerHeaderDoesNotOverwriteTheFirstRow)
{
    Write(CacheFile(9, 2));
    TMatrix<int> table;
    ASSERT_TRUE(Load(2, 12, table));
    EXPECT_EQ(Read(), CacheFile(12, 2));
    EXPECT_EQ(Rows(table), Colex(12, 2));
}

TEST_F(SubsetFileTest, WorksForEveryK)
{
    for (int k = 1; k <= 6; ++k) {
        Write(CacheFile(3, k)); // fewer subsets than k + 2 numbers for the larger k
        TMatrix<int> table;
        ASSERT_TRUE(Load(k, 8, table)) << k;
        EXPECT_EQ(Read(), CacheFile(8, k)) << k;
        EXPECT_EQ(Rows(table), Colex(8, k)) << k;
    }
}

TEST_F(SubsetFileTest, RebuildsADamagedFile)
{
    struct Case {
        const char* what;
        std::string content;
    } const cases[] = {
        {"empty file", ""},
        {"header with one number", " 3 \n 0  1 \n 0  2 \n 1  2 \n"},
        {"header with three numbers", " 3  2  7 \n 0  1 \n 0  2 \n 1  2 \n"},
        {"header that is no number", "abc\n 0  1 \n"},
        {"header without a line feed", " 3  2 "},
        {"header beyond the int range", " 99999999999  2 \n 0  1 \n"},
        {"negative header", " -3  2 \n 0  1 \n"},
        {"rows cut short", " 3  2 \n 0  1 \n 0  2 \n"},
        {"rows out of order", " 3  2 \n 0  2 \n 0  1 \n 1  2 \n"},
        {"row with too many numbers", " 3  2 \n 0  1  2  3  4  5  6  7  8  9 \n 0  2 \n 1  2 \n"},
        {"row with too few numbers", " 3  2 \n 0 \n 0  2 \n 1  2 \n"},
        {"row with a letter", " 3  2 \n 0  1 \n 0  x \n 1  2 \n"},
        {"more rows than the header says", " 2  2 \n 0  1 \n 0  2 \n 1  2 \n"},
        {"header promising more than the rows", " 5  2 \n 0  1 \n 0  2 \n 1  2 \n"},
        {"blank line between rows", " 3  2 \n 0  1 \n\n 0  2 \n 1  2 \n"},
        {"binary bytes", std::string("\x01\x02\xff\n\x00\x7f", 6)},
    };
    for (const auto& c : cases) {
        for (int n : {3, 4}) {
            Write(c.content);
            TMatrix<int> table;
            ASSERT_TRUE(Load(2, n, table)) << c.what << ", n = " << n;
            EXPECT_EQ(Read(), CacheFile(n, 2)) << c.what << ", n = " << n;
            EXPECT_EQ(Rows(table), Colex(n, 2)) << c.what << ", n = " << n;
        }
    }
}

TEST_F(SubsetFileTest, TrustsASoundFileWithLooseEnds)
{
    // Missing final line feed, trailing blank lines: readable as they are,
    // and rewritten whole when they must grow.
    for (const std::string& content : {std::string(" 3  2 \n 0  1 \n 0  2 \n 1  2 "),
                                       std::string(" 3  2 \n 0  1 \n 0  2 \n 1  2 \r\n\n\n")}) {
        Write(content);
        TMatrix<int> table;
        ASSERT_TRUE(Load(2, 3, table));
        EXPECT_EQ(Read(), content);
        EXPECT_EQ(Rows(table), Colex(3, 2));
        ASSERT_TRUE(Load(2, 5, table));
        EXPECT_EQ(Read(), CacheFile(5, 2));
        EXPECT_EQ(Rows(table), Colex(5, 2));
    }
}

TEST_F(SubsetFileTest, RefusesAFileOfAnotherOrder)
{
    Write(CacheFile(4, 3));
    TMatrix<int> table;
    EXPECT_FALSE(Load(2, 4, table));
    EXPECT_EQ(Read(), CacheFile(4, 3));
    const auto& messages = kvltest::Messages().messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.ToUtf8(), "Δεν συμφωνεί η τάξη του αρχείου (= 3) με την δοθείσα τάξη (=2).");
    EXPECT_EQ(messages[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(kvltest::Messages().beeps.size(), 1u);
}

TEST_F(SubsetFileTest, AMissingFileIsReportedAndNotCreated)
{
    TMatrix<int> table;
    EXPECT_FALSE(Load(2, 4, table));
    EXPECT_FALSE(fs::exists(folder / kName));
    const auto& messages = kvltest::Messages().messages;
    ASSERT_EQ(messages.size(), 1u);
    const std::string text = messages[0].text.ToUtf8();
    EXPECT_EQ(text.rfind("Preferences ...file not found:\n", 0), 0u) << text;
    EXPECT_NE(text.find(kName), std::string::npos) << text;
}

TEST_F(SubsetFileTest, AGrowingFileIsReplacedWholeNeverRewrittenInPlace)
{
    // The replacement is written beside the file first; where it cannot be
    // made, as where a run stopped half-way, the old file is untouched.
    const fs::path beside = folder / (std::string(kName) + ".new");
    fs::create_directory(beside);
    Write(CacheFile(3, 2));
    TMatrix<int> table;
    EXPECT_FALSE(Load(2, 5, table));
    EXPECT_EQ(Read(), CacheFile(3, 2));
    const auto& messages = kvltest::Messages().messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.ToUtf8().rfind("Preferences ...file not written:\n", 0), 0u);

    // A file left beside by an interrupted run is simply written over.
    fs::remove(beside);
    std::ofstream(beside, std::ios::binary) << " 99  2 \n 0  1 \n";
    ASSERT_TRUE(Load(2, 5, table));
    EXPECT_EQ(Read(), CacheFile(5, 2));
    EXPECT_EQ(Rows(table), Colex(5, 2));
    EXPECT_FALSE(fs::exists(beside));
}

TEST_F(SubsetFileTest, FewerElementsThanKGiveNoRows)
{
    Write(Header(1, 3));
    TMatrix<int> table;
    CKfromN record(3, 2);
    ASSERT_TRUE(record.LoadSubsets(CString::FromUtf8(folder.string()), CString(kName), table));
    EXPECT_EQ(table.GetRows(), 0);
    EXPECT_EQ(table.GetCols(), 3);
    EXPECT_EQ(Read(), Header(2, 3));
}

TEST(StringSort, SortsIgnoringLetterCaseAndKeepsEqualOnesInOrder)
{
    struct Case {
        std::vector<const char*> in;
        std::vector<std::string> out;
    } const cases[] = {
        {{"b", "A", "c"}, {"A", "b", "c"}},
        {{}, {}},
        {{"x"}, {"x"}},
        {{"beta", "a", "B", "A"}, {"a", "A", "B", "beta"}},
    };
    for (const auto& c : cases) {
        CStringArray array;
        for (const char* s : c.in)
            array.Add(CString(s));
        SortStringArrayNoCase(array);
        std::vector<std::string> got;
        for (int i = 0; i < array.GetSize(); ++i)
            got.push_back(array[i].ToUtf8());
        EXPECT_EQ(got, c.out);
    }
}

} // namespace
