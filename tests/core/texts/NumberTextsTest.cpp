#include <cstdio>
#include <ctime>

#include <gtest/gtest.h>

#include "TextsTestSupport.h"
#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "core/Tolerance.h"

namespace {

TEST(NumberTexts, FormatsNumbersAndPointsWithTheGivenDecimals)
{
    struct Case {
        double x;
        double y;
        int decimals;
        const char* point;
        const char* real;
    } const cases[] = {
        {1.23456, -2.5, 2, "1.23, -2.50", " 1.23"},
        {0.5, 1.5, 0, "0, 2", " 0"}, // round half to even, as printf does
        {-0.0004, 3.0, 3, "-0.000, 3.000", " -0.000"},
        {12345.678, 0.1, 1, "12345.7, 0.1", " 12345.7"},
    };
    for (const auto& c : cases) {
        CString point;
        FormatPointCoords(Ccmplx(c.x, c.y), point, c.decimals);
        EXPECT_EQ(point, CString(c.point));
        CString real;
        FormatReal(c.x, real, c.decimals);
        EXPECT_EQ(real, CString(c.real));
    }
    CString cell;
    FormatIntCell(-42, cell);
    EXPECT_EQ(cell, CString(" -42  "));
}

TEST(NumberTexts, TypeAndValueTextByValueType)
{
    struct Case {
        CVnt value;
        const char* type;
        const char* text;
    } const cases[] = {
        {CVnt(7), "int", " 7  "},
        {CVnt(2.0 / 3.0), "double", " 0.666667"},
        {CVnt(Ccmplx(1.0, -0.25)), "point", " (1.0000000000, -0.2500000000)"},
    };
    for (const auto& c : cases) {
        CString out[2];
        TypeAndValueText(c.value, out);
        EXPECT_EQ(out[0], CString(c.type));
        EXPECT_EQ(out[1], CString(c.text));
    }

    CString object[2];
    TypeAndValueText(CVnt::MakeObject(nullptr), object);
    EXPECT_EQ(object[0], CString("shape"));
    EXPECT_EQ(object[1], CString(" 0"));

    // Other types leave both texts as they were.
    const CVnt others[] = {CVnt(), CVnt(CString("text")), CVnt::MakeRational(1, 3), CVnt::MakeKind(kCircle)};
    for (const CVnt& v : others) {
        CString out[2] = {CString("a"), CString("b")};
        TypeAndValueText(v, out);
        EXPECT_EQ(out[0], CString("a"));
        EXPECT_EQ(out[1], CString("b"));
    }
}

class UnitTextTest : public ::testing::Test {
protected:
    void TearDown() override { s_unitFactor = m_saved; }

    static CString Unit(int kind, bool degrees)
    {
        CString out("junk");
        GetUnitText(out, kind, degrees);
        return out;
    }

private:
    double m_saved = s_unitFactor;
};

TEST_F(UnitTextTest, LengthsAndAreasUseTheSheetUnit)
{
    const std::string inches = " \xE9\xED\xF4\xF3\xE5\xF2";  // " ιντσες"
    const std::string centimetres = " \xE5\xEA\xE1\xF4.";    // " εκατ."
    struct Case {
        double factor;
        const std::string& unit;
    } const sheets[] = {{1.0, inches}, {2.53, inches}, {2.54, centimetres}, {3.0, centimetres}};
    for (const auto& sheet : sheets) {
        s_unitFactor = sheet.factor;
        for (int kind : {kLength, kPerimeter, kPointDistance})
            EXPECT_EQ(kvltest::Bytes(Unit(kind, true)), sheet.unit) << sheet.factor << " kind " << kind;
        EXPECT_EQ(kvltest::Bytes(Unit(kArea, false)), sheet.unit + "\xB2") << sheet.factor;
    }
}

TEST_F(UnitTextTest, AnglesAreInDegreesOrRadians)
{
    for (int kind : {kAngleLabel, kAngleLabelBig, kAngle2Lines}) {
        EXPECT_EQ(kvltest::Bytes(Unit(kind, true)), " \xCC\xEF\xDF\xF1\xE5\xF2") << kind; // " Μοίρες"
        EXPECT_EQ(kvltest::Bytes(Unit(kind, false)), " \xE1\xEA\xF4") << kind;            // " ακτ"
    }
}

TEST_F(UnitTextTest, OtherKindsHaveNoUnit)
{
    for (int kind : {kPoint, kCircle, kNoKind, -5, 99999})
        EXPECT_TRUE(Unit(kind, true).IsEmpty()) << kind;
}

TEST(NumberTexts, TimeStampIsTheCurrentLocalTime)
{
    const std::time_t before = std::time(nullptr);
    CString s("file");
    AppendTimeStamp(s);
    const std::time_t after = std::time(nullptr);

    std::tm stamp{};
    char rest = 0;
    ASSERT_EQ(std::sscanf(s.GetString(), "file_%d_%d_%d_%d_%d_%d%c", &stamp.tm_mday, &stamp.tm_mon,
                          &stamp.tm_year, &stamp.tm_hour, &stamp.tm_min, &stamp.tm_sec, &rest),
              6)
        << s.GetString();
    stamp.tm_mon -= 1;
    stamp.tm_year -= 1900;
    stamp.tm_isdst = -1;
    const std::time_t when = std::mktime(&stamp);
    EXPECT_GE(when, before - 1);
    EXPECT_LE(when, after + 1);
}

} // namespace
