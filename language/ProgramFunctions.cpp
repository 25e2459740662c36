// A compiled program's functions and global declarations, as the program
// browser, the dialogs and the curve listings show them.
#include "core/ListRows.h"
#include "language/LanguageTables.h"
#include "language/Program.h"
#include "language/TokenCodes.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// A type code indexes the keyword table directly; a code outside it, such as the -1
// BuildFunctionList passes for a missing entry, gives an empty word.
CString TypeWord(int type)
{
    return type >= 0 && type < KeywordTable.GetCount() ? KeywordTable[type] : CString();
}

// The joined text between two offsets, clipped to it.
CString Stretch(const CString& text, int start, int end)
{
    if (start < 0)
        start = 0;
    // With a text of length 10, offsets -2 and 15 give all of it, while 12 and 15 give an empty
    // string because the clipped end, 10, is not beyond the start.
    if (end > text.GetLength())
        end = text.GetLength();
    return end > start ? text.Mid(start, end - start) : CString();
}

} // namespace

bool CProgram::FindFunctionByName(const CString& name, int& index) const
{
    for (int i = 0; i < m_tables.m_functions.GetCount(); ++i) {
        // m_functions holds positions in m_nodes, so each lookup takes two steps. The index handed
        // back is the position in m_functions; among functions of the same name the first is
        // found.
        const auto* node = dynamic_cast<const CFunNode*>(m_tables.m_nodes.GetAt(m_tables.m_functions[i]));
        if (node != nullptr && node->m_name == name) {
            index = i;
            return true;
        }
    }
    return false;
}

CFunNode* CProgram::GetFunctionNode(int i) const
{
    CFunNode* node = nullptr;
    if (i >= 0 && i < m_tables.m_functions.GetCount())
        node = dynamic_cast<CFunNode*>(m_tables.m_nodes.GetAt(m_tables.m_functions[i]));
    // A bad index and an entry that is not a CFunNode end the same way, so callers must still
    // handle null after the message.
    if (node == nullptr)
        MessageBoxString(kBadFunctionText);
    return node;
}

bool CProgram::HasFunctionWithSignature(const CVec<int>& types) const
{
    for (int i = 0; i < m_tables.m_functions.GetCount(); ++i) {
        const CNode* node = m_tables.m_nodes.GetAt(m_tables.m_functions[i]);
        if (node != nullptr && node->HasSignature(types))
            return true;
    }
    return false;
}

int CProgram::ListFunctionsWithSignature(CListBox* box, const CVec<int>& types, const CString& prefix) const
{
    if (box == nullptr)
        return 0;
    int added = 0;
    for (int i = 0; i < m_tables.m_functions.GetCount(); ++i) {
        const int nodeIndex = m_tables.m_functions[i];
        const CNode* node = m_tables.m_nodes.GetAt(nodeIndex);
        if (node == nullptr || !node->HasSignature(types))
            continue;
        const int row = box->AddString(i < m_signatures.GetCount() ? m_signatures[i] : CString());
        // The item data is the position in m_nodes, unlike ListScriptFunctions, which stores the
        // position in m_functions; the two must not be interchanged when a selected row is read
        // back.
        box->SetItemData(row, static_cast<DWORD_PTR>(nodeIndex));
        ++added;
    }
    // This placeholder row gets no item data, so a return of 0 is what tells the caller that the
    // row stands for no function.
    if (added == 0)
        box->AddString(prefix + m_name);
    return added;
}

void CProgram::ListScriptFunctions(CListBox* box) const
{
    if (box == nullptr)
        return;
    for (int i = 0; i < m_tables.m_functions.GetCount(); ++i) {
        const CNode* node = m_tables.m_nodes.GetAt(m_tables.m_functions[i]);
        CVec<int> signature;
        if (node == nullptr || !node->IsVoidNoParams(signature))
            continue;
        const int row = box->AddString(i < m_signatures.GetCount() ? m_signatures[i] : CString());
        // The function index fits GetFunctionNode, which maps it to the node itself.
        box->SetItemData(row, static_cast<DWORD_PTR>(i));
    }
}

// Rebuilds both lists by cutting stretches out of m_joinedText, so the offsets, tables and joined
// text must belong to the same compile. With empty offset tables both lists end up empty.
void CProgram::BuildFunctionList()
{
    m_globalDecls.RemoveAll();
    m_signatures.RemoveAll();
    const CVec<int>& decls = m_tables.m_declOffsets;
    // Offsets come in start and end pairs: k = 4 reads entries 4 and 5 and belongs to variable 2.
    // A last offset without a partner is ignored.
    for (int k = 0; k + 1 < decls.GetCount(); k += 2) {
        CString text = Stretch(m_joinedText, decls[k], decls[k + 1]);
        text.Replace(',', ';');
        text.Remove('\n');
        text.Remove('\r');
        text.Remove('\t');
        const int variable = k / 2;
        // The type is that of the variable's current value; CompileAndRun calls this after the
        // top-level statements have run.
        const int type = variable < m_tables.m_variables.GetCount() ? m_tables.m_variables[variable].m_value.GetType() : -1;
        m_globalDecls.Add(TypeWord(type) + text);
    }
    const CVec<int>& funcs = m_tables.m_funcOffsets;
    for (int k = 0; k + 1 < funcs.GetCount(); k += 2) {
        const int function = k / 2;
        const CNode* node = function < m_tables.m_functions.GetCount()
                                ? m_tables.m_nodes.GetAt(m_tables.m_functions[function])
                                : nullptr;
        CString text = TypeWord(node != nullptr ? node->m_valueType : -1) + Stretch(m_joinedText, funcs[k], funcs[k + 1]);
        // Keeps the text up to the first closing parenthesis, so a stretch "f(a, b) { g(); }"
        // becomes "f(a, b)". Without one the whole stretch stays. An entry is added either way,
        // which keeps m_signatures in step with m_functions for the list methods.
        const int paren = text.Find(')');
        if (paren >= 0)
            text = text.Left(paren + 1);
        m_signatures.Add(text);
    }
}

int CProgram::ListGlobals(CListBox* box) const
{
    if (box == nullptr)
        return 0;
    int rows = 0;
    for (int i = 0; i < m_tables.m_variables.GetCount(); ++i) {
        const CVar<CVnt>& variable = m_tables.m_variables[i];
        const CString label = CString("glb  ") + variable.m_name;
        // Statement i is paired with variable i, and its right child is taken as the value. A
        // numeric literal there shows '=', anything else, including no statement, shows ':'.
        const CNode* statement = i < m_tables.m_statements.GetCount() ? m_tables.m_nodes.GetAt(m_tables.m_statements[i])
                                                                       : nullptr;
        const CNode* value = statement != nullptr ? statement->m_right : nullptr;
        const bool literal = value != nullptr && (value->m_type == tokReal || value->m_type == tokInteger);
        const char sep = literal ? '=' : ':';
        const CVnt& v = variable.m_value;
        const auto add = [&](const CString& text) {
            const int row = box->AddString(text);
            // Each row carries the variable's index, so both rows of a point lead back to the same
            // variable.
            box->SetItemData(row, static_cast<DWORD_PTR>(i));
            ++rows;
        };
        if (v.GetType() == vntInt) {
            add(ListRowIntText(label, sep, v.GetInt()));
        } else if (v.GetType() == vntDouble) {
            add(ListRowDoubleText(label, sep, v.GetDouble()));
        } else if (v.GetType() == vntPoint) {
            // A point takes two rows, so the returned count can exceed the number of variables;
            // values of other types than these three add none.
            add(ListRowDoubleText(label + " x", sep, v.GetPoint().x));
            add(ListRowDoubleText(label + " y", sep, v.GetPoint().y));
        }
    }
    return rows;
}
