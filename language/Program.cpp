#include "language/Program.h"

#include "language/LastError.h"
#include "platform/Messages.h"

CTypedPtrList<CObList, CProgram*> ProgramRegistry(10);

namespace {
// Registered programs live until the process ends; then they are freed.
struct ProgramRegistryOwner {
    ~ProgramRegistryOwner()
    {
        while (!ProgramRegistry.IsEmpty())
            delete ProgramRegistry.RemoveHead();
    }
} s_programRegistryOwner;
} // namespace

namespace {
// "Λανθασμένος επιστρεφόμενος τύπος συνάρτησης"
constexpr UINT kBadFunctionText = 840;
} // namespace

CProgram::~CProgram() { m_functions.DeleteAll(); }

bool CProgram::Compile()
{
    m_compiled = FALSE;
    LastErrorText = kNotAvailableText;
    return false;
}

bool CProgram::FindFunctionByName(const CString& name, int& index) const
{
    for (int i = 0; i < m_functions.GetCount(); ++i) {
        const CFunNode* node = m_functions.GetAt(i);
        if (node != nullptr && node->m_name == name) {
            index = i;
            return true;
        }
    }
    return false;
}

CFunNode* CProgram::GetFunctionNode(int i) const
{
    if (i < 0 || i >= m_functions.GetCount()) {
        MessageBoxString(kBadFunctionText);
        return nullptr;
    }
    return m_functions.GetAt(i);
}

CProgram* FindOrCreateProgram(const CString& name, const CString& text, const CString& joinedText)
{
    for (POSITION pos = ProgramRegistry.GetHeadPosition(); pos != nullptr;) {
        CProgram* program = ProgramRegistry.GetNext(pos);
        if (program == nullptr || program->m_name != name)
            continue;
        if (program->m_text != text)
            break;
        if (program->m_joinedText == joinedText)
            return program;
    }
    auto* program = new CProgram(text, name);
    program->m_joinedText = joinedText;
    ProgramRegistry.AddTail(program);
    return program;
}

bool EvaluateExpression(const CString& /*text*/, CVec<CVnt>& /*out*/)
{
    LastErrorText = kNotAvailableText;
    return false;
}

bool RunTextWithGlobalProgram(const CString& /*text*/, CNamedVarVec<CVnt>& /*out*/)
{
    LastErrorText = kNotAvailableText;
    return false;
}
