#pragma once
// The drawing sheet dialog: a working copy of the active drawing's sheet
// record (size, origin, unit lengths, ticks, zoom factor of F11 and F12,
// axes), edited in axis units with every pixel value following at once, and
// applied on OK. The sheet keys F11 and F12 shrink or enlarge the sheet by
// its zoom factor in the way the dialog's extension setting chooses.
#include "dialogs/ZelDialog.h"
#include "figures/Axes.h"

class CKorvalineDoc;
class CPPToolTip;

class CDrawSheetDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6019;
    static constexpr int kWidthEdit = 3111;
    static constexpr int kHeightEdit = 3112;
    static constexpr int kOriginXEdit = 3113;
    static constexpr int kOriginYEdit = 3114;
    static constexpr int kZoomEdit = 3115;
    static constexpr int kUnitXEdit = 3116;
    static constexpr int kUnitYEdit = 3117;
    static constexpr int kTicksXEdit = 3118;
    static constexpr int kTicksYEdit = 3119;
    static constexpr int kFirstPresetRadio = 911;
    static constexpr int kFirstExtensionRadio = 915;
    static constexpr int kShowAxesBox = 901;
    static constexpr int kShowNumbersBox = 902;
    static constexpr int kBalloonsBox = 903;
    static constexpr int kUnitNameStatic = 3200;
    static constexpr int kPrinterPageButton = 3220;
    static constexpr int kAddPageHeightButton = 3211;
    static constexpr int kAddPageWidthButton = 3243;

    // The working copy is taken from sheet.
    explicit CDrawSheetDlg(const AxesRange& sheet);

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    bool OnCommand(int id, int code) override;

    // The working copy and its unit factor (2.54 for centimetres, else 1).
    AxesRange m_sheet;
    double m_unitFactor = 1.0;
    // The values of the fields, in axis units (unit lengths in pixels).
    double m_zoom = 1.2;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    int m_unitX = 0;
    int m_unitY = 0;
    double m_ticksX = 0.0;
    double m_ticksY = 0.0;
    int m_preset = 0;
    int m_extension = 0;
    int m_showAxes = 0;
    int m_showNumbers = 0;
    int m_balloons = 1;

    // The last origin preset and extension mode (for the run); the balloons
    // (ini section "DrawSheetDlg").
    static int s_originPreset;
    static int s_extensionMode;
    static int s_bBalloons;

private:
    void OnEditChanged(int id);
    void OnWidthOrHeight(bool width);
    void OnOrigin(bool x);
    void OnUnitLength(bool x);
    void OnPresetRadio(int id);
    void OnShowAxes(bool numbers);
    void OnPrinterPage();
    void OnAddPage(bool width);
    // The sheet's width (height) in pixels from units, refused (with the
    // message) when too large; the preset's origin follows.
    void ApplySheetSide(bool width, double units);
    // Origin x (or y) of the current preset from the width (height) in units.
    double PresetOrigin(bool x, double size) const;
    // The preset's origin written into the origin edit (and through it into
    // the working copy).
    void ApplyPreset(bool x, double size);
    // Writes the field and runs its change, as a typed change would.
    void SetEditAndNotify(int id, double value);
    double FieldValue(int id, double fallback) const;

    CPPToolTip* m_tips = nullptr; // owned by the window

    // The pixels a run of unit-length edits of one axis starts from, and
    // what the last of them made: while the side and the origin are still
    // what it made, the next edit scales from the start again, so a length
    // typed key by key is rounded once, not at every key.
    struct UnitRescaleBase {
        int scale = 0;
        int side = 0;
        int origin = 0;
        int madeSide = -1;
        int madeOrigin = -1;
    };
    UnitRescaleBase m_unitBase[2];
};

// Command 4522: the dialog on the active drawing's sheet, applied on OK.
void RunDrawingSheetDialog();
// F11 (key 122) shrinks and F12 (key 123) enlarges doc's sheet by its zoom.
void ChangeSheetByKey(CKorvalineDoc* doc, UINT key);
