#pragma once
// A locus's parameters: the interval its driving point runs over on the
// carrier (for lines, circles and half lines) and its number of
// interpolation points. OK rebuilds the locus.
#include "dialogs/ZelDialog.h"

class CGeoLocus;
class CMyObj;
class CPPToolTip;

class CGeoLocDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6065;
    static constexpr int kTangentRadio = 911;
    static constexpr int kIntervalRadio = 912;
    static constexpr int kFitSheetRadio = 913;
    static constexpr int kLeftEdit = 3111;
    static constexpr int kRightEdit = 3112;
    static constexpr int kPointsEdit = 3113;
    static constexpr int kCarrierKindEdit = 3114;
    static constexpr int kInitialValuesButton = 3220;
    static constexpr int kAsDefaultsBox = 901;
    static constexpr int kBalloonsBox = 902;
    static constexpr int kFewestPoints = 10;

    static int s_bBalloons;

    explicit CGeoLocDlg(CGeoLocus* locus);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnInitialValues();
    // The check boxes take effect as they are clicked.
    void OnAsDefaultsBox();
    void OnBalloonsBox();

    CGeoLocus* m_locus;
    CMyObj* m_carrier;
    int m_carrierKind;
    double m_left = 0;
    double m_right = 0;
    int m_points = 0;
    int m_selector = 0;
    int m_radio = 0;
    int m_asDefaults = 0;
    int m_balloons = 1;

private:
    bool IsStraightCarrier() const;
    CPPToolTip* m_tips = nullptr; // owned by the window
};

// The locus's "Παράμετροι": whether it ended with OK.
bool RunGeoLocDialog(CGeoLocus* locus);
