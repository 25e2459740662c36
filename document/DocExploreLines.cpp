// The preparation every search builds on: the distinct lines through two of
// the points, the lines carrying three or more of them, the pairs of
// parallel lines, and every segment filed by its length. A line is known by
// its defining pair, the first pair in table order on it; with the
// colexicographic pair table that is its two lowest-numbered points.
#include "core/CmplxElementary.h"
#include "document/DocExplore.h"

// Walks the pair table once: IsNewLine decides whether a pair defines a line not met before and,
// on the way, records further points through NoteCollinearPoint and parallels through
// AddParallelPair, while AddSegmentLength files the pair's length whether the line is new or not.
// m_lines and m_parallels hold row numbers of m_pairs, not point numbers. CompleteCollinearSets
// has to follow the pass, since a set is opened with three points only. The List methods turn the
// results into rows of text.
int CDocExplore::FindLines(CExploreOutput& /*dlg*/)
{
    for (int i = 0; i < m_pairs.GetRows(); ++i) {
        const int pair[2] = {m_pairs(i, 0), m_pairs(i, 1)};
        if (IsNewLine(i, pair, m_points[pair[0]], m_points[pair[1]]))
            m_lines.Add(i);
        AddSegmentLength(i, pair);
    }
    return m_lines.GetCount();
}

bool CDocExplore::IsNewLine(int pairNumber, const int pair[2], const Ccmplx& p, const Ccmplx& q)
{
    const Ccmplx pq[2] = {p, q};
    const int known = m_lines.GetCount();
    for (int j = 0; j < known; ++j) {
        Ccmplx line[2];
        PairPoints(m_lines[j], line);
        const bool pOn = m_frame.OnLine(line, p);
        const bool qOn = m_frame.OnLine(line, q);
        if (pOn && !m_frame.Coincide(p, line[0]) && !m_frame.Coincide(p, line[1]))
            NoteCollinearPoint(j, pair[0]);
        if (qOn && !m_frame.Coincide(q, line[0]) && !m_frame.Coincide(q, line[1]))
            NoteCollinearPoint(j, pair[1]);
        if (pOn && qOn)
            return false;
        // Has to come after the return above: a pair lying on line j itself has the same direction
        // and would otherwise be recorded as parallel to it.
        if (CExploreFrame::AreParallel(line, pq))
            AddParallelPair(m_lines[j], pairNumber);
    }
    return true;
}

// Opens a set with the two defining points and the one just met. A fourth point of the same line
// finds the set already there and is not added here, so the set stays at three until
// CompleteCollinearSets runs.
void CDocExplore::NoteCollinearPoint(int line, int point)
{
    const int definingPair = m_lines[line];
    Ccols set;
    Ccmplx ends[2];
    PairPoints(definingPair, ends);
    LineEquation(ends[0], ends[1], set.abc);
    // The same line: both ends of line j lie on the set's.
    for (int s = 0; s < m_collinear.GetCount(); ++s)
        if (m_frame.OnLineEquation(m_collinear[s].abc, ends[0]) && m_frame.OnLineEquation(m_collinear[s].abc, ends[1]))
            return; // completed later
    for (const int number : {m_pairs(definingPair, 0), m_pairs(definingPair, 1), point})
        if (set.points.IndexOf(number) < 0)
            set.points.Add(number);
    m_collinear.Add(set);
}

void CDocExplore::CompleteCollinearSets()
{
    for (int s = 0; s < m_collinear.GetCount(); ++s) {
        Ccols& set = m_collinear[s];
        for (int k = 0; k < m_points.GetCount(); ++k)
            if (m_frame.OnLineEquation(set.abc, m_points[k]) && set.points.IndexOf(k) < 0)
                set.points.Add(k);
    }
}

// Returns the new number of rows, or -1 when one row already holds both lines, in either order and
// even if named by other pairs of points. Three parallel lines A, B and C therefore give three
// rows: AB, AC and BC.
int CDocExplore::AddParallelPair(int pairA, int pairB)
{
    Ccmplx lineA[2], lineB[2];
    PairPoints(pairA, lineA);
    PairPoints(pairB, lineB);
    for (int r = 0; r < m_parallels.GetRows(); ++r) {
        Ccmplx line1[2], line2[2];
        PairPoints(m_parallels(r, 0), line1);
        PairPoints(m_parallels(r, 1), line2);
        const bool aKnown = m_frame.BothOnLine(line1, lineA) || m_frame.BothOnLine(line2, lineA);
        if (aKnown && (m_frame.BothOnLine(line1, lineB) || m_frame.BothOnLine(line2, lineB)))
            return -1;
    }
    const int r = m_parallels.GetRows();
    m_parallels.AppendRows(1, nullptr);
    m_parallels(r, 0) = pairA;
    m_parallels(r, 1) = pairB;
    return m_parallels.GetRows();
}

void CDocExplore::AddSegmentLength(int pairNumber, const int pair[2])
{
    int key[2];
    // A length for which no key can be made is left out of the tree.
    if (m_frame.KeyOfLength(m_points[pair[0]], m_points[pair[1]], key))
        m_lengthTree.Insert(key, &pairNumber);
}

void CDocExplore::ListLines(CListBox& list)
{
    list.ResetContent();
    for (int k = 0; k < m_lines.GetCount(); ++k) {
        CString row;
        row.Format(" %d ->   ", k);
        row.AppendFormat(" %d ,", m_pairs(m_lines[k], 0));
        row.AppendFormat(" %d ,", m_pairs(m_lines[k], 1));
        list.AddString(row);
    }
}

int CDocExplore::ListCollinearSets(CListBox& list)
{
    if (m_collinear.IsEmpty())
        return 0;
    list.ResetContent();
    for (int k = 0; k < m_collinear.GetCount(); ++k) {
        CString row;
        row.Format(" %d ->  ( ", k);
        const CVec<int>& points = m_collinear[k].points;
        for (int i = 0; i < points.GetCount(); ++i)
            row.AppendFormat(" %d ,", points[i]);
        // The last character is the comma after the last point; it becomes the closing bracket.
        row.SetAt(row.GetLength() - 1, ')');
        list.AddString(row);
    }
    return m_collinear.GetCount();
}

void CDocExplore::ListParallels(CListBox& list)
{
    list.ResetContent();
    for (int k = 0; k < m_parallels.GetRows(); ++k) {
        CString row;
        row.Format(" %d ->   ", k);
        for (int side = 0; side < 2; ++side) {
            const int pair = m_parallels(k, side);
            row.AppendFormat(" ( %d, %d ) ", m_pairs(pair, 0), m_pairs(pair, 1));
        }
        list.AddString(row);
    }
}
