#pragma once
// The grid settings: no grid, an invisible one (points snap to it), or a
// visible grid of points or of lines, with its cells per unit and a thicker
// line every so many cells. The choice is kept in the grid statics of
// document/GridCode.h, which switching the grid on also reads.
#include "dialogs/ZelDialog.h"

class CKorvalineDoc;

class CGridDlg : public CFieldsDialog {
public:
    static constexpr UINT kTemplateId = 253;
    static constexpr int kFirstChoiceRadio = 911; // 911 .. 914: the grid choices 0 .. 3
    static constexpr int kCellsEdit = 3111;
    static constexpr int kStepEdit = 3112;
    static constexpr int kMaxEditValue = 100;

    CGridDlg();

    void DoDataExchange(bool save) override;
    // A radio click changes the choice at once.
    bool OnCommand(int id, int code) override;

    int m_selector;
    int m_mesh;
    int m_mesh2;
};

// Command 5164: on OK the statics take the dialog's values and, when active
// is a drawing, its grid follows them. Whether the dialog ended with OK.
bool RunGridDialog(CKorvalineDoc* active);
// The drawing's grid code from the statics, re-derived for its scale, its
// sheet made current and its views repainted.
void ApplyGridSettings(CKorvalineDoc* doc);
