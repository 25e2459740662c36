#pragma once
// The objects a repaint of part of the sheet has to draw, found through a
// grid of their bounds instead of a walk over every object of the drawing:
// a drag repaints a small area of a drawing that may hold tens of thousands
// of objects. It draws exactly what DrawVisibleObjectsInRect draws, in the
// same order (the list's), with the same test on each object's bounds as
// they are when it draws.
//
// The grid holds the bounds each object had when they were last read. They
// are read again
// - for every object, when the list has changed (an object added, removed or
//   moved in the order), when the sheet's mapping or size has changed, when
//   all of the view was invalidated, and when the repaint covers much of
//   the sheet (then the walk is the cheaper way and rebuilds the grid);
// - for the objects whose bounds meet the area repainted or an area
//   invalidated since the last repaint: an object that moves, changes or is
//   hidden has its old and new bounds repainted, or the picture would keep
//   its old pixels;
// - for the objects that were hidden, suppressed or empty when last read, at
//   every repaint: they may change unseen and show again anywhere;
// - for each object drawn, after it is drawn (a drawing may measure itself).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Rect.h"

class CDC;
class CMyObj;
class CObList;

class ObjectIndex {
public:
    // The visible objects of list whose bounds meet r (logical pixels of a
    // sheet of the given size), drawn on dc in list order.
    void Draw(const CObList& list, CDC* dc, const CRect& r, CSize sheet);
    // Objects may have changed within logical (or anywhere).
    void NoteChanged(const CRect& logical);
    void NoteAllChanged() { m_valid = false; }

    // For the tests: how the last Draw found its objects.
    enum class Way { walked, rebuilt, looked_up };
    Way LastWay() const { return m_lastWay; }

private:
    enum Place { kInGrid, kWide, kUnsure };
    struct Entry {
        CMyObj* obj = nullptr;
        CRect box; // the bounds last read, normalized
        Place place = kUnsure;
        unsigned filing = 0; // counts the entry's filings: older references are void
        unsigned seen = 0;   // the look-up that last met it
    };
    // An entry filed in a cell, among the wide or among the unsure; void once
    // the entry is filed again. Void references are dropped when they
    // outnumber the others.
    struct Ref {
        int index;
        unsigned filing;
    };
    struct Refs {
        std::vector<Ref> refs;
        int voided = 0;
    };
    void Void(Refs& refs);
    // The sheet's mapping the bounds were read under.
    struct Mapping {
        int originX = 0;
        int originY = 0;
        int scaleX = 0;
        int scaleY = 0;
        double unitsX = 0;
        double unitsY = 0;
        double unitFactor = 0;
        bool operator==(const Mapping&) const = default;
    };
    static Mapping CurrentMapping();

    // DrawVisibleObjectsInRect; the number of objects drawn.
    size_t Walk(const CObList& list, CDC* dc, const CRect& r);
    void RebuildAndDraw(const CObList& list, CDC* dc, const CRect& r, CSize sheet);
    // Reads the entry's object's bounds again and files it accordingly.
    void Reread(int index);
    void File(int index);
    void Unfile(int index);
    bool Live(const Ref& ref) const { return m_entries[static_cast<size_t>(ref.index)].filing == ref.filing; }
    // The entries in the grid or among the wide whose boxes meet r, each
    // once, marked seen by this look-up.
    const std::vector<int>& Meeting(const CRect& r);
    bool CellRange(const CRect& box, int* c0, int* r0, int* c1, int* r1) const;
    // Objects meeting a repaint make up much of the drawing: the walk over
    // all of them, filing each anew, costs less than keeping the grid
    // (a drag of many objects); the repaints walk until they are fewer.
    static bool IsCrowded(size_t meeting, size_t objects) { return 8 * meeting > objects && meeting > 64; }

    std::vector<Entry> m_entries; // in list order
    std::vector<Refs> m_cells;
    Refs m_wide;   // entries over too many cells
    Refs m_unsure; // hidden, suppressed or empty when last read
    std::vector<CRect> m_changed;
    std::vector<int> m_found;
    std::vector<int> m_candidates;
    std::vector<CMyObj*> m_walked;
    int m_columns = 0;
    int m_rows = 0;
    unsigned m_lookup = 0;
    bool m_valid = false;
    bool m_walkNext = false;
    Way m_lastWay = Way::walked;
    std::uint64_t m_stamp = 0;
    Mapping m_mapping;
    CSize m_sheet{0, 0};
};
