#pragma once
// The overview control: a whole drawing rendered as a metafile and played
// scaled into the control, with a red frame around it and, when a printer is
// set up, the printer's numbered page cells over it.
#include <QWidget>
#include <memory>

#include "platform/EnhMetaFile.h"
#include "platform/Rect.h"

class CKorvalineDoc;
class CKorvalineView;

class CMetaStatic : public QWidget {
public:
    explicit CMetaStatic(QWidget* parent = nullptr);
    ~CMetaStatic() override;

    // Renders doc (made the current sheet) through view; without a view the
    // control shows nothing.
    void ShowDocument(CKorvalineView* view, CKorvalineDoc* doc);
    // The page grid in sheet pixels, as the view's printer gives it; tests
    // and views without a printer set it themselves. A page count of -1: none.
    void SetPageGrid(int pageCount, int pageWidth, int pageHeight);

    const CRect& GetTarget() const { return m_target; }
    int GetPageCount() const { return m_pageCount; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    const CEnhMetaFile* GetMetafile() const { return m_metafile.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    std::unique_ptr<CEnhMetaFile> m_metafile;
    CRect m_sheet{0, 0, 0, 0};
    CRect m_target{0, 0, 0, 0};
    double m_xScale = 0;
    double m_yScale = 0;
    int m_pageCount = -1;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};
