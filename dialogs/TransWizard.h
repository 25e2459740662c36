#pragma once
// The transformation wizard: a modeless sheet of three pages. Page 1 lists
// the transformations of the active drawing with their data and makes one
// the current transformation; page 2 defines a standard transformation with
// its default masters; page 3 makes a scripted transformation from the
// functions of a registered program. Page 1's selected line and page 3's
// choices outlive the wizard. At most one wizard exists.
#include <memory>
#include <vector>

#include <QPointer>

#include "core/Vec.h"
#include "dialogs/ZelDialog.h"
#include "platform/ObList.h"

class CNode;
class CProgram;
class CTransWizard;
class QDialog;
class QTabWidget;
class QWidget;

// What the pages share: the wizard that holds them, Enter that closes
// nothing and Cancel that closes the wizard.
class CTransWizardPage : public CZelDialog {
public:
    void OnCancel() override;
    void OnOK() override {}

protected:
    CTransWizardPage(UINT templateId, CTransWizard* sheet) : CZelDialog(templateId, nullptr), m_sheet(sheet) {}

    CTransWizard* m_sheet;
};

class CTransDlg : public CTransWizardPage {
public:
    static constexpr UINT kTemplateId = 6042;
    explicit CTransDlg(CTransWizard* sheet);

    BOOL OnInitDialog() override;
    // Refills the list from the active drawing.
    void OnSetActive();
    // Button 2: the associated objects of the current transformation; this
    // page never closes the wizard.
    void OnCancel() override;

    void FillTransformList();
    void OnSelectTransform();
    void ShowTransformData(int index);
    void OnActivate();

    // The transformations of the active drawing when the page was last
    // activated, by identity: one is used only once it is found among the
    // objects the active drawing holds now.
    std::vector<const CMyObj*> m_transforms;
    static int s_selected;

private:
    CMyObj* SelectedTransform() const;
};

class CTransCreateDlg : public CTransWizardPage {
public:
    static constexpr UINT kTemplateId = 6043;
    explicit CTransCreateDlg(CTransWizard* sheet);

    BOOL OnInitDialog() override;

    void OnSelectKind();
    void ShowKindLabel(int kind);
    void ShowDefaultTexts();
    // The kind's builder with its default masters; a kind without one says so.
    void OnDefine();

    int m_kind = 0;
    static CVec<int> s_excludedKinds;
};

class CTranScriptDlg : public CTransWizardPage {
public:
    static constexpr UINT kTemplateId = 6045;
    explicit CTranScriptDlg(CTransWizard* sheet);

    BOOL OnInitDialog() override;

    void OnSelectProgram();
    void OnSelectTransformFunction();
    void OnSelectTestFunction();
    void OnConfirmTest();
    void OnDefine();

    // The chosen program is retained while it is chosen, so it stays in the
    // registry however its documents go.
    static void ChooseProgram(CProgram* program);
    static CVec<int> s_transformSignature;
    static CVec<int> s_testSignature;
    static CProgram* s_program;
    static int s_programIndex;
    static int s_programCount;
    static const CNode* s_transformNode;
    static int s_transformIndex;
    static const CNode* s_testNode;
    static int s_testIndex;
    const CNode* m_testNode = nullptr;
    int m_testIndex = -1;

private:
    // The chosen function line of the list: its number and node taken, its
    // name shown in the label; otherwise the label says none.
    void ShowSelectedFunction(int listId, int labelId, const char* none, const CVec<int>& signature, int& index,
                              const CNode*& node);
};

class CTransWizard {
public:
    explicit CTransWizard(QWidget* parent);
    ~CTransWizard();
    CTransWizard(const CTransWizard&) = delete;
    CTransWizard& operator=(const CTransWizard&) = delete;

    QDialog* GetWindow() const { return m_window.data(); }
    // Shown and brought forward.
    void Show();
    // The window goes; the wizard object is deleted with it.
    void Close();
    // The page shown (0 to 2); pages are initialised when first shown.
    void SetActivePage(int index);
    int GetActivePage() const;
    // The window is going by itself; the wizard no longer holds it.
    void DetachWindow() { m_window = nullptr; }

    CTransDlg m_transDlg;
    CTransCreateDlg m_createDlg;
    CTranScriptDlg m_scriptDlg;

private:
    void OnPageChanged(int index);
    CZelDialog* Page(int index);

    QPointer<QDialog> m_window;
    QPointer<QTabWidget> m_tabs;
    bool m_closing = false;
};

// The one wizard, null when none.
CTransWizard* GetTransWizard();
// Made with the parent on first use, else brought forward.
CTransWizard* ShowTransformationWizard(QWidget* parent);
