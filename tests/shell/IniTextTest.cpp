// The private-profile text: reading sections and keys, writing in the order
// of first writing, values that read back whole, and damaged input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shell/IniText.h"

using namespace std::string_literals;

namespace {

// A std::string carries its own length, so a value with a zero byte in the middle is handed over
// whole; a plain C string would end at that zero.
CString Bytes(const std::string& s) { return CString::FromBytes(s); }

CString FindValue(const CIniText& ini, const char* section, const char* key)
{
    CString value("<none>");
    ini.Find(section, key, value);
    return value;
}

} // namespace

TEST(IniTextTest, ReadsSectionsAndKeysAsTheFormatHasThem)
{
    CIniText ini;
    // One text mixes both line endings, blanks around names, a comment, a repeated key and a
    // repeated section, and ends without a line break. The later [axesdata] repeats [AxesData] in
    // another case, so its axr.width=1 is not found under either spelling.
    ini.Parse("; a comment\r\n"
              "[AxesData]\r\n"
              "axr.ox=481\r\n"
              "  axr.oy =  686  \r\n"
              "\r\n"
              "[ Splash ]\n"
              "s_showBalloons=0\n"
              "s_showBalloons=1\n"
              "[axesdata]\n"
              "axr.width=1\n"
              "[Empty]\n"
              "name=\n"
              "last=no line break");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } const cases[] = {
        {"AxesData", "axr.ox", "481"},
        {"AxesData", "axr.oy", "686"},     // blanks around key and value
        {"AXESDATA", "AXR.OX", "481"},     // A-Z without case
        {"Splash", "s_showBalloons", "0"}, // the first key of a name
        {"AxesData", "axr.width", "<none>"}, // only the first section of a name counts
        {"Empty", "name", ""},
        {"Empty", "last", "no line break"},
        {"Splash", "axr.ox", "<none>"},
        {"Nowhere", "axr.ox", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindValue(ini, c.section, c.key), CString(c.value)) << c.section << "/" << c.key;
    // Lines count from 1, so 0 means that no line was damaged; comments and blank lines do not
    // count as damage.
    EXPECT_EQ(ini.FirstDamagedLine(), 0);
}

TEST(IniTextTest, NewKeysAndSectionsFollowTheOrderOfFirstWriting)
{
    CIniText ini;
    ini.Parse("[B]\nb1=1\n\n; kept\n[A]\na1=1\n");
    // A new key goes behind the last key of its section and not at the end of the text: b2 lands
    // before the blank line and the comment that stand between [B] and [A].
    EXPECT_TRUE(ini.Set("A", "a2", "2"));
    EXPECT_TRUE(ini.Set("B", "b2", "2"));
    EXPECT_TRUE(ini.Set("C", "c1", "1"));
    // Names match without case, so this replaces the value of b1 and keeps the line's own
    // spelling. The text then has "b1=changed", with no second section and no "B1".
    EXPECT_TRUE(ini.Set("b", "B1", "changed"));
    EXPECT_TRUE(ini.Set("D", "d1", "1"));
    // [D] exists by now, yet c2 still joins c1 inside [C].
    EXPECT_TRUE(ini.Set("C", "c2", "2"));
    EXPECT_EQ(ini.ToBytes(), "[B]\nb1=changed\nb2=2\n\n; kept\n[A]\na1=1\na2=2\n[C]\nc1=1\nc2=2\n[D]\nd1=1\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<CString>{"B", "A", "C", "D"}));
    EXPECT_EQ(ini.KeysOf("C"), (std::vector<CString>{"c1", "c2"}));
}

TEST(IniTextTest, EveryTextReadsBackWhole)
{
    const std::string megabyte(1 << 20, 'x');
    // Each of these could be lost in a plain key=value line: outer blanks would be trimmed, quotes
    // stripped, and a line break would end the value and let "[Splash]" open a section. The s
    // suffix keeps the zero byte and what follows it.
    const std::string values[] = {
        "",
        "plain text",
        "C:\\maxima\\bin\\maxima.bat",     // backslashes stay as they are
        " 0 , 145 , 255 ",                  // blanks at both ends
        "5570, 3591, 3522, 3872 ",
        "\"quoted\"",
        "\"",
        "\"C:\\new\\x\"",
        "line one\r\nline two\n[Splash]\nCMyConst::s_splashInterval=0",
        "zero\0byte"s,
        "tail backslash\\",
        "\\n stays",
        megabyte,
        "\xE1\xE2\xE3 \xF0 Greek bytes",
    };
    for (const std::string& value : values) {
        CIniText ini;
        ASSERT_TRUE(ini.Set("S", "key", Bytes(value)));
        // A key written after the tested one shows whether that value ran over its own line and
        // swallowed or displaced its neighbour.
        ASSERT_TRUE(ini.Set("S", "next", "after"));
        CIniText back;
        back.Parse(ini.ToBytes());
        EXPECT_EQ(FindValue(back, "S", "key").Bytes(), value) << value.substr(0, 40);
        EXPECT_EQ(FindValue(back, "S", "next"), "after") << value.substr(0, 40);
        EXPECT_EQ(back.FirstDamagedLine(), 0) << value.substr(0, 40);
        // The many-line value contains "[Splash]"; a second section here would mean that part of
        // the value was read as structure.
        EXPECT_EQ(back.SectionNames().size(), 1u);
    }
}

TEST(IniTextTest, ValuesWrittenByOthersReadAsTheFormatReadsThem)
{
    CIniText ini;
    ini.Parse("[S]\n"
              "a=\"  padded  \"\n"
              "b=\"C:\\new\"\n"
              "c=\"half\n"
              "d=x\"y\"\n");
    EXPECT_EQ(FindValue(ini, "S", "a"), "  padded  ");
    EXPECT_EQ(FindValue(ini, "S", "b").Bytes(), "C:\new");
    // A quote that opens and is not closed belongs to the value, and so do quotes that do not
    // enclose the whole of it, as in d.
    EXPECT_EQ(FindValue(ini, "S", "c"), "\"half");
    EXPECT_EQ(FindValue(ini, "S", "d"), "x\"y\"");
}

TEST(IniTextTest, NamesNoLineCouldHoldAreRefused)
{
    // Each pair would read back as something else: "a=b" would split into key a, ";key" would
    // become a comment, "[key" a section, and outer blanks would be trimmed away.
    const std::pair<const char*, const char*> names[] = {
        {"", "key"},         {"S", ""},          {"S]x", "key"},     {"S", "a=b"},
        {"S", ";key"},       {"S", "[key"},      {" S", "key"},      {"S", "key "},
        {"S\nT", "key"},     {"S", "k\r\ney"},
    };
    for (const auto& [section, key] : names) {
        CIniText ini;
        EXPECT_FALSE(ini.Set(section, key, "v")) << section << "/" << key;
        // A refused key must not leave its section behind either: {"S", ""} has a good section
        // name, and still nothing is added.
        EXPECT_TRUE(ini.IsEmpty());
    }
}

TEST(IniTextTest, DamagedLinesAreKeptAndTheFirstIsNamed)
{
    struct Case {
        std::string bytes;
        int damaged;
    } const cases[] = {
        {"[S]\nkey=1\n", 0},
        {"key=1\n[S]\n", 1},              // a key before every section
        {"[S]\nno equals sign\n", 2},
        {"[S]\n=value\n", 2},             // no key
        {"[S\nkey=1\n", 1},               // a section without ']'
        {"[S]\nkey=a\0b\n"s, 2},
        {std::string(1 << 20, '\xFF'), 1},
        {std::string(3000, '\0'), 1},
        {"[S]\n\n\n" + std::string(1 << 20, '=') + "\n", 4},
    };
    for (const Case& c : cases) {
        CIniText ini;
        ini.Parse(c.bytes);
        EXPECT_EQ(ini.FirstDamagedLine(), c.damaged) << c.bytes.substr(0, 20);
        // Whatever was read, writing keeps it and adds the new key.
        ini.Set("S", "new", "1");
        // Several inputs have no [S], and two of those end without a line break. The added section
        // must still start on a line of its own to be found again.
        CIniText back;
        back.Parse(ini.ToBytes());
        EXPECT_EQ(FindValue(back, "S", "new"), "1");
        EXPECT_GE(ini.ToBytes().size(), c.bytes.size());
    }
    CIniText nul;
    nul.Parse("[S]\nkey=a\0b\n"s);
    // A raw zero byte marks its line as damaged, yet the value is still read to its end.
    EXPECT_EQ(FindValue(nul, "S", "key").Bytes(), "a\0b"s);
}

TEST(IniTextTest, RandomBytesParseAndEveryWrittenValueReadsBack)
{
    // The fixed seed makes every run produce the same texts, so a failing round number can be
    // repeated.
    std::mt19937 random(21);
    // Mostly characters the format gives a meaning to. No section header made from them can spell
    // "Written", so the random input cannot already hold the section used below.
    const std::string alphabet = "[]=;\"\\ \t\r\nab0\xF0\xFF\0"s;
    auto randomText = [&](size_t length) {
        std::string s;
        for (size_t i = 0; i < length; ++i)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        CIniText ini;
        ini.Parse(randomText(random() % 400));
        std::vector<std::pair<std::string, std::string>> written;
        for (int i = 0; i < 5; ++i) {
            const std::string key = "k" + std::to_string(i);
            const std::string value = randomText(random() % 40);
            ASSERT_TRUE(ini.Set("Written", key.c_str(), Bytes(value)));
            written.emplace_back(key, value);
        }
        // Read back after all five are written, so a later Set that harmed an earlier value would
        // show as well.
        CIniText back;
        back.Parse(ini.ToBytes());
        for (const auto& [key, value] : written)
            EXPECT_EQ(FindValue(back, "Written", key.c_str()).Bytes(), value) << "round " << round;
    }
}
