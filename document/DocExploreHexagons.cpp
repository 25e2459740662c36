// Hexagons among the lines through three or more intersection points: three
// collinear meeting points of three pairs of lines are what a hexagon's
// opposite sides give, so for every such triple the twelve points where lines
// of different pairs meet are searched for three concurrent joins. Each find
// gives a hexagon of given points with concurrent main diagonals and one of
// intersection points.
#include <algorithm>

#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "core/MatrixListing.h"
#include "core/UnitFrame.h"
#include "document/DocExplore.h"
#include "document/ExploreKeys.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kProgressStep = 100;

// The line pairs met in each work-table cell, 0-based line numbers L1..L6.
constexpr int kCellLines[3][4][2] = {
    {{0, 2}, {1, 3}, {0, 3}, {1, 2}},
    {{2, 4}, {3, 5}, {2, 5}, {3, 4}},
    {{4, 0}, {5, 1}, {4, 1}, {5, 0}},
};

// One pair per work-table row, in the order they are tried: false takes the
// straight pair (columns 0, 1), true the crossed pair (columns 2, 3).
constexpr bool kPairChoices[8][3] = {
    {false, false, false}, {false, false, true}, {true, false, true},  {true, false, false},
    {true, true, false},   {true, true, true},   {false, true, true},   {false, true, false},
};

// Whether the three joins meet in one point, judged in the frame of their
// six points: the bound is relative to the figure, so that a small figure
// is not concurrent everywhere and a large one nowhere.
bool AreJoinsConcurrent(const Ccmplx joins[3][2])
{
    const UnitFrame frame = UnitFrameOfPoints(&joins[0][0], 6);
    Ccmplx local[3][2];
    for (int r = 0; r < 3; ++r)
        for (int end = 0; end < 2; ++end)
            local[r][end] = frame.In(joins[r][end]);
    return AreConcurrent(local[0], local[1], local[2]);
}

// Adds the six numbers as a row unless a row holds them in the same order.
void AddRowOnce(TMatrix<int>& table, const int row[6])
{
    for (int r = 0; r < table.GetRows(); ++r) {
        int c = 0;
        while (c < 6 && table(r, c) == row[c])
            ++c;
        if (c == 6)
            return;
    }
    const int r = table.GetRows();
    table.AppendRows(1, nullptr);
    if (table.GetRows() != r + 1)
        return;
    for (int c = 0; c < 6; ++c)
        table(r, c) = row[c];
}

} // namespace

bool CDocExplore::CrossIntersections(int ra, int rb, int rc)
{
    const int rows[3] = {ra, rb, rc};
    Ccmplx lines[6][2];
    for (int k = 0; k < 3; ++k)
        for (int side = 0; side < 2; ++side)
            for (int end = 0; end < 2; ++end)
                lines[2 * k + side][end] = m_points[m_intersections(rows[k], 4 + 2 * side + end)];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (!IntersectLines(lines[kCellLines[r][c][0]], lines[kCellLines[r][c][1]], m_hexagonWork(r, c)))
                return false;
    return true;
}

bool CDocExplore::FindConcurrentDiagonals(Ccmplx h1[6], Ccmplx h2[6]) const
{
    for (const auto& choice : kPairChoices) {
        Ccmplx joins[3][2];
        for (int r = 0; r < 3; ++r) {
            const int first = choice[r] ? 2 : 0;
            joins[r][0] = m_hexagonWork(r, first);
            joins[r][1] = m_hexagonWork(r, first + 1);
        }
        if (!AreJoinsConcurrent(joins))
            continue;
        for (int r = 0; r < 3; ++r) {
            const int first = choice[r] ? 2 : 0;
            const int other = choice[r] ? 0 : 2;
            h1[2 * r] = m_hexagonWork(r, first);
            h1[2 * r + 1] = m_hexagonWork(r, first + 1);
            h2[2 * r] = m_hexagonWork(r, other);
            h2[2 * r + 1] = m_hexagonWork(r, other + 1);
        }
        return true;
    }
    return false;
}

bool CDocExplore::ToGivenPointNumbers(const Ccmplx h[6], int out[6]) const
{
    if (!NoThreeCollinearInOwnFrame(h, 6))
        return false;
    for (int i = 0; i < 6; ++i) {
        out[i] = -1;
        for (int k = 0; k < m_points.GetCount() && out[i] < 0; ++k)
            if (PointsCoincide(h[i], m_points[k]))
                out[i] = k;
        if (out[i] < 0)
            return false;
    }
    return true;
}

int CDocExplore::FindIntersectionRow(const int key[4]) const
{
    // A neighbouring cell may have a row of its own: the key's own row wins.
    for (const bool exact : {true, false}) {
        for (int r = 0; r < m_intersections.GetRows(); ++r) {
            const int* row = &m_intersections(r, 0);
            if (exact ? std::equal(row, row + 4, key) : KeysMeet<4>(row, key, kPointKeyShape))
                return r;
        }
    }
    return -1;
}

bool CDocExplore::ToIntersectionNumbers(const Ccmplx h[6], int out[6]) const
{
    if (!NoThreeCollinearInOwnFrame(h, 6))
        return false;
    for (int i = 0; i < 6; ++i) {
        int key[4];
        if (!m_frame.KeyOfPoint(h[i], key))
            return false;
        out[i] = FindIntersectionRow(key);
        if (out[i] < 0)
            return false;
    }
    return true;
}

void CDocExplore::FindHexagonTheorems(CExploreOutput& dlg)
{
    const int groups = m_secondGenerationGroups.GetCount();
    for (int g = 0; g < groups; ++g) {
        if (g % kProgressStep == 0 && ProgressAsksStop(dlg, g, groups)) {
            dlg.AppendFormat(kStoppedText, groups);
            return;
        }
        const CVec<int>& e = m_secondGenerationGroups[g];
        const int m = e.GetCount();
        for (int a = 0; a + 2 < m; ++a)
            for (int b = 0; b + 1 < m; ++b)
                for (int c = 0; c < m; ++c) {
                    Ccmplx h1[6], h2[6];
                    if (!CrossIntersections(e[a], e[b], e[c]) || !FindConcurrentDiagonals(h1, h2))
                        continue;
                    const Ccmplx h[6] = {h1[0], h1[2], h1[4], h1[1], h1[3], h1[5]};
                    int numbers[6];
                    if (ToGivenPointNumbers(h, numbers))
                        AddRowOnce(m_brianchon, numbers);
                    if (ToIntersectionNumbers(h2, numbers))
                        AddRowOnce(m_pascal, numbers);
                }
    }
}

void CDocExplore::ListPascal(CListBox& list)
{
    ListIntMatrixRows(list, m_pascal);
}

void CDocExplore::ListBrianchon(CListBox& list)
{
    ListIntMatrixRows(list, m_brianchon);
}
