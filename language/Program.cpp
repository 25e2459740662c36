// A program: compiling, running, its files and its stored form.
#include "language/Program.h"

#include <new>

#include "language/ExecuteError.h"
#include "language/LastError.h"
#include "language/ParserSupport.h"
#include "language/ProgramHooks.h"
#include "language/RunUndoStep.h"
#include "language/TokenCodes.h"
#include "objects/DrawingBase.h"
#include "platform/Archive.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/NonCopyable.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(CProgram, CObject, 0)

namespace {
// Files up to this version hold no joined program text.
constexpr int kLastVersionWithoutJoinedText = 3;

// Counts a compile in progress while it lives.
class BusyScope : private CNonCopyable {
public:
    explicit BusyScope(int& busy) : m_busy(busy) { ++m_busy; }
    ~BusyScope() { --m_busy; }

private:
    int& m_busy;
};
} // namespace

CProgram::CProgram() = default;

CProgram::CProgram(const CString& text, const CString& name) : m_name(name), m_text(text) {}

CProgram::~CProgram()
{
    // The executor's code refers to the trees; it goes first.
    m_executor.reset();
    m_parser.reset();
}

bool CProgram::CreateParserExecutor()
{
    if (m_parser)
        return true;
    try {
        m_parser = std::make_unique<CParser>(&m_tables, &m_text, &m_joinedText);
        m_executor = std::make_unique<CExecutor>(&m_tables, this);
    } catch (const std::bad_alloc&) {
        m_parser.reset();
        m_executor.reset();
        ShowMessage("Error Creating Parser/Executor in CProgEx", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CProgram::Compile(RunLimit limit)
{
    if (IsBusy())
        return false;
    const BusyScope busy(m_busy);
    try {
        m_compiled = CompileAndRun(limit) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        // Joining, parsing and running report their own failures; what
        // fails around them ends the compile the same way.
        m_compiled = FALSE;
        ReportOutOfMemory(m_executor.get());
    }
    return m_compiled != FALSE;
}

bool CProgram::CompileAndRun(RunLimit limit)
{
    ++m_compileCount;
    m_compiled = CreateParserExecutor() ? TRUE : FALSE;
    if (!m_compiled)
        return false;
    if (m_joinedText.IsEmpty()) {
        try {
            CPreprocessor preprocessor(m_name, m_text);
            preprocessor.Preprocess(m_joinedText, m_fileTable);
        } catch (CMyError& error) {
            m_joinedText.Empty();
            m_fileTable.RemoveAll();
            error.Report();
            return false;
        }
    }
    if (m_fileTable.IsEmpty()) {
        // A joined text given from outside is one file: the program's.
        FileAndOff entry;
        entry.m_endOffset = m_joinedText.GetLength();
        entry.m_fileName = m_name;
        m_fileTable.Add(entry);
    }
    bool draws = false;
    m_parser->ScanForDrawingStatements(draws);
    RetireTrees();
    // While the top-level statements run, the program counts as compiled.
    m_compiled = m_parser->CompileProgram(m_joinedText) ? TRUE : FALSE;
    if (!m_compiled) {
        // A text without declaration or function fails without a message
        // box; the results bar still says why.
        if (m_parser->m_error == 0)
            LastErrorText = LoadResString(parsing::kExpectedStatement);
        // What a failed parse read up to its error (a function without its
        // body among them) is no program: the browser must not offer it to
        // run, nor show the texts of the earlier compile for it.
        m_tables.Clear();
        BuildFunctionList();
        return false;
    }
    const bool ran = m_executor->RunAll(limit);
    BuildFunctionList();
    return ran;
}

void CProgram::RetireTrees()
{
    m_retiredTrees.reserve(m_retiredTrees.size() + static_cast<size_t>(m_tables.m_nodes.GetCount()));
    for (int i = 0; i < m_tables.m_nodes.GetCount(); ++i)
        m_retiredTrees.emplace_back(m_tables.m_nodes[i]);
    m_tables.m_nodes.RemoveAll();
}

void CProgram::Execute(const CNode* node)
{
    if (!CreateParserExecutor())
        return;
    const ProgramRunUndoStep step;
    m_executor->ExecuteReporting(node);
}

void CProgram::EvaluateList(const CNode* list, int variable, CVec<CVnt>& out)
{
    if (!CreateParserExecutor())
        return;
    int i = 0;
    for (const CNode* rest = list; rest != nullptr; ++i) {
        const bool comma = rest->m_type == tokComma;
        const CNode* element = comma ? rest->m_left : rest;
        rest = comma ? rest->m_right : nullptr;
        if (element == nullptr || const_cast<CNode*>(element)->FindNode(tokGlobal, variable) == nullptr)
            continue;
        CVec<CVnt> values;
        m_executor->EvaluateValues(element, values);
        if (values.IsEmpty())
            continue;
        while (out.GetCount() <= i)
            if (out.Add(CVnt()) < 0)
                return;
        out[i] = values[values.GetCount() - 1];
    }
}

int CProgram::GetFileEntry(int i, FileAndOff& out) const
{
    if (i < 0 || i >= m_fileTable.GetCount())
        return -1;
    out = m_fileTable[i];
    return i == m_fileTable.GetCount() - 1 ? 1 : 0;
}

void CProgram::ListIncludedFiles(CListBox* box) const
{
    if (box == nullptr)
        return;
    for (int i = 0; i < m_fileTable.GetCount(); ++i)
        box->AddString(m_fileTable[i].m_fileName);
}

int CProgram::MapErrorOffset(int& offset, CString& file) const
{
    const int entry = MapJoinedOffset(m_fileTable, offset);
    if (entry < 0)
        return -1;
    file = m_fileTable[entry].m_fileName;
    return offset;
}

int CProgram::FindNameInFiles(const CString& name, int& offset, int& fileIndex)
{
    if (!CreateParserExecutor()) {
        offset = -1;
        return -1;
    }
    const int end = m_parser->FindNameOffset(name, offset, m_joinedText);
    if (end < 0) {
        offset = -1;
        return -1;
    }
    int start = end - name.GetLength();
    const int entry = MapJoinedOffset(m_fileTable, start);
    if (entry < 0) {
        offset = -1;
        return -1;
    }
    fileIndex = entry;
    offset = end;
    return start;
}

void CProgram::OpenProgramSource()
{
    OpenProgramSourceDocument(m_name + "_script", m_joinedText.IsEmpty() ? m_text : m_joinedText);
}

void CProgram::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name;
        ar << m_text;
        ar << m_joinedText;
        return;
    }
    ar >> m_name;
    ar >> m_text;
    if (GetArchiveFileVersion(ar) > kLastVersionWithoutJoinedText)
        ar >> m_joinedText;
    else
        m_joinedText.Empty();
    m_fileTable.RemoveAll();
    m_compiled = FALSE;
}
