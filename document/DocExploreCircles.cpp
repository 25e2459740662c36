// The circle through every triple of points, each distinct circle once, and
// the groups of triples on one circle: four or more concyclic points.
#include "core/CmplxCircleThrough.h"
#include "document/DocExplore.h"
#include "document/ExploreGroups.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kCircleProgressStep = 20;

} // namespace

const CCircleTree::Node* CDocExplore::FindCircles(CExploreOutput& dlg)
{
    if (m_circleTree.GetRoot() != nullptr)
        return m_circleTree.GetRoot(); // built once
    dlg.AppendString(kBuildingCirclesText);
    const int total = m_triples.GetRows();
    for (int t = 0; t < total; ++t) {
        if (t % kCircleProgressStep == 0 && ProgressAsksStop(dlg, t, total)) {
            dlg.AppendFormat(kStoppedText, m_circles.GetCount());
            // Before the first circle a press does not stop the search.
            if (m_circleTree.GetRoot() != nullptr) {
                m_circleTree.Clear();
                return nullptr;
            }
        }
        const Ccmplx ab[2] = {m_points[m_triples(t, 0)], m_points[m_triples(t, 1)]};
        const Ccmplx& c = m_points[m_triples(t, 2)];
        Ccmplx centre;
        double radius = 0.0;
        // Collinear by the bound of the lines search, which weighs a bend by
        // the whole figure and not by the three points alone.
        if (m_frame.OnLine(ab, c) || !Circumcircle(ab[0], ab[1], c, centre, radius))
            continue;
        int key[6];
        if (m_frame.KeyOfCircle(centre, radius, key))
            m_circleTree.Insert(key, &t);
    }
    return m_circleTree.GetRoot();
}

int CDocExplore::CollectCircles()
{
    m_circles = CVec<int>();
    m_circleTree.Walk([this](const CCircleTree::Node& node) { m_circles.Add(node.value[0]); });
    return m_circles.GetCount();
}

void CDocExplore::ListCircles(CListBox& list)
{
    list.ResetContent();
    for (int k = 0; k < m_circles.GetCount(); ++k) {
        CString row;
        row.Format(" %d ->   ", k);
        for (int i = 0; i < 3; ++i)
            row.AppendFormat(" %d ,", m_triples(m_circles[k], i));
        list.AddString(row);
    }
}

void CDocExplore::FindConcyclic()
{
    CollectMetNodes(m_circleTree, m_concyclicGroups, [](const CCircleTree::Node& node, CVec<int>& group) {
        group.Add(node.value[0]);
        return true;
    });
}

int CDocExplore::CountConcyclic(int* groups) const { return CountGroupNumbers(m_concyclicGroups, groups); }

void CDocExplore::ListConcyclic(CListBox& list)
{
    list.ResetContent();
    for (int k = 0; k < m_concyclicGroups.GetCount(); ++k) {
        // The distinct points at their first appearance, triple after triple.
        const CVec<int>& group = m_concyclicGroups[k];
        CVec<int> points;
        for (int g = 0; g < group.GetCount(); ++g)
            for (int i = 0; i < 3; ++i)
                if (points.IndexOf(m_triples(group[g], i)) < 0)
                    points.Add(m_triples(group[g], i));
        CString row;
        row.Format(" %d (%d) ->  ", k, points.GetCount());
        for (int i = 0; i < points.GetCount(); ++i)
            row.AppendFormat(" %d, ", points[i]);
        list.AddString(row);
    }
}
