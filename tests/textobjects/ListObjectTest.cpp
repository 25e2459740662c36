// The list object: its record by file version, its values and their texts,
// typed and stepped values, captions of measurements and the arithmetic of
// lists, in a drawing with a real view.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TextViewFixture.h"
#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "core/Tolerance.h"
#include "document/DocumentFiles.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "platform/QtDC.h"
#include "objects/ActiveResolution.h"
#include <QImage>
#include <QTest>
#include "support/ArchiveBytes.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "view/VirtualKeys.h"

namespace {

using texttest::TextViewTest;

std::set<int> s_listHeldKeys;
bool ListHeldKey(int key) { return s_listHeldKeys.count(key) != 0; }

class ListObjectTest : public TextViewTest {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        s_listHeldKeys.clear();
        SetKeyStateSource(&ListHeldKey);
        m_savedStep = CMyList::s_intStep;
    }
    void TearDown() override
    {
        CMyList::s_intStep = m_savedStep;
        // The views' own answer, as the program binds it.
        SetKeyStateSource(&IsKeyHeldInViews);
        TextViewTest::TearDown();
    }
    CMyList* AddList(int listKind, int valueKind, const CVnt& value, const Ccmplx& at = {-4, 3})
    {
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->AddToDocument();
        list->m_b = at + Ccmplx(4, -1);
        list->m_listKind = listKind;
        list->m_valueKind = valueKind;
        list->SetValueFromVnt(value, 0);
        return list;
    }
    std::vector<BYTE> Record(CMyList* list)
    {
        return kvltest::Store([&](CArchive& ar) { list->Serialize(ar); }, m_doc.get());
    }
    void Load(std::vector<BYTE> bytes, CMyList& into, int version)
    {
        ReadVersionScope scope(*m_doc, version);
        CArchive ar(bytes, CArchive::load);
        ar.m_pDocument = m_doc.get();
        into.Serialize(ar);
    }
    int m_savedStep = 1;
};

TEST_F(ListObjectTest, TheRecordRoundTripsAndReadsTheOlderFormWithItsExtraInteger)
{
    CMyList* list = AddList(kConstant, kReal, CVnt(2.5));
    list->m_title = "τίτλος";
    list->m_unit = " εκατ.";
    list->m_dms = 1;
    list->m_factor = 1.5;
    list->m_anchor = Ccmplx(7.25, -3.5);
    list->m_precision = 7;
    list->m_dmsParts = 3;
    list->m_positiveAngles = 1;
    const std::vector<BYTE> bytes = Record(list);

    CMyList back;
    Load(bytes, back, 14);
    EXPECT_EQ(back.m_title, list->m_title);
    EXPECT_EQ(back.m_unit, list->m_unit);
    EXPECT_EQ(back.m_valueText, list->m_valueText);
    EXPECT_EQ(back.m_listKind, kConstant);
    EXPECT_EQ(back.m_valueKind, kReal);
    EXPECT_EQ(back.m_anchor, list->m_anchor);
    EXPECT_EQ(back.m_precision, 7);
    EXPECT_EQ(back.m_dmsParts, 3);
    EXPECT_EQ(back.m_positiveAngles, 1);
    ASSERT_EQ(back.m_values.GetCount(), 1);
    EXPECT_EQ(back.m_values[0].GetReal(), 2.5);
    EXPECT_EQ(Record(&back), bytes);

    // The older form: no precisions at the end (9 bytes), one int32 before
    // the values (a count and one real value: 16 bytes).
    std::vector<BYTE> old(bytes.begin(), bytes.end() - 9);
    const BYTE extra[4] = {0x11, 0x22, 0x33, 0x44};
    old.insert(old.end() - 16, extra, extra + 4);
    CMyList older;
    Load(old, older, 9);
    EXPECT_EQ(older.m_precision, CTextObj::s_labelPrecision % 16);
    EXPECT_EQ(older.m_dmsParts, CTextObj::s_anglePrecision % 5);
    ASSERT_EQ(older.m_values.GetCount(), 1);
    EXPECT_EQ(older.m_values[0].GetReal(), 2.5);
    EXPECT_EQ(older.m_anchor, list->m_anchor);
}

// A damaged record's decimals and sexagesimal parts are held to what the list
// can show, so its value texts stay a number's length.
TEST_F(ListObjectTest, StoredPrecisionsBeyondTheDisplayLoadHeldToIt)
{
    CMyList* list = AddList(kConstant, kReal, CVnt(2.5));
    const std::vector<BYTE> bytes = Record(list);
    // The last nine bytes: the decimals, the parts and the angle-sign byte.
    const struct {
        int precision;
        int dmsParts;
        int expectedPrecision;
        int expectedParts;
    } cases[] = {
        {2147483632, 2147483647, 15, 4},
        {-2147483647 - 1, -1, 0, 0},
        {16, 5, 15, 4},
        {15, 4, 15, 4},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.precision);
        std::vector<BYTE> damaged(bytes.begin(), bytes.end() - 9);
        kvltest::AppendInt(damaged, c.precision);
        kvltest::AppendInt(damaged, c.dmsParts);
        damaged.push_back(0);
        CMyList back;
        Load(damaged, back, 14);
        EXPECT_EQ(back.m_precision, c.expectedPrecision);
        EXPECT_EQ(back.m_dmsParts, c.expectedParts);
        back.SetValueText(2.5);
        EXPECT_LE(back.m_valueText.GetLength(), 20);
        back.StepPrecision(1, 0);
        EXPECT_GE(back.m_precision, 0);
        EXPECT_LT(back.m_precision, CMyList::kPrecisionCount);
    }
    CMyList set;
    set.SetPrecision(99);
    set.SetDmsParts(-3);
    EXPECT_EQ(set.m_precision, 15);
    EXPECT_EQ(set.m_dmsParts, 0);
}

TEST_F(ListObjectTest, AnUnknownKindLoadsAsMinusOneAndADamagedRecordChangesNothing)
{
    CMyList* list = AddList(kConstant, kInteger, CVnt(4));
    list->m_valueKind = 987654;
    const std::vector<BYTE> bytes = Record(list);
    CMyList back;
    Load(bytes, back, 14);
    EXPECT_EQ(back.m_valueKind, -1);
    EXPECT_EQ(back.m_listKind, kConstant);

    // Cut anywhere inside the list's own part: an archive error, and the
    // list fields of the object reading it stay as they were.
    const std::vector<BYTE> textPart = kvltest::Store([&](CArchive& ar) { list->CTextObj::Serialize(ar); }, m_doc.get());
    for (size_t cut = textPart.size(); cut < bytes.size(); cut += 3) {
        SCOPED_TRACE(cut);
        CMyList target;
        target.m_valueText = "keep";
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(Load(part, target, 14), CArchiveException);
        EXPECT_EQ(target.m_valueText, CString("keep"));
        EXPECT_TRUE(target.m_values.IsEmpty());
    }
    // A value count far beyond what remains is refused before anything is read.
    std::vector<BYTE> huge = bytes;
    const size_t countAt = huge.size() - 9 - (4 + 4 + 4);
    huge[countAt + 3] = 0x40;
    CMyList target;
    EXPECT_THROW(Load(huge, target, 14), CArchiveException);
    EXPECT_TRUE(target.m_values.IsEmpty());
}

TEST_F(ListObjectTest, TypedConstantsAreNumbersOrDegrees)
{
    kvltest::Messages().Clear();
    CString degrees = "30:";
    CMyList* angle = CreateConstantFromText(CString(), degrees, Ccmplx(1, 1));
    ASSERT_NE(angle, nullptr);
    EXPECT_TRUE(m_doc->ContainsObject(angle));
    EXPECT_EQ(angle->m_listKind, kConstant);
    EXPECT_EQ(angle->m_valueKind, kReal);
    EXPECT_EQ(angle->m_values[0].GetType(), vntDouble);
    EXPECT_NEAR(angle->m_values[0].GetReal(), kPi / 6, 1e-12);
    EXPECT_EQ(angle->m_dms, 1);
    EXPECT_EQ(angle->m_unit, CString(" Μοίρες"));

    CString whole = "12";
    CMyList* integer = CreateConstantFromText(CString("n = "), whole, Ccmplx(1, 3));
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(integer->m_valueKind, kInteger);
    EXPECT_EQ(integer->m_values[0].GetInt(), 12);
    EXPECT_EQ(integer->m_valueText, CString(" 12  "));
    EXPECT_EQ(integer->m_text, CString("n = "));
    EXPECT_TRUE(kvltest::Messages().beeps.empty());

    const int before = m_doc->m_objects.GetCount();
    for (const char* bad : {"12a", "", "1e", "- "}) {
        SCOPED_TRACE(bad);
        kvltest::Messages().Clear();
        CString text = bad;
        EXPECT_EQ(CreateConstantFromText(CString(), text, Ccmplx(0, 0)), nullptr);
        EXPECT_EQ(kvltest::Messages().beeps.size(), 1u);
    }
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
}

TEST_F(ListObjectTest, AFreeTextNameEqualsNumberBecomesAConstantInItsPlace)
{
    CTextObj* text = AddText(CString("a = 3"), {-6, 5}, {-2, 4});
    CMyList* list = ConvertTextToConstant(text);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(m_doc->ContainsObject(text));
    EXPECT_EQ(list->m_text, CString("a = "));
    EXPECT_EQ(list->m_values[0].GetInt(), 3);
    EXPECT_NE(list->m_selected, 0);
    // Not a number: the text stays.
    CTextObj* words = AddText(CString("a = b"), {-6, 2}, {-2, 1});
    EXPECT_EQ(ConvertTextToConstant(words), nullptr);
    EXPECT_TRUE(m_doc->ContainsObject(words));
}

TEST_F(ListObjectTest, StepsFollowTheValueKindAndTheHeldKeys)
{
    struct StepCase {
        const char* name;
        std::set<int> held;
        int setting;
        int dir;
        int expected;
    };
    const StepCase cases[] = {
        {"plain", {}, 1, 1, 11},
        {"Ctrl", {kVirtualKeyControl}, 1, 1, 15},
        {"Ctrl down", {kVirtualKeyControl}, 1, -1, 5},
        {"Shift", {kVirtualKeyShift}, 1, 1, 12},
        {"F5", {116}, 1, 1, 10010},
        {"F5 down", {116}, 1, -1, -9990},
        {"the setting", {}, 3, 1, 13},
        {"the setting down", {}, 3, -1, 7},
        // A step beyond every integer (a large setting times 10000) leaves
        // the value as it is, as a sum beyond them does.
        {"a step beyond the integers", {116}, 300000, 1, 10},
        {"a large step within them", {115}, 300000, -1, 10 - 300000000},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMyList* list = AddList(kConstant, kInteger, CVnt(10));
        CMyList::s_intStep = c.setting;
        s_listHeldKeys = c.held;
        CRect dirty;
        list->StepValue(&dirty, c.dir);
        EXPECT_EQ(list->m_values[0].GetType(), vntInt);
        EXPECT_EQ(list->m_values[0].GetInt(), c.expected);
        CString text;
        text.Format(" %d  ", c.expected);
        EXPECT_EQ(list->m_valueText, text);
    }
    s_listHeldKeys.clear();

    // One second of arc with three sexagesimal parts, one minute with two.
    CMyList* angle = AddList(kConstant, kReal, CVnt(0.5));
    angle->m_dms = 1;
    angle->m_dmsParts = 3;
    CRect dirty;
    angle->StepValue(&dirty, 1);
    EXPECT_NEAR(angle->m_values[0].GetReal(), 0.5 + kPi / 180 / 3600, 1e-15);
    angle->m_dmsParts = 2;
    angle->StepValue(&dirty, -1);
    EXPECT_NEAR(angle->m_values[0].GetReal(), 0.5 + kPi / 180 / 3600 - kPi / 180 / 60, 1e-15);

    // A real steps by its last decimal.
    CMyList* real = AddList(kConstant, kReal, CVnt(1.0));
    real->m_precision = 2;
    real->StepValue(&dirty, 1);
    EXPECT_NEAR(real->m_values[0].GetReal(), 1.01, 1e-12);
    EXPECT_EQ(real->m_valueText, CString(" 1.01"));
}

TEST_F(ListObjectTest, ABoundedNumberStepsOnlyWithinItsBounds)
{
    // Whole steps, so that the bounds are met exactly.
    CMyList* low = AddList(kConstant, kReal, CVnt(1.0), {-8, 8});
    CMyList* high = AddList(kConstant, kReal, CVnt(3.0), {-8, 6});
    CMyList* bounded = AddList(kConstant, kReal, CVnt(2.0), {-8, 4});
    bounded->m_precision = 0;
    CVec<CVnt> params;
    params.Add(CVnt(0));
    params.Add(CVnt(0));
    ASSERT_NE(JoinScheme(low, bounded, kRangeNumeric, &params), nullptr);
    CScheme* scheme = bounded->m_scheme;
    ASSERT_NE(scheme, nullptr);
    CDepData* rec = scheme->GetRecord(bounded);
    ASSERT_NE(rec, nullptr);
    rec->m_masters.AddTail(high);
    bounded->ClampToMasterRange(rec);
    ASSERT_EQ(bounded->m_values.GetCount(), 3);
    EXPECT_EQ(bounded->m_values[1].GetReal(), 1.0);
    EXPECT_EQ(bounded->m_values[2].GetReal(), 3.0);

    CRect dirty;
    bounded->StepValue(&dirty, 1);
    EXPECT_EQ(bounded->m_values[0].GetReal(), 3.0);
    const CString atTop = bounded->m_valueText;
    bounded->StepValue(&dirty, 1);
    EXPECT_EQ(bounded->m_values[0].GetReal(), 3.0);
    EXPECT_EQ(bounded->m_valueText, atTop);
    bounded->StepValue(&dirty, -1);
    bounded->StepValue(&dirty, -1);
    bounded->StepValue(&dirty, -1);
    EXPECT_EQ(bounded->m_values[0].GetReal(), 1.0);

    // The upper bound moves below the value: the value follows it; crossed
    // bounds change nothing.
    bounded->m_values[0] = CVnt(2.5);
    high->m_values[0] = CVnt(1.5);
    bounded->ClampToMasterRange(rec);
    EXPECT_EQ(bounded->m_values[0].GetReal(), 1.5);
    high->m_values[0] = CVnt(0.5);
    bounded->ClampToMasterRange(rec);
    EXPECT_EQ(bounded->m_values[0].GetReal(), 1.5);
}

TEST_F(ListObjectTest, PrecisionsWrapAndTheDisplaySwitchesToDegrees)
{
    CMyList* list = AddList(kConstant, kReal, CVnt(0.25));
    list->m_precision = 15;
    list->StepPrecision(1, 0);
    EXPECT_EQ(list->m_precision, 0);
    EXPECT_EQ(list->m_valueText, CString(" 0"));
    list->StepPrecision(-1, 0);
    EXPECT_EQ(list->m_precision, 15);
    list->m_dmsParts = 4;
    list->StepAnglePrecision(1);
    EXPECT_EQ(list->m_dmsParts, 0);

    CMyList* integer = AddList(kConstant, kInteger, CVnt(30));
    integer->m_dmsParts = 1;
    integer->ToggleSexagesimal();
    EXPECT_EQ(integer->m_dms, 1);
    EXPECT_EQ(integer->m_valueKind, kReal);
    EXPECT_EQ(integer->m_values[0].GetType(), vntDouble);
    EXPECT_EQ(integer->m_values[0].GetReal(), 30.0);
    EXPECT_EQ(integer->m_unit, CString(" Μοίρες"));
    integer->ToggleSexagesimal();
    EXPECT_EQ(integer->m_dms, 0);
    EXPECT_NE(integer->m_unit, CString(" Μοίρες"));
}

TEST_F(ListObjectTest, TypedValuesKeepTheTypeOfTheValue)
{
    CMyList* integer = AddList(kConstant, kInteger, CVnt(4));
    kvltest::Messages().Clear();
    EXPECT_FALSE(integer->ParseTypedValue(CString("2.5")));
    EXPECT_TRUE(kvltest::Messages().beeps.empty());
    EXPECT_EQ(integer->m_values[0].GetInt(), 4);
    EXPECT_FALSE(integer->ParseTypedValue(CString("3x")));
    EXPECT_EQ(kvltest::Messages().beeps.size(), 1u);
    EXPECT_FALSE(integer->ParseTypedValue(CString("3-")));
    EXPECT_EQ(kvltest::Messages().beeps.size(), 2u);
    EXPECT_TRUE(integer->ParseTypedValue(CString("17")));
    EXPECT_EQ(integer->m_values[0].GetInt(), 17);
    EXPECT_EQ(integer->m_valueText, CString(" 17  "));
    EXPECT_FALSE(integer->ParseTypedValue(CString("99999999999")));
    EXPECT_EQ(integer->m_values[0].GetInt(), 17);

    CMyList* real = AddList(kConstant, kReal, CVnt(1.5));
    real->m_precision = 2;
    EXPECT_FALSE(real->ParseTypedValue(CString("3")));
    EXPECT_TRUE(real->ParseTypedValue(CString("3.25")));
    EXPECT_EQ(real->m_values[0].GetReal(), 3.25);
    EXPECT_EQ(real->m_valueText, CString(" 3.25"));
}

TEST_F(ListObjectTest, SingleValuedListsAnswerTheirValueTablesDoNot)
{
    struct ValueCase {
        int listKind;
        int valueKind;
        CVnt value;
        bool isDouble;
        bool isInt;
    };
    const ValueCase cases[] = {
        {kConstant, kInteger, CVnt(3), true, true},   {kConstant, kReal, CVnt(2.5), true, false},
        {kEvaluation, kReal, CVnt(0.5), true, false}, {kVariable, kLength, CVnt(4.0), true, false},
        {kPercent, kReal, CVnt(1.0), true, false},    {kList, kSide, CVnt(1.0), false, false},
        {kData, kReal, CVnt(1.0), false, false},      {kArc, kAngle, CVnt(1.0), false, false},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.listKind);
        CMyList* list = AddList(c.listKind, c.valueKind, c.value);
        double d = -7;
        int i = -7;
        EXPECT_EQ(GetListDoubleValue(list, &d), c.isDouble);
        EXPECT_EQ(d, c.isDouble ? c.value.GetReal() : -7);
        EXPECT_EQ(GetListIntValue(list, &i), c.isInt);
        EXPECT_EQ(i, c.isInt ? c.value.GetInt() : -7);
    }
}

TEST_F(ListObjectTest, ProgramTextsSetTheValueTextOrTheCaption)
{
    CMyList* list = AddList(kConstant, kReal, CVnt(1.0));
    list->m_text = "c = ";
    list->m_style.m_size = 40;
    list->SetTextFromProgram(CString(">>7.5"));
    EXPECT_EQ(list->m_valueText, CString("7.5"));
    EXPECT_EQ(list->m_text, CString("c = "));
    list->SetTextFromProgram(CString("d = "));
    EXPECT_EQ(list->m_text, CString("d = "));
    EXPECT_EQ(list->m_style.m_size, GetDefaultTextStyle().m_size);

    // ObjectParameters with ">>" and nothing after it keeps the title.
    list->m_title = "τίτλος";
    CVec<CVnt> values;
    const CVnt first(CString(">>")), unit(CString(">> μ"));
    values.Add(first);
    values.Add(unit);
    for (int k : {11, 12, 1})
        values.Add(CVnt(k));
    values.Add(CVnt(2.0));
    values.Add(CVnt(kConstant));
    values.Add(CVnt(kReal));
    values.Add(CVnt(5));
    values.Add(CVnt(1.5));
    values.Add(CVnt(-2.5));
    list->SetParameters(values);
    EXPECT_EQ(list->m_title, CString("τίτλος"));
    EXPECT_EQ(list->m_unit, CString(" μ"));
    EXPECT_EQ(list->m_captionWidth, 11);
    EXPECT_EQ(list->m_dms, 1);
    EXPECT_EQ(list->m_factor, 2.0);
    EXPECT_EQ(list->m_anchor, Ccmplx(1.5, -2.5));
}

TEST_F(ListObjectTest, CoordinateCaptionsComeFromThePointsLabel)
{
    struct CaptionCase {
        const char* label;
        const char* x;
        const char* y;
    };
    const CaptionCase cases[] = {
        {"P(u,v)", " u = ", " v = "},
        {"P", " P<sub>x</sub> = ", " P<sub>y</sub> = "},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.label);
        CMyObj* point = AddPoint({2.5, -1.5});
        ASSERT_NE(CreatePointLabel(&m_view, point, 0, CString(c.label)), nullptr);
        for (int axis = 0; axis < 2; ++axis) {
            CMyList* list = AddList(kVariable, kPointCoordinates, CVnt(1.0));
            list->ComposeCaption(point, axis, point, 0);
            EXPECT_EQ(list->m_text, CString(axis == 0 ? c.x : c.y));
        }
    }
}

TEST_F(ListObjectTest, ArithmeticOfListsKeepsItsValueWhereItCannotCompute)
{
    struct ArithmeticCase {
        const char* name;
        int kind;
        CVnt a;
        CVnt b;
        double expected;
        int type;
    };
    const ArithmeticCase cases[] = {
        {"sum of integers", kAddition, CVnt(2), CVnt(3), 5, vntInt},
        {"difference", kDifference, CVnt(2.5), CVnt(3), -0.5, vntDouble},
        {"product of integers", kProduct, CVnt(4), CVnt(-3), -12, vntInt},
        {"division", kDivision, CVnt(3.0), CVnt(4.0), 0.75, vntDouble},
        {"division by a tiny value keeps the old", kDivision, CVnt(3.0), CVnt(1e-12), 9.0, vntDouble},
        {"division by zero keeps the old", kDivision, CVnt(3), CVnt(0), 9.0, vntDouble},
        {"percent", kPercent, CVnt(50.0), CVnt(30.0), 15, vntDouble},
        {"percent of a zero first value is zero", kPercent, CVnt(0.0), CVnt(30.0), 0, vntDouble},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMyList* a = AddList(kConstant, kReal, c.a, {-8, 8});
        CMyList* b = AddList(kConstant, kReal, c.b, {-8, 6});
        CMyList* result = AddList(c.kind, kReal, CVnt(9.0), {-8, 4});
        CDepData rec;
        rec.m_masters.AddTail(a);
        rec.m_masters.AddTail(b);
        result->UpdateArithmetic(&rec);
        EXPECT_EQ(result->m_values[0].GetType(), c.type);
        EXPECT_NEAR(result->m_values[0].GetReal(), c.expected, 1e-12);
    }
}

// A program's parameter gets a constant captioned "name = " of its value's
// kind, added to the drawing; it is found again by that caption (exactly,
// with case) and kind only.
TEST_F(ListObjectTest, ParameterListsAreMadeAndFoundByNameAndKind)
{
    CMyList* real = CreateParameterList(CString("k"), CVnt(2.5), Ccmplx(1500, -700));
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(m_doc->ContainsObject(real));
    EXPECT_EQ(real->m_listKind, kConstant);
    EXPECT_EQ(real->m_valueKind, kReal);
    EXPECT_EQ(real->m_text, CString("k = "));
    ASSERT_EQ(real->m_values.GetCount(), 1);
    CString text;
    FormatNumberSpaced(2.5, text, real->m_precision);
    EXPECT_EQ(real->m_valueText, text);
    CMyList* whole = CreateParameterList(CString("n"), CVnt(3), Ccmplx(1500, -702));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->m_valueKind, kInteger);
    EXPECT_EQ(whole->m_valueText, CString(" 3  "));

    EXPECT_EQ(FindParameterList(m_doc.get(), CString("k"), CVnt(7.0)), real);
    EXPECT_EQ(FindParameterList(m_doc.get(), CString("k"), CVnt(7)), nullptr);
    EXPECT_EQ(FindParameterList(m_doc.get(), CString("K"), CVnt(7.0)), nullptr);
    EXPECT_EQ(FindParameterList(m_doc.get(), CString("n"), CVnt(1)), whole);
}

// An object outside a scheme, or one whose dependants are all measurements,
// has only measurements hanging on it.
TEST_F(ListObjectTest, MastersAreVariablesWhenOnlyMeasurementsDependOnThem)
{
    CMyObj* free = AddPoint(Ccmplx(-3000, 4000));
    EXPECT_TRUE(MastersAreVariables(free));
    CMyObj* point = AddPoint(Ccmplx(3000, -4000));
    CMyList* measure = AddList(kVariable, kReal, CVnt(1.0));
    ASSERT_NE(JoinScheme(point, measure, kListDependence, nullptr), nullptr);
    EXPECT_TRUE(MastersAreVariables(point));
    CMyList* sum = AddList(kAddition, kReal, CVnt(1.0));
    ASSERT_NE(JoinScheme(point, sum, kOperation, nullptr), nullptr);
    EXPECT_FALSE(MastersAreVariables(point));
}

// A formula's value list takes the size factor the list definition holds for
// the data of one object, as the tables made beside it do.
TEST_F(ListObjectTest, AnEvaluationListTakesTheSizeFactorOfTheListDefinition)
{
    ListDefinitionKind& data = GetListDefinitionKind(0);
    const double saved = data.factor;
    data.factor = 2.5;
    CMyList* list = AddList(kConstant, kReal, CVnt(9.0), {-8, 4});
    const Ccmplx at(1250.5, -3.25e3);
    list->InitEvaluation(at, FALSE);
    data.factor = saved;
    EXPECT_EQ(list->m_listKind, kEvaluation);
    EXPECT_EQ(list->m_valueKind, kReal);
    EXPECT_EQ(list->m_a, at);
    EXPECT_EQ(list->m_anchor, at);
    EXPECT_EQ(list->m_factor, 2.5);
}

// A complex value's text follows every recompute, in the list's decimals,
// as an integer's and a real's do; changing the decimals keeps it complex.
TEST_F(ListObjectTest, ComplexResultsShowTheirNewValue)
{
    CMyList* a = AddList(kConstant, kReal, CVnt(Ccmplx(1.25, -2)), {-8, 8});
    CMyList* b = AddList(kConstant, kReal, CVnt(2.0), {-8, 6});
    CMyList* sum = AddList(kAddition, kReal, CVnt(9.0), {-8, 4});
    sum->m_precision = 2;
    CDepData rec;
    rec.m_masters.AddTail(a);
    rec.m_masters.AddTail(b);
    sum->UpdateArithmetic(&rec);
    ASSERT_EQ(sum->m_values[0].GetType(), vntPoint);
    EXPECT_EQ(sum->m_valueText, CString(" (3.25, -2.00)"));

    a->m_values[0] = CVnt(Ccmplx(-4000.5, 1e-3));
    sum->UpdateArithmetic(&rec);
    EXPECT_EQ(sum->m_valueText, CString(" (-3998.50, 0.00)"));

    sum->StepPrecision(+1, 0);
    EXPECT_EQ(sum->m_valueText, CString(" (-3998.500, 0.001)"));

    // An edit of the value that does not read as a number puts the value's
    // own text back, a complex one's too.
    CMyList* constant = AddList(kConstant, kReal, CVnt(Ccmplx(0.5, -1.5)), {-8, 3});
    constant->m_precision = 1;
    constant->SetValueFromVnt(constant->m_values[0], 0);
    const CString shown = constant->m_valueText;
    EXPECT_EQ(shown, CString(" (0.5, -1.5)"));
    constant->m_valueText = CString("(0.5, x)");
    constant->FinishTextEdit(nullptr, nullptr, &constant->m_valueText);
    EXPECT_EQ(constant->m_valueText, shown);
    EXPECT_EQ(constant->m_values[0].GetType(), vntPoint);

    // The arrows have no step for a complex value: it stays as it is.
    CRect dirty;
    constant->StepValue(&dirty, 1);
    ASSERT_EQ(constant->m_values[0].GetType(), vntPoint);
    EXPECT_EQ(constant->m_values[0].GetPoint(), Ccmplx(0.5, -1.5));
    EXPECT_EQ(constant->m_valueText, shown);

    // Nor degrees: F5 + double-click leaves it, with a beep, where its
    // modulus in degrees was shown before.
    const CString unit = constant->m_unit;
    kvltest::Messages().Clear();
    constant->ToggleSexagesimal();
    EXPECT_EQ(constant->m_dms, 0);
    ASSERT_EQ(constant->m_values[0].GetType(), vntPoint);
    EXPECT_EQ(constant->m_values[0].GetPoint(), Ccmplx(0.5, -1.5));
    EXPECT_EQ(constant->m_valueText, shown);
    EXPECT_EQ(constant->m_unit, unit);
    EXPECT_EQ(kvltest::Messages().beeps.size(), 1U);

    // A rational (int / int in a program) shows its value as a real does.
    CMyList* ratio = AddList(kConstant, kReal, CVnt(9.0), {-8, 2});
    ratio->m_precision = 3;
    ratio->SetValueFromVnt(CVnt::MakeRational(1, 4), 0);
    EXPECT_EQ(ratio->m_valueText, CString(" 0.250"));
}

TEST_F(ListObjectTest, RepeatedOperationsWeighOrDivideAndStopAtAZeroDivisor)
{
    CMyList* x = AddList(kConstant, kReal, CVnt(2.0), {-8, 8});
    CMyList* y = AddList(kConstant, kReal, CVnt(4.0), {-8, 6});
    CMyList* z = AddList(kConstant, kReal, CVnt(8.0), {-8, 4});
    CMyList* result = AddList(kProduct, kReal, CVnt(9.0), {-8, 2});
    CDepData rec;
    for (CMyList* l : {x, y, z})
        rec.m_masters.AddTail(l);
    for (int k = 0; k < 3; ++k) {
        rec.m_params.Add(CVnt(k));
        rec.m_params.Add(CVnt(k == 1 ? -1 : 1));
    }
    // The alternating quotient 2 / 4 * 8.
    result->UpdateRepeatedOperation(&rec);
    EXPECT_NEAR(result->m_values[0].GetReal(), 4.0, 1e-12);
    y->m_values[0] = CVnt(0.0);
    result->UpdateRepeatedOperation(&rec);
    EXPECT_NEAR(result->m_values[0].GetReal(), 4.0, 1e-12);

    result->m_listKind = kAddition;
    y->m_values[0] = CVnt(4.0);
    result->UpdateRepeatedOperation(&rec);
    EXPECT_NEAR(result->m_values[0].GetReal(), 2 - 4 + 8, 1e-12);
}

} // namespace

namespace {

// As a user meets lists: keys and clicks through the view's window.
class ListInViewTest : public ListObjectTest {
protected:
    void SelectOnly(CMyObj* obj)
    {
        m_doc->DeselectAll();
        obj->SelectOnlyAndRedraw();
    }
    std::vector<CMyList*> Lists() const
    {
        std::vector<CMyList*> out;
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            if (auto* list = dynamic_cast<CMyList*>(m_doc->m_objects.GetNext(pos)))
                out.push_back(list);
        }
        return out;
    }
};

TEST_F(ListInViewTest, EnterOnATypedNameEqualsNumberMakesAConstantThatTheArrowsStep)
{
    CTextObj* text = AddText(CString("a = 3"), {-6, 5}, {-2, 4});
    SelectOnly(text);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    EXPECT_FALSE(m_doc->ContainsObject(text));
    const std::vector<CMyList*> lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    CMyList* list = lists[0];
    EXPECT_EQ(list->m_text, CString("a = "));
    EXPECT_EQ(list->m_values[0].GetInt(), 3);

    SelectOnly(list);
    s_listHeldKeys = {kVirtualKeyControl};
    QTest::keyClick(m_window.get(), Qt::Key_Up);
    EXPECT_EQ(list->m_values[0].GetInt(), 8);
    s_listHeldKeys = {116};
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    EXPECT_EQ(list->m_values[0].GetInt(), 8 - 10000);
    s_listHeldKeys.clear();
    QTest::keyClick(m_window.get(), Qt::Key_Up);
    EXPECT_EQ(list->m_values[0].GetInt(), 8 - 10000 + 1);
}

// A box made wider than its parts keeps its width when fitted and measured,
// while Left and Right (the decimals) set it to what the parts need.
TEST_F(ListInViewTest, AWideListKeepsItsWidthUntilTheDecimalsChange)
{
    CMyList* list = AddList(kConstant, kReal, CVnt(2.5), {-6, 5});
    list->m_precision = 2;
    list->SetValueFromVnt(CVnt(2.5), 0);
    list->m_text = CString("x = ");
    list->m_b = list->m_a + Ccmplx(12, -1);
    CRect wide;
    list->GetScreenRect(&wide);
    list->FitBoxToText();
    CRect r;
    list->GetScreenRect(&r);
    EXPECT_EQ(r.Width(), wide.Width());
    list->MeasureParts(&r, 0);
    EXPECT_EQ(r.Width(), wide.Width());

    SelectOnly(list);
    QTest::keyClick(m_window.get(), Qt::Key_Right);
    EXPECT_EQ(list->m_precision, 3);
    EXPECT_EQ(list->m_valueText, CString(" 2.500"));
    list->GetScreenRect(&r);
    const int parts = list->m_captionWidth + list->m_valueWidth + list->m_unitWidth + 24;
    EXPECT_LT(r.Width(), wide.Width());
    EXPECT_GT(r.Width(), parts);
    const int narrow = r.Width();
    // Once fitted, the box does not grow on a second measuring.
    list->MeasureParts(&r, 0);
    EXPECT_EQ(r.Width(), narrow);
    QTest::keyClick(m_window.get(), Qt::Key_Left);
    EXPECT_EQ(list->m_valueText, CString(" 2.50"));
    list->GetScreenRect(&r);
    EXPECT_LE(r.Width(), narrow);
}

// On a sheet in centimetres or in inches, the box the user sees is what a
// refit compares with its parts: a box half again as wide as they need keeps
// its width, a narrower one grows to them, its corner A in place.
TEST_F(ListInViewTest, AFitKeepsTheWidthTheUserSeesInEitherUnit)
{
    const double savedUnit = s_unitFactor;
    for (double unit : {1.0, 2.54}) {
        SCOPED_TRACE(unit);
        s_unitFactor = unit;
        CMyList* list = AddList(kVariable, kReal, CVnt(2.5), {-6, 5});
        list->m_text = CString("|AB| = ");
        list->m_b = list->m_a;
        list->FitBoxToText();
        CRect parts;
        list->GetScreenRect(&parts);
        ASSERT_GT(parts.Width(), 0);
        // Half again as wide as the parts, as the user may drag it.
        const CRect wide(parts.left, parts.top, parts.left + parts.Width() * 3 / 2, parts.bottom);
        DeviceRectToTextBox(wide, list->m_a, list->m_b);
        list->FitBoxToText();
        CRect r;
        list->GetScreenRect(&r);
        EXPECT_EQ(r.Width(), wide.Width());
        // Narrower than the parts: it grows to them.
        const CRect narrow(parts.left, parts.top, parts.left + parts.Width() / 2, parts.bottom);
        DeviceRectToTextBox(narrow, list->m_a, list->m_b);
        const Ccmplx a = list->m_a;
        list->FitBoxToText();
        list->GetScreenRect(&r);
        EXPECT_EQ(r.Width(), parts.Width());
        EXPECT_EQ(list->m_a, a);
    }
    s_unitFactor = savedUnit;
}

TEST_F(ListInViewTest, AClickInTheArrowColumnStepsTheConstant)
{
    CMyList* list = AddList(kConstant, kInteger, CVnt(10), {-6, 5});
    list->m_b = list->m_a + Ccmplx(5, -2);
    CRect r;
    list->GetScreenRect(&r);
    r.NormalizeRect();
    const int pad = ScaleToResolution(0.15);
    const int x = r.left + pad / 2 + 1;
    list->ShowInCommandBar(x, r.top + r.Height() / 4);
    EXPECT_EQ(list->m_values[0].GetInt(), 11);
    list->ShowInCommandBar(x, r.bottom - r.Height() / 4);
    list->ShowInCommandBar(x, r.bottom - r.Height() / 4);
    EXPECT_EQ(list->m_values[0].GetInt(), 9);
    // Over the parts nothing steps.
    list->ShowInCommandBar(r.right - 3, r.top + r.Height() / 4);
    EXPECT_EQ(list->m_values[0].GetInt(), 9);
}

TEST_F(ListInViewTest, AConstantDrawsItsArrowColumnAndItsParts)
{
    CMyList* list = AddList(kConstant, kReal, CVnt(2.5), {-6, 5});
    list->m_text = "k = ";
    list->m_b = list->m_a + Ccmplx(5, -2);
    CRect r;
    list->GetScreenRect(&r);
    r.NormalizeRect();
    CMemoryDC dc(600, 400);
    list->Draw(&dc);
    const QImage& image = dc.GetImage();
    const int pad = ScaleToResolution(0.15);
    EXPECT_EQ(QColor(image.pixel(r.left + pad / 2, r.top + r.Height() / 4)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(image.pixel(r.left + pad / 2, r.bottom - r.Height() / 4)), QColor(192, 192, 192));
    // Some ink in the parts area, none right of the box.
    int ink = 0;
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int xx = r.left + pad + 4; xx < r.right - 2; ++xx)
            ink += QColor(image.pixel(xx, y)).lightness() < 128 ? 1 : 0;
    EXPECT_GT(ink, 10);
    for (int y = r.top; y < r.bottom; ++y)
        EXPECT_EQ(QColor(image.pixel(r.right + 3, y)), QColor(Qt::white));
}

} // namespace

namespace {

TEST_F(ListInViewTest, F5WithADoubleClickShowsAnIntegerConstantInDegrees)
{
    CMyList* list = AddList(kConstant, kInteger, CVnt(1), {-6, 5});
    list->m_b = list->m_a + Ccmplx(5, -2);
    CRect r;
    list->GetScreenRect(&r);
    r.NormalizeRect();
    s_listHeldKeys = {116};
    DoubleClick(r.CenterPoint());
    s_listHeldKeys.clear();
    EXPECT_EQ(list->m_dms, 1);
    EXPECT_EQ(list->m_valueKind, kReal);
    EXPECT_EQ(list->m_values[0].GetType(), vntDouble);
    EXPECT_EQ(list->m_unit, CString(" Μοίρες"));
    // Without F5 the double click leaves the list as it is.
    DoubleClick(r.CenterPoint());
    EXPECT_EQ(list->m_dms, 1);
}

} // namespace

namespace {

// Pixels drawn from kept pictures against those painted afresh on the paper
// colour (230, 240, 200): no channel more than 1 apart, at most one inked
// pixel in a hundred differing at all.
void ExpectLooksAsPaintedAfresh(const QImage& fresh, const QImage& kept, int pass)
{
    int inked = 0, apart = 0, most = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) {
            const QColor a(fresh.pixel(x, y)), b(kept.pixel(x, y));
            inked += a != QColor(230, 240, 200) ? 1 : 0;
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            apart += d != 0 ? 1 : 0;
            most = std::max(most, d);
        }
    EXPECT_LE(most, 1) << pass;
    EXPECT_GT(inked, 500);
    EXPECT_LE(apart * 100, inked) << pass;
}

// A list drawn where it keeps its pixels (a picture) looks as one painted
// afresh (a context that keeps nothing, as a printer): at once, when drawn
// again, after its value, style or place changed, and over a coloured
// background, for each way a list is drawn. The kept text is blended once
// into the picture and once onto the drawing, where the painter blends it
// once: an edge pixel may round one step apart, nothing more.
// A list whose box is narrower than its texts widens it when drawn, from its
// left edge; left of or above the sheet's corner (a box beyond the sheet, or
// across its edge) as inside it, the edge stays where it is, repaint after
// repaint.
TEST_F(ListInViewTest, AListWidenedWhereItIsDrawnStaysInPlaceLeftOfAndAboveTheSheetsCorner)
{
    // Corners on whole pixels (20 a unit, the origin at pixel (300, 200)):
    // inside, across the left edge, wholly left of it, across the top edge,
    // and beyond the corner.
    for (const Ccmplx& at : {Ccmplx(-6, 5), Ccmplx(-16, 5), Ccmplx(-21.3, 5), Ccmplx(-6, 10.5), Ccmplx(-40.05, 30.55)}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        CMyList* measure = AddList(kVariable, kLength, CVnt(12.375), at);
        measure->m_text = "|<b>AB</b>| = ";
        measure->m_unit = " cm";
        measure->m_b = at + Ccmplx(0.2, -1);
        CMemoryDC dc(600, 400, RGB(255, 255, 255));
        measure->Draw(&dc);
        const Ccmplx a = measure->m_a, b = measure->m_b;
        EXPECT_NEAR(a.x, at.x, 1e-9);
        EXPECT_NEAR(a.y, at.y, 1e-9);
        EXPECT_GT(b.x - a.x, 2);
        for (int repaint = 0; repaint < 3; ++repaint) {
            measure->Draw(&dc);
            EXPECT_EQ(measure->m_a, a) << "repaint " << repaint;
            EXPECT_EQ(measure->m_b, b) << "repaint " << repaint;
        }
    }
}

// A list of a background colour whose box is narrower than its texts (a
// drawing saved where the font was narrower, or a damaged one) is widened
// as it is first drawn and filled over its widened box that first time as
// every time after: repaints show the same list.
TEST_F(ListInViewTest, AListWidenedWhereItIsDrawnFillsItsBackgroundTheSameFirstTimeAsAfter)
{
    CMyList* measure = AddList(kVariable, kLength, CVnt(12.375), {-6, 5});
    measure->m_text = "|<b>AB</b>| = ";
    measure->m_unit = " cm";
    measure->m_b = Ccmplx(-5.8, 4);
    measure->m_style.m_backOn = 1;
    measure->m_style.m_backColor = RGB(255, 255, 0);
    QImage pictures[2];
    for (QImage& picture : pictures) {
        CMemoryDC dc(600, 400, RGB(255, 255, 255));
        measure->Draw(&dc);
        picture = dc.GetImage().copy();
    }
    EXPECT_GT(measure->m_b.x - measure->m_a.x, 2);
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(ListInViewTest, AListDrawnFromItsKeptPixelsLooksAsOnePaintedAfresh)
{
    CMyList* constant = AddList(kConstant, kReal, CVnt(2.5), {-6, 5});
    constant->m_text = "k<sub>1</sub> = ";
    constant->FitBoxToText();
    CMyList* measure = AddList(kVariable, kLength, CVnt(12.375), {-6, 2});
    measure->m_text = "|<b>AB</b>| = ";
    measure->m_unit = " cm";
    measure->m_style.m_textColor = RGB(200, 30, 90);
    measure->FitBoxToText();
    CMyList* table = AddList(kList, kSide, CVnt(1.5), {0, 5});
    table->m_text = "Τίτλος<br>a-|AB|\nb-|BC|\n";
    table->m_valueText = "\n1.50\n2.25\n";
    table->FitBoxToText();
    const auto paint = [&](bool afresh) {
        CMemoryDC dc(600, 400, RGB(230, 240, 200));
        dc.SetPrinting(afresh);
        for (CMyList* list : {constant, measure, table})
            list->Draw(&dc);
        return dc.GetImage().copy();
    };
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        const QImage fresh = paint(true);
        // The second pass draws from what was kept.
        for (int pass = 0; pass < 2; ++pass)
            ExpectLooksAsPaintedAfresh(fresh, paint(false), pass);
    };
    same("first");
    constant->SetValueFromVnt(CVnt(-17.25), 0);
    measure->SetValueFromVnt(CVnt(3.0), 0);
    table->m_valueText = "\n1.75\n2.25\n";
    same("new values");
    measure->m_style.m_bold = 1;
    measure->m_style.m_backOn = 1;
    measure->m_style.m_backColor = RGB(255, 255, 0);
    constant->m_style.m_textColor = RGB(0, 0, 255);
    same("new style");
    for (CMyList* list : {constant, measure, table})
        list->Translate(Ccmplx(0.37, -1.13));
    same("moved");
}

} // namespace

namespace {

// Lists that show the same texts paint them once and share the pixels; each
// still looks as one painted afresh, also a constant and a measurement whose
// texts and sizes are alike but whose parts lie differently, and lists of
// one text in two colours.
TEST_F(ListInViewTest, ListsShowingTheSameTextsLookAsPaintedAfresh)
{
    std::vector<CMyList*> lists;
    const auto add = [&](int listKind, const Ccmplx& at) {
        CMyList* list = AddList(listKind, kReal, CVnt(4.75), at);
        list->m_text = "|AB| = ";
        list->m_unit = " cm";
        list->m_b = list->m_a + Ccmplx(5, -1);
        lists.push_back(list);
        return list;
    };
    CMyList* constant = add(kConstant, {-6, 5});
    add(kVariable, {-6, 3});
    add(kVariable, {-0.63, 1.27});
    add(kConstant, {0.41, 4.37});
    CMyList* red = add(kVariable, {-6, -1});
    red->m_style.m_textColor = RGB(220, 0, 0);
    // The constant's parts as wide as the measurement's, so that only the
    // layout tells their pictures apart.
    CRect ignored;
    constant->MeasureParts(&ignored, 0);
    const auto paint = [&](bool afresh) {
        CMemoryDC dc(600, 400, RGB(230, 240, 200));
        dc.SetPrinting(afresh);
        for (CMyList* list : lists)
            list->Draw(&dc);
        return dc.GetImage().copy();
    };
    const QImage fresh = paint(true);
    for (int pass = 0; pass < 2; ++pass)
        ExpectLooksAsPaintedAfresh(fresh, paint(false), pass);
}

} // namespace
