// Groups read from the trees filled earlier: segments of one length, pairs
// of lines at one angle, and every pair of lines at a given angle.
#include <cmath>

#include "core/CmplxAdvance.h"
#include "document/DocExplore.h"
#include "document/ExploreGroups.h"
#include "document/ExploreKeys.h"

namespace {

// Turns the length and angle trees into flat groups of numbers, and the groups into rows of text.
// The Find methods gather from a tree, and the Count and List methods then work on the stored
// groups, so a Find has to run before them. The numbers stored are rows of m_pairs, which the
// lists translate into point numbers. The scale below turns the integer key of an angle back into
// its cosine.
constexpr double kAngleScale = 200000000.0;

} // namespace

void CDocExplore::FindEqualSegments()
{
    CollectMetNodes(m_lengthTree, m_equalSegmentGroups, [](const CLengthTree::Node& node, CVec<int>& group) {
        group.Add(node.value[0]);
        return true;
    });
}

int CDocExplore::CountEqualSegments(int* groups) const { return CountGroupNumbers(m_equalSegmentGroups, groups); }

void CDocExplore::ListEqualSegments(CListBox& list)
{
    list.ResetContent();
    for (int i = 0; i < m_equalSegmentGroups.GetCount(); ++i) {
        const CVec<int>& group = m_equalSegmentGroups[i];
        // Each row joins two neighbours of the group, so a group of four segments gives three
        // rows.
        for (int j = 0; j + 1 < group.GetCount(); ++j) {
            CString row;
            row.Format(" %d - %d ->     ", i, j);
            row.AppendFormat("( %d, %d )-( %d, %d )    ", m_pairs(group[j], 0), m_pairs(group[j], 1),
                             m_pairs(group[j + 1], 0), m_pairs(group[j + 1], 1));
            list.AddString(row);
        }
    }
}

void CDocExplore::FindEqualAngles()
{
    // An angle group begins with its key, followed by two pair rows for each angle;
    // ListEqualAngles depends on this layout.
    CollectMetNodes(m_angleTree, m_equalAngleGroups, [](const CAngleTree::Node& node, CVec<int>& group) {
        group.Add(node.key[0]);
        group.Append(node.value, 2);
        return true;
    });
}

int CDocExplore::CountEqualAngles(int* groups) const
{
    // Takes off one number for each group, the key at its head, which is not a pair row.
    return CountGroupNumbers(m_equalAngleGroups, groups) - m_equalAngleGroups.GetCount();
}

void CDocExplore::ListEqualAngles(CListBox& list)
{
    list.ResetContent();
    for (int g = 0; g < m_equalAngleGroups.GetCount(); ++g) {
        const CVec<int>& group = m_equalAngleGroups[g];
        double degrees = 0.0;
        AcosDegrees(group[0] / kAngleScale, degrees);
        // Counts the angles in the group: with 7 numbers it is (7 - 1) / 2 = 3, which gives two
        // rows.
        const int lines = (group.GetCount() - 1) / 2;
        for (int e = 0; e + 1 < lines; ++e) {
            const int a1 = group[1 + 2 * e], b1 = group[2 + 2 * e];
            const int a2 = group[3 + 2 * e], b2 = group[4 + 2 * e];
            CString row;
            row.Format(" %d - %d ( %.*f ) -->  [(%d,%d) ^ (%d,%d)] , [(%d,%d) ^ (%d,%d)]  ", g, e, 3, degrees,
                       m_pairs(a1, 0), m_pairs(a1, 1), m_pairs(b1, 0), m_pairs(b1, 1), m_pairs(a2, 0), m_pairs(a2, 1),
                       m_pairs(b2, 0), m_pairs(b2, 1));
            list.AddString(row);
        }
    }
}

// Takes the angle in radians. False means that the angle tree is empty, and the previous result is
// then kept; true means that the search was made, even if it found nothing.
bool CDocExplore::FindLinesAtAngle(const double& w)
{
    if (m_angleTree.GetRoot() == nullptr)
        return false;
    int key[1];
    const bool fits = ::AngleKey(std::cos(w), key);
    m_linesAtAngle = CVec<int>();
    if (!fits)
        return true; // not a number: no pair of lines makes it
    m_angleTree.Walk([this, &key](const CAngleTree::Node& node) {
        if (!KeysMeet<1>(node.key, key, kAngleKeyShape))
            return;
        m_linesAtAngle.Append(node.value, 2);
        // The history holds the further pairs of lines filed under the same node, so leaving it
        // out would lose all but the first.
        m_linesAtAngle.Append(node.history.GetData(), node.history.GetCount());
    });
    return true;
}

void CDocExplore::ListLinesAtAngle(CListBox& list)
{
    list.ResetContent();
    for (int k = 0; 2 * k + 1 < m_linesAtAngle.GetCount(); ++k) {
        const int a = m_linesAtAngle[2 * k], b = m_linesAtAngle[2 * k + 1];
        CString row;
        row.Format(" %d ->  (%d,%d) ^ (%d,%d) ", k, m_pairs(a, 0), m_pairs(a, 1), m_pairs(b, 0), m_pairs(b, 1));
        list.AddString(row);
    }
}
