#pragma once
// The point mark dialog: the shape, size and pen width of the marks of new
// points and whether points take the shape style; OK makes them the
// defaults and gives them to the selected points of the active drawing.
// Modal.
#include "dialogs/ZelDialog.h"

class CPointMarkDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6029;
    static constexpr int kFirstShapeRadio = 911; // 911 to 915: 3041 to 3045
    static constexpr int kRadiusEdit = 3111;
    static constexpr int kThicknessEdit = 3112;
    static constexpr int kUnitStatic = 3200;
    static constexpr int kStyleCheck = 901;
    static constexpr double kMinRadius = 0.001;
    static constexpr double kMaxRadius = 10.0;
    static constexpr int kMinThickness = 1;
    static constexpr int kMaxThickness = 10;

    explicit CPointMarkDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;

    // The defaults of the points as the dialog shows them: the radius in
    // the sheet's unit (centimetres or inches).
    void LoadDefaults();
    // The dialog's values become the defaults of the points.
    void StoreDefaults() const;

    int m_shape = 2;
    double m_radius = 0.0;
    int m_thickness = 1;
    int m_withStyle = 0;
};

// Command 4524: the dialog; on OK the defaults, and the selected points of
// the active drawing repainted with them (without an active drawing only
// the defaults change, after message 804).
void RunPointMarkDialog();
