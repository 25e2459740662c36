/*
 * Checks the conversions between COLORREF values, hex texts and colour names in both directions,
 * then the name table itself. Most tests walk a local case table and fill each output with a
 * marker first, "old" or 0xDEADBEEF, so that a missing write and an unwanted one both show up.
 */
#include <set>
#include <string>

#include <QColor>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/ColorNames.h"
#include "TextsTestSupport.h"

namespace {

TEST(ColorHex, WritesUpperCaseRedGreenBlue)
{
    // RGB keeps red in the lowest byte, so the text runs opposite to the number: RGB(255, 0, 16)
    // is 0x001000FF but reads "FF0010".
    struct Case {
        COLORREF color;
        const char* hex;
    } const cases[] = {
        {RGB(255, 0, 16), "FF0010"},
        {RGB(18, 52, 86), "123456"},
        {RGB(0, 0, 0), "000000"},
        {RGB(171, 205, 239) | 0xFF000000u, "ABCDEF"}, // the high byte is ignored
    };
    for (const auto& c : cases) {
        CString hex;
        ColorToHex(c.color, hex);
        EXPECT_EQ(hex, CString(c.hex));
        // The marker's high byte is not zero, so the comparison below also demands that parsing
        // clears that byte.
        COLORREF back = 0xDEADBEEF;
        ParseHexColor(hex, &back);
        EXPECT_EQ(back, c.color & 0x00FFFFFFu) << c.hex;
    }
    CString byte;
    HexByteText(10, byte);
    EXPECT_EQ(byte, CString("0A"));
    HexByteText(255, byte);
    EXPECT_EQ(byte, CString("FF"));
}

TEST(ColorHex, ReadsEitherCaseAndTreatsOtherCharactersAsZero)
{
    // Digits are taken by place: in "FFxx00" the two x make green 0, and a lone "F" is the high
    // digit of red, 0xF0. Whatever follows the sixth character is ignored.
    struct Case {
        const char* text;
        COLORREF color;
    } const cases[] = {
        {"abcdef", RGB(0xAB, 0xCD, 0xEF)},
        {"FF8000 and more", RGB(255, 128, 0)},
        {"FFxx00", RGB(255, 0, 0)},
        {"F", RGB(0xF0, 0, 0)}, // a short text: missing digits count as 0
        {"", RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        COLORREF color = 0xDEADBEEF;
        ParseHexColor(CString(c.text), &color);
        EXPECT_EQ(color, c.color) << c.text;
    }
}

TEST(ColorNames, NamesAndHexTextsGiveColours)
{
    // Names match in any case but not with a trailing space. Unlike ParseHexColor, these calls
    // refuse five or seven digits, and a refusal must leave both outputs as they were.
    struct Case {
        const char* text;
        bool ok;
        const char* hex;
        COLORREF color;
    } const cases[] = {
        {"ivory", true, "FFFFF0", RGB(255, 255, 240)},
        {"lime", true, "00FF00", RGB(0, 255, 0)},
        {"aqua", true, "00FFFF", RGB(0, 255, 255)},
        {"silver", true, "C0C0C0", RGB(192, 192, 192)},
        {"Red", true, "FF0000", RGB(255, 0, 0)},
        {"LIGHTGOLDENRODYELLOW", true, "FAFAD2", RGB(250, 250, 210)},
        {"ff8000", true, "ff8000", RGB(255, 128, 0)}, // six digits are kept as written
        {"12AB3c", true, "12AB3c", RGB(0x12, 0xAB, 0x3C)},
        {"nocolour", false, "old", 0xDEADBEEF},
        {"red ", false, "old", 0xDEADBEEF},
        {"FF800", false, "old", 0xDEADBEEF},
        {"FF80000", false, "old", 0xDEADBEEF},
        {"κόκκινο", false, "old", 0xDEADBEEF},
        {"", false, "old", 0xDEADBEEF},
    };
    for (const auto& c : cases) {
        CString hex("old");
        EXPECT_EQ(NameToHexColor(CString::FromUtf8(c.text), hex), c.ok) << c.text;
        EXPECT_EQ(hex, CString(c.hex)) << c.text;
        COLORREF color = 0xDEADBEEF;
        EXPECT_EQ(ParseColourText(CString::FromUtf8(c.text), &color), c.ok) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
}

TEST(ColorNames, ColoursGiveTheirNameOrTheirHexText)
{
    // Where two names share a colour, the earlier table entry wins; a colour without a name falls
    // back to six upper-case digits.
    struct Case {
        COLORREF color;
        const char* text;
    } const cases[] = {
        {RGB(255, 0, 0), "red"},
        {RGB(18, 52, 86), "123456"},
        {RGB(0, 255, 255), "aqua"},    // not cyan: the first name in the table
        {RGB(255, 0, 255), "fuchsia"}, // not magenta
        {RGB(128, 128, 128), "gray"},
        {RGB(255, 255, 240) | 0x01000000u, "ivory"},
        {RGB(255, 255, 241), "FFFFF1"},
    };
    for (const auto& c : cases) {
        CString text;
        ColorToName(c.color, text);
        EXPECT_EQ(text, CString(c.text));
    }
}

// The table is the CSS one: Qt's list of SVG colour names is an independent
// copy of it.
TEST(ColorNames, TableHoldsTheCssNamedColours)
{
    ASSERT_EQ(s_namedColorCount, 147);
    std::set<std::string> ours;
    for (int i = 0; i < s_namedColorCount; ++i) {
        const NamedColor& entry = s_namedColors[i];
        ours.insert(entry.name);
        if (i > 0) {
            // Strict order rules out a repeated name, and it also settles which shared name is
            // reported: "aqua" sorts before "cyan".
            EXPECT_LT(std::string(s_namedColors[i - 1].name), std::string(entry.name));
        }
        const QColor qt = QColor::fromString(QString::fromLatin1(entry.name));
        ASSERT_TRUE(qt.isValid()) << entry.name;
        EXPECT_EQ(entry.color, RGB(qt.red(), qt.green(), qt.blue())) << entry.name;
    }
    std::set<std::string> qtNames;
    // Qt also lists "transparent", which the table does not hold. Comparing whole sets catches a
    // name absent from either side.
    for (const QString& name : QColor::colorNames())
        if (name != QLatin1String("transparent"))
            qtNames.insert(name.toStdString());
    EXPECT_EQ(ours, qtNames);
}

TEST(ColorNames, EveryNamedColourRoundTripsToANameOfThatColour)
{
    for (int i = 0; i < s_namedColorCount; ++i) {
        // Colours are compared, not names, because "cyan" comes back as "aqua".
        CString name;
        ColorToName(s_namedColors[i].color, name);
        COLORREF back = 0;
        ASSERT_TRUE(ParseColourText(name, &back)) << s_namedColors[i].name;
        EXPECT_EQ(back, s_namedColors[i].color) << s_namedColors[i].name;
    }
}

TEST(ColorNames, SameRgbIgnoresTheHighByte)
{
    EXPECT_TRUE(SameRgb(RGB(1, 2, 3), RGB(1, 2, 3) | 0xFF000000u));
    EXPECT_FALSE(SameRgb(RGB(1, 2, 3), RGB(1, 2, 4)));
}

} // namespace
