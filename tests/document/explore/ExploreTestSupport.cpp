/*
 * Builds combination-file text independently of the loader and drives a relation explorer through
 * its preparation for the tests. SetUp seeds a temporary folder with files for zero points and
 * connects the scripted stop poll and labeler. The Select methods then fill the selection that
 * Start hands to the explorer, and StartWithCircles continues from there.
 */
#include "ExploreTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/KindIds.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "support/OwnPoints.h"
#include "support/PointsObject.h"

namespace kvltest {

namespace fs = std::filesystem;

namespace {

// Every k-subset of {0, ..., n - 1}, colexicographic, built apart from the
// code under test: those of {0, ..., m - 1} with m added, m = k - 1 .. n - 1.
void AppendColex(int n, int k, std::vector<int>& tail, std::string& out)
{
    // The tail holds the largest element first, so reading it backwards prints each subset
    // ascending. For n = 3, k = 2 the lines are 0 1, then 0 2, then 1 2.
    if (k == 0) {
        for (auto it = tail.rbegin(); it != tail.rend(); ++it)
            out += " " + std::to_string(*it) + " ";
        out += "\n";
        return;
    }
    // Starting at k - 1 leaves enough smaller numbers for the rest; with n below k nothing is
    // appended, so a file for n = 0 is just its header.
    for (int m = k - 1; m < n; ++m) {
        tail.push_back(m);
        AppendColex(m, k - 1, tail, out);
        tail.pop_back();
    }
}

} // namespace

std::string CombinationFileText(int n, int k)
{
    std::string text = " " + std::to_string(n) + "  " + std::to_string(k) + " \n";
    std::vector<int> tail;
    AppendColex(n, k, tail, text);
    return text;
}

void ExploreTest::SetUp()
{
    MessagesTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "kvl-explore-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the folder name is valid only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    // Files for no points at all: the loader extends them as needed.
    WriteCombinationFile(2, CombinationFileText(0, 2));
    WriteCombinationFile(3, CombinationFileText(0, 3));
    m_explore.SetCombinationFolder(CString::FromUtf8(m_folder.string()));
    m_explore.SetStopPoll(&m_stop);
    m_explore.SetPointLabeler(&m_labeler);
}

void ExploreTest::TearDown()
{
    std::error_code ec;
    fs::remove_all(m_folder, ec);
}

CMyObj* ExploreTest::SelectPoint(double x, double y)
{
    auto point = std::make_unique<OwnPoints<CPointObj>>(std::vector<Ccmplx>{Ccmplx(x, y)});
    point->m_kind = kPoint;
    // The selection holds a bare pointer; m_objects owns the object, whose address survives growth
    // of the vector.
    m_selection.AddTail(point.get());
    m_objects.push_back(std::move(point));
    return m_objects.back().get();
}

CMyObj* ExploreTest::SelectCircle(const Ccmplx& centre, double radius)
{
    auto circle = std::make_unique<OwnPoints<CCircleObj>>(std::vector<Ccmplx>{centre, centre + Ccmplx(radius, 0)});
    circle->m_kind = kCircle;
    m_selection.AddTail(circle.get());
    m_objects.push_back(std::move(circle));
    return m_objects.back().get();
}

CMyObj* ExploreTest::SelectShape(int kind, const std::vector<Ccmplx>& points)
{
    m_objects.push_back(std::make_unique<PointsObject>(kind, points));
    m_selection.AddTail(m_objects.back().get());
    return m_objects.back().get();
}

void ExploreTest::SelectPoints(const std::vector<Ccmplx>& points)
{
    for (const Ccmplx& p : points)
        SelectPoint(p.x, p.y);
}

bool ExploreTest::Start()
{
    // Points already collected are kept and found lines end the call early, so a test may call
    // Start again or collect beforehand.
    if (m_explore.GetPointCount() == 0)
        m_explore.CollectPoints(m_output, m_selection);
    if (m_explore.GetLineCount() > 0)
        return true;
    if (!m_explore.LoadPairsAndTriples(m_output))
        return false;
    m_explore.FindLines(m_output);
    m_explore.CompleteCollinearSets();
    m_explore.KeyGivenPoints();
    return true;
}

void ExploreTest::StartWithCircles()
{
    ASSERT_TRUE(Start());
    // Concyclic groups are sought even when no circle collection takes place.
    if (m_explore.FindCircles(m_output) != nullptr)
        m_explore.CollectCircles();
    m_explore.FindConcyclic();
}

fs::path ExploreTest::CombinationFile(int k) const
{
    return m_folder / ("KVL_Combinations_" + std::to_string(k) + ".dat");
}

void ExploreTest::WriteCombinationFile(int k, const std::string& content) const
{
    // The temporary stream closes at the end of the statement, so the content is written out
    // before anyone reads the file.
    std::ofstream(CombinationFile(k), std::ios::binary) << content;
}

std::string ExploreTest::ReadCombinationFile(int k) const
{
    std::ifstream in(CombinationFile(k), std::ios::binary);
    std::stringstream s;
    // A missing or empty file yields an empty string.
    s << in.rdbuf();
    return s.str();
}

} // namespace kvltest
