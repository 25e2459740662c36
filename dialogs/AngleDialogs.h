#pragma once
// The fixed-angle dialog (the angle of the fixed-angle tools when no preset
// key is held) and the arrow-data dialog (the head's angle, scale and closed
// flag of new arrows, applied to the chosen arrows as well). Both take the
// angle in degrees (d:mm:ss) or as a radians expression, by two radio
// buttons whose choice is remembered for the next opening.
#include "core/DoubleValue.h"
#include "dialogs/ZelDialog.h"
#include "figures/AngleValue.h"

constexpr int kDegreesRadio = 911;
constexpr int kRadiansRadio = 912;
constexpr int kAngleEdit = 3111;

// The values the dialogs edit, for the program's run.
struct AngleDialogValues {
    CAngleValue fixedAngle;  // "pi/6", "30:00:00", pi/6
    int fixedAngleUnit = kRadiansRadio;
    CAngleValue arrowAngle;  // "2.*pi/3.", "120:00:00", 2 pi/3
    CDoubleValue arrowScale; // 0.3
    int arrowClosed = 1;
    int arrowUnit = kRadiansRadio;
};
AngleDialogValues& GetAngleDialogValues();

// What both dialogs share: the angle edit read in the remembered unit, and
// the switch of the unit that converts the text shown.
class CAngleUnitDialog : public CZelDialog {
public:
    CAngleUnitDialog(UINT templateId, CAngleValue& angle, int& unit);

    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    // The index of the remembered unit (0 degrees, 1 radians).
    void LoadUnitChoice();
    int m_unitIndex = -1;

protected:
    // The angle (and whatever else the dialog reads) from the fields; false
    // after the value's own message.
    virtual bool ReadValues();
    // The fields from the values, the angle in the remembered unit.
    virtual void ShowValues();
    void OnUnitChange(int radio);

    CAngleValue& m_angle;
    int& m_unit;
};

class CAngFxDlg : public CAngleUnitDialog {
public:
    static constexpr UINT kTemplateId = 6032;
    CAngFxDlg();
    void DoDataExchange(bool save) override;
};

class CArrowDataDlg : public CAngleUnitDialog {
public:
    static constexpr UINT kTemplateId = 6059;
    static constexpr int kScaleEdit = 3112;
    static constexpr int kClosedBox = 901;
    CArrowDataDlg();
    void DoDataExchange(bool save) override;

    double m_scale = 0.3;
    int m_closed = 1;

protected:
    bool ReadValues() override;
    void ShowValues() override;
};

// Command 3605: on OK the fixed-angle tools take the angle.
void ShowFixedAngleDialog();
// Command 4523: the dialog opens on the arrow settings; on OK they take its
// values and the chosen arrows follow.
void ShowArrowDataDialog();
