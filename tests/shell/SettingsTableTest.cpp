// The settings table: its 120 entries in order with their initial values,
// look-up by key, value texts, typed assignment, the hover colours, the
// parameters list, and the real values kept with their texts.
#include <cstdlib>
#include "textobjects/MyList.h"
#include <vector>

#include "ShellTestSupport.h"
#include "core/DoubleValue.h"
#include "document/HtmlExport.h"
#include "core/FieldExpression.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "figures/Angle.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "figures/Axes.h"
#include "figures/Conic.h"
#include "figures/MultiPoly.h"
#include "kinds/TraceRoutines.h"
#include "language/Program.h"
#include "shell/Ini.h"
#include "shell/KorvalineApp.h"
#include "shell/PendingSettings.h"
#include "shell/PreferencesExchange.h"
#include "shell/SettingsTable.h"

using namespace shelltest;

namespace {

// One expected row. Its place in the array is the entry's index in the settings table, so a row
// put in or left out shifts the later numbers used by these tests, such as 21 for the graph gap.
struct InitialEntry {
    int kind;
    const char* key;
    // HoldsInitialValue parses this by the entry's kind, so 1e-7 and 0.0000001 would do equally
    // well for a real. Reals are compared exactly: an angle such as 0.5235987755982988, a sixth of
    // π, needs its full digits.
    const char* value; // the initial value as text
    // Keys and values are UTF-8 as written here.
};

// The table in its order, with the values in force when the ini file holds none.
const InitialEntry kInitialEntries[] = {
    {kText, " ***** ΑΞΟΝΕΣ ***** ", "  **************  "},
    {kReal, "Αξον_ΑποστΓραμ", "0.05"},
    {kString, "Αξον_Γρμ/σρα", "Times New Roman"},
    {kText, " ***** ΣΗΜΕΙΑ ***** ", "  **************  "},
    // The point objects' own radius; the ini file's default is 0.036.
    {kReal, "ΑκτίναΣημείου", "0.0415"},
    {kText, " ***** ΑΡΙΘΜΟΙ ***** ", "  **************  "},
    {kInteger, "Αρθμς_Βημα", "1"},
    {kReal, "Αρθμς_ΠρΒημα", "0.1"},
    {kText, " ***** ΒΕΛΗ ***** ", "  **************  "},
    {kReal, "ΒελουςΓωνία", "0.2"},
    {kReal, "ΒέλουςΜήκος", "0.17"},
    {kInteger, "ΒέλοςΚλειστό", "1"},
    {kText, " ***** ΓΕΩΜΕΤΡΙΚΟΙ ΤΟΠΟΙ ***** ", "  **************  "},
    {kInteger, "Γεω_ΕλχΣημ", "5"},
    {kInteger, "Γεω_ΣημΟδηγ", "100"},
    {kInteger, "Γεω_ΕπιλΔιαστημ", "0"},
    {kReal, "Γεω_Αριστερό", "-5.0"},
    {kReal, "Γεω_Δεξί", "5.0"},
    {kReal, "Γεω_Χάσμα", "2.1"},
    {kInteger, "Οικογ_Μέλη", "20"},
    {kText, " ***** ΓΡΑΦΙΚΕΣ/ΚΑΜΠΥΛΕΣ ***** ", "  **************  "},
    {kReal, "Γράφημα_Χάσμα", "5.0"},
    {kReal, "RungeKutta_ΜέγΕπιτρΑποστ", "0.5"},
    {kText, " ***** ΓΩΝΙΕΣ ***** ", "  **************  "},
    {kInteger, "ΠλήθοςΙσωνΓωνιών", "2"},
    {kReal, "ΣταθερήΓωνία", "0.5235987755982988"},
    {kText, " ***** ΕΙΚΟΝΕΣ ***** ", "  **************  "},
    {kInteger, "Εικνα_JPEG_ποιοτ", "75"},
    {kInteger, "Εικνα_Διασπ_Οριζον", "10"},
    {kInteger, "Εικνα_Διασπ_Καθετη", "10"},
    {kText, " ***** ΕΠΙΛΟΓΗ ***** ", "  **************  "},
    {kInteger, "Σχεδ_ΠλσΠιξελ", "6"},
    {kInteger, "Σχεδ_ΤαυτΠιξελ", "10"},
    {kReal, "Σχεδ_Ταυτοτ", "1e-6"},
    {kReal, "Σχεδ_ΣχδΤαυτοτ", "0.01"},
    {kReal, "Σχεδ_ΤαυτΠραγμ", "0.1"},
    {kReal, "Σχεδ_ΤαυτΛαβη", "0.3"},
    {kText, " ***** EPS ***** ", "  **************  "},
    {kInteger, "Eps_ΑρΧαρακΓραμμής", "100"},
    {kText, " ***** ΕΤΙΚΕΤΕΣ ***** ", "  **************  "},
    {kInteger, "ΠλήθοςΨηφίων", "3"},
    {kInteger, "ΑκρίβειαΓωνιών", "2"},
    {kInteger, "ΓωνίεςΘετικές", "0"},
    {kInteger, "Γωνίες_Μικρ180", "1"},
    {kInteger, "Πρώτος Δείκτης Πολυγώνου", "0"},
    {kText, " ***** HTML ***** ", "  **************  "},
    {kInteger, "Html_ΕλΚειμενο", "80"},
    {kInteger, "Html_ΕικΚεντρο", "1"},
    {kInteger, "Html_Λογο", "1"},
    {kInteger, "Html_ΜγθΕπικεφ", "2"},
    {kInteger, "Html_ΦορμαΕικ", "0"},
    {kInteger, "Html_ΔειξεΚντρ", "0"},
    {kInteger, "Html_ΑριθμΤιτλ", "0"},
    {kInteger, "Html_ΛογοΠλτς", "53"},
    {kInteger, "Html_ΛογοΥψος", "38"},
    {kString, "Html_ΟνομαΛογο", "alogo"},
    {kInteger, "Html_Βινιετ", "1"},
    {kString, "Html_ΒντΑρστ", ""},
    {kString, "Html_ΒντΔεξι", ""},
    {kText, " ***** ΚΥΚΛΟΙ ***** ", "  **************  "},
    {kInteger, "Κυκλος_ΠλήθοςΣημ", "240"},
    {kInteger, "Κύκλος_ΜεΚέντρο", "1"},
    {kInteger, "ΠλήθοςΤομέων", "6"},
    {kText, " ***** ΚΩΝΙΚΕΣ ***** ", "  **************  "},
    {kInteger, "Κωνικη_Σημεια", "60"},
    {kInteger, "Κωνική_ΠρσθΣημ", "60"},
    {kText, " ***** NEWTON ***** ", "  **************  "},
    {kInteger, "Newton_ΠλΒημ", "100"},
    {kReal, "Newton_Μεγιστο", "1e7"},
    {kReal, "Newton_Ελαχιστο", "1e-7"},
    {kReal, "Newton_Παυση", "1e-12"},
    {kText, " ***** ΠΕΝΕΣ ***** ", "  **************  "},
    {kReal, "Πενα_Βήμα", "0.05"},
    {kReal, "Πενα_Χασμα", "3.0"},
    {kInteger, "Πενα_ΠλΣημΕπεκ", "100"},
    {kInteger, "Πενα_ΠλΣημ", "100"},
    {kText, " ***** ΠΕΠΛΕΓΜΕΝΕΣ ***** ", "  **************  "},
    {kInteger, "ΠλήθοςΣημείωνΠεπ", "50"},
    {kReal, "ΒήμαΠεπλεγμένης", "0.1"},
    {kInteger, "Πεπ_NΕπαναλήψεις", "20"},
    {kInteger, "Πεπ_NΣημεία", "32"},
    {kInteger, "Πεπ_NΠιξελΟριζόντια", "20"},
    {kInteger, "Πεπ_NΠίξελΚάθετα", "2"},
    {kInteger, "Πεπ_ΝΑποτΕπαναλήψεις", "8"},
    {kInteger, "Πεπ_NΧορδές", "20"},
    {kReal, "Πεπ_ΔυαΛάθος", "0.0001"},
    {kReal, "Πεπ_ΔιάστημαΠαρεμβολής", "0.2"},
    {kReal, "Πεπ_ΔιάστημαΑναζήτησης", "0.7"},
    {kText, " ***** ΠΟΛΥΓΩΝΑ ***** ", "  **************  "},
    {kInteger, "ΠλήθοςΠλ_ΚανΠολυγ", "6"},
    {kReal, "ΛόγοςΔιαίρεσηςΠλ", "0.5"},
    {kInteger, "ΠλήθοςΙσωνΜερώνΠλ", "3"},
    {kText, " ***** ΠΟΛΥ-ΠΟΛΥΓΩΝΑ ***** ", "  **************  "},
    {kInteger, "ΠολΠολ_ΑρχΣημ", "100"},
    {kInteger, "Συνσα_ΠλΣημΕπεκ", "30"},
    {kInteger, "Συνσα_ΠλΣημ", "0"},
    {kText, " ***** ΣΗΜΑΔΙΑ ***** ", "  **************  "},
    {kReal, "Πλρες_ΜηκΣημδ", "0.08"},
    {kReal, "Πλρες_ΑπστΣημδ", "0.03"},
    {kReal, "Πλρες_ΚλσηΣημδ", "1.5707963267948966"},
    {kText, " ***** ΣΚΡΙΠΤ ***** ", "  **************  "},
    {kInteger, "Σκριπτ_Ακριβ", "4"},
    {kText, " ***** ΤΟΞΑ ***** ", "  **************  "},
    {kReal, "Τοξα_ΑποστΣημαδ", "0.04"},
    {kReal, "Τοξα_ΑποστΠρωτ", "0.2"},
    {kInteger, "Τοξα_ΠλΤοξων", "1"},
    {kInteger, "Τοξα_ΠλΓραμ", "0"},
    {kInteger, "Τοξα_ΠλθΣημ", "30"},
    {kText, " ***** ΛΟΓΟΤΥΠΟ ***** ", "  **************  "},
    {kInteger, "Splash_TimeInterval", "1000"},
    {kText, " ***** HOVER ***** ", "  **************  "},
    {kText, "Hover_Χρώμα", "yellow"},
    {kText, "Hover_Χρώμα_Ανεξ", "lime"},
    {kText, "Hover_Χρώμα_Εξαρτ", "aqua"},
    {kInteger, "Hover_Πάχος", "4"},
    {kInteger, "Hover_Ενεργό", "1"},
    {kText, " ***** ΔΙΑΝ. ΠΕΔΙΑ ***** ", "  **************  "},
    {kInteger, "Μ_ΔιανΠεδίο", "5"},
    {kInteger, "Ν_ΔιανΠεδίο", "4"},
    {kReal, "Παράγων_ΔιανΠεδίο", "1.0"},
};

// Adds nothing to ShellTest but a suite name. The base fixture saves the table's variables before
// a test and writes them back afterwards, so a test may leave an entry changed.
class SettingsTableTest : public ShellTest {};

::testing::AssertionResult HoldsInitialValue(const CMyConst& entry, const InitialEntry& expected)
{
    // The formatted text serves the failure message alone. Comparing it would hide differences,
    // since with five decimals both 1e-12 and 0 read 0.00000.
    CString text;
    entry.FormatValue(text);
    bool same = false;
    // m_variable carries no type, so the kind decides the cast. The entry's own kind is used, not
    // the expected one, so that a mismatch does not read the variable as the wrong type; the
    // caller compares the kinds.
    switch (entry.m_kind) {
    case kInteger: same = *static_cast<const int*>(entry.m_variable) == std::atoi(expected.value); break;
    case kReal: same = *static_cast<const double*>(entry.m_variable) == std::strtod(expected.value, nullptr); break;
    default: same = *static_cast<const CString*>(entry.m_variable) == CString::FromUtf8(expected.value); break;
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "holds " << text.ToUtf8() << ", not " << expected.value;
}

// The entries whose ini default differs from the value they start with.
constexpr int kPointRadiusEntry = 4;

// Compares the whole table and goes on after a mismatch, so one run reports all differing entries.
// With iniDefaults the point radius is expected as 0.036 instead of 0.0415, the value it takes
// once preferences have been loaded without a file.
void ExpectInitialValues(const char* when, bool iniDefaults = false)
{
    for (int i = 0; i < CMyConst::kCount; ++i) {
        InitialEntry expected = kInitialEntries[i];
        if (iniDefaults && i == kPointRadiusEntry)
            expected.value = "0.036";
        EXPECT_TRUE(HoldsInitialValue(GetSetting(i), expected)) << when << ", entry " << i;
    }
}

// Stands in for the parameters list: FillSettingsList writes its rows through InsertRow, and the
// test reads them from the vector afterwards.
class RecordingList : public CSettingsList {
public:
    struct Row {
        CString key, value, kindName;
        CMyConst* entry;
    };
    void InsertRow(int index, const CString& key, const CString& value, const CString& kindName,
                   CMyConst* entry) override
    {
        // Honouring the index, not just appending, makes the row order a real check: a caller
        // passing 0 each time would leave the list reversed. The index must lie between 0 and the
        // current row count.
        rows.insert(rows.begin() + index, Row{key, value, kindName, entry});
    }
    std::vector<Row> rows;
};

} // namespace

TEST_F(SettingsTableTest, HoldsTheEntriesInOrderWithTheirKeysKindsAndInitialValues)
{
    // A wrong size ends the test here, because the loops below index both tables with the same
    // number and a shorter one would be read past its end.
    ASSERT_EQ(CMyConst::s_nConstants, 120);
    ASSERT_EQ(std::size(kInitialEntries), 120u);
    for (int i = 0; i < CMyConst::kCount; ++i) {
        const CMyConst& entry = GetSetting(i);
        EXPECT_EQ(entry.m_key, CString::FromUtf8(kInitialEntries[i].key)) << i;
        EXPECT_EQ(entry.m_kind, kInitialEntries[i].kind) << i;
        EXPECT_NE(entry.m_variable, nullptr) << i;
        EXPECT_FALSE(entry.m_description.IsEmpty()) << i;
    }
    // This check must come before the load, which overwrites the variables. It counts on earlier
    // tests having put back what they changed.
    ExpectInitialValues("before loading");
    // TRUE means load, as in the restoring half of ShellTest::TearDown. The fixture's folders are
    // new and empty, so entry 4 goes from 0.0415 to 0.036 while the other entries keep their
    // values.
    ExchangePreferences(TRUE); // no ini file: every default
    ExpectInitialValues("after loading without a file", true);
}

TEST_F(SettingsTableTest, DescriptionsAsShownWithTheVignetteSidesPutRight)
{
    CMyConst entry;
    // FindSetting returns the index and fills the second argument with the entry. The assertion
    // stops the test on a wrong index, as the description and variable of another entry would then
    // be compared.
    ASSERT_EQ(FindSetting("Html_ΒντΑρστ", entry), 57);
    EXPECT_EQ(entry.m_description, "Αριστερά κείμενο βινιέτας");
    // Comparing addresses proves which variable the key is bound to; two variables with equal
    // texts would pass a comparison of values.
    EXPECT_EQ(entry.m_variable, &CHtml_Doc::s_vignetteLeft);
    ASSERT_EQ(FindSetting("Html_ΒντΔεξι", entry), 58);
    EXPECT_EQ(entry.m_description, "Δεξί κείμενο βινιέτας(διεύθυνση διασύνδεσης)");
    EXPECT_EQ(entry.m_variable, &CHtml_Doc::s_vignetteRight);

    EXPECT_EQ(GetSetting(31).m_description, GetSetting(32).m_description);
    EXPECT_EQ(GetSetting(39).m_description, GetSetting(100).m_description);
    EXPECT_EQ(GetSetting(27).m_description, "Ποιότητα (Q) JPEG εικόνων\n 1<= Q <=100");
    EXPECT_EQ(GetSetting(82).m_description, "Πίξελ γιά κάθετα διαστήματα αναζήτησης (20)");
}

// Look-up returns -1 for a key that does not match letter for letter, with case and blanks
// counting. Section titles are found like other keys, blanks and asterisks included, as entry 37
// shows.
TEST_F(SettingsTableTest, FindSettingComparesKeysExactly)
{
    struct Case {
        const char* key;
        int index;
    } const cases[] = {
        {"Πρώτος Δείκτης Πολυγώνου", 44},
        {"Γράφημα_Χάσμα", 21},
        {"γράφημα_Χάσμα", -1}, // lower-case first letter
        {" Γράφημα_Χάσμα", -1}, // leading blank
        {"Γράφημα_Χάσμα ", -1},
        {" ***** EPS ***** ", 37},
        {"Παράγων_ΔιανΠεδίο", 119},
        {"", -1},
        {"Πλήθ_Πλευρ_Πολυγ", -1},
    };
    for (const Case& c : cases) {
        CMyConst out;
        const int index = FindSetting(CString::FromUtf8(c.key), out);
        EXPECT_EQ(index, c.index) << c.key;
        if (index >= 0) {
            EXPECT_EQ(out.m_key, CString::FromUtf8(c.key));
            // The result is a copy of the entry that still points to the live variable, so
            // SetValue on it changes the setting itself.
            EXPECT_EQ(out.m_variable, GetSetting(index).m_variable);
        }
    }
}

TEST_F(SettingsTableTest, ValuesShowByKindWithThePrecisionOfReals)
{
    s_graphGap.m_value = 5.0;
    CString text;
    GetSetting(21).FormatValue(text);
    EXPECT_EQ(text, "5.00000");
    CMyConst::s_constantsPrecision = 0;
    GetSetting(21).FormatValue(text);
    EXPECT_EQ(text, "5");
    // A precision from a damaged file never asks for a huge or negative width.
    CMyConst::s_constantsPrecision = 2000000000;
    GetSetting(21).FormatValue(text);
    // The precision is capped: 32 characters are the 5, the point and 30 decimals.
    EXPECT_EQ(text.GetLength(), 32);
    // A negative precision counts as 0, which drops the decimal point as well as the digits.
    CMyConst::s_constantsPrecision = -3;
    GetSetting(21).FormatValue(text);
    EXPECT_EQ(text, "5");
    CMyConst::s_constantsPrecision = 5;

    GetSetting(37).FormatValue(text);
    EXPECT_EQ(text, "  **************  ");
    GetSetting(114).FormatValue(text);
    EXPECT_EQ(text, "4");
    GetSetting(111).FormatValue(text);
    EXPECT_EQ(text, "yellow");

    // The table has no entry of kind kPoint. FormatValue leaves the caller's text alone for such a
    // kind, so a buffer used again would still show the previous entry.
    CMyConst other(kPoint, "x", "", &CMyConst::s_MVectorfield);
    text = "unchanged";
    other.FormatValue(text);
    EXPECT_EQ(text, "unchanged");
}

// SetValue answers whether it stored the value, and the value's type must match the entry's: int
// for kInteger, real for kReal, text for kString. A refusal must also leave the variable as it
// was, so both the result and the effect are checked.
TEST_F(SettingsTableTest, SetValueTakesOnlyTheEntrysOwnTypeAndNeverWidens)
{
    const CString logo("mylogo");
    struct Case {
        int index;
        CVnt value;
        bool stored;
    } const cases[] = {
        {21, CVnt(5), false},     // an int is not widened to a real entry
        {21, CVnt(7.5), true},
        {6, CVnt(2.0), false},    // a real is not cut to an integer entry
        {6, CVnt(3), true},
        {55, CVnt(logo), true},
        {55, CVnt(4), false},
        {111, CVnt(CString("red")), false}, // hover colours: only the parameters dialog
        {37, CVnt(1), false},     // a section title
        {21, CVnt(), false},
        {21, CVnt(Ccmplx(1, 2)), false},
        {6, CVnt::MakeRational(1, 2), false},
    };
    // The cases share the variables and run in order: once 7.5 is stored in entry 21, the later
    // empty and complex values are refused against 7.5, not against 5.
    for (const Case& c : cases) {
        const CMyConst& entry = GetSetting(c.index);
        CString before;
        // FormatValue gives a comparison that works for entries of different kinds. It shows five
        // decimals of a real, so the checks after the loop read the variables themselves.
        entry.FormatValue(before);
        EXPECT_EQ(entry.SetValue(c.value), c.stored) << c.index << " type " << c.value.GetType();
        CString after;
        entry.FormatValue(after);
        if (!c.stored) {
            EXPECT_EQ(after, before) << c.index;
        }
    }
    EXPECT_EQ(s_graphGap.m_value, 7.5);
    EXPECT_EQ(::CMyList::s_intStep, 3);
    EXPECT_EQ(CHtml_Doc::s_logoName, "mylogo");
    EXPECT_EQ(CKorvalineApp::s_hoverColorStr, "yellow");
}

TEST_F(SettingsTableTest, TheComponentBufferCounterIsNeverAssigned)
{
    CMyConst entry;
    const int index = FindSetting("Συνσα_ΠλΣημ", entry);
    ASSERT_EQ(index, 95);
    EXPECT_EQ(entry.m_variable, &Compo::Scratch().m_capacity);
    const int capacity = Compo::Scratch().m_capacity;
    // Zero, a large and a negative number are all refused, though entry 95 is an integer and an
    // int is its own type; the type rule alone does not explain the refusal.
    for (const int value : {0, 1000, -1})
        EXPECT_FALSE(entry.SetValue(CVnt(value))) << value;
    EXPECT_EQ(Compo::Scratch().m_capacity, capacity);
    EXPECT_TRUE(GetSetting(94).SetValue(CVnt(50))); // its growth step is a plain setting
}

// An assignment through the table reaches the variable that the figures read.
TEST_F(SettingsTableTest, AssignmentsReachTheVariablesTheFiguresRead)
{
    // Exactly one of the two pointers is set, and the null test on intVariable chooses the branch
    // in the loop below. A case with two nulls would follow a null pointer in the real branch.
    struct Case {
        const char* key;
        int* intVariable;
        double* realVariable;
    };
    const Case cases[] = {
        {"Κωνικη_Σημεια", &ConicPointsSetting, nullptr},
        {"Κωνική_ΠρσθΣημ", &ConicMorePointsSetting, nullptr},
        {"Newton_ΠλΒημ", &NewtonMaxStepsSetting, nullptr},
        {"Newton_Μεγιστο", nullptr, &NewtonMaxSizeSetting},
        {"Newton_Ελαχιστο", nullptr, &NewtonMinDetSetting},
        {"Γεω_ΕλχΣημ", &CMultiPoly::s_minLocusPoints, nullptr},
        {"Γεω_Χάσμα", nullptr, &CMultiPoly::s_geoGap},
        {"Γράφημα_Χάσμα", nullptr, &CMultiPoly::s_graphGap},
        {"ΠολΠολ_ΑρχΣημ", &CMultiPoly::s_nrCompoPts, nullptr},
        {"Συνσα_ΠλΣημΕπεκ", &Compo::s_growStep, nullptr},
        {"Κύκλος_ΜεΚέντρο", &s_circleShowCentre, nullptr},
        {"ΠλήθοςΠλ_ΚανΠολυγ", &s_regularPolygonSides, nullptr},
        {"ΒελουςΓωνία", nullptr, &CArrow::s_arrowAngle},
        {"ΒέλουςΜήκος", nullptr, &CArrow::s_arrowScale},
        {"ΒέλοςΚλειστό", &CArrow::s_arrowClosed, nullptr},
        {"ΣταθερήΓωνία", nullptr, &CAngleFixed::s_fixedAngle},
        {"Τοξα_ΑποστΣημαδ", nullptr, &CArcMark::s_hStep},
        {"Τοξα_ΑποστΠρωτ", nullptr, &CArcMark::s_hStart},
        {"Τοξα_ΠλΤοξων", &CArcMark::s_arcCount, nullptr},
        {"Τοξα_ΠλΓραμ", &CArcMark::s_lineCount, nullptr},
        {"Αξον_ΑποστΓραμ", nullptr, &CAxes::s_defaultTickLength},
        {"Οικογ_Μέλη", &s_traceCount, nullptr},
    };
    // The entry is reached by its key and the result read from the figures' own variable. A table
    // entry tied to another variable with the same initial value would pass the initial-value test
    // but fail here.
    for (const Case& c : cases) {
        CMyConst entry;
        ASSERT_GE(FindSetting(CString::FromUtf8(c.key), entry), 0) << c.key;
        if (c.intVariable != nullptr) {
            const int saved = *c.intVariable;
            // Adding 7 changes the number whatever it was, so a write that did not arrive shows:
            // 60 becomes 67 for the conic points.
            EXPECT_TRUE(entry.SetValue(CVnt(saved + 7))) << c.key;
            EXPECT_EQ(*c.intVariable, saved + 7) << c.key;
            *c.intVariable = saved;
        } else {
            const double saved = *c.realVariable;
            // Doubling and adding 1 moves each of these defaults, for example 0.2 to 1.4, and
            // gives a double, the type a real entry takes.
            EXPECT_TRUE(entry.SetValue(CVnt(saved * 2 + 1))) << c.key;
            EXPECT_EQ(*c.realVariable, saved * 2 + 1) << c.key;
            *c.realVariable = saved;
        }
    }
    CMyConst font;
    ASSERT_GE(FindSetting("Αξον_Γρμ/σρα", font), 0);
    const CString savedFont = CAxes::s_axesFont;
    EXPECT_TRUE(font.SetValue(CVnt(CString("Arial"))));
    EXPECT_EQ(CAxes::s_axesFont, "Arial");
    CAxes::s_axesFont = savedFont;

    // The axes' distance is the tick length that new axes take.
    CMyConst distance;
    ASSERT_GE(FindSetting("Αξον_ΑποστΓραμ", distance), 0);
    const double savedDistance = CAxes::s_defaultTickLength;
    EXPECT_TRUE(distance.SetValue(CVnt(0.25)));
    // The axes are made after the assignment, because construction is what brings the default into
    // m_tickLength.
    const CAxes axes;
    EXPECT_EQ(axes.m_tickLength, 0.25);
    CAxes::s_defaultTickLength = savedDistance;
}

TEST_F(SettingsTableTest, HoverColoursTakeANewTextAtOnce)
{
    struct Case {
        int index;
        const char* text;
        COLORREF* colour;
        COLORREF expected;
    } const cases[] = {
        {111, "FF8000", &CKorvalineApp::s_hoverColor, RGB(255, 128, 0)},
        {112, "navy", &CKorvalineApp::s_hoverColorMaster, RGB(0, 0, 128)},
        {113, "no colour", &CKorvalineApp::s_hoverColorDep, RGB(255, 0, 255)},
    };
    for (const Case& c : cases) {
        const CMyConst& entry = GetSetting(c.index);
        *static_cast<CString*>(entry.m_variable) = c.text;
        // SetValue refuses these entries, so the text was written straight to the variable behind
        // the entry. This call then turns it into the COLORREF kept beside it.
        entry.ApplyHoverColor();
        // FF8000 is read as red FF, green 80, blue 00, so 255, 128, 0. A name such as navy works
        // too, and a text that is neither gives magenta, 255, 0, 255.
        EXPECT_EQ(*c.colour, c.expected) << c.text;
    }
    const COLORREF before = CKorvalineApp::s_hoverColor;
    // Entry 114 holds an int, so treating its variable as a colour text would misread memory; the
    // call has to leave the colour alone.
    GetSetting(114).ApplyHoverColor(); // not a colour entry
    EXPECT_EQ(CKorvalineApp::s_hoverColor, before);
}

TEST_F(SettingsTableTest, TheListShowsEveryEntryInTableOrder)
{
    RecordingList list;
    FillSettingsList(list);
    ASSERT_EQ(list.rows.size(), 120u);
    EXPECT_EQ(list.rows.front().key, " ***** ΑΞΟΝΕΣ ***** ");
    EXPECT_EQ(list.rows.front().value, "  **************  ");
    // The kind column has a Greek word for each of kText, kString, kReal and kInteger, though the
    // first two keep the same type of variable.
    EXPECT_EQ(list.rows.front().kindName, "Κείμενο");
    EXPECT_EQ(list.rows[2].kindName, "Αλφαρηθμητικό");
    EXPECT_EQ(list.rows[4].value, "0.04150");
    EXPECT_EQ(list.rows[4].kindName, "Πραγματικός");
    EXPECT_EQ(list.rows[6].kindName, "Ακέραιος");
    // Rows hold the addresses of the table's own entries, not of copies, so a user of the list
    // gets from a row to the entry it shows.
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(list.rows[static_cast<size_t>(i)].entry, &GetSetting(i)) << i;
}

// These tests use no fixture, so they clear the message record and take their evaluator away again
// themselves. The evaluator is shared: one left behind would answer in the next test.
TEST(DoubleValueTest, KeepsTheTextItWasSetFrom)
{
    kvltest::Messages().Clear();
    SetFieldEvaluator(&EvaluateNumber);
    CDoubleValue ratio(0.5);
    // A number given without a text is written out with ten decimals.
    EXPECT_EQ(ratio.m_text, "0.5000000000");
    EXPECT_TRUE(ratio.SetFromText("2.25"));
    EXPECT_EQ(ratio.m_value, 2.25);
    EXPECT_EQ(ratio.m_text, "2.25");
    // A text that does not evaluate: message 1075, nothing changes.
    EXPECT_FALSE(ratio.SetFromText("two"));
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(1075));
    EXPECT_EQ(ratio.m_value, 2.25);
    EXPECT_EQ(ratio.m_text, "2.25");
    // An int value counts as its real number.
    EXPECT_TRUE(ratio.SetFromText("3"));
    EXPECT_EQ(ratio.m_value, 3.0);
    // The same text evaluates nothing, even when it would no longer evaluate.
    SetFieldEvaluator([](const CString&, CVec<CVnt>&) { return false; });
    // A text equal to the stored one succeeds before the evaluator is asked; otherwise the failing
    // lambda above would make this return false.
    EXPECT_TRUE(ratio.SetFromText("3"));
    SetFieldEvaluator(nullptr);

    CDoubleValue scale(0.3);
    const CString text = scale.m_text;
    scale.SetValue(0.3);
    EXPECT_EQ(scale.m_text, text);
    scale.SetValue(0.25);
    // A new number replaces the old text by its own with ten decimals, so value and text stay in
    // step.
    EXPECT_EQ(scale.m_text, "0.2500000000");
    EXPECT_EQ(scale.m_value, 0.25);
    EXPECT_TRUE(CDoubleValue().m_text.IsEmpty());
}

TEST(DoubleValueTest, TheFormatMessageNamesTheConstantsAndOperations)
{
    const std::string text = LoadResString(1075).ToUtf8();
    // A backward search from position 0 can match at the very start alone, so this tests how the
    // message begins.
    EXPECT_EQ(text.rfind("Αριθμός σε εσφαλμένη μορφή.", 0), 0u) << text;
    for (const char* part : {"π", "e", "gold", "+", "-", "*", "/", "^"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

TEST(DoubleValueTest, ReadsPiAsTheLanguagesName)
{
    // The blanks around pi keep it apart from its neighbours: πr becomes pi and r, not the single
    // name pir. Quoted text and the capital Π stay as they are.
    EXPECT_EQ(ReadPiAsName("2*π"), "2* pi ");
    EXPECT_EQ(ReadPiAsName("π^2+πr"), " pi ^2+ pi r");
    EXPECT_EQ(ReadPiAsName("\"π\"+π"), "\"π\"+ pi ");
    EXPECT_EQ(ReadPiAsName("Π"), "Π");

    CString seen;
    static CString* s_seen = &seen;
    SetFieldEvaluator([](const CString& text, CVec<CVnt>& out) {
        *s_seen = text;
        out.Add(CVnt(1.0));
        return true;
    });
    CDoubleValue v;
    EXPECT_TRUE(v.SetFromText("2*π"));
    EXPECT_EQ(seen, "2* pi ");
    // The evaluator sees pi spelt out, while the value keeps the sign as it was typed.
    EXPECT_EQ(v.m_text, "2*π");
    SetFieldEvaluator(nullptr);
}

TEST(DoubleValueTest, TwoPiEvaluatesWithTheLanguage)
{
    if (LanguageCannotEvaluate())
        GTEST_SKIP() << "the language does not evaluate expressions yet";
    kvltest::Messages().Clear();
    CDoubleValue v(1.0);
    // No evaluator is set here, so the text goes to the language itself, provided the earlier
    // tests took theirs away.
    ASSERT_TRUE(v.SetFromText("2*π"));
    EXPECT_DOUBLE_EQ(v.m_value, 6.283185307179586);
    EXPECT_EQ(v.m_text, "2*π");
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}
