// Message functions, the string table and the recording sink.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "TestSupport.h"
#include "platform/Messages.h"
#include "platform/StringTable.h"

extern const unsigned char kvlStringTableData[];
extern const std::size_t kvlStringTableSize;

namespace {

constexpr char kOutOfMemory[] = "Ελλειπής Μνήμη: Αδύνατη η δημιουργία νέου ...";
constexpr char kVecGrowth[] = "Διάνυσμα αντικειμένων \"CVec\" (δημιουργία ή προσάρτιση στοιχείων)";
constexpr UINT kMissingId = 999999;

using MessagesTest = kvltest::MessagesTest;

TEST(StringTableTest, CompiledTableHoldsTheSharedTexts)
{
    EXPECT_EQ(LoadResString(934), CString(kOutOfMemory));
    EXPECT_EQ(LoadResString(138), CString(kVecGrowth));
    // Greek arrives as Windows-1253 bytes: one byte a letter.
    EXPECT_EQ(static_cast<BYTE>(LoadResString(934).GetAt(0)), 0xC5); // capital epsilon
}

TEST(StringTableTest, MissingIdGivesEmptyText)
{
    EXPECT_TRUE(LoadResString(kMissingId).IsEmpty());
    EXPECT_TRUE(LoadResString(0).IsEmpty());
}

TEST(StringTableTest, ParsesEntriesAndSkipsTheRest)
{
    const auto table = ParseStringTable(
        "# comment\n"
        "\n"
        "1\tone\n"
        "2\ta\\nb\\tc\\\\d\\x\\r\r\n" // escapes; CRLF line end; unknown escape kept
        "3\t\n"                      // empty text
        "4 no tab\n"
        "x5\tbad id\n"
        "\tno id\n"
        "1\tsecond one\n"
        "6\tΑβγ\ttab inside\n"
        "7\tlast line without end");
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table.at(1), CString("one"));
    EXPECT_EQ(table.at(2).Bytes(), std::string("a\nb\tc\\d\\x\r"));
    EXPECT_TRUE(table.at(3).IsEmpty());
    EXPECT_EQ(table.at(6).Bytes(), std::string("\xC1\xE2\xE3\ttab inside"));
    EXPECT_EQ(table.at(7), CString("last line without end"));
    EXPECT_EQ(table.count(4), 0u);
}

// The texts the user reads have no slips of the pen that the table once had:
// a Greek question ends with ';', not a Latin '?', and the words are spelled.
// Texts that no message shows (472 and 474 are never raised) are left as the
// table has them.
TEST(StringTableTest, TheTextsUsersReadAreSpelledAndAskWithTheGreekQuestionMark)
{
    const auto table =
        ParseStringTable(std::string_view(reinterpret_cast<const char*>(kvlStringTableData), kvlStringTableSize));
    const std::set<UINT> neverShown = {472, 474, 607, 608};
    const char* const misspelt[] = {"Αναγώστηκε", "Μοιρες", "COLORZ"};
    for (const auto& [id, text] : table) {
        const std::string utf8 = text.ToUtf8();
        for (const char* word : misspelt)
            EXPECT_EQ(utf8.find(word), std::string::npos) << id << ": " << utf8;
        if (neverShown.count(id) != 0)
            continue;
        // A '?' after a Greek letter (two UTF-8 bytes from 0xCE or 0xCF).
        for (size_t i = 2; i < utf8.size(); ++i) {
            const auto lead = static_cast<unsigned char>(utf8[i - 2]);
            if (utf8[i] == '?' && (lead == 0xCE || lead == 0xCF))
                ADD_FAILURE() << id << ": a Latin question mark in " << utf8;
        }
    }
    EXPECT_EQ(LoadResString(10).ToUtf8().rfind("Αποθήκευση αλλαγών του παρόντος εγγράφου;", 0), 0u);
    EXPECT_EQ(LoadResString(1084), CString(" Μοίρες"));
}

struct FormatCase {
    const char* format;
    std::vector<const char*> args;
    const char* expected;
};

TEST(StringTableTest, FormatsStringArgumentsOnly)
{
    const FormatCase cases[] = {
        {"Σφάλμα: %s", {"x"}, "Σφάλμα: x"},
        {"%s-%s-%s", {"a", "b", "c"}, "a-b-c"},
        {"100%% %s", {"ok"}, "100% ok"},
        {"[%5s][%-5s][%.2s]", {"ab", "cd", "efgh"}, "[   ab][cd   ][ef]"},
        {"%s and %s", {"one"}, "one and "},   // a missing argument is empty
        {"%d %s %x", {"s"}, "%d s %x"},      // other conversions stay as written
        {"trailing %", {}, "trailing %"},
        {"%s", {nullptr}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWithStrings(CString::FromUtf8(c.format), c.args), CString::FromUtf8(c.expected)) << c.format;
}

TEST(StringTableTest, FormatTakesArgumentBytesAsTheyAre)
{
    const CString greek("Γωνία");
    EXPECT_EQ(FormatWithStrings(CString("<%s>"), {greek.GetString()}), CString("<Γωνία>"));
}

TEST_F(MessagesTest, TestsRunWithTheRecordingSink)
{
    EXPECT_EQ(&GetMessageSink(), &kvltest::Messages());
}

struct MessageCase {
    const char* name;
    void (*show)();
    CString expected;
    UINT style;
};

TEST_F(MessagesTest, EachFunctionShowsItsTextWithItsIcon)
{
    const MessageCase cases[] = {
        {"MessageBoxString", [] { MessageBoxString(138); }, CString(kVecGrowth),
         MB_OK | MB_ICONEXCLAMATION},
        {"MessageBoxString missing", [] { MessageBoxString(kMissingId); }, CString(),
         MB_OK | MB_ICONEXCLAMATION},
        {"MessageBoxFormat", [] { MessageBoxFormat(934, CString("ignored")); }, CString(kOutOfMemory),
         MB_OK | MB_ICONEXCLAMATION},
        {"MessageBoxFormat3", [] { MessageBoxFormat3(138, "a", "b", "c"); }, CString(kVecGrowth),
         MB_OK | MB_ICONEXCLAMATION},
        {"ErrorOutOfMemory", [] { ErrorOutOfMemory(138); },
         CString(kOutOfMemory) + CString(kVecGrowth), MB_OK | MB_ICONSTOP},
        {"ErrorOutOfMemory missing", [] { ErrorOutOfMemory(kMissingId); }, CString(kOutOfMemory),
         MB_OK | MB_ICONSTOP},
        {"ShowMessage", [] { ShowMessage(CString("Γεια")); }, CString("Γεια"),
         MB_OK | MB_ICONEXCLAMATION},
    };
    for (const auto& c : cases) {
        kvltest::Messages().Clear();
        c.show();
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u) << c.name;
        EXPECT_EQ(kvltest::Messages().LastText(), c.expected) << c.name;
        EXPECT_EQ(kvltest::Messages().messages[0].style, c.style) << c.name;
    }
}

TEST_F(MessagesTest, OutOfMemoryJoinsTheTextsWithoutSeparator)
{
    ErrorOutOfMemory(138);
    const CString text = kvltest::Messages().LastText();
    const int prefix = CString(kOutOfMemory).GetLength();
    EXPECT_EQ(text.Left(prefix), CString(kOutOfMemory));
    EXPECT_EQ(text.GetAt(prefix), CString(kVecGrowth).GetAt(0));
}

TEST_F(MessagesTest, RecordingSinkAnswersInOrderThenOk)
{
    auto& sink = kvltest::Messages();
    sink.answers = {IDYES, IDCANCEL};
    EXPECT_EQ(ShowMessage(CString("1"), MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ShowMessage(CString("2"), MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(ShowMessage(CString("3"), MB_YESNO), IDOK);
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(sink.answers.empty());

    sink.answers = {IDNO}; // an answer left over must not reach the next test
    sink.Clear();
    EXPECT_EQ(ShowMessage(CString("4"), MB_YESNO), IDOK);
}

TEST_F(MessagesTest, BeepsAreRecordedAndEmptySinkHasNoText)
{
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBeep(0);
    EXPECT_EQ(kvltest::Messages().beeps, (std::vector<UINT>{MB_ICONEXCLAMATION, 0}));
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_TRUE(kvltest::Messages().LastText().IsEmpty());
}

} // namespace
