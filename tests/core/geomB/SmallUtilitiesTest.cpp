// Small utilities: colours, number texts, rounding, random values, look-ups,
// list-box dumps, the parallel test of triples and the rotation transform.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GeomAssert.h"
#include "core/SmallUtilities.h"
#include "core/CmplxPointArrays.h"
#include "platform/Random.h"
#include "platform/RecordingDC.h"
#include "platform/StringIds.h"

namespace {

// The list-box interface the dumps use.
struct FakeListBox {
    struct Row {
        std::string text;
        long data = -1;
    };
    std::vector<Row> rows;
    int AddString(const CString& s)
    {
        rows.push_back({std::string(static_cast<const char*>(s)), -1});
        return static_cast<int>(rows.size()) - 1;
    }
    void SetItemData(int index, long data) { rows[static_cast<size_t>(index)].data = data; }
};

TEST(Colours, ComponentsAndHexParts)
{
    const COLORREF c = RGB(86, 52, 18) | 0xAB000000u;
    EXPECT_EQ(GetRed(c), 86);
    EXPECT_EQ(GetGreen(c), 52);
    EXPECT_EQ(GetBlue(c), 18);

    struct {
        int index, value;
        COLORREF expected;
    } const cases[] = {
        {1, 511, RGB(86, 255, 18)}, {0, 7, RGB(7, 52, 18)}, {2, 256 + 9, RGB(86, 52, 9)}, {5, 1, RGB(86, 52, 18)},
    };
    for (const auto& t : cases) {
        COLORREF colour = c;
        SetColorComponent(&colour, t.index, t.value);
        EXPECT_EQ(colour, t.expected) << t.index;
    }

    struct {
        const char* text;
        int rgb[3];
    } const hex[] = {
        {"FF8000", {255, 128, 0}}, {"0A1B2C", {10, 27, 44}}, {"ff8000", {255, 128, 0}}, {"FF8000EE", {255, 128, 0}},
        {"F", {240, 0, 0}},        {"", {0, 0, 0}},
    };
    for (const auto& t : hex) {
        int out[3] = {-1, -1, -1};
        ParseHexColorParts(t.text, out);
        EXPECT_EQ(out[0], t.rgb[0]) << t.text;
        EXPECT_EQ(out[1], t.rgb[1]) << t.text;
        EXPECT_EQ(out[2], t.rgb[2]) << t.text;
    }
}

TEST(NumberTexts, FormatAndParse)
{
    CString out;
    FormatFixed(3.14159, out, 2);
    EXPECT_EQ(out, "3.14");
    FormatFixed(-2.5, out, 0);
    EXPECT_EQ(out, "-2");

    struct {
        const char* text;
        bool read;
        double value;
    } const doubles[] = {
        {"2.5", true, 2.5}, {"  -1e3 rest", true, -1000}, {"abc", false, 7}, {"", false, 7}, {".5x", true, 0.5},
    };
    for (const auto& t : doubles) {
        double v = 7;
        EXPECT_EQ(ParseDouble(t.text, v), t.read) << t.text;
        EXPECT_EQ(v, t.value) << t.text;
    }

    struct {
        const char* text;
        int value;
    } const ints[] = {{"42", 42}, {"  -17abc", -17}, {"x9", 0}, {"", 0}, {"99999999999", 2147483647}};
    for (const auto& t : ints) {
        int v = 5;
        EXPECT_EQ(ParseInt(t.text, v), t.value) << t.text;
        EXPECT_EQ(v, t.value) << t.text;
    }
}

TEST(RoundScaled, HalfAwayFromZeroByTheFirstDecimal)
{
    struct {
        int n;
        double f;
        int expected;
    } const cases[] = {
        {3, 0.5, 2}, {-3, 0.5, -2}, {3, 0.45, 1}, {5, 0.5, 3}, {-5, 0.5, -3}, {7, 1.0, 7},
        {4, 0.24, 1}, {10, 0.149, 1}, {10, 0.15, 2}, {0, 3.7, 0}, {1, 1e12, 2147483647},
    };
    for (const auto& t : cases)
        EXPECT_EQ(RoundScaled(t.n, t.f), t.expected) << t.n << " x " << t.f;
}

TEST(RandomValues, RangeAndIdentifiers)
{
    KvlSrand(12345);
    for (int i = 0; i < 200; ++i) {
        double v = -1;
        RandomInRange(2, 5, v);
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 5);
    }
    CString id("x_");
    AppendRandomId(3, 2, id);
    ASSERT_EQ(id.GetLength(), 7);
    EXPECT_EQ(std::string(static_cast<const char*>(id)).substr(0, 2), "x_");
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(id[i] >= 'a' && id[i] <= 'z') << id[i];
    for (int i = 5; i < 7; ++i)
        EXPECT_TRUE(id[i] >= '0' && id[i] <= '9') << id[i];

    // The same start gives the same sequence.
    KvlSrand(99);
    CString a, b;
    AppendRandomId(4, 4, a);
    KvlSrand(99);
    AppendRandomId(4, 4, b);
    EXPECT_EQ(a, b);
}

// The keys a test holds down.
std::vector<int> s_heldKeys;
bool IsHeldInTest(int virtualKey)
{
    for (int k : s_heldKeys)
        if (k == virtualKey)
            return true;
    return false;
}

constexpr int kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF7 = 118, kF9 = 120, kF10 = 121;
constexpr int kCtrl = 17, kShift = 16;

TEST(HeldKeys, ScaleStepByKeys)
{
    struct {
        std::vector<int> keys;
        double factor;
    } const cases[] = {
        {{}, 1},
        {{kF2}, 0.001},
        {{kF3}, 0.0001},
        {{kF4}, 0.00001},
        {{kF5}, 0.000001},
        {{kF2, kF3}, 0.001}, // the first row that holds
        {{kF2, kCtrl}, 10},
        {{kF3, kCtrl}, 100},
        {{kF5, kCtrl}, 1000},
        {{kF7, kCtrl}, 10000},
        {{kF4, kCtrl}, 0.01}, // F4 has no Ctrl row
        {{kCtrl}, 0.01},
        {{kShift}, 0.1},
        {{kCtrl, kShift}, 1},
        {{kF2, kShift}, 0.001},
        {{kF7}, 1},
    };
    for (const auto& t : cases) {
        s_heldKeys = t.keys;
        double step = 2;
        ScaleStepByKeys(step, IsHeldInTest);
        EXPECT_DOUBLE_EQ(step, 2 * t.factor) << ::testing::PrintToString(t.keys);
    }
    s_heldKeys.clear();
}

TEST(HeldKeys, ChooseByFunctionKey)
{
    struct {
        std::vector<int> keys;
        int expected;
    } const cases[] = {{{}, 7}, {{kF2}, 8}, {{kF3}, 9}, {{kF2, kF3}, 9}, {{kF4}, 7}};
    for (const auto& t : cases) {
        s_heldKeys = t.keys;
        int out = -1;
        EXPECT_EQ(ChooseIntByFunctionKey(IsHeldInTest, out, 3, 7, 8, 9), 2);
        EXPECT_EQ(out, t.expected) << ::testing::PrintToString(t.keys);
    }

    s_heldKeys = {kF2};
    int out = -1;
    EXPECT_EQ(ChooseIntByFunctionKey(IsHeldInTest, out, 1, 5), 0);
    EXPECT_EQ(out, 5);
    out = -1;
    EXPECT_EQ(ChooseIntByFunctionKey(IsHeldInTest, out, 0), 0);
    EXPECT_EQ(out, -1);

    s_heldKeys = {kF3};
    CVnt chosen;
    EXPECT_EQ(ChooseVntByFunctionKey(IsHeldInTest, chosen, 3, CVnt(1), CVnt(2.5), CVnt(Ccmplx(1, 2))), 2);
    EXPECT_EQ(chosen.GetType(), vntPoint);
    EXPECT_EQ(chosen.GetPoint(), Ccmplx(1, 2));

    struct {
        std::vector<int> keys;
        int expected;
    } const counts[] = {{{}, 6}, {{kF2}, 2}, {{kF9}, 9}, {{kF10}, 10}, {{kF2, kF10}, 10}, {{kCtrl}, 6}};
    for (const auto& t : counts) {
        s_heldKeys = t.keys;
        int count = -1;
        PickCountByFunctionKey(IsHeldInTest, count, 6);
        EXPECT_EQ(count, t.expected) << ::testing::PrintToString(t.keys);
    }
    s_heldKeys.clear();
}

int KindRoutine() { return 1; }

TEST(Lookups, ZeroWhenTheKeyIsAbsent)
{
    using Routine = int (*)();
    const std::map<int, Routine> byId = {{251, &KindRoutine}};
    EXPECT_EQ(LookupById(byId, 251), &KindRoutine);
    EXPECT_EQ(LookupById(byId, 252), nullptr);

    int a = 0, b = 0;
    const std::map<const void*, void*> byPointer = {{&a, &b}};
    EXPECT_EQ(LookupByPointer(byPointer, &a), &b);
    EXPECT_EQ(LookupByPointer(byPointer, &b), nullptr);
}

TEST(AreTriplesParallel, CrossProductAgainstTheTolerance)
{
    struct {
        double u[3], v[3];
        bool parallel;
    } const cases[] = {
        {{1, 2, 3}, {2, 4, 6}, true},
        {{1, 2, 3}, {-0.5, -1, -1.5}, true},
        {{1, 0, 0}, {0, 1, 0}, false},
        {{1, 2, 3}, {1, 2, 3 + 2e-7}, true},  // |cross| sums to 6e-7
        {{1, 2, 3}, {1, 2, 3 + 4e-7}, false}, // 1.2e-6: the sum is not normalised
        {{0, 0, 0}, {5, 6, 7}, true},
    };
    for (const auto& t : cases)
        EXPECT_EQ(AreTriplesParallel(t.u, t.v), t.parallel);
}

TEST(WorldTransforms, RotationAboutADevicePointAndReset)
{
    CRecordingDC dc;
    const double quarter = 3.141592653589793 / 2;
    EXPECT_EQ(SetRotationTransform(&dc, Ccmplx(100, 50), quarter), GM_COMPATIBLE);
    EXPECT_EQ(dc.GetGraphicsMode(), GM_ADVANCED);
    XFORM xf;
    ASSERT_TRUE(dc.GetWorldTransform(&xf));
    EXPECT_NEAR(xf.eM11, 0, 1e-6);
    EXPECT_NEAR(xf.eM12, 1, 1e-6);
    EXPECT_NEAR(xf.eM21, -1, 1e-6);
    EXPECT_NEAR(xf.eM22, 0, 1e-6);
    EXPECT_NEAR(xf.eDx, 150, 1e-4);
    EXPECT_NEAR(xf.eDy, -50, 1e-4);
    // The centre stays where it is.
    CPoint centre(100, 50);
    dc.LPtoDP(&centre);
    EXPECT_EQ(centre, CPoint(100, 50));

    EXPECT_EQ(ResetWorldTransform(&dc, GM_COMPATIBLE), GM_ADVANCED);
    EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
    ASSERT_TRUE(dc.GetWorldTransform(&xf));
    EXPECT_EQ(xf.eM11, 1);
    EXPECT_EQ(xf.eM12, 0);
    EXPECT_EQ(xf.eDx, 0);
}

TEST(ListDumps, PointsIndexListsAndTypedValues)
{
    FakeListBox list;
    CVec<Ccmplx> points;
    points.Add(Ccmplx(1, -2.5));
    points.Add(Ccmplx(0.12345, 7));
    ListPoints(list, points);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].text, " 0 - (1.000, -2.500)");
    EXPECT_EQ(list.rows[1].text, " 1 - (0.123, 7.000)");

    struct Collinear {
        double a = 0, b = 0, c = 0;
        CVec<int> points;
    };
    CVec<Collinear> sets;
    Collinear first, second;
    first.points.Add(3);
    first.points.Add(5);
    first.points.Add(11);
    sets.Add(first);
    sets.Add(second);
    list.rows.clear();
    ListIndexLists(list, sets, [](const Collinear& s) -> const CVec<int>& { return s.points; });
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].text, " 0 ->  (  3 , 5 , 11 )");
    EXPECT_EQ(list.rows[1].text, " 1 ->  ()");

    CVec<CVnt> values;
    values.Add(CVnt(7));
    values.Add(CVnt(2.5));
    list.rows.clear();
    ListValuesWithTypes(list, values);
    ASSERT_EQ(list.rows.size(), 2u);
    CString type, text;
    values[1].ToTypedText(type, text, 4);
    EXPECT_EQ(list.rows[1].text, std::string(static_cast<const char*>(ListRowStringText(type, ':', text))));
    EXPECT_EQ(list.rows[0].text.rfind("int :", 0), 0u) << list.rows[0].text;
}

TEST(AddPointListRows, TwoRowsAPoint)
{
    FakeListBox list;
    const Ccmplx pts[4] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(AddPointListRows(list, pts, 1, 2), 4);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[0].data, 0);
    EXPECT_EQ(list.rows[1].data, 1);
    EXPECT_EQ(list.rows[2].data, 0);
    EXPECT_EQ(list.rows[3].data, 1);
    EXPECT_NE(list.rows[0].text.find("1.000000"), std::string::npos) << list.rows[0].text;
    EXPECT_NE(list.rows[3].text.find("4.000000"), std::string::npos) << list.rows[3].text;

    list.rows.clear();
    EXPECT_EQ(AddPointListRows(list, pts, 0, 0), 0);
    EXPECT_TRUE(list.rows.empty());
}

TEST(AddPointListRows, LabelsFromTheStringTable)
{
    if (LoadResString(kPointRowLabelText).IsEmpty())
        GTEST_SKIP() << "string 760 is not in the string table yet";
    FakeListBox list;
    const Ccmplx pts[2] = {{0, 0}, {1.5, -2}};
    AddPointListRows(list, pts, 1, 1);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].text, "pnt-1 x =  1.500000");
    EXPECT_EQ(list.rows[1].text, "pnt-1 y =  -2.000000");
}

} // namespace
