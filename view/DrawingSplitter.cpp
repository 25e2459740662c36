/*
 * Shows one drawing in a grid of panes: a vertical QSplitter holds the rows, and each row is a
 * horizontal QSplitter of view windows. The first view is handed in and stays for good; further
 * views are made by NewPane, owned by m_made and taken down by DestroyPane. All rows keep the same
 * number of columns, and a divider moved in one row is copied to the others. Dragging a divider
 * until a pane falls below the minimum size removes that row or column. The active pane follows
 * focus and mouse presses.
 */
#include "view/DrawingSplitter.h"

#include <QEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "document/KorvalineDoc.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/ViewWidget.h"

namespace {

// Two equal parts of a length.
QList<int> Halves(int length)
{
    // Each half is kept above the minimum, so a fresh split in a small window does not ask for a
    // pane that counts as squeezed. QSplitter shares out its real length in proportion to these
    // numbers.
    const int half = std::max(length / 2, CDrawingSplitter::kMinPaneSize + 1);
    return {half, half};
}

bool AnyBelowMinimum(const QList<int>& sizes, int* which)
{
    for (int i = 0; i < sizes.size(); ++i) {
        if (sizes[i] < CDrawingSplitter::kMinPaneSize) {
            *which = i;
            return true;
        }
    }
    return false;
}

// The first pane stays: a first row (or column) squeezed away gives the
// first line the place, and the scroll positions, of the second, which goes
// instead. paneAt(line, i) is the pane at i of count along a line; the line
// that goes.
template <class PaneAt>
int LineThatGoes(int line, int count, PaneAt paneAt)
{
    if (line != 0)
        return line;
    for (int i = 0; i < count; ++i)
        if (CKorvalineView* kept = paneAt(0, i); kept != nullptr && paneAt(1, i) != nullptr)
            kept->ScrollToPosition(paneAt(1, i)->GetScrollPosition());
    return 1;
}

// Watches a pane's window and client area for the focus and presses.
class PaneWatcher : public QObject {
public:
    // As a child of the splitter the watcher lives until the splitter goes, even when its pane is
    // removed earlier.
    PaneWatcher(CDrawingSplitter* splitter, CKorvalineView* view) : QObject(splitter), m_splitter(splitter), m_view(view)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            m_splitter->SetActivePane(m_view);
        // The event is only observed and still reaches the pane.
        return QObject::eventFilter(watched, event);
    }

private:
    CDrawingSplitter* m_splitter;
    CKorvalineView* m_view;
};

} // namespace

CDrawingSplitter::CDrawingSplitter(CKorvalineView* first, QWidget* parent)
    : QWidget(parent), m_first(first), m_doc(first->GetDocument()), m_rows(new QSplitter(Qt::Vertical, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rows);
    m_rows->setChildrenCollapsible(true);
    auto* row = new QSplitter(Qt::Horizontal, m_rows);
    row->setChildrenCollapsible(true);
    m_rows->addWidget(row);
    connect(row, &QSplitter::splitterMoved, this, [this, row] { OnRowDividerMoved(row); });
    connect(m_rows, &QSplitter::splitterMoved, this, [this] { OnColumnDividerMoved(); });
    row->addWidget(first->CreateWidget(row));
    m_active = first;
    Announce(first);
}

CDrawingSplitter::~CDrawingSplitter()
{
    // DestroyPane erases the view from m_made, so the back is another one each time and the loop
    // comes to an end.
    while (!m_made.empty())
        DestroyPane(m_made.back().get());
}

int CDrawingSplitter::GetRowCount() const { return m_rows->count(); }

int CDrawingSplitter::GetColumnCount() const { return Row(0) != nullptr ? Row(0)->count() : 0; }

QSplitter* CDrawingSplitter::Row(int row) const
{
    return row >= 0 && row < m_rows->count() ? qobject_cast<QSplitter*>(m_rows->widget(row)) : nullptr;
}

CKorvalineView* CDrawingSplitter::GetPane(int row, int column) const
{
    QSplitter* r = Row(row);
    auto* window = r != nullptr && column >= 0 && column < r->count() ? dynamic_cast<CViewWidget*>(r->widget(column))
                                                                       : nullptr;
    return window != nullptr ? window->View() : nullptr;
}

CKorvalineView* CDrawingSplitter::GetActivePane() const { return m_active != nullptr ? m_active : m_first; }

void CDrawingSplitter::SetActivePane(CKorvalineView* view) { m_active = view; }

void CDrawingSplitter::Announce(CKorvalineView* view)
{
    QWidget* window = view->GetWidget();
    if (window == nullptr)
        return;
    auto* watcher = new PaneWatcher(this, view);
    window->installEventFilter(watcher);
    // Mouse presses inside a scroll area arrive at its viewport and not at the window, so both are
    // watched.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window))
        area->viewport()->installEventFilter(watcher);
    if (onPaneMade)
        onPaneMade(window);
}

CKorvalineView* CDrawingSplitter::NewPane(QSplitter* row)
{
    auto view = std::make_unique<CKorvalineView>();
    CKorvalineView* pane = view.get();
    // m_made owns the view from here on; the plain pointer stays good because the view itself does
    // not move when the vector grows.
    m_made.push_back(std::move(view));
    if (m_doc != nullptr)
        m_doc->AddView(pane);
    row->addWidget(pane->CreateWidget(row));
    pane->OnInitialUpdate();
    pane->ScrollToPosition(m_first->GetScrollPosition());
    Announce(pane);
    return pane;
}

void CDrawingSplitter::DestroyPane(CKorvalineView* view)
{
    if (view == nullptr || view == m_first)
        return;
    // Whatever still points to the view is turned to the first pane before the view is freed at
    // the end.
    if (m_active == view)
        m_active = m_first;
    // The stages of the tool that picked in the pane go on in the first.
    if (s_currentTool != nullptr)
        for (int i = 0; i < s_currentTool->m_stages.GetCount(); ++i)
            if (CToolStage* stage = s_currentTool->GetStage(i); stage != nullptr && stage->m_view == view)
                stage->m_view = m_first;
    // Deleting the window also takes it out of its QSplitter, so the column count of that row
    // falls at once.
    delete view->GetWidget();
    if (m_doc != nullptr)
        m_doc->RemoveView(view);
    const auto it = std::find_if(m_made.begin(), m_made.end(), [view](const auto& made) { return made.get() == view; });
    // This frees the view, so the pointer passed in must not be used afterwards.
    if (it != m_made.end())
        m_made.erase(it);
}

bool CDrawingSplitter::SplitColumn()
{
    if (GetColumnCount() >= kMaxColumns)
        return false;
    // Every row gets a pane, which keeps the grid rectangular; GetColumnCount relies on that, as
    // it looks at row 0 only.
    for (int r = 0; r < GetRowCount(); ++r) {
        NewPane(Row(r));
        Row(r)->setSizes(Halves(width()));
    }
    return true;
}

bool CDrawingSplitter::SplitRow()
{
    if (GetRowCount() >= kMaxRows)
        return false;
    auto* row = new QSplitter(Qt::Horizontal, m_rows);
    row->setChildrenCollapsible(true);
    m_rows->addWidget(row);
    connect(row, &QSplitter::splitterMoved, this, [this, row] { OnRowDividerMoved(row); });
    for (int c = 0; c < GetColumnCount(); ++c)
        NewPane(row);
    // Taking over the sizes of row 0 puts the new row's dividers in line with those above.
    row->setSizes(Row(0)->sizes());
    m_rows->setSizes(Halves(height()));
    return true;
}

bool CDrawingSplitter::SplitBoth()
{
    // Both splits run before the results are joined, so a refused column does not hold back the
    // row. From a single pane the column gives 1 by 2, and the row then adds two panes for 2 by 2.
    const bool column = SplitColumn();
    const bool row = SplitRow();
    return column || row;
}

void CDrawingSplitter::Unsplit()
{
    while (GetRowCount() > 1)
        RemoveRow(GetRowCount() - 1);
    while (GetColumnCount() > 1)
        RemoveColumn(GetColumnCount() - 1);
}

void CDrawingSplitter::RemoveRow(int row)
{
    if (GetRowCount() < 2 || row < 0 || row >= GetRowCount())
        return;
    const int going = LineThatGoes(row, GetColumnCount(), [this](int line, int c) { return GetPane(line, c); });
    QSplitter* r = Row(going);
    // Counts down because each destroyed pane shortens the row.
    for (int c = r->count() - 1; c >= 0; --c)
        DestroyPane(GetPane(going, c));
    // The row's splitter is the parent of the pane windows, so it goes after the panes have been
    // taken down properly.
    delete r;
}

void CDrawingSplitter::RemoveColumn(int column)
{
    // The count is tested again here because a drag can queue several removals: once a single
    // column is left, a late call does nothing.
    if (GetColumnCount() < 2 || column < 0 || column >= GetColumnCount())
        return;
    const int going = LineThatGoes(column, GetRowCount(), [this](int line, int r) { return GetPane(r, line); });
    for (int r = 0; r < GetRowCount(); ++r)
        DestroyPane(GetPane(r, going));
}

void CDrawingSplitter::OnRowDividerMoved(QSplitter* moved)
{
    // While the sizes are being copied, moves reported by the other rows are ignored, so that rows
    // do not answer one another.
    if (m_syncing)
        return;
    const QList<int> sizes = moved->sizes();
    int squeezed = -1;
    if (sizes.size() > 1 && AnyBelowMinimum(sizes, &squeezed)) {
        // Not inside the splitter's own signal: the panes go afterwards.
        QMetaObject::invokeMethod(
            this, [this, squeezed] { RemoveColumn(squeezed); }, Qt::QueuedConnection);
        return;
    }
    m_syncing = true;
    for (int r = 0; r < GetRowCount(); ++r)
        if (Row(r) != moved)
            Row(r)->setSizes(sizes);
    m_syncing = false;
}

void CDrawingSplitter::OnColumnDividerMoved()
{
    const QList<int> sizes = m_rows->sizes();
    int squeezed = -1;
    // Rows lie in one splitter and have no counterpart to keep in line, so only a squeezed row
    // needs action.
    if (sizes.size() > 1 && AnyBelowMinimum(sizes, &squeezed))
        QMetaObject::invokeMethod(
            this, [this, squeezed] { RemoveRow(squeezed); }, Qt::QueuedConnection);
}
