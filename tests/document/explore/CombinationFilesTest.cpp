/*
 * Checks the tables of index pairs and triples that the search runs over, and the files they are
 * loaded from. The fixture starts with files written for no points; loading extends or rewrites
 * them to suit the number of points collected, then fills the tables. Tests put a good, damaged,
 * wrong or missing file in place, run the loading, and compare tables, messages and the file left
 * on disk. When loading fails, the search stops before any line is looked for, but the collected
 * points remain. The last test walks through the steps one by one with nothing selected.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"

namespace kvltest {
namespace {

namespace fs = std::filesystem;

// The same closing status appears whether a file is missing, is of the wrong order or cannot be
// replaced; only the message tells the cases apart.
const char* const kNoFilesStatus = "Δεν βρέθηκαν τα αρχεία με τους συνδυασμούς C(N,k).";

class CombinationFilesTest : public ExploreTest {
protected:
    // No three of these points are collinear, so the 6 pairs give 6 separate lines.
    void SelectFourPoints() { SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(1, 1), Ccmplx(0, 2)}); }
};

TEST_F(CombinationFilesTest, PairsAndTriplesComeFromTheFilesWhichGrowToTheNumberOfPoints)
{
    SelectFourPoints();
    // The points must be collected first, as their number decides which combinations are loaded.
    // The report is then cleared to leave only the lines about loading.
    m_explore.CollectPoints(m_output, m_selection);
    m_output.report.clear();
    ASSERT_TRUE(m_explore.LoadPairsAndTriples(m_output));
    EXPECT_EQ(m_output.report, (std::vector<std::string>{"Φόρτωση συνδυασμών 4 ανά 2", "Βρέθηκαν 6  συνδυασμοί.",
                                                         "Φόρτωση συνδυασμών 4 ανά 3", "Βρέθηκαν 4  συνδυασμοί."}));
    EXPECT_TRUE(m_output.status.empty());
    const TMatrix<int>& pairs = m_explore.m_pairs;
    ASSERT_EQ(pairs.GetRows(), 6);
    // Rows are ordered by their largest index: 0 1, 0 2, 1 2 serve three points, and the fourth
    // adds 0 3, 1 3, 2 3 behind them. The table for fewer points is thus the beginning of the one
    // for more.
    EXPECT_EQ(std::vector<int>(pairs.GetData(), pairs.GetData() + 12),
              (std::vector<int>{0, 1, 0, 2, 1, 2, 0, 3, 1, 3, 2, 3}));
    const TMatrix<int>& triples = m_explore.m_triples;
    ASSERT_EQ(triples.GetRows(), 4);
    EXPECT_EQ(std::vector<int>(triples.GetData(), triples.GetData() + 12),
              (std::vector<int>{0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3}));
    EXPECT_EQ(ReadCombinationFile(2), CombinationFileText(4, 2));
    EXPECT_EQ(ReadCombinationFile(3), CombinationFileText(4, 3));
    // The new content is made under this name before it takes the place of the old file, so
    // nothing may be left there after a success.
    EXPECT_FALSE(fs::exists(CombinationFile(2).string() + ".new"));
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CombinationFilesTest, AFileThatCannotServeStopsThePreparationAndLeavesTheTables)
{
    struct Case {
        const char* what;
        int k;
        std::string content; // empty: no file
        std::string message;
    } const cases[] = {
        {"no pairs file", 2, "", "Preferences ...file not found:\n"},
        {"no triples file", 3, "", "Preferences ...file not found:\n"},
        {"a triples file named for pairs", 2, CombinationFileText(4, 3),
         "Δεν συμφωνεί η τάξη του αρχείου (= 3) με την δοθείσα τάξη (=2)."},
    };
    for (const auto& c : cases) {
        m_explore.Reset();
        m_selection.RemoveAll();
        Messages().Clear();
        m_output.status.clear();
        // Both files are put back for each case, since the case before has removed or overwritten
        // one of them.
        WriteCombinationFile(2, CombinationFileText(0, 2));
        WriteCombinationFile(3, CombinationFileText(0, 3));
        if (c.content.empty())
            fs::remove(CombinationFile(c.k));
        else
            WriteCombinationFile(c.k, c.content);
        SelectFourPoints();
        EXPECT_FALSE(Start()) << c.what;
        ASSERT_FALSE(m_output.status.empty()) << c.what;
        EXPECT_EQ(m_output.status.back(), kNoFilesStatus) << c.what;
        // One message only: loading stops at the first file that fails.
        ASSERT_EQ(Messages().messages.size(), 1u) << c.what;
        // Only the beginning is compared, so the message may go on after the expected text.
        EXPECT_EQ(Messages().messages[0].text.ToUtf8().rfind(c.message, 0), 0u) << c.what;
        // Neither table may be filled by half: in the second case the pairs file is good, and yet
        // the pairs have no rows.
        EXPECT_EQ(m_explore.m_pairs.GetRows(), 0) << c.what;
        EXPECT_EQ(m_explore.m_triples.GetRows(), 0) << c.what;
        EXPECT_EQ(m_explore.GetLineCount(), 0) << c.what;
        EXPECT_EQ(m_explore.GetPointCount(), 4) << c.what;
    }
}

TEST_F(CombinationFilesTest, ADamagedFileIsWrittenAnew)
{
    // The second text has just two rows under its first line, one of them in descending order, 1
    // 0. The third is an empty file, which is rewritten, whereas a file that does not exist stops
    // the loading.
    for (const std::string& damage : {std::string("garbage\n\x01\x02"), std::string(" 9  2 \n 0  1 \n 1  0 \n"),
                                      std::string()}) {
        m_explore.Reset();
        m_selection.RemoveAll();
        WriteCombinationFile(2, damage);
        SelectFourPoints();
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_explore.m_pairs.GetRows(), 6);
        EXPECT_EQ(m_explore.GetLineCount(), 6);
        EXPECT_EQ(ReadCombinationFile(2), CombinationFileText(4, 2));
    }
}

TEST_F(CombinationFilesTest, AFileThatCannotBeReplacedStaysAsItWas)
{
    // The new file cannot be made where it must go; the old one must not be
    // touched, as after a run that stopped half-way.
    fs::create_directory(CombinationFile(2).string() + ".new");
    SelectFourPoints();
    EXPECT_FALSE(Start());
    EXPECT_EQ(ReadCombinationFile(2), CombinationFileText(0, 2));
    EXPECT_EQ(m_output.status.back(), kNoFilesStatus);
    EXPECT_EQ(m_explore.m_pairs.GetRows(), 0);
}

TEST_F(CombinationFilesTest, LargerSubsetsWarnThatLoadingTakesLonger)
{
    WriteCombinationFile(5, CombinationFileText(0, 5));
    TMatrix<int> table;
    // The number of points is passed in and the result goes to the caller's table, so nothing has
    // to be collected first. Choosing 5 of 7 gives 21 rows.
    ASSERT_TRUE(m_explore.LoadSubsets(m_output, 7, 5, table));
    EXPECT_EQ(table.GetRows(), 21);
    // Loading pairs and triples leaves the status empty, so this line comes from the larger subset
    // size.
    EXPECT_EQ(m_output.status, (std::vector<std::string>{"Αυτό μπορεί να διαρκέσει λίγο περισσότερο χρόνο."}));
    EXPECT_EQ(m_output.report, (std::vector<std::string>{"Φόρτωση συνδυασμών 7 ανά 5", "Βρέθηκαν 21  συνδυασμοί."}));
}

TEST_F(CombinationFilesTest, TheShippedFilesServeThirtyPointsAsTheyAre)
{
    const fs::path shipped = fs::path(KVL_TEST_SOURCE_DIR).parent_path() / "data" / "KVL_Preferences";
    for (const int k : {2, 3}) {
        // The fixture has already put files at these places, and without overwrite_existing the
        // copy would throw.
        fs::copy_file(shipped / CombinationFile(k).filename(), CombinationFile(k), fs::copy_options::overwrite_existing);
        EXPECT_EQ(ReadCombinationFile(k), CombinationFileText(30, k)) << k;
    }
    // Six columns, with i / 6 an integer division. Within a column y grows with i, so all thirty
    // places differ and none is merged; the last is (5, 4 + 8.41).
    for (int i = 0; i < 30; ++i)
        SelectPoint(i % 6, i / 6 + 0.01 * i * i);
    ASSERT_TRUE(Start());
    // 30 * 29 / 2 = 435 pairs, and 30 * 29 * 28 / 6 = 4060 triples.
    EXPECT_EQ(m_explore.m_pairs.GetRows(), 435);
    EXPECT_EQ(m_explore.m_triples.GetRows(), 4060);
}

TEST_F(CombinationFilesTest, AnEmptySelectionGivesNoPointsAndNothingToSearch)
{
    // The steps are called one by one, so each has to cope with the empty result of the one
    // before.
    EXPECT_EQ(m_explore.CollectPoints(m_output, m_selection), 0);
    ASSERT_TRUE(m_explore.LoadPairsAndTriples(m_output));
    EXPECT_EQ(m_explore.FindLines(m_output), 0);
    m_explore.CompleteCollinearSets();
    m_explore.KeyGivenPoints();
    EXPECT_EQ(m_explore.FindCircles(m_output), nullptr);
    EXPECT_EQ(m_explore.CollectCircles(), 0);
    m_explore.FindConcyclic();
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int groups = -1;
    EXPECT_EQ(m_explore.CountConcyclic(&groups), 0);
    EXPECT_EQ(groups, 0);
    CListBox list;
    m_explore.ListLines(list);
    m_explore.ListParallels(list);
    m_explore.ListCircles(list);
    m_explore.ListConcyclic(list);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(Messages().messages.empty());
}

} // namespace
} // namespace kvltest
