#pragma once
// The pagination overview: the active drawing rendered small with the
// printer's numbered page cells over it, its sheet's width and height in
// axis units, and spins that resize the sheet at once by a tenth of a unit a
// step, the origin keeping its place in proportion. Modal; the changes are
// in force when it closes.
#include "dialogs/ZelDialog.h"

class CKorvalineDoc;
class CKorvalineView;
class CMetaStatic;

class COverviewDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6063;
    static constexpr int kOverviewStatic = 3200;
    static constexpr int kWidthEdit = 3111;
    static constexpr int kHeightEdit = 3112;
    static constexpr int kPagesEdit = 3113;
    static constexpr int kUnitsEdit = 3114;
    static constexpr int kWidthSpin = 3150;
    static constexpr int kHeightSpin = 3151;
    static constexpr double kSpinStep = 0.1;

    COverviewDlg(CKorvalineView* view, CKorvalineDoc* doc, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnDeltaPos(int id, int delta) override;

    CMetaStatic* Overview() const { return m_overview; }

    // The sheet in axis units, as the fields show it.
    double m_width = 0.0;
    double m_height = 0.0;
    double m_originX = 0.0;
    double m_originY = 0.0;

private:
    // The fields' width and height become the sheet's; the views, the
    // overview and the page count follow.
    void ResizeSheet();
    void ShowPageCount();

    CKorvalineView* m_view;
    CKorvalineDoc* m_doc;
    bool m_isDrawingView;
    bool m_valid;
    CMetaStatic* m_overview = nullptr; // owned by the dialog's window
    double m_fieldWidth = 0.0;
    double m_fieldHeight = 0.0;
    int m_unitX = 1;
    int m_unitY = 1;
};

// Command 3876: the dialog on view and its document; nothing without them.
void ShowOverviewDialog(CKorvalineView* view);
