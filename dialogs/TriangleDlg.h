#pragma once
// The triangle-from-elements dialog: three elements of a triangle in one of
// the solver's five cases; OK adds the solved triangle to the active drawing
// as a fixed triangle (in the ambiguous case also a plain triangle holding
// the other solution). The solved record, the case and the angle unit last
// for the whole run of the program.
#include "core/DoubleValue.h"
#include "dialogs/ZelDialog.h"
#include "figures/AngleValue.h"
#include "figures/TriangleSolver.h"

class CTriangleDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6034;
    static constexpr int kFirstCaseRadio = 911; // 911 ... 915: cases 0 ... 4
    static constexpr int kFirstLabel = 3200;    // 3200 ... 3202
    static constexpr int kFirstField = 3111;    // 3111 ... 3113
    static constexpr int kDegreesCheck = 901;
    static constexpr int kFixedAnglesCheck = 902;
    static constexpr int kRestoreButton = 3220;

    explicit CTriangleDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // Solves what the fields hold and closes, also when they make no
    // triangle. (Cancel is the base's: the case, unit and triangle chosen so
    // far outlive it; only the restore button goes back to the opening.)
    void OnOK() override;
    bool OnCommand(int id, int code) override;
    void DoDataExchange(bool save) override;

    void OnCaseChanged(int radioId);
    void OnUnitChanged();
    void OnRestore();

    // The fields into the solver's inputs of the case in the unit; false
    // (the failing field focused, its message shown) when one does not read.
    bool ReadElements(int solverCase, bool degrees, double values[3]);
    // The solved record's elements of the case in the unit.
    void ShowElements(int solverCase, bool degrees);

    CTriangleElms m_saved;
    int m_savedCase = 0;
    int m_savedUnit = 0;
    int m_setFixedAngles = 1;

private:
    // Reads and solves into the process-wide record; false when a field
    // does not read (the record unchanged).
    bool ReadAndSolve(int solverCase, bool degrees);
    void ShowCaseControls();
    static bool IsAngleField(int solverCase, int field);

    // What each field was last shown or typed as.
    CDoubleValue m_numbers[3];
    CAngleValue m_angles[3];
};

// The process-wide state of the dialog.
CTriangleElms& TriangleDialogRecord();
int& TriangleDialogCase();
int& TriangleDialogUnit();

// Command 3632: the dialog, then the triangles of the solved record.
void RunTriangleDialog();
