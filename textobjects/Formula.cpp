// The formula object: its record, box, drawing and program text, and the
// chain that turns a typed expression into a formula.
#include "textobjects/Formula.h"

#include <new>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/TextScan.h"
#include "core/CmplxPointArrays.h"
#include "figures/ProgramCurveHost.h"
#include "figures/ScreenBox.h"
#include "objects/ActiveDrawing.h"
#include "objects/ActiveResolution.h"
#include "objects/DrawingBase.h"
#include "objects/MarkupText.h"
#include "objects/ObjectOfClass.h"
#include "objects/Placement.h"
#include "objects/ProgramText.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Hooks.h"
#include "platform/KeyState.h"
#include "textobjects/FormulaLanguage.h"
#include "textobjects/TextCode.h"

IMPLEMENT_SERIAL(CFormula, CTextObj, 0)

namespace {

// May be null: each use below tests it first, and without a language no function is looked up or
// built.
KVL_HOOK_SLOT(FormulaLanguage*, s_formulaLanguage, "SetFormulaLanguage", "textobjects/FormulaLanguage.h");

KVL_HOOK_SLOT(FormulaToolSelector, s_formulaToolSelector, "SetFormulaToolSelector", "textobjects/Formula.h");

constexpr double kFormulaPadInches = 0.15;
constexpr double kFormulaFitPadInches = 0.21;
constexpr UINT kFormulaLeastSize = 6;
constexpr COLORREF kFormulaStripColor = RGB(0, 0, 255);
// The joined text is stored from this file version on.
constexpr int kFirstVersionWithFormulaJoinedText = 4;

} // namespace

void SetFormulaLanguage(FormulaLanguage* language) { s_formulaLanguage = language; }

FormulaLanguage* GetFormulaLanguage() { return s_formulaLanguage; }

void SetFormulaToolSelector(FormulaToolSelector selector) { s_formulaToolSelector = selector; }

// m_program is missing from the initialisers because HoldProgram must set it. Were it copied
// there, HoldProgram would see the same pointer and return without a Retain, and the destructor
// would release a reference this copy never took.
CFormula::CFormula(const CFormula& src)
    : CTextObj(src), m_argCount(src.m_argCount), m_functionNode(src.m_functionNode),
      m_functionIndex(src.m_functionIndex), m_functionName(src.m_functionName), m_compileSeen(src.m_compileSeen)
{
    HoldProgram(src.m_program);
}

CFormula::~CFormula() { HoldProgram(nullptr); }

void CFormula::HoldProgram(CProgram* program)
{
    if (program == m_program)
        return;
    ProgramCurveHost* host = GetProgramCurveHost();
    // The new program is retained before the old one is released, and the member already points to
    // the new one by then.
    if (program != nullptr && host != nullptr)
        host->Retain(program);
    CProgram* old = m_program;
    m_program = program;
    if (old != nullptr && host != nullptr)
        host->Release(old);
}

// Name and compile count are read from m_program, so HoldProgram has to come first. With no
// program the name stays empty and the count 0.
void CFormula::TakeFunction(const CNode* node, int index)
{
    m_functionNode = node;
    m_functionIndex = index;
    m_functionName.Empty();
    m_compileSeen = 0;
    if (s_formulaLanguage != nullptr && m_program != nullptr) {
        m_functionName = s_formulaLanguage->FunctionName(node);
        m_compileSeen = s_formulaLanguage->CompileCount(m_program);
    }
}

// A node is good only for the compile it came from. While the compile count is unchanged the kept
// node is returned; after a new compile the function is looked up again by name, or by index if it
// has no name. If "f" was function 0 and the new text puts another before it, FindFunction gives 1
// and TakeFunction stores the new node, index and count.
const CNode* CFormula::CurrentFunction()
{
    FormulaLanguage* language = s_formulaLanguage;
    if (m_program == nullptr || language == nullptr)
        return m_functionNode;
    const unsigned compile = language->CompileCount(m_program);
    if (compile == m_compileSeen)
        return m_functionNode;
    // Noted before the lookup, so a failed search is not repeated at every call: the result stays
    // null until the next compile. Name and index are kept, so a later compile that has the
    // function again finds it.
    m_compileSeen = compile;
    // The node kept is of retired trees: never run it again.
    m_functionNode = nullptr;
    int index = m_functionIndex;
    if (!m_functionName.IsEmpty() && !language->FindFunction(m_program, m_functionName, index))
        return nullptr;
    int argCount = 0;
    const CNode* node = language->FunctionAt(m_program, index, false, &argCount);
    if (node != nullptr) {
        TakeFunction(node, index);
        m_argCount = argCount;
    }
    return m_functionNode;
}

void CFormula::Serialize(CArchive& ar)
{
    CTextObj::Serialize(ar);
    ProgramCurveHost* host = GetProgramCurveHost();
    if (ar.IsStoring()) {
        ar << m_argCount;
        CString name, text, joined;
        // Without a program the record holds empty texts and index -1, which the reading side
        // takes as a formula without a function.
        int index = -1;
        if (m_program != nullptr && host != nullptr) {
            host->GetTexts(m_program, name, text, joined);
            CurrentFunction();
            index = m_functionIndex;
        }
        ar << name << text << index << joined;
        return;
    }
    int argCount = 0, index = -1;
    CString name, text, joined;
    ar >> argCount >> name >> text >> index;
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithFormulaJoinedText)
        ar >> joined;
    // The former program and function are dropped before the early returns below, so a load that
    // finds no program cannot leave them behind.
    m_argCount = argCount;
    HoldProgram(nullptr);
    TakeFunction(nullptr, -1);
    if (name.IsEmpty() || index < 0 || host == nullptr)
        return;
    // A drawing's program compiles within the step budget; one that does
    // not leaves the formula without a function.
    CProgram* program = host->FindCompiled(name, text, joined);
    if (program == nullptr)
        return;
    HoldProgram(program);
    // No argument count is asked for here: the one read from the record stands.
    const CNode* node =
        s_formulaLanguage != nullptr ? s_formulaLanguage->FunctionAt(program, index, false, nullptr) : nullptr;
    if (node != nullptr)
        TakeFunction(node, index);
}

CMyObj* CFormula::Clone() const { return new (std::nothrow) CFormula(*this); }

void CFormula::SetAllPoints(const Ccmplx& p)
{
    m_a = p;
    m_b = p;
    m_inEdit = 0;
}

void CFormula::SetProgram(CProgram* program, int functionIndex, int /*extra*/)
{
    int argCount = 0;
    const CNode* node = program != nullptr && s_formulaLanguage != nullptr
                            ? s_formulaLanguage->FunctionAt(program, functionIndex, false, &argCount)
                            : nullptr;
    // The lookup comes before any change, so a bad index or a null program leaves the formula as
    // it was.
    if (node == nullptr)
        return;
    HoldProgram(program);
    TakeFunction(node, functionIndex);
    m_argCount = argCount;
}

void CFormula::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    if (!IsMovable())
        return;
    ProgramCurveHost* host = GetProgramCurveHost();
    CString path;
    if (m_program != nullptr && host != nullptr && host->ProgramFileOf(writer, m_program, path)) {
        // The index as the program's latest compile has it.
        CurrentFunction();
        CString programName, programText, joined;
        host->GetTexts(m_program, programName, programText, joined);
        CString line;
        line.Format("  SetDefineProgram( %s, %s, %s, %d , %d );\r\n", name.GetString(),
                    QuoteProgramText(programName).GetString(),
                    path.GetString(), m_functionIndex, 0);
        text += line;
    }
    WriteTextBoxCode(writer, name, this, text);
    WriteTextCode(writer, name, m_text, text);
    // A formula's size steps with the arrows: its style comes back too.
    WriteStyleProgramText(name, text);
}

// Draw puts its coloured strip to the left of the box, so the plain screen rectangle would not
// cover the whole drawing.
CRect* CFormula::GetBoundingRect(CRect* out) { return WidenedScreenRect(*this, out); }

void CFormula::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    const int pad = ScaleToResolution(kFormulaPadInches);
    CRect r;
    GetScreenRect(&r);
    r.DeflateRect(1, 1);
    // With a screen left edge of 100 and a pad of 15, deflating gives oldLeft 101; the text frame
    // then starts at 116 and the strip runs from 86 to 102.
    const int oldLeft = r.left;
    r.left = SaturatedAdd(r.left, pad);
    dc->Rectangle(r);
    DrawTextInBox(dc, r);
    CRect strip(SaturatedSub(oldLeft, pad), r.top, SaturatedAdd(oldLeft, 1), r.bottom);
    dc->Rectangle(strip);
    strip.DeflateRect(1, 1);
    // FillSolidRect also sets the background colour of the device context, so the old one is put
    // back for whatever is drawn next.
    const COLORREF oldBack = dc->GetBkColor();
    dc->FillSolidRect(strip, kFormulaStripColor);
    dc->SetBkColor(oldBack);
    DrawHighlight(dc, false);
}

void CFormula::DrawSelection(CDC* dc)
{
    if (dc != nullptr)
        DrawFrame(dc, 0);
}

// Keeps the corner m_a and moves the other: a text 80 pixels wide with a pad of 15 gets a box 110
// wide. If the text cannot be measured, the box stays as it is.
void CFormula::FitBoxToText()
{
    CSize size(0, 0);
    if (!MeasureTextInActiveView(m_text, m_style, true, &size))
        return;
    const int pad = ScaleToResolution(kFormulaPadInches);
    const CPoint at = WorldToDevicePoint(m_a);
    DeviceRectToTextBox(CRect(at, CSize(SaturatedSum(size.cx, pad, pad), size.cy)), m_a, m_b);
}

void CFormula::SetFunctionText(const CString& text, int argCount)
{
    SetTextDefaultStyle(text);
    m_argCount = argCount;
    FitBox(nullptr, text, ScaleToResolution(kFormulaFitPadInches), 4, TRUE);
}

void CFormula::StepTextSize(UINT vk)
{
    if (vk != kVirtualKeyUp && vk != kVirtualKeyDown)
        return;
    // The size is unsigned, so stepping down from 0 would wrap to a huge value and pass the lower
    // limit; the test for a size below 1 stops that. A step from 7 to 6 is taken, one from 6 to 5
    // is refused.
    const UINT size = vk == kVirtualKeyUp ? m_style.m_size + 1 : m_style.m_size - 1;
    if (m_style.m_size < 1 || size < kFormulaLeastSize)
        return;
    // Update runs on both sides of the change, once with the old box and once with the fitted one.
    Update(false);
    m_style.m_size = size;
    FitBoxToText();
    Update(false);
}

// --- Making formulas ------------------------------------------------------------------

bool BuildFormulaFunctionText(const CString& expression, CString& out)
{
    return s_formulaLanguage != nullptr && s_formulaLanguage->BuildFunctionText(expression, out);
}

CFormula* CreateFormulaFromText(const Ccmplx& point, const CString& expression)
{
    ProgramCurveHost* host = GetProgramCurveHost();
    CString function;
    if (host == nullptr || !BuildFormulaFunctionText(expression, function))
        return nullptr;
    CString name;
    AppendRandomId(3, 2, name);
    CProgram* program = host->FindCompiled(name, function, CString());
    if (program == nullptr)
        return nullptr;
    // Held while the object is made, so that the registry keeps it.
    host->Retain(program);
    CFormula* formula = CreateFormulaObject(program, expression, point);
    // By now the formula holds its own reference through HoldProgram. If none was made, this gives
    // back the reference taken above.
    host->Release(program);
    return formula;
}

CFormula* CreateFormulaObject(CProgram* program, const CString& expression, const Ccmplx& point)
{
    int argCount = 0;
    // The formula always takes function 0 of the program. A null node needs no test here, since
    // CreateFormulaForFunction refuses it.
    const CNode* node = program != nullptr && s_formulaLanguage != nullptr
                            ? s_formulaLanguage->FunctionAt(program, 0, true, &argCount)
                            : nullptr;
    CFormula* formula = CreateFormulaForFunction(program, node, 0, point);
    if (formula == nullptr)
        return nullptr;
    // Text, argument count and box are set before the formula joins the document; the alignment
    // moves a box that already has its size.
    formula->SetFunctionText(expression, argCount);
    formula->AddToDocument();
    AlignBelowNthListObject(formula, 2);
    formula->Update(false);
    return formula;
}

// The node must come from this program. The formula returned is not yet in a document and has
// neither text nor argument count; CreateFormulaObject adds them.
CFormula* CreateFormulaForFunction(CProgram* program, const CNode* node, int index, const Ccmplx& point)
{
    if (program == nullptr || node == nullptr)
        return nullptr;
    auto* formula = CreateObjectOfClass<CFormula>(kFormula, &point, 0);
    if (formula == nullptr)
        return nullptr;
    formula->HoldProgram(program);
    formula->TakeFunction(node, index);
    return formula;
}

bool IsFormulaText(const CMyObj* obj, CString& expression)
{
    const auto* text = dynamic_cast<const CTextObj*>(obj);
    if (text == nullptr)
        return false;
    const CString& s = text->m_text;
    int i = 0;
    const int n = s.GetLength();
    // Leading characters that are neither letters nor digits are skipped, and the whole first word
    // must equal "formula" in lower case. " formula x+1" leaves " x+1" as the expression, while
    // "formula2 x" and an empty text are refused with expression untouched.
    while (i < n && !IsAlnumChar(s[i]))
        ++i;
    int end = i;
    while (end < n && IsAlnumChar(s[end]))
        ++end;
    if (s.Mid(i, end - i) != "formula")
        return false;
    expression = s.Mid(end);
    return true;
}

bool ConvertTextToFormula(CMyObj* obj)
{
    CString expression;
    // A null obj fails in IsFormulaText, so obj->m_a is reached only for a real text. The text
    // itself stays; ReplaceTextByFormula removes it.
    return IsFormulaText(obj, expression) && CreateFormulaFromText(obj->m_a, expression) != nullptr;
}

bool ReplaceTextByFormula(CDrawingBase* doc, CMyObj* obj)
{
    // The conversion is the last condition, so the text is deleted only once its formula exists. A
    // text that has a scheme is left alone.
    if (doc == nullptr || obj == nullptr || obj->m_scheme != nullptr || !ConvertTextToFormula(obj))
        return false;
    obj->Update(false);
    doc->DeleteObject(obj);
    return true;
}

// Does nothing for a formula outside the active drawing. The selector is given the argument count.
void SelectFormulaDependenceTool(CFormula* formula)
{
    if (formula != nullptr && s_formulaToolSelector != nullptr && ActiveDrawingContains(formula))
        s_formulaToolSelector(formula, formula->m_argCount);
}
