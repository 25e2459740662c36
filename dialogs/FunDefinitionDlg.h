#pragma once
// The function definition dialog: formulas, definition intervals,
// parameters, the number of points and a comment typed as text, the kind of
// object chosen from eleven activities, and a catalogue of examples to step
// through, add to and delete from. OK checks the fields and defines the
// object (FunDefinition); a failure keeps the dialog open on the field it
// names.
#include "dialogs/FunCatalogue.h"
#include "dialogs/FunDefinition.h"
#include "dialogs/ZelDialog.h"

class CKorvalineDoc;
class CMyObj;
class CPPToolTip;
class QComboBox;

class CFunDefinitionDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6046;
    static constexpr int kKindCombo = 2903;
    static constexpr int kExampleNumber = 3200;
    static constexpr int kExampleCount = 3201;
    static constexpr int kExampleSpin = 3150;
    static constexpr int kAddButton = 3220;
    static constexpr int kResetDeleteButton = 3221;
    static constexpr int kBalloonsCheck = 901;

    CFunDefinitionDlg(CKorvalineDoc* doc, CMyObj* object, QWidget* parent = nullptr);
    ~CFunDefinitionDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;
    void OnDeltaPos(int id, int delta) override;

    // The fields and the selected kind as they stand.
    FunDefinitionFields GetFields() const;
    void SetFields(const FunDefinitionFields& fields);
    // The steps of the buttons and the spin, as their messages run them.
    void StepExample(int delta);
    void AddExample();
    void ResetOrDeleteExample();
    bool IsRedefining() const { return m_redefine; }
    const FunDefinition& GetWork() const { return m_work; }
    FunCatalogue& GetCatalogue() { return m_catalogue; }
    CPPToolTip* GetTips() const { return m_tips; }

    // Kept in the ini section "Function Definition Dlg".
    static int s_bBalloons;
    static int s_operationSelector;
    static int s_nLastExample;

private:
    QComboBox* KindCombo() const;
    void ShowCounts();
    bool LoadExample(int n);
    void SelectKind(int kind);

    CKorvalineDoc* m_doc;
    CMyObj* m_object;
    CMyObj* m_oldObject = nullptr;
    bool m_redefine = false;
    bool m_filling = false;
    bool m_readBack = false;
    CString m_readFunctions;
    FunCatalogue m_catalogue;
    int m_exampleCount = 0;
    FunDefinition m_work;
    CPPToolTip* m_tips = nullptr;
};

// Builds the dialog on the stack for the document and the object to edit
// (null: a new definition), runs it modally; the id it ended with.
int RunFunctionDefinitionDialog(CKorvalineDoc* doc, CMyObj* object);
