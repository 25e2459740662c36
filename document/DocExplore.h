#pragma once
// CDocExplore: the relation explorer behind the coincidence study. It takes
// the points of the objects selected in a drawing, numbers them (a point's
// index is its number everywhere: its label, every result table, every list
// row) and searches the configuration they span: the distinct lines through
// two points, points on one line, parallel lines, circles through three
// points and points on one circle.
//
// It works on the coordinates the points had when they were collected. The
// pairs and triples of point numbers come from the combination files of the
// preferences folder (core/KfromN.h), equal quantities are grouped by exact
// keys in the trees of document/ExploreTrees.h. Everything it says goes to
// the dialog's report, status line and list box (document/ExploreOutput.h).
#include "core/Cmplx.h"
#include "core/Matrix.h"
#include "core/Vec.h"
#include "document/ExploreFrame.h"
#include "document/ExploreOutput.h"
#include "document/ExploreShown.h"
#include "document/ExploreTrees.h"
#include "platform/CString.h"
#include "platform/ListBox.h"
#include "platform/NonCopyable.h"
#include "platform/ObList.h"

class CDrawingBase;
class CMyObj;

// A line that carries three or more of the points: a x + b y + c = 0 as the
// line equation of its two defining points gives it (unnormalised), and the
// numbers of the points on it.
struct Ccols {
    double abc[3] = {};
    CVec<int> points;
};

class CDocExplore : private CNonCopyable {
public:
    CDocExplore();
    virtual ~CDocExplore();

    // Back to the empty state; the owner document, the display slots, the
    // bound interfaces and the combination folder stay.
    void Reset();

    // --- Collection and preparation.
    // Appends the points of the selected objects (the centre of a circle,
    // point 0 of a point or an arc, every defining point of a polygon-like
    // object or a segment), each place once, judged in the frame fitted to
    // all of them; labels each new point while a labeler is bound. The frame
    // is then fitted to the points held. The number of points held.
    int CollectPoints(CExploreOutput& dlg, CObList& selection);
    // Row k: " %d - " and point k as "(x, y)" with three decimals.
    void ListPoints(CListBox& list);
    // The pairs and then the triples of point numbers; false, after status
    // 1352, when a combination file cannot be read (the tables stay).
    bool LoadPairsAndTriples(CExploreOutput& dlg);
    // Every k-subset of the point numbers into table, from the file of k.
    bool LoadSubsets(CExploreOutput& dlg, int n, int k, TMatrix<int>& table);
    // Row k of the given-point keys: the point key of point k.
    void KeyGivenPoints();

    // --- Lines, collinear sets, parallels, segment lengths.
    // The number of lines.
    int FindLines(CExploreOutput& dlg);
    void CompleteCollinearSets();
    void ListLines(CListBox& list);
    // The number of sets; nothing is listed when there is none.
    int ListCollinearSets(CListBox& list);
    void ListParallels(CListBox& list);

    // --- Circles and concyclic points.
    // The circle tree's root; null when no triple gave a circle or when the
    // user stopped the search.
    const CCircleTree::Node* FindCircles(CExploreOutput& dlg);
    int CollectCircles();
    void ListCircles(CListBox& list);
    void FindConcyclic();
    // *groups := the number of groups; the number of triples in them.
    int CountConcyclic(int* groups) const;
    void ListConcyclic(CListBox& list);

    // --- Line intersections and concurrent lines.
    // Builds the intersection and the angle trees once; the intersection
    // tree's root, null when no two lines meet.
    const CIntersectionTree::Node* FindIntersections();
    // One row per distinct intersection point: its key, then the points of
    // the last two lines that met there.
    void CollectIntersections();
    void ListIntersections(CListBox& list);
    void FindConcurrent();
    // *groups := the number of groups; the number of ints in them.
    int CountConcurrent(int* groups) const;
    void ListConcurrent(CListBox& list);
    // trunc(200000000 |cos|) of the angle at x between the lines of two
    // pairs; -1 when it cannot be told (a line through x only, a huge value).
    int AngleKey(const Ccmplx& x, int pairA, int pairB) const;

    // --- Equal segments, equal angles, lines at an angle.
    void FindEqualSegments();
    // *groups := the number of groups; the number of segments in them.
    int CountEqualSegments(int* groups) const;
    void ListEqualSegments(CListBox& list);
    void FindEqualAngles();
    // *groups := the number of groups; twice the pairs of lines in them.
    int CountEqualAngles(int* groups) const;
    void ListEqualAngles(CListBox& list);
    // w in radians; false, doing nothing, without the angle tree.
    bool FindLinesAtAngle(const double& w);
    void ListLinesAtAngle(CListBox& list);

    // --- Lines through three or more intersection points.
    // Builds the tree of the lines through two intersection points that pass
    // through fewer than two of the points; only beeps when it exists.
    void FindSecondGenerationLines(CExploreOutput& dlg);
    // The groups of intersection numbers on one such line; the numbers in
    // all groups, 0 without the tree.
    int CollectSecondGeneration(CExploreOutput& dlg);
    // *groups := the number of groups; the numbers in them.
    int CountCollinear(int* groups) const;
    void ListSecondGeneration(CExploreOutput& dlg, CListBox& list);
    // Shows member (*position) of group g (a negative position counts from
    // the end) and its two lines in the status line, and in the drawing its
    // two lines as line 1 and line 2 with point 1 where they meet; then
    // moves *position by step, keeping the sign of the sum (down to
    // -(size - 1)). False, doing nothing, for a group that does not exist or
    // is empty. The selection stays.
    bool StepThroughGroup(CExploreOutput& dlg, int g, int* position, int step);
    // Nodes the collecting walk visits before it estimates the time left and
    // asks whether to stop.
    void SetNodesBeforeEstimate(int nodes) { m_nodesBeforeEstimate = nodes; }

    // --- Hexagons of concurrent diagonals and of collinear meeting points.
    // Fills the Brianchon table (six point numbers a row) and the Pascal
    // table (six intersection numbers a row) from the groups.
    void FindHexagonTheorems(CExploreOutput& dlg);
    void ListPascal(CListBox& list);
    void ListBrianchon(CListBox& list);
    // The work table of intersection rows ra, rb, rc: the twelve points where
    // lines of different rows meet; false at the first two that do not.
    bool CrossIntersections(int ra, int rb, int rc);
    // The first choice of one work-table pair per row whose joins are
    // concurrent: h1 the chosen pairs in row order, h2 the others.
    bool FindConcurrentDiagonals(Ccmplx h1[6], Ccmplx h2[6]) const;
    // The numbers of the given points at h; false when three of h are
    // collinear or one is no given point.
    bool ToGivenPointNumbers(const Ccmplx h[6], int out[6]) const;
    // The intersection rows whose keys are those of h; false when three of h
    // are collinear or one is no intersection point.
    bool ToIntersectionNumbers(const Ccmplx h[6], int out[6]) const;
    // The row of the intersection table whose key meets key, its own key's
    // row first; -1 when none.
    int FindIntersectionRow(const int key[4]) const;

    // --- Showing a result in the drawing: the operation of each list, with
    // the row's index or the list and the row whose text ends with the
    // numbers to show. Each is false, showing nothing and leaving the
    // selection alone, for a row that does not exist, a text without enough
    // numbers or with a number that names no point or intersection, or when
    // the explorer's drawing is not the active one (the highlight objects
    // are made in the active drawing). Otherwise the selection is cleared
    // first, except by ShowIntersection.
    bool ShowPoint(int k);
    bool ShowLine(int k);
    bool ShowCollinearSet(int k);
    bool ShowParallels(int k);
    bool ShowCircle(int k);
    bool ShowConcyclic(const CListBox& list, int row);
    bool ShowIntersection(const CListBox& list, int row);
    bool ShowConcurrent(const CListBox& list, int row);
    bool ShowLinesAtAngle(const CListBox& list, int row);
    bool ShowEqualSegments(const CListBox& list, int row);
    bool ShowEqualAngles(const CListBox& list, int row);
    bool ShowSecondGeneration(const CListBox& list, int row);
    bool ShowPascal(const CListBox& list, int row);
    bool ShowBrianchon(const CListBox& list, int row);
    // Removes the highlight objects; one that something was built on stays,
    // after a beep and message 1342.
    void DeleteShown();

    // --- Bindings of the owner.
    // Folder of the combination files.
    void SetCombinationFolder(const CString& folder) { m_combinationFolder = folder; }
    const CString& GetCombinationFolder() const { return m_combinationFolder; }
    // Not owned; null gives back the space bar.
    void SetStopPoll(CExploreStopPoll* poll);
    // Not owned; null gives back the steady clock.
    void SetClock(CExploreClock* clock);
    // Not owned; null while the drawing has no view (no labels).
    void SetPointLabeler(CExplorePointLabeler* labeler) { m_labeler = labeler; }

    // --- What the dialog reads.
    int GetPointCount() const { return m_points.GetCount(); }
    int GetLineCount() const { return m_lines.GetCount(); }
    int GetCollinearSetCount() const { return m_collinear.GetCount(); }
    int GetParallelCount() const { return m_parallels.GetRows(); }
    int GetCircleCount() const { return m_circles.GetCount(); }
    int GetIntersectionCount() const { return m_intersections.GetRows(); }
    int GetLinesAtAngleCount() const { return m_linesAtAngle.GetCount() / 2; }

    // --- Members, in the order of the data model.
    CDrawingBase* m_doc = nullptr; // the owner's drawing, never owned
    CVec<Ccmplx> m_points;
    CVec<Ccols> m_collinear;
    CVec<CVec<int>> m_concyclicGroups;
    CVec<CVec<int>> m_concurrentGroups;
    CVec<CVec<int>> m_equalAngleGroups;
    CVec<CVec<int>> m_equalSegmentGroups;
    CVec<CVec<int>> m_secondGenerationGroups;
    TMatrix<int> m_pairs;
    TMatrix<int> m_triples;
    TMatrix<int> m_pascal;
    TMatrix<int> m_brianchon;
    TMatrix<int> m_intersections;
    TMatrix<int> m_givenPointKeys;
    CVec<int> m_lines;        // the defining pair of each distinct line
    CVec<int> m_linesAtAngle; // two pair numbers per result
    CVec<int> m_circles;      // a triple number per distinct circle
    TMatrix<int> m_parallels; // the defining pairs of two parallel lines
    TMatrix<Ccmplx> m_hexagonWork;
    // The highlight objects in the drawing (the drawing owns them).
    CExploreShown m_shown;
    CIntersectionTree m_intersectionTree;
    CAngleTree m_angleTree;
    CLengthTree m_lengthTree;
    CCircleTree m_circleTree;
    CLineTree m_secondGenerationTree;
    // The frame of the collected points: every bound and key of the
    // searches is relative to it.
    CExploreFrame m_frame;

private:
    // Appends p unless a held point coincides with it in the frame; true
    // when appended.
    bool AddPoint(const Ccmplx& p);
    // Both points of a pair, the pair given by its number.
    void PairPoints(int pair, Ccmplx out[2]) const;
    bool IsNewLine(int pairNumber, const int pair[2], const Ccmplx& p, const Ccmplx& q);
    void NoteCollinearPoint(int line, int point);
    int AddParallelPair(int pairA, int pairB);
    void AddSegmentLength(int pairNumber, const int pair[2]);
    bool StopRequested();
    // The status line shows "done ( total )" and that the space bar stops;
    // whether the user asks to stop.
    bool ProgressAsksStop(CExploreOutput& dlg, int done, int total);
    bool IsGivenPointKey(const int key[4]) const;

    CString m_combinationFolder;
    // The line Xi Xj of two intersection rows, filed unless it is a line of
    // two points (judged in the frame of the figure).
    void FileSecondGenerationLine(int i, int j, const Ccmplx& xi, const Ccmplx& xj);
    // The meeting point of the two lines of intersection row r.
    bool IntersectionInFrame(int r, Ccmplx& out) const;
    // The drawing that the highlight objects go to; null when there is none
    // or it is not the active drawing.
    CDrawingBase* ShowingDrawing() const;
    // The last count numbers of the row's text into out, each below limit
    // and not negative; false otherwise.
    bool ReadRowNumbers(const CListBox& list, int row, int out[], int count, int limit) const;
    // Line first through points a, b and line first + 1 through c, d; the
    // point slot, when given, where they meet. Whether they meet.
    bool ShowLinePair(CExploreShown::Slot first, const int abcd[4], int colourIndex, int penWidth,
                      const CExploreShown::Slot* point, Ccmplx* meeting = nullptr);
    bool ShowLinesAndMeeting(const CListBox& list, int row);

    CExploreStopPoll* m_stopPoll;
    CExploreClock* m_clock;
    CExplorePointLabeler* m_labeler = nullptr;
    int m_labelCount = 0;
    int m_nodesBeforeEstimate = 300000;
};
