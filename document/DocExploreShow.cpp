// Showing one result of the explorer in its drawing through the highlight
// objects.
#include "core/TextParse.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "document/DocExplore.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"

namespace {

using Slot = CExploreShown::Slot;

// Turns a chosen result back into highlight objects in the drawing. Methods given an index read
// the result tables directly; those given a list and a row take the numbers from the end of the
// row's text through ReadRowNumbers, so the order in which the lists write their numbers matters
// here. The callers of ShowLinePair first make sure that ShowingDrawing gives a drawing, because
// ShowLinePair does not test it. Each highlight goes into a named slot of m_shown, and different
// parts of one result need different slots.
constexpr Slot kPoint1 = CExploreShown::kPoint1;
constexpr Slot kPoint2 = CExploreShown::kPoint2;

// The colour indexes and pen widths of the shows.
constexpr int kFirstColour = 9;
constexpr int kSecondColour = 5;
constexpr int kThirdColour = 13;
constexpr int kJoinColour = 7;
constexpr int kThinPen = 1;
constexpr int kShownPenWidth = 2;
constexpr int kShownThickPenWidth = 3;
constexpr int kJoinPen = 5;

} // namespace

CDrawingBase* CDocExplore::ShowingDrawing() const
{
    // Gives the explorer's own drawing only while it is the active one; otherwise null, which
    // makes the Show methods refuse.
    return m_doc != nullptr && FindActiveDrawing() == m_doc ? m_doc : nullptr;
}

// Reads count numbers from the end of the row and accepts them only if all lie from 0 to limit -
// 1, since the callers use them as indexes at once. The limit has to fit the table meant: the
// number of points for point numbers, the rows of m_intersections for intersection numbers. On
// false, out may be partly filled.
bool CDocExplore::ReadRowNumbers(const CListBox& list, int row, int out[], int count, int limit) const
{
    CString text;
    if (list.GetText(row, text) == LB_ERR || !ParseTrailingInts(text, out, count))
        return false;
    // The text may belong to results that have since changed, so a number that parses can still be
    // out of range.
    for (int i = 0; i < count; ++i)
        if (out[i] < 0 || out[i] >= limit)
            return false;
    return true;
}

bool CDocExplore::ShowLinePair(Slot first, const int abcd[4], int colourIndex, int penWidth, const Slot* point,
                               Ccmplx* meeting)
{
    const Ccmplx a = m_points[abcd[0]];
    const Ccmplx b = m_points[abcd[1]];
    const Ccmplx c = m_points[abcd[2]];
    const Ccmplx d = m_points[abcd[3]];
    // The two lines take the slot first and the one after it, so a second pair shown together with
    // this one has to start two slots further on, as kLine3 does after kLine1.
    m_shown.ShowLine(m_doc, first, a, b, colourIndex, penWidth);
    m_shown.ShowLine(m_doc, static_cast<Slot>(first + 1), c, d, colourIndex, penWidth);
    Ccmplx x;
    // The lines are already shown at this point; false says only that they have no meeting point,
    // and neither the point slot nor meeting is then touched.
    if (!IntersectLines4(a, b, c, d, x))
        return false;
    if (point != nullptr)
        m_shown.ShowPoint(m_doc, *point, x);
    if (meeting != nullptr)
        *meeting = x;
    return true;
}

bool CDocExplore::ShowPoint(int k)
{
    if (ShowingDrawing() == nullptr || k < 0 || k >= m_points.GetCount())
        return false;
    m_doc->DeselectAll();
    return m_shown.ShowPoint(m_doc, kPoint1, m_points[k]);
}

bool CDocExplore::ShowLine(int k)
{
    if (ShowingDrawing() == nullptr || k < 0 || k >= m_lines.GetCount())
        return false;
    m_doc->DeselectAll();
    Ccmplx ends[2];
    // m_lines gives a row of the pair table, and PairPoints turns that row into the two end
    // points.
    PairPoints(m_lines[k], ends);
    return m_shown.ShowLine(m_doc, CExploreShown::kLine1, ends[0], ends[1], kFirstColour, kShownPenWidth);
}

bool CDocExplore::ShowCollinearSet(int k)
{
    // Two members are needed to draw the line; any further ones lie on it and add nothing to the
    // picture.
    if (ShowingDrawing() == nullptr || k < 0 || k >= m_collinear.GetCount() || m_collinear[k].points.GetCount() < 2)
        return false;
    m_doc->DeselectAll();
    const CVec<int>& points = m_collinear[k].points;
    return m_shown.ShowLine(m_doc, CExploreShown::kLine1, m_points[points[0]], m_points[points[1]], kFirstColour,
                            kShownPenWidth);
}

bool CDocExplore::ShowParallels(int k)
{
    if (ShowingDrawing() == nullptr || k < 0 || k >= m_parallels.GetRows())
        return false;
    m_doc->DeselectAll();
    // Two look-ups lead to the points: m_parallels gives the pair row of each line, and m_pairs
    // gives the two point numbers of that row.
    const int abcd[4] = {m_pairs(m_parallels(k, 0), 0), m_pairs(m_parallels(k, 0), 1), m_pairs(m_parallels(k, 1), 0),
                         m_pairs(m_parallels(k, 1), 1)};
    // The result is ignored because parallel lines are not expected to meet, and no point slot is
    // passed.
    ShowLinePair(CExploreShown::kLine1, abcd, kFirstColour, kShownPenWidth, nullptr);
    return true;
}

bool CDocExplore::ShowCircle(int k)
{
    if (ShowingDrawing() == nullptr || k < 0 || k >= m_circles.GetCount())
        return false;
    m_doc->DeselectAll();
    // m_circles holds rows of the triple table, and the three points of such a row fix the circle.
    const int t = m_circles[k];
    const Ccmplx through[3] = {m_points[m_triples(t, 0)], m_points[m_triples(t, 1)], m_points[m_triples(t, 2)]};
    return m_shown.ShowCircle(m_doc, through);
}

bool CDocExplore::ShowConcyclic(const CListBox& list, int row)
{
    // Three points fix the circle, so only the last three numbers of the row are read, however
    // many points it lists.
    int abc[3];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, abc, 3, m_points.GetCount()))
        return false;
    m_doc->DeselectAll();
    const Ccmplx through[3] = {m_points[abc[0]], m_points[abc[1]], m_points[abc[2]]};
    return m_shown.ShowCircle(m_doc, through);
}

bool CDocExplore::ShowIntersection(const CListBox& list, int row)
{
    int abcd[4];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, abcd, 4, m_points.GetCount()))
        return false;
    ShowLinePair(CExploreShown::kLine1, abcd, kFirstColour, kShownPenWidth, &kPoint1);
    return true;
}

// Serves both the concurrent lines and the lines at an angle, whose rows end in the four point
// numbers of two lines. True means that the row could be read, even if the two lines turn out not
// to meet.
bool CDocExplore::ShowLinesAndMeeting(const CListBox& list, int row)
{
    int abcd[4];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, abcd, 4, m_points.GetCount()))
        return false;
    m_doc->DeselectAll();
    ShowLinePair(CExploreShown::kLine1, abcd, kFirstColour, kShownPenWidth, &kPoint1);
    return true;
}

bool CDocExplore::ShowConcurrent(const CListBox& list, int row) { return ShowLinesAndMeeting(list, row); }

bool CDocExplore::ShowLinesAtAngle(const CListBox& list, int row) { return ShowLinesAndMeeting(list, row); }

bool CDocExplore::ShowEqualSegments(const CListBox& list, int row)
{
    // The row ends in the ends of two neighbouring segments of a group, written by
    // ListEqualSegments as two brackets of two points.
    int abcd[4];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, abcd, 4, m_points.GetCount()))
        return false;
    m_doc->DeselectAll();
    m_shown.ShowSegment(m_doc, CExploreShown::kSegment1, m_points[abcd[0]], m_points[abcd[1]], kFirstColour,
                        kShownThickPenWidth);
    m_shown.ShowSegment(m_doc, CExploreShown::kSegment2, m_points[abcd[2]], m_points[abcd[3]], kSecondColour,
                        kShownThickPenWidth);
    return true;
}

bool CDocExplore::ShowEqualAngles(const CListBox& list, int row)
{
    // The eight numbers are two angles of two lines each: the first four name the first angle, the
    // last four the second. ListEqualAngles writes the value in degrees before them, so it is not
    // among the numbers read.
    int numbers[8];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, numbers, 8, m_points.GetCount()))
        return false;
    m_doc->DeselectAll();
    ShowLinePair(CExploreShown::kLine1, numbers, kFirstColour, kShownThickPenWidth, &kPoint1);
    // Starts at kLine3 and kPoint2 so that the second angle does not take over the slots of the
    // first.
    ShowLinePair(CExploreShown::kLine3, numbers + 4, kSecondColour, kShownThickPenWidth, &kPoint2);
    return true;
}

bool CDocExplore::ShowSecondGeneration(const CListBox& list, int row)
{
    // These two are intersection numbers, not point numbers, hence the other limit.
    int ij[2];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, ij, 2, m_intersections.GetRows()))
        return false;
    m_doc->DeselectAll();
    int first[4];
    int second[4];
    for (int c = 0; c < 4; ++c) {
        // Columns 4 to 7 hold the point numbers of the two lines that make the intersection, in
        // the order ShowLinePair expects.
        first[c] = m_intersections(ij[0], 4 + c);
        second[c] = m_intersections(ij[1], 4 + c);
    }
    Ccmplx xi;
    Ccmplx xj;
    // The meeting points are worked out again from the drawing's points, because the search itself
    // kept them in the coordinates of its frame.
    const bool iMeets = ShowLinePair(CExploreShown::kLine1, first, kFirstColour, kThinPen, nullptr, &xi);
    const bool jMeets = ShowLinePair(CExploreShown::kLine3, second, kThirdColour, kThinPen, nullptr, &xj);
    // The joining line needs both meeting points; if one is lacking, the crossing lines are still
    // shown without it.
    if (iMeets && jMeets) {
        m_shown.ShowLine(m_doc, CExploreShown::kLine5, xi, xj, kJoinColour, kJoinPen);
        m_shown.ShowPoint(m_doc, kPoint1, xi);
        m_shown.ShowPoint(m_doc, kPoint2, xj);
    }
    return true;
}

bool CDocExplore::ShowPascal(const CListBox& list, int row)
{
    int numbers[6];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, numbers, 6, m_intersections.GetRows()))
        return false;
    m_doc->DeselectAll();
    Ccmplx vertices[6];
    for (int i = 0; i < 6; ++i) {
        // The vertices of this hexagon are intersections, whose places are recovered from the four
        // key numbers in columns 0 to 3. ShowBrianchon differs in that its vertices are points of
        // the figure, read straight from m_points.
        const int key[4] = {m_intersections(numbers[i], 0), m_intersections(numbers[i], 1),
                            m_intersections(numbers[i], 2), m_intersections(numbers[i], 3)};
        vertices[i] = m_frame.PointOfKey(key);
    }
    return m_shown.ShowPolygon(m_doc, vertices);
}

bool CDocExplore::ShowBrianchon(const CListBox& list, int row)
{
    int numbers[6];
    if (ShowingDrawing() == nullptr || !ReadRowNumbers(list, row, numbers, 6, m_points.GetCount()))
        return false;
    m_doc->DeselectAll();
    Ccmplx vertices[6];
    for (int i = 0; i < 6; ++i)
        vertices[i] = m_points[numbers[i]];
    return m_shown.ShowPolygon(m_doc, vertices);
}

void CDocExplore::DeleteShown()
{
    if (m_doc != nullptr)
        m_shown.DeleteShown(m_doc);
}
