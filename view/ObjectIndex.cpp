#include "view/ObjectIndex.h"

#include <algorithm>

#include "core/Tolerance.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "platform/ObList.h"

namespace {

// Cells of 64 x 64 logical pixels; an object over more cells than a repaint
// of a few cells looks at is kept apart and looked at by every repaint.
constexpr int kCellSize = 64;
constexpr int kWideCells = 48;

bool IsShownObject(const CMyObj* obj) { return !obj->IsHidden() && !obj->IsSuppressed(); }

// The walk's test: the bounds as the object gives them meet r.
bool BoundsMeet(const CRect& bounds, const CRect& r)
{
    CRect common;
    return common.IntersectRect(bounds, r);
}

bool Overlap(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

ObjectIndex::Mapping ObjectIndex::CurrentMapping()
{
    return Mapping{s_originX, s_originY, s_scaleX, s_scaleY, s_unitsPerPixelX, s_unitsPerPixelY, s_unitFactor};
}

void ObjectIndex::NoteChanged(const CRect& logical)
{
    if (!m_valid)
        return;
    CRect r = logical;
    r.NormalizeRect();
    r.InflateRect(1, 1);
    // Many small areas between two repaints: one that holds them all.
    if (m_changed.size() >= 64) {
        CRect all = m_changed.front();
        for (const CRect& c : m_changed)
            all.UnionRect(all, c);
        m_changed.assign(1, all);
    }
    m_changed.push_back(r);
}

bool ObjectIndex::CellRange(const CRect& box, int* c0, int* r0, int* c1, int* r1) const
{
    if (m_columns == 0 || m_rows == 0)
        return false;
    // Boxes past the sheet's edges are kept in its edge cells.
    const auto column = [&](int x) { return std::clamp(x >= 0 ? x / kCellSize : -1, 0, m_columns - 1); };
    const auto row = [&](int y) { return std::clamp(y >= 0 ? y / kCellSize : -1, 0, m_rows - 1); };
    *c0 = column(box.left);
    *c1 = column(box.right - 1);
    *r0 = row(box.top);
    *r1 = row(box.bottom - 1);
    return true;
}

void ObjectIndex::Void(Refs& refs)
{
    if (++refs.voided <= 16 || 2 * refs.voided <= static_cast<int>(refs.refs.size()))
        return;
    std::erase_if(refs.refs, [this](const Ref& ref) { return !Live(ref); });
    refs.voided = 0;
}

void ObjectIndex::File(int index)
{
    Entry& e = m_entries[static_cast<size_t>(index)];
    const Ref ref{index, e.filing};
    int c0 = 0;
    int r0 = 0;
    int c1 = 0;
    int r1 = 0;
    if (!IsShownObject(e.obj) || e.box.IsRectEmpty() || !CellRange(e.box, &c0, &r0, &c1, &r1)) {
        e.place = kUnsure;
        m_unsure.refs.push_back(ref);
        return;
    }
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kWideCells) {
        e.place = kWide;
        m_wide.refs.push_back(ref);
        return;
    }
    e.place = kInGrid;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            m_cells[static_cast<size_t>(y * m_columns + x)].refs.push_back(ref);
}

void ObjectIndex::Unfile(int index)
{
    Entry& e = m_entries[static_cast<size_t>(index)];
    ++e.filing;
    if (e.place == kUnsure) {
        Void(m_unsure);
    } else if (e.place == kWide) {
        Void(m_wide);
    } else {
        int c0 = 0;
        int r0 = 0;
        int c1 = 0;
        int r1 = 0;
        CellRange(e.box, &c0, &r0, &c1, &r1);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                Void(m_cells[static_cast<size_t>(y * m_columns + x)]);
    }
}

void ObjectIndex::Reread(int index)
{
    Entry& e = m_entries[static_cast<size_t>(index)];
    CRect bounds;
    e.obj->GetBoundingRect(&bounds);
    bounds.NormalizeRect();
    const bool unsure = !IsShownObject(e.obj) || bounds.IsRectEmpty();
    if (bounds == e.box && unsure == (e.place == kUnsure))
        return;
    Unfile(index);
    e.box = bounds;
    File(index);
}

const std::vector<int>& ObjectIndex::Meeting(const CRect& r)
{
    ++m_lookup;
    m_found.clear();
    const auto meet = [&](const Ref& ref) {
        Entry& e = m_entries[static_cast<size_t>(ref.index)];
        if (e.filing == ref.filing && e.seen != m_lookup && Overlap(e.box, r)) {
            e.seen = m_lookup;
            m_found.push_back(ref.index);
        }
    };
    int c0 = 0;
    int r0 = 0;
    int c1 = 0;
    int r1 = 0;
    if (CellRange(r, &c0, &r0, &c1, &r1)) {
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                for (const Ref& ref : m_cells[static_cast<size_t>(y * m_columns + x)].refs)
                    meet(ref);
    }
    for (const Ref& ref : m_wide.refs)
        meet(ref);
    return m_found;
}

size_t ObjectIndex::Walk(const CObList& list, CDC* dc, const CRect& r)
{
    // DrawVisibleObjectsInRect, over a copy of the list as it makes one: a
    // drawing must not change what is walked.
    m_walked.clear();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        m_walked.push_back(AsObj(list.GetNext(pos)));
    size_t drawn = 0;
    for (CMyObj* obj : m_walked) {
        if (obj == nullptr || !IsShownObject(obj))
            continue;
        CRect bounds;
        obj->GetBoundingRect(&bounds);
        if (BoundsMeet(bounds, r)) {
            obj->Draw(dc);
            ++drawn;
        }
    }
    return drawn;
}

void ObjectIndex::RebuildAndDraw(const CObList& list, CDC* dc, const CRect& r, CSize sheet)
{
    m_stamp = list.GetChangeStamp();
    m_mapping = CurrentMapping();
    m_sheet = sheet;
    m_columns = std::max(1, (static_cast<int>(sheet.cx) + kCellSize - 1) / kCellSize);
    m_rows = std::max(1, (static_cast<int>(sheet.cy) + kCellSize - 1) / kCellSize);
    m_cells.resize(static_cast<size_t>(m_columns * m_rows));
    for (Refs& cell : m_cells)
        cell = Refs();
    m_wide = Refs();
    m_unsure = Refs();
    m_changed.clear();
    m_entries.clear();
    m_entries.reserve(static_cast<size_t>(list.GetCount()));
    // The walk's copy of the list.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (CMyObj* obj = AsObj(list.GetNext(pos)))
            m_entries.push_back(Entry{obj, CRect(), kUnsure, 0, 0});
    }
    m_valid = true;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        CMyObj* obj = m_entries[i].obj;
        CRect bounds;
        obj->GetBoundingRect(&bounds);
        if (IsShownObject(obj) && BoundsMeet(bounds, r)) {
            obj->Draw(dc);
            obj->GetBoundingRect(&bounds);
        }
        bounds.NormalizeRect();
        m_entries[i].box = bounds;
        File(static_cast<int>(i));
    }
}

void ObjectIndex::Draw(const CObList& list, CDC* dc, const CRect& r, CSize sheet)
{
    const bool current =
        m_valid && list.GetChangeStamp() == m_stamp && CurrentMapping() == m_mapping && sheet == m_sheet;
    const long long sheetArea = static_cast<long long>(sheet.cx) * sheet.cy;
    const long long area = static_cast<long long>(r.Width()) * r.Height();
    const bool large = 4 * area > sheetArea;
    if (large || m_walkNext) {
        // Much of the sheet, or of the drawing: the walk costs no more than
        // the grid would. What it repaints may have changed.
        m_lastWay = Way::walked;
        const size_t drawn = Walk(list, dc, r);
        if (!large)
            m_walkNext = IsCrowded(drawn, m_walked.size());
        if (current)
            NoteChanged(r);
        else
            m_valid = false;
        return;
    }
    if (!current) {
        m_lastWay = Way::rebuilt;
        RebuildAndDraw(list, dc, r, sheet);
        return;
    }
    // Bounds that may have changed: those of the objects where objects were
    // invalidated (those within the repaint are read below), and of the
    // objects last seen hidden or empty.
    for (const CRect& changed : m_changed) {
        if (!Contains(r, changed)) {
            const std::vector<int> met = Meeting(changed);
            for (int index : met)
                Reread(index);
        }
    }
    m_changed.clear();
    const std::vector<Ref> unsure = m_unsure.refs;
    for (const Ref& ref : unsure) {
        if (Live(ref))
            Reread(ref.index);
    }
    // The objects whose bounds met the repaint, read again: those that still
    // meet it, in the list's order, are tested and drawn as the walk does.
    m_candidates = Meeting(r);
    if (IsCrowded(m_candidates.size(), m_entries.size())) {
        m_lastWay = Way::walked;
        Walk(list, dc, r);
        m_walkNext = true;
        NoteChanged(r);
        return;
    }
    m_lastWay = Way::looked_up;
    for (int index : m_candidates)
        Reread(index);
    size_t count = 0;
    for (int index : m_candidates) {
        const Entry& e = m_entries[static_cast<size_t>(index)];
        if (e.place != kUnsure && Overlap(e.box, r))
            m_candidates[count++] = index;
    }
    m_candidates.resize(count);
    std::sort(m_candidates.begin(), m_candidates.end());
    for (int index : m_candidates) {
        CMyObj* obj = m_entries[static_cast<size_t>(index)].obj;
        CRect bounds;
        obj->GetBoundingRect(&bounds);
        if (IsShownObject(obj) && BoundsMeet(bounds, r)) {
            obj->Draw(dc);
            Reread(index);
        }
    }
}
