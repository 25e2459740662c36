/*
 * Gathers the points of the selected objects and prepares the tables for examining the figure.
 * CollectPoints comes first: it fits m_frame to the figure, drops places that coincide and fills
 * m_points. LoadPairsAndTriples then loads the index subsets for that number of points,
 * KeyGivenPoints computes a key for each point with the fitted frame, and PairPoints turns a row
 * of pairs back into coordinates. These tables refer to points by their index in m_points, so they
 * have to be made anew when points are added.
 */
#include "document/DocExplore.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/KfromN.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "document/ExploreKeys.h"
#include "figures/Circle.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/WaitCursor.h"

namespace {

// These defaults are shared by every CDocExplore that was given no poll or clock of its own.
CSpaceBarStopPoll s_spaceBar;
CSteadyExploreClock s_steadyClock;

// The places an object contributes and the index of each within it.
void TakePlaces(CMyObj* obj, std::vector<std::pair<int, Ccmplx>>& out)
{
    out.clear();
    // A circle gives one place only, and the return keeps it from being treated as a polygon
    // below. The index stored with each place later tells the labeler which point of the object is
    // meant.
    if (obj->IsKindOf(RUNTIME_CLASS(CCircleObj))) {
        out.emplace_back(0, obj->GetPoint(0, 0));
        return;
    }
    if (!IsPolygonLike(obj) && obj->m_kind != kSegment)
        return;
    const Ccmplx* pts = obj->GetPoints(0);
    const int n = obj->GetPointCount(0);
    for (int i = 0; pts != nullptr && i < n; ++i)
        out.emplace_back(i, pts[i]);
}

} // namespace

CDocExplore::CDocExplore() : m_stopPoll(&s_spaceBar), m_clock(&s_steadyClock) { Reset(); }

CDocExplore::~CDocExplore() { Reset(); }

void CDocExplore::Reset()
{
    // Each table keeps its column count while it has no rows, so rows appended later have the
    // right width.
    m_pairs = TMatrix<int>(0, 2);
    m_triples = TMatrix<int>(0, 3);
    m_pascal = TMatrix<int>(0, 6);
    m_brianchon = TMatrix<int>(0, 6);
    m_intersections = TMatrix<int>(0, 8);
    m_givenPointKeys = TMatrix<int>(0, 4);
    m_parallels = TMatrix<int>(0, 2);
    m_hexagonWork = TMatrix<Ccmplx>(3, 4);
    m_points = CVec<Ccmplx>();
    m_lines = CVec<int>();
    m_circles = CVec<int>();
    m_linesAtAngle = CVec<int>();
    m_collinear = CVec<Ccols>();
    m_concyclicGroups = CVec<CVec<int>>();
    m_concurrentGroups = CVec<CVec<int>>();
    m_equalAngleGroups = CVec<CVec<int>>();
    m_equalSegmentGroups = CVec<CVec<int>>();
    m_secondGenerationGroups = CVec<CVec<int>>();
    m_intersectionTree.Clear();
    m_angleTree.Clear();
    m_lengthTree.Clear();
    m_circleTree.Clear();
    m_secondGenerationTree.Clear();
    m_frame.Clear();
    m_labelCount = 0;
}

// Null brings back the default, so m_stopPoll can be used without a test. The object passed in is
// not deleted here and must outlive its use.
void CDocExplore::SetStopPoll(CExploreStopPoll* poll) { m_stopPoll = poll != nullptr ? poll : &s_spaceBar; }

void CDocExplore::SetClock(CExploreClock* clock) { m_clock = clock != nullptr ? clock : &s_steadyClock; }

bool CDocExplore::StopRequested() { return m_stopPoll->StopRequested(); }

bool CDocExplore::ProgressAsksStop(CExploreOutput& dlg, int done, int total)
{
    CString status;
    status.Format("  %d  ( %d  )  ", done, total);
    dlg.SetStatusText(status + LoadResString(kPressSpaceToStopText));
    return StopRequested();
}

// --- Collection ------------------------------------------------------------------

bool CDocExplore::AddPoint(const Ccmplx& p)
{
    // Whether two points coincide depends on m_frame, so the frame must be fitted before the first
    // call. The point stored earlier wins, and a later one close to it is dropped.
    for (int i = 0; i < m_points.GetCount(); ++i)
        if (m_frame.Coincide(m_points[i], p))
            return false;
    return m_points.Add(p) >= 0;
}

int CDocExplore::CollectPoints(CExploreOutput& dlg, CObList& selection)
{
    dlg.AppendString(kCollectingPointsText);
    const CWaitCursor wait;
    // Every place first: whether two places are one is judged against the
    // size of the whole figure, and a label joins the drawing and may move
    // an object's point storage.
    struct Place {
        CMyObj* obj;
        int index;
        Ccmplx p;
    };
    std::vector<Place> places;
    std::vector<std::pair<int, Ccmplx>> taken;
    POSITION pos = selection.GetHeadPosition();
    while (pos != nullptr) {
        auto* obj = dynamic_cast<CMyObj*>(selection.GetNext(pos));
        if (obj == nullptr)
            continue;
        TakePlaces(obj, taken);
        for (const auto& [index, p] : taken)
            // A point that is not a number lies on no line and no circle.
            if (IsFinitePoint(p))
                places.push_back({obj, index, p});
    }
    // Points from an earlier collection are included, so old and new places are judged by the size
    // of the whole figure.
    std::vector<Ccmplx> all(m_points.GetData(), m_points.GetData() + m_points.GetCount());
    for (const Place& place : places)
        all.push_back(place.p);
    m_frame.Fit(all.data(), static_cast<int>(all.size()));
    for (const Place& place : places) {
        // AddPoint runs first, so points are collected even without a labeler. Two segments that
        // share an end give four places but three points, labelled 0, 1 and 2 after a reset.
        if (!AddPoint(place.p) || m_labeler == nullptr)
            continue;
        CString text;
        text.Format(" %d ", m_labelCount++);
        m_labeler->LabelPoint(place.obj, place.index, text);
    }
    // The frame is fitted again to the points that were kept, and KeyGivenPoints works with this
    // one.
    m_frame.Fit(m_points.GetData(), m_points.GetCount());
    return m_points.GetCount();
}

void CDocExplore::ListPoints(CListBox& list)
{
    list.ResetContent();
    for (int k = 0; k < m_points.GetCount(); ++k) {
        CString row, coordinates;
        row.Format(" %d - ", k);
        m_points[k].Format(coordinates, 3);
        list.AddString(row + coordinates);
    }
}

// --- Pairs, triples and given-point keys -----------------------------------------------

bool CDocExplore::LoadPairsAndTriples(CExploreOutput& dlg)
{
    const int n = m_points.GetCount();
    TMatrix<int> pairs;
    TMatrix<int> triples;
    // Both tables are loaded into locals first, so if either fails the members keep their former
    // contents.
    if (!LoadSubsets(dlg, n, 2, pairs) || !LoadSubsets(dlg, n, 3, triples))
        return false;
    m_pairs = std::move(pairs);
    m_triples = std::move(triples);
    return true;
}

bool CDocExplore::LoadSubsets(CExploreOutput& dlg, int n, int k, TMatrix<int>& table)
{
    dlg.AppendFormat2(kLoadingCombinationsText, n, k);
    if (k > 4)
        dlg.SetStatusString(kTakesLongerText);
    CString fileName = LoadResString(kCombinationFileText);
    CString digits;
    digits.Format("%d", k);
    // Every 6 in the file name gives way to the subset size, so the triples are read from the name
    // with a 3 in that place.
    fileName.Replace(CString("6"), digits);

    CKfromN subsets(k, n);
    TMatrix<int> loaded;
    if (!subsets.LoadSubsets(m_combinationFolder, fileName, loaded)) {
        dlg.SetStatusString(kNoCombinationFilesText);
        return false;
    }
    table = std::move(loaded);
    dlg.AppendFormat(kFoundCombinationsText, table.GetRows());
    return true;
}

void CDocExplore::KeyGivenPoints()
{
    // Row k belongs to point k, whether or not its key fits: a key that does
    // not fit matches no key of an intersection point.
    m_givenPointKeys = TMatrix<int>(0, 4);
    for (int k = 0; k < m_points.GetCount(); ++k) {
        // The row is appended before its address is taken, because growing the table may move its
        // storage.
        m_givenPointKeys.AppendRows(1, nullptr);
        m_frame.KeyOfPoint(m_points[k], &m_givenPointKeys(k, 0));
    }
}

void CDocExplore::PairPoints(int pair, Ccmplx out[2]) const
{
    // The pair is a row of m_pairs, so LoadPairsAndTriples must have succeeded for the present
    // points.
    out[0] = m_points[m_pairs(pair, 0)];
    out[1] = m_points[m_pairs(pair, 1)];
}
