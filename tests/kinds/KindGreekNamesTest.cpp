/*
 * Checks the table of Greek display names against the table of kinds, then its text byte by byte
 * and through UTF-8, and last how look-ups and new registrations treat it. The fixture fills the
 * tables before each test, and Greek reads a name through the same look-up the tests examine. The
 * tables are static and shared by the tests, so the one that changes entries registers everything
 * again at its end.
 */
#include "core/KindGreekNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kinds/KindRegistry.h"

namespace {

class KindGreekNamesTest : public ::testing::Test {
protected:
    // Run before each test, since the tests read the static tables directly.
    void SetUp() override { InitKindTables(); }

    // Starts from an empty string, so a kind without a display name gives an empty result.
    static CString Greek(int kind)
    {
        CString out;
        GetKindGreekName(kind, out);
        return out;
    }
};

TEST_F(KindGreekNamesTest, EveryNamedKindButFifteenHasADisplayName)
{
    EXPECT_EQ(s_kindGreekNames.size(), 411u);
    std::set<std::string> without;
    // Collects the kinds that have an internal name but no display name. Comparing the whole set
    // shows which names are missing or extra, where a count would not.
    for (const auto& [kind, name] : s_kindNames)
        if (s_kindGreekNames.count(kind) == 0)
            without.insert(name.Bytes());
    const std::set<std::string> expected = {
        "kAlign", "kSegmentDirected", "kLineEquation", "kClipRect", "kImplicitRestricted",
        "kPolarCoordinates", "kFromTrilinear", "kProjectiveBase", "kProjectiveConicCoefficients",
        "kProjectiveConicCoefficientsFrom", "kProjectiveCoordinates", "kProjectiveCoordinatesFrom",
        "kProjectiveLineCoefficients", "kProjectiveLineCoefficientsFrom", "kArcLength"};
    EXPECT_EQ(without, expected);
    // The other direction: no display name may belong to a number that is not a kind.
    for (const auto& [kind, name] : s_kindGreekNames)
        EXPECT_TRUE(s_kindNames.count(kind)) << kind << " is not a kind";
}

// Expected bytes are Windows-1253, written out so that the converter is
// checked too.
TEST_F(KindGreekNamesTest, SampleNamesAreByteExact)
{
    struct Sample {
        int kind;
        const char* utf8;
        const char* cp1253;
    };
    const Sample samples[] = {
        {kCircle, "Κύκλος", "\xCA\xFD\xEA\xEB\xEF\xF2"},
        {kBezier, " Bezier κυβική", "\x20\x42\x65\x7A\x69\x65\x72\x20\xEA\xF5\xE2\xE9\xEA\xDE"},
        {kPictBMP, "Εικόνα ΒΜΡ", "\xC5\xE9\xEA\xFC\xED\xE1\x20\xC2\xCC\xD1"}, // Greek capitals
        {kLnConic, "ΈυθείαΚωνική", "\xB8\xF5\xE8\xE5\xDF\xE1\xCA\xF9\xED\xE9\xEA\xDE"},
        {kVectorSum, "Διανυσματικό Άθροισμα",
         "\xC4\xE9\xE1\xED\xF5\xF3\xEC\xE1\xF4\xE9\xEA\xFC\x20\xA2\xE8\xF1\xEF\xE9\xF3\xEC\xE1"},
        {kConicDual, "Δυϊκή Κωνικής", "\xC4\xF5\xFA\xEA\xDE\x20\xCA\xF9\xED\xE9\xEA\xDE\xF2"},
        {kMinMaxSegment, "Min/Max Τμήμα", "\x4D\x69\x6E\x2F\x4D\x61\x78\x20\xD4\xEC\xDE\xEC\xE1"},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.utf8);
        // The look-up is compared with the bytes first, then the conversion from UTF-8 and the one
        // back, so a failure shows which of the three is wrong.
        const CString name = Greek(s.kind);
        EXPECT_EQ(name.Bytes(), std::string(s.cp1253));
        EXPECT_EQ(name, CString::FromUtf8(s.utf8));
        EXPECT_EQ(name.ToUtf8(), std::string(s.utf8));
    }
    // The leading blank is part of the name and must not be trimmed.
    EXPECT_EQ(Greek(kBezier)[0], ' ');
}

TEST_F(KindGreekNamesTest, EveryNameRoundTripsThroughUtf8)
{
    for (const auto& [kind, name] : s_kindGreekNames) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_EQ(name.Find('?'), -1); // a character Windows-1253 lacks
        // A character lost in either direction would make the result differ from the stored name.
        EXPECT_EQ(CString::FromUtf8(name.ToUtf8()), name);
    }
}

TEST_F(KindGreekNamesTest, NamesThatSeveralKindsShareOrThatLookAlike)
{
    // Look-ups go by kind, so two kinds may share one text, while kinds with similar constants,
    // such as kSingular and kSingularity, keep different ones.
    EXPECT_EQ(Greek(kList), CString("Λίστα"));
    EXPECT_EQ(Greek(kListObject), CString("Λίστα"));
    EXPECT_EQ(Greek(kFixed), CString("Σταθερή"));
    EXPECT_EQ(Greek(kSolid), CString("Σταθερή"));
    EXPECT_EQ(Greek(kLineCircle), CString("ΕυθείαΚύκλος"));
    EXPECT_EQ(Greek(kLnCir), CString("ΕυθείαΚύκλος"));
    EXPECT_EQ(Greek(kSingular), CString("Ιδιόμορφο"));
    EXPECT_EQ(Greek(kSingularity), CString("Ανώμαλο"));
    EXPECT_EQ(Greek(kCompl), CString("παραπληρωματική"));
    EXPECT_EQ(Greek(kSuppl), CString("συμπληρωματική"));
    EXPECT_EQ(Greek(kNoKind), CString("Κανένα Είδος"));
    EXPECT_EQ(Greek(kUserReservedEnd), CString("Χρήστη-Τέλος"));
}

TEST_F(KindGreekNamesTest, KindsWithoutADisplayNameLeaveTheOutputAlone)
{
    for (int kind : {kAlign, 262, -1, kArcLength}) {
        SCOPED_TRACE(kind);
        // Starts with text in it, so that an output cleared or overwritten by a failed look-up
        // would be noticed.
        CString held("κείμενο");
        GetKindGreekName(kind, held);
        EXPECT_EQ(held, CString("κείμενο"));
        GetKindGreekName2(kind, held);
        EXPECT_EQ(held, CString("κείμενο"));
        CString empty;
        GetKindGreekName(kind, empty);
        EXPECT_TRUE(empty.IsEmpty());
    }
    // A look-up through the map's operator[] would have inserted an empty entry for each of the
    // missing kinds.
    EXPECT_EQ(s_kindGreekNames.size(), 411u); // look-ups add nothing
}

TEST_F(KindGreekNamesTest, SecondNameGivesTheSameText)
{
    CString out;
    GetKindGreekName2(kCircle, out);
    EXPECT_EQ(out, CString("Κύκλος"));
}

TEST_F(KindGreekNamesTest, TransformationKindsAllHaveNamesInListOrder)
{
    ASSERT_EQ(s_transformKinds.GetCount(), 16);
    for (int i = 0; i < s_transformKinds.GetCount(); ++i)
        EXPECT_FALSE(Greek(s_transformKinds[i]).IsEmpty()) << s_transformKinds[i];
    // The first and last entries pin the order of the list, which the loop above does not check.
    EXPECT_EQ(Greek(s_transformKinds[0]), CString("Ομοπαρ/κή Ανάκλαση"));
    EXPECT_EQ(Greek(s_transformKinds[15]), CString("Μετασχ/μός Χρήστη"));
}

TEST_F(KindGreekNamesTest, RegisteringReplacesAndRegisteringAllRestores)
{
    RegisterKindGreekName(kCircle, "Άλλο");
    EXPECT_EQ(Greek(kCircle), CString("Άλλο"));
    // This kind has no display name of its own, so the call adds an entry, where the one before
    // replaced one.
    RegisterKindGreekName(kAlign, "Στοίχιση");
    EXPECT_EQ(Greek(kAlign), CString("Στοίχιση"));

    // Called twice to show that repeating it adds nothing. The size of 411 and the empty name for
    // kAlign show that entries added in between are dropped, not only overwritten.
    RegisterKindGreekNames();
    RegisterKindGreekNames();
    EXPECT_EQ(s_kindGreekNames.size(), 411u);
    EXPECT_EQ(Greek(kCircle), CString("Κύκλος"));
    EXPECT_TRUE(Greek(kAlign).IsEmpty());
}

} // namespace
