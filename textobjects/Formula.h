#pragma once
// The formula object (kind kFormula): a text box showing an expression the
// user typed, bound to that expression compiled as a function of the
// program language; each free name of the expression is a parameter. A
// formula dependence evaluates it on chosen lists (CMyList::EvaluateFormulaValue).
#include "core/Cmplx.h"
#include "textobjects/TextObj.h"

class CDrawingBase;
class CNode;
class CProgram;

class CFormula : public CTextObj {
    DECLARE_SERIAL(CFormula)

public:
    CFormula() = default;
    CFormula(const CFormula& src);
    CFormula& operator=(const CFormula&) = delete;
    // The program is not freed: the registry keeps it while others use it.
    ~CFormula() override;

    // After the text object's record: the argument count, then the program's
    // name and text, the function index and (from file version 4) the
    // joined text. A formula without a program writes empty texts and index
    // -1, so that every record has the same fields.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Both corners at p, out of edit.
    void SetAllPoints(const Ccmplx& p) override;
    CProgram* GetProgram() const override { return m_program; }
    // Function index of program, its node and its parameter count.
    void SetProgram(CProgram* program, int functionIndex, int extra) override;
    // A free formula: its program, its box and its text.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    CRect* GetBoundingRect(CRect* out) override;
    void Draw(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    bool MayBecomeFormula() const override { return false; }

    // The box around the text with markup, 0.3 inch wider, at corner A.
    void FitBoxToText();
    // The text in the whole default style, the argument count, and the box
    // fitted when a view can measure.
    void SetFunctionText(const CString& text, int argCount);
    // Up and Down raise or lower the point size by 1, never below 6.
    void StepTextSize(UINT vk);

    // The program kept (retained) by this formula; null releases it.
    void HoldProgram(CProgram* program);
    // Function index of the program with its node and its name.
    void TakeFunction(const CNode* node, int index);
    // The function node of the program's latest compile. Once the program
    // has been compiled again, the function of the same name is taken (of
    // the same index when the name is unknown), with its index and parameter
    // count; none while the program does not compile or lacks it, the name
    // and the index kept for a later compile that has it again.
    const CNode* CurrentFunction();

    int m_argCount = 0;
    CProgram* m_program = nullptr;
    const CNode* m_functionNode = nullptr;
    int m_functionIndex = 0;
    // Not stored: taken from the node whenever one is taken.
    CString m_functionName;

private:
    // The program's compile that m_functionNode belongs to.
    unsigned m_compileSeen = 0;
};

// The function text of an expression (FormulaLanguage::BuildFunctionText).
bool BuildFormulaFunctionText(const CString& expression, CString& out);
// Text to formula at point: null on any failure, and nothing is made.
CFormula* CreateFormulaFromText(const Ccmplx& point, const CString& expression);
// Function 0 of a compiled program, which must take and give doubles only.
CFormula* CreateFormulaObject(CProgram* program, const CString& expression, const Ccmplx& point);
// A formula bound to function index of program at point (the text and the
// argument count come afterwards by SetFunctionText).
CFormula* CreateFormulaForFunction(CProgram* program, const CNode* node, int index, const Ccmplx& point);
// The first word of obj's text (letters and digits, other characters before
// it skipped) is exactly "formula"; expression := the rest of the text.
bool IsFormulaText(const CMyObj* obj, CString& expression);
// A formula of obj's expression at obj's corner A; false when obj is no
// formula text or no formula could be made. obj stays.
bool ConvertTextToFormula(CMyObj* obj);
// For a free object: ConvertTextToFormula, then obj is repainted and
// deleted from doc.
bool ReplaceTextByFormula(CDrawingBase* doc, CMyObj* obj);
// The construction tool of formula dependences with the formula and its
// argument count as the objects to pick, when the formula is in the active
// drawing. The view binds the tool selection; unbound, nothing happens.
void SelectFormulaDependenceTool(CFormula* formula);
using FormulaToolSelector = void (*)(CFormula* formula, int argCount);
void SetFormulaToolSelector(FormulaToolSelector selector);
