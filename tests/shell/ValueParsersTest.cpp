// The type keywords, the colour reader and the tool-restriction reader.
#include <gtest/gtest.h>

#include "shell/ValueParsers.h"

// Checks the text readers of shell/ValueParsers.h against tables of inputs and expected results.
// The keyword lookup turns a word into its index in a shared table, which has to be filled before
// the lookup. The colour and restriction readers return a number telling how much or what they
// read, and write the values into the caller's array. Failing inputs are checked too, together
// with what they leave in that array.
TEST(ValueParsersTest, KeywordsAreFoundExactly)
{
    FillKeywordTable(); // start-up filled it; a second fill changes nothing
    // Asserted, not just expected, because entry 16 is read below and a shorter table would not
    // have it.
    ASSERT_EQ(TypeKeywordTable.GetSize(), 17);
    EXPECT_EQ(TypeKeywordTable[0], "error");
    EXPECT_EQ(TypeKeywordTable[16], "color");
    struct Case {
        const char* word;
        // -1 means the word is not in the table; a different case is enough to miss it.
        int index;
    } const cases[] = {
        {"toolRestriction", 13}, {"ToolRestriction", -1}, {"searchEqualDisances", 15},
        {"allowedTools", 14},    {"integer", 1},          {"", -1},
        {"colour", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindKeyword(c.word), c.index) << c.word;
}

TEST(ValueParsersTest, ColoursReadAsHexNamesOrNumbers)
{
    struct Case {
        const char* text;
        // 6 for a hexadecimal colour, 5 for a name, otherwise how many numbers were read; 0 means
        // nothing usable.
        int result;
        int r, g, b;
    } const cases[] = {
        {"#FF8000", 6, 255, 128, 0},
        {"#ff8000", 6, 255, 128, 0},   // lower-case hex
        {" # 00A0fF ", 6, 0, 160, 255},
        {"#FF80001234", 6, 255, 128, 0}, // the first six digits
        {"#FF80", 0, -1, -1, -1},      // shorter than six
        {"#", 0, -1, -1, -1},
        {"#GG0000", 0, -1, -1, -1},    // not hexadecimal
        {" 0 , 145 , 255 ", 3, 0, 145, 255},
        {"300, 20, 20", 3, 300, 20, 20},
        {"-5, 6, 7", 3, 5, 6, 7},      // the minus only separates
        {"10, 20", 2, 10, 20, -1},
        {",", 0, -1, -1, -1},
        {"99999999999, 1, 2", 3, 2147483647, 1, 2},
        {"red", 5, 255, 0, 0},
        {"  Navy blue", 5, 0, 0, 128},
        {"no such", 5, 0, 0, 0},       // an unknown name is black
        {"", 0, -1, -1, -1},
        {"  ", 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // Set to -1 afresh for each case, so a value the reader did not write shows up: "10, 20"
        // returns 2 and leaves the third at -1.
        int values[5] = {-1, -1, -1, -1, -1};
        EXPECT_EQ(ParseColourValue(c.text, values), c.result) << c.text;
        EXPECT_EQ(values[0], c.r) << c.text;
        EXPECT_EQ(values[1], c.g) << c.text;
        EXPECT_EQ(values[2], c.b) << c.text;
    }
}

TEST(ValueParsersTest, AtMostFiveNumbersAreStored)
{
    // The reader's room ends with the fifth value: guard ints after it.
    struct Room {
        int values[5];
        int after[3];
    } room = {{0, 0, 0, 0, 0}, {-7, -7, -7}};
    // Eight numbers give 5, the same result as a colour name, so the result alone does not tell
    // the two apart.
    EXPECT_EQ(ParseColourValue("1,2,3,4,5,6,7,8", room.values), 5);
    EXPECT_EQ(room.values[4], 5);
    for (const int v : room.after)
        EXPECT_EQ(v, -7);
}

TEST(ValueParsersTest, ToolRestrictionTextsSplitIntoTheirLines)
{
    FillKeywordTable();
    CStringArray lines;
    EXPECT_EQ(ParseToolRestrictionLine("\\toolRestriction<br>\r\n3942<br>\r\n3933<br>\r\n", lines), 3);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines[0], "\\toolRestriction");
    EXPECT_EQ(lines[1], "3942");
    EXPECT_EQ(lines[2], "3933");

    // A backslash right after '<' is passed over.
    EXPECT_EQ(ParseToolRestrictionLine("<\\b>\\toolRestriction<br>\r\n3942", lines), 2);
    EXPECT_EQ(lines[1], "3942");

    for (const char* text : {"\\allowedTools<br>\r\n3942", "toolRestriction<br>\r\n3942", "\\ToolRestriction",
                             "\\", ""}) {
        // Gives the array an old entry first, so the check below proves that a refused text
        // empties it.
        lines.Add("stale");
        EXPECT_EQ(ParseToolRestrictionLine(text, lines), 0) << text;
        EXPECT_TRUE(lines.IsEmpty()) << text;
    }
}
