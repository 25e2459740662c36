// Lines through three or more intersection points of the lines of the
// points, leaving out the lines that already pass through two points.
#include <cmath>

#include "core/CmplxElementary.h"
#include "core/Tolerance.h"
#include "core/UnitFrame.h"
#include "document/DocExplore.h"
#include "document/ExploreGroups.h"
#include "document/ExploreKeys.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// Joins every two intersection points by a line, files the line under a key made from its
// equation, and reads from the tree the lines on which several joins met.
// FindSecondGenerationLines fills the tree through FileSecondGenerationLine,
// CollectSecondGeneration makes groups of intersection numbers from it, and the list and
// StepThroughGroup present those groups, so the calls have to come in that order. A number in a
// group is a row of m_intersections, whose columns 4 to 7 name the four points of the two crossing
// lines.
constexpr int kBuildProgressStep = 100;
constexpr int kWalkProgressStep = 8000;
constexpr int kListProgressStep = 1000;
constexpr int kGroupColour = 9;
constexpr int kGroupPen = 1;

// The user's answer to the time estimate: Undecided until the question has been asked, after which
// it is not asked again.
enum class WalkStop { Undecided, Stop, GoOn };

} // namespace

// The whole search runs in the frame of the figure: a meeting point far out
// keeps the digits it has there, and every bound and key is relative to the
// figure's size.
bool CDocExplore::IntersectionInFrame(int r, Ccmplx& out) const
{
    const UnitFrame& frame = m_frame.Unit();
    return IntersectLines4(frame.In(m_points[m_intersections(r, 4)]), frame.In(m_points[m_intersections(r, 5)]),
                           frame.In(m_points[m_intersections(r, 6)]), frame.In(m_points[m_intersections(r, 7)]), out);
}

void CDocExplore::FileSecondGenerationLine(int i, int j, const Ccmplx& xi, const Ccmplx& xj)
{
    const UnitFrame& frame = m_frame.Unit();
    const Ccmplx d = xj - xi;
    // The cross product is the length of d times the point's distance from the line, so scaling
    // the bound by that length makes this a test of distance. With d of length 2 and a point at
    // height h, it compares 2h with 2 * s_eps.
    const double bound = s_eps * ExactModulus(d);
    int onLine = 0;
    // Two points are enough to settle the question, so the loop ends at the second.
    for (int k = 0; k < m_points.GetCount() && onLine < 2; ++k) {
        if (std::fabs(Cross(d, frame.In(m_points[k]) - xi)) < bound)
            ++onLine;
    }
    if (onLine >= 2)
        return; // a line of two points
    double abc[3];
    LineEquation(xi, xj, abc);
    int key[5];
    const int value[2] = {i, j};
    if (LineKey(abc, key))
        m_secondGenerationTree.Insert(key, value);
}

void CDocExplore::FindSecondGenerationLines(CExploreOutput& dlg)
{
    // A filled tree is not built again: inserting the same joins twice would give every node a
    // history and make each line look like a find.
    if (m_secondGenerationTree.GetRoot() != nullptr) {
        MessageBeep(0);
        return;
    }
    const int n = m_intersections.GetRows();
    // The product is formed in 64 bits because it leaves the int range before its half does: 46342
    // * 46341 is already too large for an int, while the number of joins still fits up to n =
    // 65536.
    dlg.AppendFormat(kBuildingLineTreeText, static_cast<int>(static_cast<long long>(n) * (n - 1) / 2));
    for (int i = 0; i + 1 < n; ++i) {
        if (i % kBuildProgressStep == 0 && ProgressAsksStop(dlg, i, n)) {
            dlg.AppendFormat(kStoppedText, n);
            return;
        }
        Ccmplx xi;
        if (!IntersectionInFrame(i, xi))
            continue;
        for (int j = i + 1; j < n; ++j) {
            Ccmplx xj;
            // Two intersections at the same place define no line, so they must not reach
            // FileSecondGenerationLine.
            if (!IntersectionInFrame(j, xj) || PointsCoincide(xi, xj))
                continue;
            FileSecondGenerationLine(i, j, xi, xj);
        }
    }
    dlg.SetStatusFormat(kTreeBuiltText, m_secondGenerationTree.GetNodeCount());
    dlg.AppendFormat(kTreeBuiltText, m_secondGenerationTree.GetNodeCount());
}

int CDocExplore::CollectSecondGeneration(CExploreOutput& dlg)
{
    if (m_secondGenerationTree.GetRoot() == nullptr)
        return 0;
    const int nodes = m_secondGenerationTree.GetNodeCount();
    int visited = 0;
    const double start = m_clock->Seconds();
    WalkStop stop = WalkStop::Undecided;
    // The walk itself cannot be broken off; after a Stop the remaining nodes are visited but
    // return at once, and the groups gathered until then are kept and counted.
    m_secondGenerationTree.Walk([&](const CLineTree::Node& node) {
        ++visited;
        // No history means that a single join was filed here, so the line carries just two
        // intersections.
        if (stop == WalkStop::Stop || node.history.IsEmpty())
            return;
        CVec<int> group;
        group.Append(node.value, 2);
        // The joins of one line share their ends, so each number is taken once. A value of 0, 1
        // with a history of 0, 2, 1, 2 gives the group 0, 1, 2.
        for (int h = 0; h < node.history.GetCount(); ++h)
            if (group.IndexOf(node.history[h]) < 0)
                group.Add(node.history[h]);
        m_secondGenerationGroups.Add(group);
        if (visited % kWalkProgressStep != 0)
            return;
        dlg.SetStatusFormat2(kWalkProgressText, visited, nodes);
        if (stop != WalkStop::Undecided || visited <= m_nodesBeforeEstimate)
            return;
        const double elapsed = m_clock->Seconds() - start + 60.0;
        const double hours = static_cast<double>(nodes - m_nodesBeforeEstimate) * (elapsed / m_nodesBeforeEstimate) / 3600.0;
        CString question;
        question.Format(LoadResString(kEstimateText), 2, hours);
        // OK ends the collecting and any other answer lets it go on.
        stop = ShowMessage(question, MB_OKCANCEL | MB_ICONQUESTION) == IDOK ? WalkStop::Stop : WalkStop::GoOn;
    });
    int groups = 0;
    const int numbers = CountCollinear(&groups);
    dlg.AppendFormat2(kSecondGenerationFoundText, numbers, groups);
    return numbers;
}

int CDocExplore::CountCollinear(int* groups) const { return CountGroupNumbers(m_secondGenerationGroups, groups); }

void CDocExplore::ListSecondGeneration(CExploreOutput& dlg, CListBox& list)
{
    dlg.SetStatusFormat(kListingRowsText, m_secondGenerationGroups.GetCount());
    list.ResetContent();
    for (int k = 0; k < m_secondGenerationGroups.GetCount(); ++k) {
        const CVec<int>& group = m_secondGenerationGroups[k];
        CString row;
        row.Format("   %d (%d) -> ", k, group.GetCount());
        // The first two members are written last because ShowSecondGeneration reads the two
        // numbers at the end of the row. They come from one join, so they are known to lie apart
        // and can carry the line. The group 4, 7, 9 is written as 9, 4, 7.
        for (int i = 2; i < group.GetCount(); ++i)
            row.AppendFormat(" %d  ,", group[i]);
        row.AppendFormat(" %d  , %d", group[0], group[1]);
        list.AddString(row);
        if (k % kListProgressStep == 0)
            dlg.SetStatusFormat(kRowsListedText, k);
    }
}

// Shows the member at the position and then moves the position by step, which may be negative.
// From position 0 in a group of 5, a step of -1 shows member 0 and stores -1; the next call reads
// that as (-1 + 5) % 5 = 4, the last member. On false the position is left as it was.
bool CDocExplore::StepThroughGroup(CExploreOutput& dlg, int g, int* position, int step)
{
    if (position == nullptr || g < 0 || g >= m_secondGenerationGroups.GetCount())
        return false;
    const CVec<int>& group = m_secondGenerationGroups[g];
    const int m = group.GetCount();
    if (m == 0)
        return false;
    // A position kept from another group may be out of this one's range.
    const int index = ((*position % m) + m) % m;
    const int e = group[index];
    if (e < 0 || e >= m_intersections.GetRows())
        return false;
    // Without the drawing in front only the status line is written, and the position still moves
    // on.
    if (ShowingDrawing() != nullptr) {
        const int lines[4] = {m_intersections(e, 4), m_intersections(e, 5), m_intersections(e, 6),
                              m_intersections(e, 7)};
        const CExploreShown::Slot point = CExploreShown::kPoint1;
        ShowLinePair(CExploreShown::kLine1, lines, kGroupColour, kGroupPen, &point);
    }
    CString status;
    status.Format(LoadResString(kMemberText), e, m_intersections(e, 4), m_intersections(e, 5), m_intersections(e, 6),
                  m_intersections(e, 7));
    dlg.SetStatusText(status);
    *position = (*position + step) % m;
    return true;
}
