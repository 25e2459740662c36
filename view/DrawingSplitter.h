#pragma once
// The dynamic splitter of a drawing's frame: one to two rows and one to two
// columns of panes, each a drawing view of the same document. The first pane
// is the frame's own view; a split makes the other panes as new views of the
// document, so every update hint of the document reaches them as it reaches
// any view. The two rows share their column widths. A divider dragged so
// close to an edge that a pane would be less than 10 x 10 pixels joins the
// panes again, and the views of the row or column that went are destroyed.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class CKorvalineDoc;
class CKorvalineView;
class QSplitter;

class CDrawingSplitter : public QWidget {
public:
    static constexpr int kMaxRows = 2;
    static constexpr int kMaxColumns = 2;
    static constexpr int kMinPaneSize = 10;

    // first (not owned) shows its document in the first pane.
    CDrawingSplitter(CKorvalineView* first, QWidget* parent);
    ~CDrawingSplitter() override;

    int GetRowCount() const;
    int GetColumnCount() const;
    // Null outside the panes there are.
    CKorvalineView* GetPane(int row, int column) const;
    // The pane that had the focus or a press last; the first pane before.
    CKorvalineView* GetActivePane() const;
    void SetActivePane(CKorvalineView* view);
    bool IsSplit() const { return GetRowCount() > 1 || GetColumnCount() > 1; }

    // Two rows and two columns, divided at the middle; false when the
    // splitter is split that way already.
    bool SplitBoth();
    // A second row or column; false when it is there already.
    bool SplitRow();
    bool SplitColumn();
    // Back to the first pane alone.
    void Unsplit();

    // Told of each pane window made (the first one too), so that the frame
    // can watch its mouse moves.
    std::function<void(QWidget* paneWindow)> onPaneMade;

private:
    QSplitter* Row(int row) const;
    CKorvalineView* NewPane(QSplitter* row);
    // The view's window goes, then the view leaves the document.
    void DestroyPane(CKorvalineView* view);
    void RemoveRow(int row);
    void RemoveColumn(int column);
    // After a divider moved: the rows take the moved row's column widths, and
    // a pane squeezed below the minimum takes its row or column away.
    void OnRowDividerMoved(QSplitter* moved);
    void OnColumnDividerMoved();
    void Announce(CKorvalineView* view);

    CKorvalineView* m_first;
    CKorvalineDoc* m_doc;
    QSplitter* m_rows;
    std::vector<std::unique_ptr<CKorvalineView>> m_made;
    CKorvalineView* m_active = nullptr;
    bool m_syncing = false;
};
