#pragma once
// The list definition dialog: which kind of table the list tools make (the
// data of one object, one datum of many objects, one datum of many arcs and
// circles), its title and footer lines, its column width, its summaries and
// the number of objects to pick. OK keeps the choices for the run of the
// program and starts the list tool of the chosen kind. Modal.
#include "dialogs/ZelDialog.h"
#include "platform/CString.h"

class CListDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6062;
    static constexpr int kFirstKindRadio = 911;     // 911 to 913: kinds 0 to 2
    static constexpr int kTitleCheck = 901;
    static constexpr int kFooterCheck = 902;
    static constexpr int kFirstSummaryCheck = 903;  // 903 to 906
    static constexpr int kSummaryCount = 4;
    static constexpr int kFirstPolygonRadio = 914;  // 914 to 916: angles, sides, areas
    static constexpr int kPolygonRadioCount = 3;
    static constexpr int kFirstArcRadio = 917;      // 917 to 920: arc, angle, radius, area
    static constexpr int kArcRadioCount = 4;
    static constexpr int kTitleEdit = 3111;
    static constexpr int kFooterEdit = 3112;
    static constexpr int kWidthEdit = 3113;
    static constexpr int kCountEdit = 3114;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 100;
    static constexpr double kMinWidth = 0.5;
    static constexpr double kMaxWidth = 100.0;

    explicit CListDlg(int listKind, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    bool OnCommand(int id, int code) override;

    // The kind's own settings and the shared data into the members; kind 0
    // picks one object and sums nothing.
    void LoadSettings(int kind);
    // The members become the chosen kind's settings (kind 1 also keeps the
    // polygon datum, kind 2 the arc datum) and the last list kind.
    void StoreSettings() const;

    int m_kind = 0;
    int m_titleOn = 0;
    CString m_title;
    int m_footerOn = 0;
    CString m_footer;
    double m_width = 1.0;
    int m_summaries[kSummaryCount] = {0, 0, 0, 0};
    int m_count = 1;
    int m_polygonDatum = 2;
    int m_arcDatum = 0;

private:
    // The controls each kind uses, and the two text fields by their boxes.
    void EnableForKind(int kind);
    void EnableTextFields();
};

// Command 3510: the dialog on the list kind; on OK the settings are kept and
// the list tool of the chosen kind (3511, 3512, 3513) starts.
void RunListDialog(int listKind);
