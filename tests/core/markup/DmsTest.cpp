#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Dms.h"
#include "core/Cmplx.h"

namespace {

const double kDeg = kPi / 180.0;

TEST(DmsParts, RoundsAndCarriesTheLastPart)
{
    struct Case {
        double angle;
        int n;
        bool negative;
        std::vector<int> parts;
    } const cases[] = {
        {kPi / 2, 3, false, {90, 0, 0}},
        {1.0, 3, false, {57, 17, 45}},   // 44.806 seconds round up
        {1.0, 2, false, {57, 18}},       // 17.746 minutes round up
        {1.0, 1, false, {57}},
        {1.0, 4, false, {57, 17, 44, 80}}, // hundredths truncated
        {-kPi / 2, 3, true, {90, 0, 0}},
        // 0.01 second short of a degree: the seconds round to 60 and carry twice.
        {(1.0 - 0.01 / 3600.0) * kDeg, 3, false, {1, 0, 0}},
        {(1.0 - 0.01 / 3600.0) * kDeg, 4, false, {0, 59, 59, 99}},
        {59.5 / 60.0 * kDeg, 2, false, {1, 0}},
        {12.5 * kDeg, 4, false, {12, 30, 0, 0}},
        {12.5 * kDeg, 7, false, {12, 30, 0, 0}},
        {0.0, 3, false, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> parts(c.parts.size(), -1);
        EXPECT_EQ(DmsParts(c.angle, parts.data(), c.n), c.negative) << c.angle << " n=" << c.n;
        EXPECT_EQ(parts, c.parts) << c.angle << " n=" << c.n;
    }
}

TEST(DmsParts, WritesNoMoreThanFourParts)
{
    int parts[6] = {-1, -1, -1, -1, -1, -1};
    DmsParts(1.0, parts, 6);
    EXPECT_EQ(parts[4], -1);
    EXPECT_EQ(parts[5], -1);
    int one[1] = {-1};
    DmsParts(1.0, one, 0); // a count below 1 counts as 1
    EXPECT_EQ(one[0], 57);
}

TEST(DmsText, FormatsTheParts)
{
    struct Case {
        double angle;
        int n;
        const char* text;
    } const cases[] = {
        {-kPi / 2, 3, "-90:00:00"},
        {1.0, 2, "57:18"},
        {1.0, 3, "57:17:45"},
        {12.5 * kDeg, 1, "13"},
        {12.5 * kDeg, 4, "12:30:00.00"},
        {12.5 * kDeg, 5, "12:30:00:00"},
        {12.5 * kDeg, 9, "12:30:00:00"},
        {(1.0 - 0.01 / 3600.0) * kDeg, 3, "1:00:00"},
        {(10.0 + 5.0 / 60 + 7.0 / 3600) * kDeg, 3, "10:05:07"},
        {1.0, 0, "57"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDms(c.angle, c.n).ToUtf8(), c.text) << c.angle << " n=" << c.n;
}

TEST(DmsText, RadiansWithTheirSexagesimalForm)
{
    struct Case {
        double angle;
        int decimals;
        const char* text;
    } const cases[] = {
        {kPi / 2, 3, "1.571 (90:00:00)"},
        {-kPi / 2, 3, "-1.571 (-90:00:00)"},
        // No decimals: the degrees alone, rounded.
        {kPi / 2, 0, "2 (90)"},
        {12.5 * kDeg, 0, "0 (13)"},
        {1.0, 1, "1.0 (57)"},
        {1.0, 2, "1.00 (57:18)"},
        {12.5 * kDeg, 4, "0.2182 (12:30:00:00)"},
        // Five or more decimals show the four parts there are.
        {12.5 * kDeg, 5, "0.21817 (12:30:00:00)"},
        {12.5 * kDeg, 8, "0.21816616 (12:30:00:00)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAngleWithDms(c.angle, c.decimals).ToUtf8(), c.text) << c.angle << " d=" << c.decimals;
}

TEST(DmsRecord, ConvertsToRadiansKeepingTheSign)
{
    struct Case {
        DegMinSec in;
        double degrees;
        int storedDegrees;
    } const cases[] = {
        {{-10, 30, 0.0}, -10.5, 10},
        {{10, 30, 0.0}, 10.5, 10},
        {{0, 0, 36.0}, 0.01, 0},
        {{-1, 0, 1.8}, -1.0005, 1},
    };
    for (const auto& c : cases) {
        DegMinSec record = c.in;
        double out = 0;
        DmsToRadians(record, out);
        EXPECT_NEAR(out, c.degrees * kDeg, 1e-15);
        EXPECT_EQ(record.degrees, c.storedDegrees);
    }
}

// The language stand-in: a fixed table of texts and their values.
bool FakeEvaluate(const CString& text, CVec<CVnt>& out)
{
    static const std::map<std::string, std::vector<CVnt>> values = {
        {"45:30:10.5", {CVnt(45), CVnt(30), CVnt(10.5)}},
        {"-12:15", {CVnt(-12), CVnt(15)}},
        {"7.9", {CVnt(7.9)}},
        {"10:75", {CVnt(10), CVnt(75)}},
        {"10:0:60", {CVnt(10), CVnt(0), CVnt(60.0)}},
        {"10:-1", {CVnt(10), CVnt(-1)}},
        {"1e300", {CVnt(1e300)}},
        {"2* pi :30", {CVnt(6), CVnt(30)}},
    };
    const auto it = values.find(text.ToUtf8());
    if (it == values.end())
        return false;
    for (const CVnt& v : it->second)
        out.Add(v);
    return true;
}

class DmsParseTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        SetDmsExpressionEvaluator(FakeEvaluate);
    }
    void TearDown() override { SetDmsExpressionEvaluator(nullptr); }
};

TEST_F(DmsParseTest, ReadsTheEvaluatedParts)
{
    struct Case {
        const char* text;
        int degrees;
        int minutes;
        double seconds;
    } const cases[] = {
        {"45:30:10.5", 45, 30, 10.5},
        {"-12:15", -12, 15, 0.0},
        {"7.9", 7, 0, 0.0},
    };
    for (const auto& c : cases) {
        DegMinSec record;
        ASSERT_TRUE(record.Parse(CString(c.text))) << c.text;
        EXPECT_EQ(record.degrees, c.degrees) << c.text;
        EXPECT_EQ(record.minutes, c.minutes) << c.text;
        EXPECT_EQ(record.seconds, c.seconds) << c.text;
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(DmsParseTest, ReportsTextsThatFail)
{
    struct Case {
        const char* text;
        UINT message; // the string-table text shown
    } const cases[] = {
        {"not an expression", 1075},
        {"10:75", 1083},
        {"10:0:60", 1083},
        {"10:-1", 1083},
        {"1e300", 1083},
    };
    for (const auto& c : cases) {
        kvltest::Messages().Clear();
        DegMinSec record;
        EXPECT_FALSE(record.Parse(CString(c.text))) << c.text;
        const auto& messages = kvltest::Messages().messages;
        ASSERT_EQ(messages.size(), 1u) << c.text;
        EXPECT_EQ(messages[0].style & MB_ICONMASK, MB_ICONEXCLAMATION) << c.text;
        const CString expected = c.message == 1075 ? LoadResString(1075) : [&] {
            CString t;
            t.Format(LoadResString(1083), c.text);
            return t;
        }();
        EXPECT_EQ(messages[0].text, expected) << c.text;
    }
}

TEST_F(DmsParseTest, ReadsPiAsTheLanguagesName)
{
    DegMinSec record;
    ASSERT_TRUE(record.Parse("2*π:30"));
    EXPECT_EQ(record.degrees, 6);
    EXPECT_EQ(record.minutes, 30);
}

TEST_F(DmsParseTest, TheLanguageEvaluatesByDefault)
{
    SetDmsExpressionEvaluator(nullptr);
    DegMinSec record;
    ASSERT_TRUE(record.Parse(CString("40 + 5:60/2:10.5")));
    EXPECT_EQ(record.degrees, 45);
    EXPECT_EQ(record.minutes, 30);
    EXPECT_EQ(record.seconds, 10.5);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

} // namespace
