// Every two distinct lines intersected: each distinct meeting point once,
// with the lines that gave it, and the points where three or more lines meet
// away from the given points. The same pass files the angle of every two
// lines that meet.
#include <cmath>

#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "document/DocExplore.h"
#include "document/ExploreGroups.h"
#include "document/ExploreKeys.h"

namespace {

// Within this part of the figure's size of the meeting point a pair's
// first point gives no direction.
constexpr double kDirectionBound = 0.001;

bool Near(const Ccmplx& a, const Ccmplx& b, double size)
{
    return std::fabs(a.x - b.x) < kDirectionBound * size && std::fabs(a.y - b.y) < kDirectionBound * size;
}

} // namespace

int CDocExplore::AngleKey(const Ccmplx& x, int pairA, int pairB) const
{
    Ccmplx a[2], b[2];
    PairPoints(pairA, a);
    PairPoints(pairB, b);
    const double size = m_frame.Unit().scale;
    const Ccmplx u = (Near(a[0], x, size) ? a[1] : a[0]) - x;
    const Ccmplx v = (Near(b[0], x, size) ? b[1] : b[0]) - x;
    const double norms = std::sqrt((u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y));
    int key[1];
    if (!(norms > 0.0) || !::AngleKey((u.x * v.x + u.y * v.y) / norms, key))
        return -1;
    return key[0];
}

const CIntersectionTree::Node* CDocExplore::FindIntersections()
{
    if (m_intersectionTree.GetRoot() != nullptr)
        return m_intersectionTree.GetRoot();
    const int n = m_lines.GetCount();
    for (int i = 0; i + 1 < n; ++i) {
        Ccmplx lineI[2];
        PairPoints(m_lines[i], lineI);
        for (int j = i + 1; j < n; ++j) {
            Ccmplx lineJ[2];
            PairPoints(m_lines[j], lineJ);
            Ccmplx x;
            if (!m_frame.Meet(lineI, lineJ, x))
                continue; // parallel
            int key[4];
            if (!m_frame.KeyOfPoint(x, key))
                continue; // too far away to be told from its neighbours
            const int value[4] = {m_pairs(m_lines[i], 0), m_pairs(m_lines[i], 1), m_pairs(m_lines[j], 0),
                                  m_pairs(m_lines[j], 1)};
            m_intersectionTree.Insert(key, value);
            const int angle[1] = {AngleKey(x, m_lines[i], m_lines[j])};
            const int lines[2] = {m_lines[i], m_lines[j]};
            if (angle[0] >= 0)
                m_angleTree.Insert(angle, lines);
        }
    }
    return m_intersectionTree.GetRoot();
}

void CDocExplore::CollectIntersections()
{
    // Grown once for all nodes: row by row would copy the table each time.
    int r = m_intersections.GetRows();
    m_intersections.AppendRows(m_intersectionTree.GetNodeCount(), nullptr);
    m_intersectionTree.Walk([this, &r](const CIntersectionTree::Node& node) {
        for (int c = 0; c < 4; ++c) {
            m_intersections(r, c) = node.key[c];
            m_intersections(r, 4 + c) = node.value[c];
        }
        ++r;
    });
}

void CDocExplore::ListIntersections(CListBox& list)
{
    list.ResetContent();
    for (int k = 0; k < m_intersections.GetRows(); ++k) {
        CString row;
        row.Format(" %d ->  (%d,%d) - (%d,%d) ", k, m_intersections(k, 4), m_intersections(k, 5), m_intersections(k, 6),
                   m_intersections(k, 7));
        list.AddString(row);
    }
}

bool CDocExplore::IsGivenPointKey(const int key[4]) const
{
    for (int r = 0; r < m_givenPointKeys.GetRows(); ++r) {
        if (KeysMeet<4>(&m_givenPointKeys(r, 0), key, kPointKeyShape))
            return true;
    }
    return false;
}

void CDocExplore::FindConcurrent()
{
    CollectMetNodes(m_intersectionTree, m_concurrentGroups,
                    [this](const CIntersectionTree::Node& node, CVec<int>& group) {
                        if (IsGivenPointKey(node.key))
                            return false;
                        group.Append(node.value, 4);
                        return true;
                    });
}

int CDocExplore::CountConcurrent(int* groups) const { return CountGroupNumbers(m_concurrentGroups, groups); }

void CDocExplore::ListConcurrent(CListBox& list)
{
    list.ResetContent();
    for (int g = 0; g < m_concurrentGroups.GetCount(); ++g) {
        const CVec<int>& group = m_concurrentGroups[g];
        for (int j = 0; 4 * j + 3 < group.GetCount(); ++j) {
            CString row;
            row.Format(" %d - %d -->  (%d, %d) ^ (%d, %d)", g, j, group[4 * j], group[4 * j + 1], group[4 * j + 2],
                       group[4 * j + 3]);
            list.AddString(row);
        }
    }
}
