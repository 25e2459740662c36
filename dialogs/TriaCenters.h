#pragma once
// The triangle-centres dialog: a catalogue of triangle centres by their
// trilinear coordinates, read from the basic scripts folder. Choosing one
// puts its formula into the program template of the same folder and
// installs the program as a one-stage user tool that makes the centre of a
// picked triangle; the spin control turns a centre point made so into the
// neighbouring centre of the catalogue. Modeless, at most one at a time.
#include "dialogs/PPToolTip.h"
#include "dialogs/ZelDialog.h"
#include "platform/CString.h"

class CKorvalineDoc;
class CMyObj;
class CProgAux;
class CProgram;

class CTriaCenters : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6058;
    static constexpr int kListId = 3237;
    static constexpr int kNameLabel = 3200;
    static constexpr int kCommentLabel = 3201;
    static constexpr int kActivateButton = 3221;
    static constexpr int kSpin = 2902;
    static constexpr int kBalloonsCheck = 901;

    explicit CTriaCenters(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnDeltaPos(int id, int delta) override;
    void DoDataExchange(bool save) override;
    void OnOK() override {}
    // Clears the one dialog and deletes it.

    void LoadList();
    void LoadTemplate();
    void SetupBalloons();
    void OnSelChange();
    // The template with m_formula in place of the rest of the marker's line;
    // unchanged without the marker or with a formula that is not one
    // expression.
    CString InsertFormula() const;
    void OnActivate();
    // False when nothing was installed.
    bool InstallTool();
    bool MakeTool(CProgram* program);
    int OnSpin(int delta);
    // A point made by a centre tool, of the drawing the dialog was shown
    // for, with no dependants: it becomes m_centrePoint.
    bool IsCentrePoint(CMyObj* obj);
    void ReplaceProgram(CProgAux* aux);
    void OnBalloons();

    // One expression: no ';', braces or line break, and not empty.
    static bool IsSplicableFormula(const CString& formula);
    // A registered compiled program of the template with the formula; null
    // after its message.
    CProgram* CompileCentreProgram();

    int m_selIndex = -1;
    int m_centreNumber = 0;
    CString m_name;
    CString m_formula;
    CString m_template;
    CPPToolTip m_tooltip;
    CMyObj* m_centrePoint = nullptr;    // checked against m_document before each use
    CKorvalineDoc* m_document = nullptr; // checked to be still open before each use
    int m_balloons = 1;

    // The help-balloon choice, kept for the whole run and in the ini file.
    static int s_bBalloons;

private:
    // The centre point, when it still belongs to the drawing still open.
    CMyObj* LiveCentrePoint();
    CProgAux* MakeCentreAux(CProgram* program);
};

CTriaCenters* GetTriangleCentresDialog();
// Command 3633: made over the parent (the main window) the first time, else
// shown again; it takes the active drawing and reloads the template.
void ShowTriangleCentres(QWidget* parent);
// The installed tool of that number becomes the current tool.
void RunInstalledTool(int index);
